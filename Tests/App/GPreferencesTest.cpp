/*
 * Checks that the application preferences survive the way through the key file on disk, and that
 * missing, odd or damaged contents end in usable values. A test writes the file's "Application"
 * group by hand or lets the preferences object write it, then reads it with a new object, so that
 * no value still in memory can pass for a stored one. Some settings live in the accessibility
 * object and in the shared data server and have to be reset or read separately. Further tests
 * cover the recent files, the default folder and start-up file, font scaling and undo levels.
 */
#include "App/Services/GPreferences.h"
#include "App/GAccessibility.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "DataServer/QBXDataServer.h"
#include "Pages/GDrawing.h"
#include "Pages/GFontSpec.h"
#include "Support/Base/StProcessLocale.h"
#include "Support/DrawingTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

std::string Narrow(const cppstring& sText)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
}

cppstring Wide(const std::string& sText)
{
    return GTextUtils::ConvertUTF8StringToUTF16WideString(sText);
}

std::string ReadText(const std::string& sPath)
{
    // Read as binary so that contents can be compared byte for byte. A file that cannot be opened
    // gives an empty text.
    std::ifstream in(sPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The "Key=value" lines of the file's "Application" group, in file order.
std::vector<std::string> ApplicationLines(const std::string& sFile)
{
    std::vector<std::string> vLines;
    std::istringstream in(sFile);
    bool bInGroup = false;
    for (std::string sLine; std::getline(in, sLine);)
    {
        // Each header line switches the flag on or off, so keys of other groups are passed over
        // even when "[Application]" comes first. Comments and blank lines drop out for want of a
        // "=".
        if (!sLine.empty() && sLine[0] == '[')
            bInGroup = sLine == "[Application]";
        else if (bInGroup && sLine.find('=') != std::string::npos)
            vLines.push_back(sLine);
    }
    return vLines;
}

// The stored text of one key of the "Application" group, or "(absent)".
std::string StoredValue(const std::string& sFile, const std::string& sKey)
{
    for (const std::string& sLine : ApplicationLines(sFile))
    {
        // A prefix test that includes the "=", so that "Temperature" does not match the line of
        // "TemperatureUnits".
        if (sLine.rfind(sKey + "=", 0) == 0)
            return sLine.substr(sKey.size() + 1);
    }
    // Tells a key that is not there from one stored with an empty text, such as FooterComment.
    return "(absent)";
}

class GPreferencesTest : public TallyscopeTest
{
protected:
    std::string PreferencesFile() const { return UserFolders().PreferencesFile(); }

    // Replaces the whole file. The group header is added here, so callers pass only key lines,
    // each ending in a line break.
    void WritePreferences(const std::string& sLines)
    {
        // An output stream makes the file but not its folder.
        fs::create_directories(fs::path(PreferencesFile()).parent_path());
        std::ofstream(PreferencesFile(), std::ios::binary) << "[Application]\n" << sLines;
    }

    // A new preferences object that has read the key file as it is on disk now.
    std::unique_ptr<GPreferences> ReadFresh()
    {
        auto pPrefs = std::make_unique<GPreferences>();
        // Construction only sets the defaults; the file is read by this separate call.
        pPrefs->ReadApplicationPrefs();
        return pPrefs;
    }

    // Makes a small real file, because names of files that are not on disk do not survive the
    // reading of the recent files or the start-up file.
    std::string Existing(const std::string& sName)
    {
        const std::string sPath = TempFile(sName);
        WriteFileBytes(sPath, "x");
        return sPath;
    }
};
} // namespace

// ---- Every stored key in the key file

TEST_F(GPreferencesTest, FirstWriteStoresEveryStoredKeyWithItsDefaultText)
{
    // Nothing has been changed before this, so the file shows the defaults.
    Prefs()->WriteApplicationPrefs();
    const std::string sFile = ReadText(PreferencesFile());
    // 96 keys, less the ten that are not stored and the ten recent-file keys of an empty list.
    EXPECT_EQ(ApplicationLines(sFile).size(), 76u) << sFile;
    struct SCase
    {
        const char* m_pKey;
        const char* m_pText;
    };
    const SCase cases[] = {
        {"LargeText", "0"},
        {"AllowAutomaticCurveFit", "1"},
        {"DefaultFitPrecision", "4"},
        {"UndoLevels", "4"},
        {"StartupFileReadOnly", "1"},
        {"FooterComment", ""},
        {"BenchlinkLinkType", "3"},
        {"TIModel", ""},
        {"LastGoodRUDSerialPortNames", ""},
        {"DataBrowserPosition", "0 0 0 0"},
        {"MainWindowState", "2"},
        {"Temperature", "20"},
        {"TemperatureUnits", "0"},
        {"AutoSaveEnabled", "1"},
        {"ColorFamilySame", "1"},
        {"VideoCaptureResWidth", "320"},
        {"VideoCaptureDuration", "10"},
        {"VideoCaptureUnits", "1"},
        {"VideoCaptureBaseName", "Movie"},
        {"VideoCaptureTakePhotoAnalysisType", "4294967295"},
        {"VideoCaptureGetlPhotoAutoArrange", "1"},
        {"AccessibilityPlaybackLength", "10"},
        {"AccessibilityEmbossingScaleFactor", "3.125"},
        {"DataServicesManualPortNumber", "8080"},
        {"DataServicesAllowRemoteControl", "1"},
        {"DataServicesServeToNetwork", "0"},
        {"RecentFileNames0", "(absent)"},
        {"AxisFontSize", "(absent)"},
        {"VideoCaptureDurationFromCollection", "(absent)"},
        {"OceanOpticsSerialNumbers", "(absent)"},
        {"GPSDisplayTypeDefault", "(absent)"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(StoredValue(sFile, c.m_pKey), c.m_pText) << c.m_pKey;
    struct stat info
    {
    };
    ASSERT_EQ(stat(PreferencesFile().c_str(), &info), 0);
    // The mask leaves only the permission bits, as st_mode also holds the file type. The file is
    // for its owner alone, and so is the folder below.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(fs::path(PreferencesFile()).parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(GPreferencesTest, EveryStoredKeyRoundTripsThroughTheKeyFile)
{
    GPreferences& prefs = *Prefs();
    // The values differ from the defaults, for example a fit precision of 7 against 4, so a key
    // that is not written or not read shows up as its default.
    prefs.m_bLargeText = true;
    prefs.m_bThickGraphLines = true;
    prefs.m_bLargeToolbars = true;
    prefs.m_bToolbarLabels = true;
    prefs.m_bGraphRainbowAsStrip = true;
    prefs.m_bColorFamilySame = false;
    prefs.m_bEnableMDLiveReadouts = true;
    prefs.m_bSimplifiedMenus = true;
    prefs.m_bAllowAutomaticCurveFit = false;
    prefs.m_nDefaultFitPrecision = 7;
    prefs.m_bDefaultFitPrecisionDecimal = true;
    prefs.m_bShowMostRecentFiles = false;
    prefs.m_nUndoLevels = 11;
    prefs.m_bNewDataSetTemplate = true;
    prefs.m_bAutomaticallyStoreRuns = true;
    prefs.m_bStartupFile = true;
    prefs.m_bStartupFileReadOnly = false;
    prefs.m_bStartupFileForFileNew = false;
    prefs.m_bAutoSaveEnabled = false;
    // Start-up file, default folder and recent files must exist on disk, or reading would replace
    // or drop them.
    prefs.m_StartupFileRef.Assign(Wide(Existing("start.vavu")));
    prefs.m_DefaultFolderRef.Assign(Wide(TempFolder()));
    prefs.m_bAutomaticNewFileEnabled = false;
    prefs.m_bAutomaticOpenedFileEnabled = true;
    // The texts hold characters with a meaning in a key file, such as "=", "#", leading spaces, a
    // line break and a tab, besides a letter outside ASCII. They must come back unchanged.
    prefs.m_PrintOptions = {
        false, true, L"Ada = L\u00f6we", L"  line one\nline two\t#3", false, false, false, true, false, true};
    prefs.m_sLastGoodAutoOpenPortNames = L"Hopper;usb:1-2;";
    prefs.SetRecentFileNames({Wide(Existing("a.vavu")), Wide(Existing("b b.vavu"))});
    prefs.m_bDataBrowserVisible = true;
    prefs.m_DataBrowserPosition = GDeviceRect(10, 20, 300, 400);
    // The left edge is negative, as for a window partly off the screen; the sign must survive.
    prefs.m_MainWindowPosition = GDeviceRect(-5, 0, 1000, 700);
    prefs.m_nMainWindowState = 1;
    prefs.m_bMoveTableSelectionDown = true;
    prefs.m_fTemperature = 68.25;
    prefs.m_nTemperatureUnits = 1;
    prefs.m_cTIModel = '8';
    prefs.m_sTIPortName = L"/dev/ttyS0";
    prefs.m_nTILinkType = 2;
    prefs.m_bTIScanForExperiments = true;
    prefs.m_sBenchlinkPortName = L"/dev/ttyUSB0";
    prefs.m_nBenchlinkLinkType = 1;
    prefs.m_bBenchlinkScanForExperiments = false;
    SVideoCaptureDlgOptions& video = prefs.m_VideoCaptureOptions;
    video.nResWidth = 640;
    video.nResHeight = 480;
    video.sSoundSource = L"Built-in";
    video.fCaptureDuration = 2.5;
    video.eCaptureDurationUnits = kTimeUnitMinutes;
    video.bStartCollectionOnCapture = true;
    video.fCameraLatency = 0.125;
    video.fDataSourceLatency = 0.25;
    video.bTimeLapseMode = true;
    video.fCaptureInterval = 1.5;
    video.eCaptureIntervalUnits = kTimeUnitHours;
    video.sMovieBaseName = L"Run";
    video.eTakePhotoType = 1;
    video.bCloseWindowAfterPhoto = false;
    video.bAutoArrangeAfterPhoto = false;
    prefs.m_bVideoCaptureUseSync = true;
    prefs.m_fVideoCaptureSync = -0.75;
    GAccessibility& accessibility = *Brain()->m_pAccessibility;
    // The index selects one of the lengths on offer. The file holds the length itself, so the
    // check below asks for 60 and not for 6.
    accessibility.m_nPlaybackLengthIndex = 6;
    accessibility.m_bPopOnGridLines = true;
    accessibility.m_EmbossingFontName = L"Tactile";
    accessibility.m_fEmbossingScaleFactor = 2.5;
    accessibility.m_bAlwaysShowEmbossingOptions = false;
    QBXDataServer* pServer = QBXDataServer::GetSharedServer();
    pServer->m_bStartAtLaunch = true;
    pServer->m_nManualPort = 9123;
    pServer->m_bAllowRemoteControl = false;
    // One call also stores the settings of the accessibility object and of the data server.
    prefs.WriteApplicationPrefs();

    // The server is one shared object. Without other values in it, the checks below would find
    // what was set above even if nothing had been read.
    pServer->m_bStartAtLaunch = false;
    pServer->m_nManualPort = 8080;
    pServer->m_bAllowRemoteControl = true;
    std::unique_ptr<GPreferences> pRead = ReadFresh();
    // A separate object with no parent, filled only by the call below, so the brain's own settings
    // cannot be mistaken for stored ones.
    GAccessibility fresh(nullptr);
    pRead->ReadAccessibilityPreferences(&fresh);
    const GPreferences& read = *pRead;
    EXPECT_TRUE(read.m_bLargeText);
    EXPECT_TRUE(read.m_bThickGraphLines);
    EXPECT_TRUE(read.m_bLargeToolbars);
    EXPECT_TRUE(read.m_bToolbarLabels);
    EXPECT_TRUE(read.m_bGraphRainbowAsStrip);
    EXPECT_FALSE(read.m_bColorFamilySame);
    EXPECT_TRUE(read.m_bEnableMDLiveReadouts);
    EXPECT_TRUE(read.m_bSimplifiedMenus);
    EXPECT_FALSE(read.m_bAllowAutomaticCurveFit);
    EXPECT_EQ(read.m_nDefaultFitPrecision, 7);
    EXPECT_TRUE(read.m_bDefaultFitPrecisionDecimal);
    EXPECT_FALSE(read.m_bShowMostRecentFiles);
    EXPECT_EQ(read.m_nUndoLevels, 11u);
    EXPECT_TRUE(read.m_bNewDataSetTemplate);
    EXPECT_TRUE(read.m_bAutomaticallyStoreRuns);
    EXPECT_TRUE(read.m_bStartupFile);
    EXPECT_FALSE(read.m_bStartupFileReadOnly);
    EXPECT_FALSE(read.m_bStartupFileForFileNew);
    EXPECT_FALSE(read.m_bAutoSaveEnabled);
    EXPECT_EQ(read.m_StartupFileRef.GetFilePath(), prefs.m_StartupFileRef.GetFilePath());
    EXPECT_EQ(read.m_DefaultFolderRef.GetFilePath(), Wide(TempFolder()));
    EXPECT_TRUE(read.m_DefaultFolderRef.m_bIsFolder);
    EXPECT_FALSE(read.m_bAutomaticNewFileEnabled);
    EXPECT_TRUE(read.m_bAutomaticOpenedFileEnabled);
    const SPrintOptions& print = read.m_PrintOptions;
    EXPECT_FALSE(print.m_bAlwaysShowDialog);
    EXPECT_TRUE(print.m_bShowFooter);
    EXPECT_EQ(print.m_sFooterName, L"Ada = L\u00f6we");
    EXPECT_EQ(print.m_sFooterComment, L"  line one\nline two\t#3");
    EXPECT_FALSE(print.m_bShowFooterDate);
    EXPECT_FALSE(print.m_bShowFooterPageTitle);
    EXPECT_FALSE(print.m_bShowFooterPageNumber);
    EXPECT_TRUE(print.m_bShowFooterFileName);
    EXPECT_FALSE(print.m_bPrintGridLinesBlack);
    EXPECT_TRUE(print.m_bPrintRainbow);
    EXPECT_EQ(read.m_sLastGoodAutoOpenPortNames, L"Hopper;usb:1-2;");
    // Compared with the list as the writing object holds it, so the order is checked too.
    EXPECT_EQ(read.GetRecentFileNames(), prefs.GetRecentFileNames());
    EXPECT_TRUE(read.m_bDataBrowserVisible);
    EXPECT_EQ(read.m_DataBrowserPosition, GDeviceRect(10, 20, 300, 400));
    EXPECT_EQ(read.m_MainWindowPosition, GDeviceRect(-5, 0, 1000, 700));
    EXPECT_EQ(read.m_nMainWindowState, 1);
    EXPECT_TRUE(read.m_bMoveTableSelectionDown);
    EXPECT_DOUBLE_EQ(read.m_fTemperature, 68.25);
    EXPECT_EQ(read.m_nTemperatureUnits, 1u);
    EXPECT_EQ(read.m_cTIModel, '8');
    EXPECT_EQ(read.m_sTIPortName, L"/dev/ttyS0");
    EXPECT_EQ(read.m_nTILinkType, 2u);
    EXPECT_TRUE(read.m_bTIScanForExperiments);
    EXPECT_EQ(read.m_sBenchlinkPortName, L"/dev/ttyUSB0");
    EXPECT_EQ(read.m_nBenchlinkLinkType, 1u);
    EXPECT_FALSE(read.m_bBenchlinkScanForExperiments);
    const SVideoCaptureDlgOptions& readVideo = read.m_VideoCaptureOptions;
    EXPECT_EQ(readVideo.nResWidth, 640);
    EXPECT_EQ(readVideo.nResHeight, 480);
    EXPECT_EQ(readVideo.sSoundSource, L"Built-in");
    EXPECT_DOUBLE_EQ(readVideo.fCaptureDuration, 2.5);
    EXPECT_EQ(readVideo.eCaptureDurationUnits, kTimeUnitMinutes);
    EXPECT_TRUE(readVideo.bStartCollectionOnCapture);
    EXPECT_DOUBLE_EQ(readVideo.fCameraLatency, 0.125);
    EXPECT_DOUBLE_EQ(readVideo.fDataSourceLatency, 0.25);
    EXPECT_TRUE(readVideo.bTimeLapseMode);
    EXPECT_DOUBLE_EQ(readVideo.fCaptureInterval, 1.5);
    EXPECT_EQ(readVideo.eCaptureIntervalUnits, kTimeUnitHours);
    EXPECT_EQ(readVideo.sMovieBaseName, L"Run");
    EXPECT_EQ(readVideo.eTakePhotoType, 1);
    EXPECT_FALSE(readVideo.bCloseWindowAfterPhoto);
    EXPECT_FALSE(readVideo.bAutoArrangeAfterPhoto);
    EXPECT_TRUE(read.m_bVideoCaptureUseSync);
    EXPECT_DOUBLE_EQ(read.m_fVideoCaptureSync, -0.75);
    EXPECT_EQ(fresh.GetPlaybackLength(), 60);
    EXPECT_TRUE(fresh.m_bPopOnGridLines);
    EXPECT_EQ(fresh.m_EmbossingFontName, L"Tactile");
    EXPECT_DOUBLE_EQ(fresh.m_fEmbossingScaleFactor, 2.5);
    EXPECT_FALSE(fresh.m_bAlwaysShowEmbossingOptions);
    // Reading the preferences has also set the shared server.
    EXPECT_TRUE(pServer->m_bStartAtLaunch);
    EXPECT_EQ(pServer->m_nManualPort, 9123);
    EXPECT_FALSE(pServer->m_bAllowRemoteControl);
    // The user may change every setting on this platform.
    EXPECT_TRUE(read.m_bLargeTextUserChangeable);
    EXPECT_TRUE(read.m_bDefaultFolderRefUserChangeable);
}

namespace
{
struct SLocaleCase
{
    const char* m_pName;
    const char* m_pWritten; // the process's locale while the preferences are written
    const char* m_pRead;    // and while they are read back
};

// Runs the same round trip once for each pair of locales.
class GPreferencesLocaleTest : public GPreferencesTest, public ::testing::WithParamInterface<SLocaleCase>
{
};
} // namespace

// The real-valued settings go into the key file with a period and read back the same, under a decimal
// comma too.
TEST_P(GPreferencesLocaleTest, RealSettingsKeepTheirTextAndValueUnderEveryLocale)
{
    const SLocaleCase& c = GetParam();
    GPreferences& prefs = *Prefs();
    prefs.m_fTemperature = 68.25;
    SVideoCaptureDlgOptions& video = prefs.m_VideoCaptureOptions;
    video.fCaptureDuration = 2.5;
    video.fCameraLatency = 0.125;
    // Unlike the others, 0.001 has no exact binary form. The exact comparison below holds only if
    // the stored text leads back to the same double.
    video.fDataSourceLatency = 1.0e-3;
    video.fCaptureInterval = 1.5;
    prefs.m_fVideoCaptureSync = -0.75;
    Brain()->m_pAccessibility->m_fEmbossingScaleFactor = 2.5;
    prefs.WriteApplicationPrefs();
    // This text, written before any locale change, is the reference that the second write must
    // match.
    const std::string sClassic = ReadText(PreferencesFile());
    for (const char* pText : {"=68.25", "=2.5", "=0.125", "=0.001", "=1.5", "=-0.75"})
        EXPECT_NE(sClassic.find(pText), std::string::npos) << pText;
    {
        StProcessLocale written(c.m_pWritten);
        // Makes sure the locale is really in force. Were it not installed, the test would go on
        // under a period and prove nothing.
        ASSERT_EQ(StProcessLocale::OneAndAHalf(), c.m_pWritten[0] == 'C' ? "1.5" : "1,5");
        prefs.WriteApplicationPrefs();
    }
    // The whole file must match, not just the real numbers.
    EXPECT_EQ(ReadText(PreferencesFile()), sClassic) << "written under " << c.m_pWritten;

    std::unique_ptr<GPreferences> pRead;
    GAccessibility fresh(nullptr);
    {
        StProcessLocale read(c.m_pRead);
        pRead = ReadFresh();
        // The embossing factor is read by its own call, so that call has to run under the changed
        // locale too.
        pRead->ReadAccessibilityPreferences(&fresh);
    }
    EXPECT_EQ(pRead->m_fTemperature, 68.25);
    const SVideoCaptureDlgOptions& readVideo = pRead->m_VideoCaptureOptions;
    EXPECT_EQ(readVideo.fCaptureDuration, 2.5);
    EXPECT_EQ(readVideo.fCameraLatency, 0.125);
    EXPECT_EQ(readVideo.fDataSourceLatency, 1.0e-3);
    EXPECT_EQ(readVideo.fCaptureInterval, 1.5);
    EXPECT_EQ(pRead->m_fVideoCaptureSync, -0.75);
    EXPECT_EQ(fresh.m_fEmbossingScaleFactor, 2.5);
}

// Each case has the comma on one side only, so a comma wrongly written cannot be hidden by one
// wrongly accepted in reading.
INSTANTIATE_TEST_SUITE_P(Locales, GPreferencesLocaleTest,
                         ::testing::Values(SLocaleCase{"PeriodThenGermanComma", "C", "de_DE.UTF-8"},
                                           SLocaleCase{"FrenchCommaThenPeriod", "fr_FR.UTF-8", "C"}),
                         [](const ::testing::TestParamInfo<SLocaleCase>& info)
                         { return std::string(info.param.m_pName); });

TEST_F(GPreferencesTest, AbsentKeysKeepTheirDefaultsAndTheFlagStillSaysChangeable)
{
    // The group exists but holds none of the known keys, so every setting takes the path of an
    // absent key.
    WritePreferences("SomethingElse=1\n");
    auto pPrefs = std::make_unique<GPreferences>();
    // Set against the expected result, so that the read itself must turn it back on although the
    // key is absent.
    pPrefs->m_bLargeTextUserChangeable = false;
    pPrefs->ReadApplicationPrefs();
    EXPECT_FALSE(pPrefs->m_bLargeText);
    EXPECT_TRUE(pPrefs->m_bLargeTextUserChangeable);
    EXPECT_EQ(pPrefs->m_nUndoLevels, 4u);
    EXPECT_DOUBLE_EQ(pPrefs->m_fTemperature, 20.0);
    // This default is not a fixed text but the name of the current user.
    EXPECT_EQ(pPrefs->m_PrintOptions.m_sFooterName, GUtils::OSGetUserName());
    cppstring sValue = L"kept";
    // For an absent key the answer is false and the caller's value is left alone. Callers rely on
    // that by putting their default in first.
    EXPECT_FALSE(pPrefs->OSReadPreference(&sValue, kPrefsSectionApplication, L"NeverWritten", nullptr));
    EXPECT_EQ(sValue, L"kept");
}

TEST_F(GPreferencesTest, KeysAndGroupsThisProgramDoesNotKnowAreKept)
{
    fs::create_directories(fs::path(PreferencesFile()).parent_path());
    std::ofstream(PreferencesFile())
        << "# the user's own note\n[Application]\nFutureKey=future\n[Other]\nkey=value\n";
    Prefs()->ReadApplicationPrefs();
    Prefs()->WriteApplicationPrefs();
    const std::string sFile = ReadText(PreferencesFile());
    EXPECT_NE(sFile.find("# the user's own note"), std::string::npos);
    EXPECT_EQ(StoredValue(sFile, "FutureKey"), "future");
    EXPECT_NE(sFile.find("[Other]\nkey=value"), std::string::npos);
    // The file is replaced whole: nothing half-written is left beside it.
    std::size_t nEntries = 0;
    // A temporary file left over from the replacing would count as a second one here.
    for (const auto& entry : fs::directory_iterator(fs::path(PreferencesFile()).parent_path()))
        nEntries += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(nEntries, 1u);
}

// ---- Limits, text forms and legacy keys on reading

struct SReadCase
{
    // One key line as it stands in the file, a function that takes the resulting setting as text,
    // and the text expected. Text lets one table cover numbers, switches and rectangles.
    const char* m_pLine;
    std::function<std::string(const GPreferences&)> m_Read;
    const char* m_pExpected;
};

class GPreferencesReadTest : public GPreferencesTest, public ::testing::WithParamInterface<SReadCase>
{
};

// A value out of range can end in two ways. A fit precision of 15 or -1 goes back to the default
// 4, whereas 40 undo levels are cut to the limit of 16. Since the undo count is unsigned, -1
// becomes a very large number and also ends at 16.
TEST_P(GPreferencesReadTest, StoredTextReadsAsTheValueAfterItsLimits)
{
    const SReadCase& c = GetParam();
    WritePreferences(std::string(c.m_pLine) + "\n");
    EXPECT_EQ(c.m_Read(*ReadFresh()), c.m_pExpected) << c.m_pLine;
}

namespace
{
// The functions from here on turn one setting each into text for the table below.
std::string FitPrecision(const GPreferences& p)
{
    return std::to_string(p.m_nDefaultFitPrecision);
}
std::string UndoLevels(const GPreferences& p)
{
    return std::to_string(p.m_nUndoLevels);
}
std::string DurationUnits(const GPreferences& p)
{
    return std::to_string(p.m_VideoCaptureOptions.eCaptureDurationUnits);
}
std::string IntervalUnits(const GPreferences& p)
{
    return std::to_string(p.m_VideoCaptureOptions.eCaptureIntervalUnits);
}
std::string PhotoType(const GPreferences& p)
{
    return std::to_string(p.m_VideoCaptureOptions.eTakePhotoType);
}
std::string LargeText(const GPreferences& p)
{
    return p.m_bLargeText ? "true" : "false";
}
std::string TIModel(const GPreferences& p)
{
    // Shown as a number, so that an empty model, which is 0, can be seen. Only the first character
    // of the stored text counts: "83" gives '8', which is 56.
    return std::to_string(static_cast<int>(p.m_cTIModel));
}
std::string MainWindowPosition(const GPreferences& p)
{
    const GDeviceRect& r = p.m_MainWindowPosition;
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}
std::string Temperature(const GPreferences& p)
{
    // A stream writes 21.5 as "21.5", where std::to_string would give "21.500000".
    std::ostringstream out;
    out << p.m_fTemperature;
    return out.str();
}
std::string ResWidth(const GPreferences& p)
{
    return std::to_string(p.m_VideoCaptureOptions.nResWidth);
}
} // namespace

// "DefaultFitPrecision=-1" becomes DefaultFitPrecision_minus1.
std::string ReadCaseName(const ::testing::TestParamInfo<SReadCase>& info)
{
    // Spaces and other signs are left out, since GoogleTest accepts only letters, digits and
    // underscores in a name. The index at the end keeps names apart whatever was dropped.
    std::string sName;
    for (const char c : std::string(info.param.m_pLine))
    {
        if (std::isalnum(static_cast<unsigned char>(c)))
            sName += c;
        else if (c == '=')
            sName += '_';
        else if (c == '-')
            sName += "minus";
    }
    return sName + "_" + std::to_string(info.index);
}

// Text that is no number reads as 0 and then meets the limits like any other value: "seven"
// becomes a fit precision of 0, which is allowed. For the same reason "true" does not switch large
// text on; only "1" does here. Units of 4 and above go back to 1, while 0 and 3 are kept. A photo
// type other than 1 in these cases becomes 0, and a rectangle that cannot be read is all zeros.
INSTANTIATE_TEST_SUITE_P(
    Keys, GPreferencesReadTest,
    ::testing::Values(
        SReadCase{"DefaultFitPrecision=15", FitPrecision, "4"},
        SReadCase{"DefaultFitPrecision=-1", FitPrecision, "4"},
        SReadCase{"DefaultFitPrecision=10", FitPrecision, "10"},
        SReadCase{"DefaultFitPrecision=0", FitPrecision, "0"},
        SReadCase{"DefaultFitPrecision=seven", FitPrecision, "0"},
        SReadCase{"UndoLevels=40", UndoLevels, "16"}, SReadCase{"UndoLevels=0", UndoLevels, "0"},
        SReadCase{"UndoLevels=16", UndoLevels, "16"}, SReadCase{"UndoLevels=-1", UndoLevels, "16"},
        SReadCase{"VideoCaptureUnits=7", DurationUnits, "1"},
        SReadCase{"VideoCaptureUnits=4", DurationUnits, "1"},
        SReadCase{"VideoCaptureUnits=3", DurationUnits, "3"},
        SReadCase{"VideoCaptureCaptureIntervalUnits=9", IntervalUnits, "1"},
        SReadCase{"VideoCaptureCaptureIntervalUnits=0", IntervalUnits, "0"},
        SReadCase{"VideoCaptureTakePhotoAnalysisType=4294967295", PhotoType, "0"},
        SReadCase{"VideoCaptureTakePhotoAnalysisType=2", PhotoType, "0"},
        SReadCase{"VideoCaptureTakePhotoAnalysisType=1", PhotoType, "1"},
        SReadCase{"VideoCaptureResWidth=1280", ResWidth, "1280"}, SReadCase{"LargeText=1", LargeText, "true"},
        SReadCase{"LargeText=true", LargeText, "false"}, SReadCase{"LargeText=0", LargeText, "false"},
        SReadCase{"LargeText=", LargeText, "false"}, SReadCase{"TIModel=", TIModel, "0"},
        SReadCase{"TIModel=83", TIModel, "56"},
        SReadCase{"MainWindowPosition=1 2 3 4", MainWindowPosition, "1,2,3,4"},
        SReadCase{"MainWindowPosition=garbage", MainWindowPosition, "0,0,0,0"},
        SReadCase{"Temperature=21.5", Temperature, "21.5"}, SReadCase{"Temperature=warm", Temperature, "0"}),
    ReadCaseName);

TEST_F(GPreferencesTest, LegacyPortListIsAppendedOnceAndClearedByTheNextWrite)
{
    WritePreferences("LastGoodAutoOpenPortNames=A;\nLastGoodRUDSerialPortNames=B;\n");
    std::unique_ptr<GPreferences> pPrefs = ReadFresh();
    // The old list goes after the new one, in that order.
    EXPECT_EQ(pPrefs->m_sLastGoodAutoOpenPortNames, L"A;B;");
    pPrefs->WriteApplicationPrefs();
    const std::string sFile = ReadText(PreferencesFile());
    // If the old key kept its text, each start would append it again and give "A;B;B;" the next
    // time.
    EXPECT_EQ(StoredValue(sFile, "LastGoodRUDSerialPortNames"), "");
    EXPECT_EQ(StoredValue(sFile, "LastGoodAutoOpenPortNames"), "A;B;");
    EXPECT_EQ(ReadFresh()->m_sLastGoodAutoOpenPortNames, L"A;B;");
}

TEST_F(GPreferencesTest, PhotoAnalysisDefaultIsWrittenAsAllBitsAndReadsBackAsZero)
{
    auto pPrefs = std::make_unique<GPreferences>();
    // The value in memory is -1, which as an unsigned 32-bit number is 4294967295 in the file. On
    // reading, that is out of range and becomes 0, so the setting differs before and after a
    // restart.
    EXPECT_EQ(pPrefs->m_VideoCaptureOptions.eTakePhotoType, -1);
    pPrefs->WriteApplicationPrefs();
    EXPECT_EQ(StoredValue(ReadText(PreferencesFile()), "VideoCaptureTakePhotoAnalysisType"), "4294967295");
    EXPECT_EQ(ReadFresh()->m_VideoCaptureOptions.eTakePhotoType, 0);
}

TEST_F(GPreferencesTest, DataServerPortKeepsItsValueWhenAbsentAndZeroMeansADynamicPort)
{
    struct SCase
    {
        const char* m_pLine;
        int32_t m_nPort;
        bool m_bDynamic;
    };
    const SCase cases[] = {
        {"", 8080, false},
        {"DataServicesManualPortNumber=0\n", 0, true},
        {"DataServicesManualPortNumber=port\n", 0, true},
        {"DataServicesManualPortNumber=9000\n", 9000, false},
    };
    for (const SCase& c : cases)
    {
        QBXDataServer* pServer = QBXDataServer::GetSharedServer();
        // The server is shared between the cases. It is set back each time, so that the case
        // without a key shows the value being kept.
        pServer->m_nManualPort = 8080;
        pServer->m_bUseDynamicPort = false;
        WritePreferences(c.m_pLine);
        // The new object itself is not needed; reading sets the server as a side effect.
        ReadFresh();
        EXPECT_EQ(pServer->m_nManualPort, c.m_nPort) << c.m_pLine;
        EXPECT_EQ(pServer->m_bUseDynamicPort, c.m_bDynamic) << c.m_pLine;
    }
}

TEST_F(GPreferencesTest, PlaybackLengthThatIsNotOfferedLeavesTheSelection)
{
    GAccessibility accessibility(nullptr);
    const std::size_t nIndex = accessibility.m_nPlaybackLengthIndex;
    // 11 is not among the lengths on offer, so the index stays as it was and does not move to the
    // nearest one. The 3 below is on offer and is taken.
    WritePreferences("AccessibilityPlaybackLength=11\n");
    ReadFresh()->ReadAccessibilityPreferences(&accessibility);
    EXPECT_EQ(accessibility.m_nPlaybackLengthIndex, nIndex);
    WritePreferences("AccessibilityPlaybackLength=3\n");
    ReadFresh()->ReadAccessibilityPreferences(&accessibility);
    EXPECT_EQ(accessibility.GetPlaybackLength(), 3);
}

TEST_F(GPreferencesTest, UnknownValueKindIsFatal)
{
    bool bValue = false;
    // The last argument must be found in what the ending process writes to its error output, so
    // the message has to name the method.
    EXPECT_EXIT(Prefs()->ReadPreference(L"LargeText", &bValue, static_cast<EArgumentType>(9), nullptr),
                ::testing::ExitedWithCode(1), "ReadPreference");
    EXPECT_EXIT(Prefs()->WritePreference(L"LargeText", &bValue, static_cast<EArgumentType>(8)),
                ::testing::ExitedWithCode(1), "WritePreference");
}

// ---- Recent files

TEST_F(GPreferencesTest, RecentFilesMissingOnDiskDropOutAndNoStaleKeyBringsOneBack)
{
    std::string sLines;
    std::vector<std::string> vPaths;
    for (int i = 0; i < 10; ++i)
    {
        vPaths.push_back(TempFile("file" + std::to_string(i) + ".vavu"));
        // File 3 is listed in the preferences but never made.
        if (i != 3)
            WriteFileBytes(vPaths.back(), "x");
        sLines += "RecentFileNames" + std::to_string(i) + "=" + vPaths.back() + "\n";
    }
    WritePreferences(sLines);
    std::unique_ptr<GPreferences> pPrefs = ReadFresh();
    std::vector<cppstring> vExpected;
    for (int i = 0; i < 10; ++i)
    {
        if (i != 3)
            vExpected.push_back(Wide(vPaths[i]));
    }
    EXPECT_EQ(pPrefs->GetRecentFileNames(), vExpected);

    // Writing nine names over ten old keys must also remove the tenth key.
    pPrefs->WriteApplicationPrefs();
    const std::string sFile = ReadText(PreferencesFile());
    // With file 3 gone the later files move up by one, so file 9 stands under key 8. A key 9 left
    // from before would bring file 9 back a second time.
    EXPECT_EQ(StoredValue(sFile, "RecentFileNames8"), vPaths[9]);
    EXPECT_EQ(StoredValue(sFile, "RecentFileNames9"), "(absent)");
    // Each written file is read back once.
    EXPECT_EQ(ReadFresh()->GetRecentFileNames(), vExpected);
}

TEST_F(GPreferencesTest, AppendingARecentFileMovesItFirstAndDropsDuplicates)
{
    const cppstring a = Wide(Existing("a.vavu"));
    const cppstring b = Wide(Existing("B.vavu"));
    // Only the path is formed here; no file is made under the lower-case name, and the third case
    // expects it to drop out beside "B.vavu".
    const cppstring bLower = Wide(TempFile("b.vavu"));
    const cppstring c = Wide(Existing("c.vavu"));
    const cppstring missing = Wide(TempFile("missing.vavu"));
    struct SCase
    {
        std::vector<cppstring> m_vBefore;
        cppstring m_sAdded;
        std::vector<cppstring> m_vAfter;
    };
    const SCase cases[] = {
        {{}, a, {a}},
        {{a, b, c}, b, {b, a, c}},
        {{a, b, bLower}, c, {c, a, b}},
        {{a, b}, missing, {a, b}},
    };
    for (const SCase& testCase : cases)
    {
        // Setting the list does not sift it, so each case starts from exactly these names; the
        // sifting is left to the append below.
        Prefs()->SetRecentFileNames(testCase.m_vBefore);
        Prefs()->AppendRecentFileName(testCase.m_sAdded);
        EXPECT_EQ(Prefs()->GetRecentFileNames(), testCase.m_vAfter) << Narrow(testCase.m_sAdded);
    }

    std::vector<cppstring> vTen;
    for (int i = 0; i < 10; ++i)
        vTen.push_back(Wide(Existing("r" + std::to_string(i) + ".vavu")));
    Prefs()->SetRecentFileNames(vTen);
    Prefs()->AppendRecentFileName(a);
    std::vector<cppstring> vExpected = {a};
    // The new name takes the first of ten places, so r0 to r8 move down and r9 falls off the end.
    vExpected.insert(vExpected.end(), vTen.begin(), vTen.begin() + 9);
    EXPECT_EQ(Prefs()->GetRecentFileNames(), vExpected);

    // Setting the list takes the first ten as they come, repeated or missing.
    std::vector<cppstring> vTwelve(12, missing);
    vTwelve[1] = a;
    Prefs()->SetRecentFileNames(vTwelve);
    const std::vector<cppstring> vSet = Prefs()->GetRecentFileNames();
    EXPECT_EQ(vSet.size(), 10u);
    EXPECT_EQ(vSet[0], missing);
    EXPECT_EQ(vSet[1], a);
}

// ---- Migration of the default folder and the start-up file

TEST_F(GPreferencesTest, DefaultFolderInsideTheProgramFolderIsResetOnceThenKept)
{
    // A folder inside the program's own folder.
    std::string sTemplate = Narrow(GUtils::OSGetExecutableFolder()) + "tallyscope-default-XXXXXX";
    // mkdtemp writes the real name over the X's in the same buffer, so sTemplate holds the
    // folder's path from here on.
    ASSERT_NE(mkdtemp(sTemplate.data()), nullptr);
    // Folder references are compared in the form with a slash at the end.
    const std::string sInside = sTemplate + "/";
    const cppstring sDefault = GTextUtils::ConvertUTF8StringToUTF16WideString(UserFolders().DataFolder()) +
                               QBXResourceStrings::StringValueForKey(L"IDSX_DEFAULT_STARTUP_FOLDER") + L"/";

    WritePreferences("DefaultFolderRef=" + sInside + "\n");
    std::unique_ptr<GPreferences> pPrefs = ReadFresh();
    // The folder does exist; it is replaced only because it lies inside the program's own folder.
    EXPECT_EQ(pPrefs->m_DefaultFolderRef.GetFilePath(), sDefault);
    cppstring sMarker;
    // The marker is already there although this test has not called WriteApplicationPrefs.
    EXPECT_TRUE(
        pPrefs->OSReadPreference(&sMarker, kPrefsSectionApplication, L"DefaultFolderMigrationDone", nullptr));
    EXPECT_EQ(sMarker, L"1");

    // The user chose it again: with the marker stored it stays.
    WritePreferences("DefaultFolderRef=" + sInside + "\nDefaultFolderMigrationDone=1\n");
    EXPECT_EQ(ReadFresh()->m_DefaultFolderRef.GetFilePath(), Wide(sInside));
    // The folder lies beside the program and not in the test's temporary folder, so it has to be
    // removed by hand.
    fs::remove_all(sInside);
}

TEST_F(GPreferencesTest, MissingDefaultFolderOrStartupFileIsResetAtEveryStart)
{
    const std::string sDefaultFolder = UserFolders().DataFolder() + "Experiments/";
    // What stands in the file, whether the default folder and file are there, and which of the two
    // migration markers should be found afterwards.
    struct SCase
    {
        const char* m_pLines;
        bool m_bDefaultsExist;
        const char* m_pFolderMarker;
        const char* m_pFileMarker;
    };
    // Folder and file that are gone, a file where a folder should be; defaults there or not.
    const SCase cases[] = {
        {"DefaultFolderRef=/nowhere/\nStartupFileRef=/nowhere/s.vavu\n", false, "(none)", "(none)"},
        {"", true, "1", "1"},
        {"DefaultFolderRef=FILE\n", true, "(none)", "1"},
    };
    for (const SCase& c : cases)
    {
        // Removes what the case before may have made, so that the defaults exist only where the
        // case asks for them.
        fs::remove_all(UserFolders().DataFolder());
        if (c.m_bDefaultsExist)
        {
            fs::create_directories(sDefaultFolder);
            WriteFileBytes(sDefaultFolder + "Startup.vavu", "x");
        }
        std::string sLines = c.m_pLines;
        const std::string sFile = Existing("plain.txt");
        // "FILE" stands for a path that is known only while the test runs.
        if (const std::size_t n = sLines.find("FILE"); n != std::string::npos)
            sLines.replace(n, 4, sFile);
        WritePreferences(sLines);
        std::unique_ptr<GPreferences> pPrefs = ReadFresh();
        EXPECT_EQ(Narrow(pPrefs->m_DefaultFolderRef.GetFilePath()), sDefaultFolder) << c.m_pLines;
        // The defaults are taken even in the first case, where neither the folder nor the file
        // exists.
        EXPECT_EQ(Narrow(pPrefs->m_StartupFileRef.GetFilePath()), sDefaultFolder + "Startup.vavu")
            << c.m_pLines;
        for (const auto& [pKey, pExpected] : {std::pair{L"DefaultFolderMigrationDone", c.m_pFolderMarker},
                                              std::pair{L"StartupFileMigrationDone", c.m_pFileMarker}})
        {
            // Reading an absent key leaves the variable alone, so this text remains when there is
            // no marker.
            cppstring sMarker = L"(none)";
            pPrefs->OSReadPreference(&sMarker, kPrefsSectionApplication, pKey, nullptr);
            EXPECT_EQ(Narrow(sMarker), pExpected) << c.m_pLines << Narrow(pKey);
        }
    }
}

// ---- A damaged preferences file

TEST_F(GPreferencesTest, DamagedFileIsSetAsideOnceWithDefaultsKeptAndNothingOverwritten)
{
    struct SCase
    {
        const char* m_pName;
        std::string m_sContents;
    };
    // Three kinds of damage: a line without a key, bytes that can never occur in UTF-8, and a key
    // before any group header.
    const SCase cases[] = {
        {"not key-file syntax", "[Application]\nLargeText=1\nthis line is no key\n"},
        {"not UTF-8", std::string("[Application]\nLargeText=1\nFooterName=\xff\xfe\n")},
        {"no group", "LargeText=1\n"},
    };
    for (const SCase& c : cases)
    {
        // Starts with an empty folder, so that whatever is found there afterwards comes from this
        // case.
        fs::remove_all(fs::path(PreferencesFile()).parent_path());
        fs::create_directories(fs::path(PreferencesFile()).parent_path());
        WriteFileBytes(PreferencesFile(), c.m_sContents);
        StAlertRecorder alerts;
        std::wostringstream traces;
        GUtils::m_pAltTraceDest = &traces;
        std::unique_ptr<GPreferences> pPrefs = ReadFresh();
        GUtils::m_pAltTraceDest = nullptr;

        // All three files contain "LargeText=1", yet the setting stays off: nothing is taken from
        // a damaged file, not even its good lines.
        EXPECT_FALSE(pPrefs->m_bLargeText) << c.m_pName;
        std::vector<fs::path> vAside;
        for (const auto& entry : fs::directory_iterator(fs::path(PreferencesFile()).parent_path()))
            vAside.push_back(entry.path());
        // A single entry means that the file was moved and not copied; its old name is free again.
        ASSERT_EQ(vAside.size(), 1u) << c.m_pName;
        const std::string sAside = vAside[0].string();
        EXPECT_EQ(sAside.rfind(PreferencesFile() + ".damaged-", 0), 0u) << sAside;
        EXPECT_EQ(ReadText(sAside), c.m_sContents) << c.m_pName;
        ASSERT_EQ(alerts.m_vAlerts.size(), 1u) << c.m_pName;
        const SAlertRequest& shown = alerts.m_vAlerts[0];
        // Both the message to the user and the trace name the copy, so that it can be found again.
        EXPECT_NE((shown.m_sMessage + shown.m_sInformation).find(Wide(sAside)), cppstring::npos) << c.m_pName;
        EXPECT_NE(traces.str().find(Wide(sAside)), std::wstring::npos) << c.m_pName;

        // The next write makes a new file and leaves the damaged copy as it was.
        pPrefs->WriteApplicationPrefs();
        EXPECT_EQ(StoredValue(ReadText(PreferencesFile()), "LargeText"), "0");
        EXPECT_EQ(ReadText(sAside), c.m_sContents);
    }

    // Damaged again within the same second: a copy of its own, not over the first one.
    WriteFileBytes(PreferencesFile(), "garbage\n");
    StAlertRecorder alerts;
    ReadFresh();
    // The first read moved the file away, so this makes a new one under the same name.
    WriteFileBytes(PreferencesFile(), "more garbage\n");
    ReadFresh();
    std::vector<std::string> vContents;
    for (const auto& entry : fs::directory_iterator(fs::path(PreferencesFile()).parent_path()))
        vContents.push_back(ReadText(entry.path().string()));
    std::sort(vContents.begin(), vContents.end());
    // One copy from the last round of the loop and the two made here. The preferences file itself
    // is gone, as nothing has been written since.
    EXPECT_EQ(vContents.size(), 3u);
    EXPECT_NE(std::find(vContents.begin(), vContents.end(), "garbage\n"), vContents.end());
    EXPECT_NE(std::find(vContents.begin(), vContents.end(), "more garbage\n"), vContents.end());
}

TEST_F(GPreferencesTest, UnreadableFileIsSetAsideToo)
{
    // A folder where the file should be cannot be read as one.
    fs::create_directories(PreferencesFile());
    StAlertRecorder alerts;
    std::unique_ptr<GPreferences> pPrefs = ReadFresh();
    EXPECT_EQ(alerts.m_vAlerts.size(), 1u);
    EXPECT_FALSE(fs::exists(PreferencesFile()));
    // The name is free now, and a proper file takes the place of the folder.
    pPrefs->WriteApplicationPrefs();
    EXPECT_TRUE(fs::is_regular_file(PreferencesFile()));
}

// ---- Helpers

TEST_F(GPreferencesTest, FontSizeIsLargeOnlyInLargeTextModeWhenAskedForTheLargeSize)
{
    // Both conditions are needed for size 16: large text alone, or the large size asked for alone,
    // gives 12.
    for (const bool bLargeText : {false, true})
    {
        Prefs()->m_bLargeText = bLargeText;
        EXPECT_EQ(Prefs()->GetFontSize(false), 12);
        EXPECT_EQ(Prefs()->GetFontSize(true), bLargeText ? 16 : 12);
    }
}

namespace
{
// Fonts need the test fonts of the drawing tests.
class GPreferencesFontTest : public DrawingTest
{
};
} // namespace

TEST_F(GPreferencesFontTest, FontScaleFollowsLargeTextAndTheMonitorOrTheEmbossingFactor)
{
    // Asked from the program, so that the expected scales hold on any monitor.
    const double fMonitor = GDrawing::GetFontScalerForMonitor();
    Brain()->m_pAccessibility->m_fEmbossingScaleFactor = 3.125;
    struct SCase
    {
        bool m_bLargeText;
        std::optional<cppstring> m_sFactor;
        bool m_bEmbossing;
        double m_fScale;
    };
    // With large text the factor comes from the resource, or is 1.25 where the resource has none;
    // without large text the resource is not heeded. Embossing gives its own factor alone, here
    // 3.125, whatever the text mode and the monitor.
    const SCase cases[] = {
        {false, std::nullopt, false, fMonitor},
        {true, std::nullopt, false, 1.25 * fMonitor},
        {true, cppstring(L"1.5"), false, 1.5 * fMonitor},
        {false, cppstring(L"1.5"), false, fMonitor},
        {false, std::nullopt, true, 3.125},
        {true, std::nullopt, true, 3.125},
    };
    for (const SCase& c : cases)
    {
        // Replaces the resource text for one round of the loop; no value means that the resource
        // is absent.
        StResourceText factor(L"IDSX_LARGE_TEXT_SCALE_FACTOR", c.m_sFactor);
        Prefs()->m_bLargeText = c.m_bLargeText;
        EXPECT_DOUBLE_EQ(Prefs()->GetFontSizeScaleFactor(c.m_bEmbossing), c.m_fScale) << c.m_bLargeText;
    }

    // A 10-point font at 1.25 becomes 12 points: the half point is cut off.
    StResourceText factor(L"IDSX_LARGE_TEXT_SCALE_FACTOR", std::nullopt);
    Prefs()->m_bLargeText = true;
    GFontSpec font;
    font.m_nFontSize = 10;
    Prefs()->ResizeFontFromAppPrefs(&font, false);
    // The product is cut off only once, after the monitor's factor has been applied.
    EXPECT_EQ(font.m_nFontSize, static_cast<int32_t>(10 * 1.25 * fMonitor));
    font.m_nFontSize = 4;
    Prefs()->ResizeFontFromAppPrefs(&font, true);
    // Embossing gives 4 * 3.125 = 12.5, which is again cut to 12. Neither large text nor the
    // monitor takes part.
    EXPECT_EQ(font.m_nFontSize, 12);
}

TEST_F(GPreferencesTest, SpectrometerRecordsAreNotKeptAndAnUnknownSerialHasNoCalibration)
{
    Prefs()->SetSpectrometerPref(L"S1", L"settings");
    // The text just set is not given back.
    EXPECT_EQ(Prefs()->GetSpectrometerPref(L"S1"), L"");
    EXPECT_TRUE(Prefs()->GetSpectrometerCalibrationMin(L"S1").empty());
    // Put straight into the list, since the setter keeps nothing. The two vectors at the end are
    // the lower and the upper calibration values.
    Prefs()->m_SpectrometerPrefs.push_back({L"S1", L"", 2, {1.0, 2.0}, {3.0, 4.0}});
    EXPECT_EQ(Prefs()->GetSpectrometerCalibrationMax(L"S1"), (std::vector<double>{3.0, 4.0}));
    // The serial is compared with its case, so "s1" does not find "S1", and an unknown serial
    // gives an empty list and no error.
    EXPECT_TRUE(Prefs()->GetSpectrometerCalibrationMin(L"s1").empty());
}

TEST_F(GPreferencesTest, EmbossingSettingsComeFromTheAccessibilityObject)
{
    // Changed after the preferences object was made, so the two getters have to ask the
    // accessibility object at each call.
    Brain()->m_pAccessibility->m_EmbossingFontName = L"Dots";
    Brain()->m_pAccessibility->m_bAlwaysShowEmbossingOptions = false;
    EXPECT_EQ(Prefs()->GetEmbossingFontName(), L"Dots");
    EXPECT_FALSE(Prefs()->IsAlwaysShowEmbossingOptions());
}

TEST_F(GPreferencesTest, UndoLevelsAreCappedAtSixteen)
{
    // The return value is the number really stored, so a caller can show the user what became of
    // 40.
    EXPECT_EQ(Prefs()->SetUndoLevels(40), 16u);
    EXPECT_EQ(Prefs()->SetUndoLevels(3), 3u);
    EXPECT_EQ(Prefs()->m_nUndoLevels, 3u);
}

TEST_F(GPreferencesTest, KeyTextsAndSectionName)
{
    EXPECT_EQ(GPreferences::GetPrefsSectionString(kPrefsSectionApplication), L"Application");
    EXPECT_EQ(GPreferences::GetPrefString(kPrefLargeText), L"LargeText");
    EXPECT_EQ(GPreferences::GetPrefString(kPrefRecentFileNames0), L"RecentFileNames0");
    EXPECT_EQ(GPreferences::GetPrefString(kPrefRecentFileNames9), L"RecentFileNames9");
    EXPECT_EQ(GPreferences::GetPrefString(kPrefAutoSaveEnabled), L"AutoSaveEnabled");
    EXPECT_EQ(GPreferences::GetPrefString(kPrefVideoCaptureResWidth), L"VideoCaptureResWidth");
    EXPECT_EQ(GPreferences::GetPrefString(kPrefDataServicesAllowRemoteControl),
              L"DataServicesAllowRemoteControl");
    // Pins the number as well as the text: a key inserted further up would shift every later one,
    // and this line would show it.
    EXPECT_EQ(static_cast<int>(kPrefDataServicesAllowRemoteControl), 94);
    EXPECT_EQ(GPreferences::GetPrefString(kPrefDataServicesServeToNetwork), L"DataServicesServeToNetwork");
    EXPECT_EQ(static_cast<int>(kPrefCount), 96);
    // The table of recent-file keys is in order, so the index is also the digit at the end of the
    // key.
    EXPECT_EQ(GPreferences::ksRecentFileKeyIndex[4], std::wstring(L"RecentFileNames4"));
}
