/*
 * Fills a GATT table in the radio's device map for the chosen profile and plays the device's side
 * of it. Writes to the enable and period characteristics run handlers that start, restart or stop
 * a timer, and each tick sends one reading through the radio. The handlers and the timer hold a
 * pointer to this object, so the destructor has to drop both. Adverts are built afresh from the
 * current members, so a changed reading or product number shows in the next one.
 */
#include "Support/Simulated/StSimulatedWirelessDevice.h"

#include "Base/GQBXFunctionTimer.h"
#include "Lumo/LumoIdentifiers.h"
#include "Platform/Lumo/BLERadioBackend.h"
#include "Platform/RunLoop/GRunLoop.h"

#include <algorithm>
#include <string>

namespace
{
constexpr unsigned kRead = 0x02;
constexpr unsigned kWrite = BLERadioBackend::kFlagWrite;
constexpr unsigned kNotify = BLERadioBackend::kFlagNotify;

std::vector<uint8_t> Text(const char* pText)
{
    const std::string s(pText);
    return {s.begin(), s.end()};
}

// Low byte first: 319 (0x013F) becomes 3F 01.
std::vector<uint8_t> Word(uint16_t n)
{
    return {static_cast<uint8_t>(n & 0xFF), static_cast<uint8_t>(n >> 8)};
}
} // namespace

StSimulatedWirelessDevice::StSimulatedWirelessDevice(StSimulatedBLERadio& radio, EProfile eProfile,
                                                     cppstring sIdentifier, cppstring sName)
    : m_sIdentifier(std::move(sIdentifier)), m_sName(std::move(sName)), m_eProfile(eProfile), m_Radio(radio)
{
    StSimulatedBLERadio::GATT& gatt = m_Radio.m_Devices[m_sIdentifier];
    // Each entry gives the access flags, the starting value, a flag left false here and the
    // handler that a write runs, null where a write needs no reaction.
    gatt[Lumo::kBatteryCharacteristic] = {kRead | kNotify, {88}, false, nullptr};
    gatt[Lumo::kHardwareRevCharacteristic] = {kRead, Text("2"), false, nullptr};
    gatt[Lumo::kSoftwareRevCharacteristic] = {kRead, Text("1.7.0"), false, nullptr};
    gatt[Lumo::kModelNumberCharacteristic] = {kRead, Text("M-1"), false, nullptr};
    gatt[Lumo::kSerialNumberCharacteristic] = {kRead, Text("0042"), false, nullptr};
    // The strap gets no enable or period characteristic, so nothing ever starts its timer; its
    // notifications come from Beat alone.
    if (m_eProfile == kHeartRateStrap)
    {
        gatt[Lumo::kHeartRateCharacteristic] = {kNotify, {}, false, nullptr};
        return;
    }
    const bool bTemperature = m_eProfile == kTemperatureSensor;
    const auto reading = bTemperature ? Lumo::kZWTempMeasurementReadingCharacteristic
                                      : Lumo::kZWMeasurementReadingCharacteristic;
    const auto enable = bTemperature ? Lumo::kZWTempMeasurementEnableCharacteristic
                                     : Lumo::kZWMeasurementEnableCharacteristic;
    const auto period = bTemperature ? Lumo::kZWTempMeasurementPeriodCharacteristic
                                     : Lumo::kZWMeasurementPeriodCharacteristic;
    gatt[reading] = {kNotify, {}, false, nullptr};
    gatt[period] = {kWrite,
                    {},
                    false,
                    [this](const std::vector<uint8_t>& vBytes)
                    {
                        // The period is four bytes, low byte first, in milliseconds: F4 01 00 00
                        // gives 500. A write of another length is ignored and the former period
                        // stays.
                        if (vBytes.size() != 4)
                            return;
                        // The top byte is widened to unsigned before its shift, so that it is not
                        // shifted into the sign bit of an int.
                        m_nPeriodMs = static_cast<int>(vBytes[0] | (vBytes[1] << 8) | (vBytes[2] << 16) |
                                                       (static_cast<uint32_t>(vBytes[3]) << 24));
                        // A running stream is restarted to take up the new period; a stopped one
                        // only remembers it for the next enable.
                        if (m_pStream != nullptr)
                            StartStreaming();
                    }};
    gatt[enable] = {kWrite,
                    {},
                    false,
                    [this](const std::vector<uint8_t>& vBytes)
                    {
                        // Just a single non-zero byte starts the stream. A zero, an empty write or
                        // a longer one stops it.
                        if (vBytes.size() == 1 && vBytes[0] != 0)
                            StartStreaming();
                        else
                            m_pStream.reset();
                    }};
    gatt[bTemperature ? Lumo::kZWTempNameCharacteristic : Lumo::kZWNameCharacteristic] = {
        kWrite, {}, false, nullptr};
    gatt[bTemperature ? Lumo::kZWTempLED1Characteristic : Lumo::kZWLED1Characteristic] = {
        kWrite, {}, false, nullptr};
    gatt[bTemperature ? Lumo::kZWTempLED2Characteristic : Lumo::kZWLED2Characteristic] = {
        kWrite, {}, false, nullptr};
    switch (m_eProfile)
    {
    case kTemperatureSensor:
        m_nProduct = 319;
        break;
    case kLink:
        // No sensor is plugged in yet, so the product number and the sensor ID below both start at
        // 0; PlugSensor changes them together.
        m_nProduct = 0;
        gatt[Lumo::kZWLinkSensorIDCharacteristic] = {kRead | kNotify, Word(0), false, nullptr};
        gatt[Lumo::kZWLinkDDSSeekCharacteristic] = {kWrite, {}, false, nullptr};
        gatt[Lumo::kZWLinkDDSDataCharacteristic] = {kRead | kWrite, std::vector<uint8_t>(128, 0), false,
                                                    nullptr};
        break;
    case kElectrodeAmplifier:
        m_nProduct = 321;
        // The factory calibration, and pH mode.
        gatt[Lumo::kZWEApHCalibrationCharacteristic] = {
            kRead | kWrite, {0x00, 0x70, 0xB8, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}, false, nullptr};
        gatt[Lumo::kZWEAStatusCharacteristic] = {kRead | kWrite, Word(0x0001), false, nullptr};
        break;
    case kHeartRateStrap:
        break;
    }
}

