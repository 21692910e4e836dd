/*
 * Drives the three kinds of one-channel USB device against a simulated unit on a fake USB stack.
 * One EKind picks both the device class and the product that is plugged in, so the two always
 * match. The fixture plugs the unit in first and then opens a device on that unit's port, which
 * lets a test prepare the unit before opening or change it afterwards. Results are checked from
 * both ends: what the device returns and what the unit received. Voltage conversion and period
 * rounding need no open device and run from tables of cases.
 */
#include "Transports/Hopper/GHopperDevice.h"
#include "Collection/GDeviceIO.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/Simulated/GSimulatedHopper.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"
#include "Transports/Hopper/GMonocleDevice.h"

#include <cmath>

namespace
{
// Port names print this without the leading zero, as 0x1200000 (USB), and the listing test expects
// that form.
constexpr uint32_t kLocation = 0x01200000;

enum EKind
{
    kInterface,
    kProbe,
    kDetector
};

// A kind other than the first two falls through to the motion detector, as it does in ProductOf,
// so a new kind has to be added to both.
std::unique_ptr<GHopperBaseDevice> MakeDevice(EKind eKind, GPortRef* pPort)
{
    switch (eKind)
    {
    case kInterface:
        return std::make_unique<GHopperDevice>(nullptr, pPort);
    case kProbe:
        return std::make_unique<GUSBDirectTempDevice>(nullptr, pPort);
    default:
        return std::make_unique<GMonocleDevice>(nullptr, pPort);
    }
}

uint32_t ProductOf(EKind eKind)
{
    return eKind == kInterface ? kHopperProductInterface
           : eKind == kProbe   ? kHopperProductTemperatureProbe
                               : kHopperProductMotionDetector;
}

// One simulated unit of a kind on the fake stack and its device, opened.
class HopperDeviceFixture : public TallyscopeTest
{
protected:
    void Plug(EKind eKind)
    {
        m_eKind = eKind;
        m_pUnit = std::make_unique<GSimulatedHopper>(m_Bus, ProductOf(eKind), kLocation);
    }
    void Open()
    {
        // The port comes from the unit, so Plug has to run first.
        GPortRef port = m_pUnit->PortRef();
        m_pDevice = MakeDevice(m_eKind, &port);
        ASSERT_EQ(m_pDevice->Open(&port), 0);
    }
    void Connect(EKind eKind)
    {
        Plug(eKind);
        Open();
    }
    void TearDown() override
    {
        m_pDevice.reset();
        m_pUnit.reset();
        TallyscopeTest::TearDown();
    }

