/*
 * Checks how running copies of the program stay apart through folders of their own, guarded by a
 * lock file, and how a recovery file left in such a folder is offered later. Another copy is
 * played by the real program started with posix_spawn, by an object that makes a folder and may
 * hold its lock, or by a death test's child. The fixture's application object has a folder too, so
 * listings of the instances folder include it until TakeBrain gives the object up for deletion.
 * RestartBrain then starts a new one, whose HandleAutoSaveFileOnInit looks for recovery files left
 * behind.
 */
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Objects/GDocument.h"
#include "Platform/Base/GInstanceFolder.h"
#include "Platform/Graphics/GXScreen.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. Handed to posix_spawn, it gives the child the
// fixture's XDG folders, so that both copies share one instances folder.
extern char** environ;

namespace
{
namespace fs = std::filesystem;

std::string Narrow(const cppstring& sText)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
}

// The added slash makes the paths equal to what OwnFolder returns, and sorting is needed because
// the iterator's order is unspecified. A folder that does not exist gives an empty list through
// the error code instead of an exception.
std::vector<std::string> FoldersIn(const std::string& sFolder)
{
    std::vector<std::string> vFolders;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(sFolder, error))
        vFolders.push_back(entry.path().string() + "/");
    std::sort(vFolders.begin(), vFolders.end());
    return vFolders;
}

// Runs the program as another copy in the same user folders: once its own folder is there it is asked to
// quit, as the system does it (SIGTERM); its exit status once it has quit.
int RunSecondCopy(const std::string& sInstances)
{
    const size_t nFoldersBefore = FoldersIn(sInstances).size();
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(TALLYSCOPE_PROGRAM), nullptr};
    if (posix_spawn(&pid, TALLYSCOPE_PROGRAM, nullptr, nullptr, argv, environ) != 0)
        return -1;
    int nStatus = 0;
    bool bEnded = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (FoldersIn(sInstances).size() <= nFoldersBefore && std::chrono::steady_clock::now() < deadline)
    {
        // With WNOHANG the call gives 0 while the child runs. Once it gives the pid, the child is
        // reaped and must be neither signalled nor waited for again, which bEnded records.
        if (waitpid(pid, &nStatus, WNOHANG) == pid)
        {
            bEnded = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!bEnded)
    {
        kill(pid, SIGTERM);
        if (waitpid(pid, &nStatus, 0) != pid)
            return -1;
    }
    // A child that died of the signal instead of quitting on it has no exit status and gives -1,
    // so 0 proves an orderly end.
    if (!WIFEXITED(nStatus))
        return -1;
    return WEXITSTATUS(nStatus);
}

// Another copy's folder: its lock file is held through a descriptor of its own while the object lives.
class StOtherCopysFolder
{
public:
    // mkdtemp writes the chosen name over the six X in place, so it needs the string's own
    // writable buffer.
    StOtherCopysFolder(const std::string& sInstances, bool bHoldLock)
    {
        std::string sTemplate = sInstances + GInstanceFolder::kFolderPrefix + "XXXXXX";
        fs::create_directories(sInstances);
        EXPECT_NE(mkdtemp(sTemplate.data()), nullptr);
        m_sFolder = sTemplate + "/";
        // A flock lock belongs to the open file description, not to the process. That is why a
        // descriptor opened here conflicts with the application's own attempt even though both run
        // in this process.
        m_fd = open((m_sFolder + GInstanceFolder::kLockFileName).c_str(), O_RDWR | O_CREAT, 0600);
        // Without the lock the folder looks like one whose copy has died: the lock file is there
        // and nobody holds it.
        if (bHoldLock)
        {
            EXPECT_EQ(flock(m_fd, LOCK_EX | LOCK_NB), 0);
        }
        std::ofstream(m_sFolder + "recovery.vavu") << "the other copy's data";
    }
    ~StOtherCopysFolder() { close(m_fd); }

    const std::string& Folder() const { return m_sFolder; }
    // A missing file reads as empty text, so a removed folder also counts as not intact.
    bool IsIntact() const
    {
        std::ifstream in(m_sFolder + "recovery.vavu");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) ==
               "the other copy's data";
    }

