// Opening in the program's window what a user's machine may hold: a FIFO or a device given as the document
// at start-up or chosen in File ▸ Open, or chosen as a picture, a movie or a text to import, is refused at
// once with a message and the program goes on; a file name that is not UTF-8 shows with a replacement
// character for each such byte; and a save removes the temporary files that killed saves left beside it.
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "Base/GCodecvtUTF8.h"
#include "FileFormat/GFileRef.h"
#include "GGtkMainWindowTest.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Platform/Media/GFFmpegMovieBackend.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Platform/RunLoop/GRunLoop.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// UTF-8 of the replacement character, which stands for each byte of a name that is not UTF-8.
constexpr const char* kReplacement = "\xEF\xBF\xBD";

// The writer of a FIFO that comes only once the test has waited long enough: an open that waits for a
// writer then ends, so that the test fails instead of hanging. Whether it had to come is kept.
class StLateFIFOWriter
{
public:
    explicit StLateFIFOWriter(std::string sPath) : m_sPath(std::move(sPath)), m_Thread([this] { Run(); }) {}
    ~StLateFIFOWriter()
    {
        {
            const std::lock_guard<std::mutex> lock(m_Mutex);
            m_bDone = true;
        }
        m_Done.notify_all();
        m_Thread.join();
    }
    StLateFIFOWriter(const StLateFIFOWriter&) = delete;
    StLateFIFOWriter& operator=(const StLateFIFOWriter&) = delete;

    bool HadToWrite() const { return m_bWrote; }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        if (m_Done.wait_for(lock, std::chrono::seconds(20), [this] { return m_bDone; }))
            return;
        // A reader waiting in its open lets this open succeed; closed at once, the reader reads the end.
        while (!m_bDone)
        {
            const int fd = ::open(m_sPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
            {
                m_bWrote = true;
                ::close(fd);
            }
            m_Done.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_bDone; });
        }
    }

    std::string m_sPath;
    std::mutex m_Mutex;
    std::condition_variable m_Done;
    bool m_bDone = false;
    std::atomic<bool> m_bWrote{false};
    std::thread m_Thread;
};

enum class ENode
{
    kFIFO,
    kLinkToZeroDevice
};

// What the program reads the file as, and how the user gives it.
enum class EReader
{
    kDocumentAtStartup,
    kDocumentFromFileOpen,
    kPicture,
    kMovie,
    kImportedText
};

struct SRefusalCase
{
    const char* m_pName;
    ENode m_eNode;
    EReader m_eReader;
    // The file's name as its bytes, and as the message shows it.
    const char* m_pFileName;
    std::string m_sShownName;
};
void PrintTo(const SRefusalCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

// An alert shown in its own window: its text read, its first button clicked.
struct SAlertSeen
{
    int m_nShown = 0;
    std::string m_sText;
};

class OpeningInTheWindowTest : public GGtkMainWindowTest
{
protected:
    // The program's own movie framework, which its start-up puts in place.
    OpeningInTheWindowTest() : m_pPreviousMovies(GMovieBackend::Get()) { GMovieBackend::Set(&m_Movies); }
    ~OpeningInTheWindowTest() override { GMovieBackend::Set(m_pPreviousMovies); }
    // As the program has it: the application object knows its controller, which brings the menus up to date.
    void SetUp() override
    {
        GGtkMainWindowTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            GiveBrainItsController();
    }
    void TearDown() override
    {
        GPanelResponder::SetPanelHandler(nullptr);
        GGtkMainWindowTest::TearDown();
    }

    // Every file panel answers with the path.
    static void AnswerPanelsWith(const std::string& sPath)
    {
        GPanelResponder::SetPanelHandler(
            [sPath](const SPanelRequest&)
            { return std::optional<cppstring>(GCodecvtUTF8::FileNameToWide(sPath)); });
    }
    // Every alert from now on is read in its window and answered with its first button.
    void ReadAlerts()
    {
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_pAlertReader = GtkTest::WhenModalRunStartsWhileAlive(
                    [this]
                    {
                        GtkWidget* pAlert = GtkTest::WaitForWindow(GTK_TYPE_MESSAGE_DIALOG);
                        if (pAlert == nullptr)
                            return;
                        ++m_Alert.m_nShown;
                        m_Alert.m_sText = GtkTest::PrimaryText(pAlert);
                        GtkTest::Click(pAlert, 0);
                    });
                return GGtkAlert::Run(request);
            });
    }
    static std::string OpenFailedText(const std::string& sShownPath)
    {
        const std::string sText = Text(L"IDSX_FILE_OPEN_FAILED");
        const std::string sName = Text(L"IDSX_FILE_OPEN_FAILED_NAME");
        return sText.substr(0, sText.find(sName)) + sShownPath +
               sText.substr(sText.find(sName) + sName.size());
    }
    static GDocument* Document() { return GetAppBrain()->m_pDocument; }
    // Every page object of every page.
    static std::size_t CountPageObjects()
    {
        std::size_t n = 0;
        for (const uint64_t nID : Document()->GetDeepChildIDVector())
            n += dynamic_cast<const GUIObject*>(GStdObject::GetStdObjectPtr(nID)) != nullptr ? 1 : 0;
        return n;
    }

    SAlertSeen m_Alert;
    std::shared_ptr<void> m_pAlertReader;
    GFFmpegMovieBackend m_Movies;
    GMovieBackend* m_pPreviousMovies = nullptr;
};

