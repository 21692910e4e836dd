// Examine and tangent: reading the traces at an x (nearest point or interpolated), the slope there, what
// linked graphs, tables and movies are told, the keys that move the examined x, the examine line, the
// tangent, and the readout of the mouse position and the selected region's size.
#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Formula/GFunctionModel.h"
#include "Formula/GMathEngine.h"
#include "GraphHelpers/GUIHelper.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"
#include "Pages/GXDrawing.h"
#include "Pages/GXStClip.h"
#include "Pages/GXStPen.h"
#include "Pages/GXStTextPen.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Stands for the absence of a number. ValueAt returns it for unusable cells and
// GetLastTangentValue for unknown IDs. It compares unequal to everything, itself included, so it
// has to be tested with std::isfinite.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The examine marks are circles of this radius, page units.
constexpr double kExamineMarkRadius = 0.05;

// Reports a condition that is expected to hold, with the caller's name and line. Methods such as
// BuildExamineInfo and GetValidTracePoint test the pointer again afterwards, so they do not depend
// on the report to stop them.
void Check(bool bCondition, const char* pFunction, long nLine)
{
    GUtils::AssertPreamble(bCondition, "Source/GUIGraph2D", pFunction, nLine, L"");
}

// Null for ID 0, for an ID without an object and for an object of another type. Callers therefore
// use the null test as a type test as well: a function model's ID gives null here.
GColumn* ColumnOf(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

// The counterpart of ColumnOf for function models. GetValidTangentValueFromPoint tells the two
// kinds of trace apart by whether this returns null.
GFunctionModel* ModelOf(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GFunctionModel*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

GDataWorld* DataWorld()
{
    return GApplicationServices::Get().GetDataWorld();
}

GPage* CurrentPage()
{
    return GApplicationServices::Get().GetCurrentPage();
}

// The page length of one device point.
double OnePoint(const GXDrawingContext* pContext)
{
    // Keys arrive without a drawing context, so NudgeExamine passes null and the current page's
    // context is used. Without a page the result is 1/72.
    if (pContext == nullptr)
        if (const GPage* pPage = CurrentPage())
            pContext = &pPage->m_DrawingContext;
    return pContext != nullptr ? pContext->OSConvertSystemDistanceToLogicalDistance(1) : 1.0 / 72;
}

// The value of a column's row, NaN beyond the column or without a number.
double ValueAt(const GColumn* pColumn, long nRow)
{
    double f = kNaN;
    if (pColumn == nullptr || nRow < 0 || std::size_t(nRow) >= pColumn->GetNumCells() ||
        !pColumn->GetValidCellValue(uint64_t(nRow), &f, false))
        return kNaN;
    return f;
}

// A time-of-day base value made absolute against the graph's stored time.
double Shifted(const GColumn* pBase, double x, long nStoredTime)
{
    // With a column start time of 1000 and a stored time of 900, the value 30 becomes 1000 + 30 -
    // 900 = 130. Other columns, and graphs without a stored time, keep x unchanged.
    if (pBase != nullptr && nStoredTime > 0 && pBase->IsTimeOfDayDataType())
        return double(pBase->m_nStartTime) + x - double(nStoredTime);
    return x;
}

// Places for a readout: ceil(|log10 r|) for 0 < r < 1, else 0.
int32_t PlacesFor(double r)
{
    // A step of 0.02 has a logarithm of about -1.7 and gives 2 places; 0.5 gives 1. Zero, negative
    // values and NaN fail the comparisons and give 0, so the logarithm is never taken of them.
    return r > 0 && r < 1 ? int32_t(std::ceil(std::fabs(std::log10(r)))) : 0;
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The column's name, else its short name, when exactly one character long; empty otherwise.
cppstring OneLetterName(const GColumn* pColumn)
{
    if (pColumn == nullptr)
        return cppstring();
    if (pColumn->GetName().size() == 1)
        return pColumn->GetName();
    if (pColumn->GetShortName().size() == 1)
        return pColumn->GetShortName();
    return cppstring();
}

bool ShowsSignificantFigures(const GColumn* pColumn)
{
    return pColumn != nullptr && !pColumn->IsPrecisionDecimal();
}
} // namespace

// ---- Moving the examined point

void GUIGraph2D::DoUpdateExamine(const SRealPoint& point)
{
    if (!m_bShowExamine && !m_bShowTangent)
        return;
    // The record lives in this call, so its address is good only while the two messages below are
    // being sent.
    SExamineInfo info;
    BuildExamineInfo(point, &info);
    // The graph brings its own examined points up to date before the others are told, so a
    // receiver that asks for them through GetStoredExamineDataPoint gets those of the new x.
    HandlePointsOrTangent(point);
    GMessenger::AppMessage(GMsg::kToAllPageObjects2, &info);
    GMessenger::AppMessage(GMsg::kToAllPageObjects3, &info);
}

// Moves the graph's own examined point. Without a base column or any trace pair nothing happens,
// and the earlier point and its readings stay.
void GUIGraph2D::HandlePointsOrTangent(const SRealPoint& point)
{
    if (m_nBaseColumnID == 0 || GetTraceIDPairs().empty())
        return;
    CalculateExamineData(point.x);
    // Broadcast is given a pointer to a copy, so the caller's constant point cannot be altered
    // through it.
    SRealPoint examined = point;
    Broadcast(GMsg::kExaminePointChanged, &examined);
    // The member changes only after the broadcast: a listener that reads m_ExaminePoint during it
    // still sees the earlier point, while the message carries the new one.
    m_ExaminePoint = point;
}

void GUIGraph2D::BuildExamineInfo(const SRealPoint& point, SExamineInfo* pInfo)
{
    Check(pInfo != nullptr, "BuildExamineInfo", __LINE__);
    if (pInfo == nullptr)
        return;
    pInfo->m_nGraphID = GetID();
    pInfo->m_Point = point;
    pInfo->m_sBaseNameWithUnits = GetBaseColumnNameWithUnits();
    GColumn* pBase = ColumnOf(m_nBaseColumnID);
    pInfo->m_sBaseUnits = pBase != nullptr ? pBase->GetUnits() : cppstring();
    // Clearing first lets a caller pass the same record again without collecting the IDs of the
    // previous call.
    pInfo->m_vDataSetIDs.clear();
    for (const SStdIDPair& pair : GetTraceIDPairs())
    {
        const GStdObject* pColumn = GetStdObjectPtr(pair.m_nOldID);
        const auto* pSet = pColumn != nullptr ? dynamic_cast<const GDataSet*>(pColumn->GetParent()) : nullptr;
        // The data set is found through the base column of each pair, so two traces over one base
        // column list its set twice. Hidden sets and columns whose parent is no data set are left
        // out.
        if (pSet != nullptr && pSet->IsVisible())
            pInfo->m_vDataSetIDs.push_back(pSet->GetID());
    }
}

// Rebuilds m_vExaminePoints for one x. The list is emptied before the tests below, so it is also
// empty when neither examine nor tangent is shown. GetStoredExamineDataPoint and
// FindNearbyBaseValueExamine read it.
void GUIGraph2D::CalculateExamineData(double x)
{
    m_vExaminePoints.clear();
    const std::vector<uint64_t> vTraces = GetTraceIDs(true);
    Check(DataWorld() != nullptr, "CalculateExamineData", __LINE__);
    if (!m_bShowExamine && !m_bShowTangent)
        return;
    // One call reads either columns or function models, never both. Without interpolation it reads
    // columns. With interpolation a single model among the traces switches to models and skips the
    // columns; only when there is none are the columns interpolated.
    bool bColumns = true;
    if (m_bShowInterpolate)
    {
        if (vTraces.empty())
            return;
        bColumns =
            std::none_of(vTraces.begin(), vTraces.end(),
                         [](uint64_t nID) { return GetStdObjectType(nID) == kStdObjectTypeFunctionModel; });
    }
    for (uint64_t nTrace : vTraces)
    {
        const auto nTraceID = static_cast<unsigned long>(nTrace);
        const unsigned long nBase = GetBaseIDFromTraceID(nTraceID);
        SExaminePoint examined;
        examined.m_nBaseID = nBase;
        examined.m_nTraceID = nTraceID;
        const EStdObjectType eType = GetStdObjectType(nTrace);
        if (eType == kStdObjectTypeDataColumn && bColumns)
        {
            // The interpolated reading belongs to no single row, so only the nearest-point reading
            // sets m_nIndex.
            const bool bFound = m_bShowInterpolate
                                    ? GetValidInterpolatedPoint(nTraceID, x, &examined.m_Point)
                                    : GetExamineDataPoint(SStdIDPair{nBase, nTrace}, x, &examined.m_Point,
                                                          &examined.m_nIndex);
            // A trace without a reading gets no entry, so the list can be shorter than the list of
            // traces and must be searched by ID, not by position.
            if (!bFound)
                continue;
        }
        else if (eType == kStdObjectTypeFunctionModel && !bColumns)
        {
            const GFunctionModel* pModel = ModelOf(nTrace);
            if (pModel == nullptr)
                continue;
            examined.m_Point = SRealPoint{x, pModel->CalculateValue(x)};
        }
        else
            continue;
        m_vExaminePoints.push_back(examined);
    }
}

// ---- Reading the traces

bool GUIGraph2D::GetExamineDataPoint(const SStdIDPair& pair, double x, SRealPoint* pPoint, long* pIndex)
{
    GDataWorld* pWorld = DataWorld();
    uint64_t nRow = 0;
    if (pWorld == nullptr || !pWorld->GetClosestDataPoint(&pair, x, pPoint, &nRow, GetStoredTime(), false))
        return false;
    // The index is optional and is written only when a point was found.
    if (pIndex != nullptr)
        *pIndex = static_cast<long>(nRow);
    return true;
}

// Looks up what the last CalculateExamineData stored and computes nothing itself. Both the base
// and the trace ID must match, and either output may be null. False means that the pair had no
// reading then.
bool GUIGraph2D::GetStoredExamineDataPoint(const SStdIDPair& pair, SRealPoint* pPoint, long* pIndex)
{
    for (const SExaminePoint& examined : m_vExaminePoints)
    {
        if (examined.m_nBaseID == pair.m_nOldID && examined.m_nTraceID == pair.m_nNewID)
        {
            if (pPoint != nullptr)
                *pPoint = examined.m_Point;
            if (pIndex != nullptr)
                *pIndex = examined.m_nIndex;
            return true;
        }
    }
    return false;
}

// Unlike GetExamineDataPoint, this finds the pair's base column itself, passes 0 as the stored
// time and gives back no row.
bool GUIGraph2D::GetValidTracePoint(unsigned long nTraceID, double x, SRealPoint* pPoint)
{
    GDataWorld* pWorld = DataWorld();
    Check(GApplicationServices::Get().GetApplicationObject() != nullptr && pWorld != nullptr,
          "GetValidTracePoint", __LINE__);
    if (pWorld == nullptr)
        return false;
    const SStdIDPair pair{GetBaseIDFromTraceID(nTraceID), nTraceID};
    return pWorld->GetClosestDataPoint(&pair, x, pPoint, nullptr, 0, false);
}

// Finds the rows of the valid points nearest to x on either side. All points are scanned, so the
// base values need no order. For base values 1, 3 and 7 and an x of 4 the distances are 3, 1 and
// -3, which gives the rows of 3 and 7. False means that there are no valid points at all.
bool GUIGraph2D::GetBracketingIndexes(unsigned long nTraceID, double x, long* pLow, long* pHigh)
{
    GDataWorld* pWorld = DataWorld();
    if (pWorld == nullptr)
        return false;
    std::vector<uint64_t> vRows;
    const std::vector<SRealPoint> vPoints =
        pWorld->GetValidPoints(GetBaseIDFromTraceID(nTraceID), nTraceID, &vRows, GetID());
    if (vPoints.empty())
        return false;
    // Strictly smaller distances win, so of equal ones the first stays.
    long nLow = -1;
    long nHigh = -1;
    double fLow = 0.0;
    double fHigh = 0.0;
    for (std::size_t i = 0; i < vPoints.size(); ++i)
    {
        const double d = x - vPoints[i].x;
        // A point exactly at x counts as the lower one; the upper one is then the nearest point
        // strictly above it.
        if (d >= 0)
        {
            if (nLow < 0 || d < fLow)
            {
                nLow = long(i);
                fLow = d;
            }
        }
        else if (nHigh < 0 || -d < fHigh)
        {
            nHigh = long(i);
            fHigh = -d;
        }
    }
    // Beyond either end of the data one side is missing and takes the other's point, so both
    // results name the same row. Callers must expect this: GetValidInterpolatedPoint then returns
    // that row's value, and GetValidTangentValueFromPoint returns false. As there is at least one
    // point, one side is always found.
    if (nLow < 0)
        nLow = nHigh;
    if (nHigh < 0)
        nHigh = nLow;
    Check(std::size_t(nLow) < vRows.size() && std::size_t(nHigh) < vRows.size(), "GetBracketingIndexes",
          __LINE__);
    // The results are rows of the column, not positions in the list of valid points. If only rows
    // 0, 2 and 5 are valid, position 1 becomes row 2.
    if (pLow != nullptr)
        *pLow = long(vRows[std::size_t(nLow)]);
    if (pHigh != nullptr)
        *pHigh = long(vRows[std::size_t(nHigh)]);
    return true;
}

// Reads a column trace on the straight line between the two valid points around x. The returned x
// is the one asked for, not that of a data point.
bool GUIGraph2D::GetValidInterpolatedPoint(unsigned long nTraceID, double x, SRealPoint* pPoint)
{
    const GColumn* pBase = ColumnOf(GetBaseIDFromTraceID(nTraceID));
    const GColumn* pTrace = ColumnOf(nTraceID);
    long nLow = 0;
    long nHigh = 0;
    if (pBase == nullptr || pTrace == nullptr || !GetBracketingIndexes(nTraceID, x, &nLow, &nHigh))
        return false;
    const long nStored = GetStoredTime();
    // Time-of-day base values are shifted by the stored time before they are set against x.
    const double x0 = Shifted(pBase, ValueAt(pBase, nLow), nStored);
    const double x1 = Shifted(pBase, ValueAt(pBase, nHigh), nStored);
    const double y0 = ValueAt(pTrace, nLow);
    const double y1 = ValueAt(pTrace, nHigh);
    // Between (2, 10) and (4, 20) an x of 3 gives 10 + 1 * 10 / 2 = 15. When both ends have the
    // same x, as beyond the data, y0 is taken, which also avoids a division by 0.
    const double y = x1 - x0 == 0 ? y0 : y0 + (x - x0) * (y1 - y0) / (x1 - x0);
    if (pPoint != nullptr)
        *pPoint = SRealPoint{x, y};
    return true;
}

// Gives the slope of the segment around x and the point on it. Either output may be null.
bool GUIGraph2D::GetValidTangentValueFromPoint(unsigned long nTraceID, double x, double* pSlope,
                                               SRealPoint* pPoint)
{
    const GColumn* pBase = ColumnOf(GetBaseIDFromTraceID(nTraceID));
    if (pBase == nullptr)
        return false;
    // For a function model only the point is filled in and pSlope is left as the caller set it.
    // XDrawTangent gets model slopes from CalculateTangent instead.
    if (const GFunctionModel* pModel = ModelOf(nTraceID))
    {
        if (pPoint != nullptr)
            *pPoint = SRealPoint{x, pModel->CalculateValue(x)};
        return true;
    }
    const GColumn* pTrace = ColumnOf(nTraceID);
    long nLow = 0;
    long nHigh = 0;
    if (pTrace == nullptr || !GetBracketingIndexes(nTraceID, x, &nLow, &nHigh))
        return false;
    const long nStored = GetStoredTime();
    const double x0 = Shifted(pBase, ValueAt(pBase, nLow), nStored);
    const double x1 = Shifted(pBase, ValueAt(pBase, nHigh), nStored);
    // One row, or two with the same base value, define no slope. No output has been written at
    // this point.
    if (x1 - x0 == 0)
        return false;
    const double fSlope = (ValueAt(pTrace, nHigh) - ValueAt(pTrace, nLow)) / (x1 - x0);
    if (pSlope != nullptr)
        *pSlope = fSlope;
    // The point lies on the same segment as the slope, so the tangent touches the interpolated
    // reading: (2, 10) and (4, 20) give slope 5 and, at 3, the value 15.
    if (pPoint != nullptr)
        *pPoint = SRealPoint{x, ValueAt(pTrace, nLow) + (x - x0) * fSlope};
    return true;
}

// Gives the slope at a data row, with as many neighbouring points as the document's derivative
// setting asks for. pSlope is input as well as output, so the caller must give it a value first.
bool GUIGraph2D::GetValidTangentValueFromIndex(unsigned long nTraceID, long nIndex, double* pSlope,
                                               SRealPoint* pPoint, long nStoredTime)
{
    GDataWorld* pWorld = DataWorld();
    Check(GApplicationServices::Get().GetApplicationObject() != nullptr && pWorld != nullptr &&
              pSlope != nullptr,
          "GetValidTangentValueFromIndex", __LINE__);
    if (pWorld == nullptr || pSlope == nullptr)
        return false;
    const unsigned long nBaseID = GetBaseIDFromTraceID(nTraceID);
    std::vector<uint64_t> vRows;
    const std::vector<SRealPoint> vPoints = pWorld->GetValidPoints(nBaseID, nTraceID, &vRows, 0);
    // With fewer than two points the slope is not computed and the incoming value decides the
    // result. XDrawTangent passes NaN and so gets false.
    if (vPoints.size() < 2)
        return std::isfinite(*pSlope);
    // Turns the row into a position in the valid points. With valid rows 0, 2 and 5, row 2 gives
    // position 1; row 3, which is not valid, falls between 2 and 5 and takes the lower position,
    // again 1. A row outside the valid ones keeps position 0.
    std::size_t k = 0;
    for (std::size_t i = 1; i < vRows.size(); ++i)
    {
        if (long(vRows[i - 1]) <= nIndex && nIndex <= long(vRows[i]))
        {
            k = long(vRows[i]) == nIndex ? i : i - 1;
            break;
        }
    }
    if (pPoint != nullptr)
    {
        *pPoint = vPoints[k];
        // Only the returned point is shifted. The slope is taken from the points as they are, and
        // adding a constant to x would not change it.
        pPoint->x = Shifted(ColumnOf(nBaseID), pPoint->x, nStoredTime);
    }
    *pSlope = GMathEngine::FindSlopeAtPoint(vPoints, k, GMathEngine::DocumentDerivativePoints());
    // A vertical or undefined slope is reported as not found, so no line is drawn for it.
    return std::isfinite(*pSlope);
}

void GUIGraph2D::GetTangentLine(double fSlope, const SRealPoint& point, SRealPoint* pStart, SRealPoint* pEnd,
                                bool bRightAxis)
{
    // A slope in data units is not the angle on the page, because the two axes have different
    // scales. So a point on either side of the given one is converted, and the angle is measured
    // between them. With slope 1, an x unit 2 long and a y unit 1 long on the page, the line rises
    // at about 27 degrees, not 45.
    const double a = std::atan(fSlope);
    const SRealPoint p1 =
        XConvertDataToLogicalPoint(SRealPoint{point.x - std::cos(a), point.y - std::sin(a)}, bRightAxis);
    const SRealPoint p2 =
        XConvertDataToLogicalPoint(SRealPoint{point.x + std::cos(a), point.y + std::sin(a)}, bRightAxis);
    const double b = std::atan2(p2.y - p1.y, p2.x - p1.x);
    const SRealPoint P = XConvertDataToLogicalPoint(point, bRightAxis);
    // Half the length goes to each side, so the line is centred on the point and equally long at
    // every scale.
    const double h = kTangentLineLength * 0.5;
    if (pStart != nullptr)
        *pStart = SRealPoint{P.x - h * std::cos(b), P.y - h * std::sin(b)};
    if (pEnd != nullptr)
        *pEnd = SRealPoint{P.x + h * std::cos(b), P.y + h * std::sin(b)};
}

// The slope a function model had when XDrawTangent last ran. NaN means that none was stored for
// this ID, which includes every column trace.
double GUIGraph2D::GetLastTangentValue(unsigned long nID) const
{
    const auto it = m_LastTangentValues.find(nID);
    return it != m_LastTangentValues.end() ? it->second : kNaN;
}

// ---- Keys

void GUIGraph2D::NudgeExamine(EKeyboardEvent eEvent)
{
    if (!m_bShowExamine && !m_bShowTangent)
        return;
    double x = m_ExaminePoint.x;
    // The ends are sorted for the range test only, since on a reversed axis m_fBaseMin is the
    // larger one.
    const double fLow = std::min(m_fBaseMin, m_fBaseMax);
    const double fHigh = std::max(m_fBaseMin, m_fBaseMax);
    switch (eEvent)
    {
    case kKeyPageUp:
    case kKeyPageDown:
    {
        // The step keeps its sign, so Page Up moves towards m_fBaseMax on a reversed axis too. On
        // an axis from 0 to 50 it is 5; from 48 the result 53 lies outside and becomes 50.
        const double fStep = (m_fBaseMax - m_fBaseMin) / 10;
        const bool bUp = eEvent == kKeyPageUp;
        x += bUp ? fStep : -fStep;
        if (!GUtils::IsBetween(fLow, x, fHigh))
            x = bUp ? m_fBaseMax : m_fBaseMin;
        break;
    }
    case kKeyLeft:
    case kKeyRight:
        if (m_bShowInterpolate)
            x += (eEvent == kKeyRight ? 1 : -1) * OnePoint(nullptr);
        else
            x = FindNearbyBaseValueExamine(x, eEvent == kKeyRight);
        break;
    case kKeyHome:
        x = m_fBaseMin;
        break;
    case kKeyEnd:
        x = m_fBaseMax;
        break;
    default:
        // Other keys leave before the update, so nothing is recalculated or sent for them.
        return;
    }
    DoUpdateExamine(SRealPoint{x, m_ExaminePoint.y});
}

// Moves x in the given direction by the smallest step that any examined trace offers. If x is 2
// and the next base values of two traces are 5 and 3, the steps are 3 and 1, and the result is 3.
// It depends on the rows stored by the last CalculateExamineData.
double GUIGraph2D::FindNearbyBaseValueExamine(double x, bool bForward)
{
    const long s = bForward ? 1 : -1;
    double fStep = 0.0;
    bool bFound = false;
    double fLastCandidate = 0.0;
    for (const SExaminePoint& examined : m_vExaminePoints)
    {
        const GColumn* pBase = ColumnOf(examined.m_nBaseID);
        if (pBase == nullptr)
            continue;
        // Values closer than kRealMin to x are repeats of it and are passed over.
        double fCandidate = 0.0;
        const long nCells = long(pBase->GetNumCells());
        // The search starts beside the examined row and goes on past invalid cells and repeats.
        // For base values 1, 2, 2, 5 with the first 2 examined, the second 2 is passed over and
        // the step is 3.
        for (long nRow = examined.m_nIndex + s; nRow >= 0 && nRow < nCells; nRow += s)
        {
            double f = 0.0;
            if (!pBase->GetValidCellValue(uint64_t(nRow), &f, true))
                continue;
            fCandidate = std::fabs(f - x);
            if (fCandidate >= GUtils::kRealMin)
                break;
        }
        fLastCandidate = fCandidate;
        if (fCandidate >= GUtils::kRealMin && (!bFound || fCandidate < fStep))
        {
            fStep = fCandidate;
            bFound = true;
        }
    }
    // At the end of every column no step counts as found. The last distance seen is then 0 or
    // below kRealMin, so x practically stays where it is.
    if (!bFound)
        fStep = fLastCandidate;
    return x + double(s) * fStep;
}

// ---- The examine helper

void GUIGraph2D::CreateOrDestroyPointsTangent()
{
    // The graph keeps no pointer to the helper but looks it up each time, so a helper that has
    // been deleted is simply created again.
    const uint64_t nHelperID = GetFirstBroadcastIDOfType(kStdObjectTypePageHelperPointsTangent);
    // Examine and tangent share one helper, which stays as long as either of them is shown.
    if (m_bShowExamine || m_bShowTangent)
    {
        auto* pHelper = dynamic_cast<GUIHelper*>(GetStdObjectPtr(nHelperID));
        if (pHelper == nullptr)
        {
            GPage* pPage = CurrentPage();
            pHelper = pPage != nullptr ? dynamic_cast<GUIHelper*>(GDocument::FactoryCreate(
                                             kStdObjectTypePageHelperPointsTangent, pPage))
                                       : nullptr;
            Check(pHelper != nullptr, "CreateOrDestroyPointsTangent", __LINE__);
            if (pHelper != nullptr)
            {
                // The page is known to exist here, because the helper was created only if there
                // was one.
                pPage->InsertObject(pHelper, 0, false);
                AddSubordinateObject(pHelper);
                pHelper->SetInitialBounds();
                pHelper->SetSelected(true);
            }
        }
        if (pHelper != nullptr)
            pHelper->Refresh();
    }
    else if (nHelperID != 0)
        TagSubordinate(static_cast<unsigned long>(nHelperID));
    // Sent in every case, whether the helper was created, refreshed or given up.
    GMessenger::AppMessage(GMsg::kUpdateDisplays, nullptr);
}

// ---- Drawing

void GUIGraph2D::XDrawExamineLine(GXDrawingContext* pContext)
{
    const double x = m_ExaminePoint.x;
    // With x outside the axis the marks are left out along with the line. The ends are sorted so
    // that a reversed axis passes the test.
    if (!GUtils::IsBetween(std::min(m_fBaseMin, m_fBaseMax), x, std::max(m_fBaseMin, m_fBaseMax)))
        return;
    const SColor black = GXColor::GetStandardColor(EColor(46));
    GXStPen pen(pContext, black, 0.0, kTickStyleSolid, black, kFillStyleOutline);
    pen.OSMoveTo(XConvertDataToLogicalPoint(SRealPoint{x, m_fLeftMin}, false));
    pen.OSLineTo(XConvertDataToLogicalPoint(SRealPoint{x, m_fLeftMax}, false));
    auto mark = [&](const SRealPoint& data, bool bRight)
    {
        const SRealPoint c = XConvertDataToLogicalPoint(data, bRight);
        // A value without a finite place on the page gets no mark, and the remaining traces are
        // still drawn.
        if (std::isfinite(c.x) && std::isfinite(c.y))
            pen.OSOval(GRealRect(c.x - kExamineMarkRadius, c.y - kExamineMarkRadius, c.x + kExamineMarkRadius,
                                 c.y + kExamineMarkRadius));
    };
    const std::vector<uint64_t> vModels = GetTraceFunctionModelIDs();
    const std::vector<SStdIDPair> vPairs = GetTraceColumnIDPairs(true);
    // The same choice as in CalculateExamineData: with interpolation on, any function model among
    // the traces takes the place of the columns.
    if (!vPairs.empty() && (vModels.empty() || !m_bShowInterpolate))
    {
        for (const SStdIDPair& pair : vPairs)
        {
            const GColumn* pBase = ColumnOf(pair.m_nOldID);
            if (pBase == nullptr)
                continue;
            SRealPoint point;
            long nIndex = -1;
            if (m_bShowInterpolate)
            {
                // An interpolated value is computed afresh at x, while the nearest point comes
                // from the stored readings. A trace for which nothing was stored therefore has no
                // mark.
                if (!GetValidInterpolatedPoint(static_cast<unsigned long>(pair.m_nNewID), x, &point))
                    continue;
            }
            else if (!GetStoredExamineDataPoint(pair, &point, &nIndex))
                continue;
            if (!pBase->HasValidValueCells())
            {
                if (nIndex == -1)
                    continue;
                // A base column without values is plotted by row number, counted from 1, so index
                // 4 is marked at 5. An interpolated reading has no index and was skipped above.
                point.x = double(nIndex + 1);
            }
            mark(point, m_bPlotDoubleYAxis && IsRightYAxisTraceID(static_cast<unsigned long>(pair.m_nNewID)));
        }
    }
    if (m_bShowInterpolate)
    {
        for (uint64_t nID : vModels)
        {
            const GFunctionModel* pModel = ModelOf(nID);
            Check(pModel != nullptr, "XDrawExamineLine", __LINE__);
            if (pModel != nullptr)
                mark(SRealPoint{x, pModel->CalculateValue(x)}, false);
        }
    }
}

// Draws a tangent for each trace that has a slope at the examined x, and records the slopes of
// function models for GetLastTangentValue.
void GUIGraph2D::XDrawTangent(GXDrawingContext* pContext)
{
    const double x = m_ExaminePoint.x;
    double fWidth = 3 * OnePoint(pContext);
    if (const GPreferences* pPrefs = GetAppPrefs(); pPrefs != nullptr && pPrefs->m_bThickGraphLines)
        fWidth *= 2;
    const SColor black = GXColor::GetStandardColor(EColor(46));
    GXStPen pen(pContext, black, fWidth, kTickStyleSolid, black, kFillStyleOutline);
    // Slopes are dropped on every drawing, so a model that has left the graph or has no tangent at
    // this x does not keep an old value.
    m_LastTangentValues.clear();
    auto draw = [&](double fSlope, const SRealPoint& point, bool bRight)
    {
        SRealPoint a;
        SRealPoint b;
        GetTangentLine(fSlope, point, &a, &b, bRight);
        pen.OSMoveTo(a);
        pen.OSLineTo(b);
    };
    const std::vector<uint64_t> vModels = GetTraceFunctionModelIDs();
    const std::vector<SStdIDPair> vPairs = GetTraceColumnIDPairs(true);
    GDataWorld* pWorld = DataWorld();
    if (!vPairs.empty() && (vModels.empty() || !m_bShowInterpolate) && pWorld != nullptr)
    {
        for (const SStdIDPair& pair : vPairs)
        {
            if (ColumnOf(pair.m_nOldID) == nullptr)
                continue;
            const auto nTrace = static_cast<unsigned long>(pair.m_nNewID);
            SRealPoint point;
            uint64_t nRow = 0;
            if (!pWorld->GetClosestDataPoint(&pair, x, &point, &nRow, GetStoredTime(), true))
                continue;
            // The NaN matters: with fewer than two valid points GetValidTangentValueFromIndex
            // judges this incoming value.
            double fSlope = kNaN;
            // With interpolation the slope is that of the segment around x; without it, that at
            // the nearest data row found above. Either call replaces point, so the line passes
            // through the place the slope belongs to.
            const bool bFound =
                m_bShowInterpolate
                    ? GetValidTangentValueFromPoint(nTrace, x, &fSlope, &point)
                    : GetValidTangentValueFromIndex(nTrace, long(nRow), &fSlope, &point, GetStoredTime());
            if (bFound)
                draw(fSlope, point, m_bPlotDoubleYAxis && IsRightYAxisTraceID(nTrace));
        }
    }
    if (m_bShowInterpolate)
    {
        for (uint64_t nID : vModels)
        {
            const GFunctionModel* pModel = ModelOf(nID);
            double fSlope = kNaN;
            if (pModel == nullptr || !pModel->CalculateTangent(x, OnePoint(pContext), &fSlope))
                continue;
            draw(fSlope, SRealPoint{x, pModel->CalculateValue(x)}, false);
            m_LastTangentValues[static_cast<unsigned long>(nID)] = fSlope;
        }
    }
}

// Builds the readout from two independent parts, the mouse position and the size of the selection.
// The result is empty when neither applies.
cppstring GUIGraph2D::XComputeMousePositionAndDeltaText(GXDrawingContext* pContext)
{
    const GColumn* pBase = ColumnOf(m_nBaseColumnID);
    const std::vector<uint64_t> vTraces = GetTraceColumnIDs(false);
    const GColumn* pFirst = vTraces.empty() ? nullptr : ColumnOf(vTraces.front());
    auto formatOf = [](const GColumn* pColumn)
    {
        SColumnUserDisplayFormat format;
        if (pColumn != nullptr)
            format = pColumn->GetColumnUserDisplayFormat();
        else
        {
            format.m_eDataType = kColumnDataTypeNumbers;
            format.m_sTimeOfDayFormat = Text(L"IDSX_TIME_OF_DAY_FORMAT_TIME");
            format.m_eGeoRole = kGeoRoleNone;
            format.m_eTimeUnit = ETimeUnit(1);
            format.m_nStartTime = 0;
        }
        // Automatic formatting is switched off because the style and number of places are set
        // explicitly below.
        format.m_bAutomatic = false;
        return format;
    };
    SColumnUserDisplayFormat xFormat = formatOf(pBase);
    SColumnUserDisplayFormat yFormat = formatOf(pFirst);
    const SRealPoint mouse = MouseToData(m_MousePosition);
    const GRealRect data = GetAreaRect(kGXE_Graph2DDataArea);
    const double p = OnePoint(pContext);
    // The places follow from how much data one device point covers: a range of 10 across 500
    // points is 0.02 per point, which gives 2 places. An area without length gives 0 and avoids
    // the division.
    auto placesAcross = [&](double fRange, double fLength)
    { return fLength > 0 ? PlacesFor(std::fabs(fRange) / (fLength / p)) : 0; };
    // The style and places for one direction; bCap: ten places and more are shown as nine.
    auto setStyle = [](SColumnUserDisplayFormat* pFormat, int32_t nPlaces, bool bCap)
    {
        pFormat->m_eFloatStyle = nPlaces >= 5 ? EFloatStyle(2) : EFloatStyle(1);
        pFormat->m_nPrecision = bCap && nPlaces >= 10 ? 9 : nPlaces;
    };
    auto sigFigs = [](SColumnUserDisplayFormat* pFormat, const GColumn* pColumn)
    {
        // This must run after setStyle, which overwrites both fields. The precision can only go
        // down, so a column never adds digits that the screen does not resolve.
        if (!ShowsSignificantFigures(pColumn))
            return;
        pFormat->m_eFloatStyle = EFloatStyle(4);
        pFormat->m_nPrecision = std::min(pColumn->GetPrecision(), pFormat->m_nPrecision);
    };
    setStyle(&xFormat, placesAcross(m_fBaseMax - m_fBaseMin, data.Width()), true);
    sigFigs(&xFormat, pBase);
    setStyle(&yFormat, placesAcross(m_fLeftMax - m_fLeftMin, data.Height()), true);
    // With several traces the lowest precision wins: 3 places and columns with 4 and 2 significant
    // figures end at 2.
    for (uint64_t nID : vTraces)
        sigFigs(&yFormat, ColumnOf(nID));

    cppstring sPosition;
    if (data.IsInside(m_MousePosition))
    {
        SColumnUserDisplayFormat x = xFormat;
        // Without a stored time a time-of-day position is shown as a plain number. The change is
        // made to a copy, so the selection's width below still uses the column's own type.
        if (GetStoredTime() == 0 && x.m_eDataType != kColumnDataTypeNumbers && pBase != nullptr &&
            pBase->IsTimeOfDayDataType())
            x.m_eDataType = kColumnDataTypeNumbers;
        cppstring sX;
        cppstring sY;
        GColumn::SGenerateFormattedTextForValue(mouse.x, &sX, x);
        GColumn::SGenerateFormattedTextForValue(mouse.y, &sY, yFormat);
        sPosition = Text(L"IDSX_MOUSE_POSITION");
        GTextUtils::StringReplace(&sPosition, Text(L"IDSX_Y_SUB"), sY);
        GTextUtils::StringReplace(&sPosition, Text(L"IDSX_X_SUB"), sX);
    }

    cppstring sDelta;
    if (m_bHasSelection && m_bShowMouseDelta)
    {
        SColumnUserDisplayFormat dxFormat = xFormat;
        SColumnUserDisplayFormat dyFormat = yFormat;
        // The places are set again without the limit, so twelve places stay twelve here where the
        // position shows nine. This also undoes the significant figures, which are therefore
        // applied once more below.
        setStyle(&dxFormat, placesAcross(m_fBaseMax - m_fBaseMin, data.Width()), false);
        setStyle(&dyFormat, placesAcross(m_fLeftMax - m_fLeftMin, data.Height()), false);
        cppstring sXName = Text(L"IDSX_DEFAULT_X_NAME");
        if (pBase != nullptr)
        {
            sigFigs(&dxFormat, pBase);
            if (const cppstring s = OneLetterName(pBase); !s.empty())
                sXName = s;
        }
        cppstring sCommon;
        bool bSame = true;
        cppstring sCandidate;
        bool bFirst = true;
        for (uint64_t nID : vTraces)
        {
            const GColumn* pColumn = ColumnOf(nID);
            sigFigs(&dyFormat, pColumn);
            if (const cppstring s = OneLetterName(pColumn); !s.empty())
                sCandidate = s;
            if (bFirst)
                sCommon = sCandidate;
            else if (sCandidate != sCommon)
                bSame = false;
            bFirst = false;
        }
        const cppstring sYName = bSame && sCommon.size() == 1 ? sCommon : Text(L"IDSX_DEFAULT_Y_NAME");
        sDelta = Text(L"IDSX_DELTA");
        GTextUtils::StringReplace(&sDelta, Text(L"IDSX_DELTA_SUB"), cppstring(1, wchar_t(0x0394)));
        cppstring sDX;
        cppstring sDY;
        GColumn::SGenerateFormattedTextForDelta(m_SelectionRect.left, m_SelectionRect.right, &sDX, dxFormat);
        GColumn::SGenerateFormattedTextForDelta(m_SelectionRect.top, m_SelectionRect.bottom, &sDY, dyFormat);
        GTextUtils::StringReplace(&sDelta, Text(L"IDSX_X_SUB"), sDX);
        GTextUtils::StringReplace(&sDelta, Text(L"IDSX_X_NAME_SUB"), sXName);
        GTextUtils::StringReplace(&sDelta, Text(L"IDSX_Y_SUB"), sDY);
        GTextUtils::StringReplace(&sDelta, Text(L"IDSX_Y_NAME_SUB"), sYName);
    }
    if (sPosition.empty() && sDelta.empty())
        return cppstring();
    cppstring sText = Text(L"IDSX_MOUSE_POSITION_AND_DELTA");
    // Either part may be empty; its placeholder is then replaced by nothing.
    GTextUtils::StringReplace(&sText, Text(L"IDSX_MOUSE_POSITION_AND_DELTA_POS_SUB"), sPosition);
    GTextUtils::StringReplace(&sText, Text(L"IDSX_MOUSE_POSITION_AND_DELTA_DELTA_SUB"), sDelta);
    return sText;
}

// Draws the readout clipped to its own area. An empty text leaves before the width is compared, so
// the last width is kept.
void GUIGraph2D::XDrawMousePositionAndDelta(GXDrawingContext* pContext)
{
    if (!m_bShowMousePosition)
        return;
    const GRealRect area = GetAreaRect(kGXE_Graph2DMousePosition);
    GXStClip clip(pContext, area, true);
    const cppstring sText = XComputeMousePositionAndDeltaText(pContext);
    if (sText.empty())
        return;
    GFontSpec font = GetFontSpec(pContext);
    if (const GPreferences* pPrefs = GetAppPrefs())
        pPrefs->ResizeFontFromAppPrefs(&font, false);
    GXStTextPen pen(pContext, &font);
    const double fWidth = pen.OSGetDrawAtPointExtent(sText).x;
    // A new width has the x axis title's area redrawn. The width is stored first, so drawing the
    // same text again finds it equal and asks for no further redraw.
    if (fWidth != m_fMousePositionTextWidth)
    {
        m_fMousePositionTextWidth = fWidth;
        m_bStateChanged = true;
        XInvalidateArea(kGXE_Graph2DXAxisTitle);
    }
    pen.OSDrawInRectNoWrap(sText, area, area);
}

// Draws the live values as point protectors in the style and color of their columns, all at the
// one shared base value.
void GUIGraph2D::XDrawLiveEWEValues(GXDrawingContext* pContext)
{
    // The first entry holds the live base value; each later one a live value and, as y, its column.
    if (m_vLiveEWEPoints.size() < 2)
        return;
    const double x = m_vLiveEWEPoints.front().x;
    for (std::size_t i = 1; i < m_vLiveEWEPoints.size(); ++i)
    {
        // The column ID travels as a double, which holds whole numbers exactly up to 2 to the
        // power of 53. An ID that leads to no column is reported and skipped, and the later
        // entries are still drawn.
        GColumn* pColumn = ColumnOf(static_cast<uint64_t>(m_vLiveEWEPoints[i].y));
        Check(pColumn != nullptr, "XDrawLiveEWEValues", __LINE__);
        if (pColumn == nullptr)
            continue;
        const bool bRight =
            m_bPlotDoubleYAxis && IsRightYAxisTraceID(static_cast<unsigned long>(pColumn->GetID()));
        GXDrawing::XDrawPointProtector(
            pContext, XConvertDataToLogicalPoint(SRealPoint{x, m_vLiveEWEPoints[i].x}, bRight),
            pColumn->m_ePPStyle, pColumn->m_Color, XCalculatePointProtectorSize(pContext, pColumn), 0);
    }
}
