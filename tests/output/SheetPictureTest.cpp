// The pictures of the sheet and the value table, pixel for pixel: each is drawn on an image and its
// pixels are compared with a fingerprint (SHA-1 of the pixel rows) of the same picture as this program
// drew it before its drawing was made faster. Any change to what a surveyor sees (a moved text, a
// different edge of a glyph, one pixel of a line) changes the fingerprint.
//
// The pictures cover the screen sheet and table at a full-HD screen's size and at smaller boxes, labels
// along the normals and horizontal, with and without point numbers, a shifted drawing, the located
// points before an analysis, the first page of a table of several pages, the bitmap of the sheet and
// the printed sheet and the first and last pages of a printed table drawn on an image.
//
// The project is the analysis benchmarks' own (bench/SectionProjectFixture.h): a horseshoe outline and
// a measured section of points on a circle, analysed and labelled as the annotation command does.
//
// When a fingerprint differs, the test writes the picture it drew into a temporary folder that it
// leaves in place and names, so that the picture can be looked at.

#include "SectionProjectFixture.h"

#include "analysis/AnnotationChoice.h"
#include "analysis/SectionAnalysis.h"
#include "analysis/SheetPainter.h"
#include "analysis/SheetRedraw.h"
#include "analysis/ValueTablePainter.h"
#include "output/PrintedPage.h"
#include "output/SheetBitmap.h"
#include "output/SheetPrinting.h"
#include "output/ValueTablePrinting.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace ostrel::test {
namespace {

void ensureGuiApplication() {
    static int argc = 1;
    static char name[] = "output_picture_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    Q_UNUSED(app);
}

// SHA-1 of the image's pixel rows (only the pixels of each row, not the padding), in hex.
QString fingerprint(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < rgb.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 4));
    return QString::fromLatin1(hash.result().toHex());
}

SheetTexts sampleTexts() {
    SheetTexts texts;
    texts.Text10 = QStringLiteral("测量:张三    复核:李四    监理:王五");
    texts.Text11 = QStringLiteral("工程名称:白石岭隧道");
    texts.Text12 = QStringLiteral("建设单位:某建设单位");
    texts.Text13 = QStringLiteral("设计单位:某设计院");
    texts.Text14 = QStringLiteral("施工单位:某工程局");
    texts.Text15 = QStringLiteral("监理单位:某监理公司");
    return texts;
}

// A picture drawn from the session: what it is called and how it is drawn.
using Painting = std::function<void(QPainter&, QSize)>;

// An A4 page in portrait at a resolution, without margins.
PrintedPage a4Page(int dotsPerInch) {
    const double widthMm = 210.0, heightMm = 297.0, mmPerInch = 25.4;
    PrintedPage page;
    page.printableMm = {widthMm, heightMm};
    page.printableDots = {widthMm / mmPerInch * dotsPerInch, heightMm / mmPerInch * dotsPerInch};
    page.paperWidthTwips = widthMm / mmPerInch * 1440.0;
    return page;
}

class SheetPictureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }

    // Writes and loads the project, analyses the section of `points` points and labels it as the
    // annotation command does with these options, then redraws the values.
    void analyse(int points, const AnnotationOptions& chosen) {
        ASSERT_TRUE(folder.isValid());
        const QString failure = benchfixture::loadSectionProject(session, prompter, folder.path(), points);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        const AnalysisOutcome outcome = fenxiFun(session, prompter, {}, {});
        ASSERT_TRUE(outcome.analysed());
        options = chosen;
        BIAO_Click(session, options, {});
        huituValues(session);
    }

    QImage draw(QSize size, const Painting& painting) const {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painting(painter, size);
        painter.end();
        return image;
    }

    Painting screenSheet(double boxWidthTwips) {
        return [this, boxWidthTwips](QPainter& painter, QSize size) {
            paintSheet(painter, size, boxWidthTwips, session, texts, options);
        };
    }
    Painting screenTable(double boxWidthTwips) {
        return [this, boxWidthTwips](QPainter& painter, QSize size) {
            paintValueTable(painter, size, boxWidthTwips, session, texts);
        };
    }

    void expectPicture(const char* name, const QImage& image, const char* expected) {
        const QString actual = fingerprint(image);
        if (actual == QLatin1String(expected))
            return;
        keep.setAutoRemove(false);
        const QString path = keep.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
        image.save(path);
        ADD_FAILURE() << name << ": the picture changed, fingerprint " << actual.toStdString()
                      << ", drawn in " << path.toStdString();
    }

    QTemporaryDir folder;
    QTemporaryDir keep;
    Session session;
    ScriptedPrompter prompter;
    SheetTexts texts = sampleTexts();
    AnnotationOptions options;
};

