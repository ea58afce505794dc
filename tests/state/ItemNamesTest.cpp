#include "state/ItemNames.h"

#include <gtest/gtest.h>

using namespace ostrel;

// The one rule for typed names (routes, design sections, measured sections).
TEST(ItemNames, OneRuleForEveryTypedName) {
    const struct {
        QString typed;
        const char* problem; // a word of the message, or nullptr when the name is fine
    } cases[] = {
        {QStringLiteral("主线"), nullptr},
        {QStringLiteral("A-1 右线"), nullptr},
        {QStringLiteral("K1+250.000"), nullptr},
        {QStringLiteral("  主线\u3000"), nullptr}, // blanks around it are dropped; the full-width space stays
        {QStringLiteral("K1."), nullptr},
        {QString(), "为空"},
        {QStringLiteral("   "), "只有空格"},
        {QStringLiteral("\u3000\t"), "看不见"}, // only blanks are trimmed: the tab stays and is refused
        {QStringLiteral("."), "开头"},
        {QStringLiteral(".."), "开头"},
        {QStringLiteral(".K1"), "开头"}, // the listings skip it: the item would vanish
        {QStringLiteral("../x"), "开头"},
        {QStringLiteral("a/b"), "/"},
        {QStringLiteral("a\\b"), "/"},
        {QStringLiteral("a\tb"), "看不见"},
        {QString(QChar(0x01)), "看不见"},
        {QStringLiteral("a\u200Bb"), "看不见"},  // zero-width space
        {QStringLiteral("a\u200Eb"), "看不见"},  // left-to-right mark
        {QStringLiteral("\u202Ecba"), "看不见"}, // right-to-left override
        {QStringLiteral("a\u2028b"), "看不见"},  // line separator
        {QStringLiteral("😀"), "不能保存"},
        {QString(QChar(0xD800)) + QStringLiteral("x"), "看不见"}, // half a surrogate pair
        {QString(101, QChar(0x4E00)), "太长"},                    // 303 bytes in UTF-8
        {QString(66, QChar(0x4E00)), nullptr},
    };
    for (const auto& c : cases) {
        const QString problem = itemNameProblem(c.typed);
        if (c.problem)
            EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem)))
                << c.typed.toStdString() << " -> " << problem.toStdString();
        else
            EXPECT_TRUE(problem.isEmpty()) << c.typed.toStdString() << " -> " << problem.toStdString();
    }
    EXPECT_EQ(itemName(QStringLiteral("  主线 ")), QStringLiteral("主线"));
    EXPECT_EQ(itemName(QStringLiteral("\t主线\u3000")), QStringLiteral("\t主线\u3000"));
}
