/*
 * Holds the application's settings in memory and moves them to and from the platform's preference
 * store as text. The constructor sets defaults, ReadApplicationPrefs then overwrites those whose
 * keys are present, and WriteApplicationPrefs stores them again. Both go through ReadPreference
 * and WritePreference, which convert one untyped variable according to its argument kind, so key,
 * kind and variable type have to agree on both sides. The data server's and accessibility object's
 * keys are reached through GApplicationServices. The rest keeps the recent file list, the undo
 * limit and the number locale within their rules.
 */
#include "App/Services/GPreferences.h"
#include "Objects/GApplicationServices.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace
{
// The key texts, by EApplicationPrefStrings.
constexpr const wchar_t* kPrefKeys[kPrefCount] = {
    L"LargeText",
    L"ThickGraphLines",
    L"LargeToolbars",
    L"GraphRainbowAsStrip",
    L"ToolbarLabels",
    L"SimplifiedMenus",
    L"AllowAutomaticCurveFit",
    L"DefaultFitPrecision",
    L"DefaultFitPrecisionDecimal",
    L"ShowMostRecentFiles",
    L"UndoLevels",
    L"NewDataSetTemplate",
    L"AutomaticallyStoreRuns",
    L"StartupFile",
    L"StartupFileRef",
    L"StartupFileReadOnly",
    L"StartupFileForFileNew",
    L"DefaultFolderRef",
    L"AlwaysShowDialog",
    L"ShowFooter",
    L"FooterName",
    L"FooterComment",
    L"ShowFooterDate",
    L"ShowFooterPageTitle",
    L"ShowFooterPageNumber",
    L"ShowFooterFileName",
    L"PrintGridLinesBlack",
    L"PrintRainbow",
    L"TIModel",
    L"TIPortName",
    L"TILinkType",
    L"TIScanForExperiments",
    L"BenchlinkPortName",
    L"BenchlinkLinkType",
    L"LastGoodRUDSerialPortNames",
    L"LastGoodAutoOpenPortNames",
    L"RecentFileNames0",
    L"RecentFileNames1",
    L"RecentFileNames2",
    L"RecentFileNames3",
    L"RecentFileNames4",
    L"RecentFileNames5",
    L"RecentFileNames6",
    L"RecentFileNames7",
    L"RecentFileNames8",
    L"RecentFileNames9",
    L"BenchlinkScanForExperiments",
    L"DataBrowserVisible",
    L"DataBrowserPosition",
    L"MainWindowPosition",
    L"MainWindowState",
    L"MoveTableSelectionDown",
    L"Temperature",
    L"TemperatureUnits",
    L"AutomaticNewFileEnabled",
    L"AutomaticOpenedFileEnabled",
    L"AxisFontSize",
    L"AxisFontColor",
    L"AxisTickCount",
    L"AutoSaveEnabled",
    L"ColorFamilySame",
    L"EnableMDLiveReadouts",
    L"VideoCaptureResWidth",
    L"VideoCaptureResHeight",
    L"VideoCaptureSound",
    L"VideoCaptureDuration",
    L"VideoCaptureUnits",
    L"VideoCaptureDurationFromCollection",
    L"VideoCaptureStartsCollection",
    L"VideoCaptureCameraLatency",
    L"VideoCaptureDataSourceLatency",
    L"VideoCaptureTimeLapseMode",
    L"VideoCaptureCaptureInterval",
    L"VideoCaptureCaptureIntervalUnits",
    L"VideoCaptureBaseName",
    L"VideoCaptureTakePhotoAnalysisType",
    L"VideoCaptureUseSync",
    L"VideoCaptureSync",
    L"VideoCaptureGelPhotoCloseAfterCapture",
    L"VideoCaptureGetlPhotoAutoArrange",
    L"OceanOpticsSerialNumbers",
    L"OceanOpticsParameters",
    L"OceanOpticsCalibrationSize",
    L"OceanOpticsCalibrationMin",
    L"OceanOpticsCalibrationMax",
    L"GPSDisplayTypeDefault",
    L"AccessibilityPlaybackLength",
    L"AccessibilityPopOnGridLines",
    L"AccessibilityEmbossingFontName",
    L"AccessibilityEmbossingScaleFactor",
    L"AccessibilityAlwaysShowEmbossingOptsDlg",
    L"DataServicesStartAtLaunch",
    L"DataServicesUseDynamicPort",
    L"DataServicesManualPortNumber",
    L"DataServicesAllowRemoteControl",
    L"DataServicesServeToNetwork",
};

// Indexed by EPrefsSection, so a new section needs its name here at the same position.
constexpr const wchar_t* kSectionNames[] = {L"Application"};

// The one-time markers of the folder and start-up file migration; not keys of the table.
constexpr const wchar_t* kDefaultFolderMigrationDone = L"DefaultFolderMigrationDone";
// This marker and the one above are read and written directly through the platform methods, since
// they have no EApplicationPrefStrings number for Key to look up.
constexpr const wchar_t* kStartupFileMigrationDone = L"StartupFileMigrationDone";
// Taken when the stored precision lies outside 0 to kMaxFitPrecision.
constexpr int32_t kFallbackFitPrecision = 4;
constexpr int32_t kMaxFitPrecision = 10;
// Time units 0 to 3 are valid when read; a higher number becomes unit 1.
constexpr uint32_t kTimeUnitCount = 4;
// Analysis types 0 and 1 are valid when read; a higher number becomes 0.
constexpr uint32_t kPhotoAnalysisTypeCount = 2;

cppstring Key(EApplicationPrefStrings eKey)
{
    return GPreferences::GetPrefString(eKey);
}

// The order left, top, right, bottom is the one TextToDeviceRect expects. That reader splits at
// white space, so the IDSX_SPACE text has to be white space for a rectangle to survive the round
// trip.
cppstring DeviceRectToText(const GDeviceRect& rect)
{
    const cppstring sSpace = QBXResourceStrings::StringValueForKey(L"IDSX_SPACE");
    return GTextUtils::LongToCPPString(rect.left) + sSpace + GTextUtils::LongToCPPString(rect.top) + sSpace +
           GTextUtils::LongToCPPString(rect.right) + sSpace + GTextUtils::LongToCPPString(rect.bottom);
}

// Extraction stops at the first part that is no number, and the parts from there on are 0. The
// text "10 20 300" gives (10, 20, 300, 0), and "10 x 300 400" gives (10, 0, 0, 0). An empty text
// gives a rectangle of zeros.
GDeviceRect TextToDeviceRect(const cppstring& sText)
{
    std::wistringstream in(sText);
    int32_t nLeft = 0;
    int32_t nTop = 0;
    int32_t nRight = 0;
    int32_t nBottom = 0;
    in >> nLeft >> nTop >> nRight >> nBottom;
    return GDeviceRect(nLeft, nTop, nRight, nBottom);
}

// The folder part of a reference to the executable's folder: the folder that holds the program.
cppstring ApplicationFolder()
{
    return GFileRef(GUtils::OSGetExecutableFolder()).GetFileFolder();
}

// The first record with the serial number wins; null means there is none. The pointer leads into
// the caller's vector, so it holds only until that vector is changed.
const SSpectrometerPrefs* FindSpectrometer(const std::vector<SSpectrometerPrefs>& vRecords,
                                           const cppstring& sSerial)
{
    for (const SSpectrometerPrefs& record : vRecords)
    {
        if (record.m_sSerialNumber == sSerial)
            return &record;
    }
    return nullptr;
}
} // namespace

