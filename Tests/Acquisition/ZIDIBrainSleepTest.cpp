// Weak batteries, and the device sources across a system sleep.
#include "Collection/CollectionTestSupport.h"

#include "Base/QBXResourceStrings.h"
#include "Collection/GDeviceIO.h"
#include "Objects/GMessenger.h"
#include "Platform/Base/GAlertResponder.h"
#include "Support/StVirtualClock.h"

#include <algorithm>

namespace
{
constexpr EStdObjectType kSimulatedType = kStdObjectTypeSourceRUDProbebox;

class ZIDIBrainSleepTest : public CollectionTest
{
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        // Every alert is answered at once with m_nAnswer, and its text is kept so that the tests
        // can count what the user would have seen.
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage + L" " + request.m_sInformation);
                return m_nAnswer;
            });
    }

    void TearDown() override
    {
        // The collection is stopped while the handler is still in place, so an alert raised by
        // stopping is still answered by the test. The handler must then be removed, since the one
        // from SetUp holds a pointer to this fixture.
        Manager()->StopCollection();
        GAlertResponder::SetAlertHandler(nullptr);
        GMessenger::ClearPendingMessages();
        CollectionTest::TearDown();
    }

    static ZIDISource* Source(uint64_t nID) { return ZIDIBrain::GetSourceByID(nID, false); }
    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }

    // How often an alert held the text (its first line, as the alert shows it).
    int64_t AlertsWith(const cppstring& sText) const
    {
        // A text without a line break is used whole, because find_first_of then gives npos and
        // substr runs to the end.
        const cppstring sFirst = sText.substr(0, sText.find_first_of(L"\r\n"));
        return std::count_if(m_vAlerts.begin(), m_vAlerts.end(),
                             [&sFirst](const cppstring& s) { return s.find(sFirst) != cppstring::npos; });
    }

    std::vector<cppstring> m_vAlerts;
    // The button the user takes: 0 yes, 1 no.
    int m_nAnswer = 0;
};

TEST_F(ZIDIBrainSleepTest, AWeakBatteryIsAskedAboutOnceAndNoDestroysTheSource)
{
    ZIDISimulatedSource* pKept = AddSource(0.01, 0, false, kSimulatedType);
    ZIDISimulatedSource* pDropped = AddSource(0.01, 0, false, kSimulatedType);
    ZIDISimulatedSource* pHealthy = AddSource(0.01, 0, false, kSimulatedType);
    // The ID is taken now because the source is destroyed by the answer No, after which its
    // pointer must not be used. For the same reason pDropped is left out of m_vSources below.
    const uint64_t nDropped = pDropped->GetID();
    AddSensor(pDropped, 1);
    pKept->m_bBatteryOK = false;
    pDropped->m_bBatteryOK = false;
    m_vSources = {pKept, pHealthy};

    m_nAnswer = 0;
    // The answers are used in the order of the alerts: 0 keeps the first weak source, 1 drops the
    // second. The healthy source raises no alert and so needs no answer.
    std::vector<int> vAnswers = {0, 1};
    GAlertResponder::SetAlertHandler(
        [&](const SAlertRequest& request)
        {
            m_vAlerts.push_back(request.m_sMessage + L" " + request.m_sInformation);
            const int nAnswer = vAnswers.front();
            vAnswers.erase(vAnswers.begin());
            return nAnswer;
        });
    EXPECT_EQ(Manager()->Message(GMsg::kBatteryCheckTick, nullptr), 0);
    ASSERT_EQ(m_vAlerts.size(), 2u);
    EXPECT_NE(m_vAlerts[0].find(pKept->GetDescription(false)), cppstring::npos);
    EXPECT_EQ(Source(nDropped), nullptr) << "answered No";
    // The dropped source takes its sensor with it.
    EXPECT_EQ(Manager()->GetNumSensors(kSensorTypeAll, nDropped), 0u);
    EXPECT_NE(Source(pKept->GetID()), nullptr);

    Manager()->CheckBatteryStatus();
    EXPECT_EQ(m_vAlerts.size(), 2u) << "never asked again for the source kept";
    Manager()->m_bCollecting = true;
    // A battery that turns weak during a collection is one the user has not been asked about yet,
    // so only the collecting flag can explain the silence.
    pHealthy->m_bBatteryOK = false;
    Manager()->CheckBatteryStatus();
    EXPECT_EQ(m_vAlerts.size(), 2u) << "nothing during a collection";
    Manager()->m_bCollecting = false;
}

