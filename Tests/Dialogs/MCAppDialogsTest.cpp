// The application dialogs in their real windows (under Xvfb), each opened through its dialog function: what
// the window shows, what the user's clicks do to the record after OK and after Cancel, and a look at the
// painted window.
#include "App/GAccessibility.h"
#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "DataServer/SGUIExportUserOptions.h"
#include "Dialogs/DialogWindowShot.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GAboutDlg.h"
#include "GPS/GGoogleMaps.h"
#include "GraphHelpers/SGUIHelperDlgOptions.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/UI/MCNibLoader.h"
#include "Platform/Views/GGtkControl.h"
#include "ShellDialogs/MCLaunchGoogleMapsDlg.h"
#include "Support/DialogWindowTest.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using ModalDriver::ModalWindow;

// What the painted window showed: the OK button and one control inked over the window's background.
struct SShot
{
    // Stays false when the window could not be painted, when one of the two controls was not
    // found, or when the wait in Shoot ran out. In the first two cases the other fields keep their
    // zeros too, so ExpectPainted fails on them all.
    bool m_bPainted = false;
    // Both ink counts are taken against the colour of the window's corner pixel, so a control that
    // was laid out but drew nothing over the background counts 0.
    long m_nOKInk = 0;
    long m_nControlInk = 0;
    // Brightness of the pixel at (1, 1), which stands for the bare background. ExpectPainted wants
    // more than 3 * 128 = 384, so an unpainted, black corner fails.
    int m_nCornerBrightness = 0;
};

// Fixture for tests that play a modal dialog from inside its own loop. A dialog function does not
// return until its window is closed, so OnNextWindow has to be called first, with a play that ends
// by clicking the closing button. The play stores what it saw in locals of the test, captured by
// reference, and the checks follow once the dialog function has returned. Those locals must
// therefore be declared in a scope that encloses the dialog call.
class MCAppDialogsTest : public DialogWindowTest
{
protected:
    // The About test installs handlers that capture its locals by reference. They are removed
    // here, ahead of the base class's teardown, because those locals are gone by then. Doing it in
    // TearDown covers a test that left early through a failed ASSERT as well.
    void TearDown() override
    {
        GAlertResponder::SetOpenHandler(nullptr);
        GAlertResponder::SetBeepHandler(nullptr);
        DialogWindowTest::TearDown();
    }

    // Plays the next modal window: the look gets the window (null when none showed); m_bWindowSeen tells.
    void OnNextWindow(std::function<void(GtkWidget* pWindow)> play)
    {
        // Cleared for each scheduled play, so a second dialog in the same test cannot pass on the
        // window seen by the first.
        m_bWindowSeen = false;
        // The callback runs after OnNextWindow has returned, so the play is moved into it; a
        // reference to the parameter would dangle.
        GtkTest::WhenModalRunStarts(
            [this, play = std::move(play)]
            {
                GtkWidget* pWindow = ModalWindow();
                m_bWindowSeen = pWindow != nullptr;
                // The play runs only when there is a window, so plays use pWindow without a check.
                // A dialog that showed no window is reported by the test's
                // ASSERT_TRUE(m_bWindowSeen).
                if (pWindow != nullptr)
                    play(pWindow);
            });
    }
    static GtkWidget* Find(GtkWidget* pWindow, const std::string& sOutlet)
    {
        return ModalDriver::FindOutlet(pWindow, sOutlet);
    }
    static void Click(GtkWidget* pWindow, const std::string& sOutlet)
    {
        GtkWidget* pButton = Find(pWindow, sOutlet);
        // A failed ASSERT returns from this helper alone: the failure is recorded with the
        // outlet's name and the play that called Click carries on with its next step. ASSERT also
        // needs a void function, which is why the helpers that use it return nothing.
        ASSERT_NE(pButton, nullptr) << sOutlet;
        gtk_button_clicked(GTK_BUTTON(pButton));
    }
    static bool IsOn(GtkWidget* pWindow, const std::string& sOutlet)
    {
        GtkWidget* pButton = Find(pWindow, sOutlet);
        // A button that is not found reads as off. The radio tests ask for the on half of a pair
        // along with the off half, so a missing button does not pass as a switched one.
        return pButton != nullptr && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(pButton));
    }
    static void Type(GtkWidget* pWindow, const std::string& sOutlet, const char* pText)
    {
        GtkWidget* pField = Find(pWindow, sOutlet);
        ASSERT_NE(pField, nullptr) << sOutlet;
        // Replaces the whole text and emits the entry's change signal, without key events and
        // without moving the keyboard focus. The map export key test depends on the latter: it
        // types between two strikes of Down.
        gtk_entry_set_text(GTK_ENTRY(pField), pText);
    }
    // Reads the text of a label, an entry or a text view. The two bracketed results keep a missing
    // widget and one of another kind apart from a widget whose text is empty, and they show up
    // readably in a failed comparison.
    static std::string Text(GtkWidget* pWindow, const std::string& sOutlet)
    {
        GtkWidget* pWidget = Find(pWindow, sOutlet);
        if (pWidget == nullptr)
            return "(none)";
        if (GTK_IS_LABEL(pWidget))
            return gtk_label_get_text(GTK_LABEL(pWidget));
        if (GTK_IS_ENTRY(pWidget))
            return gtk_entry_get_text(GTK_ENTRY(pWidget));
        if (GTK_IS_TEXT_VIEW(pWidget))
            return GtkTest::BufferText(gtk_text_view_get_buffer(GTK_TEXT_VIEW(pWidget)));
        return "(no text)";
    }
    // Looks the string up in the resources at run time, so a test compares the window with the
    // current wording and not with a copy of it.
    static std::string Key(const wchar_t* pKey)
    {
        return GtkTest::Narrow(QBXResourceStrings::StringValueForKey(pKey));
    }
    // Painted offscreen once laid out: the OK button and the control carry ink over the window's corner.
    static SShot Shoot(GtkWidget* pWindow, const std::string& sControl)
    {
        SShot shot;
        DialogWindowShot window(GTK_WINDOW(pWindow));
        GtkWidget* pOK = Find(pWindow, "mOKButton");
        GtkWidget* pControl = Find(pWindow, sControl);
        // Returns the untouched zeros instead of asserting, so the play goes on and still closes
        // the dialog; the failure surfaces later in ExpectPainted.
        if (!window.Painted() || pOK == nullptr || pControl == nullptr)
            return shot;
        // Repaints on each pass until the control is mapped and the OK button shows ink, because a
        // window that has just opened may not be laid out or drawn yet. The control's own ink is
        // not part of the condition; it is left for ExpectPainted to judge.
        shot.m_bPainted = GtkTest::RunLoopUntil(
            [&]
            {
                window.Paint();
                return gtk_widget_get_mapped(pControl) && window.InkedIn(pOK, window.Pixel(1, 1)) > 0;
            });
        // Read after the last paint, so both ink counts and the brightness belong to the same
        // picture.
        const uint32_t nCorner = window.Pixel(1, 1);
        shot.m_nCornerBrightness = DialogWindowShot::Brightness(nCorner);
        shot.m_nOKInk = window.InkedIn(pOK, nCorner);
        shot.m_nControlInk = window.InkedIn(pControl, nCorner);
        return shot;
    }
    // Called after the dialog has closed, on the numbers Shoot copied out, so it needs no living
    // widget.
    static void ExpectPainted(const SShot& shot)
    {
        EXPECT_TRUE(shot.m_bPainted);
        EXPECT_GT(shot.m_nOKInk, 0);
        EXPECT_GT(shot.m_nControlInk, 0);
        EXPECT_GT(shot.m_nCornerBrightness, 3 * 128) << "the theme's light background";
    }
    // A reference to the application's own preferences, not a copy: tests set its fields before
    // opening the dialog and find the dialog's result in the same object.
    GPreferences& Prefs() { return *Brain()->GetPreferences(); }
    // Nine points of a walk with a speed column, for the map export.
    SLaunchGoogleMaps NinePointWalk()
    {
        // The set goes into the application's data world, and the record refers to its columns by
        // ID alone, so the columns must be there when the dialog looks them up.
        GDataSet* pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Walk");
        GColumn* pColumns[3] = {pSet->AddNewColumn(L"Lat"), pSet->AddNewColumn(L"Long"),
                                pSet->AddNewColumn(L"Speed")};
        for (int i = 0; i < 9; ++i)
        {
            // The points run from (45, -93) for i = 0 to (53, -101) for i = 8, so no two share a
            // position. Nine is more than the seven rows the dialog shows, which is what makes its
            // scroller appear.
            pColumns[0]->AddValueCell(45.0 + i);
            pColumns[1]->AddValueCell(-93.0 - i);
            pColumns[2]->AddValueCell(2.0);
        }
        SLaunchGoogleMaps record;
        record.m_nLatitudeColumnID = pColumns[0]->GetID();
        record.m_nLongitudeColumnID = pColumns[1]->GetID();
        record.m_nValueColumnID = pColumns[2]->GetID();
        // The speed column serves twice, as the value column and as the column that colours the
        // line.
        record.m_nDrawLineColumnID = pColumns[2]->GetID();
        return record;
    }

    bool m_bWindowSeen = false;
};

