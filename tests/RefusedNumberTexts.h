#pragma once
// The texts a person may type into a number box that the number rule refuses, with the words of the
// message that names them, and the way a window test tries a box with all of them: type each, confirm
// it as a person does, and see that the message names the box and the text, the window stays and the
// focus is back in the box with the text selected.

#include "platform/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include <functional>
#include <vector>

namespace ostrel::test {

struct RefusedNumberText {
    QString typed;
    QString fault; // what the message says of the text after the box's caption
};

inline std::vector<RefusedNumberText> refusedNumberTexts() {
    const QString notFinite = QStringLiteral("不是有限的数");
    const QString beyondBound = QStringLiteral("超出可用的范围（绝对值不大于100000000）");
    const auto after = [](const char* rest) {
        return QStringLiteral("不是一个数（数后多出“%1”）").arg(QString::fromUtf8(rest));
    };
    return {
        {QStringLiteral("nan"), notFinite},
        {QStringLiteral("inf"), notFinite},
        {QStringLiteral("-inf"), notFinite},
        {QStringLiteral("1.#INF"), notFinite}, // a Windows runtime's spellings, read as ±1 before
        {QStringLiteral("-1.#IND"), notFinite},
        {QStringLiteral("1.#J"), notFinite}, // and what a fixed number of decimals makes of them
        {QStringLiteral("-1.#IO"), notFinite},
        {QStringLiteral("1.#QO"), notFinite},
        {QStringLiteral("1.#R"), notFinite},
        {QStringLiteral("1.$"), notFinite},
        // A number with text after it, read as the number before: a decimal comma, a quote typed
        // with a digit, a second number after a blank.
        {QStringLiteral("12850,5"), after(",5")},
        {QStringLiteral("3,5"), after(",5")},
        {QStringLiteral("1\"2"), after("\"2")},
        {QStringLiteral("12100 5"), after("5")},
        {QStringLiteral("1e308"), beyondBound},
        {QStringLiteral("1e400"), QStringLiteral("超出双精度数的范围")},
        {QStringLiteral("200000000"), beyondBound},
        // Longer than the 15 characters a box selects when it gets the focus: all of it is selected.
        {QStringLiteral("100000000.0000001"), beyondBound},
    };
}

// The message of a box captioned `caption` refusing `refused` as typed.
inline QString refusedNumberMessage(const QString& caption, const RefusedNumberText& refused) {
    return QStringLiteral("%1“%2”%3，未计算").arg(caption, refused.typed, refused.fault);
}

// What followed one refused text typed into a box and confirmed.
struct RefusalSeen {
    QStringList messages;
    bool windowOpen = false;
    bool focusInBox = false;
    QString selected;
};

// Types every refused text into `box` (emptied first) and confirms it with `confirm` (a click on the
// button or Enter); what followed each, in the order of refusedNumberTexts().
inline std::vector<RefusalSeen> typeRefusedTexts(ScriptedPrompter& prompter, QLineEdit* box,
                                                 const std::function<void()>& confirm) {
    std::vector<RefusalSeen> seen;
    for (const RefusedNumberText& refused : refusedNumberTexts()) {
        prompter.messages.clear();
        box->clear();
        QTest::keyClicks(box, refused.typed);
        confirm();
        // The selection a box makes when it gets the focus follows the focus event.
        QCoreApplication::processEvents();
        // The focus within the box's window: where typing goes once the person is back in it.
        seen.push_back({prompter.messageTexts(), box->window()->isVisible(),
                        box->window()->focusWidget() == box, box->selectedText()});
    }
    return seen;
}

// Each refusal named the box by `caption` and the text as typed, in one message, and left the window
// open with the focus in the box and its text selected.
inline void verifyRefusals(const std::vector<RefusalSeen>& seen, const QString& caption) {
    const std::vector<RefusedNumberText> texts = refusedNumberTexts();
    QCOMPARE(seen.size(), texts.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        QCOMPARE(seen[i].messages, QStringList{refusedNumberMessage(caption, texts[i])});
        QVERIFY2(seen[i].windowOpen, qPrintable(texts[i].typed));
        QVERIFY2(seen[i].focusInBox, qPrintable(texts[i].typed));
        QCOMPARE(seen[i].selected, texts[i].typed);
    }
}

} // namespace ostrel::test
