/*
 * Tests the page information dialog in two ways: built directly from its layout and driven through
 * its methods, and opened through GDialogs as a modal window whose OK button a driver presses.
 * Both check that the caller's text comes back unchanged. They need a display, so the shared
 * fixture skips them where there is none.
 */
#include "ShellDialogs/MCPageShowInfoDlg.h"

#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Platform/UI/MCNibLoader.h"
#include "ShellDialogs/GPageShowInfoDlg.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <memory>
#include <string>

namespace
{
class MCPageShowInfoDlgTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // Skipping in SetUp keeps the test body from running, so no widget is created without a
        // display.
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    }
};

std::string TextOf(GtkBuilder* pBuilder, const char* pOutlet)
{
    GtkTextBuffer* pBuffer =
        gtk_text_view_get_buffer(GTK_TEXT_VIEW(gtk_builder_get_object(pBuilder, pOutlet)));
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_bounds(pBuffer, &start, &end);
    // GTK returns a newly allocated UTF-8 string, so it is copied into sText before being freed.
    gchar* pText = gtk_text_buffer_get_text(pBuffer, &start, &end, FALSE);
    std::string sText = pText;
    g_free(pText);
    return sText;
}
} // namespace

TEST_F(MCPageShowInfoDlgTest, TheLayoutShowsThePagesTextReadOnlyAndOKCloses)
{
    GtkBuilder* pBuilder = MCNibLoader::loadObject("PageShowInfoDlg");
    ASSERT_NE(pBuilder, nullptr);
    auto pDialog = std::make_unique<MCPageShowInfoDlg>(pBuilder);
    cppstring sText = L"Measure the pendulum.\nThen \u00e9tudiez the period.";
    pDialog->setupDialog(&sText);
    // U+00E9 becomes the two UTF-8 bytes C3 A9.
    EXPECT_EQ(TextOf(pBuilder, "mPageInfo"), "Measure the pendulum.\nThen \xc3\xa9tudiez the period.");
    EXPECT_FALSE(gtk_text_view_get_editable(GTK_TEXT_VIEW(gtk_builder_get_object(pBuilder, "mPageInfo"))));
    EXPECT_NE(dynamic_cast<GPageShowInfoDlg*>(pDialog->xplatDialogPtr()), nullptr);
    EXPECT_TRUE(pDialog->doOkay());
    EXPECT_EQ(sText, L"Measure the pendulum.\nThen \u00e9tudiez the period.");
}

TEST_F(MCPageShowInfoDlgTest, ThePagesInformationRunsModallyUnderItsOwnControllerUntilOK)
{
    cppstring sText = L"Read me first";
    ModalDriver::SSeen seen;
    // Has to be set up before the dialog opens, because the next call returns only once the dialog
    // has closed.
    ModalDriver::WhenNextModalWindowShows({ModalDriver::Press("mOKButton")}, &seen);
    EXPECT_TRUE(GDialogs::OSShowPageInfoDialog(&sText));
    EXPECT_TRUE(seen.m_bWindowShown);
    EXPECT_EQ(seen.m_sTitle, "Page Information");
    EXPECT_TRUE(seen.m_vMissing.empty());
    EXPECT_EQ(sText, L"Read me first");
}
