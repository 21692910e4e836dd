// The option dialogs of curve fits and linear fits, on the dialog host; each case runs for both.
#include "Dialogs/GHelperFitOptsDlgs.h"

#include "HelperOptionsTestSupport.h"
#include "Support/TallyscopeTest.h"

#include <functional>

namespace
{
using H = StDialogHost;
using Record = SGUIHelperDataCurveFitDlgOptions;

// What differs between the two dialogs. Their controls share role names, so stem plus role gives
// the outlet: mCurvefit and SigFigs make mCurvefitSigFigs.
struct SFitDialog
{
    const char* m_pName;
    bool m_bLinear;
    std::string m_sStem; // the outlets' stem
    // Kept whole because the two names do not follow the stem and role pattern alike: one ends in
    // Uncertainty, the other in ShowUncertainty.
    std::string m_sUncertainty;
    std::string m_sNib;
    std::string m_sHelpPage;
};

// Every case runs once per SFitDialog, so its steps must name controls through Outlet and
// Uncertainty rather than by a fixed outlet name.
class GHelperFitOptsDlgsTest : public TallyscopeTest, public testing::WithParamInterface<SFitDialog>
{
protected:
    std::string Outlet(const char* pRole) const { return GetParam().m_sStem + pRole; }
    std::string Uncertainty() const { return GetParam().m_sUncertainty; }
    bool Run(Record* pRecord, std::vector<H::SStep> vSteps)
    {
        m_Host.Script(std::move(vSteps));
        return GDialogs::OSHelperDataCurveFitOptionsDialog(pRecord, GetParam().m_bLinear);
    }
    // A record as the page builds it from one fit: two decimal places.
    static Record One()
    {
        // Fields not set here keep the record's defaults, and the tests lean on them: the values
        // are known, the fit is shown and the entire range is off.
        Record r;
        r.m_nPrecision = 2;
        r.m_bDecimalPlaces = true;
        r.m_bShowUncertainty = true;
        return r;
    }
    StDialogHost m_Host;
    // Built from m_Host, so it has to be declared after it; members are initialised in the order
    // of their declaration.
    StHelperOutletKinds m_Kinds{m_Host};
};

TEST_P(GHelperFitOptsDlgsTest, OneFitShowsItsValuesAndOKWithoutATouchReturnsThem)
{
    Record r = One();
    m_Host.m_vShown.clear();
    ASSERT_TRUE(Run(&r, {H::Call(
                             [&](GHeadlessControlStore& s)
                             {
                                 EXPECT_EQ(Ctl(s, Outlet("DecimalPlaces")).State(), GControlPeer::kStateOn);
                                 EXPECT_EQ(Ctl(s, Outlet("SigFigs")).State(), GControlPeer::kStateOff);
                                 GHeadlessControl& precision = Ctl(s, Outlet("DisplayedPrecision"));
                                 EXPECT_EQ(precision.TitleOfSelectedItem(), L"2");
                                 EXPECT_EQ(precision.NumberOfItems(), 11) << "0 to 10";
                                 EXPECT_EQ(Ctl(s, Outlet("ShowObject")).State(), GControlPeer::kStateOn);
                                 EXPECT_EQ(Ctl(s, Uncertainty()).State(), GControlPeer::kStateOn);
                                 EXPECT_TRUE(Ctl(s, Uncertainty()).IsEnabled());
                                 EXPECT_EQ(Ctl(s, Outlet("UseEntireRange")).State(), GControlPeer::kStateOff);
                             }),
                         H::OK()}));
    EXPECT_EQ(m_Host.m_vShown, std::vector<std::string>{GetParam().m_sNib});
    EXPECT_EQ(r.m_nPrecision, 2);
    EXPECT_TRUE(r.m_bDecimalPlaces);
    EXPECT_TRUE(r.m_bShowKnown && r.m_bShow && r.m_bShowUncertaintyKnown && r.m_bShowUncertainty);
    EXPECT_TRUE(r.m_bEntireRangeKnown);
    EXPECT_FALSE(r.m_bEntireRange);
}

// A merged record marks values that differ between fits as unknown. The dialog must hand that mark
// back for an untouched control, or OK would report one value for fits that differ.
TEST_P(GHelperFitOptsDlgsTest, MixedValuesReturnUnknownUnlessTouchedAndATouchSetsTheFlag)
{
    const struct
    {
        const char* m_pName;
        bool m_bStyleKnown;
        bool m_bTouch;
    } cases[] = {
        {"styles differ, left alone", false, false},
        {"only the precisions differ, left alone", true, false},
        {"styles differ, every control touched", false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        Record r = One();
        r.m_bPrecisionKnown = false;
        r.m_bDecimalPlacesKnown = c.m_bStyleKnown;
        r.m_bShowKnown = r.m_bShowUncertaintyKnown = r.m_bEntireRangeKnown = false;
        std::vector<H::SStep> vSteps = {H::Call(
            [&](GHeadlessControlStore& s)
            {
                // With an unknown style neither of the two style buttons is on; with a known one
                // the record's decimal places button is.
                const int32_t nStyle = c.m_bStyleKnown ? GControlPeer::kStateOn : GControlPeer::kStateOff;
                EXPECT_EQ(Ctl(s, Outlet("DecimalPlaces")).State(), nStyle);
                EXPECT_EQ(Ctl(s, Outlet("SigFigs")).State(), GControlPeer::kStateOff);
                // Fits of one style show the first one's precision.
                EXPECT_EQ(Ctl(s, Outlet("DisplayedPrecision")).IndexOfSelectedItem(),
                          c.m_bStyleKnown ? 2 : -1);
                for (const std::string& sBox :
                     {Outlet("ShowObject"), Uncertainty(), Outlet("UseEntireRange")})
                    EXPECT_EQ(Ctl(s, sBox).State(), GControlPeer::kStateMixed) << sBox;
            })};
        // The style is clicked before the precision is chosen, because changing the style refills
        // the precision list. Item 3 is then 4 significant figures, since that list starts at 1.
        if (c.m_bTouch)
            vSteps.insert(vSteps.end(),
                          {H::Click(Outlet("SigFigs")), H::Select(Outlet("DisplayedPrecision"), 3),
                           H::Click(Outlet("ShowObject")), H::Click(Uncertainty()),
                           H::Click(Outlet("UseEntireRange"))});
        vSteps.push_back(H::OK());
        ASSERT_TRUE(Run(&r, vSteps));
        // Even where the list showed the first fit's 2, the precision comes back unknown if it was
        // not touched.
        EXPECT_EQ(r.m_bPrecisionKnown, c.m_bTouch);
        EXPECT_EQ(r.m_bDecimalPlacesKnown, c.m_bStyleKnown || c.m_bTouch);
        for (const bool* pKnown : {&r.m_bShowKnown, &r.m_bShowUncertaintyKnown, &r.m_bEntireRangeKnown})
            EXPECT_EQ(*pKnown, c.m_bTouch);
        if (!c.m_bTouch)
            continue;
        EXPECT_FALSE(r.m_bDecimalPlaces);
        EXPECT_EQ(r.m_nPrecision, 4) << "significant figures begin at 1";
        EXPECT_TRUE(r.m_bShow && r.m_bShowUncertainty && r.m_bEntireRange) << "a mixed box turns on";
    }
}

// Decimal places run from 0 to 10, which is 11 items, and significant figures from 1 to 10, which
// is 10. A number found in both lists survives the switch; 0 places has no counterpart and becomes
// 1 figure.
TEST_P(GHelperFitOptsDlgsTest, SwitchingTheStyleRefillsThePrecisionAndKeepsTheNumberWhereItExists)
{
    const struct
    {
        const char* m_pName;
        int32_t m_nPrecision;
        bool m_bDecimalPlaces;
        const char* m_pClick;
        const wchar_t* m_pShown;
        int32_t m_nItems;
    } cases[] = {
        {"0 places become 1 figure", 0, true, "SigFigs", L"1", 10},
        {"5 places become 5 figures", 5, true, "SigFigs", L"5", 10},
        {"3 figures become 3 places", 3, false, "DecimalPlaces", L"3", 11},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        Record r = One();
        r.m_nPrecision = c.m_nPrecision;
        r.m_bDecimalPlaces = c.m_bDecimalPlaces;
        ASSERT_TRUE(Run(
            &r, {H::Click(Outlet(c.m_pClick)),
                 H::Call(
                     [&](GHeadlessControlStore& s)
                     {
                         EXPECT_EQ(Ctl(s, Outlet("DisplayedPrecision")).TitleOfSelectedItem(), c.m_pShown);
                         EXPECT_EQ(Ctl(s, Outlet("DisplayedPrecision")).NumberOfItems(), c.m_nItems);
                     }),
                 H::OK()}));
        EXPECT_EQ(r.m_bDecimalPlaces, !c.m_bDecimalPlaces);
        // Compares the stored number with the item's text, not its index: 5 figures is the item at
        // index 4.
        EXPECT_EQ(cppstring(c.m_pShown), std::to_wstring(r.m_nPrecision));
    }
}

TEST_P(GHelperFitOptsDlgsTest, TheAppearanceChangesTheRecordOnlyWhenItsDialogEndsWithOK)
{
    Record r = One();
    r.m_Appearance.m_nFontSize = 12;
    const std::string sButton = Outlet("AppearanceButton");
    // The scripts are used in the order in which dialogs open. This one drives the options dialog,
    // whose two button clicks open the appearance dialog twice, and each opening takes the next
    // script.
    m_Host.Script({H::Click(sButton), H::Click(sButton), H::OK()});
    m_Host.Script({H::Select("mAppearanceSize", 0), H::Cancel()});
    m_Host.Script({H::Select("mAppearanceSize", 15), H::OK()});
    m_Host.m_vShown.clear();
    ASSERT_TRUE(GDialogs::OSHelperDataCurveFitOptionsDialog(&r, GetParam().m_bLinear));
    EXPECT_EQ(m_Host.m_vShown, (std::vector<std::string>{GetParam().m_sNib, "Appearance_SimpleOne_Dlg",
                                                         "Appearance_SimpleOne_Dlg"}));
    // The first opening was cancelled, so its choice of item 0 is dropped. The second ended with
    // OK, and its item 15 is size 72, replacing the 12 set above.
    EXPECT_EQ(r.m_Appearance.m_nFontSize, 72);
    EXPECT_EQ(r.m_Appearance.m_nKind, 1) << "the record keeps its own kind";

    // The other nesting: the appearance dialog ends with OK but the options dialog around it with
    // Cancel, and the call as a whole still reports false.
    Record cancelled = One();
    m_Host.Script({H::Click(sButton), H::Cancel()});
    m_Host.Script({H::Select("mAppearanceSize", 15), H::OK()});
    EXPECT_FALSE(GDialogs::OSHelperDataCurveFitOptionsDialog(&cancelled, GetParam().m_bLinear));
}

TEST_P(GHelperFitOptsDlgsTest, HelpShowsTheDialogsPage)
{
    StHelpRecorder help;
    Record r = One();
    // Help does not close the dialog, so a Cancel has to follow and the run returns false.
    ASSERT_FALSE(Run(&r, {H::Help(), H::Cancel()}));
    EXPECT_EQ(help.m_vOpened, std::vector<std::string>{GetParam().m_sHelpPage});
}

// The last argument names each run after its dialog. GoogleTest needs such names to be unique and
// free of spaces and punctuation, so m_pName must stay a plain word.
INSTANTIATE_TEST_SUITE_P(Dialogs, GHelperFitOptsDlgsTest,
                         testing::Values(SFitDialog{"CurveFit", false, "mCurvefit", "mCurvefitUncertainty",
                                                    "HelperCurveFitOptionsDlg", "CurveFitOptions.html"},
                                         SFitDialog{"LinearFit", true, "mLinearfit",
                                                    "mLinearfitShowUncertainty", "HelperLinearFitOptionsDlg",
                                                    "LinearFitOptions.html"}),
                         [](const testing::TestParamInfo<SFitDialog>& info) { return info.param.m_pName; });

// Without parameters, since the case below concerns the curve fit dialog alone and passes false
// for linear.
class GHelperCurveFitOptsDlgTest : public TallyscopeTest
{
protected:
    StDialogHost m_Host;
    StHelperOutletKinds m_Kinds{m_Host};
};

TEST_F(GHelperCurveFitOptsDlgTest, FitsSetByHandHaveNoUncertaintyToShow)
{
    for (const bool bManual : {false, true})
    {
        SCOPED_TRACE(bManual ? "set by hand" : "computed");
        Record r;
        // Set when no fit in the selection has a computed uncertainty to offer. The box is then
        // disabled but keeps the same title.
        r.m_bNoneUsesMethod1 = bManual;
        // Unknown makes the box mixed, so the check after OK shows that an untouched box returns
        // unknown whether it was enabled or not.
        r.m_bShowUncertaintyKnown = false;
        m_Host.Script({H::Call(
                           [&](GHeadlessControlStore& s)
                           {
                               EXPECT_EQ(Ctl(s, "mCurvefitUncertainty").IsEnabled(), !bManual);
                               EXPECT_EQ(Ctl(s, "mCurvefitUncertainty").m_sText,
                                         Key(L"IDSX_CURVEFIT_OPTIONS_AUTO_SHOW_ERROR_STRING"));
                           }),
                       H::OK()});
        ASSERT_TRUE(GDialogs::OSHelperDataCurveFitOptionsDialog(&r, false));
        EXPECT_FALSE(r.m_bShowUncertaintyKnown) << "returned as the box showed it";
    }
}
} // namespace
