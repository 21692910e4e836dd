// The full-size unit's file system, clock, command lines and system version, on the simulated unit.
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/TimeZoneTestGuard.h"
#include "FileFormat/GFileRef.h"
#include "FullSizeFixture.h"
#include "Support/Base/BaseTest.h"
#include "Support/StTraceCapture.h"
#include "Support/StVirtualClock.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;

// Adds a folder on the host for the local side of copies and creates the unit's data folder.
// Expectations are made on the command codes as well as on the files, so a test can tell a correct
// result from one reached with needless or misplaced commands.
class ZIDITrekpadFilesTest : public FullSizeFixture
{
protected:
    void SetUp() override
    {
        FullSizeFixture::SetUp();
        // The process number and the test name keep test programs running side by side out of each
        // other's files.
        m_sLocal =
            fs::temp_directory_path() / ("handheld-local-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Creates the parents too, since the name of a parameterized test contains a slash.
        fs::create_directories(m_sLocal);
        ASSERT_TRUE(m_pFiles->MakeFolder(DataFolder()));
        // Commands sent while the fixture was set up are dropped, so the counts in a test begin
        // with its own calls.
        m_pFiles->ClearCommands();
    }
    void TearDown() override
    {
        // With an error code remove_all does not throw, so the base fixture is torn down even when
        // the folder cannot be removed.
        std::error_code error;
        fs::remove_all(m_sLocal, error);
        FullSizeFixture::TearDown();
    }
    std::string Local(const std::string& sName) const { return (m_sLocal / sName).string(); }
    static void WriteLocal(const std::string& sPath, const std::string& sBytes)
    {
        std::ofstream out(sPath, std::ios::binary);
        out << sBytes;
    }
    static std::string ReadLocal(const std::string& sPath)
    {
        std::ifstream in(sPath, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Keeps only the permission bits, leaving out the file type, so the result compares directly
    // with 0644. A missing file gives -1, which is no valid mode.
    static int32_t LocalMode(const std::string& sPath)
    {
        struct stat info = {};
        return ::stat(sPath.c_str(), &info) == 0 ? static_cast<int32_t>(info.st_mode & 07777) : -1;
    }
    // The number of data bytes of each chunk written, in order.
    std::vector<int32_t> ChunksWritten() const
    {
        // Command 167 carries its byte count in bytes 1 to 4, lowest byte first: a full chunk of
        // 4096 (0x1000) arrives as 0x00, 0x10, 0x00, 0x00.
        std::vector<int32_t> vChunks;
        for (const auto& vCommand : m_pFiles->Commands())
            if (vCommand.front() == 167)
                vChunks.push_back(static_cast<int32_t>(vCommand[1] | vCommand[2] << 8 | vCommand[3] << 16 |
                                                       vCommand[4] << 24));
        return vChunks;
    }
    // Builds the path as a user of the source names it, not as the unit does. An empty name gives
    // the data folder itself, with a slash at the end.
    static cppstring Abstract(const std::string& sName)
    {
        return L"/" + ZIDITrekpadSource::ksTrekpadData + L"/" + Wide(sName);
    }
    fs::path m_sLocal;
};

// The pattern repeats every 251 bytes, which does not divide the chunk size. Each 4096-byte chunk
// therefore starts at another point of it (the first with 3, the second with 61), and chunks lost
// or swapped change the content.
std::string Bytes(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 7 + 3) % 251);
    return s;
}
} // namespace

TEST(ZIDITrekpadAbstractNamesTest, TopLevelNamesStandForTheDataFolderAndTheDrives)
{
    ZIDITrekpadOneSource source(nullptr);
    const cppstring sData = ZIDITrekpadSource::ksRootFolderName + ZIDITrekpadSource::ksData;
    const cppstring sDrives =
        ZIDITrekpadSource::ksExternalDrivesFolder + ZIDITrekpadSource::ksExternalDrivesName;
    const cppstring sDrive = ZIDITrekpadSource::ksAbstractExternalDrivesName;
    struct SCase
    {
        cppstring sAbstract;
        cppstring sUnit;
    };
    // Only a matching name at the start is exchanged; what follows it is kept, as in "1/lab.tmbl".
    // A path that matches neither name, like /etc/version, passes unchanged, and an empty one
    // stays empty.
    for (const SCase& c :
         {SCase{L"", L""},
          SCase{L"/" + ZIDITrekpadSource::ksTrekpadData + L"/run.tmbl", sData + L"/run.tmbl"},
          // The first character is skipped, not compared; a prefix is enough.
          SCase{L"x" + ZIDITrekpadSource::ksTrekpadData + L"2", sData + L"2"},
          SCase{L"/" + sDrive + L"1/lab.tmbl", sDrives + L"1/lab.tmbl"},
          SCase{L"/etc/version", L"/etc/version"}})
        EXPECT_EQ(ZIDITrekpadSource::ReplaceAbstractNames(c.sAbstract), c.sUnit)
            << GTextUtils::ConvertUTF16WideStringToUTF8String(c.sAbstract);
}

