/*
 * Tests how a message text is split into a headline and further information, and how the two
 * message boxes use it. BreakTextIntoMessageAndInfo is run over a table of texts, one test per
 * row. MessageBox and YesNo are then called with a recorder in place of the real alert, which
 * shows the parts and buttons they pass on and supplies the user's answer.
 */
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/TestRecorders.h"
#include "Support/Base/BaseTest.h"

#include <gtest/gtest.h>

namespace
{
std::string Narrow(const cppstring& s)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(s);
}
} // namespace

// One text and the two parts expected from it. An empty pInfo means the whole text stays in the
// headline.
struct SSplitCase
{
    const wchar_t* pText;
    const char* pHeadline;
    const char* pInfo;
};

class BreakTextIntoMessageAndInfoTest : public testing::TestWithParam<SSplitCase>
{
};

TEST_P(BreakTextIntoMessageAndInfoTest, SplitsAfterTheFirstSentenceEnd)
{
    const SSplitCase& testCase = GetParam();
    // Both outputs start with old text, so a row that expects an empty part also proves that the
    // part was cleared.
    cppstring sHeadline = L"old";
    cppstring sInfo = L"old";
    BreakTextIntoMessageAndInfo(testCase.pText, sHeadline, sInfo);
    EXPECT_EQ(Narrow(sHeadline), testCase.pHeadline);
    EXPECT_EQ(Narrow(sInfo), testCase.pInfo);
}

// The blank at the split is dropped, but of two blanks one stays with the headline, as in "One.
// Two". "Use e.g. a comma" and "Wait... then go" stay whole although a full stop and a blank occur
// in them. The lower-case letter after it is not the reason, since "a. x" does split. The row with
// five line breaks, "\r\n" counting as two, still splits, and one more keeps the text whole.
INSTANTIATE_TEST_SUITE_P(
    Texts, BreakTextIntoMessageAndInfoTest,
    testing::Values(
        SSplitCase{L"File saved. It can be opened later.", "File saved.", "It can be opened later."},
        SSplitCase{L"Delete the run? This cannot be undone.", "Delete the run?", "This cannot be undone."},
        SSplitCase{L"Use e.g. a comma", "Use e.g. a comma", ""}, SSplitCase{L"Done.", "Done.", ""},
        SSplitCase{L"Done. ", "Done.", ""}, SSplitCase{L"One.  Two", "One. ", "Two"},
        SSplitCase{L"Why? Because.", "Why?", "Because."}, SSplitCase{L". x", ".", "x"},
        SSplitCase{L"a. x", "a.", "x"}, SSplitCase{L"Wait... then go", "Wait... then go", ""},
        SSplitCase{L"", "", ""}, SSplitCase{L"A. 1\n2\n3\r\n4\n5", "A.", "1\n2\n3\r\n4\n5"},
        // Whichever of the sentence end and "? " comes first splits.
        SSplitCase{L"Why? Yes. No", "Why?", "Yes. No"}, SSplitCase{L"Yes. Why? No", "Yes.", "Why? No"},
        SSplitCase{L"Why?No", "Why?No", ""}, SSplitCase{L"Why? ", "Why?", ""},
        SSplitCase{L"a.b.", "a.b.", ""}, SSplitCase{L"Done.\tNext", "Done.", "Next"},
        // Six line breaks ("\r\n" counts twice): shown whole.
        SSplitCase{L"A. 1\n2\n3\r\n4\n5\n", "A. 1\n2\n3\r\n4\n5\n", ""}));

class GUtilsMessageBoxTest : public BaseTest
{
};

TEST_F(GUtilsMessageBoxTest, MessageBoxShowsHeadlineInfoAndOneOKButton)
{
    StAlertRecorder alerts;
    GUtils::MessageBox(L"File saved. It can be opened later.");
    ASSERT_EQ(alerts.m_vAlerts.size(), 1u);
    const SAlertRequest& alert = alerts.m_vAlerts[0];
    EXPECT_EQ(Narrow(alert.m_sMessage), "File saved.");
    EXPECT_EQ(Narrow(alert.m_sInformation), "It can be opened later.");
    ASSERT_EQ(alert.m_vButtons.size(), 1u);
    EXPECT_EQ(Narrow(alert.m_vButtons[0]), "OK");
}

TEST_F(GUtilsMessageBoxTest, YesNoIsFalseOnlyForTheSecondButton)
{
    for (const int nAnswer : {0, 1})
    {
        // A new recorder for each answer keeps the count of alerts at one. The answer is the
        // button's index: 0, "Yes", must give true and 1, "No", must give false.
        StAlertRecorder alerts(nAnswer);
        EXPECT_EQ(GUtils::YesNo(L"Delete the run? This cannot be undone."), nAnswer == 0);
        ASSERT_EQ(alerts.m_vAlerts.size(), 1u);
        ASSERT_EQ(alerts.m_vAlerts[0].m_vButtons.size(), 2u);
        EXPECT_EQ(Narrow(alerts.m_vAlerts[0].m_vButtons[0]), "Yes");
        EXPECT_EQ(Narrow(alerts.m_vAlerts[0].m_vButtons[1]), "No");
    }
}
