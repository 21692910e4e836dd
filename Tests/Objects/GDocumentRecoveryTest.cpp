/*
 * Checks how unsaved work is written to recovery files and offered again after a copy of the
 * program has ended without cleaning up. An auto-save writes a pair, the document and a ".bin"
 * companion with its cells, into this copy's own folder under the instances folder. The tests play
 * a crash by moving that pair into a second copy folder, whose lock file is held or free, and
 * emptying the data. They then let the application brain look for abandoned folders at start.
 * Queued answers stand for the user's choice, and a virtual clock lets waiting times pass.
 */
#include "DocumentFileTestSupport.h"

#include "Base/GTimeUtils.h"
#include "Objects/GMessenger.h"
#include "Platform/Base/GInstanceFolder.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/StFileSizeLimit.h"
#include "Support/StTraceCapture.h"
#include "Support/StVirtualClock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// The folder of another copy under the instances folder: its lock is held through a descriptor of its own
// (a running copy) or by nobody (a copy that ended without removing it).
class StCopyFolder
{
public:
    // Creates the folder and its lock file in both cases; what differs is whether a descriptor
    // still holds the lock when the constructor ends.
    StCopyFolder(const std::string& sInstances, bool bRunning)
    {
        // mkdtemp replaces the six X characters in place, so afterwards the string holds the real
        // folder name.
        std::string sTemplate = sInstances + GInstanceFolder::kFolderPrefix + "XXXXXX";
        EXPECT_NE(mkdtemp(sTemplate.data()), nullptr);
        m_sFolder = sTemplate + "/";
        m_fd = open((m_sFolder + GInstanceFolder::kLockFileName).c_str(), O_RDWR | O_CREAT, 0600);
        if (bRunning)
        {
            EXPECT_EQ(flock(m_fd, LOCK_EX | LOCK_NB), 0);
        }
        else
        {
            // The lock file stays on disk, but nobody holds it, which is the state a crashed copy
            // leaves behind.
            close(m_fd);
            m_fd = -1;
        }
    }
    ~StCopyFolder()
    {
        // Closing the descriptor releases the lock. The folder itself stays.
        if (m_fd >= 0)
            close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    StCopyFolder(const StCopyFolder&) = delete;
    StCopyFolder& operator=(const StCopyFolder&) = delete;

    const std::string& Folder() const { return m_sFolder; }
    bool Exists() const { return fs::exists(m_sFolder); }

private:
    std::string m_sFolder;
    int m_fd = -1;
};

class GDocumentRecoveryTest : public DocumentFileTest
{
protected:
    cppstring RecoveryPath() { return Brain()->GetAutoSaveFileRef().GetFilePath(); }
    std::string RecoveryName() { return fs::path(Narrow(RecoveryPath())).filename().string(); }
    std::string Instances()
    {
        // The recovery file lies at instances/copy folder/file, so two steps up reach the
        // instances folder. The slash is added because StCopyFolder appends the folder prefix
        // directly.
        return fs::path(Narrow(RecoveryPath())).parent_path().parent_path().string() + "/";
    }
    bool Exists(const cppstring& sPath) const { return fs::exists(Narrow(sPath)); }
    // The user's document, changed since it was saved.
    void ChangedWork()
    {
        FillData();
        // The path is only assigned and nothing is written there, so a test can tell whether an
        // auto-save wrongly went to the user's own file.
        Document()->m_FileRef.Assign(TempPath(L"mine.vavu"));
        Document()->m_sFileName = L"mine.vavu";
        Document()->SetDirty(true);
    }
    // This copy's recovery files move to a copy folder, as if that copy had written them and then crashed.
    void MoveRecoveryFilesTo(const StCopyFolder& folder)
    {
        // A rename leaves nothing behind in this copy's folder, so whatever is recovered later
        // must come from the other one.
        fs::rename(Narrow(RecoveryPath()), folder.Folder() + RecoveryName());
        if (Exists(RecoveryPath() + L".bin"))
            fs::rename(Narrow(RecoveryPath()) + ".bin", folder.Folder() + RecoveryName() + ".bin");
    }
    // A document file in the copy folder, with its time.
    void WriteRecoveryFile(const StCopyFolder& folder, const std::string& sBytes, int nSecondsAgo = 0)
    {
        const std::string sPath = folder.Folder() + RecoveryName();
        WriteFileBytes(sPath, sBytes);
        // The time is set back explicitly because the search picks by age: 120 seconds ago loses
        // against 10 seconds ago.
        fs::last_write_time(sPath, fs::file_time_type::clock::now() - std::chrono::seconds(nSecondsAgo));
    }
};

struct SOfferCase
{
    // Answer 0 opens the recovered work, answer 1 deletes it.
    int m_nAnswer;
    bool m_bOpened;
};

class GDocumentRecoveryOfferTest : public GDocumentRecoveryTest,
                                   public ::testing::WithParamInterface<SOfferCase>
{
};
} // namespace