private:
    std::string m_sFolder;
    int m_fd = -1;
};

class GApplicationBrainTemporaryFolderTest : public TallyscopeTest
{
protected:
    // More than a getter: if the folder has gone since it was made, the call makes one again.
    std::string OwnFolder() const { return Narrow(GUtils::OSGetApplicationTemporaryFolder()); }
};
} // namespace

TEST_F(GApplicationBrainTemporaryFolderTest, EachCopyHasItsOwnLockedFolderInTheCacheFolder)
{
    const std::string sFolder = OwnFolder();
    EXPECT_EQ(FoldersIn(UserFolders().InstancesFolder()), std::vector<std::string>{sFolder});
    EXPECT_EQ(fs::status(sFolder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(UserFolders().InstancesFolder()).permissions() & fs::perms::all,
              fs::perms::owner_all);
    // Its lock is taken: nobody else can take the folder over.
    const int fd = open((sFolder + GInstanceFolder::kLockFileName).c_str(), O_RDWR);
    // Must hold before the next check: flock on a bad descriptor fails too and would look like a
    // taken lock.
    ASSERT_GE(fd, 0);
    EXPECT_NE(flock(fd, LOCK_EX | LOCK_NB), 0);
    close(fd);
    // Asking again gives the same folder.
    EXPECT_EQ(OwnFolder(), sFolder);
}

TEST_F(GApplicationBrainTemporaryFolderTest, SecondCopyMakesAFolderOfItsOwnAndItsExitLeavesTheFirstIntact)
{
    const std::string sFolder = OwnFolder();
    std::ofstream(sFolder + "recovery.vavu") << "first copy's data";
    ASSERT_EQ(RunSecondCopy(UserFolders().InstancesFolder()), 0);
    // The second copy's folder went with it; the first copy's is untouched.
    EXPECT_EQ(FoldersIn(UserFolders().InstancesFolder()), std::vector<std::string>{sFolder});
    std::ifstream in(sFolder + "recovery.vavu");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "first copy's data");
}

TEST_F(GApplicationBrainTemporaryFolderTest, ExitLeavesTheFolderOfAnotherRunningCopy)
{
    const StOtherCopysFolder other(UserFolders().InstancesFolder(), true);
    GApplicationBrain* pBrain = RestartBrain();
    // The other copy's folder is not taken over, whatever the copies know of each other.
    EXPECT_NE(OwnFolder(), other.Folder());
    // Cleared by hand, so that the teardown acts as that of a sole copy and the other folder has
    // to survive on its lock alone.
    pBrain->m_bAnotherCopyRunning = false;
    delete TakeBrain();
    EXPECT_TRUE(other.IsIntact());
    EXPECT_EQ(FoldersIn(UserFolders().InstancesFolder()), std::vector<std::string>{other.Folder()});
}

TEST_F(GApplicationBrainTemporaryFolderTest,
       FolderLeftByACopyThatDidNotEndIsNotTakenOverButWaitsForTheQuestion)
{
    delete TakeBrain();
    const StOtherCopysFolder crashed(UserFolders().InstancesFolder(), false);
    GApplicationBrain* pBrain = RestartBrain();
    EXPECT_NE(OwnFolder(), crashed.Folder());
    EXPECT_EQ(Narrow(pBrain->m_AutoSaveFileRef.GetFilePath()).rfind(OwnFolder(), 0), 0u);
    delete TakeBrain();
    EXPECT_TRUE(crashed.IsIntact()) << "a normal end leaves the other folder alone";
}

