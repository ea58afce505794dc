// The instrument link window over a pseudo-terminal pair: the test holds the instrument's end (the
// master) and names the other end as Com1. Download and upload at the settings the lists give, what
// arrives piece by piece, port failures, the buffer files, the conversions' frame, and the chain from
// received GSI-16 data to measured-section files.

#include "ImportTestFolder.h"
#include "InstrumentLinkControls.h"
#include "tests/ClosingUnderDialogs.h"
#include "tests/TestFiles.h"

#include "platform/SerialLink.h"
#include "section/InstrumentBufferFile.h"
#include "section/windows/InstrumentLinkWindow.h"
#include "state/ProgramFolder.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QtTest>

#include <atomic>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace ostrel {

using test::gbk;
using test::linkMenuItem;
using test::linkPanel;

namespace {

const QString kOpen = QStringLiteral("通迅口状态:通迅端口已打开");
const QString kClosed = QStringLiteral("通迅口状态:通迅端口已关闭");

// A message about a port is Chinese throughout: without the device path it names, no Latin letter is
// left (the serial library's English reasons, "Permission error while locking the device", had them).
void expectChineseOnly(const QString& message, const QString& device) {
    QString rest = message;
    rest.remove(device);
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    QVERIFY2(!rest.contains(latin), qPrintable(message));
}

// A pseudo-terminal pair; the slave's path is Com1 while it lives.
class PtyPair {
public:
    PtyPair() {
        if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0)
            qFatal("openpty failed");
        termios tio{};
        ::tcgetattr(slave_, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(slave_, TCSANOW, &tio);
        path_ = QString::fromLocal8Bit(::ttyname(slave_));
        qputenv("OSTREL_COM1", path_.toLocal8Bit());
    }
    ~PtyPair() {
        qunsetenv("OSTREL_COM1");
        ::close(slave_);
        if (master_ >= 0)
            ::close(master_);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    QString path() const { return path_; }
    int master() const { return master_; }
    // The instrument goes away: its end of the line is closed.
    void closeMaster() {
        ::close(master_);
        master_ = -1;
    }
    // The terminal settings of the port, as the window left them.
    termios settings() const {
        termios tio{};
        ::tcgetattr(slave_, &tio);
        return tio;
    }
    void send(const QByteArray& bytes) const {
        QCOMPARE(::write(master_, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    }
    // What the window sent, read until `size` bytes came or five seconds passed.
    QByteArray receive(qsizetype size) const {
        QByteArray bytes;
        QDeadlineTimer deadline(5000);
        while (bytes.size() < size && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 10) > 0 && (p.revents & POLLIN)) {
                char chunk[4096];
                const ssize_t n = ::read(master_, chunk, sizeof chunk);
                if (n > 0)
                    bytes.append(chunk, n);
            }
        }
        return bytes;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    QString path_;
};

} // namespace

class InstrumentLinkWindowTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithItsListsPanelsAndMenus() {
        test::SectionTestFolder folder;
        ScriptedPrompter prompter;
        folder.session.tables.downloadPointTable.redim(-1, -1);
        tongxun w(folder.session, prompter, {});
        QCOMPARE(w.windowTitle(), QString("数据下载"));
        QCOMPARE(w.Frame1->title(), QString("通迅参数"));
        const QStringList shown{"Com1", "9600", "8", "None", "1", "None"};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(w.settingLists()[i]->currentText(), shown[i]);
        QCOMPARE(w.ImageComboCom->itemText(7), QString("Com8"));
        QCOMPARE(w.ImageComboPt->count(), 6);
        QCOMPARE(w.ImageCombo8->itemText(0), QString("4"));
        QCOMPARE(w.ImageComboN->itemText(4), QString("Space"));
        QCOMPARE(w.ImageCombo1->itemText(1), QString("1.5"));
        QCOMPARE(w.ImageComboL->itemText(3), QString("RTS/Xon/Xoff"));
        QCOMPARE(linkPanel(w, 1)->text(), QString("就绪"));
        QCOMPARE(linkPanel(w, 2)->text(), QString("通迅口状态:"));
        QCOMPARE(folder.session.tables.downloadPointTable.lastRow(), 50005);
        QCOMPARE(folder.session.tables.downloadPointTable.lastColumn(), 5);
        const std::pair<const char*, const char*> shortcuts[] = {
            {"new", "Ctrl+N"},    {"open", "Ctrl+O"},   {"save", "Ctrl+S"},   {"leica", "Ctrl+L"},
            {"ad", "Ctrl+A"},     {"XYZ", "Ctrl+B"},    {"topcon", "Ctrl+T"}, {"nikon", "Ctrl+K"},
            {"pentax", "Ctrl+P"}, {"sanding", "Ctrl+U"}};
        for (const auto& [name, keys] : shortcuts)
            QCOMPARE(linkMenuItem(w, name)->shortcut(), QKeySequence(keys));
        QCOMPARE(linkMenuItem(w, "down")->text(), QString("下载"));
        QCOMPARE(linkMenuItem(w, "DaoR")->text(), QString("导入断面"));
        QCOMPARE(linkMenuItem(w, "OUTPUT")->text(), QString("上传"));
        QCOMPARE(linkMenuItem(w, "stop")->text(), QString("关闭通迅口"));
        QCOMPARE(linkMenuItem(w, "leica")->text(), QString("徕卡(GSI 16位)"));
    }

