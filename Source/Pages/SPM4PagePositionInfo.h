#pragma once

#include "Base/SRealPoint.h"

// Where a page object read from a document of the sibling analysis application asks to be placed, in the
// coordinates of its graph's data; graphs place such helpers once all of them are ready.
struct SPM4PagePositionInfo
{
    bool m_bAdded = false;
    bool m_bReady = false;
    bool m_bPlaced = true;
    // Not-a-number in a coordinate means none.
    SRealPoint m_Point;

    SPM4PagePositionInfo() { Init(); }
    // Nothing is waiting to be placed.
    void Init();
    // In a document of the sibling analysis application only: waits to be placed, without a position.
    void SetIsPM4HelperForPlacement();
};