StSimulatedWirelessDevice::~StSimulatedWirelessDevice()
{
    // The timer goes first, since its callback uses the radio and the samples. Erasing the table
    // then drops the write handlers that captured this object.
    m_pStream.reset();
    m_Radio.m_Devices.erase(m_sIdentifier);
}

// Makes the same choice as the constructor, so that readings go out on the characteristic the
// table holds.
Lumo::BLECharacteristicKey StSimulatedWirelessDevice::ReadingKey() const
{
    return m_eProfile == kTemperatureSensor ? Lumo::kZWTempMeasurementReadingCharacteristic
                                            : Lumo::kZWMeasurementReadingCharacteristic;
}

// Assigning the new timer destroys the former one, so at most one runs. The sample position and
// the time stamp are members and are not reset: a stream that is stopped and enabled again carries
// on where it left off.
void StSimulatedWirelessDevice::StartStreaming()
{
    m_pStream = std::make_unique<GQBXFunctionTimer>(
        [this](GQBXFunctionTimer*)
        {
            // The index is held at the last sample: with samples 5 and 7 the ticks send 5, 7, 7
            // and so on. The vector must hold at least one sample, because size() - 1 wraps around
            // when it is empty.
            const int16_t nRaw = m_vRawSamples[std::min(m_nNext, m_vRawSamples.size() - 1)];
            ++m_nNext;
            // The stamp counts nominal periods, not clock time: at 1000 ms the first reading
            // carries 1000 and the second 2000, however late the ticks run.
            m_nStampMs += static_cast<uint64_t>(m_nPeriodMs);
            std::vector<uint8_t> vReading = Word(static_cast<uint16_t>(nRaw));
            // The stamp follows the two value bytes, low byte first. A raw -2 stamped 1000 goes
            // out as FE FF E8 03 and six zero bytes.
            for (int nByte = 0; nByte < 8; ++nByte)
                vReading.push_back(static_cast<uint8_t>(m_nStampMs >> (8 * nByte)));
            ++m_nNotifications;
            m_Radio.Notify(m_sIdentifier, ReadingKey(), vReading);
        });
    m_pStream->OSStart(m_nPeriodMs, &GRunLoop::Main());
}

Lumo::BLEAdvertisementPacketData StSimulatedWirelessDevice::Advert() const
{
    Lumo::BLEAdvertisementPacketData packet;
    if (m_eProfile == kHeartRateStrap)
    {
        // The strap is recognised by its service, 180d being the standard heart rate service, and
        // sends no manufacturer data.
        packet.m_serviceUUIDs.insert(L"180d");
        return packet;
    }
    // Bytes 2 and 3 carry the reading and bytes 12 and 13 the product number, both low byte first;
    // the rest stay zero. Product 321 gives 41 01.
    uint8_t bytes[15] = {};
    const auto nReading = static_cast<uint16_t>(m_nAdvertReading);
    bytes[2] = static_cast<uint8_t>(nReading & 0xFF);
    bytes[3] = static_cast<uint8_t>(nReading >> 8);
    bytes[12] = static_cast<uint8_t>(m_nProduct & 0xFF);
    bytes[13] = static_cast<uint8_t>(m_nProduct >> 8);
    packet.m_pManufacturerData = std::make_shared<QBXDataProperty>(bytes, sizeof bytes);
    return packet;
}

void StSimulatedWirelessDevice::Advertise()
{
    m_Radio.Advertise(m_sIdentifier, m_sName, Advert());
}

StSimulatedBLERadio::SCharacteristic& StSimulatedWirelessDevice::At(const Lumo::BLECharacteristicKey& key)
{
    return m_Radio.m_Devices[m_sIdentifier][key];
}

void StSimulatedWirelessDevice::Remove(const Lumo::BLECharacteristicKey& key)
{
    m_Radio.m_Devices[m_sIdentifier].erase(key);
}

void StSimulatedWirelessDevice::PlugSensor(uint16_t nAutoID, std::vector<uint8_t> vMemory)
{
    // The memory and the product number are set before the notification, so a listener that reads
    // the memory as soon as it hears of the sensor finds the new contents.
    At(Lumo::kZWLinkDDSDataCharacteristic).m_vValue = std::move(vMemory);
    m_nProduct = nAutoID;
    m_Radio.Notify(m_sIdentifier, Lumo::kZWLinkSensorIDCharacteristic, Word(nAutoID));
}

// The bytes go out as given, with no check of their format here, so a test can send malformed
// measurements too.
void StSimulatedWirelessDevice::Beat(std::vector<uint8_t> vMeasurement)
{
    m_Radio.Notify(m_sIdentifier, Lumo::kHeartRateCharacteristic, vMeasurement);
}
