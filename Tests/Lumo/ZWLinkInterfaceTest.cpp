// The wireless link on the simulated radio: its adverts, the plugged sensor's identity and memory as
// sensors go in and out, the conversion to volts and the records it writes.
#include "Lumo/ZipWireless/ZWLinkInterface.h"

#include "Lumo/LumoIdentifiers.h"
#include "LumoDeviceFixture.h"
#include "Platform/Lumo/BLEPeripheralLinux.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using Device = StSimulatedWirelessDevice;
using Msg = Lumo::HWInterfaceClientProtocol::InterfaceMsg;

// Catalogue sensors: one 10 V sensor without memory, one 5 V sensor with it.
constexpr uint16_t kTenVoltSensor = 2;
constexpr uint16_t kSensorWithMemory = 20;
// A second number with memory lets a test change from one such sensor to another, where contents
// kept from the first would pass for the second's.
constexpr uint16_t kOtherSensorWithMemory = 26;

// Byte 1 carries the sensor number, the field read back as SensorNumber, and the rest is filler.
// Just the low byte of the number is stored, enough for the 20 and 26 used here. The length check
// lets a caller ask for a memory too short to hold it.
std::vector<uint8_t> Memory(uint16_t nAutoID, size_t nLength = 128)
{
    std::vector<uint8_t> v(nLength, 0x11);
    if (nLength > 1)
        v[1] = static_cast<uint8_t>(nAutoID);
    return v;
}

class ZWLinkInterfaceTest : public LumoDeviceFixture
{
protected:
    void SetUp() override
    {
        LumoDeviceFixture::SetUp();
        Connections()->m_factories.insert(Lumo::ZWLinkInterface::Factory());
    }
    // Paired with that sensor plugged in.
    std::shared_ptr<Lumo::ZWLinkInterface> PairedWith(uint16_t nAutoID, std::vector<uint8_t> vMemory)
    {
        // Product number, sensor number and memory are set to agree, and all before Pair, since
        // connecting reads them. The sensor number is two bytes, low byte first, with the high
        // byte fixed at 0, so this helper suits numbers up to 255.
        m_Link.m_nProduct = nAutoID;
        m_Link.At(Lumo::kZWLinkSensorIDCharacteristic).m_vValue = {static_cast<uint8_t>(nAutoID), 0};
        m_Link.At(Lumo::kZWLinkDDSDataCharacteristic).m_vValue = std::move(vMemory);
        m_pPairing = Pair(m_Link);
        return std::dynamic_pointer_cast<Lumo::ZWLinkInterface>(m_pPairing->m_pInterface);
    }
    // The 10 ms let the change notification and the memory read that follows it finish, so a test
    // can check the result straight after this call.
    void Plug(uint16_t nAutoID, std::vector<uint8_t> vMemory)
    {
        m_Link.PlugSensor(nAutoID, std::move(vMemory));
        m_Clock.AdvanceBy(10);
    }
    Device m_Link{m_Radio, Device::kLink, L"ble-l", L"Link 4"};
    std::shared_ptr<SPairing> m_pPairing;
};

TEST_F(ZWLinkInterfaceTest, ThePluggedSensorsMemoryIsReadAtConnectionAndOnEveryChange)
{
    const auto pLink = PairedWith(kSensorWithMemory, Memory(kSensorWithMemory));
    ASSERT_NE(pLink, nullptr);
    EXPECT_EQ(pLink->m_channelSensorIDs.at(1), kSensorWithMemory);
    ASSERT_TRUE(pLink->SupportsDDSRead(1));
    EXPECT_EQ(pLink->GetDDS(1).SensorNumber, kSensorWithMemory);
    EXPECT_TRUE(pLink->ReportsRawVoltages());
    // The 128 in the last seek record is the length of the whole memory.
    EXPECT_EQ(WritesTo(Lumo::kZWLinkDDSSeekCharacteristic).back(), (std::vector<uint8_t>{0, 0, 128, 0}));

    // Attached after the pairing, so the messages counted below come from the sensor changes
    // alone.
    RecordingInterfaceClient client(pLink);
    Plug(kTenVoltSensor, {});
    EXPECT_EQ(pLink->m_channelSensorIDs.at(1), kTenVoltSensor);
    EXPECT_FALSE(pLink->SupportsDDSRead(1)) << "a sensor without memory keeps none of the last one's";
    EXPECT_EQ(pLink->WriteEnableRec(), 2);
    Plug(0, {});
    // With nothing plugged the channel's entry is removed and not set to 0, so code must look the
    // key up before using at(1), which throws when it is missing.
    EXPECT_EQ(pLink->m_channelSensorIDs.count(1), 0u);
    EXPECT_EQ(pLink->WriteEnableRec(), 1);
    Plug(kSensorWithMemory, Memory(kSensorWithMemory));
    EXPECT_TRUE(pLink->SupportsDDSRead(1));
    Plug(323, {});
    EXPECT_EQ(pLink->m_channelSensorIDs.count(1), 0u) << "323 means no sensor, like 0";
    // One message for each of the four changes: sensor 2, none, sensor 20, and 323. A sensor with
    // memory is told once, not a second time when its memory has been read.
    EXPECT_EQ(client.m_vMessages, std::vector<Msg>(4, Msg::kInterfaceMsgConfigurationChanged));
    EXPECT_TRUE(client.m_vFaults.empty());

    // Both values begin with 20, a real sensor number, and nothing is plugged at this point.
    // Taking the first byte without checking the length would make a sensor appear.
    for (const std::vector<uint8_t>& vOdd : {std::vector<uint8_t>{20}, std::vector<uint8_t>{20, 0, 0}})
        m_Radio.Notify(L"ble-l", Lumo::kZWLinkSensorIDCharacteristic, vOdd);
    m_Clock.RunDue();
    EXPECT_EQ(client.m_vMessages.size(), 4u) << "a value of 1 or 3 bytes changes nothing";
    EXPECT_EQ(pLink->m_channelSensorIDs.count(1), 0u);
}

