#include "GraphHelpers/GUIHelper.h"

#include "Base/GUtils.h"
#include "Pages/TakeIfKnown.h"

namespace
{
ETagType ElementOfType(EStdObjectType eType)
{
    switch (eType)
    {
    case kStdObjectTypePageHelperPointsTangent:
        return kTagPageHelperPointsTangent;
    case kStdObjectTypePageHelperDataIntegral:
        return kTagPageHelperDataIntegral;
    case kStdObjectTypePageHelperDataGCPeakIntegral:
        return kTagPageHelperDataGCPeakIntegral;
    case kStdObjectTypePageHelperDataInterpCalc:
        return kTagPageHelperDataInterpCalc;
    case kStdObjectTypePageHelperDataStatistics:
        return kTagPageHelperDataStatistics;
    case kStdObjectTypePageHelperDataCurveFit:
        return kTagPageHelperDataCurveFit;
    case kStdObjectTypePageHelperDataEventMarker:
        return kTagPageHelperDataEventMarker;
    case kStdObjectTypePageHelperLegend:
        return kTagPageHelperLegend;
    case kStdObjectTypePageHelperPhotoDistance:
        return kTagPageHelperPhotoDistance;
    default:
        return kTagPageHelperGCPeakIntegralSummary;
    }
}
} // namespace

GUIHelper::GUIHelper(EStdObjectType eType, GStdObject* pParent) : GUIObject(eType, pParent)
{
    InitializeElementAreas();
    GXElementArea closeBox;
    closeBox.m_Rect = GRealRect(0, 0, 0.15, 0.15);
    // Above the resize handle under it.
    closeBox.m_nPriority = -1;
    closeBox.m_eAction = kActionClose;
    m_ElementAreas[kCloseBoxKey] = closeBox;
    ++m_nBroadcastEnabled;
}

GUIHelper::~GUIHelper() = default;

ETagType GUIHelper::GetElementTag() const
{
    return ElementOfType(m_eStdType);
}

void GUIHelper::WriteToVODEStream(std::wostream* pOut)
{
    WriteBaseElement(pOut, GetElementTag());
}

void GUIHelper::CopyFromMostRecentlyCreated(GUIObject* pObject)
{
    const auto* pOther = dynamic_cast<const GUIHelper*>(pObject);
    GUtils::AssertPreamble(pOther != nullptr && pOther->m_eStdType == m_eStdType, "Source/GUIHelper",
                           "CopyFromMostRecentlyCreated", __LINE__, L"");
    if (pOther == nullptr || pOther->m_eStdType != m_eStdType)
        return;
    switch (m_eStdType)
    {
    case kStdObjectTypePageHelperDataStatistics:
        SetSGUIHelperDataStatisticsDlgOptions(pOther->GetSGUIHelperDataStatisticsDlgOptions());
        break;
    case kStdObjectTypePageHelperDataIntegral:
        SetSGUIHelperDataIntegralDlgOptions(pOther->GetSGUIHelperDataIntegralDlgOptions());
        break;
    default:
        break;
    }
}

int64_t GUIHelper::Message(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage == GMsg::kRecalculate || eMessage == GMsg::kCurveFitAfterRead)
    {
        m_vUpdates.push_back(eMessage);
        return 0;
    }
    // The examine helper's texts follow the examined point of its graph.
    if (eMessage == GMsg::kExaminePointChanged)
    {
        if (m_eStdType == kStdObjectTypePageHelperPointsTangent)
        {
            m_vUpdates.push_back(eMessage);
            RebuildContent(true);
            Refresh();
        }
        return 0;
    }
    return GUIObject::Message(eMessage, pData);
}

void GUIHelper::Refresh()
{
    ++m_nRefreshCount;
    GUIObject::Refresh();
}

void GUIHelper::SetSGUIHelperExamineDlgOptions(const SGUIHelperExamineDlgOptions& o)
{
    TakeIfKnown(o.m_bFontNameKnown, &m_ExamineOptions.m_sFontName, o.m_sFontName);
    TakeIfKnown(o.m_bFontSizeKnown, &m_ExamineOptions.m_nFontSize, o.m_nFontSize);
}

