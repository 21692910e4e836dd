// The built-in microphone: its object on the unit's audio device, its collect handler pass by pass, and a
// whole run of a first model that collects its microphone beside a probe on the family's worker.
#include "Handheld/ZIDICollectHandlerTrekpadAudio.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "FullSizeFixture.h"
#include "Handheld/MicrophoneBuiltinSensorSourceImp.h"
#include "Handheld/ZIDICollectHandlerTrekpadRT.h"
#include "Objects/GDocument.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/StAllocationLimit.h"
#include "Support/StTraceCapture.h"
#include "Support/StVirtualClock.h"
#include "Support/WaitUntil.h"

#include <cmath>
#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

using namespace std::chrono_literals;

namespace
{
using Bytes = std::vector<uint8_t>;

// Drives the audio handler by hand, without its worker. Prepared builds and starts the handler, a
// test injects raw counts into the audio device and calls DoRetrieveData itself, and Shared shows
// what the pass handed over. The microphone is channel 8 to the application but channel 1 on the
// audio device, which is why both numbers appear in the tests.
class ZIDICollectHandlerTrekpadAudioTest : public FullSizeFixture
{
protected:
    void SetUp() override
    {
        FullSizeFixture::SetUp();
        m_pAudio = m_pUnit->Audio();
        Record()->m_eUserCollectMode = kUserCollectModeTimeBased;
        // The rate asked for is not the one used: the handler settles on 11025 a second for these
        // 10000.
        Record()->m_fDeltaT = 1.0 / 10000;
        m_pMicrophone = Connected(L"HBIMIC", 8);
    }
    ZIDISensor* Connected(const wchar_t* pIDName, uint64_t nChannel)
    {
        EXPECT_TRUE(Manager()->ConnectSensorToChannel(m_pSource->GetID(), nChannel, pIDName, 0, false));
        return Manager()->GetSensorForChannelIndex(m_pSource->GetID(), nChannel);
    }
    GCollectionRecord* Record() { return Manager()->GetCollectionRecord(true); }
    // Creates the source's handlers from the collection record, picks the audio one by its type,
    // then prepares and starts it. Anything that shapes the handler must therefore be set before
    // this call. The calling thread comes back holding the handler's device locks.
    ZIDICollectHandlerTrekpadAudio* Prepared()
    {
        m_pSource->RUDCreateCollectHandler();
        ZIDICollectHandlerTrekpadAudio* pHandler = nullptr;
        for (ZIDICollectHandler* p : m_pSource->m_vCollectHandlers)
            if (auto* pAudio = dynamic_cast<ZIDICollectHandlerTrekpadAudio*>(p))
                pHandler = pAudio;
        EXPECT_NE(pHandler, nullptr);
        if (pHandler == nullptr)
            return nullptr;
        EXPECT_EQ(pHandler->PrepareForStart(), 0);
        pHandler->StartCollection();
        return pHandler;
    }
    // Copies the values while the handler's data is locked, so the result stays valid after the
    // lock is gone. A channel without an entry and one with an empty entry both give an empty
    // vector.
    static std::vector<double> Shared(ZIDICollectHandler* pHandler, int64_t nChannel)
    {
        StLockSharedData lock(pHandler, 1000);
        for (const SSharedData& data : pHandler->SharedData())
            if (data.m_nChannelIndex == nChannel)
                return data.m_vValues;
        return {};
    }
    // Picks the commands sent to the audio device by their first byte, in the order they were
    // sent. Counting the result shows how often a command went out.
    std::vector<Bytes> AudioCommands(uint8_t nCmd) const
    {
        std::vector<Bytes> vFound;
        for (const Bytes& vCommand : m_pAudio->Commands())
            if (vCommand.front() == nCmd)
                vFound.push_back(vCommand);
        return vFound;
    }

    std::shared_ptr<GSimulatedHandheld> m_pAudio;
    ZIDISensor* m_pMicrophone = nullptr;
};
} // namespace

