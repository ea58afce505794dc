#pragma once
// The hand-off between two instances of Ostrel for one user.
//
// The first instance listens on a local socket whose name is made from the link topic
// "Karvel|FormDDE" and the user. A second instance connects before any window shows, sends its
// execute strings ("Max", "Count", "ShowTime", then "CommandLine=" and its command line), and ends.
// The listener acknowledges each string at once and hands it on through executeReceived() from the
// event loop, so the sender never waits for the work itself.
//
// Who runs is decided by a lock, not by whether the socket answered in time: the lock file
// <name>.lock beside the socket (QLockFile; it names the holder's process). The holder listens; every
// other start hands over to it, waiting for it to listen. A running instance that is busy keeps its
// lock and so its socket: the second start then says Ostrel is busy and ends, it never runs beside
// it. A socket file is taken over only by the holder of the lock, that is when the instance that
// made it is gone (a lock whose process no longer runs is stale and taken).
//
// Framing: each string is sent as a 4-byte big-endian length followed by its UTF-8 bytes; each is
// acknowledged by one byte 'K'. The socket and its lock live in the temporary folder (TMPDIR).

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QLockFile>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace ostrel {

// The largest execute string a link takes: no command line is near a megabyte.
inline constexpr quint32 kLargestExecuteFrame = 1 << 20;

// One execute string framed for the link: its UTF-8 length (4 bytes, big-endian), then its UTF-8.
QByteArray executeFrame(const QString& text);

// The execute strings that lie whole at the front of `received` (the bytes a connection has brought so
// far) and how many bytes they take; the rest waits for more bytes. A length past
// kLargestExecuteFrame shows bytes that are no link of ours: `foreign` is set and what follows it is
// not taken.
struct ExecuteFrames {
    QStringList texts;
    qsizetype used = 0;
    bool foreign = false;
};
ExecuteFrames splitExecuteFrames(QByteArrayView received);

class InstanceLink : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kLinkTopic = "Karvel|FormDDE";

    // The socket name for the current user.
    static QString serverName();

    // The message of a start that found Ostrel running but busy.
    static QString busyMessage();

    explicit InstanceLink(QString name = serverName(), QObject* parent = nullptr);
    ~InstanceLink() override;

    enum class Role {
        Running,   // this instance holds the lock (and listens, unless listenError says why not)
        HandedOff, // the running instance took every execute string: this start ends
        Busy,      // an instance holds the lock but took nothing within the wait: say so and end
    };
    struct Decision {
        Role role = Role::Running;
        QString listenError; // Running only: why other starts cannot reach this one
    };

    // Decides who runs; call it before anything shows. Takes the lock and listens, or hands the
    // strings to the instance that holds it, waiting up to `waitMs` for it to listen and answer.
    // A holder that ends meanwhile leaves the lock to this start.
    Decision decide(const QStringList& executeStrings, int waitMs = 5000);

    // The lock file beside the socket.
    QString lockPath() const;

signals:
    void executeReceived(const QString& command);

private:
    enum class Delivery { NotConnected, Delivered, NoAnswer };
    // One attempt: connect, send every string, wait for each acknowledgement, all within `budgetMs`.
    Delivery deliver(const QStringList& executeStrings, qint64 budgetMs);
    Decision decideWithoutLock(const QStringList& executeStrings, int waitMs);
    QString listen();
    void stopListening();
    void acceptConnections();
    void readFrames(QLocalSocket* socket);

    QString name_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

} // namespace ostrel