// The top level is no real folder on the unit but is put together from the data folder and the
// drives present. In these listings 0x74 marks a folder and 0x32 a file.
TEST_F(ZIDITrekpadFilesTest, TheTopLevelListsTheDataFolderAndEachExternalDrive)
{
    std::vector<SFileFolderInfo> vList;
    ASSERT_TRUE(m_pSource->TPListFolderContents(L"/", &vList));
    // Without any drive the data folder is still listed.
    EXPECT_EQ(vList, (std::vector<SFileFolderInfo>{{ZIDITrekpadSource::ksTrekpadData, 0x74}}));

    const std::string sDrives =
        Narrow(ZIDITrekpadSource::ksExternalDrivesFolder + ZIDITrekpadSource::ksExternalDrivesName);
    ASSERT_TRUE(m_pFiles->MakeFolder(sDrives + "1"));
    ASSERT_TRUE(m_pFiles->WriteFile(sDrives + "1/lab.tmbl", "lab"));
    // A file named like a drive and a folder of another name are no drives.
    ASSERT_TRUE(m_pFiles->WriteFile(sDrives + "file", "x"));
    ASSERT_TRUE(m_pFiles->MakeFolder("/media/cdrom"));
    // The same vector is passed again and must be replaced, not added to, or the data folder would
    // appear twice.
    ASSERT_TRUE(m_pSource->TPListFolderContents(L"/", &vList));
    const cppstring sDrive = ZIDITrekpadSource::ksAbstractExternalDrivesName + L"1";
    EXPECT_EQ(vList,
              (std::vector<SFileFolderInfo>{{ZIDITrekpadSource::ksTrekpadData, 0x74}, {sDrive, 0x74}}));
    // The name the listing gave must work as a path in turn: it is translated back to the drive's
    // folder on the unit.
    ASSERT_TRUE(m_pSource->TPListFolderContents(L"/" + sDrive + L"/", &vList));
    EXPECT_EQ(vList, (std::vector<SFileFolderInfo>{{L"lab.tmbl", 0x32}}));
}

TEST_F(ZIDITrekpadFilesTest, AListingRunningAcrossBlocksGivesWholeNamesAndOnlyFilesAndFolders)
{
    std::vector<cppstring> vExpected;
    // About 7000 bytes of listing: entries cross the first block's end.
    for (int i = 0; i < 60; ++i)
    {
        // Each name has 121 characters (12 + 3 + 1 + 100 + 5), so 60 of them make 7260 bytes and
        // some entry is bound to be split between two blocks.
        std::string sName =
            "measurement-" + std::to_string(100 + i) + "-" + std::string(100, 'a' + i % 26) + ".tmbl";
        ASSERT_TRUE(m_pFiles->WriteFile(DataFolder() + sName, "x"));
        vExpected.push_back(Wide(sName));
    }
    ASSERT_TRUE(m_pFiles->MakeFolder(DataFolder() + "runs"));
    vExpected.push_back(L"runs");
    // A named pipe is neither a file nor a folder. It is made directly on the host and left out of
    // the expected names, so listing it would fail the comparison.
    ASSERT_EQ(::mkfifo(m_pFiles->HostPath(DataFolder() + "pipe").c_str(), 0600), 0);
    // Both lists are sorted because the order in which the unit lists its entries is not part of
    // what is promised.
    std::sort(vExpected.begin(), vExpected.end());
    std::vector<SFileFolderInfo> vList;
    ASSERT_TRUE(m_pSource->TPListFolderContents(L"/" + ZIDITrekpadSource::ksTrekpadData + L"/", &vList));
    std::vector<cppstring> vNames;
    for (const SFileFolderInfo& info : vList)
        vNames.push_back(info.m_sName);
    std::sort(vNames.begin(), vNames.end());
    EXPECT_EQ(vNames, vExpected);
    // Confirms that the listing really took several blocks; a single one would not test the
    // joining of split entries.
    EXPECT_GE(CountOf(164), 3u);
    // A slash at the end of a folder's path is accepted.
    EXPECT_EQ(m_pSource->TPGetFileOrFolderAttributes(L"/" + ZIDITrekpadSource::ksTrekpadData + L"/runs/"),
              0x74);
    EXPECT_EQ(m_pSource->TPGetFileOrFolderAttributes(Abstract(Narrow(vExpected.front()))), 0x32);
    // The pipe gives 0 just as the absent name below does, so 0 means "no file or folder" and not
    // strictly "nothing there".
    EXPECT_EQ(m_pSource->TPGetFileOrFolderAttributes(Abstract("pipe")), 0);
    EXPECT_EQ(m_pSource->TPGetFileOrFolderAttributes(Abstract("absent")), 0);
}

