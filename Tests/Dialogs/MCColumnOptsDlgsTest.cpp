// The column dialogs in their real windows (under Xvfb): their pages and titles for a new column and for
// editing, the remembered page, the formula pull-downs built again at every opening as nested menus, the
// insert-symbol buttons and focus of the name fields, and the dialog functions running them modally.
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "Dialogs/DialogWindowShot.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GCalcColumnOptsDlg.h"
#include "Dialogs/GManualColumnOptsDlg.h"
#include "Objects/GDocument.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/UI/MCNibLoader.h"
#include "ShellDialogs/MCCalculatedColumnOptsDlg.h"
#include "ShellDialogs/MCManualColumnOptsDlg.h"
#include "Support/GtkTest.h"
#include "Support/HostileEquations.h"
#include "Support/ModalDriver.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using ModalDriver::ModalWindow;

// A menu model as text: items with their tags, submenus in brackets.
std::string Describe(const MCMenu& menu)
{
    // Each level builds its own text, so a submenu starts without a leading space. A submenu Trig
    // holding sin with tag 0, followed by an item sqrt with tag 1, gives "Trig[sin:0] sqrt:1".
    std::string sText;
    for (const MCMenuItem& item : menu.m_vItems)
    {
        if (!sText.empty())
            sText += " ";
        sText += GtkTest::Narrow(item.m_sTitle);
        // Decided by whether a submenu exists, not by whether it has items, so an empty one still
        // shows as "Math[]". The tag of an item with a submenu is left out.
        if (item.m_pSubmenu != nullptr)
            sText += "[" + Describe(*item.m_pSubmenu) + "]";
        else
            sText += ":" + std::to_string(item.m_nTag);
    }
    return sText;
}

TEST(MCCalculatedColumnOptsDlgMenuTest, TheTextsOfAPullDownBecomeNestedItemsTaggedByTheirPlaceAmongItems)
{
    // A header is this separator, optionally a count and the separator again, then the title. The
    // separator is handed to NestedMenu along with the texts.
    const cppstring s = L"\u00B7";
    const struct
    {
        std::vector<cppstring> m_vTexts;
        const char* m_pMenu;
    } cases[] = {
        {{s + L"3" + s + L"Trig", L"sin", L"cos", L"tan", L"sqrt"}, "Trig[sin:0 cos:1 tan:2] sqrt:3"},
        {{L"abs", s + L"2" + s + L"Log", L"ln", L"log", L"exp"}, "abs:0 Log[ln:1 log:2] exp:3"},
        // The shielded separator shows as itself at the top level only.
        {{L"Force&#64;1", s + L"1" + s + L"More", L"x&#64;y"}, "Force\u00B71:0 More[x&#64;y:1]"},
        // Headers without a count hold what follows them up to the next header.
        {{s + L"Math", L"abs", L"sqrt", s + L"Trig", L"sin", L"cos"}, "Math[abs:0 sqrt:1] Trig[sin:2 cos:3]"},
        {{L"pi", s + L"Math"}, "pi:0 Math[]"},
        {{}, ""},
    };
    // Tags count the items alone, not the headers. In the first case the header's 3 takes sin, cos
    // and tan as 0 to 2, and sqrt, the fifth text, is back at the top level with tag 3.
    for (const auto& c : cases)
        EXPECT_EQ(Describe(MCCalculatedColumnOptsDlg::NestedMenu(c.m_vTexts, s)), c.m_pMenu) << c.m_pMenu;
}

