#pragma once
// The DXF drawings of the pick tests, written by ezdxf (an independent DXF writer) into a temporary
// folder by tests/platform/make_dxf_fixtures.py.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace ostrel::dxftest {

class DxfFixtures {
public:
    DxfFixtures();
    // Empty when the fixtures could not be made (the error says why).
    QString error;
    bool ok() const { return error.isEmpty(); }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// Bytes as a binary file (a DWG, a bitmap) holds them, without a line feed among them: one endless
// "line" for a reader that reads lines. The same bytes on every run.
QByteArray binaryBytes(int size);

} // namespace ostrel::dxftest