class RefusedNodeTest : public OpeningInTheWindowTest, public testing::WithParamInterface<SRefusalCase>
{
};

// Opening a FIFO waited in open() for a writer that never came, and a link to /dev/zero was read without
// end by the document's version check: the window froze for good. Neither is a regular file.
TEST_P(RefusedNodeTest, ANodeThatIsNoRegularFileIsRefusedAtOnceAndTheProgramGoesOn)
{
    const SRefusalCase& c = GetParam();
    const std::string sPath = TempFile(c.m_pFileName);
    std::optional<StLateFIFOWriter> writer;
    if (c.m_eNode == ENode::kFIFO)
    {
        ASSERT_EQ(::mkfifo(sPath.c_str(), 0600), 0);
        writer.emplace(sPath);
    }
    else
        ASSERT_EQ(::symlink("/dev/zero", sPath.c_str()), 0);
    // The page as it was, with what the start-up's new experiment put on it.
    GMessenger::DeliverAllPendingMessages();
    const std::size_t nObjects = CountPageObjects();
    ASSERT_GT(nObjects, 0u);

    ReadAlerts();
    AnswerPanelsWith(sPath);
    switch (c.m_eReader)
    {
    case EReader::kDocumentAtStartup:
        // As the program's entry hands over the file the desktop gave it.
        GRunLoop::Main().PerformBlock(ERunLoopMode::kDefault, [&]
                                      { AppController().openFiles({GCodecvtUTF8::FileNameToWide(sPath)}); });
        break;
    case EReader::kDocumentFromFileOpen:
        ChooseCommand(L"IDSX_MENU_FILE", GDynamicMenus::ksFileOpen);
        break;
    case EReader::kPicture:
        AppController().performMenuCommand(GDynamicMenus::ksInsertPictureStdAnalysis, nullptr);
        break;
    case EReader::kMovie:
        AppController().performMenuCommand(GDynamicMenus::ksInsertMovie, nullptr);
        break;
    case EReader::kImportedText:
        AppController().performMenuCommand(GDynamicMenus::ksFileImportCSV, nullptr);
        break;
    }
    EXPECT_TRUE(GtkTest::RunLoopUntil([&] { return m_Alert.m_nShown > 0; }));
    GPanelResponder::SetPanelHandler(nullptr);
    if (writer)
    {
        EXPECT_FALSE(writer->HadToWrite()) << "the open waited for a writer of the FIFO";
    }
    EXPECT_EQ(m_Alert.m_nShown, 1);
    // The import tells a file it cannot read in its own words.
    EXPECT_EQ(m_Alert.m_sText, c.m_eReader == EReader::kImportedText
                                   ? Text(L"IDSX_TEXT_IMPORT_CANNOT_READ")
                                   : OpenFailedText(TempFolder() + c.m_sShownName));
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(CountPageObjects(), nObjects) << "nothing came of the file";

    // The program goes on: a document saved now opens again through File ▸ Open.
    const std::string sSaved = TempFile("saved.vavu");
    GFileRef saved(GCodecvtUTF8::FileNameToWide(sSaved));
    ASSERT_TRUE(
        Document()->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &saved, cppstring(), false, true));
    Document()->m_FileRef.Clear();
    AnswerPanelsWith(sSaved);
    m_Alert = SAlertSeen();
    ChooseCommand(L"IDSX_MENU_FILE", GDynamicMenus::ksFileOpen);
    GPanelResponder::SetPanelHandler(nullptr);
    EXPECT_EQ(m_Alert.m_nShown, 0) << m_Alert.m_sText;
    EXPECT_EQ(Document()->m_FileRef.GetFilePath(), GCodecvtUTF8::FileNameToWide(sSaved));
    EXPECT_EQ(CountPageObjects(), nObjects);
}

