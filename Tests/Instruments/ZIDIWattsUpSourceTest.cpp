// A Watts Up meter behind an FTDI adapter whose serial node is a pseudo-terminal, a simulated meter at its
// far end: identification, the settings it answers, live readings and a collection.
#include "Instruments/WattsUp/ZIDIWattsUpSource.h"
#include "Instruments/WattsUpFixture.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GSourceServer.h"
#include "Instruments/WattsUp/ZIDICollectHandlerWattsUp.h"
#include "Objects/GMessenger.h"
#include "Platform/USB/MUSBX.h"
#include "Sensors/ZIDISensor.h"
#include "Support/GPtyPeer.h"
#include "Support/SerialSystemFixture.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/Simulated/GSimulatedWattsUp.h"
#include "Support/StTraceCapture.h"
#include "Support/WaitUntil.h"
#include "Transports/FTDI/GFTDISerialDevice.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace
{
TEST_F(WattsUpSourceTest, TheMeterIsIdentifiedByItsVersionReply)
{
    Attach();
    ASSERT_EQ(m_pSource->RUDTestConnection(), 0);
    EXPECT_EQ(m_pSource->m_sModel, QBXResourceStrings::StringValueForKey(L"IDSX_WU_MODEL_STD"));
    EXPECT_EQ(m_pSource->m_sMemory, L"4096");
    EXPECT_DOUBLE_EQ(m_pSource->m_fFirmwareVersion, 1.9) << "from the firmware fields";
    EXPECT_NE(m_pSource->m_sDescription.find(L"2012-03-14-15:30"), cppstring::npos);
    // Every piece of the description is filled in: model, memory, hardware and firmware.
    EXPECT_EQ(m_pSource->m_sDescription.find(L"IDSX_WU_SUB"), cppstring::npos);
    EXPECT_NE(m_pSource->m_sDescription.find(L"memory 4096"), cppstring::npos);
    EXPECT_NE(m_pSource->m_sDescription.find(L"firmware 1.9"), cppstring::npos);
}

struct SVersionCase
{
    const char* pName;
    std::string sFields;
    int64_t nResult;
};

class WattsUpVersionTest : public WattsUpSourceTest, public ::testing::WithParamInterface<SVersionCase>
{
};

TEST_P(WattsUpVersionTest, OnlyAVersionReplyOfElevenFieldsIdentifies)
{
    Attach();
    m_pSource->m_sModel = L"before";
    m_pMeter->SetVersionFields(GetParam().sFields);
    EXPECT_EQ(m_pSource->RUDTestConnection(), GetParam().nResult);
    if (GetParam().nResult == 0)
    {
        EXPECT_EQ(m_pSource->m_sModel, L"before") << "model code 4 is none";
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, WattsUpVersionTest,
                         ::testing::Values(SVersionCase{"TenFields", "0,4096,5,2,1,9,201203141530", -1},
                                           SVersionCase{"TwelveFields", "0,4096,5,2,1,9,201203141530,0,7",
                                                        -1},
                                           SVersionCase{"UnknownModel", "4,4096,5,2,1,9,20120314,0", 0}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(WattsUpSourceTest, ASilentMeterFailsItsReadsAfterTheWait)
{
    Attach();
    m_pMeter->SetSilent(true);
    EXPECT_EQ(m_pSource->RUDTestConnection(), -1);
    unsigned long nCount = 77;
    EXPECT_FALSE(m_pSource->ReadMaxNumRecords(&nCount));
    EXPECT_EQ(nCount, 77u);
}

TEST_F(WattsUpSourceTest, TheMetersSettingsAreReadAndWritten)
{
    Attach();
    unsigned long nRate = 0;
    unsigned long nThreshold = 0;
    WU_CurrencyDisplay eDisplay = kWUCurrencyEuros;
    ASSERT_TRUE(m_pSource->ReadUserParams(&nRate, &nThreshold, &eDisplay));
    EXPECT_EQ(nRate, 100u);
    EXPECT_EQ(nThreshold, 1000u);
    EXPECT_EQ(eDisplay, kWUCurrencyDollars);
    ASSERT_TRUE(m_pSource->WriteUserParams(250, 2000, kWUCurrencyEuros));
    ASSERT_TRUE(WaitUntil([&] { return Count("#U,W,3,250,2000,1;") == 10; }, 5s)) << "ten identical writes";
    unsigned long nRecords = 0;
    EXPECT_TRUE(m_pSource->ReadMaxNumRecords(&nRecords));
    EXPECT_EQ(nRecords, 3600u);
    WU_FullHandlingMode eMode = kWUFullStop;
    EXPECT_TRUE(m_pSource->ReadFullHandlingMode(&eMode));
    EXPECT_EQ(eMode, kWUFullOverwrite);
    EXPECT_TRUE(m_pSource->StartInternalLoggingWithInterval(60));
    unsigned long nInterval = 0;
    WU_LoggingMode nLogging = -1;
    EXPECT_TRUE(m_pSource->ReadLoggingMode(&nInterval, &nLogging));
    EXPECT_EQ(nInterval, 1u);
}

TEST_F(WattsUpSourceTest, AReplyLeftOverAnswersTheNextReadWhoseLetterTestDecides)
{
    Attach();
    m_pMeter->SendRaw("#u,-,3,5,6,0;\r\n");
    unsigned long nCount = 0;
    EXPECT_FALSE(m_pSource->ReadMaxNumRecords(&nCount)) << "the queued u reply fails the n test";
    EXPECT_TRUE(m_pSource->ReadMaxNumRecords(&nCount));
}

TEST_F(WattsUpSourceTest, ReadingTheChannelMapIntoNothingSendsNothing)
{
    Attach();
    EXPECT_FALSE(m_pSource->ReadChannelMap(nullptr));
    EXPECT_EQ(Count("#C,R,0;"), 0u);
    WU_ChannelMap map;
    ASSERT_TRUE(m_pSource->ReadChannelMap(&map));
    EXPECT_EQ(map.m_bOn, (std::array<bool, 4>{true, true, true, true}));
}

TEST_F(WattsUpSourceTest, LiveReadingsStartTheReportsAndShowTheLatest)
{
    Attach();
    double fValue = 0;
    ASSERT_TRUE(m_pSource->QueryForLiveData(1, &fValue));
    EXPECT_TRUE(std::isnan(fValue)) << "no report yet";
    EXPECT_TRUE(WaitUntil([&] { return Count("#L,W,3,E,0,1;") == 1; }, 5s));
    EXPECT_TRUE(m_pSource->m_bChannelMapOnMeter);
    m_pMeter->SendReport(1000, 1200, 833, 1010);
    m_pMeter->SendReport(1005, 1201, 834, 1012);
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            m_pSource->QueryForLiveData(3, &fValue);
            return fValue == 0.834;
        },
        5s));
    m_pSource->QueryForLiveData(1, &fValue);
    EXPECT_DOUBLE_EQ(fValue, 100.5);
}

TEST_F(WattsUpSourceTest, ADataReportWithTheWrongFieldCountIsDroppedWithItsTrace)
{
    Attach();
    StTraceCapture trace;
    m_pMeter->SendRaw("#d,-,18,1,2,3;\r\n");
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            m_pSource->ProcessIncomingData();
            return trace.Count(L"missing fields in data report") == 1;
        },
        5s));
    EXPECT_TRUE(m_pSource->m_Readings.empty());
}

