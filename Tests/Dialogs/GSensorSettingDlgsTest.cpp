// The motion detector's offset and air temperature and the radiation monitor's interval, each in its
// dialog on the dialog host: what OK accepts, when OK is enabled, the unit shown or chosen, the help page.
#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SOffset.h"
#include "Dialogs/Framework/SRadiationInterval.h"
#include "Dialogs/Framework/STemperature.h"
#include "Platform/System/GWorkspace.h"
#include "Support/StDialogHost.h"
#include "Support/StHelpBook.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using H = StDialogHost;

// Scripts of user steps are handed to the dialog host, a dialog is opened through GDialogs on a
// local record, and the test then compares the returned result, the control texts and the record.
// The script must be set before the dialog opens, because the dialog call returns only once a step
// has closed it. Control states that matter while the dialog is up are copied into locals by Call
// steps and checked afterwards. The parameterised tables cover the offset and temperature limits,
// while the interval runs its cases in a loop. Wide text is narrowed for number parsing and
// failure messages.
std::string Narrow(const cppstring& sText)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
}

// The control kinds are set in the constructor, so they are in place before a test body opens a
// dialog. The offset's unit is a label because that dialog only shows it; the other two are
// pop-ups because their tests read or choose an item by index.
class GSensorSettingDlgsTest : public TallyscopeTest
{
protected:
    GSensorSettingDlgsTest()
    {
        m_Host.SetKind("mSetOffsetUnits", EControlKind::kLabel);
        m_Host.SetKind("mRadiationIntervalUnits", EControlKind::kPopUpButton);
        m_Host.SetKind("mSetTempUnits", EControlKind::kPopUpButton);
    }
    bool Enabled(const char* pOutlet) { return m_Host.Control(pOutlet).IsEnabled(); }
    StDialogHost m_Host;
};

// m_bAccepted serves twice: it is the expected dialog result, and it decides whether one OK or
// none should have been refused.
struct SValueCase
{
    const char* m_pName;
    const wchar_t* m_pText;
    bool m_bEnabled; // OK after typing
    bool m_bAccepted;
};

class GSetOffsetDlgTest : public GSensorSettingDlgsTest, public ::testing::WithParamInterface<SValueCase>
{
};

// For the empty text OK is read as disabled, the OK step is refused, and the trailing Cancel is
// what closes the dialog, giving false. For -2.5 the OK step closes it and gives true.
TEST_P(GSetOffsetDlgTest, AFiniteOffsetIsAcceptedAndStoredAsTyped)
{
    const SValueCase& c = GetParam();
    // The starting 1.5 differs from each typed value, so an accepted case passes only if the typed
    // number was really stored.
    SOffset record{1.5, SOffset::kMetres};
    bool bEnabled = false;
    m_Host.Script({H::Type("mSetOffset", c.m_pText),
                   H::Call([&](GHeadlessControlStore&) { bEnabled = Enabled("mOKButton"); }), H::OK(),
                   H::Cancel()});
    const bool bOK = GDialogs::OSSetOffsetDialog(&record);
    EXPECT_EQ(bEnabled, c.m_bEnabled);
    EXPECT_EQ(bOK, c.m_bAccepted);
    EXPECT_EQ(m_Host.m_nRefusedOKs, c.m_bAccepted ? 0 : 1)
        << "a refusal shows no message and keeps the dialog";
    // The guard also keeps the empty text away from std::stod, which throws when there is nothing
    // to convert.
    if (c.m_bAccepted)
    {
        EXPECT_DOUBLE_EQ(record.m_fValue, std::stod(Narrow(c.m_pText)));
    }
    EXPECT_EQ(record.m_nUnit, SOffset::kMetres) << "the unit is never changed here";
}

INSTANTIATE_TEST_SUITE_P(Values, GSetOffsetDlgTest,
                         ::testing::Values(SValueCase{"empty", L"", false, false},
                                           SValueCase{"zero", L"0", true, true},
                                           SValueCase{"negative", L"-2.5", true, true}),
                         [](const ::testing::TestParamInfo<SValueCase>& info)
                         { return std::string(info.param.m_pName); });