TEST_F(MCAppDialogsTest, PreferencesSwitchTheirTwoRadioPairsIndependentlyAndWriteOnlyOnOK)
{
    // Each starting value is the opposite of what the clicks below choose, so a field that ends up
    // changed was written by the dialog.
    Prefs().m_bMoveTableSelectionDown = false;
    Prefs().m_bColorFamilySame = true;
    Prefs().m_bLargeText = false;
    bool bEnterSwitched = false;
    bool bColorsKept = false;
    bool bColorsSwitched = false;
    bool bEnterKept = false;
    SShot shot;
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            // The shot is taken before the first click, while the window is as it opened.
            shot = Shoot(pWindow, "mPrefsLargeText");
            Click(pWindow, "mPrefsEnterDown");
            bEnterSwitched = IsOn(pWindow, "mPrefsEnterDown") && !IsOn(pWindow, "mPrefsEnterRight");
            // The Enter pair has just been clicked; the colour pair must not have moved. If all
            // four radio buttons shared one group, choosing an Enter button would switch the
            // colour button off.
            bColorsKept = IsOn(pWindow, "mPrefsColorFamilySameRadio") &&
                          !IsOn(pWindow, "mPrefsOneColorPerDatasetRadio");
            Click(pWindow, "mPrefsOneColorPerDatasetRadio");
            bColorsSwitched = !IsOn(pWindow, "mPrefsColorFamilySameRadio") &&
                              IsOn(pWindow, "mPrefsOneColorPerDatasetRadio");
            // The same check the other way round: the Enter choice must survive the click in the
            // colour pair.
            bEnterKept = IsOn(pWindow, "mPrefsEnterDown") && !IsOn(pWindow, "mPrefsEnterRight");
            Click(pWindow, "mOKButton");
        });
    ASSERT_TRUE(GDialogs::OSPreferencesDialog(&Prefs()));
    ASSERT_TRUE(m_bWindowSeen);
    EXPECT_TRUE(bEnterSwitched);
    EXPECT_TRUE(bColorsKept);
    EXPECT_TRUE(bColorsSwitched);
    EXPECT_TRUE(bEnterKept);
    EXPECT_TRUE(Prefs().m_bMoveTableSelectionDown);
    EXPECT_FALSE(Prefs().m_bColorFamilySame);
    ExpectPainted(shot);

    // The second run starts from what the first one wrote. Both clicks would change a field, so
    // unchanged values after Cancel show that the dialog edits its controls and leaves the record
    // alone.
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            Click(pWindow, "mPrefsEnterRight");
            Click(pWindow, "mPrefsLargeText");
            Click(pWindow, "mCancelButton");
        });
    EXPECT_FALSE(GDialogs::OSPreferencesDialog(&Prefs()));
    ASSERT_TRUE(m_bWindowSeen);
    EXPECT_TRUE(Prefs().m_bMoveTableSelectionDown);
    EXPECT_FALSE(Prefs().m_bLargeText);
}

