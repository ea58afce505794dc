/*
 * Applies the column-1 key rule to grid rows held as texts: one function finds a row a save would
 * drop, one keeps keyed rows, and one cuts trailing spare rows.
 */
#include "state/KeyedGridRows.h"

namespace ostrel {

namespace {

// Not trimmed: a key cell holding only blanks counts as a key.
bool hasKey(const QStringList& row) {
    return row.size() > 1 && !row.at(1).isEmpty();
}

// Trimmed: a row without key whose cells hold only blanks is no data and is dropped without a
// message.
bool hasData(const QStringList& row) {
    for (int c = 1; c < row.size(); ++c) {
        if (!row.at(c).trimmed().isEmpty())
            return true;
    }
    return false;
}

} // namespace

std::optional<int> firstRowWithDataButNoKey(const KeyedGridRows& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Index 0 is grid row 1, so the +1 makes the number 1-based.
        if (!hasKey(rows[r]) && hasData(rows[r]))
            return static_cast<int>(r) + 1;
    }
    return std::nullopt;
}

KeyedGridRows rowsWithKey(const KeyedGridRows& rows) {
    KeyedGridRows kept;
    for (const QStringList& row : rows) {
        if (hasKey(row))
            kept.push_back(row);
    }
    return kept;
}

KeyedGridRows withoutSpareRows(const KeyedGridRows& rows) {
    // Unlike hasData, this lambda counts a blanks-only cell as text, so a trailing row holding
    // only blanks is kept.
    const auto holdsText = [](const QStringList& row) {
        for (int c = 1; c < row.size(); ++c) {
            if (!row.at(c).isEmpty())
                return true;
        }
        return false;
    };
    std::size_t kept = rows.size();
    while (kept > 0 && !holdsText(rows[kept - 1]))
        --kept;
    return KeyedGridRows(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(kept));
}

QString rowWithoutKeyMessage(const QString& gridCaption, int row, const QString& keyTitle) {
    return QStringLiteral("%1第%2行有数据，但“%3”为空。请填写“%3”或删除该行后再保存。")
        .arg(gridCaption)
        .arg(row)
        .arg(keyTitle);
}

} // namespace ostrel
