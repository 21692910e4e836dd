/*
 * Checks page objects on Linux where they meet GTK menus and alerts: the column menu on a graph's
 * axes, the question before a long table print, and the context menu of a text object. The graph
 * tests share a run of three columns and first check the menu's list and the effect of a choice
 * without any window. Two of them then open the real popup menu, which needs a display, and run
 * the loop until it closes. Alerts are answered by an installed handler, so no dialog waits for a
 * user.
 */
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "Pages/GUIText.h"
#include "Pages/SXMouseState.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/UI/GGtkPopupMenu.h"
#include "Platform/Views/GXView.h"
#include "Platform/Views/MCView.h"
#include "Shell/MCMenuUtils.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"
#include "TablesMeters/GUITable.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
// A page with a Cartesian graph of Position against Time, and Velocity beside them in the run.
class GUIGraphCartesianMenuTest : public TallyscopeTest
{
protected:
    // The data world is emptied first, so the three columns made here are the only ones and the
    // expected lists can be exact. Time becomes the base column and Position the one trace.
    // Velocity stays off the graph, which leaves a column to choose.
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        GDataWorld* pWorld = Brain()->GetRequiredAccessToDataWorld();
        pWorld->DestroyDataWorld();
        GDataSet* pRun = pWorld->AddNewDataSet(L"Run 1");
        m_pTime = pRun->AddNewColumn(L"Time");
        m_pPosition = pRun->AddNewColumn(L"Position");
        m_pVelocity = pRun->AddNewColumn(L"Velocity");
        Brain()->m_pDocument->CreateDummyFirstPage();
        m_pPage = Brain()->m_pDocument->GetCurrentPage();
        m_pGraph.reset(static_cast<GUIGraphCartesian*>(
            GDocument::FactoryCreate(kStdObjectTypePageGraphCartesian, m_pPage)));
        m_pGraph->SetBaseColumnID(m_pTime->GetID(), false);
        m_pGraph->AppendTraceID(m_pPosition->GetID(), 0);
    }
    void TearDown() override
    {
        // The graph goes first, while its page and the columns it refers to by ID still exist.
        m_pGraph.reset();
        Brain()->GetRequiredAccessToDataWorld()->DestroyDataWorld();
        TallyscopeTest::TearDown();
    }
    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }

    // Clicks the menu's item with the title through the X server, as the user would.
    static bool ClickItem(GtkMenu* pMenu, const std::string& sTitle)
    {
        // Until the menu is mapped its items have no usable windows or sizes, so a click could not
        // be aimed.
        if (!GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(pMenu)); }))
            return false;
        // The list returned here belongs to the caller and is freed below, while the widgets in it
        // stay the menu's. That is why pItem may be used after g_list_free.
        GList* pItems = gtk_container_get_children(GTK_CONTAINER(pMenu));
        GtkWidget* pItem = nullptr;
        for (GList* p = pItems; p != nullptr; p = p->next)
        {
            if (sTitle == gtk_menu_item_get_label(GTK_MENU_ITEM(p->data)))
                pItem = GTK_WIDGET(p->data);
        }
        g_list_free(pItems);
        if (pItem == nullptr)
            return false;
        // The item takes the pointer in an input window of its own.
        GdkWindow* pItemWindow = nullptr;
        // Peeking returns GDK's own list, so this one must not be freed. A window's user data is
        // the widget that registered it, which is how the item's input window is told from those
        // of its neighbours.
        for (GList* p = gdk_window_peek_children(gtk_widget_get_window(pItem)); p != nullptr; p = p->next)
        {
            gpointer pOwner = nullptr;
            gdk_window_get_user_data(GDK_WINDOW(p->data), &pOwner);
            if (pOwner == pItem)
                pItemWindow = GDK_WINDOW(p->data);
        }
        if (pItemWindow == nullptr)
            return false;
        GdkDevice* pPointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
        // The pointer over the item highlights it; a press and, a second later, a release there choose it
        // (a quicker release keeps the menu up).
        gtk_menu_shell_select_item(GTK_MENU_SHELL(pMenu), pItem);
        // Event times are in milliseconds, so the press is stamped 1000 and the release 2000. The
        // second between them is just in the stamps; nothing waits.
        guint32 nTime = 1000;
        for (GdkEventType eType : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE})
        {
            GdkEvent* pEvent = gdk_event_new(eType);
            // gdk_event_free drops a reference to the event's window, so the event must own one.
            // Without the extra reference each event would take one away from the menu item.
            pEvent->button.window = GDK_WINDOW(g_object_ref(pItemWindow));
            pEvent->button.send_event = TRUE;
            pEvent->button.time = nTime;
            nTime += 1000;
            // Positions are relative to the event's window, so half its width and height is the
            // middle of the item.
            pEvent->button.x = gdk_window_get_width(pItemWindow) / 2.0;
            pEvent->button.y = gdk_window_get_height(pItemWindow) / 2.0;
            pEvent->button.button = 1;
            gdk_event_set_device(pEvent, pPointer);
            gtk_main_do_event(pEvent);
            gdk_event_free(pEvent);
        }
        // True means that the click was delivered, not that the choice was applied; callers check
        // the effect themselves.
        return true;
    }

    GColumn* m_pTime = nullptr;
    GColumn* m_pPosition = nullptr;
    GColumn* m_pVelocity = nullptr;
    GPage* m_pPage = nullptr;
    std::unique_ptr<GUIGraphCartesian> m_pGraph;
};