// A listing needs an end even if the unit never sends a proper one. In both cases the call
// succeeds with what was read, leaves one trace and raises no trouble.
TEST_F(ZIDITrekpadFilesTest, AListingEndsOnABlockWithoutBytesOrAfter4096Blocks)
{
    ASSERT_TRUE(m_pFiles->WriteFile(DataFolder() + "one.tmbl", "x"));
    std::vector<SFileFolderInfo> vList;
    {
        m_pFiles->SetFault(GSimulatedHandheldFiles::kFaultEmptyMoreBlocks);
        StTraceCapture traces;
        m_pFiles->ClearCommands();
        ASSERT_TRUE(m_pSource->TPListFolderContents(Abstract(""), &vList));
        EXPECT_EQ(vList, (std::vector<SFileFolderInfo>{{L"one.tmbl", 0x32}}));
        // The first command brings the entry, the second a block without bytes, which ends the
        // loop.
        EXPECT_EQ(CountOf(164), 2u);
        EXPECT_EQ(traces.Count(L"without bytes"), 1u);
    }
    {
        m_pFiles->SetFault(GSimulatedHandheldFiles::kFaultEndlessListing);
        StTraceCapture traces;
        m_pFiles->ClearCommands();
        ASSERT_TRUE(m_pSource->TPListFolderContents(Abstract(""), &vList));
        // The bound keeps a unit that always has more to send from holding the caller forever.
        EXPECT_EQ(CountOf(164), 4096u);
        EXPECT_EQ(traces.Count(L"cut after 4096 blocks"), 1u);
    }
    EXPECT_FALSE(m_pSource->m_bTroubleCommunicating.load());
}

// Both calls succeed without acting when the wanted state already exists, so a caller can repeat
// them freely.
TEST_F(ZIDITrekpadFilesTest, MakingAFolderThatExistsAndDeletingWhatIsAbsentSendNoCommand)
{
    ASSERT_TRUE(m_pFiles->MakeFolder(DataFolder() + "kept"));
    m_pFiles->ClearCommands();
    EXPECT_TRUE(m_pSource->TPCreateFolder(Abstract(""), L"kept"));
    EXPECT_TRUE(m_pSource->TPDeleteFolderOrFile(false, Abstract("absent.tmbl")));
    EXPECT_EQ(CountOf(169) + CountOf(170), 0u);
    EXPECT_TRUE(m_pSource->TPCreateFolder(Abstract(""), L"new"));
    EXPECT_TRUE(m_pFiles->Exists(DataFolder() + "new"));
    // The first argument says whether a folder or a file is deleted: true for the folder here,
    // false for the file above.
    EXPECT_TRUE(m_pSource->TPDeleteFolderOrFile(true, Abstract("new")));
    EXPECT_FALSE(m_pFiles->Exists(DataFolder() + "new"));
    // One command for the folder made and one for the folder deleted; the two calls that had
    // nothing to do added none.
    EXPECT_EQ(CountOf(169) + CountOf(170), 2u);
}

