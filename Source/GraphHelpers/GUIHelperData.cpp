#include "GraphHelpers/GUIHelperData.h"

#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/SStdIDPair.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GFileIO.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/StBroadcastHold.h"

#include <cmath>
#include <limits>

GUIHelperData::GUIHelperData(EStdObjectType eType, GStdObject* pParent) : GUIHelper(eType, pParent)
{
    // A marker stands for an element of its data set's metadata.
    m_bHasMetaData = eType == kStdObjectTypePageHelperDataEventMarker;
}

GUIHelperData::~GUIHelperData() = default;

void GUIHelperData::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    const ETagType eElement = GetElementTag();
    GFileIO::WriteStartTag(pOut, eElement, true);
    WriteHelperDataElements(pOut);
    GFileIO::WriteEndTag(pOut, eElement, true);
}

void GUIHelperData::WriteHelperDataElements(std::wostream* pOut)
{
    GUIObject::WriteToVODEStream(pOut);
    GFileIO::WriteValueElement(pOut, kTagGUIHelperRangeMin, m_fRangeStart);
    GFileIO::WriteValueElement(pOut, kTagGUIHelperRangeMax, m_fRangeEnd);
    GFileIO::WriteValueElement(pOut, kTagGUIHelperTraceColumnID, m_nTraceColumnID);
    // For readers of the file only: the base always follows the graph.
    GFileIO::WriteValueElement(pOut, kTagGUIHelperBaseColumnID, GetBaseColumnID());
    GFileIO::WriteValueElement(pOut, kTagGUIHelperPrecision, m_nPrecision);
    GFileIO::WriteValueElement(pOut, kTagGUIHelperPrecisionDecimal, int(m_bPrecisionDecimal));
    GFileIO::WriteValueElement(pOut, kTagGUIHelperMinimized, int(m_bMinimized));
    GFileIO::WriteValueElement(pOut, kTagGUIHelperUseEntireRange, int(m_bUseEntireRange));
    GFileIO::WriteValueElement(pOut, kTagGUIHelperUnderlyingHistogramFFTColumnID, m_nUnderlyingColumnID);
    switch (m_eStdType)
    {
    case kStdObjectTypePageHelperDataInterpCalc:
        GFileIO::WriteValueElement(pOut, kTagPageHelperInterpCalcValue, m_fInterpValue);
        GFileIO::WriteValueElement(pOut, kTagPageHelperInterpCalcCurveFitHelperID, m_nCurveFitHelperID);
        break;
    case kStdObjectTypePageHelperDataEventMarker:
        GFileIO::WriteValueElement(pOut, kTagElementKey, m_nMetadataElementKey);
        break;
    default:
        break;
    }
}

bool GUIHelperData::ProcessTag(GFileIO& reader, ETagType eTag)
{
    StBroadcastHold hold(this);
    auto id = [&]()
    { return static_cast<uint64_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag))); };
    auto real = [&]() { return GTextUtils::CPPStringToReal(reader.GetTagContent(eTag)); };
    auto flag = [&]() { return GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1; };
    switch (eTag)
    {
    // A range read back is the user's: attaching the helper to its graph again must not replace it.
    case kTagGUIHelperRangeMin:
        m_fRangeStart = real();
        m_bRangeSet = true;
        return true;
    case kTagGUIHelperRangeMax:
        m_fRangeEnd = real();
        m_bRangeSet = true;
        return true;
    case kTagGUIHelperTraceColumnID:
        m_nTraceColumnID = id();
        return true;
    case kTagGUIHelperBaseColumnID:
        reader.GetTagContent(eTag);
        return true;
    case kTagGUIHelperPrecision:
        SetPrecision(static_cast<int32_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag))));
        return true;
    case kTagGUIHelperPrecisionDecimal:
        SetPrecisionDecimal(flag());
        return true;
    case kTagGUIHelperMinimized:
        m_bMinimized = flag();
        return true;
    case kTagGUIHelperUseEntireRange:
        m_bUseEntireRange = flag();
        return true;
    case kTagGUIHelperUnderlyingHistogramFFTColumnID:
        m_nUnderlyingColumnID = id();
        return true;
    case kTagPageHelperInterpCalcValue:
        m_fInterpValue = real();
        return true;
    case kTagPageHelperInterpCalcCurveFitHelperID:
        SetCurveFitHelperID(id());
        return true;
    case kTagElementKey:
        m_nMetadataElementKey = id();
        return true;
    default:
        return GUIHelper::ProcessTag(reader, eTag);
    }
}

int64_t GUIHelperData::Message(GMsg::EMessage eMessage, void* pData)
{
    const int64_t nResult = GUIHelper::Message(eMessage, pData);
    if (eMessage == GMsg::kReplaceOldID && pData != nullptr)
    {
        const auto& pair = *static_cast<const SStdIDPair*>(pData);
        if (pair.m_nOldID != 0 && pair.m_nOldID == m_nTraceColumnID)
            m_nTraceColumnID = pair.m_nNewID;
        if (pair.m_nOldID == m_nUnderlyingColumnID)
            m_nUnderlyingColumnID = pair.m_nNewID;
    }
    return nResult;
}

void GUIHelperData::SetCurveFitHelperID(uint64_t nHelperID)
{
    m_nCurveFitHelperID = nHelperID;
    if (auto* pFit = dynamic_cast<GUIHelperDataCurveFit*>(GetStdObjectPtr(nHelperID)))
        pFit->RegisterListener(GetID());
}

GUIGraph2D* GUIHelperData::GetGraph2D()
{
    return dynamic_cast<GUIGraph2D*>(GetSubordinateToPtr());
}

uint64_t GUIHelperData::GetBaseColumnID()
{
    const GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr)
        return 0;
    const uint64_t nPaired = pGraph->GetBaseIDFromTraceID(static_cast<unsigned long>(m_nTraceColumnID));
    return nPaired != 0 ? nPaired : pGraph->GetBaseColumnID();
}

void GUIHelperData::SetInitialRange(double fStart, double fEnd, uint64_t nDataID)
{
    m_fRangeStart = fStart;
    m_fRangeEnd = fEnd;
    m_nTraceColumnID = nDataID;
    m_bRangeSet = true;
}

bool GUIHelperData::IsXInRange(double x) const
{
    return GUtils::IsBetween(m_fRangeStart, x, m_fRangeEnd) && std::isfinite(x);
}

GRealRect GUIHelperData::GetDataSelectionRect(bool bInterpolate)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    std::vector<SRealPoint> vPoints;
    GApplicationBrain* pApp = GetAppBrain();
    if (pApp != nullptr && pApp->m_pDataWorld != nullptr)
        pApp->m_pDataWorld->TraceGetValidPoints(GetBaseColumnID(), m_nTraceColumnID, 0, &vPoints, nullptr, 0);
    auto yAt = [&](double x)
    {
        if (!bInterpolate)
            return kNaN;
        for (std::size_t i = 0; i < vPoints.size(); ++i)
        {
            if (vPoints[i].x == x)
                return vPoints[i].y;
            if (i > 0 && GUtils::IsBetween(vPoints[i - 1].x, x, vPoints[i].x))
            {
                const double fSpan = vPoints[i].x - vPoints[i - 1].x;
                return vPoints[i - 1].y + (x - vPoints[i - 1].x) * (vPoints[i].y - vPoints[i - 1].y) / fSpan;
            }
        }
        return kNaN;
    };
    return GRealRect(m_fRangeStart, yAt(m_fRangeStart), m_fRangeEnd, yAt(m_fRangeEnd));
}
