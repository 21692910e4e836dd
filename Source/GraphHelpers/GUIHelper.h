#pragma once

#include "Pages/GUIObject.h"

#include <cstdint>

// The base of the graph helpers (types 92 to 101), subordinate to their graph. So far what pages ask of
// one: its close box (an area whose action is close), the recalculate and after-reading messages it was
// sent, whether closing it is undone with the data world, and an event marker's metadata.
class GUIHelper : public GUIObject
{
public:
    GUIHelper(EStdObjectType eType, GStdObject* pParent);
    ~GUIHelper() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    static constexpr wchar_t kCloseBoxKey[] = L"GUIHelperCloseBox";

    bool RecordUndoWithDataWorld() const { return m_bUndoWithDataWorld; }
    void Refresh() override;

    // Counted until helpers lay themselves out: the first placement its graph asks for, and refreshes.
    void SetInitialBounds() { ++m_nInitialBoundsSet; }

    bool m_bUndoWithDataWorld = false;
    std::vector<GMsg::EMessage> m_vUpdates;
    // Of an event marker: the data set holding its metadata, and its element there.
    uint64_t m_nMetadataDataSetID = 0;
    uint64_t m_nMetadataElementKey = 0;
    // Of a peak-integral summary: the peaks it reports.
    void SetPeakIDs(const std::vector<uint64_t>& vPeakIDs) { m_vPeakIDs = vPeakIDs; }
    std::vector<uint64_t> m_vPeakIDs;
    int m_nInitialBoundsSet = 0;
    uint64_t m_nRefreshCount = 0;
};