TEST_F(GUIGraphCartesianMenuTest, NamesOfEachAxis)
{
    EXPECT_EQ(m_pGraph->GetPopupColumnNames(kAxisX),
              (std::vector<cppstring>{L"Time", L"Position", L"Velocity", Text(L"IDSX_MORE")}));
    // The base column stays off the vertical axes but closes their list.
    EXPECT_EQ(
        m_pGraph->GetPopupColumnNames(kAxisY),
        (std::vector<cppstring>{L"Position", L"Velocity", Text(L"IDSX_ALL"), L"Time", Text(L"IDSX_MORE")}));
    // The left axis's traces stay off the right one.
    EXPECT_EQ(m_pGraph->GetPopupColumnNames(kAxisRightY),
              (std::vector<cppstring>{L"Velocity", L"Time", Text(L"IDSX_MORE")}));
}

// The vertical list is Position, Velocity, All, Time, More, so index 1 is Velocity, 2 is All and
// the last is More. A single column replaces the traces of the axis, whereas All puts both
// non-base columns on it.
TEST_F(GUIGraphCartesianMenuTest, ChosenColumnGoesOnTheAxis)
{
    const std::vector<cppstring> vY = m_pGraph->GetPopupColumnNames(kAxisY);
    m_pGraph->DoPopupColumnSelection(vY, 1, kAxisY);
    EXPECT_EQ(m_pGraph->GetTraceColumnIDs(false), std::vector<uint64_t>{m_pVelocity->GetID()});
    m_pGraph->DoPopupColumnSelection(vY, 2, kAxisY);
    EXPECT_EQ(m_pGraph->GetTraceColumnIDs(false),
              (std::vector<uint64_t>{m_pPosition->GetID(), m_pVelocity->GetID()}));
    // "More..." names the axis dialog and changes no trace.
    m_pGraph->DoPopupColumnSelection(vY, static_cast<int32_t>(vY.size() - 1), kAxisY);
    EXPECT_EQ(m_pGraph->GetTraceColumnIDs(false).size(), 2u);

    // The horizontal list has no All entry, so here index 2 is Velocity. It becomes the base
    // column in place of Time.
    m_pGraph->DoPopupColumnSelection(m_pGraph->GetPopupColumnNames(kAxisX), 2, kAxisX);
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), m_pVelocity->GetID());
}

TEST_F(GUIGraphCartesianMenuTest, ClickedAxisTitleOffersTheColumnsAndAppliesTheChosenOne)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    // The graph holds the mouse when the click arrives, as it would during a real one. The last
    // check shows that the graph has let go of it once the menu is closed.
    m_pGraph->OS_XCaptureMouse(true);
    m_pGraph->OS_XHandleAxisLabelClick(SXMouseState(), kAxisX);
    GtkMenu* pMenu = GGtkPopupMenu::Current();
    ASSERT_NE(pMenu, nullptr);
    ASSERT_TRUE(ClickItem(pMenu, "Position"));
    // The menu closes through the run loop, so the result is read after Current has become null.
    EXPECT_TRUE(GtkTest::RunLoopUntil([] { return GGtkPopupMenu::Current() == nullptr; }));
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), m_pPosition->GetID());
    EXPECT_NE(MCView::exclusiveMouseHandlingView(), m_pGraph->GetView());
}

TEST_F(GUIGraphCartesianMenuTest, ClosingTheMenuReleasesTheMouseAndChangesNothing)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    m_pGraph->OS_XCaptureMouse(true);
    m_pGraph->OS_XHandleAxisLabelClick(SXMouseState(), kAxisY);
    GtkMenu* pMenu = GGtkPopupMenu::Current();
    ASSERT_NE(pMenu, nullptr);
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(pMenu)); }));
    // Cancelling closes the menu without choosing an item. The mouse must be released on this path
    // too, and the axis keeps its single trace, Position.
    gtk_menu_shell_cancel(GTK_MENU_SHELL(pMenu));
    EXPECT_TRUE(GtkTest::RunLoopUntil([] { return GGtkPopupMenu::Current() == nullptr; }));
    EXPECT_NE(MCView::exclusiveMouseHandlingView(), m_pGraph->GetView());
    EXPECT_EQ(m_pGraph->GetTraceColumnIDs(false), std::vector<uint64_t>{m_pPosition->GetID()});
}

TEST_F(GUIGraphCartesianMenuTest, GraphInADialogShowsNoMenu)
{
    // The fixture's address serves as a non-null host. It is not a dialog and must not be
    // followed, so it is set back to null before the graph is destroyed.
    m_pGraph->m_pHostDialog = reinterpret_cast<GXPlatformDlg*>(this);
    m_pGraph->OS_XHandleAxisLabelClick(SXMouseState(), kAxisX);
    m_pGraph->m_pHostDialog = nullptr;
    EXPECT_EQ(GGtkPopupMenu::Current(), nullptr);
}