// The motion detectors' live-readout box was a lone radio: a click could switch it on, never off again.
TEST_F(MCAppDialogsTest, TheMotionDetectorReadoutsBoxSwitchesEitherWayAndOKWritesIt)
{
    // Starting from off and from on covers both directions of the switch.
    for (const bool bWasOn : {false, true})
    {
        SCOPED_TRACE(bWasOn);
        Prefs().m_bEnableMDLiveReadouts = bWasOn;
        // Both flags start at the value the checks below reject. For bWasOn = false, bShown starts
        // true and is expected false, and bClicked starts false and is expected true, so a play
        // that did not run fails.
        bool bShown = !bWasOn;
        bool bClicked = bWasOn;
        OnNextWindow(
            [&](GtkWidget* pWindow)
            {
                bShown = IsOn(pWindow, "mPrefsEnableMdLiveReadoutsRadio");
                Click(pWindow, "mPrefsEnableMdLiveReadoutsRadio");
                bClicked = IsOn(pWindow, "mPrefsEnableMdLiveReadoutsRadio");
                Click(pWindow, "mOKButton");
            });
        ASSERT_TRUE(GDialogs::OSPreferencesDialog(&Prefs()));
        ASSERT_TRUE(m_bWindowSeen);
        EXPECT_EQ(bShown, bWasOn);
        EXPECT_EQ(bClicked, !bWasOn);
        EXPECT_EQ(Prefs().m_bEnableMDLiveReadouts, !bWasOn);
    }
}

TEST_F(MCAppDialogsTest, FileSettingsSwitchTheAngleUnitAndKeepTheRecordOnCancel)
{
    // One row per closing button. The clicks before it are the same, so any difference in the
    // record comes from OK or Cancel.
    struct SCase
    {
        const char* m_pButton;
        bool m_bResult;
        // The unit expected in the record afterwards: true once OK has written the click, false
        // when Cancel leaves the starting value.
        bool m_bRadians;
    };
    for (const SCase& c : {SCase{"mOKButton", true, true}, SCase{"mCancelButton", false, false}})
    {
        SCOPED_TRACE(c.m_pButton);
        SFileSettings settings;
        settings.m_bRadians = false;
        bool bOnlyRadians = false;
        SShot shot;
        OnNextWindow(
            [&](GtkWidget* pWindow)
            {
                shot = Shoot(pWindow, "mFileSettingsShowZero");
                Click(pWindow, "mRadians");
                // Read before the dialog closes: the radio buttons must have switched in the
                // window in both cases, also where Cancel then drops the choice.
                bOnlyRadians = IsOn(pWindow, "mRadians") && !IsOn(pWindow, "mDegrees");
                Click(pWindow, c.m_pButton);
            });
        EXPECT_EQ(GDialogs::OSFileSettings(&settings), c.m_bResult);
        ASSERT_TRUE(m_bWindowSeen);
        EXPECT_TRUE(bOnlyRadians);
        EXPECT_EQ(settings.m_bRadians, c.m_bRadians);
        ExpectPainted(shot);
    }
}

TEST_F(MCAppDialogsTest, PrintOptionsAsADialogEnableTheFooterPartsAndWriteTheRecordOnlyOnOK)
{
    struct SCase
    {
        const char* m_pButton;
        bool m_bResult;
        const wchar_t* m_pName;
    };
    for (const SCase& c : {SCase{"mOKButton", true, L"Group 7"}, SCase{"mCancelButton", false, L""}})
    {
        SCOPED_TRACE(c.m_pButton);
        SPrintOptions options;
        options.m_bShowFooter = false;
        bool bNameOffFirst = false;
        bool bNameOnAfter = false;
        SShot shot;
        OnNextWindow(
            [&](GtkWidget* pWindow)
            {
                shot = Shoot(pWindow, "mFilePrintOptionsFooter");
                // The name field follows the footer box while the dialog is open. It is read
                // before and after the click, since the final record alone would not show whether
                // the field was enabled at the right time.
                bNameOffFirst = !gtk_widget_get_sensitive(Find(pWindow, "mFilePrintOptionsName"));
                Click(pWindow, "mFilePrintOptionsFooter");
                bNameOnAfter = gtk_widget_get_sensitive(Find(pWindow, "mFilePrintOptionsName"));
                Type(pWindow, "mFilePrintOptionsName", "Group 7");
                Click(pWindow, c.m_pButton);
            });
        EXPECT_EQ(GDialogs::OSPrintOptions(&options), c.m_bResult);
        ASSERT_TRUE(m_bWindowSeen);
        EXPECT_TRUE(bNameOffFirst);
        EXPECT_TRUE(bNameOnAfter);
        EXPECT_EQ(options.m_sFooterName, c.m_pName);
        // The footer starts off and is clicked once, so it is on after OK and still off after
        // Cancel, which is the same value as the dialog's result.
        EXPECT_EQ(options.m_bShowFooter, c.m_bResult);
        ExpectPainted(shot);
    }
}

// The first character item of the insert-character menu.
GtkWidget* FirstCharacterItem(GtkWidget* pMenu)
{
    // Walks the menu depth first and stops at the first item without a submenu; an item that has
    // one is searched in its place. If a submenu yields nothing the loop goes on to the next item,
    // and a menu without a usable item gives null.
    GList* pItems = gtk_container_get_children(GTK_CONTAINER(pMenu));
    GtkWidget* pFound = nullptr;
    for (GList* p = pItems; p != nullptr && pFound == nullptr; p = p->next)
    {
        if (!GTK_IS_MENU_ITEM(p->data))
            continue;
        GtkWidget* pSubmenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(p->data));
        pFound = pSubmenu != nullptr ? FirstCharacterItem(pSubmenu) : GTK_WIDGET(p->data);
    }
    // The list itself belongs to the caller and is freed here; the widgets in it still belong to
    // the menu, so the returned pointer stays good as long as the menu does.
    g_list_free(pItems);
    return pFound;
}

