#include "analysis/APIFont.h"

#include "state/NumberText.h"

#include <cmath>

namespace ostrel {

namespace {

// Device coordinates and scaled sizes are whole units, an exact half going to the even neighbour.
int wholeUnits(double value) {
    return static_cast<int>(roundHalfEven(value, 0));
}

// The printer scale of FontPrint: the stored Height and Width count in 1/5.67 device units and
// give the character height and average width (hence the minus sign).
constexpr double kFontPrintScale = -5.67;

} // namespace

APIFont::APIFont() {
    description_.Height = 30;
    description_.Width = 10;
    description_.Escapement = 0;
    description_.Orientation = 0;
    description_.Weight = 200;
    setFaceName(QStringLiteral("宋体") + QChar(u'\0'));
}

void APIFont::setFaceName(const QString& value) {
    QString name = value.left(kFaceNameLength);
    name.append(QString(kFaceNameLength - name.size(), QChar(u' ')));
    description_.FaceName = name;
}

void APIFont::CharPlace(TextDrawingContext& target, const QString& txt, double x, double y) {
    const double w = target.textWidth(txt);
    const double h = target.textHeight(txt);
    const int left = wholeUnits(x);
    const int top = wholeUnits(y);
    const int right = wholeUnits(x + 2.0 * w);
    const int bottom = wholeUnits(y + 2.0 * h);
    target.setClipBox(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    target.textOut(left, top, txt);
}

void APIFont::SetAlign(TextDrawingContext& target, bool Top, bool BaseLine, bool Bottom, bool Left,
                       bool Center, bool Right) {
    Q_UNUSED(Top);
    Q_UNUSED(Left);
    const unsigned vertical = Bottom ? TA_BOTTOM : BaseLine ? TA_BASELINE : TA_TOP;
    const unsigned horizontal = Right ? TA_RIGHT : Center ? TA_CENTER : TA_LEFT;
    target.setTextAlign(vertical + horizontal);
}

void APIFont::setcolor(TextDrawingContext& target, std::uint32_t CValue) {
    target.setTextColor(colorFromBgr(CValue));
}

void APIFont::SelectOrg(TextDrawingContext& target) {
    createdFont_ = target.selectFont(displacedFont_);
    // Deleting the font that came back: the handle is released here and by the context.
    createdFont_.reset();
}

void APIFont::SelectFont(TextDrawingContext& target) {
    createdFont_ = target.createFont(description_);
    displacedFont_ = target.selectFont(createdFont_);
}

LogFont APIFont::fontPrintDescription() const {
    LogFont temporary;
    temporary.Height = wholeUnits(kFontPrintScale * description_.Height);
    temporary.Width = wholeUnits(kFontPrintScale * description_.Width);
    temporary.Escapement = description_.Escapement;
    return temporary;
}

void APIFont::FontPrint(const QString& Text, TextDrawingContext& target, double x, double y) {
    const FontHandle temporary = target.createFont(fontPrintDescription());
    const FontHandle previous = target.selectFont(temporary);
    target.textOut(wholeUnits(x), wholeUnits(y), Text);
    target.selectFont(previous);
}

void APIFont::FontOut(const QString& Text, TextDrawingContext& target, double x, double y) {
    target.textOut(wholeUnits(x), wholeUnits(y), Text);
}

} // namespace ostrel
