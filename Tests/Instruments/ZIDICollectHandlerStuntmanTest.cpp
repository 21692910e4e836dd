// The wireless dynamics sensor's collect handler on the simulated unit: the set-up it sends, the rows it
// makes of what the unit streams, and the overflow watch after a silence. Its passes run on the test's
// thread; the link's reader thread fills the buffers.
#include "Base/GTimeUtils.h"
#include "Instruments/Stuntman/GBlobProtocol.h"
#include "Instruments/Stuntman/ZIDICollectHandlerStuntman.h"
#include "Instruments/StuntmanFixture.h"
#include "Sensors/ZIDISensor.h"
#include "Support/StTraceCapture.h"
#include "Support/WaitUntil.h"

#include <gtest/gtest.h>

using namespace GBlobProtocol;

namespace
{
// The tests share one path: Prepared connects sensors, prepares and starts the handler, the
// simulated unit then streams or stays silent, and the test calls DoRetrieveData and looks at the
// rows or at the commands the unit received. Sensor and Expected use m_pSource, so they work only
// after Prepared.
class StuntmanCollectionTest : public StuntmanFixture
{
protected:
    // A prepared and started handler on a source with sensors on the channels, without its worker.
    ZIDICollectHandlerStuntman* Prepared(const std::vector<uint64_t>& vChannels, double fDeltaT)
    {
        m_pSource = NewSource();
        Connect(m_pSource, vChannels);
        Manager()->GetCollectionRecord(true)->SetDeltaT(fDeltaT);
        m_pSource->RUDCreateCollectHandler();
        auto* pHandler = dynamic_cast<ZIDICollectHandlerStuntman*>(m_pSource->RUDGetFirstCollectHandlerPtr());
        EXPECT_NE(pHandler, nullptr);
        if (pHandler == nullptr)
            return nullptr;
        // Connecting also talks to the unit, so the list is emptied here and begins with what the
        // preparation sends.
        m_pUnit->ClearCommands();
        EXPECT_EQ(pHandler->PrepareForStart(), 0);
        pHandler->SynchronizedStart();
        // The synchronized start leaves the unit's answer to be fetched separately. It is taken
        // here, before the collection starts, and must report success.
        EXPECT_EQ(m_pSource->GetNextResponse(nullptr, nullptr, nullptr, nullptr, nullptr, 2000, nullptr), 0);
        pHandler->StartCollection();
        return pHandler;
    }
    static std::vector<double> Values(ZIDICollectHandler* pHandler, ZIDISensor* pSensor)
    {
        SSharedData* pBlock = nullptr;
        // The reader must hold the lock while the values are copied, and the local lock lasts
        // until the returned vector is made.
        StLockSharedData lock(pHandler, 1000);
        return pHandler->GetSharedDataForSensor(pSensor, &pBlock) ? pBlock->m_vValues : std::vector<double>();
    }
    ZIDISensor* Sensor(uint64_t nChannel) const
    {
        return Manager()->GetSensorForChannelIndex(m_pSource->GetID(), nChannel);
    }
    double Expected(uint64_t nChannel, uint16_t nSample) const
    {
        // A streamed sample is multiplied by 16 before the volts-per-bit factor, then calibrated
        // by the channel's own sensor. The product is computed as int, where even 65535 × 16 fits.
        return Sensor(nChannel)->CalibrateData(nSample * 16 * ZIDIStuntmanSource::kVoltsPerBit);
    }
    // Times are kept as unsigned 32-bit milliseconds, so subtracting an age from them wraps around
    // instead of going negative.
    static uint32_t Now() { return static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp()); }

    ZIDIStuntmanSource* m_pSource = nullptr;
};