    // Members are destroyed in reverse order, so the stack and the bus outlive the unit and the
    // device.
    GFakeUSBBackend m_Backend;
    ZipIOSimulatedBus m_Bus;
    EKind m_eKind = kInterface;
    std::unique_ptr<GSimulatedHopper> m_pUnit;
    std::unique_ptr<GHopperBaseDevice> m_pDevice;
};

struct SVoltsCase
{
    EKind eKind;
    int32_t nProbeType;
    int32_t nRaw;
    double fVolts;
};

class HopperVoltsTest : public ::testing::TestWithParam<SVoltsCase>
{
};

TEST_P(HopperVoltsTest, RawValuesBecomeVolts)
{
    GPortRef port(kPortTypeUSB, L"", L"", 0, 0, nullptr, 0);
    const auto pDevice = MakeDevice(GetParam().eKind, &port);
    EXPECT_NEAR(pDevice->ConvertToVoltage(GetParam().nRaw, GetParam().nProbeType, true), GetParam().fVolts,
                1e-9);
}

// The interface's type 3 spans 20 V over 65536 counts, so 32767 gives 32767 * 20 / 65536 =
// 9.999694824. Its type 2 spans 5 V upwards from -32768, so 0 gives 2.5. The probe uses that 5 V
// span even with type 3: (6553 + 32768) * 5 / 65536 = 2.999954224. The detector's 5000 gives
// 0.032, or 6.4e-6 a count.
INSTANTIATE_TEST_SUITE_P(
    Conversions, HopperVoltsTest,
    ::testing::Values(SVoltsCase{kInterface, 3, -32768, -10.0}, SVoltsCase{kInterface, 3, 32767, 9.999694824},
                      SVoltsCase{kInterface, 2, 0, 2.5}, SVoltsCase{kInterface, 2, -32768, 0.0},
                      SVoltsCase{kProbe, 3, 6553, 2.999954224}, SVoltsCase{kDetector, 0, 5000, 0.032}));

struct SPeriodCase
{
    EKind eKind;
    double fAsked;
    double fLegal;
};

class HopperPeriodTest : public ::testing::TestWithParam<SPeriodCase>
{
};

TEST_P(HopperPeriodTest, PeriodsBecomeWholeTicksWithinTheLimits)
{
    GPortRef port(kPortTypeUSB, L"", L"", 0, 0, nullptr, 0);
    const auto pDevice = MakeDevice(GetParam().eKind, &port);
    EXPECT_NEAR(pDevice->CalculateNearestLegalMeasurementPeriod(GetParam().fAsked, 1), GetParam().fLegal,
                1e-12);
}

// The interface works in 1 ms ticks from 5 to 65535, and 12.5 ticks go up to 13. The probe's tick
// is 0.000128 s: 1.0 s is 7812.5 ticks, taken as 7813, which is 1.000064 s. Its limits are 3906
// ticks (0.499968 s) and 16777215 ticks (2147.48352 s). The detector rounds 23.4 ms to 23 and goes
// no lower than 20.
INSTANTIATE_TEST_SUITE_P(
    Periods, HopperPeriodTest,
    ::testing::Values(SPeriodCase{kInterface, 0.0001, 0.005}, SPeriodCase{kInterface, 0.0024, 0.005},
                      SPeriodCase{kInterface, 0.0125, 0.013}, SPeriodCase{kInterface, 100, 65.535},
                      SPeriodCase{kInterface, 70, 65.535}, SPeriodCase{kProbe, 1.0, 1.000064},
                      SPeriodCase{kProbe, 0.1, 0.499968}, SPeriodCase{kProbe, 1e9, 2147.48352},
                      SPeriodCase{kDetector, 0.01, 0.02}, SPeriodCase{kDetector, 0.0234, 0.023}));

TEST_F(HopperDeviceFixture, CommandsReachTheUnitAndResponsesFitTheBuffer)
{
    Connect(kInterface);
    const uint8_t led[2] = {0x80, 0x10};
    EXPECT_EQ(m_pDevice->SendCmdAndGetResponse(kHopperCmdSetLED, led, 2, nullptr, nullptr, 1000, nullptr), 0);
    EXPECT_EQ(m_pUnit->Unit().LED(), (std::array<uint8_t, 2>{0x80, 0x10}));
    uint8_t status[5] = {};
    // The length goes in as the room offered and comes back as the bytes given. Offering 3 of the
    // 5 bytes lets status[3] show that nothing was written past them.
    uint32_t nLength = 3;
    EXPECT_EQ(
        m_pDevice->SendCmdAndGetResponse(kHopperCmdGetStatus, nullptr, 0, status, &nLength, 1000, nullptr),
        0);
    EXPECT_EQ(nLength, 3u);
    EXPECT_EQ(status[3], 0);
    // Sending and receiving can also be done apart: GetNextResponse then reports which command was
    // answered and whether with an error.
    EXPECT_EQ(m_pDevice->SendCmd(kHopperCmdGetDeviceID, nullptr, 0), 0);
    uint8_t id[6] = {};
    nLength = 6;
    uint8_t nCmd = 0;
    // Starts as true, so that the check below proves the call cleared it.
    bool bError = true;
    EXPECT_EQ(m_pDevice->GetNextResponse(id, &nLength, &nCmd, &bError, 1000), 0);
    EXPECT_EQ(nLength, 6u);
    EXPECT_EQ(nCmd, kHopperCmdGetDeviceID);
    EXPECT_FALSE(bError);
    EXPECT_EQ(id[0], 0x10);
}

TEST_F(HopperDeviceFixture, ABabblingUnitNeverWritesBeyondTheBuffer)
{
    Connect(kInterface);
    m_pUnit->Unit().SetFault(ZipIOSimulatedUnit::kFaultBabbling);
    std::array<uint8_t, 8> buffer = {};
    buffer.fill(0x11);
    // The device is told of 5 of the 8 bytes, so buffer[5] must keep its fill value.
    uint32_t nLength = 5;
    EXPECT_EQ(m_pDevice->SendCmdAndGetResponse(kHopperCmdGetStatus, nullptr, 0, buffer.data(), &nLength, 1000,
                                               nullptr),
              0);
    EXPECT_EQ(nLength, 5u);
    EXPECT_EQ(buffer[5], 0x11);
}

TEST_F(HopperDeviceFixture, AFailedCommandOfAStartedDeviceReinitialisesAndStartsAgainYetFails)
{
    Connect(kInterface);
    EXPECT_EQ(m_pDevice->SendCmdAndGetResponse(kHopperCmdStart, nullptr, 0, nullptr, nullptr, 1000, nullptr),
              0);
    EXPECT_TRUE(m_pDevice->WasStartSent());
    EXPECT_EQ(m_pDevice->SendCmdAndGetResponse(20, nullptr, 0, nullptr, nullptr, 1000, nullptr), -1);
    // 24 is the start and 20 the command that fails. The device then sends 26 and the start again
    // by itself, but does not repeat 20, so the caller still gets -1.
    EXPECT_EQ(m_pUnit->Unit().CommandsReceived(), (std::vector<uint8_t>{24, 20, 26, 24}));
    EXPECT_EQ(m_pDevice->SendCmdAndGetResponse(50, nullptr, 0, nullptr, nullptr, 1000, nullptr), -1);
    // The second failure adds one command, not three: the recovery is not run again.
    EXPECT_EQ(m_pUnit->Unit().CommandsReceived().size(), 5u);
    EXPECT_TRUE(m_pDevice->WasStartSent());
}

TEST_F(HopperDeviceFixture, TheQueueFillsAtThePeriodAndTheLastValueIsKept)
{
    Connect(kInterface);
    m_pUnit->Unit().SetSignal([](uint64_t n) { return static_cast<int32_t>(100 + n); });
    EXPECT_EQ(m_pDevice->SetMeasurementPeriod(0.01, 1, 1000), 0);
    EXPECT_NEAR(m_pDevice->GetMeasurementPeriod(1, 1000), 0.01, 1e-12);
    // A count of -1 asks for everything queued, which is nothing before the start.
    EXPECT_TRUE(m_pDevice->ReadRawMeasurements(-1).empty());
    EXPECT_EQ(m_pDevice->GetLastRawMeasurement(), 0);
    EXPECT_EQ(m_pDevice->SendCmdAndGetResponse(kHopperCmdStart, nullptr, 0, nullptr, nullptr, 1000, nullptr),
              0);
    const uint32_t nStartStamp = m_pDevice->GetLastRawMeasurementTimeMs();
    // At 10 ms a measurement, 55 ms gives those at 10, 20, 30, 40 and 50 ms, with the values 100
    // to 104.
    m_pUnit->AdvanceMs(55);
    EXPECT_EQ(m_pDevice->MeasurementsAvailable(), 5);
    EXPECT_EQ(m_pDevice->ReadRawMeasurements(3), (std::vector<int32_t>{100, 101, 102}));
    EXPECT_EQ(m_pDevice->GetLastRawMeasurement(), 102);
    EXPECT_GE(m_pDevice->GetLastRawMeasurementTimeMs(), nStartStamp);
    // This runs the queue to its end and returns the newest value, passing over 103.
    EXPECT_EQ(m_pDevice->GetLatestRawMeasurement(), 104);
    EXPECT_EQ(m_pDevice->MeasurementsAvailable(), 0);
    // Fills the queue again, so that the clearing has something to remove.
    m_pUnit->AdvanceMs(20);
    EXPECT_EQ(m_pDevice->OSClearMeasurementPacketQueue(), 0);
    EXPECT_EQ(m_pDevice->MeasurementsAvailable(), 0);
}

TEST_F(HopperDeviceFixture, TheDetectorKeepsItsLastValueButNotItsArrival)
{
    Connect(kDetector);
    // 20 ms is the detector's shortest period, so the 45 ms below give two measurements.
    m_pDevice->SetMeasurementPeriod(0.02, 1, 1000);
    m_pDevice->SendCmdAndGetResponse(kHopperCmdStart, nullptr, 0, nullptr, nullptr, 1000, nullptr);
    const uint32_t nStamp = m_pDevice->GetLastRawMeasurementTimeMs();
    m_pUnit->AdvanceMs(45);
    EXPECT_EQ(m_pDevice->ReadRawMeasurements(-1).size(), 2u);
    EXPECT_EQ(m_pDevice->GetLastRawMeasurement(), 1);
    // The stamp is unchanged after two reads, so for a detector it cannot tell how fresh the last
    // value is.
    EXPECT_EQ(m_pDevice->GetLastRawMeasurementTimeMs(), nStamp);
    uint8_t buffer[128];
    EXPECT_EQ(m_pDevice->ReadSensorDDSMemory(buffer, 0, 128, 1000, nullptr), -1);
}

struct SMemoryCase
{
    EKind eKind;
    uint32_t nBytes;
    int64_t nResult;
};

class HopperMemoryTest : public HopperDeviceFixture, public ::testing::WithParamInterface<SMemoryCase>
{
};

TEST_P(HopperMemoryTest, OnlyWholeRecordsAreReadAndWritten)
{
    // Plugging and opening are separate here so that the unit holds its record before the device
    // opens.
    Plug(GetParam().eKind);
    std::array<uint8_t, 128> record = {};
    // Neighbouring bytes differ, so a shifted read would show. Values wrap past 255: index 86
    // gives 258, stored as 2.
    for (size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<uint8_t>(i * 3);
    m_pUnit->Unit().SetRecord(record);
    Open();
    std::array<uint8_t, 128> read = {};
    EXPECT_EQ(m_pDevice->ReadSensorDDSMemory(read.data(), 0, GetParam().nBytes, 1000, nullptr),
              GetParam().nResult);
    std::array<uint8_t, 128> written = {};
    written.fill(7);
    EXPECT_EQ(m_pDevice->WriteSensorDDSMemory(written.data(), 0, GetParam().nBytes, 500, nullptr),
              GetParam().nResult);
    if (GetParam().nResult == 0)
    {
        EXPECT_EQ(read, record);
        EXPECT_EQ(m_pUnit->Unit().Record(), written);
    }
    else
    {
        // A refused write must leave none of its 7s in the record.
        EXPECT_EQ(m_pUnit->Unit().Record(), record);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, HopperMemoryTest,
                         ::testing::Values(SMemoryCase{kInterface, 128, 0}, SMemoryCase{kProbe, 128, 0},
                                           SMemoryCase{kInterface, 64, -1}, SMemoryCase{kDetector, 128, -1}));

TEST_F(HopperDeviceFixture, AVanishedUnitFailsEveryCallWithoutHarm)
{
    Connect(kInterface);
    m_pUnit->Unplug();
    EXPECT_EQ(
        m_pDevice->SendCmdAndGetResponse(kHopperCmdGetStatus, nullptr, 0, nullptr, nullptr, 1000, nullptr),
        -1);
    EXPECT_EQ(m_pDevice->SendCmd(kHopperCmdStop, nullptr, 0), -1);
    // The queue calls carry no error code, so a lost unit looks the same as an empty queue.
    EXPECT_TRUE(m_pDevice->ReadRawMeasurements(-1).empty());
    EXPECT_EQ(m_pDevice->MeasurementsAvailable(), 0);
    uint8_t buffer[128];
    EXPECT_EQ(m_pDevice->ReadSensorDDSMemory(buffer, 0, 128, 1000, nullptr), -1);
    EXPECT_EQ(m_pDevice->SetMeasurementPeriod(0.1, 1, 1000), -1);
    EXPECT_EQ(m_pDevice->Close(), 0);
}

TEST_F(HopperDeviceFixture, AttachedUnitsAreListedByPortNameAndOthersDoNotOpen)
{
    Connect(kInterface);
    // The same product at a second location, so only the port name tells the two apart.
    GSimulatedHopper second(m_Bus, kHopperProductInterface, 0x01300000);
    EXPECT_EQ(GHopperBaseDevice::OSGetAvailableDevicesOfType(GDeviceIO::GetMakerUSBVendorID(),
                                                             kHopperProductInterface),
              (std::vector<cppstring>{L"0x1200000 (USB)", L"0x1300000 (USB)"}));
    EXPECT_TRUE(GHopperBaseDevice::OSGetAvailableDevicesOfType(GDeviceIO::GetMakerUSBVendorID(), 9).empty());

    // A port on the stack with no unit behind it, and a name that is no attached device.
    m_Backend.Plug(
        GFakeUSBBackend::Device(GDeviceIO::GetMakerUSBVendorID(), kHopperProductInterface, 0x01400000, true));
    for (const wchar_t* pName : {L"0x1400000 (USB)", L"0x1500000 (USB)", L"COM1"})
    {
        GPortRef port(kPortTypeUSB, pName, pName, GDeviceIO::GetMakerUSBVendorID(), kHopperProductInterface,
                      nullptr, 0);
        // A bad port does not show at construction; Open reports it with a nonzero result.
        GHopperDevice device(nullptr, &port);
        EXPECT_NE(device.Open(&port), 0) << pName;
    }
}
} // namespace
