// The help's words match the program's own: every menu, button, frame and window name the help puts
// in quotes is a caption that the program shows (its menus, toolbar, buttons, labels, frames, tips
// and the headers of its grids), and every menu path "菜单 → 命令" is a command of that menu. The
// captions are read from the running windows, not from the sources.

#include "../tools/FieldToolFixture.h"

#include "analysis/windows/DialogBiao.h"
#include "analysis/windows/forXiugai.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "app/ProjectItemFiles.h"
#include "app/dialogs/AddItemDialog.h"
#include "app/dialogs/DialogBili.h"
#include "app/dialogs/XYZorYXZ.h"
#include "app/dialogs/XiaoShuWeiShu.h"
#include "app/dialogs/dingwei.h"
#include "platform/CadSession.h"
#include "platform/WindowRegistry.h"
#include "route/windows/XLcanshu.h"
#include "section/windows/DM.h"
#include "section/windows/Dialogname.h"
#include "section/windows/Dialogxiancha.h"
#include "tools/windows/diaCAD.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace ostrel;

namespace {

// A caption as the user reads it: without the mnemonic marker and the blanks around it.
QString plain(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    text.remove(u'&');
    return text.trimmed();
}

// The words of a caption, whatever blanks space them out on the screen ("标 注 值", "确  定").
QString word(const QString& text) {
    QString w = plain(text);
    w.remove(u' ');
    return w;
}

void addCaption(QSet<QString>& captions, const QString& text) {
    const QString caption = word(text);
    if (caption.isEmpty())
        return;
    captions.insert(caption);
    // A label "断面桩号:" names the box "断面桩号".
    if (caption.endsWith(u':') || caption.endsWith(u'：'))
        captions.insert(caption.chopped(1));
}

void collectCaptions(const QWidget* window, QSet<QString>& captions) {
    addCaption(captions, window->windowTitle());
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        addCaption(captions, widget->toolTip());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            addCaption(captions, button->text());
        else if (const auto* label = qobject_cast<const QLabel*>(widget))
            addCaption(captions, label->text());
        else if (const auto* frame = qobject_cast<const QGroupBox*>(widget))
            addCaption(captions, frame->title());
        else if (const auto* menu = qobject_cast<const QMenu*>(widget))
            addCaption(captions, menu->title());
        else if (const auto* tree = qobject_cast<const QTreeWidget*>(widget))
            for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
                addCaption(captions, (*it)->text(0));
        else if (const auto* table = qobject_cast<const QTableWidget*>(widget))
            for (int column = 0; column < table->columnCount(); ++column)
                if (const QTableWidgetItem* head = table->horizontalHeaderItem(column))
                    addCaption(captions, head->text());
    }
    for (const QAction* action : window->findChildren<QAction*>()) {
        addCaption(captions, action->text());
        addCaption(captions, action->toolTip());
        addCaption(captions, action->property("key").toString()); // a toolbar button's key ("图形", "数表")
    }
}

// The main window's menu paths: "菜单 → 命令" for every command of every menu of its menu bar.
QSet<QString> menuPaths(const form1& window) {
    QSet<QString> paths;
    for (const QAction* top : window.menuBar()->actions()) {
        const QMenu* menu = top->menu();
        if (!menu)
            continue;
        for (const QAction* item : menu->actions())
            paths.insert(plain(top->text()) + QStringLiteral(" → ") + plain(item->text()));
    }
    return paths;
}

// What the help quotes that is not a caption: the lines the program writes or reads, one character,
// a typed value, messages, the "是" and "否" of a question box and the route editor's tip while its
// column 转向 is current.
const QSet<QString> kNotCaptions = {
    QStringLiteral(" 序号 ,X,Y,Z ,"),           QStringLiteral("孔号,X,Y,Z"), QStringLiteral("."),
    QStringLiteral("图形文件格式错误"),         QStringLiteral("是"),         QStringLiteral("否"),
    QStringLiteral("左偏为-1,直线为0,右偏为1"), QStringLiteral("桩号,偏距"),  QStringLiteral("12100 5"),
    QStringLiteral("桩号超出线路范围")};

} // namespace

class HelpWordsTest : public QObject {
    Q_OBJECT

    fieldtest::FieldToolFolder folder_;

private slots:
    void everyQuotedNameIsTheProgramsOwn() {
        QFile file(QStringLiteral(OSTREL_SOURCE_DIR "/app/help/Help.html"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString help = QString::fromUtf8(file.readAll());

        form1 window(folder_.session, folder_.prompter);
        window.startUp(folder_.root());
        QSet<QString> captions;
        collectCaptions(&window, captions);
        for (const char* opener : {"xiazai", "PXY", "XYP", "fang", "kong"})
            window.commands->run(QString::fromLatin1(opener));
        for (const char* name : {"tongxun", "zhengsuan", "fansuan", "fangyang", "paokong"}) {
            QWidget* opened = window.windows().find(QString::fromLatin1(name));
            QVERIFY2(opened, qPrintable(name));
            collectCaptions(opened, captions);
        }
        for (const std::unique_ptr<QWidget>& dialog : dialogs())
            collectCaptions(dialog.get(), captions);
        const QSet<QString> paths = menuPaths(window);

        QStringList unknown;
        const QRegularExpression quoted(QStringLiteral("“([^”]*)”"));
        for (auto match = quoted.globalMatch(help); match.hasNext();) {
            const QString name = match.next().captured(1);
            if (kNotCaptions.contains(name))
                continue;
            if (name.contains(QStringLiteral(" → ")) ? paths.contains(name) : captions.contains(word(name)))
                continue;
            if (!unknown.contains(name))
                unknown << name;
        }
        QVERIFY2(unknown.isEmpty(),
                 qPrintable(QStringLiteral("not the program's words: ") + unknown.join(u'|')));
        window.close();
    }

private:
    std::vector<std::unique_ptr<QWidget>> dialogs() {
        Session& session = folder_.session;
        ScriptedPrompter& prompter = folder_.prompter;
        std::vector<std::unique_ptr<QWidget>> made;
        made.emplace_back(new dingwei(prompter));
        made.emplace_back(new DialogBili(prompter));
        made.emplace_back(new XiaoShuWeiShu(session.state, prompter));
        made.emplace_back(new XYZorYXZ(session.state));
        made.emplace_back(new Dialogxiancha(ImportOptions{}, prompter));
        made.emplace_back(new Dialogname(QStringLiteral("K1+100.000"), QString()));
        made.emplace_back(new DialogBiao(annotationOptions_));
        made.emplace_back(new diaCAD(session, prompter, cad_, {}, nullptr));
        made.emplace_back(new XLcanshu(session, prompter));
        made.emplace_back(new DM(session, prompter));
        made.emplace_back(new forXiugai({session, prompter, annotationOptions_, noOverride_, [] {}}));
        for (const AddItemSpec& spec : {routeAddSpec(), designSectionAddSpec()})
            made.emplace_back(new AddItemDialog(spec, prompter, {}));
        return made;
    }

    AnnotationOptions annotationOptions_;
    OriginOverride noOverride_;
    CadSession cad_{folder_.prompter};
};

QTEST_MAIN(HelpWordsTest)
#include "HelpWordsTest.moc"
