/*
 * Paints the section sheet onto a white RGB image of the bitmap size and writes it as BMP,
 * encoding it in memory before the file writer gets the bytes. The bitmap command redraws and
 * renders, asks for a path, saves, then redraws once more whatever the outcome.
 */
#include "output/SheetBitmap.h"

#include "analysis/SheetPainter.h"
#include "output/SaveTarget.h"
#include "platform/Prompter.h"
#include "state/AtomicFile.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>

namespace ostrel {

namespace {
// 96 pixels an inch: 15 twips a pixel.
constexpr int kDotsPerMeter = 3780;
} // namespace

QImage renderSheetBitmap(const Session& session, const SheetTexts& texts, const AnnotationOptions& options) {
    // 13440 / 15 = 896 and 19008 / 15 = 1267.2, which integer division cuts to 1267.
    const QSize size(kBitmapWidthTwips / kTwipsPerPixel, kBitmapHeightTwips / kTwipsPerPixel);
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The texts are sized for the bitmap's width in twips, not for its 896 pixels.
    paintSheet(painter, size, kBitmapWidthTwips, session, texts, options);
    return image;
}

QString writeBitmap(const QString& path, const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // A failed encode returns before the file writer is called, so the chosen file stays
    // untouched.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP"))
        return QStringLiteral("无法保存文件：%1（%2）")
            .arg(QDir::toNativeSeparators(path), QStringLiteral("图像无法写成BMP"));
    return writeFileAtomically(path, bytes);
}

void bmp_Click(Session& session, Prompter& prompter, const SheetBitmapView& view) {
    if (view.huitu)
        view.huitu();
    // The image is taken before the dialog opens, from the sheet as just redrawn.
    const QImage image = view.render();

    SaveTargetRequest request;
    request.filterIndex = 2;
    request.extension = QStringLiteral("bmp");
    request.wrongFormat = QStringLiteral("断面图只能保存为图片文件(*.bmp)，没有保存。");
    const std::optional<QString> path = askSaveTarget(session.state, prompter, request);
    if (path) {
        const QString error = writeBitmap(*path, image);
        if (!error.isEmpty())
            prompter.inform(QStringLiteral("图片没有保存：%1").arg(error), QStringLiteral("保存数据"));
    }
    // The sheet on the screen is drawn at its own size again in every case.
    if (view.huitu)
        view.huitu();
}

} // namespace ostrel
