#include "App/GMainWindow.h"

#include "Collection/GReplayWindow.h"
#include "Video/GVideoSyncWindow.h"

#include "App/GApplicationBrain.h"
#include "App/GDataBrowser.h"
#include "Objects/GMessenger.h"
#include "Pages/GDrawing.h"

#include <algorithm>

namespace
{
constexpr double kfPageHolderMargin = 8.0;
} // namespace

GMainWindow::GMainWindow() : GStdObject(kStdObjectTypeMainWindow, GetAppBrain())
{
    m_pDataBrowser = new GDataBrowser(this);
    m_pReplayWindow = new GReplayWindow(this);
    m_pVideoSyncWindow = new GVideoSyncWindow(this);
    ++m_nBroadcastEnabled;
    OSCreateMainWindow();
}

GMainWindow::~GMainWindow()
{
    delete m_pVideoSyncWindow;
    m_pVideoSyncWindow = nullptr;
    delete m_pReplayWindow;
    m_pReplayWindow = nullptr;
    delete m_pDataBrowser;
    m_pDataBrowser = nullptr;
    m_pWindowController.reset();
    sMainWindow = nullptr;
}

int64_t GMainWindow::Message(GMsg::EMessage eMessage, void* pData)
{
    auto toDataBrowser = [&]()
    { return m_pDataBrowser != nullptr ? m_pDataBrowser->Message(eMessage, pData) : 0; };
    switch (eMessage)
    {
    case GMsg::kDebugTrace:
    {
        const int64_t nResult = GStdObject::Message(eMessage, pData);
        return nResult != 0 ? nResult : toDataBrowser();
    }
    case GMsg::kGetDataBrowserState:
    case GMsg::kRestoreDataBrowserState:
    case GMsg::kResyncDataBrowser:
    case GMsg::kUpdateDataBrowser:
    case GMsg::kEndLocalEdits:
        return toDataBrowser();
    case GMsg::kShowToolbars:
        OSShowToolbar(kToolbarAll);
        return 0;
    case GMsg::kHideToolbars:
        OSHideToolbar(kToolbarAll);
        return 0;
    case GMsg::kUpdateDisplays:
        OSUpdateToolbar(pData != nullptr ? *static_cast<const EToolbar*>(pData) : kToolbarAll);
        return 0;
    case GMsg::kRefreshToolbars:
        OSRefreshToolbar(pData != nullptr ? *static_cast<const EToolbar*>(pData) : kToolbarAll);
        return 0;
    case GMsg::kRefresh:
        OSRefresh();
        return 0;
    case GMsg::kRedrawMainWindowNow:
        OSRedrawSync();
        return 0;
    default:
    {
        const std::vector<uint64_t> vChildren = GetChildIDVector();
        int64_t nResult = 0;
        for (const uint64_t nID : vChildren)
            nResult = GMessenger::DispatchMessage(nID, eMessage, pData);
        if (nResult == 0)
            nResult = toDataBrowser();
        if (nResult == 0)
            nResult = GStdObject::Message(eMessage, pData);
        return nResult;
    }
    }
}

GMainWindow* GMainWindow::GetMainWindowObject()
{
    return dynamic_cast<GMainWindow*>(GStdObject::GetStdObjectPtr(kStdObjectTypeMainWindow));
}

void GMainWindow::CalculatePageOffsets()
{
    GDrawing::gClientPageXOffset = 0;
    GDrawing::gClientPageYOffset = 0;
}

GRealRect GMainWindow::GetPageHolderClientRect() const
{
    if (!m_bHasPageHolder)
        return GRealRect();
    return GRealRect(0.0, 0.0, std::max(m_PageHolderBounds.Width() - 2.0 * kfPageHolderMargin, 0.0),
                     std::max(m_PageHolderBounds.Height() - 2.0 * kfPageHolderMargin, 0.0));
}

