#include "platform/InstanceLink.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMetaObject>
#include <QRegularExpression>
#include <QThread>

#include <QtEndian>

#include <algorithm>

namespace ostrel {

namespace {

constexpr char kAck = 'K';
constexpr int kRetryMs = 50;    // between looks at a holder that does not listen yet
constexpr int kConnectMs = 500; // one connection attempt

QString userName() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    if (user.isEmpty())
        user = QStringLiteral("user");
    return user;
}

} // namespace

QByteArray executeFrame(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(utf8.size()), out.data());
    return out + utf8;
}

ExecuteFrames splitExecuteFrames(QByteArrayView received) {
    ExecuteFrames frames;
    while (received.size() - frames.used >= 4) {
        const quint32 length = qFromBigEndian<quint32>(received.data() + frames.used);
        if (length > kLargestExecuteFrame) {
            frames.foreign = true;
            break;
        }
        if (received.size() - frames.used - 4 < qsizetype(length))
            break;
        frames.texts << QString::fromUtf8(received.sliced(frames.used + 4, length));
        frames.used += 4 + qsizetype(length);
    }
    return frames;
}

QString InstanceLink::serverName() {
    QString name = QStringLiteral("ostrel-%1-%2").arg(QString::fromLatin1(kLinkTopic), userName());
    // Keep the socket name to characters that every file system takes.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    return name;
}

InstanceLink::InstanceLink(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {}

InstanceLink::~InstanceLink() {
    stopListening();
}

QString InstanceLink::busyMessage() {
    return QStringLiteral("Ostrel已在运行，但正忙，没有应答。请等它完成当前的工作后再试。");
}

QString InstanceLink::lockPath() const {
    return QDir(QDir::tempPath()).filePath(name_ + QStringLiteral(".lock"));
}

InstanceLink::Decision InstanceLink::decide(const QStringList& executeStrings, int waitMs) {
    QElapsedTimer clock;
    clock.start();
    lock_ = std::make_unique<QLockFile>(lockPath());
    // Stale only when the holder's process is gone, however long a running instance has held it.
    lock_->setStaleLockTime(0);
    for (;;) {
        if (lock_->tryLock(0)) {
            Decision decision;
            decision.listenError = listen();
            return decision;
        }
        if (lock_->error() == QLockFile::PermissionError || lock_->error() == QLockFile::UnknownError)
            return decideWithoutLock(executeStrings, waitMs);
        const Delivery delivery = deliver(executeStrings, std::max<qint64>(1, waitMs - clock.elapsed()));
        if (delivery == Delivery::Delivered)
            return {Role::HandedOff, QString()};
        // Connected but unanswered: the holder is busy (sending again would repeat the strings).
        if (delivery == Delivery::NoAnswer || clock.elapsed() >= waitMs)
            return {Role::Busy, QString()};
        // The holder has not listened yet, or has just ended: look again shortly.
        QThread::msleep(kRetryMs);
    }
}

InstanceLink::Decision InstanceLink::decideWithoutLock(const QStringList& executeStrings, int waitMs) {
    // The temporary folder takes no lock file: the socket alone decides, as well as it can.
    lock_.reset();
    switch (deliver(executeStrings, waitMs)) {
    case Delivery::Delivered:
        return {Role::HandedOff, QString()};
    case Delivery::NoAnswer:
        return {Role::Busy, QString()};
    case Delivery::NotConnected:
        break;
    }
    Decision decision;
    decision.listenError = listen();
    return decision;
}

InstanceLink::Delivery InstanceLink::deliver(const QStringList& executeStrings, qint64 budgetMs) {
    QElapsedTimer clock;
    clock.start();
    const auto left = [&] { return static_cast<int>(std::max<qint64>(1, budgetMs - clock.elapsed())); };
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(std::min(left(), kConnectMs)))
        return Delivery::NotConnected;
    for (const QString& text : executeStrings) {
        socket.write(executeFrame(text));
        if (!socket.waitForBytesWritten(left()))
            return Delivery::NoAnswer;
        while (socket.bytesAvailable() < 1) {
            if (clock.elapsed() >= budgetMs || !socket.waitForReadyRead(left()))
                return Delivery::NoAnswer;
        }
        char ack = 0;
        if (!socket.getChar(&ack) || ack != kAck)
            return Delivery::NoAnswer;
    }
    socket.disconnectFromServer();
    return Delivery::Delivered;
}

QString InstanceLink::listen() {
    if (server_)
        return QString();
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Only the holder of the lock comes here: a socket file that exists was left by an instance that
    // is gone, so it is taken over.
    QLocalServer::removeServer(name_);
    if (!server_->listen(name_)) {
        const QString why = server_->errorString();
        delete server_;
        server_ = nullptr;
        return why;
    }
    connect(server_, &QLocalServer::newConnection, this, &InstanceLink::acceptConnections);
    return QString();
}

void InstanceLink::stopListening() {
    if (!server_)
        return;
    server_->close();
    delete server_;
    server_ = nullptr;
}

void InstanceLink::acceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrames(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        readFrames(socket);
    }
}

void InstanceLink::readFrames(QLocalSocket* socket) {
    const ExecuteFrames frames = splitExecuteFrames(socket->peek(socket->bytesAvailable()));
    socket->skip(frames.used);
    for (const QString& command : frames.texts) {
        socket->putChar(kAck);
        socket->flush();
        // Acknowledge first, act afterwards from the event loop.
        QMetaObject::invokeMethod(
            this, [this, command] { emit executeReceived(command); }, Qt::QueuedConnection);
    }
    if (frames.foreign)
        socket->abort(); // not one of ours
}

} // namespace ostrel
