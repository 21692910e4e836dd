#include "Pages/GUITextAnnotation.h"

GUITextAnnotation::GUITextAnnotation(GStdObject* pParent)
    : GUIObject(kStdObjectTypePageTextAnnotation, pParent)
{
    InitializeElementAreas();
    ++m_nBroadcastEnabled;
}

GUITextAnnotation::~GUITextAnnotation() = default;
