// A new user's walk through the menus of the running program: every command the menus enable opens its
// window, acts or says why; so does every item the context menu of each kind of object on the page offers
// enabled; an entry of Set Up Sensors shows its interface's window, and an interface with no window here
// has its entry disabled.
#include "Acquisition/ZIDIBrain.h"
#include "App/GAccessibility.h"
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "MainWindowTest.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Pasteboard/GPasteboard.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Platform/System/GWorkspace.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/Views/GGtkPageWidget.h"
#include "Shell/MCPrinting.h"
#include "Shell/MCUndoManagerFacade.h"
#include "Shell/MCWindowController.h"
#include "TablesMeters/GUITable.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
ZIDIBrain* Manager()
{
    return DevUZABrain(false);
}

// The names of the toplevel windows that show.
std::set<GtkWindow*> ShownWindows()
{
    std::set<GtkWindow*> shown;
    GList* pWindows = gtk_window_list_toplevels();
    for (GList* p = pWindows; p != nullptr; p = p->next)
        if (gtk_widget_get_visible(GTK_WIDGET(p->data)) &&
            gtk_window_get_window_type(GTK_WINDOW(p->data)) == GTK_WINDOW_TOPLEVEL)
            shown.insert(GTK_WINDOW(p->data));
    g_list_free(pWindows);
    return shown;
}

// What a command could have done that a user sees or keeps.
struct SState
{
    std::wstring m_sDocument;
    // The steps to undo and redo, and the newest one (a step the stack's depth pushed the oldest out for).
    std::size_t m_nUndoSteps = 0;
    std::wstring m_sNewestStep;
    std::vector<uint64_t> m_vSelected;
    GRealRect m_PageBounds;
    bool m_bDrawingPrediction = false;
    // Full screen, or asked of the window system.
    bool m_bFullscreen = false;
    std::size_t m_nSources = 0;
    bool m_bLiveReadouts = false;
    bool m_bPlayingAudio = false;
    std::set<GtkWindow*> m_Windows;
    // What the program put on the clipboard, by type.
    std::vector<std::string> m_vClipboard;
    // The cells selected in the page's tables: for each, its columns with a selected cell and the rows.
    std::vector<uint64_t> m_vTableSelections;

    bool operator==(const SState& other) const
    {
        return m_sDocument == other.m_sDocument && m_nUndoSteps == other.m_nUndoSteps &&
               m_sNewestStep == other.m_sNewestStep && m_vSelected == other.m_vSelected &&
               m_PageBounds == other.m_PageBounds && m_bDrawingPrediction == other.m_bDrawingPrediction &&
               m_bFullscreen == other.m_bFullscreen && m_nSources == other.m_nSources &&
               m_bLiveReadouts == other.m_bLiveReadouts && m_bPlayingAudio == other.m_bPlayingAudio &&
               m_Windows == other.m_Windows && m_vClipboard == other.m_vClipboard &&
               m_vTableSelections == other.m_vTableSelections;
    }
};

class MCMenuCommandsWalkTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        GiveBrainItsController();
        // Dialogs, alerts and panels are answered at once and counted; every page or address the program
        // opens finds no application, which the program tells.
        GDialogResponder::SetModalDialogHandler(
            [this](const SModalDialogRequest& request)
            {
                m_vSaid.push_back("dialog " + request.m_sNibName);
                return 0L;
            });
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                // A text missing from the strings files is a fault, not the command saying why.
                const std::string sMessage = GtkTest::Narrow(request.m_sMessage);
                if (sMessage.rfind("Error finding text string for key: ", 0) == 0)
                    m_vMissingTexts.push_back(m_sChoosing + ": " + sMessage.substr(0, sMessage.find('\n')));
                else
                    m_vSaid.push_back("alert " + sMessage);
                return request.m_vButtons.size() > 1 ? 1 : 0;
            });
        GPanelResponder::SetPanelHandler(
            [this](const SPanelRequest&) -> std::optional<cppstring>
            {
                m_vSaid.push_back("panel");
                return std::nullopt;
            });
        GAlertResponder::SetOpenHandler(&GWorkspace::OpenForUser);
        GWorkspace::SetOpenHandler(
            [this](const std::string& sURI, std::string* pError)
            {
                m_vSaid.push_back("open " + sURI);
                *pError = "no application on the test's desktop";
                return false;
            });
        MCPrinting::setDestination(TempPath(L"walk.pdf"));
        MCPrinting::setJobObserver([this](const std::vector<GXView*>&) { m_vSaid.push_back("print"); });
    }
    void TearDown() override
    {
        if (m_pWindow && Manager() != nullptr)
        {
            Manager()->StopCollection();
            Manager()->DestroyAllRUDSources();
        }
        GMessenger::ClearPendingMessages();
        MCPrinting::setJobObserver(nullptr);
        MCPrinting::setDestination(cppstring());
        GWorkspace::SetOpenHandler(nullptr);
        GAlertResponder::SetOpenHandler(nullptr);
        GPanelResponder::SetPanelHandler(nullptr);
        GDialogResponder::SetModalDialogHandler(nullptr);
        MainWindowTest::TearDown();
    }

    // bClipboard: also what is on the clipboard (a test that reads it runs alone).
    static SState State(bool bClipboard = false)
    {
        SState state;
        if (bClipboard)
            for (const cppstring& sType :
                 {GPasteboard::ksPlainTextType, GDataWorld::kPasteboardType_DataObjectsMarkup,
                  cppstring(L"QBX_pboardType_PageObjectsMarkup")})
            {
                std::string sBytes;
                GPasteboard::GetBytes(sType, &sBytes);
                state.m_vClipboard.push_back(sBytes);
            }
        GApplicationBrain* pBrain = GetAppBrain();
        if (pBrain != nullptr && pBrain->m_pDocument != nullptr)
        {
            std::wostringstream text;
            pBrain->m_pDocument->WriteToVODEStream(&text);
            // The time of writing is no change.
            static const std::wregex modified(L"<ModifiedDateTime>[^<]*</ModifiedDateTime>");
            state.m_sDocument = std::regex_replace(text.str(), modified, L"");
            state.m_nUndoSteps = pBrain->m_UndoStack.size() + pBrain->m_RedoStack.size();
            if (!pBrain->m_UndoStack.empty())
                state.m_sNewestStep =
                    pBrain->m_UndoStack.back().m_sLabel + pBrain->m_UndoStack.back().m_sSnapshot;
            if (GPage* pPage = pBrain->GetCurrentPage())
            {
                state.m_vSelected = pPage->GetSelectedObjectIDs();
                state.m_PageBounds = pPage->GetXBounds();
                state.m_bDrawingPrediction = pPage->m_bDrawPrediction;
                for (const uint64_t nID : pPage->GetChildIDVectorByType(kStdObjectTypePageTable))
                    if (const auto* pTable = dynamic_cast<const GUITable*>(GStdObject::GetStdObjectPtr(nID));
                        pTable != nullptr && pTable->HasSelection())
                    {
                        for (const uint64_t nColumnID : pTable->GetColumnIDsInSelection())
                            state.m_vTableSelections.push_back(nColumnID);
                        state.m_vTableSelections.push_back(pTable->GetMinSelectedIndex());
                        state.m_vTableSelections.push_back(pTable->GetMaxSelectedIndex());
                    }
            }
            state.m_bPlayingAudio =
                pBrain->m_pAccessibility != nullptr && pBrain->m_pAccessibility->IsPlayingAudioTrace();
        }
        if (ZIDIBrain* pManager = Manager())
        {
            state.m_nSources = pManager->DevUZASourceIDs(kStdObjectTypeNone).size();
            state.m_bLiveReadouts = pManager->m_bUserLiveReadouts;
        }
        state.m_Windows = ShownWindows();
        if (const std::shared_ptr<MCWindowController>& pMain = AppController().mainWindowController();
            pMain && pMain->window() != nullptr)
            state.m_bFullscreen = pMain->window()->IsFullscreen() || pMain->isTransitioningToFromFullscreen();
        return state;
    }
    // The queued work of a command done, and whatever the command started put back: no collection runs
    // and the windows it showed are hidden again.
    void Settle(const std::set<GtkWindow*>& before)
    {
        GMessenger::DeliverAllPendingMessages();
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        if (Manager() != nullptr && Manager()->m_bCollecting)
            Manager()->StopCollection();
        for (GtkWindow* pWindow : ShownWindows())
            if (before.count(pWindow) == 0)
                gtk_widget_hide(GTK_WIDGET(pWindow));
        // The test's X server has no window manager to finish a change of full screen.
        if (const std::shared_ptr<MCWindowController>& pMain = AppController().mainWindowController();
            pMain && pMain->isTransitioningToFromFullscreen())
            pMain->windowDidExitFullScreen();
        GMessenger::DeliverAllPendingMessages();
    }

    // Every command item of the menu and its submenus that validation enables, chosen in turn; the ones
    // that did nothing.
    void Walk(MCMenu& menu, const std::string& sPath, std::vector<std::string>* pIdle, int* pChosen)
    {
        AppController().menuNeedsUpdate(menu);
        for (std::size_t i = 0; i < menu.m_vItems.size(); ++i)
        {
            MCMenuItem& item = menu.m_vItems[i];
            if (item.m_bSeparator)
                continue;
            const std::string sName = sPath + " > " + GtkTest::Narrow(item.m_sTitle);
            if (item.m_pSubmenu)
            {
                if (!menu.m_bDynamic && !item.m_pSubmenu->m_bDynamic)
                    Walk(*item.m_pSubmenu, sName, pIdle, pChosen);
                continue;
            }
            if (item.m_eAction != EMenuAction::kHandleMenuCommand || item.m_pRepresentedObject == nullptr ||
                item.m_pRepresentedObject->m_bDynamic || !AppController().validateMenuItem(item, menu))
                continue;
            const cppstring sCode = item.m_pRepresentedObject->m_sCommandKey;
            // Quitting ends the walk; the modal state of the test's own run would not.
            if (sCode == GDynamicMenus::ksFileExit)
                continue;
            m_sChoosing = sName;
            // A command whose work the walk's document has already done gets something to do first.
            Prepare(sCode);
            const SState before = State();
            m_vSaid.clear();
            AppController().performMenuCommand(sCode, nullptr);
            // What the command queued (a dialog it opens once the menu has closed) is part of it.
            GMessenger::DeliverAllPendingMessages();
            const SState after = State();
            ++*pChosen;
            if (m_vSaid.empty() && after == before && !PlaysOnlyWhatTheUserMarked(sCode))
                pIdle->push_back(sName + " (" + GtkTest::Narrow(sCode) + ")");
            Settle(before.m_Windows);
        }
    }

    // The selected objects sent to the back before they are brought forward; the page smaller than the
    // window before it is made to fill it.
    void Prepare(const cppstring& sCode)
    {
        using D = GDynamicMenus;
        if (sCode == D::ksPageLayerToFront || sCode == D::ksPageLayerForward)
        {
            AppController().performMenuCommand(D::ksPageLayerToBack, nullptr);
            GMessenger::DeliverAllPendingMessages();
        }
        else if (sCode == D::ksPageUseEntireWindow)
        {
            if (GPage* pPage = Brain()->GetCurrentPage())
                pPage->SetXBounds(GRealRect(0, 0, 3, 2));
        }
    }
    // Plays the traces the user marked for sound, and none is marked on the walk's graphs: nothing to do,
    // as its part says.
    static bool PlaysOnlyWhatTheUserMarked(const cppstring& sCode)
    {
        return sCode == GDynamicMenus::ksFileAccessibilityAudioGraphs;
    }

    std::vector<std::string> m_vSaid;
    // The alerts of missing texts, each named after the command being chosen.
    std::vector<std::string> m_vMissingTexts;
    std::string m_sChoosing;
};