void GUIHelper::SetSGUIHelperLegendDlgOptions(const SGUIHelperLegendDlgOptions& o)
{
    TakeIfKnown(o.m_bFontNameKnown, &m_LegendOptions.m_sFontName, o.m_sFontName);
    TakeIfKnown(o.m_bFontSizeKnown, &m_LegendOptions.m_nFontSize, o.m_nFontSize);
}

namespace
{
// The statistics and the integral helpers share their values.
void TakeMeasured(const SGUIHelperDataStatisticsDlgOptions& o, SGUIHelperDataStatisticsDlgOptions* pStored)
{
    TakeAppearance(o.m_Appearance, &pStored->m_Appearance);
    TakeIfKnown(o.m_bPrecisionKnown, &pStored->m_nPrecision, o.m_nPrecision);
    TakeIfKnown(o.m_bDecimalPlacesKnown, &pStored->m_bDecimalPlaces, o.m_bDecimalPlaces);
    TakeIfKnown(o.m_bShowKnown, &pStored->m_bShow, o.m_bShow);
    TakeIfKnown(o.m_bEntireRangeKnown, &pStored->m_bEntireRange, o.m_bEntireRange);
}
} // namespace

void GUIHelper::SetSGUIHelperDataStatisticsDlgOptions(const SGUIHelperDataStatisticsDlgOptions& o)
{
    TakeMeasured(o, &m_StatisticsOptions);
}

void GUIHelper::SetSGUIHelperDataEventMarkerDlgOptions(const SGUIHelperDataEventMarkerDlgOptions& o)
{
    SGUIHelperDataEventMarkerDlgOptions& s = m_EventMarkerOptions;
    TakeAppearance(o.m_Appearance, &s.m_Appearance);
    TakeIfKnown(o.m_bShowKnown, &s.m_bShow, o.m_bShow);
    TakeIfKnown(o.m_bDisplayXKnown, &s.m_bDisplayX, o.m_bDisplayX);
    TakeIfKnown(o.m_bDisplayYKnown, &s.m_bDisplayY, o.m_bDisplayY);
    TakeIfKnown(o.m_bLabelKnown, &s.m_sLabel, o.m_sLabel);
}

void GUIHelper::SetSGUIHelperPhotoDistanceDlgOptions(const SGUIHelperPhotoDistanceDlgOptions& o)
{
    SGUIHelperPhotoDistanceDlgOptions& s = m_PhotoDistanceOptions;
    TakeAppearance(o.m_Appearance, &s.m_Appearance);
    TakeIfKnown(o.m_bPrecisionKnown, &s.m_nPrecision, o.m_nPrecision);
    TakeIfKnown(o.m_bDecimalPlacesKnown, &s.m_bDecimalPlaces, o.m_bDecimalPlaces);
}

void GUIHelper::SetSGUIHelperDataIntegralDlgOptions(const SGUIHelperDataIntegralDlgOptions& o)
{
    TakeMeasured(o, &m_IntegralOptions);
}

void GUIHelper::SetSGUIHelperDataInterpCalcDlgOptions(const SGUIHelperDataInterpCalcDlgOptions& o)
{
    TakeIfKnown(o.m_bShowKnown, &m_InterpOptions.m_bShow, o.m_bShow);
}

SGUIHelperGCPeakIntegralSummaryDlgOptions GUIHelper::GetCurrentProperties() const
{
    SGUIHelperGCPeakIntegralSummaryDlgOptions options = m_SummaryOptions;
    options.m_vPeakIDs = m_vPeakIDs;
    return options;
}

void GUIHelper::SetProperties(const SGUIHelperGCPeakIntegralSummaryDlgOptions& o)
{
    SGUIHelperGCPeakIntegralSummaryDlgOptions& s = m_SummaryOptions;
    TakeAppearance(o.m_Appearance, &s.m_Appearance);
    TakeIfKnown(o.m_bPrecisionKnown, &s.m_nPrecision, o.m_nPrecision);
    TakeIfKnown(o.m_bDecimalPlacesKnown, &s.m_bDecimalPlaces, o.m_bDecimalPlaces);
}
