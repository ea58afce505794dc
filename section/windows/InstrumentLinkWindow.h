#pragma once
// tongxun ("数据下载"): the instrument link window. It receives what a total station sends over a
// serial port into one text buffer (Text1), sends the buffer back, keeps it in text files, converts
// six instrument layouts in it into numbered point lines (InstrumentConverters.h) and hands it to
// the import through the hand-off file temp/ooo.txt.
//
// Modeless; the main window's download command opens it and its shutdown closes it. The port is
// open from 下载 or 上传 until 关闭通迅口, 新建, 打开, 保存 or closing the window; while it is open
// every byte that arrives is appended to the buffer, whatever else the buffer went through. Download
// and upload fix the six settings lists (disabled) until 关闭通迅口.
//
// A conversion replaces the buffer by its points (Ctrl+Z takes that back); one that finds no point
// leaves the buffer as it was and says so. 下载 empties the buffer (one edit too) only once the port
// is open. Port failures are messages with their reason; the buffer stays and the lists stay usable
// then. A link lost while open is said once. Closing the port waits (wait cursor) until an upload has left,
// or says how much of it did not.

#include "platform/Prompter.h"
#include "section/InstrumentConverters.h"
#include "section/ReceivedText.h"
#include "state/Session.h"

#include <QMainWindow>

#include <functional>
#include <map>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;

namespace ostrel {

class SerialLink;

class tongxun : public QMainWindow {
    Q_OBJECT
public:
    // `importFile` runs the import (daoruF with its dialogs) on the hand-off file it is given.
    tongxun(Session& session, Prompter& prompter, std::function<void(const QString& path)> importFile,
            QWidget* parent = nullptr);
    ~tongxun() override;

    // The buffer's whole text, lines separated by CR LF.
    QString bufferText() const;

    // The settings string that the last download or upload built ("9600,n,8,1").
    QString settingsString() const { return settings_; }
    int handshaking() const { return handshaking_; }
    // The six settings lists, in the order of the frame.
    QList<QComboBox*> settingLists() const;

    // Commands.
    void down_Click();
    void OUTPUT_Click();
    void stop_Click();
    void new_Click();
    void open_Click();
    void save_Click();
    void DaoR_Click();
    void leica_Click();
    void ad_Click();
    void XYZ_Click();
    void topcon_Click();
    void nikon_Click();
    void pentax_Click();
    void sanding_Click();

    // Controls.
    QPlainTextEdit* Text1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QComboBox* ImageComboCom = nullptr;
    QComboBox* ImageComboPt = nullptr;
    QComboBox* ImageCombo8 = nullptr;
    QComboBox* ImageComboN = nullptr;
    QComboBox* ImageCombo1 = nullptr;
    QComboBox* ImageComboL = nullptr;
    SerialLink* MSComm1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void buildControls();
    void buildMenus();
    QAction* addItem(QWidget* menu, const QString& name, const QString& caption,
                     const QString& shortcut = {});
    void MSComm1_OnComm(const QByteArray& bytes);
    void portLost(const QString& reason);

    // The settings step of download and upload: the settings string and the handshaking from the
    // lists; returns the port text.
    QString applySettings();
    // Opens the port with the lists' settings (download, upload); false after a message.
    bool openPort(const QString& title);
    // Closes the port when it is open, waiting for an upload to leave; says so when bytes were left
    // unsent. False when the window closed while that message was open: touch nothing of it then.
    bool closePort();
    // Replaces the buffer's text as one edit, which Ctrl+Z takes back (lines separated by CR LF).
    void replaceBuffer(QString text);
    void setListsEnabled(bool enabled);
    void showPortState(bool open);

    using Converter = InstrumentConversion (*)(QStringView);
    enum class PointTable { LeftAlone, Emptied, Filled };
    // The common frame of the conversions: the point table, the wait cursor, the work file, the
    // buffer replaced by the points, one message about the lines that gave none.
    void convert(Converter converter, PointTable table);
    // Writes the buffer as a buffer file (instrumentBufferFileBytes) to `path`; false after a message.
    bool writeBuffer(const QString& path, const QString& title);

    Session& session_;
    Prompter& prompter_;
    std::function<void(const QString&)> importFile_;
    ReceivedText received_;
    QString settings_;
    int handshaking_ = 0;
    QLabel* panels_[2] = {};
    std::map<QString, QAction*> items_;
};

} // namespace ostrel
