/*
 * Makes random target curves for the columns on the current page's graphs and scores a measured
 * run against them. OnGraphMatch finds a base column and the graphs drawn over it, works out the
 * number of points, empties or creates the target data set, and fills it: first the base column,
 * then the measured traces, then the calculated ones. The set's m_bGraphMatch flag lets the next
 * run find and reuse it. GetGraphMatchRMSEString is called apart from this, and pairs target and
 * measured columns by name with units, not by any stored link. SumSquaredErrors does its
 * arithmetic over cells read in place, or over a list of points when the cells will not serve.
 */
#include "Graphs/GGraphMatch.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Formula/GCalcColumnSource.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
// The line number is handed in by the caller. Code that cannot go on without the condition tests
// it again after the call instead of relying on this to stop it.
void Assert(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, cppstring());
}

double Tunable(const wchar_t* pKey, double fDefault)
{
    return QBXResourceStrings::GetRealFromStringsFile(pKey, fDefault);
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Null when the ID leads to something other than a 2D graph; OnGraphMatch uses that to drop IDs
// whose graphs are gone.
GUIGraph2D* Graph(uint64_t nID)
{
    return dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(nID));
}

GColumn* Column(uint64_t nID)
{
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
}

// Takes null and answers false, so the result of Column can be passed without a check.
bool IsLatestRunColumn(const GColumn* pColumn)
{
    const auto* pSet = pColumn != nullptr ? dynamic_cast<const GDataSet*>(pColumn->GetParent()) : nullptr;
    return pSet != nullptr && pSet->m_bLatest;
}

// Unlike IsLatestRunColumn this reads the column at once, so null must be ruled out first.
bool IsTimeColumn(const GColumn* pColumn)
{
    return pColumn->m_sMatchTag == GColumn::k_sIdentifierTime;
}

bool Contains(const std::vector<uint64_t>& vIDs, uint64_t nID)
{
    return std::find(vIDs.begin(), vIDs.end(), nID) != vIDs.end();
}

// Searched from the back, so the last flagged set wins if there are several.
GDataSet* FindTargetDataSet(const GDataWorld& world)
{
    const std::list<GStdObject*>& lChildren = world.GetChildPtrList();
    for (auto it = lChildren.rbegin(); it != lChildren.rend(); ++it)
    {
        auto* pSet = dynamic_cast<GDataSet*>(*it);
        if (pSet != nullptr && pSet->m_bGraphMatch)
            return pSet;
    }
    return nullptr;
}

// The number of target points: one per sample interval across the base range, no more than a collection
// would take.
unsigned long PointCount(double fMin, double fMax, double fDeltaT, const GCollectionRecord* pRecord)
{
    // A run without a sample at time zero is allowed one point more. With 20 samples, a base range
    // of 10 and an interval of 0.5, the grid gives (10 + 0.5) / 0.5 = 21 points: all 21 are kept
    // without the zero sample, 20 with it.
    const double fLimit =
        static_cast<double>(pRecord->m_nNumSamples) + (pRecord->m_bSampleAtTimeZero ? 0.0 : 1.0);
    // Written as a negation so that a NaN interval fails too. The 0 returned leads to target
    // columns without values, and a count above 0 tells GenerateGraphMatchColumn that the interval
    // it divides by is positive.
    if (!(fDeltaT > 0.0) || !std::isfinite(fMin) || !std::isfinite(fMax))
        return 0;
    const double fGrid = std::trunc((std::fabs(fMax - fMin) + fDeltaT) / fDeltaT);
    return static_cast<unsigned long>(std::min(fGrid, fLimit));
}

// A new, empty target column named as the column it imitates.
GColumn* NewTargetColumn(GDataSet* pSet, GColumn* pFrom, int32_t nLine)
{
    GColumn* pColumn = pSet->AddNewColumn();
    Assert(pColumn != nullptr, "OnGraphMatch", nLine);
    if (pColumn == nullptr)
        return nullptr;
    // The name and units must match the source's: GetGraphMatchRMSEString finds the measured
    // column and the target's time column by them.
    pColumn->SetName(pFrom->GetName(), true);
    pColumn->SetShortName(pFrom->GetShortName());
    pColumn->SetUnits(pFrom->GetUnits());
    pColumn->DeleteCells(0, GColumn::kEndOfColumn);
    return pColumn;
}

void SetPrecisionTunable(GColumn* pColumn, const wchar_t* pKey, double fDefault)
{
    pColumn->SetPrecision(static_cast<int32_t>(std::trunc(Tunable(pKey, fDefault))));
}

// The rows of a score, measured and target, in row order, by their place. A list from the trace queries
// holds any pair of columns; the cells serve where each row read holds valid numbers in both columns, as
// the list then holds those rows one for one with the same values.
class SPointRows
{
public:
    // Keeps a reference, so the vector must outlive this object and stay unchanged.
    explicit SPointRows(const std::vector<SRealPoint>& vPoints) : m_vPoints(vPoints) {}
    std::size_t Size() const { return m_vPoints.size(); }
    double X(std::size_t i) const { return m_vPoints[i].x; }
    double Y(std::size_t i) const { return m_vPoints[i].y; }
    bool IsPoint(std::size_t /*i*/) const { return true; }
    // Each row of the list is a point already, so a sum over this kind of target never fails.
    std::size_t CheckRows(std::size_t /*nFirst*/, std::size_t nEnd) const { return nEnd; }
    std::size_t LowerBound(std::size_t nFirst, double x) const
    {
        const auto it =
            std::lower_bound(m_vPoints.begin() + static_cast<std::ptrdiff_t>(nFirst), m_vPoints.end(), x,
                             [](const SRealPoint& p, double f) { return p.x < f; });
        return static_cast<std::size_t>(it - m_vPoints.begin());
    }

private:
    const std::vector<SRealPoint>& m_vPoints;
};

