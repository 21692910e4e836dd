/*
 * Drives the real GTK file chooser through the GFileRef panel calls, on files in a temporary
 * folder. The fixture makes GGtkFilePanel::Run the panel handler and builds a small tree to choose
 * from. A GFileRef call blocks until its chooser is answered, so a test queues a lambda beforehand
 * that waits for the chooser, picks or types a name and clicks a response. The chooser reads
 * folders in the background, so the helpers run the main loop until the state they need is there.
 * Paths, and in most tests the recorded SSeen or the dialog count, are checked after the call
 * returns.
 */
#include "Platform/UI/GGtkFilePanel.h"
#include "Base/TestRecorders.h"
#include "FileFormat/GFileRef.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
using GtkTest::Narrow;
using GtkTest::Wide;

// GTK hands over a string that the caller must free, so it is copied first. No choice gives an
// empty string, which lets Select compare without a null check.
std::string ChosenFile(GtkWidget* pChooser)
{
    gchar* pName = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(pChooser));
    std::string sName = pName != nullptr ? pName : "";
    g_free(pName);
    return sName;
}

// An empty result also means that the chooser has no folder yet, which is what WaitForChooser
// polls for.
std::string CurrentFolder(GtkWidget* pChooser)
{
    gchar* pName = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(pChooser));
    std::string sName = pName != nullptr ? pName : "";
    g_free(pName);
    return sName;
}

// The chooser takes the user's actions once it is on the screen and, when it starts in a folder, has
// read that folder.
GtkWidget* WaitForChooser(bool bStartsInAFolder = true)
{
    // Null is passed on to the caller when no chooser turns up, so the scripts assert on the
    // result before they use it.
    GtkWidget* pChooser = GtkTest::WaitForWindow(GTK_TYPE_FILE_CHOOSER_DIALOG);
    if (pChooser != nullptr)
        GtkTest::RunLoopUntil(
            [pChooser, bStartsInAFolder] {
                return gtk_widget_get_mapped(pChooser) &&
                       (!bStartsInAFolder || !CurrentFolder(pChooser).empty());
            });
    return pChooser;
}

// Selects the file or folder once the chooser has read its folder.
bool Select(GtkWidget* pChooser, const std::string& sPath)
{
    // The selection takes effect later than this call, so the loop runs until the chooser reports
    // the path itself. Accepting earlier could give another choice or none.
    gtk_file_chooser_select_filename(GTK_FILE_CHOOSER(pChooser), sPath.c_str());
    return GtkTest::RunLoopUntil([&] { return ChosenFile(pChooser) == sPath; });
}

// What the script saw of the real chooser.
struct SSeen
{
    std::string m_sTitle;
    std::string m_sFolder;
    std::string m_sFilter;
    // Filled for a save chooser and left empty for the other kinds, which have no field for a
    // name.
    std::string m_sName;
    GtkFileChooserAction m_eAction = GTK_FILE_CHOOSER_ACTION_OPEN;
    uint64_t m_nDialogs = 0;
};

// Call it before the script types a name or picks a file, because it records the state in which
// the panel opened.
void Look(GtkWidget* pChooser, SSeen* pSeen)
{
    pSeen->m_sTitle = GtkTest::Title(pChooser);
    pSeen->m_eAction = gtk_file_chooser_get_action(GTK_FILE_CHOOSER(pChooser));
    // The filter and its name stay GTK's own and must not be freed, unlike the file name further
    // down. A chooser without a filter gives an empty string.
    GtkFileFilter* pFilter = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(pChooser));
    pSeen->m_sFilter = pFilter != nullptr ? gtk_file_filter_get_name(pFilter) : "";
    pSeen->m_nDialogs = TallyscopeAppController::appController().dialogCount();
    pSeen->m_sFolder = CurrentFolder(pChooser);
    if (pSeen->m_eAction == GTK_FILE_CHOOSER_ACTION_SAVE)
    {
        gchar* pName = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(pChooser));
        pSeen->m_sName = pName != nullptr ? pName : "";
        g_free(pName);
    }
}

class GGtkFilePanelTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        GPanelResponder::SetPanelHandler(&GGtkFilePanel::Run);
        // Where GTK keeps the recently used files.
        fs::create_directories(UserFolders().Root() + "data");
        // Creates "runs" on the way to "older", so the two files below have a folder to go into.
        // Their content does not matter. "Pendulum.vavu" has to exist for the replace question,
        // and "older" is what the folder panel picks.
        fs::create_directories(TempFile("runs/older"));
        std::ofstream(TempFile("runs/Pendulum.vavu")) << "x";
        std::ofstream(TempFile("runs/notes.txt")) << "x";
        // Kept without a slash at the end, the form in which GTK reports a folder. The open and
        // save calls that start here add the slash themselves.
        m_sRuns = TempFile("runs");
    }
    void TearDown() override
    {
        // The slot outlives the fixture object, so the handler has to be taken out here.
        GPanelResponder::SetPanelHandler(nullptr);
        TallyscopeTest::TearDown();
    }

    std::string m_sRuns;
};
} // namespace

