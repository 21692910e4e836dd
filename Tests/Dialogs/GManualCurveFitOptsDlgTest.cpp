// The options dialog of a fit set by hand, on the dialog host.
#include "Support/TallyscopeTest.h"

#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GraphHelpers/SGUIHelperDlgOptions.h"
#include "Support/StDialogHost.h"

namespace
{
using H = StDialogHost;

// Runs the options dialog of a hand-set fit and checks its coefficient rows, its refusal of bad
// input and what OK stores. Linear supplies a record with two coefficients, the tests change
// single fields of it and queue steps on m_Host, and OSHelperDataManualFitOptionsDialog plays
// them. Outlet names are built from a row number counted from 0, so row 1 is the second
// coefficient, b. Checks in H::Call steps see the open dialog, while the record and the alerts are
// checked after it closes.
std::string Row(const char* pStem, std::size_t nRow, const char* pEnd)
{
    return pStem + std::to_string(nRow) + pEnd;
}

SGUIHelperDataCurveFitDlgOptions Linear()
{
    SGUIHelperDataCurveFitDlgOptions options;
    options.m_nPrecision = 3;
    options.m_bDecimalPlaces = true;
    options.m_bMoveableOffered = true;
    // Row 0 is m with value 2.0 and step 0.2; row 1 is b with value -1.0 and step 0.1. The tests
    // rely on these numbers, among them the step of 0.1 that must survive when it is not edited.
    options.m_vCoefficients = {{true, 2.0, true, 0.2, true, L"m"}, {true, -1.0, true, 0.1, true, L"b"}};
    return options;
}

class GManualCurveFitOptsDlgTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_Host.SetKind("mManualCurvefitDecimalPlaces", EControlKind::kRadioButton);
        m_Host.SetKind("mManualCurvefitSigFigs", EControlKind::kRadioButton);
        m_Host.SetKind("mManualCurvefitDisplayedPrecision", EControlKind::kPopUpButton);
        for (const char* p :
             {"mManualCurvefitShowObject", "mManualCurvefitShowRmse", "mManualCurvefitUseEntireRange"})
            m_Host.SetKind(p, EControlKind::kCheckBox);
    }
    // Made when the dialog never named it.
    static GHeadlessControl* Ctl(GHeadlessControlStore& s, const std::string& sOutlet)
    {
        // Called for its effect: it makes the control if the dialog never named it, so that the
        // lookup below finds one and a check can read its state.
        s.ValueForKey(sOutlet);
        return s.Control(sOutlet);
    }
    static bool Shown(GHeadlessControlStore& s, const std::string& sOutlet)
    {
        return !Ctl(s, sOutlet)->m_bHidden;
    }
    StDialogHost m_Host;
    StAlertRecorder m_Alerts;
};

