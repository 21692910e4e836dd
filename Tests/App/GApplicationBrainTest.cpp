/*
 * Takes the application object through its whole life: start-up, stored preferences, messages,
 * quitting and teardown. The usual path is to write the preferences file or replace a resource
 * text, start a new application object with StartAgain, and then look at its members, its trace or
 * the file that a quit wrote. Some state outlives one application object, such as the trace
 * destination, the interface library's handle and the shared data server, so tests that change it
 * put it back or set it first. Calls that end the program run inside EXPECT_EXIT, in a child
 * process.
 */
#include "App/GApplicationBrain.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/GAccessibility.h"
#include "App/GMainWindow.h"
#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Data/GDataWorld.h"
#include "DataServer/GDSInterface.h"
#include "DataServer/QBXDataServer.h"
#include "Handheld/ZIDITrekpadBaseSource.h"
#include "Objects/GDocument.h"
#include "Objects/GMsg.h"
#include "Objects/GStdObject.h"
#include "Objects/GTemporaryObjects.h"
#include "Pages/GDrawing.h"
#include "Platform/HBIO/HBIO.h"
#include "Support/StVirtualDisplay.h"
#include "Support/TallyscopeTest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Collects the traces sent while it exists.
class StCollectTraces
{
public:
    // The destination is process-wide and the destructor sets it to null instead of the earlier
    // value, so two collectors must not overlap in time.
    StCollectTraces() { GUtils::m_pAltTraceDest = &m_Stream; }
    ~StCollectTraces() { GUtils::m_pAltTraceDest = nullptr; }
    std::wstring Text() const { return m_Stream.str(); }

private:
    std::wostringstream m_Stream;
};

// The names of the start-up's steps, in the order their lines were traced.
std::vector<std::wstring> StartupSteps(const std::wstring& sTrace)
{
    std::vector<std::wstring> vSteps;
    const std::wstring sPrefix = L"Init: ";
    // With "Init: Data world: ..." at position 0 the name starts at 6, the next colon is at 16,
    // and the 10 characters between give "Data world". Without a later colon the rest of the trace
    // is taken, since substr cuts the count at the end.
    for (std::size_t n = sTrace.find(sPrefix); n != std::wstring::npos; n = sTrace.find(sPrefix, n + 1))
    {
        const std::size_t nStart = n + sPrefix.size();
        const std::size_t nEnd = sTrace.find(L':', nStart);
        vSteps.push_back(sTrace.substr(nStart, nEnd - nStart));
    }
    return vSteps;
}

void WriteText(const std::string& sPath, const std::string& sText)
{
    fs::create_directories(fs::path(sPath).parent_path());
    std::ofstream(sPath, std::ios::binary) << sText;
}