TEST_F(MCMenuCommandsWalkTest, EveryEnabledCommandOpensItsWindowActsOrSaysWhy)
{
    std::vector<std::string> vIdle;
    int nChosen = 0;
    // A second round finds the document the first one made: pages, graphs, tables and meters on them.
    for (int nRound = 0; nRound < 2; ++nRound)
        for (MCMenuItem& top : AppController().mainMenu().m_vItems)
            if (top.m_pSubmenu)
                Walk(*top.m_pSubmenu, GtkTest::Narrow(top.m_sTitle), &vIdle, &nChosen);
    EXPECT_GT(nChosen, 50);
    EXPECT_EQ(vIdle, std::vector<std::string>{}) << "enabled commands that did nothing";
    EXPECT_EQ(m_vMissingTexts, std::vector<std::string>{}) << "commands that showed a missing text";
}

TEST_F(MCMenuCommandsWalkTest, SetUpSensorsShowsEachInterfacesWindowAndDisablesOneWithNoWindowHere)
{
    for (const cppstring* pCode :
         {&GDynamicMenus::ksExperimentOfflineHopper, &GDynamicMenus::ksExperimentOfflineProbebox})
        AppController().performMenuCommand(*pCode, nullptr);
    GMessenger::DeliverAllPendingMessages();
    MCMenu* pSetUp = nullptr;
    for (MCMenuItem& top : AppController().mainMenu().m_vItems)
        if (top.m_pSubmenu)
            for (MCMenuItem& item : top.m_pSubmenu->m_vItems)
                if (item.m_pRepresentedObject != nullptr &&
                    item.m_pRepresentedObject->m_sCommandKey == GDynamicMenus::ksExperimentSensorSetup)
                    pSetUp = item.m_pSubmenu.get();
    ASSERT_NE(pSetUp, nullptr);
    AppController().menuNeedsUpdate(*pSetUp);
    std::vector<std::string> vEnabled;
    std::vector<std::string> vDisabled;
    std::vector<std::string> vShown;
    for (MCMenuItem& entry : pSetUp->m_vItems)
    {
        if (entry.m_bSeparator || entry.m_vEntryIDs.empty())
            continue;
        const std::string sTitle = GtkTest::Narrow(entry.m_sTitle);
        if (!AppController().validateMenuItem(entry, *pSetUp))
        {
            vDisabled.push_back(sTitle);
            continue;
        }
        vEnabled.push_back(sTitle);
        const std::set<GtkWindow*> before = ShownWindows();
        AppController().handleDynamicMenuItem(entry, *pSetUp);
        if (ShownWindows().size() > before.size())
            vShown.push_back(sTitle);
        Settle(before);
    }
    EXPECT_EQ(vShown, vEnabled) << "each enabled entry shows its window";
    ASSERT_EQ(vEnabled.size(), 1u);
    EXPECT_NE(vEnabled.front().find(GtkTest::Narrow(
                  QBXResourceStrings::StringValueForKey(L"IDSX_MENU_EXPERIMENT_OFFLINE_HOPPER"))),
              std::string::npos)
        << vEnabled.front() << ": the one-channel interface is named as the other menus name it";
    ASSERT_EQ(vDisabled.size(), 1u);
    EXPECT_NE(vDisabled.front().find(GtkTest::Narrow(
                  QBXResourceStrings::StringValueForKey(L"IDSX_MENU_EXPERIMENT_OFFLINE_PROBEBOX"))),
              std::string::npos)
        << vDisabled.front();
}

