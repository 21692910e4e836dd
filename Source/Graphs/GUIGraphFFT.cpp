#include "Graphs/GUIGraphFFT.h"

GUIGraphFFT::GUIGraphFFT(GStdObject* pParent) : GUIGraphWithBins(kStdObjectTypePageGraphFFT, pParent)
{
}

GUIGraphFFT::~GUIGraphFFT() = default;
