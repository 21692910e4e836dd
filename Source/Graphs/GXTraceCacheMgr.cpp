/*
 * Keeps one point cache per (base, trace) column pair and decides how much of each must be fetched
 * again. A synchronization matches the caches to the pairs being drawn, column changes then raise
 * a cache's state, and a cleared cache passes its storage to a later one. Nothing here fetches or
 * converts points; the states and the refresh result only say what is due.
 */
#include "Graphs/GXTraceCacheMgr.h"

#include "Data/GColumn.h"

#include <algorithm>

void GXTraceCacheMgr::ClearTraceCache()
{
    for (auto& pCache : m_vCaches)
        m_vCleared.push_back(std::move(pCache));
    m_vCaches.clear();
}

void GXTraceCacheMgr::SynchronizeTraceCache(const std::vector<SStdIDPair>& vPairs)
{
    // A new cache, in the storage of a cleared one when there is one.
    auto make = [this](const SStdIDPair& pair)
    {
        const auto nBaseID = static_cast<unsigned long>(pair.m_nOldID);
        const auto nTraceID = static_cast<unsigned long>(pair.m_nNewID);
        if (m_vCleared.empty())
            return std::make_unique<GXTraceCache>(nBaseID, nTraceID);
        std::unique_ptr<GXTraceCache> pCache = std::move(m_vCleared.back());
        m_vCleared.pop_back();
        pCache->Reuse(nBaseID, nTraceID);
        return pCache;
    };
    // Mark and sweep: every cache starts stale, a matching pair clears the mark, and what is still
    // marked is erased below.
    for (const auto& pCache : m_vCaches)
        pCache->m_bStale = true;
    std::vector<std::unique_ptr<GXTraceCache>> vNew;
    for (const SStdIDPair& pair : vPairs)
    {
        if (GXTraceCache* pCache = GetTraceCacheForIDPair(pair))
            pCache->m_bStale = false;
        else
        {
            // The lookup above searches only the existing caches, so a new pair listed twice has
            // to be caught here.
            const bool bMadeAlready =
                std::any_of(vNew.begin(), vNew.end(),
                            [&](const auto& p)
                            { return p->m_nBaseID == pair.m_nOldID && p->m_nTraceID == pair.m_nNewID; });
            if (!bMadeAlready)
                vNew.push_back(make(pair));
        }
    }
    std::erase_if(m_vCaches, [](const auto& pCache) { return pCache->m_bStale; });
    for (auto& pCache : vNew)
        m_vCaches.push_back(std::move(pCache));
    // Cleared caches that no new pair took are freed here, so spare storage lasts for one
    // synchronization at most.
    m_vCleared.clear();
}

GXTraceCache* GXTraceCacheMgr::GetTraceCacheForIDPair(const SStdIDPair& pair) const
{
    for (const auto& pCache : m_vCaches)
    {
        if (pCache->m_nBaseID == pair.m_nOldID && pCache->m_nTraceID == pair.m_nNewID)
            return pCache.get();
    }
    return nullptr;
}

void GXTraceCacheMgr::UpdateCacheStateColumnChanged(const SColumnDataChange& change)
{
    for (const auto& pCache : m_vCaches)
    {
        if (pCache->m_nTraceID != change.m_nColumnID)
            continue;
        // Rows changed only after the last point fetched are an append: what was fetched still holds.
        const bool bAppended =
            change.m_bRangeOnly && (pCache->m_vRows.empty() || change.m_nFirstRow > pCache->m_vRows.back());
        // With 9 as the last fetched row, a range change from row 10 is an append, while one from
        // row 9 rebuilds. A cache already due for a rebuild stays so even on an append.
        if (bAppended && pCache->m_nState == GXTraceCache::kUpToDate)
            pCache->m_nState = GXTraceCache::kAppended;
        else if (!(bAppended && pCache->m_nState == GXTraceCache::kAppended))
            pCache->m_nState = GXTraceCache::kRebuild;
    }
}

void GXTraceCacheMgr::InvalidateByID(unsigned long nID)
{
    for (const auto& pCache : m_vCaches)
    {
        if (pCache->m_nBaseID == nID || pCache->m_nTraceID == nID)
            pCache->m_nState = GXTraceCache::kRebuild;
    }
}

bool GXTraceCacheMgr::ShouldCacheRefresh(const GRealRect& plotArea, const GRealRect& view,
                                         const GRealRect& rightView)
{
    // The stored rectangles are replaced on a difference, so a repeated call with the same ones
    // returns false; the caller must act on the first true.
    if (plotArea == m_LastPlotArea && view == m_LastViewRect && rightView == m_LastRightViewRect)
        return false;
    m_LastPlotArea = plotArea;
    m_LastViewRect = view;
    m_LastRightViewRect = rightView;
    return true;
}
