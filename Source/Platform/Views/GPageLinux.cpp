#include "Pages/GPage.h"
#include "Pages/GXPageElement.h"
#include "Platform/Pasteboard/GPasteboard.h"
#include "Platform/Views/GXView.h"

namespace
{
// The pasteboard type of page objects as markup.
const cppstring ksPageObjectsMarkupType{L"QBX_pboardType_PageObjectsMarkup"};
} // namespace

void GPage::OS_XInitOSUIObject()
{
    delete m_pPageView;
    m_pPageView = new GXView(m_DrawingContext.OSConvertRectToSystemRect(m_Bounds));
}

void GPage::OS_XDestroyOSUIObject()
{
    delete m_pPageView;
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
    if (m_pPageView != nullptr)
        m_pPageView->SetFrame(m_DrawingContext.OSConvertRectToSystemRect(m_Bounds));
}

void GPage::OSShow()
{
    if (m_pPageView != nullptr)
        m_pPageView->SetHidden(false);
}

void GPage::OSHide()
{
    if (m_pPageView == nullptr)
        return;
    m_pPageView->SetNeedsDisplay();
    m_pPageView->SetHidden(true);
}

void GPage::OS_XShowTooltip(const cppstring& sText, const SRealPoint& /*point*/, int32_t /*nPlacement*/)
{
    if (m_pPageView != nullptr)
        m_pPageView->m_sTooltip = sText;
}

void GPage::OS_XHideTooltip()
{
    if (m_pPageView != nullptr)
        m_pPageView->m_sTooltip.clear();
}

void GPage::OS_XHandleAlternateButtonDown(const SXMouseState& /*state*/)
{
    // The context menu comes from the menu layer; the view records the request.
    if (m_pPageView != nullptr)
        ++m_pPageView->m_nContextMenuRequests;
}

void GPage::OSFinishLayering()
{
    if (m_pPageView == nullptr)
        return;
    std::vector<GXView*> vOrder;
    for (GStdObject* pChild : GetChildPtrList())
    {
        const GXPageElement* pElement = dynamic_cast<const GXPageElement*>(pChild);
        if (pElement != nullptr && pElement->GetView() != nullptr)
            vOrder.push_back(pElement->GetView());
    }
    m_pPageView->ReorderSubviews(vOrder);
}

bool GPage::OSPageObjectsAvailableInClipboard()
{
    return GPasteboard::Has(ksPageObjectsMarkupType);
}
