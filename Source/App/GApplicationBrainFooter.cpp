// The footer line of printed pages: the user's name and comment, then what the footer preferences choose
// of the page title, page number, date and file name.
#include "App/GApplicationBrain.h"

#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"

namespace
{
// Builds the footer by joining resource separators with the parts that the print options switch
// on. Both public methods end in the same helper and differ in where the page number comes from:
// one looks it up for a given page, the other is handed it by the caller.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The footer's parts in their order; the title, and the number when there is one.
cppstring Footer(const SPrintOptions& options, const GPage* pTitled, uint64_t nNumber,
                 const GDocument* pDocument)
{
    const cppstring sTwoSpaces = Text(L"IDSX_TWOSPACES");
    // The name and comment are written without a test, so an empty one still leaves its separator
    // in the line.
    cppstring s = options.m_sFooterName + sTwoSpaces + options.m_sFooterComment + sTwoSpaces;
    if (options.m_bShowFooterPageTitle && pTitled != nullptr && !pTitled->m_sTitle.empty())
        s += pTitled->m_sTitle + sTwoSpaces;
    if (options.m_bShowFooterPageNumber)
        s += Text(L"IDSX_LPAREN") + std::to_wstring(nNumber) + Text(L"IDSX_RPAREN") + Text(L"IDSX_SPACE");
    if (options.m_bShowFooterDate)
        s += sTwoSpaces + GTimeUtils::OSGetCurrentStdDateTimeText();
    if (options.m_bShowFooterFileName)
        s += sTwoSpaces + GTextUtils::GetFileNameWithoutExtension(
                              pDocument != nullptr ? pDocument->m_FileRef.GetFileName() : cppstring());
    return s;
}
} // namespace

cppstring GApplicationBrain::GetFooterString(GPage* pPage)
{
    GUtils::AssertPreamble(m_pPreferences != nullptr, __FILE__, __func__, __LINE__, L"No preferences");
    if (m_pPreferences == nullptr || !m_pPreferences->m_PrintOptions.m_bShowFooter)
        return cppstring();
    // The number is 0 without a document or page. A negative answer is raised to 0 below, because
    // -1 cast to unsigned would print as 18446744073709551615.
    const int64_t nNumber =
        m_pDocument != nullptr && pPage != nullptr ? m_pDocument->GetPageNumber(pPage->GetID()) : 0;
    return Footer(m_pPreferences->m_PrintOptions, pPage, static_cast<uint64_t>(std::max<int64_t>(nNumber, 0)),
                  m_pDocument);
}

cppstring GApplicationBrain::GetNumberedFooterString(uint64_t nPageNumber, bool bNumberOnly)
{
    GUtils::AssertPreamble(m_pPreferences != nullptr, __FILE__, __func__, __LINE__, L"No preferences");
    if (m_pPreferences == nullptr)
        return cppstring();
    if (m_pPreferences->m_PrintOptions.m_bShowFooter)
    {
        GUtils::AssertPreamble(m_pDocument != nullptr, __FILE__, __func__, __LINE__, L"No document");
        // The title comes from the current page, while the number is the caller's.
        const GPage* pCurrent = m_pDocument != nullptr ? m_pDocument->GetCurrentPage() : nullptr;
        return Footer(m_pPreferences->m_PrintOptions, pCurrent, nPageNumber, m_pDocument);
    }
    // With the footer switched off, bNumberOnly still yields a page number text: the placeholder
    // in the resource string is replaced, for example by 3.
    if (!bNumberOnly)
        return cppstring();
    return GTextUtils::StringReplace(Text(L"IDSX_PAGE_NUMBER"), Text(L"IDSX_PAGE_NUMBER_SUB"),
                                     std::to_wstring(nPageNumber));
}
