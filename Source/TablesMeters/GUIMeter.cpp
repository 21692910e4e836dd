#include "TablesMeters/GUIMeter.h"

#include "Graphs/GUIGraph2D.h"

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

void GUIMeter::ResizeLinkedObjects()
{
    for (uint64_t nID : GetYLinkIDs())
    {
        auto* pGraph = dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(nID));
        if (pGraph == nullptr || pGraph->GetParent() != GetParent())
            continue;
        GRealRect graph = pGraph->GetXBounds();
        const double fWidth = GetDefaultSize().first;
        Reposition(GRealRect(graph.left, graph.top, graph.left + fWidth, graph.bottom), true);
        graph.left = GetXBounds().right;
        pGraph->Reposition(graph, true);
        return;
    }
}
