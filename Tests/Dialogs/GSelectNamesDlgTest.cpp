// The select-names dialog and the write-calibration-to-sensor dialog on the dialog host.
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SSelectNamesOptions.h"
#include "Dialogs/GBurnSmartSensorDlg.h"
#include "Dialogs/SBurnSmartSensor.h"
#include "Support/StDialogHost.h"
#include "Support/TallyscopeTest.h"

#include <string>
#include <vector>

namespace
{
using H = StDialogHost;

// Runs the two dialogs to their end on a scripted dialog host and checks the controls and the
// options record they leave behind. A test fills a record, queues steps on the host with Script
// and then calls the GDialogs function, which plays the steps and returns true or false. Checks
// about a moment in the middle of a run sit in Call steps; the others read the host after the
// call, since its controls can still be read then. The record is both input and output, so a fresh
// one is built for each run.
const char* Row(int n)
{
    // The array ends at index 7 and is not range-checked, so a caller has to keep n between 0 and
    // 7. A row is a place on screen and not a name: with the list scrolled to 4, row 1 shows name
    // 5.
    static const char* const vRows[] = {"mSelectNames0Check", "mSelectNames1Check", "mSelectNames2Check",
                                        "mSelectNames3Check", "mSelectNames4Check", "mSelectNames5Check",
                                        "mSelectNames6Check", "mSelectNames7Check"};
    return vRows[n];
}

// Fixture for both dialogs. The host is a member, so each test starts with a new one, while runs
// inside one test share it.
class GSelectNamesDlgTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the kinds are registered before any test opens a dialog.
        TallyscopeTest::SetUp();
        for (int n = 0; n < 8; ++n)
            m_Host.SetKind(Row(n), EControlKind::kCheckBox);
        m_Host.SetKind("mSelectNamesScroll", EControlKind::kScroller);
        m_Host.SetKind("mSelectNamesHiddenButton", EControlKind::kPushButton);
        m_Host.SetKind("mOKButton", EControlKind::kPushButton);
        m_Host.SetKind("mHelpButton", EControlKind::kPushButton);
        m_Host.SetKind("mAddPageRadioBn", EControlKind::kRadioButton);
        m_Host.SetKind("mReplaceRadioBn", EControlKind::kRadioButton);
    }
    // Builds nCount names, "Name 0" upwards, so that a row's text tells which index it shows. The
    // selected indices are taken as given and not checked against nCount; one case passes the
    // largest uint64_t on purpose to stand for no choice.
    static SSelectNamesOptions Names(uint64_t nCount, std::vector<uint64_t> vSelected)
    {
        SSelectNamesOptions options;
        for (uint64_t i = 0; i < nCount; ++i)
            options.m_vNames.push_back(L"Name " + std::to_wstring(i));
        options.m_vSelectedIndices = std::move(vSelected);
        return options;
    }
    bool Shown(const char* pOutlet) { return !m_Host.Control(pOutlet).m_bHidden; }
    // Compares with kStateOn exactly, so any other state counts as not on.
    bool On(const char* pOutlet) { return m_Host.Control(pOutlet).State() == GControlPeer::kStateOn; }
    // Collects the item titles in list order, so that a whole popup can be compared with one
    // expected vector. An empty control gives an empty vector.
    std::vector<cppstring> Items(const char* pOutlet)
    {
        std::vector<cppstring> vItems;
        GHeadlessControl& control = m_Host.Control(pOutlet);
        for (int32_t i = 0; i < control.NumberOfItems(); ++i)
            vItems.push_back(control.m_vItems[static_cast<std::size_t>(i)].m_sTitle);
        return vItems;
    }
    static cppstring Page(uint64_t nPage, const cppstring& sUnits) { return GBurnSmartSensorDlg::PageName(nPage, sUnits); }

    StDialogHost m_Host;
};
} // namespace

