#include "Graphs/GUIGraphFFT.h"

GUIGraphFFT::GUIGraphFFT(GStdObject* pParent) : GUIGraphWithBins(kStdObjectTypePageGraphFFT, pParent)
{
}

GUIGraphFFT::~GUIGraphFFT() = default;

void GUIGraphFFT::WriteToVODEStream(std::wostream* pOut)
{
    WriteBaseElement(pOut, kTagPageGraphFFT);
}
