#pragma once
// APIFont: a font description in the layout of the Windows LOGFONT record and the text operations
// that draw with it on a text drawing context: rotated labels of the section sheet on the screen,
// on an image or on the printer.
//
// Coordinates are device units of the context, rounded to whole units (half to even). The
// instance keeps the font it selected and the one that selection displaced, so that SelectOrg
// puts the context's own font back; each SelectFont is followed by SelectOrg on the same context.

#include "analysis/TextDrawingContext.h"

#include <QString>

#include <cstdint>

namespace ostrel {

class APIFont {
public:
    // Width of the FaceName field, characters.
    static constexpr int kFaceNameLength = 32;

    // A new instance: Height 30, Width 10, Escapement 0, Weight 200, no styles, face "宋体".
    APIFont();

    // Draws txt at (x, y) and limits the context's text output, from now on, to the box from (x, y)
    // to (x + 2 w, y + 2 h), w and h being the text's width and height in device units.
    void CharPlace(TextDrawingContext& target, const QString& txt, double x, double y);
    // Text alignment: vertical bottom, else baseline, else top; horizontal right, else centre,
    // else left. Top and Left change nothing.
    void SetAlign(TextDrawingContext& target, bool Top, bool BaseLine, bool Bottom, bool Left, bool Center,
                  bool Right);
    // Text colour, a 24-bit value 0x00BBGGRR.
    void setcolor(TextDrawingContext& target, std::uint32_t CValue);
    // Puts the displaced font back into the context and deletes the created one.
    void SelectOrg(TextDrawingContext& target);
    // Makes a font from the whole description and selects it into the context.
    void SelectFont(TextDrawingContext& target);
    // Draws Text with a temporary font of height -5.67 x Height, width -5.67 x Width and this
    // Escapement in the default face and weight; the context keeps its font.
    void FontPrint(const QString& Text, TextDrawingContext& target, double x, double y);
    // Draws Text in whatever font, colour and alignment the context has.
    void FontOut(const QString& Text, TextDrawingContext& target, double x, double y);

    // Properties. Setting one changes no font already made: it takes effect at the next
    // SelectFont (Height, Width and Escapement also at the next FontPrint).
    std::int32_t Width() const { return description_.Width; }
    void setWidth(std::int32_t value) { description_.Width = value; }
    std::int32_t Height() const { return description_.Height; }
    void setHeight(std::int32_t value) { description_.Height = value; }
    std::int32_t Escapement() const { return description_.Escapement; }
    void setEscapement(std::int32_t value) { description_.Escapement = value; }
    std::int32_t Weight() const { return description_.Weight; }
    void setWeight(std::int32_t value) { description_.Weight = value; }
    std::uint8_t Italic() const { return description_.Italic; }
    void setItalic(std::uint8_t value) { description_.Italic = value; }
    std::uint8_t UnderLine() const { return description_.UnderLine; }
    void setUnderLine(std::uint8_t value) { description_.UnderLine = value; }
    std::uint8_t StrikeOut() const { return description_.StrikeOut; }
    void setStrikeOut(std::uint8_t value) { description_.StrikeOut = value; }
    // All 32 characters, trailing blanks included.
    QString FaceName() const { return description_.FaceName; }
    // Stores the name padded with blanks to 32 characters, or cut to 32.
    void setFaceName(const QString& value);

    const LogFont& description() const { return description_; }
    // The font that SelectFont made and the one it displaced (null when none).
    const FontHandle& createdFont() const { return createdFont_; }
    const FontHandle& displacedFont() const { return displacedFont_; }

    // The description FontPrint makes its temporary font from.
    LogFont fontPrintDescription() const;

private:
    LogFont description_;
    FontHandle createdFont_;
    FontHandle displacedFont_;
};

} // namespace ostrel
