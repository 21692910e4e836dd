#pragma once

#include "Base/GVersion.h"
#include "Collection/ZIDIBufferedMeasurementSource.h"
#include "Handheld/ETrekpadDeviceType.h"
#include "Handheld/SFileFolderInfo.h"
#include "Handheld/SFuncGenParams.h"
#include "Platform/HBIO/HBIO.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

class GFileRef;
class GTrekpadDevice;
class ZIDICollectHandlerTrekpad;

// The base source of every handheld model (object types 47 to 50). It owns one GTrekpadDevice and talks to
// the unit only through the interface I/O library: numbered commands with little-endian parameter blocks
// (ZIDITrekpadBaseSource.cpp), buffered measurement reads at one base period with motion detectors at a
// whole multiple of it (ZIDITrekpadBaseSourceSampling.cpp), and the sensors on its channels
// (ZIDITrekpadBaseSourceSensors.cpp). Channels: analog 1-4, digital 5 and 6, built in 7 and 8.
class ZIDITrekpadBaseSource : public ZIDIBufferedMeasurementSource
{
public:
    ZIDITrekpadBaseSource(EStdObjectType eType, GStdObject* pParent);
    ~ZIDITrekpadBaseSource() override;

    // -- Command codes of the unit.
    static constexpr uint8_t kCmdStatus = 0x10;
    static constexpr uint8_t kCmdStartMeasurements = 0x18;
    static constexpr uint8_t kCmdStopMeasurements = 0x19;
    static constexpr uint8_t kCmdSetLED = 0x1D;
    static constexpr uint8_t kCmdSetAnalogInput = 0x21;
    static constexpr uint8_t kCmdWriteMemory = 0x26;
    static constexpr uint8_t kCmdReadMemory = 0x27;
    static constexpr uint8_t kCmdGetSensorID = 0x28;
    static constexpr uint8_t kCmdSetSamplingMode = 0x29;
    static constexpr uint8_t kCmdSetChannelMask = 0x2C;
    static constexpr uint8_t kCmdDigitalOutConfig = 0x37;
    static constexpr uint8_t kCmdSetDigitalOutLines = 0x39;
    static constexpr long kDefaultTimeoutMs = 2000;
    static constexpr long kStatusTimeoutMs = 1000;
    static constexpr long kStopTimeoutMs = 2500;
    // --

    // -- Slots the handheld adds.
    virtual bool TPGetDAQVersion(GVersion* pVersion);
    virtual cppstring GetBatteryStatusString();
    virtual cppstring GetDeviceName();
    virtual bool IsBuiltInChannelEnabled(unsigned long nChannelIndex);
    virtual bool IsBuiltInChannelSupported(unsigned long nChannelIndex);
    virtual uint64_t GetNumAnalogChannels();
    virtual uint64_t GetNumDigitalChannels();
    virtual void SetChannelCollecting(unsigned long nChannelIndex, bool bOn);
    // Damaged incoming data (only the stream model reports any).
    virtual bool CorruptIncommingData(bool bReset);
    virtual bool IsAudioCapable();
    virtual int64_t SendCmdAndGetResponseAllowFailure(unsigned char nCmd, void* pParams, long nParamBytes,
                                                      void* pResponse, long* pResponseBytes, long nTimeoutMs,
                                                      bool* pExitFlag);
    virtual int64_t SetMeasurementPeriodWithOversample(double fPeriod, uint64_t nOversample,
                                                       double fMDThreshold, double fMDTarget,
                                                       bool bNoDecimation);
    virtual bool CheckVersionInNeedOfUpdate();
    virtual bool UseDAQSlaveVersionComponent();
    virtual bool GetBatteryChargePercent(double* pPercent);
    virtual void DoBatteryCheck();
    // The unit's file system; only the full-size models have one: these do nothing and fail.
    virtual bool TPSupportsFTL() { return false; }
    virtual bool TPListFolderContents(const cppstring& sPath, std::vector<SFileFolderInfo>* pList);
    virtual bool TPCopyFileToTrekpad(GFileRef* pLocalFile, const cppstring& sPath);
    virtual bool TPCopyFileFromTrekpad(const cppstring& sPath, GFileRef* pLocalFile, bool bQuiet);
    virtual bool TPCreateFolder(const cppstring& sParentPath, const cppstring& sName);
    virtual bool TPDeleteFolderOrFile(bool bFolder, const cppstring& sPath);
    virtual uint8_t TPGetFileOrFolderAttributes(const cppstring& sPath);
    virtual bool TPSetTrekpadTime();
    // Runs a program on the unit with its arguments as a list, never as one command line.
    virtual bool TPExecute(const cppstring& sCommand, const std::vector<cppstring>& vArguments,
                           int* pExitStatus, cppstring* pOutput, bool bHandleTrouble, bool bSearchPath,
                           unsigned long nTimeoutMs);
    virtual std::vector<cppstring> TPGetPath();
    virtual bool TPGetUmbrellaVersion(GVersion* pVersion);
    // The signal generator; only the full-size models have one: these report none and do nothing.
    virtual bool TPSupportsFunctionGenerator() { return false; }
    virtual bool TPFGenStart() { return false; }
    virtual bool TPFGenPause() { return false; }
    virtual bool TPFGenResume() { return false; }
    virtual bool TPFGenStop() { return false; }
    virtual bool TPFGenSetParams(const SFuncGenParams& /*params*/, unsigned long /*nChannel*/,
                                 bool /*bSendPhase*/)
    {
        return false;
    }
    virtual bool TPFGenGetParams(SFuncGenParams* /*pParams*/, unsigned long /*nChannel*/) { return false; }
    // --

