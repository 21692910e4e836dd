// The File menu's handheld commands over simulated units: the unit chosen or connected for the command,
// documents saved onto the unit, opened and imported from it with their embedded files, deleted on it,
// and the terminal. The file-transfer dialog is its real logic on headless controls, driven by a script.
#include "Handheld/GTrekpadBrowser.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Dialogs/Framework/SSelectNamesOptions.h"
#include "FileFormat/GFileIO.h"
#include "FullSizeFixture.h"
#include "Handheld/GTrekpadFileTransportDlg.h"
#include "Handheld/STrekpadFileTransport.h"
#include "Handheld/ZIDITrekpad2Source.h"
#include "Objects/GDocument.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/StTraceCapture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <zlib.h>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The user of the command's dialogs: the chooser answers with a row or Cancel; the file-transfer dialog
// gets the script's typing and selection and is ended with OK (as often as its checks allow) or Cancel.
class BrowserScript
{
public:
    // Both handlers capture this object, so it has to stay in place while a command runs. The
    // destructor takes them out again before the members they write to go away.
    BrowserScript()
    {
        GDialogResponder::SetModalDialogHandler([this](const SModalDialogRequest& request)
                                                { return Answer(request); });
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                // The two parts of an alert are joined, so a test can look for a file name without
                // knowing which part carries it.
                m_vAlerts.push_back(request.m_sMessage + request.m_sInformation);
                return m_nAlertAnswer;
            });
    }
    ~BrowserScript()
    {
        GDialogResponder::SetModalDialogHandler(nullptr);
        GAlertResponder::SetAlertHandler(nullptr);
    }

    // Plays the user for one modal dialog and returns 1 for OK or 0 for Cancel. The nib name picks
    // the branch and with it the type the record is cast to, so the name has to be matched before
    // the record is touched. A dialog not named here is recorded and cancelled.
    long Answer(const SModalDialogRequest& request)
    {
        m_vDialogs.push_back(request.m_sNibName);
        if (request.m_sNibName == "SelectNamesDlg")
        {
            auto* pOptions = static_cast<SSelectNamesOptions*>(request.m_pRecord);
            m_vChooserNames = pOptions->m_vNames;
            // A negative row is the script's Cancel. The names are recorded before this check, so
            // a test can look at them after a cancelled chooser too.
            if (m_nChooserRow < 0)
                return 0;
            // The row is passed on as it stands, so a script has to pick one below the number of
            // names offered.
            pOptions->m_vSelectedIndices = {static_cast<uint64_t>(m_nChooserRow)};
            return 1;
        }
        if (request.m_sNibName == "TPTerminalDlg")
            return 0;
        if (request.m_sNibName != "TrekpadFileTransportDlg")
            return 0;
        auto* pRecord = static_cast<STrekpadFileTransport*>(request.m_pRecord);
        // These three are copied before the dialog gets the record, because the dialog writes its
        // current folder and chosen path back into the same record. Copied later, they would show
        // where the user went and not what the command preset.
        m_nMode = pRecord->m_nMode;
        m_sPresetPath = pRecord->m_sFilePath;
        m_sStartFolder = pRecord->m_sFolder;
        // Declared ahead of the dialog, which works on the store until its end, so the store is
        // destroyed after it.
        GHeadlessControlStore store;
        store.Add("mFolders", EControlKind::kPopUpButton);
        for (const char* pOutlet : {"mUp", "mNewFolder", "mOKButton"})
            store.Add(pOutlet, EControlKind::kPushButton);
        store.Add("mFiles", EControlKind::kTable);
        store.Add("mFileName", EControlKind::kTextField);
        GTrekpadFileTransportDlg dialog;
        dialog.Initialize(&store, pRecord);
        // Initialize can end the dialog by itself, for example when the start folder cannot be
        // listed, and then the script must not run on it.
        if (dialog.EndedWithOK().has_value() || !m_bOK)
            return 0;
        if (m_user)
            m_user(&store, dialog);
        // A call made by the script may have ended the dialog already. Its answer then stands and
        // OK is not pressed a second time.
        if (dialog.EndedWithOK().has_value())
            return *dialog.EndedWithOK() ? 1 : 0;
        // This is the closing OK, so a script presses OK itself just for the steps before it, such
        // as entering a folder. A false answer, be it a refusal or a folder entered, is returned
        // to the command as Cancel.
        return dialog.OnOK() ? 1 : 0;
    }

    // The first button, or the second (No to trying a connection again).
    int m_nAlertAnswer = 0;
    // Index into the names the chooser offers; below zero cancels it.
    int m_nChooserRow = 0;
    // False cancels the file-transfer dialog after it is initialized and without running m_user.
    bool m_bOK = true;
    // Runs between Initialize and the closing OK. Left empty, the dialog is ended with OK on
    // whatever the command preset.
    std::function<void(GHeadlessControlStore*, GTrekpadFileTransportDlg&)> m_user;
    // The nib names in the order shown, cancelled dialogs included, so the list grows over all
    // commands of one test.
    std::vector<std::string> m_vDialogs;
    std::vector<cppstring> m_vChooserNames;
    std::vector<cppstring> m_vAlerts;
    // Stays -1 until a file-transfer dialog is shown; afterwards this and the two strings below
    // hold what the latest one was given.
    int m_nMode = -1;
    cppstring m_sPresetPath;
    cppstring m_sStartFolder;
};

