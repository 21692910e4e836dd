#include "TablesMeters/GUITable.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Data/GColumn.h"
#include "Objects/GApplicationServices.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Pages/GXPrintClient.h"
#include "Pages/Types/GDeviceRect.h"
#include "Platform/Time/GClock.h"
#include "TablesMeters/GXDataTablePrinter.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Whether the change touches a cell the table shows now.
bool ChangeIsShown(const GUITable& table, const SColumnDataChange& change)
{
    const std::vector<uint64_t> vColumns = table.GetNonHiddenColumnIDVector();
    if (vColumns.empty())
        return false;
    uint64_t nFirstColumn = 0;
    uint64_t nLastColumn = 0;
    table.GetVisibleIndexRange(&nFirstColumn, &nLastColumn);
    nLastColumn = std::min<uint64_t>(nLastColumn, vColumns.size() - 1);
    bool bColumnShown = false;
    for (uint64_t i = nFirstColumn; i <= nLastColumn && !bColumnShown; ++i)
        bColumnShown = vColumns[i] == change.m_nColumnID;
    const uint64_t nShown = table.GetNumDisplayedRows();
    if (!bColumnShown || nShown == 0)
        return false;
    // A change of the whole column, or of rows reaching into the window, shows.
    const uint64_t nFirstChanged = change.m_bRangeOnly ? change.m_nFirstRow : 0;
    const uint64_t nLastChanged = change.m_bRangeOnly ? std::max(change.m_nFirstRow, change.m_nLastRow)
                                                      : std::numeric_limits<uint64_t>::max();
    return nFirstChanged < table.m_nStartIndex + nShown && nLastChanged >= table.m_nStartIndex;
}
} // namespace

void GUITable::OSDataObjectChangedDataRefresh(const SColumnDataChange& change)
{
    constexpr int64_t kThrottleUs = 500000;
    const ZIDIBrain* pDevBrain = DevUZABrain(false);
    const GCollectionRecord* pRecord = pDevBrain != nullptr ? pDevBrain->GetCollectionRecord(false) : nullptr;
    // Events arrive one at a time and each is worth seeing at once.
    const bool bTimeBased = pRecord == nullptr || pRecord->m_eUserCollectMode == kUserCollectModeTimeBased;
    if (pDevBrain == nullptr || !pDevBrain->m_bCollecting || !bTimeBased || ChangeIsShown(*this, change))
    {
        m_bRefreshPending = false;
        Refresh();
        return;
    }
    const int64_t nNow = GClock::NowMicroseconds();
    if (m_nLastThrottledRefreshUs >= 0 && nNow - m_nLastThrottledRefreshUs < kThrottleUs)
    {
        m_bRefreshPending = true;
        return;
    }
    // Off-screen rows still move the scroll bars: lay the table out again before it redraws.
    if (GPage* pPage = GetPage(); pPage != nullptr)
        ResizeElementAreas(&pPage->m_DrawingContext);
    m_nLastThrottledRefreshUs = nNow;
    m_bRefreshPending = false;
    Refresh();
}
