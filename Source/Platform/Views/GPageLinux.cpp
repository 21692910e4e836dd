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
