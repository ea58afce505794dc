#pragma once
// The hand-off between two instances of Ostrel for one user.
//
// The first instance listens on a local socket whose name is made from the link topic
// "Karvel|FormDDE" and the user. A second instance connects before any window shows, sends its
// execute strings ("Max", "Count", "ShowTime", then "CommandLine=" and its command line), and ends.
// The listener acknowledges each string at once and hands it on through executeReceived() from the
// event loop, so the sender never waits for the work itself.
//
// Framing: each string is sent as a 4-byte big-endian length followed by its UTF-8 bytes; each is
// acknowledged by one byte 'K'. A socket file left behind by a crashed instance is removed before
// listening, so it never blocks start-up. The socket lives in the temporary folder (TMPDIR).

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace ostrel {

class InstanceLink : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kLinkTopic = "Karvel|FormDDE";

    // The socket name for the current user.
    static QString serverName();

    explicit InstanceLink(QString name = serverName(), QObject* parent = nullptr);
    ~InstanceLink() override;

    // Sends every string to a running instance. True when one was running and acknowledged all of
    // them within the time-out; false when none runs or it did not answer.
    bool handOff(const QStringList& executeStrings, int timeoutMs = 1000);

    // Becomes the running instance. Returns an empty text, or why listening failed.
    QString listen();
    bool isListening() const;
    // Gives the role up (a second instance whose hand-off went through).
    void stopListening();

signals:
    void executeReceived(const QString& command);

private:
    void acceptConnections();
    void readFrames(QLocalSocket* socket);

    QString name_;
    QLocalServer* server_ = nullptr;
};

} // namespace ostrel
