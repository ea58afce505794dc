#pragma once
// The serial port of the instrument link, over QSerialPort. Everything runs on the UI thread: the
// bytes that arrive are handed out by the `received` signal from the event loop.
//
// A port is named as the user picks it: "Com1" to "Com8" are /dev/ttyS0 to /dev/ttyS7 unless the
// environment variable OSTREL_COM1 ... OSTREL_COM8 names another device; any other text is a device
// path ("/dev/ttyUSB0") or a port name the system reports ("ttyUSB0") and is used as it is.
//
// The settings are one string "baud,parity,data bits,stop bits" ("9600,n,8,1"); parity is one of
// e, o, n, m, s (even, odd, none, mark, space), data bits 5 to 8, stop bits 1, 1.5 or 2 (1.5 only
// with 5 data bits, where the line sends one and a half). Handshaking: 0 none, 1 XON/XOFF, 2 RTS/CTS,
// 3 both (set through termios on the port's handle, which QSerialPort does not offer).
//
// Failures are texts that say why, in the program's language only (the serial library's own English
// texts are never shown): a port that does not exist, that the user may not open or that another
// program holds, a setting the port refuses.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QSerialPort;

namespace ostrel {

class SerialLink : public QObject {
    Q_OBJECT
public:
    explicit SerialLink(QObject* parent = nullptr);
    ~SerialLink() override;

    // The device a port text names.
    static QString devicePath(const QString& portText);
    // The ports the system reports (their device paths), for the port list.
    static QStringList systemPorts();

    // Opens the port with the settings; an open port is closed first. Returns an empty text, or why
    // the port could not be opened or set (the port is closed then).
    QString open(const QString& portText, const QString& settings, int handshaking);
    bool isOpen() const;
    // What the open port was opened with.
    QString device() const { return device_; }
    QString settings() const { return settings_; }

    // Queues bytes for sending; the event loop writes them. Returns an empty text or why not.
    QString write(const QByteArray& bytes);
    // Bytes queued and not yet handed to the device.
    qint64 bytesToWrite() const;
    // Closes the port after waiting, at most `waitMs`, until every queued byte has been handed to
    // the device. Returns how many bytes were not sent (0 normally).
    qint64 close(int waitMs);

signals:
    void received(const QByteArray& bytes);
    // The device went away while open (an adapter pulled out): the port has been closed. Once for
    // each loss, however many errors the device reports.
    void lost(const QString& reason);

private:
    QString applyHandshaking(int handshaking);
    // Whether the open port's device has hung up or gone (the other end closed, the adapter pulled).
    bool deviceHungUp() const;
    QString portError(const QString& what) const;

    QSerialPort* port_ = nullptr;
    bool losing_ = false; // closing a port whose device went away
    QString device_;
    QString settings_;
};

// The time a close may wait for `bytes` at `settings`' baud rate: their time on the line and two
// seconds more.
int sendingTimeMs(qint64 bytes, const QString& settings);

} // namespace ostrel
