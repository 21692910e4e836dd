// The source's firmware version and files, heat pulses and control lines.
#include "Collection/CollectionTestSupport.h"

#include "Sensors/ZIDICommon.h"
#include "Support/Base/StEnvironmentVariable.h"
#include "Support/StVirtualClock.h"

#include <cmath>
#include <filesystem>
#include <thread>

namespace
{
using Logged = ZIDISimulatedSource::SLoggedCommand;

// Drives a simulated source through its own calls and reads the results back from the log of
// commands it carried out. AddHeatPulser puts a heater on a channel, and Kinds reduces the log to
// on and off commands that can be compared in order. Where pulse lengths matter, a virtual clock
// stands in for real time, so a test can stop one millisecond before a pulse ends. The later tests
// set the collecting flag or start a real run, because commands then go through the handler's
// queue and pulses are counted in the heat column.
class ZIDISourceFirmwareTest : public CollectionTest
{
protected:
    // A heat pulser on the channel whose first calibration coefficient is the pulse length in seconds.
    ZIDISensor* AddHeatPulser(ZIDISource* pSource, uint64_t nChannel, std::vector<double> vCoefficients)
    {
        ZIDISensor* pSensor = ZIDISimulatedSource::MakeIdentitySensor(pSource, nChannel);
        pSensor->m_SensorRecord.IDName = ZIDICommon::k_sHeatPulserSensorIDName;
        // The list is passed on as it is, even when empty, so a test can check the pulse length
        // used when there is no first coefficient.
        pSensor->SetCalibrationCoefficients(vCoefficients);
        pSensor->m_pParent = Manager();
        Manager()->InsertObject(pSensor, 0, true);
        Manager()->AddColumnsForSensor(pSensor, true, false, true);
        return pSensor;
    }

    // The kinds of the commands carried out, in order.
    static std::vector<int32_t> Kinds(const std::vector<Logged>& vLog)
    {
        std::vector<int32_t> vKinds;
        for (const Logged& command : vLog)
            vKinds.push_back(command.m_nKind);
        return vKinds;
    }

