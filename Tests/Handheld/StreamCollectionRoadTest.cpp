// A whole collection of a stream unit over Bluetooth: found among BlueZ's devices, connected from the
// connect menu, identified, collecting in real time, and keeping its link over a document change so that
// the next document's source takes it back without a new connection.
#include "Base/GTimeUtils.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Handheld/GTrekpadStreamBluetoothDevice.h"
#include "Handheld/ZIDITrekpadStreamSource.h"
#include "HandheldFixture.h"
#include "Objects/GDocument.h"
#include "Platform/QBXBT/GBlueZBus.h"
#include "Support/FakeBlueZ.h"
#include "Support/StVirtualClock.h"
#include "Support/WaitUntil.h"

#include <cmath>
#include <functional>
#include <optional>

using namespace std::chrono_literals;

namespace
{
using TPS = GTrekpadStreamBluetoothDevice;
const cppstring kLocation = L";12;000000;0A:1B:2C:3D:4E:5F;(Bluetooth)";
const cppstring kMenuEntry = L"Trekpad Stream (Bluetooth): Stream 1";

class StreamCollectionRoadTest : public HandheldFixture
{
protected:
    void SetUp() override
    {
        HandheldFixture::SetUp();
        GDocument* pDocument = Brain()->m_pDocument;
        if (pDocument->GetCurrentPage() == nullptr)
            pDocument->CreateDummyFirstPage();
        pDocument->m_nCreatorApp = kAppTypeTallyscope;
        pDocument->m_bOpenedAtStartup = true;
        pDocument->m_bForceAutomatic = true;
        m_Clock.emplace();
        AnswerAlerts(1);
        FakeBlueZ::SDevice device;
        device.m_sAddress = "0A:1B:2C:3D:4E:5F";
        device.m_sName = device.m_sAlias = "Trekpad Stream 1";
        device.m_bPaired = true;
        m_BlueZ.AddCachedDevice(device);
        GBlueZBus::SetAddress(m_BlueZ.Address());
        TPS::kvTPSBluetoothPortRefs.clear();
        TPS::tpsbtDeviceRestoreMap.clear();
    }
    void TearDown() override
    {
        Brain()->m_bReadingFile = false;
        Manager()->StopCollection();
        Manager()->DestroyAllRUDSources();
        for (const auto& [sLocation, hDevice] : TPS::tpsbtDeviceRestoreMap)
            HBIO_Device_Close(hDevice);
        TPS::tpsbtDeviceRestoreMap.clear();
        TPS::kvTPSBluetoothPortRefs.clear();
        GBlueZBus::SetAddress("");
        GMessenger::ClearPendingMessages();
        m_pUnit.reset();
        m_Clock.reset();
        HandheldFixture::TearDown();
    }
    // Connected from the connect menu after a scan; the source, with its probe's live value shown. The
    // time the connection itself took on the main thread's clock goes out.
    ZIDITrekpadStreamSource* Connect(int64_t* pConnectMs)
    {
        const int64_t nBefore = GTimeUtils::OSGetTimeStamp();
        const uint64_t nID = Manager()->AddOnlineSource(kMenuEntry, kConnectTrekpadStreamBluetooth);
        *pConnectMs = GTimeUtils::OSGetTimeStamp() - nBefore;
        EXPECT_NE(nID, 0u);
        GMessenger::DeliverAllPendingMessages();
        auto* pSource = dynamic_cast<ZIDITrekpadStreamSource*>(ZIDIBrain::GetSourceByID(nID, false));
        if (pSource == nullptr)
            return nullptr;
        const ZIDISensor* pProbe = Manager()->GetSensorForChannelIndex(nID, 1);
        EXPECT_NE(pProbe, nullptr);
        if (pProbe == nullptr)
            return nullptr;
        const uint64_t nColumnID = pProbe->GetSensorColumnIDs().front();
        EXPECT_TRUE(RunWhile([&] { return !std::isfinite(Column(nColumnID)->m_fLiveValue); }));
        Manager()->UserTurnOffLiveReadouts();
        Manager()->m_bSetupChanged = false;
        return pSource;
    }
    // A run of 0.2 s at 0.01 s; the probe's column afterwards.
    const GColumn* Collect(ZIDITrekpadStreamSource* pSource)
    {
        GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
        pRecord->SetDeltaT(0.01);
        pRecord->SetMaxDuration(0.2);
        pSource->RUDCreateCollectHandler();
        EXPECT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
        EXPECT_TRUE(Manager()->m_bCollecting);
        EXPECT_TRUE(RunWhile([] { return Manager()->m_bCollecting; }));
        const ZIDISensor* pProbe = Manager()->GetSensorForChannelIndex(pSource->GetID(), 1);
        return pProbe != nullptr ? Column(pProbe->GetSensorColumnIDs().front()) : nullptr;
    }
    bool RunWhile(const std::function<bool()>& condition)
    {
        return WaitUntil(
            [&]
            {
                if (!condition())
                    return true;
                if (m_pUnit->Queued(1) < 50)
                    m_Clock->AdvanceBy(5);
                return false;
            },
            120s);
    }
    static const GColumn* Column(uint64_t nID)
    {
        return dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID));
    }

    FakeBlueZ m_BlueZ;
    std::optional<StVirtualClock> m_Clock;
    std::shared_ptr<GSimulatedHandheld> m_pUnit;
};
} // namespace

