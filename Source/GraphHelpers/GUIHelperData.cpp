/*
 * Keeps the state and behaviour shared by helpers tied to one trace of a graph: the trace's ID, an
 * x range, the text box and the line to the data. Message receives the changes and runs the kind's
 * UpdateCalculation, at once or through a message the helper posts to itself. XComputeNewExtents
 * measures the lines of GetDisplayStrings and XDrawContent draws them, so the two must agree on
 * font, indent and the minimised state. The graph and the columns are looked up at each use, and a
 * lookup that gives null leads to a fallback value or an early return.
 */
#include "GraphHelpers/GUIHelperData.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Data/GBulkSource.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Data/SColumnChangeUnits.h"
#include "FileFormat/GFileIO.h"
#include "GraphHelpers/GHelperMessages.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GUIGraph2D.h"
#include "Graphs/GUIGraphHistogram.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GPage.h"
#include "Pages/GXPaddingValue.h"
#include "Pages/GXStClip.h"
#include "Pages/GXStPen.h"
#include "Pages/GXStTextPen.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace
{
GColumn* ColumnOfID(uint64_t nID)
{
    // Null stands for three cases: an ID of 0, an ID that names no object, and an ID that names an
    // object that is not a column. Callers treat them alike as a missing column.
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

double Padding(const GXPaddingValue& value)
{
    // Padding constants must pass through this conversion before they are added to box
    // coordinates, which are logical units; m_fValue itself is on the 1/72 scale.
    return value.OSConvertFrom1_72ToSystemLogical(value.m_fValue);
}
} // namespace

GUIHelperData::GUIHelperData(EStdObjectType eType, GStdObject* pParent) : GUIHelper(eType, pParent)
{
    // A marker stands for an element of its data set's metadata.
    m_bHasMetaData = eType == kStdObjectTypePageHelperDataEventMarker;
}

GUIHelperData::~GUIHelperData()
{
    // During destruction a virtual call reaches this class's version, not a derived one. A kind
    // with state of its own must therefore end it in its own destructor, as GUIHelperDataCurveFit
    // does with its handles and local edit.
    Deactivate(true);
}

// ---- Document

void GUIHelperData::WriteToVODEStream(std::wostream* pOut)
{
    // A cleared write flag leaves the helper out of the document altogether, with no empty element
    // in its place.
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    // The tag is asked for once, so the start and end tags match. A kind that adds elements of its
    // own cannot call this method and append them, because the element is already closed on
    // return; it calls WriteHelperDataElements between its own tags instead.
    const ETagType eElement = GetElementTag();
    GFileIO::WriteStartTag(pOut, eElement, true);
    WriteHelperDataElements(pOut);
    GFileIO::WriteEndTag(pOut, eElement, true);
}

void GUIHelperData::WriteHelperDataElements(std::wostream* pOut)
{
    // The qualified call is needed: an unqualified one would go back to this class's
    // WriteToVODEStream, which calls this method again without end.
    GUIObject::WriteToVODEStream(pOut);
    GFileIO::WriteValueElement(pOut, kTagGUIHelperRangeMin, m_fRangeStart);
    GFileIO::WriteValueElement(pOut, kTagGUIHelperRangeMax, m_fRangeEnd);
    GFileIO::WriteValueElement(pOut, kTagGUIHelperTraceColumnID, m_nTraceColumnID);
    // For readers of the file only: the base always follows the graph.
    GFileIO::WriteValueElement(pOut, kTagGUIHelperBaseColumnID, GetBaseColumnID());
    // The precision is read through the virtual getters, so a kind that keeps it elsewhere writes
    // its own value; a curve fit writes that of its model, not m_nPrecision.
    GFileIO::WriteValueElement(pOut, kTagGUIHelperPrecision, GetPrecision());
    GFileIO::WriteValueElement(pOut, kTagGUIHelperPrecisionDecimal, int(IsPrecisionDecimal()));
    GFileIO::WriteValueElement(pOut, kTagGUIHelperMinimized, int(IsMinimized()));
    GFileIO::WriteValueElement(pOut, kTagGUIHelperUseEntireRange, int(m_bUseEntireRange));
    GFileIO::WriteValueElement(pOut, kTagGUIHelperUnderlyingHistogramFFTColumnID, m_nUnderlyingColumnID);
}

bool GUIHelperData::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // The hold lives until the method returns, so it covers the setters called in the cases below.
    StBroadcastHold hold(this);
    auto id = [&]()
    { return static_cast<uint64_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag))); };
    auto real = [&]() { return GTextUtils::CPPStringToReal(reader.GetTagContent(eTag)); };
    // Only the number 1 counts as true; 0 and any other number give false.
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
        // The content is read and dropped, and the tag is reported as handled so that it is not
        // passed on to GUIHelper. The base is asked of the graph instead, so a stored ID cannot
        // disagree with it.
        reader.GetTagContent(eTag);
        return true;
    case kTagGUIHelperPrecision:
        // The setter is virtual: a curve fit hands the value to its model and drops it while it
        // has none.
        SetPrecision(static_cast<int32_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag))));
        return true;
    case kTagGUIHelperPrecisionDecimal:
        SetPrecisionDecimal(flag());
        return true;
    case kTagGUIHelperMinimized:
        SetMinimized(flag());
        return true;
    case kTagGUIHelperUseEntireRange:
        m_bUseEntireRange = flag();
        return true;
    case kTagGUIHelperUnderlyingHistogramFFTColumnID:
        // A nonzero ID read here stands: GuessUnderlyingColumnID returns early once the field is
        // filled.
        m_nUnderlyingColumnID = id();
        return true;
    case kTagPageHelperInterpCalcValue:
        m_fInterpValue = real();
        return true;
    case kTagPageHelperInterpCalcCurveFitHelperID:
        SetCurveFitHelperID(id());
        return true;
    default:
        return GUIHelper::ProcessTag(reader, eTag);
    }
}

