/*
 * Writes a 2D graph's settings to a stream as tagged text elements and takes them back from such
 * elements. WriteToVODEStream lets GUIGraph write its part first and then adds the elements of
 * this class, with numbers in a locale-free form. On reading, StartRead empties the trace pairs,
 * ProcessTag stores one element per call and passes tags it does not know to GUIGraph, and
 * PostFileReadFix then repairs axis ranges and autoscale hints. That repair has to come last,
 * because it judges both ends of a range together with the axis's logarithmic flag.
 */
#include "Base/EAppType.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileIO.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/StBroadcastHold.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <utility>

namespace
{
// The stream's number form, whatever the user's number format.
template <typename T> cppstring Number(const std::wostream* pOut, T value)
{
    // The classic locale writes a period as decimal separator and groups no digits, so 1234.5
    // stays 1234.5 where the user's format would show 1.234,5. The precision is the output
    // stream's, so whoever set up that stream decides how many digits a real keeps; integers are
    // not affected by it.
    std::wostringstream text;
    text.imbue(std::locale::classic());
    text.precision(pOut->precision());
    text << value;
    return text.str();
}

// Ends far enough apart for the ticks between them to be distinct numbers, and so for an axis to lay them
// out and draw them.
constexpr double kfLeastRelativeSpan = 1e-12;

// Finite ends that an axis can draw: apart by more than rounding, and on a logarithmic axis above 0 (either
// order: a reversed axis draws).
bool IsDrawableRange(double fMin, double fMax, bool bLog)
{
    if (!std::isfinite(fMin) || !std::isfinite(fMax))
        return false;
    if (bLog)
    {
        if (!(fMin > 0.0 && fMax > 0.0))
            return false;
        // From here the width is judged in decades, as a logarithmic axis is laid out: 1 to 1000
        // is tested as 0 to 3. The test above has already excluded ends that have no logarithm.
        fMin = std::log10(fMin);
        fMax = std::log10(fMax);
    }
    // The gap is compared with the larger end's magnitude, not with a fixed width. Ends 1000000
    // and 1000001 differ by 1 against a limit of about 1e-6 and pass; 1 and 1 + 1e-13 do not.
    // Equal ends fail at any size, since the limit is never below 0.
    const double fLargest = std::max({std::fabs(fMin), std::fabs(fMax), GUtils::kRealMin});
    return std::fabs(fMax - fMin) > kfLeastRelativeSpan * fLargest;
}

// False as well when no document is open. ProcessTag asks this to decide whether a stored
// autoscale mode is replaced by manual.
bool IsSiblingAnalysisDocument()
{
    GApplicationServices& services = GApplicationServices::Get();
    return services.GetDocument() != nullptr &&
           services.GetDocument()->m_nCreatorApp == kAppTypeSiblingAnalysis4;
}
} // namespace

// With the old pairs gone, the graph ends up with the pairs the elements bring: ProcessTag sets
// them from the pair element and appends the right axis traces to them.
void GUIGraph2D::StartRead()
{
    GUIGraph::StartRead();
    ClearTraceIDPairs();
}