TEST_F(GGtkFilePanelTest, OpenPanelStartsInItsFolderWithTheKindsFilterAndGivesTheChosenFile)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    SSeen seen;
    // The lambda writes to seen by reference. That is sound because the panel call below runs it
    // while this frame is still alive.
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pChooser = WaitForChooser();
            ASSERT_NE(pChooser, nullptr);
            Look(pChooser, &seen);
            EXPECT_TRUE(Select(pChooser, m_sRuns + "/Pendulum.vavu"));
            GtkTest::Click(pChooser, GTK_RESPONSE_ACCEPT);
        });
    GFileRef file;
    EXPECT_TRUE(GFileRef::OSUserSelectFile(Wide(m_sRuns + "/"), &file, L"Open a run", kFileTypeDocument));
    EXPECT_EQ(Narrow(file.GetFilePath()), m_sRuns + "/Pendulum.vavu");
    EXPECT_EQ(seen.m_eAction, GTK_FILE_CHOOSER_ACTION_OPEN);
    EXPECT_EQ(seen.m_sTitle, "Open a run");
    EXPECT_EQ(seen.m_sFolder, m_sRuns);
    // rfind with position 0 tests for a prefix, so the first two patterns and their order are
    // fixed while the rest of the list may change.
    EXPECT_EQ(seen.m_sFilter.rfind("*.VAVU, *.VODE, ", 0), 0u) << seen.m_sFilter;
    EXPECT_EQ(seen.m_nDialogs, 1u);
    EXPECT_EQ(TallyscopeAppController::appController().dialogCount(), 0u);
}

TEST_F(GGtkFilePanelTest, CancelledOpenPanelLeavesTheReferenceAlone)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    GtkTest::WhenModalRunStarts(
        []
        {
            GtkWidget* pChooser = WaitForChooser();
            ASSERT_NE(pChooser, nullptr);
            GtkTest::Click(pChooser, GTK_RESPONSE_CANCEL);
        });
    // Holds a path beforehand, so the test can tell an untouched reference from an emptied one.
    GFileRef file(L"/old/before.vavu");
    EXPECT_FALSE(GFileRef::OSUserSelectFile(Wide(m_sRuns + "/"), &file, L"", kFileTypeText));
    EXPECT_EQ(file.GetFilePath(), L"/old/before.vavu");
    EXPECT_EQ(TallyscopeAppController::appController().dialogCount(), 0u);
}

TEST_F(GGtkFilePanelTest, SavePanelAddsTheExtensionAndAsksBeforeReplacing)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    // The replace question is the core's alert, which stands over the panel; the test answers it: keep the
    // file, then replace it.
    StAlertRecorder alerts(0);
    std::vector<uint64_t> vDialogs;
    // Records into alerts by itself so that the dialog count is noted at the same moment. It
    // returns the current m_nAnswer, which the script changes between the two questions.
    GAlertResponder::SetAlertHandler(
        [&](const SAlertRequest& request)
        {
            alerts.m_vAlerts.push_back(request);
            vDialogs.push_back(TallyscopeAppController::appController().dialogCount());
            return alerts.m_nAnswer;
        });
    SSeen seen;
    bool bStayedUp = false;
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pChooser = WaitForChooser();
            ASSERT_NE(pChooser, nullptr);
            Look(pChooser, &seen);
            // Typed without an extension, yet the question below names "Pendulum.vavu": the
            // extension is added before the panel looks for an existing file.
            gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(pChooser), "Pendulum");
            GtkTest::Click(pChooser, GTK_RESPONSE_ACCEPT);
            // The chooser looks at the folder before it answers.
            EXPECT_TRUE(GtkTest::RunLoopUntil([&] { return !alerts.m_vAlerts.empty(); }));
            // Answer 0 refused the replacement. The panel must still be visible, with one question
            // asked so far.
            bStayedUp = gtk_widget_get_visible(pChooser) && alerts.m_vAlerts.size() == 1;
            // 1 is the index of the "Replace" button, as the check on m_vButtons[1] confirms.
            alerts.m_nAnswer = 1;
            // Accepting the same name again has to ask again, which makes two alerts in all.
            GtkTest::Click(pChooser, GTK_RESPONSE_ACCEPT);
        });
    GFileRef file;
    const cppstring sTitle = L"Save the run";
    EXPECT_TRUE(GFileRef::OSUserPutNewFile(Wide(m_sRuns + "/"), kFileTypeDocument, &file, &sTitle));
    EXPECT_EQ(Narrow(file.GetFilePath()), m_sRuns + "/Pendulum.vavu");
    EXPECT_EQ(seen.m_eAction, GTK_FILE_CHOOSER_ACTION_SAVE);
    EXPECT_EQ(seen.m_sTitle, "Save the run");
    EXPECT_EQ(seen.m_sName, "Untitled.vavu");
    EXPECT_EQ(seen.m_sFolder, m_sRuns);
    EXPECT_EQ(seen.m_sFilter, "*.vavu");
    EXPECT_TRUE(bStayedUp);
    ASSERT_EQ(alerts.m_vAlerts.size(), 2u);
    EXPECT_EQ(Narrow(alerts.m_vAlerts[0].m_sMessage), "\"Pendulum.vavu\" already exists.");
    EXPECT_EQ(Narrow(alerts.m_vAlerts[0].m_vButtons[1]), "Replace");
    // At both questions two dialogs are open, the panel and the alert over it.
    EXPECT_EQ(vDialogs, (std::vector<uint64_t>{2, 2}));
    EXPECT_EQ(TallyscopeAppController::appController().dialogCount(), 0u);
}

