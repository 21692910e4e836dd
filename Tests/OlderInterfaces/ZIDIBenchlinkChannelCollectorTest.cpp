// One digital channel's collector over sensors from the catalogue on an unconnected source.
#include "OlderInterfaces/Benchlink/ZIDIBenchlinkChannelCollector.h"
#include "Collection/ZIDICollectHandler.h"
#include "OlderInterfaces/BenchlinkUnitFixture.h"
#include "Sensors/ZIDIDataCalibration.h"

#include <cmath>

namespace
{
// Gives each test a source without a connection, sensors placed on its channels, and the value and
// time columns a collector writes to.
class BenchlinkCollectorTest : public BenchlinkUnitTest
{
protected:
    // The first call creates the source and registers it with the server; later calls place
    // further sensors on the same one. A nonzero nOp overwrites the operation in the sensor's
    // calibration, and zero leaves the catalogue's. The result can be null, so tests that use it
    // directly check it.
    ZIDISensor* Sensor(uint64_t nChannel, const wchar_t* pIDName, int32_t nOp = 0)
    {
        if (m_pSource == nullptr)
        {
            auto* pServer =
                dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
            m_pSource = new ZIDIBenchlinkSource(nullptr);
            pServer->AddNewSource(m_pSource);
            m_pSource->m_PortRef.m_ePortType = kPortTypeSerial;
        }
        EXPECT_TRUE(ZIDIInterface::DragSensorToChannel(m_pSource->GetID(), nChannel, pIDName));
        ZIDISensor* pSensor = SensorOn(m_pSource, nChannel);
        if (pSensor != nullptr && pSensor->GetCalibration() != nullptr && nOp != 0)
            pSensor->GetCalibration()->GetCalibrationRecord().BenchlinkOp = nOp;
        return pSensor;
    }
    // Points the collector at the fixture's columns, which it uses by address, and resets it once
    // the columns and sensor are in place. Without a sensor the channel falls back to 5. bSecond
    // is handed on to the reset and changes where drop counting starts.
    void Point(ZIDIBenchlinkChannelCollector& collector, ZIDISensor* pSensor, bool bSecond = false)
    {
        m_Values.m_nChannelIndex = static_cast<int64_t>(pSensor != nullptr ? pSensor->m_nChannelIndex : 5);
        collector.m_pValueData = &m_Values;
        collector.m_pTimeData = &m_Times;
        collector.SetSensor(pSensor);
        collector.ResetForCollect(true, bSecond, false);
    }
    ZIDIBenchlinkSource* m_pSource = nullptr;
    SSharedData m_Values;
    SSharedData m_Times;
};

struct SGateCase
{
    const char* pName;
    bool bPendulum;
    bool bMotionTiming;
    std::vector<double> vTimes;
    std::vector<double> vGates;
};

class BenchlinkGateTest : public BenchlinkCollectorTest, public testing::WithParamInterface<SGateCase>
{
};

// The input is 1, 0, 0, 1 at times 1 to 4. The repeated 0 at time 3 is no change and disappears,
// and the gate value is the inverse of the state, which leaves 0, 1, 0 at times 1, 2 and 4.
TEST_P(BenchlinkGateTest, OnlyStateChangesAreEvents)
{
    ZIDIBenchlinkChannelCollector collector;
    Point(collector, Sensor(5, L"QPG"));
    collector.m_bPendulum = GetParam().bPendulum;
    collector.m_bMotionTiming = GetParam().bMotionTiming;
    std::vector<double> vStates = {1, 0, 0, 1};
    std::vector<double> vTimes = {1, 2, 3, 4};
    collector.ProcessPGCalib(&vStates, &vTimes);
    EXPECT_EQ(vTimes, GetParam().vTimes);
    EXPECT_EQ(vStates, GetParam().vGates);
}

// The pendulum case also loses the first event. Motion timing keeps all three but counts time from
// the first: 1, 2, 4 become 0, 1, 3.
INSTANTIATE_TEST_SUITE_P(Gates, BenchlinkGateTest,
                         testing::Values(SGateCase{"Photogate", false, false, {1, 2, 4}, {0, 1, 0}},
                                         SGateCase{"Pendulum", true, false, {2, 4}, {1, 0}},
                                         SGateCase{"MotionTiming", false, true, {0, 1, 3}, {0, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(BenchlinkCollectorTest, ANaNTimeOrAStateThatIsNoStateIsNoEventAndIsRemembered)
{
    ZIDIBenchlinkChannelCollector collector;
    Point(collector, Sensor(5, L"QPG"));
    collector.ApplyPhotogateEventOffset(-0.0058);
    // Just the second pair is usable: the first has no time, and NaN, -1 and 1e30 are neither 0
    // nor 1. Its time is shifted by the offset, from 2 to 1.9942.
    std::vector<double> vStates = {1, 0, std::nan(""), -1, 1e30};
    std::vector<double> vTimes = {std::nan(""), 2, 3, 4, 5};
    collector.ProcessPGCalib(&vStates, &vTimes);
    EXPECT_TRUE(collector.m_bBadTime);
    ASSERT_EQ(vTimes.size(), 1u);
    EXPECT_DOUBLE_EQ(vTimes[0], 2 - 0.0058);
}

TEST_F(BenchlinkCollectorTest, DropsAreCountedFromWhereTheColumnLeftOff)
{
    ZIDISensor* pSensor = Sensor(5, L"QDC", 1008);
    ASSERT_NE(pSensor, nullptr);
    for (const bool bSecond : {false, true})
    {
        ZIDIBenchlinkChannelCollector collector;
        Point(collector, pSensor, bSecond);
        // Eight alternating states hold four drops, and 40 were counted before. The values
        // continue at 42 to 45 normally and at 41 to 44 when bSecond is set. The calibrated counts
        // replace the states in place.
        collector.SetNumDigitalEvents(40);
        std::vector<double> vStates = {0, 1, 0, 1, 0, 1, 0, 1};
        std::vector<double> vTimes = {1, 2, 3, 4, 5, 6, 7, 8};
        EXPECT_EQ(collector.SavePoints(false, &vStates, &vTimes), 4u);
        const double fFirst = bSecond ? 41 : 42;
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(vStates[i], pSensor->CalibrateData(fFirst + static_cast<double>(i))) << bSecond;
    }
}

TEST_F(BenchlinkCollectorTest, AnEncoderCartInCrashModeBlanksAllButEveryThirdValue)
{
    ZIDISensor* pSensor = Sensor(5, L"ENC");
    ASSERT_NE(pSensor, nullptr);
    ZIDIBenchlinkChannelCollector collector;
    Point(collector, pSensor);
    // With a window of 3, the values at indexes 2 and 5 survive and the others become 65535, which
    // the calibration turns into NaN.
    collector.SetEncoderCartCrashModeWindow(3, true);
    std::vector<double> vValues = {1, 2, 3, 4, 5, 6};
    collector.ProcessSimpleCalib(&vValues);
    const std::vector<double> vRaw = {65535, 65535, 3, 65535, 65535, 6};
    ASSERT_EQ(vValues.size(), vRaw.size());
    // The rotary calibration counts from its first reading; a fresh sensor gives the same answers.
    ZIDIBenchlinkChannelCollector reference;
    ZIDISensor* pReference = Sensor(6, L"ENC");
    Point(reference, pReference);
    // The reference must be fed the same sequence, blanks included, because the result depends on
    // the readings before it.
    for (std::size_t i = 0; i < vRaw.size(); ++i)
    {
        const double fExpected = pReference->CalibrateData(vRaw[i]);
        if (vRaw[i] == 65535)
            EXPECT_TRUE(std::isnan(vValues[i]) && std::isnan(fExpected)) << i << " is blanked";
        else
            EXPECT_DOUBLE_EQ(vValues[i], fExpected) << i;
    }
}

TEST_F(BenchlinkCollectorTest, AStateOnlySaveOfAPhotogateKeepsItsLastState)
{
    ZIDIBenchlinkChannelCollector collector;
    Point(collector, Sensor(5, L"QPG"));
    std::vector<double> vStates = {1, 0};
    std::vector<double> vTimes = {1, 2};
    EXPECT_EQ(collector.SavePoints(true, &vStates, &vTimes), 0u);
    // No points are reported, but the column holds the gate value of the last state: 0 is inverted
    // to 1.
    EXPECT_EQ(m_Values.m_vValues, std::vector<double>{1.0});
    // A disabled collector saves nothing and also empties the caller's vectors.
    collector.m_bDisabled = true;
    EXPECT_EQ(collector.SavePoints(false, &vStates, &vTimes), 0u);
    EXPECT_TRUE(vStates.empty());
}
} // namespace
