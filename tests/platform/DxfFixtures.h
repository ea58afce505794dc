#pragma once
// The DXF drawings of the pick tests, written by ezdxf (an independent DXF writer) into a temporary
// folder by tests/platform/make_dxf_fixtures.py.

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

} // namespace ostrel::dxftest