TEST_F(GManualCurveFitOptsDlgTest, RowsFollowTheCoefficientsAndTheMovableLineOnlyWhenOffered)
{
    SGUIHelperDataCurveFitDlgOptions linear = Linear();
    m_Host.Script({H::Call(
                       [](GHeadlessControlStore& s)
                       {
                           // The dialog has six rows and the fit two coefficients, so rows 0 and 1
                           // are shown and rows 2 to 5 are hidden, each with its name, value and
                           // step together.
                           for (std::size_t i = 0; i < 6; ++i)
                               for (const std::string& sOutlet :
                                    {Row("mManualCurvefitParamName", i, "Static"),
                                     Row("mManualCurvefitParameter", i, "Edit"),
                                     Row("mManualCurvefitIncrement", i, "Edit")})
                                   EXPECT_EQ(Shown(s, sOutlet), i < 2) << sOutlet;
                           // A precision of 3 decimal places turns -1.0 into "-1.000" and a step
                           // of 0.2 into "0.200".
                           EXPECT_EQ(Ctl(s, "mManualCurvefitParameter1Edit")->m_sText, L"-1.000");
                           EXPECT_EQ(Ctl(s, "mManualCurvefitIncrement0Edit")->m_sText, L"0.200");
                           EXPECT_EQ(Ctl(s, "mManualCurvefitParamName0Static")->m_sText, L"m");
                           EXPECT_TRUE(Shown(s, "mMoveableCheck"));
                           EXPECT_EQ(Ctl(s, "mManualCurvefitDecimalPlaces")->State(), GControlPeer::kStateOn);
                           EXPECT_EQ(Ctl(s, "mManualCurvefitShowRmse")->m_sText,
                                     QBXResourceStrings::StringValueForKey(
                                         L"IDSX_CURVEFIT_OPTIONS_MANUAL_SHOW_ERROR_STRING"));
                       }),
                   H::Click("mMoveableCheck"), H::Type("mManualCurvefitParameter1Edit", L"-4.5"), H::OK()});
    ASSERT_TRUE(GDialogs::OSHelperDataManualFitOptionsDialog(&linear));
    EXPECT_TRUE(linear.m_bManualAdjustment);
    // Exact comparison works because -4.5 has an exact binary form. Only steps have to be above 0;
    // a value may be negative.
    EXPECT_EQ(linear.m_vCoefficients[1].m_fValue, -4.5) << "a negative coefficient is a coefficient";

    // This record has no coefficients and does not offer the movable line, and it marks both
    // precision settings as unknown.
    SGUIHelperDataCurveFitDlgOptions automatic;
    automatic.m_bDecimalPlacesKnown = false;
    automatic.m_bPrecisionKnown = false;
    m_Host.Script({H::Call(
                       [](GHeadlessControlStore& s)
                       {
                           for (std::size_t i = 0; i < 6; ++i)
                               EXPECT_FALSE(Shown(s, Row("mManualCurvefitParameter", i, "Edit")));
                           EXPECT_FALSE(Shown(s, "mMoveableCheck"));
                           // An unknown mode must show as neither radio button on, and an unknown
                           // precision as no selection, index -1, rather than as a default that
                           // looks chosen.
                           EXPECT_EQ(Ctl(s, "mManualCurvefitDecimalPlaces")->State(),
                                     GControlPeer::kStateOff);
                           EXPECT_EQ(Ctl(s, "mManualCurvefitSigFigs")->State(), GControlPeer::kStateOff);
                           EXPECT_EQ(Ctl(s, "mManualCurvefitDisplayedPrecision")->IndexOfSelectedItem(), -1);
                       }),
                   H::Cancel()});
    EXPECT_FALSE(GDialogs::OSHelperDataManualFitOptionsDialog(&automatic));
}

struct SBadRow
{
    const char* pName;
    const wchar_t* pValue;
    const wchar_t* pStep;
    // False means that the step was not set by the user. It is then neither checked nor stored.
    bool bStepKnown;
    // A null key means that OK is accepted and no alert appears.
    const wchar_t* pMessageKey;
};

