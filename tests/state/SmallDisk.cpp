/*
 * Forks a child that takes a mount namespace of its own, mounts a tmpfs of the asked size over the
 * folder, runs the body there and writes its lines, joined by newlines and in UTF-8, into a pipe.
 * The parent reads the pipe to its end and then waits for the child. Exit code kCannotMount
 * becomes nothing with no failure, so the caller can skip. Any other abnormal end is a test
 * failure. A line that holds a newline comes back as two lines.
 */
#include "SmallDisk.h"

#include <QByteArray>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ostrel::test {

namespace {

// The child's exit code when it could not get a file system of its own.
constexpr int kCannotMount = 77;

bool writeProcFile(const char* path, const QByteArray& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A write that takes fewer bytes than asked counts as a failure; it is not retried.
    const bool written = ::write(fd, text.constData(), static_cast<size_t>(text.size())) == text.size();
    ::close(fd);
    return written;
}

// Puts the calling process (single-threaded: a child just forked) into a mount namespace of its own
// whose mounts reach no other namespace. Without the right to do so, a user namespace of its own
// gives that right inside it, with the process's user as root there.
bool enterOwnMountNamespace() {
    if (::unshare(CLONE_NEWNS) != 0) {
        // Read before the unshare: inside the new user namespace, until the maps are written, the
        // process's ids show as the overflow id.
        const QByteArray uid = QByteArray::number(static_cast<qulonglong>(::geteuid()));
        const QByteArray gid = QByteArray::number(static_cast<qulonglong>(::getegid()));
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        // An unprivileged gid_map write needs setgroups denied first; this result is not checked.
        writeProcFile("/proc/self/setgroups", "deny");
        if (!writeProcFile("/proc/self/uid_map", "0 " + uid + " 1") ||
            !writeProcFile("/proc/self/gid_map", "0 " + gid + " 1"))
            return false;
    }
    // Makes every mount below / private, so the tmpfs mounted next cannot propagate back to the
    // parent's namespace.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Ends with _exit, never returning: the forked copy runs no atexit handlers or destructors of the
// parent's objects.
[[noreturn]] void runChild(int output, const QString& folder, long bytes,
                           const std::function<QStringList()>& body) {
    const QByteArray options = "size=" + QByteArray::number(static_cast<qlonglong>(bytes)) + ",mode=0755";
    // Either failure, namespace or mount, exits with kCannotMount, which the parent reads as "not
    // possible here".
    if (!enterOwnMountNamespace() || ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs",
                                             MS_NOSUID | MS_NODEV, options.constData()) != 0)
        ::_exit(kCannotMount);
    const QByteArray report = body().join(QChar(u'\n')).toUtf8();
    const char* data = report.constData();
    qsizetype left = report.size();
    // Loops over partial writes and retries on EINTR; a write of zero or an error exits with 1.
    while (left > 0) {
        const ssize_t n = ::write(output, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ::_exit(1);
        data += n;
        left -= n;
    }
    ::_exit(0);
}

} // namespace

std::optional<QStringList> onSmallDisk(const QString& folder, long bytes,
                                       const std::function<QStringList()>& body) {
    int pipeEnds[2];
    // O_CLOEXEC keeps both ends out of any program the body might start.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe to the child";
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        runChild(pipeEnds[1], folder, bytes, body);
    }
    ::close(pipeEnds[1]);
    // The write end is already closed here, so a failed fork leaks neither end.
    if (child < 0) {
        ::close(pipeEnds[0]);
        ADD_FAILURE() << "no child process";
        return std::nullopt;
    }
    // The read sees end of file only because the parent closed its own write end; the child's end
    // closes when it exits.
    QByteArray report;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        report.append(buffer, n);
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Not a failure: the machine refused the mount, and the caller skips.
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotMount)
        return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the child on the small disk ended abnormally (status " << status << ")";
        return std::nullopt;
    }
    // An empty body list joins to "" and comes back as one empty line, not an empty list.
    return QString::fromUtf8(report).split(QChar(u'\n'));
}

} // namespace ostrel::test
