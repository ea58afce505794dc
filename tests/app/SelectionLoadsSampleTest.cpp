// The main window's loads of a tree click on the sample project, run as the click runs them: design
// section, route, measured section (located and listed), design section again.

#include "tests/section/SectionTestFolder.h"

#include "app/SelectionLoads.h"
#include "platform/ScriptedPrompter.h"
#include "state/TextFile.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace ostrel {
namespace {

using test::SectionTestFolder;

const QString kRoute = QStringLiteral("白石岭隧道交点法");
const QString kDesign = QStringLiteral("马蹄形断面");
const QString kSection = QStringLiteral("K12+345.000");

struct SampleProject {
    SectionTestFolder folder;
    ScriptedPrompter prompter;
    std::vector<QString> calls;
    QStringList pointList;

    SampleProject() {
        const QString sample = QStringLiteral(OSTREL_SOURCE_DIR "/sample/");
        QFile::copy(sample + "线路参数/" + kRoute + ".psc", folder.routePath(kRoute));
        QFile::copy(sample + "线路参数/" + kDesign + ".she", folder.designPath(kDesign));
        QFile::copy(sample + "断面数据/" + kSection, folder.measuredPath(kSection));
        QFile(folder.measuredPath(kSection)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        folder.session.state.XLming = kRoute;
        folder.session.state.DMming = kDesign;
        folder.session.state.shujuF = kSection;
    }
    SelectionView view() {
        SelectionView v;
        v.designSection.huitu = [this] { calls.push_back("huitu"); };
        v.designSection.showSectionStatus = [this](const QString& t) { calls.push_back(t); };
        v.showRouteStatus = [this](const QString& t) { calls.push_back(t); };
        v.showPointList = [this](const QStringList& lines) {
            calls.push_back("List1");
            pointList = lines;
        };
        return v;
    }
    OriginOverride dingwei;
    ScaleSetting bili;
    void click() {
        runSelectionLoads(folder.session.state,
                          selectionLoadsFor(folder.session, prompter, dingwei, bili, view()));
    }
};

// The coordinate part "X,Y,Z" of each line, counted.
std::map<QString, int> coordinateTexts(const QStringList& lines) {
    std::map<QString, int> texts;
    for (const QString& line : lines)
        ++texts[line.section(',', 1)];
    return texts;
}

// Independent placement at K12+345: the sample route is still on its first tangent there (from the
// start point QD at chainage 12000 towards JD1), the profile on its first grade (412.350 at 12000,
// +8.400 m over 600 m), and the design origin 1.5 m above it on the centre line.
double independentAngle(const QString& line) {
    const QStringList f = line.split(',');
    const double x = f[1].toDouble(), y = f[2].toDouble(), z = f[3].toDouble();
    const double dx0 = 3401760.0 - 3401250.0, dy0 = 499405.0 - 498760.0;
    const double length = std::hypot(dx0, dy0);
    const double along = ((x - 3401250.0) * dx0 + (y - 498760.0) * dy0) / length;
    const double across = ((y - 498760.0) * dx0 - (x - 3401250.0) * dy0) / length; // right positive
    const double elevation = 412.350 + 8.400 / 600.0 * along;
    double angle = std::atan2(z - elevation - 1.5, across);
    if (angle < 0)
        angle += 2 * M_PI;
    return angle;
}

TEST(SelectionLoads, SampleSectionIsListedAroundTheDesignOrigin) {
    SampleProject project;
    const QStringList original = readTextLines(project.folder.measuredPath(kSection)).lines;
    project.click();
    EXPECT_TRUE(project.prompter.messages.empty())
        << project.prompter.messageTexts().join("; ").toStdString();
    EXPECT_EQ(project.calls, (std::vector<QString>{"huitu", QStringLiteral("断面:") + kDesign,
                                                   QStringLiteral("线路:") + kRoute, "List1", "huitu",
                                                   QStringLiteral("断面:") + kDesign}));
    ASSERT_EQ(project.pointList.size(), original.size());
    EXPECT_EQ(coordinateTexts(project.pointList), coordinateTexts(original)); // every surveyed decimal kept
    double previous = -1;
    for (int k = 0; k < project.pointList.size(); ++k) {
        const QString& line = project.pointList[k];
        EXPECT_TRUE(line.startsWith(QString::number(k + 1) + ","));
        const double angle = independentAngle(line);
        EXPECT_GE(angle, previous - 1e-3) << line.toStdString(); // within the 0.001 m rounding of dx, dy
        previous = angle;
    }
    EXPECT_EQ(project.folder.readBytes(project.folder.measuredPath(kSection)),
              SectionTestFolder::gbkLines(project.pointList));

    // A second click leaves the file as it is.
    const QByteArray once = project.folder.readBytes(project.folder.measuredPath(kSection));
    project.click();
    EXPECT_EQ(project.folder.readBytes(project.folder.measuredPath(kSection)), once);
}

TEST(SelectionLoads, BrokenDesignSectionIsReportedOncePerClick) {
    SampleProject project;
    project.folder.writeBytes(project.folder.designPath(kDesign),
                              SectionTestFolder::gbkLines({"设计断面参数"}));
    project.click();
    EXPECT_EQ(project.prompter.messages.size(), 1u);
    EXPECT_EQ(project.pointList.size(), 26); // the measured section is still located and listed
}

// A route refused by its loader (an intersection point with nothing after its name): one message, from
// the loader, naming the file and the line; the measured section is listed but not placed.
TEST(SelectionLoads, BrokenRouteIsReportedOncePerClick) {
    SampleProject project;
    const TextReadResult sample = readTextLines(project.folder.routePath(kRoute));
    ASSERT_TRUE(sample.ok());
    QStringList lines = sample.lines;
    ASSERT_TRUE(lines[2].startsWith(QStringLiteral("2,JD1,")));
    lines[2] = QStringLiteral("2,JD1");
    project.folder.writeBytes(project.folder.routePath(kRoute), SectionTestFolder::gbkLines(lines));
    const QByteArray before = project.folder.readBytes(project.folder.measuredPath(kSection));
    project.click();
    ASSERT_EQ(project.prompter.messages.size(), 1u)
        << project.prompter.messageTexts().join("; ").toStdString();
    EXPECT_TRUE(project.prompter.messages[0].text.contains(kRoute + QStringLiteral(".psc")));
    EXPECT_TRUE(project.prompter.messages[0].text.contains(QStringLiteral("第3行")));
    EXPECT_EQ(project.pointList.size(), 26);
    EXPECT_EQ(project.folder.readBytes(project.folder.measuredPath(kSection)), before);
}

// A route file that is gone: the status bar stops naming a route, and the message says why.
TEST(SelectionLoads, MissingRouteEmptiesTheRouteStatus) {
    SampleProject project;
    ASSERT_TRUE(QFile::remove(project.folder.routePath(kRoute)));
    project.click();
    EXPECT_EQ(project.calls,
              (std::vector<QString>{"huitu", QStringLiteral("断面:") + kDesign, QStringLiteral("线路:"),
                                    "List1", "huitu", QStringLiteral("断面:") + kDesign}));
    ASSERT_EQ(project.prompter.messages.size(), 1u);
    EXPECT_TRUE(project.prompter.messages[0].text.contains(QStringLiteral("文件不存在")))
        << project.prompter.messageTexts().join("; ").toStdString();
}

} // namespace
} // namespace ostrel