// Fixture with one data set, "Run 1", holding the columns Time and Force. The New and Edited
// helpers make the records, and Open sets a dialog up from one without a modal run. Tests of the
// dialog functions instead queue a callback first, since those functions return only when their
// window has ended. Alerts are collected in m_vAlerts, so a refusal can be checked without a box
// to dismiss.
class MCColumnOptsDlgsTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        GtkTest::RecordAlerts(&m_vAlerts, 0);
        // The remembered pages are globals that outlive a test, so they are put back both here and
        // in TearDown.
        GDialogs::gnCalcColumnOptionsInitialPage = 0;
        GDialogs::gnManualColumnOptionsInitialPage = 0;
        m_pWorld = Brain()->m_pDataWorld;
        m_pRun = m_pWorld->AddNewDataSet(L"Run 1");
        // The order matters: the column menus are expected to list Time before Force.
        m_pRun->AddNewColumn(L"Time");
        m_pRun->AddNewColumn(L"Force");
    }
    void TearDown() override
    {
        // The dialogs go while the data world and the alert handler are still in place.
        m_pCalc.reset();
        m_pManual.reset();
        // The handler records into m_vAlerts, a member of this fixture, so it must not stay
        // installed after the fixture is gone.
        GAlertResponder::SetAlertHandler(nullptr);
        GDialogs::gnCalcColumnOptionsInitialPage = 0;
        GDialogs::gnManualColumnOptionsInitialPage = 0;
        TallyscopeTest::TearDown();
    }
    static std::string Text(const wchar_t* pKey) { return GtkTest::Narrow(QBXResourceStrings::StringValueForKey(pKey)); }

    SCalcColumnMultiDlgOptions NewCalc() const
    {
        SCalcColumnMultiDlgOptions r = GColumn::GetDefaultCalcColumnMultiDlgOptions();
        r.m_bEditingExisting = false;
        r.m_Definition.m_sName = L"Calculated";
        r.m_Definition.m_bNameSet = r.m_Definition.m_bShortNameSet = r.m_Definition.m_bUnitsSet = true;
        // The destination is given by data set ID, here the one run of the fixture.
        r.m_DataSets.m_vDataSetIDs = {m_pRun->GetID()};
        return r;
    }
    SCalcColumnMultiDlgOptions EditedCalc(const cppstring& sFormula = L"1") const
    {
        // Adds a real column to m_pRun at each call, so a test that calls this helper twice has
        // two columns named A.
        GColumn* pColumn = m_pRun->AddNewCalcColumn(L"A", L"", L"", sFormula);
        SCalcColumnMultiDlgOptions r = pColumn->GetCalcColumnMultiDlgOptions();
        // The column's own options become an edit through this flag together with the ID of the
        // edited column.
        r.m_bEditingExisting = true;
        r.m_Definition.m_vEditedColumnIDs = {pColumn->GetID()};
        return r;
    }
    SManualColumnMultiDlgOptions NewManual() const
    {
        SManualColumnMultiDlgOptions r = GColumn::GetDefaultManualColumnMultiDlgOptions();
        r.m_bEditingExisting = false;
        r.m_Definition.m_sName = L"Column";
        r.m_Definition.m_bNameSet = true;
        r.m_DataSets.m_vDataSetIDs = {m_pRun->GetID()};
        return r;
    }
    SManualColumnMultiDlgOptions EditedManual() const
    {
        // Like EditedCalc, this changes the data set: each call leaves another Mass column in the
        // run.
        GColumn* pColumn = m_pRun->AddNewColumn(L"Mass");
        SManualColumnMultiDlgOptions r = pColumn->GetManualColumnMultiDlgOptions();
        r.m_bEditingExisting = true;
        r.m_Definition.m_vEditedColumnIDs = {pColumn->GetID()};
        return r;
    }

    // The controller type is taken from the pointer passed in, and with it the window description
    // to load. The new dialog is built before the one held in *pDialog is destroyed, which is why
    // loops reset their dialogs after each round.
    template <class TController, class TRecord>
    TController* Open(std::unique_ptr<TController>* pDialog, TRecord* pRecord)
    {
        GtkBuilder* pBuilder = MCNibLoader::loadObject(TController::kNibName);
        EXPECT_NE(pBuilder, nullptr);
        if (pBuilder == nullptr)
            return nullptr;
        *pDialog = std::make_unique<TController>(pBuilder);
        (*pDialog)->setupDialog(pRecord);
        return pDialog->get();
    }
    static GtkWidget* Widget(const MCDlg& dialog, const char* pOutlet)
    {
        // Searches by outlet name below the dialog's window, so it also finds controls on pages
        // that are not in front.
        return ModalDriver::FindOutlet(GTK_WIDGET(dialog.dialogWindow()), pOutlet);
    }
    static std::vector<std::string> Pages(const MCTabbedDlg& dialog)
    {
        std::vector<std::string> vPages;
        GtkNotebook* pTabs = dialog.tabView();
        // A page is known by its widget name, not by its tab's label, so the expected lists do not
        // depend on the interface's texts.
        for (int n = 0; n < gtk_notebook_get_n_pages(pTabs); ++n)
            vPages.emplace_back(gtk_widget_get_name(gtk_notebook_get_nth_page(pTabs, n)));
        return vPages;
    }
    static std::string Shown(const MCTabbedDlg& dialog)
    {
        GtkNotebook* pTabs = dialog.tabView();
        return gtk_widget_get_name(gtk_notebook_get_nth_page(pTabs, gtk_notebook_get_current_page(pTabs)));
    }
    // The menu items of a menu, as Describe gives a model.
    static std::string Items(GtkWidget* pMenu)
    {
        std::string sText;
        // GTK hands out a new list of the children, which has to be freed; the items in it still
        // belong to the menu.
        GList* pItems = gtk_container_get_children(GTK_CONTAINER(pMenu));
        for (GList* p = pItems; p != nullptr; p = p->next)
        {
            if (!sText.empty())
                sText += " ";
            sText += gtk_menu_item_get_label(GTK_MENU_ITEM(p->data));
            // Unlike Describe, this gives labels without tags, since a GTK menu item has no tag to
            // read.
            if (GtkWidget* pSubmenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(p->data)))
                sText += "[" + Items(pSubmenu) + "]";
        }
        g_list_free(pItems);
        return sText;
    }
    static GtkWidget* ItemTitled(GtkWidget* pMenu, const std::string& sTitle)
    {
        // Looks at the direct items only, not into submenus. The first match ends the loop, and
        // without a match the result is null.
        GtkWidget* pFound = nullptr;
        GList* pItems = gtk_container_get_children(GTK_CONTAINER(pMenu));
        for (GList* p = pItems; p != nullptr && pFound == nullptr; p = p->next)
            if (gtk_menu_item_get_label(GTK_MENU_ITEM(p->data)) == sTitle)
                pFound = GTK_WIDGET(p->data);
        g_list_free(pItems);
        return pFound;
    }
    // Whether every control shown has its place in the window (a control shown a moment ago has none yet).
    static bool IsLaidOut(GtkWidget* pWidget)
    {
        // An unmapped control counts as laid out and its children are not visited; otherwise the
        // controls of a page that is not in front would keep the wait from ending.
        if (!gtk_widget_get_mapped(pWidget))
            return true;
        GtkAllocation allocation;
        gtk_widget_get_allocation(pWidget, &allocation);
        // GTK gives a widget that has not been placed yet the position -1 and the size 1, which is
        // what this looks for.
        if (allocation.x < 0 && allocation.width <= 1)
            return false;
        bool bLaidOut = true;
        if (GTK_IS_CONTAINER(pWidget))
            for (GtkWidget* pChild : GtkTest::Children(pWidget))
                bLaidOut = bLaidOut && IsLaidOut(pChild);
        return bLaidOut;
    }
    // The titles of the menu's items that show in its popup: mapped, and inside the popup's window.
    static std::string ShownItems(GtkWidget* pMenu)
    {
        // A menu's toplevel is the popup window it shows in, not the dialog.
        GtkWidget* pPopup = gtk_widget_get_toplevel(pMenu);
        const int nPopupHeight = gtk_widget_get_allocated_height(pPopup);
        std::string sText;
        for (GtkWidget* pItem : GtkTest::Children(pMenu))
        {
            int nX = 0;
            int nBottom = 0;
            // The point at the item's lower edge is translated into the popup's coordinates. In a
            // popup 100 pixels high, an item whose lower edge lands at 110 is cut off and
            // therefore not counted as shown.
            const int nHeight = gtk_widget_get_allocated_height(pItem);
            if (!gtk_widget_get_mapped(pItem) || nHeight <= 1 ||
                !gtk_widget_translate_coordinates(pItem, pPopup, 0, nHeight, &nX, &nBottom) ||
                nBottom > nPopupHeight)
                continue;
            if (!sText.empty())
                sText += " ";
            sText += gtk_menu_item_get_label(GTK_MENU_ITEM(pItem));
        }
        return sText;
    }
    // Opens the pull-down with a click, as the user would, and closes it again once it shows; its menu,
    // and the items it showed.
    GtkWidget* OpenPulldown(const MCDlg& dialog, const char* pOutlet, std::string* pShown = nullptr)
    {
        GtkWindow* pWindow = dialog.dialogWindow();
        GtkWidget* pButton = Widget(dialog, pOutlet);
        GtkWidget* pMenu = GTK_WIDGET(gtk_menu_button_get_popup(GTK_MENU_BUTTON(pButton)));
        gtk_widget_show(GTK_WIDGET(pWindow));
        // A click can only land once the window is active and the button is on screen, so the loop
        // runs until both hold.
        EXPECT_TRUE(GtkTest::RunLoopUntil(
            [&] { return GtkTest::Activate(pWindow) && gtk_widget_get_mapped(pButton); }));
        // Event time moves on by 1000 ms for each click, so two openings in a row cannot be taken
        // for a double click. The first click of a test comes at 2000, the next at 3000.
        m_nClickTime += 1000;
        GtkTest::ClickOn(pButton, m_nClickTime);
        EXPECT_TRUE(GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(pMenu); })) << pOutlet;
        // Read while the menu is up, because closing it unmaps the items and ShownItems would then
        // find none.
        if (pShown != nullptr)
            *pShown = ShownItems(pMenu);
        // Closes the menu without choosing an item. The menu object stays with its button, so
        // callers can still list its items and activate one, but they should fetch items again
        // after each opening.
        gtk_menu_shell_cancel(GTK_MENU_SHELL(pMenu));
        EXPECT_TRUE(GtkTest::RunLoopUntil([&] { return !gtk_widget_get_mapped(pMenu); }));
        return pMenu;
    }
    static std::string ButtonTitle(const MCDlg& dialog, const char* pOutlet)
    {
        // Works only for a button whose direct child is a label.
        return gtk_label_get_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(Widget(dialog, pOutlet)))));
    }

    // Both pointers are borrowed from the application's data; the fixture does not delete them.
    GDataWorld* m_pWorld = nullptr;
    GDataSet* m_pRun = nullptr;
    std::unique_ptr<MCCalculatedColumnOptsDlg> m_pCalc;
    std::unique_ptr<MCManualColumnOptsDlg> m_pManual;
    std::vector<std::string> m_vAlerts;
    guint32 m_nClickTime = 1000;
};