// Two number columns read from their cells: a measured row counts when both cells hold valid numbers; as
// a target every row read must, and a row that does not means the list must be built after all.
class SCellRows
{
public:
    // Holds bare pointers into both columns' cells, so neither column may gain or lose cells while
    // this object is in use. Rows past the end of the shorter column are ignored.
    SCellRows(const GColumn& x, const GColumn& y)
        : m_pX(x.GetCellVector().data()), m_pY(y.GetCellVector().data()),
          m_nRows(std::min(x.GetCellVector().size(), y.GetCellVector().size()))
    {
    }
    std::size_t Size() const { return m_nRows; }
    double X(std::size_t i) const { return m_pX[i].m_fValue; }
    double Y(std::size_t i) const { return m_pY[i].m_fValue; }
    bool IsPoint(std::size_t i) const { return m_pX[i].IsValidNumber() && m_pY[i].IsValidNumber(); }
    // The end of the rows checked: nEnd when every row from the first to it holds two valid numbers,
    // else the first.
    std::size_t CheckRows(std::size_t nFirst, std::size_t nEnd) const
    {
        return AllPoints(nFirst, nEnd) ? nEnd : nFirst;
    }
    bool AllPoints(std::size_t nFirst, std::size_t nEnd) const
    {
        for (std::size_t i = nFirst; i < nEnd; ++i)
        {
            if (!IsPoint(i))
                return false;
        }
        return true;
    }
    // Reads the values without looking at their validity and needs them in rising order, so the
    // rows must have been checked before.
    std::size_t LowerBound(std::size_t nFirst, double x) const
    {
        const GCell* p = std::lower_bound(m_pX + nFirst, m_pX + m_nRows, x,
                                          [](const GCell& cell, double f) { return cell.m_fValue < f; });
        return static_cast<std::size_t>(p - m_pX);
    }

private:
    const GCell* m_pX;
    const GCell* m_pY;
    std::size_t m_nRows;
};

// The squared errors of the measured points against the target's line, and their number; false when the
// target cannot give its points as asked. Measured times mostly rise: the first target time not below a
// measured time then lies at or after the one found for the time before, mostly a step or two on, and a
// short merge finds it (a binary search of the rest beyond a few steps). A time below the one before is
// searched for anew, so the target found is always the first with a time not below the measured one.
template <class TMeasured, class TTarget>
bool SumSquaredErrors(const TMeasured& measured, const TTarget& target, double* pfSum, uint64_t* pnCount)
{
    constexpr int kMergeSteps = 8;
    constexpr std::size_t kCheckAhead = 64;
    const std::size_t nRows = measured.Size();
    const std::size_t nEnd = target.Size();
    // The target's rows before this one are known to be points. The rows the merge reads are checked a
    // block at a time, once it reaches them; a search checks every row first.
    std::size_t nChecked = 0;
    // CheckRows gives back its end on success and its start on failure. A failed check therefore
    // leaves nChecked below nUpTo, and the answer is false.
    auto checkUpTo = [&](std::size_t nUpTo)
    {
        if (nUpTo > nChecked)
            nChecked = target.CheckRows(nChecked, nUpTo);
        return nChecked >= nUpTo;
    };
    std::size_t nAt = 0;
    // Below any time, so the first measured point takes the merge from row 0 and not the search.
    double fPrevious = -std::numeric_limits<double>::infinity();
    double fSum = 0.0;
    uint64_t nCount = 0;
    for (std::size_t i = 0; i < nRows; ++i)
    {
        if (!measured.IsPoint(i))
            continue;
        const double x = measured.X(i);
        const double y = measured.Y(i);
        if (x < fPrevious)
        {
            if (!checkUpTo(nEnd))
                return false;
            nAt = target.LowerBound(0, x);
        }
        else
        {
            int nSteps = 0;
            // The steps are counted in the last condition, so at most 8 rows are passed here. If
            // the target time is still too small after that, the search below takes over from nAt,
            // since earlier rows are known to be too small.
            while (nAt != nEnd && target.X(nAt) < x && nSteps++ < kMergeSteps)
                ++nAt;
            if (nAt != nEnd && target.X(nAt) < x)
            {
                if (!checkUpTo(nEnd))
                    return false;
                nAt = target.LowerBound(nAt, x);
            }
        }
        fPrevious = x;
        // The merge may have read rows not yet checked. They are checked here, before a value of
        // theirs enters the sum: with 64 rows checked and nAt moved on to 66, rows 64 up to 130
        // are looked at now.
        if (nAt >= nChecked && !checkUpTo(std::min(nAt + kCheckAhead, nEnd)))
            return false;
        // The measured time lies after the last target time. Nothing is extrapolated, and the
        // point is left out of the count as well.
        if (nAt == nEnd)
            continue;
        const double fX = target.X(nAt);
        const double fY = target.Y(nAt);
        double fError = 0.0;
        // Times that agree need no line, which also lets the very first target row be scored
        // though it has no row before it.
        if (std::fabs(fX - x) < GUtils::kRealMin)
            fError = y - fY;
        else if (nAt != 0)
        {
            const double fX0 = target.X(nAt - 1);
            const double fY0 = target.Y(nAt - 1);
            // The row before is strictly below x and this one is not, so the divisor is above 0.
            // With target points (1, 2) and (2, 4) and a measured point (1.25, 3), the line gives
            // 2 + 2 * 0.25 / 1 = 2.5, the error is 0.5 and 0.25 is added to the sum.
            fError = y - (fY0 + (fY - fY0) * (x - fX0) / (fX - fX0));
        }
        else
            continue;
        fSum += fError * fError;
        ++nCount;
    }
    *pfSum = fSum;
    *pnCount = nCount;
    return true;
}

// The measured rows as the score takes them: a column of texts plots its rows and goes the general way.
template <class TTarget>
bool SumSquaredErrors(const GDataWorld& world, const GColumn& time, const GColumn& measured,
                      const TTarget& target, double* pfSum, uint64_t* pnCount)
{
    if (time.IsTextColumn() || measured.IsTextColumn())
    {
        const std::vector<SRealPoint> vPoints = world.GetValidPoints(time.GetID(), measured.GetID());
        return SumSquaredErrors(SPointRows(vPoints), target, pfSum, pnCount);
    }
    return SumSquaredErrors(SCellRows(time, measured), target, pfSum, pnCount);
}
} // namespace

