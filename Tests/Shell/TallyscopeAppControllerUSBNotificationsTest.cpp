#include "Shell/TallyscopeAppController.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GDeviceIO.h"
#include "Collection/Types/GPortRef.h"
#include "Collection/ZIDISource.h"
#include "Objects/GMessenger.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Spectrometry/GSpectrometerLibrary.h"
#include "Platform/USB/MUSBX.h"
#include "Shell/ScriptedCoreLink.h"
#include "Spectrometers/ZIDISpectrometerSource.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/Simulated/GSimulatedSpectrometerLibrary.h"
#include "Support/Simulated/StSimulatedSourceFactory.h"
#include "Support/StTraceCapture.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace
{
TallyscopeAppController& Controller()
{
    return TallyscopeAppController::appController();
}

const uint32_t kMaker = GDeviceIO::GetMakerUSBVendorID();

// The controller over a scripted core and the fake USB stack, on the virtual clock; every plug and
// unplug message it sends is written down as "plug <location>" or "unplug <location>".
class USBNotificationsTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        Controller().setMainMenu(MCMenu());
        m_pCore.emplace();
        Core().m_OnAppMessage = [this](GMsg::EMessage eMessage, void* pData)
        {
            if (eMessage != GMsg::kUSBPlugMessage && eMessage != GMsg::kUSBUnplugMessage)
                return;
            const auto* pPort = static_cast<const GPortRef*>(pData);
            EXPECT_EQ(pPort->m_ePortType, kPortTypeUSB);
            EXPECT_EQ(pPort->m_sLocation, pPort->m_sDisplayName);
            m_vHeard.push_back((eMessage == GMsg::kUSBPlugMessage ? "plug " : "unplug ") +
                               ScriptedCoreLink::Narrow(pPort->m_sLocation));
        };
    }
    void TearDown() override
    {
        Controller().cleanUp();
        Controller().setMainMenu(MCMenu());
        m_pCore.reset();
        ZIDISpectrometerSource::ResetClassStateForTesting();
        TallyscopeTest::TearDown();
    }
    ScriptedCoreLink& Core() { return **m_pCore; }
    void StartUp()
    {
        Core().m_Answers.m_bAppBrain = false;
        Controller().init();
        Controller().awakeFromNib();
    }
    void Plug(uint32_t nVendor, uint32_t nProduct, uint32_t nLocation, bool bHID)
    {
        m_USB.Plug(GFakeUSBBackend::Device(nVendor, nProduct, nLocation, bHID));
    }
    // The timer's work at once.
    std::vector<std::string> CheckNow()
    {
        m_vHeard.clear();
        Controller().checkUSBNotifications();
        return m_vHeard;
    }
    // One tick of the half-second timer.
    std::vector<std::string> Tick()
    {
        m_vHeard.clear();
        m_Clock.AdvanceBy(500);
        return m_vHeard;
    }

    StVirtualClock m_Clock;
    GFakeUSBBackend m_USB;
    GSimulatedSpectrometerLibrary m_Spectrometers;
    std::optional<StScriptedCore> m_pCore;
    std::vector<std::string> m_vHeard;
};

TEST_F(USBNotificationsTest, EveryFamilyIsRegisteredInTheTablesOrderAndTheCleanUpEmptiesTheList)
{
    StartUp();
    const auto* pList = Controller().notifications();
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->size(), 25u);
    struct SRow
    {
        size_t m_nIndex;
        uint32_t m_nVendor;
        uint32_t m_nProduct;
        bool m_bHID;
    };
    for (const SRow& row :
         {SRow{0, kMaker, 1, false}, SRow{1, 0x0403, 0x6001, false}, SRow{3, kMaker, 2, true},
          SRow{6, 0x3923, 0x72CC, true}, SRow{7, 0x2457, 0x1022, false}, SRow{13, kMaker, 9, true},
          SRow{18, kMaker, 5, false}, SRow{19, kMaker, 7, true}, SRow{22, kMaker, 14, false},
          SRow{24, 0x0525, 0xA4A2, false}})
    {
        const auto& record = (*pList)[row.m_nIndex];
        EXPECT_EQ(record.m_nVendorID, row.m_nVendor) << row.m_nIndex;
        EXPECT_EQ(record.m_nProductID, row.m_nProduct) << row.m_nIndex;
        EXPECT_EQ(record.m_bHID, row.m_bHID) << row.m_nIndex;
        EXPECT_NE(record.m_pNotification, nullptr) << row.m_nIndex;
    }
    Controller().cleanUp();
    ASSERT_NE(Controller().notifications(), nullptr) << "the list itself stays";
    EXPECT_TRUE(Controller().notifications()->empty());
    // Devices that come now reach nobody.
    Plug(kMaker, 3, 0x14100000, true);
    Controller().checkUSBNotifications();
}