// A chunk shorter than 4096 bytes marks the end. A file that fills its last chunk exactly needs an
// empty one after it, so 4096 bytes go as 4096 and 0, while 10000 go as 4096, 4096 and 1808.
TEST_F(ZIDITrekpadFilesTest, ACopyToTheUnitGoesInWholeChunksEndedByAShortOne)
{
    struct SCase
    {
        size_t nBytes;
        std::vector<int32_t> vChunks;
    };
    for (const SCase& c :
         {SCase{0, {0}}, SCase{4096, {4096, 0}}, SCase{4097, {4096, 1}}, SCase{10000, {4096, 4096, 1808}}})
    {
        const std::string sLocal = Local("up.tmbl");
        WriteLocal(sLocal, Bytes(c.nBytes));
        GFileRef local(Wide(sLocal));
        m_pFiles->ClearCommands();
        ASSERT_TRUE(m_pSource->TPCopyFileToTrekpad(&local, Abstract("up.tmbl"))) << c.nBytes;
        EXPECT_EQ(ChunksWritten(), c.vChunks) << c.nBytes;
        const std::vector<uint8_t> vCodes = m_pFiles->CommandCodes();
        const auto close = std::find(vCodes.begin(), vCodes.end(), 168);
        ASSERT_NE(close, vCodes.end());
        // Counts the chunks sent before the first close (168). As this equals the number of all
        // chunks, nothing was written after the file was closed.
        EXPECT_EQ(std::count(vCodes.begin(), close, 167), static_cast<std::ptrdiff_t>(c.vChunks.size()));
        std::string sOnUnit;
        ASSERT_TRUE(m_pFiles->ReadFile(DataFolder() + "up.tmbl", &sOnUnit));
        // The chunk sizes alone would not show wrong content, so the file is read back and
        // compared too.
        EXPECT_EQ(sOnUnit, Bytes(c.nBytes));
    }
}

TEST_F(ZIDITrekpadFilesTest, ACopiedFileIsReadableByAllAndNeverExecutableWhateverItsName)
{
    // Blanks and shell characters in the name stay part of one path.
    const std::string sName = "lab 1; touch pwned $(id).tmbl";
    // Only the name on the unit is unusual; the local file has a plain one, so a failure points to
    // how the unit's path is handled.
    WriteLocal(Local("up.tmbl"), "document");
    GFileRef local(Wide(Local("up.tmbl")));
    ASSERT_TRUE(m_pSource->TPCopyFileToTrekpad(&local, Abstract(sName)));
    EXPECT_EQ(m_pFiles->Mode(DataFolder() + sName), 0644);
    const std::vector<std::vector<std::string>> vRuns = m_pFiles->Runs();
    ASSERT_EQ(vRuns.size(), 1u);
    // The path reaches chmod as one argument of its own and not as part of a command line, so the
    // blanks, the semicolon and the $( ) have no meaning there.
    EXPECT_EQ(vRuns[0], (std::vector<std::string>{"/bin/chmod", "644", DataFolder() + sName}));
    // Had a shell read the name, touch would have left a file called pwned; both likely places are
    // checked.
    EXPECT_FALSE(m_pFiles->Exists(DataFolder() + "pwned"));
    EXPECT_FALSE(m_pFiles->Exists("/home/unit/pwned"));
}

TEST_F(ZIDITrekpadFilesTest, ACopyFromTheUnitEndsAtTheFirstEmptyChunkAndIsReadableByAll)
{
    ASSERT_TRUE(m_pFiles->WriteFile(DataFolder() + "down.tmbl", Bytes(9000)));
    const std::string sLocal = Local("down.tmbl");
    GFileRef local(Wide(sLocal));
    ASSERT_TRUE(m_pSource->TPCopyFileFromTrekpad(Abstract("down.tmbl"), &local, false));
    EXPECT_EQ(ReadLocal(sLocal), Bytes(9000));
    EXPECT_EQ(LocalMode(sLocal), 0644);
    // One open (165), four reads (166) and one close (168): 9000 bytes come as 4096, 4096 and 808,
    // and the fourth read returns nothing and ends the copy. Unlike sending, a short chunk does
    // not end it.
    EXPECT_EQ(m_pFiles->CommandCodes(), (std::vector<uint8_t>{165, 166, 166, 166, 166, 168}));
    // A copy replaces what was there.
    ASSERT_TRUE(m_pFiles->WriteFile(DataFolder() + "down.tmbl", "short"));
    ASSERT_TRUE(m_pSource->TPCopyFileFromTrekpad(Abstract("down.tmbl"), &local, false));
    EXPECT_EQ(ReadLocal(sLocal), "short");
}