// The kinds of object a user right-clicks, each made as the program's own commands make it.
struct SContextCase
{
    const char* m_pName;
    // The command that puts the object on the page; none for the bare page, whose objects go.
    const cppstring* m_pMake;
    EStdObjectType m_eType;
};

void PrintTo(const SContextCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

// The page of the program's start-up, its table and graph holding six points, with the object of the case
// on it; its context menu comes up at a right press on the object.
class MCContextMenusWalkTest : public MCMenuCommandsWalkTest, public testing::WithParamInterface<SContextCase>
{
protected:
    void SetUp() override
    {
        MCMenuCommandsWalkTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const std::vector<uint64_t> vTables = Page()->GetChildIDVectorByType(kStdObjectTypePageTable);
        ASSERT_EQ(vTables.size(), 1u);
        const auto* pTable = dynamic_cast<GUITable*>(GStdObject::GetStdObjectPtr(vTables.front()));
        ASSERT_NE(pTable, nullptr);
        for (std::size_t nColumn = 0; nColumn < pTable->GetColumnIDVector().size(); ++nColumn)
            if (auto* pColumn =
                    dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(pTable->GetColumnIDByIndex(nColumn))))
                for (int i = 1; i <= 6; ++i)
                    pColumn->AddValueCell(nColumn == 0 ? i : i * i);
        GMessenger::DeliverAllPendingMessages();
    }
    // The case's object on the page, made when it is not there (a command took it away); null for the page.
    GUIObject* Target() { return Target(GetParam()); }
    GUIObject* Target(const SContextCase& c)
    {
        if (c.m_pMake == nullptr)
        {
            Page()->DeleteGUIObjects(Page()->GetChildIDVector());
            return nullptr;
        }
        std::vector<uint64_t> vIDs = Page()->GetChildIDVectorByType(c.m_eType);
        if (vIDs.empty())
        {
            AppController().performMenuCommand(*c.m_pMake, nullptr);
            GMessenger::DeliverAllPendingMessages();
            GMessenger::AppMessage(GMsg::kEndLocalEdits, nullptr);
            vIDs = Page()->GetChildIDVectorByType(c.m_eType);
        }
        return vIDs.empty() ? nullptr : dynamic_cast<GUIObject*>(GStdObject::GetStdObjectPtr(vIDs.back()));
    }
    // Its context menu, up after a right press on it, as the user sees it.
    GtkWidget* RightPress(GUIObject* pObject)
    {
        // Drawn once, which lays the page out where the object was just put.
        GtkTest::Shoot(Widget()->GetArea());
        const GRealRect bounds = pObject != nullptr ? pObject->GetXBounds() : Page()->GetXBounds();
        m_At = WidgetPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
        Send(GDK_BUTTON_PRESS, m_At, 3);
        GtkWidget* pMenu = Widget()->ContextMenu();
        if (pMenu == nullptr || !GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(pMenu); }))
            return nullptr;
        return pMenu;
    }
    void Close(GtkWidget* pMenu)
    {
        gtk_menu_shell_cancel(GTK_MENU_SHELL(pMenu));
        Send(GDK_BUTTON_RELEASE, m_At, 3);
        GtkTest::RunLoopUntil([&] { return !gtk_widget_get_mapped(pMenu); });
    }
    // The state a round offers its items in: the clipboard empty and no table's cells selected, or a
    // rectangle copied from the page (which goes again) and the rows of every table selected.
    void Prepare(bool bCopied)
    {
        GPasteboard::Clear();
        for (const uint64_t nID : Page()->GetChildIDVectorByType(kStdObjectTypePageTable))
            if (auto* pTable = dynamic_cast<GUITable*>(GStdObject::GetStdObjectPtr(nID)))
            {
                if (bCopied)
                    pTable->SelectRows(0, 5);
                else
                    pTable->SetSelectionInvalid();
            }
        if (!bCopied)
            return;
        auto* pRectangle =
            dynamic_cast<GUIObject*>(GDocument::FactoryCreate(kStdObjectTypePageRectangle, Page()));
        ASSERT_NE(pRectangle, nullptr);
        Page()->InsertObject(pRectangle, 0, false);
        pRectangle->SetXBounds(GRealRect(0.5, 0.5, 1.5, 1.0));
        Page()->DoEditCopy({pRectangle});
        Page()->DeleteGUIObjects({pRectangle->GetID()});
        GMessenger::DeliverAllPendingMessages();
    }
    // The items of a menu and its submenus as the user sees them: the path of each enabled one that acts
    // (no submenu) and the title of each.
    static void EnabledItems(GtkWidget* pMenu, const std::vector<int>& vPath, const std::string& sTitle,
                             std::vector<std::pair<std::vector<int>, std::string>>* pItems)
    {
        const std::vector<GtkWidget*> vChildren = GtkTest::Children(pMenu);
        for (std::size_t i = 0; i < vChildren.size(); ++i)
        {
            GtkWidget* pItem = vChildren[i];
            if (!GTK_IS_MENU_ITEM(pItem) || GTK_IS_SEPARATOR_MENU_ITEM(pItem) ||
                !gtk_widget_get_sensitive(pItem))
                continue;
            std::vector<int> vItemPath = vPath;
            vItemPath.push_back(static_cast<int>(i));
            const char* pLabel = gtk_menu_item_get_label(GTK_MENU_ITEM(pItem));
            const std::string sName = sTitle + " > " + (pLabel != nullptr ? pLabel : "");
            if (GtkWidget* pSubmenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(pItem)))
            {
                // Opening the submenu brings its items up to date.
                g_signal_emit_by_name(pItem, "select");
                EnabledItems(pSubmenu, vItemPath, sName, pItems);
                g_signal_emit_by_name(pItem, "deselect");
            }
            else
                pItems->emplace_back(vItemPath, sName);
        }
    }
    static GtkWidget* ItemAt(GtkWidget* pMenu, const std::vector<int>& vPath)
    {
        GtkWidget* pItem = nullptr;
        for (const int nIndex : vPath)
        {
            if (pMenu == nullptr)
                return nullptr;
            const std::vector<GtkWidget*> vChildren = GtkTest::Children(pMenu);
            if (nIndex >= static_cast<int>(vChildren.size()))
                return nullptr;
            pItem = vChildren[static_cast<std::size_t>(nIndex)];
            pMenu = GTK_IS_MENU_ITEM(pItem) ? gtk_menu_item_get_submenu(GTK_MENU_ITEM(pItem)) : nullptr;
            if (pMenu != nullptr)
                g_signal_emit_by_name(pItem, "select");
        }
        return pItem;
    }

    SRealPoint m_At;
};