TEST_F(ZIDICollectHandlerTrekpadAudioTest, PreparationProgramsTheAudioDeviceWithTheMicrophonesMask)
{
    auto* pHandler = Prepared();
    ASSERT_NE(pHandler, nullptr);
    EXPECT_DOUBLE_EQ(pHandler->m_fActualDeltaT, 1.0 / 11025);
    // The simulated device was programmed with the same period the handler reports, so times
    // computed from it match the samples.
    EXPECT_NEAR(m_pAudio->ChannelPeriod(1), 1.0 / 11025, 1e-15);
    const std::vector<Bytes> vMasks = AudioCommands(44);
    ASSERT_EQ(vMasks.size(), 1u);
    // After the command byte comes a four-byte mask with the lowest byte first. Channel 1 of the
    // audio device gives 1 << 1 = 0x02.
    EXPECT_EQ(vMasks[0], (Bytes{44, 0x02, 0x00, 0x00, 0x00}));
    EXPECT_EQ(AudioCommands(25).size(), 1u) << "stopped first";
    EXPECT_EQ(pHandler->m_vMicrophoneSensors, std::vector<ZIDISensor*>{m_pMicrophone});
    EXPECT_EQ(pHandler->GetNumberOfInputSensorsForHandler(), 1u);
    EXPECT_TRUE(pHandler->IsSensorSupportedByCollectHandler(m_pMicrophone));
    EXPECT_TRUE(pHandler->IsBuiltinCollectHandler());
}

TEST_F(ZIDICollectHandlerTrekpadAudioTest,
       APassHandsOverEveryMeasurementInVoltsCalibratedOrNothingWhenNoneCame)
{
    auto* pHandler = Prepared();
    ASSERT_NE(pHandler, nullptr);
    // Nothing has been measured yet: an empty pass is a success and hands over no values.
    ASSERT_EQ(pHandler->DoRetrieveData(), 0);
    EXPECT_TRUE(Shared(pHandler, 8).empty());
    m_pAudio->Inject(1, {100, 2000, 4095}, {1, 2, 3});
    ASSERT_EQ(pHandler->DoRetrieveData(), 0);
    // The expected values take the same two steps, raw count to volts and then the sensor's
    // calibration, so they can be compared exactly. This checks the path and the order of the
    // values, not the conversion formula.
    std::vector<double> vExpected;
    for (const int32_t nRaw : {100, 2000, 4095})
        vExpected.push_back(m_pMicrophone->CalibrateData(
            m_pSource->ConvertToVoltage(8, nRaw, m_pMicrophone->m_SensorRecord.ProbeType, true)));
    EXPECT_EQ(Shared(pHandler, 8), vExpected);
    // The source remembers the last raw count, not volts, under the application's channel number.
    EXPECT_EQ(m_pSource->m_MostRecentValues[8], 4095.0);
}

TEST_F(ZIDICollectHandlerTrekpadAudioTest, AShortReadIsTroubleAndEndsThePass)
{
    auto* pHandler = Prepared();
    ASSERT_NE(pHandler, nullptr);
    m_pAudio->Inject(1, {1, 2, 3}, {1, 2, 3});
    m_pAudio->SetFault(GSimulatedHandheld::kFaultShortRead);
    StTraceCapture traces;
    // Three measurements wait and the read returns two. The pass fails as a whole: the two that
    // did arrive are not handed over either.
    EXPECT_EQ(pHandler->DoRetrieveData(), -1);
    EXPECT_EQ(traces.Count(L"ReadMeasurements got: 2 But expected: 3"), 1u);
    EXPECT_EQ(traces.Count(L"Can't get measurements: "), 1u);
    EXPECT_TRUE(m_pSource->m_bTroubleCommunicating.load());
    EXPECT_TRUE(Shared(pHandler, 8).empty());
}

TEST_F(ZIDICollectHandlerTrekpadAudioTest, ACountNoUnitHoldsIsTroubleAndSizesNothing)
{
    auto* pHandler = Prepared();
    ASSERT_NE(pHandler, nullptr);
    // The device now claims 2147483647 waiting measurements. At four bytes each, a buffer sized
    // from that count would take about 8 GiB, far above the 1 GiB limit set below.
    m_pAudio->SetFalseCount(std::numeric_limits<int32_t>::max());
    StTraceCapture traces;
    {
        // The limit covers just the pass, so the checks and traces after the block allocate as
        // usual.
        StAllocationLimit limit(kAllocationLimitOneGiB);
        // Unlike the short read, which returns -1, a refused count ends the pass with 0. The
        // trouble flag and the trace are what tell of it.
        EXPECT_EQ(pHandler->DoRetrieveData(), 0);
        EXPECT_EQ(StAllocationLimit::Refused(), 0u)
            << StAllocationLimit::LargestRefused() << " bytes asked for";
    }
    EXPECT_NE(traces.Text().find(L"more than a channel holds"), cppstring::npos);
    EXPECT_TRUE(m_pSource->m_bTroubleCommunicating.load());
    EXPECT_TRUE(Shared(pHandler, 8).empty());
}

