#pragma once
// The bundled sample project for the main-window tests: a copy in a temporary folder, and the steps a
// surveyor takes on it in the project tree (route, design section, measured section), the analysis,
// the labels, the blast holes and the setting-out.

#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace ostrel {

class form1;

// The sample's intersection-point route and its horseshoe design section, as the tree names them.
inline const QString kSampleRoute = QStringLiteral("xianlu白石岭隧道交点法");
inline const QString kSampleDesign = QStringLiteral("sheji马蹄形断面");

class SampleProject {
public:
    // Copies the bundled sample into the temporary folder; false if any file could not be copied.
    bool copy();
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// Starts the window on the project and shows it, a valid `size` resizing it first; false if the
// window did not appear.
[[nodiscard]] bool showSample(form1& window, const SampleProject& project, QSize size = QSize());

// Clicks the tree node with the key with the mouse, its branch opened and scrolled into view (a test
// failure if there is none).
void clickNode(form1& window, const QString& key);

// Selects the sample route, its design section and the measured section at `chainage`
// ("K12+345.000").
void selectSampleSection(form1& window, const QString& chainage);

// Runs 分析 on the selected section.
void analyse(form1& window);

// 标注 with the dialog's choice as it stands (every point, along the normal).
void labelPoints(form1& window);

// 炮位计算 at `chainage`, the holes 0.5 m apart without error, typed into the window its toolbar
// button opens (left open between calls): the lines of its list ({"no window"} if none opened).
QStringList layOutBlastHoles(form1& window, const QString& chainage);

// A measured point as typed into 开挖放样.
struct TypedPoint {
    QString x, y, z;
};

// On the sample at K12+345, 0.020 m inside the horseshoe outline.
inline const TypedPoint kPointInsideTheSample{QStringLiteral("3401463.981"), QStringLiteral("499030.624"),
                                              QStringLiteral("422.721")};

// 开挖放样 of the point, typed into the window its menu opens (left open between calls): the lines of
// its list ({"no window"} if none opened).
QStringList setOut(form1& window, const TypedPoint& point = kPointInsideTheSample);

// The last field of a setting-out line: its over- (+) or under-excavation (-).
QString overUnder(const QString& line);

} // namespace ostrel