// ---- Range, trace and columns

void GUIHelperData::SetCurveFitHelperID(uint64_t nHelperID)
{
    // The ID is kept even when no curve fit with it can be found at this moment. Listening starts
    // only if the lookup succeeds; from then on the fit's kObjectChanged broadcast makes this
    // helper recalculate.
    m_nCurveFitHelperID = nHelperID;
    if (auto* pFit = dynamic_cast<GUIHelperDataCurveFit*>(GetStdObjectPtr(nHelperID)))
        pFit->RegisterListener(GetID());
}

GUIGraph2D* GUIHelperData::GetGraph2D()
{
    // Null both for a helper without a graph and for one on an object that is not a 2-D graph, so
    // callers need only one test.
    return dynamic_cast<GUIGraph2D*>(GetSubordinateToPtr());
}

uint64_t GUIHelperData::GetBaseColumnID()
{
    const GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr)
        return 0;
    // The base paired with this trace comes first, since traces of one graph can have different
    // bases. Only when the graph answers 0 does its common base column count.
    const uint64_t nPaired = pGraph->GetBaseIDFromTraceID(static_cast<unsigned long>(m_nTraceColumnID));
    return nPaired != 0 ? nPaired : pGraph->GetBaseColumnID();
}

void GUIHelperData::SetInitialRange(double fStart, double fEnd, uint64_t nDataID)
{
    m_fRangeStart = fStart;
    m_fRangeEnd = fEnd;
    m_nTraceColumnID = nDataID;
    // The trace ID must be stored before this call, which compares the trace's name with the names
    // of the histogram's inputs. The calculation follows, so that it can already use the raw
    // column.
    GuessUnderlyingColumnID();
    UpdateCalculation();
    // Set last, so UpdateCalculation still sees the earlier state of the flag.
    m_bRangeSet = true;
}

