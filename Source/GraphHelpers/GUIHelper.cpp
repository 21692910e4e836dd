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

void GUIHelper::Refresh()
{
    ++m_nRefreshCount;
    GUIObject::Refresh();
}
