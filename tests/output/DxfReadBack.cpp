#include "DxfReadBack.h"

#include <QJsonDocument>
#include <QProcess>

namespace ostrel::test {

QJsonArray DxfReadBack::where(const std::function<bool(const QJsonObject&)>& test) const {
    QJsonArray found;
    for (const QJsonValue& v : entities)
        if (test(v.toObject()))
            found.append(v);
    return found;
}

int DxfReadBack::count(const QString& type, int color) const {
    return where([&](const QJsonObject& e) {
               return e[QStringLiteral("type")].toString() == type &&
                      (color < 0 || e[QStringLiteral("color")].toInt() == color);
           })
        .size();
}

DxfReadBack readDxfBack(const QString& path) {
    DxfReadBack back;
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(OSTREL_SOURCE_DIR "/tests/output/read_dxf.py"), path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        back.error = QString::fromUtf8(python.readAllStandardError());
        return back;
    }
    const QJsonObject root = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    back.ok = true;
    back.acadver = root[QStringLiteral("acadver")].toString();
    back.codepage = root[QStringLiteral("codepage")].toString();
    back.auditErrors = root[QStringLiteral("audit_errors")].toInt();
    back.entities = root[QStringLiteral("entities")].toArray();
    return back;
}

} // namespace ostrel::test