TEST_F(MCColumnOptsDlgsTest, EachDialogOpensNewOnItsFirstPageAndEditingOnTheRememberedOneWithItsTitle)
{
    // The first row shows that a new column ignores the remembered page: page 1 is remembered, yet
    // the dialog opens on the definition page.
    const struct
    {
        bool m_bEditing;
        uint32_t m_nRemembered;
        const wchar_t* m_pCalcTitle;
        const wchar_t* m_pManualTitle;
        const char* m_pOpensOn;
    } cases[] = {
        {false, 1, L"IDSX_NEW_CALCULATED_COLUMN", L"IDSX_NEW_MANUAL_COLUMN", "definition"},
        {true, 1, L"IDSX_EDIT_CALCULATED_COLUMN", L"IDSX_EDIT_MANUAL_COLUMN", "options"},
        {true, 0, L"IDSX_EDIT_CALCULATED_COLUMN", L"IDSX_EDIT_MANUAL_COLUMN", "definition"},
    };
    for (const auto& c : cases)
    {
        // Set before Open, because the page to show is chosen while the dialog is being set up.
        GDialogs::gnCalcColumnOptionsInitialPage = c.m_nRemembered;
        GDialogs::gnManualColumnOptionsInitialPage = c.m_nRemembered;
        SCalcColumnMultiDlgOptions calc = c.m_bEditing ? EditedCalc() : NewCalc();
        ASSERT_NE(Open(&m_pCalc, &calc), nullptr);
        EXPECT_EQ(Pages(*m_pCalc), (std::vector<std::string>{"definition", "options"}));
        EXPECT_EQ(Shown(*m_pCalc), c.m_pOpensOn) << c.m_bEditing;
        EXPECT_EQ(GtkTest::Narrow(m_pCalc->WindowTitle()), Text(c.m_pCalcTitle));
        // Editing offers no destination data set.
        EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(Widget(*m_pCalc, "mCalcColumnDestDatasetName"))) < 0,
                  c.m_bEditing);

        SManualColumnMultiDlgOptions manual = c.m_bEditing ? EditedManual() : NewManual();
        ASSERT_NE(Open(&m_pManual, &manual), nullptr);
        // The data sets page belongs to a new manual column only; the calculated column's dialog
        // has the same two pages in both modes.
        EXPECT_EQ(Pages(*m_pManual),
                  c.m_bEditing ? (std::vector<std::string>{"definition", "options"})
                               : (std::vector<std::string>{"definition", "options", "datasets"}));
        EXPECT_EQ(Shown(*m_pManual), c.m_pOpensOn) << c.m_bEditing;
        EXPECT_EQ(GtkTest::Narrow(m_pManual->WindowTitle()), Text(c.m_pManualTitle));
        // Ends both dialogs, so that the next round does not open beside them.
        m_pCalc.reset();
        m_pManual.reset();
    }
}