TEST_F(GApplicationBrainTemporaryFolderTest, RecoveryFileOfACopyThatWasKilledIsOfferedAtTheNextQuestion)
{
    const std::string sInstances = UserFolders().InstancesFolder();
    const std::vector<std::string> vBefore = FoldersIn(sInstances);
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(TALLYSCOPE_PROGRAM), nullptr};
    ASSERT_EQ(posix_spawn(&pid, TALLYSCOPE_PROGRAM, nullptr, nullptr, argv, environ), 0);
    std::string sChild;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (sChild.empty() && std::chrono::steady_clock::now() < deadline)
    {
        for (const std::string& sFolder : FoldersIn(sInstances))
            if (std::find(vBefore.begin(), vBefore.end(), sFolder) == vBefore.end())
                sChild = sFolder;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_FALSE(sChild.empty());
    const std::string sName = Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_KX_AUTOSAVE_FILE_NAME"));
    // Its lock is taken right after its folder is made.
    while (std::chrono::steady_clock::now() < deadline)
    {
        // The probe asks for a shared lock, which fails while another descriptor holds an
        // exclusive one. A success means the child has not locked yet; closing gives the probe's
        // lock back at once. A lock file that is not there yet counts as not held. This wait
        // shares the deadline of the one above.
        const int fd = open((sChild + GInstanceFolder::kLockFileName).c_str(), O_RDONLY);
        const bool bHeld = fd >= 0 && flock(fd, LOCK_SH | LOCK_NB) != 0;
        if (fd >= 0)
            close(fd);
        if (bHeld)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ofstream(sChild + sName) << "<Document>\n</Document>\n";

    StAlertRecorder alerts(1);
    // While the copy runs its file is its own.
    Brain()->HandleAutoSaveFileOnInit();
    EXPECT_TRUE(alerts.m_vAlerts.empty());
    EXPECT_TRUE(fs::exists(sChild + sName));

    // SIGKILL cannot be caught, so no teardown runs and the folder stays, while the system closes
    // the child's descriptors and thereby frees its lock.
    kill(pid, SIGKILL);
    int nStatus = 0;
    // Returns after the child has ended, so the lock is free before the question is asked again.
    ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
    Brain()->HandleAutoSaveFileOnInit();
    ASSERT_EQ(alerts.m_vAlerts.size(), 1u);
    EXPECT_EQ(alerts.m_vAlerts[0].m_vButtons,
              (std::vector<cppstring>{QBXResourceStrings::StringValueForKey(L"IDSX_AUTOSAVE_OPEN"),
                                      QBXResourceStrings::StringValueForKey(L"IDSX_AUTOSAVE_DELETE")}));
    EXPECT_FALSE(fs::exists(sChild));
}

// A copy that meets an internal error leaves the recovery file of its unsaved run, and the next start
// offers it and opens the run again.
TEST_F(GApplicationBrainTemporaryFolderTest, RecoveryFileOfACopyEndedByAnInternalErrorIsOfferedAtTheNextStart)
{
    const std::string sInstances = UserFolders().InstancesFolder();
    // The failing copy makes a folder of its own, as a copy of its own would.
    delete TakeBrain();
    const std::vector<std::string> vBefore = FoldersIn(sInstances);
    // All three are exact in binary, so they can be compared with == after the trip through the
    // file.
    const std::vector<double> vValues = {1.5, 2.25, -3.125};
    // The statement runs in a child process: its objects never reach this one, but the folder and
    // file it leaves on disk do. The empty pattern accepts whatever it writes to stderr.
    EXPECT_EXIT(
        {
            // The failing copy must not talk to the display this process may have open: the display
            // connection is the parent's too.
            GXScreen::SetScreens(
                std::vector<SXScreen>{{GDeviceRect(0, 0, 1280, 1024), GDeviceRect(0, 24, 1280, 1024)}});
            GApplicationBrain* pBrain = RestartBrain();
            GColumn* pColumn =
                pBrain->m_pDataWorld->AddNewDataSet(cppstring(L"Run 1"))->AddNewColumn(L"Potential");
            for (const double fValue : vValues)
                pColumn->AddValueCell(fValue);
            pBrain->m_pDocument->SetDirty(true);
            pBrain->DoAutoSaveToFile();
            StAlertRecorder alerts;
            GUtils::AssertPreamble(false, "/src/GFoo.cpp", "Bar", 12, L"boom");
        },
        ::testing::ExitedWithCode(1), "");
    std::vector<std::string> vLeft;
    for (const std::string& sFolder : FoldersIn(sInstances))
        if (std::find(vBefore.begin(), vBefore.end(), sFolder) == vBefore.end())
            vLeft.push_back(sFolder);
    ASSERT_EQ(vLeft.size(), 1u) << "the failed copy's folder stays";
    const std::string sName = Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_KX_AUTOSAVE_FILE_NAME"));
    EXPECT_TRUE(fs::exists(vLeft.front() + sName));

    GApplicationBrain* pBrain = RestartBrain();
    StAlertRecorder alerts(0);
    pBrain->HandleAutoSaveFileOnInit();
    ASSERT_EQ(alerts.m_vAlerts.size(), 1u);
    EXPECT_EQ(alerts.m_vAlerts[0].m_vButtons,
              (std::vector<cppstring>{QBXResourceStrings::StringValueForKey(L"IDSX_AUTOSAVE_OPEN"),
                                      QBXResourceStrings::StringValueForKey(L"IDSX_AUTOSAVE_DELETE")}));
    std::vector<double> vRecovered;
    // Goes from the data world through object IDs to the cells. The casts give null for an ID of
    // another type, and the name check keeps data sets other than the child's out of the result.
    for (const uint64_t nSetID : pBrain->m_pDataWorld->GetDataSetIDs())
        if (const auto* pSet = dynamic_cast<const GDataSet*>(GStdObject::GetStdObjectPtr(nSetID));
            pSet != nullptr && pSet->GetName() == L"Run 1")
            for (const uint64_t nID : pSet->GetColumnIDs(true))
                if (auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)))
                    for (const GCell& cell : pColumn->GetCellVector())
                        vRecovered.push_back(cell.m_fValue);
    EXPECT_EQ(vRecovered, vValues);
    EXPECT_FALSE(fs::exists(vLeft.front())) << "the offer took the folder";
}

