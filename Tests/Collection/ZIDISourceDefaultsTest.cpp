/*
 * Pins down what a source answers before anything is configured, and how a fixed sensor or the
 * port type changes those answers. The plain base class is used for the defaults, including one
 * call that ends the process with code 1 and is therefore run as an exit test. The other tests use
 * a simulated source, with the port cases fed in as parameters.
 */
#include "Collection/ZIDISource.h"
#include "Support/Simulated/ZIDISimulatedSource.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

namespace
{
class ZIDISourceDefaultsTest : public TallyscopeTest
{
};

TEST_F(ZIDISourceDefaultsTest, ANewSourceHoldsItsFieldDefaults)
{
    ZIDISource source(kStdObjectTypeSourceRUDTrekpad, nullptr);
    EXPECT_TRUE(source.m_bEWELiveValuesEnabled);
    EXPECT_TRUE(source.m_bLiveReadoutsToColumns);
    EXPECT_EQ(source.m_PortRef.m_ePortType, kPortTypeNone);
    EXPECT_EQ(source.m_AnalogOut.m_nWaveform, 0);
    EXPECT_EQ(source.m_AnalogOut.m_fFrequency, 1.0);
    EXPECT_EQ(source.m_AnalogOut.m_fAmplitude, 2.0);
    EXPECT_EQ(source.m_fFirmwareVersion, -1.0);
    EXPECT_NE(source.m_hAutoIDValuesCopyMutex, nullptr);
    EXPECT_EQ(source.RUDGetFirstCollectHandlerPtr(), nullptr);
    // The base class accepts a null record here and reports no problem.
    EXPECT_EQ(source.CheckConfigForCollect(nullptr, true), L"");
    EXPECT_EQ(source.GetMaxNRTPoints(), -1);
    EXPECT_FALSE(source.IsDeltaTForceNRT(0.001));
    EXPECT_TRUE(source.CanSourceBeCalibrated());
    EXPECT_EQ(source.GetFirmwareVersionDivisor(), 100000.0);
    EXPECT_EQ(source.GetDelayedRemoteRetreivalOptions(), 1);
    EXPECT_TRUE(source.IsChannelIndexAnalog(3));
    EXPECT_EQ(source.GetDigitalIndexFromChannelIndex(3), -1);
    // The family supplies the device's sampling.
    EXPECT_EXIT(source.GetStartCollectionSynchDelayMs(), testing::ExitedWithCode(1), "");
}

TEST_F(ZIDISourceDefaultsTest, AFixedSensorMakesEveryChannelBuiltIn)
{
    ZIDISimulatedSource source;
    EXPECT_TRUE(source.IsUserChooseSensorOK());
    EXPECT_FALSE(source.IsChannelBuiltIn(1));
    // The ID alone flips both answers: the user may no longer choose a sensor, and the channel
    // counts as built in.
    source.m_sFixedSensorID = L"TMP";
    EXPECT_FALSE(source.IsUserChooseSensorOK());
    EXPECT_TRUE(source.IsChannelBuiltIn(1));
}

struct SPortCase
{
    EPortType ePortType;
    bool bGoodDescription;
    bool bSerialForAutoOpen;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SPortCase; without it, a failing parameter would be printed as raw bytes.
void PrintTo(const SPortCase& c, std::ostream* pOut)
{
    *pOut << "port type " << c.ePortType;
}

class PortDescriptionTest : public ZIDISourceDefaultsTest, public testing::WithParamInterface<SPortCase>
{
};

TEST_P(PortDescriptionTest, OnlyPortsThatNameThemselvesAreGood)
{
    ZIDISimulatedSource source;
    source.m_PortRef.m_ePortType = GetParam().ePortType;
    // Each case gets the same location, so differing answers come from the port type alone. The
    // device ID is this location whatever the type.
    source.m_PortRef.m_sLocation = L"/dev/ttyS0";
    EXPECT_EQ(source.IsGoodPortDescription(), GetParam().bGoodDescription);
    EXPECT_EQ(source.IsTreatAsSerialForAutoOpen(), GetParam().bSerialForAutoOpen);
    EXPECT_EQ(source.GetDeviceID(), L"/dev/ttyS0");
}

// Bluetooth keeps the two answers apart: its description is good, yet it is not treated as serial.
INSTANTIATE_TEST_SUITE_P(Ports, PortDescriptionTest,
                         testing::Values(SPortCase{kPortTypeNone, false, false},
                                         SPortCase{kPortTypeSerial, true, true},
                                         SPortCase{kPortTypeUSB, false, false},
                                         SPortCase{kPortTypeBluetooth, true, false}));
} // namespace
