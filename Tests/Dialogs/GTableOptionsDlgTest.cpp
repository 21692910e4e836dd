// The table options dialog on headless controls: the columns checked in the data browser, tables that
// differ keeping their own columns and styles until touched, columns deleted meanwhile, the empty-table
// question, the table's own order kept, a browser that cannot answer, the font and its size.
#include "Dialogs/GTableOptionsDlg.h"

#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GMeterOptionsOutlets.h"
#include "MeterOptionsTestSupport.h"
#include "Pages/GFontSpec.h"
#include "Platform/Data/MCDataBrowserSource.h"
#include "TablesMeters/GUITable.h"
#include "TablesMeters/SGUITableDlgOptions.h"

namespace
{
using Record = SGUITableDlgOptions;

// Adds a second data set, holding the single column X, to the set the base fixture already has, so
// a case can take its columns from one set or from both. The base SetUp runs first, before AddSet
// and AddColumn are called.
class GTableOptionsDlgTest : public MeterOptionsTest
{
protected:
    void SetUp() override
    {
        MeterOptionsTest::SetUp();
        m_pSecond = AddSet(L"Second");
        m_pX = AddColumn(m_pSecond, L"X", {1, 2});
    }
    GHeadlessControl& Browser() { return Control(IDC_TABLE_OPTIONS_DATA_BROWSER_LB); }
    std::vector<uint64_t> Expanded() { return Browser().DataBrowserSource().expandedItemIDs(); }
    // Builds a step rather than acting at once: the check happens when the script reaches it, with
    // the dialog open. The IDs are captured by value because the step outlives this call. The list
    // replaces what is checked, so Check({}) unchecks every column.
    H::SStep Check(std::vector<uint64_t> vIDs)
    {
        return H::Call([this, vIDs](GHeadlessControlStore&) { Browser().SetCheckedItemIDs(vIDs); });
    }
    // One table's record showing the columns, every value known.
    static Record OneTable(std::vector<uint64_t> vIDs)
    {
        // Starting from the table's defaults gives the record a font and size that pass on OK, so
        // a case only has to set what it is about.
        Record r = GUITable::GetDefaultSGUITableDlgOptions();
        r.m_vDataIDs = std::move(vIDs);
        return r;
    }
    // The steps are queued before the dialog opens, because the call returns only once a step has
    // closed it. The list therefore has to end in an OK that is accepted, which gives true, or in
    // a Cancel, which gives false.
    bool Run(Record* pRecord, std::vector<H::SStep> vSteps)
    {
        m_Host.Script(std::move(vSteps));
        return GDialogs::OSTableOptionsDialog(pRecord);
    }
    uint64_t ID(const GStdObject* p) const { return p->GetID(); }

