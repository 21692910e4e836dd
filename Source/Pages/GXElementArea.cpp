/*
 * Keeps the list of droppable kinds free of duplicates, in the order of first addition.
 */
#include "Pages/GXElementArea.h"

#include <algorithm>

GXElementArea::~GXElementArea() = default;

void GXElementArea::AddDragDestinationType(EDataType eType)
{
    if (std::find(m_vDropDataTypes.begin(), m_vDropDataTypes.end(), eType) == m_vDropDataTypes.end())
        m_vDropDataTypes.push_back(eType);
}
