#include "Graphs/GUIGraph2D.h"

GUIGraph2D::GUIGraph2D(EStdObjectType eType, GStdObject* pParent) : GUIObject(eType, pParent)
{
    InitializeElementAreas();
    ++m_nBroadcastEnabled;
}

GUIGraph2D::~GUIGraph2D() = default;
