// The handheld file-transfer dialog's logic on headless controls over a simulated unit's file system.
#include "Handheld/GTrekpadFileTransportDlg.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Dialogs/Framework/SSimpleEdit.h"
#include "FullSizeFixture.h"
#include "Handheld/GTrekpadFileProtocol.h"
#include "Handheld/STrekpadFileTransport.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/Responder/GDialogResponder.h"

#include <filesystem>
#include <set>

namespace
{
namespace P = GTrekpadFileProtocol;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The dialog's controls, as its layout names them.
void AddControls(GHeadlessControlStore* pStore)
{
    pStore->Add("mFolders", EControlKind::kPopUpButton);
    pStore->Add("mUp", EControlKind::kPushButton);
    pStore->Add("mNewFolder", EControlKind::kPushButton);
    pStore->Add("mFiles", EControlKind::kTable);
    pStore->Add("mFileName", EControlKind::kTextField);
    pStore->Add("mOKButton", EControlKind::kPushButton);
}

// The user of the one-line entry dialog: types the answer's text and ends with OK, or cancels.
class StNameEntry
{
public:
    // Without an answer the dialog is cancelled. The answer is copied into the handler, but the
    // handler also writes to this object, so it may run just as long as the object lives.
    explicit StNameEntry(std::optional<cppstring> sAnswer)
    {
        GDialogResponder::SetModalDialogHandler(
            [this, sAnswer](const SModalDialogRequest& request) -> long
            {
                // The cast holds because the entry dialog is the one modal dialog shown while such
                // an object exists.
                auto* pEdit = static_cast<SSimpleEdit*>(request.m_pRecord);
                // Recorded before the answer is typed, so the part after the bar is the text the
                // dialog was opened with.
                m_vAsked.push_back(
                    request.m_sNibName + " " +
                    GTextUtils::ConvertUTF16WideStringToUTF8String(pEdit->m_sTitle + L"|" + pEdit->m_sText));
                if (!sAnswer)
                    return 0;
                pEdit->m_sText = *sAnswer;
                return 1;
            });
    }
    ~StNameEntry() { GDialogResponder::SetModalDialogHandler(nullptr); }
    // The handler points at this very object; a copy would not be the one that records, and its
    // destructor would remove the handler early.
    StNameEntry(const StNameEntry&) = delete;
    StNameEntry& operator=(const StNameEntry&) = delete;

    std::vector<std::string> m_vAsked;
};

class GTrekpadFileTransportDlgTest : public FullSizeFixture
{
protected:
    void SetUp() override
    {
        FullSizeFixture::SetUp();
        AddControls(&m_Store);
        // The record has to be complete before Open, since Initialize reads the source, the folder
        // and the preset name from it.
        m_Record.m_pSource = m_pSource;
        m_sData = L"/" + ZIDITrekpadSource::ksTrekpadData + L"/";
        m_Record.m_sFolder = m_sData;
        ASSERT_TRUE(m_pFiles->MakeFolder(DataFolder()));
    }
    // Initializes the shared dialog. Tests that need several modes or a dialog after an ended one
    // make their own.
    void Open(int nMode)
    {
        m_Record.m_nMode = nMode;
        m_Dialog.Initialize(&m_Store, &m_Record);
    }
    GHeadlessControl& C(const char* pOutlet) { return *m_Store.Control(pOutlet); }
    // Sets the text and then reports the change as typing would. The report is what enables OK
    // again after an answer.
    void Type(const cppstring& sText)
    {
        C("mFileName").m_sText = sText;
        m_Dialog.OnFileName();
    }
    void Select(std::initializer_list<int32_t> rows)
    {
        // OnFile carries the selection into the name field; OnFileName then lets the OK button
        // follow the new name.
        C("mFiles").m_Rows = std::set<int32_t>(rows);
        m_Dialog.OnFile();
        m_Dialog.OnFileName();
    }
    std::vector<cppstring> Pieces() { return FolderItems(); }
    std::vector<cppstring> FolderItems()
    {
        std::vector<cppstring> v;
        for (const auto& item : C("mFolders").m_vItems)
            v.push_back(item.m_sTitle);
        return v;
    }