// Either the read itself fails or it succeeds with a memory of the wrong length. The first gives
// code 6, the second code 10, whether one byte is missing or one too many.
struct SMemoryFault
{
    const char* pName;
    bool bFailRead;
    size_t nLength;
    int nCode;
    friend void PrintTo(const SMemoryFault& c, std::ostream* pOut) { *pOut << c.pName; }
};

class ZWLinkMemoryFaultTest : public ZWLinkInterfaceTest, public testing::WithParamInterface<SMemoryFault>
{
};

TEST_P(ZWLinkMemoryFaultTest, AFailedMemoryReadLeavesNoMemoryAndIsToldOnce)
{
    const SMemoryFault& c = GetParam();
    // The link starts out with good memory from another sensor, so there is something stale that
    // could be left behind when the next read goes wrong.
    const auto pLink = PairedWith(kSensorWithMemory, Memory(kSensorWithMemory));
    ASSERT_NE(pLink, nullptr);
    RecordingInterfaceClient client(pLink);
    // Switched on after the pairing, because a memory read that fails while connecting would fail
    // the connection itself.
    if (c.bFailRead)
        m_Radio.m_FailReadsOf.insert(Lumo::kZWLinkDDSDataCharacteristic);
    Plug(kOtherSensorWithMemory, Memory(kOtherSensorWithMemory, c.nLength));
    ASSERT_EQ(client.m_vFaults.size(), 1u) << c.pName;
    EXPECT_EQ(client.m_vFaults[0].code, c.nCode) << c.pName;
    EXPECT_FALSE(pLink->SupportsDDSRead(1)) << c.pName << ": no zeros passing for the new sensor's memory";

    // The same fault while connecting fails the connection with its code.
    Device other(m_Radio, Device::kLink, L"ble-m", L"Link 5");
    other.m_nProduct = kSensorWithMemory;
    other.At(Lumo::kZWLinkSensorIDCharacteristic).m_vValue = {kSensorWithMemory, 0};
    // The radio fails reads by characteristic, so in the failing-read row the setting made above
    // hits this second link as well. In the other rows the wrong length does it.
    other.At(Lumo::kZWLinkDDSDataCharacteristic).m_vValue = Memory(kSensorWithMemory, c.nLength);
    const auto pPairing = Pair(other);
    ASSERT_EQ(pPairing->m_nAnswers, 1) << c.pName;
    EXPECT_EQ(pPairing->m_Result.code, c.nCode) << c.pName;
}

INSTANTIATE_TEST_SUITE_P(Faults, ZWLinkMemoryFaultTest,
                         testing::Values(SMemoryFault{"read fails", true, 128, 6},
                                         SMemoryFault{"127 bytes", false, 127, 10},
                                         SMemoryFault{"129 bytes", false, 129, 10}),
                         [](const auto& info)
                         {
                             std::string s = info.param.pName;
                             for (char& ch : s)
                                 if (ch == ' ')
                                     ch = '_';
                             return s;
                         });