void GUIGraph2D::WriteToVODEStream(std::wostream* pOut)
{
    // Without a stream, or with the write flag off, the base class part is left out too, so no
    // partial graph is written.
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GUIGraph::WriteToVODEStream(pOut);
    // Value elements escape their text.
    auto value = [&](ETagType eTag, const cppstring& sText)
    { GFileIO::WriteValueElement(pOut, eTag, sText); };
    auto real = [&](ETagType eTag, double fValue) { value(eTag, Number(pOut, fValue)); };
    auto integer = [&](ETagType eTag, int64_t nValue) { value(eTag, Number(pOut, nValue)); };
    auto flag = [&](ETagType eTag, bool bValue) { value(eTag, bValue ? L"1" : L"0"); };
    auto text = value;
    auto color = [&](ETagType eTag, const SColor& c) { value(eTag, GFileIO::ConvertSColorToString(c)); };

    // This element has to come before kTagShowAllValuesAsMajorTicks: on reading, that flag copies
    // whatever GetBaseColumnID() returns at that moment into the tick column.
    value(kTagGraphPlotBaseColumnID,
          Number(pOut, GetBaseColumnID()) + QBXResourceStrings::StringValueForKey(L"IDSX_SPACE"));
    value(kTagGraphPlotTraceIDPairs, GUtils::ConvertIDPairsToString(GetTraceIDPairs()));
    flag(kTagLogXAxis, m_bXLog);
    flag(kTagLogYAxis, m_bLeftLog);
    flag(kTagLogRightYAxis, m_bRightLog);
    flag(kTagGraphShowTraceErrorBars, m_bShowTraceErrorBars);
    flag(kTagGraphShowBaseErrorBars, m_bShowBaseErrorBars);
    flag(kTagGraphShowUncertaintyBoxes, m_bShowUncertaintyBoxes);
    flag(kTagGraphConnectLines, m_bConnectLines);
    flag(kTagGraphBarGraph, m_bBarGraph);
    flag(kTagBinGraphStackColumns, m_bStackColumns);
    flag(kTagGraphShowPointProtectors, m_bShowPointProtectors);
    integer(kTagGraphMajorTickStyle, m_nMajorTickStyle);
    color(kTagGraphMajorTickColor, m_MajorTickColor);
    integer(kTagGraphMinorTickStyle, m_nMinorTickStyle);
    color(kTagGraphMinorTickColor, m_MinorTickColor);
    integer(kTagGraphPlotXAutoscale, m_nBaseAutoscale);
    integer(kTagGraphPlotYAutoscale, m_nLeftAutoscale);
    integer(kTagGraphPlotDoubleYAutoscale, m_nRightAutoscale);
    flag(kTagGraphPlotXAutoscaleOnFirstData, m_bBaseAutoscaleOnFirstData);
    flag(kTagGraphPlotYAutoscaleOnFirstData, m_bLeftAutoscaleOnFirstData);
    flag(kTagGraphPlotDoubleYAutoscaleOnFirstData, m_bRightAutoscaleOnFirstData);
    real(kTagGraphPlotXAutoscaleHint, m_fBaseAutoscaleHint);
    real(kTagGraphPlotYAutoscaleHint, m_fLeftAutoscaleHint);
    real(kTagGraphPlotDoubleYAutoscaleHint, m_fRightAutoscaleHint);
    real(kTagGraphPlotXMin, m_fBaseMin);
    real(kTagGraphPlotXMax, m_fBaseMax);
    real(kTagGraphPlotXTicksRotatedAngle, m_BaseAxis.m_fLabelAngle);
    // Only a yes or no is stored, not the tick column's ID, and an ID whose object no longer
    // exists counts as no. ProcessTag turns a yes into the base column's ID.
    flag(kTagShowAllValuesAsMajorTicks, GetStdObjectPtr(m_BaseAxis.m_nTickColumnID) != nullptr);
    real(kTagGraphPlotYMin, m_fLeftMin);
    real(kTagGraphPlotYMax, m_fLeftMax);
    real(kTagGraphPlotDefaultXMin, m_BaseAxis.m_fDefaultMin);
    real(kTagGraphPlotDefaultXMax, m_BaseAxis.m_fDefaultMax);
    real(kTagGraphPlotDefaultYMin, m_LeftAxis.m_fDefaultMin);
    real(kTagGraphPlotDefaultYMax, m_LeftAxis.m_fDefaultMax);
    text(kTagGraphPlotXLabel, m_sBaseLabel);
    text(kTagGraphPlotYLabel, m_sLeftLabel);
    flag(kTagGraphDrawRainbow, m_bDrawRainbow);
    value(kTagAudioTraceIDs, GUtils::ConvertIDVectorToString(m_vAudioTraceIDs, true, false));
    flag(kTagGraphPlotDoubleYAxis, m_bPlotDoubleYAxis);
    // The right axis traces, range and label are written only while that axis is in use. Its
    // logarithmic flag and autoscale settings are written above in either case.
    if (m_bPlotDoubleYAxis)
    {
        value(kTagGraphPlotDoubleTraceIDs,
              GUtils::ConvertIDVectorToString(m_vRightTraceColumnIDs, true, false));
        real(kTagGraphPlotDoubleYMin, m_fRightMin);
        real(kTagGraphPlotDoubleYMax, m_fRightMax);
        text(kTagGraphPlotDoubleYLabel, m_sRightLabel);
    }
}

