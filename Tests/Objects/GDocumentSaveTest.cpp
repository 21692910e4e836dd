#include "DocumentFileTestSupport.h"

#include "App/GProgressMonitor.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
struct SRoundTripCase
{
    const wchar_t* m_pCompression;
    bool m_bCommaDecimal;
    bool m_bGzip;
};

class GDocumentSaveTest : public DocumentFileTest
{
protected:
    bool Save(const cppstring& sPath)
    {
        GFileRef target(sPath);
        return Document()->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &target, cppstring(), false,
                                             true);
    }
};

class GDocumentRoundTripFileTest : public GDocumentSaveTest,
                                   public ::testing::WithParamInterface<SRoundTripCase>
{
};

// The file size limit of the process while it lives: a write past it fails as on a full disk.
class StFileSizeLimit
{
public:
    explicit StFileSizeLimit(rlim_t nBytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_Old);
        m_pOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_Old;
        limit.rlim_cur = nBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~StFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_Old);
        std::signal(SIGXFSZ, m_pOldHandler);
    }

private:
    rlimit m_Old{};
    void (*m_pOldHandler)(int) = nullptr;
};

enum class EFailure
{
    kWrite,
    kClose,
    kReadOnlyFolder,
    kReadOnlyFile,
};

class GDocumentSaveFailureTest : public GDocumentSaveTest, public ::testing::WithParamInterface<EFailure>
{
protected:
    void SetUp() override
    {
        GDocumentSaveTest::SetUp();
        char sTemplate[] = "/tmp/tallyscope-save-test-XXXXXX";
        ASSERT_NE(mkdtemp(sTemplate), nullptr);
        m_sFolder = sTemplate;
        chmod(m_sFolder.c_str(), 0777);
    }
    void TearDown() override
    {
        chmod(m_sFolder.c_str(), 0777);
        std::filesystem::remove_all(m_sFolder);
        GDocumentSaveTest::TearDown();
    }
    std::string m_sFolder;
};
} // namespace

TEST_P(GDocumentRoundTripFileTest, SavedAndOpenedAgainTheDocumentIsTheSame)
{
    const SRoundTripCase& c = GetParam();
    StResourceText compression(L"IDSX_FILE_USE_COMPRESSION", cppstring(c.m_pCompression));
    if (c.m_bCommaDecimal)
        UseCommaDecimalSeparator();
    FillData();
    Document()->SetDirty(true);
    const auto vData = Data();
    const cppstring sPath = TempPath(L"doc.vavu");
    WriteFileBytes(Narrow(Brain()->GetAutoSaveFileRef().GetFilePath()), "<Document>\n");

    ASSERT_TRUE(Save(sPath));
    EXPECT_FALSE(Document()->m_bDirty);
    EXPECT_FALSE(Document()->m_bCommaDecimalWhileSaving);
    EXPECT_EQ(Prefs()->GetDecimalPointChar(), c.m_bCommaDecimal ? L',' : L'.')
        << "the display keeps its separator";
    const std::string sBytes = ReadFileBytes(Narrow(sPath));
    ASSERT_GT(sBytes.size(), 2u);
    EXPECT_EQ(sBytes[0] == '\x1f' && sBytes[1] == '\x8b', c.m_bGzip);
    if (!c.m_bGzip)
    {
        EXPECT_NE(sBytes.find("-3.125"), std::string::npos);
        EXPECT_EQ(sBytes.find("-3,125"), std::string::npos);
    }
    EXPECT_EQ(Entries(TempFolder()), std::vector<std::string>{"doc.vavu"}) << "no temporary file is left";

    EXPECT_FALSE(std::filesystem::exists(Narrow(Brain()->GetAutoSaveFileRef().GetFilePath())))
        << "a saved document needs no recovery file";

    Brain()->m_pDataWorld->DestroyDataWorld();
    GFileRef ref(sPath);
    ASSERT_TRUE(Document()->OpenFile(&ref, false, cppstring(), false));
    EXPECT_EQ(Data(), vData);
    EXPECT_FALSE(Document()->m_bDirty);
    EXPECT_EQ(Document()->m_FileRef.GetFilePath(), sPath);
    EXPECT_EQ(Document()->m_sFileName, L"doc.vavu");
    EXPECT_GE(Document()->GetNumChildren(), 1u);
    EXPECT_TRUE(m_vAlerts.empty()) << Narrow(m_vAlerts.empty() ? cppstring() : m_vAlerts.front());
}

INSTANTIATE_TEST_SUITE_P(PlainAndGzip, GDocumentRoundTripFileTest,
                         ::testing::Values(SRoundTripCase{L"0", false, false},
                                           SRoundTripCase{L"1", false, true},
                                           SRoundTripCase{L"0", true, false},
                                           SRoundTripCase{L"1", true, true},
                                           // Compressed only from the threshold on: four points stay plain.
                                           SRoundTripCase{L"2", false, false}));

