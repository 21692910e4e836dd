/*
 * Lets a page element take drops in its named areas and tidies up after a drag of its own. On
 * entry a hook prepares the areas; each pointer move then finds the area under the point, checks
 * its operation against what the drag allows and asks another hook. The drop repeats that lookup
 * instead of relying on the last move. m_sCurrentDropArea carries the highlighted area from the
 * moves to the drawing and is emptied on exit and on drop.
 */
#include "Base/GUtils.h"
#include "Objects/GApplicationServices.h"
#include "Pages/GDragInfo.h"
#include "Pages/GXPageElement.h"
#include "Pages/GXStPen.h"
#include "Pages/SXMouseState.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <iostream>

namespace
{
// The line width of the drop highlight, page units.
constexpr double kfDropHighlightWidth = 0.04;
} // namespace

// ---- The hooks of derived elements

void GXPageElement::XDragPrepareElementAreas(GDragInfo& /*drag*/)
{
}

bool GXPageElement::XDragOperationAllowedInArea(GDragInfo& /*drag*/, const cppstring& /*sAreaKey*/,
                                                const SXMouseState& /*state*/)
{
    return false;
}

bool GXPageElement::XDragPrepareForDropInArea(GDragInfo& /*drag*/, const cppstring& /*sAreaKey*/)
{
    return false;
}

bool GXPageElement::XDragPerformDropInArea(GDragInfo& /*drag*/, const cppstring& /*sAreaKey*/)
{
    return false;
}

void GXPageElement::XDragConcludeDropInArea(GDragInfo& /*drag*/, const cppstring& /*sAreaKey*/)
{
    XClearCurrentDropArea();
}

// ---- Destination

cppstring GXPageElement::XGetHighestDropTargetElementAreaKeyAtPoint(const SRealPoint& point) const
{
    // The lowest priority number wins, and on a tie the first in the map's order stays because the
    // test is strict: of areas at 5, 2 and 2, the first 2 is returned. An empty key means that no
    // area at the point takes drops.
    cppstring sKey;
    int32_t nBest = 0;
    for (const auto& [sAreaKey, area] : m_ElementAreas)
    {
        if (area.m_nDropOperation == 0 || !area.m_Rect.IsInside(point))
            continue;
        if (sKey.empty() || area.m_nPriority < nBest)
        {
            sKey = sAreaKey;
            nBest = area.m_nPriority;
        }
    }
    return sKey;
}

std::vector<EDataType> GXPageElement::XGetSupportedDragDataTypes() const
{
    std::vector<EDataType> vTypes;
    for (const auto& [sAreaKey, area] : m_ElementAreas)
    {
        for (EDataType eType : area.m_vDropDataTypes)
        {
            if (std::find(vTypes.begin(), vTypes.end(), eType) == vTypes.end())
                vTypes.push_back(eType);
        }
    }
    return vTypes;
}

EDragSourceOperation GXPageElement::XDragEnter(const SXMouseState& /*state*/, GDragInfo& drag)
{
    XDragPrepareElementAreas(drag);
    // Entry promises nothing; the real answer depends on the point and comes from
    // XDragLocationUpdated.
    return kDragOperationNone;
}

EDragSourceOperation GXPageElement::XDragLocationUpdated(const SXMouseState& state, GDragInfo& drag)
{
    const cppstring sKey = XGetHighestDropTargetElementAreaKeyAtPoint(state.m_Point);
    if (sKey.empty())
        return kDragOperationNone;
    // The key was just found in this map, so operator[] cannot insert an empty area here.
    const int32_t nOperation = m_ElementAreas[sKey].m_nDropOperation;
    if (!drag.IsAllowed(nOperation))
    {
        XClearCurrentDropArea();
        return kDragOperationNone;
    }
    XSetCurrentDropArea(sKey);
    return XDragOperationAllowedInArea(drag, sKey, state) ? static_cast<EDragSourceOperation>(nOperation)
                                                          : kDragOperationNone;
}

void GXPageElement::XDragExit(const SXMouseState& /*state*/, GDragInfo& /*drag*/)
{
    XClearCurrentDropArea();
}

bool GXPageElement::XAcceptDrop(const SXMouseState& state, GDragInfo& drag)
{
    const cppstring sKey = XGetHighestDropTargetElementAreaKeyAtPoint(state.m_Point);
    // Areas can change under a drag: a drop where none takes drops is refused, not fatal.
    const bool bResult = !sKey.empty() && XDragPerformDropInArea(drag, sKey);
    // The highlight goes and the element is redrawn whether the drop was taken or refused.
    XClearCurrentDropArea();
    m_bStateChanged = true;
    OS_XInvalidate();
    return bResult;
}

void GXPageElement::XSetCurrentDropArea(const cppstring& sKey)
{
    // Many moves can fall in the same area; only a change of area asks for a redraw.
    if (sKey == m_sCurrentDropArea)
        return;
    m_sCurrentDropArea = sKey;
    OS_XRequestDisplay();
}

void GXPageElement::XClearCurrentDropArea()
{
    m_sCurrentDropArea.clear();
    OS_XInvalidate();
}

void GXPageElement::XDrawDropHighlight(GXDrawingContext* pContext)
{
    if (m_sCurrentDropArea.empty())
        return;
    // The areas may have changed since the key was stored, so it is looked up again, and an area
    // that is gone draws nothing.
    const auto it = m_ElementAreas.find(m_sCurrentDropArea);
    if (it == m_ElementAreas.end())
        return;
    GXStPen pen(pContext, GXColor::gDarkSelectColor, kfDropHighlightWidth, kTickStyleSolid,
                GXColor::gDarkSelectColor, kFillStyleOutline);
    pen.OSRectangle(it->second.m_Rect);
}

// ---- Source

std::vector<EDragSourceOperation> GXPageElement::XGetCurrentDragSourceOperations(bool bLocal) const
{
    return bLocal ? m_vLocalDragOperations : m_vExternalDragOperations;
}

void GXPageElement::XCleanupAfterDrag(EDragSourceOperation /*ePerformed*/)
{
    GApplicationServices::Get().SetCursorType(kCursorArrow);
    m_pOwnDrag.reset();
    std::cout << "Cleaning up" << std::endl;
    m_bStateChanged = true;
    OS_XRequestDisplay();
}
