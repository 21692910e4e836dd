// The electrode amplifier on the simulated radio: its adverts, modes, calibration record, and the
// calibrations it saves and restores.
#include "Lumo/ZipWireless/ZWEAInterface.h"

#include "Lumo/LumoIdentifiers.h"
#include "LumoDeviceFixture.h"
#include "Platform/Lumo/BLEPeripheralLinux.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using Device = StSimulatedWirelessDevice;
using Msg = Lumo::HWInterfaceClientProtocol::InterfaceMsg;
using Lumo::ZWEAInterface;

// Registers the amplifier's factory before anything is paired. The device's records are read while
// connecting, so a test that wants other contents changes m_Amplifier first and pairs afterwards.
class ZWEAInterfaceTest : public LumoDeviceFixture
{
protected:
    void SetUp() override
    {
        LumoDeviceFixture::SetUp();
        Connections()->m_factories.insert(ZWEAInterface::Factory());
    }
    // The cast gives null when pairing produced no interface or one of another type, which is why
    // the tests assert on the result before using it. The pairing itself is kept in m_pPairing for
    // the length of the test.
    std::shared_ptr<ZWEAInterface> Paired()
    {
        m_pPairing = Pair(m_Amplifier);
        return std::dynamic_pointer_cast<ZWEAInterface>(m_pPairing->m_pInterface);
    }
    // Bound to the radio of the base fixture, which is constructed before this member and
    // destroyed after it.
    Device m_Amplifier{m_Radio, Device::kElectrodeAmplifier, L"ble-e", L"Electrode 2"};
    std::shared_ptr<SPairing> m_pPairing;
};

TEST_F(ZWEAInterfaceTest, TheFactoryCalibrationGivesPHAndMillivoltsFromEachSample)
{
    const auto pEA = Paired();
    ASSERT_NE(pEA, nullptr);
    EXPECT_EQ(pEA->Type(), Lumo::kHWInterfaceTypeZWEApH);
    EXPECT_EQ(pEA->m_channelSensorIDs.at(1), 321);
    // Both values are whole numbers in the device's record: the slope is -72 / 65536 =
    // -0.0010986328125 and the intercept 28672 / 4096 = 7.0. Both fit a double exactly, as does
    // the pH of the sample below.
    EXPECT_DOUBLE_EQ(pEA->Slope(), -0.0010986328125);
    EXPECT_DOUBLE_EQ(pEA->Intercept(), 7.0);
    // Zero seconds is how a factory calibration is told from a user's one, which carries the time
    // it was saved.
    EXPECT_EQ(pEA->CalibrationDate().GetSeconds(), 0.0);
    EXPECT_EQ(pEA->SelectionUISelections(), (std::vector<cppstring>{L"mV", L"pH"}));
    EXPECT_EQ(pEA->SelectionUICurrentSelectionIndex(), 1u);

    RecordingInterfaceClient client(pEA);
    // One raw sample gives two values. As pH it is 7.0 - 0.0010986328125 x 1000 = 5.9013671875. As
    // volts it is about 0.0641, the same 64.1 mV that the advert test shows for a reading of 1000.
    m_Amplifier.m_vRawSamples = {1000};
    pEA->PrepareToStartCollecting(0.2);
    pEA->StartCollecting(0.2);
    m_Clock.AdvanceBy(500);
    ASSERT_EQ(client.m_vValues.size(), 1u) << "0.2 s becomes 0.5 s";
    EXPECT_EQ(client.m_vValues[0].m_nChannel, 1u);
    EXPECT_DOUBLE_EQ(client.m_vValues[0].m_fValue, 5.9013671875);
    ASSERT_EQ(client.m_vVolts.size(), 1u);
    EXPECT_DOUBLE_EQ(client.m_vVolts[0].m_fValue, 0.0640869140625);
    EXPECT_EQ(client.m_vVolts[0].m_nChannel, 1u);
}