// The add-page and page-options dialogs share their title row, its insert-character pop-up and the
// graph paper.
struct SPageCase
{
    const char* m_pName;
    // Prefix of the dialog's outlet names: "mAddPage" with "Title" gives "mAddPageTitle", and
    // "PageInfo" and "GraphPaper" are appended the same way. This lets one play serve both
    // dialogs.
    const char* m_pStem;
    // Opens the dialog on the given options and leaves the outcome in them. It hides that one
    // dialog takes the options directly and the other a record wrapped around them.
    std::function<bool(const std::string& sButton, SPageDlgOptions* pOptions)> m_Run;
};

TEST_F(MCAppDialogsTest, PageDialogsInsertACharacterWithoutMovingTheFocusAndKeepTheRecordOnCancel)
{
    const SPageCase cases[] = {
        {"add page", "mAddPage",
         [](const std::string&, SPageDlgOptions* pOptions)
         {
             SAddNewPage record;
             record.m_NewPageOptions = *pOptions;
             record.m_CurrentPageOptions = *pOptions;
             record.m_CurrentPageOptions.m_nPageNumber = 1;
             // The new page's options are copied back whatever the result, so after Cancel the
             // checks see what the dialog really left in the record and not the caller's untouched
             // input.
             const bool bOK = GDialogs::OSAddNewPage(&record);
             *pOptions = record.m_NewPageOptions;
             return bOK;
         }},
        {"page options", "mPageOptions",
         [](const std::string&, SPageDlgOptions* pOptions)
         { return GDialogs::OSPageOptionsDialog(pOptions); }},
    };
    // Two dialogs with two closing buttons each make four runs, each with fresh options.
    for (const SPageCase& c : cases)
        for (const char* pButton : {"mOKButton", "mCancelButton"})
        {
            SCOPED_TRACE(std::string(c.m_pName) + " " + pButton);
            const std::string sStem = c.m_pStem;
            SPageDlgOptions options = GPage::GetDefaultSPageDlgOptions();
            options.m_sTitle = L"Run";
            options.m_bGraphPaper = false;
            bool bFocusKept = false;
            std::string sTitle;
            SShot shot;
            OnNextWindow(
                [&](GtkWidget* pWindow)
                {
                    shot = Shoot(pWindow, sStem + "Title");
                    GtkWidget* pTitle = Find(pWindow, sStem + "Title");
                    GtkWidget* pPopup = Find(pWindow, "mIDC_GENERIC_INSERT_SYMBOL1");
                    ASSERT_NE(pPopup, nullptr);
                    // Opening the pop-up leaves the focus where it is, also off the title.
                    GtkWidget* pInfo = Find(pWindow, sStem + "PageInfo");
                    // The focus is put on a control other than the title first, so that the check
                    // cannot pass merely because the title gets the focus.
                    gtk_widget_grab_focus(pInfo);
                    // A GtkMenuButton is a toggle button, so setting it active pops its menu up
                    // and clearing it closes the menu again.
                    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(pPopup), TRUE);
                    bFocusKept = gtk_window_get_focus(GTK_WINDOW(pWindow)) == pInfo;
                    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(pPopup), FALSE);
                    gtk_widget_grab_focus(pTitle);
                    // Position -1 is the end of the text. The inserted character is expected
                    // behind "Run", so the cursor has to be there before the menu item is
                    // activated.
                    gtk_editable_set_position(GTK_EDITABLE(pTitle), -1);
                    GtkMenu* pMenu = gtk_menu_button_get_popup(GTK_MENU_BUTTON(pPopup));
                    GtkWidget* pItem = pMenu != nullptr ? FirstCharacterItem(GTK_WIDGET(pMenu)) : nullptr;
                    ASSERT_NE(pItem, nullptr);
                    gtk_menu_item_activate(GTK_MENU_ITEM(pItem));
                    // Taken while the window is open. After OK the record must hold this text;
                    // after Cancel it must still hold "Run".
                    sTitle = Text(pWindow, sStem + "Title");
                    Click(pWindow, sStem + "GraphPaper");
                    Click(pWindow, pButton);
                });
            const bool bOK = c.m_Run(pButton, &options);
            ASSERT_TRUE(m_bWindowSeen);
            EXPECT_EQ(bOK, std::string(pButton) == "mOKButton");
            EXPECT_TRUE(bFocusKept);
            // Counts characters, not bytes: "Run" and one accented letter are 4 characters but 5
            // bytes in UTF-8. Taking the first three bytes below is sound because "Run" is plain
            // ASCII.
            ASSERT_GT(g_utf8_strlen(sTitle.c_str(), -1), 3) << "one character after \"Run\"";
            EXPECT_EQ(sTitle.substr(0, 3), "Run");
            EXPECT_EQ(options.m_sTitle, bOK ? GtkTest::Wide(sTitle) : cppstring(L"Run"));
            EXPECT_EQ(options.m_bGraphPaper, bOK);
            ExpectPainted(shot);
        }
}

