// The options tab of the column dialogs on headless controls: known flags for one or several columns,
// precision, point protectors and error bars.
#include "Dialogs/GColumnOptionsPanel.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Pages/Types/GXColor.h"
#include "Support/StDialogHost.h"
#include "Support/TallyscopeTest.h"

#include <cmath>
#include <limits>

namespace
{
// Tests the options panel without running a dialog. Show() binds a record to the panel and fills
// the headless controls. A test then changes controls or calls the panel's handlers directly, and
// GetControls() writes the result into the same record. The flags ending in Set say whether the
// columns agree on an option, and an option without its flag is shown as unknown. Validate() comes
// after GetControls(), since it judges what was written.
const char* Name(GControlID nID)
{
    return OutletNameForControlID(nID);
}

class GColumnOptionsPanelTest : public TallyscopeTest
{
protected:
    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }
    // One column's options, every option known.
    static SColumnOptions OneColumn()
    {
        SColumnOptions r;
        r.m_bPPStyleSet = r.m_bPPSizeSet = r.m_bIntervalSet = r.m_bIntervalFromColumnSet = r.m_bColorSet =
            true;
        r.m_bDecimalPlacesSet = r.m_bPrecisionSet = r.m_bAutomaticDecimalsSet = r.m_bForceScientificSet =
            true;
        r.m_bErrorCalculationsSet = r.m_bErrorFixedSet = r.m_bErrorConstantSet = r.m_bErrorValueSet = true;
        r.m_bErrorColumnSet = r.m_bIntervalColumnSet = r.m_bIntervalAutoSet = r.m_bUserEditable = true;
        r.m_nPPStyle = 3;
        // Style, colour and precision get values that can be recognised by their positions and
        // titles in the controls.
        r.m_Color = GXColor::GetStandardColor(static_cast<EColor>(7));
        r.m_bDecimalPlaces = true;
        r.m_nPrecision = 2;
        r.m_vErrorColumnNames = {L"Force", L"Mass"};
        r.m_vIntervalColumnNames = {L"Time"};
        r.m_bErrorConstant = true;
        r.m_fErrorValue = 0.5;
        return r;
    }
    GHeadlessControl& C(GControlID nID) { return m_Host.Control(Name(nID)); }
    // The panel keeps the pointer and writes through it later, so the record must outlive the last
    // GetControls() or Validate(). Calling Show() again binds the same panel to another record.
    void Show(SColumnOptions* pRecord)
    {
        m_Panel.Initialize(&m_Host.Controls(), pRecord, true, false);
        m_Panel.SetControls();
    }

    // The host is declared before the panel and so destroyed after it, as the panel holds a
    // pointer to the host's controls.
    StDialogHost m_Host;
    GColumnOptionsPanel m_Panel;
};

TEST_F(GColumnOptionsPanelTest, OneColumnShowsEachOptionAndWritesItBackUnchanged)
{
    SColumnOptions r = OneColumn();
    Show(&r);
    EXPECT_EQ(C(IDC_COLOPT_PP_STYLE_POPUP).NumberOfItems(), 17);
    EXPECT_EQ(C(IDC_COLOPT_PP_STYLE_POPUP).IndexOfSelectedItem(), 3);
    EXPECT_EQ(C(IDC_COLOPT_PP_SIZE_POPUP).NumberOfItems(), 5);
    // Colour 7 is entry 8, because one entry stands in front of the standard colours.
    EXPECT_EQ(C(IDC_COLOPT_COLOR_COMBO).IndexOfSelectedItem(), 8);
    EXPECT_EQ(C(IDC_COLOPT_DIGITS_POPUP).TitleOfSelectedItem(), L"2");
    EXPECT_EQ(C(IDC_COLOPT_ERROR_CONSTANT_EDIT).m_sText, L"0.5");
    // GetControls() overwrites the record in place, so the comparison needs a copy made before it.
    const SColumnOptions before = r;
    m_Panel.GetControls();
    EXPECT_EQ(r.m_nPPStyle, before.m_nPPStyle);
    EXPECT_EQ(r.m_Color, before.m_Color);
    EXPECT_TRUE(r.m_bDecimalPlaces);
    EXPECT_EQ(r.m_nPrecision, 2);
    EXPECT_DOUBLE_EQ(r.m_fErrorValue, 0.5);
    EXPECT_TRUE(r.m_bErrorConstant);
}

TEST_F(GColumnOptionsPanelTest, OptionsTheColumnsDisagreeOnShowNothingAndStayUnknown)
{
    SColumnOptions r; // nothing known: several columns that differ in everything
    r.m_vErrorColumnNames = {L"Force"};
    Show(&r);
    // With the flags off, the lists select nothing and the check box is mixed, so no default value
    // can be mistaken for the columns' own.
    EXPECT_EQ(C(IDC_COLOPT_COLOR_COMBO).IndexOfSelectedItem(), -1);
    EXPECT_EQ(C(IDC_COLOPT_PP_STYLE_POPUP).IndexOfSelectedItem(), -1);
    EXPECT_EQ(C(IDC_COLOPT_PP_DISPLAY_EVERY_POPUP).NumberOfItems(), 0)
        << "an unknown interval is not offered";
    EXPECT_EQ(C(IDC_COLOPT_DIGITS_POPUP).IndexOfSelectedItem(), -1);
    EXPECT_EQ(C(IDC_COLOPT_ERROR_CALCULATIONS_CHECKBOX).m_nState, GControlPeer::kStateMixed);
    // The user picks an error source of the columns that disagreed: written, but still unknown.
    m_Panel.OnUseConstant();
    // Writing back must not raise the flags. Otherwise a default value would be applied to columns
    // that differ.
    m_Panel.GetControls();
    EXPECT_FALSE(r.m_bColorSet);
    EXPECT_FALSE(r.m_bPPStyleSet);
    EXPECT_FALSE(r.m_bPrecisionSet);
    EXPECT_FALSE(r.m_bErrorCalculationsSet);
    EXPECT_FALSE(r.m_bErrorConstantSet);
    EXPECT_TRUE(r.m_bErrorConstant);
    EXPECT_FALSE(r.m_bIntervalAuto && r.m_nInterval != 0) << "nothing about the interval is written";
}