TEST_F(ZWEAInterfaceTest, SwitchingModesWritesTheStatusWordAndAFailedWriteTakesItBack)
{
    const auto pEA = Paired();
    ASSERT_NE(pEA, nullptr);
    RecordingInterfaceClient client(pEA);
    pEA->SelectionUIUserDidSelectIndex(1);
    pEA->SelectionUIUserDidSelectIndex(7);
    m_Clock.RunDue();
    EXPECT_TRUE(WritesTo(Lumo::kZWEAStatusCharacteristic).empty()) << "pH while in pH; an index out of range";
    EXPECT_TRUE(client.m_vMessages.empty());

    // Index 0 is mV and index 1 is pH. The new mode holds from the call on, while the status word
    // is written when the clock runs, so between the two the interface is ahead of the device.
    pEA->SelectionUIUserDidSelectIndex(0);
    EXPECT_EQ(pEA->Type(), Lumo::kHWInterfaceTypeZWEAmV) << "kept at once";
    m_Clock.RunDue();
    EXPECT_EQ(WritesTo(Lumo::kZWEAStatusCharacteristic).back(), (std::vector<uint8_t>{0x05, 0x00}))
        << "the other bits stay as read";
    // The channel's sensor number follows the mode, 321 for pH and 320 for mV. These are also the
    // product numbers the adverts carry in the two modes.
    EXPECT_EQ(pEA->m_channelSensorIDs.at(1), 320);
    EXPECT_EQ(client.m_vMessages, std::vector<Msg>{Msg::kInterfaceMsgConfigurationChanged});

    m_Radio.m_FailWritesOf.insert(Lumo::kZWEAStatusCharacteristic);
    // The refusal arrives when the clock runs the write. Mode and sensor number must then go back
    // together, or the channel would be labelled as pH while the device still measures mV.
    pEA->SelectionUIUserDidSelectIndex(1);
    m_Clock.RunDue();
    EXPECT_EQ(pEA->Type(), Lumo::kHWInterfaceTypeZWEAmV);
    EXPECT_EQ(pEA->m_channelSensorIDs.at(1), 320);
    EXPECT_EQ(client.m_vMessages.size(), 2u) << "told also when the device refused";
}

TEST_F(ZWEAInterfaceTest, ACalibrationIsTakenOnlyWhenTheDeviceStoresIt)
{
    const auto pEA = Paired();
    ASSERT_NE(pEA, nullptr);
    std::vector<int> vAnswers;
    const auto Answer = [&vAnswers](LumoResult r) { vAnswers.push_back(r.code); };

    // The write is refused from here until the set is cleared, so the new values reach neither the
    // device nor the interface.
    m_Radio.m_FailWritesOf.insert(Lumo::kZWEApHCalibrationCharacteristic);
    pEA->SaveADCToPHCalibration(-0.0011, 6.9, Answer);
    m_Clock.RunDue();
    EXPECT_DOUBLE_EQ(pEA->Intercept(), 7.0) << "a refused save changes nothing";

    m_Radio.m_FailWritesOf.clear();
    m_Clock.AdvanceBy(5000);
    pEA->SaveADCToPHCalibration(-0.0011, 6.9, Answer);
    m_Clock.RunDue();
    EXPECT_DOUBLE_EQ(pEA->Slope(), -0.0011) << "unrounded";
    EXPECT_DOUBLE_EQ(pEA->Intercept(), 6.9);
    EXPECT_NE(pEA->CalibrationDate().GetSeconds(), 0.0);
    const auto vSaved = WritesTo(Lumo::kZWEApHCalibrationCharacteristic).back();
    ASSERT_EQ(vSaved.size(), 12u);
    // The interface keeps the values as given, but the record holds cut ones: 6.9 x 4096 = 28262.4
    // becomes 28262, and -0.0011 x 65536 = -72.09 becomes -72. The low byte of each field comes
    // first, intercept in bytes 0 and 1, slope in bytes 2 and 3.
    EXPECT_EQ(vSaved[0] | (vSaved[1] << 8), 28262) << "6.9 x 4096 truncated";
    EXPECT_EQ(static_cast<int16_t>(vSaved[2] | (vSaved[3] << 8)), -72);

    m_Radio.m_FailWritesOf.insert(Lumo::kZWEApHCalibrationCharacteristic);
    pEA->RestoreFactoryCalibration(false, Answer);
    m_Clock.RunDue();
    EXPECT_DOUBLE_EQ(pEA->Intercept(), 6.9)
        << "a refused restore leaves the calibration the device still holds";
    m_Radio.m_FailWritesOf.clear();
    pEA->RestoreFactoryCalibration(false, Answer);
    m_Clock.RunDue();
    EXPECT_DOUBLE_EQ(pEA->Intercept(), 7.0);
    EXPECT_DOUBLE_EQ(pEA->Slope(), -0.0010986328125);
    EXPECT_EQ(pEA->CalibrationDate().GetSeconds(), 0.0);
    // 0x7000 is the intercept 7.0 and 0xFFB8 the slope -72. The eight bytes after them are zero in
    // a restored record.
    EXPECT_EQ(WritesTo(Lumo::kZWEApHCalibrationCharacteristic).back(),
              (std::vector<uint8_t>{0x00, 0x70, 0xB8, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}));
    // One answer for each of the four calls, in their order: refused save, stored save, refused
    // restore, stored restore. A refused write answers 5 and a stored one 0.
    EXPECT_EQ(vAnswers, (std::vector<int>{5, 0, 5, 0}));
}

