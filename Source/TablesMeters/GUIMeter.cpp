#include "TablesMeters/GUIMeter.h"

GUIMeter::GUIMeter(EStdObjectType eType, GStdObject* pParent) : GUIObject(eType, pParent)
{
    InitializeElementAreas();
    ++m_nBroadcastEnabled;
}

GUIMeter::~GUIMeter() = default;

void GUIMeter::WriteToVODEStream(std::wostream* pOut)
{
    switch (m_eStdType)
    {
    case kStdObjectTypePageThermometer:
        WriteBaseElement(pOut, kTagPageThermometer);
        break;
    case kStdObjectTypePageGauge:
        WriteBaseElement(pOut, kTagPageGauge);
        break;
    default:
        WriteBaseElement(pOut, kTagPageMeter);
        break;
    }
}