    // -- Overrides of the source.
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t InitDevice(GPortRef* pPortRef) override;
    int64_t RUDTestConnection() override;
    void RUDCreateCollectHandler() override;
    void RUDStartLiveReadouts() override;
    void RUDStopLiveReadouts() override;
    int64_t RUDGetChannelType(unsigned long nChannelIndex) override;
    void RUDZeroSensors(const std::vector<int32_t>& vChannelIndexes) override;
    void AutoIDAllBuiltInSensors(std::vector<ZUZEChannelSensor>* pvSensors) override;
    void AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool bFlag) override;
    void ProcessDeferredCommand(const SDeferredCommand& command) override;
    int64_t RUDReadSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock, int64_t nTimeoutMs) override;
    int64_t RUDWriteSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock, GProgressMonitor* pMonitor,
                                         int64_t nTimeoutMs) override;
    uint64_t GetStartCollectionSynchDelayMs() override;
    bool IsBatteryStatusOK() override;
    void SetupSensor(ZIDISensor* pSensor) override;
    bool QueryForLiveData(unsigned long nChannelIndex, double* pValue) override;
    bool QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID) override;
    void Stop(ZIDICollectHandler* pHandler) override;
    bool IsTryCreationAgain() override;
    bool IsChannelIndexAnalog(unsigned long nChannelIndex) override;
    bool IsChannelIndexDigital(unsigned long nChannelIndex) override;
    uint64_t GetFirstChannelIndex() override { return 1; }
    uint64_t GetLastChannelIndex() override { return 8; }
    cppstring GetFullChannelName(unsigned long nChannelIndex) override;
    cppstring GetShortChannelName(uint64_t nChannelIndex) override;
    bool IsChannelBuiltIn(unsigned long nChannelIndex) override;
    int64_t GetDigitalIndexFromChannelIndex(unsigned long nChannelIndex) override;
    bool IsPollingForSensorsPossible() override { return true; }
    bool IsIdentifyPossible() override { return false; }
    double GetActualDeltaTUsed(const GCollectionRecord& record) override;
    uint64_t ComputeOversampleFactorFromDelta(double fDeltaT) override;
    // --

    // -- The buffered-measurement operations. Commands return the library's status: 0 on success.
    int64_t SendCmd(unsigned char nCmd, void* pParams, long nParamBytes, unsigned int* pSignature) override;
    int64_t GetNextResponse(void* pResponse, long* pResponseBytes, unsigned char* pCmd, bool* pStatusOnly,
                            unsigned int* pSignature, long nTimeoutMs, bool* pExitFlag) override;
    // A failure calls the trouble handling and is returned, so that no caller reads a reply that never came;
    // the reply length comes back as the unit gave it.
    int64_t SendCmdAndGetResponse(unsigned char nCmd, void* pParams, long nParamBytes, void* pResponse,
                                  long* pResponseBytes, long nTimeoutMs, bool* pExitFlag) override;
    double GetMeasurementTickInSeconds() override;
    virtual double GetMeasurementTickInSeconds(int nChannel);
    // Not used by the handheld.
    int64_t SetMeasurementPeriod(double fSeconds, int nChannel, long nTimeoutMs) override;
    double GetMeasurementPeriod(int nChannel, long nTimeoutMs) override;
    double GetMinimumMeasurementPeriodInSeconds(int nChannel) override;
    double GetMaximumMeasurementPeriodInSeconds(int nChannel) override;
    // The values waiting on the channel; -1, and the unit's trouble, for a count beyond what it holds.
    int64_t MeasurementsAvailable(int nChannel) override;
    // Whether the unit can hold a count of waiting values it gave for the channel; one beyond is traced.
    bool IsMeasurementCountHeld(int64_t nCount, int nChannel);
    std::vector<int32_t> ReadRawMeasurements(int nChannel, long nMax) override;
    int64_t ReadMeasurements(int nChannel, int* pMeasurements, long long* pTimes, long nMax,
                             long* pCount) override;
    int64_t GetLatestRawMeasurementAndFlushBuffer(int nChannel) override;
    int64_t ClearIO() override;
    int64_t ClearMeasurementBuffer(int nChannel) override;
    int64_t ClearCmdRespQueue() override;
    double ConvertToVoltage(int nChannel, int nRaw, EProbeType eProbeType, bool bCalibrated) override;
    // --

    // -- The device link and identification.
    GTrekpadDevice* GetTrekpadDevice() const;
    HBIO_DEVICE_HANDLE GetHBIODeviceHandle() const;
    // One exchange on a handle in this code's byte counts: a failed one leaves a count of 0. The status.
    static int32_t HBIOSendCmdAndGetResponse(HBIO_DEVICE_HANDLE hDevice, unsigned char nCmd, void* pParams,
                                             long nParamBytes, void* pResponse, long* pResponseBytes,
                                             long nTimeoutMs);
    static int32_t HBIOGetNextResponse(HBIO_DEVICE_HANDLE hDevice, void* pResponse, long* pResponseBytes,
                                       unsigned char* pCmd, bool* pStatusOnly, unsigned int* pSignature,
                                       long nTimeoutMs);
    uint8_t GetHBIOLastCmdStatus(HBIO_DEVICE_HANDLE hDevice);
    static cppstring GetHBIOVersionString();
    // Asks the unit unless a good text is cached.
    cppstring GetSerialNumberString();
    // What is known without asking: the cached text, else the number the document kept.
    cppstring GetSerialNumberString() const;
    cppstring GetDisplayDeviceName();
    // The catalogue's sensor of a built-in channel (the temperature sensor on 7, the microphone on 8),
    // which the catalogue gives no auto-ID; empty for any other channel.
    static cppstring BuiltInSensorIDNameOfChannel(unsigned long nChannelIndex);
    // BCD of one byte: two decimal digits.
    static int32_t BCD(uint8_t nByte) { return (nByte & 0xF) + 10 * (nByte >> 4); }
    // --

    // -- Units that can be connected.
    // The attached units of the kind that no source uses: their port names, or with the flag their
    // connect-menu entries, and optionally their connect types.
    static void GetUnusedPortsOfType(ETrekpadDeviceType eType, bool bConnectEntries,
                                     std::vector<cppstring>* pNames, std::vector<int32_t>* pKinds);
    static void GetRemoteRetrievalNames(bool bConnectEntries, std::vector<cppstring>* pNames,
                                        std::vector<int32_t>* pKinds, std::vector<cppstring>* pSourceNames,
                                        std::vector<uint64_t>* pSourceIDs);
    static uint64_t CountTP2sInViewerMode();
    // Whether a USB vendor and product pair is a second-generation handheld in viewer mode, which shows
    // the computer its files instead of collecting.
    static bool isTP2Viewer(uint32_t nVendorID, uint32_t nProductID);
    // --

    // -- Sampling (ZIDITrekpadBaseSourceSampling.cpp).
    bool StartMeasurements(bool bAllSensors);
    bool SetCollectionMask(bool bAllSensors);
    bool StopAndClear();
    double GetMostRecentCollectedValue(unsigned long nChannelIndex);
    // For a reader on another device of the unit (the microphone), under the decoding state's lock.
    void SetMostRecentValue(unsigned long nChannelIndex, double fValue)
    {
        std::lock_guard<std::mutex> lock(m_ReadStateMutex);
        m_MostRecentValues[nChannelIndex] = fValue;
    }
    bool IsChannelMD(unsigned long nChannelIndex) const;
    bool IsChannelEncoderCart(unsigned long nChannelIndex) const;
    bool IsChannelEventCount(unsigned long nChannelIndex) const;
    // The base period for a request, and the motion-detector factor when asked for.
    void GetNonMDPeriodAndMDFactor(double fRequested, uint64_t nOversample, double* pPeriod,
                                   uint64_t* pFactor, double fMDThreshold, double fMDTarget,
                                   bool bNoDecimation);
    // Whole ticks of a period, so that a quotient a hair below a whole number keeps its tick.
    double TruncateToTicks(double fPeriod);
    void ClearEventCountBaselines();
    uint64_t GetMDFactor() const
    {
        std::lock_guard<std::mutex> lock(m_ReadStateMutex);
        return m_nMDFactor;
    }
    double GetCachedMeasurementPeriod() const
    {
        std::lock_guard<std::mutex> lock(m_ReadStateMutex);
        return m_fMeasurementPeriod;
    }
    // --

    // -- Sensors (ZIDITrekpadBaseSourceSensors.cpp).
    bool SetupSensorsBeforeCollection();
    void InitDigitalOutConfiguration(unsigned long nChannelIndex);
    int64_t SetDigitalOutLines(unsigned long nChannelIndex, uint32_t nValue);
    int64_t SetDigitalOutLinesSWB(unsigned long nChannelIndex, uint32_t nWord);
    void AutoIDAll(std::vector<ZUZEChannelSensor>* pvSensors, bool bOnlyEnabledBuiltIns);
    // Digital port 5 for channel 5, else 6.
    static uint8_t DigitalPort(unsigned long nChannelIndex) { return nChannelIndex == 5 ? 5 : 6; }
    // --

    // What the handheld reports of itself: its own version, its name and its battery's state.
    GVersion m_HandheldVersion;
    cppstring m_sDeviceName;
    cppstring m_sBatteryStatusText;

    // -- The base's members, in order.
    std::map<unsigned long, double> m_MostRecentValues;
    bool m_bBatteryOK = true;
    double m_fBatteryPercent = 100.0;
    // Set on the main thread, read by the live-readout worker.
    std::atomic<bool> m_bLiveReadoutsNeedSetup{true};
    std::map<unsigned long, double> m_EventCountBaselines;
    uint64_t m_nMDFactor = 1;
    std::vector<unsigned long> m_vMDChannels;
    std::vector<unsigned long> m_vEncoderCartChannels;
    uint64_t m_nEncoderDecimationFactor = 0;
    uint64_t m_nEncoderDecimationCounter = 0;
    std::vector<unsigned long> m_vEventCountChannels;
    double m_fMeasurementPeriod = 0.0;
    GVersion m_DAQVersion;
    GVersion m_SystemVersion;
    cppstring m_sSerialNumberText;
    // --

    // The open interface I/O library, or null while it is not open.
    static void* m_HBIOLibraryHandle;
    // When the library was opened, in milliseconds of the event clock.
    static uint32_t m_HBIO_Init_timestamp;

protected:
    // Whether a unit operation may go on: a device, and no trouble reported.
    bool IsTalking() const;
    // The handler for the collect mode; digital events have none yet.
    ZIDICollectHandler* MakeCollectHandler();

private:
    // Rebuilds the motion-detector, encoder-cart and event-count lists from the source's sensors.
    void RebuildChannelLists();
    std::vector<ZIDISensor*> SensorsOfThisSource() const;

    // The decoding state that the collect handler's worker and the main thread both touch.
    mutable std::mutex m_ReadStateMutex;
};
