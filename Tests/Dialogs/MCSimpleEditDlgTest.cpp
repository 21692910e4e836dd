// The one-line entry dialog in its window: the title and text it is given, the text back at OK only.
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SSimpleEdit.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Puts one record through the modal entry dialog once per case and compares the answer, the title
// and the text left in the record. Each case holds the actions to play, the expected return value
// and the expected text. The actions are queued before the dialog function is called, because it
// returns only when OK or Cancel has ended the run.
struct SEditCase
{
    const char* m_pName;
    std::vector<ModalDriver::SAction> m_vActions;
    bool m_bAnswer;
    cppstring m_sText;
};

class MCSimpleEditDlgTest : public TallyscopeTest, public ::testing::WithParamInterface<SEditCase>
{
};

TEST_P(MCSimpleEditDlgTest, ShowsTheTitleAndTextAndGivesTheTextBackOnlyAtOK)
{
    if (!GtkTest::OpenDisplay())
        GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    SSimpleEdit record{L"Rename the File", L"run1.txt"};
    // Reads the field before the case's own actions, so a missing field shows up in m_vMissing.
    std::vector<ModalDriver::SAction> vActions = {ModalDriver::Read("mEditField")};
    vActions.insert(vActions.end(), GetParam().m_vActions.begin(), GetParam().m_vActions.end());
    ModalDriver::SSeen seen;
    ModalDriver::WhenNextModalWindowShows(vActions, &seen);
    EXPECT_EQ(GDialogs::OSSimpleEditDialog(&record), GetParam().m_bAnswer);
    ASSERT_TRUE(seen.m_bWindowShown);
    EXPECT_TRUE(seen.m_vMissing.empty());
    EXPECT_EQ(seen.m_sTitle, "Rename the File");
    EXPECT_EQ(record.m_sText, GetParam().m_sText);
    EXPECT_EQ(record.m_sTitle, L"Rename the File");
}

// Both OK and Cancel type the same new text, so only the button explains the different result. In
// Unicode, the UTF-8 bytes C3 A9 must come back as the single character U+00E9.
INSTANTIATE_TEST_SUITE_P(
    Cases, MCSimpleEditDlgTest,
    ::testing::Values(
        SEditCase{"OK",
                  {ModalDriver::Type("mEditField", "run 2.txt"), ModalDriver::Press("mOKButton")},
                  true,
                  L"run 2.txt"},
        SEditCase{"Cancel",
                  {ModalDriver::Type("mEditField", "run 2.txt"), ModalDriver::Press("mCancelButton")},
                  false,
                  L"run1.txt"},
        SEditCase{"Unicode",
                  {ModalDriver::Type("mEditField", "\xc3\xa9t\xc3\xa9"), ModalDriver::Press("mOKButton")},
                  true,
                  L"\u00e9t\u00e9"}),
    [](const ::testing::TestParamInfo<SEditCase>& info) { return std::string(info.param.m_pName); });
} // namespace
