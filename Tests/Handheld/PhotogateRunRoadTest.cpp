// A photogate timing run of a small handheld through the acquisition manager: the unit arrives with the gate
// as the hot-plug handling hands it over, each event the gate reports becomes a row with its time, and a run
// that continues the latest one goes on counting from where the time axis stood.
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Dialogs/Framework/SCollectWarning.h"
#include "Handheld/ZIDICollectHandlerTrekpadDigitalEvents.h"
#include "Handheld/ZIDITrekpadMiniSource.h"
#include "HandheldFixture.h"
#include "Objects/GDocument.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Platform/Time/GClock.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/StVirtualClock.h"
#include "Support/WaitUntil.h"

#include <cmath>
#include <functional>
#include <optional>

using namespace std::chrono_literals;

namespace
{
class PhotogateRunRoadTest : public HandheldFixture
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
        AnswerAlerts(0);
    }
    void TearDown() override
    {
        GDialogResponder::SetModalDialogHandler(nullptr);
        Manager()->StopCollection();
        Manager()->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        m_pUnit.reset();
        m_Clock.reset();
        HandheldFixture::TearDown();
    }

    // A mini with a photogate on its first digital channel, handed over; its source.
    ZIDITrekpadMiniSource* Arrive()
    {
        m_pUnit = Plug(12, "mini-gate", kTrekpadDeviceMini);
        m_pUnit->SetTick(0.0001);
        m_pUnit->SetPeriodLimits(0.0001, 100.0);
        m_pUnit->SetAutoID(kGate, 4);
        // Firmware that needs no update.
        m_pUnit->SetStatusReply({0, 0x00, 0x02, 0x00, 0x00});
        // A gate reports only what happens to it: the test gives its events.
        m_pUnit->SetMuted(true);
        GPortRef port(kPortTypeUSB, L"mini-gate", L"mini-gate", GDeviceIO::GetMakerUSBVendorID(), 8, nullptr, 0);
        Manager()->m_bReadyForDeviceEvents = true;
        Manager()->Message(GMsg::kUSBPlugMessage, &port);
        GMessenger::DeliverAllPendingMessages();
        const std::vector<uint64_t> vIDs = Manager()->DevUZASourceIDs(kStdObjectTypeSourceRUDTrekpadMini);
        EXPECT_EQ(vIDs.size(), 1u);
        if (vIDs.empty())
            return nullptr;
        Manager()->UserTurnOffLiveReadouts();
        Manager()->m_bSetupChanged = false;
        return dynamic_cast<ZIDITrekpadMiniSource*>(ZIDIBrain::GetSourceByID(vIDs[0], false));
    }
    // Moves the clock until the condition holds.
    bool RunUntil(const std::function<bool()>& condition)
    {
        return WaitUntil(
            [&]
            {
                if (condition())
                    return true;
                m_Clock->AdvanceBy(5);
                return false;
            },
            120s);
    }
    static const GColumn* Column(uint64_t nID) { return dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID)); }
    static std::vector<double> Cells(const GColumn* pColumn)
    {
        std::vector<double> vCells;
        for (std::size_t i = 0; pColumn != nullptr && i < pColumn->GetNumCells(); ++i)
            vCells.push_back(pColumn->GetCell(i).m_fValue);
        return vCells;
    }
    // Starts a run, hands the gate's events to the unit once it measures, and stops when all are rows.
    void Run(const std::vector<int32_t>& vStates, const std::vector<int64_t>& vStamps, std::size_t nRows,
             uint64_t nStateColumnID)
    {
        ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
        ASSERT_TRUE(Manager()->m_bCollecting);
        ASSERT_TRUE(RunUntil([&] { return m_pUnit->IsMeasuring(); }));
        m_pUnit->Inject(kGate, vStates, vStamps);
        ASSERT_TRUE(RunUntil([&] { return Column(nStateColumnID)->GetNumCells() >= nRows; }));
        Manager()->StopCollection();
        ASSERT_TRUE(RunUntil([] { return !Manager()->m_bCollecting; }));
    }

    // The unit's firmware is current; with no firmware file in the support folder the hardware set-up
    // notes that it could not update, which is all it may say.
    void ExpectNoQuestionButTheMissingFirmwareFile(ZIDITrekpadMiniSource* pSource) const
    {
        const cppstring sNoFile = GTextUtils::StringReplace(
            QBXResourceStrings::StringValueForKey(L"IDSX_NO_FIRMWARE_FILE_FOUND"),
            QBXResourceStrings::StringValueForKey(L"IDSX_NO_FIRMWARE_FILE_FOUND_SUB"),
            pSource->GetFirmwareFileBaseName());
        for (const cppstring& sAlert : m_vAlerts)
            EXPECT_EQ(sAlert, sNoFile);
    }

    static constexpr int8_t kGate = 5;
    std::optional<StVirtualClock> m_Clock;
    GFakeUSBBackend m_USB;
    std::shared_ptr<GSimulatedHandheld> m_pUnit;
};