TEST_F(MCAppDialogsTest, PageInformationShowsItsTextAndWritesNothingBack)
{
    cppstring sText = L"Measure the period twice.";
    std::string sShown;
    // Starts true so that the expected false has to come from the text view itself.
    bool bEditable = true;
    SShot shot;
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            shot = Shoot(pWindow, "mPageInfo");
            sShown = Text(pWindow, "mPageInfo");
            // Read-only is checked on the widget, while the comparison of sText after the dialog
            // shows that closing with OK left the caller's string as it was.
            bEditable = gtk_text_view_get_editable(GTK_TEXT_VIEW(Find(pWindow, "mPageInfo")));
            Click(pWindow, "mOKButton");
        });
    EXPECT_TRUE(GDialogs::OSShowPageInfoDialog(&sText));
    ASSERT_TRUE(m_bWindowSeen);
    EXPECT_EQ(sShown, "Measure the period twice.");
    EXPECT_FALSE(bEditable);
    EXPECT_EQ(sText, L"Measure the period twice.");
    ExpectPainted(shot);
}

TEST_F(MCAppDialogsTest, AboutBoxesShowTheirTextsOpenThePublishersSiteAndOnlyBeepOverAnotherDialog)
{
    struct SCase
    {
        void (*m_pOpen)();
        const char* m_pText;
        std::string m_sExpected;
    };
    std::vector<std::string> vOpened;
    // Stands in for opening the address, so a click on the web site button is recorded in vOpened.
    // The handler holds a reference to that local, which is why TearDown removes it.
    GAlertResponder::SetOpenHandler([&](const cppstring& sURL, bool)
                                    { vOpened.push_back(GtkTest::Narrow(sURL)); });
    int nBeeps = 0;
    GAlertResponder::SetBeepHandler([&] { ++nBeeps; });
    const SCase cases[] = {
        {&GDialogs::OSAboutDialog, "mAboutCopyright", GtkTest::Narrow(GAboutDlg::CopyrightText())},
        {&GDialogs::OSAboutQuorbelDialog, "mAboutQuorbel", Key(L"IDSX_ABOUT_QUORBEL")},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_pText);
        // Emptied for each box, because the comparison below is with a list of exactly one
        // address: an address left from the previous box, or one opened twice, would fail it.
        vOpened.clear();
        std::string sShown;
        SShot shot;
        OnNextWindow(
            [&](GtkWidget* pWindow)
            {
                shot = Shoot(pWindow, c.m_pText);
                sShown = Text(pWindow, c.m_pText);
                // The button must leave the box open, as the OK button of the same window is
                // clicked next.
                Click(pWindow, "mAboutWebSiteButton");
                Click(pWindow, "mOKButton");
            });
        c.m_pOpen();
        ASSERT_TRUE(m_bWindowSeen);
        EXPECT_EQ(sShown, c.m_sExpected);
        EXPECT_EQ(vOpened, std::vector<std::string>{Key(L"IDSX_WWW_QUORBEL_COM")});
        ExpectPainted(shot);

        // Over another dialog only the beep comes.
        cppstring sInfo = L"Info";
        // The value -1 means the play did not get as far as the count, so it differs from both
        // possible answers.
        int nWindowsOver = -1;
        // The beep counter runs on across both boxes, so the check compares with its value just
        // before this step.
        const int nBeepsBefore = nBeeps;
        OnNextWindow(
            [&](GtkWidget* pWindow)
            {
                // Called from inside the page information dialog's own loop. It has to return
                // without opening a box, since no play is scheduled that would close one.
                c.m_pOpen();
                // If the topmost modal window is still the page information dialog, nothing was
                // opened over it.
                nWindowsOver = ModalWindow() == pWindow ? 0 : 1;
                Click(pWindow, "mOKButton");
            });
        EXPECT_TRUE(GDialogs::OSShowPageInfoDialog(&sInfo));
        EXPECT_EQ(nWindowsOver, 0);
        EXPECT_EQ(nBeeps, nBeepsBefore + 1);
    }
}

// The About box's lines follow each other at the grid's spacing: a line with nothing to show (the tag line,
// the driver and analysis library lines, the folder) takes no room.
TEST_F(MCAppDialogsTest, TheAboutBoxLeavesNoGapForItsEmptyLines)
{
    // One visible child of the grid, copied out as plain values, since the widgets cannot be
    // relied on once the dialog has closed.
    struct SLine
    {
        std::string m_sOutlet;
        std::string m_sText;
        int m_nTop = 0;
        int m_nBottom = 0;
    };
    std::vector<SLine> vLines;
    int nSpacing = -1;
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            // The grid is reached as the parent of the application name's label, so that label has
            // to stay a direct child of the grid holding the lines.
            GtkWidget* pGrid = gtk_widget_get_parent(Find(pWindow, "mAboutApplicationName"));
            ASSERT_TRUE(GTK_IS_GRID(pGrid));
            nSpacing = static_cast<int>(gtk_grid_get_row_spacing(GTK_GRID(pGrid)));
            // The allocations the window gives its lines once it has its size.
            gtk_container_check_resize(GTK_CONTAINER(pWindow));
            GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pGrid));
            for (GList* p = pChildren; p != nullptr; p = p->next)
            {
                GtkWidget* pChild = GTK_WIDGET(p->data);
                // Hidden children are left out: they are the lines that should take no room, and
                // their allocation says nothing about what is on the screen.
                if (!gtk_widget_get_visible(pChild))
                    continue;
                GtkAllocation a;
                gtk_widget_get_allocation(pChild, &a);
                const char* pName = gtk_buildable_get_name(GTK_BUILDABLE(pChild));
                // Children that are not labels get the text "button", so the check for empty lines
                // applies to labels alone.
                vLines.push_back({pName != nullptr ? pName : "",
                                  GTK_IS_LABEL(pChild) ? gtk_label_get_text(GTK_LABEL(pChild)) : "button",
                                  a.y, a.y + a.height});
            }
            g_list_free(pChildren);
            Click(pWindow, "mOKButton");
        });
    GDialogs::OSAboutDialog();
    ASSERT_TRUE(m_bWindowSeen);
    // The container's child order need not be the order on the screen, so the lines are sorted by
    // their top edge before neighbours are compared.
    std::sort(vLines.begin(), vLines.end(),
              [](const SLine& a, const SLine& b) { return a.m_nTop < b.m_nTop; });
    ASSERT_GE(vLines.size(), 5u);
    for (std::size_t i = 0; i < vLines.size(); ++i)
    {
        EXPECT_FALSE(vLines[i].m_sText.empty()) << vLines[i].m_sOutlet << " is shown empty";
        if (i > 0)
        {
            // With a spacing of 6, say, a line ending at 40 may be followed by one starting at 46.
            // An empty row in between, even of zero height, would add its own spacing and push the
            // next line to 52, a gap of 12. Lines standing side by side give a negative gap and
            // pass.
            EXPECT_LE(vLines[i].m_nTop - vLines[i - 1].m_nBottom, nSpacing)
                << vLines[i - 1].m_sOutlet << " to " << vLines[i].m_sOutlet;
        }
    }
}

