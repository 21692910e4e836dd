/*
 * Carries out dragging columns by their names, both as the source and as the target of the drop.
 * BeginColumnDrag builds the description that the platform drag works from, and XCleanupAfterDrag
 * resets the mouse state afterwards. On the target side, the prepare step sets the operation for
 * an area, and the allowed test turns the mouse position into a pair of neighbouring column IDs.
 * That pair is the shared state: the highlight draws from the first, the drop inserts before the
 * second, and the conclude step clears both. A drop therefore relies on an allowed test having run
 * before it.
 */
#include "TablesMeters/GUITable.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GApplicationServices.h"
#include "Pages/GDragInfo.h"
#include "Pages/GXStPen.h"
#include "Pages/SXMouseState.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <memory>

namespace
{
constexpr wchar_t kColumnNames[] = L"GXE_TableColumnNames";
constexpr wchar_t kDataSetNames[] = L"GXE_TableDataSetNames";
// Half the width of the bar that shows where a drop goes.
constexpr double kDropBarHalfWidth = 0.025;

// Callers still test the pointer themselves afterwards, so a null list ends in a refusal if
// execution continues past the assertion.
void AssertDrag(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, "Source/GUITable", pFunction, nLine, L"");
}

// The object type all dragged objects share, 0 when they differ.
EStdObjectType CommonType(const std::vector<uint64_t>& vIDs)
{
    if (vIDs.empty())
        return kStdObjectTypeNone;
    const EStdObjectType eFirst = GStdObject::GetStdObjectType(vIDs.front());
    const bool bSame =
        std::all_of(vIDs.begin(), vIDs.end(),
                    [eFirst](uint64_t nID) { return GStdObject::GetStdObjectType(nID) == eFirst; });
    return bSame ? eFirst : kStdObjectTypeNone;
}

bool Contains(const std::vector<uint64_t>& vIDs, uint64_t nID)
{
    return std::find(vIDs.begin(), vIDs.end(), nID) != vIDs.end();
}
} // namespace

void GUITable::BeginColumnDrag(const SXMouseState& state)
{
    m_pOwnDrag = std::make_unique<GDragInfo>();
    m_pOwnDrag->m_pSourceElement = this;
    std::vector<uint64_t> vDragged;
    // Pressing one of several columns selected by name drags them all. Pressing any other column
    // drops that selection and drags the pressed one alone.
    if (Contains(m_vWholeColumnIDs, m_nPressedColumnID))
        vDragged = m_vWholeColumnIDs;
    else
    {
        m_vWholeColumnIDs.clear();
        vDragged = {m_nPressedColumnID};
    }
    m_pOwnDrag->m_vOperations = {kDragOperationCopy, kDragOperationMove};
    m_pOwnDrag->SetObjectIDs(vDragged);
    // The platform drag may end, and clean up the description, before this returns.
    OS_XBeginDataDrag(state, *m_pOwnDrag, vDragged.size() >= 2 ? L"multi_column" : L"column",
                      SRealPoint{0, 0});
}

void GUITable::XCleanupAfterDrag(EDragSourceOperation ePerformed)
{
    // The press that started the drag is over, so the table must not go on treating the column as
    // pressed.
    m_nPressedColumnID = 0;
    m_nMouseMode = 0;
    GUIObject::XCleanupAfterDrag(ePerformed);
}

void GUITable::XDragPrepareElementAreas(GDragInfo& drag)
{
    // Both areas are reset first because the early returns below would otherwise leave the
    // operation of a previous drag in place.
    for (const wchar_t* pKey : {kColumnNames, kDataSetNames})
        m_ElementAreas[pKey].m_nDropOperation = 0;
    const std::vector<uint64_t>* pIDs = drag.GetObjectIDs();
    if (pIDs == nullptr || pIDs->empty())
        return;
    const wchar_t* pCandidate = nullptr;
    // Only the first object picks the area here; a mixed list is turned down later by CommonType.
    switch (GetStdObjectType(pIDs->front()))
    {
    case kStdObjectTypeDataSet:
        pCandidate = kDataSetNames;
        break;
    case kStdObjectTypeDataColumn:
        pCandidate = kColumnNames;
        break;
    default:
        return;
    }
    m_ElementAreas[pCandidate].m_nDropOperation =
        drag.m_pSourceElement == this ? kDragOperationMove : kDragOperationCopy;
}