// The local file may be replaced only after the whole copy has succeeded, including the close.
// Each case breaks it at another point and expects the old content to be intact.
TEST_F(ZIDITrekpadFilesTest, AFailedCopyFromTheUnitLeavesTheLocalFileAsItWas)
{
    ASSERT_TRUE(m_pFiles->WriteFile(DataFolder() + "down.tmbl", Bytes(9000)));
    struct SCase
    {
        const char* pName;
        GSimulatedHandheldFiles::EFault eFault;
        uint8_t nCmd;
        const wchar_t* pTrace;
    };
    for (const SCase& c : {SCase{"ReadRefused", GSimulatedHandheldFiles::kFaultFailCommand, 166, nullptr},
                           SCase{"CloseRefused", GSimulatedHandheldFiles::kFaultFailCommand, 168, nullptr},
                           SCase{"CountBeyondTheBytes", GSimulatedHandheldFiles::kFaultCountBeyondData, 0,
                                 L"counts more bytes than arrived"}})
    {
        const std::string sLocal = Local("kept.tmbl");
        WriteLocal(sLocal, "the user's own document");
        // A command code goes with the refusals to say which command fails; the false byte count
        // is no matter of one command and gets 0.
        m_pFiles->SetFault(c.eFault, c.nCmd);
        StTraceCapture traces;
        GFileRef local(Wide(sLocal));
        // The last argument asks for quiet: the failure is only returned and the source is not
        // marked as in trouble.
        EXPECT_FALSE(m_pSource->TPCopyFileFromTrekpad(Abstract("down.tmbl"), &local, true)) << c.pName;
        EXPECT_EQ(ReadLocal(sLocal), "the user's own document") << c.pName;
        if (c.pTrace != nullptr)
        {
            EXPECT_EQ(traces.Count(c.pTrace), 1u) << c.pName;
        }
        // Quiet: no trouble, and nothing of the copy is left beside the file.
        EXPECT_FALSE(m_pSource->m_bTroubleCommunicating.load()) << c.pName;
        // Exactly one entry in the folder, the user's file, shows that no partial copy was left
        // behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(m_sLocal), fs::directory_iterator()), 1) << c.pName;
    }
    m_pFiles->SetFault(GSimulatedHandheldFiles::kFaultFailCommand, 166);
    StTraceCapture traces;
    GFileRef local(Wide(Local("kept.tmbl")));
    // The same refusal without quiet is traced and does raise the trouble flag.
    EXPECT_FALSE(m_pSource->TPCopyFileFromTrekpad(Abstract("down.tmbl"), &local, false));
    EXPECT_EQ(traces.Count(L"Problem in TPCopyFileFromTrekpad"), 1u);
    EXPECT_TRUE(m_pSource->m_bTroubleCommunicating.load());
}

// Names that do not fit their command field are turned away whole. Cutting them short could make a
// command act on another file.
TEST_F(ZIDITrekpadFilesTest, AFieldTooLongForItsCommandIsRefusedBeforeAnyCommand)
{
    const cppstring sLong = Abstract(std::string(300, 'n'));
    WriteLocal(Local("up.tmbl"), "x");
    GFileRef local(Wide(Local("up.tmbl")));
    std::vector<SFileFolderInfo> vList;
    StTraceCapture traces;
    EXPECT_FALSE(m_pSource->TPCopyFileToTrekpad(&local, sLong));
    EXPECT_FALSE(m_pSource->TPCopyFileFromTrekpad(sLong, &local, false));
    EXPECT_FALSE(m_pSource->TPCreateFolder(Abstract(""), cppstring(257, L'n')));
    EXPECT_FALSE(m_pSource->TPDeleteFolderOrFile(false, sLong));
    EXPECT_FALSE(m_pSource->TPListFolderContents(sLong, &vList));
    // An overlong argument and, in the next call, an overlong program name are both refused.
    EXPECT_FALSE(m_pSource->TPExecute(L"chmod", {L"644", sLong}, nullptr, nullptr, true, true, 1000));
    EXPECT_FALSE(m_pSource->TPExecute(cppstring(257, L'c'), {}, nullptr, nullptr, true, true, 1000));
    // One trace for each of the seven calls above, so none of them failed for another reason.
    EXPECT_EQ(traces.Count(L"Refused in "), 7u);
    EXPECT_TRUE(m_pFiles->Commands().empty());
    EXPECT_FALSE(m_pSource->m_bTroubleCommunicating.load());
    // The refused copy from the unit named this file as its target, and it must not have been
    // emptied.
    EXPECT_EQ(ReadLocal(Local("up.tmbl")), "x");
}

