// The data browser's platform half: the outline belongs to the document window's data-browser
// controller; this object registers with it and hands it the requests.
#include "App/GDataBrowser.h"

#include "Base/GUtils.h"
#include "Data/GDataWorld.h"
#include "Objects/GMessenger.h"
#include "Platform/Data/MCDataBrowserSource.h"
#include "Platform/Pasteboard/GPasteboard.h"
#include "Platform/UI/GGtkWindow.h"
#include "Shell/MCFloatingWindowController.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"

namespace
{
void NotImplemented(const char* pFunction, int nLine)
{
    GUtils::Trace(L"*** Method/Function Not Implemented", __FILE__, pFunction, nLine);
}
} // namespace

bool GDataBrowser::OSInitialize()
{
    const std::shared_ptr<MCWindowController>& pMain =
        TallyscopeAppController::appController().mainWindowController();
    m_pController = pMain ? pMain->dataBrowserWinController() : nullptr;
    if (m_pController != nullptr)
    {
        m_pController->setGDataBrowser(this);
        SetWindowController(m_pController->window());
    }
    return true;
}

GDataBrowser::~GDataBrowser()
{
    if (m_pController != nullptr && m_pController->coreWindow() == this)
        m_pController->setGDataBrowser(nullptr);
    // The window is the document window's; it outlives this object.
    m_pWindowController.reset();
}

void GDataBrowser::OSSyncToDataWorld()
{
    if (m_pController != nullptr)
        m_pController->outlineViewSource()->updateContents();
}

void GDataBrowser::OSEraseDataBrowserContents()
{
    if (m_pController != nullptr)
        m_pController->outlineViewSource()->clearContents();
}

void GDataBrowser::OSRefresh()
{
    NotImplemented(__func__, __LINE__);
}

bool GDataBrowser::OSCopyObjects(const std::vector<uint64_t>& vObjectIDs)
{
    if (vObjectIDs.empty())
        return false;
    // Whatever was there goes first, so that only this copy's markup can answer that it is there.
    GPasteboard::Clear();
    std::vector<uint64_t> vIDs = vObjectIDs;
    return GMessenger::DispatchMessage(kStdObjectTypeDataWorld, GMsg::kCopyDataObjects, &vIDs) == 0 &&
           GDataWorld::OSDataObjectsAvailableInClipboard();
}

void GDataBrowser::OSSelectAll()
{
    NotImplemented(__func__, __LINE__);
}

void GDataBrowser::OSGetDataBrowserState(SDataBrowserState* pState)
{
    if (pState == nullptr)
        return;
    *pState = SDataBrowserState();
    if (m_pController == nullptr)
        return;
    const MCDataBrowserSource& source = *m_pController->outlineViewSource();
    pState->m_vSelectedIDs = source.selectedItemIDs();
    pState->m_vExpandedIDs = source.expandedItemIDs();
    pState->m_vCollapsedIDs = source.collapsedItemIDs();
    pState->m_ScrollPosition = source.scrollPosition();
}

void GDataBrowser::OSSetDataBrowserState(const SDataBrowserState* pState)
{
    if (pState == nullptr || m_pController == nullptr)
        return;
    MCDataBrowserSource& source = *m_pController->outlineViewSource();
    source.setExpandedItemIDs(pState->m_vExpandedIDs);
    source.setSelectedItemIDs(pState->m_vSelectedIDs);
}

void GDataBrowser::OSDeactivateEdit(bool)
{
    // Any in-place edit ends when the window itself takes the focus.
    if (m_pWindowController)
        m_pWindowController->ClearFocus();
}