class GTrekpadBrowserTest : public FullSizeFixture
{
protected:
    // The base comes first because it provides the unit's files and the source used below. The
    // data folder has to exist before a command runs, since the dialog starts in it and ends with
    // Cancel if it cannot list it.
    void SetUp() override
    {
        FullSizeFixture::SetUp();
        ASSERT_TRUE(m_pFiles->MakeFolder(DataFolder()));
        m_sData = L"/" + ZIDITrekpadSource::ksTrekpadData + L"/";
        // The ID is kept beside the pointer because opening a document destroys the source; after
        // that it can be looked up by ID but no longer reached through m_pSource.
        m_nSourceID = m_pSource->GetID();
    }
    static GDocument* Document() { return GDocument::GetCurrentDocument(); }
    // Replaces the script's user with one that just fills in the name field. The name is captured
    // by value, since the lambda runs later, inside the command's dialog.
    void TypeName(const cppstring& sName)
    {
        m_Script.m_user = [sName](GHeadlessControlStore* pStore, GTrekpadFileTransportDlg&)
        { pStore->Control("mFileName")->m_sText = sName; };
    }
    // Saves the current document onto the unit's data folder under the name.
    void SaveOnUnit(const cppstring& sName)
    {
        // The typing stays in the script after the save, so a test that runs another command sets
        // its own user first.
        TypeName(sName);
        GTrekpadBrowser::OnFileTrekpadBrowserSaveAs();
    }
    // A saved document as plain text.
    static std::string Plain(const std::string& sBytes)
    {
        // A gzip stream begins with the byte 0x1f. Text that begins otherwise was saved
        // uncompressed and is returned unchanged.
        if (sBytes.size() < 2 || static_cast<unsigned char>(sBytes[0]) != 0x1f)
            return sBytes;
        z_stream stream = {};
        // Adding 16 to the window bits makes zlib expect a gzip header and trailer in place of its
        // own.
        if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
            return {};
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(sBytes.data()));
        stream.avail_in = static_cast<uInt>(sBytes.size());
        std::string sOut;
        char buffer[4096];
        int nResult = Z_OK;
        // Each pass hands inflate an empty buffer and stops on the first result other than Z_OK,
        // which is the end of the stream or an error.
        while (nResult == Z_OK)
        {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            nResult = inflate(&stream, Z_NO_FLUSH);
            // What inflate left unused is subtracted from the buffer size. A text of 10000 bytes
            // comes out as 4096, 4096 and then 4096 - 2288 = 1808 bytes.
            sOut.append(buffer, sizeof buffer - stream.avail_out);
        }
        inflateEnd(&stream);
        // A stream that is damaged or cut short gives an empty string, not the part unpacked so
        // far.
        return nResult == Z_STREAM_END ? sOut : std::string();
    }
    // Saves the current document onto the unit, adds the lines to it and opens it from the unit, with the
    // dialog ending in the data folder; the local copy's path.
    cppstring OpenWithEmbedded(const std::string& sLines)
    {
        SaveOnUnit(L"run.tmbl");
        std::string sBytes;
        EXPECT_TRUE(m_pFiles->ReadFile(DataFolder() + "run.tmbl", &sBytes));
        // The lines can be added just to plain text, so the file goes back onto the unit
        // uncompressed and the open command has to read it in that form.
        EXPECT_TRUE(m_pFiles->WriteFile(DataFolder() + "run.tmbl", Plain(sBytes) + sLines));
        EXPECT_TRUE(m_pFiles->WriteFile(DataFolder() + "movie.mov", "frames"));
        // Worked out before the command runs, because opening the document destroys the source
        // whose description is part of the name.
        const cppstring sLocal =
            GUtils::OSGetApplicationTemporaryFolder() + m_pSource->GetDescription(true) + L"Open";
        // Starting in the root makes the script walk into the data folder, so the embedded files
        // have to be looked for where the dialog ended and not where it began.
        m_pSource->m_sBrowseFolder = L"/";
        // Alerts of the save are dropped, so a test counts those of the open alone.
        m_Script.m_vAlerts.clear();
        m_Script.m_user = [this](GHeadlessControlStore* pStore, GTrekpadFileTransportDlg& dialog)
        {
            pStore->Control("mFileName")->m_sText = ZIDITrekpadSource::ksTrekpadData;
            // OK on a folder enters it and leaves the dialog open, hence false. The file name set
            // next is taken by the script's closing OK.
            EXPECT_FALSE(dialog.OnOK());
            pStore->Control("mFileName")->m_sText = L"run.tmbl";
        };
        GTrekpadBrowser::OnFileTrekpadBrowserOpen();
        return sLocal;
    }
    static std::string EmbeddedLine(const std::string& sPath)
    {
        // The tags come from the file format's own maker, so the line matches what the reader
        // looks for. An empty path gives the two tags with nothing between them.
        const SStartAndEndTag tags = GFileIO::MakeStartAndEndTag(kTagQTAbsolutePath);
        return Narrow(tags.m_sStartTag) + sPath + Narrow(tags.m_sEndTag) + "\n";
    }

    BrowserScript m_Script;
    cppstring m_sData;
    uint64_t m_nSourceID = 0;
};