// s_Random, when set, replaces std::rand for every draw made here, so a fixed sequence gives the
// same curves again.
int GGraphMatch::Random()
{
    return s_Random ? s_Random() : std::rand();
}

// Empty without a document or with no shape switched on. Callers must test for that, because a
// shape is picked with a remainder by the size of this list.
std::vector<EGraphMatchType> GGraphMatch::GetAllowedShapes()
{
    std::vector<EGraphMatchType> vShapes;
    const GDocument* pDocument = GApplicationServices::Get().GetDocument();
    if (pDocument == nullptr)
        return vShapes;
    if (pDocument->m_bGraphMatchUseConstant)
        vShapes.push_back(kGraphMatchTypeConstant);
    if (pDocument->m_bGraphMatchUseLinear)
        vShapes.push_back(kGraphMatchTypeLinear);
    if (pDocument->m_bGraphMatchUseQuadratic)
        vShapes.push_back(kGraphMatchTypeQuadratic);
    return vShapes;
}

void GGraphMatch::OnGraphMatch()
{
    GApplicationServices& services = GApplicationServices::Get();
    GPage* pPage = services.GetCurrentPage();
    if (pPage == nullptr)
        return;
    // The selected graphs are tried first. Only if none of them offers a base column is the whole
    // page searched, and vCandidates then holds all its graphs for the steps that follow.
    std::vector<uint64_t> vCandidates = pPage->GetAllSelectedGraphs(true);
    GColumn* pBase = FindGraphMatchBaseColumn(vCandidates);
    if (pBase == nullptr)
    {
        vCandidates = pPage->GetAllGraphs();
        pBase = FindGraphMatchBaseColumn(vCandidates);
        if (pBase == nullptr)
            return;
    }
    // Sections need a shape; the settings dialog checks this only while the command is shown.
    if (GetAllowedShapes().empty())
    {
        GUtils::MessageBox(Text(L"IDSX_MUST_CHECK_A_GRAPH_MATCH_GRAPH_TYPE"));
        return;
    }
    double fMin = 0.0;
    double fMax = 0.0;
    std::vector<uint64_t> vMatchGraphs = FilterGraphsWithBaseColumn(vCandidates, pBase, &fMin, &fMax);
    Assert(!vMatchGraphs.empty(), __func__, 45);

    ZIDIBrain* pManager = DevUZABrain(false);
    const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(true) : nullptr;
    if (pRecord == nullptr)
        return;
    // The interval is brought into the record's time unit, as it is divided into a range read off
    // a graph's base axis.
    const double fDeltaT = GTimeUtils::ConvertSecondsToTime(pRecord->m_fDeltaT, pRecord->m_eTimeUnit);
    const bool bZero = pRecord->m_bSampleAtTimeZero;
    unsigned long nPoints = PointCount(fMin, fMax, fDeltaT, pRecord);
    if (nPoints >= Tunable(L"IDSX_GRAPH_MATCH_POINTS_FOR_LONG_CALCULATION", 5000.0) &&
        !GUtils::YesNo(Text(L"IDSX_GRAPH_MATCH_LONG_CALCULATION_WARNING")))
        return;

    // Recorded after the shape test and the long calculation question, so leaving there changes
    // nothing, and before DestroyAllChildren, the first change to the data.
    services.RecordComboUndo(Text(L"IDSX_GENERATE_GRAPH_MATCH"), true, false);
    GDataWorld* pWorld = services.GetDataWorld();
    Assert(pWorld != nullptr, __func__, 78);
    if (pWorld == nullptr)
        return;

    GDataSet* pTargetSet = FindTargetDataSet(*pWorld);
    if (pTargetSet != nullptr)
    {
        // The set itself is kept and only its columns go, so repeated runs do not pile up target
        // sets.
        pTargetSet->DestroyAllChildren();
        std::vector<uint64_t> vPageIDs;
        GMessenger::AppMessage(GMsg::kDeleteEmptyAutoCreated, &vPageIDs);
        // Several deleted graphs may name the same page, which is to be arranged once.
        for (const uint64_t nPageID : GUtils::GetUniqueIDs(vPageIDs))
        {
            if (auto* pArranged = dynamic_cast<GPage*>(GStdObject::GetStdObjectPtr(nPageID)))
                pArranged->AutoArrange();
        }
        // Graphs may have gone with the message above. Their IDs must leave the list before it is
        // filtered again, and the range and point count are then taken afresh from the graphs that
        // remain.
        std::erase_if(vCandidates, [](uint64_t nID) { return Graph(nID) == nullptr; });
        vMatchGraphs = FilterGraphsWithBaseColumn(vCandidates, pBase, &fMin, &fMax);
        nPoints = PointCount(fMin, fMax, fDeltaT, pRecord);
    }

    // Taken after the old target columns are destroyed, so that their IDs cannot be among the
    // traces.
    const std::vector<uint64_t> vTraces = FindTraceIDsFromGraphs(vMatchGraphs);
    std::vector<uint64_t> vColumns = vTraces;
    vColumns.push_back(pBase->GetID());
    // Widens the match to candidates that plot any two of these columns against each other, even
    // if their base is not pBase. The graphs already in vMatchGraphs stay.
    FindUsableGraphMatchGraphsFromColumns(vColumns, vCandidates, &vMatchGraphs);

    if (pTargetSet == nullptr)
    {
        pTargetSet = pWorld->AddNewDataSet(Text(L"IDSX_GRAPH_MATCH_DATASET"));
        Assert(pTargetSet != nullptr, __func__, 133);
        if (pTargetSet == nullptr)
            return;
    }
    // Set on a new set and a reused one alike; FindTargetDataSet knows the set by this flag alone.
    pTargetSet->m_bGraphMatch = true;

    std::vector<uint64_t> vNewIDs;
    GColumn* pBaseTarget = NewTargetColumn(pTargetSet, pBase, 139);
    if (pBaseTarget == nullptr)
        return;
    vNewIDs.push_back(pBaseTarget->GetID());
    double fIgnoredMin = Tunable(L"IDSX_GRAPH_MATCH_DEFAULT_AXIS_MIN", 0.5);
    double fIgnoredMax = Tunable(L"IDSX_GRAPH_MATCH_DEFAULT_AXIS_MAX", 2.5);
    // Called for the appending only, in case the base column is also a trace on some graph. The
    // range it finds is dropped, because the base target follows the range of the graphs' base
    // axis, fMin to fMax.
    FindTraceMinAndMaxValuesAndAppend(&fIgnoredMin, &fIgnoredMax, pBase, pBaseTarget, vMatchGraphs);
    GenerateGraphMatchColumn(pBase, pBaseTarget, fMax, fMin, fDeltaT, nPoints, bZero);
    SetPrecisionTunable(pBaseTarget, L"IDSX_GRAPH_MATCH_BASE_PRECISION", 2.0);

    for (const uint64_t nTraceID : vTraces)
    {
        GColumn* pMeasured = Column(nTraceID);
        Assert(pMeasured != nullptr, __func__, 161);
        // Calculated columns wait for the second loop. Their equations need the target set to hold
        // the columns they are worked out from, and this loop makes those.
        if (pMeasured == nullptr || pMeasured->IsCalculatedColumn())
            continue;
        GColumn* pTarget = NewTargetColumn(pTargetSet, pMeasured, 166);
        if (pTarget == nullptr)
            continue;
        vNewIDs.push_back(pTarget->GetID());
        double fLow = Tunable(L"IDSX_GRAPH_MATCH_DEFAULT_AXIS_MIN", 0.5);
        double fHigh = Tunable(L"IDSX_GRAPH_MATCH_DEFAULT_AXIS_MAX", 2.5);
        FindTraceMinAndMaxValuesAndAppend(&fLow, &fHigh, pMeasured, pTarget, vMatchGraphs);
        // The limits are put in order here, so the range inside GenerateGraphMatchColumn is never
        // negative.
        GenerateGraphMatchColumn(pMeasured, pTarget, std::max(fLow, fHigh), std::min(fLow, fHigh), fDeltaT,
                                 nPoints, bZero);
        SetPrecisionTunable(pTarget, L"IDSX_GRAPH_MATCH_TRACE_PRECISION", 3.0);
        SColumnDataChange change;
        change.m_nColumnID = pTarget->GetID();
        // An empty column reports row 0, as 0 - 1 would not be a row.
        change.m_nLastRow = pTarget->GetNumCells() > 0 ? pTarget->GetNumCells() - 1 : 0;
        pTarget->Broadcast(GMsg::kColumnRangeChanged, &change);
    }

    for (const uint64_t nTraceID : vTraces)
    {
        GColumn* pMeasured = Column(nTraceID);
        Assert(pMeasured != nullptr, __func__, 210);
        if (pMeasured == nullptr || !pMeasured->IsCalculatedColumn())
            continue;
        const auto* pSource = dynamic_cast<const GCalcColumnSource*>(pMeasured->GetDataSourcePtr());
        const cppstring sEquation = pSource != nullptr ? pSource->GetEquation() : cppstring();
        GColumn* pTarget = pTargetSet->AddNewCalcColumn(pMeasured->GetName(), pMeasured->GetShortName(),
                                                        pMeasured->GetUnits(), sEquation);
        if (pTarget == nullptr)
            continue;
        vNewIDs.push_back(pTarget->GetID());
        // The traces are appended here because FindTraceMinAndMaxValuesAndAppend is not called for
        // calculated targets: their values come from the equation and need no range. A column may
        // sit on both Y axes, so both are tested.
        for (const uint64_t nGraphID : vMatchGraphs)
        {
            GUIGraph2D* pGraph = Graph(nGraphID);
            if (pGraph == nullptr)
                continue;
            const auto nMeasured = static_cast<unsigned long>(nTraceID);
            const auto nTarget = static_cast<unsigned long>(pTarget->GetID());
            if (pGraph->IsLeftYAxisTraceID(nMeasured))
                pGraph->AppendTraceID(nTarget, 0);
            if (pGraph->IsRightYAxisTraceID(nMeasured))
                pGraph->AppendRightYAxisTraceID(nTarget);
        }
        SetPrecisionTunable(pTarget, L"IDSX_GRAPH_MATCH_TRACE_PRECISION", 3.0);
    }

    // Sent once, when all columns exist and are on their graphs, and not column by column.
    GMessenger::AppMessage(GMsg::kNewDataObjectsAdded, &vNewIDs);
    GMessenger::AppMessage(GMsg::kCheckHeldObjectIDs, nullptr);
    if (GPage* pCurrent = services.GetCurrentPage())
        pCurrent->Refresh();
}