TEST_F(USBNotificationsTest, AnInterfacePluggedInAfterStartUpIsHandedOverWithinOneTickAndItsRemovalToo)
{
    // Attached before start-up: the start-up finds it, the hot-plug handling does not.
    Plug(kMaker, 3, 0x14100000, true);
    StartUp();
    EXPECT_TRUE(Tick().empty());

    Plug(kMaker, 3, 0x14200000, true);
    EXPECT_EQ(Tick(), std::vector<std::string>{"plug 0x14200000 (USB)"});
    EXPECT_TRUE(Tick().empty());
    m_USB.Unplug(0x14200000);
    EXPECT_EQ(Tick(), std::vector<std::string>{"unplug 0x14200000 (USB)"});
    // A device of no registered family is not noticed.
    Plug(0x1234, 1, 0x14300000, false);
    EXPECT_TRUE(Tick().empty());
}

TEST_F(USBNotificationsTest, TheAcquisitionManagerHasThePendingNoticesProcessedAtOnce)
{
    StartUp();
    Plug(kMaker, 3, 0x14200000, true);
    m_vHeard.clear();
    ZIDIBrain::OSCheckUSBNotifications();
    EXPECT_EQ(m_vHeard, std::vector<std::string>{"plug 0x14200000 (USB)"});
    EXPECT_TRUE(Tick().empty()) << "nothing left for the timer";
}

TEST_F(USBNotificationsTest, EachTickTakesOneRemovalThenOneAdditionPerFamilyAndWaitsWhileFirmwareIsUpdated)
{
    StartUp();
    Plug(kMaker, 4, 0x01000000, true);
    Plug(kMaker, 4, 0x02000000, true);
    Plug(kMaker, 2, 0x03000000, true);
    // The temperature probe is registered before the motion detector.
    EXPECT_EQ(Tick(), (std::vector<std::string>{"plug 0x3000000 (USB)", "plug 0x1000000 (USB)"}));
    EXPECT_EQ(Tick(), std::vector<std::string>{"plug 0x2000000 (USB)"});

    // Pulled and plugged back between two ticks: the removal first.
    m_USB.Unplug(0x01000000);
    Plug(kMaker, 4, 0x01000000, true);
    EXPECT_EQ(Tick(), (std::vector<std::string>{"unplug 0x1000000 (USB)", "plug 0x1000000 (USB)"}));

    // A port a source has already is not handed over again.
    Core().m_vSourcePorts = {
        GPortRef(kPortTypeUSB, L"0x4000000 (USB)", L"0x4000000 (USB)", 0, 0, nullptr, 0)};
    Plug(kMaker, 4, 0x04000000, true);
    EXPECT_TRUE(Tick().empty());

    Core().m_Menus.m_bFirmware = true;
    Plug(kMaker, 4, 0x05000000, true);
    EXPECT_TRUE(Tick().empty());
    EXPECT_TRUE(Tick().empty());
    Core().m_Menus.m_bFirmware = false;
    EXPECT_EQ(Tick(), std::vector<std::string>{"plug 0x5000000 (USB)"});
    // Without an acquisition manager nothing is taken either.
    Core().m_Answers.m_bAcquisitionManager = false;
    m_USB.Unplug(0x05000000);
    EXPECT_TRUE(Tick().empty());
    Core().m_Answers.m_bAcquisitionManager = true;
    EXPECT_EQ(Tick(), std::vector<std::string>{"unplug 0x5000000 (USB)"});
}

