#include "Objects/GDocument.h"

#include "Base/GUtils.h"
#include "Pages/GPage.h"

GPage* GDocument::GetPageByIndex(uint64_t nIndex) const
{
    if (m_lChildren.empty())
        return nullptr;
    const GStdObject* pChild = nIndex < m_lChildren.size() ? GetChildPtrByIndex(nIndex) : m_lChildren.front();
    // Only a page carries the page type, and the toolbar and menu rules ask this several times a tick:
    // the tag spares the cast's walk of the class tree.
    auto* pObject = const_cast<GStdObject*>(pChild);
    GPage* pPage = pObject != nullptr && pObject->m_eStdType == kStdObjectTypePage
                       ? static_cast<GPage*>(pObject)
                       : dynamic_cast<GPage*>(pObject);
    GUtils::AssertPreamble(pPage != nullptr, __FILE__, __func__, __LINE__,
                           L"A document child that is not a page");
    return pPage;
}

GPage* GDocument::GetCurrentPage() const
{
    return GetPageByIndex(m_nCurrentPageIndex);
}
