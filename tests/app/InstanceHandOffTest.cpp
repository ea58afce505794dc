#include "platform/InstanceLink.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace ostrel;

namespace {
bool isRunning(const InstanceLink::Decision& decision) {
    return decision.role == InstanceLink::Role::Running && decision.listenError.isEmpty();
}

// Whether a second start could reach the running instance: a client connects to its socket.
bool takesConnections() {
    QLocalSocket client;
    client.connectToServer(InstanceLink::serverName());
    const bool connected = client.waitForConnected(1000);
    client.abort();
    return connected;
}
} // namespace

// Two real processes: the test listens as the running instance, the program starts as the second.
// Each test uses its own temporary folder for the socket (TMPDIR), so a running Ostrel of the
// developer is never involved.
class InstanceHandOffTest : public QObject {
    Q_OBJECT

    QTemporaryDir socketDir_;
    QTemporaryDir home_;

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TMPDIR", socketDir_.path());
        env.insert("OSTREL_HOME", home_.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }

private slots:
    void initTestCase() { qputenv("TMPDIR", socketDir_.path().toLocal8Bit()); }

    void secondInstanceSendsTheStringsAndEnds() {
        InstanceLink running(InstanceLink::serverName());
        QVERIFY(isRunning(running.decide({"Max"})));
        QStringList received;
        connect(&running, &InstanceLink::executeReceived, this, [&](const QString& s) { received << s; });

        QProcess second;
        second.setProcessEnvironment(environment());
        QElapsedTimer clock;
        clock.start();
        second.start(OSTREL_BINARY, {"/data/section one.krv"});
        QVERIFY(second.waitForStarted(5000));
        // The second instance ends by itself; the event loop keeps acknowledging while we wait.
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 10000);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE(received.size(), 4);
        QCOMPARE(received, (QStringList{"Max", "Count", "ShowTime", "CommandLine=/data/section one.krv"}));
    }

    void secondStartShowsNothingBeforeItHandsOver() {
        // A settings file that cannot be read would be reported at start-up; a second start hands over
        // before start-up, so no message box holds it.
        QDir(home_.path()).mkpath(QStringLiteral("temp/shezhi.txt"));
        InstanceLink running(InstanceLink::serverName());
        QVERIFY(isRunning(running.decide({})));
        QStringList received;
        connect(&running, &InstanceLink::executeReceived, this, [&](const QString& s) { received << s; });
        QProcess second;
        second.setProcessEnvironment(environment());
        second.start(OSTREL_BINARY, {});
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 10000);
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE(received.size(), 3);
        QDir(home_.path()).rmdir(QStringLiteral("temp/shezhi.txt"));
    }

    void emptyCommandLineSendsThreeStrings() {
        InstanceLink running(InstanceLink::serverName());
        QVERIFY(isRunning(running.decide({"Max"})));
        QStringList received;
        connect(&running, &InstanceLink::executeReceived, this, [&](const QString& s) { received << s; });
        QProcess second;
        second.setProcessEnvironment(environment());
        second.start(OSTREL_BINARY, {});
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 10000);
        QTRY_COMPARE(received.size(), 3);
        QCOMPARE(received, (QStringList{"Max", "Count", "ShowTime"}));
    }

    void firstInstanceStaysUpAndASecondHandsOver() {
        QProcess first;
        first.setProcessEnvironment(environment());
        first.start(OSTREL_BINARY, {});
        QVERIFY(first.waitForStarted(5000));
        // Wait until it listens.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir(socketDir_.path()).filePath(InstanceLink::serverName())),
                                 10000);

        QProcess second;
        second.setProcessEnvironment(environment());
        second.start(OSTREL_BINARY, {"/nowhere/a.krv"});
        QVERIFY(second.waitForFinished(5000));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        first.terminate();
        QVERIFY(first.waitForFinished(5000));
    }

    void staleSocketDoesNotBlockStartUp() {
        // A socket file whose owner is gone: bound, never listened on, closed.
        const QString path = QDir(socketDir_.path()).filePath(InstanceLink::serverName());
        QFile::remove(path);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray local = path.toLocal8Bit();
        QVERIFY(static_cast<size_t>(local.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, local.constData(), static_cast<size_t>(local.size()));
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
        QVERIFY(QFile::exists(path));

        InstanceLink link(InstanceLink::serverName());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(isRunning(link.decide({"Max"}, 500)));
        QVERIFY(clock.elapsed() < 400); // the lock was free: no waiting on the dead socket
        QVERIFY(takesConnections());
    }

    void killedInstanceLeavesNothingThatBlocks() {
        // kill -9 leaves the lock file and the socket file; the process they name is gone.
        QProcess first;
        first.setProcessEnvironment(environment());
        first.start(OSTREL_BINARY, {});
        QVERIFY(first.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir(socketDir_.path()).filePath(InstanceLink::serverName())),
                                 10000);
        ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
        QVERIFY(first.waitForFinished(5000));

        InstanceLink link(InstanceLink::serverName());
        QVERIFY(QFile::exists(link.lockPath()));
        QVERIFY(isRunning(link.decide({"Max"}, 2000)));
        QVERIFY(takesConnections());
    }

    void busyInstanceKeepsItsSocketAndTheSecondSaysSo() {
        // The running instance holds the lock and listens, but its event loop does not run (as in a
        // long command, or stopped): the second start must neither run nor take the socket over.
        InstanceLink running(InstanceLink::serverName());
        QVERIFY(isRunning(running.decide({})));
        const QString socketPath = QDir(socketDir_.path()).filePath(InstanceLink::serverName());
        const QFileInfo before(socketPath);
        QVERIFY(before.exists());

        QProcess second;
        second.setProcessEnvironment(environment());
        second.start(OSTREL_BINARY, {"/nowhere/b.krv"});
        QVERIFY(second.waitForStarted(5000));
        // waitForReadyRead runs no event loop of this process: the instance here stays busy.
        QByteArray said;
        QElapsedTimer clock;
        clock.start();
        while (!said.contains("Ostrel:") && clock.elapsed() < 15000) {
            second.waitForReadyRead(500);
            said += second.readAllStandardError();
        }
        QVERIFY2(QString::fromUtf8(said).contains(InstanceLink::busyMessage()), said.constData());
        second.kill(); // its message box waits for a click
        second.waitForFinished(5000);

        QVERIFY(takesConnections());
        QVERIFY(QFileInfo(socketPath).exists());
        QCOMPARE(QFileInfo(socketPath).birthTime(), before.birthTime()); // the same socket file
        // And it still takes a hand-off once it is free again.
        QStringList received;
        connect(&running, &InstanceLink::executeReceived, this, [&](const QString& s) { received << s; });
        QProcess third;
        third.setProcessEnvironment(environment());
        third.start(OSTREL_BINARY, {});
        QTRY_VERIFY_WITH_TIMEOUT(third.state() == QProcess::NotRunning, 10000);
        QCOMPARE(third.exitCode(), 0);
        // The killed second start may have left its first string, "Max", which does nothing.
        QTRY_VERIFY(received.size() >= 3);
        QCOMPARE(received.mid(received.size() - 3), (QStringList{"Max", "Count", "ShowTime"}));
    }
};

QTEST_MAIN(InstanceHandOffTest)
#include "InstanceHandOffTest.moc"
