// The gauge and thermometer options dialogs on headless controls, the two side by side where they share
// a rule: scale switches that restore the typed ranges, the range checks with their messages and focus,
// a range typed where the meters differed, the column's format and units, and the thermometer's second
// axis.
#include "Dialogs/GGaugeOptionsDlg.h"
#include "Dialogs/GThermometerOptionsDlg.h"

#include "Base/GTextUtils.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GMeterOptionsOutlets.h"
#include "MeterOptionsTestSupport.h"
#include "TablesMeters/GUIGauge.h"
#include "TablesMeters/GUIThermometer.h"
#include "TablesMeters/SGUIGaugeDlgOptions.h"
#include "TablesMeters/SGUIThermometerDlgOptions.h"

#include <functional>
#include <ostream>

namespace
{
// The controls and rules of one of the two dialogs.
struct SScaleDialog
{
    // Names the dialog in failure messages and ends the test's name, so it may hold only letters,
    // digits and underscores.
    const char* m_pName;
    // The pop-up of column names. In these tests its entry 0 is Time and entry 1 Temperature.
    GControlID m_nColumn;
    GControlID m_nLog;
    GControlID m_nMin;
    GControlID m_nMax;
    // These are resource keys and not the messages; the tests turn them into text before comparing
    // them with the alerts.
    const wchar_t* m_pInvalidMin;
    const wchar_t* m_pInvalidMax;
    // The log messages name the ends as the meter draws them: left and right for the gauge, bottom
    // and top for the thermometer.
    const wchar_t* m_pLogMin;
    const wchar_t* m_pLogMax;
    const wchar_t* m_pEqual;
    // True when the range is shown in the column's own format. IsGauge reads it too, so it also
    // decides which dialog and which record a test uses.
    bool m_bColumnFormat;
};

// googletest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const SScaleDialog& dialog, std::ostream* pOut)
{
    *pOut << dialog.m_pName;
}

// Filled by position: the entries must follow the order of the struct's members, and two swapped
// IDs or texts would still compile.
const SScaleDialog kGauge = {"gauge",
                             IDC_GAUGE_OPTIONS_COLUMNNAME,
                             IDC_GAUGE_OPTIONS_LOG,
                             IDC_GAUGE_OPTIONS_MIN,
                             IDC_GAUGE_OPTIONS_MAX,
                             L"IDSX_WARNING_INVALIDMIN",
                             L"IDSX_WARNING_INVALIDMAX",
                             L"IDSX_WARNING_BAD_LOG_VALUE_LEFT",
                             L"IDSX_WARNING_BAD_LOG_VALUE_RIGHT",
                             L"IDSX_WARNING_BADLEFTRIGHT",
                             true};
const SScaleDialog kThermometer = {"thermometer",
                                   IDC_THERMOMETER_OPTIONS_COLUMNNAME,
                                   IDC_THERMOMETER_OPTIONS_LOG,
                                   IDC_THERMOMETER_OPTIONS_MIN,
                                   IDC_THERMOMETER_OPTIONS_MAX,
                                   L"IDSX_THERMOMETER_WARNING_INVALIDMIN",
                                   L"IDSX_THERMOMETER_WARNING_INVALIDMAX",
                                   L"IDSX_WARNING_BAD_LOG_VALUE_BOTTOM",
                                   L"IDSX_WARNING_BAD_LOG_VALUE_TOP",
                                   L"IDSX_WARNING_BADTOPBOTTOM",
                                   false};

// What a run of either dialog gave back.
struct SResult
{
    // Run fills the members by position, so their order here must match its two lists.
    bool m_bOK = false;
    // False when the meters differ in the value and nothing was typed for them all; the number
    // beside it then belongs to just one of them.
    bool m_bMinKnown = false;
    double m_fMin = 0;
    bool m_bMaxKnown = false;
    double m_fMax = 0;
    bool m_bLogKnown = false;
    bool m_bLog = false;
};

// Each TEST_P runs twice, once for the gauge and once for the thermometer. The tests take control
// IDs and message keys from Dialog(), and branch on IsGauge() where the two dialogs or their
// objects differ.
class GScaleMeterOptionsDlgsTest : public MeterOptionsTest, public testing::WithParamInterface<SScaleDialog>
{
protected:
    void SetUp() override
    {
        MeterOptionsTest::SetUp();
        // Two places in Temperature, whole numbers in Time: the gauge's fields show the difference.
        m_pTemperature->m_bAutomaticDecimal = false;
        // The precision counts as decimal places only with this flag on, and the automatic choice
        // is switched off so that the fixed number is used.
        m_pTemperature->m_bPrecisionIsDecimal = true;
        m_pTemperature->SetPrecision(2);
        m_pTime->m_bAutomaticDecimal = false;
        m_pTime->m_bPrecisionIsDecimal = true;
        m_pTime->SetPrecision(0);
    }
    const SScaleDialog& Dialog() const { return GetParam(); }
    bool IsGauge() const { return Dialog().m_bColumnFormat; }

