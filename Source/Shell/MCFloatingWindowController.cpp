/*
 * Passes the actions of the replay and video-sync windows on to the core objects connected to
 * their controllers. The handlers that need the core object fetch its pointer anew at each action,
 * so with none connected the action does nothing. The pointer is not owned here, so a core object
 * has to clear it through the controller's setter before it goes. The sync window's OK and Cancel
 * also raise the document window.
 */
#include "Shell/MCFloatingWindowController.h"

#include "App/Services/GHelp.h"
#include "Collection/GReplayWindow.h"
#include "Platform/UI/GGtkWindow.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"
#include "Video/GVideoSyncWindow.h"

namespace
{
// The document window comes to the front with the keyboard.
void PresentDocumentWindow()
{
    const std::shared_ptr<MCWindowController>& pMain =
        TallyscopeAppController::appController().mainWindowController();
    // Either the main controller or its platform window may be missing; then no window is raised.
    if (pMain && pMain->window() != nullptr)
        pMain->window()->Present();
}
} // namespace

// The window goes to the first base and the builder to the second, which looks the controls up by
// outlet name.
MCReplayWindowController::MCReplayWindowController(std::shared_ptr<GGtkWindow> pWindow, GtkBuilder* pBuilder)
    : MCFloatingWindowController(std::move(pWindow)),
      MCFloatingWindowOutlets(pBuilder, "MCReplayWindowController")
{
}

void MCReplayWindowController::onGoStop()
{
    if (GReplayWindow* pWindow = gReplayWindow())
        pWindow->OnGoStop();
}

void MCReplayWindowController::onPauseResume()
{
    if (GReplayWindow* pWindow = gReplayWindow())
        pWindow->OnPauseResume();
}

void MCReplayWindowController::onHideDataSet()
{
    if (GReplayWindow* pWindow = gReplayWindow())
        pWindow->OnHideDataSet();
}

void MCReplayWindowController::onRepeat()
{
    if (GReplayWindow* pWindow = gReplayWindow())
        pWindow->OnRepeat();
}

void MCReplayWindowController::onSpeedSlider()
{
    if (GReplayWindow* pWindow = gReplayWindow())
        pWindow->OnSpeedSlider();
}

void MCReplayWindowController::onSpeedEdit()
{
    if (GReplayWindow* pWindow = gReplayWindow())
        pWindow->OnSpeedEdit();
}

void MCReplayWindowController::onSelectDataSet()
{
    if (GReplayWindow* pWindow = gReplayWindow())
        pWindow->OnSelectDataSet();
}

void MCReplayWindowController::onHelp()
{
    if (GReplayWindow* pWindow = gReplayWindow())
        pWindow->OnHelp();
}

MCVideoSyncWindowController::MCVideoSyncWindowController(std::shared_ptr<GGtkWindow> pWindow,
                                                         GtkBuilder* pBuilder)
    : MCFloatingWindowController(std::move(pWindow)),
      MCFloatingWindowOutlets(pBuilder, "MCVideoSyncWindowController")
{
}

void MCVideoSyncWindowController::onOK()
{
    if (GVideoSyncWindow* pWindow = gVideoSyncWindow())
        pWindow->OnOK();
    // Stands outside the check, so it also runs with no core object connected. The core pointer is
    // not used after OnOK, which may therefore disconnect it.
    PresentDocumentWindow();
}

void MCVideoSyncWindowController::onCancel()
{
    // Cancel takes the core's close path; there is no separate cancel call.
    if (GVideoSyncWindow* pWindow = gVideoSyncWindow())
        pWindow->OnClose();
    PresentDocumentWindow();
}

void MCVideoSyncWindowController::onHelp()
{
    // Needs no core object, unlike the replay window's help.
    GHelp::OSDisplayHTMLHelpPage(kHelpPageVideoSync);
}

void MCVideoSyncWindowController::onDataSet()
{
    if (GVideoSyncWindow* pWindow = gVideoSyncWindow())
        pWindow->OnDataSet();
}

void MCVideoSyncWindowController::onGraphTime()
{
    if (GVideoSyncWindow* pWindow = gVideoSyncWindow())
        pWindow->OnGraphTime();
}

void MCVideoSyncWindowController::onMovieTime()
{
    if (GVideoSyncWindow* pWindow = gVideoSyncWindow())
        pWindow->OnMovieTime();
}

void MCVideoSyncWindowController::onHidden()
{
    if (GVideoSyncWindow* pWindow = gVideoSyncWindow())
        pWindow->UnRegisterGraphs();
}