    // The store and the record are declared ahead of the dialog, which works on both through
    // pointers, so they are destroyed after it.
    GHeadlessControlStore m_Store;
    STrekpadFileTransport m_Record;
    GTrekpadFileTransportDlg m_Dialog;
    cppstring m_sData;
};

TEST(GTrekpadFileTransportRulesTest, FolderPiecesParentsAndOrder)
{
    using D = GTrekpadFileTransportDlg;
    // Each piece ends in a slash and the root comes first, so joining the pieces up to a chosen
    // one gives that folder's path.
    EXPECT_EQ(D::FolderPieces(L"/A/B/"), (std::vector<cppstring>{L"/", L"A/", L"B/"}));
    EXPECT_EQ(D::FolderPieces(L"/"), (std::vector<cppstring>{L"/"}));
    // A missing first slash, a doubled one and a missing last one all come out as the same pieces.
    EXPECT_EQ(D::FolderPieces(L"A//B"), (std::vector<cppstring>{L"/", L"A/", L"B/"}));
    EXPECT_EQ(D::ParentFolder(L"/A/B/"), L"/A/");
    EXPECT_EQ(D::ParentFolder(L"/A/"), L"/");
    // The root is its own parent, so going up from it stays there.
    EXPECT_EQ(D::ParentFolder(L"/"), L"/");
    // Folders go first, then each group is ordered by character code. That puts the capital B
    // before a, and a before the longer ab.
    std::vector<SFileFolderInfo> vListing{
        {L"B", 0x32}, {L"a", 0x32}, {L"C", 0x74}, {L"A", 0x74}, {L"ab", 0x32}};
    D::SortListing(&vListing);
    EXPECT_EQ(SFileFolderInfo::GetFileOrFolderNames(vListing, true, true),
              (std::vector<cppstring>{L"A", L"C", L"B", L"a", L"ab"}));
}

TEST_F(GTrekpadFileTransportDlgTest, TheDialogShowsItsModeAndTheFolderFoldersFirst)
{
    for (const char* pName : {"B", "a"})
        ASSERT_TRUE(m_pFiles->WriteFile(DataFolder() + pName, "x"));
    for (const char* pName : {"C", "A"})
        ASSERT_TRUE(m_pFiles->MakeFolder(DataFolder() + pName));
    // A preset name is enough to enable OK from the start, without any typing.
    m_Record.m_sFilePath = L"run";
    Open(STrekpadFileTransport::kModeSaveAs);
    EXPECT_EQ(m_Dialog.RowNames(), (std::vector<cppstring>{L"A", L"C", L"B", L"a"}));
    EXPECT_TRUE(C("mNewFolder").m_bHidden);
    EXPECT_EQ(C("mOKButton").m_sText, Text(L"IDSX_TP_FILE_SAVEAS"));
    EXPECT_NE(m_Store.m_sTitle.find(m_pSource->GetDescription(false)), cppstring::npos);
    EXPECT_FALSE(C("mFiles").m_bAllowsMultiple);
    EXPECT_TRUE(C("mFileName").IsEnabled());
    EXPECT_TRUE(C("mOKButton").IsEnabled());
    EXPECT_EQ(FolderItems(), (std::vector<cppstring>{L"/", ZIDITrekpadSource::ksTrekpadData + L"/"}));
    // The last piece, the current folder, is the one selected: index 1 of the two.
    EXPECT_EQ(C("mFolders").m_nSelected, 1);
    EXPECT_TRUE(C("mUp").IsEnabled());
}

TEST_F(GTrekpadFileTransportDlgTest, DeleteModeSelectsManyAndLocksTheName)
{
    Open(STrekpadFileTransport::kModeDelete);
    EXPECT_FALSE(m_Dialog.EndedWithOK().has_value());
    EXPECT_TRUE(C("mFiles").m_bAllowsMultiple);
    // The names to delete come from the table, so the field cannot be typed in, and OK waits for a
    // selection.
    EXPECT_FALSE(C("mFileName").IsEnabled());
    EXPECT_FALSE(C("mOKButton").IsEnabled());
    EXPECT_EQ(C("mOKButton").m_sText, Text(L"IDSX_TP_FILE_DELETE"));
}

TEST_F(GTrekpadFileTransportDlgTest, NavigationByPiecesAndUp)
{
    ASSERT_TRUE(m_pFiles->MakeFolder(DataFolder() + "A/B/C"));
    m_Record.m_sFolder = m_sData + L"A/B/C/";
    Open(STrekpadFileTransport::kModeOpen);
    // The root, the data folder, A, B and C make five pieces, so index 3 chosen below is B.
    ASSERT_EQ(FolderItems().size(), 5u);
    C("mFolders").m_nSelected = 3;
    m_Dialog.OnFolders();
    EXPECT_EQ(m_Record.m_sFolder, m_sData + L"A/B/");
    EXPECT_EQ(m_Dialog.RowNames(), (std::vector<cppstring>{L"C"}));
    m_Dialog.OnUp();
    EXPECT_EQ(m_Record.m_sFolder, m_sData + L"A/");
    C("mFolders").m_nSelected = 0;
    m_Dialog.OnFolders();
    EXPECT_EQ(m_Record.m_sFolder, L"/");
    EXPECT_FALSE(C("mUp").IsEnabled());
    EXPECT_EQ(m_Dialog.RowNames().front(), ZIDITrekpadSource::ksTrekpadData);
    // Up in the root changes nothing and leaves the dialog usable, even if the call comes with the
    // button disabled.
    m_Dialog.OnUp();
    EXPECT_EQ(m_Record.m_sFolder, L"/");
}

TEST_F(GTrekpadFileTransportDlgTest, ANameWithASlashIsAPathAndOtherwiseJoinsTheFolder)
{
    ASSERT_TRUE(m_pFiles->WriteFile(DataFolder() + "X/data.tmbl", "x"));
    m_Record.m_sFolder = m_sData + L"X/";
    Open(STrekpadFileTransport::kModeBrowse);
    Type(L"data.tmbl");
    EXPECT_TRUE(m_Dialog.OnOK());
    EXPECT_EQ(m_Record.m_sChosen, m_sData + L"X/data.tmbl");
    // OK stays disabled after an answer until the name changes.
    EXPECT_FALSE(C("mOKButton").IsEnabled());
    // A slash in the middle is enough to make it a path: it is used as typed and not joined to X,
    // which leaves it without a leading slash.
    Type(L"sub/data.tmbl");
    EXPECT_TRUE(C("mOKButton").IsEnabled());
    // The unit cannot list a relative folder; its file operations count that as trouble communicating,
    // so the dialog ends with Cancel and one message.
    StAlertRecorder alerts;
    EXPECT_FALSE(m_Dialog.OnOK());
    EXPECT_EQ(m_Record.m_sFilePath, L"sub/data.tmbl");
    EXPECT_EQ(alerts.m_vAlerts.size(), 1u);
    EXPECT_EQ(m_Dialog.EndedWithOK(), std::optional<bool>(false));
    // The trouble was provoked on purpose, so the flag is taken back before the fixture's
    // teardown.
    m_pSource->m_bTroubleCommunicating = false;
}

struct SSaveAsCase
{
    const char* pName;
    // Relative to the data folder and either empty or ending in a slash, because the parts are
    // simply joined.
    const wchar_t* pFolder;
    const wchar_t* pTyped;
    const wchar_t* pPath;
};

class GTrekpadSaveAsNameTest : public GTrekpadFileTransportDlgTest,
                               public ::testing::WithParamInterface<SSaveAsCase>
{
};

TEST_P(GTrekpadSaveAsNameTest, ANameWithoutAnyDotGetsTheExtension)
{
    const SSaveAsCase& c = GetParam();
    // Made for each case, though just the one with a dot in its folder goes there.
    ASSERT_TRUE(m_pFiles->MakeFolder(DataFolder() + "a.b"));
    m_Record.m_sFolder = m_sData + c.pFolder;
    Open(STrekpadFileTransport::kModeSaveAs);
    Type(c.pTyped);
    EXPECT_TRUE(m_Dialog.OnOK());
    // The dot is looked for in the whole path. In "a.b/" the name "run1" therefore stays as it is,
    // while the same name in the data folder becomes "run1.tmbl".
    EXPECT_EQ(m_Record.m_sFilePath, m_sData + c.pFolder + c.pPath);
}

INSTANTIATE_TEST_SUITE_P(Cases, GTrekpadSaveAsNameTest,
                         ::testing::Values(SSaveAsCase{"Bare", L"", L"run1", L"run1.tmbl"},
                                           SSaveAsCase{"EndsInADot", L"", L"run1.", L"run1."},
                                           SSaveAsCase{"OwnExtension", L"", L"run1.txt", L"run1.txt"},
                                           SSaveAsCase{"DotInTheFolder", L"a.b/", L"run1", L"run1"}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(GTrekpadFileTransportDlgTest, SavingOverAFileAsksAndAFileThatMayNotBeWrittenIsRefused)
{
    ASSERT_TRUE(m_pFiles->WriteFile(DataFolder() + "run.tmbl", "x"));
    ASSERT_TRUE(m_pFiles->WriteFile(DataFolder() + "locked.tmbl", "x"));
    // With these attributes the file may not be written, so it is refused without offering to
    // replace it.
    m_pFiles->SetAttributes(DataFolder() + "locked.tmbl", 0x12);
    Open(STrekpadFileTransport::kModeSaveAs);
    // Answer 0 replaces the file and OK succeeds; answer 1 keeps it and the dialog stays open.
    for (const int nAnswer : {0, 1})
    {
        StAlertRecorder alerts(nAnswer);
        // The extension is added before the check for an existing file, so "run" already meets
        // run.tmbl and raises the question.
        Type(L"run");
        EXPECT_EQ(m_Dialog.OnOK(), nAnswer == 0);
        ASSERT_EQ(alerts.m_vAlerts.size(), 1u);
    }
    StAlertRecorder alerts;
    Type(L"locked");
    EXPECT_FALSE(m_Dialog.OnOK());
    ASSERT_EQ(alerts.m_vAlerts.size(), 1u);
    // The refusal names the file with the extension added, not the text typed.
    EXPECT_NE((alerts.m_vAlerts[0].m_sMessage + alerts.m_vAlerts[0].m_sInformation).find(L"locked.tmbl"),
              cppstring::npos);
}

TEST_F(GTrekpadFileTransportDlgTest, OKOnABrowsableFolderEntersItInEveryMode)
{
    ASSERT_TRUE(m_pFiles->MakeFolder(DataFolder() + "Runs"));
    ASSERT_TRUE(m_pFiles->MakeFolder(DataFolder() + "Closed"));
    // With these attributes the folder exists but may not be browsed.
    m_pFiles->SetAttributes(DataFolder() + "Closed", 0x34);
    for (const int nMode : {0, 1, 2, 3, 4})
    {
        // The record is shared by all rounds, so the folder entered and the paths listed by the
        // round before are cleared first.
        m_Record.m_sFolder = m_sData;
        m_Record.m_vPaths.clear();
        GTrekpadFileTransportDlg dialog;
        m_Record.m_nMode = nMode;
        dialog.Initialize(&m_Store, &m_Record);
        // Written straight into the control, since the field is disabled in delete mode and OK
        // reads its text in each mode.
        C("mFileName").m_sText = L"Runs";
        EXPECT_FALSE(dialog.OnOK()) << nMode;
        EXPECT_EQ(m_Record.m_sFolder, m_sData + L"Runs/") << nMode;
        // In delete mode too the folder is entered and not put on the list of files to delete.
        EXPECT_TRUE(m_Record.m_vPaths.empty()) << nMode;
        // Back to the data folder, because OK on Runs has just moved the record into it.
        m_Record.m_sFolder = m_sData;
        StAlertRecorder alerts;
        C("mFileName").m_sText = L"Closed";
        EXPECT_FALSE(dialog.OnOK()) << nMode;
        EXPECT_EQ(m_Record.m_sFolder, m_sData) << nMode;
        EXPECT_EQ(alerts.m_vAlerts.size(), 1u) << nMode;
    }
}

TEST_F(GTrekpadFileTransportDlgTest, OpenAndImportNeedAReadableFileAndSetTheLocalCopy)
{
    ASSERT_TRUE(m_pFiles->WriteFile(DataFolder() + "run.tmbl", "x"));
    ASSERT_TRUE(m_pFiles->WriteFile(DataFolder() + "secret.tmbl", "x"));
    // With these attributes the file may not be read.
    m_pFiles->SetAttributes(DataFolder() + "secret.tmbl", 0x22);
    for (const int nMode : {STrekpadFileTransport::kModeOpen, STrekpadFileTransport::kModeImport})
    {
        GTrekpadFileTransportDlg dialog;
        m_Record.m_nMode = nMode;
        dialog.Initialize(&m_Store, &m_Record);
        C("mFileName").m_sText = L"run.tmbl";
        EXPECT_TRUE(dialog.OnOK());
        // The local copy is named after the unit and the command, not after the file chosen, so
        // the two commands do not share a copy.
        EXPECT_EQ(m_Record.m_LocalFile.GetFilePath(),
                  GUtils::OSGetApplicationTemporaryFolder() + m_pSource->GetDescription(true) +
                      (nMode == STrekpadFileTransport::kModeOpen ? L"Open" : L"Import"));
        StAlertRecorder alerts;
        // The same dialog is asked again after its success, so the refusal comes from the second
        // file alone.
        C("mFileName").m_sText = L"secret.tmbl";
        EXPECT_FALSE(dialog.OnOK());
        EXPECT_EQ(alerts.m_vAlerts.size(), 1u);
    }
}

TEST_F(GTrekpadFileTransportDlgTest, TheDeleteListHoldsTheSelectedFilesOnceAndNoFolders)
{
    for (const char* pName : {"a.tmbl", "c.tmbl"})
        ASSERT_TRUE(m_pFiles->WriteFile(DataFolder() + pName, "x"));
    ASSERT_TRUE(m_pFiles->MakeFolder(DataFolder() + "B"));
    Open(STrekpadFileTransport::kModeDelete);
    // The folder sorts ahead of the files, so row 0 is B and rows 1 and 2 are the files.
    ASSERT_EQ(m_Dialog.RowNames(), (std::vector<cppstring>{L"B", L"a.tmbl", L"c.tmbl"}));
    // Rows a.tmbl, B and c.tmbl selected, the first named in the field.
    C("mFiles").m_Rows = {1, 0, 2};
    // The field repeats a file that is selected as well, and it must not be listed twice.
    C("mFileName").m_sText = L"a.tmbl";
    EXPECT_TRUE(m_Dialog.OnOK());
    EXPECT_EQ(m_Record.m_vPaths, (std::vector<cppstring>{m_sData + L"a.tmbl", m_sData + L"c.tmbl"}));
}

TEST_F(GTrekpadFileTransportDlgTest, DeletingAFileThatIsGoneEndsWithAnEmptyList)
{
    ASSERT_TRUE(m_pFiles->WriteFile(DataFolder() + "a.tmbl", "x"));
    Open(STrekpadFileTransport::kModeDelete);
    Select({0});
    EXPECT_EQ(C("mFileName").m_sText, L"a.tmbl");
    EXPECT_TRUE(C("mOKButton").IsEnabled());
    // Removed behind the dialog's back, so its table still shows the file when OK is pressed.
    ASSERT_TRUE(std::filesystem::remove(m_pFiles->HostPath(DataFolder() + "a.tmbl")));
    // With nothing left to delete, OK still succeeds and hands the command an empty list.
    EXPECT_TRUE(m_Dialog.OnOK());
    EXPECT_TRUE(m_Record.m_vPaths.empty());
    // Clearing the selection empties the name and disables OK, so an earlier file cannot be
    // deleted by accident.
    Select({});
    EXPECT_EQ(C("mFileName").m_sText, L"");
    EXPECT_FALSE(C("mOKButton").IsEnabled());
}

TEST_F(GTrekpadFileTransportDlgTest, AFolderThatCannotBeListedEndsTheDialogWithCancel)
{
    StAlertRecorder alerts;
    m_Record.m_sFolder = m_sData + L"Missing/";
    Open(STrekpadFileTransport::kModeOpen);
    // Initialize itself ends the dialog here, so a caller has to look at this answer before using
    // the dialog.
    EXPECT_EQ(m_Dialog.EndedWithOK(), std::optional<bool>(false));
    EXPECT_TRUE(m_Store.m_bHidden);
    EXPECT_EQ(alerts.m_vAlerts.size(), 1u);
}

// A failed call makes the source post its own deletion: the dialog finds it gone or in trouble before its
// next call, ends with Cancel and a message, and never touches it again.
TEST_F(GTrekpadFileTransportDlgTest, ASourceLostUnderTheDialogEndsItWithCancel)
{
    ASSERT_TRUE(m_pFiles->WriteFile(DataFolder() + "run.tmbl", "x"));
    // The first round leaves the source in place but in trouble; the second destroys it, so it has
    // to come last.
    for (const bool bDeleted : {false, true})
    {
        // Each round needs its own record, because the dialog clears the source pointer in it when
        // it ends.
        STrekpadFileTransport record;
        record.m_pSource = m_pSource;
        record.m_sFolder = m_sData;
        GHeadlessControlStore store;
        AddControls(&store);
        GTrekpadFileTransportDlg dialog;
        dialog.Initialize(&store, &record);
        ASSERT_FALSE(dialog.EndedWithOK().has_value());
        StAlertRecorder alerts;
        // A call that fails as trouble communicating.
        m_pFiles->SetLockHeldElsewhere(true);
        store.Control("mFileName")->m_sText = L"run.tmbl";
        EXPECT_FALSE(dialog.OnOK());
        // Released before the later calls, so those would get through if the dialog still made
        // them.
        m_pFiles->SetLockHeldElsewhere(false);
        if (bDeleted)
        {
            Manager()->DestroyAllRUDSources();
            // The pointer is cleared at once, because the manager has destroyed the object behind
            // it.
            m_pSource = nullptr;
        }
        // Late clicks on a dialog that has ended must do nothing: no call to the source and no
        // second message.
        dialog.OnUp();
        dialog.OnFileDoubleClick();
        EXPECT_EQ(dialog.EndedWithOK(), std::optional<bool>(false)) << bDeleted;
        EXPECT_TRUE(store.m_bHidden);
        EXPECT_EQ(record.m_pSource, nullptr);
        EXPECT_EQ(alerts.m_vAlerts.size(), 1u) << bDeleted;
        if (!bDeleted)
            m_pSource->m_bTroubleCommunicating = false;
    }
}

TEST_F(GTrekpadFileTransportDlgTest, NewFolderAsksForANameMakesItOnTheUnitAndListsIt)
{
    ASSERT_TRUE(m_pFiles->WriteFile(DataFolder() + "b.tmbl", "x"));
    Open(STrekpadFileTransport::kModeSaveAs);
    EXPECT_TRUE(C("mNewFolder").m_bHidden);
    const std::string sTitle = GTextUtils::ConvertUTF16WideStringToUTF8String(Text(L"IDSX_NEW_FOLDER_TITLE"));
    {
        StNameEntry entry(cppstring(L"Run 2"));
        StAlertRecorder alerts;
        m_Dialog.OnNewFolder();
        // Nothing follows the bar, so the entry dialog opens with an empty name.
        EXPECT_EQ(entry.m_vAsked, (std::vector<std::string>{"SimpleEdit " + sTitle + "|"}));
        EXPECT_TRUE(alerts.m_vAlerts.empty());
    }
    EXPECT_TRUE(std::filesystem::is_directory(m_pFiles->HostPath(DataFolder() + "Run 2")));
    // The new folder shows up without the dialog being reopened, and ahead of the file.
    EXPECT_EQ(m_Dialog.RowNames(), (std::vector<cppstring>{L"Run 2", L"b.tmbl"}));
    EXPECT_EQ(m_Record.m_sFolder, m_sData) << "the dialog stays in its folder";
    EXPECT_EQ(m_Dialog.EndedWithOK(), std::nullopt);

    // Cancel makes nothing.
    m_pFiles->ClearCommands();
    {
        StNameEntry entry(std::nullopt);
        m_Dialog.OnNewFolder();
        EXPECT_EQ(entry.m_vAsked.size(), 1u);
    }
    // Checked on the commands sent to the unit, so a folder made and removed again would be
    // noticed too.
    EXPECT_EQ(CountOf(P::kCmdCreateFolder), 0u);
    EXPECT_EQ(m_Dialog.RowNames(), (std::vector<cppstring>{L"Run 2", L"b.tmbl"}));
}

TEST_F(GTrekpadFileTransportDlgTest, NewFolderRefusesNamesThatWouldNotMakeOneFolderHere)
{
    Open(STrekpadFileTransport::kModeOpen);
    for (const wchar_t* pName : {L"", L".", L"..", L"../System", L"a/b", L"/"})
    {
        m_pFiles->ClearCommands();
        // The braces matter: with round ones the line would declare a function taking a cppstring
        // called pName, and no handler would be installed.
        StNameEntry entry{cppstring(pName)};
        StAlertRecorder alerts;
        m_Dialog.OnNewFolder();
        ASSERT_EQ(alerts.m_vAlerts.size(), 1u) << pName;
        EXPECT_NE(alerts.m_vAlerts[0].m_sMessage.find(L"folder"), cppstring::npos) << pName;
        // The names are refused before anything is sent, so the unit does not get to interpret
        // "..".
        EXPECT_EQ(CountOf(P::kCmdCreateFolder), 0u) << pName;
        EXPECT_EQ(m_Dialog.EndedWithOK(), std::nullopt) << pName;
    }
    EXPECT_TRUE(m_Dialog.RowNames().empty());
    for (const wchar_t* pName : {L"", L".", L"..", L"a/b"})
        EXPECT_FALSE(GTrekpadFileTransportDlg::IsNewFolderName(pName)) << pName;
    // Just the exact names "." and ".." are special; three dots, or a dot at either end of a name,
    // make an ordinary folder.
    for (const wchar_t* pName : {L"...", L".a", L"a.", L"Run 2"})
        EXPECT_TRUE(GTrekpadFileTransportDlg::IsNewFolderName(pName)) << pName;
}

TEST_F(GTrekpadFileTransportDlgTest, ARefusedNewFolderEndsTheDialogThroughTheSourcesTrouble)
{
    Open(STrekpadFileTransport::kModeOpen);
    // The fault hits the create command alone and is set after Open, so the dialog could list its
    // folder first.
    m_pFiles->SetFault(GSimulatedHandheldFiles::kFaultFailCommand, P::kCmdCreateFolder);
    {
        StNameEntry entry(cppstring(L"New"));
        StAlertRecorder alerts;
        m_Dialog.OnNewFolder();
        EXPECT_EQ(alerts.m_vAlerts.size(), 1u);
    }
    m_pFiles->SetFault(GSimulatedHandheldFiles::kFaultNone);
    EXPECT_FALSE(m_pFiles->Exists(DataFolder() + "New"));
    // A command that the unit fails counts as trouble with the source, so the dialog gives up,
    // unlike for a name it refuses itself.
    EXPECT_EQ(m_Dialog.EndedWithOK(), std::optional<bool>(false));
    m_pSource->m_bTroubleCommunicating = false;
}

TEST_F(GTrekpadFileTransportDlgTest, ANewFolderTheUnitCannotTakeIsToldAndTheDialogStaysOpen)
{
    Open(STrekpadFileTransport::kModeOpen);
    // Longer than the unit's path field: refused before anything is sent, with no trouble.
    const cppstring sLong(P::kPathBytes, L'n');
    m_pFiles->ClearCommands();
    {
        StNameEntry entry(sLong);
        StAlertRecorder alerts;
        m_Dialog.OnNewFolder();
        ASSERT_EQ(alerts.m_vAlerts.size(), 1u);
        // The message carries the whole path, since it is the folder and the name together that
        // exceed the field.
        EXPECT_NE((alerts.m_vAlerts[0].m_sMessage + alerts.m_vAlerts[0].m_sInformation).find(m_sData + sLong),
                  cppstring::npos);
    }
    EXPECT_EQ(CountOf(P::kCmdCreateFolder), 0u);
    // The refusal happened on this side, so the source keeps working and the user can enter a
    // shorter name.
    EXPECT_FALSE(m_pSource->m_bTroubleCommunicating.load());
    EXPECT_EQ(m_Dialog.EndedWithOK(), std::nullopt);
    EXPECT_TRUE(m_Dialog.RowNames().empty());
}
} // namespace