    // A value as the dialog shows it: the column's format for the gauge, plain for the thermometer.
    cppstring Shown(double fValue, const GColumn* pColumn) const
    {
        // The thermometer ignores the column's format, so its text is the same for any column.
        if (!IsGauge())
            return GTextUtils::RealToCPPString(fValue, 3, kFloatStyleGeneral, false);
        cppstring sText;
        GColumn::SGenerateFormattedTextForValue(fValue, &sText, pColumn->GetColumnUserDisplayFormat());
        return sText;
    }
    // The texts are captured by value, because the step runs later, when the temporaries passed in
    // are gone.
    H::SStep ExpectShown(const cppstring& sMin, const cppstring& sMax)
    {
        return H::Call(
            [this, sMin, sMax](GHeadlessControlStore&)
            {
                EXPECT_EQ(Text(Dialog().m_nMin), sMin);
                EXPECT_EQ(Text(Dialog().m_nMax), sMax);
            });
    }

    // Runs the dialog on a record over Temperature with the range known as told.
    SResult Run(bool bLog, double fMin, double fMax, bool bMinKnown, bool bMaxKnown,
                std::vector<H::SStep> vSteps,
                std::function<void(SGUIThermometerDlgOptions*)> thermometer = nullptr)
    {
        // Queued before either dialog opens, as the steps play inside the call.
        m_Host.Script(std::move(vSteps));
        SResult result;
        const std::vector<cppstring> vNames = Brain()->m_pDataWorld->GetSelectableColumnNames();
        if (IsGauge())
        {
            SGUIGaugeDlgOptions r;
            r.m_vColumnNames = vNames;
            r.m_sColumnName = L"Temperature";
            // The range fields are what these tests are about, so the gauge is not left to scale
            // itself.
            r.m_bAutoscale = false;
            r.m_bLog = bLog;
            r.m_fMin = fMin;
            r.m_fMax = fMax;
            r.m_bMinKnown = bMinKnown;
            r.m_bMaxKnown = bMaxKnown;
            // A braced list is evaluated from left to right. The dialog therefore runs first, and
            // the fields after it are read from the record as the dialog left it.
            result = {GDialogs::OSGaugeOptionsDialog(&r),
                      r.m_bMinKnown,
                      r.m_fMin,
                      r.m_bMaxKnown,
                      r.m_fMax,
                      r.m_bLogKnown,
                      r.m_bLog};
        }
        else
        {
            SGUIThermometerDlgOptions r;
            r.m_vColumnNames = vNames;
            r.m_sColumnName = L"Temperature";
            r.m_sUnits = L"°C";
            r.m_bLog = bLog;
            r.m_fMin = fMin;
            r.m_fMax = fMax;
            r.m_bMinKnown = bMinKnown;
            r.m_bMaxKnown = bMaxKnown;
            if (thermometer)
                thermometer(&r);
            // The same order holds here: the call comes first in the list, so the values after it
            // are the edited ones.
            result = {GDialogs::OSThermometerOptionsDialog(&r),
                      r.m_bMinKnown,
                      r.m_fMin,
                      r.m_bMaxKnown,
                      r.m_fMax,
                      r.m_bLogKnown,
                      r.m_bLog};
        }
        return result;
    }
};

// The dialog remembers one range for each scale. Leaving a scale keeps what was typed there, and
// coming back shows it again.
TEST_P(GScaleMeterOptionsDlgsTest, ScaleSwitchesRestoreWhatWasTypedForEachScale)
{
    const auto t = m_pTemperature;
    // The first change to log cannot keep -5 to 5 and shows 1 to 1000000. Later -7 is typed on the
    // linear scale and 500 on the log scale; linear then shows -7 to 5 and log 1 to 500, and OK is
    // given on log.
    const SResult result = Run(false, -5, 5, true, true,
                               {ExpectShown(Shown(-5, t), Shown(5, t)), H::Click(Outlet(Dialog().m_nLog)),
                                ExpectShown(Shown(1, t), Shown(1000000, t)),
                                H::Click(Outlet(Dialog().m_nLog)), ExpectShown(Shown(-5, t), Shown(5, t)),
                                // Typed on each scale, then switched back and forth.
                                H::Type(Outlet(Dialog().m_nMin), L"-7"), H::Click(Outlet(Dialog().m_nLog)),
                                H::Type(Outlet(Dialog().m_nMax), L"500"), H::Click(Outlet(Dialog().m_nLog)),
                                ExpectShown(Shown(-7, t), Shown(5, t)), H::Click(Outlet(Dialog().m_nLog)),
                                ExpectShown(Shown(1, t), Shown(500, t)), H::OK()});
    ASSERT_TRUE(result.m_bOK) << testing::PrintToString(Alerts());
    EXPECT_TRUE(result.m_bLogKnown && result.m_bLog);
    // The range of the scale in use at OK is stored, not the linear -7 to 5.
    EXPECT_EQ(result.m_fMin, 1);
    EXPECT_EQ(result.m_fMax, 500);
}

// Types both ends, presses OK and expects either a stored bottom or exactly one alert, with the
// focus on the field at fault. The rows serve both dialogs, since each names its message through a
// member of SScaleDialog.
TEST_P(GScaleMeterOptionsDlgsTest, EachRangeRefusalGivesItsMessageAndFocus)
{
    enum EFocus
    {
        kNone,
        kMin,
        kMax
    };
    const struct
    {
        const char* m_pName;
        bool m_bLog;
        const wchar_t* m_pMin;
        const wchar_t* m_pMax;
        // A pointer to member, so that one row picks the gauge's message or the thermometer's by
        // the dialog under test. Null means that the range is accepted.
        const wchar_t* SScaleDialog::*m_pMessage;
        EFocus m_eFocus;
        // Compared only when OK goes through; the 0 in the refused rows is not looked at.
        double m_fMin;
    } cases[] = {
        {"log, bottom one half", true, L"0.5", L"10", &SScaleDialog::m_pLogMin, kMin, 0},
        {"log, bottom 0", true, L"0", L"10", &SScaleDialog::m_pLogMin, kMin, 0},
        {"log, bottom negative", true, L"-2", L"10", &SScaleDialog::m_pLogMin, kMin, 0},
        {"log, bottom exactly 1", true, L"1", L"10", nullptr, kNone, 1},
        {"a comma for the point", false, L"-2,5", L"10", nullptr, kNone, -2.5},
        {"two points", false, L"1,5,2", L"10", &SScaleDialog::m_pInvalidMin, kMin, 0},
        {"log, top one half", true, L"1", L"0.5", &SScaleDialog::m_pLogMax, kMax, 0},
        {"a lone sign", false, L"-", L"10", &SScaleDialog::m_pInvalidMin, kMin, 0},
        {"an emptied top", false, L"1", L"", &SScaleDialog::m_pInvalidMax, kMax, 0},
        {"text that is no number", false, L"abc", L"10", &SScaleDialog::m_pInvalidMin, kMin, 0},
        {"a number with text after it", false, L"1", L"10abc", &SScaleDialog::m_pInvalidMax, kMax, 0},
        {"equal ends", false, L"3", L"3", &SScaleDialog::m_pEqual, kMin, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // The alerts pile up over the cases, and the check below wants this case's alone.
        m_Alerts.m_vAlerts.clear();
        std::vector<H::SStep> vSteps = {H::Type(Outlet(Dialog().m_nMin), c.m_pMin),
                                        H::Type(Outlet(Dialog().m_nMax), c.m_pMax), H::OK()};
        // A refused OK leaves the dialog open, so the focus can be checked in a step, and a Cancel
        // must end the dialog. An accepted OK ends it, and no step may follow.
        if (c.m_pMessage != nullptr)
        {
            // The rows with a message all have kMin or kMax, so whatever is not kMin here is the
            // top.
            const GControlID nFocus = c.m_eFocus == kMin ? Dialog().m_nMin : Dialog().m_nMax;
            vSteps.push_back(
                H::Call([this, nFocus](GHeadlessControlStore&) { EXPECT_TRUE(Focused(nFocus)); }));
            vSteps.push_back(H::Cancel());
        }
        // Both ends are known and typed over. On the log scale, a bottom of exactly 1 passes and
        // one half is refused.
        const SResult result = Run(c.m_bLog, 2, 20, true, true, vSteps);
        EXPECT_EQ(result.m_bOK, c.m_pMessage == nullptr);
        // One alert at most: with a good bottom of 1 and a top of 0.5, just the message for the
        // top appears.
        EXPECT_EQ(Alerts(), c.m_pMessage == nullptr ? std::vector<cppstring>{}
                                                    : std::vector<cppstring>{Text(Dialog().*c.m_pMessage)});
        if (result.m_bOK)
        {
            EXPECT_EQ(result.m_fMin, c.m_fMin);
        }
    }
}

// The record still holds 3 as its top, but with the flag false that number is one meter's own.
// Typing 3 as the bottom is therefore not refused as equal ends.
TEST_P(GScaleMeterOptionsDlgsTest, EqualEndsAreComparedOnlyWhenBothAreKnown)
{
    // The meters differ in their top: only the bottom is typed, equal to the first meter's top.
    const SResult result = Run(false, 2, 3, true, false, {H::Type(Outlet(Dialog().m_nMin), L"3"), H::OK()});
    ASSERT_TRUE(result.m_bOK) << testing::PrintToString(Alerts());
    EXPECT_EQ(result.m_fMin, 3);
    // The top was not typed and stays unknown, which lets the caller leave each meter's top alone.
    EXPECT_FALSE(result.m_bMaxKnown);
}

TEST_P(GScaleMeterOptionsDlgsTest, ARangeTypedWhereTheMetersDifferedGoesToAll)
{
    // Both kinds on the page with different bottoms and tops; each dialog shows them empty.
    std::vector<GUIObject*> vMeters;
    // The first meter runs from 2 to 20 and the second from 4 to 40, so they differ at both ends
    // and any mix-up between them shows.
    for (double fMin : {2.0, 4.0})
    {
        if (IsGauge())
        {
            auto* p = Create<GUIGauge>(kStdObjectTypePageGauge);
            SGUIGaugeDlgOptions o = p->GetSGUIGaugeDlgOptions();
            o.m_bAutoscale = false;
            o.m_fMin = fMin;
            o.m_fMax = fMin * 10;
            p->SetSGUIGaugeDlgOptions(o);
            vMeters.push_back(p);
        }
        else
        {
            auto* p = Create<GUIThermometer>(kStdObjectTypePageThermometer);
            p->SetLeftMin(fMin, false);
            p->SetLeftMax(fMin * 10, false);
            vMeters.push_back(p);
        }
    }
    // Differing values are shown as empty fields. Only the bottom is typed; the top stays empty,
    // and that is not refused as a missing number.
    m_Host.Script({ExpectShown(L"", L""), H::Type(Outlet(Dialog().m_nMin), L"5"), H::OK()});
    // Goes through the page and not straight to the dialog, because merging the meters and writing
    // the edit back to each of them is what is tested here.
    const bool bEdited =
        IsGauge() ? Page()->EditGaugeOptions(vMeters) : Page()->EditThermometerOptions(vMeters);
    ASSERT_TRUE(bEdited) << testing::PrintToString(Alerts());
    for (std::size_t n = 0; n < vMeters.size(); ++n)
    {
        SCOPED_TRACE(n);
        // The two kinds keep their range in different places: the gauge gives it through its
        // accessors, the thermometer on its left axis.
        const double fMin = IsGauge() ? static_cast<GUIGauge*>(vMeters[n])->GetMin()
                                      : static_cast<GUIThermometer*>(vMeters[n])->m_LeftAxis.m_fMin;
        const double fMax = IsGauge() ? static_cast<GUIGauge*>(vMeters[n])->GetSGUIGaugeDlgOptions().m_fMax
                                      : static_cast<GUIThermometer*>(vMeters[n])->m_LeftAxis.m_fMax;
        EXPECT_EQ(fMin, 5) << "the typed bottom applies";
        EXPECT_EQ(fMax, n == 0 ? 20 : 40) << "the untouched top stays each meter's own";
    }
}

// Picking another column changes how the gauge writes its range but not the range itself. The
// thermometer's text stays as it was.
TEST_P(GScaleMeterOptionsDlgsTest, OnlyTheGaugeReformatsItsRangeForAnotherColumn)
{
    // Formats for a column in either dialog, unlike Shown, which gives the thermometer's plain
    // text.
    const auto inFormatOf = [](double fValue, const GColumn* pColumn)
    {
        cppstring sText;
        GColumn::SGenerateFormattedTextForValue(fValue, &sText, pColumn->GetColumnUserDisplayFormat());
        return sText;
    };
    // Guards the test itself: with equal texts, a gauge that did not format again would pass
    // unnoticed. Two decimal places against none keep them apart.
    ASSERT_NE(inFormatOf(-5, m_pTemperature), inFormatOf(-5, m_pTime)) << "the columns must format apart";
    const cppstring sBefore = Shown(-5, m_pTemperature);
    const cppstring sAfter = IsGauge() ? inFormatOf(-5, m_pTime) : sBefore;
    // Entry 0 is Time, so the gauge's bottom goes from two decimal places to none.
    const SResult result =
        Run(false, -5, 5, true, true,
            {H::Call([&](GHeadlessControlStore&) { EXPECT_EQ(Text(Dialog().m_nMin), sBefore); }),
             H::Select(Outlet(Dialog().m_nColumn), 0),
             H::Call([&](GHeadlessControlStore&) { EXPECT_EQ(Text(Dialog().m_nMin), sAfter); }), H::OK()});
    ASSERT_TRUE(result.m_bOK);
    // The number is still -5 after the text was rewritten in the other format.
    EXPECT_EQ(result.m_fMin, -5);
}

// The last argument names the instances, so a failing test ends in gauge or thermometer and not in
// an index.
INSTANTIATE_TEST_SUITE_P(Dialogs, GScaleMeterOptionsDlgsTest, testing::Values(kGauge, kThermometer),
                         [](const testing::TestParamInfo<SScaleDialog>& info) { return info.param.m_pName; });

using GThermometerOptionsDlgTest = MeterOptionsTest;
using GGaugeOptionsDlgTest = MeterOptionsTest;

// The labels are rewritten only when the new column's units differ from those shown. Both labels
// follow the column, and OK stores its units along with its name.
TEST_F(GThermometerOptionsDlgTest, AColumnOfOtherUnitsRelabelsBothUnits)
{
    SGUIThermometerDlgOptions r;
    r.m_vColumnNames = Brain()->m_pDataWorld->GetSelectableColumnNames();
    r.m_sColumnName = L"Temperature";
    r.m_sUnits = L"°C";
    r.m_bLog = false;
    m_Host.Script(
        {H::Call(
             [&](GHeadlessControlStore&)
             {
                 EXPECT_EQ(Text(IDC_THERMOMETER_OPTIONS_UNITS1), L"°C");
                 EXPECT_EQ(Text(IDC_THERMOMETER_OPTIONS_UNITS2), L"°C");
                 // Marked, to see that a column of the same units leaves the labels.
                 Control(IDC_THERMOMETER_OPTIONS_UNITS1).m_sText = L"kept";
             }),
         H::Select(Outlet(IDC_THERMOMETER_OPTIONS_COLUMNNAME), 1),
         H::Call([&](GHeadlessControlStore&) { EXPECT_EQ(Text(IDC_THERMOMETER_OPTIONS_UNITS1), L"kept"); }),
         H::Select(Outlet(IDC_THERMOMETER_OPTIONS_COLUMNNAME), 0),
         H::Call(
             [&](GHeadlessControlStore&)
             {
                 // Entry 0 is Time, in seconds, so the marked label is written over as well as the
                 // other one.
                 EXPECT_EQ(Text(IDC_THERMOMETER_OPTIONS_UNITS1), L"s");
                 EXPECT_EQ(Text(IDC_THERMOMETER_OPTIONS_UNITS2), L"s");
             }),
         H::OK()});
    ASSERT_TRUE(GDialogs::OSThermometerOptionsDialog(&r));
    EXPECT_EQ(r.m_sColumnName, L"Time");
    EXPECT_EQ(r.m_sUnits, L"s");
}

// The three buttons stand for Fahrenheit, Celsius and none. Where no button fits, all stay off,
// and OK must not turn that into a choice of none.
TEST_F(GThermometerOptionsDlgTest, TheSecondAxisSetsItsButtonAndAnUnknownOneNone)
{
    // The order counts: m_nButtonOn is an index into this array.
    const GControlID kButtons[] = {IDC_THERMOMETER_OPTIONS_SECONDAXISF, IDC_THERMOMETER_OPTIONS_SECONDAXISC,
                                   IDC_THERMOMETER_OPTIONS_SECONDAXISNONE};
    const struct
    {
        const char* m_pName;
        bool m_bKnown;
        EAxisUnits m_eUnits;
        // -1 matches no index, so all three buttons are expected off. It serves for units without
        // a button and for thermometers that differ.
        int m_nButtonOn;
    } cases[] = {
        {"Fahrenheit", true, kAxisUnitsFahrenheit, 0},
        {"Celsius", true, kAxisUnitsCelsius, 1},
        {"none", true, kAxisUnitsNone, 2},
        {"another value", true, kAxisUnitsKelvin, -1},
        {"thermometers that differ", false, kAxisUnitsCelsius, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        SGUIThermometerDlgOptions r;
        r.m_bLog = false;
        // With this flag false the units in the record are not shown: the last case holds Celsius
        // and still lights no button.
        r.m_bSecondUnitsKnown = c.m_bKnown;
        r.m_eSecondAxisUnits = c.m_eUnits;
        m_Host.Script({H::Call(
                           [&](GHeadlessControlStore&)
                           {
                               for (int n = 0; n < 3; ++n)
                                   EXPECT_EQ(State(kButtons[n]), n == c.m_nButtonOn ? GControlPeer::kStateOn
                                                                                    : GControlPeer::kStateOff)
                                       << n;
                           }),
                       H::OK()});
        ASSERT_TRUE(GDialogs::OSThermometerOptionsDialog(&r));
        // OK without a button on leaves the axis as it was.
        EXPECT_EQ(r.m_bSecondUnitsKnown, c.m_bKnown);
        EXPECT_EQ(r.m_eSecondAxisUnits, c.m_eUnits);
    }
    // A click chooses it, and a refused range does not lose the choice.
    SGUIThermometerDlgOptions r;
    // The scale is linear because the script ends with a bottom of 0, which the log scale would
    // refuse.
    r.m_bLog = false;
    r.m_bSecondUnitsKnown = false;
    // Fahrenheit, clicked last, wins over Celsius. The lone sign makes the first OK fail, and the
    // second goes through once 0 is typed.
    m_Host.Script({H::Click(Outlet(IDC_THERMOMETER_OPTIONS_SECONDAXISC)),
                   H::Click(Outlet(IDC_THERMOMETER_OPTIONS_SECONDAXISF)),
                   H::Type(Outlet(IDC_THERMOMETER_OPTIONS_MIN), L"-"), H::OK(),
                   H::Type(Outlet(IDC_THERMOMETER_OPTIONS_MIN), L"0"), H::OK()});
    ASSERT_TRUE(GDialogs::OSThermometerOptionsDialog(&r));
    // Shows that the first OK was really refused, so the choice did live through a refusal.
    EXPECT_EQ(m_Host.m_nRefusedOKs, 1);
    EXPECT_TRUE(r.m_bSecondUnitsKnown);
    EXPECT_EQ(r.m_eSecondAxisUnits, kAxisUnitsFahrenheit);
    // Read after the dialog has closed: Celsius went off when Fahrenheit was clicked.
    EXPECT_EQ(State(IDC_THERMOMETER_OPTIONS_SECONDAXISC), GControlPeer::kStateOff);
}

TEST_F(GGaugeOptionsDlgTest, BoxesLeftMixedStayEachGaugesOwnAndHelpShowsTheMeterPage)
{
    std::vector<GUIGauge*> vGauges = Make<GUIGauge>(kStdObjectTypePageGauge, 2);
    vGauges[0]->m_bHideColumnName = true;
    vGauges[1]->m_bHideColumnName = false;
    // Set to the opposite of the first gauge's value, so the two differ whatever the default is.
    vGauges[1]->m_bAutoscale = !vGauges[0]->m_bAutoscale;
    // Copied before the edit, since the gauge's own flag could be changed by it.
    const bool bFirstAutoscale = vGauges[0]->m_bAutoscale;
    StHelpRecorder help;
    // Boxes on which the gauges disagree open as mixed. Help is asked for on the way and does not
    // end the dialog, so OK still follows.
    m_Host.Script({H::Call(
                       [&](GHeadlessControlStore&)
                       {
                           EXPECT_EQ(State(IDC_GAUGE_OPTIONS_HIDENAME), GControlPeer::kStateMixed);
                           EXPECT_EQ(State(IDC_GAUGE_OPTIONS_AUTOSCALE), GControlPeer::kStateMixed);
                       }),
                   H::Help(), H::OK()});
    ASSERT_TRUE(Page()->EditGaugeOptions(Objects(vGauges)));
    EXPECT_TRUE(vGauges[0]->m_bHideColumnName);
    EXPECT_FALSE(vGauges[1]->m_bHideColumnName);
    // The first gauge kept its value and the second its opposite: a box left mixed was written to
    // neither.
    EXPECT_EQ(vGauges[0]->m_bAutoscale, bFirstAutoscale);
    EXPECT_NE(vGauges[1]->m_bAutoscale, bFirstAutoscale);
    // A click turns a mixed box on for every gauge.
    m_Host.Script({H::Click(Outlet(IDC_GAUGE_OPTIONS_HIDENAME)), H::OK()});
    ASSERT_TRUE(Page()->EditGaugeOptions(Objects(vGauges)));
    EXPECT_TRUE(vGauges[0]->m_bHideColumnName && vGauges[1]->m_bHideColumnName);

    SGUIThermometerDlgOptions r;
    m_Host.Script({H::Help(), H::Cancel()});
    EXPECT_FALSE(GDialogs::OSThermometerOptionsDialog(&r));
    // One page from the gauge's dialog and one from the thermometer's, in that order. The second
    // gauge edit asked for no help and adds none.
    EXPECT_EQ(help.m_vOpened, (std::vector<std::string>{"MeterOptions.html", "MeterOptions.html"}));
}
} // namespace