TEST_F(StreamCollectionRoadTest, AStreamUnitCollectsAndKeepsItsLinkOverADocumentChange)
{
    m_pUnit = m_Backend.Plug(18, GTextUtils::ConvertUTF16WideStringToUTF8String(kLocation));
    m_pUnit->SetTick(0.0001);
    m_pUnit->SetPeriodLimits(0.0001, 100.0);
    m_pUnit->SetAutoID(1, 2);
    m_pUnit->SetStatusReply({0, 0x00, 0x02, 0x00, 0x00});
    ASSERT_FALSE(TPS::ScanForTrekpadBluetoothDevices(nullptr));
    ASSERT_EQ(TPS::kvTPSBluetoothPortRefs.size(), 1u);

    int64_t nConnectMs = 0;
    ZIDITrekpadStreamSource* pSource = Connect(&nConnectMs);
    ASSERT_NE(pSource, nullptr);
    // A new link waits before it opens.
    EXPECT_GE(nConnectMs, static_cast<int64_t>(TPS::kPauseMs));
    EXPECT_TRUE(pSource->IsBluetooth());
    EXPECT_EQ(Manager()->GetSensorForChannelIndex(pSource->GetID(), 1)->m_SensorRecord.IDName, L"VP");
    const HBIO_DEVICE_HANDLE hLink = pSource->GetHBIODeviceHandle();
    ASSERT_NE(hLink, nullptr);
    const GColumn* pVolts = Collect(pSource);
    ASSERT_NE(pVolts, nullptr);
    EXPECT_EQ(pVolts->GetNumCells(), 21u);
    EXPECT_FALSE(pSource->m_bTroubleCommunicating.load());

    // The document is replaced: the source goes, its link stays open for the next one.
    Brain()->m_bReadingFile = true;
    Manager()->DestroyAllRUDSources();
    GMessenger::DeliverAllPendingMessages();
    EXPECT_TRUE(TPS::CanRecoverTPSBTDeviceHandle(kLocation));
    ZIDITrekpadStreamSource* pAgain = Connect(&nConnectMs);
    Brain()->m_bReadingFile = false;
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->GetHBIODeviceHandle(), hLink);
    EXPECT_FALSE(TPS::CanRecoverTPSBTDeviceHandle(kLocation));
    // The kept link is taken back at once, without the pause of a new one.
    EXPECT_LT(nConnectMs, static_cast<int64_t>(TPS::kPauseMs));
    // The link taken back answers: the new source's probe showed its live value (Connect waited for it).
}
