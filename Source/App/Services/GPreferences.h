#pragma once

#include "Base/QBXTypes.h"
#include "FileFormat/GFileRef.h"
#include "Pages/Types/GDeviceRect.h"
#include "Video/Types/SVideoCaptureDlgOptions.h"

#include <cstdint>
#include <list>
#include <locale>
#include <vector>

class GAccessibility;
class GFontSpec;

// The sections of the preference store; the one section is "Application".
enum EPrefsSection : int32_t
{
    kPrefsSectionApplication = 0,
};

// The kind of a value for the typed read and write, and so the text it is stored as.
enum EArgumentType : int32_t
{
    kArgumentBool = 0,        // "1" or "0"
    kArgumentLong = 1,        // int32_t, decimal
    kArgumentUnsigned = 2,    // uint32_t, decimal
    kArgumentUnsigned2 = 3,   // uint32_t, decimal
    kArgumentInteger = 4,     // int64_t, decimal; a read replaces the low 32 bits only
    kArgumentReal = 5,        // double, three places in the number locale
    kArgumentString = 6,      // cppstring, as it is
    kArgumentChar = 7,        // one byte, as a text of that character
    kArgumentEnum = 20,       // uint32_t, decimal
    kArgumentFileRef = 21,    // GFileRef, its path
    kArgumentDeviceRect = 22, // GDeviceRect, left top right bottom
    kArgumentEnum2 = 23,      // uint32_t, decimal
};

// The 95 preference keys, numbered as stored. Keys 56 to 58, 67 and 80 to 85 are known but not stored.
enum EApplicationPrefStrings : int32_t
{
    kPrefLargeText = 0,
    kPrefThickGraphLines,
    kPrefLargeToolbars,
    kPrefGraphRainbowAsStrip,
    kPrefToolbarLabels,
    kPrefSimplifiedMenus,
    kPrefAllowAutomaticCurveFit,
    kPrefDefaultFitPrecision,
    kPrefDefaultFitPrecisionDecimal,
    kPrefShowMostRecentFiles,
    kPrefUndoLevels,
    kPrefNewDataSetTemplate,
    kPrefAutomaticallyStoreRuns,
    kPrefStartupFile,
    kPrefStartupFileRef,
    kPrefStartupFileReadOnly,
    kPrefStartupFileForFileNew,
    kPrefDefaultFolderRef,
    kPrefAlwaysShowDialog,
    kPrefShowFooter,
    kPrefFooterName,
    kPrefFooterComment,
    kPrefShowFooterDate,
    kPrefShowFooterPageTitle,
    kPrefShowFooterPageNumber,
    kPrefShowFooterFileName,
    kPrefPrintGridLinesBlack,
    kPrefPrintRainbow,
    kPrefTIModel,
    kPrefTIPortName,
    kPrefTILinkType,
    kPrefTIScanForExperiments,
    kPrefBenchlinkPortName,
    kPrefBenchlinkLinkType,
    kPrefLastGoodRUDSerialPortNames,
    kPrefLastGoodAutoOpenPortNames,
    kPrefRecentFileNames0,
    kPrefRecentFileNames9 = kPrefRecentFileNames0 + 9,
    kPrefBenchlinkScanForExperiments,
    kPrefDataBrowserVisible,
    kPrefDataBrowserPosition,
    kPrefMainWindowPosition,
    kPrefMainWindowState,
    kPrefMoveTableSelectionDown,
    kPrefTemperature,
    kPrefTemperatureUnits,
    kPrefAutomaticNewFileEnabled,
    kPrefAutomaticOpenedFileEnabled,
    kPrefAxisFontSize,
    kPrefAxisFontColor,
    kPrefAxisTickCount,
    kPrefAutoSaveEnabled,
    kPrefColorFamilySame,
    kPrefEnableMDLiveReadouts,
    kPrefVideoCaptureResWidth,
    kPrefVideoCaptureResHeight,
    kPrefVideoCaptureSound,
    kPrefVideoCaptureDuration,
    kPrefVideoCaptureUnits,
    kPrefVideoCaptureDurationFromCollection,
    kPrefVideoCaptureStartsCollection,
    kPrefVideoCaptureCameraLatency,
    kPrefVideoCaptureDataSourceLatency,
    kPrefVideoCaptureTimeLapseMode,
    kPrefVideoCaptureCaptureInterval,
    kPrefVideoCaptureCaptureIntervalUnits,
    kPrefVideoCaptureBaseName,
    kPrefVideoCaptureTakePhotoAnalysisType,
    kPrefVideoCaptureUseSync,
    kPrefVideoCaptureSync,
    kPrefVideoCaptureGelPhotoCloseAfterCapture,
    kPrefVideoCaptureGetlPhotoAutoArrange,
    kPrefOceanOpticsSerialNumbers,
    kPrefOceanOpticsParameters,
    kPrefOceanOpticsCalibrationSize,
    kPrefOceanOpticsCalibrationMin,
    kPrefOceanOpticsCalibrationMax,
    kPrefGPSDisplayTypeDefault,
    kPrefAccessibilityPlaybackLength,
    kPrefAccessibilityPopOnGridLines,
    kPrefAccessibilityEmbossingFontName,
    kPrefAccessibilityEmbossingScaleFactor,
    kPrefAccessibilityAlwaysShowEmbossingOptsDlg,
    kPrefDataServicesStartAtLaunch,
    kPrefDataServicesUseDynamicPort,
    kPrefDataServicesManualPortNumber,
    kPrefDataServicesAllowRemoteControl,
    kPrefDataServicesServeToNetwork,
    kPrefCount,
};