TEST_F(GDocumentRecoveryTest, TheAutoSaveWritesTheRecoveryFilesAndLeavesTheDocumentItsOwnFileUnsaved)
{
    ChangedWork();
    Document()->m_bStationery = true;
    Brain()->Message(GMsg::kAutoSaveNow, nullptr);
    EXPECT_TRUE(Exists(RecoveryPath()));
    EXPECT_TRUE(Exists(RecoveryPath() + L".bin")) << "the cells beside it";
    EXPECT_FALSE(Exists(TempPath(L"mine.vavu")));
    EXPECT_EQ(Document()->m_FileRef.GetFilePath(), TempPath(L"mine.vavu"));
    EXPECT_EQ(Document()->m_sFileName, L"mine.vavu");
    EXPECT_TRUE(Document()->m_bStationery) << "still to be saved under a new name";
    EXPECT_TRUE(Document()->m_bDirty);
    // An auto-save must not leave a context of its own behind, or a later ordinary save would run
    // under it.
    EXPECT_EQ(Document()->m_nSaveContext, GDocument::kSaveContextSave);
}

TEST_F(GDocumentRecoveryTest, AFailedAutoSaveKeepsThePreviousFilesAsksNothingAndIsTriedAgainAtTheNextTick)
{
    StVirtualClock clock;
    ChangedWork();
    // A first good run provides the pair that the failing run has to leave alone.
    Brain()->DoAutoSaveToFile();
    const std::string sDocument = ReadFileBytes(Narrow(RecoveryPath()));
    const std::string sCells = ReadFileBytes(Narrow(RecoveryPath()) + ".bin");
    FillData({7.0, 8.0});
    Document()->SetDirty(true);

    {
        // Sixteen bytes are too few for the document, so the write fails. The limit ends with this
        // block and the later tick can save again.
        const StFileSizeLimit full(16);
        StTraceCapture traces;
        // An hour back makes the auto-save overdue at the next check.
        Brain()->m_nAutoSaveTime = GTimeUtils::OSTime() - 3600;
        Brain()->CheckForTimeToAutoSave();
        // The check itself only queues the save and marks it as queued; the writing, and so the
        // failure, happens when the pending messages are delivered.
        EXPECT_EQ(Brain()->m_nAutoSaveTime, GApplicationBrain::kAutoSaveQueued);
        GMessenger::DeliverAllPendingMessages();
        EXPECT_EQ(traces.Count(L"failed; trying again at the next tick"), 1u);
    }
    EXPECT_TRUE(m_vAlerts.empty());
    EXPECT_TRUE(m_vPanels.empty());
    EXPECT_EQ(ReadFileBytes(Narrow(RecoveryPath())), sDocument);
    EXPECT_EQ(ReadFileBytes(Narrow(RecoveryPath()) + ".bin"), sCells);
    EXPECT_EQ(Document()->m_FileRef.GetFilePath(), TempPath(L"mine.vavu"));
    EXPECT_EQ(Document()->m_sFileName, L"mine.vavu");
    EXPECT_TRUE(Document()->m_bDirty);

    // The next tick saves.
    clock.AdvanceBy(60000);
    Brain()->CheckForTimeToAutoSave();
    EXPECT_EQ(Brain()->m_nAutoSaveTime, GApplicationBrain::kAutoSaveQueued);
    GMessenger::DeliverAllPendingMessages();
    // The cells now hold 7 and 8, so a changed companion proves that the retry wrote the new work.
    EXPECT_NE(ReadFileBytes(Narrow(RecoveryPath()) + ".bin"), sCells);
    // After a success the field holds a time again in place of the queued marker, which lets later
    // checks count from it.
    EXPECT_GT(Brain()->m_nAutoSaveTime, GApplicationBrain::kAutoSaveQueued);
}