TEST_F(GSelectNamesDlgTest, TheListOpensWithTheFirstChoiceInView)
{
    const struct
    {
        uint64_t m_nNames;
        std::vector<uint64_t> m_vSelected;
        // The expected first visible name. With eight rows a choice beyond row 7 is brought just
        // into the last row: 14 gives 14 - 7 = 7, 8 gives 1, and 7 still fits with offset 0.
        int32_t m_nOffset;
        bool m_bScroll;
        int m_nRowsShown;
    } cases[] = {
        {20, {14}, 7, true, 8}, {20, {7}, 0, true, 8}, {20, {8}, 1, true, 8},
        {5, {}, 0, false, 5},   {5, {~uint64_t(0)}, 0, false, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.m_nNames) + " names, first choice " +
                     (c.m_vSelected.empty() ? std::string("none") : std::to_string(c.m_vSelected[0])));
        // The dialog gets a pointer to this record, so each case needs its own.
        SSelectNamesOptions options = Names(c.m_nNames, c.m_vSelected);
        m_Host.Script({H::Cancel()});
        EXPECT_FALSE(GDialogs::OSSelectNamesDialog(&options));
        EXPECT_EQ(m_Host.m_vShown.back(), "SelectNamesDlg");
        EXPECT_EQ(Shown("mSelectNamesScroll"), c.m_bScroll);
        EXPECT_EQ(m_Host.Control("mSelectNamesScroll").ScrollValue(), c.m_nOffset);
        // The text of the first row proves that the offset reached the rows and not just the
        // scroller.
        EXPECT_EQ(m_Host.Text(Row(0)), L"Name " + std::to_wstring(c.m_nOffset));
        for (int n = 0; n < 8; ++n)
            EXPECT_EQ(Shown(Row(n)), n < c.m_nRowsShown) << n;
        // Only a choice that exists in the list has a row to look at; the guard also keeps the
        // huge index from being cast to int. For choice 14 at offset 7 the row is 7.
        if (!c.m_vSelected.empty() && c.m_vSelected[0] < c.m_nNames)
        {
            EXPECT_TRUE(On(Row(static_cast<int>(c.m_vSelected[0]) - c.m_nOffset)));
        }
        // Nothing chosen at the start: OK waits for a choice.
        const bool bNone = c.m_vSelected.empty() || c.m_vSelected[0] == ~uint64_t(0);
        EXPECT_EQ(m_Host.Control("mOKButton").m_bEnabled, !bNone);
    }
}

TEST_F(GSelectNamesDlgTest, OKKeepsTheChosenNamesInTheirOrder)
{
    SSelectNamesOptions options;
    options.m_vNames = {L"A", L"B", L"C", L"D"};
    options.m_vSelectedIndices = {1};
    // The click adds D to the preselected B, as several names may be chosen here.
    m_Host.Script({H::Click(Row(3)), H::OK()});
    EXPECT_TRUE(GDialogs::OSSelectNamesDialog(&options));
    // OK cuts the name list down to the chosen names, while the indices go on counting in the list
    // as it was passed in: B and D come back with 1 and 3. After OK an index must therefore not be
    // used on m_vNames.
    EXPECT_EQ(options.m_vNames, (std::vector<cppstring>{L"B", L"D"}));
    EXPECT_EQ(options.m_vSelectedIndices, (std::vector<uint64_t>{1, 3}));

    // Clicking the only choice clears it and OK waits, unless an empty choice is allowed.
    for (bool bAllowNone : {false, true})
    {
        // Name 0 is the only choice, and with three names the list is not scrolled, so row 0 is
        // that name.
        SSelectNamesOptions one = Names(3, {0});
        one.m_bAllowEmptySelection = bAllowNone;
        // The state of OK has to be read while the dialog is up, right after the click. Cancel
        // then ends both variants, also the one in which OK is disabled.
        m_Host.Script({H::Click(Row(0)),
                       H::Call([&](GHeadlessControlStore& controls)
                               { EXPECT_EQ(controls.Control("mOKButton")->m_bEnabled, bAllowNone); }),
                       H::Cancel()});
        GDialogs::OSSelectNamesDialog(&one);
    }
}

