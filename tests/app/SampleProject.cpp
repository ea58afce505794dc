#include "SampleProject.h"

#include "analysis/windows/DialogBiao.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace ostrel {

namespace {

bool copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(source, target))
            return false;
    }
    return true;
}

} // namespace

bool SampleProject::copy() {
    return dir_.isValid() && copyFolder(QStringLiteral(OSTREL_SOURCE_DIR "/sample"), dir_.path());
}

bool showSample(form1& window, const SampleProject& project, QSize size) {
    window.startUp(project.path());
    if (size.isValid())
        window.resize(size);
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

void clickNode(form1& window, const QString& key) {
    QTreeWidgetItem* node = window.findNode(key);
    QVERIFY2(node, qPrintable(key));
    for (QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    window.TV1->scrollToItem(node);
    const QRect place = window.TV1->visualItemRect(node);
    QVERIFY2(place.isValid(), qPrintable(key));
    QTest::mouseClick(window.TV1->viewport(), Qt::LeftButton, {}, place.center());
}

void selectSampleSection(form1& window, const QString& chainage) {
    clickNode(window, kSampleRoute);
    clickNode(window, kSampleDesign);
    clickNode(window, QStringLiteral("duanmian") + chainage);
}

void analyse(form1& window) {
    window.commands->menuItem(QStringLiteral("fenxi"))->trigger();
}

void labelPoints(form1& window) {
    auto* dialog = window.findChild<DialogBiao*>(QStringLiteral("DialogBiao"));
    QVERIFY(dialog);
    QTimer::singleShot(0, dialog, [dialog] { dialog->OKButton->click(); });
    window.commands->menuItem(QStringLiteral("BIAO"))->trigger();
}

} // namespace ostrel