TEST_F(PhotogateRunRoadTest, TheGatesEventsBecomeTimedRowsAndAContinuedRunCountsOn)
{
    ZIDITrekpadMiniSource* pSource = Arrive();
    ASSERT_NE(pSource, nullptr);
    ZIDISensor* pGate = Manager()->GetSensorForChannelIndex(pSource->GetID(), kGate);
    ASSERT_NE(pGate, nullptr);
    ASSERT_TRUE(pGate->IsPhotogate());
    EXPECT_EQ(pGate->m_SensorRecord.IDName, L"QPG");
    Manager()->GetCollectionRecord(true)->m_eUserCollectMode = kUserCollectModeDigitalEvents;
    pSource->RUDCreateCollectHandler();
    ASSERT_NE(dynamic_cast<ZIDICollectHandlerTrekpadDigitalEvents*>(pSource->RUDGetFirstCollectHandlerPtr()),
              nullptr);
    const uint64_t nStateID = pGate->GetSensorColumnIDs().front();
    const int64_t nFirstStart = GClock::Current().WallSeconds();

    // Ticks of 0.1 ms: blocked at 1 s of the unit's time, unblocked 0.25 s later, and so on; a stamp of 0
    // is no event.
    Run({1, 0, 1, 0, 1}, {10000, 12500, 0, 20000, 22500}, 4, nStateID);
    const GColumn* pTime = Column(ZIDIBrain::GetLatestDataSetPtr()->GetTimeColumnID());
    ASSERT_NE(pTime, nullptr);
    ASSERT_EQ(Cells(pTime).size(), 4u);
    const std::vector<double> vFresh = Cells(pTime);
    const double vFreshExpected[] = {0.0, 0.25, 1.0, 1.25};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(vFresh[i], vFreshExpected[i], 1e-9) << i;
    EXPECT_EQ(Cells(Column(nStateID)), (std::vector<double>{1, 0, 0, 1}));
    EXPECT_FALSE(m_pUnit->IsMeasuring()) << "stopped with the run";
    ExpectNoQuestionButTheMissingFirmwareFile(pSource);

    // The next run continues this one: its events go on from the time the axis has reached.
    Manager()->m_bSetupChanged = true;
    m_Clock->AdvanceBy(10000);
    std::vector<bool> vOffered;
    GDialogResponder::SetModalDialogHandler(
        [&vOffered](const SModalDialogRequest& request) -> long
        {
            auto* pWarning = static_cast<SCollectWarning*>(request.m_pRecord);
            vOffered.push_back(pWarning->m_bOfferAppend);
            pWarning->m_nChoice = 2;
            return 1;
        });
    Run({1, 0}, {5000, 6000}, 6, nStateID);
    const auto fSecondsSinceFirstStart = static_cast<double>(GClock::Current().WallSeconds() - nFirstStart);
    EXPECT_EQ(vOffered, std::vector<bool>{true}) << "asked once, with continuing offered";
    const std::vector<double> vAll = Cells(Column(ZIDIBrain::GetLatestDataSetPtr()->GetTimeColumnID()));
    ASSERT_EQ(vAll.size(), 6u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(vAll[i], vFreshExpected[i], 1e-9) << "the first run's rows stay, " << i;
    // Whole seconds of the wall clock since the first run began, and the unit's own time of each event.
    const double fOrigin = vAll[4] - 0.5;
    EXPECT_GE(fOrigin, 10.0 - 1e-9);
    EXPECT_LE(fOrigin, fSecondsSinceFirstStart + 1e-9);
    EXPECT_NEAR(fOrigin, std::round(fOrigin), 1e-9);
    EXPECT_NEAR(vAll[5], fOrigin + 0.6, 1e-9);
    EXPECT_EQ(Cells(Column(nStateID)), (std::vector<double>{1, 0, 0, 1, 1, 0}));
    ExpectNoQuestionButTheMissingFirmwareFile(pSource);
}
} // namespace