// The keys of the recent files by position in the list, the newest first. This relies on the ten
// RecentFileNames entries standing next to each other in EApplicationPrefStrings, in the same
// order as their texts in kPrefKeys.
const wchar_t* const GPreferences::ksRecentFileKeyIndex[10] = {
    kPrefKeys[kPrefRecentFileNames0],     kPrefKeys[kPrefRecentFileNames0 + 1],
    kPrefKeys[kPrefRecentFileNames0 + 2], kPrefKeys[kPrefRecentFileNames0 + 3],
    kPrefKeys[kPrefRecentFileNames0 + 4], kPrefKeys[kPrefRecentFileNames0 + 5],
    kPrefKeys[kPrefRecentFileNames0 + 6], kPrefKeys[kPrefRecentFileNames0 + 7],
    kPrefKeys[kPrefRecentFileNames0 + 8], kPrefKeys[kPrefRecentFileNames9],
};

// Sets what holds when nothing is stored. These values have to be in place before
// ReadApplicationPrefs, because a key that is absent leaves its variable untouched.
GPreferences::GPreferences() : m_NumberLocale(std::locale::classic())
{
    OSGetDefaultStartupFileRef(&m_StartupFileRef);
    OSGetDefaultOpenFolder(&m_DefaultFolderRef);
    OSGetDefaultSaveFolder(&m_DefaultSaveFolder);
    m_sVersion = OSInitVersion();
    // The user's name is just the starting value of the footer; a stored FooterName replaces it
    // when the preferences are read.
    m_PrintOptions.m_sFooterName = GUtils::OSGetUserName();
    m_VideoCaptureOptions.SetDefaults();
    // Works from m_NumberLocale, which the initialiser list has already set to the classic locale,
    // so the character starts as '.'.
    SetDecimalPointChar();
    m_nPlatform = 1;
    m_bQuickTimeAvailable = true;
}

GPreferences::~GPreferences() = default;

// eSection is used directly as an index, so it has to be below the number of names in
// kSectionNames, which is one.
cppstring GPreferences::GetPrefsSectionString(EPrefsSection eSection)
{
    return kSectionNames[eSection];
}

// The enumeration value is the index into kPrefKeys, so the two have to keep the same order. A new
// key goes in at the same place in both: a text put in elsewhere shifts the keys after it, and
// settings would be read from each other's entries. An enumeration value without a text would
// leave a null pointer at the end of the table, from which no string can be made.
cppstring GPreferences::GetPrefString(EApplicationPrefStrings eKey)
{
    return kPrefKeys[eKey];
}

void GPreferences::SetDecimalPointChar()
{
    // The narrow decimal point, sign-extended as a plain char would be.
    const char cPoint = std::use_facet<std::numpunct<char>>(m_NumberLocale).decimal_point();
    // The character is a cached copy, so this has to be called again after every change of
    // m_NumberLocale.
    m_nDecimalPointChar = static_cast<int32_t>(static_cast<signed char>(cPoint));
}

// ---- One key

namespace
{
// Tells whether a kind has a conversion. The switches in ReadPreference and WritePreference have
// no default branch and rely on this test, so a new kind has to be added in all three places.
bool IsKnownKind(EArgumentType eKind)
{
    switch (eKind)
    {
    case kArgumentBool:
    case kArgumentLong:
    case kArgumentUnsigned:
    case kArgumentUnsigned2:
    case kArgumentInteger:
    case kArgumentReal:
    case kArgumentString:
    case kArgumentChar:
    case kArgumentEnum:
    case kArgumentFileRef:
    case kArgumentDeviceRect:
    case kArgumentEnum2:
        return true;
    }
    return false;
}
} // namespace