TEST_F(WattsUpSourceTest, AReportAfterABrokenOrEndlessFrameIsRead)
{
    Attach();
    StTraceCapture trace;
    // A report broken off, then 4 MB that never end, each followed by a whole report.
    std::thread meter(
        [this]
        {
            m_pMeter->SendRaw("#d,-,18,10");
            m_pMeter->SendReport(1000, 1200, 833, 1010);
            m_pMeter->SendRaw("#d");
            const std::string sChunk(64 * 1024, '7');
            for (int i = 0; i < 64; ++i)
                m_pMeter->SendRaw(sChunk);
            m_pMeter->SendReport(1005, 1201, 834, 1012);
        });
    std::vector<WU_DataReading> vReadings;
    const bool bBoth = WaitUntil(
        [&]
        {
            m_pSource->ProcessIncomingData();
            while (!m_pSource->m_Readings.empty())
            {
                vReadings.push_back(m_pSource->m_Readings.front());
                m_pSource->m_Readings.pop_front();
            }
            return vReadings.size() >= 2;
        },
        30s);
    meter.join();
    ASSERT_TRUE(bBoth);
    ASSERT_EQ(vReadings.size(), 2u);
    EXPECT_DOUBLE_EQ(vReadings[0].m_fWatts, 100.0);
    EXPECT_DOUBLE_EQ(vReadings[1].m_fAmps, 0.834);
    EXPECT_EQ(trace.Count(L"missing fields in data report"), 0u) << "no report was joined to another";
    EXPECT_EQ(trace.Count(L"longer than any report dropped"), 1u);
}

