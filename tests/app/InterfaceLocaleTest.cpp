// The interface speaks Chinese (Qt's dialogs write dates and sizes in the Chinese locale), while every
// number the program writes keeps its own form: a forward result list and a measured-section file
// come out byte for byte the same under the Chinese interface locale as under the C locale, and the
// result list reads as computed by hand for the straight test route.

#include "../tools/FieldToolFixture.h"

#include "app/ChineseTranslations.h"
#include "section/PointImport.h"
#include "state/TextFile.h"
#include "tools/windows/zhengsuan.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

using namespace ostrel;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

struct WrittenFiles {
    QByteArray resultList;
    QByteArray measuredSection;
};

// A batch of the forward window saved as a result list, and a point file imported into a measured
// section, in a program folder of their own.
WrittenFiles computeAndWrite() {
    fieldtest::FieldToolFolder folder;
    WrittenFiles written;
    if (!folder.selectRouteAndDesign())
        return written;
    zhengsuan window(folder.session, folder.prompter);
    window.Text2->setText(QStringLiteral("100"));
    window.Text3->setText(QStringLiteral("110"));
    window.Text4->setText(QStringLiteral("10"));
    window.Text5->setText(QStringLiteral("5"));
    window.Text6->setText(QStringLiteral("2.5"));
    window.Command1_Click();
    const QString resultPath = QDir(folder.root()).filePath(QStringLiteral("正算成果.txt"));
    folder.prompter.saveAnswers.push_back(resultPath);
    window.baocun_Click();
    written.resultList = bytesOf(resultPath);

    const QString pointPath = QDir(folder.root()).filePath(QStringLiteral("点.txt"));
    writeGbkLines(pointPath, {"1,1010.25,1996.5,49.125", "2,1010.25,2003.75,50.5", "3,1010.3,2000,53.0625"});
    const OriginOverride noOverride;
    const PointImportResult imported = daoruF(folder.session, folder.prompter, noOverride, pointPath, {});
    if (imported.sectionNames.size() == 1)
        written.measuredSection =
            bytesOf(QDir(measuredFolder(folder.root())).filePath(imported.sectionNames.front()));
    return written;
}

} // namespace

class InterfaceLocaleTest : public QObject {
    Q_OBJECT

private slots:
    void filesAreTheSameUnderTheChineseInterface() {
        QLocale::setDefault(QLocale::c());
        const WrittenFiles plain = computeAndWrite();
        useChineseInterfaceLocale();
        QCOMPARE(QLocale().language(), QLocale::Chinese);
        const WrittenFiles chinese = computeAndWrite();

        // North from (1000, 2000) at chainage 100, level at 50 m: the centre line at chainage P is
        // (1000 + P - 100, 2000), left is west, right is east, the azimuth 0.
        const QByteArray expected = "1,1000.000,2000.000,50.000,100.000,0.000,0.000000\r\n"
                                    "2,1010.000,2000.000,50.000,110.000,0.000,0.000000\r\n"
                                    "3,1000.000,1995.000,50.000,100.000,-5.000\r\n"
                                    "4,1010.000,1995.000,50.000,110.000,-5.000\r\n"
                                    "5,1000.000,2002.500,50.000,100.000,2.500\r\n"
                                    "6,1010.000,2002.500,50.000,110.000,2.500\r\n"
                                    "\r\n";
        QCOMPARE(plain.resultList, expected);
        QCOMPARE(chinese.resultList, plain.resultList);
        QVERIFY(!plain.measuredSection.isEmpty());
        QVERIFY(plain.measuredSection.contains("1010.25"));
        QCOMPARE(chinese.measuredSection, plain.measuredSection);
    }
};

QTEST_MAIN(InterfaceLocaleTest)
#include "InterfaceLocaleTest.moc"