TEST_F(ZWEAInterfaceTest, TheRecordEncodesTruncatedAndTheFactoryFieldsDecodeToTimeZero)
{
    Lumo::QBX_ZW_PHCalibrationRec record;
    ZWEAInterface::EncodeAdcTopHCalibration(&record, -0.0010986328125, 7.0, QBXDate(1234.5678));
    EXPECT_EQ(std::vector<uint8_t>(record.m_bytes, record.m_bytes + 4),
              (std::vector<uint8_t>{0x00, 0x70, 0xB8, 0xFF}));
    double fSlope = 0.0;
    double fIntercept = 0.0;
    // The record was encoded with the time 1234.5678 and still decodes to zero. The factory's
    // slope and intercept are what mark it as a factory calibration, whatever time was passed in.
    EXPECT_EQ(ZWEAInterface::DecodeAdcTopHCalibration(record, &fSlope, &fIntercept).GetSeconds(), 0.0);

    // This slope is also cut to -72, the factory's own value, so the intercept alone makes this a
    // user's calibration. Its time is then kept, cut to thousandths: 1234.5678 becomes 1234.567.
    ZWEAInterface::EncodeAdcTopHCalibration(&record, -0.00110, 6.5, QBXDate(1234.5678));
    EXPECT_EQ(static_cast<int16_t>(record.m_bytes[2] | (record.m_bytes[3] << 8)), -72);
    EXPECT_DOUBLE_EQ(ZWEAInterface::DecodeAdcTopHCalibration(record, &fSlope, &fIntercept).GetSeconds(),
                     1234.567);
    EXPECT_DOUBLE_EQ(fSlope, -0.0010986328125);
    EXPECT_DOUBLE_EQ(fIntercept, 6.5);

    double fRoundSlope = -0.00110;
    double fRoundIntercept = 6.99;
    // Gives in place the values that would come back from the device after a save: 6.99 x 4096 =
    // 28631.04 is stored as 28631, and the slope becomes -72 / 65536.
    ZWEAInterface::RoundTripADCToPHCalibration(&fRoundSlope, &fRoundIntercept);
    EXPECT_DOUBLE_EQ(fRoundSlope, -0.0010986328125);
    EXPECT_DOUBLE_EQ(fRoundIntercept, 28631.0 / 4096.0);
    // A null pointer has to be accepted. Nothing is checked afterwards, the call just has to
    // return.
    ZWEAInterface::RoundTripADCToPHCalibration(nullptr, &fRoundIntercept);

    // Both are too large for a signed 16-bit field: 1.0 x 65536 = 65536 and 9.0 x 4096 = 36864.
    // Wrapped, the intercept would read as -28672, which is pH -7. Held at 32767 it stays just
    // below 8.
    ZWEAInterface::EncodeAdcTopHCalibration(&record, 1.0, 9.0, QBXDate(0.0));
    EXPECT_EQ(static_cast<int16_t>(record.m_bytes[0] | (record.m_bytes[1] << 8)), 32767)
        << "held to the field, never wrapped";
    EXPECT_EQ(static_cast<int16_t>(record.m_bytes[2] | (record.m_bytes[3] << 8)), 32767);
}

// A characteristic and the wrongly sized value it returns. PrintTo is found by GoogleTest through
// the argument's type and makes failure output show the name instead of raw bytes.
struct SConnectCase
{
    const char* pName;
    Lumo::BLECharacteristicKey key;
    std::vector<uint8_t> vValue;
    friend void PrintTo(const SConnectCase& c, std::ostream* pOut) { *pOut << c.pName; }
};

class ZWEAConnectTest : public ZWEAInterfaceTest, public testing::WithParamInterface<SConnectCase>
{
};

TEST_P(ZWEAConnectTest, AWronglySizedRecordLeavesTheConnectionWaitingUntilItsTimeOut)
{
    const SConnectCase& c = GetParam();
    // Set before the pairing starts, because the record is read while connecting. A record of the
    // wrong size is not answered with an error of its own: nothing comes for 29 999 ms, then code
    // 1 at 30 000 ms.
    m_Amplifier.At(c.key).m_vValue = c.vValue;
    m_pPairing = StartPairing(m_Amplifier);
    m_Clock.AdvanceBy(29999);
    EXPECT_EQ(m_pPairing->m_nAnswers, 0) << c.pName;
    m_Clock.AdvanceBy(1);
    ASSERT_EQ(m_pPairing->m_nAnswers, 1) << c.pName;
    EXPECT_EQ(m_pPairing->m_Result.code, 1) << c.pName;
}

