#include "state/BlankTrim.h"

#include <gtest/gtest.h>

using namespace ostrel;

TEST(BlankTrim, RemovesBlanksOnlyAtEitherEnd) {
    const struct {
        const char16_t* text;
        const char16_t* trimmed;
    } cases[] = {
        {u"", u""},
        {u"   ", u""},
        {u"  K12+345 ", u"K12+345"},
        {u"项目 名称", u"项目 名称"},               // blanks inside stay
        {u"\tK12\t", u"\tK12\t"},                   // a tab is no blank
        {u"\u3000断面\u3000", u"\u3000断面\u3000"}, // nor the full-width space
        {u" \u3000 ", u"\u3000"},
        {u"a\r\n", u"a\r\n"},
    };
    // Each case's input is streamed into the failure message, so a failing row can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(trimBlanks(QStringView(c.text)), QString::fromUtf16(c.trimmed))
            << QString::fromUtf16(c.text).toStdString();
}
