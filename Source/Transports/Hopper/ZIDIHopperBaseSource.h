#pragma once

#include "Collection/ZIDISource.h"
#include "Collection/ZUZEChannelSensor.h"
#include "Sensors/EProbeType.h"
#include "Transports/Hopper/GHopperProtocol.h"

#include <vector>

class GHopperBaseDevice;

// What the one-channel family's sources share: the LED, identifying by blinking it, the device ID,
// stopping and clearing, auto-identification of the one channel (numbered 1), zeroing and block access
// to the sensor memory.
class ZIDIHopperBaseSource : public ZIDISource
{
public:
    ZIDIHopperBaseSource(EStdObjectType eType, GStdObject* pParent);

    // The source's device when it is one of the family (null otherwise).
    GHopperBaseDevice* GetHopperDevice() const;

    int64_t SetLEDSetting(ELEDSettings eSetting);
    ELEDSettings GetLEDSetting();
    // Stop, then clear the measurement queue; true without a device.
    bool StopAndClear();
    // The firmware version from the device's status; -1 without an open device.
    int64_t RUDTestConnection() override;
    // The workers stop and the LED shows the unit is idle before the source lets it go.
    void Disconnect() override;
    // The device stops, and the family's handler takes the place of the old one.
    void RUDCreateCollectHandler() override;
    // Upper-case hexadecimal; "BAD0DEAD0FAB" when the device cannot say.
    cppstring GetDeviceID() override;
    // Blinks the LED twenty times, unless collecting.
    void Identify() override;
    void AutoIDOneChannel(ZUZEChannelSensor* pChannelSensor) override;
    void AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool bFlag) override;
    // The family takes no text commands: traced and ignored.
    int64_t RUDCommandToInterface(const std::string& sCommand, int32_t nDelayMs) override;
    void RUDZeroSensor(uint64_t nChannelIndex) override;
    int64_t RUDReadSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock, int64_t nTimeoutMs) override;
    int64_t RUDWriteSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock, GProgressMonitor* pMonitor,
                                         int64_t nTimeoutMs) override;

    // One live value in volts, before calibration; NaN when there is none.
    bool QueryForLiveData(unsigned long nChannelIndex, double* pValue) override = 0;
    virtual int64_t RUDReadSensorDDSMemory(void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                           int32_t nTimeoutMs, bool* pExitFlag) = 0;
    virtual int64_t RUDWriteSensorDDSMemory(const void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                            int32_t nTimeoutMs, bool* pExitFlag) = 0;

protected:
    // The connect-menu entries of the attached units of one product that no source uses: the entry text
    // (or, without the display flag, the port name) and, when asked, the connect type of each.
    static void GetUnusedPortsOfProduct(uint32_t nProductID, const wchar_t* pEntryKey, int32_t nConnectType,
                                        bool bDisplayText, std::vector<cppstring>* pNames,
                                        std::vector<int32_t>* pConnectTypes);

    // The family has one channel and expects one sensor on it: with none, null; with several, the first
    // (traced once per source).
    ZIDISensor* GetTheOneSensor();
    // Connects a device made for the port (steps shared by the family's sources): -1 without a port, 0
    // with no device for an offline port, else the open's result (a device that does not open is gone).
    int64_t ConnectDevice(GPortRef* pPortRef, GHopperBaseDevice* pDevice);
    // The mean of the raw values, truncated, in volts through the device; NaN with fewer than wanted.
    static double AverageToVolts(GHopperBaseDevice* pDevice, const std::vector<int32_t>& vRaw, size_t nWanted,
                                 EProbeType eProbeType);
    // The catalogue auto-ID of a fixed sensor; false when the catalogue has no such sensor.
    bool QueryFixedSensorID(int32_t* pAutoID);
    // A start-synchronisation tunable in whole milliseconds; a negative one is none.
    static uint64_t SynchDelayMs(const wchar_t* pKey, double fDefaultMs);
    // An events-mode period kept as text: 0.1 s when the text is no finite number.
    static double EventsPeriodFromText(const wchar_t* pKey);
    // The device failed while the source relied on it: traced, and the source goes.
    void ReportTrouble(const wchar_t* pWhat);

private:
    bool m_bTracedSensorCount = false;
};
