// In the running program with its shipped layout and menu file: File > Preferences…, Data > New Calculated
// Column… and Help > About open their dialogs' windows, Help > the program's help opens the help book's
// first page through the desktop, or says that the help pages are not included when the copy has none, and an
// annotation is edited in place in the floating editor over the page.
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "MainWindowTest.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Pages/GUITextAnnotation.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/System/GWorkspace.h"
#include "Platform/UI/GGtkAlert.h"
#include "Platform/Views/GGtkFieldEditor.h"
#include "Platform/Views/GGtkPageWidget.h"
#include "Platform/Window/GGtkMainWindow.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/StHelpBook.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
TallyscopeAppController& Controller()
{
    return TallyscopeAppController::appController();
}

// The label comes from the string table by its key, so the tests compare with what the menus show
// and not with fixed wording.
std::string Text(const wchar_t* pKey)
{
    return GtkTest::Narrow(QBXResourceStrings::StringValueForKey(pKey));
}

// Searches the shell's direct children for an exact label and gives the first match, or null. A
// submenu's items need a call of their own on that submenu.
GtkWidget* ItemWithLabel(GtkWidget* pShell, const std::string& sLabel)
{
    GtkWidget* pFound = nullptr;
    GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pShell));
    for (GList* p = pChildren; p != nullptr && pFound == nullptr; p = p->next)
    {
        // Children that are not menu items are skipped, and a label may be null, so it is tested
        // before the comparison.
        const char* pLabel =
            GTK_IS_MENU_ITEM(p->data) ? gtk_menu_item_get_label(GTK_MENU_ITEM(p->data)) : nullptr;
        if (pLabel != nullptr && sLabel == pLabel)
            pFound = GTK_WIDGET(p->data);
    }
    // The list belongs to the caller but the widgets in it do not, so the list alone is freed and
    // the found item stays valid.
    g_list_free(pChildren);
    return pFound;
}

class MCAppDialogMenusTest : public MainWindowTest
{
protected:
    void TearDown() override
    {
        // The handler set by RecordOpened captures this fixture, so it is taken out before the
        // fixture goes. Left in place, a later open request would call into a destroyed object.
        GWorkspace::SetOpenHandler(nullptr);
        MainWindowTest::TearDown();
    }
    // What the desktop is asked to open from now on, kept in m_vOpened and opened nowhere.
    void RecordOpened()
    {
        GWorkspace::SetOpenHandler(
            [this](const std::string& sURI, std::string*)
            {
                m_vOpened.push_back(sURI);
                return true;
            });
    }
    // Holds the requested addresses in order, one entry per request, so its size also tells how
    // often the desktop was asked.
    std::vector<std::string> m_vOpened;
};

using GtkTest::PressKey;