TEST_F(GSelectNamesDlgTest, ASingleChoiceMovesWithTheClickAndScrollingShowsLaterNames)
{
    SSelectNamesOptions options = Names(12, {});
    options.m_bSingleSelection = true;
    // The second click has to take the choice away from name 2. Scrolling takes two steps, setting
    // the value and clicking the scroller, and the rows are checked after both. Position 4 is the
    // last full page, as 12 names less 8 rows leave 4.
    m_Host.Script({H::Call([](GHeadlessControlStore& controls)
                           { EXPECT_FALSE(controls.Control("mOKButton")->m_bEnabled); }),
                   H::Click(Row(2)), H::Click(Row(5)),
                   H::Call([](GHeadlessControlStore& controls) { controls.Control("mSelectNamesScroll")->SetScrollValue(4); }),
                   H::Click("mSelectNamesScroll"),
                   H::Call(
                       [&](GHeadlessControlStore&)
                       {
                           EXPECT_EQ(m_Host.Text(Row(0)), L"Name 4");
                           // Name 5 was clicked in row 5 and now sits in row 5 - 4 = 1, so the
                           // choice belongs to the name and not to the row.
                           EXPECT_TRUE(On(Row(1))) << "name 5, still chosen";
                           EXPECT_EQ(m_Host.Text(Row(7)), L"Name 11");
                       }),
                   H::Click(Row(6)), H::OK()});
    EXPECT_TRUE(GDialogs::OSSelectNamesDialog(&options));
    // Row 6 at offset 4 is name 10. It is the only one returned, so name 5 lost the choice
    // although it was made before the scrolling.
    EXPECT_EQ(options.m_vNames, (std::vector<cppstring>{L"Name 10"}));
    EXPECT_EQ(options.m_vSelectedIndices, (std::vector<uint64_t>{10}));
}

TEST_F(GSelectNamesDlgTest, TheExtraButtonEndsTheDialogWithTheListUntouched)
{
    SSelectNamesOptions options = Names(3, {2});
    options.m_sHiddenButtonText = L"Other...";
    options.m_sTitle = L"Pick";
    options.m_sInstructions = L"Choose one";
    options.m_sOKButtonText = L"Use";
    // No OK or Cancel follows, because the extra button closes the dialog itself. The click on row
    // 0 comes first so that there is a change to be dropped.
    m_Host.Script({H::Click(Row(0)), H::Click("mSelectNamesHiddenButton")});
    // The call returns true just as for OK. A caller has to look at m_bHiddenButtonPressed to tell
    // the two apart.
    EXPECT_TRUE(GDialogs::OSSelectNamesDialog(&options));
    EXPECT_TRUE(options.m_bHiddenButtonPressed);
    EXPECT_EQ(options.m_vNames.size(), 3U);
    EXPECT_EQ(options.m_vSelectedIndices, (std::vector<uint64_t>{2}));
    EXPECT_EQ(m_Host.Text("mSelectNamesHiddenButton"), L"Other...");
    EXPECT_EQ(m_Host.Controls().m_sTitle, L"Pick");
    EXPECT_EQ(m_Host.Text("mSelectNamesInstructionsStatic"), L"Choose one");
    EXPECT_EQ(m_Host.Text("mOKButton"), L"Use");

    // Without one the button is hidden; help page 29 hides help, any other shows it.
    for (int32_t nHelp : {29, 131})
    {
        SSelectNamesOptions plain = Names(3, {0});
        plain.m_nHelpID = nHelp;
        m_Host.Script({H::Cancel()});
        GDialogs::OSSelectNamesDialog(&plain);
        EXPECT_FALSE(Shown("mSelectNamesHiddenButton"));
        EXPECT_EQ(Shown("mHelpButton"), nHelp != 29) << nHelp;
    }
}