// Reads one key and converts its text into the variable. pVariable has to point to the type that
// goes with eKind: bool for kArgumentBool, int32_t for kArgumentLong, int64_t for
// kArgumentInteger, uint32_t for the unsigned and enum kinds, double for kArgumentReal. Nothing
// checks this, and a wrong pairing writes over neighbouring memory or fills half a variable. False
// means the key was not read and the variable keeps its value. pbUserChangeable is handed on to
// the platform half; callers with no such flag pass null.
bool GPreferences::ReadPreference(const cppstring& sKey, void* pVariable, EArgumentType eKind,
                                  bool* pbUserChangeable)
{
    // Tested before the store is touched, so an unknown kind changes neither the variable nor the
    // flag.
    if (!IsKnownKind(eKind))
    {
        GUtils::AssertPreamble(false, __FILE__, "ReadPreference", __LINE__, L"");
        return false;
    }
    cppstring sText;
    if (!OSReadPreference(&sText, kPrefsSectionApplication, sKey, pbUserChangeable))
        return false;
    switch (eKind)
    {
    // For a file reference the text read above shows only that the key is there; the platform half
    // reads the reference itself in its own form.
    case kArgumentFileRef:
        OSReadFileRefPreference(kPrefsSectionApplication, sKey, static_cast<GFileRef*>(pVariable),
                                pbUserChangeable);
        break;
    // Just the exact IDSX_ONE text counts as true; any other text, an empty one included, gives
    // false.
    case kArgumentBool:
        *static_cast<bool*>(pVariable) = sText == QBXResourceStrings::StringValueForKey(L"IDSX_ONE");
        break;
    case kArgumentLong:
        *static_cast<int32_t*>(pVariable) = static_cast<int32_t>(GTextUtils::CPPStringToLong(sText));
        break;
    case kArgumentUnsigned:
    case kArgumentUnsigned2:
        *static_cast<uint32_t*>(pVariable) =
            static_cast<uint32_t>(GTextUtils::CPPStringToUnsignedLong(sText));
        break;
    case kArgumentInteger:
    {
        // Only the low 32 bits are replaced.
        auto* pValue = static_cast<int64_t*>(pVariable);
        // A variable holding 20 and the text "-1" give 0x00000000FFFFFFFF, which is 4294967295 and
        // not -1. The other way round, a variable holding -1 and the text "100" give
        // 0xFFFFFFFF00000064. Callers that want a 32-bit value therefore narrow the result
        // afterwards.
        const auto nLow = static_cast<uint32_t>(GTextUtils::CPPStringToLong(sText));
        *pValue = static_cast<int64_t>((static_cast<uint64_t>(*pValue) & 0xFFFFFFFF00000000ULL) | nLow);
        break;
    }
    case kArgumentReal:
        *static_cast<double*>(pVariable) = GTextUtils::CPPStringToReal(sText);
        break;
    case kArgumentString:
        *static_cast<cppstring*>(pVariable) = sText;
        break;
    // An empty text gives the null character, so the first character is never taken from an empty
    // string.
    case kArgumentChar:
        *static_cast<char*>(pVariable) = sText.empty() ? '\0' : static_cast<char>(sText[0]);
        break;
    case kArgumentEnum:
    case kArgumentEnum2:
        *static_cast<uint32_t*>(pVariable) = static_cast<uint32_t>(GTextUtils::CPPStringToLong(sText));
        break;
    case kArgumentDeviceRect:
        *static_cast<GDeviceRect*>(pVariable) = TextToDeviceRect(sText);
        break;
    }
    return true;
}

// The counterpart of ReadPreference, with the same pairing of kind and variable type. The value is
// turned into text first and stored at the end, so the conversions need not know about the store.
void GPreferences::WritePreference(const cppstring& sKey, const void* pVariable, EArgumentType eKind)
{
    if (!IsKnownKind(eKind))
    {
        GUtils::AssertPreamble(false, __FILE__, "WritePreference", __LINE__, L"");
        return;
    }
    cppstring sText;
    switch (eKind)
    {
    case kArgumentFileRef:
        // Returns here instead of breaking out, because the platform half has already stored the
        // reference and the text write at the end would put an empty text under the same key.
        OSWriteFileRefPreference(kPrefsSectionApplication, sKey, static_cast<const GFileRef*>(pVariable));
        return;
    case kArgumentBool:
        // Written as 1 or 0; the reader takes the value as true when this text equals the IDSX_ONE
        // text.
        sText = GTextUtils::LongToCPPString(*static_cast<const bool*>(pVariable) ? 1 : 0);
        break;
    case kArgumentLong:
        sText = GTextUtils::LongToCPPString(*static_cast<const int32_t*>(pVariable));
        break;
    case kArgumentUnsigned:
    case kArgumentUnsigned2:
        sText = GTextUtils::Size_tToCPPString(*static_cast<const uint32_t*>(pVariable));
        break;
    case kArgumentInteger:
        sText = GTextUtils::LongToCPPString(*static_cast<const int64_t*>(pVariable));
        break;
    case kArgumentReal:
        sText =
            GTextUtils::RealToCPPString(*static_cast<const double*>(pVariable), 3, kFloatStyleGeneral, false);
        break;
    case kArgumentString:
        sText = *static_cast<const cppstring*>(pVariable);
        break;
    case kArgumentChar:
        // Going through unsigned char keeps a byte above 127 from being sign-extended: 0xE9
        // becomes the character 0x00E9, and the reader's narrowing cast gives the same byte back.
        sText = cppstring(
            1, static_cast<wchar_t>(static_cast<unsigned char>(*static_cast<const char*>(pVariable))));
        break;
    case kArgumentEnum:
    case kArgumentEnum2:
        sText = GTextUtils::LongToCPPString(*static_cast<const uint32_t*>(pVariable));
        break;
    case kArgumentDeviceRect:
        sText = DeviceRectToText(*static_cast<const GDeviceRect*>(pVariable));
        break;
    }
    OSWritePreference(kPrefsSectionApplication, sKey, sText);
}

// ---- Every key