bool GUIHelperData::IsXInRange(double x) const
{
    return m_bUseEntireRange || GUtils::IsBetween(m_fRangeStart, x, m_fRangeEnd);
}

void GUIHelperData::GuessUnderlyingColumnID()
{
    // Does nothing off a histogram or when a raw column is already known, so repeated calls never
    // replace an earlier choice or one read from the document.
    GUIObject* pGraph = GetSubordinateToPtr();
    if (pGraph == nullptr || pGraph->m_eStdType != kStdObjectTypePageGraphHistogram ||
        m_nUnderlyingColumnID != 0)
        return;
    auto* pHistogram = dynamic_cast<GUIGraphHistogram*>(pGraph);
    const GBulkSource* pSource = pHistogram != nullptr ? pHistogram->GetSource() : nullptr;
    const std::vector<uint64_t> vInputs =
        pSource != nullptr ? pSource->GetInputIDs() : std::vector<uint64_t>();
    // A damaged document can leave a histogram without its source or inputs: no raw column then, as for
    // a missing column.
    if (vInputs.empty())
    {
        GUtils::Trace(L"*** A helper on a histogram whose source has no inputs.", __FILE__, __func__,
                      __LINE__);
        return;
    }
    const GColumn* pTrace = ColumnOfID(m_nTraceColumnID);
    const cppstring sName = pTrace != nullptr ? pTrace->GetFullNameWithSpaces() : cppstring();
    // The first input is the fallback. With inputs 11 named "Force" and 12 named "Mass" and a
    // trace named "Histogram of Mass", 11 is not found in the name, 12 is, and 12 is chosen. If
    // neither name occurred, 11 would stay. The first match in input order wins.
    uint64_t nChosen = vInputs.front();
    for (uint64_t nInput : vInputs)
    {
        const GColumn* pInput = ColumnOfID(nInput);
        if (pInput != nullptr && sName.find(pInput->GetFullNameWithSpaces()) != cppstring::npos)
        {
            nChosen = nInput;
            break;
        }
    }
    // Reached with 0 only if the first input is 0 and no other input matched. The field then stays
    // 0, which means not known, and a later call may try again.
    if (nChosen == 0)
    {
        GUtils::Trace(L"*** A histogram source whose first input is no object.", __FILE__, __func__,
                      __LINE__);
        return;
    }
    m_nUnderlyingColumnID = nChosen;
}

GRealRect GUIHelperData::GetDataSelectionRect(bool bInterpolate)
{
    // The two ends are filled independently: if only the start has a valid point, right and bottom
    // stay 0. A range of 2 to 8 with values 5 and 9 there gives left 2, top 5, right 8, bottom 9.
    // Top may thus be smaller or larger than bottom, so this is a pair of points, not an ordered
    // rectangle.
    GRealRect rect(0, 0, 0, 0);
    GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr)
        return rect;
    const auto nTrace = static_cast<unsigned long>(m_nTraceColumnID);
    auto pointAt = [&](double x, SRealPoint* pPoint)
    {
        return bInterpolate ? pGraph->GetValidInterpolatedPoint(nTrace, x, pPoint)
                            : pGraph->GetValidTracePoint(nTrace, x, pPoint);
    };
    SRealPoint p;
    if (pointAt(m_fRangeStart, &p))
    {
        rect.left = p.x;
        rect.top = p.y;
    }
    if (pointAt(m_fRangeEnd, &p))
    {
        rect.right = p.x;
        rect.bottom = p.y;
    }
    return rect;
}

SRealPoint GUIHelperData::GetDataPointForLine()
{
    GUIObject* pGraph = GetSubordinateToPtr();
    // On histogram and FFT graphs the trace's own points are used instead of values interpolated
    // between them.
    const bool bBinned = pGraph != nullptr && (pGraph->m_eStdType == kStdObjectTypePageGraphHistogram ||
                                               pGraph->m_eStdType == kStdObjectTypePageGraphFFT);
    const GRealRect rect = GetDataSelectionRect(!bBinned);
    // The corner at right and bottom is the point at the range's end; it is (0, 0) when the graph
    // has no valid point there.
    return SRealPoint{rect.right, rect.bottom};
}