TEST_F(ZWLinkInterfaceTest, TheWrongSizeFaultCarriesItsOwnText)
{
    const auto pLink = PairedWith(kSensorWithMemory, Memory(kSensorWithMemory));
    ASSERT_NE(pLink, nullptr);
    RecordingInterfaceClient client(pLink);
    // The same sensor number as before, now with a short memory. The fault shows that the memory
    // is read anew even when the number has not changed.
    Plug(kSensorWithMemory, Memory(kSensorWithMemory, 127));
    ASSERT_EQ(client.m_vFaults.size(), 1u);
    EXPECT_EQ(client.m_vFaults[0].message, L"DDS characteristic wrong value size.");
}

TEST_F(ZWLinkInterfaceTest, VoltsFollowThePluggedSensorsInputRange)
{
    const auto pLink = PairedWith(kTenVoltSensor, {});
    ASSERT_NE(pLink, nullptr);
    EXPECT_FALSE(pLink->SupportsDDSRead(1));
    struct SRow
    {
        int16_t nRaw;
        double fTenVolt;
        double fOther;
    };
    // Each row holds the raw value, then the millivolts for a 10 V sensor and for any other. The
    // 10 V range is centred on 16384, about (raw - 16384) x 0.6535, so 0 gives -10707.1. The 5 V
    // range starts at zero, about raw x 0.1565, so 16384 gives 2563.9.
    const SRow rows[] = {{16384, 0.0, 2563.9}, {32767, 10706.5, 5127.5}, {0, -10707.1, 0.0}};
    for (const SRow& row : rows)
        EXPECT_NEAR(pLink->ConvertADCStepsToMillivolts(1, row.nRaw), row.fTenVolt, 0.1) << row.nRaw;
    Plug(kSensorWithMemory, Memory(kSensorWithMemory));
    for (const SRow& row : rows)
        EXPECT_NEAR(pLink->ConvertADCStepsToMillivolts(1, row.nRaw), row.fOther, 0.1) << row.nRaw;
    Plug(5, {});
    EXPECT_NEAR(pLink->ConvertADCStepsToMillivolts(1, 16384), 2563.9, 0.1) << "unknown to the catalogue: 5 V";

    RecordingInterfaceClient client(pLink);
    m_Link.m_vRawSamples = {16384};
    // 0.0509 s is 50.9 ms and is cut to 50 ms, so 100 ms bring two samples, the second stamped 0.1
    // s. Sensor 5 is still plugged, so 16384 converts in the 5 V range to 2.5639 V.
    pLink->PrepareToStartCollecting(0.0509);
    pLink->StartCollecting(0.0509);
    m_Clock.AdvanceBy(100);
    ASSERT_EQ(client.m_vVolts.size(), 2u);
    EXPECT_NEAR(client.m_vVolts[0].m_fValue, 2.5639, 0.0001);
    EXPECT_DOUBLE_EQ(client.m_vVolts[1].m_fSeconds, 0.1);
    pLink->StopCollecting();
    pLink->PrepareToStartCollecting(0.01);
    // Three periods in milliseconds, low byte first: 50 for the collection, 232 + 3 x 256 = 1000
    // once it is stopped, then 50 again because the 10 ms asked for are raised to the minimum.
    // Stopping therefore slows the link down instead of switching its measurement off.
    EXPECT_EQ(WritesTo(Lumo::kZWMeasurementPeriodCharacteristic),
              (std::vector<std::vector<uint8_t>>{{50, 0, 0, 0}, {0xE8, 0x03, 0, 0}, {50, 0, 0, 0}}))
        << "truncated, and never below 50 ms";
    EXPECT_EQ(WritesTo(Lumo::kZWMeasurementEnableCharacteristic), (std::vector<std::vector<uint8_t>>{{1}}))
        << "the link keeps sampling after a collection";
}

TEST_F(ZWLinkInterfaceTest, MemoryIsWrittenWholeToChannelOneOnly)
{
    const auto pLink = PairedWith(kSensorWithMemory, Memory(kSensorWithMemory));
    ASSERT_NE(pLink, nullptr);
    // The record read from the sensor is the starting point, so the fields not touched here go
    // back as they were when the whole memory is written.
    GSensorDDSRec record = pLink->GetDDS(1);
    record.SensorNumber = 99;
    std::vector<int> vAnswers;
    // A channel other than 1 is ignored without an answer: the callback is not called, even with
    // an error, so a caller must not wait for it.
    pLink->WriteDDS(2, record, [&vAnswers](LumoResult r) { vAnswers.push_back(r.code); });
    m_Clock.RunDue();
    EXPECT_TRUE(vAnswers.empty());
    pLink->WriteDDS(1, record, [&vAnswers](LumoResult r) { vAnswers.push_back(r.code); });
    m_Clock.RunDue();
    EXPECT_EQ(vAnswers, std::vector<int>{0});
    const auto vWrites = WritesTo(Lumo::kZWLinkDDSDataCharacteristic);
    ASSERT_EQ(vWrites.size(), 1u);
    // One write of all 128 bytes, even though a single field changed. The new sensor number 99
    // lands in byte 1, and the call for channel 2 added no write.
    ASSERT_EQ(vWrites[0].size(), 128u);
    EXPECT_EQ(vWrites[0][1], 99);
}

