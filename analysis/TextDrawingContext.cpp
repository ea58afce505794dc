#include "analysis/TextDrawingContext.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

// GDI's default character cell when a description asks for height 0, device units.
constexpr double kDefaultCellHeight = 16.0;

double deviceDpiY(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    return device != nullptr && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
}

// A font of the family at a pixel size, given as points for the device's resolution so that the
// size need not be a whole number of pixels.
QFont fontAtPixelSize(const QString& family, double pixelSize, double dpiY) {
    QFont font(family);
    font.setPointSizeF(std::max(pixelSize, 0.01) * 72.0 / dpiY);
    return font;
}

} // namespace

QString fontFamilyForFace(const QString& faceName) {
    QString name = faceName;
    const qsizetype nul = name.indexOf(QChar(u'\0'));
    if (nul >= 0)
        name.truncate(nul);
    name = name.trimmed();
    if (name.isEmpty() || name == QStringLiteral("宋体") || name.compare(u"SimSun", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(kSongtiFamily);
    return name;
}

QColor colorFromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

TextDrawingContext::TextDrawingContext(QPainter& painter) : painter_(painter) {
    auto own = std::make_shared<DeviceFont>();
    own->font = painter.font();
    selected_ = own;
}

FontHandle TextDrawingContext::createFont(const LogFont& d) const {
    LogFont withoutDirection = d;
    withoutDirection.Escapement = 0;
    withoutDirection.Orientation = 0;
    if (!lastFont_ || lastFont_->first != withoutDirection)
        lastFont_.emplace(withoutDirection, qtFontFor(d));

    auto made = std::make_shared<DeviceFont>();
    made->font = lastFont_->second;
    made->escapement = d.Escapement;
    made->description = d;
    return made;
}

QFont TextDrawingContext::qtFontFor(const LogFont& d) const {
    const double dpiY = deviceDpiY(painter_);
    const QString family = fontFamilyForFace(d.FaceName);

    // Height: a negative value is the character (em) height; a positive one the whole cell, which
    // this family fills in the proportion ascent + descent : em.
    double pixelSize = kDefaultCellHeight;
    if (d.Height < 0) {
        pixelSize = -static_cast<double>(d.Height);
    } else {
        const double cell = d.Height > 0 ? d.Height : kDefaultCellHeight;
        const double reference = 100.0;
        const QFontMetricsF metrics(fontAtPixelSize(family, reference, dpiY), painter_.device());
        const double cellPerEm = (metrics.ascent() + metrics.descent()) / reference;
        pixelSize = cellPerEm > 0 ? cell / cellPerEm : cell;
    }

    QFont font = fontAtPixelSize(family, pixelSize, dpiY);
    if (d.Weight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp(d.Weight, 1, 1000)));
    font.setItalic(d.Italic != 0);
    font.setUnderline(d.UnderLine != 0);
    font.setStrikeOut(d.StrikeOut != 0);

    // Width: the average character width; the digits carry the labels, so the advance of "0"
    // stands for the font's own average and the font is stretched to the width asked for.
    if (d.Width != 0) {
        const QFontMetricsF metrics(font, painter_.device());
        const double natural = metrics.horizontalAdvance(QChar(u'0'));
        if (natural > 0) {
            const double stretch = std::abs(static_cast<double>(d.Width)) / natural * 100.0;
            font.setStretch(std::clamp(static_cast<int>(std::lround(stretch)), 1, 4000));
        }
    }
    return font;
}

const TextDrawingContext::FontMeasures& TextDrawingContext::measuresOf(const QFont& font) const {
    if (!lastMeasures_ || !(lastMeasures_->font == font)) {
        const QFontMetricsF metrics(font, painter_.device());
        lastMeasures_ = FontMeasures{font, metrics.ascent(), metrics.descent(), metrics.height()};
    }
    return *lastMeasures_;
}

FontHandle TextDrawingContext::selectFont(const FontHandle& font) {
    if (!font)
        return nullptr;
    FontHandle previous = selected_;
    selected_ = font;
    return previous;
}

unsigned TextDrawingContext::setTextAlign(unsigned flags) {
    const unsigned previous = align_;
    align_ = flags;
    return previous;
}

QColor TextDrawingContext::setTextColor(const QColor& color) {
    const QColor previous = color_;
    color_ = color;
    return previous;
}

void TextDrawingContext::textOut(int x, int y, const QString& text) {
    if (text.isEmpty() || !selected_)
        return;
    const QFont& font = selected_->font;
    const FontMeasures& measures = measuresOf(font);

    // Offsets from the reference point to the start of the baseline, in the text's own direction.
    double dx = 0.0;
    const unsigned horizontal = align_ & TA_CENTER;
    if (horizontal == TA_CENTER)
        dx = -textWidth(text) / 2.0;
    else if (horizontal == TA_RIGHT)
        dx = -textWidth(text);
    double dy = measures.ascent; // top: the cell hangs below the point
    const unsigned vertical = align_ & TA_BASELINE;
    if (vertical == TA_BASELINE)
        dy = 0.0;
    else if (vertical == TA_BOTTOM)
        dy = -measures.descent;

    // The font is set outside the saved state and stays: a painter makes its font anew for the device
    // at each setFont, and a new one is looked up again at the next text.
    if (!(painter_.font() == font))
        painter_.setFont(font);
    painter_.save();
    painter_.resetTransform();
    if (clip_)
        painter_.setClipRect(*clip_);
    else
        painter_.setClipping(false);
    painter_.setPen(color_);
    painter_.translate(x, y);
    // Escapement is counter-clockwise on the page; the device's y axis points down.
    painter_.rotate(-selected_->escapement / 10.0);
    painter_.drawText(QPointF(dx, dy), text);
    painter_.restore();
}

double TextDrawingContext::textWidth(const QString& text) const {
    return selected_ ? QFontMetricsF(selected_->font, painter_.device()).horizontalAdvance(text) : 0.0;
}

double TextDrawingContext::textHeight(const QString& text) const {
    Q_UNUSED(text);
    return selected_ ? measuresOf(selected_->font).height : 0.0;
}

} // namespace ostrel
