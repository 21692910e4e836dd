#include "DocumentFileTestSupport.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GProgressMonitor.h"
#include "Base/GException.h"
#include "Pages/PageTestSupport.h"
#include "Support/StFileSizeLimit.h"
#include "Support/TallyscopeTest.h"
#include "Support/TestDeviceNode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
struct SRoundTripCase
{
    // The text of the compression setting: "0" writes plain, "1" writes gzip, and "2" compresses
    // from a threshold on.
    const wchar_t* m_pCompression;
    bool m_bCommaDecimal;
    bool m_bGzip;
};

class GDocumentSaveTest : public DocumentFileTest
{
protected:
    bool Save(const cppstring& sPath)
    {
        // The target is passed explicitly, so the path the document already has plays no part, and
        // no progress is shown.
        GFileRef target(sPath);
        return Document()->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &target, cppstring(), false,
                                             true);
    }
};

class GDocumentRoundTripFileTest : public GDocumentSaveTest,
                                   public ::testing::WithParamInterface<SRoundTripCase>
{
};

// The places where a save can fail: while data is written, when the compressed stream is finished,
// or because the folder or the file itself refuses the write.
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
        // These tests change folder permissions, so they work in a folder of their own and not in
        // the one the other tests use.
        char sTemplate[] = "/tmp/tallyscope-save-test-XXXXXX";
        ASSERT_NE(mkdtemp(sTemplate), nullptr);
        m_sFolder = sTemplate;
        // mkdtemp opens the folder to its owner alone. The read-only cases save as another user,
        // who must be able to get in for the refusal to come from the permission being tested.
        chmod(m_sFolder.c_str(), 0777);
    }
    void TearDown() override
    {
        // Write permission comes back first, since nothing can be deleted from a folder that is
        // read-only.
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
    // The setting is overridden as long as this object lives, which covers both the saving and the
    // opening.
    StResourceText compression(L"IDSX_FILE_USE_COMPRESSION", cppstring(c.m_pCompression));
    if (c.m_bCommaDecimal)
        UseCommaDecimalSeparator();
    FillData();
    Document()->SetDirty(true);
    const auto vData = Data();
    const cppstring sPath = TempPath(L"doc.vavu");
    // A recovery file is put there by hand, so that its removal by the successful save can be
    // seen.
    WriteFileBytes(Narrow(Brain()->GetAutoSaveFileRef().GetFilePath()), "<Document>\n");

    ASSERT_TRUE(Save(sPath));
    EXPECT_FALSE(Document()->m_bDirty);
    EXPECT_FALSE(Document()->m_bCommaDecimalWhileSaving);
    EXPECT_EQ(Prefs()->GetDecimalPointChar(), c.m_bCommaDecimal ? L',' : L'.')
        << "the display keeps its separator";
    const std::string sBytes = ReadFileBytes(Narrow(sPath));
    ASSERT_GT(sBytes.size(), 2u);
    // A gzip file starts with the bytes 1f 8b, which tells the two formats apart without
    // unpacking.
    EXPECT_EQ(sBytes[0] == '\x1f' && sBytes[1] == '\x8b', c.m_bGzip);
    if (!c.m_bGzip)
    {
        // Numbers are written with a point whatever the display uses, so a file can be opened
        // under either separator.
        EXPECT_NE(sBytes.find("-3.125"), std::string::npos);
        EXPECT_EQ(sBytes.find("-3,125"), std::string::npos);
    }
    EXPECT_EQ(Entries(TempFolder()), std::vector<std::string>{"doc.vavu"}) << "no temporary file is left";

    EXPECT_FALSE(std::filesystem::exists(Narrow(Brain()->GetAutoSaveFileRef().GetFilePath())))
        << "a saved document needs no recovery file";

    // The cells are destroyed before opening, so equal data afterwards must have come from the
    // file.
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
    // The failure at the close needs a compressed file; the other cases are written plain.
    StResourceText compression(L"IDSX_FILE_USE_COMPRESSION",
                               cppstring(eFailure == EFailure::kClose ? L"1" : L"0"));
    const std::string sPath = m_sFolder + "/doc.vavu";
    FillData();
    ASSERT_TRUE(Save(GTextUtils::ConvertUTF8StringToUTF16WideString(sPath)));
    // The bytes of a good save are kept here to be compared after the failed one.
    const std::string sOld = ReadFileBytes(sPath);
    Document()->m_FileRef.Assign(GTextUtils::ConvertUTF8StringToUTF16WideString(sPath));

    // 20000 points are far too many for the 4096-byte limit, so that case fails in the middle of
    // writing. Three points are enough for the others.
    FillData(std::vector<double>(bBig ? 20000 : 3, 4.75));
    Document()->SetDirty(true);
    const std::string sRecovery = Narrow(Brain()->GetAutoSaveFileRef().GetFilePath());
    WriteFileBytes(sRecovery, "<Document>\n");
    m_vAlerts.clear();
    // Starts as true, so a save that did not report its failure would be noticed.
    bool bSaved = true;
    {
        // Both helpers are optional because a case needs one or the other. They end with this
        // block, so the checks below run without a limit and as the original user.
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
            // The mode is changed before the user is switched, because only the owner of a folder
            // may change it.
            chmod(m_sFolder.c_str(), 0555);
            otherUser.emplace();
            break;
        case EFailure::kReadOnlyFile:
            // Here the folder still allows new files, so the refusal has to come from the old
            // file's own permission.
            chmod(sPath.c_str(), 0444);
            otherUser.emplace();
            break;
        }
        // With a null target the document saves to its own path, which was assigned above.
        bSaved = Document()->DoSaveCurrentFile(GDocument::kSaveContextSave, false, nullptr, cppstring(),
                                               false, true);
    }
    chmod(m_sFolder.c_str(), 0777);
    EXPECT_FALSE(bSaved);
    EXPECT_TRUE(Document()->m_bDirty);
    EXPECT_EQ(ReadFileBytes(sPath), sOld) << "the old file stays byte for byte";
    EXPECT_EQ(Entries(m_sFolder), std::vector<std::string>{"doc.vavu"});
    EXPECT_TRUE(std::filesystem::exists(sRecovery)) << "the unsaved work keeps its recovery file";
    // A refused target is named in its message and another place is offered. A write that breaks
    // off gets the general failure message and no panel.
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
    // A mode set by hand shows whether the second save carries it over to the new content.
    chmod(sFile.c_str(), 0640);
    ASSERT_EQ(symlink(sFile.c_str(), sLink.c_str()), 0);
    // The new value marks the second save, so finding 9.5 in the real file proves that the link
    // was followed.
    FillData({9.5});
    ASSERT_TRUE(Save(GTextUtils::ConvertUTF8StringToUTF16WideString(sLink)));
    struct stat info
    {
    };
    // lstat describes the link itself, while stat below follows it to the file.
    ASSERT_EQ(lstat(sLink.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link stays a link";
    ASSERT_EQ(stat(sFile.c_str(), &info), 0);
    // The mask removes the file type bits and leaves the permissions.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_NE(ReadFileBytes(sFile).find("9.5"), std::string::npos);
}

TEST_F(GDocumentSaveTest, SaveAsAskedForAPlaceRenamesTheDocumentAndOnStationeryStartsInTheLastFolder)
{
    FillData();
    // For a document opened as stationery the panel has to start in the last save folder, and a
    // successful save ends the stationery state.
    Document()->m_bStationery = true;
    Document()->m_sLastSaveFolder = TempPath(L"");
    Document()->SetDirty(true);
    // The panel takes its answer from this queue; with the queue empty it counts as cancelled.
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
    // No panel answer is queued, so the panel is cancelled, nothing is written and the document
    // stays unsaved.
    EXPECT_FALSE(
        Document()->SaveFileAs(GDocument::kSaveContextSave, kFileTypeDocument, nullptr, cppstring(), true));
    EXPECT_TRUE(Document()->m_bDirty);
    EXPECT_TRUE(Entries(TempFolder()).empty());
}

// A name typed without its extension can be too long for its folder only once the extension is added: the
// save went on to the rename and then said the file on disk was unchanged, though there was none, and
// offered no panel. Such a name cannot be written, which the user is told, and the save panel comes again.
TEST_F(GDocumentSaveTest, ANameTooLongForItsFolderCannotBeWrittenAndTheSavePanelComesAgain)
{
    FillData();
    Document()->SetDirty(true);
    // 251 characters fit the usual limit of 255 for a file name, but with the five characters of
    // ".vavu" the name has 256.
    const std::string sTyped(251, 'a');
    m_dPanelAnswers.push_back(GTextUtils::ConvertUTF8StringToUTF16WideString(TempFolder() + "/" + sTyped));
    // One answer is queued: the first panel gets the long name, and the second finds no answer and
    // is cancelled, which ends the save with false.
    EXPECT_FALSE(
        Document()->SaveFileAs(GDocument::kSaveContextSave, kFileTypeDocument, nullptr, cppstring(), true));
    EXPECT_TRUE(AlertsHold(GTextUtils::StringReplace(
        Text(L"IDSX_ERROR_FILE_COULD_NOT_BE_WRITTEN"), Text(L"IDSX_ERROR_FILE_COULD_NOT_BE_WRITTEN_SUB"),
        GTextUtils::ConvertUTF8StringToUTF16WideString(sTyped) + L".vavu")));
    EXPECT_FALSE(AlertsHold(Text(L"IDSX_FILE_WRITE_FAILURE")));
    EXPECT_EQ(m_vPanels.size(), 2u) << "the panel comes again after the message";
    EXPECT_TRUE(Document()->m_bDirty);
    EXPECT_TRUE(Entries(TempFolder()).empty()) << "no temporary file is left";
}

TEST_F(GDocumentSaveTest, SavingWithoutAPathLeavesTheDocumentUntitled)
{
    Document()->m_sFileName = L"gone.vavu";
    // The name is still set but the path is gone, so there is nowhere to save. The document must
    // then lose the old name as well.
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
    // The folder in this path does not exist, so the save chosen in the alert must fail and keep
    // the program open.
    Document()->m_FileRef.Assign(TempPath(L"missing-folder/doc.vavu"));
    Document()->SetDirty(true);
    // Save in the quit alert; the save panel offered after the failure is cancelled.
    m_dAlertAnswers = {0};
    EXPECT_FALSE(Document()->OKToQuit());
    EXPECT_TRUE(Document()->m_bDirty);

    // The same document gets a path that can be written; the alert needs a fresh answer because
    // the first one has been used.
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
    // The undo context is not reset when the snapshot is finished. It stays until the next save
    // sets its own, as the last check shows.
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
    // The number of points over both columns together, not per column.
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
    // The responder is a local object, so the previous one is put back before the test ends.
    GProgressMonitorResponder* pOld = GProgressMonitor::OSSetResponder(&responder);
    GFileRef target(TempPath(L"doc.vavu"));
    EXPECT_TRUE(Document()->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &target, cppstring(),
                                              c.m_bShowProgress, true));
    GProgressMonitor::OSSetResponder(pOld);
    EXPECT_EQ(responder.m_nShown, c.m_nShown);
    // The document must not keep a pointer to the monitor once the save is over.
    EXPECT_EQ(Document()->m_pProgressMonitor, nullptr);
}