TEST_P(MCContextMenusWalkTest, EveryEnabledItemOfTheContextMenuActsOpensItsWindowOrSaysWhy)
{
    std::vector<std::string> vIdle;
    std::set<std::string> chosen;
    // A round with nothing on the clipboard or selected in a table, then one with a rectangle copied and
    // rows selected, which offers the pastes and the commands on cells.
    for (const bool bCopied : {false, true})
    {
        ASSERT_TRUE(Target() != nullptr || GetParam().m_pMake == nullptr) << "the object was not made";
        Prepare(bCopied);
        GtkWidget* pMenu = RightPress(Target());
        ASSERT_NE(pMenu, nullptr) << "no context menu";
        std::vector<std::pair<std::vector<int>, std::string>> vItems;
        EnabledItems(pMenu, {}, GetParam().m_pName, &vItems);
        Close(pMenu);
        EXPECT_FALSE(vItems.empty());
        for (const auto& [vPath, sName] : vItems)
        {
            if (!chosen.insert(sName).second)
                continue;
            m_sChoosing = sName;
            GUIObject* pObject = Target();
            Prepare(bCopied);
            pMenu = RightPress(pObject);
            ASSERT_NE(pMenu, nullptr) << sName;
            GtkWidget* pItem = ItemAt(pMenu, vPath);
            if (pItem == nullptr || !gtk_widget_get_sensitive(pItem))
            {
                ADD_FAILURE() << sName << " is no longer offered";
                Close(pMenu);
                continue;
            }
            const SState before = State(true);
            const std::size_t nUndoSteps = Brain()->m_UndoStack.size();
            m_vSaid.clear();
            gtk_menu_item_activate(GTK_MENU_ITEM(pItem));
            GMessenger::DeliverAllPendingMessages();
            const SState after = State(true);
            if (m_vSaid.empty() && after == before)
                vIdle.push_back(sName);
            if (gtk_widget_get_mapped(pMenu))
                Close(pMenu);
            else
                Send(GDK_BUTTON_RELEASE, m_At, 3);
            Settle(before.m_Windows);
            // What the command did is taken back, so that the next item finds the object as it was.
            for (std::size_t n = Brain()->m_UndoStack.size(); n > nUndoSteps; --n)
            {
                AppController().undoManagerForDocument().undo();
                GMessenger::DeliverAllPendingMessages();
            }
        }
    }
    EXPECT_EQ(vIdle, std::vector<std::string>{}) << "enabled items that did nothing";
    EXPECT_EQ(m_vMissingTexts, std::vector<std::string>{}) << "items that showed a missing text";
}

