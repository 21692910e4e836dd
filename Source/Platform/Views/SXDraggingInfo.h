#pragma once

#include "Base/QBXTypes.h"
#include "Base/SRealPoint.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class GXView;

// A drag over a view as the toolkit reports it: where it is (the root's points), the operations its source
// offers (platform operation bits: copy 1, link 2, generic 4, private 8, move 16, delete 32), the
// pasteboard types it offers in order with the bytes received for them, and the view it started from
// when it started in this program.
struct SXDraggingInfo
{
    SRealPoint m_LocationInWindow;
    uint32_t m_nSourceOperationMask = 0;
    std::vector<cppstring> m_vTypes;
    std::map<cppstring, std::string> m_Data;
    GXView* m_pSource = nullptr; // not owned
};
