// A wireless dynamics sensor unit's whole road through the acquisition manager on the virtual clock:
// connected, live readings, zeroing, a collection started with a second source, a stored-run set-up, and
// two stored runs retrieved and deleted.
#include "Base/GTextUtils.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Instruments/Stuntman/GStuntmanDialogs.h"
#include "Instruments/StuntmanFixture.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Sensors/ZIDISensor.h"
#include "Support/Simulated/ZIDISimulatedSource.h"
#include "Support/StVirtualClock.h"
#include "Support/WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace std::chrono_literals;

namespace
{
class StuntmanRoadTest : public StuntmanFixture
{
protected:
    void SetUp() override
    {
        StuntmanFixture::SetUp();
        GDocument* pDocument = Brain()->m_pDocument;
        if (pDocument->GetCurrentPage() == nullptr)
            pDocument->CreateDummyFirstPage();
        pDocument->m_bOpenedAtStartup = true;
        m_Clock.emplace();
        // Nothing on the road warns; every dialog is answered with OK as it opens.
        GAlertResponder::SetAlertHandler(
            [](const SAlertRequest& request)
            {
                ADD_FAILURE() << GTextUtils::ConvertUTF16WideStringToUTF8String(request.m_sMessage);
                return 0;
            });
        GDialogResponder::SetModalDialogHandler(
            [this](const SModalDialogRequest& request) -> long
            {
                m_vDialogs.push_back(request.m_sNibName);
                return 1;
            });
    }
    void TearDown() override
    {
        Manager()->StopCollection();
        GDialogResponder::SetModalDialogHandler(nullptr);
        GAlertResponder::SetAlertHandler(nullptr);
        StuntmanFixture::TearDown();
        m_Clock.reset();
    }
    // Moves the clock on while the condition holds.
    bool RunWhile(const std::function<bool()>& condition, int64_t nStepMs = 5)
    {
        return WaitUntil(
            [&]
            {
                if (!condition())
                    return true;
                m_Clock->AdvanceBy(nStepMs);
                return false;
            },
            60s);
    }
    static const GColumn* Column(uint64_t nID)
    {
        return dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID));
    }
    std::optional<StVirtualClock> m_Clock;
    std::vector<std::string> m_vDialogs;
};

TEST_F(StuntmanRoadTest, AUnitConnectsReadsZeroesCollectsWithAnotherSourceAndHandsOverItsStoredRuns)
{
    // Connected, with the altimeter and X.
    ZIDIStuntmanSource* pSource = NewSource();
    Connect(pSource, {3, 5});
    const uint64_t nID = pSource->GetID();
    std::vector<std::vector<uint16_t>> vSamples(2);
    for (uint16_t k = 0; k < 40; ++k)
    {
        vSamples[0].push_back(static_cast<uint16_t>(3000 + k % 2));
        vSamples[1].push_back(static_cast<uint16_t>(2048));
    }
    m_pUnit->SetSamplesOnStart(vSamples);

    // A live reading: the mean of what the unit streamed.
    ZIDISensor* pX = Manager()->GetSensorForChannelIndex(nID, 5);
    ASSERT_NE(pX, nullptr);
    // Taken here rather than by a live-readout worker.
    pSource->RUDDestroyCollectHandler();
    pSource->RUDStartLiveReadouts();
    double fVolts = 0;
    ASSERT_TRUE(WaitUntil([&] { return pSource->QueryForLiveData(5, &fVolts); }));
    EXPECT_DOUBLE_EQ(fVolts, 2048 * 16 * ZIDIStuntmanSource::kVoltsPerBit);
    pSource->RUDStopLiveReadouts();

    // Zeroed, X reads 0 at what it measures now.
    pSource->RUDZeroSensors({5});
    EXPECT_NEAR(pX->CalibrateData(fVolts), 0.0, 1e-9);

    // A collection started together with a second source.
    pSource->RUDCreateCollectHandler();
    auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    auto* pOther = new ZIDISimulatedSource(kStdObjectTypeSourceRUDProbebox);
    pServer->AddNewSource(pOther);
    pOther->m_fDeltaT = 0.01;
    pOther->m_PortRef.m_ePortType = kPortTypeSerial;
    GPortRef otherPort = pOther->m_PortRef;
    ASSERT_EQ(pOther->OpenDevice(&otherPort), 0);
    pOther->RUDCreateCollectHandler();
    ASSERT_TRUE(Manager()->ConnectSensorToChannel(pOther->GetID(), 1, L"VP", 0, false));
    Manager()->HandlePrimaryColumns(false, false);
    GMessenger::DeliverAllPendingMessages();
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->SetDeltaT(0.01);
    pRecord->SetMaxDuration(0.2);
    m_pUnit->ClearCommands();
    ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    ASSERT_TRUE(Manager()->m_bCollecting);
    ASSERT_TRUE(RunWhile([] { return Manager()->m_bCollecting; }));
    const GColumn* pAltitude = Column(Manager()->GetSensorForChannelIndex(nID, 3)->GetSensorColumnIDs().front());
    const GColumn* pPotential =
        Column(Manager()->GetSensorForChannelIndex(pOther->GetID(), 1)->GetSensorColumnIDs().front());
    ASSERT_NE(pAltitude, nullptr);
    ASSERT_NE(pPotential, nullptr);
    EXPECT_EQ(pAltitude->GetNumCells(), 21u);
    EXPECT_EQ(pPotential->GetNumCells(), 21u);
    // One start for the collection up to its stop, which the unit may still be receiving; live readouts
    // coming back after it may start the unit again.
    std::vector<uint8_t> vCodes;
    const auto StopOfTheRun = [&vCodes]
    { return std::find(std::find(vCodes.begin(), vCodes.end(), 0x18), vCodes.end(), 0x19); };
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            vCodes = m_pUnit->CommandCodes();
            return StopOfTheRun() != vCodes.end();
        }));
    EXPECT_EQ(std::count(vCodes.begin(), StopOfTheRun(), 0x18), 1);

    // A stored-run set-up through the manager; the unit then records two runs on its own.
    Manager()->DestroyRUDSource(pOther->GetID(), true);
    Manager()->DoRemoteSetup(nID);
    EXPECT_NE(std::find(m_vDialogs.begin(), m_vDialogs.end(), "StuntmanRemoteSetupDlg"), m_vDialogs.end());
    const std::vector<uint8_t> vSetup = m_pUnit->GetSetupRecord();
    EXPECT_EQ(vSetup[4] & 0x01, 0x01);
    EXPECT_EQ(vSetup[18], 0x28);
    m_pUnit->RecordStoredRun();
    m_pUnit->RecordStoredRun();

    // Back online, the two runs are retrieved as data sets and deleted from the unit.
    EXPECT_TRUE(pSource->IsOfflinePlaceholder());
    GPortRef port = GSimulatedStuntman::PortRef();
    ASSERT_EQ(pSource->OpenDevice(&port), 0);
    EXPECT_TRUE(pSource->IsRemoteDataAvailable());
    const size_t nSetsBefore = Brain()->GetRequiredAccessToDataWorld()->GetNumExposedDataSets();
    Manager()->CheckAndRetrieveRemoteData(nID);
    // The runs become data sets once the manager takes its posted message.
    GMessenger::DeliverAllPendingMessages();
    EXPECT_TRUE(m_pUnit->StoredRunIDs().empty());
    EXPECT_FALSE(pSource->IsRemoteDataAvailable());
    EXPECT_EQ(Brain()->GetRequiredAccessToDataWorld()->GetNumExposedDataSets(), nSetsBefore + 2);
}

