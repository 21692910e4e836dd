// The handheld's file-transfer dialog and terminal through their dialog functions, played by the modal
// driver on their windows, with a simulated full-size unit.
#include "Dialogs/Framework/GDialogs.h"
#include "Handheld/FullSizeFixture.h"
#include "Handheld/STrekpadFileTransport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace TrekpadDialogsDriver
{
// Plays the file-transfer dialog and the terminal by queuing steps and then calling the dialog
// function, which runs them in its window. The step type and the driver's functions are declared
// again here by hand, so they must match the driver's definitions, with the members in the same
// order. The helpers Type, Press, Read and ReturnIn turn the driver's kind numbers into names.
// Results are read back from the driver after the dialog has closed.
struct SStep
{
    // The driver tests for 0, 1 and 2 and treats any other value as Return.
    int m_nKind;
    std::string m_sOutlet;
    // Used by kind 0 only; the other helpers leave it empty.
    std::string m_sText;
};
bool OpenDisplay();
// Clears the results of the previous run, so WindowShown, Missing and Shown describe the latest
// queue only.
void WhenNextModalWindowShows(const std::vector<SStep>& vSteps);
bool WindowShown();
std::vector<std::string> Missing();
// Returns a copy, so looking up an outlet with [] cannot change the driver's record; an outlet
// that was not read gives an empty string.
std::map<std::string, std::string> Shown();
} // namespace TrekpadDialogsDriver

namespace
{
namespace D = TrekpadDialogsDriver;

D::SStep Type(const char* pOutlet, const char* pText)
{
    return {0, pOutlet, pText};
}
D::SStep Press(const char* pOutlet)
{
    return {1, pOutlet, {}};
}
D::SStep Read(const char* pOutlet)
{
    return {2, pOutlet, {}};
}
D::SStep ReturnIn(const char* pOutlet)
{
    return {3, pOutlet, {}};
}

class MCTrekpadDialogsTest : public FullSizeFixture
{
protected:
    void SetUp() override
    {
        FullSizeFixture::SetUp();
        if (!D::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    }
};

TEST_F(MCTrekpadDialogsTest, TheFileTransferDialogChoosesTheTypedNameOnOKAndNothingOnCancel)
{
    ASSERT_TRUE(m_pFiles->WriteFile(DataFolder() + "X/data.tmbl", "x"));
    // Ends in a slash, so the expected choice is simply this folder followed by the typed name.
    const cppstring sFolder = L"/" + ZIDITrekpadSource::ksTrekpadData + L"/X/";
    const struct
    {
        const char* m_pButton;
        bool m_bOK;
        cppstring m_sChosen;
    } kCases[] = {{"mOKButton", true, sFolder + L"data.tmbl"}, {"mCancelButton", false, cppstring()}};
    for (const auto& c : kCases)
    {
        // A new record for each case, so the name chosen with OK cannot carry over into the Cancel
        // case.
        STrekpadFileTransport record;
        record.m_nMode = STrekpadFileTransport::kModeBrowse;
        record.m_pSource = m_pSource;
        record.m_sFolder = sFolder;
        D::WhenNextModalWindowShows({Read("mFolders"), Type("mFileName", "data.tmbl"), Press(c.m_pButton)});
        EXPECT_EQ(GDialogs::OSTrekpadFileTransportDialog(&record), c.m_bOK) << c.m_pButton;
        EXPECT_TRUE(D::WindowShown());
        EXPECT_TRUE(D::Missing().empty()) << c.m_pButton;
        EXPECT_EQ(D::Shown()["mFolders"], "X/") << c.m_pButton;
        EXPECT_EQ(record.m_sChosen, c.m_sChosen) << c.m_pButton;
    }
}

TEST_F(MCTrekpadDialogsTest, TheTerminalRunsATypedCommandLineAndClosesWithOK)
{
    std::vector<std::string> vArguments;
    // Stands in for ls on the simulated unit and keeps the arguments it was given.
    m_pFiles->AddProgram("/bin/ls",
                         [&vArguments](const std::vector<std::string>& vGiven, std::string* pOutput)
                         {
                             vArguments = vGiven;
                             *pOutput = "a\nb\n";
                             return 0;
                         });
    // Sent by its button, or by Return in the command line, which leaves the terminal open for OK.
    for (const D::SStep& send : {Press("mSendCommandButton"), ReturnIn("mCommandEditField")})
    {
        // Without this the second pass could succeed on the arguments left by the first.
        vArguments.clear();
        D::WhenNextModalWindowShows({Read("mSendCommandButton"), Type("mCommandEditField", "ls -l /tmp"),
                                     send, Read("mFileCopyStatusText"), Press("mOKButton")});
        EXPECT_TRUE(GDialogs::OSTPTerminal(m_pSource)) << send.m_sOutlet;
        EXPECT_TRUE(D::WindowShown());
        EXPECT_TRUE(D::Missing().empty());
        // The program's name is not among the arguments: "ls -l /tmp" arrives as "-l" and "/tmp".
        EXPECT_EQ(vArguments, (std::vector<std::string>{"-l", "/tmp"})) << send.m_sOutlet;
    }
}
} // namespace