void GPreferences::ReadApplicationPrefs()
{
    // Comes before the first key, since every read below goes to the platform's store.
    OSInitializePreferences();

    ReadPreference(Key(kPrefLargeText), &m_bLargeText, kArgumentBool, &m_bLargeTextUserChangeable);
    ReadPreference(Key(kPrefThickGraphLines), &m_bThickGraphLines, kArgumentBool,
                   &m_bThickGraphLinesUserChangeable);
    ReadPreference(Key(kPrefLargeToolbars), &m_bLargeToolbars, kArgumentBool,
                   &m_bLargeToolbarsUserChangeable);
    ReadPreference(Key(kPrefToolbarLabels), &m_bToolbarLabels, kArgumentBool,
                   &m_bToolbarLabelsUserChangeable);
    ReadPreference(Key(kPrefGraphRainbowAsStrip), &m_bGraphRainbowAsStrip, kArgumentBool,
                   &m_bGraphRainbowAsStripUserChangeable);
    ReadPreference(Key(kPrefColorFamilySame), &m_bColorFamilySame, kArgumentBool,
                   &m_bColorFamilySameUserChangeable);
    ReadPreference(Key(kPrefEnableMDLiveReadouts), &m_bEnableMDLiveReadouts, kArgumentBool,
                   &m_bEnableMDLiveReadoutsUserChangeable);
    ReadPreference(Key(kPrefSimplifiedMenus), &m_bSimplifiedMenus, kArgumentBool, nullptr);
    ReadPreference(Key(kPrefAllowAutomaticCurveFit), &m_bAllowAutomaticCurveFit, kArgumentBool,
                   &m_bAllowAutomaticCurveFitUserChangeable);
    // The comparison is unsigned, so one test catches both ends: 11 is above 10, and -1 becomes
    // 4294967295 and is above 10 too. Both turn into 4, while 0 and 10 are kept. The test runs
    // only when a value was read.
    if (ReadPreference(Key(kPrefDefaultFitPrecision), &m_nDefaultFitPrecision, kArgumentLong,
                       &m_bDefaultFitPrecisionUserChangeable) &&
        static_cast<uint32_t>(m_nDefaultFitPrecision) > static_cast<uint32_t>(kMaxFitPrecision))
        m_nDefaultFitPrecision = kFallbackFitPrecision;
    ReadPreference(Key(kPrefDefaultFitPrecisionDecimal), &m_bDefaultFitPrecisionDecimal, kArgumentBool,
                   &m_bDefaultFitPrecisionDecimalUserChangeable);
    ReadPreference(Key(kPrefShowMostRecentFiles), &m_bShowMostRecentFiles, kArgumentBool,
                   &m_bShowMostRecentFilesUserChangeable);
    // kArgumentInteger writes an int64_t, so the unsigned member goes through a copy that starts
    // from the present limit and keeps it when the key is absent.
    auto nUndoLevels = static_cast<int64_t>(m_nUndoLevels);
    ReadPreference(Key(kPrefUndoLevels), &nUndoLevels, kArgumentInteger, &m_bUndoLevelsUserChangeable);
    // A stored "-1" arrives here as 4294967295, because only the low half of the copy was
    // replaced, and is then cut to kMaxUndoLevels like any other number that is too large.
    m_nUndoLevels = std::min<uint64_t>(static_cast<uint64_t>(nUndoLevels), kMaxUndoLevels);
    ReadPreference(Key(kPrefNewDataSetTemplate), &m_bNewDataSetTemplate, kArgumentBool,
                   &m_bNewDataSetTemplateUserChangeable);
    ReadPreference(Key(kPrefAutomaticallyStoreRuns), &m_bAutomaticallyStoreRuns, kArgumentBool,
                   &m_bAutomaticallyStoreRunsUserChangeable);
    ReadPreference(Key(kPrefStartupFile), &m_bStartupFile, kArgumentBool, &m_bStartupFileUserChangeable);
    ReadPreference(Key(kPrefStartupFileReadOnly), &m_bStartupFileReadOnly, kArgumentBool,
                   &m_bStartupFileReadOnlyUserChangeable);
    ReadPreference(Key(kPrefStartupFileForFileNew), &m_bStartupFileForFileNew, kArgumentBool,
                   &m_bStartupFileForFileNewUserChangeable);
    ReadPreference(Key(kPrefAutoSaveEnabled), &m_bAutoSaveEnabled, kArgumentBool,
                   &m_bAutoSaveEnabledUserChangeable);
    ReadPreference(Key(kPrefStartupFileRef), &m_StartupFileRef, kArgumentFileRef,
                   &m_bStartupFileRefUserChangeable);
    ReadPreference(Key(kPrefDefaultFolderRef), &m_DefaultFolderRef, kArgumentFileRef,
                   &m_bDefaultFolderRefUserChangeable);

    // Has to follow the reads of StartupFileRef and DefaultFolderRef, because it examines the
    // references just read and may put the defaults back in their place.
    MigrateDefaultFolderAndStartupFile();

    ReadPreference(Key(kPrefAutomaticNewFileEnabled), &m_bAutomaticNewFileEnabled, kArgumentBool,
                   &m_bAutomaticNewFileEnabledUserChangeable);
    ReadPreference(Key(kPrefAutomaticOpenedFileEnabled), &m_bAutomaticOpenedFileEnabled, kArgumentBool,
                   &m_bAutomaticOpenedFileEnabledUserChangeable);
    // Placed after the read so that a stored true cannot switch automatic new files on again in
    // this configuration.
    if (GApplicationServices::Get().GetManualSensorConfig() == 1)
        m_bAutomaticNewFileEnabled = false;

    // The print options have no user-changeable flags, hence the null in each of these calls.
    // FooterName replaces the user's name set by the constructor.
    SPrintOptions& print = m_PrintOptions;
    ReadPreference(Key(kPrefAlwaysShowDialog), &print.m_bAlwaysShowDialog, kArgumentBool, nullptr);
    ReadPreference(Key(kPrefShowFooter), &print.m_bShowFooter, kArgumentBool, nullptr);
    ReadPreference(Key(kPrefFooterName), &print.m_sFooterName, kArgumentString, nullptr);
    ReadPreference(Key(kPrefFooterComment), &print.m_sFooterComment, kArgumentString, nullptr);
    ReadPreference(Key(kPrefShowFooterDate), &print.m_bShowFooterDate, kArgumentBool, nullptr);
    ReadPreference(Key(kPrefShowFooterPageTitle), &print.m_bShowFooterPageTitle, kArgumentBool, nullptr);
    ReadPreference(Key(kPrefShowFooterPageNumber), &print.m_bShowFooterPageNumber, kArgumentBool, nullptr);
    ReadPreference(Key(kPrefShowFooterFileName), &print.m_bShowFooterFileName, kArgumentBool, nullptr);
    ReadPreference(Key(kPrefPrintGridLinesBlack), &print.m_bPrintGridLinesBlack, kArgumentBool, nullptr);
    ReadPreference(Key(kPrefPrintRainbow), &print.m_bPrintRainbow, kArgumentBool, nullptr);

    // Ports kept under the older key are added to the present list.
    cppstring sLegacyPorts;
    ReadPreference(Key(kPrefLastGoodRUDSerialPortNames), &sLegacyPorts, kArgumentString, nullptr);
    ReadPreference(Key(kPrefLastGoodAutoOpenPortNames), &m_sLastGoodAutoOpenPortNames, kArgumentString,
                   nullptr);
    // An absent older key leaves sLegacyPorts empty and adds nothing. WriteApplicationPrefs
    // empties that key, or the same ports would be appended again at every start.
    m_sLastGoodAutoOpenPortNames += sLegacyPorts;

    // Cleared first so that reading the preferences a second time does not double the list.
    m_lRecentFiles.clear();
    for (const wchar_t* pKey : ksRecentFileKeyIndex)
    {
        // A new reference for each key, so that an absent key cannot repeat the file of the key
        // before it.
        GFileRef file;
        ReadPreference(pKey, &file, kArgumentFileRef, nullptr);
        // Files that are gone are left out and the rest close up. If the second of three files is
        // missing, the third becomes the second entry, and the next write stores it under
        // RecentFileNames1 and removes RecentFileNames2.
        if (file.OSIsFileExists())
            m_lRecentFiles.push_back(file);
    }

    ReadPreference(Key(kPrefDataBrowserVisible), &m_bDataBrowserVisible, kArgumentBool, nullptr);
    ReadPreference(Key(kPrefDataBrowserPosition), &m_DataBrowserPosition, kArgumentDeviceRect, nullptr);
    ReadPreference(Key(kPrefMainWindowPosition), &m_MainWindowPosition, kArgumentDeviceRect, nullptr);
    // The member is an int32_t, but kArgumentInteger writes eight bytes, so a 64-bit copy takes
    // the value. Narrowing it again keeps the low 32 bits, which is why a negative state survives:
    // "-1" gives 0xFFFFFFFF in the low half and -1 after the cast.
    int64_t nMainWindowState = m_nMainWindowState;
    ReadPreference(Key(kPrefMainWindowState), &nMainWindowState, kArgumentInteger, nullptr);
    m_nMainWindowState = static_cast<int32_t>(nMainWindowState);
    ReadPreference(Key(kPrefMoveTableSelectionDown), &m_bMoveTableSelectionDown, kArgumentBool,
                   &m_bMoveTableSelectionDownUserChangeable);
    ReadPreference(Key(kPrefTemperature), &m_fTemperature, kArgumentReal, nullptr);
    // Stored as read, without a range check; GetTemperatureInCelsius treats any number other than
    // 1 and 2 as Celsius.
    ReadPreference(Key(kPrefTemperatureUnits), &m_nTemperatureUnits, kArgumentEnum2, nullptr);

    ReadPreference(Key(kPrefTIModel), &m_cTIModel, kArgumentChar, nullptr);
    ReadPreference(Key(kPrefTIPortName), &m_sTIPortName, kArgumentString, nullptr);
    ReadPreference(Key(kPrefTILinkType), &m_nTILinkType, kArgumentEnum, nullptr);
    ReadPreference(Key(kPrefTIScanForExperiments), &m_bTIScanForExperiments, kArgumentBool, nullptr);
    ReadPreference(Key(kPrefBenchlinkPortName), &m_sBenchlinkPortName, kArgumentString, nullptr);
    ReadPreference(Key(kPrefBenchlinkLinkType), &m_nBenchlinkLinkType, kArgumentEnum, nullptr);
    ReadPreference(Key(kPrefBenchlinkScanForExperiments), &m_bBenchlinkScanForExperiments, kArgumentBool,
                   nullptr);

    ReadVideoCapturePreferences();
    // Goes through the services because the data server's settings belong to another object; this
    // object is handed along so that its ReadPreference can be used.
    GApplicationServices::Get().ReadDataServicesPreferences(*this);
}