SColor GUIHelperData::GetTraceColumnColor()
{
    if (const auto* pData = dynamic_cast<const GQBXData*>(GetStdObjectPtr(m_nTraceColumnID)))
        return pData->m_Color;
    // Black when the trace's data cannot be found, so a caller need not test for a missing trace.
    return SColor{0, 0, 0, 0xFFFF, EColor(0)};
}

bool GUIHelperData::IsRightYAxis()
{
    GUIGraph2D* pGraph = GetGraph2D();
    return pGraph != nullptr && pGraph->HasRightYAxis() &&
           pGraph->IsRightYAxisTraceID(static_cast<unsigned long>(m_nTraceColumnID));
}

void GUIHelperData::ChangeOldColumnIDsToNew(const SStdIDPair& pair)
{
    // Only the trace is replaced here; the underlying raw column keeps its ID. The kReplaceOldID
    // case of Message handles both.
    if (m_nTraceColumnID == pair.m_nOldID)
        m_nTraceColumnID = pair.m_nNewID;
}

void GUIHelperData::DependentObjectDeleted(uint64_t nID)
{
    // The helper is only tagged. It keeps the trace ID and does not delete itself here.
    if (nID == m_nTraceColumnID)
        SetTagged(true);
}

bool GUIHelperData::IsDisplayingFullContent()
{
    // One variable carries both the question and the answer: the column's ID goes in, and 0 on
    // return means the content is not full. It must be loaded again before the second query,
    // because the first may have overwritten it.
    uint64_t nWord = m_nTraceColumnID;
    GMessenger::DispatchMessage(GHelperMsg::kAcquisitionManagerID, GMsg::kQueryColumnCollecting, &nWord);
    if (nWord == 0)
        return false;
    nWord = GetBaseColumnID();
    GMessenger::DispatchMessage(GHelperMsg::kAcquisitionManagerID, GMsg::kQueryColumnCollecting, &nWord);
    return nWord != 0;
}

// ---- The box

GXPageElement::Size GUIHelperData::XComputeNewExtents(GXDrawingContext* pContext)
{
    // The guard is set up before m_fontSpec is copied, as in XDrawContent, so measuring and
    // drawing use the same font.
    const StHelperFontSize size(this);
    const GFontSpec font = m_fontSpec;
    const GXStTextPen pen(pContext, &font);
    double w = 0.0;
    double h = 0.0;
    // Without its trace column the box has no lines: the height is 0 and the width comes from the
    // indents or the minimum.
    if (ColumnOfID(m_nTraceColumnID) != nullptr)
    {
        for (const cppstring& sLine : GetDisplayStrings())
        {
            const SRealPoint e = pen.OSGetDrawAtPointExtent(sLine);
            w = std::max(w, e.x);
            h += e.y;
            if (IsMinimized())
                break;
        }
    }
    // The indent counts twice, for the left and right sides, and the minimum is applied
    // afterwards, so it includes both indents.
    w += 2 * Padding(kfHelperTextLeftIndent);
    w = std::max(w, m_fMinimumContentWidth);
    return {w, h};
}

void GUIHelperData::XDrawContent(GXDrawingContext* pContext)
{
    const StHelperFontSize size(this);
    const GRealRect interior = GetXInteriorBounds();
    const GXStClip clip(pContext, interior, false);
    const std::vector<cppstring> vLines = GetDisplayStrings();
    if (vLines.empty())
        return;
    // The early return above guarantees a first line, so a minimised box can take index 0 without
    // another test.
    const std::size_t n = IsMinimized() ? 1 : vLines.size();
    const GFontSpec font = m_fontSpec;
    const GXStTextPen pen(pContext, &font);
    // The text starts below the close box. Each line then moves y by its own measured height, so
    // lines of different height do not overlap.
    double y = interior.top + CloseBoxSize() + Padding(kfHelperTextCloseHeightSeparation);
    const double x = interior.left + Padding(kfHelperTextLeftIndent);
    for (std::size_t i = 0; i < n; ++i)
    {
        pen.OSDrawAtPoint(vLines[i], SRealPoint{x, y}, interior);
        y += pen.OSGetDrawAtPointExtent(vLines[i]).y;
    }
}

