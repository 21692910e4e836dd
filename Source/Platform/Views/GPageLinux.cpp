/*
 * Ties a page to its on-screen view: the code creates and destroys the view, redraws, sizes, shows
 * and hides it, and moves page objects to the clipboard and graphs to the printer.
 * OS_XInitOSUIObject makes the view that the other view methods reach through m_pPageView, and
 * OS_XDestroyOSUIObject deletes it and resets the pointer to null, which those methods test before
 * use. Where a shown page sits is left to the main page holder. The clipboard methods need no
 * view; they store markup and picture under separate pasteboard types.
 */
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GApplicationServices.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Pages/GXPageElement.h"
#include "Platform/Pasteboard/GPasteboard.h"
#include "Platform/UI/GShellServices.h"
#include "Platform/Views/GXClipboardPicture.h"
#include "Platform/Views/GXPageHolder.h"
#include "Platform/Views/GXView.h"
#include "Platform/Views/MCPage.h"

#include <optional>
#include <string>

namespace
{
// The pasteboard types of page objects as markup and as a picture.
const cppstring ksPageObjectsMarkupType{L"QBX_pboardType_PageObjectsMarkup"};
const cppstring ksPictureType{L"image/tiff"};
} // namespace

void GPage::OS_XInitOSUIObject()
{
    // A repeated call replaces the view instead of leaking the earlier one, so the pointer must be
    // null or own a view here.
    delete m_pPageView;
    m_pPageView = new MCPage(this);
    m_pPageView->m_pPage = this;
    // The menu names the page's view, which the view's own construction could not ask for yet.
    m_pPageView->m_pMenu = OS_XGetContextualMenuPtr();
}

// The holder drops the view while it still exists, then the view's link to the page is cut, and
// only then is the view deleted. The loop walks a copy of the subview list, so a removal cannot
// disturb the iteration.
void GPage::OS_XDestroyOSUIObject()
{
    if (m_pPageView != nullptr && GXPageHolder::Main() != nullptr)
        GXPageHolder::Main()->RemovePage(m_pPageView);
    if (auto* pView = dynamic_cast<MCPage*>(m_pPageView))
        pView->setGPage(nullptr);
    // The views of the objects stay theirs; they leave the page view first.
    if (m_pPageView != nullptr)
        for (GXView* pSubview : std::vector<GXView*>(m_pPageView->GetSubviews()))
            pSubview->RemoveFromSuperview();
    delete m_pPageView;
    // With the pointer null, later calls on the page find no view, and a second destroy does
    // nothing.
    m_pPageView = nullptr;
}

void GPage::OS_XInvalidate()
{
    if (m_pPageView != nullptr)
        m_pPageView->SetNeedsDisplay();
}

void GPage::OS_XInvalidateRect(const GRealRect& rect)
{
    if (m_pPageView != nullptr)
        m_pPageView->SetNeedsDisplayInRect(m_DrawingContext.OSConvertRectToSystemRect(rect));
}

void GPage::OS_XUpdateOSPageBounds()
{
    if (m_pPageView == nullptr)
        return;
    // A shown page's view is placed by the holder; one that is not shown keeps the page's size, unscaled:
    // bounds left from its time on screen would stretch it when it is printed.
    GXViewHost* pHost = m_pPageView->GetHost();
    // A view without a host, or in a holder that currently shows another page, takes the other
    // branch, because the cast of a null host also gives null.
    if (auto* pHolder = dynamic_cast<GXPageHolder*>(pHost);
        pHolder != nullptr && pHolder->currentPage() == m_pPageView)
        pHolder->adjustForNewPageBounds();
    else
    {
        // Frame and bounds get the same rectangle, which is what keeps the view at a scale of one.
        const SXSystemRect frame = m_DrawingContext.OSConvertRectToSystemRect(m_Bounds);
        m_pPageView->SetFrame(frame);
        m_pPageView->SetBounds(frame);
    }
}

void GPage::OSShow()
{
    // The view is unhidden even if no main window exists yet; only the swap into the holder is
    // skipped then.
    if (m_pPageView != nullptr)
        m_pPageView->SetHidden(false);
    if (GApplicationServices::Get().GetMainWindowObject() == nullptr)
    {
        GUtils::WriteToLog(L"Couldn't get GMainWindow ptr", __FILE__, __func__, __LINE__);
        return;
    }
    if (GXPageHolder* pHolder = GXPageHolder::Main(); pHolder != nullptr && m_pPageView != nullptr)
        pHolder->swapInPage(m_pPageView);
}