// The text's options are offered as "Text Options…", the title of the dialog they open, in the Options menu
// and in the text's own menu, and open it there.
TEST_F(MCContextMenusWalkTest, TextOptionsInTheOptionsMenuAndTheTextsMenuOpenTheTextOptionsDialog)
{
    GUIObject* pText = Target(SContextCase{"Text", &GDynamicMenus::ksInsertText, kStdObjectTypePageText});
    ASSERT_NE(pText, nullptr);
    const cppstring sTitle = QBXResourceStrings::StringValueForKey(L"IDSX_ONTEXTOPTIONS") + L"\u2026";
    const std::vector<std::string> vOpened{"dialog TextOptionsDlg"};

    GtkWidget* pMenu = RightPress(pText);
    ASSERT_NE(pMenu, nullptr);
    std::vector<std::pair<std::vector<int>, std::string>> vItems;
    EnabledItems(pMenu, {}, "", &vItems);
    const auto it =
        std::find_if(vItems.begin(), vItems.end(),
                     [&](const auto& item) { return item.second == " > " + GtkTest::Narrow(sTitle); });
    ASSERT_NE(it, vItems.end()) << "the text's menu offers no " << GtkTest::Narrow(sTitle);
    m_vSaid.clear();
    gtk_menu_item_activate(GTK_MENU_ITEM(ItemAt(pMenu, it->first)));
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(m_vSaid, vOpened);
    Close(pMenu);

    MCMenuItem* pOptions =
        AppController().mainMenu().ItemWithTitle(QBXResourceStrings::StringValueForKey(L"IDSX_MENU_OPTIONS"));
    ASSERT_TRUE(pOptions != nullptr && pOptions->m_pSubmenu);
    MCMenu& options = *pOptions->m_pSubmenu;
    AppController().menuNeedsUpdate(options);
    std::vector<std::string> vEnabled;
    for (MCMenuItem& item : options.m_vItems)
        if (item.m_sTitle == sTitle && AppController().validateMenuItem(item, options))
        {
            m_vSaid.clear();
            AppController().menuItemChosen(options, item);
            GMessenger::DeliverAllPendingMessages();
            EXPECT_EQ(m_vSaid, vOpened);
            vEnabled.push_back(GtkTest::Narrow(item.m_sTitle));
        }
    EXPECT_EQ(vEnabled, std::vector<std::string>{GtkTest::Narrow(sTitle)}) << "one enabled item of the name";
}