// The print options, edited together by the print options dialog and stored among the preferences.
struct SPrintOptions
{
    bool m_bAlwaysShowDialog = true;
    bool m_bShowFooter = false;
    cppstring m_sFooterName;
    cppstring m_sFooterComment;
    bool m_bShowFooterDate = true;
    bool m_bShowFooterPageTitle = true;
    bool m_bShowFooterPageNumber = true;
    bool m_bShowFooterFileName = false;
    bool m_bPrintGridLinesBlack = true;
    bool m_bPrintRainbow = false;
};

// The stored settings of one spectrometer.
struct SSpectrometerPrefs
{
    cppstring m_sSerialNumber;
    cppstring m_sParameters;
    uint64_t m_nCalibrationSize = 0;
    std::vector<double> m_CalibrationMin;
    std::vector<double> m_CalibrationMax;
};

// The per-user application preferences, one public member per key, which other parts read and assign
// directly; the one instance is owned by the application object. The members named after a key keep the
// key's default until the key is read; the "...UserChangeable" flag after a key says whether the user may
// change it (a system-wide setting may not be changed).
class GPreferences
{
public:
    GPreferences();
    virtual ~GPreferences();

    GPreferences(const GPreferences&) = delete;
    GPreferences& operator=(const GPreferences&) = delete;

    // -- Reading and writing every stored key.
    void ReadApplicationPrefs();
    void WriteApplicationPrefs();
    // One key of the "Application" section, converted by its kind; an absent key leaves the variable and
    // answers false.
    bool ReadPreference(const cppstring& sKey, void* pVariable, EArgumentType eKind, bool* pbUserChangeable);
    void WritePreference(const cppstring& sKey, const void* pVariable, EArgumentType eKind);
    void ReadDataServicesPreferences();
    void WriteDataServicesPreferences();
    void ReadAccessibilityPreferences(GAccessibility* pAccessibility);
    void WriteAccessibilityPreferences();
    // Stores the count, at most 16, in "UndoLevels" and answers it.
    uint64_t SetUndoLevels(uint64_t nLevels);

    static cppstring GetPrefsSectionString(EPrefsSection eSection);
    static cppstring GetPrefString(EApplicationPrefStrings eKey);
    // "RecentFileNames0" to "RecentFileNames9".
    static const wchar_t* const ksRecentFileKeyIndex[10];