TEST_F(GTrekpadBrowserTest, SaveAsPresetsTheDocumentsNameAndKeepsItsOwnFile)
{
    // The document's own file has another folder and extension than the unit's copy, so a save
    // that took over the unit's path would show below.
    Document()->m_FileRef.Assign(L"/home/user/Run 3.vavu");
    SaveOnUnit(L"Run 3.tmbl");
    EXPECT_EQ(m_Script.m_nMode, STrekpadFileTransport::kModeSaveAs);
    // Only the last part of the path is preset, with its extension exchanged: "/home/user/Run
    // 3.vavu" gives "Run 3" and the unit's extension.
    EXPECT_EQ(m_Script.m_sPresetPath, L"Run 3." + Text(L"IDSX_TREKPAD_FILE_EXTENSION"));
    EXPECT_EQ(m_Script.m_sStartFolder, m_sData);
    EXPECT_TRUE(m_Script.m_vAlerts.empty());
    std::string sBytes;
    ASSERT_TRUE(m_pFiles->ReadFile(DataFolder() + "Run 3.tmbl", &sBytes));
    EXPECT_FALSE(sBytes.empty());
    EXPECT_EQ(Document()->m_FileRef.GetFilePath(), L"/home/user/Run 3.vavu");
    EXPECT_FALSE(std::filesystem::exists(
        Narrow(GUtils::OSGetApplicationTemporaryFolder() + m_pSource->GetDescription(true) + L"Save")));
    // With one connected unit no chooser is shown.
    EXPECT_EQ(m_Script.m_vDialogs, (std::vector<std::string>{"TrekpadFileTransportDlg"}));
}

TEST_F(GTrekpadBrowserTest, AnOpenedDocumentIsChangedAndHasNoFileWithEmbeddedFilesCopiedBeside)
{
    StTraceCapture traces;
    // The document names a movie kept beside it, and names that are no plain names.
    const cppstring sLocal =
        OpenWithEmbedded(EmbeddedLine("/Users/u/movie.mov") + EmbeddedLine("/Users/u/..") +
                         EmbeddedLine("/Users/u/.") + EmbeddedLine(""));
    const cppstring sTemporary = GUtils::OSGetApplicationTemporaryFolder();
    std::string sMovie;
    // The stream operator reads up to the first blank, which is enough here because the content is
    // one word.
    std::ifstream(Narrow(sTemporary + L"movie.mov")) >> sMovie;
    EXPECT_EQ(sMovie, "frames");
    EXPECT_TRUE(m_Script.m_vAlerts.empty());
    // The three are "..", "." and the empty name. They are traced without an alert, and the movie
    // is still copied.
    EXPECT_EQ(traces.Count(L"Embedded file skipped"), 3u);
    // The temporary copy is removed after loading, so its path must not become the document's
    // file, and the document counts as changed because it is saved nowhere on this computer.
    EXPECT_TRUE(Document()->m_FileRef.GetFilePath().empty());
    EXPECT_TRUE(Document()->m_bDirty);
    EXPECT_FALSE(std::filesystem::exists(Narrow(sLocal)));
    // Opening a document disconnects the sources of the one it replaces.
    EXPECT_EQ(ZIDIBrain::GetSourceByID(m_nSourceID, false), nullptr);
    // The movie was copied into the shared temporary folder; left there, it could satisfy a later
    // run that copied nothing.
    std::filesystem::remove(Narrow(sTemporary + L"movie.mov"));
}