bool GUIHelperData::GetEndPointForHelperLine(SRealPoint* pPoint)
{
    GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr || pPoint == nullptr)
        return false;
    const bool bRight = IsRightYAxis();
    const auto nTrace = static_cast<unsigned long>(m_nTraceColumnID);
    // The end of the range is tried first, then the start. With a range of 2 to 8 and a view
    // showing x from 0 to 5, the point at 8 is outside and the point at 2 is taken if its y is in
    // view too. When the result is false, the output may still hold a rejected point and must not
    // be used.
    for (double x : {m_fRangeEnd, m_fRangeStart})
    {
        if (!pGraph->GetValidInterpolatedPoint(nTrace, x, pPoint))
            continue;
        if (!bRight && pGraph->GetViewRect().IsInside(*pPoint))
            return true;
        if (bRight && pGraph->GetRightYAxisViewRect().IsInside(*pPoint))
            return true;
    }
    return false;
}

void GUIHelperData::XDrawSubordinateData(GXDrawingContext* pContext)
{
    GUIGraph2D* pGraph = GetGraph2D();
    SRealPoint point;
    if (pGraph == nullptr || !IsVisible() || !GetEndPointForHelperLine(&point))
        return;
    const SColor black{0, 0, 0, 0xFFFF, EColor(0)};
    GXStPen pen(pContext, m_fontSpec.m_Color, 0.0, kTickStyleSolid, black, kFillStyleOutline);
    const GRealRect graph = pGraph->GetXBounds();
    const SRealPoint centre = GetXBounds().Center();
    pen.OSMoveTo(pGraph->XConvertDataToLogicalPoint(point, IsRightYAxis()));
    // The box's centre is made relative to the graph's top left corner, to match the converted
    // data point. A centre at (5, 3) on a graph placed at (1, 1) becomes (4, 2).
    pen.OSLineTo(SRealPoint{centre.x - graph.left, centre.y - graph.top});
}

void GUIHelperData::ConstrainBounds(GRealRect r, const SRealPoint& c)
{
    // Only the size of the rectangle passed in matters; its position is replaced by the one
    // centred on c.
    const double w = r.Width();
    const double h = r.Height();
    r = GRealRect(c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2);
    GUIObject* pGraph = GetSubordinateToPtr();
    if (pGraph == nullptr)
    {
        SetXBounds(r);
        return;
    }
    const std::vector<GStdObject*> vOthers = pGraph->GetSubordinateObjects(kStdObjectTypeNone);
    // Each pass moves the corner once per object it meets; a box can meet each object at most once more
    // than there are objects, so the passes end.
    for (std::size_t nPass = 0; nPass <= vOthers.size() + 1; ++nPass)
    {
        SRealPoint corner{r.left, r.top};
        for (GStdObject* pObject : vOthers)
        {
            const auto* pOther = dynamic_cast<const GUIObject*>(pObject);
            if (pOther == nullptr || pOther == this)
                continue;
            const GRealRect b = pOther->GetXBounds();
            if (std::fabs(b.left - corner.x) < GUtils::kRealMin &&
                std::fabs(b.top - corner.y) < GUtils::kRealMin)
            {
                // A box at (1, 1) meeting an object there moves to (1.75, 1.25). If another object
                // sits at that corner, it is met later in this pass or, if it came earlier in the
                // list, in the next one, and the box moves on to (2.5, 1.5).
                corner.x += 0.75;
                corner.y += 0.25;
            }
        }
        // The corner is an untouched copy unless an object was met, so exact comparison is enough
        // to detect a pass without a move.
        if (corner.x == r.left && corner.y == r.top)
            break;
        r = GRealRect(corner.x, corner.y, corner.x + w, corner.y + h);
    }
    // The left edge is corrected before the right and the top before the bottom, so the later
    // correction wins for a box larger than the graph. On a graph from 0 to 5, a box from -1 to 5
    // first moves to 0 to 6 and then back to -1 to 5, with the right edges meeting.
    const GRealRect g = pGraph->GetXBounds();
    if (g.left > r.left)
        r.Offset(g.left - r.left, 0);
    if (r.right > g.right)
        r.Offset(g.right - r.right, 0);
    if (g.top > r.top)
        r.Offset(0, g.top - r.top);
    if (r.bottom > g.bottom)
        r.Offset(0, g.bottom - r.bottom);
    SetXBounds(r);
}

