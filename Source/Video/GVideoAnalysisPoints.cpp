/*
 * Keeps the analysis's points as scaled values in data columns and works out their page positions
 * from origin, scale and rotation angle when needed. The fill methods gather matching rows into
 * m_vPointLists, a shared result that each fill replaces, and selecting, re-expressing and time
 * shifting read it straight afterwards. When the origin, scale or angle changes, the points must
 * be re-expressed while the members still hold the old values. Times work alike: a column holds
 * movie time plus the total offset, so a change of offset shifts the cells first and is stored
 * last.
 */
#include "Video/GVideoAnalysis.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Graphs/GUIGraph.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"
#include "Video/GUIQuickTime.h"
#include "Video/VAPointSeriesLinkage.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* kSource = "Source/GVideoAnalysis";

void Announce(GColumn* pColumn, GMsg::EMessage eMessage)
{
    if (pColumn != nullptr)
        pColumn->Broadcast(eMessage, pColumn);
}

// A missing column and a cell without a valid value both give NaN, so callers can test the number
// alone.
double CellValue(const GColumn* pColumn, uint64_t nRow)
{
    double f = std::numeric_limits<double>::quiet_NaN();
    if (pColumn == nullptr || !pColumn->GetValidCellValue(nRow, &f, true))
        return std::numeric_limits<double>::quiet_NaN();
    return f;
}
} // namespace

// ---- Coordinates

SRealPoint GVideoAnalysis::ConvertVAPointPageToMovie(const SRealPoint& origin, double fPixelDistance,
                                                     double fActualDistance, double fAngle,
                                                     const SRealPoint& pagePoint) const
{
    // Without an owner there is no content offset to take away, and the point comes back
    // unchanged.
    if (m_pOwner == nullptr)
        return pagePoint;
    const SRealPoint offset = m_pOwner->GetContentOffset();
    const SRealPoint c{pagePoint.x - offset.x, pagePoint.y - offset.y};
    SRealPoint v{0, 0};
    // With no pixel distance every point lands on the origin, which avoids a division by zero.
    if (fPixelDistance > 0)
    {
        // Page y grows downward and scaled y upward, hence the swapped terms. With origin (100,
        // 200), pixel distance 50 and actual distance 2, the content point (150, 175) gives f =
        // 0.04 and v = (2, 1).
        const double f = fActualDistance / fPixelDistance;
        v = SRealPoint{f * (c.x - origin.x), f * (origin.y - c.y)};
    }
    // At a quarter turn (2, 1) becomes (-1, 2). The flip comes after the rotation here, so the way
    // back must undo it first.
    SRealPoint scaled = RotatePoint(v, fAngle);
    if (GetFlipYAxis())
        scaled.y = -scaled.y;
    return scaled;
}

// The exact reverse of ConvertVAPointPageToMovie: undo the flip, turn by the negative angle, then
// scale by the inverse factor. The two must be changed together, because ReExpressAllPoints sends
// each point through both.
SRealPoint GVideoAnalysis::ConvertVAPointMovieToPage(const SRealPoint& origin, double fPixelDistance,
                                                     double fActualDistance, double fAngle,
                                                     const SRealPoint& scaledPoint) const
{
    SRealPoint s = scaledPoint;
    if (GetFlipYAxis())
        s.y = -s.y;
    SRealPoint u{0, 0};
    if (fActualDistance > 0)
    {
        const double f = fPixelDistance / fActualDistance;
        // Continuing the numbers above, (-1, 2) at a quarter turn goes back to (2, 1), and f = 25
        // makes it (50, 25), which is the content point (150, 175).
        u = SRealPoint{f * (s.x * std::cos(fAngle) + s.y * std::sin(fAngle)),
                       f * (-s.x * std::sin(fAngle) + s.y * std::cos(fAngle))};
    }
    const SRealPoint offset = m_pOwner != nullptr ? m_pOwner->GetContentOffset() : SRealPoint{0, 0};
    return SRealPoint{origin.x + u.x + offset.x, origin.y - u.y + offset.y};
}

SRealPoint GVideoAnalysis::ConvertLogicalPointToScaledPoint(const SRealPoint& pagePoint) const
{
    return ConvertVAPointPageToMovie(m_Origin, m_fPixelDistance, m_fActualDistance, m_fRotationAngle, pagePoint);
}