const std::string kNonUTF8Shown = std::string("pipe-") + kReplacement + kReplacement + ".vavu";

INSTANTIATE_TEST_SUITE_P(
    Nodes, RefusedNodeTest,
    testing::Values(SRefusalCase{"FIFOAtStartup", ENode::kFIFO, EReader::kDocumentAtStartup, "pipe.vavu",
                                 "pipe.vavu"},
                    SRefusalCase{"FIFOFromFileOpen", ENode::kFIFO, EReader::kDocumentFromFileOpen,
                                 "pipe.vavu", "pipe.vavu"},
                    SRefusalCase{"FIFONamedInBytesThatAreNoUTF8FromFileOpen", ENode::kFIFO,
                                 EReader::kDocumentFromFileOpen, "pipe-\xFF\xFE.vavu", kNonUTF8Shown},
                    SRefusalCase{"LinkToZeroDeviceAtStartup", ENode::kLinkToZeroDevice,
                                 EReader::kDocumentAtStartup, "zero.vavu", "zero.vavu"},
                    SRefusalCase{"LinkToZeroDeviceFromFileOpen", ENode::kLinkToZeroDevice,
                                 EReader::kDocumentFromFileOpen, "zero.vavu", "zero.vavu"},
                    SRefusalCase{"FIFOAsPicture", ENode::kFIFO, EReader::kPicture, "pipe.png", "pipe.png"},
                    SRefusalCase{"LinkToZeroDeviceAsPicture", ENode::kLinkToZeroDevice, EReader::kPicture,
                                 "zero.png", "zero.png"},
                    SRefusalCase{"FIFOAsMovie", ENode::kFIFO, EReader::kMovie, "pipe.mov", "pipe.mov"},
                    SRefusalCase{"FIFOAsImportedText", ENode::kFIFO, EReader::kImportedText, "pipe.csv", ""},
                    SRefusalCase{"LinkToZeroDeviceAsImportedText", ENode::kLinkToZeroDevice,
                                 EReader::kImportedText, "zero.csv", ""}),
    [](const auto& info) { return std::string(info.param.m_pName); });

// A name that is not UTF-8 crossed to the toolkit as no text at all: the window's title and the File
// menu's "Settings for …" item were empty. They show the name as GLib's display name does, and the document
// is saved to the name's own bytes.
TEST_F(OpeningInTheWindowTest, ANameThatIsNotUTF8ShowsInTheTitleAndTheMenuAndIsSavedToItsOwnBytes)
{
    const std::string sPath = TempFile("run-\xFF\xFE.vavu");
    GFileRef file(GCodecvtUTF8::FileNameToWide(sPath));
    ASSERT_TRUE(
        Document()->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &file, cppstring(), false, true));
    Document()->m_FileRef.Clear();
    ReadAlerts();
    AnswerPanelsWith(sPath);
    ChooseCommand(L"IDSX_MENU_FILE", GDynamicMenus::ksFileOpen);
    GPanelResponder::SetPanelHandler(nullptr);
    ASSERT_EQ(m_Alert.m_nShown, 0) << m_Alert.m_sText;
    ASSERT_EQ(Document()->m_FileRef.GetFilePath(), GCodecvtUTF8::FileNameToWide(sPath));

    const std::string sShown = std::string("run-") + kReplacement + kReplacement;
    ASSERT_TRUE(GtkTest::RunLoopUntil(
        [&]
        {
            const char* pTitle = gtk_window_get_title(m_pWindow->Window());
            return pTitle != nullptr && std::string(pTitle).find(sShown) != std::string::npos;
        }))
        << "title \"" << gtk_window_get_title(m_pWindow->Window()) << "\"";
    EXPECT_EQ(CommandTitle(L"IDSX_MENU_FILE", GDynamicMenus::ksFileSettings),
              Text(L"IDSX_FILE_SETTINGS_MENU_TEXT") + sShown + Text(L"IDSX_ELLIPSIS"));

    // File ▸ Save writes to the same bytes, and no file of the shown name comes.
    const auto before = std::filesystem::last_write_time(sPath);
    std::filesystem::last_write_time(sPath, before - std::chrono::hours(1));
    Document()->SetDirty(true);
    ChooseCommand(L"IDSX_MENU_FILE", GDynamicMenus::ksFileSave);
    EXPECT_EQ(m_Alert.m_nShown, 0) << m_Alert.m_sText;
    EXPECT_FALSE(Document()->m_bDirty);
    EXPECT_GT(std::filesystem::last_write_time(sPath), before - std::chrono::hours(1));
    std::vector<std::string> vNames;
    for (const auto& entry : std::filesystem::directory_iterator(TempFolder()))
        vNames.push_back(entry.path().filename().string());
    EXPECT_EQ(vNames, std::vector<std::string>{"run-\xFF\xFE.vavu"});
}

