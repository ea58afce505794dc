#pragma once
// Dialogname "重命名断面": another name for a measured section whose name is taken.
//
// Opens with the name proposed and the reason it cannot be used. 确定 takes a name that can be a file
// name (SectionNaming.h); any other keeps the dialog open with a note. 取消 and closing the window
// cancel; the typed name "C" is passed on and cancels the import too.

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ostrel {

class Dialogname : public QDialog {
    Q_OBJECT
public:
    Dialogname(const QString& DMfile, const QString& reason, QWidget* parent = nullptr);

    // Shows the dialog modally: the name typed, or nothing when cancelled.
    static std::optional<QString> ask(QWidget* parent, const QString& DMfile, const QString& reason);

    QString name() const;

    QLabel* Reason;
    QLabel* Label1;
    QLineEdit* TextDMfile;
    QLabel* Note; // why 确定 did not close the dialog
    QPushButton* OKButton;
    QPushButton* CancelButton;

protected:
private:
    void OKButton_Click();
};

} // namespace ostrel
