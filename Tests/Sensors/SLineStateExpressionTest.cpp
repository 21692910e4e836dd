#include "Sensors/SLineStateExpression.h"
#include "Base/GTextUtils.h"
#include "FileFormat/GFileIO.h"
#include "Support/TallyscopeTest.h"

#include <sstream>
#include <string>

namespace
{
class SLineStateExpressionTest : public TallyscopeTest
{
protected:
    // The element written to a file on disk; the file's text.
    std::wstring Save(SLineStateExpression& rule)
    {
        std::wostringstream out;
        rule.WriteToVODEStream(&out);
        WriteFileBytes(TempFile("lines.txt"), GTextUtils::ConvertUTF16WideStringToUTF8String(out.str()));
        return GTextUtils::ConvertUTF8StringToUTF16WideString(ReadFileBytes(TempFile("lines.txt")));
    }

    // A fresh rule of line 1 reads the element, as the control unit's source reads it.
    static SLineStateExpression Read(const std::wstring& sText)
    {
        std::wistringstream in(sText);
        GFileIO reader(&in, 0, L"lines");
        // Tests that store another line index, such as 3, can tell a value that was read from the
        // 1 given here.
        SLineStateExpression rule(1);
        // The element's own tag has to be taken off the reader before ReadFromFile. EXPECT stands
        // here because ASSERT works only in functions returning void.
        EXPECT_EQ(reader.GetNextTag(), kTagMBLSWBLineStateExpression);
        rule.ReadFromFile(reader);
        return rule;
    }
};

void ExpectSameExpression(const STriggerExpression& a, const STriggerExpression& b)
{
    EXPECT_EQ(a.m_nColumnID, b.m_nColumnID);
    EXPECT_EQ(a.m_nEquality, b.m_nEquality);
    EXPECT_EQ(a.m_bUseConstant, b.m_bUseConstant);
    EXPECT_EQ(a.m_sConstantName, b.m_sConstantName);
    // Exact equality is fair for the values used, 2.5 and -40.25, as both have exact binary forms.
    EXPECT_EQ(a.m_fValue, b.m_fValue);
}

struct SRuleCase
{
    // Becomes the last part of the test's name, so it must be unique and valid there.
    const char* name;
    int32_t nOperator;
    const wchar_t* pConstantName;
};

class RoundTripCases : public SLineStateExpressionTest, public ::testing::WithParamInterface<SRuleCase>
{
};

TEST_P(RoundTripCases, EveryFieldButTheLatchComesBack)
{
    const SRuleCase& c = GetParam();
    SLineStateExpression rule(3);
    rule.m_bEnabled = true;
    rule.m_nBooleanOperator = c.nOperator;
    rule.m_ExpressionOne.m_nColumnID = 17;
    rule.m_ExpressionOne.m_nEquality = STriggerExpression::kAtOrBelow;
    rule.m_ExpressionOne.m_bUseConstant = true;
    rule.m_ExpressionOne.m_sConstantName = c.pConstantName;
    rule.m_ExpressionOne.m_fValue = 2.5;
    rule.m_ExpressionTwo.m_nColumnID = 18;
    rule.m_ExpressionTwo.m_fValue = -40.25;
    rule.m_ExpressionTwo.m_sConstantName = L"limit";
    // Set so that the false found after reading shows the latch is not kept in the element.
    rule.m_bLatch = true;

    const std::wstring sText = Save(rule);
    const SLineStateExpression read = Read(sText);

    EXPECT_TRUE(read.m_bEnabled);
    EXPECT_EQ(read.m_nBooleanOperator, c.nOperator);
    EXPECT_EQ(read.m_nLineIndex, 3u);
    EXPECT_FALSE(read.m_bLatch);
    ExpectSameExpression(read.m_ExpressionOne, rule.m_ExpressionOne);
    ExpectSameExpression(read.m_ExpressionTwo, rule.m_ExpressionTwo);
    // Unescaped, the name <&> would stand in the text as ><&><. Its absence, with the equal names
    // above, shows that it is escaped on writing and restored on reading.
    EXPECT_EQ(sText.find(L">" + std::wstring(c.pConstantName) + L"<"), std::wstring::npos) << "escaped";
}

INSTANTIATE_TEST_SUITE_P(Rules, RoundTripCases,
                         ::testing::Values(SRuleCase{"UntilWithMarkupInTheConstantName", 2, L"<&>"},
                                           SRuleCase{"AloneStillKeepsExpressionTwo", 0, L"a < b & c > d"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SLineStateExpressionTest, WritesItsChildrenInOrderAndNothingWhenNotWritten)
{
    SLineStateExpression rule(2);
    const std::wstring sText = Save(rule);
    // Values are given with the brackets around them, so >0< matches 0 alone and not 0.5 or 10.
    const std::wstring sOrder[] = {L"<MBLSWBLineStateExpression>",   L"<MBLSWBLineEnabled>0<",
                                   L"<MBLSWBTriggerExpressionOne>",  L"<MBLSWBColumnID>0<",
                                   L"<MBLSWBEqualityExpression>0<",  L"<MBLSWBUseConstant>0<",
                                   L"<MBLSWBConstantName></",        L"<MBLSWBValue>0<",
                                   L"</MBLSWBTriggerExpressionOne>", L"<MBLSWBBooleanOperator>0<",
                                   L"<MBLSWBTriggerExpressionTwo>",  L"</MBLSWBTriggerExpressionTwo>",
                                   L"<MBLSWBLineIndex>2<",           L"</MBLSWBLineStateExpression>"};
    std::size_t nPos = 0;
    for (const std::wstring& sPart : sOrder)
    {
        const std::size_t nFound = sText.find(sPart, nPos);
        ASSERT_NE(nFound, std::wstring::npos) << GTextUtils::ConvertUTF16WideStringToUTF8String(sPart);
        // The next search starts where this part was found. No two parts can match at the same
        // place, so each must begin after the one before it.
        nPos = nFound;
    }

    rule.m_bWriteFlag = false;
    // This writes the same file again, so the empty text also needs the first save's content to be
    // replaced.
    EXPECT_EQ(Save(rule), L"");
}

TEST_F(SLineStateExpressionTest, ReadsOnlyOneAsEnabledAndPassesOverWhatItDoesNotKnow)
{
    // The unknown element holds a known tag with 99, and the expression's own column is 7: what
    // stands inside an unknown element must not end up in the rule.
    const SLineStateExpression read = Read(L"<MBLSWBLineStateExpression>\n"
                                           L"<MBLSWBLineEnabled>2</MBLSWBLineEnabled>\n"
                                           L"<MBLSWBTriggerExpressionOne>\n"
                                           L"<MBLSWBFutureSetting>\n<MBLSWBColumnID>99</MBLSWBColumnID>\n"
                                           L"</MBLSWBFutureSetting>\n"
                                           L"<MBLSWBColumnID>7</MBLSWBColumnID>\n"
                                           L"</MBLSWBTriggerExpressionOne>\n"
                                           L"<MBLSWBFutureValue>1</MBLSWBFutureValue>\n"
                                           L"<MBLSWBBooleanOperator>3</MBLSWBBooleanOperator>\n"
                                           L"</MBLSWBLineStateExpression>\n");
    // The text says 2, which a test for non-zero would take as enabled.
    EXPECT_FALSE(read.m_bEnabled);
    EXPECT_EQ(read.m_ExpressionOne.m_nColumnID, 7u);
    EXPECT_EQ(read.m_nBooleanOperator, 3);
    EXPECT_EQ(read.m_nLineIndex, 1u) << "a missing child leaves the field as made";
}
} // namespace
