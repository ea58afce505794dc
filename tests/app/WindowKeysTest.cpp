// The keyboard as a surveyor uses it in every window: the Enter chains of the boxes end on a button
// and the last Enter presses it; Enter in a dialog presses the button its purpose implies (the
// decimals typed are taken, not the default of 3); Tab runs through a dialog in the order it is laid
// out, frame by frame and row by row.

#include "../tools/FieldToolFixture.h"

#include "analysis/windows/DialogBiao.h"
#include "app/ProjectItemFiles.h"
#include "app/dialogs/AddItemDialog.h"
#include "app/dialogs/DialogBili.h"
#include "app/dialogs/XYZorYXZ.h"
#include "app/dialogs/XiaoShuWeiShu.h"
#include "app/dialogs/dingwei.h"
#include "platform/ButtonKeys.h"
#include "platform/CadSession.h"
#include "platform/DxfPickWindow.h"
#include "platform/QtPrompter.h"
#include "section/windows/Dialogname.h"
#include "section/windows/Dialogxiancha.h"
#include "tools/windows/diaCAD.h"
#include "tools/windows/fangyang.h"
#include "tools/windows/fansuan.h"
#include "tools/windows/paokong.h"
#include "tools/windows/zhengsuan.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace ostrel;

namespace {

// Shows a window and makes it the active one, so that the focus and the keys go where a user's would.
void showActive(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

QString focusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

// The object names the focus visits from `start` on, Tab after Tab, until it is back at `start`
// (at most `limit` steps).
QStringList tabWalk(QWidget* start, int limit = 40) {
    start->setFocus(Qt::TabFocusReason);
    QStringList visited{focusName()};
    for (int i = 0; i < limit; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == start)
            break;
        visited << focusName();
    }
    return visited;
}

QPushButton* defaultButton(const QWidget* dialog) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->isDefault())
            return button;
    return nullptr;
}

OriginOverride noOverride;

// Once the modal dialog that is about to open shows and has settled, types `text` where its focus is,
// as a user does who starts typing at once, and presses Enter.
void typeIntoModalDialog(const QString& text) {
    QTimer::singleShot(0, [text] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QCoreApplication::processEvents(); // what the opening itself queued
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClicks(focus, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (dialog->isVisible()) // refused: leave no dialog open behind a failed check
            dialog->close();
    });
}

} // namespace

class WindowKeysTest : public QObject {
    Q_OBJECT

    fieldtest::FieldToolFolder folder_;

private slots:
    void initTestCase() {
        pressFocusedButtonsOnEnter(*qApp);
        QVERIFY(folder_.selectRouteAndDesign());
    }