// A time column ends the search at once. Otherwise the last base column of the latest run is
// returned, so graphs over a distance and then a force column give the force column. Null when no
// Cartesian graph has a base from that run.
GColumn* GGraphMatch::FindGraphMatchBaseColumn(const std::vector<uint64_t>& vGraphIDs)
{
    GColumn* pRemembered = nullptr;
    for (const uint64_t nGraphID : vGraphIDs)
    {
        GUIGraph2D* pGraph = Graph(nGraphID);
        Assert(pGraph != nullptr, __func__, 250);
        if (pGraph == nullptr || pGraph->m_eStdType != kStdObjectTypePageGraphCartesian)
            continue;
        for (const uint64_t nBaseID : pGraph->GetBaseIDs())
        {
            GColumn* pColumn = Column(nBaseID);
            if (!IsLatestRunColumn(pColumn))
                continue;
            if (IsTimeColumn(pColumn))
                return pColumn;
            pRemembered = pColumn;
        }
    }
    return pRemembered;
}

// Graphs are compared by the name and units of their base, not by column ID. The range is that of
// the last graph that matches: with bases of 0 to 10 and then 0 to 5 the caller gets 0 and 5. With
// no match both outputs keep the values they came in with.
std::vector<uint64_t> GGraphMatch::FilterGraphsWithBaseColumn(const std::vector<uint64_t>& vGraphIDs,
                                                              GColumn* pBase, double* pfMin, double* pfMax)
{
    Assert(pfMin != nullptr && pfMax != nullptr, __func__, 287);
    std::vector<uint64_t> vResult;
    if (pBase == nullptr || pfMin == nullptr || pfMax == nullptr)
        return vResult;
    const cppstring sBaseName = pBase->GetNameWithUnits();
    for (const uint64_t nGraphID : vGraphIDs)
    {
        GUIGraph2D* pGraph = Graph(nGraphID);
        Assert(pGraph != nullptr, __func__, 293);
        if (pGraph == nullptr || pGraph->m_eStdType != kStdObjectTypePageGraphCartesian ||
            pGraph->GetBaseNameWithUnits() != sBaseName)
            continue;
        vResult.push_back(nGraphID);
        *pfMin = pGraph->GetBaseMin();
        *pfMax = pGraph->GetBaseMax();
    }
    return vResult;
}