// Ranges are tested here and not as each element arrives, because ProcessTag sets one end at a
// time: a new minimum can lie at or above the old maximum until the next element is read.
void GUIGraph2D::PostFileReadFix()
{
    GUIGraph::PostFileReadFix();
    struct SAxisDefaults
    {
        GAxis* pAxis;
        const wchar_t* pName;
        double fMin;
        double fMax;
        double fLogMin;
        double fLogMax;
    };
    // The left and right axes share their linear defaults but have separate logarithmic ones.
    const SAxisDefaults axes[] = {{&m_BaseAxis, L"base", k_fDefaultBaseMin, k_fDefaultBaseMax,
                                   k_fDefaultLogBaseMin, k_fDefaultLogBaseMax},
                                  {&m_LeftAxis, L"left", k_fDefaultTraceMin, k_fDefaultTraceMax,
                                   k_fDefaultLogTraceMin, k_fDefaultLogTraceMax},
                                  {&m_RightAxis, L"right", k_fDefaultTraceMin, k_fDefaultTraceMax,
                                   k_fDefaultLogRightTraceMin, k_fDefaultLogRightTraceMax}};
    for (const SAxisDefaults& axis : axes)
    {
        GAxis& a = *axis.pAxis;
        const double fMin = a.m_bLog ? axis.fLogMin : axis.fMin;
        const double fMax = a.m_bLog ? axis.fLogMax : axis.fMax;
        // The current range and the default range of an axis go through the same test and get the
        // same replacement. Both ends are replaced together, so a usable end is never paired with
        // a default that does not fit it. A logarithmic axis read as 0 to 100 fails because of the
        // 0 and takes fLogMin to fLogMax.
        for (auto [pMin, pMax] :
             {std::pair{&a.m_fMin, &a.m_fMax}, std::pair{&a.m_fDefaultMin, &a.m_fDefaultMax}})
        {
            // A reversed range such as 10 to 0 on a linear axis passes and is kept as read.
            if (IsDrawableRange(*pMin, *pMax, a.m_bLog))
                continue;
            // The message is made before the assignments below, so it shows the ends as they were
            // read.
            GUtils::Trace(cppstring(L"A graph read a ") + axis.pName + L" axis range it cannot draw (" +
                              GTextUtils::RealToCPPString(*pMin, 6, false) + L" to " +
                              GTextUtils::RealToCPPString(*pMax, 6, false) + L"); it takes the default",
                          __FILE__, __func__, __LINE__);
            *pMin = fMin;
            *pMax = fMax;
        }
    }
    // A hint widens a range of no width by itself on each side; one that is no finite number would make an
    // end no axis can draw.
    for (double* pHint : {&m_fBaseAutoscaleHint, &m_fLeftAutoscaleHint, &m_fRightAutoscaleHint})
        *pHint = std::isfinite(*pHint) ? GUtils::RestrictReal(*pHint) : 0.0;
}

