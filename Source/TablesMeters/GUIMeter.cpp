#include "TablesMeters/GUIMeter.h"

#include "Graphs/GUIGraph2D.h"
#include "Pages/TakeIfKnown.h"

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
    case kStdObjectTypePageAnimatedMeter:
        WriteBaseElement(pOut, kTagPageAnimatedMeter);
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

void GUIMeter::SetSGUIDigitalMeterDlgOptions(const SGUIDigitalMeterDlgOptions& o)
{
    SGUIDigitalMeterDlgOptions& s = m_DigitalMeterOptions;
    BeginSettingOptions();
    TakeIfKnown(o.m_bColumnKnown, &s.m_sColumnName, o.m_sColumnName);
    TakeIfKnown(o.m_bBlackTextKnown, &s.m_bBlackText, o.m_bBlackText);
    TakeIfKnown(o.m_bBackgroundKnown, &s.m_BackgroundColor, o.m_BackgroundColor);
    TakeIfKnown(o.m_bBackgroundKnown, &s.m_bBackgroundTransparent, o.m_bBackgroundTransparent);
    TakeIfKnown(o.m_bFontNameKnown, &s.m_sFontName, o.m_sFontName);
    TakeIfKnown(o.m_bBoldKnown, &s.m_bBold, o.m_bBold);
    TakeIfKnown(o.m_bItalicKnown, &s.m_bItalic, o.m_bItalic);
    TakeIfKnown(o.m_bAlarmEnabledKnown, &s.m_bAlarmEnabled, o.m_bAlarmEnabled);
    TakeIfKnown(o.m_bAlarmAboveKnown, &s.m_bAlarmAbove, o.m_bAlarmAbove);
    TakeIfKnown(o.m_bAlarmValueKnown, &s.m_fAlarmValue, o.m_fAlarmValue);
    TakeIfKnown(o.m_bAlarmSoundKnown, &s.m_bAlarmSound, o.m_bAlarmSound);
    TakeIfKnown(o.m_bShortNameKnown, &s.m_bUseShortName, o.m_bUseShortName);
    EndSettingOptions();
}

void GUIMeter::SetSGUIThermometerDlgOptions(const SGUIThermometerDlgOptions& o)
{
    SGUIThermometerDlgOptions& s = m_ThermometerOptions;
    BeginSettingOptions();
    TakeIfKnown(o.m_bColumnKnown, &s.m_sColumnName, o.m_sColumnName);
    TakeIfKnown(o.m_bHideNameKnown, &s.m_bHideColumnName, o.m_bHideColumnName);
    TakeIfKnown(o.m_bLogKnown, &s.m_bLog, o.m_bLog);
    TakeIfKnown(o.m_bMinKnown, &s.m_fMin, o.m_fMin);
    TakeIfKnown(o.m_bMaxKnown, &s.m_fMax, o.m_fMax);
    TakeIfKnown(o.m_bSecondUnitsKnown, &s.m_nSecondAxisUnits, o.m_nSecondAxisUnits);
    TakeIfKnown(o.m_bUnitsTextKnown, &s.m_sUnits, o.m_sUnits);
    EndSettingOptions();
}

void GUIMeter::SetSGUIGaugeDlgOptions(const SGUIGaugeDlgOptions& o)
{
    SGUIGaugeDlgOptions& s = m_GaugeOptions;
    BeginSettingOptions();
    TakeIfKnown(o.m_bColumnKnown, &s.m_sColumnName, o.m_sColumnName);
    TakeIfKnown(o.m_bHideNameKnown, &s.m_bHideColumnName, o.m_bHideColumnName);
    TakeIfKnown(o.m_bAutoscaleKnown, &s.m_bAutoscale, o.m_bAutoscale);
    TakeIfKnown(o.m_bLogKnown, &s.m_bLog, o.m_bLog);
    TakeIfKnown(o.m_bMinKnown, &s.m_fMin, o.m_fMin);
    TakeIfKnown(o.m_bMaxKnown, &s.m_fMax, o.m_fMax);
    EndSettingOptions();
}