    void comPortsNameDevices() {
        qunsetenv("OSTREL_COM3");
        QCOMPARE(SerialLink::devicePath("Com3"), QString("/dev/ttyS2"));
        QCOMPARE(SerialLink::devicePath("com8"), QString("/dev/ttyS7"));
        qputenv("OSTREL_COM3", "/dev/ttyUSB0");
        QCOMPARE(SerialLink::devicePath("Com3"), QString("/dev/ttyUSB0"));
        qunsetenv("OSTREL_COM3");
        QCOMPARE(SerialLink::devicePath(" /dev/pts/7 "), QString("/dev/pts/7"));
        QCOMPARE(SerialLink::devicePath("Com9"), QString("Com9"));
    }

    void downloadOpensAtTheListsSettingsAndReceivesPieceByPiece() {
        PtyPair pty;
        test::SectionTestFolder folder;
        ScriptedPrompter prompter;
        tongxun w(folder.session, prompter, {});
        w.Text1->setPlainText("old\r\n");
        w.down_Click();
        QVERIFY2(prompter.messages.empty(), qPrintable(prompter.messageTexts().join('\n')));
        QVERIFY(w.MSComm1->isOpen());
        QCOMPARE(w.MSComm1->device(), pty.path());
        QCOMPARE(w.settingsString(), QString("9600,n,8,1"));
        QCOMPARE(w.handshaking(), 0);
        QCOMPARE(linkPanel(w, 2)->text(), kOpen);
        QCOMPARE(w.bufferText(), QString());
        for (QComboBox* list : w.settingLists())
            QVERIFY(!list->isEnabled());
        const termios tio = pty.settings();
        QCOMPARE(::cfgetospeed(&tio), speed_t(B9600));
        QCOMPARE(tio.c_cflag & CSIZE, tcflag_t(CS8));
        QCOMPARE(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
        QCOMPARE(tio.c_iflag & (IXON | IXOFF), tcflag_t(0));

        QSignalSpy pieces(w.MSComm1, &SerialLink::received);
        const QByteArray ce = gbk("测");
        const QList<QByteArray> sent{"1,2", ",3\r\n", ce.left(1), ce.mid(1), "\r", "\n", "4"};
        for (int i = 0; i < sent.size(); ++i) {
            pty.send(sent[i]);
            QTRY_COMPARE(pieces.count(), i + 1);
        }
        QCOMPARE(w.bufferText(), QString("1,2,3\r\n测\r\n4"));

        // Data that arrives after a conversion is appended behind the converted lines.
        w.Text1->setPlainText("P1,1,2,3\r\n");
        w.pentax_Click();
        pty.send("x");
        QTRY_COMPARE(w.bufferText(), QString("1,2,1,3\r\nx"));

        // A second download empties the buffer and opens the port again.
        w.ImageComboPt->setEnabled(true);
        w.down_Click();
        QCOMPARE(w.bufferText(), QString());
        QVERIFY(w.MSComm1->isOpen());
    }

    // 下载 empties the buffer only once the port is open: a port that cannot be opened leaves the data
    // (and says why, in Chinese); an emptied buffer comes back with Ctrl+Z.
    void aPortThatCannotBeOpenedKeepsTheBuffer() {
        PtyPair pty;
        test::SectionTestFolder folder;
        ScriptedPrompter prompter;
        tongxun w(folder.session, prompter, {});
        const QString notAPort = QDir(folder.root()).filePath("not-a-port");
        folder.writeBytes(notAPort, "x");
        QVERIFY(QFile::setPermissions(notAPort, QFileDevice::Permissions()));
        SerialLink holder; // another program holds the port
        QCOMPARE(holder.open(pty.path(), "9600,n,8,1", 0), QString());

        const QString data = "1,1200,2000,50\r\n2,1201,2001,51\r\n";
        const QStringList ports{QDir(folder.root()).filePath("no-such-port"), notAPort, pty.path()};
        for (const QString& port : ports) {
            prompter.messages.clear();
            w.Text1->setPlainText(data);
            w.ImageComboCom->setCurrentText(port);
            w.down_Click();
            QVERIFY2(!w.MSComm1->isOpen(), qPrintable(port));
            QCOMPARE(w.bufferText(), data);
            QCOMPARE(prompter.messages.size(), size_t(1));
            QCOMPARE(prompter.messages[0].title, QString("下载"));
            QVERIFY2(prompter.messages[0].text.contains("无法打开通迅口"),
                     qPrintable(prompter.messages[0].text));
            expectChineseOnly(prompter.messages[0].text, port);
            QCOMPARE(linkPanel(w, 2)->text(), kClosed);
        }

        // Once the port opens the buffer is emptied, as one edit that Ctrl+Z takes back.
        holder.close(0);
        w.down_Click();
        QVERIFY(w.MSComm1->isOpen());
        QCOMPARE(w.bufferText(), QString());
        w.Text1->undo();
        QCOMPARE(w.bufferText(), data);
        // 新建 empties it the same way.
        w.new_Click();
        QCOMPARE(w.bufferText(), QString());
        w.Text1->undo();
        QCOMPARE(w.bufferText(), data);
    }

    // The instrument goes away in the middle of a download: the port closes, what came stays, and the
    // loss is said once, in Chinese.
    void aLinkLostMidDownloadSaysSoOnce() {
        PtyPair pty;
        test::SectionTestFolder folder;
        ScriptedPrompter prompter;
        tongxun w(folder.session, prompter, {});
        w.down_Click();
        QVERIFY(w.MSComm1->isOpen());
        pty.send("1,1200,2000,50\r\n");
        QTRY_COMPARE(w.bufferText(), QString("1,1200,2000,50\r\n"));
        pty.closeMaster();
        QTRY_VERIFY(!prompter.messages.empty());
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(prompter.messages.size(), size_t(1));
        QVERIFY2(prompter.messages[0].text.contains("已断开"), qPrintable(prompter.messages[0].text));
        expectChineseOnly(prompter.messages[0].text, pty.path());
        QVERIFY(!w.MSComm1->isOpen());
        QCOMPARE(linkPanel(w, 2)->text(), kClosed);
        QCOMPARE(w.bufferText(), QString("1,1200,2000,50\r\n"));
        for (QComboBox* list : w.settingLists())
            QVERIFY(list->isEnabled());
    }

    void settingsStringFollowsTheLists() {
        PtyPair pty;
        test::SectionTestFolder folder;
        ScriptedPrompter prompter;
        tongxun w(folder.session, prompter, {});
        // A pseudo-terminal knows no parity and only 8 data bits; stop bits and flow control it keeps.
        w.ImageComboPt->setCurrentText("19200");
        w.ImageCombo1->setCurrentText("2");
        w.ImageComboL->setCurrentText("RTS/Xon/Xoff");
        w.down_Click();
        QVERIFY2(prompter.messages.empty(), qPrintable(prompter.messageTexts().join('\n')));
        QCOMPARE(w.settingsString(), QString("19200,n,8,2"));
        QCOMPARE(w.handshaking(), 3);
        const termios tio = pty.settings();
        QCOMPARE(::cfgetospeed(&tio), speed_t(B19200));
        QCOMPARE(tio.c_cflag & (PARENB | CSTOPB), tcflag_t(CSTOPB));
        QCOMPARE(tio.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
        QVERIFY(tio.c_cflag & CRTSCTS);

        // A flow text that is none of the items leaves the handshaking as it was.
        w.stop_Click();
        w.ImageComboL->setCurrentText("other");
        w.down_Click();
        QCOMPARE(w.handshaking(), 3);
    }

    void refusedSettingsAndMissingPortsAreMessagesWithTheirReason() {
        PtyPair pty;
        test::SectionTestFolder folder;
        ScriptedPrompter prompter;
        tongxun w(folder.session, prompter, {});

        w.ImageCombo8->setCurrentText("4");
        w.down_Click();
        QVERIFY(!w.MSComm1->isOpen());
        QCOMPARE(prompter.messages.size(), size_t(1));
        QVERIFY(prompter.messages[0].text.contains("数据位"));
        QCOMPARE(linkPanel(w, 2)->text(), kClosed);
        for (QComboBox* list : w.settingLists())
            QVERIFY(list->isEnabled());

        // Space parity, 1.5 stop bits and 7 data bits make the string; the port refuses 1.5 with 7.
        w.ImageComboPt->setCurrentText("19200");
        w.ImageComboN->setCurrentText("Space");
        w.ImageCombo8->setCurrentText("7");
        w.ImageCombo1->setCurrentText("1.5");
        w.OUTPUT_Click();
        QCOMPARE(w.settingsString(), QString("19200,s,7,1.5"));
        QVERIFY(!w.MSComm1->isOpen());
        QCOMPARE(prompter.messages.size(), size_t(2));
        QVERIFY(prompter.messages[1].text.contains("1.5"));
        QCOMPARE(prompter.messages[1].title, QString("上传"));

        // A parity the device lacks: the pseudo-terminal has none.
        w.ImageCombo1->setCurrentText("1");
        w.ImageCombo8->setCurrentText("8");
        w.ImageComboN->setCurrentText("Even");
        w.down_Click();
        QVERIFY(!w.MSComm1->isOpen());
        QCOMPARE(prompter.messages.size(), size_t(3));
        QVERIFY2(prompter.messages[2].text.contains("不接受校验位 e"), qPrintable(prompter.messages[2].text));
        QVERIFY(w.ImageComboN->isEnabled());

        w.ImageComboN->setCurrentText("None");
        w.ImageComboCom->setCurrentText(QDir::temp().filePath("no-such-port-here"));
        w.down_Click();
        QVERIFY(!w.MSComm1->isOpen());
        QCOMPARE(prompter.messages.size(), size_t(4));
        QVERIFY2(prompter.messages[3].text.contains("无法打开通迅口") &&
                     prompter.messages[3].text.contains("设备不存在"),
                 qPrintable(prompter.messages[3].text));
        QCOMPARE(linkPanel(w, 2)->text(), kClosed);
        for (QComboBox* list : w.settingLists())
            QVERIFY(list->isEnabled());
    }

    void uploadArrivesIntactAndLeavesThePortOpen() {
        PtyPair pty;
        test::SectionTestFolder folder;
        ScriptedPrompter prompter;
        tongxun w(folder.session, prompter, {});
        const QString text = "1,1200.5,2000,-50\r\n2,测点,3\r\n";
        w.Text1->setPlainText(text);
        w.OUTPUT_Click();
        QVERIFY(w.MSComm1->isOpen());
        QCOMPARE(linkPanel(w, 2)->text(), kOpen);
        QCOMPARE(w.bufferText(), text);
        QCOMPARE(pty.receive(gbk(text).size()), gbk(text));

        // The instrument's answer is appended to the buffer.
        pty.send("OK");
        QTRY_COMPARE(w.bufferText(), text + "OK");

        // 新建 closes the port but leaves the lists fixed until 关闭通迅口.
        w.new_Click();
        QVERIFY(!w.MSComm1->isOpen());
        QCOMPARE(linkPanel(w, 2)->text(), kClosed);
        QCOMPARE(w.bufferText(), QString());
        QVERIFY(!w.ImageComboCom->isEnabled());
        w.stop_Click();
        QVERIFY(w.ImageComboCom->isEnabled());
    }

    void aCloseRightAfterAnUploadWaitsForItToLeave() {
        PtyPair pty;
        test::SectionTestFolder folder;
        ScriptedPrompter prompter;
        tongxun w(folder.session, prompter, {});
        QString text;
        for (int i = 1; i <= 20000; ++i)
            text += QString("%1,1200.500,2000.000,50.000\r\n").arg(i);
        const QByteArray expected = gbk(text);
        w.Text1->setPlainText(text);

        std::atomic<bool> stop{false};
        QByteArray arrived;
        std::thread reader([&] {
            while (arrived.size() < expected.size() && !stop) {
                pollfd p{pty.master(), POLLIN, 0};
                if (::poll(&p, 1, 20) > 0 && (p.revents & POLLIN)) {
                    char chunk[4096];
                    const ssize_t n = ::read(pty.master(), chunk, sizeof chunk);
                    if (n > 0)
                        arrived.append(chunk, n);
                }
            }
        });
        w.OUTPUT_Click();
        w.stop_Click();
        QDeadlineTimer deadline(10000);
        while (arrived.size() < expected.size() && !deadline.hasExpired())
            QThread::msleep(10);
        stop = true;
        reader.join();
        QVERIFY2(prompter.messages.empty(), qPrintable(prompter.messageTexts().join('\n')));
        QCOMPARE(arrived.size(), expected.size());
        QVERIFY(arrived == expected);
    }

    void buffersFilesKeepTheirLines() {
        test::SectionTestFolder folder;
        ScriptedPrompter prompter;
        tongxun w(folder.session, prompter, {});
        const QString file = QDir(folder.root()).filePath("in.gsi");
        folder.writeBytes(file, "A\r\n\r\nB\nC\xb2\xe2\r\n \r\n");
        prompter.openAnswers.push_back(file);
        w.open_Click();
        QCOMPARE(w.bufferText(), QString("A\r\nB\r\nC测\r\n \r\n"));
        QCOMPARE(prompter.openRequests[0].title, QString("打开文件"));
        QCOMPARE(
            prompter.openRequests[0].filter,
            QString(
                "Text(*.txt)|*.txt|GSI(*.gsi)|*.gsi|CSV(*.csv)|*.csv|SDR(*.sdr)|*.sdr|所有文件(*.*)|*.*"));

        // A cancelled dialog and a file that cannot be read leave the buffer.
        prompter.openAnswers.push_back(std::nullopt);
        w.open_Click();
        prompter.openAnswers.push_back(QDir(folder.root()).filePath("missing.txt"));
        w.open_Click();
        QCOMPARE(w.bufferText(), QString("A\r\nB\r\nC测\r\n \r\n"));
        QCOMPARE(prompter.messages.size(), size_t(1));

        // Saving writes the buffer and a CR LF; a name without an extension takes .txt.
        const QString saved = QDir(folder.root()).filePath("out");
        prompter.saveAnswers.push_back(saved);
        w.save_Click();
        QCOMPARE(folder.readBytes(saved + ".txt"), QByteArray("A\r\nB\r\nC\xb2\xe2\r\n \r\n\r\n"));
        QCOMPARE(prompter.saveRequests[0].filter,
                 QString("Text(*.txt)|*.txt|CSV(*.csv)|*.csv|所有文件（*.*)|*.*"));

        // Over an existing file: No writes nothing, Yes replaces it.
        w.Text1->setPlainText("new");
        prompter.saveAnswers.push_back(saved + ".txt");
        prompter.messageAnswers.push_back(MessageAnswer::No);
        w.save_Click();
        QCOMPARE(prompter.messages.back().text, QString("数据文件已存在,是否覆盖?"));
        QCOMPARE(prompter.messages.back().title, QString("保存数据"));
        QCOMPARE(prompter.messages.back().defaultButton, std::optional(MessageAnswer::No));
        QCOMPARE(folder.readBytes(saved + ".txt"), QByteArray("A\r\nB\r\nC\xb2\xe2\r\n \r\n\r\n"));
        QCOMPARE(linkPanel(w, 2)->text(), kClosed);
        prompter.saveAnswers.push_back(saved + ".txt");
        prompter.messageAnswers.push_back(MessageAnswer::Yes);
        w.save_Click();
        QCOMPARE(folder.readBytes(saved + ".txt"), QByteArray("new\r\n"));
    }

    // Instrument data saved by another program in UTF-16 opens as its text, as a GBK file does.
    void unicodeFilesOpenAsTheirText() {
        test::SectionTestFolder folder;
        ScriptedPrompter prompter;
        tongxun w(folder.session, prompter, {});
        const QString file = QDir(folder.root()).filePath("in.txt");
        QByteArray bytes("\xFF\xFE");
        for (const char c : QByteArray("A,1\r\n\r\nB,2\r\n"))
            bytes.append(c).append('\0');
        folder.writeBytes(file, bytes);
        prompter.openAnswers.push_back(file);
        w.open_Click();
        QCOMPARE(w.bufferText(), QString("A,1\r\nB,2\r\n"));
        QVERIFY(prompter.messages.empty());
    }

    // What "打开" shows, saved with "保存" and opened again, is the same text, also from bytes that are
    // no GBK text: FF FE 60 (two private-use characters, written back in GBK as a UTF-16 mark), EF BB
    // BF 79 ("锘縴", a UTF-8 mark in GBK) and a NUL character (a zero byte reads as UTF-16).
    void savedBuffersOpenAsTheSameText_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("utf16 mark") << QByteArray("\r\xff\xfe\x60");
        QTest::newRow("utf8 mark") << QByteArray("\r\xef\xbb\xbf\x79\x0c");
        QTest::newRow("nul") << QByteArray("\0", 1);
        QTest::newRow("gbk") << QByteArray("1,\xb2\xe2,2\r\n\r\n3\r");
    }
    void savedBuffersOpenAsTheSameText() {
        QFETCH(QByteArray, file);
        test::SectionTestFolder folder;
        ScriptedPrompter prompter;
        tongxun w(folder.session, prompter, {});
        const QString in = QDir(folder.root()).filePath("in.txt");
        const QString saved = QDir(folder.root()).filePath("saved.txt");
        folder.writeBytes(in, file);
        prompter.openAnswers.push_back(in);
        linkMenuItem(w, "open")->trigger();
        const QString opened = w.bufferText();
        QVERIFY(!opened.isEmpty());
        prompter.saveAnswers.push_back(saved);
        linkMenuItem(w, "save")->trigger();
        linkMenuItem(w, "new")->trigger();
        prompter.openAnswers.push_back(saved);
        linkMenuItem(w, "open")->trigger();
        QVERIFY2(prompter.messages.empty(), qPrintable(prompter.messageTexts().join('\n')));
        QCOMPARE(w.bufferText(), opened);
    }

    // A file of more lines than the buffer opens is refused with a message naming it and the limit, and
    // the buffer stays; blank lines count for nothing. At the limit every line is read. Before, a file
    // of a million short lines took 300 MB and a quarter of a minute to show.
    void aFileOfMoreLinesThanTheBufferOpensIsRefused() {
        test::SectionTestFolder folder;
        ScriptedPrompter prompter;
        tongxun w(folder.session, prompter, {});
        w.Text1->setPlainText("kept\r\n");
        const QString file = QDir(folder.root()).filePath("many.sdr");
        for (const qsizetype lines : {kMostBufferLines, kMostBufferLines + 1}) {
            folder.writeBytes(file, QByteArray("\r\n\r\n") + QByteArray("1,2,3\r\n").repeated(lines));
            const InstrumentBufferRead read = readInstrumentBufferFile(file);
            if (lines <= kMostBufferLines) {
                QVERIFY2(read.ok(), qPrintable(read.error));
                QCOMPARE(read.text.size(), 7 * lines);
                continue;
            }
            QVERIFY(!read.ok());
            prompter.openAnswers.push_back(file);
            w.open_Click();
            QCOMPARE(prompter.messageTexts(), QStringList{read.error});
            QVERIFY2(read.error.contains(file) && read.error.contains("250000"), qPrintable(read.error));
            QCOMPARE(w.bufferText(), QString("kept\r\n"));
        }
    }

    void importWritesTheHandOffFileAndRunsTheImport() {
        test::SectionTestFolder folder;
        ScriptedPrompter prompter;
        QStringList imported;
        tongxun w(folder.session, prompter, [&](const QString& path) { imported << path; });
        w.Text1->setPlainText("1,1200,2000,50\r\n");
        w.DaoR_Click();
        const QString handOff = QDir(tempFolder(folder.root())).filePath("ooo.txt");
        QCOMPARE(imported, QStringList{handOff});
        QCOMPARE(folder.readBytes(handOff), QByteArray("1,1200,2000,50\r\n\r\n"));
        QCOMPARE(w.bufferText(), QString("1,1200,2000,50\r\n"));

        // Without the temp folder: a message, no import.
        QDir(tempFolder(folder.root())).removeRecursively();
        w.DaoR_Click();
        QCOMPARE(imported.size(), 1);
        QCOMPARE(prompter.messages.size(), size_t(1));
        QCOMPARE(prompter.messages[0].title, QString("导入断面"));
    }

    void conversionsKeepThePointTableAsTheirLayoutSays() {
        test::SectionTestFolder folder;
        ScriptedPrompter prompter;
        tongxun w(folder.session, prompter, {});
        Table& table = folder.session.tables.downloadPointTable;
        const QString record = QString("08TP") + QString("pt").rightJustified(16) +
                               QString("5000.1235").leftJustified(16) +
                               QString("908.8384").leftJustified(16) + QString("-19.6995").leftJustified(16);
        w.Text1->setPlainText(record + "\r\n");
        w.nikon_Click();
        QCOMPARE(w.bufferText(), QString("1,5000.124,908.838,-19.7\r\n"));
        QCOMPARE(table.at(1, 1).toNumber(), 1.0);
        QCOMPARE(table.at(1, 2).toNumber(), 5000.124);
        QCOMPARE(table.at(1, 4).toNumber(), -19.7);
        QVERIFY(table.at(2, 1).isEmpty());
        // The work file holds the data as it was.
        QCOMPARE(folder.readBytes(QDir(tempFolder(folder.root())).filePath("ooo.txt")),
                 (record + "\r\n\r\n").toLatin1());

        w.Text1->setPlainText("P1,1,2,3\r\nPt,E,N,Z\r\n");
        w.pentax_Click();
        QCOMPARE(table.at(1, 2).toNumber(), 5000.124);
        QCOMPARE(prompter.messages.size(), size_t(1));
        QCOMPARE(prompter.messages[0].title, QString("数据转换"));
        QVERIFY(prompter.messages[0].text.contains("第 2 行"));

        // Data in which the layout finds no point stays as it was, with a message; the point table is
        // emptied all the same.
        w.Text1->setPlainText("08CO  STLEV6594.363\r\n");
        w.leica_Click();
        QVERIFY(table.at(1, 2).isEmpty());
        QCOMPARE(w.bufferText(), QString("08CO  STLEV6594.363\r\n"));
        QCOMPARE(prompter.messages.size(), size_t(2));
        QVERIFY(prompter.messages[1].text.startsWith(
            "数据中没有找到这种格式的测点,数据保持不变。\n转换得到 0 个测点"));
        w.Text1->setPlainText("");
        w.XYZ_Click();
        QCOMPARE(w.bufferText(), QString());
        QCOMPARE(prompter.messages.back().text, QString("数据中没有找到这种格式的测点,数据保持不变。"));

        // GSI-16 data under 三鼎: refused with the layout it is, the data as it was.
        const QString gsi16 = "*110001+0000000000000001 81..00+0000000002000000 82..00+0000000001200000 "
                              "83..00+0000000000050000 \r\n";
        w.Text1->setPlainText(gsi16);
        w.sanding_Click();
        QCOMPARE(w.bufferText(), gsi16);
        QVERIFY2(prompter.messages.back().text.contains("徕卡(GSI 16位)"),
                 qPrintable(prompter.messages.back().text));
        QCOMPARE(prompter.messages.back().title, QString("数据转换"));

        // A conversion is one edit: undo brings the data back.
        w.Text1->setPlainText("P1,1,2,3\r\n");
        w.pentax_Click();
        QCOMPARE(w.bufferText(), QString("1,2,1,3\r\n"));
        w.Text1->undo();
        QCOMPARE(w.bufferText(), QString("P1,1,2,3\r\n"));
    }

    // The menu shortcuts reach their commands while the buffer has the focus, also the keys the text
    // box has a use of its own for (Ctrl+A selects all, Ctrl+K deletes to the end of the line).
    void shortcutsWinOverTheBuffersKeys() {
        test::SectionTestFolder folder;
        ScriptedPrompter prompter;
        tongxun w(folder.session, prompter, {});
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Text1->setFocus();
        const QString station = QString("02TP") + QString("S1").rightJustified(16) +
                                "1000            2000            100             1.5";
        const QString sight = QString("09F1") + QString("S1").rightJustified(16) +
                              QString("P2").leftJustified(16) + "10              90              0";
        w.Text1->setPlainText(station + "\r\n" + sight + "\r\n");
        QTest::keyClick(w.Text1, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(w.bufferText(), QString("1,1010,2000,101.5\r\n"));
        const QString coordinates =
            QString("08TP") + QString("P1").rightJustified(16) + "1               2               3";
        w.Text1->setPlainText(coordinates + "\r\n");
        QTest::keyClick(w.Text1, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(w.bufferText(), QString("1,1,2,3\r\n"));
        w.close();
    }

    // Text opened from a file in another code page holds characters GBK has no form for: they do not
    // stop a conversion, and a save keeps them, in UTF-8 with its byte-order mark, so that the file
    // opens as the same text.
    void charactersWithoutAGbkFormAreSavedInUtf8() {
        test::SectionTestFolder folder;
        ScriptedPrompter prompter;
        tongxun w(folder.session, prompter, {});
        const QString text = QString("13CJ \uFFFD\uD55C\r\nP1,1,2,3\r\n");
        w.Text1->setPlainText(text);
        const QString saved = QDir(folder.root()).filePath("out.txt");
        prompter.saveAnswers.push_back(saved);
        w.save_Click();
        QCOMPARE(folder.readBytes(saved), QByteArray("\xEF\xBB\xBF") + (text + "\r\n").toUtf8());
        QVERIFY(prompter.messages.empty());
        w.new_Click();
        prompter.openAnswers.push_back(saved);
        w.open_Click();
        QCOMPARE(w.bufferText(), text);
        w.pentax_Click();
        QCOMPARE(w.bufferText(), QString("1,2,1,3\r\n"));
    }

    // The window closing while one of its dialogs or messages is open (at shutdown): the command
    // that opened it touches nothing of the window afterwards.
    void closingWhileADialogIsOpenNeverCrashes() {
        test::SectionTestFolder folder;
        ScriptedPrompter prompter;
        const QString existing = QDir(folder.root()).filePath("existing.txt");
        folder.writeBytes(existing, "1,1200,2000,50\r\n");
        const QString noPort = QDir(folder.root()).filePath("no-such-port");
        auto menu = [](const char* name) {
            return [name](tongxun& w) { linkMenuItem(w, QString::fromLatin1(name))->trigger(); };
        };
        test::verifyClosingUnderDialogs<tongxun>(prompter,
                                                 [&] {
                                                     prompter.openAnswers = {existing};
                                                     prompter.saveAnswers = {existing};
                                                     auto* w = new tongxun(folder.session, prompter, {});
                                                     w->setAttribute(
                                                         Qt::WA_DeleteOnClose); // as its command makes it
                                                     w->ImageComboCom->setCurrentText(noPort);
                                                     return w;
                                                 },
                                                 {
                                                     {"打开", {}, menu("open")},
                                                     {"保存", {}, menu("save")},
                                                     {"下载, no port", {}, menu("down")},
                                                     {"上传, no port", {}, menu("OUTPUT")},
                                                 });
        if (QTest::currentTestFailed())
            return;

        // 保存 over a file that exists: the window closes under the question.
        QPointer<tongxun> w = new tongxun(folder.session, prompter, {});
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        prompter.saveAnswers = {existing};
        prompter.messages.clear();
        prompter.whileOpen = [&] {
            if (prompter.messages.empty())
                return; // the save dialog
            prompter.whileOpen = nullptr;
            test::closeInDialogLoop([&w] { w->close(); });
        };
        linkMenuItem(*w, QStringLiteral("save"))->trigger();
        QVERIFY(w.isNull());
        QCOMPARE(prompter.messageTexts(), QStringList{QStringLiteral("数据文件已存在,是否覆盖?")});
        QCOMPARE(folder.readBytes(existing), QByteArray("1,1200,2000,50\r\n"));
    }

    void closingTheWindowClosesThePort() {
        PtyPair pty;
        test::SectionTestFolder folder;
        ScriptedPrompter prompter;
        tongxun w(folder.session, prompter, {});
        w.show();
        w.down_Click();
        QVERIFY(w.MSComm1->isOpen());
        w.close();
        QVERIFY(!w.MSComm1->isOpen());
        QCOMPARE(linkPanel(w, 2)->text(), kClosed);
    }

    // Two GSI-16 lines arrive, 徕卡 converts them, 导入断面 imports them on the straight route: one
    // measured section at their mean chainage.
    void receivedGsiDataBecomesAMeasuredSection() {
        PtyPair pty;
        test::ImportRun run;
        tongxun w(run.folder.session, run.prompter, [&](const QString& path) { run.import(path); });
        w.down_Click();
        QSignalSpy pieces(w.MSComm1, &SerialLink::received);
        pty.send("*110001+0000000000000001 81..00+0000000002000000 82..00+0000000001200000 "
                 "83..00+0000000000050000 \r\n");
        pty.send("*110002+0000000000000002 81..06+0000000020010000 82..06+0000000012005000 "
                 "83..06-0000000000012346 \r\n");
        QTRY_VERIFY(w.bufferText().count("\r\n") == 2);
        w.leica_Click();
        QCOMPARE(w.bufferText(), QString("1,1200,2000,50\r\n2,1200.5,2001,-1.2346\r\n"));
        w.DaoR_Click();
        QCOMPARE(run.sectionFiles(), QStringList{"K0+100.250"});
        QCOMPARE(
            run.section("K0+100.250"),
            test::SectionTestFolder::gbkLines({"1,1200.000,2000.000,50.000", "2,1200.500,2001.000,-1.235"}));
        QCOMPARE(run.nodesAdded.size(), size_t(1));
        QVERIFY(w.MSComm1->isOpen()); // the import leaves the port as it was
    }
};

} // namespace ostrel

QTEST_MAIN(ostrel::InstrumentLinkWindowTest)
#include "InstrumentLinkWindowTest.moc"
