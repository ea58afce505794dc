#pragma once
// forXiugai, "修改断面": the section editor, a modeless window above the main window. A thin front end
// of SectionEditor (analysis/SectionEditing.h) and the section coordinate file
// (analysis/SectionCoordinateFile.h): its handlers read the boxes, call the computation, write the
// boxes and the point list back and have the main window redraw the sheet and the value table.
//
// Left the point list List1 ("选择测点"); right one of three command frames in one place: Frame1
// "修改标注" (change values), Frame3 "删除测点" (delete points), Frame6 "整体平移" (shift the
// drawing). The menu bar: 修改标注, 删除测点, 整体平移, 取消修改, 完成修改, 保存坐标.
//
// Opening takes the snapshots that cancel puts back and loads the shift boxes from the shift in
// effect. Closing ("完成修改" or the close box) keeps the changes, sets the shift from the shift
// boxes and redraws the sheet with it; a box whose text the number rule refuses (nan, 1e308) leaves
// its shift as it was and is named in a message, as "确定" names it (which then shifts nothing). A
// refused box or point number gets the focus back with its whole text selected. The window may close
// while one of its messages or dialogs is open (its tables replaced, shutdown): no handler touches
// it after such a dialog unless it is still there. When the analysis tables the window opened on
// are replaced (a new analysis, a graph data file, locating a measured section, ...), or the analysis is
// taken from the sheet (a design section refused), the window closes at once without touching the
// tables or the shift.

#include "analysis/AnnotationOptions.h"
#include "analysis/SectionEditing.h"
#include "section/OriginOverride.h"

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

class Prompter;
struct Session;

// What the editor needs of the main window.
struct SectionEditorContext {
    Session& session;
    Prompter& prompter;
    AnnotationOptions& annotationOptions; // the annotation dialog's choices (point numbers)
    const OriginOverride& originOverride; // the initial settings' origin override, for DMdw
    std::function<void()> huitu;          // redraw the sheet and the value table
};

class forXiugai : public QMainWindow {
    Q_OBJECT
public:
    explicit forXiugai(const SectionEditorContext& context, QWidget* parent = nullptr);

    // Closes the window when the tables it opened on have been replaced; returns whether it stays.
    bool followTables();

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QListWidget* List1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option9 = nullptr;
    QRadioButton* Option10 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLineEdit* Text8 = nullptr;
    QPushButton* CommandXiu = nullptr;
    QPushButton* CommandShan = nullptr;
    QPushButton* CommandYD = nullptr;
    QPushButton* Command1 = nullptr;
    QAction* xiugai = nullptr;
    QAction* shanchu = nullptr;
    QAction* YD = nullptr;
    QAction* quxiao = nullptr;
    QAction* baocun = nullptr;
    QAction* baocunXYZ = nullptr;

    // The handlers, callable by tests as the controls call them.
    void List1_Click(int row);
    void xiugai_Click();
    void shanchu_Click();
    void YD_Click();
    void CommandXiu_Click();
    void CommandShan_Click();
    void CommandYD_Click();
    void Command1_Click();
    void quxiao_Click();
    void baocun_Click();
    void baocunXYZ_Click();
    void setPointNumbers(bool shown); // Option9/Option1 (true), Option10/Option2 (false)

    // The random error of "全部修改" draws from this; by default a generator seeded from the clock
    // once per command. Tests replace it.
    std::function<UniformDraw()> makeUniform;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void buildFrame1(QWidget* page);
    void buildFrame3(QWidget* page);
    void buildFrame6(QWidget* page);
    void buildMenu();
    void buildFocusMap();
    void showFrame(QGroupBox* frame);
    void fillList();
    void redraw();
    bool refused(const EditOutcome& outcome);
    // Sets the shift from the two shift boxes, whose texts the number rule takes, and draws the sheet
    // with it, as every save, print and export takes it from then on (确定 and 置零).
    void takeShift();
    // A shift box whose text was not taken as the window closed: the message that names it (empty
    // text: taken).
    struct RefusedShift {
        QString text;
        QString title;
    };
    // Sets `shift` from a shift box as the window closes; a text the number rule refuses leaves the
    // shift in effect and is named in the message returned.
    RefusedShift takeShiftOnClosing(const QLabel* caption, const QLineEdit* box, Value& shift);

    SectionEditorContext context_;
    SectionEditor editor_;
    QString coordinateFileName_; // the save dialog offers the name of its previous use
    bool tablesReplaced_ = false;
    QLabel* Label7_ = nullptr; // "横向平移", the caption of Text7
    QLabel* Label8_ = nullptr; // "竖向平移", the caption of Text8
};

} // namespace ostrel