namespace
{
// Names the write of the pair that is made to fail, the document or its cells.
enum class EFailingWrite
{
    kDocument,
    kCells,
};

class GDocumentRecoveryPairTest : public GDocumentRecoveryTest,
                                  public ::testing::WithParamInterface<EFailingWrite>
{
};
} // namespace

TEST_P(GDocumentRecoveryPairTest, EitherWriteOfThePairFailingKeepsThePreviousPairWhole)
{
    StVirtualClock clock;
    ChangedWork();
    // Many cells make the companion far larger than the document, which the choice of the limit
    // below depends on.
    FillData(std::vector<double>(30000, 1.25));
    const auto vFirstWork = Data();
    Brain()->DoAutoSaveToFile();
    const std::string sDocumentPath = Narrow(RecoveryPath());
    const std::string sDocument = ReadFileBytes(sDocumentPath);
    const std::string sCells = ReadFileBytes(sDocumentPath + ".bin");
    const std::string sFolder = fs::path(sDocumentPath).parent_path().string();
    const std::vector<std::string> vFiles = Entries(sFolder);
    // With cells more than 16 times the document, half the cells' size is still over 8 times the
    // document's. That limit lets the document through and stops the cells, while half the
    // document's size already stops the document.
    ASSERT_GT(sCells.size(), 16 * sDocument.size()) << "the limit below tells the two writes apart";

    // The second run: another 60,000 cells, written under a file size limit that one of the two writes
    // cannot keep.
    FillData(std::vector<double>(30000, 2.5));
    Document()->SetDirty(true);
    {
        StTraceCapture traces;
        const StFileSizeLimit full(GetParam() == EFailingWrite::kDocument ? sDocument.size() / 2
                                                                          : sCells.size() / 2);
        Brain()->DoAutoSaveToFile();
        EXPECT_EQ(traces.Count(L"failed; trying again at the next tick"), 1u);
    }
    // Both files are compared, since a new document beside old cells, or the reverse, would be a
    // pair that does not belong together.
    EXPECT_EQ(ReadFileBytes(sDocumentPath), sDocument);
    EXPECT_EQ(ReadFileBytes(sDocumentPath + ".bin"), sCells);
    EXPECT_EQ(Entries(sFolder), vFiles) << "no new file is left beside the pair";
    EXPECT_TRUE(m_vAlerts.empty());

    // What a crash now would leave is the first run, whole.
    const StCopyFolder crashed(Instances(), false);
    MoveRecoveryFilesTo(crashed);
    // With the data emptied, the cells found at the end can come only from the moved files.
    Brain()->m_pDataWorld->DestroyDataWorld();
    Document()->SetDirty(false);
    m_dAlertAnswers = {0};
    Brain()->HandleAutoSaveFileOnInit();
    EXPECT_EQ(Data(), vFirstWork);
}

INSTANTIATE_TEST_SUITE_P(Writes, GDocumentRecoveryPairTest,
                         ::testing::Values(EFailingWrite::kDocument, EFailingWrite::kCells),
                         [](const ::testing::TestParamInfo<EFailingWrite>& info) {
                             return std::string(info.param == EFailingWrite::kDocument ? "Document"
                                                                                       : "Cells");
                         });

