// Raw device I/O at the source, remote-data answers and remote-run column descriptions.
#include "Collection/CollectionTestSupport.h"

#include "Acquisition/SRemoteColumnInfo.h"
#include "Formula/GCalcColumnSource.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDISensorMap.h"
#include "Support/StTraceCapture.h"

#include <array>
#include <memory>
#include <string>

namespace
{
// Checks the source's raw reads and writes, its remote-data query and the column descriptions it
// gives for a remote run. ScriptedSource supplies a device that answers from a fixed string, and
// Trouble tells whether the calls since the last check reported a communication problem.
// CalculatedColumn links a column with an equation, so the description test can mix measured and
// calculated columns. Trouble resets what it reads, so the order of calls and checks within a test
// matters.
class ZIDISourceRawIOTest : public CollectionTest
{
protected:
    void TearDown() override
    {
        GMessenger::ClearPendingMessages();
        // The calculated-column sources were built with the fixture's brain, so they are destroyed
        // before the base class tears down. Left to the member's destructor, they would go after
        // it.
        m_vCalcSources.clear();
        CollectionTest::TearDown();
    }

    // An open source whose device answers from a scripted byte queue.
    ZIDISimulatedSource* ScriptedSource(const std::string& sBytes)
    {
        ZIDISimulatedSource* pSource = AddSource();
        pSource->GetSimulatedDevice()->Script(std::vector<uint8_t>(sBytes.begin(), sBytes.end()));
        return pSource;
    }

    GColumn* CalculatedColumn(const cppstring& sEquation, const std::vector<uint64_t>& vInputs)
    {
        GColumn* pColumn = ZIDIBrain::GetLatestDataSetPtr()->AddNewColumn(L"Calc");
        auto* pCalc = new GCalcColumnSource(Brain());
        // The fixture owns the calculating source; the column knows it only by ID, through the
        // last assignment below, and the source in turn knows its output column by ID.
        m_vCalcSources.emplace_back(pCalc);
        pCalc->m_nOutputColumnID = pColumn->GetID();
        pCalc->m_vInputIDs = vInputs;
        pCalc->SetEquation(sEquation);
        pColumn->m_nDataSourceID = pCalc->GetID();
        return pColumn;
    }

    static bool Trouble(ZIDISource* pSource)
    {
        // Reading the flag also clears it, so one failure cannot make a later check succeed. The
        // messages that the failure left pending are dropped for the same reason.
        const bool bTrouble = pSource->m_bTroubleCommunicating.exchange(false);
        GMessenger::ClearPendingMessages();
        return bTrouble;
    }

