// A cell text the program's GBK comma files give back as typed, and the names of the texts they do
// not: a comma, a line end, a character without a GBK form.

#include "state/SavedCellText.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

struct Case {
    const char* what;
    QString text;
    QString fault; // empty: reads back
};

TEST(SavedCellText, NamesWhatWouldNotReadBack) {
    const Case cases[] = {
        {"a number", "12639.000", ""},
        {"empty", "", ""},
        {"Chinese, Greek and the middle dot GBK holds", QStringLiteral("交点JD1·α°"), ""},
        {"blanks and quotes read back", " \"5\" ", ""},
        {"a comma", "5,6", "含有逗号"},
        {"a line end", "4\n5", "含有换行"},
        {"a carriage return", "4\r5", "含有换行"},
        {"the euro sign GBK holds", QStringLiteral("12€"), ""},
        {"a sharp s", QStringLiteral("12ß"), QStringLiteral("字符“ß”（U+00DF）不能以GBK编码保存")},
        {"a Hangul syllable after Chinese", QStringLiteral("交点한"),
         QStringLiteral("字符“한”（U+D55C）不能以GBK编码保存")},
        {"Chinese checked after a refused text still passes", QStringLiteral("交点"), ""},
        {"a character beyond the BMP", QStringLiteral("JD😀1"),
         QStringLiteral("字符“😀”（U+1F600）不能以GBK编码保存")},
        {"a lone surrogate", QString(QChar(0xD800)),
         QStringLiteral("字符“") + QChar(0xD800) + QStringLiteral("”（U+D800）不能以GBK编码保存")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cellTextReadBackFault(c.text), c.fault) << c.what;
}

// Every text the check passes is written and read back by GBK unchanged.
TEST(SavedCellText, WhatPassesRoundTripsThroughGbk) {
    const QString texts[] = {QStringLiteral("交点法平曲线参数"), QStringLiteral("JD1·α°Ω"),
                             QStringLiteral("ü é"), QStringLiteral("—’‐€")};
    for (const QString& text : texts) {
        ASSERT_TRUE(cellTextReadBackFault(text).isEmpty()) << qPrintable(text);
        QStringEncoder encoder("GBK");
        const QByteArray bytes = encoder.encode(text);
        ASSERT_FALSE(encoder.hasError());
        QStringDecoder decoder("GBK");
        const QString back = decoder.decode(bytes);
        EXPECT_EQ(back, text);
    }
}

} // namespace
} // namespace ostrel
