#pragma once
// Dialogxiancha "导入设置": the import options — chainage rounding of the section names, the coordinate
// order of the point lines and the tolerance that groups consecutive points into one section.
//
// Opens with the options given (tolerance and order as last confirmed) and the tick box "桩号取整"
// unticked. 确定 takes a tolerance of 0 m or more; a text the number rule refuses (nan, 1e308) is
// named in a message, any other text keeps the dialog open with a note.
// 取消 and closing the window cancel.

#include "section/PointImport.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ostrel {

class Prompter;

class Dialogxiancha : public QDialog {
    Q_OBJECT
public:
    Dialogxiancha(const ImportOptions& current, Prompter& prompter, QWidget* parent = nullptr);

    // Shows the dialog modally: the confirmed options, or nothing when cancelled.
    static std::optional<ImportOptions> ask(QWidget* parent, Prompter& prompter,
                                            const ImportOptions& current);

    // The options the controls show (the confirmed ones after 确定).
    ImportOptions options() const;

    QCheckBox* Check1;
    QGroupBox* Frame1;
    QRadioButton* OptXYZ;
    QRadioButton* OptYXZ;
    QLabel* Label1;
    QLineEdit* Textxiancha;
    QLabel* Label2;
    QLabel* Note; // why 确定 did not close the dialog
    QPushButton* OKButton;
    QPushButton* CancelButton;

protected:
private:
    void OKButton_Click();

    Prompter& prompter_;
    QString ZhuanghaoWeishu_;
};

} // namespace ostrel