    std::vector<std::unique_ptr<GCalcColumnSource>> m_vCalcSources;
};

TEST_F(ZIDISourceRawIOTest, DelimitedReadStopsAfterTheDelimiterOrTheMaximum)
{
    ZIDISimulatedSource* pSource = ScriptedSource("ab\ncdef");
    std::array<char, 256> aBuffer{};
    unsigned long nCount = 0;
    // The delimiter is stored and counted: "ab" and the line feed make 3 bytes. The next read goes
    // on with "cdef" and stops at its maximum of 2, a full buffer that does not count as trouble.
    pSource->RUDRawBytesToDelimeterFromInterface(aBuffer.data(), '\n', &nCount, 256, 10);
    EXPECT_EQ(nCount, 3u);
    EXPECT_EQ(std::string(aBuffer.data(), nCount), "ab\n");
    pSource->RUDRawBytesToDelimeterFromInterface(aBuffer.data(), '\n', &nCount, 2, 10);
    EXPECT_EQ(std::string(aBuffer.data(), nCount), "cd") << "the maximum ends it";
    EXPECT_FALSE(Trouble(pSource));
    // With a maximum of 0 nothing can be stored although "ef" is still waiting, and an empty
    // result is reported as trouble.
    pSource->RUDRawBytesToDelimeterFromInterface(aBuffer.data(), '\n', &nCount, 0, 10);
    EXPECT_EQ(nCount, 0u);
    EXPECT_TRUE(Trouble(pSource)) << "nothing stored";
    // The reads above each passed a time-out of 10, which must apply to that read alone.
    EXPECT_EQ(pSource->GetDevice()->m_nReadTimeoutMs, 2000u) << "the device's own time-out is back";
}

TEST_F(ZIDISourceRawIOTest, SilentReadsAndTimedOutWritesReportTrouble)
{
    ZIDISimulatedSource* pSource = ScriptedSource("");
    std::array<char, 16> aBuffer{};
    // The count works both ways: it goes in as the number of bytes asked for and comes back as the
    // number read. Asking for 10 and getting none is trouble; asking for 0 is not.
    unsigned long nCount = 10;
    pSource->RUDRawBytesFromInterface(aBuffer.data(), &nCount, 16, 5);
    EXPECT_EQ(nCount, 0u);
    EXPECT_TRUE(Trouble(pSource));
    nCount = 0;
    pSource->RUDRawBytesFromInterface(aBuffer.data(), &nCount, 16, 5);
    EXPECT_FALSE(Trouble(pSource)) << "nothing was asked for";

    pSource->GetSimulatedDevice()->m_bWriteErrors = true;
    unsigned long nWrite = 2;
    EXPECT_EQ(pSource->RUDRawBytesToInterface(aBuffer.data(), &nWrite), -1);
    EXPECT_TRUE(Trouble(pSource));
    EXPECT_EQ(pSource->RUDCommandToInterface("xy", 50), -1);
    EXPECT_TRUE(Trouble(pSource));

    // Both the source's own flag and the device are closed. From here on calls must fail with -1
    // or give zero, without the trouble report that a time-out on an open device brings.
    pSource->m_bDeviceOpen = false;
    pSource->GetDevice()->Close();
    StTraceCapture trace;
    EXPECT_EQ(pSource->RUDRawBytesToInterface(aBuffer.data(), &nWrite), -1) << "nothing was sent";
    EXPECT_EQ(pSource->RUDCommandToInterface("xy", 0), -1);
    EXPECT_EQ(trace.Count(L"Write timeout?"), 0u) << "no time-out";
    nCount = 4;
    EXPECT_EQ(pSource->RUDRawBytesToDelimeterFromInterface(aBuffer.data(), '\n', &nCount, 16, 5), -1);
    // The count went in as 4 and must be set to 0 even though the read failed, or a caller would
    // take old buffer contents for data.
    EXPECT_EQ(nCount, 0u);
    EXPECT_EQ(pSource->RUDRawBytesAvailable(), 0);
    EXPECT_FALSE(Trouble(pSource)) << "a closed device fails quietly";
}

TEST_F(ZIDISourceRawIOTest, RemoteDataIsAskedForUntilTheDeviceKnows)
{
    ZIDISimulatedSource* pSource = AddSource();
    // Opening the device asked once already; the test asks afresh.
    pSource->m_bRemoteDataStatusKnown = false;
    pSource->m_nRemoteDataChecks = 0;
    pSource->m_bRemoteStatusAnswered = false;
    // The answer is already yes, but the device does not yet count as having answered. Both calls
    // must therefore return false, and each must ask again.
    pSource->m_bRemoteDataAnswer = true;
    EXPECT_FALSE(pSource->IsRemoteDataAvailable());
    EXPECT_FALSE(pSource->IsRemoteDataAvailable());
    EXPECT_EQ(pSource->m_nRemoteDataChecks, 2);
    pSource->m_bRemoteStatusAnswered = true;
    EXPECT_TRUE(pSource->IsRemoteDataAvailable());
    // The third check got an answer, so this fourth call returns the stored one and the number of
    // checks stays at 3.
    EXPECT_TRUE(pSource->IsRemoteDataAvailable());
    EXPECT_EQ(pSource->m_nRemoteDataChecks, 3) << "known from then on";

    ZIDISimulatedSource* pOffline = AddSource();
    pOffline->SetOffline();
    pOffline->m_bRemoteDataStatusKnown = false;
    pOffline->m_nRemoteDataChecks = 0;
    EXPECT_FALSE(pOffline->IsRemoteDataAvailable());
    EXPECT_EQ(pOffline->m_nRemoteDataChecks, 0) << "an offline source never asks";
}

TEST_F(ZIDISourceRawIOTest, RemoteColumnsArePrimarySensorsThenCalculatedColumnsOfThem)
{
    ZIDISimulatedSource* pSource = AddSource();
    pSource->m_nLastChannel = 3;
    pSource->m_bRemoteDataRaw = true;
    ZIDISensor* pFirst = AddSensor(pSource, 1);
    ZIDISensor* pSecond = AddSensor(pSource, 2);
    ZIDISensor* pNotRemote = AddSensor(pSource, 3);
    // Takes channel 3 out of the description although it lies within the source's channels and has
    // a column.
    pNotRemote->m_SensorRecord.UserRemoteSupported = false;
    pSecond->m_SensorRecord.ZeroAtCollection = true;
    pSecond->m_bIsTrigger = true;
    Record()->m_Trigger.m_fTriggerValue = 0.25;
    ZIDISimulatedSource* pOther = AddSource();
    ZIDISensor* pForeign = AddSensor(pOther, 1);
    GColumn* pSum = CalculatedColumn(L"\"A\"+\"B\"", {ColumnOf(pFirst)->GetID(), ColumnOf(pSecond)->GetID()});
    // One input belongs to the other source, so this column must not be listed. That leaves four
    // entries: time, two sensors and the sum.
    CalculatedColumn(L"\"A\"+\"F\"", {ColumnOf(pFirst)->GetID(), ColumnOf(pForeign)->GetID()});

    const std::vector<SRemoteColumnInfo> vInfo = pSource->GetRemoteColumnInformation();
    ASSERT_EQ(vInfo.size(), 4u);
    EXPECT_EQ(vInfo[0].m_sName, m_pTime->GetName());
    EXPECT_TRUE(vInfo[0].m_bTime && vInfo[0].m_bBase && !vInfo[0].m_bGraph);
    EXPECT_EQ(vInfo[1].m_sName, ColumnOf(pFirst)->GetName());
    EXPECT_EQ(vInfo[1].m_nCalibrationKind, kEquationLinear);
    EXPECT_EQ(vInfo[1].m_fSlope, 1.0) << "the raw device stores the calibration";
    EXPECT_TRUE(vInfo[1].m_bGraph && !vInfo[1].m_bBase);
    EXPECT_FALSE(vInfo[1].m_bZero);
    // Just the second sensor is zeroed at collection, and as the trigger sensor it is zeroed at
    // time zero. Its offset is the trigger value, 0.25; the first sensor must not be marked for
    // zeroing.
    EXPECT_TRUE(vInfo[2].m_bZero && vInfo[2].m_bZeroAtTimeZero);
    EXPECT_EQ(vInfo[2].m_fZeroOffset, 0.25);
    EXPECT_EQ(vInfo[3].m_sName, pSum->GetName());
    EXPECT_TRUE(vInfo[3].m_bCalculated);
    EXPECT_EQ(vInfo[3].m_sFormula, L"\"A\"+\"B\"");
    for (const SRemoteColumnInfo& info : vInfo)
        EXPECT_EQ(info.m_bFlag, Record()->m_bSampleAtTimeZero);
}

TEST_F(ZIDISourceRawIOTest, BuiltInSensorNameLooksUpTheChannelsAutoID)
{
    ZIDISimulatedSource* pSource = AddSource();
    // Channel 1 alone gets an auto-ID, so channel 2 stands for one that cannot be read. Both
    // expected names come from the sensor map, which keeps the test independent of the names
    // themselves.
    pSource->m_AutoIDs[1] = 2;
    EXPECT_EQ(pSource->GetBuiltInSensorIDNameFromChannelIndex(1),
              ZIDISensorMap::GetSensorIDNameFromAutoID(2, false));
    EXPECT_EQ(pSource->GetBuiltInSensorIDNameFromChannelIndex(2),
              ZIDISensorMap::GetSensorIDNameFromAutoID(-1, false))
        << "a channel the device cannot read looks up -1";
}
} // namespace
