// The integral, photo-distance, statistics, examine and legend option dialogs, on the dialog host.
#include "Dialogs/GHelperPrecisionOptsDlgs.h"

#include "HelperOptionsTestSupport.h"
#include "Support/TallyscopeTest.h"

#include <functional>

namespace
{
using H = StDialogHost;

// The family's values, whichever record holds them.
struct SValues
{
    SAppearance m_Appearance;
    // Each Known flag belongs to the value after it. False means that the edited helpers differ,
    // so the dialog shows no value and the number beside it is only a leftover.
    bool m_bPrecisionKnown = true;
    // The first test opens the dialogs on these defaults and expects exactly them: 2 decimal
    // places, the object shown, not the entire range.
    int32_t m_nPrecision = 2;
    bool m_bStyleKnown = true;
    bool m_bDecimalPlaces = true;
    bool m_bShowKnown = true;
    bool m_bShow = true;
    bool m_bEntireRangeKnown = true;
    bool m_bEntireRange = false;
};

// Copies field by field, as the records are separate types that only share member names. The style
// is called m_bDecimalPlacesKnown there.
template <class Record> void Put(const SValues& v, Record* r)
{
    r->m_Appearance = v.m_Appearance;
    r->m_bPrecisionKnown = v.m_bPrecisionKnown;
    r->m_nPrecision = v.m_nPrecision;
    r->m_bDecimalPlacesKnown = v.m_bStyleKnown;
    r->m_bDecimalPlaces = v.m_bDecimalPlaces;
    // Decided at compile time for each record type: one without m_bShowKnown drops the whole
    // block, which would not compile for it. A record that has this member must have the other
    // three too.
    if constexpr (requires { r->m_bShowKnown; })
    {
        r->m_bShowKnown = v.m_bShowKnown;
        r->m_bShow = v.m_bShow;
        r->m_bEntireRangeKnown = v.m_bEntireRangeKnown;
        r->m_bEntireRange = v.m_bEntireRange;
    }
}

// The reverse of Put, and to be changed together with it: a field missing in one of them would
// quietly come back as its default. For a record without the boxes, those four values are always
// the defaults of SValues.
template <class Record> SValues Take(const Record& r)
{
    SValues v;
    v.m_Appearance = r.m_Appearance;
    v.m_bPrecisionKnown = r.m_bPrecisionKnown;
    v.m_nPrecision = r.m_nPrecision;
    v.m_bStyleKnown = r.m_bDecimalPlacesKnown;
    v.m_bDecimalPlaces = r.m_bDecimalPlaces;
    if constexpr (requires { r.m_bShowKnown; })
    {
        v.m_bShowKnown = r.m_bShowKnown;
        v.m_bShow = r.m_bShow;
        v.m_bEntireRangeKnown = r.m_bEntireRangeKnown;
        v.m_bEntireRange = r.m_bEntireRange;
    }
    return v;
}

// Runs the dialog on a record of its kind made from the values, and gives the values back.
template <class Record> std::function<bool(SValues*)> Runner(bool (*pDialog)(Record*))
{
    // Hides the record type behind one signature, which lets dialogs with different records share
    // a parameter type and the same tests.
    return [pDialog](SValues* pValues)
    {
        Record r;
        Put(*pValues, &r);
        // The values are taken back whatever the dialog returns, so a test can also look at them
        // after Cancel.
        const bool bOK = pDialog(&r);
        *pValues = Take(r);
        return bOK;
    };
}

// What sets one dialog of the family apart from the others; the tests read everything specific to
// a dialog from here.
struct SFamilyDialog
{
    const char* m_pName;
    // The start of every outlet name of the dialog: "mStats" and "SigFigs" make "mStatsSigFigs".
    std::string m_sStem;
    // Whether the dialog has the ShowObject and UseEntireRange boxes. It must agree with the
    // record type, or the tests would check defaults that never went through the dialog.
    bool m_bBoxes;
    std::string m_sNib;
    std::string m_sHelpPage;
    std::function<bool(SValues*)> m_Run;
};

class GHelperPrecisionOptsDlgsTest : public TallyscopeTest, public testing::WithParamInterface<SFamilyDialog>
{
protected:
    std::string Outlet(const char* pRole) const { return GetParam().m_sStem + pRole; }
    bool Run(SValues* pValues, std::vector<H::SStep> vSteps)
    {
        // Queued first, because the call below does not return until the dialog is closed.
        m_Host.Script(std::move(vSteps));
        return GetParam().m_Run(pValues);
    }
    StDialogHost m_Host;
    StHelperOutletKinds m_Kinds{m_Host};
};

// Opening and closing the dialog must be neutral for a single helper: each value is known, is
// shown, and comes back the same.
TEST_P(GHelperPrecisionOptsDlgsTest, OneHelperShowsItsValuesAndOKUntouchedReturnsThem)
{
    SValues v;
    m_Host.m_vShown.clear();
    ASSERT_TRUE(Run(&v, {H::Call(
                             [&](GHeadlessControlStore& s)
                             {
                                 EXPECT_EQ(Ctl(s, Outlet("DecimalPlaces")).State(), GControlPeer::kStateOn);
                                 EXPECT_EQ(Ctl(s, Outlet("SigFigs")).State(), GControlPeer::kStateOff);
                                 EXPECT_EQ(Ctl(s, Outlet("DisplayedPrecision")).TitleOfSelectedItem(), L"2");
                                 if (GetParam().m_bBoxes)
                                 {
                                     EXPECT_EQ(Ctl(s, Outlet("ShowObject")).State(), GControlPeer::kStateOn);
                                     EXPECT_EQ(Ctl(s, Outlet("UseEntireRange")).State(),
                                               GControlPeer::kStateOff);
                                 }
                             }),
                         H::OK()}));
    EXPECT_EQ(m_Host.m_vShown, std::vector<std::string>{GetParam().m_sNib});
    EXPECT_TRUE(v.m_bPrecisionKnown && v.m_bStyleKnown && v.m_bDecimalPlaces);
    EXPECT_EQ(v.m_nPrecision, 2);
    // Holds for the dialog without boxes as well, where Take leaves these four at their defaults.
    EXPECT_TRUE(v.m_bShowKnown && v.m_bShow && v.m_bEntireRangeKnown && !v.m_bEntireRange);
}

// Covers the record of several differing helpers. What matters after OK is the Known flags: they
// turn true only for the controls the user touched, which tells the caller what to apply.
TEST_P(GHelperPrecisionOptsDlgsTest, HelpersThatDifferKeepTheirOwnValuesUnlessTheUserChooses)
{
    const struct
    {
        const char* m_pName;
        // These steps name only the role of a control, as the full outlet name depends on the
        // dialog under test.
        std::vector<H::SStep> m_vTouches;
        bool m_bTouched;
    } cases[] = {
        {"left alone", {}, false},
        {"every control touched",
         {H::Click("SigFigs"), H::Select("DisplayedPrecision", 4), H::Click("ShowObject"),
          H::Click("UseEntireRange")},
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        SValues v;
        v.m_bPrecisionKnown = v.m_bStyleKnown = v.m_bShowKnown = v.m_bEntireRangeKnown = false;
        // A leftover that must neither appear in the pop-up nor be lost: it is still 7 after an
        // untouched OK.
        v.m_nPrecision = 7;
        std::vector<H::SStep> vSteps = {H::Call(
            [&](GHeadlessControlStore& s)
            {
                EXPECT_EQ(Ctl(s, Outlet("DecimalPlaces")).State(), GControlPeer::kStateOff);
                EXPECT_EQ(Ctl(s, Outlet("SigFigs")).State(), GControlPeer::kStateOff);
                EXPECT_EQ(Ctl(s, Outlet("DisplayedPrecision")).IndexOfSelectedItem(), -1);
                // Ends only this check. The steps for the boxes are still played on a dialog that
                // has none, and their results are not looked at.
                if (!GetParam().m_bBoxes)
                    return;
                // A box for helpers that differ shows the mixed state, neither on nor off.
                for (const std::string& sBox : {Outlet("ShowObject"), Outlet("UseEntireRange")})
                    EXPECT_EQ(Ctl(s, sBox).State(), GControlPeer::kStateMixed) << sBox;
            })};
        for (const H::SStep& step : c.m_vTouches)
        {
            // A copy, because the table is const and its steps serve each dialog in turn.
            H::SStep mine = step;
            mine.m_sOutlet = Outlet(step.m_sOutlet.c_str());
            vSteps.push_back(mine);
        }
        vSteps.push_back(H::OK());
        ASSERT_TRUE(Run(&v, vSteps));
        // OK stores the radio's style, but only a click makes it known.
        EXPECT_FALSE(v.m_bDecimalPlaces);
        EXPECT_EQ(v.m_bStyleKnown, c.m_bTouched);
        EXPECT_EQ(v.m_bPrecisionKnown, c.m_bTouched);
        // The style was clicked to figures first, so index 4 counts from 1 and means 5; counted
        // from 0 as for places it would be 4.
        EXPECT_EQ(v.m_nPrecision, c.m_bTouched ? 5 : 7) << "figures begin at 1";
        if (GetParam().m_bBoxes)
        {
            EXPECT_EQ(v.m_bShowKnown, c.m_bTouched);
            EXPECT_EQ(v.m_bEntireRangeKnown, c.m_bTouched);
            // The first click on a mixed box turns it on, so both are on once touched. Left alone,
            // at least one of them must be off.
            EXPECT_EQ(v.m_bShow && v.m_bEntireRange, c.m_bTouched);
        }
    }
}

// The two styles have different lists, so the selection is carried over by number and not by
// index. 6 stays 6, while 0 has no entry among the figures and becomes the lowest one, 1.
TEST_P(GHelperPrecisionOptsDlgsTest, SwitchingTheStyleRefillsThePrecisionAndKeepsTheNumberWhereItExists)
{
    const struct
    {
        const char* m_pName;
        int32_t m_nPrecision;
        const wchar_t* m_pShown;
    } cases[] = {{"0 places become 1 figure", 0, L"1"}, {"6 places become 6 figures", 6, L"6"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        SValues v;
        v.m_nPrecision = c.m_nPrecision;
        ASSERT_TRUE(Run(
            &v, {H::Click(Outlet("SigFigs")),
                 H::Call(
                     [&](GHeadlessControlStore& s)
                     {
                         EXPECT_EQ(Ctl(s, Outlet("DisplayedPrecision")).TitleOfSelectedItem(), c.m_pShown);
                         // Proves that the list was filled anew and not added to.
                         EXPECT_EQ(Ctl(s, Outlet("DisplayedPrecision")).NumberOfItems(), 10);
                         EXPECT_EQ(Ctl(s, Outlet("DecimalPlaces")).State(), GControlPeer::kStateOff);
                     }),
                 H::OK()}));
        EXPECT_FALSE(v.m_bDecimalPlaces);
        EXPECT_EQ(std::to_wstring(v.m_nPrecision), c.m_pShown);
    }
}

// The appearance has a dialog of its own inside this one. The outer dialog ends with OK in both
// cases, so the inner one alone decides whether the size goes from 12 to 36.
TEST_P(GHelperPrecisionOptsDlgsTest, TheAppearanceChangesTheRecordOnlyWhenItsDialogEndsWithOK)
{
    const std::string sButton = Outlet("AppearanceButton");
    const struct
    {
        const char* m_pName;
        bool m_bAppearanceOK;
        int32_t m_nSize;
    } cases[] = {{"appearance cancelled", false, 12}, {"appearance with OK", true, 36}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        SValues v;
        v.m_Appearance.m_nFontSize = 12;
        // Two scripts are queued, and each dialog takes the next one as it opens: the first goes
        // to the options dialog, whose click opens the appearance dialog, which plays the second.
        // Swapping them would send the steps to the wrong dialog.
        m_Host.Script({H::Click(sButton), H::OK()});
        // Index 13 of the size list is 36.
        m_Host.Script({H::Select("mAppearanceSize", 13), c.m_bAppearanceOK ? H::OK() : H::Cancel()});
        // Called directly and not through Run, which would queue a further script.
        ASSERT_TRUE(GetParam().m_Run(&v));
        EXPECT_EQ(v.m_Appearance.m_nFontSize, c.m_nSize);
    }
}

TEST_P(GHelperPrecisionOptsDlgsTest, HelpShowsTheDialogsPage)
{
    StHelpRecorder help;
    SValues v;
    // Help leaves the dialog open, so the script still needs a Cancel to end it, and that is why
    // the result is false.
    ASSERT_FALSE(Run(&v, {H::Help(), H::Cancel()}));
    EXPECT_EQ(help.m_vOpened, std::vector<std::string>{GetParam().m_sHelpPage});
}

// Another dialog of the family needs only a further row here; Runner takes the record type from
// the function passed to it. The name is also part of the test's name, so it must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, GHelperPrecisionOptsDlgsTest,
    testing::Values(
        SFamilyDialog{"Integral", "mIntegral", true, "HelperIntegralOptionsDlg", "IntegralOptions.html",
                      Runner(&GDialogs::OSHelperDataIntegralOptionsDialog)},
        SFamilyDialog{"PhotoDistance", "mPhotodistance", false, "HelperPhotoDistanceOptionsDlg",
                      "PhotoDistanceOptions.html", Runner(&GDialogs::OSHelperPhotoDistanceOptionsDialog)},
        SFamilyDialog{"Statistics", "mStats", true, "HelperStatisticsOptionsDlg", "StatisticsOptions.html",
                      Runner(&GDialogs::OSHelperDataStatisticsOptionsDialog)}),
    [](const testing::TestParamInfo<SFamilyDialog>& info) { return info.param.m_pName; });

// Holds the tests that do not fit the shared parameters: the fixed statistics precision and the
// two font dialogs.
class GHelperFontOptsDlgsTest : public TallyscopeTest
{
protected:
    StDialogHost m_Host;
    StHelperOutletKinds m_Kinds{m_Host};
    StAlertRecorder m_Alerts;
};

// With the precision fixed, the click on decimal places and the choice of index 1 are both
// ignored, so the record keeps its 4 significant figures. The boxes are not covered by the
// setting.
TEST_F(GHelperFontOptsDlgsTest, WhileTheTunablesFixTheStatisticsPrecisionItsControlsChangeNothing)
{
    // Has to be in place before the dialog opens, and the assertion after it makes sure that the
    // setting is really seen.
    StResourceString ignore(L"IDSX_IGNORE_STATISTICS_OPTIONS", L"1");
    ASSERT_TRUE(GUtils::IsIgnoreStatisticsOptions());
    SGUIHelperDataStatisticsDlgOptions r;
    r.m_nPrecision = 4;
    r.m_bDecimalPlaces = false;
    // Unknown at the start, so that the click on the box leaves a visible trace in the record.
    r.m_bShowKnown = false;
    m_Host.Script({H::Click("mStatsDecimalPlaces"),
                   H::Call([](GHeadlessControlStore& s)
                           { EXPECT_EQ(Ctl(s, "mStatsSigFigs").State(), GControlPeer::kStateOn); }),
                   H::Select("mStatsDisplayedPrecision", 1), H::Click("mStatsShowObject"), H::OK()});
    ASSERT_TRUE(GDialogs::OSHelperDataStatisticsOptionsDialog(&r));
    EXPECT_FALSE(r.m_bDecimalPlaces);
    EXPECT_EQ(r.m_nPrecision, 4);
    EXPECT_TRUE(r.m_bShowKnown) << "the boxes still work";
    EXPECT_TRUE(r.m_bShow);
}

// Sizes outside 8 to 72 are moved to the nearer end: 100 becomes 72 and 5 becomes 8. An empty text
// is no size at all, so the size becomes unknown and the 10 in the record stays.
TEST_F(GHelperFontOptsDlgsTest, TheExamineSizeIsKeptToTheSizesATextMayHave)
{
    const std::vector<cppstring> vFonts = SystemFonts();
    const struct
    {
        const char* m_pName;
        cppstring m_sSize;
        bool m_bSizeKnown;
        int32_t m_nSize;
    } cases[] = {
        {"a size of the list", L"14", true, 14},
        {"too large", L"100", true, 72},
        {"too small", L"5", true, 8},
        {"empty", L"", false, 10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        SGUIHelperExamineDlgOptions r;
        // The last font and not the first, so that a pop-up simply left at its first entry is
        // noticed when there is more than one font.
        r.m_sFontName = vFonts.back();
        r.m_nFontSize = 10;
        m_Host.Script({H::Call(
                           [&](GHeadlessControlStore& s)
                           {
                               EXPECT_EQ(Ctl(s, "mExamineOptionsFont").TitleOfSelectedItem(), vFonts.back());
                               EXPECT_EQ(Ctl(s, "mExamineOptionsSize").TitleOfSelectedItem(), L"10");
                               // The layout's pop-up takes a typed size.
                               GHeadlessControl& size = Ctl(s, "mExamineOptionsSize");
                               // Swaps the list for a single entry with the typed text. For the
                               // empty case the pop-up is left without any entry, and so without a
                               // selected title.
                               size.RemoveAllItems();
                               if (!c.m_sSize.empty())
                               {
                                   size.AddItem(c.m_sSize);
                                   size.SelectItemAtIndex(0);
                               }
                           }),
                       H::OK()});
        ASSERT_TRUE(GDialogs::OSHelperExamineOptionsDialog(&r));
        EXPECT_EQ(r.m_bFontSizeKnown, c.m_bSizeKnown);
        EXPECT_EQ(r.m_nFontSize, c.m_nSize);
        EXPECT_TRUE(r.m_bFontNameKnown);
        EXPECT_EQ(r.m_sFontName, vFonts.back());
    }

    // For legends or examine helpers that differ, an OK without a choice must leave both settings
    // unknown, or one font or size would be forced on all.
    SGUIHelperExamineDlgOptions mixed;
    mixed.m_bFontNameKnown = mixed.m_bFontSizeKnown = false;
    m_Host.Script({H::Call(
                       [](GHeadlessControlStore& s)
                       {
                           EXPECT_EQ(Ctl(s, "mExamineOptionsFont").IndexOfSelectedItem(), -1);
                           EXPECT_EQ(Ctl(s, "mExamineOptionsSize").IndexOfSelectedItem(), -1);
                       }),
                   H::Help(), H::OK()});
    ASSERT_TRUE(GDialogs::OSHelperExamineOptionsDialog(&mixed));
    EXPECT_FALSE(mixed.m_bFontNameKnown);
    EXPECT_FALSE(mixed.m_bFontSizeKnown);
}

// Index 15 is the last entry of the size list, 72. Unlike the examine dialog, this one does not
// limit the size: 200 is stored as it is.
TEST_F(GHelperFontOptsDlgsTest, TheLegendAppliesAFontOrSizeOnlyOnceChosenAndStoresTheSizeUnchecked)
{
    StHelpRecorder help;
    const std::vector<cppstring> vFonts = SystemFonts();
    const struct
    {
        const char* m_pName;
        std::vector<H::SStep> m_vTouches;
        bool m_bFontKnown;
        bool m_bSizeKnown;
        // The 0 is the record's own starting size, still there when no size was chosen.
        int32_t m_nSize;
    } cases[] = {
        {"left alone", {}, false, false, 0},
        {"a size chosen", {H::Select("mLegendOptionsSize", 15)}, false, true, 72},
        {"a font chosen", {H::Select("mLegendOptionsFont", 0)}, true, false, 0},
        {"a size beyond the list typed",
         {H::Call(
              [](GHeadlessControlStore& s)
              {
                  // The list has 16 entries, so the new one lands at index 16. The Select step
                  // after this one then chooses it the way a user would, which makes the size
                  // known.
                  Ctl(s, "mLegendOptionsSize").AddItem(L"200");
                  Ctl(s, "mLegendOptionsSize").SelectItemAtIndex(16);
              }),
          H::Select("mLegendOptionsSize", 16)},
         false,
         true,
         200},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        SGUIHelperLegendDlgOptions r;
        // Starts as for legends that differ, so that a flag found true after OK can only come from
        // a choice in the dialog.
        r.m_bFontNameKnown = r.m_bFontSizeKnown = false;
        std::vector<H::SStep> vSteps = c.m_vTouches;
        vSteps.push_back(H::Help());
        vSteps.push_back(H::OK());
        m_Host.Script(vSteps);
        ASSERT_TRUE(GDialogs::OSHelperLegendOptionsDialog(&r));
        EXPECT_EQ(r.m_bFontNameKnown, c.m_bFontKnown);
        EXPECT_EQ(r.m_bFontSizeKnown, c.m_bSizeKnown);
        EXPECT_EQ(r.m_nFontSize, c.m_nSize);
        // The font name is compared only where one was chosen; index 0 is the first system font.
        if (c.m_bFontKnown)
        {
            EXPECT_EQ(r.m_sFontName, vFonts.front());
        }
    }
    // One recorder covers all the cases, each of which pressed Help once before OK.
    EXPECT_TRUE(help.m_vOpened.empty()) << "neither the legend nor the examine dialog has a help page";
}
} // namespace