TEST_F(MCColumnOptsDlgsTest, EveryOpeningOfAFormulaPullDownBuildsItsMenuAgainAndAnItemGoesIntoTheFormula)
{
    SCalcColumnMultiDlgOptions r = NewCalc();
    ASSERT_NE(Open(&m_pCalc, &r), nullptr);
    // Noted before the first opening, so that it can be compared after the menu has been built
    // twice.
    const std::string sTitle = ButtonTitle(*m_pCalc, "mCalculatedColumnColumns");
    EXPECT_EQ(sTitle, Text(L"IDSX_COLW_COLUMNS"));
    GtkWidget* pMenu = OpenPulldown(*m_pCalc, "mCalculatedColumnColumns");
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(Items(pMenu), "Time Force " + Text(L"IDSX_EXACT_COLUMN_NAMES"));
    // A column made while the dialog is open is there at the next opening, and the title stays.
    m_pRun->AddNewColumn(L"Mass");
    pMenu = OpenPulldown(*m_pCalc, "mCalculatedColumnColumns");
    EXPECT_EQ(Items(pMenu), "Time Force Mass " + Text(L"IDSX_EXACT_COLUMN_NAMES"));
    EXPECT_EQ(ButtonTitle(*m_pCalc, "mCalculatedColumnColumns"), sTitle);
    // Emptied first, so that the field afterwards holds just what the item put in.
    GtkTest::SetFieldText(Widget(*m_pCalc, "mCalculatedColumnFormula"), "");
    GtkWidget* pForce = ItemTitled(pMenu, "Force");
    ASSERT_NE(pForce, nullptr);
    // The menu has already closed; activating the item runs its action all the same. The column's
    // name arrives in the formula in double quotes.
    gtk_menu_item_activate(GTK_MENU_ITEM(pForce));
    EXPECT_EQ(GtkTest::FieldText(Widget(*m_pCalc, "mCalculatedColumnFormula")), "\"Force\"");

    // The functions come in submenus; the one chosen goes into the formula.
    pMenu = OpenPulldown(*m_pCalc, "mCalculatedColumnFunctions");
    GList* pItems = gtk_container_get_children(GTK_CONTAINER(pMenu));
    ASSERT_NE(pItems, nullptr);
    GtkWidget* pSubmenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(pItems->data));
    // Freed before the assertion below, which would leave the test and skip any later clean-up.
    g_list_free(pItems);
    ASSERT_NE(pSubmenu, nullptr) << Items(pMenu);
    GList* pFunctions = gtk_container_get_children(GTK_CONTAINER(pSubmenu));
    ASSERT_NE(pFunctions, nullptr);
    // Copied into a string before the item is activated, as the label's text belongs to the
    // widget.
    const std::string sFunction = gtk_menu_item_get_label(GTK_MENU_ITEM(pFunctions->data));
    gtk_menu_item_activate(GTK_MENU_ITEM(pFunctions->data));
    g_list_free(pFunctions);
    const std::string sFormula = GtkTest::FieldText(Widget(*m_pCalc, "mCalculatedColumnFormula"));
    // The label is cut at its first parenthesis, so "sin()" would be looked for as "sin"; a label
    // without one is used whole. The formula still holds the column chosen before, so the name may
    // stand anywhere in it.
    EXPECT_NE(sFormula.find(sFunction.substr(0, sFunction.find('('))), std::string::npos) << sFormula;
}

// The formula's field takes keys as a field does: typed text, the caret moved, a column chosen from the menu
// at the caret, Tab on to the next control, and Return pressing OK.
TEST_F(MCColumnOptsDlgsTest, TheFormulaFieldTakesKeysAsAFieldAndTheColumnsMenuInsertsAtTheCaret)
{
    SCalcColumnMultiDlgOptions calc = NewCalc();
    // The callback fills these locals while the dialog runs, and they are checked after the dialog
    // function has returned.
    std::string sAfterMenu;
    GtkWidget* pAfterTab = nullptr;
    GtkWidget* pFormula = nullptr;
    bool bOpenAfterReturn = false;
    // Declared outside the callback, so that the timer can be stopped once the dialog has ended.
    std::shared_ptr<GRunLoopTimer> pGuard;
    // Queued before OSCalcColumnDialog, which does not return until the window ends. An ASSERT or
    // return inside leaves only the callback, not the test.
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pWindow = ModalWindow();
            ASSERT_NE(pWindow, nullptr);
            // Whatever goes wrong, the dialog ends.
            auto cancel = [pWindow]
            { gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pWindow, "mCancelButton"))); };
            pFormula = ModalDriver::FindOutlet(pWindow, "mCalculatedColumnFormula");
            GtkWidget* pColumns = ModalDriver::FindOutlet(pWindow, "mCalculatedColumnColumns");
            if (!GtkTest::RunLoopUntil(
                    [&]
                    { return GtkTest::Activate(GTK_WINDOW(pWindow)) && gtk_widget_get_mapped(pFormula); }))
                return cancel();
            // Typing leaves the caret behind the fourth character. Two presses of Left move it
            // between + and *, so choosing Force must give 1+"Force"*2.
            GtkTest::TypeInto(GTK_WINDOW(pWindow), pFormula, "1+*2", m_nClickTime += 1000);
            GtkTest::PressKey(GTK_WINDOW(pWindow), GDK_KEY_Left);
            GtkTest::PressKey(GTK_WINDOW(pWindow), GDK_KEY_Left);
            GtkWidget* pMenu = GTK_WIDGET(gtk_menu_button_get_popup(GTK_MENU_BUTTON(pColumns)));
            GtkTest::ClickOn(pColumns, m_nClickTime += 1000);
            // Looked up in the condition below only after the menu is mapped, as the items are
            // built when the menu opens.
            GtkWidget* pForce = nullptr;
            if (!GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(pMenu); }) ||
                (pForce = ItemTitled(pMenu, "Force")) == nullptr)
                return cancel();
            gtk_menu_item_activate(GTK_MENU_ITEM(pForce));
            // Activating an item from code does not close the menu, so it is closed here; while
            // open it would hold on to the keys sent next.
            gtk_menu_shell_deactivate(GTK_MENU_SHELL(pMenu));
            sAfterMenu = GtkTest::FieldText(pFormula);
            // Puts the focus back into the formula, so that Tab is known to start from there.
            gtk_widget_grab_focus(pFormula);
            GtkTest::PressKey(GTK_WINDOW(pWindow), GDK_KEY_Tab);
            pAfterTab = gtk_window_get_focus(GTK_WINDOW(pWindow));
            gtk_widget_grab_focus(pFormula);
            GtkTest::PressKey(GTK_WINDOW(pWindow), GDK_KEY_Return);
            // The button shows itself pressed for a moment before it acts, in this run; should it not, the
            // dialog is cancelled after a while.
            pGuard = GRunLoop::Main().ScheduleTimer(10.0, ERunLoopMode::kCommon, false,
                                                    [&, pWindow, cancel](GRunLoopTimer&)
                                                    {
                                                        // Runs only if the dialog is still open ten seconds
                                                        // after Return. It notes that and cancels, so that
                                                        // the test fails instead of hanging.
                                                        bOpenAfterReturn = gtk_widget_get_visible(pWindow);
                                                        if (bOpenAfterReturn)
                                                            cancel();
                                                    });
        });
    EXPECT_TRUE(GDialogs::OSCalcColumnDialog(&calc));
    // The timer refers to the window and to locals of this test, so it must not fire after the
    // dialog. It is null when the callback gave up early.
    if (pGuard != nullptr)
        pGuard->Invalidate();
    EXPECT_FALSE(bOpenAfterReturn) << "Return pressed OK";
    EXPECT_EQ(sAfterMenu, "1+\"Force\"*2");
    EXPECT_NE(pAfterTab, pFormula) << "Tab goes on";
    EXPECT_EQ(GtkTest::Narrow(calc.m_Definition.m_sEquation), "1+\"Force\"*2");
    EXPECT_TRUE(m_vAlerts.empty());
}