TEST_F(StuntmanRoadTest, ARetryReconnectsALostUnitAndTheNextCollectionGoesOnWithIt)
{
    ZIDIStuntmanSource* pSource = NewSource();
    Connect(pSource, {3});
    const cppstring sLocation = pSource->GetPortRef().m_sLocation;
    pSource->RUDCreateCollectHandler();
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->SetDeltaT(0.01);
    pRecord->SetMaxDuration(0.2);
    ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    ASSERT_TRUE(Manager()->m_bCollecting);

    // The unit stops answering; the lost-signal dialog stops the collection and the user tries again.
    GHeadlessControlStore store;
    GStuntmanLostSignalDlg dialog;
    dialog.Initialize(&store, pSource);
    EXPECT_FALSE(Manager()->m_bCollecting);
    dialog.OnRetry();
    EXPECT_TRUE(store.m_bHidden);
    ZIDIStuntmanSource* pAgain = nullptr;
    for (const uint64_t nID : Manager()->DevUZASourceIDs(kStdObjectTypeSourceRUDStuntman))
        if (auto* p = dynamic_cast<ZIDIStuntmanSource*>(ZIDIBrain::GetSourceByID(nID, false));
            p != nullptr && !p->IsOfflinePlaceholder() && p->GetPortRef().m_sLocation == sLocation)
            pAgain = p;
    ASSERT_NE(pAgain, nullptr);
    ASSERT_TRUE(pAgain->IsSynchronized());

    // The reconnected unit, its altimeter set up again, collects the next run in full.
    GMessenger::DeliverAllPendingMessages();
    m_pUnit->SetSamplesOnStart({std::vector<uint16_t>(40, 3000)});
    // Setting the new source up gave the run the sensors' default length; this one stays short.
    pRecord->SetMaxDuration(0.2);
    ZIDISensor* pAltimeter = Manager()->GetSensorForChannelIndex(pAgain->GetID(), 3);
    ASSERT_NE(pAltimeter, nullptr);
    Manager()->HandlePrimaryColumns(false, false);
    ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    ASSERT_TRUE(Manager()->m_bCollecting);
    ASSERT_TRUE(RunWhile([] { return Manager()->m_bCollecting; }));
    const GColumn* pAltitude = Column(pAltimeter->GetSensorColumnIDs().front());
    ASSERT_NE(pAltitude, nullptr);
    EXPECT_EQ(pAltitude->GetNumCells(), 21u);
}
} // namespace