    // -- Recent files, spectrometers, fonts and the temperature.
    std::vector<cppstring> GetRecentFileNames() const;
    // The first ten paths, as given, without checking them.
    void SetRecentFileNames(const std::vector<cppstring>& vPaths);
    // An existing file moves to the front; entries naming the same file (ignoring case) go.
    void AppendRecentFile(const GFileRef& file);
    void AppendRecentFileName(const cppstring& sPath);
    cppstring GetSpectrometerPref(const cppstring& sSerialNumber) const;
    void SetSpectrometerPref(const cppstring& sSerialNumber, const cppstring& sSettings);
    std::vector<double> GetSpectrometerCalibrationMin(const cppstring& sSerialNumber) const;
    std::vector<double> GetSpectrometerCalibrationMax(const cppstring& sSerialNumber) const;
    void ReadSpectrometer();
    void WriteSpectrometer();
    // 16 in large-text mode when asked for the large size, else 12.
    int32_t GetFontSize(bool bLarge) const;
    // The embossing scale factor, or the large-text factor (1 without large text) times the monitor's.
    double GetFontSizeScaleFactor(bool bEmbossing) const;
    // The font's size times that factor, the fraction cut off.
    void ResizeFontFromAppPrefs(GFontSpec* pFont, bool bEmbossing) const;
    cppstring GetEmbossingFontName() const;
    bool IsAlwaysShowEmbossingOptions() const;
    double GetTemperatureInCelsius() const;

    // -- The number locale and the decimal point.
    // Refreshes the decimal-point character from the number locale's narrow decimal point.
    void SetDecimalPointChar();
    wchar_t GetDecimalPointChar() const { return static_cast<wchar_t>(m_nDecimalPointChar); }
    const std::locale& GetNumberLocale() const { return m_NumberLocale; }

    // While it lives, the number locale is the classic one (files whose numbers are written with "."),
    // and the decimal-point character with it; then the previous ones come back. Only the preferences'
    // own locale object changes, never the process-wide locale.
    class StClassicNumberLocale
    {
    public:
        explicit StClassicNumberLocale(GPreferences* pPrefs);
        ~StClassicNumberLocale();
        StClassicNumberLocale(const StClassicNumberLocale&) = delete;
        StClassicNumberLocale& operator=(const StClassicNumberLocale&) = delete;

    private:
        GPreferences* m_pPrefs;
        std::locale m_PreviousLocale;
    };

    // -- Platform half: the store is a key file of groups and keys; a section is a group.
    void OSInitializePreferences();
    void OSPreferencesChanged() {}
    bool OSReadPreference(cppstring* pValue, EPrefsSection eSection, const cppstring& sKey,
                          bool* pbUserChangeable);
    void OSWritePreference(EPrefsSection eSection, const cppstring& sKey, const cppstring& sValue);
    bool OSReadFileRefPreference(EPrefsSection eSection, const cppstring& sKey, GFileRef* pFileRef,
                                 bool* pbUserChangeable);
    void OSWriteFileRefPreference(EPrefsSection eSection, const cppstring& sKey, const GFileRef* pFileRef);
    // Takes the key out of the store.
    void OSRemovePreference(EPrefsSection eSection, const cppstring& sKey);
    bool OSFlushPreferences();
    // "$XDG_DATA_HOME/Tallyscope", without a trailing "/".
    static cppstring OSGetApplicationDataFolderPath();
    void OSGetDefaultOpenFolder(GFileRef* pFolder);
    void OSGetDefaultSaveFolder(GFileRef* pFolder);
    void OSGetDefaultStartupFileRef(GFileRef* pFile);
    void OSSetupLocale();
    cppstring OSInitVersion();
    bool OSIsGelAnalysisAvailable() const;
    // --

