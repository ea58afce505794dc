#pragma once
// The section sheet as a Windows bitmap: the sheet drawn at 13440 x 19008 twips (896 x 1267 pixels at
// 15 twips a pixel, an A4 page in portrait) and saved as BMP.

#include "analysis/AnnotationOptions.h"
#include "analysis/SheetTexts.h"
#include "state/Session.h"

#include <QImage>
#include <QString>

#include <functional>

namespace ostrel {

class Prompter;

inline constexpr int kBitmapWidthTwips = 13440;
inline constexpr int kBitmapHeightTwips = 19008;
inline constexpr int kTwipsPerPixel = 15;

// The sheet painted on a white image of 896 x 1267 pixels (texts sized for a box 13440 twips wide).
// The summary values are those of the last redraw.
QImage renderSheetBitmap(const Session& session, const SheetTexts& texts, const AnnotationOptions& options);

// Writes the image as BMP, whole or not at all. Returns an error text, or an empty text.
QString writeBitmap(const QString& path, const QImage& image);

// What the command needs of the main window.
struct SheetBitmapView {
    std::function<void()> huitu;    // redraw the sheet and the value table
    std::function<QImage()> render; // the sheet at the bitmap size (renderSheetBitmap)
};

// bmp_Click: redraws and renders the sheet at the bitmap size, asks for a name with CommonDialog7
// (entry 2, extension "bmp"), saves it, and redraws the sheet at its own size. Every failure is a
// message.
void bmp_Click(Session& session, Prompter& prompter, const SheetBitmapView& view);

} // namespace ostrel