TEST_F(StuntmanCollectionTest, PreparationStopsTheUnitAndSendsPeriodAndSetUp)
{
    ZIDICollectHandlerStuntman* pHandler = Prepared({3, 7}, 0.25);
    ASSERT_NE(pHandler, nullptr);
    const std::vector<uint8_t> vCodes = m_pUnit->CommandCodes();
    // The whole list is compared, so order matters and no extra command may slip in: the unit is
    // stopped before its period and set-up change, and started last.
    EXPECT_EQ(vCodes, (std::vector<uint8_t>{kCmdStopMeasurements, kCmdSetMeasurementPeriod, kCmdSetCollectionSetup,
                                            kCmdStartMeasurements}));
    // The interval reaches the unit in ticks of a millisecond: 0.25 s gives 250.
    EXPECT_EQ(m_pUnit->GetPeriodTicks(), 250u);
    // The record is compared whole, so each byte not set below must be zero.
    std::vector<uint8_t> vExpected(30, 0);
    for (int i = 10; i <= 13; ++i)
        vExpected[static_cast<size_t>(i)] = 0xFF;
    vExpected[18] = 0x0E;
    vExpected[22] = 0xFA;
    EXPECT_EQ(m_pUnit->GetSetupRecord(), vExpected);
}

TEST_F(StuntmanCollectionTest, WaitingValuesBecomeRowsInSensorOrder)
{
    ZIDICollectHandlerStuntman* pHandler = Prepared({3, 4, 5}, 0.01);
    ASSERT_NE(pHandler, nullptr);
    std::vector<std::vector<uint16_t>> vSamples(3);
    for (uint16_t k = 0; k < 10; ++k)
        for (uint16_t j = 0; j < 3; ++j)
            vSamples[j].push_back(static_cast<uint16_t>(1000 * (j + 1) + k));
    // The mask 0x38 has bits 3, 4 and 5 set, one for each channel in use, and the columns follow
    // in that order.
    m_pUnit->SendRaw(GSimulatedStuntman::MeasurementBlob(0x38, vSamples));
    // The blob arrives on the reader thread, so the pass must wait until the ten values of the
    // blob's last channel are buffered; otherwise it could run before there is anything to turn
    // into rows.
    ASSERT_TRUE(WaitUntil([&] { return m_pSource->MeasurementsAvailable(5) == 10; }));
    EXPECT_EQ(pHandler->DoRetrieveData(), 0);
    for (uint64_t nChannel = 3; nChannel <= 5; ++nChannel)
    {
        std::vector<double> vExpected;
        for (const uint16_t n : vSamples[nChannel - 3])
            vExpected.push_back(Expected(nChannel, n));
        const std::vector<double> vValues = Values(pHandler, Sensor(nChannel));
        ASSERT_EQ(vValues.size(), vExpected.size()) << "channel " << nChannel;
        for (size_t i = 0; i < vValues.size(); ++i)
            EXPECT_NEAR(vValues[i], vExpected[i], 1e-9) << "channel " << nChannel << " row " << i;
    }
}

// nStatus0 and nStatus5 are put at positions 0 and 5 of the unit's status. bSilentStatus leaves
// the status request unanswered, and a null pTrace means that no overflow text may be traced.
struct SOverflowCase
{
    const char* pName;
    uint8_t nStatus0;
    uint8_t nStatus5;
    bool bSilentStatus;
    bool bStops;
    const wchar_t* pTrace;
    bool bAcknowledged;
};

class StuntmanOverflowTest : public StuntmanCollectionTest, public testing::WithParamInterface<SOverflowCase>
{
};