    static constexpr int32_t kOn = ZIDISource::kCommandPowerOn;
    static constexpr int32_t kOff = ZIDISource::kCommandPowerOff;
};

TEST_F(ZIDISourceFirmwareTest, VersionIsKeptToSixDigitsAndTheNewestFileWins)
{
    ZIDISimulatedSource* pSource = AddSource();
    pSource->SetFirmwareVersion(1.23456789);
    // Six significant digits, not six decimals: 1.23456789 becomes 1.23457. The text below is made
    // from the rounded number too.
    EXPECT_DOUBLE_EQ(pSource->m_fFirmwareVersion, 1.23457);
    EXPECT_EQ(pSource->m_sFirmwareVersion,
              GTextUtils::RealToCPPString(1.23457, 3, kFloatStyleGeneral, false));

    const std::string sFolder = TempFile("support/");
    std::filesystem::create_directories(sFolder);
    StEnvironmentVariable support("TALLYSCOPE_RESOURCES", sFolder);
    EXPECT_TRUE(pSource->FindFirmwareFileName(L"fw_*.bin").empty()) << "an empty folder names none";
    // The files are written neither in rising nor in falling order, so the first or last one
    // written would be the wrong answer. 110000 is the highest number among the names that match;
    // other_990000.bin is higher still but does not fit the pattern.
    WriteFileBytes(sFolder + "fw_102000.bin", "a");
    WriteFileBytes(sFolder + "fw_110000.bin", "b");
    WriteFileBytes(sFolder + "fw_000000.bin", "c");
    WriteFileBytes(sFolder + "other_990000.bin", "d");
    EXPECT_EQ(pSource->FindFirmwareFileName(L"fw_*.bin"), L"fw_110000.bin");
}

TEST_F(ZIDISourceFirmwareTest, PulseLengthComesFromTheFirstCoefficient)
{
    struct SCase
    {
        std::vector<double> vCoefficients;
        int64_t nPulseMs;
    };
    // The coefficient is in seconds and the timer in milliseconds, so 2.5 gives 2500. Zero, a
    // negative number and a missing coefficient all fall back to a pulse of 1000 ms.
    for (const SCase& c : {SCase{{2.5}, 2500}, SCase{{0.0}, 1000}, SCase{{-3.0}, 1000}, SCase{{}, 1000}})
    {
        StVirtualClock clock;
        ZIDISimulatedSource* pSource = AddSource();
        AddHeatPulser(pSource, 1, c.vCoefficients);
        pSource->OnHeat();
        EXPECT_EQ(Kinds(pSource->LoggedCommands()), std::vector<int32_t>{kOn});
        // Stops one millisecond short of the end, at 2499 for the first case, where the log must
        // still hold just the on command. The next millisecond must bring the off command, which
        // fixes the length exactly.
        clock.AdvanceBy(c.nPulseMs - 1);
        EXPECT_EQ(pSource->LoggedCommands().size(), 1u) << c.nPulseMs;
        clock.AdvanceBy(1);
        EXPECT_EQ(Kinds(pSource->LoggedCommands()), (std::vector<int32_t>{kOn, kOff})) << c.nPulseMs;
        // A finished pulse leaves its entry in the vector and clears just the timer in it, so the
        // vector's size does not tell how many pulses are running.
        ASSERT_EQ(pSource->m_vHeatPulserTimers.size(), 1u);
        EXPECT_EQ(pSource->m_vHeatPulserTimers[0].m_pPulseTimer, nullptr) << "the entry finished";
        // Each round adds another pulser on channel 1, so the old one is turned off and the
        // sensors are cleared before the next round and its new clock.
        pSource->TurnOffHeatPulsers();
        Manager()->ClearSensors();
    }
}

TEST_F(ZIDISourceFirmwareTest, PulsesAskedForDuringAPulseFollowBackToBackOnOneTimer)
{
    StVirtualClock clock;
    ZIDISimulatedSource* pSource = AddSource();
    ZIDISensor* pHeater = AddHeatPulser(pSource, 2, {2.5});
    pSource->OnHeat();
    EXPECT_EQ(ColumnOf(pHeater)->m_fLiveValue, 1.0);
    clock.AdvanceBy(1000);
    // Asked for 1000 ms into a pulse of 2500 ms. The request sends no command and makes no second
    // timer; it raises the count of pulses left on the existing entry to 1.
    pSource->OnHeat();
    ASSERT_EQ(pSource->m_vHeatPulserTimers.size(), 1u);
    EXPECT_EQ(pSource->m_vHeatPulserTimers[0].m_nPulsesLeft, 1);
    // Brings the clock to 2500 ms, the end of the first pulse. Off and the next on are both logged
    // at that moment, and the count of pulses left drops to 0. The second pulse then ends at 5000
    // ms.
    clock.AdvanceBy(1500);
    EXPECT_EQ(Kinds(pSource->LoggedCommands()), (std::vector<int32_t>{kOn, kOff, kOn}));
    EXPECT_EQ(pSource->m_vHeatPulserTimers[0].m_nPulsesLeft, 0);
    clock.AdvanceBy(2500);
    EXPECT_EQ(Kinds(pSource->LoggedCommands()), (std::vector<int32_t>{kOn, kOff, kOn, kOff}));
    EXPECT_EQ(ColumnOf(pHeater)->m_fLiveValue, 0.0);
    for (const Logged& command : pSource->LoggedCommands())
        EXPECT_EQ(command.m_nChannelIndex, 2u);
    clock.AdvanceBy(10000);
    EXPECT_EQ(pSource->LoggedCommands().size(), 4u) << "the timer stopped";
}

TEST_F(ZIDISourceFirmwareTest, PulsesDuringACollectionCountAtTheCurrentRowAndTheColumnSpansTheRun)
{
    ZIDISimulatedSource* pSource = AddSource();
    ZIDISensor* pHeater = AddHeatPulser(pSource, 1, {1.0});
    GColumn* pHeat = ColumnOf(pHeater);
    Manager()->m_bCollecting = true;
    pSource->InitializeHeatColumnsForCollection();
    // The column gets a cell for row 0 before any pulse. The cell exists but holds no value, so
    // row 0 reads as blank and not as zero pulses.
    ASSERT_EQ(pHeat->GetNumCells(), 1u);
    EXPECT_TRUE(pHeat->IsCellValid(0));
    EXPECT_FALSE(pHeat->IsCellValidValue(0)) << "a blank first row";
    for (double fTime : {0.0, 0.1, 0.2})
        m_pTime->AddValueCell(fTime);
    // With three times stored the current row is 2. Both pulses fall in that row and add up, so
    // its cell must read 2.
    pSource->DoHeatPulse(1);
    pSource->DoHeatPulse(1);
    double fCount = 0;
    ASSERT_TRUE(pHeat->GetValidCellValue(2, &fCount, true));
    EXPECT_EQ(fCount, 2.0);
    // A fourth time arrives with no pulse after it. The processing after the run must lengthen the
    // heat column to four cells as well, with row 3 left blank.
    m_pTime->AddValueCell(0.3);
    pSource->PostProcessHeatColumnsAfterCollection();
    EXPECT_EQ(pHeat->GetNumCells(), 4u);
    EXPECT_FALSE(pHeat->IsCellValidValue(3));
    Manager()->m_bCollecting = false;
    pSource->TurnOffHeatPulsers();
}

TEST_F(ZIDISourceFirmwareTest, CommandsDuringACollectionRunOnTheWorkerAndLinesGoOutAtOnce)
{
    ZIDISimulatedSource* pSource = AddSource();
    StartCollecting({pSource});
    pSource->SetSWBLineConfiguration(3, 5);
    // The command is carried out on the handler's worker, so its entry appears some time after the
    // call returns and has to be waited for.
    ASSERT_TRUE(WaitUntil([&] { return pSource->LoggedCommands().size() == 1; }, std::chrono::seconds(30)));
    const Logged queued = pSource->LoggedCommands()[0];
    EXPECT_EQ(queued.m_nKind, ZIDISource::kCommandLineConfiguration);
    EXPECT_EQ(queued.m_nValue, 5);
    EXPECT_EQ(queued.m_nChannelIndex, 3u);
    EXPECT_NE(queued.m_Thread, std::this_thread::get_id());
    // No wait follows here: the second entry must be in the log as soon as the call returns, and
    // it must carry this thread's ID.
    pSource->TurnOffAllSWBLines(3);
    ASSERT_EQ(pSource->LoggedCommands().size(), 2u) << "not queued";
    EXPECT_EQ(pSource->LoggedCommands()[1].m_nKind, kOff);
    EXPECT_EQ(pSource->LoggedCommands()[1].m_Thread, std::this_thread::get_id());
    pSource->RUDStopCollection();
    Manager()->m_bCollecting = false;
}

TEST_F(ZIDISourceFirmwareTest, NoHeaterOffIsLostWhenTheQueueIsHeldOrTheSourceGoes)
{
    StVirtualClock clock;
    // Declared outside the block because the source is deleted inside it; the commands sent during
    // the deletion can be read only from this copy.
    std::vector<Logged> vLog;
    {
        // A source that looks as if it collects: its commands queue on its handler, whose worker never
        // runs them.
        auto* pSource = new ZIDISimulatedSource();
        pSource->m_pCommandLogCopy = &vLog;
        dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer))
            ->AddNewSource(pSource);
        pSource->RUDCreateCollectHandler();
        AddHeatPulser(pSource, 1, {5.0});
        pSource->m_bCollecting = true;
        // The queue of deferred commands is held by another thread while the heater is asked for.
        // OnHeat must then put its command in the backlog, which is why the backlog holds one
        // entry afterwards.
        auto pHeld = StHeldOnOtherThread::DeferredCommands(Handler(pSource));
        pSource->OnHeat();
        EXPECT_EQ(Handler(pSource)->GetDeferredCommandBacklogSize(), 1u) << "waits for the busy queue";
        pHeld->Release();
        EXPECT_TRUE(vLog.empty());
        // Nothing has been carried out up to here. Deleting the source must first send the waiting
        // on command and then the off command, so that the heater is not left on.
        GStdObject::DeleteObject(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer), pSource->GetID());
    }
    EXPECT_EQ(Kinds(vLog), (std::vector<int32_t>{kOn, kOff}))
        << "the heater was switched off as the source went";
    // The pulse was to last 5 seconds. Moving the clock 10 seconds on would set off a timer that
    // was still alive and add a third entry.
    clock.AdvanceBy(10000);
    EXPECT_EQ(vLog.size(), 2u) << "no timer outlived the source";
}
} // namespace
