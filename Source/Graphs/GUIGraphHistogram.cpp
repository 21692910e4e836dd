#include "Graphs/GUIGraphHistogram.h"

GUIGraphHistogram::GUIGraphHistogram(GStdObject* pParent)
    : GUIGraphWithBins(kStdObjectTypePageGraphHistogram, pParent)
{
}

GUIGraphHistogram::~GUIGraphHistogram() = default;

void GUIGraphHistogram::WriteToVODEStream(std::wostream* pOut)
{
    WriteBaseElement(pOut, kTagPageGraphHistogram);
}
