// The bulk source's graph, as the graphs' own type.
#include "Data/GBulkSource.h"

#include "Graphs/GUIGraphWithBins.h"

GUIGraphWithBins* GBulkSource::GetGraph() const
{
    return dynamic_cast<GUIGraphWithBins*>(GetStdObjectPtr(GetGraphID()));
}