// A press handed to the widget on its own input window at the point (where the press lands is the
// platform tests' part).
void PressOn(GtkWidget* pWidget, int x, int y)
{
    // The widget draws on its parent's window and takes input on a child window of it. GDK keeps
    // the owning widget as the window's user data, which is how the child is recognised.
    GdkWindow* pInput = nullptr;
    for (GList* p = gdk_window_peek_children(gtk_widget_get_window(pWidget)); p != nullptr; p = p->next)
    {
        gpointer pOwner = nullptr;
        gdk_window_get_user_data(GDK_WINDOW(p->data), &pOwner);
        if (pOwner == pWidget)
            pInput = GDK_WINDOW(p->data);
    }
    // A failed assertion here returns from this helper alone. The calling test goes on, and its
    // own checks then fail as well.
    ASSERT_NE(pInput, nullptr);
    // Its window shows once the layer has its place.
    ASSERT_TRUE(GtkTest::RunLoopUntil([pInput] { return gdk_window_is_viewable(pInput); }));
    GdkEvent* pEvent = gdk_event_new(GDK_BUTTON_PRESS);
    // gdk_event_free drops a reference to the event's window, so the event needs one of its own.
    // Without it the widget's window would lose a reference it still counts on.
    pEvent->button.window = GDK_WINDOW(g_object_ref(pInput));
    pEvent->button.x = x;
    pEvent->button.y = y;
    pEvent->button.button = 1;
    pEvent->button.time = GDK_CURRENT_TIME;
    // A hand-made event has no device, and GTK code that handles presses may ask for one, so the
    // seat's pointer is named.
    gdk_event_set_device(pEvent,
                         gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    // The event goes straight to the widget and is handled before the call returns, so the caller
    // can check the outcome at once.
    gtk_widget_event(pWidget, pEvent);
    gdk_event_free(pEvent);
}

// The note is put on the page and given its bounds before editing starts. The test then follows
// the typed text from the GTK buffer to the edit and at last to the note itself.
TEST_F(MCAppDialogMenusTest, AnAnnotationEditedInPlaceShowsTheTypedTextKeepsTheKeysAndEndsOnceAtAPressOutside)
{
    GPage* pPage = Brain()->GetCurrentPage();
    ASSERT_NE(pPage, nullptr);
    auto* pNote =
        dynamic_cast<GUITextAnnotation*>(GDocument::FactoryCreate(kStdObjectTypePageTextAnnotation, pPage));
    ASSERT_NE(pNote, nullptr);
    pPage->InsertObject(pNote, 0, false);
    pNote->SetXBounds(GRealRect(1, 1, 2.5, 1.5));
    ASSERT_TRUE(pNote->ActivateLocalEdit(cppstring()));
    auto* pEditor = dynamic_cast<GGtkFieldEditor*>(pNote->m_edit.GetEditor()->m_pPeer.get());
    ASSERT_NE(pEditor, nullptr);
    GtkWidget* pText = pEditor->GetTextWidget();
    GtkWidget* pHost = pEditor->GetHost();
    ASSERT_NE(pHost, nullptr);
    ASSERT_TRUE(
        GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(pText) && gtk_widget_get_mapped(pHost); }));
    int nPageKeys = 0;
    GtkWidget* pArea = m_pWindow->PageWidget()->GetArea();
    // Counts the keys that reach the page area. The handler returns FALSE, so it watches without
    // stopping the key's normal handling.
    const gulong nWatch =
        g_signal_connect(pArea, "key-press-event",
                         G_CALLBACK(+[](GtkWidget*, GdkEventKey*, gpointer pCount) -> gboolean
                                    {
                                        ++*static_cast<int*>(pCount);
                                        return FALSE;
                                    }),
                         &nPageKeys);
    // Typed keys, and one the text view leaves alone, which the host drops.
    gtk_widget_grab_focus(pText);
    // Selecting everything first makes the typed keys replace whatever text the note started with,
    // so the buffer holds exactly "Hi".
    g_signal_emit_by_name(pText, "select-all", TRUE);
    for (guint nKey : {GDK_KEY_H, GDK_KEY_i, GDK_KEY_F6})
        PressKey(m_pWindow->Window(), nKey);
    EXPECT_EQ(GtkTest::BufferText(gtk_text_view_get_buffer(GTK_TEXT_VIEW(pText))), "Hi");
    EXPECT_EQ(pNote->m_edit.OSGetText(), L"Hi");
    // F6 types nothing, so it would be the key to travel on. A count of 0 shows that neither it
    // nor the letters got to the page.
    EXPECT_EQ(nPageKeys, 0);
    // A press on the page outside the text ends the edit, once, keeping the text.
    PressOn(pHost, gtk_widget_get_allocated_width(pHost) - 5, gtk_widget_get_allocated_height(pHost) - 5);
    EXPECT_FALSE(pNote->m_edit.IsEditing());
    EXPECT_EQ(pNote->GetStyledText().m_sText, L"Hi");
    // The handler writes to a local counter, so it is disconnected before that counter goes out of
    // scope.
    g_signal_handler_disconnect(pArea, nWatch);
}

