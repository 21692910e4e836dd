// The wireless sensor's setup window on its controls in memory: what it shows by the device's kind and
// during a collection, the rename and identify rules, the device's choice list, and the pH calibration.
#include "Lumo/ZIDIBluetoothSmartInterfaceWindow.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GSourceServer.h"
#include "Lumo/HeartRate/HeartRateMonitorInterface.h"
#include "Lumo/LumoIdentifiers.h"
#include "Lumo/ZIDIBluetoothSmartSource.h"
#include "Lumo/ZipWireless/ZWEAInterface.h"
#include "Lumo/ZipWireless/ZWLinkInterface.h"
#include "Lumo/ZipWireless/ZWTempInterface.h"
#include "LumoDeviceFixture.h"
#include "Objects/GMessenger.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/Interfaces/ZIDIBluetoothSmartInterfaceWindowLinux.h"
#include "Support/StDialogHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Device = StSimulatedWirelessDevice;
using W = ZIDIBluetoothSmartInterfaceWindow;

cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Each test opens one simulated device, calls the window's handlers directly as the widgets would,
// and reads the result from the controls in memory. Time moves only when a test advances m_Clock,
// so delayed work such as the end of a blink happens at a chosen point.
class ZIDIBluetoothSmartInterfaceWindowTest : public LumoDeviceFixture
{
protected:
    void SetUp() override
    {
        LumoDeviceFixture::SetUp();
        // All four kinds are registered because the kind table below opens each of them.
        for (Lumo::HWInterfaceFactory* pFactory :
             {Lumo::ZWTempInterface::Factory(), Lumo::ZWLinkInterface::Factory(),
              Lumo::ZWEAInterface::Factory(), Lumo::HeartRateMonitorInterface::Factory()})
            Connections()->m_factories.insert(pFactory);
        // Alerts are answered with 0 in code, so none waits for a user. TearDown removes the
        // handler again, as it is set globally and would outlast the fixture.
        GAlertResponder::SetAlertHandler([](const SAlertRequest&) { return 0; });
    }
    void TearDown() override
    {
        m_pWindow.reset();
        // The flag sits on the shared manager, so it is cleared here as well, in case a test ends
        // while it is still set.
        Manager()->m_bCollecting = false;
        Manager()->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        GAlertResponder::SetAlertHandler(nullptr);
        LumoDeviceFixture::TearDown();
    }
    static ZIDIBrain* Manager() { return DevUZABrain(true); }
    // The device paired, its source opened, and the source's window made as the main window makes it.
    void Open(Device* pDevice)
    {
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        auto* pSource = new ZIDIBluetoothSmartSource(pServer);
        pServer->AddNewSource(pSource);
        // With a null device nothing is paired and the port stays as default-constructed. The
        // source is still opened with it, which gives the window a source that has no interface.
        GPortRef port;
        if (pDevice != nullptr)
        {
            Pair(*pDevice);
            port = GPortRef(kPortTypeBluetoothLE, pDevice->m_sIdentifier, pDevice->m_sName, 0, 0, nullptr, 0);
        }
        pSource->OpenDevice(&port);
        m_pSource = pSource;
        m_pWindow.reset(W::PlatformInterfaceWindow(nullptr, pSource->GetID()));
        m_pBLEWindow = dynamic_cast<W*>(m_pWindow.get());
        ASSERT_NE(m_pBLEWindow, nullptr);
        m_pBLEWindow->UpdateControls();
        m_pBLEWindow->OSUpdateSensorDisplays();
    }
    // Works only after Open, and only while the window's host is the in-memory store, since the
    // cast's result is dereferenced unchecked. The reference belongs to the store, so fetch it
    // anew after the window is replaced.
    GHeadlessControl& C(const char* pOutlet)
    {
        return *dynamic_cast<GHeadlessControlStore*>(m_pWindow->OSControlHost())->Control(pOutlet);
    }
    GHeadlessControl& C(W::EControl eControl) { return C(W::OutletName(eControl)); }

    Device m_Temperature{m_Radio, Device::kTemperatureSensor, L"ble-t", L"Temp 7"};
    Device m_Link{m_Radio, Device::kLink, L"ble-l", L"Link 3"};
    Device m_Amplifier{m_Radio, Device::kElectrodeAmplifier, L"ble-e", L"Electrode 2"};
    Device m_Strap{m_Radio, Device::kHeartRateStrap, L"ble-h", L"Strap 1"};
    // Borrowed from the server, which was given the source in Open; the fixture does not delete
    // it.
    ZIDIBluetoothSmartSource* m_pSource = nullptr;
    std::unique_ptr<ZIDIInterface> m_pWindow;
    W* m_pBLEWindow = nullptr;
};

