#pragma once

#include "Transports/Hopper/ZIDIHopperBaseSource.h"

#include <string>
#include <vector>

class GElutorDevice;

// The mini gas chromatograph's source: the detector's one channel on the one-channel family's base, and
// the program, commands and run state that go through the instrument's record. Every record operation
// returns the library's status, so that a caller can tell a failed write from a done one.
class ZIDIElutorSource : public ZIDIHopperBaseSource
{
public:
    explicit ZIDIElutorSource(GStdObject* pParent = nullptr);

    // The attached chromatographs that no source uses: the connect-menu entry text with the display flag,
    // else the port name; connection kind 4 each when the kinds are asked for.
    static void GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                               std::vector<int32_t>* pConnectTypes = nullptr);

    // Reading a document broadcasts no change from this source.
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t InitDevice(GPortRef* pPortRef) override;
    void RUDCreateCollectHandler() override;
    // The last chromatograph to go takes the document out of chromatograph mode.
    void Disconnect() override;
    double GetFastestPossibleDeltaT(double fDeltaT, bool bForce, bool bOversample) override;
    uint64_t GetStartCollectionSynchDelayMs() override;
    void SetupSensor(ZIDISensor* /*pSensor*/) override {}
    // No live readout is taken from the chromatograph: the value stays as it was. So no live worker runs
    // either, which would hold the device and shut out the record reads of the wait dialog.
    bool QueryForLiveData(unsigned long nChannelIndex, double* pValue) override;
    void RUDStartLiveReadouts() override {}
    // The detector's sensor, always.
    bool QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID) override;
    bool CanSourceBeCalibrated() override { return false; }
    bool IsPollingForSensorsPossible() override { return true; }
    double GetActualDeltaTUsed(const GCollectionRecord& record) override;
    int64_t RUDReadSensorDDSMemory(void* pBuffer, uint32_t nAddress, uint32_t nByteCount, int32_t nTimeoutMs,
                                   bool* pExitFlag) override;
    int64_t RUDWriteSensorDDSMemory(const void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                    int32_t nTimeoutMs, bool* pExitFlag) override;

    // Hold times in minutes; the program goes with "GETRDY".
    int64_t SetGCParameters(double fStartTemp, double fHoldTimeMinutes, double fRampRate, double fFinalTemp,
                            double fFinalHoldTimeMinutes, double fPressure, uint8_t nSensitivity);
    int64_t WriteGCCommand(const std::string& sCommand);
    // The state text buffer holds at least 8 characters.
    int64_t ZIDIElutorSourceGetGCState(double* pTemperature, double* pPressure, char* pStateText);
    int64_t ZIDIElutorSourceGetGCVersion(uint8_t* pVersion);

    GElutorDevice* GetElutorDevice() const;

    // The detector's sensor in the catalogue.
    static constexpr int32_t kDetectorAutoID = 80;
    static constexpr int32_t kConnectElutor = 4;

private:
    // Null, after a failed assertion, without a chromatograph.
    GElutorDevice* AssertedDevice(const char* pFunction);
};
