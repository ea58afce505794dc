#pragma once
// Typing into a box as a user does: ASCII as keys, anything else as an input method hands a Chinese
// text (or a symbol) over, committed whole.

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

namespace ostrel::test {

inline void typeLikeAUser(QLineEdit* box, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(box, c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QCoreApplication::sendEvent(box, &commit);
        }
    }
}

} // namespace ostrel::test