TEST_F(MCColumnOptsDlgsTest, EachFormulaPullDownShowsItsItemsAtTheFirstClick)
{
    SCalcColumnMultiDlgOptions r = NewCalc();
    ASSERT_NE(Open(&m_pCalc, &r), nullptr);
    // Made after the dialog opened, before the first click.
    m_pRun->AddNewColumn(L"Mass");
    ASSERT_NE(GDocument::GetCurrentDocument(), nullptr);
    // The constant is expected with three decimals and its unit: 2.5 in N/m shows as "k = 2.500
    // N/m".
    GDocument::GetCurrentDocument()->AddMathConstant(L"k", 2.5, 0.1, L"N/m");
    const struct
    {
        const char* m_pOutlet;
        std::string m_sShown;
    } cases[] = {
        {"mCalculatedColumnFunctions", "Math Trigonometry Statistics Calculus"},
        {"mCalculatedColumnColumns", "Time Force Mass " + Text(L"IDSX_EXACT_COLUMN_NAMES")},
        {"mCalculatedColumnConstants", Text(L"IDSX_EDIT_CONSTANTS") + " PI = 3.142 k = 2.500 N/m"},
    };
    for (const auto& c : cases)
    {
        std::string sShown;
        // The text comes from ShownItems, not Items, so an item that exists but is cut off or
        // unmapped in the popup makes the comparison fail.
        OpenPulldown(*m_pCalc, c.m_pOutlet, &sShown);
        EXPECT_EQ(sShown, c.m_sShown) << c.m_pOutlet;
    }
}

TEST_F(MCColumnOptsDlgsTest, TheManualNameFieldsShowTheirSymbolButtonWhileFocusedAndEachPopUpFocusesItsField)
{
    SManualColumnMultiDlgOptions r = NewManual();
    ASSERT_NE(Open(&m_pManual, &r), nullptr);
    GtkWindow* pWindow = m_pManual->dialogWindow();
    // The window has to be shown and active, since the symbol buttons follow the focus.
    gtk_widget_show(GTK_WIDGET(pWindow));
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return GtkTest::Activate(pWindow); }));
    const char* const kFields[] = {"mManualColumnLongName", "mManualColumnShortName", "mManualColumnUnits"};
    const char* const kButtons[] = {"mIDC_GENERIC_INSERT_SYMBOL1", "mIDC_GENERIC_INSERT_SYMBOL2",
                                    "mIDC_GENERIC_INSERT_SYMBOL3"};
    for (int n = 0; n < 3; ++n)
    {
        gtk_widget_grab_focus(Widget(*m_pManual, kFields[n]));
        ASSERT_EQ(gtk_window_get_focus(pWindow), Widget(*m_pManual, kFields[n]));
        // Checks all three buttons for each field, so that the button of the field just left must
        // have gone. With the short name focused, only mIDC_GENERIC_INSERT_SYMBOL2 may be visible.
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(gtk_widget_get_visible(Widget(*m_pManual, kButtons[b])), b == n) << kFields[n] << " " << b;
    }
    // The pop-up of a field gives it the focus before its menu shows; one whose field has it leaves it
    // there. The calculated column's pop-ups do the same for its fields.
    SCalcColumnMultiDlgOptions calc = NewCalc();
    ASSERT_NE(Open(&m_pCalc, &calc), nullptr);
    const char* const kCalcFields[] = {"mCalculatedColumnName", "mCalculatedColumnShortName",
                                       "mCalculatedColumnUnits"};
    // The casts give the list a single element type. In the order 0, 0, 2, 1, the repeated 0
    // covers a pop-up whose field already has the focus, and the others make the focus move both
    // ways.
    for (const MCDlg* pDialog : {static_cast<const MCDlg*>(m_pManual.get()), static_cast<const MCDlg*>(m_pCalc.get())})
        for (int n : {0, 0, 2, 1})
        {
            const char* pField = pDialog == m_pManual.get() ? kFields[n] : kCalcFields[n];
            GtkToggleButton* pButton = GTK_TOGGLE_BUTTON(Widget(*pDialog, kButtons[n]));
            // Switching the toggle on opens the pop-up as a press would. The focus is checked
            // while it is on, and switching it off closes the pop-up before the next one.
            gtk_toggle_button_set_active(pButton, TRUE);
            EXPECT_EQ(gtk_window_get_focus(pDialog->dialogWindow()), Widget(*pDialog, pField)) << pField;
            gtk_toggle_button_set_active(pButton, FALSE);
        }
}