TEST_F(GColumnOptionsPanelTest, SignificantFiguresAndForcedScientificChangeThePrecisionChoices)
{
    SColumnOptions r = OneColumn();
    // Automatic takes precedence in the list over the precision of 2 that the record also holds.
    r.m_bAutomaticDecimals = true;
    Show(&r);
    EXPECT_EQ(C(IDC_COLOPT_DIGITS_POPUP).TitleOfSelectedItem(), Text(L"IDSX_AUTOMATIC"));
    // Significant figures have no automatic choice, so the list now begins with 1 and the
    // selection moves there.
    m_Panel.OnSigFigs();
    EXPECT_EQ(C(IDC_COLOPT_DIGITS_POPUP).TitleOfSelectedItem(), Text(L"IDSX_1"));
    EXPECT_EQ(C(IDC_COLOPT_DIGITS_POPUP).m_vItems.front().m_sTitle, Text(L"IDSX_1"));
    // The state is set to off first, so that the click turns it on and the second click turns it
    // off again. The handler is called by hand after each click.
    C(IDC_COLOPT_FORCE_SCIENTIFIC_CHECKBOX).m_nState = GControlPeer::kStateOff;
    C(IDC_COLOPT_FORCE_SCIENTIFIC_CHECKBOX).Click();
    m_Panel.OnForceScientific();
    EXPECT_TRUE(C(IDC_COLOPT_DECIMAL_PLACES_RADIO).m_nState == GControlPeer::kStateOn);
    EXPECT_FALSE(C(IDC_COLOPT_SIG_FIGS_RADIO).m_bEnabled);
    C(IDC_COLOPT_FORCE_SCIENTIFIC_CHECKBOX).Click();
    m_Panel.OnForceScientific();
    EXPECT_TRUE(C(IDC_COLOPT_SIG_FIGS_RADIO).m_bEnabled);

    SColumnOptions clock = OneColumn();
    // A time of day has no decimal format to choose, so the three controls are disabled although
    // the record knows every option.
    clock.m_bTimeOfDay = true;
    Show(&clock);
    for (GControlID nID :
         {IDC_COLOPT_DECIMAL_PLACES_RADIO, IDC_COLOPT_SIG_FIGS_RADIO, IDC_COLOPT_FORCE_SCIENTIFIC_CHECKBOX})
        EXPECT_FALSE(C(nID).m_bEnabled) << Name(nID);
}

TEST_F(GColumnOptionsPanelTest, ErrorConstantsAreReadAsNumbersAndAColumnSourceAsksForFixed)
{
    struct SCase
    {
        const wchar_t* pTyped;
        // Also stands for the refusal: a case that takes the focus is expected to raise one alert.
        bool bFocused;
        double fValue;
    };
    // NaN marks the refused cases. It never equals itself, so the check below asks isnan instead
    // of comparing.
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    // Text that is no number is refused as the infinite value is, never taken as 0.
    for (const SCase& c : {SCase{L"2.5", false, 2.5}, SCase{L"abc", true, kNone},
                           SCase{L"12abc", true, kNone}, SCase{L"1e999", true, kNone}})
    {
        SCOPED_TRACE(GTextUtils::ConvertUTF16WideStringToUTF8String(c.pTyped));
        // A recorder for each case, so that the alert count starts at 0.
        StAlertRecorder alerts;
        SColumnOptions r = OneColumn();
        Show(&r);
        C(IDC_COLOPT_ERROR_CONSTANT_EDIT).m_sText = c.pTyped;
        m_Panel.GetControls();
        // "12abc" must not be read as 12, and 1e999 is beyond the range of a double. Both are
        // stored as NaN, which Validate() then refuses.
        if (std::isnan(c.fValue))
            EXPECT_TRUE(std::isnan(r.m_fErrorValue)) << r.m_fErrorValue;
        else
            EXPECT_EQ(r.m_fErrorValue, c.fValue);
        // Validate() returns the control that needs the focus, or 0 if the record can be used.
        EXPECT_EQ(m_Panel.Validate(), c.bFocused ? IDC_COLOPT_ERROR_CONSTANT_EDIT : 0);
        EXPECT_EQ(alerts.m_vAlerts.size(), c.bFocused ? 1U : 0U);
    }
    // Percentage of a column's values: asked once; no makes the error a fixed value.
    StAlertRecorder alerts(1);
    SColumnOptions r = OneColumn();
    // An error that is calculated, not fixed and not constant is a percentage taken from a column,
    // hence the "%" and the enabled column list.
    r.m_bErrorCalculations = true;
    r.m_bErrorFixed = false;
    r.m_bErrorConstant = false;
    Show(&r);
    EXPECT_TRUE(C(IDC_COLOPT_ERROR_USE_COLUMN_POPUP).m_bEnabled);
    EXPECT_EQ(C(IDC_COLOPT_ERROR_FEEDBACK_STATIC).m_sText, L"%");
    m_Panel.GetControls();
    // The question is no refusal, so the result is 0. The answer changes the record after
    // GetControls() has run, so the caller must read m_bErrorFixed after Validate().
    EXPECT_EQ(m_Panel.Validate(), 0UL);
    EXPECT_EQ(alerts.m_vAlerts.size(), 1U);
    EXPECT_TRUE(r.m_bErrorFixed);
}
} // namespace
