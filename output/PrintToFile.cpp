#include "output/PrintToFile.h"

#include "state/AtomicFile.h"

#include <QFile>
#include <QPrinter>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace ostrel {

namespace {

// Why the system refuses more bytes in `path` now: the printer's own writes fail without telling why,
// so the same kind of write is tried once more, in the temporary file that is thrown away anyway. A
// full disk, a file size limit or a quota is still there a moment later and gives its own reason.
QString reasonWritesFail(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return fileErrorReason(errno);
    static const char probe[64 * 1024] = {};
    int error = 0;
    for (int attempt = 0; attempt < 2 && error == 0; ++attempt) // a short write, then the refused one
        if (::write(fd, probe, sizeof probe) < 0)
            error = errno;
    ::close(fd);
    return error != 0 ? fileErrorReason(error) : QStringLiteral("打印的文件没有写完整");
}

QByteArray fileBytes(const QString& path, bool* readable) {
    QFile file(path);
    *readable = file.open(QIODevice::ReadOnly);
    return *readable ? file.readAll() : QByteArray();
}

} // namespace

bool isWholePdf(const QByteArray& bytes) {
    // Qt's PDF writer ends a file with the lines "startxref", the table's offset and "%%EOF".
    static const QByteArray kKeyword = QByteArrayLiteral("startxref\n");
    static const QByteArray kEnd = QByteArrayLiteral("%%EOF\n");
    if (!bytes.startsWith("%PDF-") || !bytes.endsWith(kEnd))
        return false;
    const qsizetype keyword = bytes.lastIndexOf(kKeyword);
    if (keyword < 0 || bytes.size() - keyword > 64)
        return false;
    const qsizetype from = keyword + kKeyword.size();
    bool ok = false;
    const qlonglong offset = bytes.mid(from, bytes.size() - kEnd.size() - from).trimmed().toLongLong(&ok);
    return ok && offset > 0 && offset < keyword && bytes.mid(offset, 5) == "xref\n";
}

PrintFileOutput::PrintFileOutput(QPrinter& printer) : printer_(printer), target_(printer.outputFileName()) {
    if (target_.isEmpty())
        return;
    temporary_ = temporaryPathBeside(target_, &error_);
    if (!temporary_.isEmpty())
        printer_.setOutputFileName(temporary_);
}

PrintFileOutput::~PrintFileOutput() {
    discardTemporary(temporary_);
    if (!target_.isEmpty())
        printer_.setOutputFileName(target_);
}

QString PrintFileOutput::commit() {
    if (temporary_.isEmpty())
        return error_;
    const QString temporary = temporary_;
    temporary_.clear(); // moved or removed below
    bool readable = false;
    const QByteArray written = fileBytes(temporary, &readable);
    if (!readable || !isWholePdf(written)) {
        const QString reason = readable ? reasonWritesFail(temporary) : fileErrorReason(EIO);
        discardTemporary(temporary);
        return saveFailureText(target_, reason);
    }
    return moveIntoPlace(temporary, target_);
}

} // namespace ostrel