    // In every window whose Enter chain ends on a button: Enter in the last box gives the button the
    // focus, and Enter on it presses it once. A held Enter (the key repeating) presses nothing more.
    void enterOnTheChainsButtonPressesIt_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("lastBox");
        QTest::addColumn<QString>("button");
        const struct {
            const char* row;
            const char* window;
            const char* lastBox;
            const char* button;
        } chains[] = {
            {"正算 批量", "zhengsuan", "Text6", "Command1"}, {"正算 加桩", "zhengsuan", "Text9", "Command2"},
            {"反算", "fansuan", "Text9", "Command2"},        {"放样", "fangyang", "TextZ", "OKButton"},
            {"炮位", "paokong", "Text3", "OKButton"},        {"初始设置", "dingwei", "Text9", "dingok"},
        };
        for (const auto& c : chains)
            QTest::newRow(c.row) << QString::fromLatin1(c.window) << QString::fromLatin1(c.lastBox)
                                 << QString::fromLatin1(c.button);
    }
    void enterOnTheChainsButtonPressesIt() {
        QFETCH(QString, window);
        QFETCH(QString, lastBox);
        QFETCH(QString, button);
        std::unique_ptr<QWidget> shown = makeWindow(window);
        showActive(shown.get());
        auto* box = shown->findChild<QLineEdit*>(lastBox);
        auto* target = shown->findChild<QPushButton*>(button);
        QVERIFY(box && target);
        // The button's own work is not what is looked at here, only that it runs.
        QSignalSpy pressed(target, &QPushButton::clicked);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(focusName(), button);
        QCOMPARE(pressed.count(), 0); // the chain gives the focus, it does not press

        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(target, &held);
        QCOMPARE(pressed.count(), 0);
        if (shown->isVisible()) {
            QTest::keyClick(target, Qt::Key_Return);
            QCOMPARE(pressed.count(), 1);
        }
        folder_.prompter.messages.clear();
    }

    // The forward window as the Part's batch goes: values typed, Enter after each, and the last
    // Enter, on 批量计算, computes the stations.
    void forwardBatchRunsFromTheKeyboard() {
        zhengsuan window(folder_.session, folder_.prompter);
        showActive(&window);
        window.Text2->setFocus();
        for (const char* typed : {"100", "120", "10", "5", "5"}) {
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCOMPARE(focusName(), QStringLiteral("Command1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY2(folder_.prompter.messages.empty(), qPrintable(folder_.prompter.messageTexts().join(u'\n')));
        // Three stations (100, 110, 120), each a centre, a left and a right line.
        QCOMPARE(window.List1->count(), 9);
        QVERIFY(window.List1->item(0)->text().startsWith(QStringLiteral("1,")));
    }

    // The button Enter presses in each dialog when no button has the focus (by its caption): its
    // confirming button, and none in the initial settings, whose Enter moves between the boxes.
    void dialogsHaveTheDefaultButtonTheirPurposeImplies_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("expected");
        const std::pair<const char*, const char*> dialogs[] = {
            {"XiaoShuWeiShu", "确定"}, // 计算成果位数设定: not 默认
            {"XYZorYXZ", "确定"},      // 数据格式
            {"DialogBili", "确定"},    // 绘图比例
            {"diaAddXL", "确定"},      // 增加线路
            {"Dialogname", "确定"},    // 重命名断面
            {"Dialogxiancha", "确定"}, // 导入设置
            {"DialogBiao", "确定"},    // 标注
            {"diaCAD", "确  定"},      // 绘图方案
            {"DxfPickWindow", "确定"}, // CAD中提取参数: Enter ends the pick
            {"dingwei", ""},           // 初始设置: Enter moves between the boxes
        };
        for (const auto& [dialog, caption] : dialogs)
            QTest::newRow(dialog) << QString::fromLatin1(dialog) << QString::fromUtf8(caption);
    }
    void dialogsHaveTheDefaultButtonTheirPurposeImplies() {
        QFETCH(QString, dialog);
        QFETCH(QString, expected);
        std::unique_ptr<QWidget> shown = makeWindow(dialog);
        showActive(shown.get());
        const QPushButton* button = defaultButton(shown.get());
        QCOMPARE(button ? button->text() : QString(), expected);
        shown->close();
    }

    // 计算成果位数设定, opened by the forward window's command as the main window wires it: 4 typed at
    // once and Enter give 4 decimals (not "34", refused, and not the 3 of "默认"), and the next
    // station is listed with them. Nothing is selected by the test: the dialog selects its "3".
    void decimalsTypedAndEnterAreTaken() {
        SharedState& s = folder_.session.state;
        s.setDecimals(3);
        zhengsuan window(folder_.session, folder_.prompter);
        window.showDecimalsDialog = [&] { XiaoShuWeiShu::ask(s, folder_.prompter, &window); };
        showActive(&window);
        typeIntoModalDialog(QStringLiteral("4"));
        window.JSJD->trigger();
        QVERIFY2(folder_.prompter.messages.empty(), qPrintable(folder_.prompter.messageTexts().join(u'\n')));
        QCOMPARE(s.FIXT.toText(), QStringLiteral("4"));
        QCOMPARE(s.AAAA.toText(), QStringLiteral("0.0000"));
        window.Text7->setFocus();
        QTest::keyClicks(window.Text7, QStringLiteral("100"));
        QTest::mouseClick(window.Command2, Qt::LeftButton);
        QVERIFY(!window.resultLines().isEmpty());
        QVERIFY2(window.resultLines().first().contains(QStringLiteral(",100.0000,")),
                 qPrintable(window.resultLines().first()));
        s.setDecimals(3);
    }

    // Every small dialog that opens with a value selects it on opening, opened as its command opens
    // it: a value typed at once replaces the one shown.
    void valueTypedAtOnceReplacesTheOneShown_data() {
        QTest::addColumn<QString>("dialog");
        for (const char* dialog : {"绘图比例", "导入设置", "重命名断面", "输入"})
            QTest::newRow(dialog) << QString::fromUtf8(dialog);
    }
    void valueTypedAtOnceReplacesTheOneShown() {
        QFETCH(QString, dialog);
        typeIntoModalDialog(QStringLiteral("7"));
        QString taken;
        if (dialog == u"绘图比例") {
            DialogBili bili(folder_.prompter);
            taken = bili.ask(QStringLiteral("100")).value_or(QString());
        } else if (dialog == u"导入设置") {
            const std::optional<ImportOptions> options =
                Dialogxiancha::ask(nullptr, folder_.prompter, ImportOptions{});
            taken = options ? QString::number(options->xiancha) : QString();
        } else if (dialog == u"重命名断面") {
            taken = Dialogname::ask(nullptr, QStringLiteral("K1+100.000"), QStringLiteral("已存在"))
                        .value_or(QString());
        } else {
            QtPrompter prompter(nullptr);
            taken = prompter.input(QStringLiteral("名称"), QStringLiteral("输入"), QStringLiteral("100"))
                        .value_or(QString());
        }
        QCOMPARE(taken, QStringLiteral("7"));
    }

    // Tab from the first control visits the controls as the dialog lays them out and comes back.
    // Disabled boxes (the origin override while 设计断面后定位 is not ticked) are passed over.
    void tabFollowsTheLayout_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("初始设置") << "dingwei"
                                  << QStringList{"Text11", "Text12", "Text13", "Text14", "Text15",
                                                 "Text16", "Text6",  "Text7",  "Text8",  "Text10",
                                                 "Text9",  "Check1", "dingok", "dingcan"};
        QTest::newRow("计算成果位数设定") << "XiaoShuWeiShu" << QStringList{"Text2", "Command5", "Command9"};
        QTest::newRow("绘图比例") << "DialogBili" << QStringList{"Text1", "OKButton", "CancelButton"};
        QTest::newRow("增加线路") << "diaAddXL" << QStringList{"Text2", "addok", "addcan"};
        QTest::newRow("反算") << "fansuan"
                              << QStringList{"Command1", "Text7", "Text8", "Text9", "Command2", "List1"};
        QTest::newRow("放样") << "fangyang" << QStringList{"TextX", "TextY", "TextZ", "OKButton", "List1"};
        // An option group is one stop: Tab goes to its selected option.
        QTest::newRow("正算") << "zhengsuan" << QStringList{"Option1",  "Text2",    "Text3", "Text4", "Text5",
                                                            "Text6",    "Command1", "Text7", "Text8", "Text9",
                                                            "Command2", "Command3", "List1"};
        QTest::newRow("数据格式") << "XYZorYXZ" << QStringList{"OptXYZ", "OKButton", "CancelButton"};
        QTest::newRow("标注") << "DialogBiao"
                              << QStringList{"Option1", "Option7", "Option9", "OKButton", "CancelButton"};
        QTest::newRow("炮位") << "paokong"
                              << QStringList{"Text1", "Text2", "OKButton", "Text3", "SaveButton", "List1"};
    }
    void tabFollowsTheLayout() {
        QFETCH(QString, window);
        QFETCH(QStringList, order);
        std::unique_ptr<QWidget> shown = makeWindow(window);
        showActive(shown.get());
        auto* first = shown->findChild<QWidget*>(order.first());
        QVERIFY(first);
        QCOMPARE(tabWalk(first), order);
        shown->close();
    }

private:
    std::unique_ptr<QWidget> makeWindow(const QString& name) {
        Session& session = folder_.session;
        ScriptedPrompter& prompter = folder_.prompter;
        const std::map<QString, std::function<QWidget*()>> makers = {
            {"zhengsuan", [&] { return new zhengsuan(session, prompter); }},
            {"fansuan", [&] { return new fansuan(session, prompter); }},
            {"fangyang", [&] { return new fangyang(session, prompter, noOverride); }},
            {"paokong", [&] { return new paokong(session, prompter, noOverride); }},
            {"dingwei", [&] { return new dingwei(prompter); }},
            {"XiaoShuWeiShu", [&] { return new XiaoShuWeiShu(session.state, prompter); }},
            {"XYZorYXZ", [&] { return new XYZorYXZ(session.state); }},
            {"DialogBili", [&] { return new DialogBili(prompter); }},
            {"diaAddXL",
             [&] {
                 return new AddItemDialog(
                     routeAddSpec(), prompter,
                     {[](const QString&) { return false; }, [](const QString&) { return QString(); }});
             }},
            {"Dialogname",
             [&] { return new Dialogname(QStringLiteral("K1+100.000"), QStringLiteral("已存在")); }},
            {"Dialogxiancha", [&] { return new Dialogxiancha(ImportOptions{}, prompter); }},
            {"DialogBiao", [&] { return new DialogBiao(annotationOptions_); }},
            {"diaCAD", [&] { return new diaCAD(session, prompter, cad_, {}, nullptr); }},
            {"DxfPickWindow",
             [&] { return new DxfPickWindow(noDrawing_, QStringLiteral("轮廓.dxf"), 1000, prompter); }},
        };
        QWidget* made = makers.at(name)();
        // The tool windows close themselves for good; the test owns the others.
        made->setAttribute(Qt::WA_DeleteOnClose, false);
        return std::unique_ptr<QWidget>(made);
    }

    AnnotationOptions annotationOptions_;
    CadSession cad_{folder_.prompter};
    DxfDrawing noDrawing_; // the pick window keeps a reference to its drawing
};

QTEST_MAIN(WindowKeysTest)
#include "WindowKeysTest.moc"
