// The handheld terminal's logic on headless controls: command lines run on the simulated unit, and single
// files copied both ways between a temporary folder and the unit's file system.
#include "Handheld/GTPTerminalDlg.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "FullSizeFixture.h"
#include "Handheld/GTrekpadFileTransportDlg.h"
#include "Handheld/STrekpadFileTransport.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Support/Base/BaseTest.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace
{
// Looks up the text by its key, so the expectations follow the resources when their wording
// changes.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Sets up the dialog on a store of headless controls, with a folder on the computer and a program
// on the unit. Tests write a control's text and then call the dialog's handler themselves, because
// setting m_sText notifies nobody.
class GTPTerminalDlgTest : public FullSizeFixture
{
protected:
    void SetUp() override
    {
        FullSizeFixture::SetUp();
        m_sFolder = MakeTemporaryFolder("terminal");
        ASSERT_FALSE(m_sFolder.empty());
        // The dialog's controls must all be in the store before Initialize gets it at the end of
        // the set-up.
        for (const char* pOutlet : {"mCommandEditField", "mCommandResultEditField",
                                    "mFileCopyComputerPathEditField", "mFileCopyTrekpadPathEditField"})
            m_Store.Add(pOutlet, EControlKind::kTextField);
        m_Store.Add("mFileCopyStatusText", EControlKind::kLabel);
        for (const char* pOutlet :
             {"mSendCommandButton", "mFileCopyBrowseComputerButton", "mFileCopyBrowseTrekpadButton",
              "mFileCopyToComputerButton", "mFileCopyToTrekpadButton"})
            m_Store.Add(pOutlet, EControlKind::kPushButton);
        // The command line says just ls, and the unit finds this program under /bin. It records
        // the arguments, so an empty m_vArguments means that it did not run or was given none.
        m_pFiles->AddProgram("/bin/ls",
                             [this](const std::vector<std::string>& vArguments, std::string* pOutput)
                             {
                                 m_vArguments = vArguments;
                                 *pOutput = "a\nb\n";
                                 // Read at every run, so a test can change the status between two
                                 // commands.
                                 return m_nStatus;
                             });
        m_Dialog.Initialize(&m_Store, m_pSource);
    }
    void TearDown() override
    {
        // The overload with an error code does not throw for a file-system error, so the fixture's
        // own TearDown is still reached.
        std::error_code error;
        std::filesystem::remove_all(m_sFolder, error);
        FullSizeFixture::TearDown();
    }
    // Dereferences the result at once, so the outlet must be one that SetUp added.
    GHeadlessControl& C(const char* pOutlet) { return *m_Store.Control(pOutlet); }
    // Each text is followed by its edit handler, as the buttons depend on both paths. Their state
    // is meaningful after the second handler has run.
    void Paths(const std::string& sComputer, const std::string& sUnit)
    {
        C("mFileCopyComputerPathEditField").m_sText = Wide(sComputer);
        m_Dialog.OnComputerEdit();
        C("mFileCopyTrekpadPathEditField").m_sText = Wide(sUnit);
        m_Dialog.OnTrekpadEdit();
    }
    // Read in binary, so the bytes are compared as they are. A file that is missing gives an empty
    // string, the same as an empty file.
    static std::string Read(const std::string& sPath)
    {
        std::ifstream in(sPath, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    std::string m_sFolder;
    // Declared before the dialog and so destroyed after it, because the dialog is given a pointer
    // to this store.
    GHeadlessControlStore m_Store;
    GTPTerminalDlg m_Dialog;
    std::vector<std::string> m_vArguments;
    int32_t m_nStatus = 0;
};

// The first blank ends the program's name even at the very start, so " ls" has an empty program
// and ls as its argument. Further blanks produce no empty arguments: "echo  a  " gives just a.
TEST(GTPTerminalSplitTest, TheProgramEndsAtTheFirstBlank)
{
    struct
    {
        const wchar_t* pLine;
        const wchar_t* pProgram;
        std::vector<cppstring> vArguments;
    } cases[] = {
        {L"ls -l /tmp", L"ls", {L"-l", L"/tmp"}}, {L"ls", L"ls", {}}, {L" ls", L"", {L"ls"}}, {L"", L"", {}},
        {L"echo  a  ", L"echo", {L"a"}},
    };
    for (const auto& c : cases)
    {
        // Both results start out filled, so a call that adds to them or leaves them alone fails.
        cppstring sProgram = L"x";
        std::vector<cppstring> vArguments{L"x"};
        GTPTerminalDlg::SplitCommandLine(c.pLine, &sProgram, &vArguments);
        EXPECT_EQ(sProgram, c.pProgram) << c.pLine;
        EXPECT_EQ(vArguments, c.vArguments) << c.pLine;
    }
}

TEST_F(GTPTerminalDlgTest, StartsWithItsButtonsDisabled)
{
    for (const char* pOutlet :
         {"mSendCommandButton", "mFileCopyToComputerButton", "mFileCopyToTrekpadButton"})
        EXPECT_FALSE(C(pOutlet).IsEnabled()) << pOutlet;
    C("mCommandEditField").m_sText = L"ls";
    // The button follows the edit handler, not the text by itself.
    m_Dialog.OnCommandEdit();
    EXPECT_TRUE(C("mSendCommandButton").IsEnabled());
}

TEST_F(GTPTerminalDlgTest, ACommandLineRunsWithItsArgumentsAndShowsItsOutputAndStatus)
{
    C("mCommandEditField").m_sText = L"ls -l /tmp";
    // An old status text must be gone after a command has run.
    C("mFileCopyStatusText").m_sText = L"old";
    m_Dialog.OnSendCommand();
    EXPECT_EQ(m_vArguments, (std::vector<std::string>{"-l", "/tmp"}));
    EXPECT_EQ(C("mCommandResultEditField").m_sText,
              cppstring(L"a") + kOSEditControlNewLine + L"b" + kOSEditControlNewLine);
    EXPECT_EQ(C("mFileCopyStatusText").m_sText, L"");
    // With a status other than zero the output is kept and the error text comes after it.
    m_nStatus = 2;
    m_Dialog.OnSendCommand();
    const cppstring sError = GTextUtils::StringReplace(Text(L"IDSX_TPEXECUTE_CMD_ERROR"),
                                                       Text(L"IDSX_TPEXECUTE_CMD_ERROR_SUB"), L"2");
    EXPECT_EQ(C("mCommandResultEditField").m_sText, L"a\nb\n" + sError);
    // Makes sure the status really got into the message. If the placeholder were not found in the
    // text, the expected string would lack the number and the comparison above could still pass.
    EXPECT_NE(sError.find(L'2'), cppstring::npos);
    // A program the unit does not have.
    C("mCommandEditField").m_sText = L"nothing-here";
    m_Dialog.OnSendCommand();
    EXPECT_EQ(C("mCommandResultEditField").m_sText, Text(L"IDSX_TPEXECUTE_RETURNED_FALSE"));
    // A program that cannot be run is an ordinary answer, not trouble with the connection, so the
    // source must stay usable.
    EXPECT_FALSE(m_pSource->m_bTroubleCommunicating.load());
    // A line beginning with a blank runs nothing and empties the output.
    m_pFiles->ClearCommands();
    C("mCommandEditField").m_sText = L" ls";
    m_Dialog.OnSendCommand();
    EXPECT_EQ(C("mCommandResultEditField").m_sText, L"");
    EXPECT_TRUE(m_pFiles->Commands().empty());
}

// A copy needs a file on one side and an existing folder on the other. Folder and unit file enable
// the copy to the computer, file and unit folder the copy to the unit. Two files, two folders or a
// missing computer path enable neither.
TEST_F(GTPTerminalDlgTest, TheCopyButtonsFollowWhatThePathsName)
{
    ASSERT_TRUE(m_pFiles->WriteFile("/A/f.txt", "unit"));
    const std::string sFile = m_sFolder + "f.txt";
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // dialog looks at it.
    std::ofstream(sFile) << "computer";
    struct
    {
        std::string sComputer;
        std::string sUnit;
        bool bToComputer;
        bool bToUnit;
    } cases[] = {
        {m_sFolder, "/A/f.txt", true, false},        {sFile, "/A", false, true},
        {sFile, "/A/f.txt", false, false},           {m_sFolder, "/A", false, false},
        {m_sFolder + "missing", "/A", false, false},
    };
    for (const auto& c : cases)
    {
        Paths(c.sComputer, c.sUnit);
        EXPECT_EQ(C("mFileCopyToComputerButton").IsEnabled(), c.bToComputer) << c.sComputer << " " << c.sUnit;
        EXPECT_EQ(C("mFileCopyToTrekpadButton").IsEnabled(), c.bToUnit) << c.sComputer << " " << c.sUnit;
    }
}

TEST_F(GTPTerminalDlgTest, ACopyToTheUnitGoesIntoTheFolderUnderTheFilesName)
{
    const std::string sFile = m_sFolder + "f.txt";
    std::ofstream(sFile) << "computer";
    ASSERT_TRUE(m_pFiles->MakeFolder("/A"));
    // With or without the closing slash, the folder must lead to the same /A/f.txt.
    for (const char* pUnit : {"/A", "/A/"})
    {
        Paths(sFile, pUnit);
        ASSERT_TRUE(C("mFileCopyToTrekpadButton").IsEnabled()) << pUnit;
        m_Dialog.OnCopyToTrekpad();
        std::string sBytes;
        ASSERT_TRUE(m_pFiles->ReadFile("/A/f.txt", &sBytes)) << pUnit;
        EXPECT_EQ(sBytes, "computer");
        // After a copy the button is off although no path was edited; Paths() in the next round
        // brings it back.
        EXPECT_FALSE(C("mFileCopyToTrekpadButton").IsEnabled());
        EXPECT_EQ(C("mFileCopyStatusText").m_sText, Text(L"IDSX_TP_FILE_COPIED_OK"));
        // Removes the copy through its place on the host, so the second round cannot pass on the
        // file left by the first.
        ASSERT_TRUE(std::filesystem::remove(m_pFiles->HostPath("/A/f.txt")));
    }
}

TEST_F(GTPTerminalDlgTest, ACopyToTheComputerAsksBeforeReplacingAFile)
{
    ASSERT_TRUE(m_pFiles->WriteFile("/A/f.txt", "unit"));
    const std::string sTarget = m_sFolder + "f.txt";
    // m_sFolder ends in a slash. It is cut off here, so the dialog has to put the separator before
    // the file's name itself.
    Paths(m_sFolder.substr(0, m_sFolder.size() - 1), "/A/f.txt");
    m_Dialog.OnCopyToComputer();
    EXPECT_EQ(Read(sTarget), "unit");
    struct stat info = {};
    ASSERT_EQ(stat(sTarget.c_str(), &info), 0);
    // The mask drops the file type from st_mode. What is left must be read and write for the owner
    // and read for everyone else.
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    EXPECT_EQ(C("mFileCopyStatusText").m_sText, Text(L"IDSX_TP_FILE_COPIED_OK"));

    // The file is there now: No keeps it as it was, Yes replaces it.
    std::ofstream(sTarget) << "mine";
    // No is answer 1 and comes first, as it leaves "mine" in place for the second round. In the
    // other order the file would already hold "unit" when No is tried.
    for (const int nAnswer : {1, 0})
    {
        // A new recorder in each round, so one alert is expected both times.
        StAlertRecorder alerts(nAnswer);
        Paths(m_sFolder, "/A/f.txt");
        m_Dialog.OnCopyToComputer();
        ASSERT_EQ(alerts.m_vAlerts.size(), 1u);
        EXPECT_NE((alerts.m_vAlerts[0].m_sMessage + alerts.m_vAlerts[0].m_sInformation).find(Wide(sTarget)),
                  cppstring::npos);
        EXPECT_EQ(Read(sTarget), nAnswer == 1 ? "mine" : "unit");
    }
}

TEST_F(GTPTerminalDlgTest, BrowsingFillsThePathsAndLeavesTheBrowseFolder)
{
    const std::string sFile = m_sFolder + "f.txt";
    std::ofstream(sFile) << "computer";
    ASSERT_TRUE(m_pFiles->WriteFile(DataFolder() + "r.tmbl", "unit"));
    GPanelResponder::SetPanelHandler([&](const SPanelRequest&)
                                     { return std::optional<cppstring>(Wide(sFile)); });
    m_Dialog.OnBrowseComputer();
    // The handler is global and refers to locals of this test, so it is removed as soon as the
    // call is over. The same goes for the modal handler below.
    GPanelResponder::SetPanelHandler(nullptr);
    EXPECT_EQ(C("mFileCopyComputerPathEditField").m_sText, Wide(sFile));

    const cppstring sBrowse = m_pSource->m_sBrowseFolder;
    std::vector<std::string> vDialogs;
    // Stands in for showing the file dialog: it builds a real one on its own store around the
    // record from the request, types a name and presses OK. The result 1 tells the terminal that
    // the user accepted.
    GDialogResponder::SetModalDialogHandler(
        [&](const SModalDialogRequest& request)
        {
            vDialogs.push_back(request.m_sNibName);
            auto* pRecord = static_cast<STrekpadFileTransport*>(request.m_pRecord);
            EXPECT_EQ(pRecord->m_nMode, STrekpadFileTransport::kModeBrowse);
            GHeadlessControlStore store;
            for (const char* pOutlet : {"mFolders", "mUp", "mNewFolder", "mOKButton"})
                store.Add(pOutlet, EControlKind::kPushButton);
            store.Add("mFolders", EControlKind::kPopUpButton);
            store.Add("mFiles", EControlKind::kTable);
            store.Add("mFileName", EControlKind::kTextField);
            GTrekpadFileTransportDlg dialog;
            dialog.Initialize(&store, pRecord);
            store.Control("mFileName")->m_sText = L"r.tmbl";
            return dialog.OnOK() ? 1L : 0L;
        });
    m_Dialog.OnBrowseTrekpad();
    GDialogResponder::SetModalDialogHandler(nullptr);
    EXPECT_EQ(vDialogs, (std::vector<std::string>{"TrekpadFileTransportDlg"}));
    EXPECT_EQ(C("mFileCopyTrekpadPathEditField").m_sText, sBrowse + L"r.tmbl");
    // Browsing must leave the source's remembered folder as it was before the dialog opened.
    EXPECT_EQ(m_pSource->m_sBrowseFolder, sBrowse);
}

TEST_F(GTPTerminalDlgTest, ASourceLostUnderTheTerminalEndsItWithCancel)
{
    StAlertRecorder alerts;
    // The flag is raised by hand, so the command meets a source already in trouble without any
    // exchange failing.
    m_pSource->m_bTroubleCommunicating = true;
    C("mCommandEditField").m_sText = L"ls";
    m_Dialog.OnSendCommand();
    // The value is optional: empty while the dialog is open, false once it has ended with Cancel.
    EXPECT_EQ(m_Dialog.EndedWithOK(), std::optional<bool>(false));
    EXPECT_TRUE(m_Store.m_bHidden);
    EXPECT_EQ(alerts.m_vAlerts.size(), 1u);
    EXPECT_TRUE(m_vArguments.empty());
    // The flag is lowered before the sources are destroyed, so the calls below meet a source that
    // is gone, not one in trouble. They must add no second alert, and m_pSource must not be used
    // from here on.
    m_pSource->m_bTroubleCommunicating = false;
    Manager()->DestroyAllRUDSources();
    m_Dialog.OnCopyToComputer();
    m_Dialog.OnBrowseTrekpad();
    EXPECT_EQ(alerts.m_vAlerts.size(), 1u);
}
} // namespace