TEST_F(MCAppDialogMenusTest, PreferencesNewCalculatedColumnAndAboutOpenTheirWindows)
{
    // One dialog to try: the menu and item keys that open it, an outlet whose shown content proves
    // that it was filled in, and the button that closes it.
    struct SCase
    {
        const wchar_t* m_pMenu;
        const wchar_t* m_pItem;
        const char* m_pShownOutlet;
        const char* m_pCloseButton;
    };
    for (const SCase& c :
         {SCase{L"IDSX_MENU_FILE", L"IDSX_MENU_FILE_PREFERENCES", "mPrefsLargeText", "mCancelButton"},
          SCase{L"IDSX_MENU_DATA", L"IDSX_MENU_DATA_ADD_CALCULATED_COLUMN", "mOKButton", "mCancelButton"},
          SCase{L"IDSX_MENU_HELP", L"IDSX_MENU_HELP_ABOUT_APP", "mAboutCopyright", "mOKButton"}})
    {
        SCOPED_TRACE(GtkTest::Narrow(c.m_pItem));
        GtkWidget* pMenu = ItemWithLabel(m_pWindow->MenuBar(), Text(c.m_pMenu));
        ASSERT_NE(pMenu, nullptr);
        GtkWidget* pItem = ItemWithLabel(gtk_menu_item_get_submenu(GTK_MENU_ITEM(pMenu)), Text(c.m_pItem));
        ASSERT_NE(pItem, nullptr);
        ModalDriver::SSeen seen;
        // The steps are set before the item is activated, because the dialog runs inside the
        // activation. Set afterwards they would come too late, and nothing would close the dialog.
        ModalDriver::WhenNextModalWindowShows(
            {ModalDriver::Read(c.m_pShownOutlet), ModalDriver::Press(c.m_pCloseButton)}, &seen);
        gtk_menu_item_activate(GTK_MENU_ITEM(pItem));
        EXPECT_TRUE(seen.m_bWindowShown);
        EXPECT_TRUE(seen.m_vMissing.empty());
        EXPECT_FALSE(seen.m_Shown[c.m_pShownOutlet].empty());
        // The activation has returned by now, so the controller must no longer count a dialog as
        // open. A count left behind would also spoil the next case.
        EXPECT_FALSE(Controller().isInADialog()) << "the dialog has ended";
    }
}

TEST_F(MCAppDialogMenusTest, TheAboutBoxSaysThatNoInterfaceLibraryIsPresent)
{
    GtkWidget* pMenu = ItemWithLabel(m_pWindow->MenuBar(), Text(L"IDSX_MENU_HELP"));
    ASSERT_NE(pMenu, nullptr);
    GtkWidget* pItem =
        ItemWithLabel(gtk_menu_item_get_submenu(GTK_MENU_ITEM(pMenu)), Text(L"IDSX_MENU_HELP_ABOUT_APP"));
    ASSERT_NE(pItem, nullptr);
    ModalDriver::SSeen seen;
    // The text is read before the button is pressed, since the press ends the dialog that holds
    // it.
    ModalDriver::WhenNextModalWindowShows(
        {ModalDriver::Read("mAboutHBIOLibVersion"), ModalDriver::Press("mOKButton")}, &seen);
    gtk_menu_item_activate(GTK_MENU_ITEM(pItem));
    ASSERT_TRUE(seen.m_bWindowShown);
    EXPECT_EQ(seen.m_Shown["mAboutHBIOLibVersion"], "Interface library (none present)");
}

TEST_F(MCAppDialogMenusTest, TheHelpItemOpensTheHelpBooksFirstPageThroughTheDesktop)
{
    // A copy that includes its help pages.
    const StHelpBook book;
    // Recording starts before the item is activated, so the request is caught here and no browser
    // opens during the test.
    RecordOpened();
    GtkWidget* pMenu = ItemWithLabel(m_pWindow->MenuBar(), Text(L"IDSX_MENU_HELP"));
    ASSERT_NE(pMenu, nullptr);
    GtkWidget* pItem = ItemWithLabel(gtk_menu_item_get_submenu(GTK_MENU_ITEM(pMenu)), Text(L"IDSX_MENU_HELP_APP"));
    ASSERT_NE(pItem, nullptr);
    gtk_menu_item_activate(GTK_MENU_ITEM(pItem));
    // Exactly one request must have been made. The assertion also guards front(), which is
    // undefined on an empty vector.
    ASSERT_EQ(m_vOpened.size(), 1u);
    EXPECT_EQ(m_vOpened.front(), "file://" + book.Folder() + "/HelpIntro.html");
}

// How the user asks for help.
enum class EHelpAsked
{
    kByTheF1Key,
    kByTheHelpMenu,
    kByADialogsHelpButton,
};

// The name becomes part of the test's name, so it must be unique among the cases and hold no
// spaces or punctuation.
struct SHelpCase
{
    const char* m_pName;
    EHelpAsked m_eAsked;
};