// Each ID appears once, in the order first met. OnGraphMatch creates the target columns in this
// same order within each of its two loops.
std::vector<uint64_t> GGraphMatch::FindTraceIDsFromGraphs(const std::vector<uint64_t>& vGraphIDs)
{
    std::vector<uint64_t> vResult;
    auto add = [&vResult](uint64_t nID)
    {
        if (!Contains(vResult, nID))
            vResult.push_back(nID);
    };
    for (const uint64_t nGraphID : vGraphIDs)
    {
        GUIGraph2D* pGraph = Graph(nGraphID);
        Assert(pGraph != nullptr, __func__, 313);
        if (pGraph == nullptr)
            continue;
        for (const uint64_t nTraceID : pGraph->GetTraceColumnIDs(false))
        {
            GColumn* pColumn = Column(nTraceID);
            if (!IsLatestRunColumn(pColumn))
                continue;
            add(nTraceID);
            const auto* pSource = dynamic_cast<const GCalcColumnSource*>(pColumn->GetDataSourcePtr());
            if (pSource == nullptr)
                continue;
            // A calculated trace brings its direct inputs along even if no graph shows them, since
            // its target is calculated from their targets. The inputs of those inputs are not
            // followed. The graph's base is left out, as OnGraphMatch makes the base target
            // itself.
            for (const uint64_t nInputID : pSource->GetInputIDs())
            {
                if (!pGraph->IsBaseID(static_cast<unsigned long>(nInputID)))
                    add(nInputID);
            }
        }
    }
    return vResult;
}

// Tries every ordered pair, one column as base and the other as trace, since a graph may have them
// either way round. It only adds to pMatchGraphs, and never an ID already there.
void GGraphMatch::FindUsableGraphMatchGraphsFromColumns(const std::vector<uint64_t>& vColumnIDs,
                                                        const std::vector<uint64_t>& vCandidates,
                                                        std::vector<uint64_t>* pMatchGraphs)
{
    Assert(pMatchGraphs != nullptr, __func__, 464);
    if (pMatchGraphs == nullptr)
        return;
    for (std::size_t a = 0; a < vColumnIDs.size(); ++a)
    {
        for (std::size_t b = 0; b < vColumnIDs.size(); ++b)
        {
            if (a == b)
                continue;
            for (const uint64_t nGraphID : vCandidates)
            {
                GUIGraph2D* pGraph = Graph(nGraphID);
                if (pGraph != nullptr && pGraph->IsBaseID(static_cast<unsigned long>(vColumnIDs[a])) &&
                    pGraph->IsTraceID(static_cast<unsigned long>(vColumnIDs[b])) &&
                    !Contains(*pMatchGraphs, nGraphID))
                    pMatchGraphs->push_back(nGraphID);
            }
        }
    }
}

// Runs over all graphs of the page twice, and the last range taken wins. The first pass goes by
// name and units, so a column of another run can supply a range. The second goes by the source's
// own ID and overrides it, and also puts the target on the graphs to be matched. If no graph shows
// the source, the defaults passed in stand.
void GGraphMatch::FindTraceMinAndMaxValuesAndAppend(double* pfMin, double* pfMax, GColumn* pSource,
                                                    GColumn* pTarget,
                                                    const std::vector<uint64_t>& vMatchGraphs)
{
    Assert(pfMin != nullptr && pfMax != nullptr, __func__, 376);
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    if (pfMin == nullptr || pfMax == nullptr || pPage == nullptr || pSource == nullptr || pTarget == nullptr)
        return;
    const std::vector<uint64_t> vGraphs = pPage->GetAllGraphs();
    const cppstring sName = pSource->GetNameWithUnits();
    auto take = [&](double fMin, double fMax)
    {
        *pfMin = fMin;
        *pfMax = fMax;
    };
    for (const uint64_t nGraphID : vGraphs)
    {
        GUIGraph2D* pGraph = Graph(nGraphID);
        Assert(pGraph != nullptr, __func__, 385);
        if (pGraph == nullptr)
            continue;
        for (const uint64_t nTraceID : pGraph->GetTraceColumnIDs(false))
        {
            GColumn* pTrace = Column(nTraceID);
            Assert(pTrace != nullptr, __func__, 391);
            if (pTrace == nullptr || pTrace->GetNameWithUnits() != sName)
                continue;
            const auto nID = static_cast<unsigned long>(nTraceID);
            if (pGraph->IsRightYAxisTraceID(nID))
                take(pGraph->m_fRightMin, pGraph->m_fRightMax);
            if (pGraph->IsLeftYAxisTraceID(nID))
                take(pGraph->m_fLeftMin, pGraph->m_fLeftMax);
        }
        if (pGraph->GetBaseNameWithUnits() == sName)
            take(pGraph->GetBaseMin(), pGraph->GetBaseMax());
    }
    const auto nSourceID = static_cast<unsigned long>(pSource->GetID());
    const auto nTargetID = static_cast<unsigned long>(pTarget->GetID());
    for (const uint64_t nGraphID : vGraphs)
    {
        GUIGraph2D* pGraph = Graph(nGraphID);
        Assert(pGraph != nullptr, __func__, 421);
        if (pGraph == nullptr || !pGraph->IsTraceID(nSourceID))
            continue;
        const bool bLeft = pGraph->IsLeftYAxisTraceID(nSourceID);
        const bool bRight = pGraph->IsRightYAxisTraceID(nSourceID);
        if (Contains(vMatchGraphs, nGraphID))
        {
            if (bLeft)
                pGraph->AppendTraceID(nTargetID, 0);
            if (bRight)
                pGraph->AppendRightYAxisTraceID(nTargetID);
        }
        if (bLeft)
            take(pGraph->m_fLeftMin, pGraph->m_fLeftMax);
        // Taken after the left axis, so a column on both, left 0 to 5 and right 0 to 10, ends with
        // 0 to 10.
        if (bRight)
            take(pGraph->m_fRightMin, pGraph->m_fRightMax);
    }
}

