#include "Graphs/GUIGraphCartesian.h"

GUIGraphCartesian::GUIGraphCartesian(GStdObject* pParent)
    : GUIGraph2D(kStdObjectTypePageGraphCartesian, pParent)
{
}

GUIGraphCartesian::~GUIGraphCartesian() = default;

void GUIGraphCartesian::WriteToVODEStream(std::wostream* pOut)
{
    WriteBaseElement(pOut, kTagPageGraphCartesian);
}
