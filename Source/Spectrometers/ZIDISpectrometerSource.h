#pragma once

#include "Base/GQBXThread.h"
#include "Collection/ZIDISource.h"
#include "Platform/Spectrometry/GSpectrometerLibrary.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

class GCell;
class GFileIO;
class ZIDISensor;
class ZIDISpectrometerInterface;
class ZIDISpectrometerSource;

// The acquisition settings of one mode.
struct SSpectrometerOpts
{
    int32_t m_nBoxcar = 0;
    int32_t m_nAverage = 0;
    double m_dWavelengthMin = 0.0;
    double m_dWavelengthMax = 0.0;
    // From the source's model, or without one from the tunables.
    void SetDefaults(const ZIDISpectrometerSource* pSource);
};

// What the calibration dialog is given and gives back.
struct SSpectrometerCalibration
{
    ZIDISpectrometerSource* m_pSource = nullptr;
    std::vector<cppstring> m_vList1;
    std::vector<cppstring> m_vList2;
    bool m_bDisableCalibration = false;
    int32_t m_nSampleTimeMs = 32;
};

// One attached spectrometer (object type 41), reached through the spectrometer library by its serial
// number. The class keeps the library's open devices in a table of four; each source holds its device's
// handle, its settings, the pixel wavelengths and the latest spectrum. Library calls come from the main
// thread and from the collect handler's worker; the library serialises them itself and answers -7 when
// its lock times out, which is traced and told to the user once per process.
class ZIDISpectrometerSource : public ZIDISource
{
public:
    static constexpr double kfDefaultMaxCount = 4095.0;
    static constexpr std::size_t kTableSize = 4;
    static constexpr uint64_t kClassMutexTimeoutMs = 10000;
    static constexpr uint64_t kProvisionalPixels = 326;
    // A detector with more pixels than this is a unit answering nonsense: the largest detector of the
    // models served has 3648.
    static constexpr int32_t kMaxPixels = 65536;

    explicit ZIDISpectrometerSource(GStdObject* pParent = nullptr);
    ~ZIDISpectrometerSource() override;

    // -- The open devices, class-wide (ZIDISpectrometerSource.cpp).
    struct SDeviceEntry
    {
        QBX_USBBulkDevice* m_pSpecDevice = nullptr;
        int32_t m_nProductID = 0;
    };
    static std::array<SDeviceEntry, kTableSize> g_ooDevices;
    static int32_t g_nDeviceCount;
    static std::vector<cppstring> g_vsSerialNumbers;
    static QBXMutexHandle g_pSpectrometerClassMutex;
    // Set from whichever thread met the time-out first.
    static std::atomic<bool> m_bUserWarnedAboutResponseTime;
    static std::vector<cppstring> g_snapshotOfAvailableDevices;

