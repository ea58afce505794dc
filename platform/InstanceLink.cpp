#include "platform/InstanceLink.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMetaObject>
#include <QRegularExpression>

#include <QtEndian>

namespace ostrel {

namespace {

constexpr char kAck = 'K';
constexpr quint32 kLargestFrame = 1 << 20; // no execute string is near a megabyte

QByteArray frame(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(utf8.size()), out.data());
    return out + utf8;
}

QString userName() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    if (user.isEmpty())
        user = QStringLiteral("user");
    return user;
}

} // namespace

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

bool InstanceLink::handOff(const QStringList& executeStrings, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    for (const QString& text : executeStrings) {
        socket.write(frame(text));
        if (!socket.waitForBytesWritten(timeoutMs))
            return false;
        while (socket.bytesAvailable() < 1) {
            if (!socket.waitForReadyRead(timeoutMs))
                return false;
        }
        char ack = 0;
        if (!socket.getChar(&ack) || ack != kAck)
            return false;
    }
    socket.disconnectFromServer();
    return true;
}

QString InstanceLink::listen() {
    if (server_)
        return QString();
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        // A socket file left by an instance that crashed: nobody answers on it, so take it over.
        QLocalServer::removeServer(name_);
        if (!server_->listen(name_)) {
            const QString why = server_->errorString();
            delete server_;
            server_ = nullptr;
            return why;
        }
    }
    connect(server_, &QLocalServer::newConnection, this, &InstanceLink::acceptConnections);
    return QString();
}

bool InstanceLink::isListening() const {
    return server_ && server_->isListening();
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
    while (socket->bytesAvailable() >= 4) {
        char header[4];
        socket->peek(header, 4);
        const quint32 length = qFromBigEndian<quint32>(header);
        if (length > kLargestFrame) {
            socket->abort(); // not one of ours
            return;
        }
        if (socket->bytesAvailable() < static_cast<qint64>(4 + length))
            return;
        socket->read(4);
        const QString command = QString::fromUtf8(socket->read(length));
        socket->putChar(kAck);
        socket->flush();
        // Acknowledge first, act afterwards from the event loop.
        QMetaObject::invokeMethod(
            this, [this, command] { emit executeReceived(command); }, Qt::QueuedConnection);
    }
}

} // namespace ostrel