// A time source gets an even grid. Any other gets a curve built from sections, each flat, straight
// or parabolic, with level and slope handed on from one section to the next. fUpper and fLower are
// the axis limits, and the upper comes first.
void GGraphMatch::GenerateGraphMatchColumn(GColumn* pSource, GColumn* pTarget, double fUpper, double fLower,
                                           double fDeltaT, unsigned long nPoints, bool bSampleAtTimeZero)
{
    if (pSource == nullptr || pTarget == nullptr)
        return;
    ZIDIBrain* pManager = DevUZABrain(false);
    const ZIDISensor* pSensor =
        pManager != nullptr ? pManager->GetSensorForColumnID(pSource->GetID()) : nullptr;
    const bool bGate = pSensor != nullptr && pSensor->m_SensorRecord.ProbeType == kProbeTypePhotogate;
    const std::vector<EGraphMatchType> vShapes = GetAllowedShapes();
    Assert(!vShapes.empty(), __func__, 527);
    GApplicationServices& services = GApplicationServices::Get();
    if (vShapes.empty() || services.GetDocument() == nullptr)
        return;
    const uint64_t nSections = services.GetDocument()->m_nGraphMatchNumSections;
    const uint64_t n = nPoints;

    std::vector<double> vValues;
    if (IsTimeColumn(pSource))
    {
        vValues.reserve(n);
        // From 0 with an interval of 0.5 the values are 0, 0.5, 1 with a sample at time zero, and
        // 0.5, 1, 1.5 without one.
        for (uint64_t i = 0; i < n; ++i)
            vValues.push_back(fLower + static_cast<double>(i) * fDeltaT +
                              (bSampleAtTimeZero ? 0.0 : fDeltaT));
    }
    else if (n > 0)
    {
        const double b = Tunable(L"IDSX_GRAPH_MATCH_TOP_AND_BOTTOM_BOUNDS", 0.1);
        const double R = fUpper - fLower;
        const double fBandLow = fLower + b * R;
        const double fBandHigh = fLower + (1.0 - b) * R;
        const double f = Tunable(L"IDSX_GRAPH_MATCH_MINIMUM_TRACE_DIFFERENCE", 0.1);
        auto draw = [] { return static_cast<double>(Random()) / kRandomDivisor; };
        // Keeps a margin of b of the range free at both ends. On an axis from 0 to 10 with b at
        // 0.1 a draw of 0.5 gives 0.5 * 0.8 * 10 + 1 + 0 = 5, and a draw of 0 gives 1.
        auto drawLevel = [&] { return draw() * (1.0 - 2.0 * b) * R + b * R + fLower; };

        const double y0 = drawLevel();
        vValues.reserve(n);
        if (!bGate)
            vValues.push_back(y0);

        // Section lengths in points, until they cover the run.
        std::vector<uint64_t> vLengths;
        uint64_t nTotal = 0;
        // A section count of 0 stands for sections of random length. The limits are in units of
        // time and are divided by the interval: a draw of 0.5 between 1 and 3 gives 2, which is 4
        // points at an interval of 0.5.
        if (nSections == 0)
        {
            const double fMinLength = Tunable(L"IDSX_GRAPH_MATCH_MINIMUM_SECTION_LENGTH", 1.0);
            const double fMaxLength = Tunable(L"IDSX_GRAPH_MATCH_MAXIMUM_SECTION_LENGTH", 3.0);
            while (nTotal < n)
            {
                const double fLength =
                    std::trunc((draw() * (fMaxLength - fMinLength) + fMinLength) / fDeltaT);
                // At least one point, or the loop would never end when the interval is longer than
                // a section. The cap at n keeps the value within what the cast can hold.
                const uint64_t nLength =
                    fLength >= 1.0 ? static_cast<uint64_t>(std::min(fLength, static_cast<double>(n))) : 1;
                vLengths.push_back(nLength);
                nTotal += nLength;
            }
        }
        else
        {
            // m is the mean length and c carries what truncation left over. For 10 points in 4
            // sections m is 2.5, and without variation the lengths come out as 2, 3, 2, 3.
            const double m = static_cast<double>(n) / static_cast<double>(nSections);
            const double v = Tunable(L"IDSX_GRAPH_MATCH_SECTION_VARIATION", 0.2);
            double c = 0.0;
            while (nTotal < n)
            {
                // The variation is up to half of v either way, so 5 points for v at 0.2 and m at
                // 50. The last section asked for gets none, so the lengths add up to n; if
                // rounding leaves them short, the loop adds another section.
                const double d = vLengths.size() == nSections - 1 ? 0.0 : (draw() * v - v / 2.0) * m;
                c += m + d;
                const double fLength = std::max(0.0, std::trunc(c));
                // Taking d back out makes the next section pay for this one's variation. With m at
                // 2.5 and d at 0.5 the length is 3 and c becomes -0.5; the next section without
                // variation gets 2, and the two together are 5 again.
                c -= d + fLength;
                vLengths.push_back(static_cast<uint64_t>(fLength));
                nTotal += static_cast<uint64_t>(fLength);
            }
        }

        double y = y0;
        // Slope at the start of the coming section, in units per point and not per unit of time. k
        // below is the change of that slope per point, and t the level a section aims for.
        double a = 0.0;
        double k = 0.0;
        double t = y0;
        bool bPreviousFlat = false;
        // The starting level y0 counts as the first point.
        uint64_t nCount = 1;
        auto drawTarget = [&]
        {
            // Draws again until the target differs visibly from the present level. f must stay
            // below (1 - 2b) / 2, which is 0.4 for a b of 0.1, or a level in mid-band may have no
            // target far enough away and the loop would not end.
            while (std::fabs(y - t) < f * R)
                t = drawLevel();
        };
        // Solves t = y + a * L + k * L * L / 2 for k, the parabola that leaves with slope a and
        // arrives at t. From 0 to 8 over 4 points with slope 0 this is 2 * 8 / 16 = 1.
        auto curvature = [&](double fLength) { return 2.0 * ((t - y) - fLength * a) / (fLength * fLength); };
        for (const uint64_t nLength : vLengths)
        {
            if (nCount >= n)
                break;
            // An empty section (a fixed section count finer than the points) changes nothing.
            if (nLength == 0)
                continue;
            const auto L = static_cast<double>(nLength);
            EGraphMatchType eShape = vShapes[static_cast<std::size_t>(Random()) % vShapes.size()];
            // Two flat sections in a row would look like one, so another shape is drawn. With flat
            // as the only shape this is not possible, and the next branch jumps to a new level
            // instead.
            while (eShape == kGraphMatchTypeConstant && vShapes.size() > 1 && bPreviousFlat)
                eShape = vShapes[static_cast<std::size_t>(Random()) % vShapes.size()];
            const bool bFlat = eShape == kGraphMatchTypeConstant;
            if (eShape == kGraphMatchTypeConstant)
            {
                a = 0.0;
                k = 0.0;
                if (vShapes.size() == 1 && bPreviousFlat)
                    y = drawLevel();
            }
            else if (eShape == kGraphMatchTypeLinear)
            {
                drawTarget();
                a = (t - y) / L;
                k = 0.0;
            }
            else
            {
                drawTarget();
                k = curvature(L);
                const double yv = y - a * a / (2.0 * k);
                // Place and level of the parabola's turning point. From 0 to 8 over 4 points with
                // slope -2, k is 2, x is 1 and yv is -1. A k of 0 gives infinities or NaN here;
                // the range tests below then fail and the section stays a straight line.
                const double x = -a / k;
                if (yv < fBandLow && 0.0 <= x && x <= L)
                {
                    // The curve would turn beyond the lower band limit within this section. A new
                    // starting slope lets it turn just at the limit instead, at the price of a
                    // corner where the sections meet. A NaN means no such slope exists, and the
                    // old one is kept.
                    const double fSlope = FindBFromPointsAndVertexYValue(y, L, t, fLower + (b - 0.001) * R);
                    if (std::isfinite(fSlope))
                    {
                        a = fSlope;
                        k = curvature(L);
                    }
                }
                if (yv > fBandHigh && 0.0 <= -a / k && -a / k <= L)
                {
                    const double fSlope = FindBFromPointsAndVertexYValue(y, L, t, fLower + (1.001 - b) * R);
                    if (std::isfinite(fSlope))
                    {
                        a = fSlope;
                        k = curvature(L);
                    }
                }
            }
            if (bGate)
            {
                // For a photogate a section is a 1, a 0 and then NaN. The two entries too many are
                // cut off after the loop, so a section of 5 points leaves 1, 0, NaN, NaN, NaN, and
                // one of a single point leaves 1.
                vValues.push_back(1.0);
                vValues.push_back(0.0);
            }
            // The gain from point j - 1 to j is a + k * j - k / 2, so starting half a k low and
            // adding k each time follows the parabola exactly. With a at 0 and k at 1 the steps
            // are 0.5, 1.5, 2.5 and 3.5, together the 8 that curvature was solved for.
            double fStep = a - k / 2.0;
            uint64_t nAppended = 0;
            bool bLast = false;
            for (uint64_t j = 1; j <= nLength; ++j)
            {
                fStep += k;
                y += fStep;
                vValues.push_back(bGate ? std::numeric_limits<double>::quiet_NaN() : y);
                ++nAppended;
                // The lengths may run past the end of the run, as y0 has already used one point.
                // With 8 of 10 points done the section stops after two more.
                if (nCount + j >= n)
                {
                    bLast = true;
                    break;
                }
            }
            nCount += nAppended;
            if (bGate)
                vValues.resize(vValues.size() >= 2 ? vValues.size() - 2 : 0);
            // The last step is the slope half a point before the end, and half a k more gives the
            // slope at the end. After steps up to 3.5 with k at 1 it is 4, and the next parabola
            // starts with it.
            a = fStep + k / 2.0;
            bPreviousFlat = bFlat;
            if (bLast)
                break;
        }
    }
    // Every value, however many the user confirmed.
    if (!vValues.empty())
        pTarget->AddValueCellVector(vValues, 0, vValues.size() - 1);
}

