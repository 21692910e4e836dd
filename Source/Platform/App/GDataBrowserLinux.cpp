// The data browser's platform half: the outline belongs to the document window's data-browser
// controller; this object registers with it and hands it the requests.
#include "App/GDataBrowser.h"

#include "Base/GUtils.h"
#include "Data/GDataWorld.h"
#include "Objects/GMessenger.h"
#include "Platform/Data/MCDataBrowserSource.h"
#include "Platform/Pasteboard/GPasteboard.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/GShellServices.h"

namespace
{
void NotImplemented(const char* pFunction, int nLine)
{
    GUtils::Trace(L"*** Method/Function Not Implemented", __FILE__, pFunction, nLine);
}
} // namespace

bool GDataBrowser::OSInitialize()
{
    std::shared_ptr<GGtkWindow> pWindow;
    m_pController = GShellServices::Get().BindDataBrowser(this, &pWindow);
    if (m_pController != nullptr)
        SetWindowController(pWindow);
    return true;
}

GDataBrowser::~GDataBrowser()
{
    GShellServices::Get().UnbindDataBrowser(m_pController, this);
    // The window is the document window's; it outlives this object.
    m_pWindowController.reset();
}

void GDataBrowser::OSSyncToDataWorld()
{
    MCDataBrowserSource* pSource = GShellServices::Get().GetDataBrowserSource(m_pController);
    if (pSource == nullptr)
        return;
    // The rebuild replaces every row: what the user opened, chose and scrolled to is put back on the new
    // ones.
    SDataBrowserState state;
    OSGetDataBrowserState(&state);
    pSource->updateContents();
    OSSetDataBrowserState(&state);
    pSource->setScrollPosition(state.m_ScrollPosition);
}

void GDataBrowser::OSEraseDataBrowserContents()
{
    if (MCDataBrowserSource* pSource = GShellServices::Get().GetDataBrowserSource(m_pController))
        pSource->clearContents();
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
    const MCDataBrowserSource* pSource = GShellServices::Get().GetDataBrowserSource(m_pController);
    if (pSource == nullptr)
        return;
    const MCDataBrowserSource& source = *pSource;
    pState->m_vSelectedIDs = source.selectedItemIDs();
    pState->m_vExpandedIDs = source.expandedItemIDs();
    pState->m_vCollapsedIDs = source.collapsedItemIDs();
    pState->m_ScrollPosition = source.scrollPosition();
}

void GDataBrowser::OSSetDataBrowserState(const SDataBrowserState* pState)
{
    MCDataBrowserSource* pSource = GShellServices::Get().GetDataBrowserSource(m_pController);
    if (pState == nullptr || pSource == nullptr)
        return;
    MCDataBrowserSource& source = *pSource;
    source.setExpandedItemIDs(pState->m_vExpandedIDs);
    source.setSelectedItemIDs(pState->m_vSelectedIDs);
}

void GDataBrowser::OSDeactivateEdit(bool)
{
    // Any in-place edit ends when the window itself takes the focus.
    if (m_pWindowController)
        m_pWindowController->ClearFocus();
}