TEST_F(GManualCurveFitOptsDlgTest, ACoefficientThatIsNoNumberOrAStepNotAbove0IsRefusedInItsField)
{
    // 1e999 is too large for a double, so it is refused like a step that is not above 0. The last
    // case has the same text "0" as the second, and only the known bit makes the difference.
    const SBadRow cases[] = {
        {"empty value", L"", L"0.1", true, L"IDSX_BAD_USER_PARAMETER"},
        {"step 0", L"1", L"0", true, L"IDSX_BAD_USER_INCREMENT"},
        {"negative step", L"1", L"-0.5", true, L"IDSX_BAD_USER_INCREMENT"},
        {"overflowing step", L"1", L"1e999", true, L"IDSX_BAD_USER_INCREMENT"},
        {"untouched step", L"1", L"0", false, nullptr},
    };
    for (const SBadRow& c : cases)
    {
        SCOPED_TRACE(c.pName);
        // The recorder is shared by all the cases, so without this the count of one alert would
        // fail from the second refusal on.
        m_Alerts.m_vAlerts.clear();
        SGUIHelperDataCurveFitDlgOptions options = Linear();
        options.m_vCoefficients[1].m_bStepKnown = c.bStepKnown;
        const std::string sStep = "mManualCurvefitIncrement1Edit";
        std::vector<H::SStep> vSteps = {H::Type("mManualCurvefitParameter1Edit", c.pValue)};
        // Typing marks the step as set; an untouched one keeps its bit clear.
        if (c.bStepKnown)
            vSteps.push_back(H::Type(sStep, c.pStep));
        else
            vSteps.push_back(H::Call([&](GHeadlessControlStore& s) { Ctl(s, sStep)->m_sText = c.pStep; }));
        vSteps.push_back(H::OK());
        // A refused OK leaves the dialog open, so these cases need a Cancel to end it; the
        // accepted case has already closed.
        if (c.pMessageKey != nullptr)
            vSteps.push_back(H::Cancel());
        m_Host.Script(vSteps);
        EXPECT_EQ(GDialogs::OSHelperDataManualFitOptionsDialog(&options), c.pMessageKey == nullptr);
        if (c.pMessageKey == nullptr)
        {
            EXPECT_TRUE(m_Alerts.m_vAlerts.empty());
            // The field held "0", but the record still has the 0.1 that Linear gave it.
            EXPECT_EQ(options.m_vCoefficients[1].m_fStep, 0.1) << "an untouched step is not stored";
            continue;
        }
        ASSERT_EQ(m_Alerts.m_vAlerts.size(), 1u);
        EXPECT_EQ(m_Alerts.m_vAlerts[0].m_sMessage, QBXResourceStrings::StringValueForKey(c.pMessageKey));
        // The key is wrapped in a std::wstring so that the text is compared; == on two wchar_t
        // pointers would compare addresses.
        const std::string sField = std::wstring(c.pMessageKey) == L"IDSX_BAD_USER_PARAMETER"
                                       ? "mManualCurvefitParameter1Edit"
                                       : sStep;
        // Compares addresses: the focus must be on this very control in the host's store, not just
        // on one of the same kind.
        EXPECT_EQ(m_Host.Controls().m_pFirstResponder, &m_Host.Control(sField));
    }
}

TEST_F(GManualCurveFitOptsDlgTest, SignificantFiguresNeverOfferZeroAndTheModeIsWrittenOnOK)
{
    SGUIHelperDataCurveFitDlgOptions options = Linear();
    // 0 is a usable number of decimal places but not of significant figures, so switching the mode
    // has to move the selection to 1.
    options.m_nPrecision = 0;
    m_Host.Script({H::Click("mManualCurvefitSigFigs"),
                   H::Call(
                       [](GHeadlessControlStore& s)
                       {
                           EXPECT_EQ(Ctl(s, "mManualCurvefitDisplayedPrecision")->TitleOfSelectedItem(),
                                     QBXResourceStrings::StringValueForKey(L"IDSX_1"));
                           // The two radio buttons exclude each other, so turning on significant
                           // figures must turn this one off.
                           EXPECT_EQ(Ctl(s, "mManualCurvefitDecimalPlaces")->State(),
                                     GControlPeer::kStateOff);
                       }),
                   H::Click("mManualCurvefitShowObject"), H::OK()});
    ASSERT_TRUE(GDialogs::OSHelperDataManualFitOptionsDialog(&options));
    EXPECT_FALSE(options.m_bDecimalPlaces);
    // The record was handed in with 0; OK writes back the corrected 1 together with the new mode.
    EXPECT_EQ(options.m_nPrecision, 1);
    EXPECT_TRUE(options.m_bShowKnown);
    // A single click on the box leaves it off, and that state must be stored as a known choice.
    EXPECT_FALSE(options.m_bShow);
}
} // namespace
