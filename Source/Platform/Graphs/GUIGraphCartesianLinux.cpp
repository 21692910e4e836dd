// The Cartesian graph's platform half: the column menu of its axis titles.
#include "Graphs/GUIGraphCartesian.h"

#include "Pages/Types/SXMenuItem.h"
#include "Platform/UI/GGtkPopupMenu.h"

namespace
{
// The axis whose title was clicked last; the chosen item is applied to it.
EAxisType clickedAxis = kAxisX;

// The graph may be gone by the time the menu answers.
GUIGraphCartesian* GraphByID(uint64_t nID)
{
    return dynamic_cast<GUIGraphCartesian*>(GStdObject::GetStdObjectPtr(nID));
}
} // namespace

void GUIGraphCartesian::OS_XHandleAxisLabelClick(const SXMouseState&, EAxisType eAxis)
{
    if (m_pHostDialog != nullptr)
        return;
    clickedAxis = eAxis;
    const uint64_t nID = GetID();
    GGtkPopupMenu::PopUpAtPointer(
        GetPopupColumnNames(eAxis),
        [nID](const SXMenuItem& item)
        {
            if (GUIGraphCartesian* pGraph = GraphByID(nID))
                pGraph->OS_XHandleMenuItem(item);
        },
        [nID]
        {
            if (GUIGraphCartesian* pGraph = GraphByID(nID))
                pGraph->OS_XCaptureMouse(false);
        });
}

void GUIGraphCartesian::OS_XHandleMenuItem(const SXMenuItem& item)
{
    DoPopupColumnSelection(GetPopupColumnNames(clickedAxis), item.m_nIndex, clickedAxis);
}