TEST_F(SheetPictureTest, FullHdScreenWithEveryPointLabelledAlongItsNormal) {
    analyse(500, AnnotationOptions{});
    const QSize screen(1920, 1080);
    expectPicture("sheet-500-fullhd", draw(screen, screenSheet(screen.width() * 15.0)),
                  "79373b44a7220fdd7d1b1a49fae19f5f72e7ff62");
    expectPicture("table-500-fullhd", draw(screen, screenTable(screen.width() * 15.0)),
                  "0a2ff6a6c0624a6fc228000c011fbb19a96d139f");
    expectPicture("table-500-a4", draw(QSize(840, 1188), screenTable(840 * 15.0)),
                  "e010abb78a42fbbab13756568ccac565576ef8d5");
    expectPicture("bitmap-500", renderSheetBitmap(session, texts, options),
                  "8864976dfc0413e4c6ec86af7ccde19b4341241e");
}

TEST_F(SheetPictureTest, HorizontalLabelsWithPointNumbersEverySecondPointOnAShiftedDrawing) {
    AnnotationOptions chosen;
    chosen.selectedInterval = 2;
    chosen.selectedStyle = 8;
    chosen.Option9 = true;
    takeAnnotationChoice(chosen);
    analyse(120, chosen);
    session.state.HengYD = 12;
    session.state.ShuYD = -7;
    const QSize box(1280, 900);
    expectPicture("sheet-120-horizontal", draw(box, screenSheet(box.width() * 15.0)),
                  "7ff9a4f45b47f3e4b999d5f5a901aa4453074454");
    expectPicture("table-120-interval2", draw(QSize(840, 1188), screenTable(840 * 15.0)),
                  "2d79e748fbafa8729b204e47616dd5a5ec021e91");
}

TEST_F(SheetPictureTest, LocatedPointsBeforeTheirAnalysis) {
    analyse(60, AnnotationOptions{});
    session.tables.analysedSection.clear();
    huituValues(session);
    const QSize box(1280, 900);
    expectPicture("sheet-60-located", draw(box, screenSheet(box.width() * 15.0)),
                  "661b3be94abc8c31cbd52b0e8035156d1ee8e489");
    expectPicture("table-60-located", draw(box, screenTable(box.width() * 15.0)),
                  "5ac060f623a9494e1acfe33d31fc7c52ff9a11c4");
}

TEST_F(SheetPictureTest, PrintedSheetAndTableOnAnImage) {
    analyse(200, AnnotationOptions{});
    const PrintedPage page = a4Page(150);
    const QSize size = page.printableDots.toSize();
    expectPicture("printed-sheet-200",
                  draw(size, [&](QPainter& painter,
                                 QSize) { paintPrintedSheet(painter, page, session, texts, options); }),
                  "c5bf10cf2eeff47772d878fceb9b4f9a479bb946");
    // 100 lines: three pages, the summary under the lines of the last.
    QImage probe(size, QImage::Format_RGB32);
    ASSERT_EQ(printedValueTablePages(probe, page, session).size(), 3u);
    for (const auto& [index, name, expected] :
         {std::tuple{0, "printed-table-200", "04afc2015e323a50ee0f18bb599f700478403dc3"},
          std::tuple{2, "printed-table-200-last", "4d3a5d51e86ffba0cae007a3bb7f9c25ac3da5eb"}})
        expectPicture(name,
                      draw(size,
                           [&, index = index](QPainter& painter, QSize) {
                               paintPrintedValueTablePage(painter, page, index, session, texts);
                           }),
                      expected);
}

} // namespace
} // namespace ostrel::test