// Finds the starting slope of a parabola that goes from fY0 to fY1 over fLength and turns at the
// level fVertex. Eliminating the curvature leaves q * b * b + L * b + (fY0 - fY1) = 0 for the
// slope b. For 0 to 8 over 4 with the turn at -1, q is 4 and the roots are 1 and -2. NaN tells the
// caller that there is no answer.
double GGraphMatch::FindBFromPointsAndVertexYValue(double fY0, double fLength, double fY1, double fVertex)
{
    const double L = fLength;
    // Both cases would make q or the curvature a division by 0.
    if (fVertex == fY0 || L == 0.0)
        return std::numeric_limits<double>::quiet_NaN();
    const double q = -L * L / (4.0 * (fVertex - fY0));
    const double fRadicand = L * L - 4.0 * q * (fY0 - fY1);
    // Below 0 when the turning level lies too far between the two ends: from 0 to 8 over 4 with a
    // turn at 4 the radicand is 16 - 32 = -16. The negated test catches NaN as well.
    if (!(fRadicand >= 0.0))
        return std::numeric_limits<double>::quiet_NaN();
    const double s = std::sqrt(fRadicand);
    double fSlope = (s - L) / (2.0 * q);
    const double k = 2.0 * ((fY1 - fY0) - fSlope * L) / (L * L);
    // A straight line (k of 0) has no extreme at all: the other root is the parabola.
    const double x = -fSlope / k;
    // Both roots touch the turning level, but only one may do so inside the section. In the
    // example the slope 1 has its turn at x = -2, so the other root, -2, is taken, which turns at
    // x = 1.
    if (!(x >= 0.0 && x <= L))
        fSlope = (-L - s) / (2.0 * q);
    return fSlope;
}

