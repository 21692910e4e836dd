#pragma once

#include "Base/GRealRect.h"
#include "Base/QBXTypes.h"

#include <cstdint>

// One undo or redo step: a snapshot of the document with what is needed to show it again.
struct SUndo
{
    // Shown in the Undo and Redo menu items.
    cppstring m_sLabel;
    // The document as the document writes it into an undo snapshot.
    cppstring m_sSnapshot;
    uint64_t m_nPageIndex = 0;
    bool m_bWithData = false;
    // The document's unsaved state when the step was recorded.
    bool m_bChanged = false;
    GRealRect m_PageRect;
};