TEST_F(ZIDIBrainSleepTest, SleepDuringACollectionStopsItAndTellsOnceAfterWaking)
{
    StVirtualClock clock;
    ZIDISimulatedSource* pSource = AddSource(0.01, 0, false, kSimulatedType);
    // A large sample budget, and a dead time of half the 64-bit range, keep the source from
    // running dry or being given up while the virtual clock moves.
    pSource->m_nUnpacedBudget = 1000000;
    Handler(pSource)->m_nDeadAfterMs = ~uint64_t(0) / 2;
    AddSensor(pSource, 1);
    Manager()->HandlePrimaryColumns(false, false);
    Record()->SetDeltaT(0.02);
    Record()->SetMaxDuration(100);
    ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    ASSERT_TRUE(Manager()->m_bCollecting);
    const cppstring sInterrupted = Text(L"IDSX_SLEEP_COLLECTION_WAS_INTERRUPTED");

    Brain()->HandleSleepDemand();
    // Both the manager and the source have to stop before the system sleeps; the user is told
    // after the wake, when the alert can be seen.
    EXPECT_FALSE(Manager()->m_bCollecting);
    EXPECT_FALSE(pSource->RUDIsCollecting());
    EXPECT_EQ(AlertsWith(sInterrupted), 0) << "not before the wake";
    // Stands for a change made while asleep. Finding 0.02 again at the end shows that the settings
    // saved before the sleep were put back.
    Record()->SetDeltaT(0.5);
    Brain()->HandleWakeup();
    EXPECT_EQ(AlertsWith(sInterrupted), 1);
    // The settings are checked only after the due timers and the posted messages have run, since
    // work left over from the wake may still be waiting in either.
    clock.RunDue();
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(Record()->m_fDeltaT, 0.02) << "the settings of before the sleep are back";
    EXPECT_NE(Source(pSource->GetID()), nullptr) << "a serial interface stays through the sleep";
    EXPECT_FALSE(pSource->IsOfflinePlaceholder());

    Brain()->HandleSleepDemand();
    Brain()->HandleWakeup();
    EXPECT_EQ(AlertsWith(sInterrupted), 1) << "a sleep without a collection says nothing";
}

TEST_F(ZIDIBrainSleepTest, TheMakersUSBInterfaceUnpluggedDuringSleepIsDestroyedWithItsSensors)
{
    ZIDISimulatedSource* pUSB = AddSource(0.01, 0, false, kSimulatedType);
    pUSB->m_PortRef.m_ePortType = kPortTypeUSB;
    pUSB->m_PortRef.m_nVendorID = GDeviceIO::GetMakerUSBVendorID();
    AddSensor(pUSB, 1);
    ZIDISimulatedSource* pOtherUSB = AddSource(0.01, 0, false, kSimulatedType);
    pOtherUSB->m_PortRef.m_ePortType = kPortTypeUSB;
    // One above the maker's vendor ID serves as a USB device of somebody else, which the sleep
    // must leave connected.
    pOtherUSB->m_PortRef.m_nVendorID = GDeviceIO::GetMakerUSBVendorID() + 1;
    ZIDISimulatedSource* pSerial = AddSource(0.01, 0, false, kSimulatedType);
    const uint64_t nUSB = pUSB->GetID();
    m_vSources = {pOtherUSB, pSerial};

    Brain()->HandleSleepDemand();
    EXPECT_TRUE(pUSB->m_bDisconnectedForSleep);
    // Disconnecting for sleep turns the source into an offline placeholder and does not delete it,
    // so a device that is still there after the wake could get its source back.
    EXPECT_TRUE(pUSB->IsOfflinePlaceholder());
    EXPECT_FALSE(pOtherUSB->m_bDisconnectedForSleep);
    EXPECT_FALSE(pSerial->m_bDisconnectedForSleep);
    EXPECT_FALSE(pSerial->IsOfflinePlaceholder());

    Brain()->HandleWakeup();
    // No unit is found for the placeholder after the wake, so the source goes and its sensor with
    // it. The two sources that were never disconnected stay.
    EXPECT_EQ(Source(nUSB), nullptr);
    EXPECT_EQ(Manager()->GetNumSensors(kSensorTypeAll, nUSB), 0u);
    EXPECT_NE(Source(pOtherUSB->GetID()), nullptr);
    EXPECT_NE(Source(pSerial->GetID()), nullptr);
    EXPECT_FALSE(pSerial->IsOfflinePlaceholder());
}
} // namespace