TEST_F(GTrekpadBrowserTest, AnEmbeddedFileTheUnitLacksIsToldAndTheDocumentStillOpens)
{
    const cppstring sLocal = OpenWithEmbedded(EmbeddedLine("/Users/u/gone.mov"));
    // The unit holds movie.mov but not gone.mov, so the one alert is about the missing file and
    // does not stop the open.
    ASSERT_EQ(m_Script.m_vAlerts.size(), 1u);
    EXPECT_NE(m_Script.m_vAlerts[0].find(L"gone.mov"), cppstring::npos);
    EXPECT_TRUE(Document()->m_FileRef.GetFilePath().empty());
    EXPECT_TRUE(Document()->m_bDirty);
    EXPECT_FALSE(std::filesystem::exists(Narrow(sLocal)));
}

TEST(GTrekpadBrowserNamesTest, OnlyPlainEmbeddedNamesAreCopied)
{
    EXPECT_TRUE(GTrekpadBrowser::IsPlainEmbeddedName(L"movie.mov"));
    EXPECT_TRUE(GTrekpadBrowser::IsPlainEmbeddedName(L"..movie"));
    // Both kinds of slash count as separators, so neither can lead the copy out of the temporary
    // folder.
    for (const wchar_t* pName : {L"", L".", L"..", L"a/b", L"a\\b"})
        EXPECT_FALSE(GTrekpadBrowser::IsPlainEmbeddedName(pName)) << pName;
}

TEST_F(GTrekpadBrowserTest, AFailedOpenCopyIsToldAndTheBrowseFolderStays)
{
    ASSERT_TRUE(m_pFiles->WriteFile(DataFolder() + "run.tmbl", "x"));
    // Taken before the command, because a successful one replaces it with the folder the dialog
    // ended in.
    const cppstring sBrowse = m_pSource->m_sBrowseFolder;
    m_Script.m_user = [this](GHeadlessControlStore* pStore, GTrekpadFileTransportDlg&)
    {
        pStore->Control("mFileName")->m_sText = L"run.tmbl";
        // The file goes before the copy starts.
        std::filesystem::remove(m_pFiles->HostPath(DataFolder() + "run.tmbl"));
    };
    GTrekpadBrowser::OnFileTrekpadBrowserOpen();
    EXPECT_FALSE(m_Script.m_vAlerts.empty());
    EXPECT_EQ(m_pSource->m_sBrowseFolder, sBrowse);
}