// ---- Text and trace

cppstring GUIHelperData::GetSelectedTabText()
{
    cppstring sText;
    // The separator follows each line, the last one included: lines "a" and "b" give "a", return,
    // "b", return.
    for (const cppstring& sLine : GetDisplayStrings())
        sText += sLine + L'\r';
    return sText;
}

void GUIHelperData::DebugTrace()
{
    GUIHelper::DebugTrace();
    std::wostringstream text;
    // The classic locale keeps the trace the same on every machine: a decimal point and no digit
    // grouping, so an ID shows as 1234567.
    text.imbue(std::locale::classic());
    text << L"    min: " << m_fRangeStart << L" max: " << m_fRangeEnd << L" TraceColumnID: "
         << m_nTraceColumnID << kOSNewlineChar << L"    Color"
         << GFileIO::ConvertSColorToString(m_fontSpec.m_Color) << L" Precision " << GetPrecision()
         << L" Prec Decimal? " << int(IsPrecisionDecimal()) << kOSNewlineChar;
    GUtils::Trace(text.str());
}

// ---- Messages

void GUIHelperData::Recalculate()
{
    UpdateCalculation();
    Refresh();
}

void GUIHelperData::RecalculateLater()
{
    // The message comes back to this helper's Message, where kRefreshData recalculates and
    // refreshes. The caller returns before that happens.
    GMessenger::PostAsyncMessage(GetID(), GMsg::kRefreshData, __FILE__, __func__, __LINE__);
}

