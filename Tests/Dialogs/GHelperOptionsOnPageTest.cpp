// Helpers on a page edited together through their option dialogs, the dialogs played on headless controls.
#include "GraphHelpers/GUIHelper.h"
#include "HelperOptionsTestSupport.h"
#include "Pages/GPage.h"
#include "Pages/PageTestSupport.h"

namespace
{
using H = StDialogHost;

// Exercises the path from the page's selection through one dialog and back to several helpers.
// Where the helpers differ, the dialog shows no choice, and after OK only a setting the user chose
// is written to all of them.
class GHelperOptionsOnPageTest : public PageFixture<GPage>
{
protected:
    // Creates the helpers already selected, since EditSelectedObjectsOfType works on the selection
    // and not on a list passed to it.
    std::vector<GUIHelper*> Make(EStdObjectType eType, std::size_t nCount)
    {
        std::vector<GUIHelper*> v;
        for (std::size_t i = 0; i < nCount; ++i)
        {
            v.push_back(Create<GUIHelper>(eType));
            v.back()->m_bSelected = true;
        }
        return v;
    }
    StDialogHost m_Host;
    StHelperOutletKinds m_Kinds{m_Host};
};

// Index 1 of the precision pop-up is 2, not 1 or 3, because the helpers count significant figures
// and that list begins at 1.
TEST_F(GHelperOptionsOnPageTest, StatisticsHelpersOfDifferentPrecisionsKeepTheirOwnUnlessOneIsChosen)
{
    const struct
    {
        const char* m_pName;
        std::vector<H::SStep> m_vSteps;
        // The precision expected for each helper, in the order of creation.
        std::vector<int32_t> m_vAfter;
    } cases[] = {
        {"left alone", {H::OK()}, {3, 3, 5}},
        {"an entry chosen", {H::Select("mStatsDisplayedPrecision", 1), H::OK()}, {2, 2, 2}},
        {"cancelled", {H::Select("mStatsDisplayedPrecision", 1), H::Cancel()}, {3, 3, 5}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        std::vector<GUIHelper*> vStats = Make(kStdObjectTypePageHelperDataStatistics, 3);
        const int32_t vBefore[] = {3, 3, 5};
        for (std::size_t i = 0; i < 3; ++i)
        {
            // The options are read, changed in one field and written back, so that the helpers
            // differ in nothing but the precision.
            SGUIHelperDataStatisticsDlgOptions o = vStats[i]->GetSGUIHelperDataStatisticsDlgOptions();
            o.m_nPrecision = vBefore[i];
            vStats[i]->SetSGUIHelperDataStatisticsDlgOptions(o);
        }
        // Played first in every case: with 3, 3 and 5 there is no common precision, so nothing is
        // selected.
        std::vector<H::SStep> vSteps = {
            H::Call([](GHeadlessControlStore& s)
                    { EXPECT_EQ(Ctl(s, "mStatsDisplayedPrecision").IndexOfSelectedItem(), -1); })};
        vSteps.insert(vSteps.end(), c.m_vSteps.begin(), c.m_vSteps.end());
        m_Host.Script(vSteps);
        // Taken after the helpers are set up, so that only the edit itself is counted.
        const std::size_t nSteps = Brain()->m_UndoStack.size();
        Page()->EditSelectedObjectsOfType(kStdObjectTypePageHelperDataStatistics, false, false);
        for (std::size_t i = 0; i < 3; ++i)
        {
            const SGUIHelperDataStatisticsDlgOptions o = vStats[i]->GetSGUIHelperDataStatisticsDlgOptions();
            EXPECT_EQ(o.m_nPrecision, c.m_vAfter[i]) << i;
            EXPECT_FALSE(o.m_bDecimalPlaces) << "the style they share stays";
        }
        // OK adds a single undo step for all three helpers, even when nothing was chosen, and
        // Cancel adds none. The last step of a case must therefore be its OK or Cancel.
        EXPECT_EQ(Brain()->m_UndoStack.size(),
                  nSteps + (c.m_vSteps.back().m_eKind == H::SStep::EKind::kOK ? 1 : 0));
        // Helpers left over from this case would still be selected and would be edited along with
        // those of the next.
        for (GUIHelper* p : vStats)
            GStdObject::DeleteObject(Page(), p->GetID());
    }
}

// Shared and differing settings in one record: the common font is shown and survives, while sizes
// 10 and 14 leave the size pop-up without a selection.
TEST_F(GHelperOptionsOnPageTest, LegendsOfDifferentSizesGetTheSizeChosenAndKeepTheFontTheyShare)
{
    const cppstring sFont = SystemFonts().front();
    std::vector<GUIHelper*> vLegends = Make(kStdObjectTypePageHelperLegend, 2);
    for (std::size_t i = 0; i < 2; ++i)
    {
        SGUIHelperLegendDlgOptions o;
        o.m_sFontName = sFont;
        o.m_nFontSize = i == 0 ? 10 : 14;
        vLegends[i]->SetSGUIHelperLegendDlgOptions(o);
    }
    m_Host.Script({H::Call(
                       [&](GHeadlessControlStore& s)
                       {
                           EXPECT_EQ(Ctl(s, "mLegendOptionsFont").TitleOfSelectedItem(), sFont);
                           EXPECT_EQ(Ctl(s, "mLegendOptionsSize").IndexOfSelectedItem(), -1);
                       }),
                   H::OK()});
    Page()->EditSelectedObjectsOfType(kStdObjectTypePageHelperLegend, false, false);
    // OK with no size selected must not level the sizes, and the second edit below relies on them
    // still being different.
    EXPECT_EQ(vLegends[0]->GetSGUIHelperLegendDlgOptions().m_nFontSize, 10);
    EXPECT_EQ(vLegends[1]->GetSGUIHelperLegendDlgOptions().m_nFontSize, 14);

    // Index 6 of the size list is 16, a size neither legend had, so both must change for the
    // checks to pass.
    m_Host.Script({H::Select("mLegendOptionsSize", 6), H::OK()});
    Page()->EditSelectedObjectsOfType(kStdObjectTypePageHelperLegend, false, false);
    for (GUIHelper* p : vLegends)
    {
        EXPECT_EQ(p->GetSGUIHelperLegendDlgOptions().m_nFontSize, 16);
        EXPECT_EQ(p->GetSGUIHelperLegendDlgOptions().m_sFontName, sFont);
    }
}
} // namespace
