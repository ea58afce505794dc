#pragma once
// The wait cursor while a command works: setWaitCursor for callers that switch it by a flag (the
// views that computation routines take), WaitCursor for a scope.

#include <QGuiApplication>

namespace ostrel {

inline void setWaitCursor(bool busy) {
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

class WaitCursor {
public:
    WaitCursor() { setWaitCursor(true); }
    ~WaitCursor() { setWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace ostrel
