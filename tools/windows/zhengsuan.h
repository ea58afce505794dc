#pragma once
// The forward computation window zhengsuan ("线路坐标计算"): chainages on the selected route with
// a distance to the left and to the right become the coordinates and design elevations of the
// centre-line point and of the two offset points, with the tangent azimuth.
//
// Left, from the top: 计算设置 (list the centre lines or not), 批量计算 (a batch from a start to an
// end chainage), 加桩 (a single station) and the button that reads a chainage list file; right, the
// result list List1. The menu bar holds the decimals, the batch, the single station, the save, the
// point plot, the cancel and the return. The window is thin: each handler reads its boxes, runs the
// computation of tools/ and writes the boxes and the list back.
//
// The stations live in pointStore (ForwardStationStore.h); the result lines in List1
// (ForwardResultLines.h) are what is saved and what the point plot takes.

#include "platform/Prompter.h"
#include "state/Session.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ostrel {

class zhengsuan : public QMainWindow {
    Q_OBJECT
public:
    zhengsuan(Session& session, Prompter& prompter, QWidget* parent = nullptr);

    // The decimal-places dialog XiaoShuWeiShu, shown modally; the main window supplies it.
    std::function<void()> showDecimalsDialog;
    // The point-plot dialog, shown modally over this window; until it is supplied, 展点到CAD says
    // that it is not available.
    std::function<void(zhengsuan&)> showPointPlot;

    // The result lines as List1 shows them.
    QStringList resultLines() const;

    // Commands.
    void piliang_Click();   // batch (menu 批量计算)
    void jiazhuang_Click(); // single station (menu 加桩计算)
    void Command1_Click();  // button 批量计算: the batch, then the focus to Text7
    void Command2_Click();  // button 加桩计算: the single station, then the focus to Text7
                            // (a box whose number is refused keeps it)
    void Command3_Click();  // button 从文件读取桩号、偏距: the chainage list file
    void baocun_Click();    // 保存计算成果: the result list file
    void CAD_Click();       // 展点到CAD
    void JSJD_Click();      // 计算成果位数设定: the decimals, then the focus to Text2
    void quxiao_Click();    // 取消本次计算: empties the list; the stored stations stay
    void fanhui_Click();    // 返回: closes and unloads the window

    QGroupBox* Frame2 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* Text6 = nullptr;
    QPushButton* Command1 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLabel* Label13 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLabel* Label12 = nullptr;
    QLineEdit* Text9 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QListWidget* List1 = nullptr;

    QAction* JSJD = nullptr;
    QAction* piliang = nullptr;
    QAction* jiazhuang = nullptr;
    QAction* baocun = nullptr;
    QAction* CAD = nullptr;
    QAction* quxiao = nullptr;
    QAction* fanhui = nullptr;

private:
    void buildControls();
    void buildMenus();
    void setFieldOrder();
    void showList(const QStringList& lines);
    // The batch and the single station; false when a box was refused or named empty (the box has the
    // focus) or when the window closed while one of the messages was open.
    bool runBatch();
    bool runSingleStation();
    void runGuarded(void (zhengsuan::*command)());

    Session& session_;
    Prompter& prompter_;
};

} // namespace ostrel
