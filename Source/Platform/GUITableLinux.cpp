/*
 * Decides whether a data change redraws the table at once or is put off, so that collection does
 * not cause a redraw for each change outside the visible rows.
 */
#include "TablesMeters/GUITable.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Pages/GDeviceRect.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Pages/GXPrintClient.h"
#include "Platform/Time/GClock.h"
#include "Shell/MCPrinting.h"
#include "TablesMeters/GXDataTablePrinter.h"

#include <string>

void GUITable::OSDataObjectChangedDataRefresh(const SColumnDataChange& change)
{
    constexpr int64_t kThrottleUs = 500000;
    const ZIDIBrain* pDevBrain = DevUZABrain(false);
    const bool bCollecting = pDevBrain != nullptr && pDevBrain->m_bCollecting;
    // The rows on screen: from the start index, as many as the cells area holds.
    const auto it = m_ElementAreas.find(L"GXE_TableCells");
    const double fCells = it != m_ElementAreas.end() ? it->second.m_Rect.Height() : 0.0;
    // Counts whole rows: a height of 205 with rows of 20 gives 10. Without a cells area or a row
    // height it is 0, and no change counts as shown.
    const uint64_t nShown = m_fRowHeight > 0 ? static_cast<uint64_t>(fCells / m_fRowHeight) : 0;
    const uint64_t nFirstChanged = change.m_bRangeOnly ? change.m_nFirstRow : 0;
    // A change without a range runs to the largest row number, so it overlaps whatever rows are
    // shown.
    const uint64_t nLastChanged = change.m_bRangeOnly ? change.m_nLastRow : ~uint64_t(0);
    const bool bChangeShown =
        nShown > 0 && nFirstChanged < m_nStartIndex + nShown && nLastChanged >= m_nStartIndex;
    const int64_t nNow = GClock::NowMicroseconds();
    // Only changes off screen during collection are held back, to one refresh per half second. A
    // negative time lets the refresh through.
    if (bChangeShown || !bCollecting || m_nLastThrottledRefreshUs < 0 ||
        nNow - m_nLastThrottledRefreshUs >= kThrottleUs)
    {
        if (bCollecting)
            m_nLastThrottledRefreshUs = nNow;
        m_bRefreshPending = false;
        Refresh();
        return;
    }
    // Remembers the refresh that was put off; the next one that goes through here clears the flag.
    m_bRefreshPending = true;
}