// GoogleTest finds this function by the argument's type and prints the name for a failing case,
// where it would otherwise show the struct's raw bytes.
void PrintTo(const SHelpCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class MCHelpWithoutPagesTest : public MCAppDialogMenusTest, public testing::WithParamInterface<SHelpCase>
{
protected:
    // The alert the next modal run shows, as its window reads, closed with its button. A run that never
    // comes leaves the block to a later test's run, where it does nothing.
    void ReadTheNextAlert()
    {
        GtkTest::WhenModalRunStarts(
            [this, pLive = std::weak_ptr<bool>(m_pAlive)]
            {
                // This check comes before any use of the captured fixture, which may be gone when
                // the block runs.
                if (pLive.expired())
                    return;
                GtkWidget* pAlert = GtkTest::WaitForWindow(GTK_TYPE_MESSAGE_DIALOG);
                ASSERT_NE(pAlert, nullptr);
                // Both texts are joined with a bar, so a single comparison covers the main line
                // and the smaller text below it.
                m_vSaid.push_back(GtkTest::PrimaryText(pAlert) + "|" + GtkTest::SecondaryText(pAlert));
                GtkTest::Click(pAlert, 0);
            });
    }
    // The fixture holds the one lasting reference. It goes with the fixture, and the weak pointer
    // in a block still waiting then reads as expired.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
    std::vector<std::string> m_vSaid;
};

// The three ways of asking must end alike: one alert with one line, no request to the desktop and
// no dialog left open.
TEST_P(MCHelpWithoutPagesTest, TheUserIsToldInOneLineThatTheHelpPagesAreNotIncluded)
{
    RecordOpened();
    GtkWidget* pHelp = ItemWithLabel(m_pWindow->MenuBar(), Text(L"IDSX_MENU_HELP"));
    ASSERT_NE(pHelp, nullptr);
    switch (GetParam().m_eAsked)
    {
    case EHelpAsked::kByTheF1Key:
        // The menus enable the key's item as the program's own start-up lets them.
        GiveBrainItsController();
        ReadTheNextAlert();
        // The window is made active before the key is sent, so that the press has an active window
        // to act on.
        ASSERT_TRUE(GtkTest::Activate(m_pWindow->Window()));
        PressKey(m_pWindow->Window(), GDK_KEY_F1);
        break;
    case EHelpAsked::kByTheHelpMenu:
    {
        GtkWidget* pItem =
            ItemWithLabel(gtk_menu_item_get_submenu(GTK_MENU_ITEM(pHelp)), Text(L"IDSX_MENU_HELP_APP"));
        ASSERT_NE(pItem, nullptr);
        ReadTheNextAlert();
        gtk_menu_item_activate(GTK_MENU_ITEM(pItem));
        break;
    }
    case EHelpAsked::kByADialogsHelpButton:
    {
        GtkWidget* pItem =
            ItemWithLabel(gtk_menu_item_get_submenu(GTK_MENU_ITEM(pHelp)), Text(L"IDSX_MENU_HELP_ABOUT_APP"));
        ASSERT_NE(pItem, nullptr);
        // The blocks are nested because two modal runs follow each other. The outer one waits for
        // the About box, and the alert's reader is set inside it. Set earlier, the reader would be
        // used up by the About box's own run.
        GtkTest::WhenModalRunStarts(
            [this]
            {
                GtkWidget* pDialog = ModalDriver::ModalWindow();
                ASSERT_NE(pDialog, nullptr);
                ReadTheNextAlert();
                // Help is pressed while the dialog is still open, and OK comes last because it
                // ends the dialog that owns both buttons.
                gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pDialog, "mHelpButton")));
                gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pDialog, "mOKButton")));
            });
        gtk_menu_item_activate(GTK_MENU_ITEM(pItem));
        break;
    }
    }
    // A key's command comes once the key's handling is done.
    GtkTest::RunLoopUntil(
        [this]
        {
            // Pending messages are delivered on every check, as the F1 command arrives as one of
            // them. In the menu cases the alert may already have been read, and the wait then ends
            // at the first check.
            GMessenger::DeliverAllPendingMessages();
            return !m_vSaid.empty();
        });
    // Nothing after the bar means that the alert has no second text, and a vector of one entry
    // means that it was shown once. If the wait ran out, the empty vector fails here.
    EXPECT_EQ(m_vSaid, std::vector<std::string>{Text(L"IDSX_HELP_PAGE_NOT_INCLUDED") + "|"});
    EXPECT_TRUE(m_vOpened.empty());
    EXPECT_FALSE(Controller().isInADialog());
}

// The last argument takes the case's name in place of its index, so a test ends in /F1 and not in
// /0.
INSTANTIATE_TEST_SUITE_P(Help, MCHelpWithoutPagesTest,
                         testing::Values(SHelpCase{"F1", EHelpAsked::kByTheF1Key},
                                         SHelpCase{"HelpMenu", EHelpAsked::kByTheHelpMenu},
                                         SHelpCase{"AboutBoxsHelpButton", EHelpAsked::kByADialogsHelpButton}),
                         [](const testing::TestParamInfo<SHelpCase>& info) { return info.param.m_pName; });
} // namespace