// The calculated column's dialog opens on its first field, the column's name, not on its tab strip.
TEST_F(MCColumnOptsDlgsTest, TheCalculatedColumnDialogOpensOnItsNameField)
{
    SCalcColumnMultiDlgOptions calc = NewCalc();
    // This text remains if the callback never finds a window, which tells that failure from a
    // window without a focus.
    std::string sFocus = "(no window)";
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pWindow = ModalWindow();
            ASSERT_NE(pWindow, nullptr);
            GtkWidget* pName = ModalDriver::FindOutlet(pWindow, "mCalculatedColumnName");
            // The result is not checked here: if the focus never arrives, the wait ends and the
            // name read below shows where it is instead.
            GtkTest::RunLoopUntil([&] { return gtk_window_get_focus(GTK_WINDOW(pWindow)) == pName; });
            GtkWidget* pFocus = gtk_window_get_focus(GTK_WINDOW(pWindow));
            // Names the focused control by its outlet, or by its type when it has no name, so that
            // a failure can be read from the message.
            sFocus = pFocus == nullptr ? "(none)"
                     : GTK_IS_BUILDABLE(pFocus) && gtk_buildable_get_name(GTK_BUILDABLE(pFocus)) != nullptr
                         ? gtk_buildable_get_name(GTK_BUILDABLE(pFocus))
                         : G_OBJECT_TYPE_NAME(pFocus);
            gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pWindow, "mCancelButton")));
        });
    EXPECT_FALSE(GDialogs::OSCalcColumnDialog(&calc));
    EXPECT_EQ(sFocus, "mCalculatedColumnName");
}

TEST_F(MCColumnOptsDlgsTest, TabLandsOnlyOnControlsOnScreenAndReachesEachSymbolButtonFromItsField)
{
    SManualColumnMultiDlgOptions r = EditedManual();
    ASSERT_NE(Open(&m_pManual, &r), nullptr);
    GtkWindow* pWindow = m_pManual->dialogWindow();
    gtk_widget_show(GTK_WIDGET(pWindow));
    GtkWidget* pName = Widget(*m_pManual, "mManualColumnLongName");
    ASSERT_TRUE(
        GtkTest::RunLoopUntil([&] { return GtkTest::Activate(pWindow) && gtk_widget_get_mapped(pName); }));
    // Mapped controls may not have their places yet, and Tab order in GTK depends on where
    // controls lie.
    ASSERT_TRUE(GtkTest::RunLoopUntil([pWindow] { return IsLaidOut(GTK_WIDGET(pWindow)); }));
    ASSERT_EQ(gtk_window_get_focus(pWindow), pName) << "the dialog opens in the name";
    // Where each key leaves the focus, once the window has laid out what the key showed: the outlet, or
    // the kind of an unnamed control.
    auto Landing = [pWindow](guint nKey, guint nState)
    {
        GtkTest::PressKey(pWindow, nKey, nState);
        // A key can make a symbol button appear, so the layout has to settle before the landing is
        // judged or the next key is sent.
        EXPECT_TRUE(GtkTest::RunLoopUntil([pWindow] { return IsLaidOut(GTK_WIDGET(pWindow)); }));
        GtkWidget* pFocus = gtk_window_get_focus(pWindow);
        if (pFocus == nullptr)
            return std::string("(nothing)");
        const char* pName = gtk_buildable_get_name(GTK_BUILDABLE(pFocus));
        // Only names beginning with m count as outlets; other controls are reported by their type.
        const std::string sName = pName != nullptr && pName[0] == 'm' ? pName : G_OBJECT_TYPE_NAME(pFocus);
        return gtk_widget_get_mapped(pFocus) ? sName : "(off screen) " + sName;
    };
    // Twice round the window forward, then back.
    std::vector<std::string> vLandings;
    // The first 30 landings go forward and the other 30 back. Under X, Shift with Tab arrives as
    // the key ISO_Left_Tab.
    for (int n = 0; n < 60; ++n)
        vLandings.push_back(n < 30 ? Landing(GDK_KEY_Tab, 0) : Landing(GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK));
    std::vector<std::string> vOffScreen;
    // Landing starts its text with a parenthesis both for no focus and for a control off screen,
    // so the first character finds either.
    for (std::size_t n = 0; n < vLandings.size(); ++n)
        if (vLandings[n][0] == '(')
            vOffScreen.push_back(std::to_string(n) + ": " + vLandings[n]);
    EXPECT_EQ(vOffScreen, std::vector<std::string>());
    EXPECT_EQ(vLandings[0], "mIDC_GENERIC_INSERT_SYMBOL1") << "the first Tab goes on from the name";
    const char* const kFields[] = {"mManualColumnLongName", "mManualColumnShortName", "mManualColumnUnits"};
    for (int n = 0; n < 3; ++n)
    {
        // Searches landings 0 to 28 only, so that the entry after a match is at most number 29,
        // the last forward one. The long name, where the focus began, is found when Tab comes
        // round to it again.
        const auto it = std::find(vLandings.begin(), vLandings.begin() + 29, kFields[n]);
        ASSERT_NE(it, vLandings.begin() + 29) << kFields[n];
        EXPECT_EQ(*(it + 1), "mIDC_GENERIC_INSERT_SYMBOL" + std::to_string(n + 1))
            << "Tab from " << kFields[n];
    }
}