TEST_F(GSelectNamesDlgTest, TheWriteDialogOffersTheFreeAndTheReplaceablePages)
{
    const struct
    {
        const char* m_pCase;
        uint64_t m_nCount;
        uint64_t m_nTarget;
        bool m_bAddEnabled;
        bool m_bReplaceEnabled;
        bool m_bAddOn;
        // Expected entries of the replace popup. Page 0 is in none of them, so with a single page
        // there is nothing to replace.
        std::vector<cppstring> m_vReplaceable;
        // Expected entries of the default-page popup. It lists the pages as they would be after
        // writing, with the new units in parentheses on the target page.
        std::vector<cppstring> m_vDefaults;
        int32_t m_nDefault;
    } cases[] = {
        {"one page", 1, 1, true, false, true, {}, {Page(0, L"pH"), Page(1, L"(mV)")}, 1},
        {"two pages", 2, 2, true, true, true, {Page(1, L"V")}, {Page(0, L"pH"), Page(1, L"V"), Page(2, L"(mV)")}, 2},
        {"full", 3, 2, false, true, false, {Page(1, L"V"), Page(2, L"kPa")},
         {Page(0, L"pH"), Page(1, L"V"), Page(2, L"(mV)")}, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pCase);
        SBurnSmartSensor burn;
        burn.m_sUnits = L"mV";
        burn.m_nPageCount = c.m_nCount;
        burn.m_nTargetPage = c.m_nTarget;
        burn.m_nDefaultPage = c.m_nTarget;
        burn.m_nPreviousDefault = 0;
        burn.m_vPageUnits = std::vector<cppstring>{L"pH", L"V", L"kPa"};
        // Cuts the three sample units to the page count, so that a sensor with one page has just
        // pH.
        burn.m_vPageUnits.resize(c.m_nCount);
        m_Host.Script({H::OK()});
        EXPECT_TRUE(GDialogs::OSBurnSmartSensorDialog(&burn));
        EXPECT_EQ(m_Host.Control("mAddPageRadioBn").m_bEnabled, c.m_bAddEnabled);
        EXPECT_EQ(m_Host.Control("mReplaceRadioBn").m_bEnabled, c.m_bReplaceEnabled);
        // A target equal to the page count means a new page: count 2 with target 2 adds, while
        // count 3 with target 2 replaces the last page.
        EXPECT_EQ(On("mAddPageRadioBn"), c.m_bAddOn);
        EXPECT_EQ(Items("mBurnReplaceCombo"), c.m_vReplaceable);
        EXPECT_EQ(Items("mBurnDefaultRecIndexCombo"), c.m_vDefaults);
        EXPECT_EQ(m_Host.Control("mBurnDefaultRecIndexCombo").IndexOfSelectedItem(), c.m_nDefault);
        // OK with the proposal as it stands.
        EXPECT_EQ(burn.m_nTargetPage, c.m_nTarget);
        EXPECT_EQ(burn.m_nPageCount, c.m_bAddOn ? c.m_nCount + 1 : c.m_nCount);
        // The popup starts at page 0, so its index is also the page number.
        EXPECT_EQ(burn.m_nDefaultPage, static_cast<uint64_t>(c.m_nDefault));
    }
}

TEST_F(GSelectNamesDlgTest, SwitchingBetweenNewAndReplacedPagesMovesTheProposedDefault)
{
    SBurnSmartSensor burn;
    burn.m_sUnits = L"mV";
    burn.m_nPageCount = 2;
    burn.m_nTargetPage = 2;
    burn.m_nPreviousDefault = 0;
    burn.m_vPageUnits = {L"pH", L"V"};
    // The proposal opens as a new page 2. Replacing moves both target and default to page 1, the
    // first replaceable page, and adding moves the default back to 2. The last steps replace again
    // but pick page 0 as default by hand.
    m_Host.Script({H::Click("mReplaceRadioBn"),
                   H::Call(
                       [&](GHeadlessControlStore&)
                       {
                           EXPECT_TRUE(m_Host.Control("mBurnReplaceCombo").m_bEnabled);
                           EXPECT_EQ(m_Host.Control("mBurnDefaultRecIndexCombo").IndexOfSelectedItem(), 1);
                           // Page 1 now shows the new units in place of V, and the entry for a
                           // third page is gone.
                           EXPECT_EQ(Items("mBurnDefaultRecIndexCombo"),
                                     (std::vector<cppstring>{Page(0, L"pH"), Page(1, L"(mV)")}));
                       }),
                   H::Click("mAddPageRadioBn"),
                   H::Call(
                       [&](GHeadlessControlStore&)
                       {
                           EXPECT_FALSE(m_Host.Control("mBurnReplaceCombo").m_bEnabled);
                           EXPECT_EQ(m_Host.Control("mBurnDefaultRecIndexCombo").IndexOfSelectedItem(), 2);
                       }),
                   H::Click("mReplaceRadioBn"), H::Select("mBurnDefaultRecIndexCombo", 0),
                   H::OK()});
    EXPECT_TRUE(GDialogs::OSBurnSmartSensorDialog(&burn));
    // The default chosen by hand does not alter the target: page 1 is overwritten, the count stays
    // at 2 and page 0 becomes the default.
    EXPECT_EQ(burn.m_nTargetPage, 1U);
    EXPECT_EQ(burn.m_nPageCount, 2U);
    EXPECT_EQ(burn.m_nDefaultPage, 0U);
}
