#pragma once

#include "Collection/ZIDISource.h"
#include "Instruments/Balance/OhausScoutPro.h"

#include <cstdint>
#include <string>
#include <vector>

// An Ohaus balance (object type 39) on a serial port or an FTDI adapter: a one-channel sensor whose every
// sample is polled with the print command. The kind of balance, settled by the connection test, selects
// the commands, the reply parsing and the line.
class ZIDIOhausScoutProSource : public ZIDISource
{
public:
    explicit ZIDIOhausScoutProSource(GStdObject* pParent);

    // The balance's read time-out in milliseconds ("IDSX_OHAUS_READ_TIMEOUT_MS", 1000).
    static int64_t GetReadTimeout();
    // The wait after the zero command ("IDSX_OHAUS_ZERO_TIMEOUT_MS", 1000).
    static int64_t GetTareReadTimeout();
    // The system's plain serial ports (in use or not), then the balances behind FTDI adapters not in use.
    static void GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                               std::vector<int32_t>* pConnectTypes);

    // A device for the port, not opened: a plain serial device, or an FTDI adapter.
    int64_t InitDevice(GPortRef* pPortRef) override;
    void InitializeSource() override {}
    // Identifies the balance: 0 when one answered as expected, -1 otherwise.
    int64_t RUDTestConnection() override;
    void RUDCreateCollectHandler() override;
    int64_t RUDGetChannelType(unsigned long /*nChannelIndex*/) override { return 2; }
    void RUDZeroSensor(uint64_t nChannelIndex) override;
    // Steps the balance through its units until it shows the sensor's.
    void CalibrationChanged(ZIDISensor* pSensor) override;
    void AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool bFlag) override;
    double GetFastestPossibleDeltaT(double fDeltaT, bool bForce, bool bOversample) override;
    uint64_t GetStartCollectionSynchDelayMs() override;
    // One reading in the balance's unit; false, with 0, when two reads failed.
    bool QueryForLiveData(unsigned long nChannelIndex, double* pValue) override;
    bool QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID) override;
    cppstring GetFixedSensorID() override { return m_sFixedSensorID; }
    void ConfigureSerialDevice(GDeviceIO* pDevice) override;
    bool IsIdentifyPossible() override { return false; }
    double GetActualDeltaTUsed(const GCollectionRecord& record) override;

    // One line with its line end, acknowledgements (and on FT-X kinds empty lines) skipped; false for a
    // failed read and for the error reply.
    bool ReadInputBlock(std::string* pLine);
    // The weight of one reply; false when there is none.
    bool GetScaleData(double* pWeight, double* pSecond);
    bool GetScaleDecimalPlacesAndUnits(int32_t* pPlaces, std::string* pUnits);

    int32_t GetKind() const { return m_nKind; }

    cppstring m_sFixedSensorID;

private:
    void Send(const char* pCommand, int32_t nWaitMs);
    void ClearInput();

    int32_t m_nKind = OhausScoutPro::kKindScoutPro;
};