void GPage::OSHide()
{
    // A page out of sight keeps no picture of itself.
    m_pBackgroundPicture.reset();
    if (m_pPageView == nullptr)
        return;
    m_pPageView->SetNeedsDisplay();
    m_pPageView->SetHidden(true);
    if (GXPageHolder::Main() != nullptr)
        GXPageHolder::Main()->RemovePage(m_pPageView);
}

void GPage::OS_XShowTooltip(const cppstring& sText, const SRealPoint& /*point*/, int32_t /*nPlacement*/)
{
    if (m_pPageView == nullptr)
        return;
    // The text is kept on the view as well, so it is recorded even while the view has no host to
    // tell.
    m_pPageView->m_sTooltip = sText;
    GUtils::OSTrace(L"setToolTip: " + sText);
    if (GXViewHost* pHost = m_pPageView->GetHost())
        pHost->TooltipChanged(sText);
}

// Hiding is reported to the host as a change to an empty text.
void GPage::OS_XHideTooltip()
{
    if (m_pPageView == nullptr)
        return;
    m_pPageView->m_sTooltip.clear();
    if (GXViewHost* pHost = m_pPageView->GetHost())
        pHost->TooltipChanged(cppstring());
}

void GPage::OS_XHandleAlternateButtonDown(const SXMouseState& /*state*/)
{
    // The context menu comes from the menu layer; the view records the request.
    if (m_pPageView != nullptr)
        ++m_pPageView->m_nContextMenuRequests;
}

void GPage::OSFinishLayering()
{
    if (auto* pView = dynamic_cast<MCPage*>(m_pPageView))
        pView->syncToGPageZorder();
}

bool GPage::OSPageObjectsAvailableInClipboard()
{
    return GPasteboard::Has(ksPageObjectsMarkupType);
}

void GPage::OS_XPrintGraphs(const std::vector<uint64_t>& vIDs)
{
    // The views keep the order of the IDs. An ID that finds no page element, or an element without
    // a view, is passed over without stopping the others.
    std::vector<GXView*> vViews;
    for (const uint64_t nID : vIDs)
    {
        auto* pElement = dynamic_cast<GXPageElement*>(GStdObject::GetStdObjectPtr(nID));
        if (pElement != nullptr && pElement->GetView() != nullptr)
            vViews.push_back(pElement->GetView());
    }
    if (!GShellServices::Get().PrintViewsOnePerPage(vViews))
        GUtils::Trace(L"The graphs could not be printed", __FILE__, __func__, __LINE__);
}

// The menu is a member of the view, so the returned pointer is good only until the view is
// deleted. The description is looked up again on each call.
SXContextMenu* GPage::OS_XGetContextualMenuPtr()
{
    if (m_pPageView == nullptr)
        return nullptr;
    m_pPageView->m_ContextMenu.m_sDescription = QBXResourceStrings::StringValueForKey(L"IDSX_RMB_PAGE");
    return &m_pPageView->m_ContextMenu;
}

// The copy methods below do not call this themselves.
void GPage::OSClearClipboard()
{
    GPasteboard::Clear();
}

// The two forms are independent: when the markup fails, that is traced and the picture is still
// tried.
void GPage::OSPageObjectsToClipboard(const std::vector<GUIObject*>& vObjects, const cppstring& sMarkup,
                                     bool bPicture)
{
    if (!OSPageObjectsMarkupToClipboard(sMarkup))
        GUtils::Trace(L"Failed to copy page object markup to clipboard", __FILE__, __func__, __LINE__);
    if (bPicture && !OSPageObjectsBitmapToClipboard(vObjects))
        GUtils::Trace(L"Failed to copy page object bitmap to clipboard", __FILE__, __func__, __LINE__);
}

bool GPage::OSPageObjectsMarkupToClipboard(const cppstring& sMarkup)
{
    return GPasteboard::Add(ksPageObjectsMarkupType, sMarkup);
}

bool GPage::OSPageObjectsBitmapToClipboard(const std::vector<GUIObject*>& vObjects)
{
    if (vObjects.empty())
        return false;
    const std::optional<std::string> sTIFF = GXClipboardPicture::MakeTIFF(vObjects);
    return sTIFF && GPasteboard::AddBytes(ksPictureType, *sTIFF);
}

bool GPage::OSPageObjectsMarkupFromClipboard(cppstring* pMarkup)
{
    // A null target is refused before the pasteboard is asked.
    return pMarkup != nullptr && GPasteboard::Get(ksPageObjectsMarkupType, pMarkup);
}