TEST_F(GSensorSettingDlgsTest, TheOffsetShowsItsValueAndUnitAndItsHelpPage)
{
    const std::vector<std::pair<int32_t, const wchar_t*>> vUnits = {
        {SOffset::kMetres, L"IDSX_SENSORMAP_UNITS_METERS"}, {SOffset::kFeet, L"IDSX_SENSORMAP_UNITS_FEET"}};
    for (const auto& [nUnit, pKey] : vUnits)
    {
        SOffset record{0.25, nUnit};
        // Cancel alone ends the dialog; the host still holds the texts afterwards, so they can be
        // read once the call has returned.
        m_Host.Script({H::Cancel()});
        EXPECT_FALSE(GDialogs::OSSetOffsetDialog(&record));
        EXPECT_EQ(m_Host.Text("mSetOffset"), L"0.25");
        EXPECT_EQ(m_Host.Text("mSetOffsetUnits"), QBXResourceStrings::StringValueForKey(pKey));
    }
    SOffset notANumber{std::nan(""), SOffset::kMetres};
    // Nothing leaves the test: the desktop is asked for nothing, and the page is there to be opened.
    const StHelpBook book;
    GWorkspace::SetOpenHandler([](const std::string&, std::string*) { return true; });
    // The recorder has to exist before the dialog runs, since the help line is logged while the
    // Help step is carried out.
    StSystemLogRecorder log;
    m_Host.Script({H::Help(), H::Cancel()});
    GDialogs::OSSetOffsetDialog(&notANumber);
    EXPECT_EQ(m_Host.Text("mSetOffset"), QBXResourceStrings::StringValueForKey(L"IDSX_NOT_A_NUMBER"));
    // The handler is global to GWorkspace, so it is taken out again before the test ends.
    GWorkspace::SetOpenHandler(nullptr);
    EXPECT_TRUE(log.Contains("Loading Help Page: MotionDetector.html"));
}

// The limit is strict: 0 is refused while 0.001 passes. Each pass reads OK's state before pressing
// it, so the button and the result are checked separately.
TEST_F(GSensorSettingDlgsTest, TheIntervalMustBePositiveAndItsUnitIsTakenAtOK)
{
    struct SCase
    {
        const wchar_t* m_pText;
        bool m_bEnabled;
        bool m_bAccepted;
    };
    for (const SCase& c :
         {SCase{L"0", false, false}, SCase{L"-1", false, false}, SCase{L"0.001", true, true}})
    {
        // The record starts with a valid 5 seconds, so a refusal can come only from the typed
        // text.
        SRadiationInterval record{5, kTimeUnitSeconds};
        bool bEnabled = false;
        m_Host.Script({H::Type("mRadiationInterval", c.m_pText),
                       H::Call([&](GHeadlessControlStore&) { bEnabled = Enabled("mOKButton"); }), H::OK(),
                       H::Cancel()});
        EXPECT_EQ(GDialogs::OSSetRadiationIntervalDialog(&record), c.m_bAccepted) << Narrow(c.m_pText);
        EXPECT_EQ(bEnabled, c.m_bEnabled) << Narrow(c.m_pText);
    }
    // The record's unit is chosen in the pop-up of the four units; changing only the unit is kept at OK.
    SRadiationInterval record{2, kTimeUnitMinutes};
    std::vector<cppstring> vItems;
    // -1 is no item's index, so a Call step that never ran would fail the check below.
    int32_t nSelected = -1;
    m_Host.Script({H::Call(
                       [&](GHeadlessControlStore& controls)
                       {
                           for (const auto& item : controls.Control("mRadiationIntervalUnits")->m_vItems)
                               vItems.push_back(item.m_sTitle);
                           nSelected = controls.Control("mRadiationIntervalUnits")->IndexOfSelectedItem();
                       }),
                   H::Select("mRadiationIntervalUnits", 3), H::OK()});
    EXPECT_TRUE(GDialogs::OSSetRadiationIntervalDialog(&record));
    EXPECT_EQ(vItems, GTimeUtils::GetTimeUnitStrings(false, true, kTimeUnitMilliseconds));
    // Minutes stand at index 2 and hours at 3, so the Select step really changes the unit.
    EXPECT_EQ(nSelected, 2);
    EXPECT_EQ(record.m_eTimeUnit, kTimeUnitHours);
    // The number is not converted with the unit: 2 minutes become 2 hours.
    EXPECT_DOUBLE_EQ(record.m_fValue, 2);
}