TEST_F(MCColumnOptsDlgsTest, TheDialogFunctionsRunTheWindowsKeepThemOnABadFieldOfAnyPageAndWriteOnlyOnOK)
{
    // A bad error constant refused while the definition page shows: its page comes forward with the field.
    SCalcColumnMultiDlgOptions calc = NewCalc();
    std::string sPageOnRefusal;
    bool bFocusedOnRefusal = false;
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pWindow = ModalWindow();
            ASSERT_NE(pWindow, nullptr);
            auto Find = [pWindow](const char* pOutlet) { return ModalDriver::FindOutlet(pWindow, pOutlet); };
            // The formula is a good one, so the error constant is the only thing OK can refuse.
            GtkTest::SetFieldText(Find("mCalculatedColumnFormula"), "2*3");
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Find("mColumnOptionsErrorBarCalculationsCheckbox")), TRUE);
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Find("mColumnOptionsErrorBarConstantRadio")), TRUE);
            // Too large for a double, whose greatest value is about 1.8e308.
            gtk_entry_set_text(GTK_ENTRY(Find("mColumnOptionsErrorBarConstantEdit")), "1e999");
            gtk_button_clicked(GTK_BUTTON(Find("mOKButton")));
            // Read right after the click: OK was refused, so the window is still there and shows
            // the page it turned to.
            GtkNotebook* pTabs = GTK_NOTEBOOK(Find("tabView"));
            sPageOnRefusal = gtk_widget_get_name(gtk_notebook_get_nth_page(pTabs, gtk_notebook_get_current_page(pTabs)));
            bFocusedOnRefusal =
                gtk_window_get_focus(GTK_WINDOW(pWindow)) == Find("mColumnOptionsErrorBarConstantEdit");
            gtk_entry_set_text(GTK_ENTRY(Find("mColumnOptionsErrorBarConstantEdit")), "0.5");
            // With the constant corrected, this second OK ends the dialog. The count of one alert
            // below shows that it raised none of its own.
            gtk_button_clicked(GTK_BUTTON(Find("mOKButton")));
        });
    EXPECT_TRUE(GDialogs::OSCalcColumnDialog(&calc));
    EXPECT_EQ(sPageOnRefusal, "options");
    EXPECT_TRUE(bFocusedOnRefusal);
    EXPECT_EQ(m_vAlerts.size(), 1u);
    EXPECT_EQ(GtkTest::Narrow(calc.m_Definition.m_sEquation), "2*3");

    // An edit ended with OK on the page the user chose opens there the next time.
    SCalcColumnMultiDlgOptions edited = EditedCalc();
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pWindow = ModalWindow();
            ASSERT_NE(pWindow, nullptr);
            // Page 1 is the options page. The page is turned by hand here, so the remembered page
            // must follow what the user left open.
            gtk_notebook_set_current_page(GTK_NOTEBOOK(ModalDriver::FindOutlet(pWindow, "tabView")), 1);
            gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pWindow, "mOKButton")));
        });
    EXPECT_TRUE(GDialogs::OSCalcColumnDialog(&edited));
    EXPECT_EQ(GDialogs::gnCalcColumnOptionsInitialPage, 1u);

    // Cancel leaves the record as it was, whatever was typed.
    SManualColumnMultiDlgOptions manual = NewManual();
    ModalDriver::SSeen seen;
    ModalDriver::WhenNextModalWindowShows(
        {ModalDriver::Type("mManualColumnLongName", "Height"), ModalDriver::Press("mCancelButton")}, &seen);
    EXPECT_FALSE(GDialogs::OSManualColumnDialog(&manual));
    ASSERT_TRUE(seen.m_bWindowShown);
    EXPECT_EQ(seen.m_sTitle, Text(L"IDSX_NEW_MANUAL_COLUMN"));
    // "Column" is the name NewManual put in; the typed "Height" must not have reached the record.
    EXPECT_EQ(GtkTest::Narrow(manual.m_Definition.m_sName), "Column");
    // OK writes the typed name; editing remembers the page it was left on.
    ModalDriver::WhenNextModalWindowShows(
        {ModalDriver::Type("mManualColumnLongName", "Height"), ModalDriver::Press("mOKButton")}, &seen);
    // Runs on the same record that was cancelled before, so it must still be fit for another
    // dialog.
    EXPECT_TRUE(GDialogs::OSManualColumnDialog(&manual));
    EXPECT_EQ(GtkTest::Narrow(manual.m_Definition.m_sName), "Height");
    EXPECT_TRUE(seen.m_vMissing.empty());
}

namespace
{
// A flat sum typed into the formula field of a new column, or the formula of a column edited and left as it
// was, and whether the dialog takes it.
struct SFormulaLengthCase
{
    const char* m_pName;
    // The formula is this term repeated m_nTerms times with + between.
    const char* m_pTerm;
    std::size_t m_nTerms;
    // When true, the formula comes from an existing column and nothing is typed; when false, it is
    // set into the field of a new column.
    bool m_bEditing;
    bool m_bTaken;
};

// Adds nothing but the parameter: the run, the recorded alerts and the helpers come from
// MCColumnOptsDlgsTest, as does the skip without a display.
class MCCalcColumnFormulaLengthTest : public MCColumnOptsDlgsTest,
                                      public ::testing::WithParamInterface<SFormulaLengthCase>
{
};

// Two long texts alike, or where they part, without printing them.
::testing::AssertionResult Same(const std::string& sSeen, const std::string& sWanted)
{
    if (sSeen == sWanted)
        return ::testing::AssertionSuccess();
    // With both ends given, the comparison stops at the end of the shorter text, so texts of
    // different length are fine. "1+1" against "1+1+1" parts at 3.
    const auto parted = std::mismatch(sSeen.begin(), sSeen.end(), sWanted.begin(), sWanted.end());
    return ::testing::AssertionFailure() << sSeen.size() << " characters where " << sWanted.size()
                                         << " were wanted, parting at " << (parted.first - sSeen.begin());
}
} // namespace

