/*
 * Drives the point series menu and the center of mass dialog of an analysis without showing a
 * window. Answers for the dialogs are queued in m_Host with Script before the menu choice or
 * direct call that opens them, and are used up in that order. The tests then check the series,
 * linkages, world columns and undo stack that result. Menu positions depend on how many series and
 * linkages exist, so the expected item numbers have to be worked out from the layout of the menu.
 */
#include "Base/TestRecorders.h"
#include "Support/StDialogHost.h"
#include "Video/CenterOfMassDlgKinds.h"
#include "Video/VAPointSeriesLinkage.h"
#include "Video/VideoAnalysisTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using H = StDialogHost;

class VideoAnalysisMenuTest : public VideoAnalysisTest
{
protected:
    void SetUp() override
    {
        VideoAnalysisTest::SetUp();
        // The host must know these dialogs before a test opens one. The base class is set up
        // first.
        SetCenterOfMassDlgKinds(m_Host);
    }
    GVideoAnalysis* MakeWithSeries(std::size_t nSeries)
    {
        GVideoAnalysis* p = MakeAnalysis();
        for (std::size_t i = 0; i < nSeries; ++i)
        {
            // Adding comes before clicking, so each click lands in the series just made. Newly
            // added series become the active one, which is why several tests set the active index
            // back to 0.
            p->AddVAPointSeries();
            ClickAt(1.0, static_cast<double>(i), 1);
        }
        return p;
    }
    // Counts the columns of the whole data world, so columns made or removed by a linkage show up
    // as a difference.
    std::size_t NumColumns() const { return World()->GetColumnIDs().size(); }
    StAlertRecorder m_Alerts{1};
    StDialogHost m_Host;
};

TEST_F(VideoAnalysisMenuTest, TheMenuListsSeriesAndLinkages)
{
    GVideoAnalysis* p = MakeWithSeries(1);
    int32_t nActive = -1;
    EXPECT_EQ(p->GetPointSeriesMenuStrings(&nActive), (std::vector<cppstring>{L"Add Point Series", L"-", L"X and Y"}));
    // The series follow two entries here, the add command and a separator, so series 0 is item 2.
    // With two or more series the center of mass command comes in between and series 0 moves to
    // item 3.
    EXPECT_EQ(nActive, 2);
    p->AddVAPointSeries();
    p->m_nActiveSeries = 0;
    auto* pLinkage = new VAPointSeriesLinkage(p);
    pLinkage->m_sName = L"Pair";
    p->m_vLinkages.push_back(pLinkage);
    pLinkage->AddInputSeries(StdIDXYPair{Series(0).m_nXColumnID, Series(0).m_nYColumnID}, 1);
    pLinkage->AddInputSeries(StdIDXYPair{Series(1).m_nXColumnID, Series(1).m_nYColumnID}, 1);
    pLinkage->UpdateOrCreateResultSeries();
    // The linkage has result columns by now, but they are not offered as a point series. It
    // appears through its own edit entry after a second separator.
    EXPECT_EQ(p->GetPointSeriesMenuStrings(&nActive),
              (std::vector<cppstring>{L"Add Point Series", L"Add Center of Mass\u2026", L"-", L"X and Y",
                                      L"X 2 and Y 2", L"-", L"Edit Pair\u2026"}));
    EXPECT_EQ(nActive, 3);
}

// One menu choice with the state expected after it. The active index starts at 0, so an unchanged
// 0 means that the choice did not switch series.
struct SMenuCase
{
    const char* m_pName;
    std::size_t m_nSeries;
    int32_t m_nItem;
    std::size_t m_nSeriesAfter;
    uint64_t m_nActiveAfter;
    std::size_t m_nDialogs;
};

class VideoAnalysisMenuItemTest : public VideoAnalysisMenuTest, public testing::WithParamInterface<SMenuCase>
{
};

TEST_P(VideoAnalysisMenuItemTest, AChoiceActsAndSetsTheAddPointMode)
{
    const SMenuCase& c = GetParam();
    GVideoAnalysis* p = MakeWithSeries(c.m_nSeries);
    p->m_nActiveSeries = 0;
    EXPECT_TRUE(p->HandlePointSeriesMenuSelection(c.m_nItem));
    EXPECT_EQ(p->m_eMode, kVAModeAddPoint);
    EXPECT_EQ(p->m_vPointSeries.size(), c.m_nSeriesAfter);
    EXPECT_EQ(p->m_nActiveSeries, c.m_nActiveAfter);
    EXPECT_EQ(m_Host.m_vShown.size(), c.m_nDialogs);
}

// With three series the items are 0 add series, 1 center of mass, 2 separator and 3 to 5 the
// series. Item 5 therefore selects index 5 - 3 = 2, and item 6 lies past the last series.
INSTANTIATE_TEST_SUITE_P(
    Items, VideoAnalysisMenuItemTest,
    testing::Values(SMenuCase{"AddSeries", 1, 0, 2, 1, 0},
                    // With one series item 1 is the separator and only sets the mode.
                    SMenuCase{"OneSeriesSeparator", 1, 1, 1, 0, 0}, SMenuCase{"OneSeriesFirst", 1, 2, 1, 0, 0},
                    SMenuCase{"SeveralOpenTheDialog", 3, 1, 3, 0, 1},
                    SMenuCase{"SeveralSeparator", 3, 2, 3, 0, 0}, SMenuCase{"SeveralThird", 3, 5, 3, 2, 0},
                    SMenuCase{"SeparatorAfterSeries", 3, 6, 3, 0, 0}),
    [](const testing::TestParamInfo<SMenuCase>& info) { return info.param.m_pName; });

