#include "Graphs/GUIGraphWithBins.h"

#include "Data/GBulkSource.h"

GUIGraphWithBins::GUIGraphWithBins(EStdObjectType eType, GStdObject* pParent) : GUIGraph2D(eType, pParent)
{
}

GUIGraphWithBins::~GUIGraphWithBins() = default;

void GUIGraphWithBins::Refresh()
{
    ++m_nRefreshCount;
    GUIGraph2D::Refresh();
}

GBulkSource* GUIGraphWithBins::GetSource() const
{
    return dynamic_cast<GBulkSource*>(GetStdObjectPtr(m_nSourceID));
}
