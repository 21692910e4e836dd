#pragma once

#include "Acquisition/ZIDIBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Graphs/GUIGraph2D.h"
#include "MainWindowTest.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Pages/GStyledText.h"
#include "Pages/GUIOvalAndRect.h"
#include "Pages/GUIText.h"
#include "Pages/Types/GXColor.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/UI/MCMenu.h"
#include "Platform/Views/GGtkPageWidget.h"
#include "Support/GtkTest.h"
#include "Support/Simulated/ZIDISimulatedSource.h"
#include "TablesMeters/GUITable.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

// The program's own start-up with the shipped layout and menu file: the layout first, so that the
// application object takes its window.
class GGtkMainWindowTest : public MainWindowTest
{
protected:
    // -- The menu bar's widgets.
    static std::string Label(GtkWidget* pItem)
    {
        const char* pLabel = gtk_menu_item_get_label(GTK_MENU_ITEM(pItem));
        return pLabel != nullptr ? pLabel : "";
    }
    static GtkWidget* ItemWithLabel(GtkWidget* pShell, const std::string& sLabel)
    {
        for (GtkWidget* pItem : GtkTest::Children(pShell))
            if (GTK_IS_MENU_ITEM(pItem) && Label(pItem) == sLabel)
                return pItem;
        return nullptr;
    }
    static std::string Text(const wchar_t* pKey)
    {
        return GtkTest::Narrow(QBXResourceStrings::StringValueForKey(pKey));
    }
    // The widget of the item with that code in a menu widget filled from the model.
    static GtkWidget* WidgetOfCode(GtkWidget* pShell, const MCMenu& menu, const cppstring& sCode,
                                   const MCMenu** ppSubmenu = nullptr)
    {
        for (size_t i = 0; i < menu.m_vItems.size(); ++i)
        {
            const MCMenuItem& item = menu.m_vItems[i];
            if (item.m_pRepresentedObject == nullptr || item.m_pRepresentedObject->m_sCommandKey != sCode)
                continue;
            if (ppSubmenu != nullptr)
                *ppSubmenu = item.m_pSubmenu.get();
            return GtkTest::Children(pShell)[i];
        }
        return nullptr;
    }
    // The start-up's new experiment puts a table and a graph of its data set on the first page; the
    // drawing tests take them away to have the page to themselves.
    void ClearNewExperimentsPage()
    {
        ASSERT_EQ(Page()->GetChildIDVectorByType(kStdObjectTypePageTable).size(), 1u);
        ASSERT_EQ(Page()->GetChildIDVectorByType(kStdObjectTypePageGraphCartesian).size(), 1u);
        Page()->DeleteGUIObjects(Page()->GetChildIDVector());
        // Nor is what a test places arranged as the new experiment's objects would have been.
        Page()->m_bArrangePending = false;
        Page()->Refresh();
    }
    template <class T> T* AddObject(EStdObjectType eType, const GRealRect& bounds)
    {
        auto* pObject = dynamic_cast<T*>(GDocument::FactoryCreate(eType, Page()));
        Page()->InsertObject(pObject, 0, false);
        pObject->SetXBounds(bounds);
        return pObject;
    }
    // The holder's client area (its allocation less 8 points on every side) in inches: the page's bounds
    // when it is as large as the window.
    GRealRect HolderClientInInches() const
    {
        const SXSystemRect client = Widget()->clientRect();
        return GRealRect(0, 0, client.width / 72, client.height / 72);
    }
    // The page is as large as the holder's client area and drawn at its own size there.
    testing::AssertionResult PageFillsTheHolder() const
    {
        const GRealRect page = Page()->GetXBounds();
        const GRealRect client = HolderClientInInches();
        const SXSystemRect frame = Widget()->currentPage()->GetFrame();
        const SXSystemRect expected = Widget()->clientRect();
        if (std::fabs(page.Width() - client.Width()) > 1e-9 ||
            std::fabs(page.Height() - client.Height()) > 1e-9)
            return testing::AssertionFailure()
                   << "page " << page.Width() << " x " << page.Height() << " in, holder's client "
                   << client.Width() << " x " << client.Height() << " in";
        if (frame.x != expected.x || frame.y != expected.y || frame.width != expected.width ||
            frame.height != expected.height || Widget()->GetScale() != 1.0)
            return testing::AssertionFailure() << "page view " << frame.width << " x " << frame.height
                                               << " at scale " << Widget()->GetScale();
        return testing::AssertionSuccess();
    }
    // A filled red rectangle on the page, and whether the widget shows its red at a page point in inches.
    GUIOvalAndRect* AddRedRectangle(const GRealRect& bounds)
    {
        auto* pRectangle = AddObject<GUIOvalAndRect>(kStdObjectTypePageRectangle, bounds);
        if (pRectangle == nullptr)
            return nullptr;
        pRectangle->m_bContentTransparent = false;
        pRectangle->m_ContentColor = GXColor::GetStandardColor(kColorRed);
        pRectangle->Refresh();
        return pRectangle;
    }
    bool IsRedAt(double x, double y) const
    {
        const SColor red = GXColor::GetStandardColor(kColorRed);
        const uint32_t nRed =
            (uint32_t(red.red >> 8) << 16) | (uint32_t(red.green >> 8) << 8) | uint32_t(red.blue >> 8);
        const SRealPoint p = WidgetPoint(x, y);
        return Shoot().At(int(p.x), int(p.y)) == nRed;
    }
    // -- The new experiment's table and graph.
    GUITable* Table() const
    {
        const std::vector<uint64_t> vTables = Page()->GetChildIDVectorByType(kStdObjectTypePageTable);
        return vTables.size() == 1 ? dynamic_cast<GUITable*>(GStdObject::GetStdObjectPtr(vTables.front()))
                                   : nullptr;
    }
    GUIGraph2D* Graph() const
    {
        const std::vector<uint64_t> vGraphs =
            Page()->GetChildIDVectorByType(kStdObjectTypePageGraphCartesian);
        return vGraphs.size() == 1 ? dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(vGraphs.front()))
                                   : nullptr;
    }
    // A simulated interface with a sensor, so that there is something to collect from: the acquisition
    // manager, or null where the interface does not open.
    static ZIDIBrain* ConnectSimulatedInterface()
    {
        ZIDIBrain* pManager = DevUZABrain(true);
        if (pManager == nullptr)
            return nullptr;
        ZIDIBrain::FindOrCreateLatestDataSet();
        ZIDISimulatedSource* pSource = AddSimulatedSourceOnSerialPort(kStdObjectTypeSourceRUDProbebox);
        if (pSource == nullptr || !pSource->IsDeviceOpen())
            return nullptr;
        ZIDISimulatedSource::ConnectIdentitySensor(pSource, 1);
        pManager->HandlePrimaryColumns(false, false);
        return pManager;
    }
    // The table laid out on screen, so that its cell can be clicked: the new experiment arrives over
    // several loop turns and each arrival arranges the page again at its next drawing, which also lays out
    // the table's cells; so the page is drawn here until nothing is left to arrange.
    testing::AssertionResult TableShows(uint64_t nColumnID, uint64_t nRow)
    {
        GUITable* pTable = Table();
        if (pTable == nullptr)
            return testing::AssertionFailure() << "no table";
        const bool bShown = GtkTest::RunLoopUntil(
            [&]
            {
                Shoot();
                return !Page()->m_bArrangePending && pTable->GetCellBounds(nColumnID, nRow).Width() > 0;
            });
        if (!bShown)
            return testing::AssertionFailure()
                   << "cell " << nRow << " of column " << nColumnID << " is not shown";
        return testing::AssertionSuccess();
    }
    // The widget's point in the middle of a cell of the table.
    SRealPoint CellPoint(uint64_t nColumnID, uint64_t nRow) const
    {
        const GRealRect cell = Table()->GetCellBounds(nColumnID, nRow);
        EXPECT_GT(cell.Width(), 0.0) << "cell " << nRow << " of column " << nColumnID << " is not shown";
        return WidgetPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    }
    // A press on one cell and a release on another (the same for a click), moving over the cells between.
    void DragOverCells(uint64_t nFromColumnID, uint64_t nFromRow, uint64_t nToColumnID, uint64_t nToRow)
    {
        const SRealPoint from = CellPoint(nFromColumnID, nFromRow);
        const SRealPoint to = CellPoint(nToColumnID, nToRow);
        Send(GDK_BUTTON_PRESS, from, 1);
        if (nFromColumnID != nToColumnID || nFromRow != nToRow)
            Send(GDK_MOTION_NOTIFY, to, 0, GDK_BUTTON1_MASK);
        Send(GDK_BUTTON_RELEASE, to, 1);
    }
    // A click on the first cell, then the values typed with a tab after each, and Escape.
    void TypeIntoTable(const std::vector<std::string>& vValues)
    {
        GUITable* pTable = Table();
        DragOverCells(pTable->GetColumnIDByIndex(0), 0, pTable->GetColumnIDByIndex(0), 0);
        ASSERT_TRUE(pTable->IsCellSelected(0, pTable->GetColumnIDByIndex(0)));
        GtkWindow* pWindow = m_pWindow->Window();
        for (const std::string& sValue : vValues)
        {
            for (const char c : sValue)
                GtkTest::PressKey(pWindow, gdk_unicode_to_keyval(static_cast<guint32>(c)), 0);
            GtkTest::PressKey(pWindow, GDK_KEY_Tab, 0);
        }
        GtkTest::PressKey(pWindow, GDK_KEY_Escape, 0);
    }
    // The cells' values of a column, NaN for an empty or text cell.
    static std::vector<double> Values(uint64_t nColumnID)
    {
        std::vector<double> vValues;
        const auto* pColumn = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nColumnID));
        if (pColumn == nullptr)
            return vValues;
        for (uint64_t i = 0; i < pColumn->GetNumCells(); ++i)
        {
            double fValue = 0;
            vValues.push_back(pColumn->GetValidCellValue(i, &fValue, true)
                                  ? fValue
                                  : std::numeric_limits<double>::quiet_NaN());
        }
        return vValues;
    }
    // The menu bar's item of the command, its menu brought up to date as on opening.
    GtkWidget* MenuItem(const wchar_t* pMenuKey, const cppstring& sCode)
    {
        const std::string sTitle = Text(pMenuKey);
        GtkWidget* pTop = ItemWithLabel(m_pWindow->MenuBar(), sTitle);
        if (pTop == nullptr)
            return nullptr;
        const MCMenu& model = *AppController().mainMenu().ItemWithTitle(GtkTest::Wide(sTitle))->m_pSubmenu;
        g_signal_emit_by_name(pTop, "select");
        return WidgetOfCode(gtk_menu_item_get_submenu(GTK_MENU_ITEM(pTop)), model, sCode);
    }
    // The label of the menu bar's item of the command as its opened menu shows it; the menu closed again.
    std::string CommandTitle(const wchar_t* pMenuKey, const cppstring& sCode)
    {
        GtkWidget* pItem = MenuItem(pMenuKey, sCode);
        EXPECT_NE(pItem, nullptr);
        if (pItem == nullptr)
            return "";
        const std::string sTitle = Label(pItem);
        gtk_menu_popdown(GTK_MENU(gtk_widget_get_parent(pItem)));
        gtk_menu_shell_deselect(GTK_MENU_SHELL(m_pWindow->MenuBar()));
        return sTitle;
    }
    // The program quit through the window's close button, which keeps the window's place and the
    // preferences for the next start.
    void QuitByTheCloseButton()
    {
        GRunLoop& loop = GRunLoop::Main();
        auto pGuard =
            loop.ScheduleTimer(10.0, ERunLoopMode::kDefault, false, [&](GRunLoopTimer&) { loop.Stop(); });
        loop.PerformBlock(ERunLoopMode::kDefault, [&] { gtk_window_close(m_pWindow->Window()); });
        loop.Run();
        pGuard->Invalidate();
        ASSERT_TRUE(AppController().isUserQuitting());
    }
    // Opens the menu, chooses its item of the command and closes the menu again; the item's label.
    std::string ChooseCommand(const wchar_t* pMenuKey, const cppstring& sCode)
    {
        GtkWidget* pItem = MenuItem(pMenuKey, sCode);
        EXPECT_NE(pItem, nullptr);
        if (pItem == nullptr)
            return "";
        EXPECT_TRUE(gtk_widget_get_sensitive(pItem));
        const std::string sLabel = gtk_menu_item_get_label(GTK_MENU_ITEM(pItem));
        gtk_menu_item_activate(GTK_MENU_ITEM(pItem));
        // Bringing the menu up to date popped it up, with its grab; it goes as the chosen item's would.
        gtk_menu_popdown(GTK_MENU(gtk_widget_get_parent(pItem)));
        gtk_menu_shell_deselect(GTK_MENU_SHELL(m_pWindow->MenuBar()));
        Shoot();
        return sLabel;
    }
    // -- A text object edited in place.
    // A text object of one font alone on the page, opened for typing by a click on it; null when no editor
    // takes the keys.
    GUIText* ClickIntoNewText(const cppstring& sText)
    {
        // The start-up's queued work is done, which fits the page to the window and so ends edits.
        GMessenger::DeliverAllPendingMessages();
        ClearNewExperimentsPage();
        auto* pText = AddObject<GUIText>(kStdObjectTypePageText, GRealRect(1, 1, 4, 2));
        if (pText == nullptr)
            return nullptr;
        GStyledText text;
        text.SetSingleRun(sText, pText->m_fontSpec);
        pText->SetStyledText(text);
        Shoot();
        const SRealPoint at = WidgetPoint(2, 1.5);
        Send(GDK_BUTTON_PRESS, at, 1);
        Send(GDK_BUTTON_RELEASE, at, 1);
        if (!GtkTest::RunLoopUntil(
                [&]
                {
                    GtkWidget* pView = EditorView();
                    return pText->IsEditActive() && pView != nullptr && gtk_widget_get_mapped(pView) &&
                           gtk_widget_get_allocated_width(pView) > 1;
                }))
            return nullptr;
        return pText;
    }
    // The in-place editor's text view, which has the window's keyboard; null for none.
    GtkWidget* EditorView() const
    {
        GtkWidget* pFocus = gtk_window_get_focus(m_pWindow->Window());
        return pFocus != nullptr && GTK_IS_TEXT_VIEW(pFocus) ? pFocus : nullptr;
    }
    // The editor's own menu, up after a right press on its text as the user sees it; null when none shows.
    GtkWidget* PopUpEditorMenu()
    {
        GtkWidget* pView = EditorView();
        if (pView == nullptr)
            return nullptr;
        m_nTime += 1000;
        GdkWindow* pText = gtk_text_view_get_window(GTK_TEXT_VIEW(pView), GTK_TEXT_WINDOW_TEXT);
        GtkTest::SendPointerToWindow(pText, GDK_BUTTON_PRESS, 2, 2, 3, 0, m_nTime);
        GtkWidget* pMenu = nullptr;
        GtkTest::RunLoopUntil(
            [&]
            {
                GList* pMenus = gtk_menu_get_for_attach_widget(pView);
                pMenu = pMenus != nullptr ? GTK_WIDGET(pMenus->data) : nullptr;
                return pMenu != nullptr && gtk_widget_get_mapped(pMenu);
            });
        return pMenu;
    }
    // The menu closed without a choice, with the submenus ItemAtLabels opened, and the button that opened
    // it let go. An item deselected drops its submenu's pending popup too, which would otherwise come after
    // the item is gone.
    static void CloseSubmenus(GtkWidget* pMenu)
    {
        for (GtkWidget* pItem : GtkTest::Children(pMenu))
        {
            GtkWidget* pSubmenu =
                GTK_IS_MENU_ITEM(pItem) ? gtk_menu_item_get_submenu(GTK_MENU_ITEM(pItem)) : nullptr;
            if (pSubmenu == nullptr)
                continue;
            const bool bOpen = gtk_widget_get_mapped(pSubmenu);
            if (bOpen)
                CloseSubmenus(pSubmenu);
            g_signal_emit_by_name(pItem, "deselect");
            if (bOpen)
                gtk_menu_popdown(GTK_MENU(pSubmenu));
        }
    }
    void CloseEditorMenu(GtkWidget* pMenu)
    {
        CloseSubmenus(pMenu);
        gtk_menu_shell_cancel(GTK_MENU_SHELL(pMenu));
        GtkTest::RunLoopUntil([&] { return !gtk_widget_get_mapped(pMenu); });
        if (GtkWidget* pView = EditorView())
            GtkTest::SendPointerToWindow(gtk_text_view_get_window(GTK_TEXT_VIEW(pView), GTK_TEXT_WINDOW_TEXT),
                                         GDK_BUTTON_RELEASE, 2, 2, 3, GDK_BUTTON3_MASK, m_nTime + 40);
    }
    // The item at the path of labels in a menu widget, each submenu on the way opened (and so brought up to
    // date) as the pointer opens it; null when one is missing.
    static GtkWidget* ItemAtLabels(GtkWidget* pMenu, const std::vector<std::string>& vLabels)
    {
        GtkWidget* pItem = nullptr;
        for (const std::string& sLabel : vLabels)
        {
            pItem = pMenu != nullptr ? ItemWithLabel(pMenu, sLabel) : nullptr;
            if (pItem == nullptr)
                return nullptr;
            pMenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(pItem));
            if (pMenu != nullptr)
                g_signal_emit_by_name(pItem, "select");
        }
        return pItem;
    }
    // An item of the text style menu chosen as the user does, from the menu bar's Edit menu or from the
    // editor's own menu: the menu opens (and so validates its items), the item acts and the menus close; a
    // failure when the item is not there or disabled.
    testing::AssertionResult ChooseTextStyle(bool bFromEditorsMenu, const wchar_t* pItemKey)
    {
        GtkWidget* pEdit = ItemWithLabel(m_pWindow->MenuBar(), Text(L"IDSX_MENU_EDIT"));
        GtkWidget* pMenu = nullptr;
        if (bFromEditorsMenu)
            pMenu = PopUpEditorMenu();
        else if (pEdit != nullptr)
        {
            g_signal_emit_by_name(pEdit, "select");
            pMenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(pEdit));
        }
        if (pMenu == nullptr)
            return testing::AssertionFailure() << "no menu";
        GtkWidget* pItem = ItemAtLabels(pMenu, {Text(L"IDSX_MENU_EDIT_FONT_STYLE"), Text(pItemKey)});
        const bool bEnabled = pItem != nullptr && gtk_widget_get_sensitive(pItem);
        if (bEnabled)
            gtk_menu_item_activate(GTK_MENU_ITEM(pItem));
        if (bFromEditorsMenu)
            CloseEditorMenu(pMenu);
        else
        {
            CloseSubmenus(pMenu);
            gtk_menu_popdown(GTK_MENU(pMenu));
            gtk_menu_shell_deselect(GTK_MENU_SHELL(m_pWindow->MenuBar()));
        }
        if (!bEnabled)
            return testing::AssertionFailure() << "no enabled item " << Text(pItemKey);
        return testing::AssertionSuccess();
    }
    // A click on the page away from its objects, which ends the edit.
    void ClickOffTheText()
    {
        const SRealPoint at = WidgetPoint(5, 4);
        Send(GDK_BUTTON_PRESS, at, 1);
        Send(GDK_BUTTON_RELEASE, at, 1);
    }

    // An item of a menu of the menu bar chosen as the user does: the menu opens (and so validates its
    // items), closes and the item acts; a failure when the item is not there or disabled.
    testing::AssertionResult ChooseFromMenuBar(const wchar_t* pMenuKey, const std::string& sItem)
    {
        GtkWidget* pMenu = ItemWithLabel(m_pWindow->MenuBar(), Text(pMenuKey));
        if (pMenu == nullptr)
            return testing::AssertionFailure() << "no menu " << Text(pMenuKey);
        g_signal_emit_by_name(pMenu, "select");
        GtkWidget* pItem = ItemWithLabel(gtk_menu_item_get_submenu(GTK_MENU_ITEM(pMenu)), sItem);
        const bool bEnabled = pItem != nullptr && gtk_widget_get_sensitive(pItem);
        g_signal_emit_by_name(pMenu, "deselect");
        if (!bEnabled)
            return testing::AssertionFailure() << "no enabled item " << sItem;
        gtk_menu_item_activate(GTK_MENU_ITEM(pItem));
        return testing::AssertionSuccess();
    }
};