INSTANTIATE_TEST_SUITE_P(
    Records, ZWEAConnectTest,
    testing::Values(SConnectCase{"status of 3 bytes", Lumo::kZWEAStatusCharacteristic, {1, 0, 0}},
                    SConnectCase{"status of 1 byte", Lumo::kZWEAStatusCharacteristic, {1}},
                    SConnectCase{"calibration of 11 bytes", Lumo::kZWEApHCalibrationCharacteristic,
                                 std::vector<uint8_t>(11, 0)}),
    [](const auto& info)
    {
        // GoogleTest allows no spaces in the name of a parameterised test, so they become
        // underscores.
        std::string s = info.param.pName;
        for (char& ch : s)
            if (ch == ' ')
                ch = '_';
        return s;
    });

struct SEAAdvert
{
    const char* pName;
    const wchar_t* pDeviceName;
    size_t nLength;
    uint16_t nProduct;
    uint16_t nReading;
    Lumo::HWInterfaceType eType;
    const wchar_t* pText;
    friend void PrintTo(const SEAAdvert& c, std::ostream* pOut) { *pOut << c.pName; }
};

class ZWEAAdvertTest : public TallyscopeTest, public testing::WithParamInterface<SEAAdvert>
{
};

TEST_P(ZWEAAdvertTest, EitherModeIsKnownAndItsReadingShown)
{
    const SEAAdvert& c = GetParam();
    std::vector<uint8_t> vBytes(c.nLength, 0);
    // The reading goes low byte first into bytes 2 and 3 without a length check, so a row needs at
    // least 4 bytes. 0x7000 is 28672 / 4096 = pH 7.0.
    vBytes[2] = static_cast<uint8_t>(c.nReading & 0xFF);
    vBytes[3] = static_cast<uint8_t>(c.nReading >> 8);
    if (c.nLength >= 14)
    {
        vBytes[12] = static_cast<uint8_t>(c.nProduct & 0xFF);
        vBytes[13] = static_cast<uint8_t>(c.nProduct >> 8);
    }
    Lumo::BLEAdvertisementPacketData packet;
    packet.m_pManufacturerData = std::make_shared<QBXDataProperty>(vBytes.data(), vBytes.size());
    const auto pPeripheral = std::make_shared<Lumo::BLEPeripheralLinux>(L"ble-a", c.pDeviceName);
    Lumo::HWInterfaceFactory* pFactory = ZWEAInterface::Factory();
    // Type and readout are decided apart from each other. Without a device name the type is
    // unknown but the reading still shows, with 16 bytes the type is known but no text is given,
    // and 14 bytes yield neither, although the product number would fit.
    EXPECT_EQ(pFactory->TypeFromAdvertisement(pPeripheral, packet), c.eType) << c.pName;
    EXPECT_EQ(std::get<0>(pFactory->LiveReadoutFromAdvertisement(pPeripheral, packet)), c.pText) << c.pName;
}

INSTANTIATE_TEST_SUITE_P(
    Adverts, ZWEAAdvertTest,
    testing::Values(SEAAdvert{"pH", L"EA", 15, 321, 0x7000, Lumo::kHWInterfaceTypeZWEApH, L"pH 7.0"},
                    SEAAdvert{"millivolts", L"EA", 15, 320, 1000, Lumo::kHWInterfaceTypeZWEAmV, L"64.1 mV"},
                    SEAAdvert{"no name", L"", 15, 321, 0x7000, Lumo::kHWInterfaceTypeUnknown, L"pH 7.0"},
                    SEAAdvert{"16 bytes", L"EA", 16, 321, 0x7000, Lumo::kHWInterfaceTypeZWEApH, L""},
                    SEAAdvert{"too short", L"EA", 14, 321, 0x7000, Lumo::kHWInterfaceTypeUnknown, L""},
                    SEAAdvert{"another product", L"EA", 15, 319, 0x7000, Lumo::kHWInterfaceTypeUnknown, L""}),
    [](const auto& info)
    {
        std::string s = info.param.pName;
        for (char& ch : s)
            if (ch == ' ')
                ch = '_';
        return s;
    });
} // namespace