TEST_F(USBNotificationsTest, ASpectrometerIsNamedByItsSerialNumberAndSomeProductsSettleASecondFirst)
{
    StartUp();
    ZIDISpectrometerSource::ResetClassStateForTesting();
    for (const auto& [nLocation, pSerial] : {std::pair{0x06000000u, "USB4F08123"}, std::pair{0x07000000u, "FLMS01234"}})
    {
        SSimulatedSpectrometer unit;
        unit.m_nLocation = nLocation;
        unit.m_sSerialNumber = pSerial;
        m_Spectrometers.Plug(unit);
    }
    struct SCase
    {
        uint32_t m_nVendor;
        uint32_t m_nProduct;
        bool m_bHID;
        uint32_t m_nLocation;
        const char* m_pHeard;
        int64_t m_nSettleMs;
    };
    for (const SCase& c : {SCase{0x2457, 0x1022, false, 0x06000000, "plug USB4F08123", 0},
                           SCase{kMaker, 9, true, 0x07000000, "plug FLMS01234", 1000},
                           SCase{kMaker, 6, false, 0x08000000, "plug 0x8000000 (USB)", 0}})
    {
        Plug(c.m_nVendor, c.m_nProduct, c.m_nLocation, c.m_bHID);
        const int64_t nBefore = m_Clock.MonotonicMicroseconds();
        EXPECT_EQ(CheckNow(), std::vector<std::string>{c.m_pHeard}) << c.m_nProduct;
        EXPECT_EQ((m_Clock.MonotonicMicroseconds() - nBefore) / 1000, c.m_nSettleMs) << c.m_nProduct;
    }
    // A removal is named alike; a lock time-out of the library is warned about and keeps the location.
    m_USB.Unplug(0x06000000);
    EXPECT_EQ(CheckNow(), std::vector<std::string>{"unplug USB4F08123"});
    StTraceCapture traces;
    m_Spectrometers.SetMutexTimeouts(1);
    m_USB.Unplug(0x07000000);
    EXPECT_EQ(CheckNow(), std::vector<std::string>{"unplug 0x7000000 (USB)"});
    EXPECT_EQ(traces.Count(L"kSpec_StatusMutexTimeout error"), 1u);
}

TEST_F(USBNotificationsTest, AHandheldTakesItsUnusedPortWhenPluggedAndItsSourcesPortWhenPulled)
{
    StartUp();
    Core().m_UnusedTrekpadPorts[3] = {L"Stream 0x9000000", L"Stream other"};
    Plug(kMaker, 14, 0x09000000, false);
    Core().Clear();
    EXPECT_EQ(Tick(), std::vector<std::string>{"plug Stream 0x9000000"});
    EXPECT_EQ(std::count(Core().m_vLog.begin(), Core().m_vLog.end(), "unused trekpad ports 3"), 1);
    // Without an unused port the location's text stays.
    Plug(kMaker, 5, 0x0A000000, false);
    EXPECT_EQ(Tick(), std::vector<std::string>{"plug 0xa000000 (USB)"});

    // The sources' ports that hold the location's first ten characters; the later one wins.
    auto Port = [](const wchar_t* pLocation, const wchar_t* pName)
    { return GPortRef(kPortTypeUSB, pLocation, pName, 0, 0, nullptr, 0); };
    Core().m_vTrekpadSourcePorts = {Port(L"hb:0x9000000 (USB)", L"first"), Port(L"hb:0xb000000", L"other"),
                                    Port(L"0x9000000 (USB);2", L"0x9000000 (USB);2")};
    m_USB.Unplug(0x09000000);
    EXPECT_EQ(Tick(), std::vector<std::string>{"unplug 0x9000000 (USB);2"});
}
} // namespace

