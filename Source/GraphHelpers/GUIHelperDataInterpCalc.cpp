/*
 * Solves a fitted model in one of two directions and turns the answer into the lines of a box on
 * the graph. The static calculators take a fit by its ID, ask its model for values and fill a line
 * template for a column; the member overloads hand them this helper's own fit, value and range.
 * UpdateCalculation picks the direction from m_bCalculateX, rebuilds the display strings, then
 * redraws and broadcasts. Axis and object changes run it again, and the destruction of the fit
 * deletes the helper. The fit is held by ID and looked up at each use, so no pointer to it
 * outlives a call.
 */
#include "GraphHelpers/GUIHelperDataInterpCalc.h"

#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "FileFormat/GFileIO.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GDrawing.h"
#include "Pages/Types/GXColor.h"

#include <cmath>
#include <limits>

namespace
{
// Stands for "no result" in both directions; FormatLine turns it, like an infinity, into the
// bad-value text.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The x-from-y search samples the range in this many steps, and one step beyond.
constexpr int kSearchSteps = 2000;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Zero is answered without a lookup, and an object that is no column gives null through the cast,
// so callers need to test for null only.
GColumn* ColumnOfID(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

// Null when the ID leads to no curve fit or when the fit has no model, so the calculators cover
// both cases with one test.
const GFunctionModel* ModelOfFit(uint64_t nCurveFitHelperID)
{
    const auto* pFit = dynamic_cast<const GUIHelperDataCurveFit*>(GStdObject::GetStdObjectPtr(nCurveFitHelperID));
    return pFit != nullptr ? pFit->GetModel() : nullptr;
}

// A value in the column's display format with one digit more.
cppstring FormatForColumn(double fValue, const GColumn& column)
{
    // A copy, so the extra digit stays out of the column's own settings: a precision of 2 becomes
    // 3 for this text alone.
    SColumnUserDisplayFormat format = column.GetColumnUserDisplayFormat();
    ++format.m_nPrecision;
    cppstring sText;
    GColumn::SGenerateFormattedTextForValue(fValue, &sText, format);
    return sText;
}

// The line template filled for the column, or the bad-value text without a result.
void FormatLine(cppstring* pText, double fResult, GColumn* pColumn)
{
    if (pText == nullptr)
        return;
    // Tested before the column is looked at, so a failed calculation gives the bad-value text with
    // or without a column.
    if (!std::isfinite(fResult))
    {
        *pText = Text(L"IDSX_INTERPCALC_BAD_VALUE");
        return;
    }
    if (pColumn == nullptr)
    {
        GUtils::Trace(L"*** An interpolation line without its column.", __FILE__, __func__, __LINE__);
        *pText = Text(L"IDSX_INTERPCALC_BAD_VALUE");
        return;
    }
    // The caller's text is both the template and the output: the three placeholders are filled one
    // after the other and the finished line replaces it. For a time-of-day column the units
    // placeholder becomes empty text.
    cppstring s = GTextUtils::StringReplace(*pText, Text(L"IDSX_INTERPCALC_COLUMN_NAME_SUB"),
                                            pColumn->GetFullNameWithSpaces());
    s = GTextUtils::StringReplace(s, Text(L"IDSX_INTERPCALC_COLUMN_VALUE_SUB"), FormatForColumn(fResult, *pColumn));
    *pText = GTextUtils::StringReplace(s, Text(L"IDSX_INTERPCALC_COLUMN_UNITS_SUB"),
                                       pColumn->IsTimeOfDayDataType() ? cppstring() : pColumn->GetUnits());
}

// A given value's line: the template with the column's name, the value and the units (always).
cppstring GivenLine(double fValue, GColumn& column)
{
    cppstring s = GTextUtils::StringReplace(Text(L"IDSX_INTERPCALC_COLUMN"), Text(L"IDSX_INTERPCALC_COLUMN_NAME_SUB"),
                                            column.GetFullNameWithSpaces());
    s = GTextUtils::StringReplace(s, Text(L"IDSX_INTERPCALC_COLUMN_VALUE_SUB"), FormatForColumn(fValue, column));
    return GTextUtils::StringReplace(s, Text(L"IDSX_INTERPCALC_COLUMN_UNITS_SUB"), column.GetUnits());
}
} // namespace

GUIHelperDataInterpCalc::GUIHelperDataInterpCalc(GStdObject* pParent)
    : GUIHelperData(kStdObjectTypePageHelperDataInterpCalc, pParent)
{
    // Comes first because the options carry their own values, direction and fit; the lines below
    // then overwrite those with the starting state, in which nothing is known and x is the
    // unknown.
    SetSGUIHelperDataInterpCalcDlgOptions(GetDefaultSGUIHelperDataInterpCalcDlgOptions());
    m_fYValue = kNaN;
    m_fXValue = kNaN;
    m_bCalculateX = true;
    m_nCurveFitHelperID = 0;
}

GUIHelperDataInterpCalc::~GUIHelperDataInterpCalc()
{
    Deactivate(true);
}

// Callers must expect null, which is the answer whenever the stored ID does not lead to a curve
// fit.
GUIHelperDataCurveFit* GUIHelperDataInterpCalc::GetCurveFit() const
{
    return dynamic_cast<GUIHelperDataCurveFit*>(GetStdObjectPtr(m_nCurveFitHelperID));
}

// ---- Options

SGUIHelperDataInterpCalcDlgOptions GUIHelperDataInterpCalc::GetDefaultSGUIHelperDataInterpCalcDlgOptions()
{
    // Only the appearance is filled in here; the values, the direction and the range keep what the
    // options type starts with.
    SGUIHelperDataInterpCalcDlgOptions options;
    GFontSpec spec;
    GDrawing::SetFontFromDefaultFontSpec(&spec, false);
    options.m_Appearance.m_sFontName = spec.m_sFontName;
    options.m_Appearance.m_nFontSize = GetHelperFontSize(spec.m_nFontSize);
    options.m_Appearance.m_TextColor = GXColor::GetStandardColor(EColor(46));
    return options;
}

SGUIHelperDataInterpCalcDlgOptions GUIHelperDataInterpCalc::GetSGUIHelperDataInterpCalcDlgOptions() const
{
    SGUIHelperDataInterpCalcDlgOptions options = GetDefaultSGUIHelperDataInterpCalcDlgOptions();
    options.m_Appearance.m_sFontName = m_fontSpec.m_sFontName;
    options.m_Appearance.m_nFontSize = m_fontSpec.m_nFontSize;
    options.m_Appearance.m_TextColor = m_fontSpec.m_Color;
    options.m_bShow = m_InterpOptions.m_bShow;
    // The object is only read for its ID, and 0 is reported when there is none.
    const GUIObject* pGraph = const_cast<GUIHelperDataInterpCalc*>(this)->GetSubordinateToPtr();
    options.m_nGraphID = pGraph != nullptr ? pGraph->GetID() : 0;
    options.m_nCurveFitHelperID = m_nCurveFitHelperID;
    options.m_fYValue = m_fYValue;
    options.m_fXValue = m_fXValue;
    options.m_bCalculateX = m_bCalculateX;
    options.m_fRangeStart = m_fRangeStart;
    options.m_fRangeEnd = m_fRangeEnd;
    return options;
}

void GUIHelperDataInterpCalc::SetSGUIHelperDataInterpCalcDlgOptions(const SGUIHelperDataInterpCalcDlgOptions& o)
{
    // Matched by EndSettingOptions at the end, so no early return belongs between the two.
    BeginSettingOptions();
    // The font is changed in a copy and assigned whole; a name or size not marked as known keeps
    // its present value.
    GFontSpec spec = m_fontSpec;
    if (o.m_Appearance.m_bFontNameKnown)
        spec.SetFontName(o.m_Appearance.m_sFontName);
    if (o.m_Appearance.m_bFontSizeKnown)
        spec.m_nFontSize = o.m_Appearance.m_nFontSize;
    m_fontSpec = spec;
    if (o.m_Appearance.m_bTextColorKnown)
        SetColor(o.m_Appearance.m_TextColor);
    // The fit, the values and the direction have no known flag and are taken as they come, so a
    // caller that means to change one of them should start from
    // GetSGUIHelperDataInterpCalcDlgOptions.
    SetCurveFitHelperID(o.m_nCurveFitHelperID);
    m_fYValue = o.m_fYValue;
    m_fXValue = o.m_fXValue;
    m_bCalculateX = o.m_bCalculateX;
    // The whole record is kept because the getter reads m_bShow back from it.
    m_InterpOptions = o;
    // The helper follows the trace of its fit, so that the names and units in the box belong to
    // the data that was fitted. This needs the fit's ID set above.
    if (const GUIHelperDataCurveFit* pFit = GetCurveFit())
    {
        // A damaged document can give the fit a trace that is no column: the trace is then left as it was.
        if (ColumnOfID(pFit->m_nTraceColumnID) != nullptr)
            m_nTraceColumnID = pFit->m_nTraceColumnID;
        else
            GUtils::Trace(L"*** An interpolation's fit whose trace is no column.", __FILE__, __func__, __LINE__);
    }
    EndSettingOptions();
}

void GUIHelperDataInterpCalc::CopyFromMostRecentlyCreated(GUIObject* pObject)
{
    const auto* pOther = dynamic_cast<const GUIHelperDataInterpCalc*>(pObject);
    GUtils::AssertPreamble(pOther != nullptr, "Source/GUIHelperDataInterpCalc", "CopyFromMostRecentlyCreated",
                           __LINE__, L"");
    // The copy goes through the options record, so the fit, the values and the direction come
    // along with the font. An object of another kind copies nothing.
    if (pOther != nullptr)
        SetSGUIHelperDataInterpCalcDlgOptions(pOther->GetSGUIHelperDataInterpCalcDlgOptions());
}

cppstring GUIHelperDataInterpCalc::GetContextualMenuString()
{
    return Text(L"IDSX_RMB_HELPER_INTERPCALC");
}

void GUIHelperDataInterpCalc::DebugTrace()
{
    GUIHelperData::DebugTrace();
}

// ---- The calculators

double GUIHelperDataInterpCalc::CalculateXFromYFunctionModel(cppstring* pText, uint64_t nTraceID,
                                                             uint64_t nCurveFitHelperID, GUIGraph2D* pGraph,
                                                             double y, double a, double b)
{
    const GFunctionModel* pModel = ModelOfFit(nCurveFitHelperID);
    // Unusable input empties the text; the bad-value line is kept for the case where the input was
    // usable but no x was found.
    if (pModel == nullptr || pGraph == nullptr || !std::isfinite(y))
    {
        if (pText != nullptr)
            pText->clear();
        return kNaN;
    }
    // For a range of 0 to 10 the step is 0.005 and the last sample lies at 10.005. That extra step
    // still catches a y taken exactly at the end when rounding puts sample 2000 just short of it.
    const double step = (b - a) / kSearchSteps;
    double fResult = kNaN;
    double previous = pModel->CalculateValue(a);
    if (step == 0.0)
    {
        // A range of one x: that x when the model takes y there, else no result.
        fResult = previous == y ? a : kNaN;
    }
    else if (step > 0.0)
    {
        // Each sample from the start, so that no step is lost to rounding at a large x.
        for (int k = 1; k <= kSearchSteps + 1; ++k)
        {
            const double x = a + k * step;
            const double current = pModel->CalculateValue(x);
            // The first pair of neighbouring samples that encloses y ends the search, so of
            // several solutions the one nearest the start is returned.
            if (GUtils::IsBetween(previous, y, current))
            {
                // A straight line between the two samples gives the x: with x = 2.005, a step of
                // 0.005, previous = 4 and current = 6, a y of 5 gives 2.000 + 1 * 0.005 / 2 =
                // 2.0025. Equal samples would divide by zero, so x itself is taken for them.
                fResult = previous == current ? x : (x - step) + (y - previous) * step / (current - previous);
                break;
            }
            previous = current;
        }
    }
    // The answer is an x, so the line is filled for the base column; CalculateYFromXFunctionModel
    // fills its line for the trace itself.
    if (pText != nullptr)
        FormatLine(pText, fResult, ColumnOfID(pGraph->GetBaseIDFromTraceID(static_cast<unsigned long>(nTraceID))));
    return fResult;
}

double GUIHelperDataInterpCalc::CalculateYFromXFunctionModel(cppstring* pText, uint64_t nTraceID,
                                                             uint64_t nCurveFitHelperID, GUIGraph2D* pGraph,
                                                             double x, double a, double b)
{
    const GFunctionModel* pModel = ModelOfFit(nCurveFitHelperID);
    if (pModel == nullptr || pGraph == nullptr || !std::isfinite(x))
    {
        if (pText != nullptr)
            pText->clear();
        return kNaN;
    }
    // The model is evaluated once and is not extrapolated: with a range of 0 to 10, an x of 12
    // gives NaN and the text becomes the bad-value line.
    const double fResult = GUtils::IsBetween(a, x, b) ? pModel->CalculateValue(x) : kNaN;
    if (pText != nullptr)
        FormatLine(pText, fResult, ColumnOfID(nTraceID));
    return fResult;
}

// The result is only returned; UpdateCalculation is what stores it in m_fXValue.
double GUIHelperDataInterpCalc::CalculateXFromYFunctionModel(cppstring* pText, uint64_t nTraceID)
{
    return CalculateXFromYFunctionModel(pText, nTraceID, m_nCurveFitHelperID, GetGraph2D(), m_fYValue,
                                        m_fRangeStart, m_fRangeEnd);
}

// Here m_fXValue is the input and is left as it is.
double GUIHelperDataInterpCalc::CalculateYFromXFunctionModel(cppstring* pText, uint64_t nTraceID)
{
    return CalculateYFromXFunctionModel(pText, nTraceID, m_nCurveFitHelperID, GetGraph2D(), m_fXValue,
                                        m_fRangeStart, m_fRangeEnd);
}

// ---- Calculation and placement

void GUIHelperDataInterpCalc::UpdateCalculation()
{
    const GStWaitCursor wait;
    ++m_nCalculations;
    // Stays empty without a 2-D graph, so the box loses its lines; with a graph but without a
    // column, the fit or its model it shows the invalid text instead.
    std::vector<cppstring> vLines;
    if (GUIGraph2D* pGraph = GetGraph2D())
    {
        GColumn* pBase = ColumnOfID(pGraph->GetBaseIDFromTraceID(static_cast<unsigned long>(m_nTraceColumnID)));
        GColumn* pTrace = ColumnOfID(m_nTraceColumnID);
        GUIHelperDataCurveFit* pFit = GetCurveFit();
        if (pBase != nullptr && pTrace != nullptr && pFit != nullptr && pFit->GetModel() != nullptr)
        {
            vLines.push_back(Text(L"IDSX_INETRPCALC_TITLE"));
            vLines.push_back(pFit->GetCurveFitAndColumnDisplayName());
            cppstring sComputed = Text(L"IDSX_INTERPCALC_COLUMN");
            // The trace's line comes before the base's in both directions; only which one is given
            // and which one is computed changes.
            if (m_bCalculateX)
            {
                vLines.push_back(GivenLine(m_fYValue, *pTrace));
                // Kept in the member because GetEndPointForHelperLine reads it there; a search
                // without a result leaves NaN in it.
                m_fXValue = CalculateXFromYFunctionModel(&sComputed, m_nTraceColumnID);
                vLines.push_back(sComputed);
            }
            else
            {
                // The returned y is not stored: the text already holds it, and
                // GetEndPointForHelperLine asks the model again.
                CalculateYFromXFunctionModel(&sComputed, m_nTraceColumnID);
                vLines.push_back(sComputed);
                vLines.push_back(GivenLine(m_fXValue, *pBase));
            }
        }
        else
            vLines.push_back(Text(L"IDSX_INVALID_INTERP_CALC"));
    }
    // The new lines are in place before the redraw and the broadcast, so whoever reacts to either
    // finds them.
    m_vDisplayStrings = vLines;
    Refresh();
    Broadcast(GMsg::kObjectChanged, this);
}

void GUIHelperDataInterpCalc::CenterAndConstrainBounds()
{
    GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr)
    {
        GUtils::Trace(L"*** An interpolation without a graph.", __FILE__, __func__, __LINE__);
        return;
    }
    // A selection takes precedence over the whole view. The middle is worked out in data units,
    // (5, 2) for 0 to 10 by 0 to 4, and only then converted.
    const GRealRect r = pGraph->m_bHasSelection ? pGraph->m_SelectionRect : pGraph->GetViewRect();
    const SRealPoint centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ConstrainBounds(GetXBounds(), pGraph->XConvertDataToLogicalPoint(centre, false));
}