struct SDeltaTCase
{
    double fDeltaT;
    double fUsed;
};

class WattsUpDeltaTTest : public ::testing::TestWithParam<SDeltaTCase>
{
};

TEST_P(WattsUpDeltaTTest, TheIntervalIsAWholeNumberOfSecondsAtLeastOne)
{
    ZIDIWattsUpSource source(nullptr);
    GCollectionRecord record;
    record.m_fDeltaT = GetParam().fDeltaT;
    EXPECT_EQ(source.GetActualDeltaTUsed(record), GetParam().fUsed);
}

INSTANTIATE_TEST_SUITE_P(Intervals, WattsUpDeltaTTest,
                         ::testing::Values(SDeltaTCase{0.2, 1}, SDeltaTCase{1.5, 2}, SDeltaTCase{10, 10},
                                           SDeltaTCase{0, 1}));

TEST_F(WattsUpSourceTest, AMeterCollectsFiveRowsOfItsChannelsThatAreOn)
{
    Attach();
    ASSERT_EQ(m_pSource->RUDTestConnection(), 0);
    m_pSource->SetChannelDisabled(kWattsUpChannelVoltAmps, true);
    m_pSource->AddOfflineSensors();
    ZIDIBrain* pManager = DevUZABrain(true);
    pManager->HandlePrimaryColumns(false, false);
    pManager->GetCollectionRecord(true)->SetDeltaT(2.0);
    m_pSource->RUDCreateCollectHandler();
    auto* pHandler = dynamic_cast<ZIDICollectHandlerWattsUp*>(m_pSource->RUDGetFirstCollectHandlerPtr());
    ASSERT_NE(pHandler, nullptr);
    ASSERT_EQ(pHandler->PrepareForStart(), 0);
    pHandler->StartCollection();
    EXPECT_TRUE(WaitUntil([&] { return Count("#L,W,3,E,0,2;") == 1; }, 5s));
    ZIDISensor* pAmps = pManager->GetSensorForChannelIndex(m_pSource->GetID(), 3);
    ASSERT_NE(pAmps, nullptr);
    auto Amps = [&]
    {
        SSharedData* pBlock = nullptr;
        StLockSharedData lock(pHandler, 1000);
        return pHandler->GetSharedDataForSensor(pAmps, &pBlock) ? pBlock->m_vValues : std::vector<double>();
    };
    for (int n = 0; n < 5; ++n)
        m_pMeter->SendReport(1000 + n, 1200, 500 + n, 1010);
    ASSERT_TRUE(WaitUntil([&] { return Amps().size() == 5; }, 10s));
    const std::vector<double> vAmps = Amps();
    for (int n = 0; n < 5; ++n)
        EXPECT_NEAR(vAmps[static_cast<size_t>(n)], pAmps->CalibrateData((500 + n) / 1000.0), 1e-12) << n;
    EXPECT_EQ(pManager->GetSensorForChannelIndex(m_pSource->GetID(), 4), nullptr) << "volt-amps are off";
    pHandler->StopCollection();
}
} // namespace

namespace
{
TEST(WattsUpUnopened, AMeterNeverOpenedTakesNoCommand)
{
    ZIDIWattsUpSource source(nullptr);
    EXPECT_FALSE(source.WriteUserParams(100, 1000, kWUCurrencyDollars));
    EXPECT_FALSE(source.WriteFullHandlingMode(kWUFullStop));
    EXPECT_FALSE(source.StartExternalLoggingWithInterval(1));
    EXPECT_FALSE(source.ResetFirmware());
}
} // namespace