TEST_F(ZIDICollectHandlerTrekpadAudioTest, AloneTheHandlerKeepsTheAudioDeviceAndTheUnitForItsWorker)
{
    auto* pHandler = Prepared();
    ASSERT_NE(pHandler, nullptr);
    // With no other handler beside it, this one answers for auto-ID, and its lock covers the unit
    // as well as the audio device.
    ASSERT_TRUE(pHandler->ResponsibleForAutoID());
    HBIO_DEVICE_HANDLE hAudio = m_pSource->GetHBIOAudioDeviceHandle(false);
    HBIO_DEVICE_HANDLE hUnit = m_pSource->GetHBIODeviceHandle();
    ASSERT_NE(hAudio, nullptr);
    // The lock must be tried from a thread that does not own it, since a try by the owner could
    // succeed and prove nothing. The join comes before the result is read.
    auto OnAnotherThread = [](const std::function<bool()>& work)
    {
        bool bResult = false;
        std::thread other([&] { bResult = work(); });
        other.join();
        return bResult;
    };
    auto Lockable = [&](HBIO_DEVICE_HANDLE hDevice)
    {
        return OnAnotherThread(
            [hDevice]
            {
                // A lock that is obtained is given back at once on the same thread, so asking does
                // not change who holds the device.
                const bool bLocked = HBIO_Device_Lock(hDevice, 1) == 0;
                if (bLocked)
                    HBIO_Device_Unlock(hDevice);
                return bLocked;
            });
    };
    // The opening thread holds both until it hands them over, as the worker's start does.
    EXPECT_FALSE(Lockable(hAudio));
    ASSERT_TRUE(pHandler->Unlock());
    EXPECT_TRUE(Lockable(hAudio));
    EXPECT_TRUE(Lockable(hUnit));
    // The worker takes both for the collection and gives them back.
    std::mutex mutex;
    std::condition_variable changed;
    // Guarded by the mutex: 0 while the worker is still locking, 1 when it holds both devices, -1
    // when it could not, 2 when the test lets it release them.
    int nStep = 0;
    std::thread worker(
        [&]
        {
            // Taken before the mutex, so the test thread is not kept from waiting on the step
            // while the devices are being locked.
            const bool bLocked = pHandler->Lock(1);
            std::unique_lock<std::mutex> lock(mutex);
            nStep = bLocked ? 1 : -1;
            changed.notify_all();
            // Waiting releases the mutex, which lets the test thread read the step. The condition
            // is checked again on each wake-up, so a spurious one does not free the devices early.
            changed.wait(lock, [&] { return nStep == 2; });
            pHandler->Unlock();
        });
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, 10s, [&] { return nStep != 0; }));
    }
    // A failed lock is only recorded here, so the release step and the join are still reached.
    EXPECT_EQ(nStep, 1);
    EXPECT_FALSE(Lockable(hAudio));
    EXPECT_FALSE(Lockable(hUnit));
    {
        std::lock_guard<std::mutex> lock(mutex);
        nStep = 2;
    }
    changed.notify_all();
    worker.join();
    // Succeeds only if the worker really gave both back, and leaves this thread holding them
    // again, as Prepared did.
    EXPECT_TRUE(pHandler->Lock(1));
}

TEST_F(ZIDICollectHandlerTrekpadAudioTest, ALiveReadingStartsTheMicrophoneOnceAndIsInVolts)
{
    m_pAudio->SetSignal([](int8_t, uint64_t) { return 3000; });
    m_pSource->GetHBIOAudioDeviceHandle(true);
    MicrophoneBuiltinSensorSourceImp* pMicrophone = m_pSource->GetMicrophone();
    // Asks for the start to be made by the next live reading instead of at once.
    pMicrophone->SetNeedToStartLiveReadouts(true);
    double fValue = 0.0;
    ASSERT_TRUE(m_pSource->QueryForLiveData(8, &fValue));
    // Live readouts run at 1 / 8000 s, whatever period the collection record asks for.
    EXPECT_NEAR(m_pAudio->ChannelPeriod(1), 0.000125, 1e-15);
    EXPECT_EQ(AudioCommands(25).size(), 1u);
    EXPECT_EQ(AudioCommands(24).size(), 1u);
    EXPECT_FALSE(pMicrophone->IsNeedToStartLiveReadouts());
    // Later readings read; they do not restart the microphone.
    m_pAudio->Inject(1, {3000}, {1});
    ASSERT_TRUE(m_pSource->QueryForLiveData(8, &fValue));
    // A live reading is the plain voltage: no CalibrateData is applied, unlike the values of a
    // collecting pass.
    EXPECT_EQ(fValue, m_pSource->ConvertToVoltage(1, 3000, m_pMicrophone->m_SensorRecord.ProbeType, true));
    EXPECT_EQ(AudioCommands(24).size(), 1u);
    // A start that fails is not tried on every reading either.
    pMicrophone->SetNeedToStartLiveReadouts(true);
    // Makes just the start command fail. The request must be cleared all the same, or each later
    // reading would send the command again.
    m_pAudio->SetFault(GSimulatedHandheld::kFaultFailCommand, 24);
    m_pSource->QueryForLiveData(8, &fValue);
    EXPECT_FALSE(pMicrophone->IsNeedToStartLiveReadouts());
}

