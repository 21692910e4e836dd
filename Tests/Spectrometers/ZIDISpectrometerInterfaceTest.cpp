// The spectrometer's settings window: its mode buttons, the settings within the model's limits while they
// are typed, the LED and the compensation check box.
#include "Spectrometers/SpectrometerFixture.h"

#include "Platform/Controls/GHeadlessControlStore.h"
#include "Sensors/ZIDICommon.h"
#include "Spectrometers/ZIDISpectrometerInterface.h"

namespace
{
using Source = ZIDISpectrometerSource;
using Window = ZIDISpectrometerInterface;

// Works the settings window without a screen: a test writes into a headless control and then calls
// the window's handler itself, because changing a control's text or state here runs no handler.
// Results are checked in three places: the text shown, the source's stored settings and the
// simulated device.
class SpectrometerWindowTest : public SpectrometerTest
{
protected:
    Window* Open(const SSimulatedSpectrometer& unit)
    {
        // m_pSource follows the latest unit opened, so a test that opens several units finds the
        // last one there.
        m_pSource = Connect(unit);
        return m_pSource != nullptr ? m_pSource->GetInterfaceWindow() : nullptr;
    }
    static GHeadlessControl* Control(Window* pWindow, GControlID nID)
    {
        // The cast gives null when the host is not a headless store, and Control then returns null
        // as well. TextOf and Type use the result directly, so they need a control that exists.
        auto* pStore = dynamic_cast<GHeadlessControlStore*>(pWindow->OSControlHost());
        return pStore != nullptr ? pStore->Control(OutletNameForControlID(nID)) : nullptr;
    }
    static cppstring TextOf(Window* pWindow, GControlID nID) { return Control(pWindow, nID)->m_sText; }
    // Typed character by character, each keystroke handled as the platform window does.
    static void Type(Window* pWindow, GControlID nID, const cppstring& sText, void (Window::*pHandler)())
    {
        Control(pWindow, nID)->m_sText.clear();
        // The handler sees every prefix, not just the finished text: 250 arrives as 2, 25 and 250.
        // The next character is appended to whatever the handler left in the field.
        for (const wchar_t c : sText)
        {
            Control(pWindow, nID)->m_sText += c;
            (pWindow->*pHandler)();
        }
    }
    static void EndEditing(Window* pWindow)
    {
        // Leaving a field is imitated by refilling the controls from the stored settings. The LED
        // field has its own call because the first one leaves it out.
        pWindow->SetEditControlsExceptLED();
        pWindow->SetLEDEditControl();
    }
    Source* m_pSource = nullptr;
};

TEST_F(SpectrometerWindowTest, AFiveModeUnitShowsFiveModeButtons)
{
    SSimulatedSpectrometer unit = Unit("W5", 9);
    unit.m_vChannels = {kSpecChannelAbsorbance, kSpecChannelTransmittance, kSpecChannelIntensity,
                        kSpecChannelFluorescence1, kSpecChannelRaw};
    Window* pWindow = Open(unit);
    ASSERT_NE(pWindow, nullptr);
    // With five channels, buttons 0 to 4 are visible and enabled and the rest are hidden and
    // disabled.
    for (std::size_t i = 0; i < Window::kNumModeButtons; ++i)
    {
        GHeadlessControl* pButton = Control(pWindow, Window::kModeButtons[i]);
        ASSERT_NE(pButton, nullptr);
        EXPECT_EQ(pButton->m_bHidden, i >= 5) << i;
        EXPECT_EQ(pButton->m_bEnabled, i < 5) << i;
    }
    // Buttons follow the order of the unit's channel list, so index 2 carries the label of its
    // third entry, intensity.
    EXPECT_EQ(TextOf(pWindow, Window::kModeButtons[2]),
              QBXResourceStrings::StringValueForKey(L"IDSX_SPECTROMETER_CHANNEL_INT"));
    EXPECT_EQ(pWindow->GetSelectedMode(), 0u);
    EXPECT_NE(TextOf(pWindow, Window::kSerialNumber).find(L"W5"), cppstring::npos);
    // During a collection the buttons and all fields but the sample time are disabled.
    Manager()->m_bCollecting = true;
    // Setting the flag does not touch the window, so the controls have to be updated before they
    // are checked.
    pWindow->UpdateControls();
    EXPECT_FALSE(Control(pWindow, Window::kModeButtons[0])->m_bEnabled);
    EXPECT_FALSE(Control(pWindow, Window::kAverageEdit)->m_bEnabled);
    EXPECT_TRUE(Control(pWindow, Window::kIntegrationTimeEdit)->m_bEnabled);
    Manager()->m_bCollecting = false;
}

TEST_F(SpectrometerWindowTest, AModeButtonReplacesEverySensorAndKeepsTheWavelengths)
{
    Window* pWindow = Open(Unit("WM"));
    ASSERT_NE(pWindow, nullptr);
    Manager()->GetCollectionRecord(true)->m_eUserCollectMode = kUserCollectModeTimeBased;
    for (uint64_t nChannel : {1, 2})
        ASSERT_TRUE(
            Manager()->ConnectSensorToChannel(m_pSource->GetID(), nChannel, L"SPEC_ABS_WAVE", 0, false));
    std::vector<ZIDISensor*> vSensors = Manager()->GetSensorPtrVector(cppstring(), m_pSource->GetID());
    vSensors[0]->m_fWavelength = 500;
    vSensors[1]->m_fWavelength = 550;
    // One sensor gets an end wavelength and the other does not, so the replacement has to carry
    // over both the start and the end.
    vSensors[1]->m_fWavelengthEnd = 600;
    pWindow->OnModeButton(0);
    EXPECT_EQ(Manager()->GetSensorPtrVector(cppstring(), m_pSource->GetID())[0]->m_SensorRecord.IDName,
              L"SPEC_ABS_WAVE")
        << "the button that is on changes nothing";
    pWindow->OnModeButton(2);
    // The mode change puts new sensors in place of the old ones, so the pointers fetched earlier
    // must not be used from here on.
    vSensors = Manager()->GetSensorPtrVector(cppstring(), m_pSource->GetID());
    ASSERT_EQ(vSensors.size(), 2u);
    for (const ZIDISensor* pSensor : vSensors)
        EXPECT_EQ(pSensor->m_SensorRecord.IDName, L"SPEC_INTENSITY_WAVE");
    EXPECT_EQ(vSensors[0]->m_fWavelength, 500);
    EXPECT_EQ(vSensors[1]->m_fWavelength, 550);
    EXPECT_EQ(vSensors[1]->m_fWavelengthEnd, 600);
    EXPECT_EQ(m_pSource->GetActiveSensor(), kSpecChannelIntensity);
    // The new mode has to reach the device too, not just the source and the window.
    EXPECT_EQ(m_Library.Unit("WM").m_eActiveChannel, kSpecChannelIntensity);
    EXPECT_EQ(pWindow->GetSelectedMode(), 2u);
}

TEST_F(SpectrometerWindowTest, EachKeystrokeOfASampleTimeInRangeReachesTheDevice)
{
    Window* pWindow = Open(Unit("WS", 9));
    ASSERT_NE(pWindow, nullptr);
    // Opening the window may already have set a time on the device; clearing the list leaves just
    // the calls made by typing.
    m_Library.ClearCalls();
    Type(pWindow, Window::kIntegrationTimeEdit, L"250", &Window::OnSampleTime);
    // "2" is below the SP2's 15 ms; "25" and "250" are taken at once.
    const std::vector<std::string> vCalls = m_Library.Calls();
    // The field is in milliseconds and the device call in microseconds, so 25 becomes 25000 and
    // 250 becomes 250000. The rejected 2 would have been 2000.
    EXPECT_EQ(std::count(vCalls.begin(), vCalls.end(), "SetIntegrationTime WS 25000"), 1);
    EXPECT_EQ(std::count(vCalls.begin(), vCalls.end(), "SetIntegrationTime WS 250000"), 1);
    EXPECT_EQ(std::count(vCalls.begin(), vCalls.end(), "SetIntegrationTime WS 2000"), 0);
    EXPECT_EQ(m_pSource->m_nSampleTime, 250);
    // A time below the minimum is ignored, and leaving the field shows the stored one again.
    Type(pWindow, Window::kIntegrationTimeEdit, L"9", &Window::OnSampleTime);
    EXPECT_EQ(m_pSource->m_nSampleTime, 250);
    // Until the field is left it still shows the rejected 9; refilling brings back 250.
    EndEditing(pWindow);
    EXPECT_EQ(TextOf(pWindow, Window::kIntegrationTimeEdit), L"250");
    // A character that cannot belong to a number is taken out of the field.
    Type(pWindow, Window::kAverageEdit, L"1x2", &Window::OnAverage);
    // The field goes from 1 to 1x, is cut back to 1 by the handler, and then takes the 2 to become
    // 12.
    EXPECT_EQ(TextOf(pWindow, Window::kAverageEdit), L"12");
    EXPECT_EQ(m_pSource->m_nAverage, 12);
    EXPECT_EQ(m_pSource->m_nCollectAverage, 12);
    // During a collection the typed time reaches the device, but the collection keeps its own copy.
    Manager()->m_bCollecting = true;
    Type(pWindow, Window::kIntegrationTimeEdit, L"40", &Window::OnSampleTime);
    Manager()->m_bCollecting = false;
    // The first keystroke, 4, is below the 15 ms minimum, so 40 is the one taken. The collection's
    // copy stays at the 250 typed before the flag was set.
    EXPECT_EQ(m_Library.Unit("WS").m_nIntegrationTimeUs, 40000);
    EXPECT_EQ(m_pSource->m_nSampleTime, 40);
    EXPECT_EQ(m_pSource->m_nCollectSampleTime, 250);
}

TEST_F(SpectrometerWindowTest, TheRangeFieldsKeepTheirOrderAndTheDevicesLimits)
{
    Window* pWindow = Open(Unit("WR", 9));
    ASSERT_NE(pWindow, nullptr);
    struct SCase
    {
        const wchar_t* m_pMaxField;
        const wchar_t* m_pMin;
        double m_fStored;
    };
    // The cases run in order and share one source, so a refused entry shows the value stored
    // before it. 600 against a maximum of 600 is refused because the minimum must be lower, which
    // leaves 380. 500 is taken. With the maximum field empty, 900 is taken, but 200 is under the
    // device's limit and leaves 900. 951 against 950 is refused too.
    for (const SCase& c : {SCase{L"600", L"600", 380}, SCase{L"600", L"500", 500}, SCase{L"", L"900", 900},
                           SCase{L"", L"200", 900}, SCase{L"950", L"951", 900}})
    {
        Control(pWindow, Window::kRangeMax)->m_sText = c.m_pMaxField;
        Control(pWindow, Window::kRangeMin)->m_sText = c.m_pMin;
        pWindow->OnWavelengthRangeMin();
        EXPECT_EQ(m_pSource->m_dWavelengthMin, c.m_fStored) << Narrow(c.m_pMin);
    }
}

TEST_F(SpectrometerWindowTest, TheLEDShowsOnAnSPFLAndWorksInItsModeOnly)
{
    Window* pWindow = Open(Unit("WF", 15));
    ASSERT_NE(pWindow, nullptr);
    m_pSource->SetActiveSensor(kSpecChannelFluorescence1);
    // The active sensor is changed on the source directly, so the window has to be told to update.
    // In the first fluorescence mode the field is visible but disabled.
    pWindow->UpdateControls();
    EXPECT_FALSE(Control(pWindow, Window::kLEDIntensity)->m_bHidden);
    EXPECT_FALSE(Control(pWindow, Window::kLEDIntensity)->m_bEnabled);
    m_pSource->SetActiveSensor(kSpecChannelFluorescenceLED);
    pWindow->UpdateControls();
    EXPECT_TRUE(Control(pWindow, Window::kLEDIntensity)->m_bEnabled);
    // 80 comes first because the two refused entries must fall back to it: 150 and -5 are replaced
    // in the field by 80, and the device keeps 80.
    for (const auto& [pTyped, pShown] :
         {std::pair{L"80", L"80"}, std::pair{L"150", L"80"}, std::pair{L"-5", L"80"}})
    {
        Control(pWindow, Window::kLEDIntensity)->m_sText = pTyped;
        pWindow->OnApplyLEDIntensity();
        EXPECT_EQ(TextOf(pWindow, Window::kLEDIntensity), pShown) << Narrow(pTyped);
        EXPECT_EQ(m_Library.Unit("WF").m_nLED, 80);
    }
    Window* pOther = Open(Unit("WO", 9));
    ASSERT_NE(pOther, nullptr);
    EXPECT_TRUE(Control(pOther, Window::kLEDIntensity)->m_bHidden);
}

TEST_F(SpectrometerWindowTest, TheCompensationBoxShowsByModelAndFirmware)
{
    struct SCase
    {
        const char* m_pSerial;
        uint16_t m_nProductID;
        const char* m_pFirmware;
        bool m_bShown;
    };
    // For product 9 the firmware decides: 2.4 hides the box and 2.5 shows it. Product 13 shows it
    // even at 1.0, and 0x1002 hides it even at 9.0, so a high version alone is not enough.
    for (const SCase& c : {SCase{"C1", 9, "2.4", false}, SCase{"C2", 9, "2.5", true},
                           SCase{"C3", 13, "1.0", true}, SCase{"C4", 0x1002, "9.0", false}})
    {
        SSimulatedSpectrometer unit = Unit(c.m_pSerial, c.m_nProductID);
        unit.m_sFirmware = c.m_pFirmware;
        Window* pWindow = Open(unit);
        ASSERT_NE(pWindow, nullptr);
        EXPECT_EQ(!Control(pWindow, Window::kEmissionCheckbox)->m_bHidden, c.m_bShown) << c.m_pSerial;
        // Enabled only in intensity mode.
        EXPECT_FALSE(Control(pWindow, Window::kEmissionCheckbox)->m_bEnabled) << c.m_pSerial;
        // Each unit is released before the next one is connected, so the cases don't build up in
        // the manager.
        Release(m_pSource, c.m_pSerial);
    }
    Window* pWindow = Open(Unit("C5", 13));
    // The intensity sensor puts the source in the mode where the box may be used, and the update
    // then enables it.
    ASSERT_TRUE(Manager()->ConnectSensorToChannel(
        m_pSource->GetID(), 1, ZIDICommon::k_sSpectrometerIntFullSpectrumIDName, 0, false));
    pWindow->UpdateControls();
    EXPECT_TRUE(Control(pWindow, Window::kEmissionCheckbox)->m_bEnabled);
    // The state is set first because the handler reads the box to decide what to send to the
    // device.
    Control(pWindow, Window::kEmissionCheckbox)->m_nState = GHeadlessControl::kStateOn;
    pWindow->OnWavelengthCompensation();
    EXPECT_TRUE(m_Library.Unit("C5").m_bCompensation);
    // Restore defaults: the model's settings, compensation off.
    m_pSource->SetAverage(17);
    m_pSource->m_dWavelengthMin = 500;
    // Average and minimum were moved away from their defaults just before, so the checks below
    // show that they really are reset.
    pWindow->OnRestoreDefaults();
    EXPECT_FALSE(m_Library.Unit("C5").m_bCompensation);
    // These are this model's own defaults: average 3 and maximum 850, where options set without a
    // source give 10 and 950.
    EXPECT_EQ(m_pSource->m_nAverage, 3);
    EXPECT_EQ(m_pSource->m_dWavelengthMin, m_pSource->GetDefaultWaveLengthMin());
    EXPECT_EQ(m_pSource->m_dWavelengthMax, 850);
    EXPECT_EQ(m_pSource->m_nSampleTime, 15);
    // The fields are expected to show the restored values at once, with no separate refill by the
    // test.
    EXPECT_EQ(TextOf(pWindow, Window::kAverageEdit), L"3");
    EXPECT_EQ(TextOf(pWindow, Window::kIntegrationTimeEdit), L"15");
}
} // namespace
