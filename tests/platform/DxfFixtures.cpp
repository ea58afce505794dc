/*
 * Writes the pick tests' DXF files into a fresh temporary folder by running the fixture script
 * with python3, and makes repeatable line-free bytes; any failure leaves its reason in error,
 * which ok() reads.
 */
#include "DxfFixtures.h"

#include <QProcess>

namespace ostrel::dxftest {

DxfFixtures::DxfFixtures() {
    // An invalid folder leaves the script unrun, since it would have nowhere to write.
    if (!dir_.isValid()) {
        error = QStringLiteral("no temporary folder");
        return;
    }
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(OSTREL_SOURCE_DIR "/tests/platform/make_dxf_fixtures.py"), dir_.path()});
    // A timeout after 60 s, a crash or a nonzero exit code each count as failure, and the script's
    // standard error becomes the reason.
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0)
        error = QStringLiteral("make_dxf_fixtures.py failed: ") +
                QString::fromLocal8Bit(python.readAllStandardError());
}

QByteArray binaryBytes(int size) {
    QByteArray bytes;
    // A fixed seed and step make the same sequence on every run; only the top byte of each state
    // is kept.
    unsigned state = 2166136261u;
    while (bytes.size() < size) {
        state = state * 16777619u + 12345u;
        const char byte = static_cast<char>(state >> 24);
        // Line feeds are dropped rather than replaced, so the loop may take more steps than size;
        // a size of zero or less gives an empty array.
        if (byte != '\n')
            bytes.append(byte);
    }
    return bytes;
}

} // namespace ostrel::dxftest