// X 1 to 10 and Y = X squared, typed into the new experiment's table, which its graph plots.
class GGtkMainWindowSquaresTest : public GGtkMainWindowTest
{
protected:
    void SetUp() override
    {
        GGtkMainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NE(Graph(), nullptr);
        ASSERT_NE(Table(), nullptr);
        ASSERT_GE(Table()->GetColumnIDVector().size(), 2u);
        ASSERT_TRUE(TableShows(Table()->GetColumnIDByIndex(0), 0));
        std::vector<std::string> vTyped;
        for (int x = 1; x <= 10; ++x)
        {
            vTyped.push_back(std::to_string(x));
            vTyped.push_back(std::to_string(x * x));
        }
        TypeIntoTable(vTyped);
        m_nXID = Table()->GetColumnIDByIndex(0);
        m_nYID = Table()->GetColumnIDByIndex(1);
        ASSERT_EQ(Values(m_nYID).size(), 10u);
    }
    // Every column of the table, in its order, as its cells' values.
    std::vector<std::vector<double>> TableValues() const
    {
        std::vector<std::vector<double>> vColumns;
        for (uint64_t nID : Table()->GetColumnIDVector())
            vColumns.push_back(Values(nID));
        return vColumns;
    }

    uint64_t m_nXID = 0;
    uint64_t m_nYID = 0;
};
