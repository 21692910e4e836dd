#pragma once

#include "Base/GRealRect.h"
#include "Base/QBXTypes.h"
#include "Pages/EActionToTake.h"
#include "Pages/Types/ECursorType.h"
#include "Pages/Types/EDataType.h"

#include <cstdint>
#include <vector>

// One named area of a page element, in the element's own coordinates: what the mouse shows and does over
// it, what may be dropped on it and its tooltip. Where areas overlap, the smaller priority wins.
class GXElementArea
{
public:
    GXElementArea() = default;
    GXElementArea(const GXElementArea&) = default;
    GXElementArea& operator=(const GXElementArea&) = default;
    virtual ~GXElementArea();

    // Appends the kind unless it is already there.
    void AddDragDestinationType(EDataType eType);

    GRealRect m_Rect;
    int32_t m_nPriority = 2;
    ECursorType m_eCursorType = kCursorArrow;
    EActionToTake m_eAction = kActionNone;
    // When false, every click count above 1 arrives as 1.
    bool m_bMultipleClicks = true;
    std::vector<EDataType> m_vDropDataTypes;
    // The operation a drop performs; 0 means the area takes no drops.
    int32_t m_nDropOperation = 0;
    cppstring m_sTooltip;
    // Set by objects on areas that cover controls of their own.
    bool m_bControl = false;
};
