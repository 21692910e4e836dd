// Finding spectrometers: the inventory of the library's devices into the table of four, the port a
// serial number selects, connecting and disconnecting, and the one warning about the library's lock.
#include "Spectrometers/SpectrometerFixture.h"

#include "App/Services/GPreferences.h"
#include "Collection/GUSBVendors.h"
#include "Support/StDialogHost.h"
#include "Support/StTraceCapture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

namespace
{
using Source = ZIDISpectrometerSource;

TEST_F(SpectrometerTest, InventoryListsSerialNumbersInTableOrderAndKeepsFourAtMost)
{
    for (const char* pSerial : {"SIM1", "SIM2", "SIM3", "SIM4"})
        m_Library.Plug(Unit(pSerial));
    // The whole vector is compared, so the order counts as well as the content: the serial numbers
    // come back in the order the devices were plugged in.
    EXPECT_EQ(Source::GetAvailableDevices(), (std::vector<cppstring>{L"SIM1", L"SIM2", L"SIM3", L"SIM4"}));
    EXPECT_EQ(Source::GQSpecGetSpectrometerCount(), 4);

    // A second inventory finds every device already open: the table stays as it was.
    EXPECT_EQ(Source::GetAvailableDevices().size(), 4u);
    EXPECT_EQ(Source::GQSpecGetSpectrometerCount(), 4);

    // The first leaves and a fifth comes: the library initialises it, but the stale entry of the first
    // still holds its place, so the fifth is not listed.
    m_Library.Unplug("SIM1");
    m_Library.Plug(Unit("SIM5"));
    // The list is taken once and searched for the fifth serial number, since this step is about
    // who is left out. SIM1 is unplugged by now but its entry has not been freed.
    const std::vector<cppstring> vSerials = Source::GetAvailableDevices();
    EXPECT_EQ(std::count(vSerials.begin(), vSerials.end(), L"SIM5"), 0);
    EXPECT_TRUE(m_Library.Unit("SIM5").m_bInitialized);
    // The answer -1 means that no entry of the table is free. SIM1 to SIM4 still take up the four
    // places, although SIM1 is gone from the library.
    EXPECT_EQ(Source::GQSpecFindEmpty_SpecDevice(), -1);

    // Closing all frees the table; the next inventory opens the entered ones again, while the fifth,
    // which the library still holds open, answers "already open" and stays out.
    Source::GQSpecCloseAllSpectrometers();
    EXPECT_EQ(Source::GQSpecGetSpectrometerCount(), 0);
    // SIM1 is missing because it was unplugged, and SIM5 because the library still has it
    // initialised from the earlier inventory. Closing the table released the devices entered in
    // it, and SIM5 was not one of them.
    EXPECT_EQ(Source::GetAvailableDevices(), (std::vector<cppstring>{L"SIM2", L"SIM3", L"SIM4"}));
}

TEST_F(SpectrometerTest, ADeviceAlreadyOpenIsLoggedAsAlreadyPresentAndKeepsItsEntry)
{
    SSimulatedSpectrometer unit = Unit("SIM1");
    // Set before the unit is plugged in, so the library holds a device that is already open while
    // the table has no entry for it.
    unit.m_bInitialized = true;
    m_Library.Plug(unit);
    // The log has to be open before the devices are opened, as the message looked for below is
    // written during that call. The returned path is kept to read the file back afterwards.
    const cppstring sLog = GUtils::OpenLog();
    Source::GQSpecOpenAllSpectrometers();
    EXPECT_EQ(Source::GQSpecGetSpectrometerCount(), 0) << "an already open device is not entered again";
    GUtils::CloseLog();
    ASSERT_FALSE(sLog.empty());
    // The file is read after CloseLog, so that the text written so far is complete on disk. The
    // path is converted to UTF-8 for the stream.
    std::ifstream in(GTextUtils::ConvertUTF16WideStringToUTF8String(sLog));
    const std::string sText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(sText.find(": Device 0 Already Present"), std::string::npos) << sText;
}

TEST_F(SpectrometerTest, TheLibrarySwitchesFollowOnlyTheExactTexts)
{
    m_Library.Plug(Unit("SIM1"));
    struct SCase
    {
        // An empty optional stands for a key without a text, which is a different case from a text
        // with the wrong spelling. The failure messages print it as "(none)".
        std::optional<cppstring> m_s2nm;
        std::optional<cppstring> m_sDark;
        bool m_bHighResolution;
        bool m_bDarkCorrection;
    };
    // The 2 nm mode text works in reverse: "no" switches high resolution on. Capitals, a missing
    // text, "yes" for the mode and "yes " with a trailing space leave the switches off. The first
    // case turns both on in the same library, so the second also proves that an inventory turns
    // them off again.
    for (const SCase& c :
         {SCase{L"no", L"yes", true, true}, SCase{L"No", L"Yes", false, false},
          SCase{std::nullopt, std::nullopt, false, false}, SCase{L"yes", L"yes ", false, false}})
    {
        StResourceText mode(L"IDSX_SPECTROMETER_SP2_2NM_MODE", c.m_s2nm);
        StResourceText dark(L"IDSX_SPECTROMETER_USE_DARK_PIXEL_CORRECTION", c.m_sDark);
        Source::InventoryAllSpectrometers();
        EXPECT_EQ(m_Library.IsHighResolutionMode(), c.m_bHighResolution)
            << Narrow(c.m_s2nm.value_or(L"(none)"));
        EXPECT_EQ(m_Library.IsDarkPixelCorrection(), c.m_bDarkCorrection)
            << Narrow(c.m_sDark.value_or(L"(none)"));
    }
}

TEST_F(SpectrometerTest, AnInventoryDuringAFirmwareUpdateGivesTheLastList)
{
    m_Library.Plug(Unit("SIM1"));
    ASSERT_EQ(Source::GetAvailableDevices(), std::vector<cppstring>{L"SIM1"});
    m_Library.Plug(Unit("SIM2"));
    Source* pSource = Connect(Unit("SIM3"));
    ASSERT_NE(pSource, nullptr);
    // The flag is set on one source, yet it holds back the static inventory for the whole library,
    // which then answers from g_vsSerialNumbers.
    pSource->m_bFirmwareUpdating = true;
    // A copy, because the call being tested could replace the static list, and comparing the list
    // with itself would prove nothing.
    const std::vector<cppstring> vBefore = Source::g_vsSerialNumbers;
    EXPECT_EQ(Source::GetAvailableDevices(), vBefore);
    pSource->m_bFirmwareUpdating = false;
    EXPECT_EQ(Source::GetAvailableDevices().size(), 3u);
}

TEST_F(SpectrometerTest, TheScanConnectsEachSerialNumberWithTheModelsIdentity)
{
    // Product ID and pixel count are given here so that they can be followed through: the ID must
    // arrive in the port reference, and the count must size both m_nNumPixels and the wavelength
    // table.
    Source* pSource = Connect(Unit("USB4F0001", 0x1022, 3648));
    ASSERT_NE(pSource, nullptr);
    EXPECT_FALSE(pSource->IsOfflinePlaceholder());
    EXPECT_NE(pSource->GetDeviceHandle(), nullptr);
    EXPECT_EQ(pSource->m_sSerialNumber, L"USB4F0001");
    EXPECT_EQ(pSource->GetPortRef().m_sDisplayName, L"USB4F0001");
    EXPECT_EQ(pSource->GetPortRef().m_nVendorID, GUSBVendors::kOceanOptics);
    EXPECT_EQ(pSource->GetPortRef().m_nProductID, 0x1022u);
    EXPECT_EQ(pSource->m_nNumPixels, 3648u);
    EXPECT_EQ(pSource->m_vdWavelengths.size(), 3648u);
    EXPECT_EQ(pSource->m_sDeviceName, L"Simulated spectrometer");
    EXPECT_EQ(pSource->m_sFirmwareVersion, L"2.5");
    EXPECT_EQ(pSource->m_dFixedOverheadMs, 40.0) << "a good test measures the overhead";
    EXPECT_EQ(Source::g_snapshotOfAvailableDevices, std::vector<cppstring>{L"USB4F0001"});
    // A second scan makes no second source, and the port is no longer unused.
    Manager()->ConnectOrCreateUSBDevices(true);
    EXPECT_EQ(Manager()->DevUZASourceIDs(kStdObjectTypeSourceRUDSpectrometer).size(), 1u);
    std::vector<cppstring> vUnused;
    std::vector<int32_t> vTypes;
    Source::GetUnusedPorts(false, &vUnused, &vTypes);
    EXPECT_TRUE(vUnused.empty());
    // Disconnected, the device is closed, its entry freed, and its settings entry left empty.
    Manager()->DisconnectRUDSource(pSource->GetID());
    EXPECT_FALSE(m_Library.Unit("USB4F0001").m_bInitialized);
    EXPECT_EQ(m_Library.Unit("USB4F0001").m_nStrobe, kSpecLampOff);
    EXPECT_EQ(Source::GQSpecGetSpectrometerCount(), 0);
    EXPECT_EQ(Prefs()->GetSpectrometerPref(L"USB4F0001"), cppstring());
    // The two vectors run in parallel: the entry in vTypes tells how the port at the same place in
    // vUnused can be connected.
    Source::GetUnusedPorts(false, &vUnused, &vTypes);
    EXPECT_EQ(vUnused, std::vector<cppstring>{L"USB4F0001"});
    EXPECT_EQ(vTypes, std::vector<int32_t>{kConnectSpectrometer});
}

TEST_F(SpectrometerTest, APortReferenceSelectsTheFirstHandleOfItsSerialNumberOrNone)
{
    m_Library.Plug(Unit("TWIN"));
    // Both units carry the same serial number and differ in product ID and location, so the
    // product ID of the table entry can show which one was taken.
    SSimulatedSpectrometer twin = Unit("TWIN", 9);
    twin.m_nLocation = 0x07000000;
    m_Library.Plug(twin);
    Source::GetAvailableDevices();
    // This source is not handed to the source server, so the test owns it and deletes it below.
    auto* pSource = new Source(nullptr);
    struct SCase
    {
        GPortRef m_Port;
        int64_t m_nInit;
        bool m_bDevice;
        int64_t m_nTest;
    };
    // InitDevice answers 0 in all four cases, even when no device was found. The missing device
    // shows in the null handle and in the -1 of RUDTestConnection. The first case runs first on
    // the shared source, so the later ones also prove that an earlier handle does not stay behind.
    for (const SCase& c :
         {SCase{GPortRef(kPortTypeUSB, L"TWIN", L"TWIN", 0x2457, 0x1002, nullptr, 0), 0, true, 0},
          SCase{GPortRef(kPortTypeNone, L"TWIN", L"TWIN", 0, 0, nullptr, 0), 0, false, -1},
          SCase{GPortRef(kPortTypeUSB, L"TWIN", L"", 0, 0, nullptr, 0), 0, false, -1},
          SCase{GPortRef(kPortTypeUSB, L"NONE", L"NONE", 0, 0, nullptr, 0), 0, false, -1}})
    {
        GPortRef port = c.m_Port;
        EXPECT_EQ(pSource->InitDevice(&port), c.m_nInit) << Narrow(port.m_sLocation);
        EXPECT_EQ(pSource->GetDeviceHandle() != nullptr, c.m_bDevice) << Narrow(port.m_sLocation);
        EXPECT_EQ(pSource->RUDTestConnection(), c.m_nTest) << Narrow(port.m_sLocation);
    }
    // A null port is the one input here that InitDevice itself refuses with -1.
    EXPECT_EQ(pSource->InitDevice(nullptr), -1);
    delete pSource;
    // The first TWIN kept its product ID: it was the one chosen.
    EXPECT_EQ(Source::g_ooDevices[0].m_nProductID, 0x1002);
}

// One way for the pixel count to be unusable: the number the library gives and the status it gives
// with it. The name becomes the last part of the test's name.
struct SPixelCase
{
    const char* pName;
    int32_t nPixels;
    int32_t nStatus;
};

// The fixture is already a test class, so the parameter comes in through WithParamInterface, which
// adds GetParam without a second test base.
class SpectrometerPixelCountTest : public SpectrometerTest, public ::testing::WithParamInterface<SPixelCase>
{
};

TEST_P(SpectrometerPixelCountTest, AUnitWithoutAPixelCountIsNotConnectedAndCalibratingItIsHarmless)
{
    SSimulatedSpectrometer unit = Unit("NOPIX");
    unit.m_nPixels = GetParam().nPixels;
    unit.m_nPixelCountStatus = GetParam().nStatus;
    // Capturing starts before the unit is connected, because the line counted below is traced
    // during the scan.
    StTraceCapture traces;
    // Found by the scan: a source without a device, its provisional wavelengths kept.
    Source* pSource = Connect(unit);
    ASSERT_NE(pSource, nullptr);
    EXPECT_EQ(pSource->GetDeviceHandle(), nullptr);
    EXPECT_EQ(pSource->m_vdWavelengths.size(), Source::kProvisionalPixels);
    EXPECT_FALSE(m_Library.Unit("NOPIX").m_bInitialized) << "the library's device is let go";
    EXPECT_EQ(traces.Count(L"not connected: its pixel count"), 1u);
    StDialogHost host;
    // One Cancel is ready for a dialog that calibration may open. Nothing is checked after
    // DoCalibration: the step passes when the call returns without a device.
    host.Script({StDialogHost::Cancel()});
    pSource->DoCalibration();

    // Chosen from the connect menu: the connection's failure message, and no source.
    Manager()->DestroyRUDSource(pSource->GetID(), false);
    std::vector<cppstring> vNames;
    Source::GetUnusedPorts(false, &vNames, nullptr);
    ASSERT_EQ(vNames, std::vector<cppstring>{L"NOPIX"});
    // Earlier alerts are dropped so that the count of one below belongs to AddOnlineSource.
    m_vAlerts.clear();
    m_nAlertAnswer = 1;
    Manager()->AddOnlineSource(L"NOPIX", kConnectSpectrometer);
    const cppstring sFailure = GTextUtils::StringReplace(
        QBXResourceStrings::StringValueForKey(L"IDSX_COULD_NOT_CONNECT_SPECTROMETER"),
        QBXResourceStrings::StringValueForKey(L"IDSX_COULD_NOT_CONNECT_DEVICE"), L"NOPIX", cppstring(),
        cppstring());
    ASSERT_EQ(m_vAlerts.size(), 1u);
    // Needed for the next check, which accepts a beginning of the expected text: an empty alert
    // would match any text.
    EXPECT_FALSE(m_vAlerts[0].empty());
    EXPECT_EQ(sFailure.compare(0, m_vAlerts[0].size(), m_vAlerts[0]), 0) << Narrow(m_vAlerts[0]);
    EXPECT_EQ(SourceOf("NOPIX"), nullptr);
}

// The cases fail for two reasons. With status OK the count itself is refused (0, -7, 70000), while
// 100 would be a possible count and is refused because the read timed out or failed.
INSTANTIATE_TEST_SUITE_P(Counts, SpectrometerPixelCountTest,
                         ::testing::Values(SPixelCase{"None", 0, kSpec_StatusOK},
                                           SPixelCase{"Negative", -7, kSpec_StatusOK},
                                           SPixelCase{"ReadTimedOut", 100, kSpec_StatusMutexTimeout},
                                           SPixelCase{"ReadFailed", 100, kSpec_StatusFailed},
                                           SPixelCase{"BeyondAnyDetector", 70000, kSpec_StatusOK}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(SpectrometerTest, ALockTimeOutIsTracedAndToldOncePerProcessAndPassedOn)
{
    Source* pSource = Connect(Unit("SIM1"));
    ASSERT_NE(pSource, nullptr);
    // Messages left from connecting are removed, so that the count of posted warnings covers just
    // the calls below.
    GMessenger::ClearPendingMessages();
    StTraceCapture traces;
    // Three time-outs for the three wrapper calls that follow. Each call answers in its own way:
    // an empty text, the default 4095, and the status passed on to the caller.
    m_Library.SetMutexTimeouts(3);
    EXPECT_EQ(Source::GQSpecGetSerialNumber(pSource->GetDeviceHandle()), cppstring())
        << "text readers give none";
    EXPECT_EQ(Source::GQSpecGetMaximumIntensity(pSource->GetDeviceHandle()), 4095)
        << "value readers keep theirs";
    EXPECT_EQ(Source::GQSpecSetIntegrationTime(pSource->GetDeviceHandle(), 20000), kSpec_StatusMutexTimeout);
    // Three calls timed out, but there is one trace and one posted warning.
    EXPECT_EQ(traces.Count(L"kSpec_StatusMutexTimeout error"), 1u);
    EXPECT_EQ(CountPosted(GMsg::kWarnSpectrometerResponseTime), 1u);
    m_vAlerts.clear();
    // The warning is posted as a message and not shown at once, so the alert appears when the
    // pending messages are delivered. The alerts are cleared just before to count this one alone.
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(CountAlerts(L"IDSX_SPECTROMETER_RESPONSE_TIME_WARNING"), 1u);
    // Without a device the wrappers answer their defaults.
    EXPECT_EQ(Source::GQSpecGetMaximumIntensity(nullptr), 4095);
    EXPECT_EQ(Source::GQSpecGetScan(nullptr, nullptr, 0), -1);
    EXPECT_EQ(Source::GQSpecGetName(nullptr), cppstring());
}
} // namespace