TEST_F(MCAppDialogsTest, AppearanceInEachOfItsThreeLayoutsTakesTheChosenSizeOnOK)
{
    for (int nType = 0; nType < 3; ++nType)
    {
        SCOPED_TRACE(nType);
        SAppearance appearance;
        // The layout is given twice, in the record's kind here and as the dialog function's type
        // argument below; both come from nType so that they agree.
        appearance.m_nKind = nType;
        appearance.m_nFontSize = 14;
        std::string sChosen;
        bool bStyles = false;
        SShot shot;
        OnNextWindow(
            [&](GtkWidget* pWindow)
            {
                shot = Shoot(pWindow, "mAppearanceSize");
                // Notes whether this layout has the bold box at all, not whether it is ticked.
                bStyles = Find(pWindow, "mAppearanceBold") != nullptr;
                GtkComboBox* pSize = GTK_COMBO_BOX(Find(pWindow, "mAppearanceSize"));
                GtkTreeModel* pModel = gtk_combo_box_get_model(pSize);
                const int nItems = gtk_tree_model_iter_n_children(pModel, nullptr);
                // With fewer than two entries there would be no other size to choose, and the test
                // could not tell a written size from the starting one.
                ASSERT_GT(nItems, 1);
                // An entry other than the one shown.
                const int nItem = gtk_combo_box_get_active(pSize) == 0 ? 1 : 0;
                gtk_combo_box_set_active(pSize, nItem);
                GtkTreeIter iter;
                gtk_tree_model_iter_nth_child(pModel, &iter, nullptr, nItem);
                gchar* pTitle = nullptr;
                // The title is a copy owned by the caller, hence the g_free after it is stored. It
                // is the text the user would read, and the test expects the record's number to
                // match it digit for digit.
                gtk_tree_model_get(pModel, &iter, GGtkControl::kPopUpTitle, &pTitle, -1);
                sChosen = pTitle != nullptr ? pTitle : "";
                g_free(pTitle);
                Click(pWindow, "mOKButton");
            });
        ASSERT_TRUE(GDialogs::OSAppearanceDlg(EAppearanceType(nType), &appearance));
        ASSERT_TRUE(m_bWindowSeen);
        EXPECT_EQ(std::to_string(appearance.m_nFontSize), sChosen);
        EXPECT_EQ(bStyles, nType == 0) << "only the full layout has the style boxes";
        ExpectPainted(shot);
    }
}

// The focused control's title, as a check box or radio button shows it.
std::string FocusTitle(GtkWidget* pWindow)
{
    // Check boxes and radio buttons are GtkButtons, so one type test covers both. With no focus,
    // or the focus on some other widget, the result is empty, which matches no row title in the
    // key tests.
    GtkWidget* pFocus = gtk_window_get_focus(GTK_WINDOW(pWindow));
    const char* pTitle =
        pFocus != nullptr && GTK_IS_BUTTON(pFocus) ? gtk_button_get_label(GTK_BUTTON(pFocus)) : nullptr;
    return pTitle != nullptr ? pTitle : "";
}

TEST_F(MCAppDialogsTest, MapExportPointRowsReachTheLogicAndTheColourSourceIsWrittenAtTheClick)
{
    SLaunchGoogleMaps record = NinePointWalk();
    // Starts as single colour so that the click on the data column button has something to change.
    record.m_bDrawLineSingleColor = true;
    bool bScrollShown = false;
    bool bThirdChosen = false;
    SShot shot;
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            shot = Shoot(pWindow, "mGoogleMapsLatitude");
            bScrollShown = gtk_widget_get_visible(Find(pWindow, "mGoogleMapsScroll"));
            // No point has been clicked yet, so this text is expected at the point chosen when the
            // dialog opens, index 0.
            Type(pWindow, "mGoogleMapsAnnotation", "Start");
            Click(pWindow, "mGoogleMapsPoint2");
            bThirdChosen = IsOn(pWindow, "mGoogleMapsPoint2") && !IsOn(pWindow, "mGoogleMapsPoint0");
            // The same field now belongs to the third point. The text typed before must have been
            // kept for the first one, as both are looked for in the record.
            Type(pWindow, "mGoogleMapsAnnotation", "Corner");
            Click(pWindow, "mLineDataColumnRB");
            Click(pWindow, "mCancelButton");
        });
    EXPECT_FALSE(GDialogs::OSLaunchGoogleMapsDialog(&record));
    ASSERT_TRUE(m_bWindowSeen);
    EXPECT_TRUE(bScrollShown) << "nine points, seven rows";
    EXPECT_TRUE(bThirdChosen);
    EXPECT_FALSE(record.m_bDrawLineSingleColor) << "written at the click, kept after Cancel";
    // The list has an entry for each of the nine points although two were typed, and like the
    // colour source it is in the record even though Cancel closed the dialog.
    ASSERT_EQ(record.m_vAnnotations.size(), 9u);
    EXPECT_EQ(record.m_vAnnotations[0], L"Start");
    EXPECT_EQ(record.m_vAnnotations[2], L"Corner");
    ExpectPainted(shot);
}