// The 41 bytes are the seconds (0 to 3), a daylight flag (4), the seconds west of Greenwich (5 to
// 8) and two texts of 16 bytes each, at 9 and 25. The system version decides what the flag and the
// texts hold.
TEST_F(ZIDITrekpadFilesTest, TheClockLayoutFollowsTheUnitsSystemVersion)
{
    StTimeZoneAndLocale zone("America/New_York", "en_US");
    struct SCase
    {
        const char* pVersion;
        bool bNewer;
    };
    for (const SCase& c : {SCase{"1.3.0.0", false}, SCase{"1.3.0.1", true}})
    {
        m_pSource->m_SystemVersion.SetString(Wide(c.pVersion));
        const auto nBefore = static_cast<int64_t>(QBXDate::OSGetCurrentEpochSeconds());
        ASSERT_TRUE(m_pSource->TPSetTrekpadTime()) << c.pVersion;
        const std::vector<uint8_t> vClock = m_pFiles->Clocks().back();
        ASSERT_EQ(vClock.size(), 41u);
        // Put together as an unsigned number before it is widened, so a set top bit does not turn
        // the time negative.
        const auto nSeconds = static_cast<int64_t>(static_cast<uint32_t>(
            vClock[0] | vClock[1] << 8 | vClock[2] << 16 | static_cast<uint32_t>(vClock[3]) << 24));
        // Two seconds are allowed because the clock may move on between the test's reading and the
        // source's.
        EXPECT_LE(std::llabs(nSeconds - nBefore), 2) << c.pVersion;
        const int32_t nWest = static_cast<int32_t>(vClock[5] | vClock[6] << 8 | vClock[7] << 16 |
                                                   static_cast<uint32_t>(vClock[8]) << 24);
        // Positive to the west and without daylight time: New York gives 18000 in summer as well
        // as in winter.
        EXPECT_EQ(nWest, 5 * 3600) << c.pVersion;
        const std::string sText1(reinterpret_cast<const char*>(&vClock[9]));
        if (c.bNewer)
        {
            // The newer layout names the zone and leaves the daylight flag at 0, whatever the
            // season.
            EXPECT_EQ(vClock[4], 0);
            EXPECT_EQ(sText1, "America/New_York");
        }
        else
        {
            // The expected flag depends on the day the test runs, so it is taken from the host's
            // own time functions.
            bool bDaylight = false;
            GTimeUtils::OSTimeInfo(&bDaylight, nullptr, nullptr, nullptr);
            EXPECT_EQ(vClock[4], bDaylight ? 1 : 0);
            EXPECT_EQ(sText1, "EST");
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(&vClock[25])), "EDT");
        }
    }
}

TEST_F(ZIDITrekpadFilesTest, ABareProgramNameIsFoundUnderTheUsualFoldersOnlyWhenSearched)
{
    cppstring sOutput;
    int nExit = -1;
    m_pFiles->ClearCommands();
    // The fifth argument turns the search on and the sixth keeps failures quiet; the next call
    // passes false for both, so the bare name fails and is traced.
    ASSERT_TRUE(m_pSource->TPExecute(L"env", {}, &nExit, &sOutput, true, true, 1000));
    EXPECT_EQ(nExit, 0);
    EXPECT_NE(sOutput.find(L"PATH="), cppstring::npos);
    // "env", "/bin/env", then "/usr/bin/env".
    EXPECT_EQ(CountOf(177), 3u);

    StTraceCapture traces;
    EXPECT_FALSE(m_pSource->TPExecute(L"env", {}, nullptr, nullptr, false, false, 1000));
    EXPECT_EQ(traces.Count(L"Problem in TPExecute"), 1u);
    EXPECT_FALSE(m_pSource->m_bTroubleCommunicating.load());

    // A program only in a folder of the unit's search path is found through it.
    m_pFiles->AddProgram("/usr/local/bin/battery",
                         [](const std::vector<std::string>& vArguments, std::string* pOutput)
                         {
                             *pOutput = "level " + vArguments.at(0);
                             return 0;
                         });
    // Emptied first, so that the text compared comes from this run alone.
    sOutput.clear();
    ASSERT_TRUE(m_pSource->TPExecute(L"battery", {L"now"}, nullptr, &sOutput, true, true, 1000));
    EXPECT_EQ(sOutput, L"level now");
}

