#include "DxfFixtures.h"

#include <QProcess>

namespace ostrel::dxftest {

DxfFixtures::DxfFixtures() {
    if (!dir_.isValid()) {
        error = QStringLiteral("no temporary folder");
        return;
    }
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(OSTREL_SOURCE_DIR "/tests/platform/make_dxf_fixtures.py"), dir_.path()});
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0)
        error = QStringLiteral("make_dxf_fixtures.py failed: ") +
                QString::fromLocal8Bit(python.readAllStandardError());
}

} // namespace ostrel::dxftest
