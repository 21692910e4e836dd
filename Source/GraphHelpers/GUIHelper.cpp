#include "GraphHelpers/GUIHelper.h"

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

void GUIHelper::WriteToVODEStream(std::wostream* pOut)
{
    WriteBaseElement(pOut, ElementOfType(m_eStdType));
}

int64_t GUIHelper::Message(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage == GMsg::kRecalculate || eMessage == GMsg::kCurveFitAfterRead)
    {
        m_vUpdates.push_back(eMessage);
        return 0;
    }
    return GUIObject::Message(eMessage, pData);
}

namespace
{
template <class T> void Take(bool bKnown, T* pStored, const T& value)
{
    if (bKnown)
        *pStored = value;
}

void TakeAppearance(const SHelperAppearance& o, SHelperAppearance* pStored)
{
    Take(o.m_bFontNameKnown, &pStored->m_sFontName, o.m_sFontName);
    Take(o.m_bFontSizeKnown, &pStored->m_nFontSize, o.m_nFontSize);
    Take(o.m_bTextColorKnown, &pStored->m_TextColor, o.m_TextColor);
}
} // namespace

void GUIHelper::SetSGUIHelperExamineDlgOptions(const SGUIHelperExamineDlgOptions& o)
{
    Take(o.m_bFontNameKnown, &m_ExamineOptions.m_sFontName, o.m_sFontName);
    Take(o.m_bFontSizeKnown, &m_ExamineOptions.m_nFontSize, o.m_nFontSize);
}

void GUIHelper::SetSGUIHelperLegendDlgOptions(const SGUIHelperLegendDlgOptions& o)
{
    Take(o.m_bFontNameKnown, &m_LegendOptions.m_sFontName, o.m_sFontName);
    Take(o.m_bFontSizeKnown, &m_LegendOptions.m_nFontSize, o.m_nFontSize);
}

void GUIHelper::SetSGUIHelperDataStatisticsDlgOptions(const SGUIHelperDataStatisticsDlgOptions& o)
{
    SGUIHelperDataStatisticsDlgOptions& s = m_StatisticsOptions;
    TakeAppearance(o.m_Appearance, &s.m_Appearance);
    Take(o.m_bPrecisionKnown, &s.m_nPrecision, o.m_nPrecision);
    Take(o.m_bDecimalPlacesKnown, &s.m_bDecimalPlaces, o.m_bDecimalPlaces);
    Take(o.m_bShowKnown, &s.m_bShow, o.m_bShow);
    Take(o.m_bEntireRangeKnown, &s.m_bEntireRange, o.m_bEntireRange);
}

void GUIHelper::SetSGUIHelperDataEventMarkerDlgOptions(const SGUIHelperDataEventMarkerDlgOptions& o)
{
    SGUIHelperDataEventMarkerDlgOptions& s = m_EventMarkerOptions;
    TakeAppearance(o.m_Appearance, &s.m_Appearance);
    Take(o.m_bShowKnown, &s.m_bShow, o.m_bShow);
    Take(o.m_bDisplayXKnown, &s.m_bDisplayX, o.m_bDisplayX);
    Take(o.m_bDisplayYKnown, &s.m_bDisplayY, o.m_bDisplayY);
    Take(o.m_bLabelKnown, &s.m_sLabel, o.m_sLabel);
}

SGUIHelperDataCurveFitDlgOptions GUIHelper::GetSGUIHelperDataCurveFitDlgOptions() const
{
    SGUIHelperDataCurveFitDlgOptions options = m_CurveFitOptions;
    // Only fits of another method than 1 show their coefficients.
    if (m_nFitMethod == 1)
        options.m_vCoefficients.clear();
    return options;
}

void GUIHelper::SetSGUIHelperDataCurveFitDlgOptions(const SGUIHelperDataCurveFitDlgOptions& o)
{
    SGUIHelperDataCurveFitDlgOptions& s = m_CurveFitOptions;
    TakeAppearance(o.m_Appearance, &s.m_Appearance);
    Take(o.m_bPrecisionKnown, &s.m_nPrecision, o.m_nPrecision);
    Take(o.m_bDecimalPlacesKnown, &s.m_bDecimalPlaces, o.m_bDecimalPlaces);
    Take(o.m_bShowUncertaintyKnown, &s.m_bShowUncertainty, o.m_bShowUncertainty);
    Take(o.m_bShowKnown, &s.m_bShow, o.m_bShow);
    Take(o.m_bEntireRangeKnown, &s.m_bEntireRange, o.m_bEntireRange);
    if (m_nFitMethod == 1)
        return;
    for (std::size_t i = 0; i < o.m_vCoefficients.size() && i < s.m_vCoefficients.size(); ++i)
    {
        const SFitCoefficient& c = o.m_vCoefficients[i];
        Take(c.m_bValueKnown, &s.m_vCoefficients[i].m_fValue, c.m_fValue);
        Take(c.m_bStepKnown, &s.m_vCoefficients[i].m_fStep, c.m_fStep);
        Take(c.m_bNameKnown, &s.m_vCoefficients[i].m_sName, c.m_sName);
    }
}
