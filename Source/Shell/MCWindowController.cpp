#include "Shell/MCWindowController.h"

#include "App/GApplicationBrain.h"
#include "App/GMainWindow.h"
#include "Objects/EStdObjectType.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Platform/Data/MCDataBrowserSource.h"
#include "Platform/UI/GGtkWindow.h"
#include "Shell/MCFloatingWindowController.h"

MCWindowController::MCWindowController(std::shared_ptr<GGtkWindow> pWindow)
    : m_pWindow(std::move(pWindow)),
      m_pDataBrowserController(std::make_unique<MCDataBrowserWindowController>()),
      m_pReplayController(std::make_unique<MCReplayWindowController>()),
      m_pVideoSyncController(std::make_unique<MCVideoSyncWindowController>())
{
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