bool GUIHelperDataInterpCalc::GetEndPointForHelperLine(SRealPoint* pPoint)
{
    const GUIHelperDataCurveFit* pFit = GetCurveFit();
    const GFunctionModel* pModel = pFit != nullptr ? pFit->GetModel() : nullptr;
    GUIGraph2D* pGraph = GetGraph2D();
    if (pModel == nullptr || pGraph == nullptr || pPoint == nullptr)
        return false;
    const SRealPoint p{m_fXValue, pModel->CalculateValue(m_fXValue)};
    // A point outside the view is refused and *pPoint is left untouched, so callers must look at
    // the return value first.
    if (!pGraph->GetViewRect().IsInside(p))
        return false;
    *pPoint = p;
    return true;
}

// ---- Messages and document

int64_t GUIHelperDataInterpCalc::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kAxisRangeChanged:
    case GMsg::kObjectChanged:
        UpdateCalculation();
        return 0;
    case GMsg::kWriteYourself:
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    case GMsg::kObjectDestroyed:
    {
        const auto* pID = static_cast<const uint64_t*>(pData);
        GUtils::AssertPreamble(pID != nullptr, "Source/GUIHelperDataInterpCalc", "Message", __LINE__, L"");
        // A helper without a fit holds ID 0, which the second test keeps from matching. Once its
        // fit is gone there is no model left to evaluate, so the helper deletes itself, and no
        // member is used after that call.
        if (pID != nullptr && *pID != 0 && *pID == m_nCurveFitHelperID)
            DeleteSelf();
        return 0;
    }
    default:
        return GUIHelperData::Message(eMessage, pData);
    }
}