// Whatever is missing on the way, a column, its time or a point to score, the answer is the same
// text with the value and units left empty, so the caller need not tell the cases apart.
cppstring GGraphMatch::GetGraphMatchRMSEString(GColumn* pTarget)
{
    const cppstring sValueSub = Text(L"IDSX_GRAPH_MATCH_RMSE_VALUE_SUB");
    const cppstring sUnitsSub = Text(L"IDSX_GRAPH_MATCH_RMSE_UNITS_SUB");
    const cppstring sTemplate = Text(L"IDSX_GRAPH_MATCH_RMSE");
    const cppstring sDefault = GTextUtils::StringReplace(
        GTextUtils::StringReplace(sTemplate, sValueSub, cppstring()), sUnitsSub, cppstring());
    const GDataWorld* pWorld = GApplicationServices::Get().GetDataWorld();
    Assert(pWorld != nullptr, __func__, 746);
    if (pWorld == nullptr || pTarget == nullptr)
        return sDefault;

    const cppstring sName = pTarget->GetNameWithUnits();
    GColumn* pMeasured = nullptr;
    for (GStdObject* pChild : pWorld->GetChildPtrList())
    {
        auto* pSet = dynamic_cast<GDataSet*>(pChild);
        if (pSet == nullptr || !pSet->m_bLatest)
            continue;
        for (GStdObject* pObject : pSet->GetChildPtrList())
        {
            auto* pColumn = dynamic_cast<GColumn*>(pObject);
            // No break here: if several columns of the latest run bear the name, the last one is
            // scored.
            if (pColumn != nullptr && pColumn->GetNameWithUnits() == sName)
                pMeasured = pColumn;
        }
    }
    if (pMeasured == nullptr || !pMeasured->HasValidValueCells())
        return sDefault;

    GColumn* pMeasuredTime = nullptr;
    for (GStdObject* pObject : pMeasured->GetParent()->GetChildPtrList())
    {
        auto* pColumn = dynamic_cast<GColumn*>(pObject);
        if (pColumn != nullptr && IsTimeColumn(pColumn))
        {
            pMeasuredTime = pColumn;
            break;
        }
    }
    GColumn* pTargetTime = nullptr;
    if (pMeasuredTime != nullptr && pTarget->GetParent() != nullptr)
    {
        // The target's time column is looked for by the measured one's name and units, as
        // NewTargetColumn copied them.
        const cppstring sTimeName = pMeasuredTime->GetNameWithUnits();
        for (GStdObject* pObject : pTarget->GetParent()->GetChildPtrList())
        {
            auto* pColumn = dynamic_cast<GColumn*>(pObject);
            if (pColumn != nullptr && pColumn->GetNameWithUnits() == sTimeName)
            {
                pTargetTime = pColumn;
                break;
            }
        }
    }
    if (pMeasuredTime == nullptr || pTargetTime == nullptr)
        return sDefault;

    // The legend scores every time it draws, over a million points: the cells are read where they lie,
    // the target's standing for its point list while every row read holds two numbers; the list is built
    // only for a target with other rows.
    SCellRows cells(*pTargetTime, *pTarget);
    double fSum = 0.0;
    uint64_t nCount = 0;
    // False means that a target row was not a pair of numbers. The sum and count are written only
    // on success, so they are still 0 for the second attempt.
    if (!SumSquaredErrors(*pWorld, *pMeasuredTime, *pMeasured, cells, &fSum, &nCount))
    {
        // Storage kept from call to call (main thread only), instead of fresh pages each time.
        static std::vector<SRealPoint> vTarget;
        vTarget.clear();
        pWorld->TraceGetValidPoints(pTargetTime->GetID(), pTarget->GetID(), 0, &vTarget, nullptr, 0);
        SPointRows list(vTarget);
        // The result is not needed: a list of points never fails its row check.
        SumSquaredErrors(*pWorld, *pMeasuredTime, *pMeasured, list, &fSum, &nCount);
    }
    // No measured point within the target's times: nothing to score.
    if (nCount == 0)
        return sDefault;
    // The root of the mean square, over the scored points only. Errors of 3 and 4 give a sum of 25
    // over 2 points and 3.536 at 3 places.
    const double fRMSE = std::sqrt(fSum / static_cast<double>(nCount));
    const auto nPlaces = static_cast<int32_t>(std::trunc(Tunable(L"IDSX_GRAPH_MATCH_RMSE_PRECISION", 3.0)));
    cppstring sText = GTextUtils::StringReplace(
        sTemplate, sValueSub, GTextUtils::RealToCPPString(fRMSE, nPlaces, kFloatStyleFixed, false));
    return GTextUtils::StringReplace(sText, sUnitsSub, pMeasured->GetUnits());
}
