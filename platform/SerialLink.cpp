#include "platform/SerialLink.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <poll.h>
#include <termios.h>

#include <algorithm>

namespace ostrel {

namespace {

// The parts of a settings string, checked.
struct PortSettings {
    qint32 baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// Reads "9600,n,8,1"; returns an empty text or why the settings cannot be used.
QString parseSettings(const QString& text, PortSettings& out) {
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return QStringLiteral("通迅参数 \"%1\" 不完整").arg(text);
    bool ok = false;
    const qint32 baud = parts[0].trimmed().toInt(&ok);
    if (!ok || baud <= 0)
        return QStringLiteral("波特率 \"%1\" 不是正整数").arg(parts[0]);
    out.baud = baud;

    const QString parity = parts[1].trimmed().toLower();
    if (parity == u"e")
        out.parity = QSerialPort::EvenParity;
    else if (parity == u"o")
        out.parity = QSerialPort::OddParity;
    else if (parity == u"n")
        out.parity = QSerialPort::NoParity;
    else if (parity == u"m")
        out.parity = QSerialPort::MarkParity;
    else if (parity == u"s")
        out.parity = QSerialPort::SpaceParity;
    else
        return QStringLiteral("校验位 \"%1\" 无法识别").arg(parts[1]);

    const QString bits = parts[2].trimmed();
    if (bits == u"5")
        out.dataBits = QSerialPort::Data5;
    else if (bits == u"6")
        out.dataBits = QSerialPort::Data6;
    else if (bits == u"7")
        out.dataBits = QSerialPort::Data7;
    else if (bits == u"8")
        out.dataBits = QSerialPort::Data8;
    else
        return QStringLiteral("数据位 \"%1\" 无法设置: 串口只能传送 5 至 8 位数据").arg(parts[2]);

    const QString stop = parts[3].trimmed();
    if (stop == u"1") {
        out.stopBits = QSerialPort::OneStop;
    } else if (stop == u"2") {
        out.stopBits = QSerialPort::TwoStop;
    } else if (stop == u"1.5") {
        if (out.dataBits != QSerialPort::Data5)
            return QStringLiteral("停止位 1.5 只能与 5 位数据一起使用");
        // With 5 data bits a UART sends one and a half stop bits where two are asked for.
        out.stopBits = QSerialPort::TwoStop;
    } else {
        return QStringLiteral("停止位 \"%1\" 无法设置").arg(parts[3]);
    }
    return {};
}

// The reason for an error kind of the serial port, in the program's language. The library's own text
// (its English words, or the system's: "Permission error while locking the device", "Resource
// temporarily unavailable") never reaches the user.
QString errorReason(QSerialPort::SerialPortError error) {
    switch (error) {
    case QSerialPort::NoError:
        return QStringLiteral("没有错误");
    case QSerialPort::DeviceNotFoundError:
        return QStringLiteral("设备不存在");
    case QSerialPort::PermissionError:
        return QStringLiteral("没有使用权限,或已被其他程序占用");
    case QSerialPort::OpenError:
        return QStringLiteral("已经打开");
    case QSerialPort::NotOpenError:
        return QStringLiteral("没有打开");
    case QSerialPort::WriteError:
        return QStringLiteral("发送数据出错");
    case QSerialPort::ReadError:
        return QStringLiteral("接收数据出错");
    case QSerialPort::ResourceError:
        return QStringLiteral("设备已断开或暂时无法使用");
    case QSerialPort::UnsupportedOperationError:
        return QStringLiteral("设备不支持此操作或设置");
    case QSerialPort::TimeoutError:
        return QStringLiteral("操作超时");
    case QSerialPort::UnknownError:
        break;
    }
    return QStringLiteral("设备出错");
}

} // namespace

SerialLink::SerialLink(QObject* parent) : QObject(parent), port_(new QSerialPort(this)) {
    connect(port_, &QSerialPort::readyRead, this, [this] {
        const QByteArray bytes = port_->readAll();
        if (!bytes.isEmpty())
            emit received(bytes);
    });
    connect(port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        // A device that went away reports a read error at every turn of the event loop for as long as
        // the port stays open (a terminal hung up reads as its end), and closing it reports errors of
        // its own: the port is closed at the first and the loss said once. A read error on a line
        // that is still there (nothing to read after all) passes.
        if (!port_->isOpen() || losing_)
            return;
        if (error != QSerialPort::ResourceError && !(error == QSerialPort::ReadError && deviceHungUp()))
            return;
        losing_ = true;
        port_->close();
        losing_ = false;
        emit lost(QStringLiteral("通迅口 %1 已断开(设备已拔出或关闭),通迅中止。").arg(device_));
    });
}

SerialLink::~SerialLink() = default;

QString SerialLink::devicePath(const QString& portText) {
    static const QRegularExpression comName(QStringLiteral("^com([1-8])$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString text = portText.trimmed();
    const QRegularExpressionMatch match = comName.match(text);
    if (!match.hasMatch())
        return text;
    const int number = match.captured(1).toInt();
    const QByteArray chosen = qgetenv(QStringLiteral("OSTREL_COM%1").arg(number).toLatin1().constData());
    if (!chosen.isEmpty())
        return QString::fromLocal8Bit(chosen);
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
}

QStringList SerialLink::systemPorts() {
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports << info.systemLocation();
    std::sort(ports.begin(), ports.end());
    return ports;
}

QString SerialLink::portError(const QString& what) const {
    return QStringLiteral("%1: %2").arg(what, errorReason(port_->error()));
}

QString SerialLink::open(const QString& portText, const QString& settings, int handshaking) {
    close(0);
    const QString device = devicePath(portText);
    if (device.isEmpty())
        return QStringLiteral("没有选择通迅口");
    PortSettings parsed;
    if (const QString error = parseSettings(settings, parsed); !error.isEmpty())
        return error;
    if (handshaking < 0 || handshaking > 3)
        return QStringLiteral("流控制 %1 无法设置").arg(handshaking);

    port_->setPortName(device);
    if (!port_->open(QIODevice::ReadWrite))
        return portError(QStringLiteral("无法打开通迅口 %1").arg(device));
    // Each setting in turn, so that the message names the one the device refuses (a pseudo-terminal,
    // for one, knows no parity and only 8 data bits).
    const QStringList parts = settings.split(u',');
    const std::pair<QString, bool (*)(QSerialPort*, const PortSettings&)> steps[] = {
        {QStringLiteral("波特率 ") + parts[0],
         [](QSerialPort* p, const PortSettings& s) { return p->setBaudRate(s.baud); }},
        {QStringLiteral("校验位 ") + parts[1],
         [](QSerialPort* p, const PortSettings& s) { return p->setParity(s.parity); }},
        {QStringLiteral("数据位 ") + parts[2],
         [](QSerialPort* p, const PortSettings& s) { return p->setDataBits(s.dataBits); }},
        {QStringLiteral("停止位 ") + parts[3],
         [](QSerialPort* p, const PortSettings& s) { return p->setStopBits(s.stopBits); }},
    };
    for (const auto& [setting, apply] : steps) {
        if (!apply(port_, parsed)) {
            const QString error =
                QStringLiteral("通迅口 %1 不接受%2: %3").arg(device, setting, errorReason(port_->error()));
            port_->close();
            return error;
        }
    }
    if (const QString error = applyHandshaking(handshaking); !error.isEmpty()) {
        port_->close();
        return error;
    }
    device_ = device;
    settings_ = settings;
    return {};
}

// Handshaking: 3 sets RTS/CTS and XON/XOFF together, which QSerialPort cannot, through termios.
QString SerialLink::applyHandshaking(int handshaking) {
    const QSerialPort::FlowControl flow = handshaking == 1   ? QSerialPort::SoftwareControl
                                          : handshaking == 0 ? QSerialPort::NoFlowControl
                                                             : QSerialPort::HardwareControl;
    if (!port_->setFlowControl(flow))
        return portError(QStringLiteral("通迅口 %1 不接受流控制 %2").arg(port_->portName()).arg(handshaking));
    if (handshaking != 3)
        return {};
    termios tio{};
    if (::tcgetattr(port_->handle(), &tio) != 0)
        return QStringLiteral("通迅口 %1 无法读取设置").arg(port_->portName());
    tio.c_iflag |= IXON | IXOFF;
    if (::tcsetattr(port_->handle(), TCSANOW, &tio) != 0)
        return QStringLiteral("通迅口 %1 不接受流控制 RTS/Xon/Xoff").arg(port_->portName());
    return {};
}

bool SerialLink::deviceHungUp() const {
    pollfd line{static_cast<int>(port_->handle()), POLLIN, 0};
    return ::poll(&line, 1, 0) > 0 && (line.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

bool SerialLink::isOpen() const {
    return port_->isOpen();
}

QString SerialLink::write(const QByteArray& bytes) {
    if (!port_->isOpen())
        return QStringLiteral("通迅口没有打开");
    if (port_->write(bytes) != bytes.size())
        return portError(QStringLiteral("无法发送数据"));
    return {};
}

qint64 SerialLink::bytesToWrite() const {
    return port_->isOpen() ? port_->bytesToWrite() : 0;
}

qint64 SerialLink::close(int waitMs) {
    if (!port_->isOpen())
        return 0;
    const QDeadlineTimer deadline(waitMs);
    while (port_->bytesToWrite() > 0 && !deadline.hasExpired()) {
        if (!port_->waitForBytesWritten(static_cast<int>(std::max<qint64>(1, deadline.remainingTime()))))
            break;
    }
    const qint64 unsent = port_->bytesToWrite();
    port_->close();
    return unsent;
}

int sendingTimeMs(qint64 bytes, const QString& settings) {
    const qint64 baud = std::max(1, settings.section(u',', 0, 0).trimmed().toInt());
    // Ten bits on the line per byte (start, 8 data, stop) is near enough for a wait.
    const qint64 ms = bytes * 10 * 1000 / baud + 2000;
    return static_cast<int>(std::min<qint64>(ms, 10 * 60 * 1000));
}

} // namespace ostrel
