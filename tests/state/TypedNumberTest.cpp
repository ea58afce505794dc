// A number typed into a box follows the number rule of a data file: nan, inf, numbers beyond the
// bound and numbers with text after them are named with the box's caption and the text as typed;
// what the rule takes is no fault.

#include "state/TypedNumber.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(TypedNumber, ACaptionIsTheLabelWithoutItsColon) {
    const struct {
        const char* label;
        const char* caption;
    } cases[] = {
        {"左边桩距:", "左边桩距"},    {"字高：", "字高"},   {"实测坐标(X):", "实测坐标(X)"},
        {" 断面桩号 : ", "断面桩号"}, {"m", "m"},           {"", ""},
        {"绘图比例 1：", "绘图比例"}, {"比例 1 :", "比例"}, {"测点1:", "测点1"},
        {"点 11:", "点 11"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(boxCaption(QString::fromUtf8(c.label)).toStdString(), c.caption) << c.label;
}

TEST(TypedNumber, NamesTheBoxAndTheTextOfANumberTheRuleRefuses) {
    const struct {
        const char* typed;
        const char* fault; // empty: taken
    } cases[] = {
        {"nan", "左边桩距“nan”不是有限的数，未计算"},
        {"-Inf", "左边桩距“-Inf”不是有限的数，未计算"},
        {"1e308", "左边桩距“1e308”超出可用的范围（绝对值不大于100000000），未计算"},
        {"1e400", "左边桩距“1e400”超出双精度数的范围，未计算"},
        {"-100000001", "左边桩距“-100000001”超出可用的范围（绝对值不大于100000000），未计算"},
        {"1.#INF", "左边桩距“1.#INF”不是有限的数，未计算"},
        {"-1.#IND", "左边桩距“-1.#IND”不是有限的数，未计算"},
        {"12850,5", "左边桩距“12850,5”不是一个数（数后多出“,5”），未计算"},
        {"1\"2", "左边桩距“1\"2”不是一个数（数后多出“\"2”），未计算"},
        {"12100 5", "左边桩距“12100 5”不是一个数（数后多出“5”），未计算"},
        {"-1.#IO", "左边桩距“-1.#IO”不是有限的数，未计算"},
        {"1.$", "左边桩距“1.$”不是有限的数，未计算"},
        {" 5 ", ""}, // blanks around the number
        {"1", ""},
        {"5", ""},
        {"-100000000", ""},
        {"", ""},    // an empty box has the command's own rule
        {"abc", ""}, // and so has a text without a number
    };
    for (const auto& c : cases)
        EXPECT_EQ(typedNumberFault(u"左边桩距", QString::fromUtf8(c.typed)).toStdString(), c.fault)
            << c.typed;
    EXPECT_EQ(typedNumberFaultTitle(u"字高").toStdString(), "字高错误");
}

} // namespace
} // namespace ostrel