// bLink says whether the advert should count as a link. nReadoutID is the sensor number its
// readout should name: 0 for nothing plugged, -1 for no readout entry at all.
struct SLinkAdvert
{
    const char* pName;
    const wchar_t* pDeviceName;
    size_t nLength;
    uint16_t nProduct;
    bool bService;
    bool bLink;
    int nReadoutID;
    friend void PrintTo(const SLinkAdvert& c, std::ostream* pOut) { *pOut << c.pName; }
};

class ZWLinkAdvertTest : public TallyscopeTest, public testing::WithParamInterface<SLinkAdvert>
{
};

TEST_P(ZWLinkAdvertTest, ALinkIsKnownByItsProductNumberAndNamesItsSensor)
{
    const SLinkAdvert& c = GetParam();
    std::vector<uint8_t> vBytes(c.nLength, 0);
    // The product number takes bytes 12 and 13, so it needs 14 bytes. The 13-byte row goes without
    // one, and its readout comes back empty.
    if (c.nLength >= 14)
    {
        vBytes[12] = static_cast<uint8_t>(c.nProduct & 0xFF);
        vBytes[13] = static_cast<uint8_t>(c.nProduct >> 8);
    }
    Lumo::BLEAdvertisementPacketData packet;
    packet.m_pManufacturerData = std::make_shared<QBXDataProperty>(vBytes.data(), vBytes.size());
    // An advert that also lists a service is not taken for a link, although its length, name and
    // product number all fit.
    if (c.bService)
        packet.m_serviceUUIDs.insert(L"180d");
    StSimulatedBLERadio radio;
    radio.Advertise(L"ble-a", c.pDeviceName, packet);
    const auto pPeripheral = std::make_shared<Lumo::BLEPeripheralLinux>(L"ble-a", c.pDeviceName);
    Lumo::HWInterfaceFactory* pFactory = Lumo::ZWLinkInterface::Factory();
    EXPECT_EQ(pFactory->TypeFromAdvertisement(pPeripheral, packet),
              c.bLink ? Lumo::kHWInterfaceTypeZWLink : Lumo::kHWInterfaceTypeUnknown)
        << c.pName;
    // The readout does not depend on the type: a nameless advert or one of 16 bytes is no link but
    // still names sensor 20. 323 is reported as 0, the same as nothing plugged.
    const auto readout = pFactory->LiveReadoutFromAdvertisement(pPeripheral, packet);
    EXPECT_TRUE(std::get<0>(readout).empty());
    if (c.nReadoutID < 0)
    {
        EXPECT_TRUE(std::get<1>(readout).empty()) << c.pName;
        return;
    }
    ASSERT_EQ(std::get<1>(readout).size(), 1u) << c.pName;
    EXPECT_EQ(std::get<1>(readout)[0].first, c.nReadoutID) << c.pName;
    // The advert tells which sensor is plugged but brings no measured value, and NaN marks that. A
    // 0 could be mistaken for a reading.
    EXPECT_TRUE(std::isnan(std::get<1>(readout)[0].second));
}

INSTANTIATE_TEST_SUITE_P(Adverts, ZWLinkAdvertTest,
                         testing::Values(SLinkAdvert{"sensor plugged", L"Link", 15, 20, false, true, 20},
                                         SLinkAdvert{"none plugged", L"Link", 15, 323, false, true, 0},
                                         SLinkAdvert{"nothing", L"Link", 15, 0, false, true, 0},
                                         SLinkAdvert{"temperature sensor", L"Link", 15, 319, false, false,
                                                     319},
                                         SLinkAdvert{"no name", L"", 15, 20, false, false, 20},
                                         SLinkAdvert{"a service", L"Link", 15, 20, true, false, 20},
                                         SLinkAdvert{"16 bytes", L"Link", 16, 20, false, false, 20},
                                         SLinkAdvert{"too short", L"Link", 13, 20, false, false, -1}),
                         [](const auto& info)
                         {
                             std::string s = info.param.pName;
                             for (char& ch : s)
                                 if (ch == ' ')
                                     ch = '_';
                             return s;
                         });
} // namespace