// Returns true for a tag stored here; for others the answer is the base class's. Each case takes
// the element's content once through one of the small readers below.
bool GUIGraph2D::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // The hold lasts until the method returns, so it spans the setters and the base class call.
    StBroadcastHold hold(this);
    auto content = [&]() { return reader.GetTagContent(eTag); };
    // Only the number 1 means true, which matches the 1 and 0 that WriteToVODEStream writes; any
    // other number reads as false.
    auto flag = [&]() { return GTextUtils::CPPStringToLong(content()) == 1; };
    auto real = [&]() { return GTextUtils::CPPStringToReal(content()); };
    auto integer = [&]() { return static_cast<int32_t>(GTextUtils::CPPStringToLong(content())); };
    // The reader already turns the escapes back.
    auto text = [&]() { return content(); };
    // The ranges read are the view the graph was stored with: the autoscale its construction left for the
    // first layout would move them (a larger-only axis would keep its lower end and take the data's upper).
    auto rangeEnd = [&]()
    {
        m_bAutoscalePending = false;
        m_vPendingAutoscales.clear();
        return real();
    };
    switch (eTag)
    {
    case kTagGraphPlotBaseColumnID:
        SetBaseColumnID(static_cast<unsigned long>(GTextUtils::CPPStringToLong(content())), false);
        return true;
    case kTagGraphPlotTraceIDPairs:
        SetTraceIDPairs(GUtils::ConvertStringToIDPairs(content()), false);
        return true;
    case kTagLogXAxis:
        SetXLog(flag());
        return true;
    case kTagLogYAxis:
        SetYLog(flag());
        return true;
    case kTagLogRightYAxis:
        SetRightYLog(flag());
        return true;
    case kTagGraphShowTraceErrorBars:
        m_bShowTraceErrorBars = flag();
        return true;
    case kTagGraphShowBaseErrorBars:
        m_bShowBaseErrorBars = flag();
        return true;
    case kTagGraphShowUncertaintyBoxes:
        m_bShowUncertaintyBoxes = flag();
        return true;
    case kTagGraphConnectLines:
        m_bConnectLines = flag();
        return true;
    case kTagGraphBarGraph:
        m_bBarGraph = flag();
        return true;
    // Both tags fill the same field. WriteToVODEStream writes the first one, so the second is
    // accepted for reading only.
    case kTagBinGraphStackColumns:
    case kTagGraphPlotHistogramStackColumns:
        m_bStackColumns = flag();
        return true;
    case kTagGraphShowPointProtectors:
        m_bShowPointProtectors = flag();
        return true;
    case kTagGraphMajorTickStyle:
        m_nMajorTickStyle = integer();
        return true;
    case kTagGraphMajorTickColor:
        m_MajorTickColor = GFileIO::ConvertStringToSColor(content());
        return true;
    case kTagGraphMinorTickStyle:
        m_nMinorTickStyle = integer();
        return true;
    case kTagGraphMinorTickColor:
        m_MinorTickColor = GFileIO::ConvertStringToSColor(content());
        return true;
    case kTagGraphPlotXAutoscale:
        SetBaseAutoscale(integer());
        // The first call has already consumed the content, so the second only replaces the stored
        // mode with manual.
        if (IsSiblingAnalysisDocument())
            SetBaseAutoscale(kAutoscaleManual);
        return true;
    case kTagGraphPlotYAutoscale:
    {
        // The content is read in any case, so that the reader stays at the next element.
        const int32_t nMode = integer();
        m_nLeftAutoscale = IsSiblingAnalysisDocument() ? int32_t(kAutoscaleManual) : nMode;
        return true;
    }
    case kTagGraphPlotDoubleYAutoscale:
        m_nRightAutoscale = integer();
        return true;
    case kTagGraphPlotXAutoscaleOnFirstData:
        m_bBaseAutoscaleOnFirstData = real() == 1.0;
        return true;
    case kTagGraphPlotYAutoscaleOnFirstData:
        m_bLeftAutoscaleOnFirstData = flag();
        return true;
    case kTagGraphPlotDoubleYAutoscaleOnFirstData:
        m_bRightAutoscaleOnFirstData = flag();
        return true;
    // The three hints are taken as they come; PostFileReadFix turns one that is not finite into 0
    // and restricts the others.
    case kTagGraphPlotXAutoscaleHint:
        m_fBaseAutoscaleHint = real();
        return true;
    case kTagGraphPlotYAutoscaleHint:
        m_fLeftAutoscaleHint = real();
        return true;
    case kTagGraphPlotDoubleYAutoscaleHint:
        m_fRightAutoscaleHint = real();
        return true;
    case kTagGraphPlotXMin:
        // The argument is evaluated before the call, so rangeEnd has dropped the pending autoscale
        // by the time the setter runs.
        SetBaseMin(rangeEnd(), true);
        return true;
    case kTagGraphPlotXMax:
        SetBaseMax(rangeEnd(), true);
        return true;
    case kTagGraphPlotXTicksRotatedAngle:
        m_BaseAxis.m_fLabelAngle = real();
        // An angle that is no finite number would stop the drawing of the whole page.
        if (!std::isfinite(m_BaseAxis.m_fLabelAngle))
            m_BaseAxis.m_fLabelAngle = 0.0;
        return true;
    case kTagShowAllValuesAsMajorTicks:
        m_BaseAxis.m_nTickColumnID = flag() ? GetBaseColumnID() : 0;
        return true;
    case kTagGraphPlotYMin:
        SetTraceMin(rangeEnd(), true, true);
        return true;
    case kTagGraphPlotYMax:
        SetTraceMax(rangeEnd(), true, true);
        return true;
    // The default ends are not the stored view, so they are read with real() and leave a pending
    // autoscale in place.
    case kTagGraphPlotDefaultXMin:
        m_BaseAxis.m_fDefaultMin = real();
        return true;
    case kTagGraphPlotDefaultXMax:
        m_BaseAxis.m_fDefaultMax = real();
        return true;
    case kTagGraphPlotDefaultYMin:
        m_LeftAxis.m_fDefaultMin = real();
        return true;
    case kTagGraphPlotDefaultYMax:
        m_LeftAxis.m_fDefaultMax = real();
        return true;
    case kTagGraphPlotXLabel:
        m_sBaseLabel = text();
        return true;
    case kTagGraphPlotYLabel:
        m_sLeftLabel = text();
        return true;
    case kTagGraphDrawRainbow:
        m_bDrawRainbow = flag();
        return true;
    case kTagAudioTraceIDs:
        m_vAudioTraceIDs = GUtils::ConvertStringToIDVector(content());
        return true;
    case kTagGraphPlotDoubleYAxis:
        SetRightYAxis(flag());
        return true;
    case kTagGraphPlotDoubleTraceIDs:
    {
        const std::vector<uint64_t> vIDs = GUtils::ConvertStringToIDVector(content());
        SetDoubleTraceIDs(vIDs);
        // What is appended is the list the graph holds after SetDoubleTraceIDs, not the vIDs just
        // read.
        AppendTraceIDs(m_vRightTraceColumnIDs);
        return true;
    }
    case kTagGraphPlotDoubleYMin:
        SetRightYAxisTraceMin(rangeEnd(), true);
        return true;
    case kTagGraphPlotDoubleYMax:
        SetRightYAxisTraceMax(rangeEnd(), true);
        return true;
    case kTagGraphPlotDoubleYLabel:
        m_sRightLabel = text();
        return true;
    default:
        return GUIGraph::ProcessTag(reader, eTag);
    }
}
