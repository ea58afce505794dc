#pragma once
// A DXF file read back with ezdxf (tests/output/read_dxf.py under /usr/bin/python3): the header's
// version and code page, the audit's error count and the entities of the model space.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>

namespace ostrel::test {

struct DxfReadBack {
    bool ok = false;
    QString error;
    QString acadver;
    QString codepage;
    int auditErrors = -1;
    QJsonArray entities;

    // The entities that satisfy the test.
    QJsonArray where(const std::function<bool(const QJsonObject&)>& test) const;
    int count(const QString& type, int color = -1) const;
};

DxfReadBack readDxfBack(const QString& path);

} // namespace ostrel::test