TEST_F(GGtkFilePanelTest, SavePanelSavesANewNameWithoutAskingAndCancelKeepsTheReference)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    StAlertRecorder alerts;
    GtkTest::WhenModalRunStarts(
        []
        {
            GtkWidget* pChooser = WaitForChooser();
            ASSERT_NE(pChooser, nullptr);
            gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(pChooser), "Spring data");
            GtkTest::Click(pChooser, GTK_RESPONSE_ACCEPT);
        });
    // The reference already names a file, so the panel opens in that file's folder and not in
    // "/elsewhere/". The path expected after the save shows this.
    GFileRef file(Wide(m_sRuns + "/notes.txt"));
    EXPECT_TRUE(GFileRef::OSUserPutNewFile(L"/elsewhere/", kFileTypeText, &file, nullptr));
    EXPECT_EQ(Narrow(file.GetFilePath()), m_sRuns + "/Spring data.text");
    EXPECT_TRUE(alerts.m_vAlerts.empty());

    // The second panel needs a script of its own. It starts from the path just chosen, and
    // cancelling must leave that path in place.
    GtkTest::WhenModalRunStarts(
        []
        {
            GtkWidget* pChooser = WaitForChooser();
            ASSERT_NE(pChooser, nullptr);
            GtkTest::Click(pChooser, GTK_RESPONSE_CANCEL);
        });
    EXPECT_FALSE(GFileRef::OSUserPutNewFile(L"/elsewhere/", kFileTypeText, &file, nullptr));
    EXPECT_EQ(Narrow(file.GetFilePath()), m_sRuns + "/Spring data.text");
}

TEST_F(GGtkFilePanelTest, FolderPanelGivesTheChosenFolderOrNothingWhenCancelled)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    // Both rounds select the same folder and differ in the last click alone, so a selection that
    // was made but not accepted must not leak into the reference.
    for (const bool bConfirm : {true, false})
    {
        SSeen seen;
        GtkTest::WhenModalRunStarts(
            [&]
            {
                // This panel is not given a start folder, so the wait must not depend on one. The
                // script sets the folder itself.
                GtkWidget* pChooser = WaitForChooser(false);
                ASSERT_NE(pChooser, nullptr);
                seen.m_eAction = gtk_file_chooser_get_action(GTK_FILE_CHOOSER(pChooser));
                gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(pChooser), m_sRuns.c_str());
                EXPECT_TRUE(Select(pChooser, m_sRuns + "/older"));
                GtkTest::Click(pChooser, bConfirm ? GTK_RESPONSE_ACCEPT : GTK_RESPONSE_CANCEL);
            });
        GFileRef folder(L"/old/");
        EXPECT_EQ(GFileRef::OSUserSelectDirectory(&folder), bConfirm);
        // The chooser's "runs/older" is stored as "runs/older/", while a cancel keeps "/old/".
        EXPECT_EQ(Narrow(folder.GetFilePath()), bConfirm ? m_sRuns + "/older/" : "/old/");
        EXPECT_EQ(seen.m_eAction, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER);
    }
}