// A save killed before its rename left its new file beside the document for good. The next save into the
// folder removes the program's temporary files that no running save holds, and nothing else.
TEST_F(OpeningInTheWindowTest, ASaveRemovesTheTemporaryFilesKilledSavesLeftInItsFolderAndNothingElse)
{
    const std::string sFolder = TempFolder();
    const std::string sDocument = sFolder + "/run.vavu";
    GFileRef file(GCodecvtUTF8::FileNameToWide(sDocument));
    ASSERT_TRUE(
        Document()->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &file, cppstring(), false, true));
    ASSERT_TRUE(Document()->OpenFile(&file, false, cppstring(), false));
    const auto Names = [&]
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(sFolder))
            names.insert(entry.path().filename().string());
        return names;
    };
    // What stays: the new file of a save still running, and files that only look alike.
    GFileRef running(GCodecvtUTF8::FileNameToWide(sFolder + "/other.vavu"));
    const std::set<std::string> before = Names();
    ASSERT_TRUE(running.OSOpenReplacingFStream(false));
    std::set<std::string> kept;
    for (const std::string& sName : Names())
        if (before.count(sName) == 0)
            kept.insert(sName);
    ASSERT_EQ(kept.size(), 1u) << "the running save's new file";
    // What a killed save leaves: its new file, or the old file's second name, with no save holding it.
    const std::vector<std::string> vLeft = {".tallyscope-save-Ab3xZ9", ".tallyscope-kept-09QqRr"};
    for (const std::string& sName : vLeft)
        WriteFileBytes(sFolder + "/" + sName, "<Document>\n<Page");
    for (const std::string sName : {".tallyscope-save-Ab3xZ", ".tallyscope-save-Ab3xZ9.vavu",
                                    "tallyscope-save-Ab3xZ9", ".tallyscope-save-Ab3x-9", "notes.txt"})
    {
        WriteFileBytes(sFolder + "/" + sName, "mine");
        kept.insert(sName);
    }
    std::filesystem::create_directory(sFolder + "/.tallyscope-save-Folder");
    WriteFileBytes(sFolder + "/.tallyscope-save-Folder/inside", "mine");
    ASSERT_EQ(::symlink("notes.txt", (sFolder + "/.tallyscope-kept-Link01").c_str()), 0);
    ASSERT_EQ(::mkfifo((sFolder + "/.tallyscope-save-Fifo01").c_str(), 0600), 0);
    kept.insert(
        {".tallyscope-save-Folder", ".tallyscope-kept-Link01", ".tallyscope-save-Fifo01", "run.vavu"});
    ASSERT_EQ(Names().size(), kept.size() + vLeft.size());

    ReadAlerts();
    Document()->SetDirty(true);
    ChooseCommand(L"IDSX_MENU_FILE", GDynamicMenus::ksFileSave);
    EXPECT_EQ(m_Alert.m_nShown, 0) << m_Alert.m_sText;
    EXPECT_FALSE(Document()->m_bDirty);
    EXPECT_EQ(Names(), kept);
    EXPECT_EQ(ReadFileBytes(sFolder + "/notes.txt"), "mine");
    EXPECT_EQ(ReadFileBytes(sFolder + "/.tallyscope-save-Folder/inside"), "mine");

    // The running save ends as it would have: its file takes its place.
    *running.GetOStream() << L"<Document>\n";
    ASSERT_TRUE(running.OSCommitReplacingFStream());
    EXPECT_EQ(ReadFileBytes(sFolder + "/other.vavu"), "<Document>\n");
}
} // namespace
