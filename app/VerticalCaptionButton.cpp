/*
 * Sizes and paints a push button whose caption stands one character per line. The style draws the
 * button's frame and state with the text cleared, then each character is drawn centred in its own
 * row one font line high.
 */
#include "app/VerticalCaptionButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace ostrel {

namespace {
constexpr int kMargin = 4; // pixels around the column of characters
}

VerticalCaptionButton::VerticalCaptionButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

QSize VerticalCaptionButton::sizeHint() const {
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const QChar c : text())
        widest = std::max(widest, metrics.horizontalAdvance(c));
    // The width is the widest character plus the margins, and the height is one font line per
    // character. Example: six characters with 16 px lines give 6 × 16 + 2 × 4 = 104.
    return {widest + 2 * kMargin, metrics.height() * static_cast<int>(text().size()) + 2 * kMargin};
}

void VerticalCaptionButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear(); // the frame, the pressed look and the focus; the caption follows
    painter.drawControl(QStyle::CE_PushButton, option);

    const int lineHeight = fontMetrics().height();
    const int lines = static_cast<int>(text().size());
    // The column of characters is centred vertically in the button and moves down one pixel while
    // the button is pressed.
    int top = (height() - lineHeight * lines) / 2;
    if (isDown())
        top += 1;
    for (const QChar c : text()) {
        style()->drawItemText(&painter, QRect(0, top, width(), lineHeight), Qt::AlignCenter, palette(),
                              isEnabled(), QString(c), QPalette::ButtonText);
        top += lineHeight;
    }
}

} // namespace ostrel