// A program that ends with a status other than 0 has still been run: the call returns true, hands
// over the status and leaves one trace, and only the caller can judge the result.
TEST_F(ZIDITrekpadFilesTest, OutputIsOneCharacterPerByteAndAnExitStatusIsOnlyTraced)
{
    m_pFiles->AddProgram("/bin/fail",
                         [](const std::vector<std::string>&, std::string* pOutput)
                         {
                             *pOutput = std::string("caf\xC3\xA9") + std::string(5000, 'z');
                             return 3;
                         });
    StTraceCapture traces;
    cppstring sOutput;
    int nExit = 0;
    ASSERT_TRUE(m_pSource->TPExecute(L"/bin/fail", {}, &nExit, &sOutput, true, false, 1000));
    EXPECT_EQ(nExit, 3);
    // The two UTF-8 bytes of the accented letter stay two characters, 0xC3 and 0xA9. Nothing is
    // decoded, so text beyond ASCII needs converting by whoever uses it.
    EXPECT_EQ(sOutput.substr(0, 5), (cppstring{L'c', L'a', L'f', 0xC3, 0xA9}));
    // 5 bytes for the word and 5000 for the filling, with nothing lost from the long output.
    EXPECT_EQ(sOutput.size(), 5005u);
    EXPECT_EQ(traces.Count(L"Error from TPExecute: /bin/fail = 3"), 1u);
    EXPECT_FALSE(m_pSource->m_bTroubleCommunicating.load());
}

TEST_F(ZIDITrekpadFilesTest, TheSearchPathIsSplitIntoFoldersEndingInASlash)
{
    struct SCase
    {
        std::string sOutput;
        std::vector<cppstring> vFolders;
    };
    // PATH is found on whichever line it stands. An empty entry in the middle becomes "/", one at
    // the end is dropped, and output without PATH gives no folders.
    for (const SCase& c : {SCase{"HOME=/x\nPATH=/usr/bin:/bin/\nLANG=C\n", {L"/usr/bin/", L"/bin/"}},
                           SCase{"PATH=/a::/b:", {L"/a/", L"/", L"/b/"}}, SCase{"PATH=/only", {L"/only/"}},
                           SCase{"HOME=/x\n", {}}})
    {
        // Each round puts a new program in the place of the last one. It refers to the case by
        // reference and is run only within the same round.
        m_pFiles->AddProgram("/usr/bin/env",
                             [&c](const std::vector<std::string>&, std::string* pOutput)
                             {
                                 *pOutput = c.sOutput;
                                 return 0;
                             });
        EXPECT_EQ(m_pSource->TPGetPath(), c.vFolders) << c.sOutput;
    }
}

TEST_F(ZIDITrekpadFilesTest, ACommandThatNeverEndsIsGivenUpAfterAMinuteAndNonsenseIsNeverFatal)
{
    // The minute of waiting passes on the virtual clock, not in real time.
    StVirtualClock clock;
    m_pFiles->SetFault(GSimulatedHandheldFiles::kFaultNeverEnds);
    StTraceCapture traces;
    const int64_t nStart = GTimeUtils::OSGetTimeStamp();
    EXPECT_FALSE(
        m_pSource->TPExecute(L"/bin/rm", {L"/home/unit/none"}, nullptr, nullptr, false, false, 1000));
    const int64_t nWaited = GTimeUtils::OSGetTimeStamp() - nStart;
    // The command is given up at 60 seconds, although 1000 ms was passed to the call; that value
    // does not bound the whole run.
    EXPECT_GE(nWaited, 60000);
    EXPECT_LT(nWaited, 61000);
    EXPECT_EQ(traces.Count(L"still running"), 1u);

    m_pFiles->SetFault(GSimulatedHandheldFiles::kFaultCountBeyondData);
    cppstring sOutput;
    EXPECT_FALSE(m_pSource->TPExecute(L"/usr/bin/env", {}, nullptr, &sOutput, false, false, 1000));
    EXPECT_EQ(traces.Count(L"counts more bytes than arrived"), 1u);
    // A reply whose count exceeds its bytes is rejected as a whole, and nothing of it reaches the
    // caller.
    EXPECT_TRUE(sOutput.empty());
    EXPECT_FALSE(m_pSource->m_bTroubleCommunicating.load());
}

