#pragma once
// The inverse computation window fansuan ("线路桩号反查"): surveyed coordinates, from a point file or
// typed one at a time, become chainage, offset and design elevation on the selected route, listed in
// List1 and saved as a result list file. Thin: the work is in tools/InverseComputation.

#include "platform/Prompter.h"
#include "state/Session.h"

#include <QMainWindow>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ostrel {

class fansuan : public QMainWindow {
    Q_OBJECT
public:
    fansuan(Session& session, Prompter& prompter, QWidget* parent = nullptr);

    QStringList resultLines() const;

    void Command1_Click(); // 从文件读入坐标 (menu 读取坐标)
    void Command2_Click(); // 输入加点坐标 (menu 加点)
    void baocun_Click();   // 保存成果
    void quxiao_Click();   // 取消本次计算: empties the list
    void fanhui_Click();   // 返回: closes the window

    QGroupBox* Frame1 = nullptr; // 桩号反查
    QPushButton* Command1 = nullptr;
    QGroupBox* Frame2 = nullptr; // 加点
    QLabel* Label8 = nullptr;
    QLineEdit* Text7 = nullptr; // X
    QLabel* Label13 = nullptr;
    QLineEdit* Text8 = nullptr; // Y
    QLabel* Label12 = nullptr;
    QLineEdit* Text9 = nullptr; // Z
    QPushButton* Command2 = nullptr;
    QListWidget* List1 = nullptr;
    QAction* piliang = nullptr;
    QAction* jiazhuang = nullptr;
    QAction* baocun = nullptr;
    QAction* quxiao = nullptr;
    QAction* fanhui = nullptr;

private:
    void buildControls();
    void buildMenus();
    void showMessage(const QString& text, const QString& title);

    Session& session_;
    Prompter& prompter_;
};

} // namespace ostrel