    GDataSet* m_pSecond = nullptr;
    GColumn* m_pX = nullptr;
};

TEST_F(GTableOptionsDlgTest, TheBrowserChecksTheShownColumnsAndExpandsTheirDataSets)
{
    // m_bKnown false stands for tables whose columns differ. With checked columns, only the data
    // sets holding them are expanded; with nothing checked, known or not, both sets are expanded
    // so the user has columns to pick from.
    const struct
    {
        const char* m_pName;
        bool m_bKnown;
        std::vector<uint64_t> m_vIDs;
        std::vector<uint64_t> m_vChecked;
        std::vector<uint64_t> m_vExpanded;
    } cases[] = {
        {"one column", true, {ID(m_pX)}, {ID(m_pX)}, {ID(m_pSecond)}},
        {"columns of both sets",
         true,
         {ID(m_pTime), ID(m_pX)},
         {ID(m_pTime), ID(m_pX)},
         {ID(m_pSet), ID(m_pSecond)}},
        {"tables that differ", false, {}, {}, {ID(m_pSet), ID(m_pSecond)}},
        {"no column", true, {}, {}, {ID(m_pSet), ID(m_pSecond)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        Record r = OneTable(c.m_vIDs);
        r.m_bDataIDsKnown = c.m_bKnown;
        ASSERT_FALSE(Run(&r, {H::Call(
                                  [&](GHeadlessControlStore&)
                                  {
                                      // The top level lists both data sets in every case; the
                                      // record decides only the checks and the expansion.
                                      EXPECT_EQ(Listed(IDC_TABLE_OPTIONS_DATA_BROWSER_LB),
                                                (std::vector<uint64_t>{ID(m_pSet), ID(m_pSecond)}));
                                      EXPECT_EQ(Browser().CheckedItemIDs(), c.m_vChecked);
                                      EXPECT_EQ(Expanded(), c.m_vExpanded);
                                  }),
                              H::Cancel()}));
    }
}

TEST_F(GTableOptionsDlgTest, AColumnDeletedMeanwhileIsNeitherCheckedNorExpanded)
{
    // The column goes into the second set, whose other column X is not in the record. If the dead
    // ID still counted, that set would be expanded too.
    GColumn* pGone = AddColumn(m_pSecond, L"Gone", {1});
    Record r = OneTable({ID(pGone), ID(m_pTime)});
    // The record took the column's ID before this deletion, so it now names an object that no
    // longer exists. pGone is not used after this line.
    GStdObject::DeleteObject(m_pSecond, ID(pGone));
    ASSERT_TRUE(Run(&r, {H::Call(
                             [&](GHeadlessControlStore&)
                             {
                                 EXPECT_EQ(Browser().CheckedItemIDs(), std::vector<uint64_t>{ID(m_pTime)});
                                 EXPECT_EQ(Expanded(), std::vector<uint64_t>{ID(m_pSet)});
                             }),
                         H::OK()}));
    // OK writes back the columns the browser could check, so the dead ID drops out: {Gone, Time}
    // becomes {Time}.
    EXPECT_EQ(r.m_vDataIDs, std::vector<uint64_t>{ID(m_pTime)});
}

TEST_F(GTableOptionsDlgTest, TablesThatDifferKeepTheirOwnUntilTouched)
{
    // These two tables go through the page's own edit call instead of Run, which also covers
    // merging two tables into one record and applying the result to each.
    std::vector<GUITable*> vTables = Make<GUITable>(kStdObjectTypePageTable, 2);
    vTables[0]->SetColumnIDList({ID(m_pTime), ID(m_pTemperature)}, true);
    vTables[1]->SetColumnIDList({ID(m_pX)}, true);
    // Each value is set to the opposite of the first table's, so the two differ whatever the
    // defaults are.
    vTables[1]->m_fontSpec.m_Styles.m_bBold = !vTables[0]->m_fontSpec.m_Styles.m_bBold;
    vTables[1]->m_bAddNewData = !vTables[0]->m_bAddNewData;
    const Record before[] = {vTables[0]->GetSGUITableDlgOptions(), vTables[1]->GetSGUITableDlgOptions()};

    m_Host.Script({H::Call(
                       [&](GHeadlessControlStore&)
                       {
                           // An empty list of checks here means "no common answer", not "no
                           // columns". That is why OK must neither ask the empty-table question
                           // nor clear the lists.
                           EXPECT_TRUE(Browser().CheckedItemIDs().empty());
                           EXPECT_EQ(Expanded(), (std::vector<uint64_t>{ID(m_pSet), ID(m_pSecond)}));
                           EXPECT_EQ(State(IDC_TABLE_OPTIONS_BOLD_CB), GControlPeer::kStateMixed);
                           EXPECT_EQ(State(IDC_TABLE_OPTIONS_ADD_NEW_DATA_CB), GControlPeer::kStateMixed);
                       }),
                   H::OK()});
    ASSERT_TRUE(Page()->EditTableOptions(Objects(vTables))) << testing::PrintToString(Alerts());
    ASSERT_EQ(m_Host.m_vShown, std::vector<std::string>{"TableOptionsDlg"});
    EXPECT_TRUE(Alerts().empty()) << "nothing checked is no empty table";
    // The two are compared with their own earlier records, not with each other: an untouched OK
    // must leave one table with Time and Temperature and the other with X.
    for (std::size_t n = 0; n < 2; ++n)
    {
        SCOPED_TRACE(n);
        const Record now = vTables[n]->GetSGUITableDlgOptions();
        EXPECT_EQ(now.m_vDataIDs, before[n].m_vDataIDs);
        EXPECT_EQ(now.m_bBold, before[n].m_bBold);
        EXPECT_EQ(now.m_bAddNewData, before[n].m_bAddNewData);
    }

    // Checking one column gives every table that column; a click settles a mixed box for all.
    const int32_t n14 = GFontSpec::GetFontSizeIndex(14);
    // The size pop-up is chosen by row, so the row of size 14 is looked up first. Add-new-data is
    // left out of the steps on purpose, for the last check of this test.
    m_Host.Script({Check({ID(m_pTemperature)}), H::Click(Outlet(IDC_TABLE_OPTIONS_BOLD_CB)),
                   H::Select(Outlet(IDC_TABLE_OPTIONS_FONTSIZE_COMBO), n14), H::OK()});
    ASSERT_TRUE(Page()->EditTableOptions(Objects(vTables))) << testing::PrintToString(Alerts());
    for (GUITable* p : vTables)
    {
        const Record now = p->GetSGUITableDlgOptions();
        EXPECT_EQ(now.m_vDataIDs, std::vector<uint64_t>{ID(m_pTemperature)});
        EXPECT_TRUE(now.m_bBold);
        EXPECT_EQ(now.m_nFontSize, 14);
    }
    // The tables took the touched values but still disagree on the one box nobody clicked.
    EXPECT_NE(vTables[0]->m_bAddNewData, vTables[1]->m_bAddNewData);
}

TEST_F(GTableOptionsDlgTest, UncheckingEveryColumnAsksAndNoReturnsToTheBrowser)
{
    // The alert's answer 1 is "no" and 0 is "yes", as the trace text below spells out.
    for (int nAnswer : {1, 0})
    {
        SCOPED_TRACE(nAnswer == 0 ? "yes" : "no");
        // The alerts are collected across both rounds, and each round expects exactly one.
        m_Alerts.m_vAlerts.clear();
        m_Alerts.m_nAnswer = nAnswer;
        Record r = OneTable({ID(m_pTime)});
        std::vector<H::SStep> vSteps = {Check({}), H::OK()};
        // After a "no" the dialog is still open, so the script needs more steps: one to see the
        // focus back on the browser and a Cancel to end it. After a "yes" the OK has already
        // closed it.
        if (nAnswer == 1)
        {
            vSteps.push_back(H::Call([&](GHeadlessControlStore&)
                                     { EXPECT_TRUE(Focused(IDC_TABLE_OPTIONS_DATA_BROWSER_LB)); }));
            vSteps.push_back(H::Cancel());
        }
        EXPECT_EQ(Run(&r, vSteps), nAnswer == 0);
        EXPECT_EQ(Alerts(), std::vector<cppstring>{Text(L"IDSX_NO_COLUMNS_TO_DISPLAY")});
        if (nAnswer == 0)
        {
            // Known together with an empty list is a real choice of no columns, unlike the unknown
            // list of tables that differ.
            EXPECT_TRUE(r.m_bDataIDsKnown);
            EXPECT_TRUE(r.m_vDataIDs.empty());
        }
    }
}

// The table's own order comes back (its columns as dragged in its header); a column the user checks
// follows them.
TEST_F(GTableOptionsDlgTest, TheListKeepsTheTablesOrderAndAColumnCheckedFollowsIt)
{
    // X belongs to the second set yet comes first here, so reading the checks in the browser's own
    // order, set by set, would give a different list.
    Record r = OneTable({ID(m_pX), ID(m_pTemperature)});
    ASSERT_TRUE(Run(&r, {H::Call(
                             [this](GHeadlessControlStore&)
                             {
                                 // One item is checked on its own because Check would replace the
                                 // whole set of checks. X and Temperature stay checked as the
                                 // dialog opened them.
                                 MCDataBrowserSource& browser = Browser().DataBrowserSource();
                                 browser.setCheckedValue(*browser.itemForDataColumnID(ID(m_pTime)), 1);
                             }),
                         H::OK()}));
    EXPECT_EQ(r.m_vDataIDs, (std::vector<uint64_t>{ID(m_pX), ID(m_pTemperature), ID(m_pTime)}));
}

TEST_F(GTableOptionsDlgTest, ABrowserThatCannotAnswerLeavesTheList)
{
    // The kind is changed before the dialog opens, so the outlet is a text field with no browser
    // behind it. OK still succeeds, and the record keeps its list, order and known flag instead of
    // being read as "nothing checked".
    m_Host.SetKind(Outlet(IDC_TABLE_OPTIONS_DATA_BROWSER_LB), EControlKind::kTextField);
    Record r = OneTable({ID(m_pX), ID(m_pTime)});
    ASSERT_TRUE(Run(&r, {H::OK()}));
    EXPECT_TRUE(r.m_bDataIDsKnown);
    EXPECT_EQ(r.m_vDataIDs, (std::vector<uint64_t>{ID(m_pX), ID(m_pTime)}));
}

TEST_F(GTableOptionsDlgTest, TheFontAndSizeShowTheirChoicesAndAnUnlistedOneIsKept)
{
    std::vector<cppstring> vFonts;
    GDialogs::OSGetAllFontNames(&vFonts);
    // The record starts on the first font and the script picks row 1, so a second font has to
    // exist.
    ASSERT_GE(vFonts.size(), 2u) << "the test needs two fonts";
    Record r = OneTable({ID(m_pTime)});
    r.m_sFontName = vFonts[0];
    r.m_nFontSize = 18;
    ASSERT_TRUE(
        Run(&r, {H::Call(
                     [&](GHeadlessControlStore&)
                     {
                         EXPECT_EQ(Control(IDC_TABLE_OPTIONS_FONT_COMBO).TitleOfSelectedItem(), vFonts[0]);
                         EXPECT_EQ(Control(IDC_TABLE_OPTIONS_FONTSIZE_COMBO).m_vItems.size(),
                                   static_cast<std::size_t>(GFontSpec::nNumFontSizes));
                         EXPECT_EQ(Control(IDC_TABLE_OPTIONS_FONTSIZE_COMBO).TitleOfSelectedItem(), L"18");
                     }),
                 H::Select(Outlet(IDC_TABLE_OPTIONS_FONT_COMBO), 1), H::OK()}));
    // Row 1 giving vFonts[1] shows that the pop-up lists the fonts in the order OSGetAllFontNames
    // returns them.
    EXPECT_EQ(r.m_sFontName, vFonts[1]);
    EXPECT_EQ(r.m_nFontSize, 18);

    // Tables that differ in font and size: untouched, both stay unknown.
    r = OneTable({ID(m_pTime)});
    r.m_bFontNameKnown = r.m_bFontSizeKnown = false;
    ASSERT_TRUE(Run(&r, {H::OK()}));
    EXPECT_FALSE(r.m_bFontNameKnown);
    EXPECT_FALSE(r.m_bFontSizeKnown);

    // A font or size the pop-ups do not list is kept, not emptied; a size the table refuses is refused
    // with the focus on the sizes, and choosing one closes the dialog.
    r = OneTable({ID(m_pTime)});
    r.m_sFontName = L"No Such Font";
    r.m_nFontSize = 0;
    // The first OK is refused for size 0 and leaves the dialog open, so the later steps still run;
    // row 0 then supplies a valid size and the second OK closes it.
    ASSERT_TRUE(Run(
        &r, {H::OK(),
             H::Call([&](GHeadlessControlStore&) { EXPECT_TRUE(Focused(IDC_TABLE_OPTIONS_FONTSIZE_COMBO)); }),
             H::Select(Outlet(IDC_TABLE_OPTIONS_FONTSIZE_COMBO), 0), H::OK()}));
    // One alert in all: neither the earlier runs nor the unlisted font name raised one.
    EXPECT_EQ(Alerts(), std::vector<cppstring>{Text(L"IDSX_TABLE_FONT_SIZE_INVALID")});
    EXPECT_EQ(r.m_sFontName, L"No Such Font");
    EXPECT_EQ(r.m_nFontSize, GFontSpec::nFontSizes[0]);
}

TEST_F(GTableOptionsDlgTest, HelpShowsTheTablePage)
{
    // The recorder has to exist before the dialog runs, since the help step fires inside it.
    StHelpRecorder help;
    Record r = OneTable({});
    EXPECT_FALSE(Run(&r, {H::Help(), H::Cancel()}));
    EXPECT_EQ(help.m_vOpened, std::vector<std::string>{"TableOptions.html"});
}
} // namespace