// Unlike the failed command lines above, a device locked elsewhere raises the trouble flag, and it
// does so before any command reaches the unit.
TEST_F(ZIDITrekpadFilesTest, AHandleBusyElsewhereFailsAtOnceAsTrouble)
{
    m_pFiles->SetLockHeldElsewhere(true);
    StTraceCapture traces;
    std::vector<SFileFolderInfo> vList;
    EXPECT_FALSE(m_pSource->ListSingleTPFolderContents(L"/etc/", &vList));
    EXPECT_EQ(traces.Count(L"Can't lock FTL device"), 1u);
    EXPECT_TRUE(m_pSource->m_bTroubleCommunicating.load());
    EXPECT_TRUE(m_pFiles->Commands().empty());
}

namespace
{
// The contents of the two files the version can come from and what must be made of them. A null
// trace means that none is checked.
struct SVersionCase
{
    const char* pName;
    const char* pUpdateLog; // null: no such file
    const char* pVersionFile;
    bool bResult;
    const wchar_t* pVersion;
    const wchar_t* pTrace;
};

class ZIDITrekpadSystemVersionTest : public ZIDITrekpadFilesTest,
                                     public ::testing::WithParamInterface<SVersionCase>
{
};
} // namespace

TEST_P(ZIDITrekpadSystemVersionTest, TheSystemVersionComesFromTheUpdateLogElseTheVersionFile)
{
    const SVersionCase& c = GetParam();
    if (c.pUpdateLog != nullptr)
    {
        ASSERT_TRUE(m_pFiles->WriteFile("/etc/update-log", c.pUpdateLog));
    }
    if (c.pVersionFile != nullptr)
    {
        ASSERT_TRUE(m_pFiles->WriteFile("/etc/version", c.pVersionFile));
    }
    StTraceCapture traces;
    GVersion version(L"9.9.9.9");
    EXPECT_EQ(m_pSource->TPGetUmbrellaVersion(&version), c.bResult);
    EXPECT_EQ(version, GVersion(c.pVersion));
    if (c.pTrace != nullptr)
    {
        EXPECT_EQ(traces.Count(c.pTrace), 1u);
    }
    // Reading is quiet: nothing here is trouble.
    EXPECT_FALSE(m_pSource->m_bTroubleCommunicating.load());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZIDITrekpadSystemVersionTest,
    ::testing::Values(
        SVersionCase{"FromTheUpdateLog", "2.1.0.5 2025-03-01 12:00\nolder\n", nullptr, true, L"2.1.0.5",
                     nullptr},
        SVersionCase{"AfterEmptyLines", "\n\n2.1.0.5 2025\n", nullptr, true, L"2.1.0.5", nullptr},
        SVersionCase{"NoBlankAndNoVersionFile", "2.1.0.5\n", nullptr, false, L"1.0.0.0",
                     L"*** Couldn't open /etc/version file."},
        SVersionCase{"NoBlankThenAnOldBuild", "2.1.0.5\n", "Linux 2.6 #123 Tue\n", true, L"1.0.0.0",
                     L"*** got bad format TP version file: "},
        SVersionCase{"EmptyLogThenALaterBuild", "", "Linux 2.6 #501 Tue\n", true, L"1.1.0.0",
                     L"*** got empty TP version file: "},
        SVersionCase{"NoLogAndNoHash", nullptr, "Linux 2.6\n", true, L"1.0.0.0",
                     L"*** Couldn't open /etc/update-log file. Will try /etc/version instead."}),
    [](const auto& info) { return std::string(info.param.pName); });