bool GUITable::XDragOperationAllowedInArea(GDragInfo& drag, const cppstring& sAreaKey,
                                           const SXMouseState& state)
{
    const std::vector<uint64_t>* pIDs = drag.GetObjectIDs();
    AssertDrag(pIDs != nullptr && !pIDs->empty(), "XDragOperationAllowedInArea", __LINE__);
    // The null test must stay first, since CommonType dereferences the list.
    bool bAllowed = pIDs != nullptr && sAreaKey == kColumnNames &&
                    CommonType(*pIDs) == kStdObjectTypeDataColumn && !m_vColumnIDs.empty();
    uint64_t nAfter = 0;
    uint64_t nBefore = 0;
    if (bAllowed)
    {
        ETableColumnSide eSide = kTableColumnSideLeft;
        const uint64_t nColumnID = XFindColumnUnderMouse(state.m_Point, nullptr, &eSide);
        // Away from every column the drop goes to the end: after the last column, with 0 as the ID
        // to insert before.
        if (nColumnID == 0)
            nAfter = GetLastColumnID();
        else if (eSide == kTableColumnSideRight)
        {
            nAfter = nColumnID;
            nBefore = GetNextColumnID(nColumnID);
        }
        else
        {
            nBefore = nColumnID;
            // The first column has no predecessor, so 0 is kept and the bar is drawn at the band's
            // left edge.
            nAfter = nColumnID == m_vColumnIDs.front() ? 0 : GetPreviousColumnID(nColumnID);
        }
        // A move next to itself would change nothing.
        bAllowed = !(nAfter != 0 && Contains(*pIDs, nAfter)) && !(nBefore != 0 && Contains(*pIDs, nBefore));
    }
    if (bAllowed)
    {
        // Stored only for an accepted position, because the highlight and the drop read these
        // later without checking them again.
        m_nDropAfterID = nAfter;
        m_nDropBeforeID = nBefore;
        XSetCurrentDropArea(sAreaKey);
    }
    else
        XClearCurrentDropArea();
    // Needed after a refusal too, so that a bar drawn for the previous position disappears.
    Invalidate();
    return bAllowed;
}

bool GUITable::XDragPerformDropInArea(GDragInfo& drag, const cppstring& sAreaKey)
{
    // The step comes first, so that even a refused drop can be undone as one.
    GApplicationServices::Get().RecordComboUndo(QBXResourceStrings::StringValueForKey(L"IDSX_DRAGANDDROP"),
                                                false, false);
    const std::vector<uint64_t>* pIDs = drag.GetObjectIDs();
    AssertDrag(pIDs != nullptr && !pIDs->empty(), "XDragPerformDropInArea", __LINE__);
    if (pIDs == nullptr || sAreaKey != kColumnNames || CommonType(*pIDs) != kStdObjectTypeDataColumn)
        return false;
    // Uses the position from the last accepted test; 0 means the end of the list.
    AddDataObjects(*pIDs, m_nDropBeforeID);
    Refresh();
    return true;
}

void GUITable::XDragConcludeDropInArea(GDragInfo& /*drag*/, const cppstring& /*sAreaKey*/)
{
    XClearCurrentDropArea();
    m_nDropAfterID = 0;
    m_nDropBeforeID = 0;
}

void GUITable::XDrawDropHighlight(GXDrawingContext* pContext)
{
    if (m_sCurrentDropArea != kColumnNames)
        return;
    const GRealRect band = AreaOf(kColumnNames);
    const double fBottom = AreaOf(L"GXE_TableCells").bottom;
    // Against the band's left edge unless the drop-after column is found among the columns shown: a drop
    // after a column scrolled out to the left goes before the first one shown.
    GRealRect bar(band.left, band.top, band.left + kDropBarHalfWidth, fBottom);
    if (m_nDropAfterID != 0)
    {
        const std::vector<uint64_t> vShown = GetNonHiddenColumnIDVector();
        double x = band.left;
        // Widths are summed from the first column scrolled into view. With the band starting at
        // 1.0 and two columns 0.8 wide, a drop after the second centres the bar on 2.6, from 2.575
        // to 2.625.
        for (std::size_t i = m_nLeftColumnIndex; i < vShown.size(); ++i)
        {
            const double w = GetColumnWidth(vShown[i]);
            if (vShown[i] == m_nDropAfterID)
            {
                bar = GRealRect(x + w - kDropBarHalfWidth, band.top, x + w + kDropBarHalfWidth, fBottom);
                break;
            }
            x += w;
        }
    }
    GXStPen pen(pContext, GXColor::gDarkSelectColor, 0, kTickStyleSolid, GXColor::gDarkSelectColor,
                kFillStyleFilled);
    pen.OSRectangle(bar);
}