struct SKindCase
{
    const char* pName;
    // 0 none, 1 temperature, 2 link, 3 amplifier in pH, 4 heart-rate strap.
    int nDevice;
    const wchar_t* pDeviceName;
    bool bRenamable;
    bool bIdentify;
    bool bSelection;
    // A resource key, not the text itself. The row without a device leaves it empty, as the test
    // returns before reading it.
    const wchar_t* pKindKey;
    bool bCalibrate;
};

// GoogleTest prints a failing parameter through this operator; without it the message would show
// the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const SKindCase& c)
{
    return out << c.pName;
}

class BLEWindowKindTest : public ZIDIBluetoothSmartInterfaceWindowTest,
                          public testing::WithParamInterface<SKindCase>
{
};

TEST_P(BLEWindowKindTest, TheWindowShowsWhatTheDeviceOffers)
{
    const SKindCase& c = GetParam();
    // The order must match the numbering of nDevice: 0 opens nothing, 3 opens the amplifier.
    Device* vDevices[] = {nullptr, &m_Temperature, &m_Link, &m_Amplifier, &m_Strap};
    Open(vDevices[c.nDevice]);
    EXPECT_EQ(C(W::kNameLabel).m_sText, Key(L"IDSX_DB_HEADER_NAME"));
    EXPECT_EQ(C(W::kSerialLabel).m_sText, Key(L"IDSX_BLE_SERIAL_NUMBER"));
    EXPECT_EQ(C(W::kSetNameButton).m_sText, Key(L"IDSX_BLE_SET_NAME_BUTTON"));
    EXPECT_EQ(C(W::kCalibrateButton).m_sText, Key(L"IDSX_BLE_CALIBRATE_PH"));
    EXPECT_EQ(C(W::kSensorControlBox).m_bHidden, c.nDevice == 0);
    EXPECT_EQ(C(W::kCalibrateButton).m_bHidden, !c.bCalibrate);
    EXPECT_EQ(C(W::kSelectionPopup).m_bHidden, !c.bSelection);
    EXPECT_EQ(C(W::kSelectionLabel).m_bHidden, !c.bSelection);
    // The captions and hidden states above hold for every row, but the checks below need a device,
    // so the first row ends here.
    if (c.nDevice == 0)
    {
        EXPECT_EQ(C(W::kNameEntryField).m_sText, L"") << "only the label titles";
        return;
    }
    EXPECT_EQ(C(W::kNameEntryField).m_sText, c.pDeviceName);
    EXPECT_EQ(C(W::kNameEntryField).m_bEditable, c.bRenamable);
    // The button is shown even for the strap, which can't be renamed; there it is only disabled.
    EXPECT_FALSE(C(W::kSetNameButton).m_bHidden);
    EXPECT_EQ(C(W::kSetNameButton).m_bEnabled, c.bRenamable);
    EXPECT_EQ(C(W::kIdentifyButton).m_bEnabled, c.bIdentify);
    EXPECT_EQ(C(W::kFirmwareField).m_sText, L"1.7.0");
    EXPECT_EQ(C(W::kHardwareField).m_sText, L"2");
    EXPECT_EQ(C(W::kModelField).m_sText, L"M-1");
    EXPECT_EQ(C(W::kSerialField).m_sText, L"0042");
    EXPECT_DOUBLE_EQ(C(W::kBatteryLevel).m_fValue, 88.0);
    EXPECT_EQ(C(W::kSensorControlBox).m_sText, Key(c.pKindKey));
    if (c.bCalibrate)
    {
        EXPECT_TRUE(C(W::kCalibrateButton).m_bEnabled);
    }
    if (c.bSelection)
    {
        // The size is asserted first so that the index is checked against a known list: 0 is
        // millivolts, 1 is pH.
        ASSERT_EQ(C(W::kSelectionPopup).m_vItems.size(), 2u);
        EXPECT_EQ(C(W::kSelectionPopup).m_nSelected, 1) << "pH";
    }
}

// The last argument turns pName into the test's name, so each pName must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BLEWindowKindTest,
    testing::Values(SKindCase{"no_interface", 0, L"", false, false, false, L"", false},
                    SKindCase{"temperature", 1, L"Temp 7", true, true, false, L"IDSX_ZWTEMP_NAME", false},
                    SKindCase{"link", 2, L"Link 3", true, true, false, L"IDSX_ZWLINK_NAME", false},
                    SKindCase{"amplifier_in_pH", 3, L"Electrode 2", true, true, true, L"IDSX_ZWEA_NAME",
                              true},
                    SKindCase{"heart_rate_strap", 4, L"Strap 1", false, false, false,
                              L"IDSX_POLAR_HEARTRATE_NAME", false}),
    [](const testing::TestParamInfo<SKindCase>& info) { return std::string(info.param.pName); });