TEST_F(GTrekpadBrowserTest, DeletingTellsOnlyOfTheFilesThatMayNotBeDeleted)
{
    for (const char* pName : {"a.tmbl", "b.tmbl"})
        ASSERT_TRUE(m_pFiles->WriteFile(DataFolder() + pName, "x"));
    // With these attributes b.tmbl counts as a file that may not be deleted, while a.tmbl keeps
    // the ones it was written with.
    m_pFiles->SetAttributes(DataFolder() + "b.tmbl", 0x12);
    const cppstring sBrowse = m_pSource->m_sBrowseFolder;
    m_Script.m_user = [](GHeadlessControlStore* pStore, GTrekpadFileTransportDlg& dialog)
    {
        // The rows follow the sorted listing, so 0 is a.tmbl and 1 is b.tmbl. OnFile then tells
        // the dialog of the selection as a click would.
        pStore->Control("mFiles")->m_Rows = {0, 1};
        dialog.OnFile();
    };
    GTrekpadBrowser::OnFileTrekpadBrowserDelete();
    EXPECT_FALSE(m_pFiles->Exists(DataFolder() + "a.tmbl"));
    EXPECT_TRUE(m_pFiles->Exists(DataFolder() + "b.tmbl"));
    // A refused file does not stop the others, and one alert sums up the whole command.
    ASSERT_EQ(m_Script.m_vAlerts.size(), 1u);
    EXPECT_EQ(m_Script.m_vAlerts[0].find(L"a.tmbl"), cppstring::npos);
    EXPECT_NE(m_Script.m_vAlerts[0].find(L"b.tmbl"), cppstring::npos);
    EXPECT_EQ(m_pSource->m_sBrowseFolder, sBrowse);

    // A delete without errors keeps the folder the dialog ended in.
    ASSERT_TRUE(m_pFiles->WriteFile(DataFolder() + "Sub/c.tmbl", "x"));
    m_Script.m_vAlerts.clear();
    m_Script.m_user = [this](GHeadlessControlStore* pStore, GTrekpadFileTransportDlg&)
    { pStore->Control("mFileName")->m_sText = m_sData + L"Sub/c.tmbl"; };
    GTrekpadBrowser::OnFileTrekpadBrowserDelete();
    EXPECT_FALSE(m_pFiles->Exists(DataFolder() + "Sub/c.tmbl"));
    EXPECT_TRUE(m_Script.m_vAlerts.empty());
    // The file lay in Sub, but a typed path does not move the dialog, so the folder kept is the
    // data folder it stayed in.
    EXPECT_EQ(m_pSource->m_sBrowseFolder, m_sData);
}

TEST_F(GTrekpadBrowserTest, ImportCopiesTheFileAndKeepsTheFolder)
{
    ASSERT_TRUE(m_pFiles->MakeFolder(DataFolder() + "Sub"));
    // A name with a slash is taken as a whole path, so the save lands in Sub although the dialog
    // starts in the data folder.
    SaveOnUnit(m_sData + L"Sub/run.tmbl");
    ASSERT_TRUE(m_pFiles->Exists(DataFolder() + "Sub/run.tmbl"));
    m_pSource->m_sBrowseFolder = L"/";
    m_Script.m_vAlerts.clear();
    m_Script.m_user = [this](GHeadlessControlStore* pStore, GTrekpadFileTransportDlg& dialog)
    {
        // Into the folder first, then the file.
        pStore->Control("mFileName")->m_sText = m_sData + L"Sub";
        EXPECT_FALSE(dialog.OnOK());
        pStore->Control("mFileName")->m_sText = L"run.tmbl";
    };
    GTrekpadBrowser::OnFileTrekpadBrowserImport();
    EXPECT_EQ(m_Script.m_nMode, STrekpadFileTransport::kModeImport);
    EXPECT_TRUE(m_Script.m_vAlerts.empty());
    EXPECT_EQ(m_pSource->m_sBrowseFolder, m_sData + L"Sub/");
    EXPECT_FALSE(std::filesystem::exists(
        Narrow(GUtils::OSGetApplicationTemporaryFolder() + m_pSource->GetDescription(true) + L"Import")));
}

TEST_F(GTrekpadBrowserTest, ASourceLostInTheDialogEndsTheCommandWithOneMessage)
{
    ASSERT_TRUE(m_pFiles->WriteFile(DataFolder() + "run.tmbl", "x"));
    m_Script.m_user = [this](GHeadlessControlStore* pStore, GTrekpadFileTransportDlg&)
    {
        pStore->Control("mFileName")->m_sText = L"run.tmbl";
        // Set after Initialize succeeded, so the loss is first noticed at the closing OK. The
        // dialog tells of it, and the command must not add a message of its own.
        m_pSource->m_bTroubleCommunicating = true;
    };
    GTrekpadBrowser::OnFileTrekpadBrowserOpen();
    EXPECT_EQ(m_Script.m_vAlerts.size(), 1u);
    m_pSource->m_bTroubleCommunicating = false;
    EXPECT_TRUE(m_Script.m_vDialogs.size() == 1u);
}

