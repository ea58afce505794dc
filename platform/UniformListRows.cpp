#include "platform/UniformListRows.h"

#include <QFontMetricsF>
#include <QHash>
#include <QListView>
#include <QStyledItemDelegate>

#include <array>

namespace ostrel {

namespace {

// The width of a line of text as the sum of its characters' advances in a font. Kerning and shaping
// between characters are left out: the sum ranks lines of figures and punctuation as their laid-out
// widths do, at a small part of the cost of laying them out. Each character is measured once, when
// it first occurs.
class AdvanceSum {
public:
    explicit AdvanceSum(const QFont& font) : metrics_(font) { ascii_.fill(kNotMeasured); }

    qreal of(const QString& text) {
        qreal sum = 0;
        for (const QChar c : text)
            sum += advance(c);
        return sum;
    }

private:
    static constexpr int kAscii = 128;
    static constexpr qreal kNotMeasured = -1;

    qreal advance(QChar c) {
        if (c.unicode() < kAscii) {
            qreal& known = ascii_[c.unicode()];
            if (known == kNotMeasured)
                known = metrics_.horizontalAdvance(c);
            return known;
        }
        auto it = others_.constFind(c.unicode());
        if (it == others_.constEnd())
            it = others_.insert(c.unicode(), metrics_.horizontalAdvance(c));
        return *it;
    }

    QFontMetricsF metrics_;
    std::array<qreal, kAscii> ascii_;
    QHash<char16_t, qreal> others_;
};

// The row among the siblings of `index` (same parent and column) whose text is the widest.
QModelIndex widestSibling(const QModelIndex& index, const QFont& font) {
    const QAbstractItemModel* model = index.model();
    const QModelIndex parent = index.parent();
    AdvanceSum width(font);
    QModelIndex widest = index;
    qreal widestWidth = -1;
    for (int row = 0, rows = model->rowCount(parent); row < rows; ++row) {
        const QModelIndex candidate = model->index(row, index.column(), parent);
        const qreal candidateWidth = width.of(candidate.data(Qt::DisplayRole).toString());
        if (candidateWidth > widestWidth) {
            widest = candidate;
            widestWidth = candidateWidth;
        }
    }
    return widest;
}

// Paints as the standard delegate does; the size it gives any row is that of the widest row. The
// view asks for it once per layout when its rows have uniform sizes.
class WidestRowSizeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!index.isValid())
            return QStyledItemDelegate::sizeHint(option, index);
        return QStyledItemDelegate::sizeHint(option, widestSibling(index, option.font));
    }
};

} // namespace

void sizeRowsByTheWidest(QListView* list) {
    list->setItemDelegate(new WidestRowSizeDelegate(list));
    list->setUniformItemSizes(true);
}

} // namespace ostrel