// 998 points, 499 per column, stay below the limit and show nothing; 1000 points, 500 per column,
// show one monitor. The same 1000 points show none when progress is not asked for.
INSTANTIATE_TEST_SUITE_P(Points, GDocumentSaveMonitorTest,
                         ::testing::Values(SMonitorCase{998, true, 0}, SMonitorCase{1000, true, 1},
                                           SMonitorCase{1000, false, 0}));

namespace
{
// Kinds of path that exist but are no regular file, including a link that leads to a device.
enum class ENode
{
    kFIFO,
    kSocket,
    kDevice,
    kLinkToDevice,
};

// Gives the test instances readable names, made of letters only because the test framework does
// not accept arbitrary characters there.
std::string NodeName(ENode eNode)
{
    switch (eNode)
    {
    case ENode::kFIFO:
        return "FIFO";
    case ENode::kSocket:
        return "Socket";
    case ENode::kDevice:
        return "Device";
    case ENode::kLinkToDevice:
        return "LinkToDevice";
    }
    return "Unknown";
}

class GDocumentSaveOntoNodeTest : public GDocumentSaveTest, public ::testing::WithParamInterface<ENode>
{
protected:
    void TearDown() override
    {
        // The descriptor is still -1 unless a test made a socket, so nothing else is closed here.
        if (m_nSocket >= 0)
            close(m_nSocket);
        GDocumentSaveTest::TearDown();
    }
    // Makes the node at the path; false when this machine does not let the test make it.
    bool MakeNode(ENode eNode, const std::string& sPath)
    {
        switch (eNode)
        {
        case ENode::kFIFO:
            return mkfifo(sPath.c_str(), 0666) == 0;
        case ENode::kSocket:
        {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // The path needs room for its closing null as well, so a path as long as the field is
            // already too long to be copied.
            if (sPath.size() >= sizeof(address.sun_path))
                return false;
            std::strcpy(address.sun_path, sPath.c_str());
            m_nSocket = socket(AF_UNIX, SOCK_STREAM, 0);
            // It is bind that creates the socket's entry in the folder. The descriptor is kept
            // open until TearDown.
            return m_nSocket >= 0 &&
                   bind(m_nSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        }
        case ENode::kDevice:
            // Only a privileged user may make a device node.
            return MakeTestDeviceNode(sPath, "/dev/null") == sPath;
        case ENode::kLinkToDevice:
        {
            // The device gets a path of its own and the link is made at the path the save will
            // use, so the test can check both afterwards.
            m_sDevice = MakeTestDeviceNode(TempFile("null-device"), "/dev/null");
            return !m_sDevice.empty() && symlink(m_sDevice.c_str(), sPath.c_str()) == 0;
        }
        }
        return false;
    }
    // Minus one means that there is no socket to close.
    int m_nSocket = -1;
    // What the link points to.
    std::string m_sDevice;
};

// A page object being edited whose writing ends in an exception; a typed one stands for a table.
class ThrowingPageObject : public TestPageObject
{
public:
    ThrowingPageObject(GStdObject* pParent, EStdObjectType eType, std::function<void()> fThrow)
        : TestPageObject(pParent, eType), m_Throw(std::move(fThrow))
    {
    }
    void WriteToVODEStream(std::wostream* pOut) override
    {
        // Without a function the object writes as its base class does, so one class serves both
        // for the object that fails and for the one that is only watched.
        if (m_Throw)
            m_Throw();
        TestPageObject::WriteToVODEStream(pOut);
    }
    std::function<void()> m_Throw;
};

struct SThrowCase
{
    const char* m_pName;
    // Runs at the start of the object's writing, when the save is already under way.
    std::function<void()> m_Throw;
    // The text the user is shown.
    std::function<cppstring()> m_Told;
};

class GDocumentSaveExceptionTest : public GDocumentSaveTest, public ::testing::WithParamInterface<SThrowCase>
{
};

// The acquisition manager's ID belongs to a recorder while it lives; the real one takes it back.
class StAcquisitionManagerStandIn
{
public:
    explicit StAcquisitionManagerStandIn(GApplicationBrain* pBrain)
        : m_pBrain(pBrain), m_pRecorder(std::make_unique<RecordingObject>(kStdObjectTypeMBLBrain, nullptr))
    {
    }
    ~StAcquisitionManagerStandIn()
    {
        // The recorder goes first and gives up the ID; only then does the real manager get it
        // again. The other way round both would have it for a moment.
        m_pRecorder.reset();
        if (m_pBrain->m_pRUDBrain != nullptr)
            static_cast<GStdObject*>(m_pBrain->m_pRUDBrain)->SetID(kStdObjectTypeMBLBrain);
    }
    RecordingObject* operator->() const { return m_pRecorder.get(); }

private:
    GApplicationBrain* m_pBrain;
    std::unique_ptr<RecordingObject> m_pRecorder;
};
} // namespace

TEST_P(GDocumentSaveOntoNodeTest, ANodeThatIsNoRegularFileIsRefusedAndStaysWhereItWas)
{
    const std::string sPath = TempFile("node.vavu");
    if (!MakeNode(GetParam(), sPath))
        GTEST_SKIP() << "this machine does not let the test make the node: " << std::strerror(errno);
    struct stat before
    {
    };
    // lstat does not follow links, so for the link case this records the link and not its device.
    ASSERT_EQ(lstat(sPath.c_str(), &before), 0);
    // Listed after the node was made, so equal entries at the end mean that nothing was added,
    // renamed or left over.
    const std::vector<std::string> vEntries = Entries(TempFolder());
    FillData();
    Document()->m_FileRef.Assign(GTextUtils::ConvertUTF8StringToUTF16WideString(sPath));
    Document()->m_sFileName = L"node.vavu";
    Document()->SetDirty(true);

    EXPECT_FALSE(
        Document()->DoSaveCurrentFile(GDocument::kSaveContextSave, false, nullptr, cppstring(), false, true));
    EXPECT_TRUE(Document()->m_bDirty);
    EXPECT_TRUE(AlertsHold(GTextUtils::StringReplace(Text(L"IDSX_ERROR_FILE_COULD_NOT_BE_WRITTEN"),
                                                     Text(L"IDSX_ERROR_FILE_COULD_NOT_BE_WRITTEN_SUB"),
                                                     L"node.vavu")));
    // No answer is queued, so this panel is cancelled and the save ends with false.
    EXPECT_EQ(m_vPanels.size(), 1u) << "the user may choose another place";
    struct stat after
    {
    };
    ASSERT_EQ(lstat(sPath.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    // The same inode number shows that the node was not replaced by a new file under the same
    // name.
    EXPECT_EQ(after.st_ino, before.st_ino);
    // The device path is set in the link case alone; the device behind the link must be untouched
    // too.
    if (!m_sDevice.empty())
    {
        ASSERT_EQ(stat(m_sDevice.c_str(), &after), 0);
        EXPECT_TRUE(S_ISCHR(after.st_mode)) << "the link's device stays";
    }
    EXPECT_EQ(Entries(TempFolder()), vEntries);
}

INSTANTIATE_TEST_SUITE_P(Nodes, GDocumentSaveOntoNodeTest,
                         ::testing::Values(ENode::kFIFO, ENode::kSocket, ENode::kDevice,
                                           ENode::kLinkToDevice),
                         [](const ::testing::TestParamInfo<ENode>& info) { return NodeName(info.param); });

TEST_P(GDocumentSaveExceptionTest, AnExceptionWhileWritingRestoresWhatTheSaveChangedAndKeepsTheFile)
{
    StResourceText plain(L"IDSX_FILE_USE_COMPRESSION", cppstring(L"0"));
    const cppstring sPath = TempPath(L"doc.vavu");
    FillData();
    MakePages({L"One"});
    GPage* pPage = Document()->GetPageByIndex(0);
    // This save comes before the throwing object is inserted, so it succeeds and provides the old
    // file.
    ASSERT_TRUE(Save(sPath));
    const std::string sOld = ReadFileBytes(Narrow(sPath));

    auto* pEdited = new ThrowingPageObject(pPage, kStdObjectTypePageDummy, GetParam().m_Throw);
    pPage->InsertObject(pEdited, 0, false);
    // The object is marked as being edited, because a save ends the editing before it writes and
    // has to resume it afterwards, even after an exception.
    pEdited->m_bEditActive = true;
    // This object has the type of a table and throws nothing. It records the messages by which the
    // save changes a table's size and changes it back.
    auto* pTable = new ThrowingPageObject(pPage, kStdObjectTypePageTable, nullptr);
    pPage->InsertObject(pTable, 0, false);
    Document()->SetDirty(true);
    m_vAlerts.clear();
    StAcquisitionManagerStandIn manager(Brain());

    EXPECT_FALSE(Save(sPath));
    EXPECT_EQ(ReadFileBytes(Narrow(sPath)), sOld);
    EXPECT_EQ(Entries(TempFolder()), std::vector<std::string>{"doc.vavu"});
    EXPECT_TRUE(Document()->m_bDirty);
    EXPECT_TRUE(AlertsHold(GetParam().m_Told()));
    EXPECT_EQ(manager->CountReceived(GMsg::kDocumentSaved), 0u) << "nothing was saved";
    // Editing was ended once with true and taken up again once, so both halves of the change took
    // place.
    EXPECT_EQ(pEdited->m_vDeactivated, std::vector<bool>{true});
    EXPECT_EQ(pEdited->m_vActivated.size(), 1u) << "edited again";
    EXPECT_TRUE(pEdited->m_bEditActive);
    const auto& vTableHeard = pTable->m_vReceived;
    // One message of each kind: the table was brought to its restored size for the writing and
    // back to its maximum in spite of the exception.
    EXPECT_EQ(std::count(vTableHeard.begin(), vTableHeard.end(), GMsg::kTableToRestoredSize), 1);
    EXPECT_EQ(std::count(vTableHeard.begin(), vTableHeard.end(), GMsg::kTableRevertToMax), 1);
    EXPECT_EQ(Document()->m_nSaveContext, GDocument::kSaveContextSave);
    EXPECT_EQ(Document()->m_pProgressMonitor, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Exceptions, GDocumentSaveExceptionTest,
    ::testing::Values(
        SThrowCase{"runtime_error", [] { throw std::runtime_error("no"); },
                   [] { return QBXResourceStrings::StringValueForKey(L"IDSX_FILE_WRITE_FAILURE"); }},
        SThrowCase{"GException", [] { throw GException(kExceptionNoCode); },
                   [] { return QBXResourceStrings::StringValueForKey(L"IDSX_FILE_WRITE_FAILURE"); }},
        SThrowCase{"bad_exception", [] { throw std::bad_exception(); },
                   [] { return GUtils::OSGetExceptionErrorString(std::bad_exception()); }},
        SThrowCase{"bad_alloc", [] { throw std::bad_alloc(); },
                   [] { return GUtils::OSGetExceptionErrorString(std::bad_alloc()); }}),
    [](const ::testing::TestParamInfo<SThrowCase>& info) { return std::string(info.param.m_pName); });

TEST_F(GDocumentSaveTest, TheDocumentCountsAsSavedOnlyOnceItsFileIsInPlace)
{
    StResourceText plain(L"IDSX_FILE_USE_COMPRESSION", cppstring(L"0"));
    const std::string sPath = TempFile("doc.vavu");
    FillData();
    ASSERT_TRUE(Save(GTextUtils::ConvertUTF8StringToUTF16WideString(sPath)));
    // The new value tells the second file from the first when the handler reads it.
    FillData({9.5});
    StAcquisitionManagerStandIn manager(Brain());
    std::string sOnDiskWhenSaved;
    // The handler reads the file while the announcement is being delivered, so it sees what is on
    // disk at that moment and not after the save has returned.
    manager->m_Handler = [&](RecordingObject&, GMsg::EMessage eMessage, void*)
    {
        if (eMessage == GMsg::kDocumentSaved)
            sOnDiskWhenSaved = ReadFileBytes(sPath);
        // The message is passed on, so the recorder only listens and its handling goes on as
        // usual.
        return RecordingObject::kPassOn;
    };
    ASSERT_TRUE(Save(GTextUtils::ConvertUTF8StringToUTF16WideString(sPath)));
    EXPECT_EQ(manager->CountReceived(GMsg::kDocumentSaved), 1u);
    EXPECT_NE(sOnDiskWhenSaved.find("9.5"), std::string::npos) << "the new file was in place";

    // This much data does not fit into 4096 bytes, so the last save fails and the count of
    // announcements must stay at 1.
    FillData(std::vector<double>(20000, 4.75));
    {
        const StFileSizeLimit full(4096);
        EXPECT_FALSE(Save(GTextUtils::ConvertUTF8StringToUTF16WideString(sPath)));
    }
    EXPECT_EQ(manager->CountReceived(GMsg::kDocumentSaved), 1u) << "a failed write is not announced";
}
