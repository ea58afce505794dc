#include "platform/UniformListRows.h"

#include "platform/LineWidthBound.h"

#include <QApplication>
#include <QListView>
#include <QPersistentModelIndex>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ostrel {

namespace {

// Paints as the standard delegate does; the size it gives any row is the largest that the standard
// delegate gives a row of the list. The view asks for it at each layout when its rows have uniform
// sizes; it is found once after each change of the list, and kept.
class WidestRowSizeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!index.isValid())
            return QStyledItemDelegate::sizeHint(option, index);
        watch(index.model());
        if (!found_ || found_->font != option.font || found_->parent != index.parent() ||
            found_->column != index.column())
            found_ = Found{option.font, index.parent(), index.column(), widestRowSize(option, index)};
        return found_->size;
    }

private:
    struct Found {
        QFont font;
        QPersistentModelIndex parent;
        int column;
        QSize size;
    };

    // Forgets the size found whenever the rows of `model` change.
    void watch(const QAbstractItemModel* model) const {
        if (model == watched_)
            return;
        if (watched_)
            QObject::disconnect(watched_, nullptr, this, nullptr);
        watched_ = model;
        found_.reset();
        auto* self = const_cast<WidestRowSizeDelegate*>(this);
        const auto forget = [self] { self->found_.reset(); };
        connect(model, &QAbstractItemModel::modelReset, self, forget);
        connect(model, &QAbstractItemModel::layoutChanged, self, forget);
        connect(model, &QAbstractItemModel::rowsInserted, self, forget);
        connect(model, &QAbstractItemModel::rowsRemoved, self, forget);
        connect(model, &QAbstractItemModel::rowsMoved, self, forget);
        connect(model, &QAbstractItemModel::dataChanged, self, forget);
        connect(model, &QObject::destroyed, self, [self] {
            self->watched_ = nullptr;
            self->found_.reset();
        });
    }

    // The largest size the standard delegate gives a sibling of `index` (same parent and column).
    // Each line is ranked by the bound of its width; those are laid out, widest bound first, whose
    // bound exceeds the widest width laid out so far, and the standard delegate sizes the widest.
    // A line with no bound is sized by the standard delegate itself.
    QSize widestRowSize(const QStyleOptionViewItem& option, const QModelIndex& index) const {
        if (!bound_ || bound_->font() != option.font)
            bound_.emplace(option.font);
        const QAbstractItemModel* model = index.model();
        const QModelIndex parent = index.parent();
        const auto rowText = [&](int row) {
            return model->index(row, index.column(), parent).data().toString();
        };
        QSize largest;
        const int count = model->rowCount(parent);
        std::vector<std::pair<qreal, int>> bounded; // bound and row
        bounded.reserve(static_cast<size_t>(count));
        QString otherFontCharacters; // of bounded lines, drawn in a fallback font
        for (int row = 0; row < count; ++row) {
            const QString text = rowText(row);
            if (const std::optional<qreal> bound = bound_->of(text)) {
                bounded.emplace_back(*bound, row);
                if (bound_->anotherFontMet())
                    noteOtherFontCharacters(text, otherFontCharacters);
            } else {
                largest = largest.expandedTo(
                    QStyledItemDelegate::sizeHint(option, model->index(row, index.column(), parent)));
            }
        }
        if (bounded.empty())
            return largest;
        const int widest = widestLaidOut(bounded, rowText, option.font);
        const QModelIndex widestIndex = model->index(widest, index.column(), parent);
        largest = largest.expandedTo(QStyledItemDelegate::sizeHint(option, widestIndex));
        if (!otherFontCharacters.isEmpty()) // a fallback font may make a line taller
            largest.setHeight(
                std::max(largest.height(), textSize(option, widestIndex, otherFontCharacters).height()));
        return largest;
    }

    // Of `bounded` (bound, row), the row laid out widest: widest bound first, until no bound left
    // exceeds the widest width laid out.
    template <typename RowText>
    static int widestLaidOut(const std::vector<std::pair<qreal, int>>& bounded, const RowText& rowText,
                             const QFont& font) {
        const auto top = std::max_element(bounded.begin(), bounded.end());
        int widest = top->second;
        qreal widestWidth = laidOutLineWidth(rowText(widest), font);
        std::vector<std::pair<qreal, int>> mayBeWider;
        for (const std::pair<qreal, int>& b : bounded)
            if (b.first > widestWidth && b.second != widest)
                mayBeWider.push_back(b);
        std::sort(mayBeWider.begin(), mayBeWider.end(), std::greater<>());
        for (const auto& [bound, row] : mayBeWider) {
            if (bound <= widestWidth)
                break;
            if (const qreal width = laidOutLineWidth(rowText(row), font); width > widestWidth) {
                widest = row;
                widestWidth = width;
            }
        }
        return widest;
    }

    // Adds to `found` the characters of `text` drawn in a fallback font that it does not hold yet.
    void noteOtherFontCharacters(const QString& text, QString& found) const {
        for (const QChar c : text)
            if (bound_->fromAnotherFont(c.unicode()) && !found.contains(c))
                found += c;
    }

    // The size the style gives `text` in the look of the row `index`.
    QSize textSize(const QStyleOptionViewItem& option, const QModelIndex& index, const QString& text) const {
        QStyleOptionViewItem look = option;
        initStyleOption(&look, index);
        look.text = text;
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        return style->sizeFromContents(QStyle::CT_ItemViewItem, &look, QSize(), widget);
    }

    mutable std::optional<LineWidthBound> bound_; // in the font of the last layout
    mutable std::optional<Found> found_;
    mutable const QAbstractItemModel* watched_ = nullptr;
};

} // namespace

void sizeRowsByTheWidest(QListView* list) {
    list->setItemDelegate(new WidestRowSizeDelegate(list));
    list->setUniformItemSizes(true);
}

} // namespace ostrel