// Fills the video capture options over the defaults the constructor set with SetDefaults. Numbers
// that end up in an enumeration are read into a plain uint32_t first and checked before they are
// cast.
void GPreferences::ReadVideoCapturePreferences()
{
    SVideoCaptureDlgOptions& video = m_VideoCaptureOptions;
    ReadPreference(Key(kPrefVideoCaptureResWidth), &video.nResWidth, kArgumentInteger, nullptr);
    ReadPreference(Key(kPrefVideoCaptureResHeight), &video.nResHeight, kArgumentInteger, nullptr);
    ReadPreference(Key(kPrefVideoCaptureSound), &video.sSoundSource, kArgumentString, nullptr);
    ReadPreference(Key(kPrefVideoCaptureDuration), &video.fCaptureDuration, kArgumentReal, nullptr);
    uint32_t nDurationUnits = 0;
    // The option changes only if a value was read, so the 0 that nDurationUnits starts from never
    // replaces the default. A stored 3 is kept, and a stored 4 becomes 1.
    if (ReadPreference(Key(kPrefVideoCaptureUnits), &nDurationUnits, kArgumentUnsigned2, nullptr))
        video.eCaptureDurationUnits =
            static_cast<ETimeUnit>(nDurationUnits >= kTimeUnitCount ? 1 : nDurationUnits);
    ReadPreference(Key(kPrefVideoCaptureStartsCollection), &video.bStartCollectionOnCapture, kArgumentBool,
                   nullptr);
    ReadPreference(Key(kPrefVideoCaptureCameraLatency), &video.fCameraLatency, kArgumentReal, nullptr);
    ReadPreference(Key(kPrefVideoCaptureDataSourceLatency), &video.fDataSourceLatency, kArgumentReal,
                   nullptr);
    ReadPreference(Key(kPrefVideoCaptureTimeLapseMode), &video.bTimeLapseMode, kArgumentBool, nullptr);
    ReadPreference(Key(kPrefVideoCaptureCaptureInterval), &video.fCaptureInterval, kArgumentReal, nullptr);
    uint32_t nIntervalUnits = 0;
    // The same rule as for the duration's units: 0 to 3 are kept, anything higher becomes 1, and
    // an absent key leaves the default.
    if (ReadPreference(Key(kPrefVideoCaptureCaptureIntervalUnits), &nIntervalUnits, kArgumentUnsigned2,
                       nullptr))
        video.eCaptureIntervalUnits =
            static_cast<ETimeUnit>(nIntervalUnits >= kTimeUnitCount ? 1 : nIntervalUnits);
    ReadPreference(Key(kPrefVideoCaptureBaseName), &video.sMovieBaseName, kArgumentString, nullptr);
    // A value read that is no analysis type becomes 0, so the default (all bits set), once written, reads
    // back as 0.
    uint32_t nPhotoType = 0;
    if (ReadPreference(Key(kPrefVideoCaptureTakePhotoAnalysisType), &nPhotoType, kArgumentUnsigned2, nullptr))
        video.eTakePhotoType = static_cast<int32_t>(nPhotoType >= kPhotoAnalysisTypeCount ? 0 : nPhotoType);
    ReadPreference(Key(kPrefVideoCaptureGelPhotoCloseAfterCapture), &video.bCloseWindowAfterPhoto,
                   kArgumentBool, nullptr);
    ReadPreference(Key(kPrefVideoCaptureGetlPhotoAutoArrange), &video.bAutoArrangeAfterPhoto, kArgumentBool,
                   nullptr);
    // The two synchronisation values live in the preferences object itself, not in the dialog
    // options, though their keys share the VideoCapture prefix.
    ReadPreference(Key(kPrefVideoCaptureUseSync), &m_bVideoCaptureUseSync, kArgumentBool, nullptr);
    ReadPreference(Key(kPrefVideoCaptureSync), &m_fVideoCaptureSync, kArgumentReal, nullptr);
}

