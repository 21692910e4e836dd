#include "TablesMeters/GUIMeter.h"

#include "App/GAccessibility.h"
#include "App/GApplicationBrain.h"
#include "Base/GUtils.h"
#include "Data/GColumn.h"
#include "Graphs/GUIGraph2D.h"
#include "Pages/GPage.h"
#include "Pages/TakeIfKnown.h"

#include <algorithm>
#include <cmath>

GUIMeter::GUIMeter(EStdObjectType eType, GStdObject* pParent) : GUIObject(eType, pParent)
{
    InitializeElementAreas();
    ++m_nBroadcastEnabled;
}

GUIMeter::~GUIMeter()
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (m_bAudio && pBrain != nullptr && pBrain->m_pAccessibility != nullptr)
        pBrain->m_pAccessibility->StopThread();
}

bool GUIMeter::SetAudio(bool bAudio)
{
    const bool bChanged = bAudio != m_bAudio;
    m_bAudio = bAudio;
    return bChanged;
}

void GUIMeter::ChangeMeterValue(double fValue)
{
    m_fValue = fValue;
    GApplicationBrain* pBrain = GetAppBrain();
    if (!m_bAudio || pBrain == nullptr || pBrain->m_pAccessibility == nullptr ||
        pBrain->GetCurrentPage() != GetParent())
        return;
    double fMin = 0.0;
    double fMax = 1.0;
    GetAudioRange(&fMin, &fMax);
    const double fFrequency = std::isfinite(fValue) ? GUtils::FindFrequencyHz(fValue, fMin, fMax) : 0.0;
    pBrain->m_pAccessibility->SetFrequencyHz(m_nSoundChannel, fFrequency);
}

void GUIMeter::GetAudioRange(double* pfMin, double* pfMax) const
{
    *pfMin = 0.0;
    *pfMax = 1.0;
    const auto* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(m_nColumnID));
    if (pColumn == nullptr)
        return;
    bool bAny = false;
    for (uint64_t nIndex = 0; nIndex < pColumn->GetNumCells(); ++nIndex)
    {
        double fValue = 0.0;
        if (!pColumn->GetValidCellValue(nIndex, &fValue, true) || !std::isfinite(fValue))
            continue;
        *pfMin = bAny ? std::min(*pfMin, fValue) : fValue;
        *pfMax = bAny ? std::max(*pfMax, fValue) : fValue;
        bAny = true;
    }
}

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
