// The centre-of-mass dialog in its own window (under Xvfb): seven series scroll through its six rows and
// the user's edits reach the record at OK.
#include "Base/QBXResourceStrings.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/TallyscopeTest.h"
#include "Video/GCenterOfMassSettingsDlg.h"
#include "Video/SCenterOfMassSettings.h"

#include <gtest/gtest.h>

namespace
{
class MCCenterOfMassDlgTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // A skip raised in SetUp keeps the test body from running, so no dialog is opened without
        // a display.
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    }
};

TEST_F(MCCenterOfMassDlgTest, SevenSeriesScrollThroughSixRowsAndOKTakesTheEdits)
{
    SCenterOfMassSettings record;
    // The three lists run in parallel, one entry per series: A and B are chosen with masses 1 and
    // 2.
    record.m_vSeriesNames = {L"A", L"B", L"C", L"D", L"E", L"F", L"G"};
    record.m_vChosen = {true, true, false, false, false, false, false};
    record.m_vMasses = {1, 2, 0, 0, 0, 0, 0};
    record.m_sMassUnits = L"kg";
    record.m_sName = L"Center of Mass";
    ModalDriver::SSeen seen;
    // The script has to be in place before OSInvoke, which returns only once the dialog is closed.
    // Its steps run in order: the first three reads see the unscrolled rows, the next two the
    // scrolled ones, and pressing OK ends the dialog.
    ModalDriver::WhenNextModalWindowShows(
        {ModalDriver::Read("_check0"), ModalDriver::Read("_mass2"), ModalDriver::Read("_deleteButton"),
         ModalDriver::Scroll("_scroller", 1), ModalDriver::Read("_check5"), ModalDriver::Read("_units0"),
         ModalDriver::Type("_name", "Pair"), ModalDriver::Press("mOKButton")},
        &seen);
    EXPECT_TRUE(GCenterOfMassSettingsDlg::OSInvoke(&record));
    ASSERT_TRUE(seen.m_bWindowShown);
    EXPECT_TRUE(seen.m_vMissing.empty());
    EXPECT_EQ(seen.m_sTitle, GtkTest::Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_COMW_TITLE")));
    EXPECT_EQ(seen.m_Shown["_check0"], "A");
    EXPECT_EQ(seen.m_Shown["_mass2"], "(hidden)") << "an unchosen series shows no mass";
    EXPECT_EQ(seen.m_Shown["_deleteButton"], "(hidden)") << "a new centre of mass cannot be deleted";
    // After scrolling by one, row i shows series i + 1: row 5 shows index 6, "G", and row 0 shows
    // index 1, "B", which is chosen and so has its units visible.
    EXPECT_EQ(seen.m_Shown["_check5"], "G") << "one line down shows the seventh series in the last row";
    EXPECT_EQ(seen.m_Shown["_units0"], "kg") << "the first row now shows the chosen second series";
    EXPECT_EQ(record.m_sName, L"Pair");
    EXPECT_EQ(record.m_vChosen, (std::vector<bool>{true, true, false, false, false, false, false}));
}
} // namespace
