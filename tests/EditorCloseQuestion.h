#pragma once
// The cases of an editor's close question, the same for the route editor and the design-section
// editor: closing by the frame after a change asks whether to save (是/否/取消, 是 the default); 是
// saves and closes once the file is written, a save refused or declined keeps the window open with
// the change, 否 closes without saving, 取消 keeps it open. Without a change, after a save, and by the
// menu's own discard nothing is asked.

#include "platform/ScriptedPrompter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

#include <optional>

namespace ostrel::test {

// What differs between the editors.
struct EditorCloseTexts {
    QString typed;     // a change the save takes, typed into one cell
    QString question;  // the close question
    QString overwrite; // the save's question before it overwrites the file
    QString refusal;   // the save's message when "nan" is typed into that cell instead
    QString discard;   // the menu command that closes without a question
};

// The columns: typed (empty: nothing typed), saveFirst (the save command, answered 是, before
// closing), how ("frame", or "discard" for the menu's discard), answers, asked (the start of each
// message, in order), staysOpen, saved.
inline void addEditorCloseRows(const EditorCloseTexts& t) {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("saveFirst");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<bool>("saved");
    const int yes = int(MessageAnswer::Yes), no = int(MessageAnswer::No), cancel = int(MessageAnswer::Cancel);
    QTest::newRow("unchanged") << QString() << false << "frame" << QList<int>{} << QStringList{} << false
                               << false;
    QTest::newRow("取消") << t.typed << false << "frame" << QList<int>{cancel} << QStringList{t.question}
                          << true << false;
    QTest::newRow("否") << t.typed << false << "frame" << QList<int>{no} << QStringList{t.question} << false
                        << false;
    QTest::newRow("是") << t.typed << false << "frame" << QList<int>{yes, yes}
                        << QStringList{t.question, t.overwrite} << false << true;
    QTest::newRow("是, overwrite declined") << t.typed << false << "frame" << QList<int>{yes, no}
                                            << QStringList{t.question, t.overwrite} << true << false;
    QTest::newRow("是, a value the save refuses")
        << QStringLiteral("nan") << false << "frame" << QList<int>{yes} << QStringList{t.question, t.refusal}
        << true << false;
    QTest::newRow("saved before") << t.typed << true << "frame" << QList<int>{} << QStringList{t.overwrite}
                                  << false << true;
    QTest::newRow(qPrintable(t.discard))
        << t.typed << false << "discard" << QList<int>{} << QStringList{} << false << false;
}

// The messages shown begin as `asked` says; the close question among them is 是/否/取消 with 是 the
// default, under the editor's title.
inline void compareCloseMessages(const ScriptedPrompter& prompter, const QStringList& asked,
                                 const QString& question, const QString& title) {
    const QStringList messages = prompter.messageTexts();
    QCOMPARE(messages.size(), asked.size());
    for (int i = 0; i < asked.size(); ++i)
        QVERIFY2(messages[i].startsWith(asked[i]), qPrintable(messages[i]));
    if (!asked.isEmpty() && asked[0] == question) {
        const MessageRequest& request = prompter.messages[0];
        QCOMPARE(request.text, question);
        QCOMPARE(request.title, title);
        QCOMPARE(request.buttons, MessageButtons::YesNoCancel);
        QCOMPARE(request.defaultButton, std::optional<MessageAnswer>(MessageAnswer::Yes));
    }
}

} // namespace ostrel::test
