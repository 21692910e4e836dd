#pragma once

#include "Base/GRealRect.h"
#include "Base/SRealPoint.h"
#include "Base/SStdIDPair.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SColumnDataChange;

// One drawn trace's points: in data units with their rows, and those drawn so far in page units. A
// collection appends rows at the end, so an update of state 1 fetches and converts only the rows after the
// last drawn point; state 2 fetches everything again.
class GXTraceCache
{
public:
    enum EState : int32_t
    {
        kUpToDate = 0,
        kAppended = 1,
        kRebuild = 2,
    };

    GXTraceCache(unsigned long nBaseID, unsigned long nTraceID) : m_nBaseID(nBaseID), m_nTraceID(nTraceID) {}
    virtual ~GXTraceCache() = default;
    // As new for the pair, keeping the storage of the points.
    void Reuse(unsigned long nBaseID, unsigned long nTraceID)
    {
        m_nLastIndex = -1;
        m_vDataPoints.clear();
        m_vRows.clear();
        m_vPagePoints.clear();
        m_nState = kRebuild;
        m_nBaseID = nBaseID;
        m_nTraceID = nTraceID;
        m_bStale = false;
        m_nHiddenTail = 0;
    }

    long m_nLastIndex = -1;
    std::vector<SRealPoint> m_vDataPoints;
    std::vector<uint64_t> m_vRows;
    std::vector<SRealPoint> m_vPagePoints;
    int32_t m_nState = kRebuild;
    unsigned long m_nBaseID = 0;
    unsigned long m_nTraceID = 0;
    bool m_bStale = false;
    unsigned long m_nHiddenTail = 0;
};

// The caches of a graph's drawn traces, in trace-pair order, and the plot area and view rectangles they
// were converted for: any change of those makes every page point wrong.
class GXTraceCacheMgr
{
public:
    GXTraceCacheMgr() = default;
    virtual ~GXTraceCacheMgr() = default;
    GXTraceCacheMgr(const GXTraceCacheMgr&) = delete;
    GXTraceCacheMgr& operator=(const GXTraceCacheMgr&) = delete;

    // Forgets every cache. Their storage waits for the caches the next synchronization makes, so that a graph
    // cleared at each drawing does not allocate (and fault in) its points afresh each time.
    void ClearTraceCache();
    // Keeps the caches of the pairs, makes new ones (to rebuild) for new pairs, drops the rest.
    void SynchronizeTraceCache(const std::vector<SStdIDPair>& vPairs);
    GXTraceCache* GetTraceCacheForIDPair(const SStdIDPair& pair) const;
    // Appended rows after the last drawn point of an up-to-date cache fetch only those; any other change
    // rebuilds.
    void UpdateCacheStateColumnChanged(const SColumnDataChange& change);
    void InvalidateByID(unsigned long nID);
    // True, with the rectangles kept, when any of them differs from those of the last call.
    bool ShouldCacheRefresh(const GRealRect& plotArea, const GRealRect& view, const GRealRect& rightView);
    std::size_t GetNumCaches() const { return m_vCaches.size(); }

    GRealRect m_LastPlotArea;
    GRealRect m_LastViewRect;
    GRealRect m_LastRightViewRect;
    std::vector<std::unique_ptr<GXTraceCache>> m_vCaches;
    // Cleared caches, emptied, until the next synchronization takes them or drops them.
    std::vector<std::unique_ptr<GXTraceCache>> m_vCleared;
    // Counted for the measurements: rows fetched from the columns and points converted to page units.
    uint64_t m_nRowsFetched = 0;
    uint64_t m_nPointsConverted = 0;
};
