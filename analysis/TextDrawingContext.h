#pragma once
// A text drawing context on any paint device: the stand-in for the Windows device context that the
// rotated labels were drawn on. It keeps, per context, the state that GDI keeps: the selected font
// (with its direction), the text colour, the text alignment flags and a clipping box. All
// coordinates are device units (pixels of an image or a widget, dots of a printer), whatever world
// transform the painter carries.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace ostrel {

// The face "宋体" (and an empty or unknown default face) is drawn with this family, which carries
// the Chinese characters on every machine that has fonts-noto-cjk.
inline constexpr const char* kSongtiFamily = "Noto Serif CJK SC";

// The family that stands in for a face name: the name is read up to its first NUL character and
// trimmed of blanks; "宋体", "SimSun" and an empty name give kSongtiFamily, any other name itself.
QString fontFamilyForFace(const QString& faceName);

// A 24-bit colour value 0x00BBGGRR (255 is red, 0xFF0000 blue).
QColor colorFromBgr(std::uint32_t bgr);

// The font description in the layout of the Windows LOGFONT record.
struct LogFont {
    std::int32_t Height = 0;      // device units; > 0 cell height, < 0 character height, 0 default
    std::int32_t Width = 0;       // average character width in device units; 0 keeps the font's own
    std::int32_t Escapement = 0;  // text direction, tenths of a degree counter-clockwise
    std::int32_t Orientation = 0; // not used: the characters follow Escapement
    std::int32_t Weight = 0;      // 0 default (normal), else 1 to 1000
    std::uint8_t Italic = 0;
    std::uint8_t UnderLine = 0;
    std::uint8_t StrikeOut = 0;
    std::uint8_t CharSet = 0;
    std::uint8_t OutPrecision = 0;
    std::uint8_t ClipPrecision = 0;
    std::uint8_t Quality = 0;
    std::uint8_t PitchAndFamily = 0;
    QString FaceName; // up to the first NUL

    bool operator==(const LogFont&) const = default;
};

// A font made from a description: the Qt font and the direction of its text line.
struct DeviceFont {
    QFont font;
    int escapement = 0; // tenths of a degree counter-clockwise
    LogFont description;
};
using FontHandle = std::shared_ptr<const DeviceFont>;

// Text alignment flags as SetTextAlign takes them.
enum TextAlignFlag : unsigned {
    TA_LEFT = 0,
    TA_TOP = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
};

class TextDrawingContext {
public:
    // The context starts with the painter's font selected, black text, top-left alignment, no clip.
    explicit TextDrawingContext(QPainter& painter);

    QPainter& painter() { return painter_; }

    // Makes a font from a description, sized for this context's device. Never fails: a face that
    // the machine lacks falls back to the usual font substitution.
    FontHandle createFont(const LogFont& description) const;
    // Selects a font and returns the one it replaces. A null handle selects nothing and returns null.
    FontHandle selectFont(const FontHandle& font);
    const FontHandle& selectedFont() const { return selected_; }

    // Sets the alignment flags (TA_* sums) and returns the previous ones.
    unsigned setTextAlign(unsigned flags);
    unsigned textAlign() const { return align_; }
    // Sets the text colour and returns the previous one.
    QColor setTextColor(const QColor& color);

    // Text output from now on stays inside this box (device units); nullopt removes the box.
    void setClipBox(const std::optional<QRect>& box) { clip_ = box; }
    const std::optional<QRect>& clipBox() const { return clip_; }

    // Draws text at a device point with the selected font, colour and alignment; the text runs in
    // the font's direction. The painter keeps the selected font afterwards (and nothing else).
    void textOut(int x, int y, const QString& text);

    // Width and height of a text in the selected font, device units.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;

private:
    // The Qt font of a description, sized for this context's device (the direction is not part of it).
    QFont qtFontFor(const LogFont& description) const;
    // A font's measures on this context's device.
    struct FontMeasures {
        QFont font;
        double ascent = 0.0;
        double descent = 0.0;
        double height = 0.0;
    };
    const FontMeasures& measuresOf(const QFont& font) const;

    QPainter& painter_;
    // Labels make font after font that differ in their direction only, and draw with each: the last
    // Qt font made and the measures of the last font drawn with are kept (making or measuring a font
    // anew costs more than drawing a label with it).
    mutable std::optional<std::pair<LogFont, QFont>> lastFont_;
    mutable std::optional<FontMeasures> lastMeasures_;
    FontHandle selected_;
    unsigned align_ = TA_LEFT | TA_TOP;
    QColor color_ = Qt::black;
    std::optional<QRect> clip_;
};

} // namespace ostrel
