#pragma once

#include "Base/GRealRect.h"
#include "Base/QBXTypes.h"
#include "Data/GCell.h"

#include <cstdint>
#include <vector>

// One undo or redo step: a snapshot of the document with what is needed to show it again.
struct SUndo
{
    // Shown in the Undo and Redo menu items.
    cppstring m_sLabel;
    // The document as the document writes it into an undo snapshot.
    cppstring m_sSnapshot;
    // With data: each column's cells, in the data world's column order.
    std::vector<std::vector<GCell>> m_vCells;
    uint64_t m_nPageIndex = 0;
    bool m_bWithData = false;
    // The document's unsaved state when the step was recorded.
    bool m_bChanged = false;
    GRealRect m_PageRect;
};