    // A fresh inventory's serial numbers; the last list while a firmware update runs.
    static std::vector<cppstring> GetAvailableDevices();
    // The attached spectrometers that no source uses; the flag plays no part.
    static void GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                               std::vector<int32_t>* pConnectTypes);
    static void InventoryAllSpectrometers();
    static int32_t GQSpecOpenAllSpectrometers();
    static void GQSpecCloseAllSpectrometers();
    static void DeleteAllSpectrometers();
    static void GQSpecAddSpecDevice(QBX_USBBulkDevice* pDevice, int32_t nProductID);
    static int32_t GQSpecFindEmpty_SpecDevice();
    static void RemoveDeviceFromGlobalArray(QBX_USBBulkDevice* pDevice);
    static int32_t GQSpecGetSpectrometerCount();
    // The status unchanged; the library's lock time-out is traced and told to the user once per process.
    static int32_t WarnIfMutexLockFailed(int32_t nStatus);
    static void SpecResponseTimeTooSlow();
    // Tests start each process state afresh: the table emptied (devices not terminated) and the warning
    // not yet given.
    static void ResetClassStateForTesting();
    // --

    // -- The library's calls on a device, each through the time-out warning and logged.
    // The count, 0 when the read fails; the library's status in *pStatus when given.
    static int32_t GQSpecGetNumberOfPixels(QBX_USBBulkDevice* pDevice, int32_t* pStatus = nullptr);
    static void GQSpecGetWavelengths(QBX_USBBulkDevice* pDevice, double* pValues, int32_t nCount);
    static cppstring GQSpecGetName(QBX_USBBulkDevice* pDevice);
    static cppstring GQSpecGetVersion(QBX_USBBulkDevice* pDevice);
    static cppstring GQSpecGetSerialNumber(QBX_USBBulkDevice* pDevice);
    static int32_t GQSpecSetIntegrationTime(QBX_USBBulkDevice* pDevice, int32_t nMicroseconds);
    static void GQSpecSetBoxcarWidth(QBX_USBBulkDevice* pDevice, int32_t nWidth);
    static void GQSpecSetScansToAverage(QBX_USBBulkDevice* pDevice, int32_t nScans);
    static int32_t GQSpecGetDarkScan(QBX_USBBulkDevice* pDevice, double* pValues, int32_t nCount);
    static int32_t GQSpecGetScan(QBX_USBBulkDevice* pDevice, double* pValues, int32_t nCount);
    static int32_t GQSpecGetMaximumIntensity(QBX_USBBulkDevice* pDevice);
    static int32_t GQSpecSetActiveChannel(QBX_USBBulkDevice* pDevice, SpecChannelType eType);
    // --

    // -- Connection.
    int64_t InitDevice(GPortRef* pPortRef) override;
    void DeleteDevice() override;
    int64_t RUDTestConnection() override;
    void Disconnect() override;
    void TerminateDevice();
    QBX_USBBulkDevice* GetDevHandleByPortRef() const;
    void SetRealVendorProductID();
    void EnableStrobe(eSpec_Lamp eLamp);
    int32_t SpecGetIntegrationTime(int32_t* pMicroseconds) const;
    int32_t SpecSetIntegrationTime(int32_t nMicroseconds);
    ZIDISpectrometerInterface* GetInterfaceWindow() const;
    void RUDCreateCollectHandler() override;
    QBX_USBBulkDevice* GetDeviceHandle() const { return m_pSpecDevice; }
    // The settings, their collection copies following while no collection runs.
    void SetSampleTime(int32_t nMs);
    void SetAverage(int32_t nScans);
    // --

    // -- Models, defaults and limits (ZIDISpectrometerSourceModels.cpp).
    int32_t GetDevType();
    bool IsSP1() { return GetDevType() == 3; }
    bool IsSP2() { return GetDevType() == 4; }
    bool IsSPUV() { return GetDevType() == 5; }
    bool IsSPEM() { return GetDevType() == 6; }
    bool IsSPFL() { return GetDevType() == 7; }
    bool IsSP3() { return GetDevType() == 8; }
    bool IsOO2000Series() { return GetDevType() == 1; }
    bool IsOO4000Series() { return GetDevType() == 2; }
    bool IsQuorbelSpec() const;
    bool IsUV_VIS() const;
    int32_t GetDeviceWaveLengthRangeMin();
    int32_t GetDeviceWaveLengthRangeMax();
    int32_t GetDefaultWaveLengthMin();
    int32_t GetDefaultWaveLengthMax();
    int32_t GetDeviceSampleTimeDefault();
    int32_t GetDeviceSampleTimeMin();
    int32_t GetDeviceSampleTimeMax();
    int32_t GetDefaultNumScans();
    int32_t GetDeviceNumScansMin();
    int32_t GetDeviceNumScansMax();
    int32_t GetDeviceBoxcarMin();
    int32_t GetDeviceBoxcarMax();
    int32_t GetDefaultBoxCar();
    int32_t GetDeviceWarmupTimeSecs();
    int32_t GetDeviceRequiredWarmupTimeSecs();
    cppstring GetPublicProductName();
    cppstring GetSupportURL();
    void CalculateScanningOverheadTime();
    double OverHeadPerScanMS(int32_t nScans, int32_t nSampleTimeMs);
    double GetBaseCollectTimeCurrentSampleMS() const;
    uint64_t GetStartCollectionSynchDelayMs() override;
    double GetFastestPossibleDeltaT(double fDeltaT, bool bForce, bool bOversample) override;
    double GetActualDeltaTUsed(const GCollectionRecord& record) override;
    // The per-model key of a setting, "IDSX_SPECTROMETER_SP2_" or "IDSX_OCEANOPTICS_" and the name.
    cppstring ModelKey(const cppstring& sName);
    // --

    // -- Collection (ZIDISpectrometerSourceCollection.cpp).
    bool GetValuesFromDevice(std::vector<double>* pvValues, int32_t nSampleTimeMs, int32_t nUnused,
                             int32_t nScans, bool bUnused1 = false, bool bUnused2 = false);
    bool GetDarkValuesFromDevice(std::vector<double>* pvValues, int32_t nSampleTimeMs, int32_t nBoxcar,
                                 int32_t nScans, bool bRangeOnly, bool bAdjust);
    double ComputeValueForSensor(const ZIDISensor* pSensor, const std::vector<double>& vSpectrum) const;
    uint64_t GetIndexFromWavelength(double fWavelength) const;
    double GetWavelengthFromIndex(uint64_t nIndex) const;
    bool QueryForLiveData(unsigned long nChannelIndex, double* pValue) override;
    bool QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID) override;
    int64_t RUDProcessCollectedData() override;
    void InitializeIntensityAdjustment();
    void ConfigureForCollection();
    void ConfigureForLiveReadouts();
    void SetSensorLiveReadouts();
    // The device's integration time in whole ms, from a preset when it cannot be read.
    int32_t DeviceSampleTimeMs(int32_t nPresetMs) const;
    // --

    // -- Calibration (ZIDISpectrometerSourceCalibration.cpp).
    static bool SpecModeRequiresCalibration(SpecChannelType eType);
    bool GetActiveChannelCalibrationState() const;
    void SetActiveChannelCalibrationState(bool bCalibrated);
    bool CalibrationOKToCollect() const;
    bool ConfirmCalibrationRequiredToCollect();
    virtual void DoCalibration();
    void TakeDarkSample(bool bFirst, bool bSecond);
    int32_t FindOptimalSampleTime(Spec_HighLevelParameters* pParams, int32_t* pSampleTimeMs);
    void SetRefSample(Spec_HighLevelParameters* pParams);
    void ScaleDarkSampleTimeToRef();
    void CalibrationChanged(ZIDISensor* pSensor) override;
    int32_t GetLEDIntensity();
    void SetLEDIntensity(int32_t nPercent);
    bool GetWavelengthCompensation() const;
    void SetWavelengthCompensation(bool bOn);
    double GetCurrentMaxCount() const;
    // The range a reference is taken over: the wavelength range kept from each spectrum.
    double GetCalibrationWavelengthMin() const { return m_dWavelengthMin; }
    double GetCalibrationWavelengthMax() const { return m_dWavelengthMax; }
    // --

    // -- Channel types, sensors and modes (ZIDISpectrometerSourceChannels.cpp).
    static const std::vector<cppstring> g_vsFullSpectrumSensorIDNames;
    static const std::vector<cppstring> g_vsWavelengthSensorIDNames;
    static const std::vector<cppstring> g_vsSensorCalibrationNames;
    static const std::vector<cppstring> g_vsAllSensorIDNames;
    static const std::vector<SpecChannelType> g_veAllSpecChannelTypes;
    static const std::vector<eSpec_Lamp> g_veAllLampTypes;
    static cppstring g_sMostRecentDefaultSensor;

    static cppstring GetSpecSensorNameForChannel(SpecChannelType eType, bool bFullSpectrum);
    static SpecChannelType SpecChannelFromSensorIDName(const cppstring& sName, bool* pFullSpectrum = nullptr);
    static bool IsSpecCalibNameFullSpectrum(const cppstring& sName);
    static SpecChannelType SpecChannelFromCalibIDName(const cppstring& sName);
    static eSpec_Lamp LampTypeFromSensorName(const cppstring& sName);
    static cppstring GetFullSensorNameFromWave(const cppstring& sName);
    static cppstring GetWaveSensorNameFromFull(const cppstring& sName);
    static bool IsSensorIntensityMode(const ZIDISensor* pSensor);
    static bool IsSensorUncalibratedType(const ZIDISensor* pSensor);
    static bool IsSensorAbsorbance(const ZIDISensor* pSensor);
    static bool IsSensorIntensityType(const ZIDISensor* pSensor);
    // The sensor's first column is named after its wavelength, its short name too.
    static void SetColumnName(ZIDISensor* pSensor);

    void GetSpecSupportedChannelsAndDisplayStrings(std::vector<SpecChannelType>* pvTypes,
                                                   std::vector<cppstring>* pvTexts) const;
    bool IsChannelSupported(SpecChannelType eType) const;
    SpecChannelType GetDefaultActiveSensor() const;
    uint64_t GetChannelIndexFromActiveChannel(const std::vector<SpecChannelType>& vTypes) const;
    void SetActiveSensor(SpecChannelType eType);
    SpecChannelType GetActiveSensor() const { return m_eActiveChannel; }
    ZIDISensor* GetSpectrometerSensor() const;
    GColumn* GetSpecSensorColumn() const;
    bool IsSpectrometerFullSpectrum() override;
    bool IsSpectrometerWavelength() const;
    bool IsIntensityType() const;
    bool IsSpecificallyIntensity() const;
    bool IsUncalibrated() const;
    bool CanSourceBeCalibrated() override;
    bool ShouldDisplayRainbow() const;
    bool ShouldConnectLines();
    static eSpec_Lamp GetSensorLampType(const ZIDISensor* pSensor);
    bool ChangeChannelBasedOnUnits(ZIDISensor* pSensor);
    void TweakSettingsForNewSensor(ZIDISensor* pSensor, EUserCollectMode eMode);
    int64_t RUDGetChannelType(unsigned long nChannelIndex) override;
    bool IsUserChooseSensorOK() override { return false; }
    bool IsSourceCalibration() override { return true; }
    bool IsIdentifyPossible() override { return false; }
    void FilterConversions(ZUZESensorRecord*) override {}
    void SetupSensor(ZIDISensor* pSensor) override;
    void AddOfflineSensors() override;
    void AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool bFlag) override;
    void PostReadSensorConfiguration() override;
    void CollectionModeChanged(EUserCollectMode eOld, EUserCollectMode eNew) override;
    void SetupSpecialSensor(ZIDISensor* pSensor, GUIGraph2D* pGraph) override;
    // The source's sensors of a kind (16 full spectrum, 17 wavelength), in the manager's order.
    std::vector<ZIDISensor*> SensorsOfKind(int32_t nKind) const;
    // --

    // -- Selected wavelengths (ZIDISpectrometerSourceWavelengths.cpp).
    virtual void SelectWavelengths();
    void GetSensorWavelengths(std::vector<double>* pvWavelengths, std::vector<double>* pvEnds) const;
    void SetSensorWavelengths(const std::vector<double>& vWavelengths, const std::vector<double>& vEnds);
    // --

    // -- Options, preferences and the document element (ZIDISpectrometerSourceDocument.cpp).
    int32_t GetModeIDForCurrentMode() const;
    void StoreCurrentModeOptions() {}
    void RestoreOptionsForCurrentMode() {}
    void SetPrefs() override;
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    // --

    // The window's way to refresh itself from the source.
    void SetEditControls();

    // -- The source's fields, in order.
    int32_t m_nSampleTime = 32;
    int32_t m_nBoxcar = 0;
    int32_t m_nAverage = 10;
    double m_dWavelengthMin = 380.0;
    double m_dWavelengthMax = 950.0;
    uint32_t m_nLEDIntensity = 50;
    int32_t m_nWavelengthSampleMode = -1;
    std::map<SpecChannelType, SSpectrometerOpts> m_mapModeOptions;
    QBX_USBBulkDevice* m_pSpecDevice = nullptr;
    SpecChannelType m_eActiveChannel = kSpecChannelAbsorbance;
    cppstring m_sDeviceName;
    std::vector<double> m_vdLatestSpectrum;
    int32_t m_nCollectAverage = 10;
    int32_t m_nCollectSampleTime = 32;
    std::vector<double> m_vdWavelengths;
    int32_t m_nDevType = 0;
    uint64_t m_nNumPixels = kProvisionalPixels;
    std::vector<double> m_pdPixelBuffer;
    std::vector<double> m_vdLiveSpectrum;
    double m_dOverheadFraction = 0.07;
    double m_dOverheadPerScanMs = 1.0;
    double m_dFixedOverheadMs = 0.0;
    std::vector<double> m_vdIntensityAdjustment;
    // --

private:
    // Whether the acquisition manager is collecting.
    static bool IsManagerCollecting();

    // The row of each wavelength in the shared wavelength column's cells, as walking both ascending
    // lists together finds it, in the vector or kept from an earlier spectrum; null when a wavelength
    // has no row of its own, so rows are to be made. The step is set when the rows step evenly.
    const uint64_t* FindRowsOfWavelengths(const std::vector<GCell>& vCells,
                                          const std::vector<double>& vWavelengths,
                                          std::vector<uint64_t>* pvRows, uint64_t* pStep);
    // The rows the last walk found, when each wavelength found a row of its own: a spectrum of the same
    // wavelengths over the same rows finds them again.
    std::vector<uint64_t> m_vFoundRows;
    // Their step, or 0 when they do not step evenly.
    uint64_t m_nFoundStep = 0;
    // The rows of the spectrum being written, the merged wavelengths, and the lists handed back to the
    // collect handler in place of the spectrum taken, so that none is allocated again for every spectrum.
    std::vector<uint64_t> m_vSpectrumRows;
    std::vector<double> m_vMergedWavelengths;
    std::array<std::vector<double>, 2> m_vSpareLists;
};