TEST_F(ZIDIBluetoothSmartInterfaceWindowTest, DuringACollectionNameIdentifyAndTheChoiceAreLocked)
{
    Open(&m_Amplifier);
    // No collection is started; only the flag is set. The controls change at the next
    // UpdateControls, which is why it is called after each change of the flag.
    Manager()->m_bCollecting = true;
    m_pBLEWindow->UpdateControls();
    EXPECT_FALSE(C(W::kSetNameButton).m_bEnabled);
    EXPECT_FALSE(C(W::kIdentifyButton).m_bEnabled);
    EXPECT_FALSE(C(W::kSelectionPopup).m_bEnabled);
    EXPECT_FALSE(C(W::kSelectionPopup).m_bHidden);
    // Typing stays possible during a collection; it is the button that writes the name that is
    // locked.
    EXPECT_TRUE(C(W::kNameEntryField).m_bEditable);
    Manager()->m_bCollecting = false;
    m_pBLEWindow->UpdateControls();
    EXPECT_TRUE(C(W::kSetNameButton).m_bEnabled);
    EXPECT_TRUE(C(W::kIdentifyButton).m_bEnabled);
    EXPECT_TRUE(C(W::kSelectionPopup).m_bEnabled);
}

struct SNameCase
{
    const char* pName;
    cppstring sTyped;
    cppstring sShown;
    bool bAllowed;
};

std::ostream& operator<<(std::ostream& out, const SNameCase& c)
{
    return out << c.pName;
}

class BLEWindowRenameTest : public ZIDIBluetoothSmartInterfaceWindowTest,
                            public testing::WithParamInterface<SNameCase>
{
};

// The shown text and the button are checked separately, because a name that is refused still stays
// in the field. Only leading blanks are removed, and an overlong name is not cut.
TEST_P(BLEWindowRenameTest, TheTypedNameIsPrunedAndMayBeWrittenOnlyWhenTheDeviceTakesIt)
{
    const SNameCase& c = GetParam();
    Open(&m_Temperature);
    m_pBLEWindow->UserDidEditName(c.sTyped);
    EXPECT_EQ(C(W::kNameEntryField).m_sText, c.sShown);
    EXPECT_EQ(C(W::kSetNameButton).m_bEnabled, c.bAllowed);
}

// The limit counts UTF-8 bytes, not characters: 19 bytes pass and 20 do not. Ten "é" take two
// bytes each, so they make 20 and are refused. The model name is 27 bytes, which is past the same
// limit.
INSTANTIATE_TEST_SUITE_P(
    Names, BLEWindowRenameTest,
    testing::Values(SNameCase{"leading_blanks_go_inner_ones_stay", L"  Bench  4", L"Bench  4", true},
                    SNameCase{"only_blanks", L"   ", L"", false},
                    SNameCase{"nineteen_bytes", L"0123456789abcdefghi", L"0123456789abcdefghi", true},
                    SNameCase{"twenty_bytes", L"0123456789abcdefghij", L"0123456789abcdefghij", false},
                    SNameCase{"ten_characters_in_twenty_bytes", L"éééééééééé", L"éééééééééé", false},
                    SNameCase{"the_model_name", L"Wireless Temperature Sensor",
                              L"Wireless Temperature Sensor", false}),
    [](const testing::TestParamInfo<SNameCase>& info) { return std::string(info.param.pName); });

TEST_F(ZIDIBluetoothSmartInterfaceWindowTest, SetNameWritesTheFieldsNameToTheDevice)
{
    Open(&m_Temperature);
    m_pBLEWindow->UserDidEditName(L" Bench 4");
    m_pBLEWindow->OnSetName();
    // The write is queued on the simulated clock, so it has to run before the radio's record is
    // read.
    m_Clock.RunDue();
    const auto vWrites = WritesTo(Lumo::kZWTempNameCharacteristic);
    ASSERT_EQ(vWrites.size(), 1u);
    // Only the first seven bytes, the length of "Bench 4", are compared; whatever follows them in
    // the payload is left open.
    EXPECT_EQ(std::string(vWrites[0].begin(), vWrites[0].begin() + 7), "Bench 4");
    EXPECT_EQ(m_pSource->Interface()->UserDisplayableName(), L"Bench 4");
}