namespace
{
// The program's own hot-plug road: the controller over the real core (application object, acquisition
// manager, source factory building simulated sources), the fake USB stack and the virtual clock. A
// device plugged in here is both on the USB stack and a unit the simulated source can open.
class USBHotPlugEndToEndTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        Controller().setCoreLink(nullptr);
        Controller().setMainMenu(MCMenu());
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(
                    ScriptedCoreLink::Narrow(request.m_sMessage + L" " + request.m_sInformation));
                return 0;
            });
    }
    void TearDown() override
    {
        // The controller's clean-up ends the application object.
        TakeBrain();
        Controller().cleanUp();
        Controller().setMainMenu(MCMenu());
        GMessenger::ClearPendingMessages();
        GAlertResponder::SetAlertHandler(nullptr);
        ZIDISpectrometerSource::ResetClassStateForTesting();
        TallyscopeTest::TearDown();
    }
    void StartUp()
    {
        Controller().init();
        // The start-up's new experiment runs the manager's start-up pass, after which device events are
        // handled.
        Controller().awakeFromNib();
        Tick();
        ASSERT_TRUE(Manager()->m_bReadyForDeviceEvents);
    }
    static ZIDIBrain* Manager() { return DevUZABrain(true); }
    static cppstring PortName(uint32_t nLocation)
    {
        cppstring sName;
        MUSBX::USBRefToString(nLocation, sName);
        return sName;
    }
    void Plug(uint32_t nVendor, uint32_t nProduct, uint32_t nLocation, bool bHID)
    {
        m_Units.Plug(PortName(nLocation));
        m_USB.Plug(GFakeUSBBackend::Device(nVendor, nProduct, nLocation, bHID));
    }
    void Unplug(uint32_t nLocation)
    {
        m_Units.Unplug(PortName(nLocation));
        m_USB.Unplug(nLocation);
    }
    void Tick() { m_Clock.AdvanceBy(500); }
    // "<type> <port location>" of every device source, sorted.
    static std::vector<std::string> Sources()
    {
        std::vector<std::string> vSources;
        for (uint64_t nID : Manager()->DevUZASourceIDs(kStdObjectTypeNone))
        {
            const ZIDISource* pSource = ZIDIBrain::GetSourceByID(nID, false);
            vSources.push_back(std::to_string(GStdObject::GetStdObjectType(nID)) + " " +
                               ScriptedCoreLink::Narrow(pSource->GetPortRef().m_sLocation));
        }
        std::sort(vSources.begin(), vSources.end());
        return vSources;
    }
    static std::vector<uint64_t> SourceIDs() { return Manager()->DevUZASourceIDs(kStdObjectTypeNone); }

    StVirtualClock m_Clock;
    GFakeUSBBackend m_USB;
    GSimulatedSpectrometerLibrary m_Spectrometers;
    StSimulatedSourceFactory m_Units;
    std::vector<std::string> m_vAlerts;
};

struct SHotPlugCase
{
    const char* m_pName;
    uint32_t m_nVendor;
    uint32_t m_nProduct;
    bool m_bHID;
    uint32_t m_nLocation;
    const char* m_pSource;
};

class USBHotPlugFamilyTest : public USBHotPlugEndToEndTest, public testing::WithParamInterface<SHotPlugCase>
{
};

