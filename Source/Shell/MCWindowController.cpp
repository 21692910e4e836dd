#include "Shell/MCWindowController.h"

#include "App/GApplicationBrain.h"
#include "App/GMainWindow.h"
#include "Objects/EStdObjectType.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Platform/Data/MCDataBrowserSource.h"
#include "Platform/UI/GGtkWindow.h"
#include "Shell/MCFloatingWindowController.h"
#include "Shell/MCLiveReadoutBarButton.h"

MCWindowController::MCWindowController(std::shared_ptr<GGtkWindow> pWindow)
    : m_pWindow(std::move(pWindow)),
      m_pDataBrowserController(std::make_unique<MCDataBrowserWindowController>()),
      m_pReplayController(std::make_unique<MCReplayWindowController>()),
      m_pVideoSyncController(std::make_unique<MCVideoSyncWindowController>())
{
    // The bar's buttons start in small text, their icons at its size; only a change of the text size
    // sets it again. The stand-in that the application controller makes with itself, before any window,
    // leaves it alone: it could not yet ask that controller for its main window controller.
    if (m_pWindow)
        MCLiveReadoutBarButton::setTextIsLarge(false);
}

void MCWindowController::setDataBrowserWinController(
    std::unique_ptr<MCDataBrowserWindowController> pController)
{
    m_pDataBrowserController = std::move(pController);
}

void MCWindowController::setReplayWinController(std::unique_ptr<MCReplayWindowController> pController)
{
    m_pReplayController = std::move(pController);
}

void MCWindowController::setVideoSyncWinController(std::unique_ptr<MCVideoSyncWindowController> pController)
{
    m_pVideoSyncController = std::move(pController);
}

MCWindowController::~MCWindowController() = default;

GtkWindow* MCWindowController::mainDocumentWindow()
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain == nullptr || pBrain->m_pMainWindow == nullptr || !pBrain->m_pMainWindow->m_pWindowController)
        return nullptr;
    GGtkWindow* pWindow = pBrain->m_pMainWindow->m_pWindowController->window();
    return pWindow != nullptr ? pWindow->window() : nullptr;
}

void MCWindowController::setTitle(const cppstring& sTitle)
{
    m_sTitle = sTitle;
    if (m_pWindow)
        m_pWindow->SetTitle(shownTitle());
}

void MCWindowController::setDocumentEdited(bool bEdited)
{
    m_bDocumentEdited = bEdited;
    if (m_pWindow)
        m_pWindow->SetTitle(shownTitle());
}

cppstring MCWindowController::shownTitle() const
{
    return m_bDocumentEdited ? cppstring(L"*" + m_sTitle) : m_sTitle;
}

void MCWindowController::setViewsNeedDisplay()
{
    if (m_pWindow)
        m_pWindow->SetNeedsDisplay();
}

void MCWindowController::display()
{
    if (m_pWindow)
        m_pWindow->Display();
}
