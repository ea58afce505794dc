#include "platform/UniformListRows.h"

#include <QFontMetricsF>
#include <QListView>
#include <QStyledItemDelegate>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace ostrel {

namespace {

// Blanks, digits and ASCII punctuation: the characters of a point line. Within a line each of them
// takes its own advance, moved by the kerning with the character before it, and nothing else. Not
// among them: letters (a font may join them into ligatures, "fi"), tabs (a tab runs to the next tab
// stop), every other character (shaping across more than two characters, fallback fonts).
bool placedByPairs(char16_t c) {
    const auto lower = static_cast<char16_t>(c | 0x20);
    return c >= u' ' && c <= u'~' && !(lower >= u'a' && lower <= u'z');
}

// The laid-out widths of lines of such characters in a font: the advance of the first character,
// then each further character's advance after the one before it (kerning included). Each character
// and each pair is laid out once, when it first occurs.
class PairedWidths {
public:
    explicit PairedWidths(const QFont& font)
        : font_(font), metrics_(font), first_(kAscii, kNotMeasured), after_(kAscii * kAscii, kNotMeasured) {}

    const QFont& font() const { return font_; }

    // The width of `line`, or nothing when it holds a character that is not placed by pairs.
    std::optional<qreal> of(QStringView line) {
        if (line.isEmpty())
            return 0.0;
        char16_t before = line.front().unicode();
        if (before >= kAscii)
            return std::nullopt;
        qreal width = first(before);
        for (const QChar next : line.mid(1)) {
            const char16_t c = next.unicode();
            if (c >= kAscii)
                return std::nullopt;
            width += after(before, c);
            before = c;
        }
        if (std::isnan(width)) // a character not placed by pairs
            return std::nullopt;
        return width;
    }

private:
    static constexpr char16_t kAscii = 128;
    static constexpr qreal kNotMeasured = -std::numeric_limits<qreal>::infinity();
    static constexpr qreal kNotPaired = std::numeric_limits<qreal>::quiet_NaN();

    // The advance of `c` at the start of a line; kNotPaired for a character not placed by pairs.
    qreal first(char16_t c) {
        qreal& known = first_[c];
        if (known == kNotMeasured)
            known = placedByPairs(c) ? metrics_.horizontalAdvance(QString(QChar(c))) : kNotPaired;
        return known;
    }

    // The advance of `c` after `before`; kNotPaired when either is not placed by pairs.
    qreal after(char16_t before, char16_t c) {
        qreal& known = after_[before * kAscii + c];
        if (known == kNotMeasured) {
            const QChar pair[] = {QChar(before), QChar(c)};
            known = placedByPairs(before) && placedByPairs(c)
                        ? metrics_.horizontalAdvance(QString(pair, 2)) - first(before)
                        : kNotPaired;
        }
        return known;
    }

    QFont font_;
    QFontMetricsF metrics_;
    std::vector<qreal> first_; // by character
    std::vector<qreal> after_; // by the character before and the character
};

// Paints as the standard delegate does; the size it gives any row is the largest that the standard
// delegate gives a row. The view asks for it once per layout when its rows have uniform sizes.
class WidestRowSizeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!index.isValid())
            return QStyledItemDelegate::sizeHint(option, index);
        QSize largest;
        for (const QModelIndex& row : rowsThatMayBeWidest(index, option.font))
            largest = largest.expandedTo(QStyledItemDelegate::sizeHint(option, row));
        return largest;
    }

private:
    // The rows among the siblings of `index` (same parent and column) that are laid out to find the
    // widest: of the rows of characters placed by pairs only the widest, and every other row.
    std::vector<QModelIndex> rowsThatMayBeWidest(const QModelIndex& index, const QFont& font) const {
        if (!widths_ || widths_->font() != font)
            widths_.emplace(font);
        const QAbstractItemModel* model = index.model();
        const QModelIndex parent = index.parent();
        std::vector<QModelIndex> rows;
        QModelIndex widestPaired;
        qreal widestPairedWidth = -1;
        for (int row = 0, count = model->rowCount(parent); row < count; ++row) {
            const QModelIndex candidate = model->index(row, index.column(), parent);
            const std::optional<qreal> width = widths_->of(candidate.data(Qt::DisplayRole).toString());
            if (!width) {
                rows.push_back(candidate);
            } else if (*width > widestPairedWidth) {
                widestPaired = candidate;
                widestPairedWidth = *width;
            }
        }
        if (widestPaired.isValid())
            rows.push_back(widestPaired);
        return rows;
    }

    mutable std::optional<PairedWidths> widths_; // those of the font of the last layout
};

} // namespace

void sizeRowsByTheWidest(QListView* list) {
    list->setItemDelegate(new WidestRowSizeDelegate(list));
    list->setUniformItemSizes(true);
}

} // namespace ostrel