    // -- The keys' members, in the order of the original record.
    bool m_bAllowAutomaticCurveFit = true;
    bool m_bAllowAutomaticCurveFitUserChangeable = true;
    bool m_bAutomaticNewFileEnabled = true;
    bool m_bAutomaticNewFileEnabledUserChangeable = true;
    bool m_bAutomaticOpenedFileEnabled = false;
    bool m_bAutomaticOpenedFileEnabledUserChangeable = true;
    bool m_bAutoSaveEnabled = true;
    bool m_bAutoSaveEnabledUserChangeable = true;
    bool m_bDefaultFitPrecisionDecimal = false;
    bool m_bDefaultFitPrecisionDecimalUserChangeable = true;
    // "LargeText": texts of the user interface drawn larger.
    bool m_bLargeText = false;
    bool m_bLargeTextUserChangeable = true;
    bool m_bLargeToolbars = false;
    bool m_bGraphRainbowAsStrip = false;
    bool m_bGraphRainbowAsStripUserChangeable = true;
    bool m_bLargeToolbarsUserChangeable = true;
    bool m_bToolbarLabels = false;
    bool m_bToolbarLabelsUserChangeable = true;
    bool m_bColorFamilySame = true;
    bool m_bColorFamilySameUserChangeable = true;
    bool m_bEnableMDLiveReadouts = false;
    bool m_bEnableMDLiveReadoutsUserChangeable = true;
    bool m_bMoveTableSelectionDown = false;
    bool m_bMoveTableSelectionDownUserChangeable = true;
    bool m_bNewDataSetTemplate = false;
    bool m_bNewDataSetTemplateUserChangeable = true;
    bool m_bAutomaticallyStoreRuns = false;
    bool m_bAutomaticallyStoreRunsUserChangeable = true;
    bool m_bShowMostRecentFiles = true;
    bool m_bShowMostRecentFilesUserChangeable = true;
    bool m_bStartupFile = false;
    bool m_bStartupFileUserChangeable = true;
    bool m_bStartupFileForFileNew = true;
    bool m_bStartupFileForFileNewUserChangeable = true;
    bool m_bStartupFileReadOnly = true;
    bool m_bStartupFileReadOnlyUserChangeable = true;
    bool m_bThickGraphLines = false;
    bool m_bThickGraphLinesUserChangeable = true;
    bool m_bSimplifiedMenus = false;
    bool m_bDataBrowserVisible = false;
    bool m_bBenchlinkScanForExperiments = true;
    bool m_bTIScanForExperiments = false;
    cppstring m_sLastGoodAutoOpenPortNames;
    cppstring m_sBenchlinkPortName;
    // Most recent first, at most kMaxRecentFiles.
    std::list<GFileRef> m_lRecentFiles;
    uint32_t m_nTemperatureUnits = 0; // 0 Celsius, 1 Fahrenheit, 2 Kelvin
    GDeviceRect m_DataBrowserPosition;
    GDeviceRect m_MainWindowPosition;
    GFileRef m_StartupFileRef;
    bool m_bStartupFileRefUserChangeable = true;
    GFileRef m_DefaultFolderRef;
    bool m_bDefaultFolderRefUserChangeable = true;
    // Where a save panel starts when nothing else offers a folder.
    GFileRef m_DefaultSaveFolder;
    int32_t m_nDefaultFitPrecision = 4;
    bool m_bDefaultFitPrecisionUserChangeable = true;
    uint64_t m_nUndoLevels = 4;
    bool m_bUndoLevelsUserChangeable = true;
    int32_t m_nMainWindowState = 2; // 2 zoomed, 1 not
    double m_fTemperature = 20.0;
    SPrintOptions m_PrintOptions;
    SVideoCaptureDlgOptions m_VideoCaptureOptions;
    bool m_bVideoCaptureUseSync = false;
    double m_fVideoCaptureSync = 0.0;
    char m_cTIModel = 0;
    cppstring m_sTIPortName;
    uint32_t m_nBenchlinkLinkType = 3;
    uint32_t m_nTILinkType = 0;
    // Used by every number-to-text conversion of the user interface.
    std::locale m_NumberLocale;
    int32_t m_nDecimalPointChar = '.';
    // 1 on this platform; 2 stands for Windows. Never stored.
    int32_t m_nPlatform = 1;
    bool m_bQuickTimeAvailable = true;
    // The application's version text, written into every document.
    cppstring m_sVersion;
    std::vector<SSpectrometerPrefs> m_SpectrometerPrefs;
    // --

    static constexpr std::size_t kMaxRecentFiles = 10;
    static constexpr uint64_t kMaxUndoLevels = 16;
    static constexpr int32_t kStandardFontSizes[2] = {12, 16};

private:
    // Once per installation, a default folder or start-up file inside the program's own folder goes back
    // to the default; one that no longer exists does so at every start.
    void MigrateDefaultFolderAndStartupFile();
    void ReadVideoCapturePreferences();
    void WriteVideoCapturePreferences();
};

// The application object's preferences; a missing application object or preferences is fatal.
GPreferences* GetAppPrefs();