struct SPrintRow
{
    int32_t m_nPages;
    // The handler returns this as the index of the pressed button: 0 goes on with the print, 1
    // cancels it.
    std::optional<int> m_nAnswer; // the button the user presses; none: not asked
    bool m_bPrints;
};

class GUITablePrintTest : public TallyscopeTest, public ::testing::WithParamInterface<SPrintRow>
{
protected:
    // The handler refers to locals of the test body, which are gone by now. It is removed before
    // the base teardown, so that an alert raised there cannot call it.
    void TearDown() override
    {
        GAlertResponder::SetAlertHandler(nullptr);
        TallyscopeTest::TearDown();
    }
};

TEST_P(GUITablePrintTest, AsksFromThreePagesOn)
{
    const SPrintRow& row = GetParam();
    std::vector<cppstring> vAsked;
    GAlertResponder::SetAlertHandler(
        [&](const SAlertRequest& request)
        {
            vAsked.push_back(request.m_sMessage + L" " + request.m_sInformation);
            // A row that expects no question still needs a return value. Being asked anyway is
            // caught below, because vAsked then holds one entry instead of none.
            return row.m_nAnswer.value_or(0);
        });
    EXPECT_EQ(GUITable::OSConfirmTablePrint(row.m_nPages), row.m_bPrints);
    // This has to stop the test on a mismatch, because vAsked[0] is read next.
    ASSERT_EQ(vAsked.size(), row.m_nAnswer ? 1u : 0u);
    if (row.m_nAnswer)
    {
        EXPECT_NE(vAsked[0].find(L"about " + std::to_wstring(row.m_nPages) + L" pages"), cppstring::npos)
            << GtkTest::Narrow(vAsked[0]);
    }
}

// The rows for 2 and 3 pages pin the limit from both sides: 2 prints without asking, 3 asks and
// follows the answer.
INSTANTIATE_TEST_SUITE_P(Pages, GUITablePrintTest,
                         ::testing::Values(SPrintRow{1, std::nullopt, true}, SPrintRow{2, std::nullopt, true},
                                           SPrintRow{3, 0, true}, SPrintRow{3, 1, false},
                                           SPrintRow{40, 1, false}),
                         [](const auto& info)
                         {
                             // Builds names such as 3PagesYes and 1PagesNotAsked. Test names must
                             // be unique within the suite, and the two rows for 3 pages differ
                             // just in the answer.
                             const SPrintRow& row = info.param;
                             return std::to_string(row.m_nPages) + "Pages" +
                                    (row.m_nAnswer ? (*row.m_nAnswer == 0 ? "Yes" : "No") : "NotAsked");
                         });

// The text's menu is the menu file's text menu without the insert-character item.
TEST_F(TallyscopeTest, TextContextMenuLeavesOutInsertCharacter)
{
    auto pMenus = std::make_unique<GDynamicMenus>();
    ASSERT_TRUE(pMenus->LoadMenuFromXML());
    TallyscopeAppController::appController().setDynamicMenus(std::move(pMenus));
    Brain()->m_pDocument->CreateDummyFirstPage();
    std::unique_ptr<GUIText> pText(static_cast<GUIText*>(
        GDocument::FactoryCreate(kStdObjectTypePageText, Brain()->m_pDocument->GetCurrentPage())));
    // The context menu is asked for on an object with a view, so one is set up here if the factory
    // has not made it.
    if (pText->GetView() == nullptr)
        pText->OS_XInitializeOSUIObject(Brain()->m_pDocument->GetCurrentPage());
    const SXContextMenu* pMenu = pText->OS_XGetContextualMenuPtr();
    ASSERT_NE(pMenu, nullptr);
    const cppstring sInsert = QBXResourceStrings::StringValueForKey(L"IDSX_MENU_INSERT_CHARACTER_TEXT");
    // The same description is built twice, once whole and once with the titles to leave out, so
    // the two menus can differ just by that list.
    const std::unique_ptr<MCMenu> pWhole =
        MCMenuUtils::contextMenuFromCrossPlatformDescriptionName(pMenu->m_sDescription);
    const std::unique_ptr<MCMenu> pShown = MCMenuUtils::contextMenuFromCrossPlatformDescriptionName(
        pMenu->m_sDescription, pMenu->m_vLeftOutTitles);
    // Both menus are read after the dynamic menus are dropped, so a built menu must not depend on
    // them.
    TallyscopeAppController::appController().setDynamicMenus(nullptr);
    ASSERT_NE(pWhole, nullptr);
    ASSERT_NE(pShown, nullptr);
    // The whole menu must contain the item, or its absence from the shown one would prove nothing.
    // The count then shows that it was the only item removed.
    EXPECT_GE(pWhole->IndexOfItemWithTitle(sInsert), 0);
    EXPECT_EQ(pShown->IndexOfItemWithTitle(sInsert), -1);
    EXPECT_EQ(pShown->Count(), pWhole->Count() - 1);
}
} // namespace
