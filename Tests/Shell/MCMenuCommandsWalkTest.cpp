// A new user's walk through the menus of the running program: every command the menus enable opens its
// window, acts or says why; an entry of Set Up Sensors shows its interface's window, and an interface with
// no window here has its entry disabled.
#include "Acquisition/ZIDIBrain.h"
#include "App/GAccessibility.h"
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "Base/QBXResourceStrings.h"
#include "MainWindowTest.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Platform/System/GWorkspace.h"
#include "Platform/UI/GGtkWindow.h"
#include "Shell/MCPrinting.h"
#include "Shell/MCWindowController.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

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

    bool operator==(const SState& other) const
    {
        return m_sDocument == other.m_sDocument && m_nUndoSteps == other.m_nUndoSteps &&
               m_sNewestStep == other.m_sNewestStep && m_vSelected == other.m_vSelected &&
               m_PageBounds == other.m_PageBounds && m_bDrawingPrediction == other.m_bDrawingPrediction &&
               m_bFullscreen == other.m_bFullscreen && m_nSources == other.m_nSources &&
               m_bLiveReadouts == other.m_bLiveReadouts && m_bPlayingAudio == other.m_bPlayingAudio &&
               m_Windows == other.m_Windows;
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

    static SState State()
    {
        SState state;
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
} // namespace