// Puts the default back for a folder or start-up file that is missing or of the wrong kind, at
// every start. A reference that is present is also tested once, under a stored marker, for lying
// inside the program's own folder. A reset for a missing file does not set the marker, so the
// one-time test waits for a start at which the reference is present.
void GPreferences::MigrateDefaultFolderAndStartupFile()
{
    const cppstring sApplicationFolder = ApplicationFolder();
    struct SMigration
    {
        // Points at the member itself, so a reset through it changes the preference directly.
        GFileRef* m_pRef;
        const wchar_t* m_pMarker;
        bool m_bWantFolder;
    };
    const SMigration migrations[] = {
        {&m_DefaultFolderRef, kDefaultFolderMigrationDone, true},
        {&m_StartupFileRef, kStartupFileMigrationDone, false},
    };
    for (const SMigration& migration : migrations)
    {
        GFileRef& ref = *migration.m_pRef;
        // The entry has to exist and be of the right kind: a folder found where the start-up file
        // should be counts as missing, and so does a file in place of the default folder.
        const bool bPresent = ref.OSIsFileExists() &&
                              (migration.m_bWantFolder ? ref.OSIsFileDirectory() : !ref.OSIsFileDirectory());
        bool bReset = !bPresent;
        if (bPresent)
        {
            // Any text other than "1", the empty one it starts with included, means that the test
            // has not been done yet.
            cppstring sMarker;
            OSReadPreference(&sMarker, kPrefsSectionApplication, migration.m_pMarker, nullptr);
            if (sMarker != L"1")
            {
                // The marker is stored before the test, whatever its outcome, so a folder inside
                // the program's folder that the user picks later is kept. The test for an empty
                // program folder is needed because find with an empty text returns 0 for every
                // path, and every reference would then be reset.
                OSWritePreference(kPrefsSectionApplication, migration.m_pMarker, L"1");
                // A folder inside the program's own folder came from an older installation.
                bReset = !sApplicationFolder.empty() && ref.GetFilePath().find(sApplicationFolder) == 0;
            }
        }
        if (bReset && migration.m_bWantFolder)
            OSGetDefaultOpenFolder(&ref);
        else if (bReset)
            OSGetDefaultStartupFileRef(&ref);
    }
}

// Stores the settings whether or not they changed. Each key has to use the same kind here as in
// ReadApplicationPrefs, so a change of kind or variable type has to be made in both. The flush
// comes last so that it covers all the writes before it.
void GPreferences::WriteApplicationPrefs()
{
    WritePreference(Key(kPrefLargeText), &m_bLargeText, kArgumentBool);
    WritePreference(Key(kPrefThickGraphLines), &m_bThickGraphLines, kArgumentBool);
    WritePreference(Key(kPrefLargeToolbars), &m_bLargeToolbars, kArgumentBool);
    WritePreference(Key(kPrefToolbarLabels), &m_bToolbarLabels, kArgumentBool);
    WritePreference(Key(kPrefGraphRainbowAsStrip), &m_bGraphRainbowAsStrip, kArgumentBool);
    WritePreference(Key(kPrefColorFamilySame), &m_bColorFamilySame, kArgumentBool);
    WritePreference(Key(kPrefEnableMDLiveReadouts), &m_bEnableMDLiveReadouts, kArgumentBool);
    WritePreference(Key(kPrefSimplifiedMenus), &m_bSimplifiedMenus, kArgumentBool);
    WritePreference(Key(kPrefAllowAutomaticCurveFit), &m_bAllowAutomaticCurveFit, kArgumentBool);
    WritePreference(Key(kPrefDefaultFitPrecision), &m_nDefaultFitPrecision, kArgumentLong);
    WritePreference(Key(kPrefDefaultFitPrecisionDecimal), &m_bDefaultFitPrecisionDecimal, kArgumentBool);
    WritePreference(Key(kPrefShowMostRecentFiles), &m_bShowMostRecentFiles, kArgumentBool);
    // kArgumentInteger reads an int64_t through the pointer, so the unsigned limit is copied into
    // one; kMaxUndoLevels bounds the value when it is set or read.
    const auto nUndoLevels = static_cast<int64_t>(m_nUndoLevels);
    WritePreference(Key(kPrefUndoLevels), &nUndoLevels, kArgumentInteger);
    WritePreference(Key(kPrefNewDataSetTemplate), &m_bNewDataSetTemplate, kArgumentBool);
    WritePreference(Key(kPrefAutomaticallyStoreRuns), &m_bAutomaticallyStoreRuns, kArgumentBool);
    WritePreference(Key(kPrefStartupFile), &m_bStartupFile, kArgumentBool);
    WritePreference(Key(kPrefStartupFileReadOnly), &m_bStartupFileReadOnly, kArgumentBool);
    WritePreference(Key(kPrefStartupFileForFileNew), &m_bStartupFileForFileNew, kArgumentBool);
    WritePreference(Key(kPrefAutoSaveEnabled), &m_bAutoSaveEnabled, kArgumentBool);
    WritePreference(Key(kPrefStartupFileRef), &m_StartupFileRef, kArgumentFileRef);
    WritePreference(Key(kPrefDefaultFolderRef), &m_DefaultFolderRef, kArgumentFileRef);
    WritePreference(Key(kPrefAutomaticNewFileEnabled), &m_bAutomaticNewFileEnabled, kArgumentBool);
    WritePreference(Key(kPrefAutomaticOpenedFileEnabled), &m_bAutomaticOpenedFileEnabled, kArgumentBool);

    const SPrintOptions& print = m_PrintOptions;
    WritePreference(Key(kPrefAlwaysShowDialog), &print.m_bAlwaysShowDialog, kArgumentBool);
    WritePreference(Key(kPrefShowFooter), &print.m_bShowFooter, kArgumentBool);
    WritePreference(Key(kPrefFooterName), &print.m_sFooterName, kArgumentString);
    WritePreference(Key(kPrefFooterComment), &print.m_sFooterComment, kArgumentString);
    WritePreference(Key(kPrefShowFooterDate), &print.m_bShowFooterDate, kArgumentBool);
    WritePreference(Key(kPrefShowFooterPageTitle), &print.m_bShowFooterPageTitle, kArgumentBool);
    WritePreference(Key(kPrefShowFooterPageNumber), &print.m_bShowFooterPageNumber, kArgumentBool);
    WritePreference(Key(kPrefShowFooterFileName), &print.m_bShowFooterFileName, kArgumentBool);
    WritePreference(Key(kPrefPrintGridLinesBlack), &print.m_bPrintGridLinesBlack, kArgumentBool);
    WritePreference(Key(kPrefPrintRainbow), &print.m_bPrintRainbow, kArgumentBool);

    // From the next start on the older key adds nothing.
    const cppstring sNoLegacyPorts;
    WritePreference(Key(kPrefLastGoodRUDSerialPortNames), &sNoLegacyPorts, kArgumentString);
    WritePreference(Key(kPrefLastGoodAutoOpenPortNames), &m_sLastGoodAutoOpenPortNames, kArgumentString);

    // Keys beyond the list are taken out, or a file dropped from the list would come back from them.
    std::size_t nIndex = 0;
    for (const GFileRef& file : m_lRecentFiles)
    {
        // Guards the index into ksRecentFileKeyIndex if the list is longer than the number of
        // keys.
        if (nIndex == kMaxRecentFiles)
            break;
        WritePreference(ksRecentFileKeyIndex[nIndex++], &file, kArgumentFileRef);
    }
    // Goes on where the loop above stopped: with three files, keys 0 to 2 were written and removal
    // starts at key 3. An empty list removes all of them.
    for (; nIndex < kMaxRecentFiles; ++nIndex)
        OSRemovePreference(kPrefsSectionApplication, ksRecentFileKeyIndex[nIndex]);

    WritePreference(Key(kPrefDataBrowserVisible), &m_bDataBrowserVisible, kArgumentBool);
    WritePreference(Key(kPrefDataBrowserPosition), &m_DataBrowserPosition, kArgumentDeviceRect);
    WritePreference(Key(kPrefMainWindowPosition), &m_MainWindowPosition, kArgumentDeviceRect);
    // Widened into a copy because kArgumentInteger reads eight bytes, while the member has four.
    const int64_t nMainWindowState = m_nMainWindowState;
    WritePreference(Key(kPrefMainWindowState), &nMainWindowState, kArgumentInteger);
    WritePreference(Key(kPrefMoveTableSelectionDown), &m_bMoveTableSelectionDown, kArgumentBool);
    WritePreference(Key(kPrefTemperature), &m_fTemperature, kArgumentReal);
    WritePreference(Key(kPrefTemperatureUnits), &m_nTemperatureUnits, kArgumentEnum2);
    // The accessibility settings belong to another object, so the services write them, with this
    // object supplying WritePreference.
    GApplicationServices::Get().WriteAccessibilityPreferences(*this);

    WritePreference(Key(kPrefTIModel), &m_cTIModel, kArgumentChar);
    WritePreference(Key(kPrefTIPortName), &m_sTIPortName, kArgumentString);
    WritePreference(Key(kPrefTILinkType), &m_nTILinkType, kArgumentEnum);
    WritePreference(Key(kPrefTIScanForExperiments), &m_bTIScanForExperiments, kArgumentBool);
    WritePreference(Key(kPrefBenchlinkPortName), &m_sBenchlinkPortName, kArgumentString);
    WritePreference(Key(kPrefBenchlinkLinkType), &m_nBenchlinkLinkType, kArgumentEnum);
    WritePreference(Key(kPrefBenchlinkScanForExperiments), &m_bBenchlinkScanForExperiments, kArgumentBool);

    WriteVideoCapturePreferences();
    // Placed before the flush so that the data server's keys are covered by it as well.
    GApplicationServices::Get().WriteDataServicesPreferences(*this);
    // The platform half traces a failure; nothing here waits on it, at quit least of all.
    OSFlushPreferences();
}