TEST_F(GApplicationBrainTemporaryFolderTest, FolderMissingSinceItWasMadeIsMadeAgain)
{
    const std::string sFolder = OwnFolder();
    fs::remove_all(sFolder);
    // The new folder may have another name, so the checks below use the new path, not the old one.
    const std::string sNew = OwnFolder();
    EXPECT_TRUE(fs::is_directory(sNew));
    EXPECT_TRUE(fs::exists(sNew + GInstanceFolder::kLockFileName));
}

TEST_F(GApplicationBrainTemporaryFolderTest, WithoutACacheFolderTheSystemTemporaryFolderHoldsAPrivateOne)
{
    delete TakeBrain();
    // A file where the cache folder should be.
    const std::string sCache = TempFile("cache");
    // A plain file at that path makes it impossible to create folders beneath it, whatever the
    // user's rights are.
    WriteFileBytes(sCache, "not a folder");
    const std::string sTemporary = TempFile("tmp/");
    fs::create_directories(sTemporary);
    std::string sFolder;
    StAlertRecorder alerts;
    // Both recorders must exist before the restart, since the failure is reported during it or at
    // the first request for the folder.
    StSystemLogRecorder log;
    {
        StEnvironmentVariable cache("XDG_CACHE_HOME", sCache);
        StEnvironmentVariable temporary("TMPDIR", sTemporary);
        RestartBrain();
        sFolder = OwnFolder();
    }

    // sTemporary already ends in a slash and one more is added, so the expected text has two in a
    // row; this compares text, not paths.
    EXPECT_EQ(sFolder.rfind(sTemporary + "/" + GInstanceFolder::kFolderPrefix, 0), 0u) << sFolder;
    EXPECT_EQ(fs::status(sFolder).permissions() & fs::perms::all, fs::perms::owner_all);
    ASSERT_EQ(alerts.m_vAlerts.size(), 1u);
    const SAlertRequest& shown = alerts.m_vAlerts[0];
    EXPECT_NE((shown.m_sMessage + shown.m_sInformation)
                  .find(GTextUtils::ConvertUTF8StringToUTF16WideString(sCache)),
              cppstring::npos);
    EXPECT_TRUE(log.Contains("*** Error creating temp directory " + sCache + "/Tallyscope/instances/"));
    delete TakeBrain();
    EXPECT_FALSE(fs::exists(sFolder));
}
