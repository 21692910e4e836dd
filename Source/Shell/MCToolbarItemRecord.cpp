/*
 * Turns one entry of the toolbar list into a record. A command entry gets a toolbar item whose
 * identifier is its command code as text and whose tag is the same code as a number; a separator
 * gets only a running number. itemIdentifier answers for both kinds.
 */
#include "Shell/MCToolbarItemRecord.h"

#include "App/GDynamicMenus.h"
#include "Platform/UI/MCToolbar.h"
#include "Platform/UI/MCarbonUtils.h"

#include <cwchar>

namespace
{
cppstring Replaced(cppstring sText, const cppstring& sFrom, const cppstring& sTo)
{
    // The search resumes behind the inserted text, so a replacement that itself contains sFrom is
    // not replaced again. sFrom must not be empty: an empty text is found at every position and
    // the loop would not end.
    for (size_t n = sText.find(sFrom); n != cppstring::npos; n = sText.find(sFrom, n + sTo.size()))
        sText.replace(n, sFrom.size(), sTo);
    return sText;
}
} // namespace

int32_t& MCToolbarItemRecord::separatorCounter()
{
    static int32_t nCounter = 0;
    return nCounter;
}

MCToolbarItemRecord::MCToolbarItemRecord(SToolBarItem* pEntry) : xplatToolbarItemPtr(pEntry)
{
    if (pEntry == nullptr)
        return;
    if (pEntry->m_bSeparator)
    {
        // The first separator takes 0, the next 1. Numbering runs on into later lists unless a
        // caller resets the counter through the reference.
        counter = separatorCounter()++;
        return;
    }
    const cppstring sIdentifier =
        MCarbonUtils::ConvertIntToCharCode(static_cast<int32_t>(pEntry->m_nCommand));
    toolbarItem = std::make_shared<MCToolbarItem>(sIdentifier);
    toolbarItem->m_sLabel = pEntry->m_sLabel;
    toolbarItem->m_sPaletteLabel = pEntry->m_sLabel;
    toolbarItem->m_sToolTip = pEntry->m_sToolTip;
    toolbarItem->m_sImageName = pEntry->m_sIconFile;
    largeIconName = Replaced(pEntry->m_sIconFile, L"24", L"32");
    isCustomViewItem = sIdentifier == GDynamicMenus::ksExperimentCollectStop ||
                       sIdentifier == GDynamicMenus::ksToolbarPage ||
                       sIdentifier == GDynamicMenus::ksExperimentAddDataMarker;
    if (sIdentifier == GDynamicMenus::ksExperimentCollectStop ||
        sIdentifier == GDynamicMenus::ksExperimentKeep)
        toolbarItem->m_nVisibilityPriority = MCToolbarItem::kVisibilityPriorityUser;
    toolbarItem->m_nTag = pEntry->m_nCommand;
}

cppstring MCToolbarItemRecord::itemIdentifier() const
{
    if (toolbarItem)
        return toolbarItem->itemIdentifier();
    wchar_t buffer[32];
    std::swprintf(buffer, 32, L"Separator#%d", counter);
    return buffer;
}