// Mirrors ReadVideoCapturePreferences key by key. The enumerations are copied into uint32_t
// variables because kArgumentUnsigned2 reads exactly that type through the pointer.
void GPreferences::WriteVideoCapturePreferences()
{
    const SVideoCaptureDlgOptions& video = m_VideoCaptureOptions;
    WritePreference(Key(kPrefVideoCaptureResWidth), &video.nResWidth, kArgumentInteger);
    WritePreference(Key(kPrefVideoCaptureResHeight), &video.nResHeight, kArgumentInteger);
    WritePreference(Key(kPrefVideoCaptureSound), &video.sSoundSource, kArgumentString);
    WritePreference(Key(kPrefVideoCaptureDuration), &video.fCaptureDuration, kArgumentReal);
    const auto nDurationUnits = static_cast<uint32_t>(video.eCaptureDurationUnits);
    WritePreference(Key(kPrefVideoCaptureUnits), &nDurationUnits, kArgumentUnsigned2);
    WritePreference(Key(kPrefVideoCaptureStartsCollection), &video.bStartCollectionOnCapture, kArgumentBool);
    WritePreference(Key(kPrefVideoCaptureCameraLatency), &video.fCameraLatency, kArgumentReal);
    WritePreference(Key(kPrefVideoCaptureDataSourceLatency), &video.fDataSourceLatency, kArgumentReal);
    WritePreference(Key(kPrefVideoCaptureTimeLapseMode), &video.bTimeLapseMode, kArgumentBool);
    WritePreference(Key(kPrefVideoCaptureCaptureInterval), &video.fCaptureInterval, kArgumentReal);
    const auto nIntervalUnits = static_cast<uint32_t>(video.eCaptureIntervalUnits);
    WritePreference(Key(kPrefVideoCaptureCaptureIntervalUnits), &nIntervalUnits, kArgumentUnsigned2);
    WritePreference(Key(kPrefVideoCaptureBaseName), &video.sMovieBaseName, kArgumentString);
    // With all bits set, the type is written as 4294967295 and not as -1, which the reader then
    // finds out of range.
    const auto nPhotoType = static_cast<uint32_t>(video.eTakePhotoType);
    WritePreference(Key(kPrefVideoCaptureTakePhotoAnalysisType), &nPhotoType, kArgumentUnsigned2);
    WritePreference(Key(kPrefVideoCaptureGelPhotoCloseAfterCapture), &video.bCloseWindowAfterPhoto,
                    kArgumentBool);
    WritePreference(Key(kPrefVideoCaptureGetlPhotoAutoArrange), &video.bAutoArrangeAfterPhoto, kArgumentBool);
    WritePreference(Key(kPrefVideoCaptureUseSync), &m_bVideoCaptureUseSync, kArgumentBool);
    WritePreference(Key(kPrefVideoCaptureSync), &m_fVideoCaptureSync, kArgumentReal);
}