// Each call has its own answer for a missing source: false, -1, channel 0, NaN or a null handle.
// The value starts at 0.0 so that the NaN shows the failed reading wrote to it.
TEST_F(ZIDICollectHandlerTrekpadAudioTest, WithoutAnOwnerTheMicrophoneDoesNothing)
{
    MicrophoneBuiltinSensorSourceImp orphan(nullptr);
    double fValue = 0.0;
    EXPECT_FALSE(orphan.StopAndClear());
    EXPECT_FALSE(orphan.StartMeasurements(true));
    EXPECT_EQ(orphan.SendCmdAndGetResponseAudio(24, nullptr, 0, nullptr, nullptr, 1000), -1);
    EXPECT_EQ(orphan.ConvertTallyscopeChannelToAudioChannel(8), 0);
    EXPECT_FALSE(orphan.QueryForLiveData(8, &fValue));
    EXPECT_TRUE(std::isnan(fValue));
    EXPECT_EQ(orphan.GetHBIOBuiltinDeviceHandle(true), nullptr);
}

namespace
{
// A first model handed over by the hot-plug handling, its microphone on by its markers, collecting on the
// virtual clock.
class FullSizeCollectionRoadTest : public HandheldFixture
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
        // The base tear-down stops and destroys too, but by then the unit and the clock are gone.
        // Doing it here first lets the sources close while both still exist.
        Manager()->StopCollection();
        Manager()->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        m_pUnit.reset();
        m_Clock.reset();
        HandheldFixture::TearDown();
    }
    // Sets the unit up completely before the plug message is sent, because the source is made and
    // reads the unit while that message is handled.
    ZIDITrekpadSource* Arrive()
    {
        m_pUnit = Plug(5, "first-1", kTrekpadDeviceOriginal);
        m_pUnit->SetTick(0.00001);
        m_pUnit->SetPeriodLimits(0.00001, 100.0);
        m_pUnit->SetAutoID(1, 2);
        m_pUnit->SetStatusReply({0, 0x00, 0x02, 0x00, 0x00});
        EXPECT_TRUE(m_pUnit->Files()->WriteFile("/etc/update-log", "1.4.0.0 2026-01-01\n"));
        // The folder names are shared by all sources and may not have been read yet; the marker's
        // path below is built from them.
        if (ZIDITrekpadSource::ksRootFolderName.empty())
            ZIDITrekpadSource::ReadFolderNames();
        // The folder named after the sensor is the marker that turns the built-in microphone on.
        EXPECT_TRUE(m_pUnit->Files()->MakeFolder(
            GTextUtils::ConvertUTF16WideStringToUTF8String(ZIDITrekpadSource::ksRootFolderName +
                                                           ZIDITrekpadSource::ksSystemFolderName +
                                                           ZIDITrekpadSource::ksBuiltInSensors) +
            "HBIMIC"));
        // Each raw count follows from the sample's number, so a test can tell which sample a cell
        // holds: sample 123 reads 23.
        m_pUnit->Audio()->SetSignal([](int8_t, uint64_t n) { return static_cast<int32_t>(n % 50); });
        GPortRef port(kPortTypeUSB, L"first-1", L"first-1", GDeviceIO::GetMakerUSBVendorID(), 5, nullptr, 0);
        Manager()->m_bReadyForDeviceEvents = true;
        Manager()->Message(GMsg::kUSBPlugMessage, &port);
        GMessenger::DeliverAllPendingMessages();
        const std::vector<uint64_t> vIDs = Manager()->DevUZASourceIDs(kStdObjectTypeSourceRUDTrekpad);
        EXPECT_EQ(vIDs.size(), 1u);
        if (vIDs.empty())
            return nullptr;
        // Live readouts run on the handler's worker, on the unit's clock: the probe's shows, then they stop
        // for the run.
        const ZIDISensor* pProbe = Manager()->GetSensorForChannelIndex(vIDs[0], 1);
        EXPECT_NE(pProbe, nullptr);
        if (pProbe == nullptr)
            return nullptr;
        const uint64_t nColumnID = pProbe->GetSensorColumnIDs().front();
        EXPECT_TRUE(WaitUntil(
            [&]
            {
                if (std::isfinite(Column(nColumnID)->m_fLiveValue))
                    return true;
                // The worker runs in real time while the unit measures in virtual time. Holding
                // the clock once 50 measurements wait lets the worker catch up before more are
                // made.
                if (m_pUnit->Queued(1) < 50)
                    m_Clock->AdvanceBy(5);
                return false;
            },
            120s));
        // The run must start from a quiet unit and a set-up that counts as unchanged.
        Manager()->UserTurnOffLiveReadouts();
        Manager()->m_bSetupChanged = false;
        return dynamic_cast<ZIDITrekpadSource*>(ZIDIBrain::GetSourceByID(vIDs[0], false));
    }
    static const GColumn* Column(uint64_t nID)
    {
        return dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID));
    }

    // Optional so that the virtual clock begins in SetUp and ends in TearDown, before the base
    // fixture's own tear-down, instead of living as long as the object.
    std::optional<StVirtualClock> m_Clock;
    GFakeUSBBackend m_USB;
    std::shared_ptr<GSimulatedHandheld> m_pUnit;
};
} // namespace