TEST_P(GDocumentRecoveryOfferTest, TheRecoveryFileOfACopyThatDidNotEndIsOpenedUntitledOrDeletedWithItsFolder)
{
    StVirtualClock clock;
    ChangedWork();
    const auto vWork = Data();
    Brain()->DoAutoSaveToFile();
    const StCopyFolder crashed(Instances(), false);
    MoveRecoveryFilesTo(crashed);
    Brain()->m_pDataWorld->DestroyDataWorld();
    Document()->SetDirty(false);
    // Alerts from the auto-save are dropped so that the count below is that of the recovery
    // question alone.
    m_vAlerts.clear();
    m_dAlertAnswers = {GetParam().m_nAnswer};
    // Another copy running does not make the file its own: the locks tell.
    Brain()->m_bAnotherCopyRunning = true;
    // The question comes after a delay, so the time stamps before and after the message must lie
    // at least that far apart.
    const uint64_t nBefore = GTimeUtils::OSGetTimeStamp();
    Brain()->Message(GMsg::kDealWithAutoSaveFile, nullptr);
    Brain()->m_bAnotherCopyRunning = false;
    EXPECT_GE(GTimeUtils::OSGetTimeStamp() - nBefore, GApplicationBrain::kRecoveryQuestionDelayMs);
    EXPECT_EQ(m_vAlerts.size(), 1u);
    // The folder goes whichever answer is given; the answer decides only whether the work is
    // opened first.
    EXPECT_FALSE(crashed.Exists());
    if (GetParam().m_bOpened)
    {
        EXPECT_EQ(Data(), vWork) << "the cells come back from the companion";
        EXPECT_TRUE(Document()->m_FileRef.GetFilePath().empty()) << "saved under a name of the user's";
        EXPECT_TRUE(Document()->m_bDirty);
    }
    else
    {
        EXPECT_TRUE(Data().empty());
        EXPECT_FALSE(Document()->m_bDirty);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, GDocumentRecoveryOfferTest,
                         ::testing::Values(SOfferCase{0, true}, SOfferCase{1, false}));

TEST_F(GDocumentRecoveryTest, OnlyTheNewestAbandonedFileIsOfferedAndARunningCopysFolderIsNeverTouched)
{
    StVirtualClock clock;
    const StCopyFolder running(Instances(), true);
    WriteRecoveryFile(running, "<Document>\n</Document>\n");
    const StCopyFolder empty(Instances(), false);
    WriteRecoveryFile(empty, "");
    // This folder has a lock file but no document, unlike the one before it, whose document has
    // zero bytes. Neither can be offered, and both are removed without a question.
    const StCopyFolder bare(Instances(), false);
    const StCopyFolder older(Instances(), false);
    WriteRecoveryFile(older, "<Document>\n</Document>\n", 120);
    const StCopyFolder newer(Instances(), false);
    WriteRecoveryFile(newer, "<Document>\n</Document>\n", 10);
    // This copy's own file is its own, not another's.
    WriteFileBytes(Narrow(RecoveryPath()), "<Document>\n</Document>\n");

    // One answer is queued for one question: deleting the newer file must not lead on to a
    // question about the older one in the same pass.
    m_dAlertAnswers = {1};
    Brain()->HandleAutoSaveFileOnInit();
    EXPECT_EQ(m_vAlerts.size(), 1u);
    EXPECT_FALSE(newer.Exists());
    EXPECT_FALSE(empty.Exists()) << "nothing to offer";
    EXPECT_FALSE(bare.Exists());
    EXPECT_TRUE(older.Exists()) << "waits for the next start";
    EXPECT_EQ(ReadFileBytes(running.Folder() + RecoveryName()), "<Document>\n</Document>\n");
    EXPECT_TRUE(Exists(RecoveryPath()));

    // The next start offers the older one; then nothing is left to offer.
    m_vAlerts.clear();
    m_dAlertAnswers = {1};
    Brain()->HandleAutoSaveFileOnInit();
    EXPECT_EQ(m_vAlerts.size(), 1u);
    EXPECT_FALSE(older.Exists());
    // Nothing abandoned is left, so no alert is added and the count stays at 1. The running copy's
    // folder is still there and still locked.
    Brain()->HandleAutoSaveFileOnInit();
    EXPECT_EQ(m_vAlerts.size(), 1u);
    EXPECT_TRUE(running.Exists());
}

TEST_F(GDocumentRecoveryTest, WhileADialogIsUpTheQuestionWaitsAndTheFolderIsLeftUnlocked)
{
    StVirtualClock clock;
    const StCopyFolder crashed(Instances(), false);
    WriteRecoveryFile(crashed, "<Document>\n</Document>\n");
    // A dialog count of one makes the program look busy while the search runs; it is put back
    // before the waiting question is delivered.
    TallyscopeAppController::appController().setDialogCount(1);
    Brain()->HandleAutoSaveFileOnInit();
    TallyscopeAppController::appController().setDialogCount(0);
    EXPECT_TRUE(m_vAlerts.empty());
    EXPECT_TRUE(crashed.Exists());
    // A lock taken with flock belongs to the open file, so a fresh descriptor would be refused
    // even if this same process still held the folder.
    const int fd = open((crashed.Folder() + GInstanceFolder::kLockFileName).c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0) << "not held by this copy any more";
    // The test's own lock must go before the messages are delivered, or the folder would look like
    // that of a running copy.
    close(fd);

    m_dAlertAnswers = {1};
    // The postponed question was left in the message queue, and delivering it asks the user
    // without a second search being started here.
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(m_vAlerts.size(), 1u);
    EXPECT_FALSE(crashed.Exists());
}
