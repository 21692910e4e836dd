#include "Data/GDataSet.h"

#include "Pages/Types/SDevicePoint.h"

// Dragging data onto a data set shows the plain arrow.
ECursorType GDataSet::OSGetCursorForDrop(const SDevicePoint&, bool)
{
    return kDropCursor;
}
