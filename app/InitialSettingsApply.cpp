/*
 * Checks and normalises the origin-override boxes of the initial-settings dialog, copies the
 * confirmed values into the shared state, and writes the title values into the text rows of the
 * draw list. The refusal check accepts the same box texts that applyInitialSettings later reads
 * with leadingNumber, so a text it accepts always reads as a number or as 0.
 */
#include "app/InitialSettingsApply.h"

#include "app/ProjectSettingsFile.h"
#include "app/SettingsValues.h"
#include "state/BlankTrim.h"
#include "state/NumberBounds.h"
#include "state/NumberText.h"

namespace ostrel {

namespace {

bool ticked(const OriginOverride& origin) {
    // Only the value 1 counts as ticked. Any other value is treated as unticked.
    return origin.Check1 == 1;
}

QString boxOrFromFile(const QString& text) {
    const QString trimmed = trimBlanks(text);
    // A blank or whitespace-only box becomes kOriginFromFile. Any other text is kept trimmed, but
    // not checked here.
    return trimmed.isEmpty() ? kOriginFromFile : trimmed;
}

void setIfCellExists(Table& table, int row, int column, const Value& value) {
    if (table.contains(row, column))
        table.at(row, column) = value;
}

} // namespace

OriginOverride normalisedOriginOverride(const OriginOverride& typed) {
    OriginOverride result = typed;
    if (!ticked(typed)) {
        result.Text4 = kOriginFromFile;
        result.Text5 = kOriginFromFile;
        return result;
    }
    result.Text4 = boxOrFromFile(typed.Text4);
    result.Text5 = boxOrFromFile(typed.Text5);
    return result;
}

bool originTextTaken(const QString& text) {
    const QString trimmed = trimBlanks(text);
    // The text must both parse as a plain number and raise no fault from numberFieldFault. A
    // number that parses but goes beyond the bounds is refused.
    return trimmed.isEmpty() || trimmed == kOriginFromFile ||
           (plainNumber(trimmed).has_value() && numberFieldFault(trimmed).isEmpty());
}

QString originOverrideRefusal(const OriginOverride& typed) {
    if (!ticked(typed))
        return QString();
    // Text4 is checked before Text5, so when both are wrong only the first message comes back.
    if (!originTextTaken(typed.Text4))
        return QStringLiteral("设计断面原点距设计线距离应为数字（绝对值不大于%1）")
            .arg(generalNumberText(kLargestDataNumber));
    if (!originTextTaken(typed.Text5))
        return QStringLiteral("设计断面原点距路面高差应为数字（绝对值不大于%1）")
            .arg(generalNumberText(kLargestDataNumber));
    return QString();
}

void applyInitialSettings(SharedState& state, const InitialSettings& settings, const OriginOverride& origin) {
    if (ticked(origin)) {
        // "读取" reads as 0: the override then puts the origin on the centre line at road level.
        state.DMpian = leadingNumber(trimBlanks(origin.Text4));
        state.DMgao = leadingNumber(trimBlanks(origin.Text5));
    }
    state.DMhao = trimBlanks(settings.Text6);
    state.DMguan = trimBlanks(settings.Text7);
    state.DMlei = trimBlanks(settings.Text8);
    state.DMgong = trimBlanks(settings.Text9);
    state.DMmi = trimBlanks(settings.Text10);
    // Khao is built only when a chainage is given. Otherwise it keeps whatever value it held
    // before.
    if (state.DMhao.isSet())
        state.Khao = state.DMguan.toText() + state.DMhao.toText();
}

TitleBlock titleBlockFromInitialSettings(const InitialSettings& settings) {
    return titleBlockFromSettings(projectSettingsLines(settings));
}

QString sectionProjectStatus(const SharedState& state) {
    return QStringLiteral("工程:") + state.DMgong.toText();
}

void writeTitleValuesIntoDrawList(const SharedState& state, Table& drawList) {
    // A draw list with no columns has no tag column to test, so nothing is written.
    if (drawList.columnCount() < 1)
        return;
    // Row 0 is never tested. In each "str" row, setIfCellExists writes only into cells the table
    // already contains, so short rows get only the columns they have.
    for (int row = 1; row <= drawList.lastRow(); ++row) {
        if (!(drawList.at(row, 0) == QStringLiteral("str")))
            continue;
        setIfCellExists(drawList, row, 6, state.DMgong);
        setIfCellExists(drawList, row, 8, state.DMmi);
        setIfCellExists(drawList, row, 9, state.DMlei);
        if (state.DMhao.isSet())
            setIfCellExists(drawList, row, 7, state.Khao);
    }
}

} // namespace ostrel