int64_t GUIHelperData::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kShowHideHelpers:
    {
        SetVisible(true);
        // Without a current page the helper still becomes visible; only the page's refresh is left
        // out.
        if (GPage* pPage = GApplicationServices::Get().GetCurrentPage())
            GMessenger::PostAsyncMessage(pPage->GetID(), GMsg::kRefreshEverything, __FILE__, __func__,
                                         __LINE__);
        return 0;
    }
    case GMsg::kCheckHeldObjectIDs:
        Refresh();
        return 0;
    case GMsg::kAllDataChanged:
    case GMsg::kRefreshData:
    case GMsg::kLatestRunStored:
    case GMsg::kColumnRangeChanged:
    case GHelperMsg::kPreferencesChanged:
    case GMsg::kCollectionEnded:
    case GMsg::kObjectChanged:
    case GMsg::kOptionsChanged:
        Recalculate();
        return 0;
    case GMsg::kDeleteAllColumnData:
        RecalculateLater();
        GMessenger::PostAsyncMessage(GHelperMsg::kApplicationObjectID, GMsg::kRefreshEverything, __FILE__,
                                     __func__, __LINE__);
        return 0;
    case GMsg::kColumnCellsChanged:
    {
        // The payload here is the changed column itself, while kVisibilityChanged below passes a
        // pointer to an ID. Casting one as the other would read the wrong memory.
        const auto* pColumn = static_cast<const GStdObject*>(pData);
        const uint64_t nID = pColumn != nullptr ? pColumn->GetID() : 0;
        const uint64_t nBase = GetBaseColumnID();
        // Changes to other columns are ignored, and both the trace and its base must exist as
        // columns before the calculation runs.
        if (nID != 0 && (nID == nBase || nID == m_nTraceColumnID) && ColumnOfID(nBase) != nullptr &&
            ColumnOfID(m_nTraceColumnID) != nullptr)
            Recalculate();
        return 0;
    }
    case GMsg::kVisibilityChanged:
    {
        const auto* pID = static_cast<const uint64_t*>(pData);
        if (pID == nullptr || *pID != m_nTraceColumnID)
            return 0;
        // A damaged document may name a trace that is no column: answered as a missing column.
        if (const GColumn* pColumn = ColumnOfID(m_nTraceColumnID))
            SetVisible(pColumn->IsVisible());
        else
            GUtils::Trace(L"*** A helper's trace is no column.", __FILE__, __func__, __LINE__);
        return 0;
    }
    case GMsg::kRecalculate:
        UpdateCalculation();
        GMessenger::AppMessage(GMsg::kRefreshEverything, nullptr);
        return 0;
    case GMsg::kGraphLayoutChanged:
    case GMsg::kAxisRangeChanged:
        // Nothing is recalculated: the message is passed on to this helper's own listeners.
        Broadcast(eMessage, pData);
        return 0;
    case GMsg::kUnitsChanged:
    {
        // A computed column's units follow its input's after its values were computed anew.
        const auto* pColumn = static_cast<const GStdObject*>(pData);
        const uint64_t nID = pColumn != nullptr ? pColumn->GetID() : 0;
        if (nID != 0 && (nID == m_nTraceColumnID || nID == GetBaseColumnID()))
            RecalculateLater();
        return 0;
    }
    case GMsg::kUnitsSwitched:
    {
        const auto* pChange = static_cast<const SColumnChangeUnits*>(pData);
        GUtils::AssertPreamble(pChange != nullptr, "Source/GUIHelperData", "Message", __LINE__, L"");
        if (pChange != nullptr && pChange->m_nColumnID == m_nTraceColumnID)
            RecalculateLater();
        return 0;
    }
    case GMsg::kLatestRunColumns:
    {
        const auto* pPairs = static_cast<const std::vector<SStdIDPair>*>(pData);
        GUtils::AssertPreamble(pPairs != nullptr, "Source/GUIHelperData", "Message", __LINE__, L"");
        if (pPairs == nullptr)
            return 0;
        // The pairs are applied in list order, each to the result of the one before: with 5 to 7
        // and then 7 to 9, trace 5 ends as 9. One calculation follows after the last pair.
        for (const SStdIDPair& pair : *pPairs)
            ChangeOldColumnIDsToNew(pair);
        UpdateCalculation();
        return 0;
    }
    case GMsg::kWriteYourself:
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    case GHelperMsg::kObjectGoingAway:
        if (const auto* pID = static_cast<const uint64_t*>(pData))
            DependentObjectDeleted(*pID);
        return 0;
    case GMsg::kReplaceOldID:
    {
        // The base class replaces its own IDs first, and its result is what the sender gets.
        const int64_t nResult = GUIHelper::Message(eMessage, pData);
        if (pData != nullptr)
        {
            const auto& pair = *static_cast<const SStdIDPair*>(pData);
            // A helper without a trace holds 0, so an old ID of 0 must not count as a match.
            if (pair.m_nOldID != 0 && pair.m_nOldID == m_nTraceColumnID)
                m_nTraceColumnID = pair.m_nNewID;
            if (pair.m_nOldID == m_nUnderlyingColumnID)
                m_nUnderlyingColumnID = pair.m_nNewID;
        }
        return nResult;
    }
    default:
        return GUIHelper::Message(eMessage, pData);
    }
}
