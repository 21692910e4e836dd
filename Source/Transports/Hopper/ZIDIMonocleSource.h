#pragma once

#include "Transports/Hopper/ZIDIHopperBaseSource.h"

class GCollectionRecord;

// The USB motion detector: a fixed sensor whose live values come from short live runs fetched with the
// detector's own measurement commands. Armed from the computer, it also records one run of its own on its
// batteries, which it hands over when it is connected again.
class ZIDIMonocleSource : public ZIDIHopperBaseSource
{
public:
    explicit ZIDIMonocleSource(GStdObject* pParent);

    // The attached units that no source uses (connect-menu entries with the display flag).
    static void GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                               std::vector<int32_t>* pConnectTypes);

    static constexpr double k_fMonocleMinDeltaT = 0.02;

    void RUDCreateCollectHandler() override;
    double GetFastestPossibleDeltaT(double fDeltaT, bool bForce, bool bOversample) override;
    uint64_t GetStartCollectionSynchDelayMs() override;
    double GetActualDeltaTUsed(const GCollectionRecord& record) override;

    // -- The stored run (ZIDIMonocleSourceRemote.cpp).
    bool IsRemoteRetrievalCapable() override { return true; }
    bool IsRemoteSetupCapable() override { return true; }
    bool IsRemoteDataProtected() override { return false; }
    int64_t GetDelayedRemoteRetreivalOptions() override { return 0; }
    // Refusals are told in a message box.
    bool IsRemoteSetupOK() override;
    bool DoRemoteSetupDlg() override;
    // Arms the detector for the collection settings; false while it reads or collects.
    bool DoRemoteSetup() override;
    void ClearRemoteData() override;
    // What the last live readout left behind is not a stored run.
    void CheckRemoteDataAvailable() override;
    void DoRetrieveRemoteData(std::vector<SOneRunOfRemoteData>* pRuns, cppstring* pErrorText) override;
    cppstring GetRemoteInstructions();
    // Rate, duration and points of the settings, one line each.
    cppstring GetDescriptionForRemoteSettings();
    // --

    int64_t InitDevice(GPortRef* pPortRef) override;
    // The mean of a live run of N points, in volts through the device's scaling; NaN when fewer came.
    bool QueryForLiveData(unsigned long nChannelIndex, double* pValue) override;
    bool QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID) override;
    cppstring GetFixedSensorID() override;
    int64_t RUDReadSensorDDSMemory(void* pBuffer, uint32_t nAddress, uint32_t nByteCount, int32_t nTimeoutMs,
                                   bool* pExitFlag) override;
    int64_t RUDWriteSensorDDSMemory(const void*, uint32_t, uint32_t, int32_t, bool*) override { return -1; }
};