void GUIHelperDataInterpCalc::WriteToVODEStream(std::wostream* pOut)
{
    // With the write flag off nothing is written, not even an empty element.
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagPageHelperDataInterpCalc, true);
    WriteHelperDataElements(pOut);
    GFileIO::WriteValueElement(pOut, kTagPageHelperInterpCalcValue, m_fYValue);
    GFileIO::WriteValueElement(pOut, kTagPageHelperInterpCalcXValue, m_fXValue);
    GFileIO::WriteValueElement(pOut, kTagPageHelperInterpCalcCurveFitHelperID, m_nCurveFitHelperID);
    GFileIO::WriteEndTag(pOut, kTagPageHelperDataInterpCalc, true);
}

bool GUIHelperDataInterpCalc::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // Lives until the method returns, so it covers the tags passed on to the base class as well.
    StBroadcastHold hold(this);
    switch (eTag)
    {
    case kTagPageHelperInterpCalcValue:
        m_fYValue = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
        m_bCalculateX = true;
        return true;
    case kTagPageHelperInterpCalcXValue:
        m_fXValue = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
        return true;
    case kTagPageHelperInterpCalcCurveFitHelperID:
        SetCurveFitHelperID(static_cast<uint64_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag))));
        return true;
    default:
        return GUIHelperData::ProcessTag(reader, eTag);
    }
}