TEST_F(VideoAnalysisMenuTest, ADialogAddsAndEditsALinkageWithUniqueNames)
{
    GVideoAnalysis* p = MakeWithSeries(3);
    // The first: every series at mass 1; the second: the first two only.
    m_Host.Script({H::OK()});
    // The click unticks the third series, leaving two inputs, and the first gets mass 2. Both
    // scripts are queued before the two menu choices that use them.
    m_Host.Script({H::Click("_check2"), H::Type("_mass0", L"2"), H::OK()});
    p->HandlePointSeriesMenuSelection(1);
    p->HandlePointSeriesMenuSelection(1);
    ASSERT_FALSE(Brain()->m_UndoStack.empty());
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel, L"Add Center of Mass");
    ASSERT_EQ(p->m_vLinkages.size(), 2u);
    EXPECT_EQ(p->m_vLinkages[0]->m_sName, L"Center of Mass");
    EXPECT_EQ(p->m_vLinkages[0]->m_sShortName, L"COM");
    EXPECT_EQ(p->m_vLinkages[0]->m_sMassUnits, L"kg");
    EXPECT_EQ(p->m_vLinkages[0]->m_nNumPlaces, 3u);
    EXPECT_EQ(p->m_vLinkages[0]->m_vInputs.size(), 3u);
    EXPECT_EQ(p->m_vLinkages[1]->m_sName, L"Center of Mass 2");
    EXPECT_EQ(p->m_vLinkages[1]->m_sShortName, L"COM 2");
    ASSERT_EQ(p->m_vLinkages[1]->m_vInputs.size(), 2u);
    EXPECT_EQ(p->m_vLinkages[1]->m_vInputs[0].m_vCoefficients, std::vector<double>{2});
    EXPECT_NE(p->m_vLinkages[1]->ResultXColumn(), nullptr);

    // Editing: the dialog shows the linkage; a rename to another's name is made unique, no columns are made.
    const std::size_t nColumns = NumColumns();
    m_Host.Script({H::Type("_name", L"Mine"), H::OK()});
    p->EditCenterOfMassLinkage(0);
    EXPECT_EQ(p->m_vLinkages[0]->m_sName, L"Mine");
    // The checks run before the typing and clicking, so they see the dialog as it was filled from
    // the linkage: third series unticked and mass 2 shown with three decimal places.
    m_Host.Script({H::Call(
                       [](GHeadlessControlStore& c)
                       {
                           EXPECT_FALSE(c.Control("_deleteButton")->m_bHidden);
                           EXPECT_EQ(c.Control("_check2")->m_nState, 0);
                           EXPECT_EQ(c.Control("_mass0")->m_sText, L"2.000");
                       }),
                   H::Type("_name", L"Mine"), H::Click("_check2"), H::OK()});
    // Three entries before the series, three series and one separator take up items 0 to 6. The
    // first linkage is then item 7 and the second, wanted here, item 8.
    const int32_t nEditItem = 3 + 3 + 1 + 1;
    p->HandlePointSeriesMenuSelection(nEditItem);
    EXPECT_EQ(p->m_vLinkages[1]->m_sName, L"Mine 2");
    EXPECT_EQ(p->m_vLinkages[1]->m_vInputs.size(), 3u);
    // Going from two inputs to three reuses the existing result columns.
    EXPECT_EQ(NumColumns(), nColumns);
    // Keeping its own name leaves it as it is.
    m_Host.Script({H::OK()});
    // The linkage being edited must not count as a clash with itself, or the name would become
    // "Mine 2" on every confirmation.
    p->EditCenterOfMassLinkage(0);
    EXPECT_EQ(p->m_vLinkages[0]->m_sName, L"Mine");

    // A cancelled dialog changes nothing; a confirmed delete removes the linkage and its columns.
    m_Host.Script({H::Click("_check0"), H::Cancel()});
    p->EditCenterOfMassLinkage(1);
    EXPECT_EQ(p->m_vLinkages[1]->m_vInputs.size(), 3u);
    m_Host.Script({H::Click("_deleteButton")});
    p->EditCenterOfMassLinkage(1);
    ASSERT_EQ(p->m_vLinkages.size(), 1u);
    EXPECT_EQ(p->m_vLinkages[0]->m_sName, L"Mine");
    // A linkage has four result columns: x, y and the derivative of each.
    EXPECT_EQ(NumColumns(), nColumns - 4);
    // One linkage is left, so index 1 is out of range and ends the process. Callers must pass a
    // valid index.
    EXPECT_DEATH(p->EditCenterOfMassLinkage(1), "");
}

TEST_F(VideoAnalysisMenuTest, ACancelledNewLinkageChangesNothing)
{
    GVideoAnalysis* p = MakeWithSeries(2);
    const std::size_t nColumns = NumColumns();
    m_Host.Script({H::Cancel()});
    p->AddCenterOfMassLinkage();
    EXPECT_TRUE(p->m_vLinkages.empty());
    EXPECT_EQ(NumColumns(), nColumns);
    ASSERT_FALSE(Brain()->m_UndoStack.empty());
    // The newest undo entry still comes from the clicks in MakeWithSeries, so the cancelled dialog
    // left none behind.
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel, L"Add Point");
}
} // namespace