TEST_F(ZIDIBluetoothSmartInterfaceWindowTest, IdentifyIsLockedUntilTheDeviceHasBlinked)
{
    Open(&m_Temperature);
    ASSERT_TRUE(C(W::kIdentifyButton).m_bEnabled);
    m_pBLEWindow->OnIdentify();
    EXPECT_TRUE(m_pBLEWindow->IdentifyInProgress());
    EXPECT_FALSE(C(W::kIdentifyButton).m_bEnabled);
    m_pBLEWindow->UpdateControls();
    EXPECT_FALSE(C(W::kIdentifyButton).m_bEnabled) << "an update keeps it locked";
    // The lock lasts 4500 ticks of the clock: at 4499 it still holds, and one more releases it.
    m_Clock.AdvanceBy(4499);
    EXPECT_TRUE(m_pBLEWindow->IdentifyInProgress());
    m_Clock.AdvanceBy(1);
    EXPECT_FALSE(m_pBLEWindow->IdentifyInProgress());
    EXPECT_TRUE(C(W::kIdentifyButton).m_bEnabled);

    // A window that goes while the device blinks hears nothing of it.
    m_pBLEWindow->OnIdentify();
    m_pWindow.reset();
    // The second blink would end at 4500, so advancing by 5000 passes that moment with the window
    // already destroyed. Nothing may be read through m_pBLEWindow from here on.
    m_Clock.AdvanceBy(5000);
}

TEST_F(ZIDIBluetoothSmartInterfaceWindowTest, ChoosingTheAmplifiersModeLocksCalibrationUntilTheNextUpdate)
{
    Open(&m_Amplifier);
    ASSERT_TRUE(C(W::kCalibrateButton).m_bEnabled);
    // Selecting in the control only moves its index; the handler is then called by hand, as a
    // user's choice would do. The interface changes type at once, while the calibrate button is
    // first disabled and then hidden by the later update.
    C(W::kSelectionPopup).SelectItemAtIndex(0);
    m_pBLEWindow->OnSelectionPopup();
    EXPECT_EQ(m_pSource->Interface()->Type(), Lumo::kHWInterfaceTypeZWEAmV);
    EXPECT_FALSE(C(W::kCalibrateButton).m_bEnabled);
    m_Clock.RunDue();
    m_pBLEWindow->UpdateControls();
    EXPECT_TRUE(C(W::kCalibrateButton).m_bHidden) << "no pH calibration in millivolts";
    EXPECT_EQ(C(W::kSelectionPopup).m_nSelected, 0);
}

TEST_F(ZIDIBluetoothSmartInterfaceWindowTest, CalibrateOpensThePHDialogForTheAmplifierOnly)
{
    // Declared before the window opens the dialog, so that the dialog is recorded here instead of
    // being run.
    StDialogHost host;
    Open(&m_Amplifier);
    m_pBLEWindow->OnCalibration();
    EXPECT_EQ(host.m_vShown, std::vector<std::string>{"ZWEApHCalibration"});
    EXPECT_EQ(host.Text("_calibrateBoxTitle"), L"Calibrate Electrode 2");

    // Only the first window is dropped before the second Open; m_pSource and m_pBLEWindow are then
    // replaced by those of the temperature sensor.
    m_pWindow.reset();
    Open(&m_Temperature);
    m_pBLEWindow->OnCalibration();
    // The list keeps growing over the host's life, so a size still at 1 means the second call
    // opened no dialog.
    EXPECT_EQ(host.m_vShown.size(), 1u) << "nothing to calibrate";
}

TEST_F(ZIDIBluetoothSmartInterfaceWindowTest, TheSensorViewShowsChannelOnesSensorAndItsLiveReading)
{
    Open(&m_Temperature);
    ASSERT_TRUE(Manager()->ConnectSensorToChannel(m_pSource->GetID(), 1, L"WTMP", 0, false));
    Manager()->HandlePrimaryColumns(false, false);
    // Messages posted by connecting the sensor are delivered before the display is refreshed, so
    // the view is drawn from the settled state.
    GMessenger::DeliverAllPendingMessages();
    m_pBLEWindow->OSUpdateSensorDisplays();
    // Only part of the text is searched for, as the view holds the live reading too and its value
    // is not fixed here.
    EXPECT_NE(
        C(ZIDIBluetoothSmartInterfaceWindowLinux::kSensorViewOutlet).m_sText.find(L"Wireless Temperature"),
        cppstring::npos);
}
} // namespace