// A long formula is taken whole up to the limit of what formulas may hold, however many characters it has,
// also when a column holding it is edited and OK is pressed untouched; past the limit, OK says that it is too
// long, not that it is wrong, and the dialog stays open on it.
TEST_P(MCCalcColumnFormulaLengthTest, OKTakesALongFormulaWholeOrSaysItIsTooLong)
{
    const SFormulaLengthCase& c = GetParam();
    // One term is written first and the rest each bring their own +. For 10000 terms of 14
    // characters that makes 140000 characters and 9999 signs, 149999 in all.
    const std::string sFormula = c.m_pTerm + Repeated(std::string("+") + c.m_pTerm, c.m_nTerms - 1);
    SCalcColumnMultiDlgOptions calc = c.m_bEditing ? EditedCalc(GtkTest::Wide(sFormula)) : NewCalc();
    // Copied before the run, so that a refused formula can be shown to have left the record alone.
    const cppstring sBefore = calc.m_Definition.m_sEquation;
    bool bRefused = false;
    GtkTest::WhenModalRunStarts(
        [&]
        {
            GtkWidget* pWindow = ModalWindow();
            ASSERT_NE(pWindow, nullptr);
            if (!c.m_bEditing)
                GtkTest::SetFieldText(ModalDriver::FindOutlet(pWindow, "mCalculatedColumnFormula"), sFormula);
            // Checked before OK is pressed, so a formula cut short by the field itself is told
            // apart from one changed on the way to the record.
            EXPECT_TRUE(Same(GtkTest::FieldText(ModalDriver::FindOutlet(pWindow, "mCalculatedColumnFormula")),
                             sFormula));
            gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pWindow, "mOKButton")));
            // A refusal tells why; the user then cancels.
            bRefused = !m_vAlerts.empty();
            if (bRefused)
                gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pWindow, "mCancelButton")));
        });
    EXPECT_EQ(GDialogs::OSCalcColumnDialog(&calc), c.m_bTaken);
    // Together with the return value this rules out a formula that is taken but still raises an
    // alert.
    EXPECT_EQ(bRefused, !c.m_bTaken);
    if (c.m_bTaken)
    {
        EXPECT_TRUE(Same(GtkTest::Narrow(calc.m_Definition.m_sEquation), sFormula));
    }
    else
    {
        EXPECT_EQ(m_vAlerts, std::vector<std::string>{Text(L"IDSX_PARSE_TOO_DEEP")});
        EXPECT_TRUE(Same(GtkTest::Narrow(calc.m_Definition.m_sEquation), GtkTest::Narrow(sBefore)));
    }
}

// The cases show that the limit counts terms, not characters: 10001 short terms make 20001
// characters and are refused, while 10000 long ones make 149999 and are taken. The last argument
// names each case from its m_pName.
INSTANTIATE_TEST_SUITE_P(
    Sums, MCCalcColumnFormulaLengthTest,
    ::testing::Values(
        SFormulaLengthCase{"OneThousandAndOneTerms", "1", 1001, false, true},
        SFormulaLengthCase{"TenThousandTerms", "1", 10000, false, true},
        SFormulaLengthCase{"TenThousandAndOneTerms", "1", 10001, false, false},
        // 149,999 characters, more than a one-line entry holds.
        SFormulaLengthCase{"TenThousandLongTerms", "1.000000000001", 10000, false, true},
        SFormulaLengthCase{"TenThousandLongTermsOfAnEditedColumn", "1.000000000001", 10000, true, true},
        SFormulaLengthCase{"TwentyThousandLongTermsOfAnEditedColumn", "1.000000000001", 20000, true, false}),
    [](const ::testing::TestParamInfo<SFormulaLengthCase>& info) { return info.param.m_pName; });

TEST_F(MCColumnOptsDlgsTest, ScreenshotsShowEachDefinitionPageWithItsFieldsAndPullDowns)
{
    SCalcColumnMultiDlgOptions calc = NewCalc();
    SManualColumnMultiDlgOptions manual = NewManual();
    ASSERT_NE(Open(&m_pCalc, &calc), nullptr);
    ASSERT_NE(Open(&m_pManual, &manual), nullptr);
    // Each row names a field that must look lighter than the window, a button that must be drawn,
    // and a control that must not be on screen.
    const struct
    {
        const MCDlg* m_pDialog;
        const char* m_pField;
        const char* m_pButton;
        const char* m_pHidden;
    } cases[] = {
        {m_pCalc.get(), "mCalculatedColumnFormula", "mCalculatedColumnFunctions", "mColumnOptionsColorPicker"},
        {m_pManual.get(), "mManualColumnLongName", "mManualColumnGenerateColumn", "mDataSetsDataBrowser"},
    };
    for (const auto& c : cases)
    {
        DialogWindowShot shot(c.m_pDialog->dialogWindow());
        ASSERT_TRUE(shot.Painted()) << c.m_pField;
        GtkWidget* pField = Widget(*c.m_pDialog, c.m_pField);
        // Painting is repeated until the field is mapped and its centre differs from the window's
        // corner, as a first picture may be taken before the controls are drawn.
        ASSERT_TRUE(GtkTest::RunLoopUntil(
            [&]
            {
                shot.Paint();
                return gtk_widget_get_mapped(pField) && shot.CentreOf(pField) != shot.Pixel(1, 1);
            }))
            << c.m_pField;
        // Read after the wait, from the last picture. The pixel near the corner stands for the
        // window's background.
        const uint32_t nBackground = shot.Pixel(1, 1);
        // Measured 4 pixels in from the field's left edge at half its height.
        EXPECT_GT(DialogWindowShot::Brightness(shot.PixelIn(pField, 4, gtk_widget_get_allocated_height(pField) / 2)),
                  DialogWindowShot::Brightness(nBackground))
            << c.m_pField;
        EXPECT_GT(shot.InkedIn(Widget(*c.m_pDialog, c.m_pButton), nBackground), 50) << c.m_pButton;
        // Finding the outlet is not enough here: it exists in the window, but must not be mapped
        // while the definition page is in front.
        EXPECT_FALSE(gtk_widget_get_mapped(Widget(*c.m_pDialog, c.m_pHidden))) << c.m_pHidden;
    }
}
} // namespace