// The point rows are a list of radio buttons seven at a time: from the first, Down reaches and chooses
// every point, scrolling the rows, and the annotation typed belongs to the point reached; End and Home jump.
TEST_F(MCAppDialogsTest, MapExportPointsAreReachedAndChosenByKeys)
{
    SLaunchGoogleMaps record = NinePointWalk();
    // Kept apart from the lambda that closes the dialog: a failed ASSERT returns from this one
    // alone, and the caller still clicks OK, so the modal loop ends.
    auto play = [&](GtkWidget* pWindow)
    {
        // Key strikes go to the window's focused control, so the window has to be active and its
        // rows mapped before the first one.
        ASSERT_TRUE(GtkTest::Activate(GTK_WINDOW(pWindow)));
        ASSERT_TRUE(
            GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(Find(pWindow, "mGoogleMapsScroll")); }));
        auto press = [pWindow](guint nKey) { GtkTest::StrikeKey(GTK_WINDOW(pWindow), nKey); };
        gtk_widget_grab_focus(Find(pWindow, "mGoogleMapsPoint0"));
        std::vector<std::string> vReached;
        for (int n = 0; n < 9; ++n)
        {
            // The first point already has the focus, so Down is struck eight times for nine
            // points.
            if (n > 0)
                press(GDK_KEY_Down);
            vReached.push_back(FocusTitle(pWindow));
            EXPECT_TRUE(
                gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(gtk_window_get_focus(GTK_WINDOW(pWindow)))))
                << "chosen on arrival";
            Type(pWindow, "mGoogleMapsAnnotation", ("P" + std::to_string(n)).c_str());
        }
        // A set drops repeated titles. If Down stopped at the last visible row, the seventh title
        // would come again and the set would hold 7 instead of 9.
        EXPECT_EQ(std::set<std::string>(vReached.begin(), vReached.end()).size(), 9u)
            << "nine points reached";
        press(GDK_KEY_Home);
        EXPECT_EQ(FocusTitle(pWindow), vReached.front());
        press(GDK_KEY_End);
        EXPECT_EQ(FocusTitle(pWindow), vReached.back());
    };
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            play(pWindow);
            Click(pWindow, "mOKButton");
        });
    GDialogs::OSLaunchGoogleMapsDialog(&record);
    ASSERT_TRUE(m_bWindowSeen);
    ASSERT_EQ(record.m_vAnnotations.size(), 9u);
    // Index n must hold the text typed on the n-th arrival, "P0" to "P8", which also shows that
    // scrolling the rows did not shift the annotations to other points.
    for (std::size_t n = 0; n < 9; ++n)
        EXPECT_EQ(record.m_vAnnotations[n], L"P" + std::to_wstring(n));
}

// The layout wires seven rows; the three further point actions reach the logic with their row too.
TEST_F(MCAppDialogsTest, MapExportPointActionsBeyondTheLayoutsRowsReachTheLogicWithTheirRow)
{
    SLaunchGoogleMaps record = NinePointWalk();
    GtkBuilder* pBuilder = MCNibLoader::loadObject(MCLaunchGoogleMapsDlg::kNibName);
    ASSERT_NE(pBuilder, nullptr);
    // The dialog object is driven directly here, without a modal window: setupDialog, the point
    // actions, the typed text and doOkay follow each other in the order a user would cause them.
    auto pDialog = std::make_unique<MCLaunchGoogleMapsDlg>(pBuilder);
    pDialog->setupDialog(&record);
    pDialog->onPoints(8);
    // After both calls the ninth point must be the current one, since the annotation set next is
    // expected at index 8.
    pDialog->onPoints(MCLaunchGoogleMapsDlg::kPointActions);
    gtk_entry_set_text(GTK_ENTRY(gtk_builder_get_object(pBuilder, "mGoogleMapsAnnotation")), "Far");
    ASSERT_TRUE(pDialog->doOkay());
    ASSERT_EQ(record.m_vAnnotations.size(), 9u);
    EXPECT_EQ(record.m_vAnnotations[8], L"Far") << "the ninth point is the one chosen";
    // The dialog was given a pointer to the record, so it is destroyed while the record still
    // exists.
    pDialog.reset();
}