// By the table's use, units 0, 1 and 2 are Celsius, Fahrenheit and Kelvin, both in the record and
// as indices in the pop-up.
struct STemperatureCase
{
    const char* m_pName;
    uint32_t m_nUnit;
    int32_t m_nChosen; // -1: the pop-up left alone
    const wchar_t* m_pText;
    bool m_bAccepted;
    uint32_t m_nStoredUnit;
};

class GSetTemperatureDlgTest : public GSensorSettingDlgsTest,
                               public ::testing::WithParamInterface<STemperatureCase>
{
};

// The limit itself is refused: -273 fails in Celsius where -272.9 passes. It follows the unit
// selected at OK.
TEST_P(GSetTemperatureDlgTest, ATemperatureAboveItsUnitsLowestWholeValueIsAccepted)
{
    const STemperatureCase& c = GetParam();
    STemperature record{20, c.m_nUnit};
    std::vector<H::SStep> vSteps = {H::Type("mSetTemp", c.m_pText)};
    // The unit is chosen after the number is typed, so a conversion on switching would show in the
    // stored value.
    if (c.m_nChosen >= 0)
        vSteps.push_back(H::Select("mSetTempUnits", c.m_nChosen));
    bool bEnabled = false;
    vSteps.push_back(H::Call([&](GHeadlessControlStore&) { bEnabled = Enabled("mOKButton"); }));
    vSteps.push_back(H::OK());
    vSteps.push_back(H::Cancel());
    m_Host.Script(vSteps);
    EXPECT_EQ(GDialogs::OSSetTemperatureDialog(&record), c.m_bAccepted);
    EXPECT_TRUE(bEnabled) << "a refusal at OK leaves OK enabled";
    EXPECT_EQ(record.m_nUnit, c.m_nStoredUnit);
    // Checked for refused cases too: after -273 is refused and the dialog cancelled, the record
    // still holds -273. In celsiusToKelvin 20 stays 20 instead of becoming 293.15.
    EXPECT_DOUBLE_EQ(record.m_fValue, std::stod(Narrow(c.m_pText))) << "never converted";
}

// The last row gives unit 7, which has no item: the dialog falls back to Celsius, refuses -300 as
// below -273, and leaves unit 0 in the record.
INSTANTIATE_TEST_SUITE_P(Values, GSetTemperatureDlgTest,
                         ::testing::Values(STemperatureCase{"celsiusAtTheFloor", 0, -1, L"-273", false, 0},
                                           STemperatureCase{"celsiusAbove", 0, -1, L"-272.9", true, 0},
                                           STemperatureCase{"fahrenheitAtTheFloor", 1, -1, L"-459", false, 1},
                                           STemperatureCase{"fahrenheitAbove", 1, -1, L"-458", true, 1},
                                           STemperatureCase{"kelvinZero", 2, -1, L"0", false, 2},
                                           STemperatureCase{"celsiusToKelvin", 0, 2, L"20", true, 2},
                                           STemperatureCase{"unknownUnitShowsCelsius", 7, -1, L"-300", false,
                                                            0}),
                         [](const ::testing::TestParamInfo<STemperatureCase>& info)
                         { return std::string(info.param.m_pName); });
} // namespace
