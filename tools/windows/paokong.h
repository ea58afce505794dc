#pragma once
// The blast-hole window paokong ("周边眼炮位计算"): the perimeter holes of a tunnel face at one
// chainage, laid out along the outline of the selected design section at a spacing, displaced by a
// random error, listed as numbered point lines in List1. The list is saved as a result list file or
// handed to the import, which files the holes as a measured section.
// Thin: the work is in tools/BlastHoles.

#include "platform/Prompter.h"
#include "section/OriginOverride.h"
#include "state/Session.h"
#include "tools/BlastHoles.h"

#include <QMainWindow>

#include <functional>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ostrel {

class paokong : public QMainWindow {
    Q_OBJECT
public:
    paokong(Session& session, Prompter& prompter, const OriginOverride& dingwei, QWidget* parent = nullptr);

    // Imports the point file at the path (the import hand-off file) with the main window's import.
    std::function<void(const QString& path)> importPoints;
    std::optional<std::uint64_t> seed; // tests: the random generator's seed; none: the clock

    QStringList listRows() const;

    void OKButton_Click();   // 计算
    void SaveButton_Click(); // 保存
    void dao_Click();        // 导入断面

    QGroupBox* Frame1 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QListWidget* List1 = nullptr;
    QAction* ji = nullptr;
    QAction* bao = nullptr;
    QAction* dao = nullptr;

private:
    void buildControls();
    void buildMenus();
    void showMessage(const ForwardMessage& message);

    Session& session_;
    Prompter& prompter_;
    const OriginOverride& dingwei_;
};

} // namespace ostrel