INSTANTIATE_TEST_SUITE_P(
    Objects, MCContextMenusWalkTest,
    testing::Values(
        SContextCase{"Page", nullptr, kStdObjectTypePage},
        SContextCase{"Graph", &GDynamicMenus::ksInsertGraphCartesian, kStdObjectTypePageGraphCartesian},
        SContextCase{"Histogram", &GDynamicMenus::ksInsertOtherGraphHistogram,
                     kStdObjectTypePageGraphHistogram},
        SContextCase{"FFTGraph", &GDynamicMenus::ksInsertOtherGraphFFT, kStdObjectTypePageGraphFFT},
        SContextCase{"Table", &GDynamicMenus::ksInsertTable, kStdObjectTypePageTable},
        SContextCase{"Meter", &GDynamicMenus::ksInsertMeterDigital, kStdObjectTypePageDigitalMeter},
        SContextCase{"Gauge", &GDynamicMenus::ksInsertMeterGauge, kStdObjectTypePageGauge},
        SContextCase{"AnimatedDisplay", &GDynamicMenus::ksInsertMeterAnimatedMeter,
                     kStdObjectTypePageAnimatedMeter},
        SContextCase{"ParameterControl", &GDynamicMenus::ksInsertConstant, kStdObjectTypePageConstant},
        SContextCase{"Text", &GDynamicMenus::ksInsertText, kStdObjectTypePageText},
        SContextCase{"Annotation", &GDynamicMenus::ksInsertAnnotation, kStdObjectTypePageTextAnnotation},
        SContextCase{"Rectangle", &GDynamicMenus::ksInsertRectangle, kStdObjectTypePageRectangle},
        SContextCase{"Oval", &GDynamicMenus::ksInsertOval, kStdObjectTypePageOval},
        SContextCase{"Statistics", &GDynamicMenus::ksAnalyzeStatistics,
                     kStdObjectTypePageHelperDataStatistics}));
} // namespace