// Returns the limit now in force, which is smaller than the one asked for when that exceeds
// kMaxUndoLevels. The undo and redo steps are lost even if the limit stays the same.
uint64_t GPreferences::SetUndoLevels(uint64_t nLevels)
{
    // Steps recorded under the old limit would outlive it.
    GApplicationServices::Get().ClearUndoAndRedo();
    m_nUndoLevels = std::min(nLevels, kMaxUndoLevels);
    return m_nUndoLevels;
}

// ---- Recent files, spectrometers, fonts and the temperature

std::vector<cppstring> GPreferences::GetRecentFileNames() const
{
    // The paths keep the list's order, newest first, and are copies that later changes to the list
    // do not touch.
    std::vector<cppstring> vPaths;
    for (const GFileRef& file : m_lRecentFiles)
        vPaths.push_back(file.GetFilePath());
    return vPaths;
}

// Replaces the whole list with the paths as given, dropping those beyond kMaxRecentFiles from the
// end. Unlike AppendRecentFile, it tests neither for duplicates nor for files that exist.
void GPreferences::SetRecentFileNames(const std::vector<cppstring>& vPaths)
{
    m_lRecentFiles.clear();
    for (std::size_t i = 0; i < vPaths.size() && i < kMaxRecentFiles; ++i)
        m_lRecentFiles.emplace_back(vPaths[i]);
}

// Puts a file at the front of the list and removes its earlier entry. With the list A, B, C,
// adding b gives b, A, C, because paths are compared without regard to case and the new spelling
// replaces the old. A file that does not exist leaves the list as it was.
void GPreferences::AppendRecentFile(const GFileRef& file)
{
    if (!file.OSIsFileExists())
        return;
    auto sameFile = [](const GFileRef& a, const GFileRef& b)
    { return GTextUtils::StringsEqualIgnoringCase(a.GetFilePath(), b.GetFilePath()); };
    std::list<GFileRef> lKept;
    for (const GFileRef& entry : m_lRecentFiles)
    {
        if (sameFile(entry, file))
            continue;
        // Entries already in the list may repeat each other, for example after SetRecentFileNames;
        // the first, which is the newer one, is kept.
        if (std::any_of(lKept.begin(), lKept.end(),
                        [&](const GFileRef& kept) { return sameFile(kept, entry); }))
            continue;
        lKept.push_back(entry);
    }
    m_lRecentFiles.clear();
    m_lRecentFiles.push_back(file);
    for (const GFileRef& entry : lKept)
    {
        // The new file is already counted, so when the list was full and the file is new to it,
        // the oldest entry falls out.
        if (m_lRecentFiles.size() == kMaxRecentFiles)
            break;
        m_lRecentFiles.push_back(entry);
    }
}

// Inherits the rules of AppendRecentFile, so a path to a file that does not exist is ignored.
void GPreferences::AppendRecentFileName(const cppstring& sPath)
{
    AppendRecentFile(GFileRef(sPath));
}

cppstring GPreferences::GetSpectrometerPref(const cppstring&) const
{
    // Settings of spectrometers are not kept from one run to the next.
    return cppstring();
}

void GPreferences::SetSpectrometerPref(const cppstring&, const cppstring&)
{
}

// An empty result means either that no record has this serial number or that its record holds no
// values; a caller cannot tell the two apart. The same holds for the maximum below.
std::vector<double> GPreferences::GetSpectrometerCalibrationMin(const cppstring& sSerialNumber) const
{
    const SSpectrometerPrefs* pRecord = FindSpectrometer(m_SpectrometerPrefs, sSerialNumber);
    return pRecord != nullptr ? pRecord->m_CalibrationMin : std::vector<double>();
}

std::vector<double> GPreferences::GetSpectrometerCalibrationMax(const cppstring& sSerialNumber) const
{
    const SSpectrometerPrefs* pRecord = FindSpectrometer(m_SpectrometerPrefs, sSerialNumber);
    return pRecord != nullptr ? pRecord->m_CalibrationMax : std::vector<double>();
}

void GPreferences::ReadSpectrometer()
{
}

void GPreferences::WriteSpectrometer()
{
}

// Index 1, the large size, needs both the LargeText preference and a caller that asks for it;
// either one alone gives index 0.
int32_t GPreferences::GetFontSize(bool bLarge) const
{
    return kStandardFontSizes[m_bLargeText && bLarge ? 1 : 0];
}

// Converts at each call and leaves the stored value in the unit it was entered in. With unit 1,
// 212 gives (212 - 32) * 5/9 = 100; with unit 2, 273.15 gives 0. An unknown unit is treated as
// Celsius.
double GPreferences::GetTemperatureInCelsius() const
{
    switch (m_nTemperatureUnits)
    {
    case 1:
        return (m_fTemperature - 32.0) * 0.5555555555555556;
    case 2:
        return m_fTemperature - 273.15;
    default:
        return m_fTemperature;
    }
}

// The previous locale is copied in the initialiser list, before the body replaces it. With a null
// pointer the object does nothing, and the destructor makes the same test. Objects may be nested
// if they end in reverse order, as local variables do: the inner one puts back the classic locale,
// and the outer one the locale from before both.
GPreferences::StClassicNumberLocale::StClassicNumberLocale(GPreferences* pPrefs)
    : m_pPrefs(pPrefs), m_PreviousLocale(pPrefs != nullptr ? pPrefs->m_NumberLocale : std::locale::classic())
{
    if (m_pPrefs == nullptr)
        return;
    m_pPrefs->m_NumberLocale = std::locale::classic();
    // Has to follow the assignment, because the character is derived from the locale then in
    // place.
    m_pPrefs->SetDecimalPointChar();
}

GPreferences::StClassicNumberLocale::~StClassicNumberLocale()
{
    if (m_pPrefs == nullptr)
        return;
    // Puts back the locale saved at construction, so a locale assigned to the preferences while
    // this object lived is lost.
    m_pPrefs->m_NumberLocale = m_PreviousLocale;
    m_pPrefs->SetDecimalPointChar();
}

// The application object is tested before the preferences are fetched, so a call made before there
// is an application is reported at that test. The pointer is not the caller's to delete.
GPreferences* GetAppPrefs()
{
    GApplicationServices& services = GApplicationServices::Get();
    GUtils::AssertPreamble(services.GetApplicationObject() != nullptr, __FILE__, __func__, __LINE__, L"");
    GPreferences* pPrefs = services.GetPreferences();
    GUtils::AssertPreamble(pPrefs != nullptr, __FILE__, __func__, __LINE__, L"");
    return pPrefs;
}