// Keys alone reach every trace and every meter, four rows at a time: Down walks each list to its end,
// scrolling it, Space switches the row reached, Home, End and the page keys jump; OK keeps every switch.
TEST_F(MCAppDialogsTest, AccessibilitySettingsReachAndSwitchEveryTraceAndMeterByKeys)
{
    // Nine traces and six meters, both more than the four rows in view, so each list has to
    // scroll. All of them start with their sound off.
    SAccessibilitySettings settings;
    for (uint64_t n = 0; n < 9; ++n)
        settings.m_Traces.push_back({7, 100 + n, L"Trace " + std::to_wstring(n), false});
    for (uint64_t n = 0; n < 6; ++n)
        settings.m_Tones.push_back({20 + n, L"Meter " + std::to_wstring(n), false});
    // Separate from the lambda that strikes Return for the same reason as in the map export key
    // test: an ASSERT that fails in here must not leave the dialog open.
    auto play = [&](GtkWidget* pWindow)
    {
        ASSERT_TRUE(GtkTest::Activate(GTK_WINDOW(pWindow)));
        ASSERT_TRUE(
            GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(Find(pWindow, "_meterScroller")); }));
        auto press = [pWindow](guint nKey) { GtkTest::StrikeKey(GTK_WINDOW(pWindow), nKey); };
        const struct
        {
            const char* m_pStem;
            std::size_t m_nCount;
        } lists[] = {{"Trace ", settings.m_Traces.size()}, {"Meter ", settings.m_Tones.size()}};
        for (const auto& list : lists)
        {
            SCOPED_TRACE(list.m_pStem);
            auto title = [&](std::size_t n) { return list.m_pStem + std::to_string(n); };
            // Tabs on until the list's first row has the focus, at most 20 times, so a list that
            // cannot be reached fails the check below instead of looping for ever.
            for (int n = 0; n < 20 && FocusTitle(pWindow) != title(0); ++n)
                press(GDK_KEY_Tab);
            ASSERT_EQ(FocusTitle(pWindow), title(0)) << "Tab reaches the list";
            for (std::size_t n = 0; n < list.m_nCount; ++n)
            {
                ASSERT_EQ(FocusTitle(pWindow), title(n));
                press(GDK_KEY_space);
                EXPECT_TRUE(gtk_toggle_button_get_active(
                    GTK_TOGGLE_BUTTON(gtk_window_get_focus(GTK_WINDOW(pWindow)))));
                // No Down after the last row: the walk ends there, with each row switched exactly
                // once.
                if (n + 1 < list.m_nCount)
                    press(GDK_KEY_Down);
            }
            // A page step is three rows, one fewer than the four shown. For nine traces the rows
            // reached are 0, 3, 4, 8, 5 and 4; for six meters 0, 3, 4, 5, 2 and 1. The counts are
            // unsigned, so a list needs at least five rows for the last step.
            const struct
            {
                guint m_nKey;
                std::size_t m_nReached;
            } steps[] = {{GDK_KEY_Home, 0},
                         {GDK_KEY_Page_Down, 3},
                         {GDK_KEY_Down, 4},
                         {GDK_KEY_End, list.m_nCount - 1},
                         {GDK_KEY_Page_Up, list.m_nCount - 4},
                         {GDK_KEY_Up, list.m_nCount - 5}};
            for (const auto& step : steps)
            {
                press(step.m_nKey);
                EXPECT_EQ(FocusTitle(pWindow), title(step.m_nReached)) << gdk_keyval_name(step.m_nKey);
            }
        }
    };
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            play(pWindow);
            // Return is struck while a row has the focus and must act as OK, which the dialog's
            // true result confirms.
            GtkTest::StrikeKey(GTK_WINDOW(pWindow), GDK_KEY_Return);
        });
    EXPECT_TRUE(GDialogs::OSAccessibilitySettingsDialog(&settings));
    ASSERT_TRUE(m_bWindowSeen);
    // Each row was switched on once during the walk, so these checks also show that the later
    // jumps moved the focus without switching anything back.
    for (const SAudioGraphTrace& trace : settings.m_Traces)
        EXPECT_TRUE(trace.m_bAudio) << GtkTest::Narrow(trace.m_Name);
    for (const SContinuousTone& tone : settings.m_Tones)
        EXPECT_TRUE(tone.m_bAudio) << GtkTest::Narrow(tone.m_Name);
}

// A screen reader hears each field of the accessibility dialogs by its label, not by the value it holds.
TEST_F(MCAppDialogsTest, TheAccessibilityDialogsFieldsAreNamedByTheirLabels)
{
    // Asks the widget's accessible object for its name; a missing widget or an unset name gives an
    // empty string.
    auto name = [](GtkWidget* pWidget)
    {
        const char* pName =
            pWidget != nullptr ? atk_object_get_name(gtk_widget_get_accessible(pWidget)) : nullptr;
        return std::string(pName != nullptr ? pName : "");
    };
    SAccessibilityTimer timer;
    timer.m_nMinutes = 5;
    std::vector<std::pair<std::string, std::string>> vTimer;
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            // A field's label has the field's outlet name with "Label" appended, such as "_hours"
            // and "_hoursLabel". Name and label text are read as a pair while the window is open.
            for (const char* pField : {"_hours", "_minutes", "_seconds", "_sound"})
                vTimer.emplace_back(name(Find(pWindow, pField)),
                                    Text(pWindow, std::string(pField) + "Label"));
            Click(pWindow, "mCancelButton");
        });
    GDialogs::OSAccessibilityTimerDialog(&timer);
    ASSERT_TRUE(m_bWindowSeen);
    ASSERT_EQ(vTimer.size(), 4u);
    for (const auto& [sName, sLabel] : vTimer)
    {
        // Without this check an empty label and an unnamed field would count as a match.
        EXPECT_FALSE(sLabel.empty());
        EXPECT_EQ(sName, sLabel);
    }

    SAccessibilitySettings settings;
    std::string sPlayback;
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            sPlayback = name(Find(pWindow, "_playbackLength"));
            Click(pWindow, "mCancelButton");
        });
    GDialogs::OSAccessibilitySettingsDialog(&settings);
    ASSERT_TRUE(m_bWindowSeen);
    // This field is compared with the resource string itself, not with the text of a label in the
    // window.
    EXPECT_EQ(sPlayback, Key(L"IDSX_ACCESSIBILITY_SETTINGS_PLAYBACK_LENGTH"));
}

TEST_F(MCAppDialogsTest, TheAuthorisationCodeIsRefusedWhileEmpty)
{
    SGUIRemoteThirdPartyAuthorizationOpts options;
    options.m_sServiceName = L"Drive";
    bool bStillOpen = false;
    SShot shot;
    OnNextWindow(
        [&](GtkWidget* pWindow)
        {
            shot = Shoot(pWindow, "_authorizationCodeInstructions");
            // OK is clicked with no code typed. The window has to stay open, because the play goes
            // on to fill in the field and click OK again in the same modal run.
            Click(pWindow, "mOKButton");
            bStillOpen = gtk_widget_get_visible(pWindow);
            Type(pWindow, "_authorizationCode", "4/abc");
            Click(pWindow, "mOKButton");
        });
    EXPECT_TRUE(GDialogs::OSRemoteThirdPartyAuthorizationDialog(&options));
    ASSERT_TRUE(m_bWindowSeen);
    EXPECT_TRUE(bStillOpen);
    // Exactly one alert: the first OK raises it, and the second, with a code present, must not.
    EXPECT_EQ(m_vAlerts.size(), 1u);
    EXPECT_EQ(options.m_sAuthorizationCode, L"4/abc");
    ExpectPainted(shot);
}
} // namespace
