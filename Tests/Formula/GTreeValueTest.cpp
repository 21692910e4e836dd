/*
 * Tests the arithmetic operators of GTreeValue, which holds a number, a list of numbers or a list
 * of texts. The two flags decide how an operand is read: two numbers give a number, a list on
 * either side gives a list, and text is only joined by addition. Results carry no source column.
 */
#include "Formula/GTreeValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

GTreeValue List(std::vector<double> v)
{
    return GTreeValue(std::move(v));
}

GTreeValue Texts(std::vector<cppstring> v)
{
    GTreeValue value;
    // A default value is the number zero, so this flag must be cleared as well as the text flag
    // set.
    value.m_bIsNumber = false;
    value.m_bIsText = true;
    value.m_vTexts = std::move(v);
    return value;
}

// Equal numbers, NaN equal to NaN.
void ExpectNumbers(const std::vector<double>& vActual, const std::vector<double>& vExpected)
{
    // Stops the helper on unequal sizes, so the loop cannot index past the shorter vector.
    ASSERT_EQ(vActual.size(), vExpected.size());
    for (std::size_t i = 0; i < vActual.size(); ++i)
    {
        // NaN never compares equal to itself, so EXPECT_EQ would fail on a correct result.
        if (std::isnan(vExpected[i]))
            EXPECT_TRUE(std::isnan(vActual[i])) << i;
        else
            EXPECT_EQ(vActual[i], vExpected[i]) << i;
    }
}
} // namespace

TEST(GTreeValueTest, DefaultIsTheNumberZero)
{
    const GTreeValue value;
    EXPECT_TRUE(value.m_bIsNumber);
    EXPECT_EQ(value.m_fNumber, 0.0);
    EXPECT_FALSE(value.m_bIsText);
    EXPECT_EQ(value.m_nSourceColumnID, 0u);
}

TEST(GTreeValueTest, NumbersAndListsPairElementByElement)
{
    const GTreeValue sum = GTreeValue(2.0) + GTreeValue(3.0);
    EXPECT_TRUE(sum.m_bIsNumber);
    EXPECT_EQ(sum.m_fNumber, 5.0);
    // Division by zero gives NaN, not the infinity of plain floating-point division; negative zero
    // counts as zero too.
    EXPECT_TRUE(std::isnan((GTreeValue(10.0) / GTreeValue(0.0)).m_fNumber));
    EXPECT_TRUE(std::isnan((GTreeValue(-1.0) / GTreeValue(-0.0)).m_fNumber));

    const GTreeValue difference = GTreeValue(2.0) - List({1, 2, 3});
    EXPECT_FALSE(difference.m_bIsNumber);
    ExpectNumbers(difference.m_vNumbers, {1, 0, -1});
    // The result has the length of the shorter list: 1/1 is 1, 2/0 is NaN, and the 3 has no
    // partner and is dropped.
    ExpectNumbers((List({1, 2, 3}) / List({1, 0})).m_vNumbers, {1, kNaN});
    ExpectNumbers((List({1, 2, 3}) * GTreeValue(2.0)).m_vNumbers, {2, 4, 6});
    // A NaN divisor is an ordinary quotient.
    ExpectNumbers((List({1}) / List({kNaN})).m_vNumbers, {kNaN});

    // A number paired with an empty list gives an empty list, not a number.
    const GTreeValue empty = GTreeValue(3.0) * List({});
    EXPECT_FALSE(empty.m_bIsNumber);
    EXPECT_TRUE(empty.m_vNumbers.empty());
}

TEST(GTreeValueTest, TextListsJoinOnAdditionAndCountAsEmptyOtherwise)
{
    const GTreeValue joined = Texts({L"a", L"b"}) + Texts({L"x"});
    EXPECT_TRUE(joined.m_bIsText);
    // Unlike number lists, text lists keep the longer length: "b" has no partner and passes
    // through unchanged.
    EXPECT_EQ(joined.m_vTexts, (std::vector<cppstring>{L"ax", L"b"}));
    EXPECT_EQ((Texts({L"a"}) + Texts({L"x", L"y"})).m_vTexts, (std::vector<cppstring>{L"ax", L"y"}));

    // Mixing text with a number gives an empty number list, even for addition.
    for (const GTreeValue& result : {Texts({L"a"}) - GTreeValue(1.0), Texts({L"a"}) * GTreeValue(1.0),
                                     Texts({L"a"}) / GTreeValue(1.0), Texts({L"a"}) + GTreeValue(1.0)})
    {
        EXPECT_FALSE(result.m_bIsNumber);
        EXPECT_FALSE(result.m_bIsText);
        EXPECT_TRUE(result.m_vNumbers.empty());
    }
}

TEST(GTreeValueTest, ResultsComeFromNoColumn)
{
    GTreeValue column = List({1, 2});
    // The operands share one source column, and the result still must not inherit its ID.
    column.m_nSourceColumnID = 12;
    for (const GTreeValue& result :
         {column + column, column - GTreeValue(1.0), column * column, column / column})
        EXPECT_EQ(result.m_nSourceColumnID, 0u);
}
