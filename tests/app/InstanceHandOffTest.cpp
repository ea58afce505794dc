#include "platform/InstanceLink.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace ostrel;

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
        QVERIFY(running.listen().isEmpty());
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

    void emptyCommandLineSendsThreeStrings() {
        InstanceLink running(InstanceLink::serverName());
        QVERIFY(running.listen().isEmpty());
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
        QVERIFY(!link.handOff({"Max"}, 500));
        QCOMPARE(link.listen(), QString());
        QVERIFY(link.isListening());
    }
};

QTEST_MAIN(InstanceHandOffTest)
#include "InstanceHandOffTest.moc"