std::string ReadText(const std::string& sPath)
{
    // A missing file reads as empty text, so a search in it fails as a normal expectation instead
    // of throwing.
    std::ifstream in(sPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<fs::path> FoldersIn(const std::string& sFolder)
{
    std::vector<fs::path> vFolders;
    // The error code turns a missing folder into an empty list. The order is unspecified; the
    // callers look at the number alone.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(sFolder, error))
        vFolders.push_back(entry.path());
    return vFolders;
}

// A stored place of the main window, and the place and zoom state stored at the next quit.
struct SPlaceCase
{
    const char* m_pStored;
    // Left, top, right and bottom, not width and height: in "440 200 840 600" the window is 400 by
    // 400.
    const char* m_pAfterQuit;
    // In the cases below "2" goes with a window that fills the usable screen and "1" with a
    // smaller one.
    const char* m_pState;
};

class GApplicationBrainTest : public TallyscopeTest
{
protected:
    GApplicationBrain* StartAgain(std::wstring* pTrace = nullptr) { return RestartBrain(pTrace); }

    // Replaces the whole file. It has to come before StartAgain, because the preferences are read
    // in the start-up's second step.
    void WritePreferences(const std::string& sLines)
    {
        WriteText(UserFolders().PreferencesFile(), "[Application]\n" + sLines);
    }

    // Starts with the stored place and quits at once. The window lies on the screen that the drawing layer
    // reports, since both take it from one place.
    void ExpectPlaceAfterARun(const SPlaceCase& c)
    {
        WritePreferences(c.m_pStored);
        GApplicationBrain* pBrain = StartAgain();
        GDeviceRect place;
        bool bZoomed = false;
        ASSERT_TRUE(pBrain->OSGetMainWindowPosition(&place, &bZoomed));
        EXPECT_TRUE(place.IsInside(GDrawing::OSGetPixelScreenRect())) << c.m_pStored;
        pBrain->Message(GMsg::kQuit, nullptr);
        const std::string sFile = ReadText(UserFolders().PreferencesFile());
        // The newline closes the match, so a stored 8000 cannot pass for an expected 800.
        EXPECT_NE(sFile.find(std::string("MainWindowPosition=") + c.m_pAfterQuit + "\n"), std::string::npos)
            << c.m_pStored << sFile;
        EXPECT_NE(sFile.find(std::string("MainWindowState=") + c.m_pState + "\n"), std::string::npos)
            << c.m_pStored;
    }
};
} // namespace

// ---- Accessors

TEST_F(GApplicationBrainTest, AccessorsReachTheOneApplicationObjectAndItsPreferences)
{
    ASSERT_NE(GetAppBrain(), nullptr);
    EXPECT_EQ(GetAppBrain(), Brain());
    EXPECT_EQ(GetAppPrefs(), Brain()->GetPreferences());
    EXPECT_EQ(GApplicationBrain::GetApplicationName(), L"Tallyscope");
    EXPECT_EQ(Brain()->GetAppType(), kAppTypeTallyscope);
    EXPECT_EQ(static_cast<int>(Brain()->GetAppType()), 1);
    EXPECT_EQ(Brain()->GetRequiredAccessToDataWorld(), Brain()->m_pDataWorld);
    // The argument asks for a fatal error if the object is missing; false gives null instead, as
    // the tests below use it.
    EXPECT_EQ(DevUZABrain(true), Brain()->m_pRUDBrain);
}

// A plain TEST, because the fixture would already have made an application object. The user
// folders are declared first so that they are in place for the constructor and outlast the object.
TEST(GApplicationBrainLifetime, AccessorIsNullBeforeConstructionAndAfterDestruction)
{
    StTestUserFolders folders;
    ASSERT_EQ(GetAppBrain(), nullptr);
    EXPECT_EQ(DevUZABrain(false), nullptr);
    auto* pBrain = new GApplicationBrain();
    EXPECT_EQ(GetAppBrain(), pBrain);
    delete pBrain;
    EXPECT_EQ(GetAppBrain(), nullptr);
    EXPECT_EQ(DevUZABrain(false), nullptr);
}

TEST_F(GApplicationBrainTest, RequiredAccessorsAreFatalWhenTheirObjectIsMissing)
{
    EXPECT_NE(Brain()->GetSourceServer(), nullptr);
    delete Brain()->m_pSourceServer;
    // Set to null so that the accessor sees a missing object, and so that the teardown does not
    // meet a freed one.
    Brain()->m_pSourceServer = nullptr;
    EXPECT_EXIT(Brain()->GetSourceServer(), ::testing::ExitedWithCode(1), "");
    delete Brain()->m_pRUDBrain;
    Brain()->m_pRUDBrain = nullptr;
    EXPECT_EQ(DevUZABrain(false), nullptr);
    EXPECT_EXIT(DevUZABrain(true), ::testing::ExitedWithCode(1), "");
}

// ---- Start-up

TEST_F(GApplicationBrainTest, StartUpBuildsTheObjectsInTheirOrder)
{
    std::wstring sTrace;
    GApplicationBrain* pBrain = StartAgain(&sTrace);
    EXPECT_EQ(StartupSteps(sTrace),
              (std::vector<std::wstring>{L"Preferences created", L"Preferences read", L"Data world",
                                         L"Main window", L"Source factory", L"Temporary objects",
                                         L"Accessibility", L"Document", L"Help map", L"Acquisition manager",
                                         L"Interface library", L"Data server"}));

    // What each step left behind.
    EXPECT_NE(pBrain->m_pPreferences, nullptr);
    EXPECT_NE(pBrain->m_pDataWorld, nullptr);
    EXPECT_NE(pBrain->m_pTemporaryObjects, nullptr);
    EXPECT_NE(pBrain->m_pSourceServer, nullptr);
    EXPECT_NE(pBrain->m_pAccessibility, nullptr);
    EXPECT_NE(pBrain->m_pRUDBrain, nullptr);
    EXPECT_NE(pBrain->m_pMainWindow, nullptr);
    EXPECT_NE(pBrain->m_pDocument, nullptr);
    EXPECT_EQ(pBrain->m_pDataWorld->GetParent(), pBrain);
    EXPECT_EQ(pBrain->m_pMainWindow->GetParent(), pBrain);
    EXPECT_EQ(pBrain->m_pDocument->GetParent(), pBrain);
    EXPECT_EQ(pBrain->m_pRUDBrain->GetParent(), pBrain);
    EXPECT_NE(pBrain->m_pLowMemoryReserve, nullptr);
    EXPECT_EQ(pBrain->m_nBroadcastEnabled, 1);
    EXPECT_EQ(pBrain->m_nPreventSleepCount, 0);
    EXPECT_FALSE(pBrain->m_bReadingFile);
    EXPECT_FALSE(pBrain->m_bAnotherCopyRunning);
    EXPECT_FALSE(pBrain->m_bSleeping);
    // The auto-save timer is set up but does not run before a collection.
    EXPECT_EQ(pBrain->m_AutoSaveTimer.GetState(), GQBXTimer::kStateInitialized);
    EXPECT_EQ(pBrain->m_AutoSaveTimer.m_nInterval, 60000);
    EXPECT_EQ(pBrain->m_AutoSaveTimer.m_eMessage, GMsg::kAutoSaveTick);
    EXPECT_EQ(pBrain->m_AutoSaveTimer.m_pTarget, pBrain);
    EXPECT_EQ(pBrain->m_nAutoSaveTime, 0);
    // The recovery file lies in this copy's own folder.
    const cppstring sRecovery = pBrain->m_AutoSaveFileRef.GetFilePath();
    EXPECT_EQ(sRecovery, GUtils::OSGetApplicationTemporaryFolder() +
                             QBXResourceStrings::StringValueForKey(L"IDSX_KX_AUTOSAVE_FILE_NAME"));
    EXPECT_EQ(sRecovery.find(GTextUtils::ConvertUTF8StringToUTF16WideString(UserFolders().InstancesFolder())),
              0u);
    // The interface library is open and the data server's model has seen the toolbar refresh.
    EXPECT_NE(ZIDITrekpadBaseSource::m_HBIOLibraryHandle, nullptr);
    // 100 is the threshold that the word "high" gives in the severity cases below.
    EXPECT_EQ(HBIO_Diags_GetDebugTraceThreshold(ZIDITrekpadBaseSource::m_HBIOLibraryHandle), 100);
    EXPECT_EQ(GDSInterface::SharedInterface()->GetParent(), pBrain);
}

TEST_F(GApplicationBrainTest, AccessibilityObjectGetsItsStoredSettingsOnceItExists)
{
    // The preferences are read as step two and the accessibility object is made as step seven, so
    // the values have to be kept in between and handed over once the object exists.
    WritePreferences("AccessibilityPlaybackLength=40\nAccessibilityPopOnGridLines=1\n"
                     "AccessibilityEmbossingFontName=Braille Sans\nAccessibilityEmbossingScaleFactor=2.5\n"
                     "AccessibilityAlwaysShowEmbossingOptsDlg=0\n");
    const GAccessibility* pAccessibility = StartAgain()->m_pAccessibility;
    EXPECT_EQ(pAccessibility->GetPlaybackLength(), 40);
    EXPECT_TRUE(pAccessibility->m_bPopOnGridLines);
    EXPECT_EQ(pAccessibility->m_EmbossingFontName, L"Braille Sans");
    EXPECT_DOUBLE_EQ(pAccessibility->m_fEmbossingScaleFactor, 2.5);
    EXPECT_FALSE(pAccessibility->m_bAlwaysShowEmbossingOptions);
}

struct SManualConfigCase
{
    const char* m_pName;
    // Empty optional: the key itself is missing, which is not the same as a key with empty text.
    std::optional<cppstring> m_sText;
    uint32_t m_nExpected;
};

template <class TCase> std::string CaseName(const ::testing::TestParamInfo<TCase>& info)
{
    return info.param.m_pName;
}

class GApplicationBrainManualConfigTest : public GApplicationBrainTest,
                                          public ::testing::WithParamInterface<SManualConfigCase>
{
};

TEST_P(GApplicationBrainManualConfigTest, ManualSensorConfigurationOnlyForExactlyOne)
{
    const SManualConfigCase& c = GetParam();
    // Starts from 1, so that a 0 in the file afterwards can come from the manual configuration
    // alone.
    WritePreferences("AutomaticNewFileEnabled=1\n");
    StResourceText text(L"IDSX_MANUAL_SENSOR_CONFIG", c.m_sText);
    GApplicationBrain* pBrain = StartAgain();
    EXPECT_EQ(pBrain->m_nManualSensorConfig, c.m_nExpected);
    // In manual configuration a new document gets no automatic set-up, and that is what is stored next.
    EXPECT_EQ(pBrain->m_pPreferences->m_bAutomaticNewFileEnabled, c.m_nExpected != 1);
    pBrain->m_pPreferences->WriteApplicationPrefs();
    EXPECT_NE(ReadText(UserFolders().PreferencesFile())
                  .find(c.m_nExpected == 1 ? "AutomaticNewFileEnabled=0" : "AutomaticNewFileEnabled=1"),
              std::string::npos);
}

// "0.5" and "2" rule out rounding up and taking any nonzero number as yes.
INSTANTIATE_TEST_SUITE_P(Texts, GApplicationBrainManualConfigTest,
                         ::testing::Values(SManualConfigCase{"One", L"1", 1},
                                           SManualConfigCase{"Zero", L"0", 0},
                                           SManualConfigCase{"Half", L"0.5", 0},
                                           SManualConfigCase{"Two", L"2", 0},
                                           SManualConfigCase{"Missing", std::nullopt, 0}),
                         CaseName<SManualConfigCase>);

struct SSeverityCase
{
    const char* m_pName;
    const wchar_t* m_pWord;
    // The value the library should report: 1, 10, 50 and 100 for the four words, 7 where it was
    // left as it was.
    int32_t m_nThreshold;
};

class GApplicationBrainSeverityTest : public GApplicationBrainTest,
                                      public ::testing::WithParamInterface<SSeverityCase>
{
};

TEST_P(GApplicationBrainSeverityTest, InterfaceLibraryTraceThresholdFollowsTheExactSeverityWord)
{
    const SSeverityCase& c = GetParam();
    // What the library had before: a word that is not one of the four leaves it.
    HBIO_Diags_SetDebugTraceThreshold(HBIO_Init(), 7);
    // The 7 set above is not the value of a severity word, so finding it after the start proves
    // that the word was ignored. "Medium" with a capital counts as unknown: the comparison is
    // exact.
    StResourceText text(L"IDSX_HBIO_TRACE_SEVERITY", cppstring(c.m_pWord));
    StartAgain();
    EXPECT_EQ(HBIO_Diags_GetDebugTraceThreshold(ZIDITrekpadBaseSource::m_HBIOLibraryHandle), c.m_nThreshold);
}

INSTANTIATE_TEST_SUITE_P(
    Words, GApplicationBrainSeverityTest,
    ::testing::Values(SSeverityCase{"lowest", L"lowest", 1}, SSeverityCase{"low", L"low", 10},
                      SSeverityCase{"medium", L"medium", 50}, SSeverityCase{"high", L"high", 100},
                      SSeverityCase{"CapitalMedium", L"Medium", 7}, SSeverityCase{"Empty", L"", 7}),
    CaseName<SSeverityCase>);

TEST_F(GApplicationBrainTest, StringsFileWithoutARequiredKeyStopsTheStartUp)
{
    // A copy of the installed strings files, one of them without one required key.
    const std::string sSupport = TempFile("support/");
    fs::create_directories(sSupport);
    for (const char* pName :
         {"EnglishStrings.txt", "UserSettings.txt", "LocalizableSensorStrings.txt", "AppErrorReport.html"})
        fs::copy_file(ResourcesFolder() + pName, sSupport + pName);
    std::istringstream in(ReadText(ResourcesFolder() + "LocalizableStrings.txt"));
    std::string sWithout;
    for (std::string sLine; std::getline(in, sLine);)
    {
        if (sLine.rfind("IDSX_SENSORMAP_GPS_ALT_COLUMN_NAME_ENGLISH", 0) != 0)
            sWithout += sLine + "\n";
    }
    WriteText(sSupport + "LocalizableStrings.txt", sWithout);

    // The environment and the freed strings change in the child process alone. Freeing is needed
    // because this process has loaded its strings already, and the child would go on using those
    // copies. The pattern must be found in what the child writes to stderr.
    EXPECT_EXIT(
        {
            setenv("TALLYSCOPE_RESOURCES", sSupport.c_str(), 1);
            QBXResourceStrings::FreeResourceStrings();
            new GApplicationBrain();
        },
        ::testing::ExitedWithCode(1), "CheckRequiredResourceStrings");
}

TEST_F(GApplicationBrainTest, DataServerIsPreparedOnlyWhereItsWebApplicationIsInstalled)
{
    // A port already taken, so that a start on it fails.
    const int nTaken = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address asks for port 0, so the system picks a free port. getsockname then tells
    // which one, in network byte order, hence ntohs. The socket stays open until the end, or the
    // port would be free for the last case.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    socklen_t nSize = sizeof address;
    ASSERT_EQ(bind(nTaken, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(nTaken, 1), 0);
    ASSERT_EQ(getsockname(nTaken, reinterpret_cast<sockaddr*>(&address), &nSize), 0);
    const std::string sTakenPort = std::to_string(ntohs(address.sin_port));

    struct SCase
    {
        bool m_bInstalled;
        std::string m_sPreferences;
        bool m_bRunning;
        bool m_bTraced;
    };
    // Asking for a launch is not enough without the web application (first case), and the web
    // application alone starts nothing (second). The third uses a dynamic port, the fourth names
    // the taken one, so its start fails and is traced.
    const SCase cases[] = {
        {false, "DataServicesStartAtLaunch=1\n", false, false},
        {true, "DataServicesStartAtLaunch=0\n", false, false},
        {true, "DataServicesStartAtLaunch=1\nDataServicesUseDynamicPort=1\n", true, false},
        {true, "DataServicesStartAtLaunch=1\nDataServicesManualPortNumber=" + sTakenPort + "\n", false, true},
    };
    // The program's resources without the web application that they install, so that only the data
    // folders decide.
    const std::string sResources = TempFile("resources/");
    fs::create_directories(sResources);
    for (const fs::directory_entry& entry : fs::directory_iterator(ResourcesFolder()))
        if (entry.path().filename() != "rz101.wpkg")
            fs::create_symlink(entry.path(), sResources + entry.path().filename().string());
    StEnvironmentVariable resources("TALLYSCOPE_RESOURCES", sResources);
    int nCase = 0;
    for (const SCase& c : cases)
    {
        // Each case gets a folder of its own, "without/", then "with1/", "with2/" and "with3/", so
        // no case finds a package that an earlier one installed.
        const std::string sDataFolder = TempFile(c.m_bInstalled ? "with" + std::to_string(nCase) + "/" : "without/");
        ++nCase;
        // The other branch still makes the Quorbel folder, so it is the package that is missing
        // and not its parent.
        fs::create_directories(sDataFolder + (c.m_bInstalled ? "Quorbel/rz101.wpkg" : "Quorbel/other"));
        WritePreferences(c.m_sPreferences);
        // Static, so it would keep the value of the previous case.
        GDSInterface::s_nodesWereDefined = false;
        std::wstring sTrace;
        GApplicationBrain* pBrain = nullptr;
        {
            // The first entry does not exist and has to be passed over. The variable is set for
            // the start alone.
            StEnvironmentVariable dataFolders("XDG_DATA_DIRS", "/nonexistent:" + sDataFolder);
            pBrain = StartAgain(&sTrace);
        }

        QBXDataServer* pServer = QBXDataServer::GetSharedServer();
        EXPECT_EQ(GDSInterface::s_nodesWereDefined, c.m_bInstalled) << c.m_bInstalled;
        EXPECT_EQ(pServer->m_sServiceType, c.m_bInstalled ? L"_quorbel-data._tcp." : L"") << c.m_bInstalled;
        // A start that fails is traced, and start-up goes on.
        EXPECT_EQ(sTrace.find(L"*** Could not start Livecast at launch, reason=0x1!") != std::wstring::npos,
                  c.m_bTraced)
            << c.m_sPreferences;
        EXPECT_EQ(pServer->m_bRunning, c.m_bRunning) << c.m_sPreferences;
        if (c.m_bRunning)
        {
            EXPECT_NE(pServer->m_nActualPort, 0);
            // The server is shared by the whole process; stopped here, it does not run on into the
            // next case.
            pServer->StopServerOperation();
        }
        EXPECT_EQ(pBrain->m_nBroadcastEnabled, 1);
    }
    close(nTaken);
}

// ---- Quitting and teardown

TEST_F(GApplicationBrainTest, QuitWritesThePreferencesAndTheNextStartReadsThem)
{
    GApplicationBrain* pBrain = StartAgain();
    pBrain->m_pPreferences->m_bLargeText = true;
    pBrain->m_pPreferences->m_fTemperature = 25.5;
    // Holds characters beyond ASCII and one beyond 16 bits, so a loss in the file's encoding shows
    // in the comparison at the end.
    pBrain->m_pPreferences->m_PrintOptions.m_sFooterComment = L"Lab 3 \u00e9t\u00e9 \U0001F600";
    EXPECT_EQ(pBrain->Message(GMsg::kQuit, nullptr), 0);
    const std::string sFile = ReadText(UserFolders().PreferencesFile());
    EXPECT_NE(sFile.find("[Application]"), std::string::npos);
    EXPECT_NE(sFile.find("LargeText=1"), std::string::npos);
    EXPECT_NE(sFile.find("Temperature=25.5"), std::string::npos);

    GPreferences* pNext = StartAgain()->m_pPreferences;
    EXPECT_TRUE(pNext->m_bLargeText);
    EXPECT_DOUBLE_EQ(pNext->m_fTemperature, 25.5);
    EXPECT_EQ(pNext->m_PrintOptions.m_sFooterComment, L"Lab 3 \u00e9t\u00e9 \U0001F600");
}

TEST_F(GApplicationBrainTest, MainWindowPlaceIsStoredAtQuitAndAppliedAtTheNextStart)
{
    // Without a display the headless window's screen is 1280 by 800; a place too large for it shrinks and
    // is centred.
    const SPlaceCase cases[] = {
        {"", "0 0 1280 800", "2"},
        {"MainWindowPosition=10 20 300 400\nMainWindowState=1\n", "10 20 300 400", "1"},
        {"MainWindowPosition=0 0 3000 2000\n", "128 80 1152 720", "1"},
        {"MainWindowPosition=2000 100 2400 500\n", "440 200 840 600", "1"},
        {"MainWindowPosition=5 5 5 90\nMainWindowState=1\n", "0 0 1280 800", "2"},
    };
    for (const SPlaceCase& c : cases)
        ExpectPlaceAfterARun(c);
}

TEST_F(GApplicationBrainTest, MainWindowIsPlacedOnTheOpenDisplaysScreen)
{
    // A panel of 25 points along the top and a dock of 75 along the bottom; the headless window's own
    // 1280 by 800 count for nothing while the display is open.
    const StVirtualDisplay::SArea workArea{0, 25, 1440, 800};
    StVirtualDisplay display(1440, 900, &workArea);
    ASSERT_TRUE(display.IsOpen()) << display.GetError();
    // The usable area runs from 25 down to 25 + 800 = 825. A place from 1200 to 1400 would lie
    // partly off a 1280 screen but fits 1440, so it stays. The too large place gets margins of a
    // tenth: 144 at the sides, and 80 above and below, which gives 25 + 80 = 105 and 825 - 80 =
    // 745.
    const SPlaceCase cases[] = {
        {"", "0 25 1440 825", "2"},
        {"MainWindowPosition=1200 100 1400 500\n", "1200 100 1400 500", "1"},
        {"MainWindowPosition=0 0 3000 2000\n", "144 105 1296 745", "1"},
    };
    for (const SPlaceCase& c : cases)
        ExpectPlaceAfterARun(c);
}

TEST_F(GApplicationBrainTest, QuitWithoutAcquisitionManagerStillWritesThePreferences)
{
    GApplicationBrain* pBrain = StartAgain();
    delete pBrain->m_pRUDBrain;
    pBrain->m_pRUDBrain = nullptr;
    // Called directly with the member null: the quit has to pass over the missing manager and
    // still reach the writing.
    pBrain->DoQuit();
    EXPECT_TRUE(fs::exists(UserFolders().PreferencesFile()));
}

TEST_F(GApplicationBrainTest, TeardownLeavesNoTemporaryFolderAndClosesTheInterfaceLibrary)
{
    StartAgain();
    const std::string sFolder =
        GTextUtils::ConvertUTF16WideStringToUTF8String(GUtils::OSGetApplicationTemporaryFolder());
    // Without this the check after the teardown would also pass for a folder that was never made.
    ASSERT_TRUE(fs::is_directory(sFolder));
    // A file in a subfolder means that the removal has to be recursive; removing an empty folder
    // would not do.
    WriteText(sFolder + "scratch/file.txt", "x");
    delete TakeBrain();
    EXPECT_FALSE(fs::exists(sFolder));
    EXPECT_TRUE(FoldersIn(UserFolders().InstancesFolder()).empty());
    EXPECT_EQ(ZIDITrekpadBaseSource::m_HBIOLibraryHandle, nullptr);
}

TEST_F(GApplicationBrainTest, SecondCopyLeavesTheInterfaceLibraryOpenButRemovesItsOwnFolder)
{
    GApplicationBrain* pBrain = StartAgain();
    // Set by hand to play a second copy. The library stays open then, while the folder goes, since
    // it is this copy's own.
    pBrain->m_bAnotherCopyRunning = true;
    const std::string sFolder =
        GTextUtils::ConvertUTF16WideStringToUTF8String(GUtils::OSGetApplicationTemporaryFolder());
    delete TakeBrain();
    EXPECT_NE(ZIDITrekpadBaseSource::m_HBIOLibraryHandle, nullptr);
    // Static and left set by the teardown, so it is cleared here for the next application object.
    ZIDITrekpadBaseSource::m_HBIOLibraryHandle = nullptr;
    EXPECT_FALSE(fs::exists(sFolder));
}

// ---- Trace and decimal point

TEST_F(GApplicationBrainTest, PreferencesStartWithClassicLocaleVersionAndPlatform)
{
    GPreferences* pPrefs = GetAppPrefs();
    EXPECT_EQ(pPrefs->GetDecimalPointChar(), L'.');
    EXPECT_EQ(pPrefs->m_nPlatform, 1);
    // The empty wide literal joins with the version's narrow one at compile time and makes the
    // whole text wide.
    EXPECT_EQ(pPrefs->m_sVersion, cppstring(L"" TALLYSCOPE_VERSION));
    EXPECT_LE(pPrefs->m_sVersion.size(), 62u);
}

TEST_F(GApplicationBrainTest, DecimalPointMessageAnswersThePreferencesCharacter)
{
    // Starts as 0, so a message that answers nothing cannot pass. The character comes back through
    // the pointer, not through Message's result.
    wchar_t cPoint = 0;
    EXPECT_EQ(Brain()->Message(GMsg::kGetDecimalPointChar, &cPoint), 0);
    EXPECT_EQ(cPoint, L'.');

    UseCommaDecimalSeparator();
    EXPECT_EQ(Brain()->Message(GMsg::kGetDecimalPointChar, &cPoint), 0);
    EXPECT_EQ(cPoint, L',');
}

TEST_F(GApplicationBrainTest, CommaLocaleChangesNumberPunctuationAndSetupLocaleRestoresClassic)
{
    UseCommaDecimalSeparator();
    EXPECT_EQ(Prefs()->GetDecimalPointChar(), L',');
    // The decimal point is reached in two ways, through the preferences' own answer and through
    // the number locale; the two must change together.
    EXPECT_EQ(std::use_facet<std::numpunct<wchar_t>>(Prefs()->GetNumberLocale()).decimal_point(), L',');

    Prefs()->OSSetupLocale();
    EXPECT_EQ(Prefs()->GetDecimalPointChar(), L'.');
    EXPECT_EQ(std::use_facet<std::numpunct<wchar_t>>(Prefs()->GetNumberLocale()).decimal_point(), L'.');
}

TEST_F(GApplicationBrainTest, DecimalPointMessageWithoutDataIsFatal)
{
    EXPECT_EXIT(Brain()->Message(GMsg::kGetDecimalPointChar, nullptr), ::testing::ExitedWithCode(1), "");
}

TEST_F(GApplicationBrainTest, TraceMessageWithDataTracesTheTextAsItIs)
{
    StCollectTraces traces;
    cppstring sText = L"trace me";
    EXPECT_EQ(Brain()->Message(GMsg::kDebugTrace, &sText), 0);
    EXPECT_EQ(traces.Text(), L"trace me");
}

TEST_F(GApplicationBrainTest, TraceMessageWithoutDataDumpsTheApplicationObjectThenTheCoreObjects)
{
    // A core object's subtree: the holder hands the message to what it holds.
    auto* pHeld = new GStdObject(kStdObjectTypeDataColumn, Brain()->GetTemporaryObjects());
    Brain()->GetTemporaryObjects()->InsertObject(pHeld, 0, false);

    StCollectTraces traces;
    EXPECT_EQ(Brain()->Message(GMsg::kDebugTrace, nullptr), 0);
    const std::wstring sText = traces.Text();

    EXPECT_EQ(sText.rfind(std::wstring(38, L'=') + L"\r", 0), 0u);
    const std::size_t nOwn =
        sText.find(GStdObject::GetStdTypeName(kStdObjectTypeAppBrain) + L" ID: 2 Address: ");
    const std::size_t nHeld = sText.find(GStdObject::GetStdTypeName(kStdObjectTypeDataColumn) + L" ID: " +
                                         std::to_wstring(pHeld->GetID()) + L" Address: ");
    ASSERT_NE(nOwn, std::wstring::npos) << sText;
    ASSERT_NE(nHeld, std::wstring::npos) << sText;
    EXPECT_LT(nOwn, nHeld);
    const std::wstring sEnd = QBXResourceStrings::StringValueForKey(L"IDSX_BLANK") + L"\r\r";
    // Guards the subtraction below: the sizes are unsigned, and a shorter text would wrap around
    // to a huge position.
    ASSERT_GE(sText.size(), sEnd.size());
    EXPECT_EQ(sText.substr(sText.size() - sEnd.size()), sEnd);

    // The holder has to let go before the object is deleted, or it would be left with a child that
    // no longer exists.
    Brain()->GetTemporaryObjects()->RemoveChild(pHeld->GetID());
    delete pHeld;
}

TEST_F(GApplicationBrainTest, FixtureGivesAFreshTemporaryFolderAndUserFolders)
{
    EXPECT_TRUE(fs::is_directory(TempFolder()));
    WriteFileBytes(TempFile("a.txt"), "abc");
    EXPECT_EQ(ReadFileBytes(TempFile("a.txt")), "abc");
    EXPECT_TRUE(fs::is_directory(ResourcesFolder()));
    EXPECT_EQ(std::string(std::getenv("XDG_CONFIG_HOME")), UserFolders().Root() + "config");
    EXPECT_EQ(std::string(std::getenv("XDG_CACHE_HOME")), UserFolders().Root() + "cache");
    // The fixture's application object already made its folder there.
    EXPECT_EQ(FoldersIn(UserFolders().InstancesFolder()).size(), 1u);
}
TEST_F(GApplicationBrainTest, DataWorldIsMadeFirstAndHeldOutsideTheChildList)
{
    GDataWorld* pWorld = Brain()->GetRequiredAccessToDataWorld();
    ASSERT_NE(pWorld, nullptr);
    EXPECT_EQ(pWorld, Brain()->m_pDataWorld);
    EXPECT_EQ(pWorld->GetID(), 6u);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(6), pWorld);
    EXPECT_EQ(pWorld->GetParent(), Brain());
    // The parent is set, yet -1 says that the object is not in the child list, so code that walks
    // the children does not reach it.
    EXPECT_EQ(Brain()->GetChildIndex(6), -1);
    EXPECT_EQ(pWorld->m_nBroadcastEnabled, 1);
}

TEST_F(GApplicationBrainTest, LowMemoryReserveIsHeldUntilFreed)
{
    EXPECT_NE(Brain()->m_pLowMemoryReserve, nullptr);
    Brain()->FreeLowMemoryBuffer();
    EXPECT_EQ(Brain()->m_pLowMemoryReserve, nullptr);
    // A second call finds nothing to free and must do no harm, after which the reserve can be
    // taken again.
    Brain()->FreeLowMemoryBuffer();
    Brain()->AllocateLowMemoryBuffer();
    EXPECT_NE(Brain()->m_pLowMemoryReserve, nullptr);
}
