#pragma once
// The point-plot dialog diaCAD ("绘图方案"): where the points come from (a file of forward result
// lines, or the forward window's current list), which labels each chosen point gets, the colours,
// the text height and the label interval; 确定 plots them into the point plot's own CAD drawing and
// names the file it went to. Thin: the plot is tools/PointPlot.

#include "platform/CadSession.h"
#include "platform/Prompter.h"
#include "state/Session.h"
#include "tools/PointPlot.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ostrel {

class diaCAD : public QDialog {
    Q_OBJECT
public:
    // `currentLines` are the forward window's result lines; `forwardWindow` is minimised by the plot.
    diaCAD(Session& session, Prompter& prompter, CadSession& cad, QStringList currentLines,
           QWidget* forwardWindow, QWidget* parent = nullptr);

    void OKButton_Click();
    // The options as the controls stand.
    PointPlotOptions options() const;

    // Shows where a plot went (the main window's status bar).
    std::function<void(const QString& text)> showStatus;

    QGroupBox* Frame1 = nullptr; // 坐标数据来源
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option2 = nullptr;
    QGroupBox* Frame2 = nullptr; // 标注信息
    QCheckBox* chePoint = nullptr;
    QCheckBox* cheZhuanghao = nullptr;
    QCheckBox* chePianju = nullptr;
    QCheckBox* cheZuobiao = nullptr;
    QCheckBox* cheGaocheng = nullptr;
    QCheckBox* cheLianxian = nullptr;
    QCheckBox* cheDuidiao = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    std::array<QComboBox*, 6> ImageCombo{};
    QGroupBox* Frame3 = nullptr; // 标注间隔
    std::array<QRadioButton*, 7> Option1{};
    QPushButton* OKButton = nullptr;

private:
    void buildControls();
    // The points of the file chosen (cgshuzu) or of the list (dangqian); nothing when the file
    // choice was cancelled or the file could not be read (after its message).
    std::optional<QStringList> pointLines();
    // Plots the points of `lines` into the drawing (CADtu); says so when there is none, or when lines
    // after the last point were left out.
    void plot(const QStringList& lines, const PointPlotOptions& o);

    Session& session_;
    Prompter& prompter_;
    CadSession& cad_;
    QStringList currentLines_;
    QPointer<QWidget> forwardWindow_;
};

} // namespace ostrel