TEST_P(USBHotPlugFamilyTest, APluggedInterfaceBecomesASourceWithinOneTickAndGoesWhenPulled)
{
    const SHotPlugCase& c = GetParam();
    StartUp();
    ASSERT_TRUE(Sources().empty());
    Plug(c.m_nVendor, c.m_nProduct, c.m_nLocation, c.m_bHID);
    Tick();
    EXPECT_EQ(Sources(), std::vector<std::string>{c.m_pSource});
    Tick();
    EXPECT_EQ(Sources().size(), 1u) << "handed over once";
    Unplug(c.m_nLocation);
    Tick();
    EXPECT_EQ(Sources(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Families, USBHotPlugFamilyTest,
    testing::Values(SHotPlugCase{"TemperatureProbe", kMaker, 2, true, 0x14100000, "37 0x14100000 (USB)"},
                    SHotPlugCase{"OneChannelInterface", kMaker, 3, true, 0x14200000, "35 0x14200000 (USB)"},
                    SHotPlugCase{"MotionDetector", kMaker, 4, true, 0x14300000, "38 0x14300000 (USB)"},
                    SHotPlugCase{"SensorBox", 0x3923, 0x72CC, true, 0x14400000, "46 0x14400000 (USB)"}),
    [](const testing::TestParamInfo<SHotPlugCase>& info) { return info.param.m_pName; });

TEST_F(USBHotPlugEndToEndTest, TheTicksRulesHoldOnTheWayToTheSources)
{
    // Attached before start-up: the start-up pass makes its source and the hot-plug road adds none.
    Plug(kMaker, 3, 0x14100000, true);
    StartUp();
    const std::vector<std::string> vStartUp{"35 0x14100000 (USB)"};
    EXPECT_EQ(Sources(), vStartUp);
    Tick();
    EXPECT_EQ(Sources(), vStartUp);
    const int32_t nBuilt = m_Units.Built();

    // Two of one family between two ticks: one source on this tick, the other on the next.
    Plug(kMaker, 4, 0x01000000, true);
    Plug(kMaker, 4, 0x02000000, true);
    Tick();
    EXPECT_EQ(Sources().size(), 2u);
    Tick();
    EXPECT_EQ(Sources(),
              (std::vector<std::string>{"35 0x14100000 (USB)", "38 0x1000000 (USB)", "38 0x2000000 (USB)"}));

    // Pulled and plugged back between two ticks: the removal comes first, so a new source stands there.
    const std::vector<uint64_t> vBefore = SourceIDs();
    Unplug(0x01000000);
    Plug(kMaker, 4, 0x01000000, true);
    Tick();
    const std::vector<uint64_t> vAfter = SourceIDs();
    ASSERT_EQ(vAfter.size(), 3u);
    EXPECT_EQ(std::count(vAfter.begin(), vAfter.end(), vBefore[1]), 0) << "the old source went";
    EXPECT_EQ(Sources(),
              (std::vector<std::string>{"35 0x14100000 (USB)", "38 0x1000000 (USB)", "38 0x2000000 (USB)"}));

    // An arrival on a port that a source has already is not handed over: that source stays as it is.
    const int32_t nBuiltBefore = m_Units.Built();
    m_USB.Plug(GFakeUSBBackend::Device(kMaker, 3, 0x14100000, true));
    Tick();
    EXPECT_EQ(SourceIDs(), vAfter);
    EXPECT_EQ(m_Units.Built(), nBuiltBefore);
    EXPECT_GT(nBuiltBefore, nBuilt);

    // During a firmware update the events wait; they are handled on the first tick after it.
    Manager()->m_nFirmwareUpdatesRunning = 1;
    Plug(kMaker, 2, 0x03000000, true);
    Unplug(0x02000000);
    Tick();
    Tick();
    EXPECT_EQ(Sources().size(), 3u);
    Manager()->m_nFirmwareUpdatesRunning = 0;
    Tick();
    EXPECT_EQ(Sources(),
              (std::vector<std::string>{"35 0x14100000 (USB)", "37 0x3000000 (USB)", "38 0x1000000 (USB)"}));
}

TEST_F(USBHotPlugEndToEndTest, AHandheldInViewerModeIsWarnedAboutAndGetsNoSource)
{
    StartUp();
    for (const auto& [nVendor, nProduct] :
         {std::pair<uint32_t, uint32_t>{kMaker, 12}, std::pair<uint32_t, uint32_t>{0x0525, 0xA4A2}})
    {
        m_vAlerts.clear();
        m_USB.Plug(GFakeUSBBackend::Device(nVendor, nProduct, 0x15000000, false));
        Tick(); // handed over
        Tick(); // the warning, from the queue
        EXPECT_TRUE(Sources().empty()) << nProduct;
        EXPECT_EQ(m_vAlerts, std::vector<std::string>{ScriptedCoreLink::Narrow(
                                 QBXResourceStrings::StringValueForKey(L"IDSX_TP2_IN_VIEWER_MODE_WARNING"))})
            << nProduct;
        m_USB.Unplug(0x15000000);
        Tick();
        Tick();
    }
}
} // namespace
