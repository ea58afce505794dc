// The DXF file of a CAD drawing at the edges of what a double holds: a value that is not a number is
// refused before anything is written, and a drawing far out at the end of the double range is written
// with its view and extents finite, read back clean by ezdxf.

#include "../output/DxfReadBack.h"

#include "platform/CadDrawingDxf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ostrel {
namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(CadDrawingDxf, AValueThatIsNotANumberKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("points.dxf"));
    CadDrawing drawing;
    drawing.AddPoint({1.0, 2.0});
    ASSERT_EQ(writeDxfFile(drawing, path), QString());
    const QByteArray before = bytesOf(path);
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        CadDrawing broken = drawing;
        broken.AddLine({0.0, 0.0}, {bad, 1.0});
        EXPECT_EQ(
            writeDxfFile(broken, path),
            QStringLiteral("无法保存文件：%1（图形中有无效的数值）").arg(QDir::toNativeSeparators(path)));
        EXPECT_EQ(bytesOf(path), before);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("points.dxf")}));
}

TEST(CadDrawingDxf, ADrawingAtTheEndOfTheDoubleRangeIsWrittenClean) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("far.dxf"));
    CadDrawing drawing;
    drawing.AddPoint({1.0e308, 1.0e308});
    drawing.AddPoint({1.6e308, 1.6e308}); // their sum and their distance's double are beyond any double
    ASSERT_EQ(writeDxfFile(drawing, path), QString());
    const test::DxfReadBack back = test::readDxfBack(path);
    ASSERT_TRUE(back.ok) << back.error.toStdString();
    EXPECT_TRUE(back.faults().isEmpty()) << back.faults().join(u'\n').toStdString();
    EXPECT_EQ(back.extMax, QPointF(1.6e308, 1.6e308));
}

} // namespace
} // namespace ostrel