TEST_P(GDocumentSaveFailureTest, AFailedSaveIsReportedAndLeavesTheOldFileAndTheChanges)
{
    const EFailure eFailure = GetParam();
    const bool bBig = eFailure == EFailure::kWrite;
    StResourceText compression(L"IDSX_FILE_USE_COMPRESSION",
                               cppstring(eFailure == EFailure::kClose ? L"1" : L"0"));
    const std::string sPath = m_sFolder + "/doc.vavu";
    FillData();
    ASSERT_TRUE(Save(GTextUtils::ConvertUTF8StringToUTF16WideString(sPath)));
    const std::string sOld = ReadFileBytes(sPath);
    Document()->m_FileRef.Assign(GTextUtils::ConvertUTF8StringToUTF16WideString(sPath));

    FillData(std::vector<double>(bBig ? 20000 : 3, 4.75));
    Document()->SetDirty(true);
    const std::string sRecovery = Narrow(Brain()->GetAutoSaveFileRef().GetFilePath());
    WriteFileBytes(sRecovery, "<Document>\n");
    m_vAlerts.clear();
    bool bSaved = true;
    {
        std::optional<StFileSizeLimit> limit;
        std::optional<StOtherUser> otherUser;
        switch (eFailure)
        {
        case EFailure::kWrite:
            limit.emplace(4096);
            break;
        case EFailure::kClose:
            // A small compressed document reaches the file only when zlib finishes it.
            limit.emplace(16);
            break;
        case EFailure::kReadOnlyFolder:
            chmod(m_sFolder.c_str(), 0555);
            otherUser.emplace();
            break;
        case EFailure::kReadOnlyFile:
            chmod(sPath.c_str(), 0444);
            otherUser.emplace();
            break;
        }
        bSaved = Document()->DoSaveCurrentFile(GDocument::kSaveContextSave, false, nullptr, cppstring(),
                                               false, true);
    }
    chmod(m_sFolder.c_str(), 0777);
    EXPECT_FALSE(bSaved);
    EXPECT_TRUE(Document()->m_bDirty);
    EXPECT_EQ(ReadFileBytes(sPath), sOld) << "the old file stays byte for byte";
    EXPECT_EQ(Entries(m_sFolder), std::vector<std::string>{"doc.vavu"});
    EXPECT_TRUE(std::filesystem::exists(sRecovery)) << "the unsaved work keeps its recovery file";
    const bool bRefused = eFailure == EFailure::kReadOnlyFolder || eFailure == EFailure::kReadOnlyFile;
    const cppstring sRefusal =
        GTextUtils::StringReplace(Text(L"IDSX_ERROR_FILE_COULD_NOT_BE_WRITTEN"),
                                  Text(L"IDSX_ERROR_FILE_COULD_NOT_BE_WRITTEN_SUB"), L"doc.vavu");
    EXPECT_TRUE(AlertsHold(bRefused ? sRefusal : Text(L"IDSX_FILE_WRITE_FAILURE")));
    // A refused target offers the save panel after the message; here it is cancelled.
    EXPECT_EQ(m_vPanels.size(), bRefused ? 1u : 0u);
    EXPECT_EQ(Document()->m_FileRef.GetFilePath(), GTextUtils::ConvertUTF8StringToUTF16WideString(sPath));
}

INSTANTIATE_TEST_SUITE_P(Failures, GDocumentSaveFailureTest,
                         ::testing::Values(EFailure::kWrite, EFailure::kClose, EFailure::kReadOnlyFolder,
                                           EFailure::kReadOnlyFile));