TEST_P(StuntmanOverflowTest, SilenceChecksTheUnitOnceAndStopsOnlyOnAnOverflow)
{
    const SOverflowCase& c = GetParam();
    ZIDICollectHandlerStuntman* pHandler = Prepared({3}, 1.0);
    ASSERT_NE(pHandler, nullptr);
    // The limit is this wait plus the 1 s interval, so 5.5 s of silence is too short and 6.1 s is
    // enough.
    ASSERT_DOUBLE_EQ(pHandler->m_fWaitBeforeOverflowCheck, 5.0);
    m_pUnit->SetStatusByte(0, c.nStatus0);
    m_pUnit->SetStatusByte(5, c.nStatus5);
    // Messages and commands from the set-up are dropped, so what is found later comes from the
    // passes below.
    GMessenger::ClearPendingMessages();
    m_pUnit->ClearCommands();
    StTraceCapture trace;
    // 5.5 s of silence with delta-t 1 s: nothing yet.
    pHandler->m_nLastDataTimeStamp = Now() - 5500;
    EXPECT_EQ(pHandler->DoRetrieveData(), 0);
    EXPECT_TRUE(m_pUnit->CommandCodes().empty());
    // More than 6 s: the check runs, once.
    pHandler->m_nLastDataTimeStamp = Now() - 6100;
    // The request goes unanswered only from here on, since the earlier pass must not send anything
    // at all.
    if (c.bSilentStatus)
        m_pUnit->m_nUnansweredCommand = kCmdGetStatus;
    EXPECT_EQ(pHandler->DoRetrieveData(), 0);
    const std::vector<uint8_t> vCodes = m_pUnit->CommandCodes();
    // At least two, because an acknowledgement may follow the stop and the status request. The
    // assertion also guards the indexing below.
    ASSERT_GE(vCodes.size(), 2u);
    EXPECT_EQ(vCodes[0], kCmdStopMeasurements);
    EXPECT_EQ(vCodes[1], kCmdGetStatus);
    EXPECT_EQ(std::count(vCodes.begin(), vCodes.end(), kCmdOverflowAcknowledge), c.bAcknowledged ? 1 : 0);
    EXPECT_EQ(GMessenger::IsMessageInPostedQueue(GMsg::kStopCollection), c.bStops);
    if (c.pTrace != nullptr)
        EXPECT_EQ(trace.Count(c.pTrace), 1u);
    else
        EXPECT_EQ(trace.Count(L"OverFlow Error"), 0u);
    // With still no data, a further pass must stay quiet, which shows that the check is not
    // repeated.
    m_pUnit->ClearCommands();
    EXPECT_EQ(pHandler->DoRetrieveData(), 0);
    EXPECT_TRUE(m_pUnit->CommandCodes().empty());
}

// The byte at position 0 decides: 0x40 there means overflow, while 0x60 at position 5 alone
// changes nothing. An unanswered status request also stops the collection, but nothing is
// acknowledged then.
INSTANTIATE_TEST_SUITE_P(
    Cases, StuntmanOverflowTest,
    testing::Values(SOverflowCase{"NoOverflowGoesOn", 0x00, 0x60, false, false, nullptr, false},
                    SOverflowCase{"OverflowWithBothDetails", 0x40, 0x60, false, true,
                                  L"OverFlow Error X1 overflow1X1 overflow2", true},
                    SOverflowCase{"OverflowWithoutDetails", 0x40, 0x40, false, true, L"OverFlow Error ", true},
                    SOverflowCase{"StatusUnansweredStops", 0x00, 0x00, true, true, L"OverFlow Error ", false}),
    [](const testing::TestParamInfo<SOverflowCase>& info) { return info.param.pName; });

// Bit 0x20 brings in the first detail. Bit 0x40 adds the second only beside it, so 0x40 alone
// leaves the bare prefix and 0x60 gives both.
TEST(StuntmanOverflowTextTest, NamesTheReportedDetails)
{
    EXPECT_EQ(ZIDICollectHandlerStuntman::OverflowText(0x00), L"OverFlow Error ");
    EXPECT_EQ(ZIDICollectHandlerStuntman::OverflowText(0x40), L"OverFlow Error ");
    EXPECT_EQ(ZIDICollectHandlerStuntman::OverflowText(0x20), L"OverFlow Error X1 overflow1");
    EXPECT_EQ(ZIDICollectHandlerStuntman::OverflowText(0x60), L"OverFlow Error X1 overflow1X1 overflow2");
}
} // namespace