TEST_F(GTrekpadBrowserTest, TwoUnitsAreChosenBetweenAndCancelEndsTheCommand)
{
    auto pSecond = Plug(14, "second", kTrekpadDeviceSecondGeneration);
    auto* pOther = AddSource<ZIDITrekpad2Source>("second");
    ASSERT_NE(pOther, nullptr);
    // Cancelling the chooser has to end the command before the file-transfer dialog, which is why
    // the list below holds one name.
    m_Script.m_nChooserRow = -1;
    GTrekpadBrowser::OnFileTrekpadBrowserDelete();
    EXPECT_EQ(m_Script.m_vDialogs, (std::vector<std::string>{"SelectNamesDlg"}));
    EXPECT_EQ(m_Script.m_vChooserNames,
              (std::vector<cppstring>{m_pSource->GetDescription(false), pOther->GetDescription(false)}));
    m_Script.m_nChooserRow = 1;
    m_Script.m_bOK = false;
    GTrekpadBrowser::OnFileTrekpadBrowserDelete();
    // Only the last entry is compared, since the list still holds the chooser of the first command
    // and that of the second.
    EXPECT_EQ(m_Script.m_vDialogs.back(), "TrekpadFileTransportDlg");
}

// No unit connected, one first-model unit attached.
class GTrekpadBrowserTransitoryTest : public HandheldFixture
{
protected:
    void SetUp() override
    {
        HandheldFixture::SetUp();
        // The unit is plugged in but no source is added for it, so a command has to make the
        // connection itself.
        m_pUnit = Plug(5, "first", kTrekpadDeviceOriginal);
        ASSERT_TRUE(m_pUnit->Files()->MakeFolder("/home/unit/Data"));
        // A unit connects once its system version is read.
        ASSERT_TRUE(m_pUnit->Files()->WriteFile("/etc/update-log", "1.3.0.0 2025-03-01 12:00\n"));
        // The second button declines another try, so a connection that fails ends the command
        // instead of being attempted again.
        m_Script.m_nAlertAnswer = 1;
    }
    static size_t Connected()
    {
        return Manager()->GetOnlineRUDSourceIDs(kStdObjectTypeSourceRUDTrekpad).size();
    }

    std::shared_ptr<GSimulatedHandheld> m_pUnit;
    BrowserScript m_Script;
};

TEST_F(GTrekpadBrowserTransitoryTest, TheUnitIsConnectedForTheCommandAndStaysAfterCancel)
{
    m_Script.m_bOK = false;
    GTrekpadBrowser::OnFileTrekpadBrowserDelete();
    ASSERT_EQ(m_Script.m_vDialogs, (std::vector<std::string>{"TrekpadFileTransportDlg"}));
    // An assertion and not an expectation, because front() on an empty list below would be
    // undefined.
    ASSERT_EQ(Connected(), 1u);
    const uint64_t nID = Manager()->GetOnlineRUDSourceIDs(kStdObjectTypeSourceRUDTrekpad).front();
    EXPECT_TRUE(ZIDIBrain::GetSourceByID(nID, false)->m_bTransitory);
    // The next command finds it connected, and its OK ends it.
    ASSERT_TRUE(m_pUnit->Files()->WriteFile("/home/unit/Data/a.tmbl", "x"));
    m_Script.m_bOK = true;
    m_Script.m_user = [](GHeadlessControlStore* pStore, GTrekpadFileTransportDlg&)
    { pStore->Control("mFileName")->m_sText = L"a.tmbl"; };
    GTrekpadBrowser::OnFileTrekpadBrowserDelete();
    EXPECT_FALSE(m_pUnit->Files()->Exists("/home/unit/Data/a.tmbl"));
    // The source goes after OK while the unit stays plugged in, unlike after the Cancel above.
    EXPECT_EQ(Connected(), 0u);
}

TEST_F(GTrekpadBrowserTransitoryTest, TheTerminalRunsOnTheUnitAndATransitoryOneGoesAfterIt)
{
    GMessenger::AppMessage(GMsg::kOpenTerminal, nullptr);
    // Nothing connected receives the message; the command itself connects the unit.
    GTrekpadBrowser::DoTPTerminal();
    EXPECT_EQ(m_Script.m_vDialogs, (std::vector<std::string>{"TPTerminalDlg"}));
    // The script ends the terminal with 0, yet the source goes: for the terminal the answer does
    // not matter, as it does for the file-transfer dialog.
    EXPECT_EQ(Connected(), 0u);
}

TEST_F(GTrekpadBrowserTest, Message640OpensTheTerminalOnTheSource)
{
    EXPECT_EQ(m_pSource->Message(GMsg::kOpenTerminal, nullptr), 1);
    EXPECT_EQ(m_Script.m_vDialogs, (std::vector<std::string>{"TPTerminalDlg"}));
    // A connected unit stays connected.
    EXPECT_NE(ZIDIBrain::GetSourceByID(m_pSource->GetID(), false), nullptr);
}
} // namespace