TEST_F(GDocumentSaveTest, ASavedFileKeepsItsPermissionsAndALinkIsSavedThroughToItsFile)
{
    StResourceText plain(L"IDSX_FILE_USE_COMPRESSION", cppstring(L"0"));
    const std::string sFile = TempFile("real.vavu");
    const std::string sLink = TempFile("link.vavu");
    FillData();
    ASSERT_TRUE(Save(GTextUtils::ConvertUTF8StringToUTF16WideString(sFile)));
    chmod(sFile.c_str(), 0640);
    ASSERT_EQ(symlink(sFile.c_str(), sLink.c_str()), 0);
    FillData({9.5});
    ASSERT_TRUE(Save(GTextUtils::ConvertUTF8StringToUTF16WideString(sLink)));
    struct stat info
    {
    };
    ASSERT_EQ(lstat(sLink.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link stays a link";
    ASSERT_EQ(stat(sFile.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_NE(ReadFileBytes(sFile).find("9.5"), std::string::npos);
}

TEST_F(GDocumentSaveTest, SaveAsAskedForAPlaceRenamesTheDocumentAndOnStationeryStartsInTheLastFolder)
{
    FillData();
    Document()->m_bStationery = true;
    Document()->m_sLastSaveFolder = TempPath(L"");
    Document()->SetDirty(true);
    m_dPanelAnswers.push_back(TempPath(L"chosen.vavu"));
    ASSERT_TRUE(Document()->Message(GMsg::kSaveFileAs, nullptr) == 0);
    ASSERT_EQ(m_vPanels.size(), 1u);
    EXPECT_EQ(m_vPanels[0].m_sStartFolder, TempPath(L""));
    EXPECT_EQ(Document()->m_FileRef.GetFilePath(), TempPath(L"chosen.vavu"));
    EXPECT_FALSE(Document()->m_FileRef.m_bIsStationery);
    EXPECT_FALSE(Document()->m_bStationery);
    EXPECT_FALSE(Document()->m_bDirty);
    EXPECT_EQ(Document()->m_sFileName, L"chosen.vavu");
    EXPECT_EQ(Document()->m_sSessionFileName, L"chosen.vavu");
    EXPECT_TRUE(std::filesystem::exists(TempFile("chosen.vavu")));
}

TEST_F(GDocumentSaveTest, ACancelledSaveAsWritesNothingAndAnswersFalse)
{
    Document()->SetDirty(true);
    EXPECT_FALSE(
        Document()->SaveFileAs(GDocument::kSaveContextSave, kFileTypeDocument, nullptr, cppstring(), true));
    EXPECT_TRUE(Document()->m_bDirty);
    EXPECT_TRUE(Entries(TempFolder()).empty());
}

TEST_F(GDocumentSaveTest, SavingWithoutAPathLeavesTheDocumentUntitled)
{
    Document()->m_sFileName = L"gone.vavu";
    Document()->m_FileRef.Clear();
    Document()->SetDirty(true);
    EXPECT_FALSE(
        Document()->DoSaveCurrentFile(GDocument::kSaveContextSave, false, nullptr, cppstring(), true, true));
    EXPECT_TRUE(AlertsHold(Text(L"IDSX_SAVE_FILE_UNMOUNTED_SERVER_ERROR")));
    EXPECT_EQ(Document()->m_sFileName, Text(L"IDSX_BLANK"));
    EXPECT_TRUE(Document()->m_bDirty);
}

TEST_F(GDocumentSaveTest, QuittingStaysOpenWhenTheSaveFailsAndGoesOnWhenItSucceeds)
{
    FillData();
    Document()->m_sFileName = L"doc.vavu";
    Document()->m_FileRef.Assign(TempPath(L"missing-folder/doc.vavu"));
    Document()->SetDirty(true);
    // Save in the quit alert; the save panel offered after the failure is cancelled.
    m_dAlertAnswers = {0};
    EXPECT_FALSE(Document()->OKToQuit());
    EXPECT_TRUE(Document()->m_bDirty);

    Document()->m_FileRef.Assign(TempPath(L"doc.vavu"));
    m_dAlertAnswers = {0};
    EXPECT_TRUE(Document()->OKToQuit());
    EXPECT_FALSE(Document()->m_bDirty);
    EXPECT_TRUE(std::filesystem::exists(TempFile("doc.vavu")));
}

TEST_F(GDocumentSaveTest, TheSaveContextOfASnapshotLastsUntilTheNextSave)
{
    std::wostringstream snapshot;
    Document()->CreateUndo(&snapshot, nullptr, false, false);
    EXPECT_EQ(Document()->m_nSaveContext, GDocument::kSaveContextUndo);
    ASSERT_TRUE(Save(TempPath(L"doc.vavu")));
    EXPECT_EQ(Document()->m_nSaveContext, GDocument::kSaveContextSave);
}

namespace
{
// Counts the progress monitors shown.
class CountingMonitorResponder : public GProgressMonitorResponder
{
public:
    void MonitorShown(const GProgressMonitor&) override { ++m_nShown; }
    int m_nShown = 0;
};

struct SMonitorCase
{
    std::size_t m_nPoints;
    bool m_bShowProgress;
    int m_nShown;
};

class GDocumentSaveMonitorTest : public GDocumentSaveTest, public ::testing::WithParamInterface<SMonitorCase>
{
};
} // namespace

TEST_P(GDocumentSaveMonitorTest, ALargeDocumentShowsItsProgressWhenAsked)
{
    const SMonitorCase& c = GetParam();
    // Two columns: half the points each.
    FillData(std::vector<double>(c.m_nPoints / 2, 1.0));
    CountingMonitorResponder responder;
    GProgressMonitorResponder* pOld = GProgressMonitor::OSSetResponder(&responder);
    GFileRef target(TempPath(L"doc.vavu"));
    EXPECT_TRUE(Document()->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &target, cppstring(),
                                              c.m_bShowProgress, true));
    GProgressMonitor::OSSetResponder(pOld);
    EXPECT_EQ(responder.m_nShown, c.m_nShown);
    EXPECT_EQ(Document()->m_pProgressMonitor, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Points, GDocumentSaveMonitorTest,
                         ::testing::Values(SMonitorCase{998, true, 0}, SMonitorCase{1000, true, 1},
                                           SMonitorCase{1000, false, 0}));
