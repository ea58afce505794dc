#pragma once
// The setting-out window fangyang ("放样"): measured points, typed one at a time or read from a point
// file, compared with the design outline of the selected design section; one result line a point in
// List1 under a fixed header row. The list is saved as a result list file or handed to the import.
// A route or design section that cannot be used as a whole (no route method, the section's file
// refused, no positioning row, no outline element) empties the list with its message: its rows were
// set out against another one. Thin: the work is in tools/SettingOut; the window keeps its own result
// and candidate tables.

#include "platform/Prompter.h"
#include "section/OriginOverride.h"
#include "state/Session.h"
#include "tools/SettingOut.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ostrel {

class fangyang : public QMainWindow {
    Q_OBJECT
public:
    fangyang(Session& session, Prompter& prompter, const OriginOverride& dingwei, QWidget* parent = nullptr);

    // Imports the point file at the path (the import hand-off file) with the main window's import.
    std::function<void(const QString& path)> importPoints;

    QStringList listRows() const;
    const SettingOutTables& tables() const { return tables_; }

    void OKButton_Click(); // 确定: the typed point
    void duru_Click();     // 读入坐标: a point file
    void baocun_Click();   // 保存成果
    void daotu_Click();    // 数据导入断面图
    void shanchu_Click();  // 删除所选测点

    QLabel* Label8 = nullptr;
    QLineEdit* TextX = nullptr;
    QLabel* Label13 = nullptr;
    QLineEdit* TextY = nullptr;
    QLabel* Label12 = nullptr;
    QLineEdit* TextZ = nullptr;
    QPushButton* OKButton = nullptr;
    QListWidget* List1 = nullptr;
    QAction* duru = nullptr;
    QAction* baocun = nullptr;
    QAction* daotu = nullptr;
    QAction* shanchu = nullptr;

private:
    void buildControls();
    void buildMenus();
    bool checkSelection();
    // Computes the typed point and lists it, or shows why it was not computed; false when the window
    // closed while that message was open.
    bool computeAndList(const SettingOutInput& point);
    void showRows(const QStringList& rows);
    void showMessage(const ForwardMessage& message);

    Session& session_;
    Prompter& prompter_;
    const OriginOverride& dingwei_;
    SettingOutTables tables_;
};

} // namespace ostrel