TEST_F(FullSizeCollectionRoadTest, AFirstModelCollectsItsMicrophoneBesideAProbe)
{
    ZIDITrekpadSource* pSource = Arrive();
    ASSERT_NE(pSource, nullptr);
    EXPECT_FALSE(pSource->m_bTroubleCommunicating.load());
    EXPECT_TRUE(pSource->IsAudioCapable());
    EXPECT_TRUE(pSource->IsBuiltInChannelEnabled(8));
    ZIDISensor* pProbe = Manager()->GetSensorForChannelIndex(pSource->GetID(), 1);
    ZIDISensor* pMicrophone = Manager()->GetSensorForChannelIndex(pSource->GetID(), 8);
    ASSERT_NE(pProbe, nullptr);
    ASSERT_NE(pMicrophone, nullptr);
    EXPECT_EQ(pMicrophone->m_SensorRecord.IDName, L"HBIMIC");

    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->SetDeltaT(1.0 / 8000);
    pRecord->SetMaxDuration(0.05);
    // Made again after the record is changed, so that the handlers are built for the new rate and
    // length.
    pSource->RUDCreateCollectHandler();
    ASSERT_EQ(pSource->m_vCollectHandlers.size(), 2u);

    // An empty text means the source has no objection to this rate with both sensors.
    EXPECT_EQ(pSource->CheckConfigForCollect(pRecord, true), L"");
    ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    ASSERT_TRUE(Manager()->m_bCollecting);
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            if (!Manager()->m_bCollecting)
                return true;
            // Each step is 2 ms, or 16 sound samples. Time stands still when either queue reaches
            // 400, so neither the probe nor the microphone gets far ahead of its reader.
            if (m_pUnit->Audio()->Queued(1) < 400 && m_pUnit->Queued(1) < 400)
                m_Clock->AdvanceBy(2);
            return false;
        },
        120s));

    const GColumn* pSound = Column(pMicrophone->GetSensorColumnIDs().front());
    const GColumn* pVolts = Column(pProbe->GetSensorColumnIDs().front());
    ASSERT_NE(pSound, nullptr);
    ASSERT_NE(pVolts, nullptr);
    // 8000 samples a second for a twentieth of a second, and the one at time 0.
    EXPECT_EQ(pSound->GetNumCells(), 401u);
    // The probe's number of rows is left open; what matters is that it collected beside the
    // microphone.
    EXPECT_GT(pVolts->GetNumCells(), 0u);
    // Cell i must hold sample i, so a lost or repeated sample shows at once: cell 49 expects raw
    // 49, cell 50 expects 0 and cell 51 expects 1. A loss of exactly 50 would keep the pattern,
    // but the count above catches it.
    for (std::size_t i = 0; i < pSound->GetNumCells(); ++i)
        ASSERT_NEAR(pSound->GetCell(i).m_fValue,
                    pMicrophone->CalibrateData(pSource->ConvertToVoltage(
                        8, static_cast<int>(i % 50), pMicrophone->m_SensorRecord.ProbeType, true)),
                    1e-9)
            << i;
    EXPECT_FALSE(m_pUnit->Audio()->IsMeasuring()) << "stopped with the run";
    EXPECT_FALSE(pSource->m_bTroubleCommunicating.load());
}