SRealPoint GVideoAnalysis::ConvertVAPointToPagePoint(const SRealPoint& scaledPoint) const
{
    return ConvertVAPointMovieToPage(m_Origin, m_fPixelDistance, m_fActualDistance, m_fRotationAngle, scaledPoint);
}

// A positive angle turns counterclockwise where y grows upward, as it does in scaled coordinates.
SRealPoint GVideoAnalysis::RotatePoint(const SRealPoint& point, double fAngle)
{
    const double c = std::cos(fAngle);
    const double s = std::sin(fAngle);
    return SRealPoint{point.x * c - point.y * s, point.x * s + point.y * c};
}

double GVideoAnalysis::CalculateDistanceBetweenPoints(const SRealPoint& a, const SRealPoint& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Sets the scale alone and leaves the stored points as they are. ReScaleAllVAPoints reads the old
// scale from these members, so it has to run before this.
void GVideoAnalysis::SetUpVAPageToDistanceScale(const SRealPoint& start, const SRealPoint& end, double fActualDistance)
{
    SRealPoint e = end;
    if (start.x == end.x && start.y == end.y)
    {
        // A bar of no length would divide by zero: one page unit for one unit.
        e.x += 1.0;
        // Start and end both at (10, 10) with a distance of 5 become an end at (11, 10), with
        // actual and pixel distance both 1.
        fActualDistance = 1.0;
    }
    m_ScaleStart = start;
    m_ScaleEnd = e;
    m_fActualDistance = fActualDistance;
    m_fPixelDistance = CalculateDistanceBetweenPoints(start, e);
    m_ScaleDragStart = m_ScaleStart;
    m_ScaleDragEnd = m_ScaleEnd;
}

// Each point goes to the page by the present members and back by the new values, so it stays on
// the same spot of the picture while its cells change. Doubling the actual distance alone turns a
// value of 3 into 6. The new values are not stored here.
void GVideoAnalysis::ReExpressAllPoints(const SRealPoint& newOrigin, double fNewPixelDistance,
                                        double fNewActualDistance, double fNewAngle)
{
    const double fDuration = m_pOwner != nullptr ? m_pOwner->GetMovieTimeDurationSeconds() : 0.0;
    // Covers the whole movie and all series; for a picture the times play no part.
    FillVAPointsForFrameForPointSeries(m_vPointSeries, 0.0, fDuration, kAllSeries);
    for (const VAPointList& list : m_vPointLists)
    {
        GColumn* pX = Column(list.m_nXColumnID);
        GColumn* pY = Column(list.m_nYColumnID);
        if (pX == nullptr || pY == nullptr)
            continue;
        for (uint64_t nRow : list.m_vRows)
        {
            // Both cells are read before either is written, since under a rotation each new
            // coordinate depends on both old ones.
            const SRealPoint page = ConvertVAPointToPagePoint(SRealPoint{CellValue(pX, nRow), CellValue(pY, nRow)});
            const SRealPoint scaled =
                ConvertVAPointPageToMovie(newOrigin, fNewPixelDistance, fNewActualDistance, fNewAngle, page);
            pX->SetCellValue(nRow, scaled.x);
            pY->SetCellValue(nRow, scaled.y);
        }
        // Announced once per column after all its rows. Listeners must not run a fill, as that
        // would clear the list being walked.
        Announce(pX, GMsg::kColumnCellsChanged);
        Announce(pY, GMsg::kColumnCellsChanged);
    }
}

void GVideoAnalysis::ReScaleAllVAPoints(double fNewPixelDistance, double fNewActualDistance)
{
    for (const VAPointSeries& s : m_vPointSeries)
    {
        for (GColumn* pColumn : {Column(s.m_nXColumnID), Column(s.m_nYColumnID)})
        {
            if (pColumn == nullptr)
                continue;
            pColumn->m_nPrecision = 4;
            pColumn->m_bPrecisionIsDecimal = false;
        }
    }
    m_bPixelUnits = false;
    // The present origin and angle are passed on, so the scale is the only thing that changes.
    ReExpressAllPoints(m_Origin, fNewPixelDistance, fNewActualDistance, m_fRotationAngle);
}

// The old origin is taken from m_Origin, so the caller must store the new one after this call. At
// 2 units per 50 page units and no angle, an origin moved 50 to the right lowers each x by 2.
void GVideoAnalysis::AdjustVAOrigin(const SRealPoint& /*oldOrigin*/, const SRealPoint& newOrigin)
{
    ReExpressAllPoints(newOrigin, m_fPixelDistance, m_fActualDistance, m_fRotationAngle);
}

void GVideoAnalysis::AdjustVARotation(double fNewAngle)
{
    ReExpressAllPoints(m_Origin, m_fPixelDistance, m_fActualDistance, fNewAngle);
}

void GVideoAnalysis::AdjustVAColumnScaleUnits()
{
    for (const VAPointSeries& s : m_vPointSeries)
    {
        GColumn* pX = Column(s.m_nXColumnID);
        GColumn* pY = Column(s.m_nYColumnID);
        // A missing column is reported, yet the loop below still gives its partner the units.
        GUtils::AssertPreamble(pX != nullptr, kSource, "AdjustVAColumnScaleUnits", 1665, L"");
        GUtils::AssertPreamble(pY != nullptr, kSource, "AdjustVAColumnScaleUnits", 1666, L"");
        for (GColumn* pColumn : {pX, pY})
        {
            if (pColumn == nullptr)
                continue;
            pColumn->SetUnits(m_sScaleUnits);
            Announce(pColumn, GMsg::kColumnOptionsChanged);
        }
    }
    // Linkages come last, when their input columns already have the new units.
    for (VAPointSeriesLinkage* pLinkage : m_vLinkages)
    {
        // A linkage that lost an input has nothing to update.
        if (pLinkage->IsValid())
            pLinkage->UpdateOrCreateResultSeries();
    }
}

void GVideoAnalysis::InitVAOriginAndOldRectSize()
{
    // The starting scale makes one screen pixel one unit.
    m_ScaleStart = SRealPoint{0, 0};
    m_ScaleEnd = SRealPoint{kfOneScreenPixel, 0};
    m_fActualDistance = 1.0;
    m_fPixelDistance = kfOneScreenPixel;
    if (m_pOwner != nullptr)
    {
        // An empty rectangle means that none has been recorded yet; then the owner works out the
        // image's place. The origin goes to the image's lower left corner.
        const GRealRect image = m_PreviousContentRect == GRealRect()
                                    ? m_pOwner->GetImageRectInContentPoints(m_pOwner->GetMovieRect())
                                    : m_PreviousContentRect;
        m_Origin = SRealPoint{image.left, image.bottom};
    }
}

void GVideoAnalysis::SynchVAOriginAndScaleToNewRect(const GRealRect& newRect)
{
    // The first call only records the rectangle: old and new are then equal, and nothing moves.
    if (m_PreviousContentRect == GRealRect())
        m_PreviousContentRect = newRect;
    const GRealRect old = m_PreviousContentRect;
    if (newRect == old)
        return;
    // The same rectangle worked out again after an open, alike to the digits a file keeps: moved by the
    // difference in the last bits, the scale's points crept at every open.
    if (GPage::BoundsAsWritten(newRect) == GPage::BoundsAsWritten(old))
    {
        m_PreviousContentRect = newRect;
        return;
    }
    // Each point keeps its relative place. With an old left of 0 and width of 100 and a new left
    // of 10 and width of 200, an x of 25 becomes 10 + 25 * 2 = 60. A side of length 0 is taken as
    // 1 to avoid dividing by zero.
    const double sx = newRect.Width() / (old.Width() == 0 ? 1.0 : old.Width());
    const double sy = newRect.Height() / (old.Height() == 0 ? 1.0 : old.Height());
    for (SRealPoint* p : {&m_ScaleStart, &m_ScaleEnd, &m_Origin})
    {
        p->x = newRect.left + (p->x - old.left) * sx;
        p->y = newRect.top + (p->y - old.top) * sy;
    }
    // Both ends can fall together, for example when the new rectangle has no size, and a scale
    // needs some length.
    if (m_ScaleStart.x == m_ScaleEnd.x && m_ScaleStart.y == m_ScaleEnd.y)
    {
        m_ScaleEnd.x += 1.0;
        m_fActualDistance = 1.0;
    }
    // The pixel distance follows the picture while the actual distance normally stays, so the
    // stored points keep their values and no cell is rewritten.
    m_fPixelDistance = CalculateDistanceBetweenPoints(m_ScaleStart, m_ScaleEnd);
    m_ScaleDragStart = m_ScaleStart;
    m_ScaleDragEnd = m_ScaleEnd;
    m_PreviousContentRect = newRect;
}

// ---- Time

double GVideoAnalysis::TotalOffset() const
{
    // For a frame at 3 s with an offset of 2, the stored time is 5. If that is the first point and
    // defines time zero, its offset is -5, the total is -3 and the frame lands at 0.
    return m_fOffsetTime + (m_bFirstPointDefinesTimeZero ? m_fFirstPointOffset : 0.0);
}

// Shifts the time cells by the difference between the new and the old total, then stores the new
// offsets. If the total goes from 0 to -3, the times 3 and 5 become 0 and 2. Without any points
// only the offsets change.
void GVideoAnalysis::UpdateOffsetTimes(double fNewOffsetTime, double fNewFirstPointOffset)
{
    GUtils::AssertPreamble(m_pOwner != nullptr, kSource, "UpdateOffsetTimes", 2651, L"");
    const double fOld = TotalOffset();
    const double fNew = fNewOffsetTime + (m_bFirstPointDefinesTimeZero ? fNewFirstPointOffset : 0.0);
    const double fDuration = m_pOwner != nullptr ? m_pOwner->GetMovieTimeDurationSeconds() : 0.0;
    // The fill looks for rows by the old total offset, so it must run before the members change.
    FillVAPointsForFrameForPointSeries(m_vPointSeries, 0.0, fDuration, kAllSeries);
    if (!m_vPointLists.empty())
    {
        GColumn* pTime = Column(m_vPointLists.front().m_nBaseColumnID);
        if (pTime != nullptr)
        {
            // Every finite cell moves, not just the rows gathered, so times without a point stay
            // in step. One column is shifted, the one of the first list, which the series are
            // taken to share.
            for (uint64_t i = 0; i < pTime->GetNumCells(); ++i)
            {
                const double f = CellValue(pTime, i);
                if (std::isfinite(f))
                    pTime->SetCellValue(i, f + (fNew - fOld));
            }
            Announce(pTime, GMsg::kColumnCellsChanged);
        }
    }
    m_fOffsetTime = fNewOffsetTime;
    // Stored only while the setting is on, which fixes the order of the steps in
    // SetUseEarliestVAPointAsTimeZero.
    if (m_bFirstPointDefinesTimeZero)
        m_fFirstPointOffset = fNewFirstPointOffset;
}

void GVideoAnalysis::SetUseEarliestVAPointAsTimeZero(bool bOn)
{
    if (bOn == m_bFirstPointDefinesTimeZero)
        return;
    if (bOn)
    {
        // The flag is raised before the update so that the new first point offset counts. The old
        // total is then read with the flag up as well, which needs m_fFirstPointOffset to be 0
        // here, as the other branch leaves it.
        m_fEarliestPointTime = FindEarliestTimeInPointSeriesColumns();
        m_bFirstPointDefinesTimeZero = true;
        UpdateOffsetTimes(m_fOffsetTime, std::isfinite(m_fEarliestPointTime) ? -m_fEarliestPointTime : 0.0);
    }
    else
    {
        // Done while the flag is still up: the update then takes the first point offset out of the
        // cells and stores 0. With the flag lowered first it would find no difference and leave
        // the times shifted.
        UpdateOffsetTimes(m_fOffsetTime, 0.0);
        m_bFirstPointDefinesTimeZero = false;
        m_fEarliestPointTime = std::numeric_limits<double>::quiet_NaN();
    }
}

double GVideoAnalysis::FindEarliestTimeInPointSeriesColumns()
{
    const double fDuration = m_pOwner != nullptr ? m_pOwner->GetMovieTimeDurationSeconds() : 0.0;
    FillVAPointsForFrameForPointSeries(m_vPointSeries, 0.0, fDuration, kAllSeries);
    // The time of the earliest point, not of the time column's first cell: a deleted point leaves its
    // time behind, and the earliest remaining point must become time zero.
    double fEarliest = std::numeric_limits<double>::quiet_NaN();
    for (const VAPointList& list : m_vPointLists)
    {
        const GColumn* pTime = Column(list.m_nBaseColumnID);
        for (uint64_t nRow : list.m_vRows)
        {
            const double f = CellValue(pTime, nRow);
            // The negated test also holds while fEarliest is NaN, so the first finite time is
            // accepted; a plain less-than would never be true. Times 4, 2, 3 give 2, and no points
            // give NaN.
            if (std::isfinite(f) && !(f >= fEarliest))
                fEarliest = f;
        }
    }
    return fEarliest;
}

// Multiplies each time by the quotient: 2 with 30 over 15 becomes 4. The denominator must not be
// 0.
void GVideoAnalysis::RescaleTimeColumns(double fNumerator, double fDenominator)
{
    GColumn* pTime = m_vPointSeries.empty() ? nullptr : Column(m_vPointSeries.front().m_nBaseColumnID);
    if (pTime == nullptr)
        return;
    for (uint64_t i = 0; i < pTime->GetNumCells(); ++i)
    {
        const double f = CellValue(pTime, i);
        if (!std::isnan(f))
            pTime->SetCellValue(i, f * fNumerator / fDenominator);
    }
    Announce(pTime, GMsg::kColumnCellsChanged);
}

// ---- Per-frame queries

void GVideoAnalysis::FillVAPointsForFrameForPointSeries(const std::vector<VAPointSeries>& vSeriesIn, double fStart,
                                                        double fEnd, uint64_t nSeriesIndex)
{
    // The list may be the analysis's own, which verification changes.
    const std::vector<VAPointSeries> vSeries = vSeriesIn;
    // Cleared before the early return, so a query that finds nothing leaves no rows of the
    // previous one.
    m_vPointLists.clear();
    VerifyVAColumns();
    GDataWorld* pWorld = DataWorld();
    if (pWorld == nullptr || vSeries.empty())
        return;
    const double d = TotalOffset();
    const double fRatio = m_pOwner != nullptr ? m_pOwner->GetEffectiveFPSRatio() : 1.0;
    // The range comes in as movie time and is shifted to stored time. The upper end gets a little
    // extra so that rounding does not lose a point on it: 1 to 1.5 with a total offset of 2 and
    // ratio 1 searches 3 to 3.501.
    const double fLow = fStart + d;
    const double fHigh = fEnd + d + 0.001 * fRatio;
    const bool bPicture = m_pOwner != nullptr && m_pOwner->IsVAPictureAnalysis();
    for (uint64_t i = 0; i < vSeries.size(); ++i)
    {
        // The index counts in the list passed in, which need not be m_vPointSeries.
        if (nSeriesIndex != kAllSeries && nSeriesIndex != i)
            continue;
        const VAPointSeries& s = vSeries[i];
        std::vector<uint64_t> vRows;
        if (bPicture)
        {
            const GColumn* pX = Column(s.m_nXColumnID);
            const GColumn* pY = Column(s.m_nYColumnID);
            if (pX == nullptr || pY == nullptr)
                continue;
            // A picture has no times, so all rows with both coordinates count and the range is
            // ignored. The shorter column sets the limit.
            const uint64_t n = std::min(pX->GetNumCells(), pY->GetNumCells());
            for (uint64_t r = 0; r < n; ++r)
            {
                if (pX->IsCellValidValue(r) && pY->IsCellValidValue(r))
                    vRows.push_back(r);
            }
        }
        else
        {
            pWorld->GetValidPointsInRange2Traces(s.m_nBaseColumnID, s.m_nXColumnID, s.m_nYColumnID, fLow, fHigh,
                                                 &vRows);
        }
        // A series without rows gets no entry. An empty m_vPointLists therefore means no points at
        // all, but an entry's position is not its series' index.
        if (!vRows.empty())
            m_vPointLists.push_back(VAPointList{s.m_nBaseColumnID, s.m_nXColumnID, s.m_nYColumnID, vRows});
    }
}

// Here nSeriesIndex counts among the series chosen for drawing.
void GVideoAnalysis::FillVAPointsForFrameForPlottablePointSeries(double fStart, double fEnd, uint64_t nSeriesIndex)
{
    FillVAPointsForFrameForPointSeries(GetPointSeriesForDrawing(), fStart, fEnd, nSeriesIndex);
}

// ---- Editing

void GVideoAnalysis::TryAddVAPoint(const SRealPoint& pagePoint)
{
    GUtils::AssertPreamble(m_pOwner != nullptr, kSource, "TryAddVAPoint", 999, L"");
    if (m_pOwner == nullptr)
        return;
    // These two times bound the shown frame, the span in which an existing point is looked for.
    const double s = m_pOwner->GetFrameDeltaStartTimeSeconds();
    const double t = m_pOwner->GetCurrentTimeInSeconds();
    if (m_nActiveSeries >= m_vPointSeries.size())
        AddVAPointSeries();
    if (t > m_pOwner->GetMovieTimeDurationSeconds())
        return;
    VerifyVADataSets();
    VerifyVAColumns();
    if (m_vPointSeries.empty())
        return;
    // Verification can shorten the list, so the active index is brought back to the last series.
    if (m_nActiveSeries >= m_vPointSeries.size())
        m_nActiveSeries = m_vPointSeries.size() - 1;
    // A copy, because the fill below verifies the columns again and may change the list.
    const VAPointSeries series = m_vPointSeries[m_nActiveSeries];
    const bool bPicture = m_pOwner->IsVAPictureAnalysis();
    const bool bStepper = !bPicture && m_pOwner->HasMoviePlayer();
    auto advance = [&]
    {
        for (int32_t i = 0; i < m_pOwner->m_nFrameAdvanceInterval; ++i)
            m_pOwner->NextFrame();
    };
    // One point per frame is a movie's rule. A picture has one frame and no option of several points
    // per frame, so every click on it is a new point (a gel lane holds many bands).
    if (!bPicture)
    {
        FillVAPointsForFrameForPointSeries(m_vPointSeries, s, t, m_nActiveSeries);
        // The frame already has its point, so the click adds nothing and only moves the movie on.
        if (!m_vPointLists.empty() && !m_bMultiplePointsPerFrame)
        {
            if (Column(series.m_nBaseColumnID) != nullptr && bStepper)
                advance();
            return;
        }
    }
    GApplicationServices& services = GApplicationServices::Get();
    // Recorded before the offsets or any cell change, so that one step covers the whole addition.
    if (services.GetApplicationObject() != nullptr)
        services.RecordComboUndo(QBXResourceStrings::StringValueForKey(L"IDSX_VAMOVIEADDPOINT"), true, false);
    GColumn* pX = Column(series.m_nXColumnID);
    GColumn* pY = Column(series.m_nYColumnID);
    if (pX == nullptr || pY == nullptr)
        return;
    const SRealPoint p = ConvertLogicalPointToScaledPoint(pagePoint);
    if (bPicture)
    {
        // One row number, taken from X, serves both columns and keeps the pair together.
        const uint64_t n = pX->GetNumCells();
        pX->SetCellValue(n, p.x);
        pY->SetCellValue(n, p.y);
    }
    else
    {
        GColumn* pTime = Column(series.m_nBaseColumnID);
        if (pTime == nullptr)
            return;
        // The point belongs to the frame shown, whose start is its time: a movie that played to its end
        // rests past its last frame's start, at a time that is no frame's.
        const double tFrame = m_pOwner->GetShownFrameTimeSeconds();
        // The earliest point time is a stored time (movie time plus offset time), as switching the
        // setting on takes it from the time column; the earliest point then always lands at 0.
        const double fStoredT = tFrame + m_fOffsetTime;
        if (!std::isfinite(fStoredT) || !std::isfinite(fStoredT + m_fFirstPointOffset))
        {
            // No row can hold a time that is no number; nothing is written.
            GUtils::Trace(L"A point at a time that is no number was not added", __FILE__, __func__, __LINE__);
            return;
        }
        // NaN means that no earliest point is known yet. If a first point offset exists already,
        // the earliest time is its negative, so an offset of -5 gives 5; otherwise this point is
        // the earliest.
        if (!std::isfinite(m_fEarliestPointTime))
        {
            m_fEarliestPointTime = m_fFirstPointOffset == 0.0 ? fStoredT : -m_fFirstPointOffset;
            UpdateOffsetTimes(m_fOffsetTime, -m_fEarliestPointTime);
        }
        // An earlier point becomes the new zero. With time zero defined by the first point and no
        // other offset, a first point at 3 is stored as 0. Adding one at 1 changes the offset from
        // -3 to -1, which moves the old point to 2 and puts the new one at 0.
        if (m_fEarliestPointTime > fStoredT)
        {
            UpdateOffsetTimes(m_fOffsetTime, -fStoredT);
            m_fEarliestPointTime = fStoredT;
        }
        // Worked out only now, because the calls above may have changed the total offset.
        const double T = tFrame + TotalOffset();
        // A negative index means that no row has this time; one is then added and looked up again.
        long nRow = m_pOwner->GetCellIndex(static_cast<unsigned long>(pTime->GetID()), T);
        if (nRow < 0)
        {
            pTime->AddValueCell(T);
            nRow = m_pOwner->GetCellIndex(static_cast<unsigned long>(pTime->GetID()), T);
        }
        if (nRow < 0)
            return;
        // The row already holds a full point, so another row with the same time is added to keep
        // it from being overwritten.
        if (m_bMultiplePointsPerFrame && pX->IsCellValidValue(static_cast<uint64_t>(nRow)) &&
            pY->IsCellValidValue(static_cast<uint64_t>(nRow)))
        {
            pTime->AddValueCell(T);
            // The new row is the last one. A search by time could find the occupied row again.
            nRow = static_cast<long>(pTime->GetNumCells()) - 1;
        }
        pX->SetCellValue(static_cast<uint64_t>(nRow), p.x);
        pY->SetCellValue(static_cast<uint64_t>(nRow), p.y);
        // The movie moves on only after the point is written, as T and nRow belong to the frame
        // shown before.
        if (bStepper && !m_bMultiplePointsPerFrame)
            advance();
        GDataWorld* pWorld = DataWorld();
        GUtils::AssertPreamble(pWorld != nullptr, kSource, "TryAddVAPoint", 1166, L"");
        GDataSet* pSet = pWorld != nullptr ? pWorld->GetDataSet(m_vPointSeries.front().m_nDataSetID) : nullptr;
        GUtils::AssertPreamble(pSet != nullptr, kSource, "TryAddVAPoint", 1168, L"");
        // A new time was added at the end, so the rows are put back in time order. That can move
        // rows, and nRow must not be used afterward.
        if (pSet != nullptr)
            pSet->Sort(pTime->GetID(), pSet->GetColumnIDs(false), true);
    }
    // Sent after the sort, so listeners see the rows in their final order.
    Announce(pX, GMsg::kColumnCellsChanged);
    Announce(pY, GMsg::kColumnCellsChanged);
    VAPointsEdited(pX->GetID());
    m_pOwner->Refresh();
}

bool GVideoAnalysis::TryVASelectPoint(const SRealPoint& pagePoint)
{
    GUtils::AssertPreamble(m_pOwner != nullptr, kSource, "TryVASelectPoint", 1689, L"");
    if (m_pOwner == nullptr)
        return false;
    // With trails shown, every point up to the current time can be picked, otherwise just those of
    // the current frame.
    const double fFrom = m_bShowTrails ? 0.0 : m_pOwner->GetFrameDeltaStartTimeSeconds();
    FillVAPointsForFrameForPointSeries(m_vPointSeries, fFrom, m_pOwner->GetCurrentTimeInSeconds(), kAllSeries);
    m_bPointSelected = false;
    for (const VAPointList& list : m_vPointLists)
    {
        const GColumn* pX = Column(list.m_nXColumnID);
        const GColumn* pY = Column(list.m_nYColumnID);
        for (uint64_t nRow : list.m_vRows)
        {
            const SRealPoint at = ConvertVAPointToPagePoint(SRealPoint{CellValue(pX, nRow), CellValue(pY, nRow)});
            // The click must fall in a square around the point. Where squares overlap, the first
            // match in series order wins.
            const GRealRect square(at.x - kfSelectHalfWidth, at.y - kfSelectHalfWidth, at.x + kfSelectHalfWidth,
                                   at.y + kfSelectHalfWidth);
            if (square.IsInside(pagePoint))
            {
                m_bPointSelected = true;
                m_SelectedPoint = VASelectedPoint{list.m_nBaseColumnID, list.m_nXColumnID, list.m_nYColumnID, nRow};
                break;
            }
        }
        if (m_bPointSelected)
            break;
    }
    m_pOwner->Refresh();
    return m_bPointSelected;
}

void GVideoAnalysis::MoveVASelectPoint(const SRealPoint& pagePoint)
{
    GUtils::AssertPreamble(m_pOwner != nullptr, kSource, "MoveVASelectPoint", 1779, L"");
    if (m_pOwner == nullptr)
        return;
    GColumn* pX = Column(m_SelectedPoint.m_nXColumnID);
    GColumn* pY = Column(m_SelectedPoint.m_nYColumnID);
    if (pX == nullptr || pY == nullptr)
        return;
    const SRealPoint p = ConvertLogicalPointToScaledPoint(pagePoint);
    GApplicationServices& services = GApplicationServices::Get();
    // While m_bMoveRecorded is set, further moves add no undo step, so a drag made of many moves
    // takes one.
    if (!m_bMoveRecorded && services.GetApplicationObject() != nullptr)
        services.RecordComboUndo(QBXResourceStrings::StringValueForKey(L"IDSX_VAMOVIEMOVEPOINT"), true,
                                 false);
    // Only the position changes; the row, and with it the point's time, stays.
    pX->SetCellValue(m_SelectedPoint.m_nRow, p.x);
    pY->SetCellValue(m_SelectedPoint.m_nRow, p.y);
    Announce(pX, GMsg::kColumnCellsChanged);
    Announce(pY, GMsg::kColumnCellsChanged);
    m_bMoveRecorded = true;
    VAPointsEdited(pX->GetID());
    GPage* pPage = services.GetCurrentPage();
    if (pPage != nullptr)
    {
        // The ID may belong to no object or to one that is no graph; the cast then gives null and
        // the refresh is skipped.
        if (auto* pGraph = dynamic_cast<GUIGraph*>(pPage->GetChildPtrByID(m_nGraphID)))
            pGraph->Refresh();
    }
    m_pOwner->Refresh();
}

void GVideoAnalysis::NudgeVASelectedPoint(EKeyboardEvent eEvent)
{
    GUtils::AssertPreamble(m_pOwner != nullptr, kSource, "NudgeVASelectedPoint", 1830, L"");
    GColumn* pX = Column(m_SelectedPoint.m_nXColumnID);
    GColumn* pY = Column(m_SelectedPoint.m_nYColumnID);
    if (m_pOwner == nullptr || pX == nullptr || pY == nullptr)
        return;
    // One screen pixel in the columns' units. With pixel distance 50 and actual distance 2 that is
    // 0.04 times kfOneScreenPixel; with no pixel distance the step is 0.
    const double fStep = m_fPixelDistance > 0 ? kfOneScreenPixel * m_fActualDistance / m_fPixelDistance : 0.0;
    double dx = 0;
    double dy = 0;
    switch (eEvent)
    {
    case kKeyLeft:
        dx = -fStep;
        break;
    case kKeyRight:
        dx = fStep;
        break;
    case kKeyUp:
        dy = fStep;
        break;
    case kKeyDown:
        dy = -fStep;
        break;
    default:
        // Other keys leave both steps at 0, so the cells are written back with the values they
        // had.
        break;
    }
    const uint64_t nRow = m_SelectedPoint.m_nRow;
    pX->SetCellValue(nRow, CellValue(pX, nRow) + dx);
    pY->SetCellValue(nRow, CellValue(pY, nRow) + dy);
    Announce(pX, GMsg::kColumnCellsChanged);
    Announce(pY, GMsg::kColumnCellsChanged);
    VAPointsEdited(pX->GetID());
    m_pOwner->Refresh();
}

void GVideoAnalysis::DeleteVASelectedPoint()
{
    if (!m_bPointSelected)
        return;
    GColumn* pX = Column(m_SelectedPoint.m_nXColumnID);
    GColumn* pY = Column(m_SelectedPoint.m_nYColumnID);
    auto* pSet = pX != nullptr ? dynamic_cast<GDataSet*>(pX->GetParent()) : nullptr;
    if (pX != nullptr && pY != nullptr && pSet != nullptr)
    {
        // Just the X and Y cells of the row are named, so the time cell remains.
        pSet->DeleteRowDataAtIndexForColumns(m_SelectedPoint.m_nRow, {pX->GetID(), pY->GetID()}, false, false);
        if (m_bFirstPointDefinesTimeZero)
        {
            // Brings the times back to those without a first point offset and then finds the
            // earliest again. Points at 0 and 2 with an offset of -3 go back to 3 and 5; if the
            // first was deleted, the new offset is -5 and the remaining point lands at 0.
            UpdateOffsetTimes(m_fOffsetTime, 0.0);
            // Lowered by hand, because SetUseEarliestVAPointAsTimeZero returns at once when the
            // setting already has the value asked for.
            m_bFirstPointDefinesTimeZero = false;
            m_fEarliestPointTime = std::numeric_limits<double>::quiet_NaN();
            SetUseEarliestVAPointAsTimeZero(true);
        }
        VAPointsEdited(pX->GetID());
        if (m_pOwner != nullptr)
            m_pOwner->InvalidatePictureContent();
    }
    // The selection ends even if a column was missing and nothing could be deleted.
    m_bPointSelected = false;
}

SRealPoint GVideoAnalysis::GetVAPhotoDistancePoint(uint64_t nIndex) const
{
    // An index outside the list is reported and answered with (0, 0), which a caller cannot tell
    // from a real point there.
    const bool bInside = nIndex < m_vPhotoDistancePoints.size();
    GUtils::AssertPreamble(bInside, kSource, "GetVAPhotoDistancePoint", 291, L"");
    return bInside ? m_vPhotoDistancePoints[nIndex] : SRealPoint{0, 0};
}
