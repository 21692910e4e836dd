/*
 * Gathers the y values of a trace over a range, works out their extremes, mean, median, deviation,
 * spread and count, and turns them into the lines of a box on the graph. UpdateCalculation drives
 * it: it finds the columns, lets SValues::Gather fill a per-thread buffer in one pass, reorders
 * that buffer for the median and formats the results. On a histogram the raw column behind the
 * bins takes the place of the trace. Resource strings can override the helper's precision, and the
 * getters and the defaults go through SitePrecision so that they agree on it.
 */
#include "GraphHelpers/GUIHelperDataStatistics.h"

#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Data/GTracePointScan.h"
#include "Graphs/GUIGraph2D.h"
#include "Graphs/GUIGraphHistogram.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMsg.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GDrawing.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Null both for ID 0 and for an object that is no column, so UpdateCalculation can test each of
// its lookups the same way.
GColumn* ColumnOfID(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

void Replace(cppstring* pText, const cppstring& sFind, const cppstring& sReplace)
{
    GTextUtils::StringReplace(pText, sFind, sReplace);
}

// The y values of the points a helper takes, in row order, with their least and greatest (and where the
// first of each lies) and their sum in that order, gathered in one pass over the columns' cells. The values
// go into a buffer kept from one calculation to the next, so that a long trace is not copied into fresh
// memory each time; it is only read between the gathering and the median, with no call out in between.
struct SValues
{
    // x and y may be the same column, and then the range selects by the values themselves.
    // Afterwards m_pY points into the thread's buffer without owning it: the next Gather on that
    // thread overwrites the values or moves the buffer, so the results of one must be used up
    // before another starts.
    void Gather(const GColumn& x, const GColumn& y, double fLow, double fHigh, long nReferenceTime)
    {
        // One buffer per thread, so calculations on two threads do not write over each other.
        static thread_local std::vector<double> s_vBuffer;
        // A point per row at most.
        const std::size_t nMost = std::min(x.GetNumCells(), y.GetNumCells());
        // The buffer only grows, and it is sized before the pass: the callback writes through a
        // raw pointer, which a resize during the pass would leave dangling.
        if (s_vBuffer.size() < nMost)
            s_vBuffer.resize(nMost);
        double* const pOut = s_vBuffer.data();
        // Counts the points really taken, so it can end below nMost; whatever lies beyond it in
        // the buffer is left from earlier calls and must not be read.
        std::size_t n = 0;
        // Plotted values are finite, so the first point replaces both ends at once.
        double fMinimum = std::numeric_limits<double>::infinity();
        double fMaximum = -std::numeric_limits<double>::infinity();
        uint64_t nMinimumRow = 0;
        uint64_t nMaximumRow = 0;
        double fTotal = 0.0;
        GTracePointScan::VisitPlottedPointsInRange(x, y, fLow, fHigh, nReferenceTime,
                                                   [&](const SRealPoint& p, uint64_t nRow)
                                                   {
                                                       // The strict tests keep the first of equal values;
                                                       // only their rows are carried, and their places read
                                                       // once at the end.
                                                       const bool bBelow = p.y < fMinimum;
                                                       const bool bAbove = p.y > fMaximum;
                                                       // With the values 3, 1, 1, 5 in rows 0 to 3, the row
                                                       // of the least goes to 0, then to 1, and stays there
                                                       // at the second 1, while the row of the greatest
                                                       // goes from 0 to 3.
                                                       fMinimum = bBelow ? p.y : fMinimum;
                                                       fMaximum = bAbove ? p.y : fMaximum;
                                                       nMinimumRow = bBelow ? nRow : nMinimumRow;
                                                       nMaximumRow = bAbove ? nRow : nMaximumRow;
                                                       fTotal += p.y;
                                                       pOut[n++] = p.y;
                                                   });
        m_pY = pOut;
        m_nCount = n;
        m_fMin = fMinimum;
        m_fMax = fMaximum;
        // Without points both rows are still 0 and the column may have no such cell, so the lookup
        // is skipped. The two extremes are then still infinite, which is why UpdateCalculation
        // tests the count before it reads them.
        m_fMinX = n != 0 ? PlottedX(x, nMinimumRow, nReferenceTime) : 0.0;
        m_fMaxX = n != 0 ? PlottedX(x, nMaximumRow, nReferenceTime) : 0.0;
        m_fSum = fTotal;
    }

    // Where a row that plots lies along x, as the pass saw it.
    static double PlottedX(const GColumn& x, uint64_t nRow, long nReferenceTime)
    {
        double fX = 0.0;
        // The row must exist, since the cell vector is indexed without a test. It is also passed
        // beside the cell because a text column is plotted by position and not by content.
        GTracePointScan::PlottedCell(x.GetCellVector()[nRow], nRow, x.IsTextColumn(), &fX);
        return fX + GTracePointScan::TimeShift(x, nReferenceTime);
    }

    double* m_pY = nullptr;
    std::size_t m_nCount = 0;
    double m_fMin = 0.0;
    double m_fMax = 0.0;
    double m_fMinX = 0.0;
    double m_fMaxX = 0.0;
    double m_fSum = 0.0;
};

// Read once per run, the first time a helper with points is calculated.
bool ShowWavelengthColor()
{
    static const bool bShow = Text(L"IDSX_SHOW_STATISTICS_WAVELENGTH_COLOR") == L"yes";
    return bShow;
}

// The colour name whose range of the resource run holds the wavelength; empty when none does.
cppstring WavelengthColor(double fWavelength)
{
    // The entries are consecutive strings that start at IDSX_COLOR_1 and stop just before
    // IDSX_COLOR_LAST.
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_COLOR_1");
    const uint64_t nEnd = QBXResourceStrings::GetStringIndexByKey(L"IDSX_COLOR_LAST");
    if (nFirst == QBXResourceStrings::kNotFound || nEnd == QBXResourceStrings::kNotFound)
        return {};
    const cppstring sSeparator = Text(L"IDSX_COLOR_PARSING_AT_CHAR");
    for (uint64_t n = nFirst; n < nEnd; ++n)
    {
        const cppstring sEntry = QBXResourceStrings::GetStringByIndex(n);
        // An entry is a name, a low end and a high end with the separator between them. If the
        // separator were @, Green@500@565 would split into Green, 500 and 565, and a wavelength of
        // 532 would give Green.
        const std::size_t a = sEntry.find(sSeparator);
        // An empty separator would be found at position 0 of any entry and make its name empty, so
        // it counts as no match, just like an entry without a separator.
        if (sSeparator.empty() || a == cppstring::npos)
            continue;
        const cppstring sRest = sEntry.substr(a + sSeparator.size());
        const std::size_t b = sRest.find(sSeparator);
        if (b == cppstring::npos)
            continue;
        const double fLow = GTextUtils::CPPStringToReal(sRest.substr(0, b));
        const double fHigh = GTextUtils::CPPStringToReal(sRest.substr(b + sSeparator.size()));
        // The first range that holds the wavelength wins, so where ranges overlap the order of the
        // strings decides.
        if (GUtils::IsBetween(fLow, fWavelength, fHigh))
            return sEntry.substr(0, a);
    }
    return {};
}
} // namespace

GUIHelperDataStatistics::GUIHelperDataStatistics(GStdObject* pParent)
    : GUIHelperData(kStdObjectTypePageHelperDataStatistics, pParent)
{
    // Runs inside the constructor, so virtual calls made on the way reach this class's versions
    // and not those of a class built on it.
    SetSGUIHelperDataStatisticsDlgOptions(GetDefaultSGUIHelperDataStatisticsDlgOptions());
}

GUIHelperDataStatistics::~GUIHelperDataStatistics() = default;

// Fills both outputs or neither: on false they keep what the caller put there, which lets the
// defaults pass in fields that are already set.
bool GUIHelperDataStatistics::SitePrecision(int32_t* pPrecision, bool* pDecimal)
{
    if (!GUtils::IsIgnoreStatisticsOptions())
        return false;
    *pPrecision =
        static_cast<int32_t>(GTextUtils::CPPStringToLong(Text(L"IDSX_STATISTICS_OPTIONS_DLG_PRECISION")));
    *pDecimal = GTextUtils::CPPStringToLong(Text(L"IDSX_STATISTICS_OPTIONS_DLG_IS_DECIMAL")) == 1;
    return true;
}

// An override bypasses the helper's own precision and does not overwrite it, so that value counts
// again as soon as the override is off.
int32_t GUIHelperDataStatistics::GetPrecision() const
{
    int32_t nPrecision = 0;
    bool bDecimal = false;
    return SitePrecision(&nPrecision, &bDecimal) ? nPrecision : GUIHelperData::GetPrecision();
}

// Must ask the same source as GetPrecision, because the digits mean nothing without the style: a
// precision of 4 shows 123.456 as 123.4560 with decimal places and as 123.5 with significant
// figures.
bool GUIHelperDataStatistics::IsPrecisionDecimal() const
{
    int32_t nPrecision = 0;
    bool bDecimal = false;
    return SitePrecision(&nPrecision, &bDecimal) ? bDecimal : GUIHelperData::IsPrecisionDecimal();
}

SGUIHelperDataStatisticsDlgOptions GUIHelperDataStatistics::GetDefaultSGUIHelperDataStatisticsDlgOptions()
{
    SGUIHelperDataStatisticsDlgOptions options;
    GFontSpec spec;
    GDrawing::SetFontFromDefaultFontSpec(&spec, false);
    options.m_Appearance.m_sFontName = spec.m_sFontName;
    options.m_Appearance.m_nFontSize = GetHelperFontSize(spec.m_nFontSize);
    options.m_Appearance.m_TextColor = GXColor::GetStandardColor(kColorBlack);
    options.m_nPrecision = 4;
    options.m_bDecimalPlaces = false;
    // Comes after the two assignments so that an override wins; without one, four significant
    // figures stand.
    SitePrecision(&options.m_nPrecision, &options.m_bDecimalPlaces);
    return options;
}

SGUIHelperDataStatisticsDlgOptions GUIHelperDataStatistics::GetSGUIHelperDataStatisticsDlgOptions() const
{
    SGUIHelperDataStatisticsDlgOptions options;
    options.m_Appearance = CurrentAppearance();
    // Read through the getters, so the record reports the precision the box really uses, an
    // override included.
    options.m_nPrecision = GetPrecision();
    options.m_bDecimalPlaces = IsPrecisionDecimal();
    options.m_bShow = IsVisible();
    options.m_bEntireRange = m_bUseEntireRange;
    return options;
}

// The appearance apart, each setting is applied only when its known flag is set, so a record that
// carries just some of them leaves the others as they were.
void GUIHelperDataStatistics::SetSGUIHelperDataStatisticsDlgOptions(const SGUIHelperDataStatisticsDlgOptions& o)
{
    BeginSettingOptions();
    GUIHelper::SetSGUIHelperDataStatisticsDlgOptions(o);
    ApplyAppearance(o.m_Appearance);
    if (o.m_bPrecisionKnown)
        SetPrecision(o.m_nPrecision);
    if (o.m_bDecimalPlacesKnown)
        SetPrecisionDecimal(o.m_bDecimalPlaces);
    if (o.m_bShowKnown)
        SetVisible(o.m_bShow);
    // The precision alone waits for the editor's recalculation; the range cannot.
    if (o.m_bEntireRangeKnown && o.m_bEntireRange != m_bUseEntireRange)
    {
        // Stored before the call because UpdateCalculation reads it to choose the bounds. An
        // unchanged setting costs no recalculation.
        m_bUseEntireRange = o.m_bEntireRange;
        UpdateCalculation();
    }
    EndSettingOptions();
}

cppstring GUIHelperDataStatistics::GetContextualMenuString()
{
    return Text(L"IDSX_RMB_HELPER_STATISTICS");
}

int64_t GUIHelperDataStatistics::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kWriteYourself:
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    default:
        // Everything but tracing and writing, changes of data included, is left to the base class.
        return GUIHelperData::Message(eMessage, pData);
    }
}

bool GUIHelperDataStatistics::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // This class reads no tags of its own; what it adds is the hold, which spans the base class's
    // whole handling of the tag.
    StBroadcastHold hold(this);
    return GUIHelperData::ProcessTag(reader, eTag);
}

// Keeps the base text up to and including its first bar, or all of it when it has none, and
// appends the display lines with a bar before each label, so that the figures can be told apart.
cppstring GUIHelperDataStatistics::GetJAWSText()
{
    cppstring sText = GUIHelper::GetJAWSText();
    const std::size_t nBar = sText.find(L'|');
    if (nBar != cppstring::npos)
        sText.erase(nBar + 1);
    // Taken by value, so the bars go into a copy and the lines the box draws stay as they are.
    for (cppstring sLine : GetDisplayStrings())
    {
        for (const wchar_t* pKey : {L"IDSX_MIN", L"IDSX_MAX", L"IDSX_MEAN", L"IDSX_MEDIAN", L"IDSX_SDEV",
                                    L"IDSX_NUMPOINTS"})
        {
            const cppstring sName = Text(pKey);
            // If the labels were Min: and Max:, the line "Min: 1 Max: 5" would become "|Min: 1
            // |Max: 5".
            Replace(&sLine, sName, L"|" + sName);
        }
        sText += sLine;
    }
    return sText;
}

void GUIHelperDataStatistics::CenterAndConstrainBounds()
{
    GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr)
        return;
    // A selection takes precedence over the whole view as the area to centre on.
    const GRealRect target = pGraph->m_bHasSelection ? pGraph->m_SelectionRect : pGraph->GetViewRect();
    const SRealPoint logical = pGraph->XConvertDataToLogicalPoint(target.Center(), false);
    const GRealRect g = pGraph->GetXBounds();
    // The graph's left and top are added to the converted point: a graph at (100, 50) and a point
    // at (30, 20) give (130, 70).
    ConstrainBounds(GetXBounds(), SRealPoint{g.left + logical.x, g.top + logical.y});
}

void GUIHelperDataStatistics::UpdateCalculation()
{
    GUIHelperData::UpdateCalculation();
    const GStWaitCursor wait;
    std::vector<cppstring> vLines;
    GUIGraph2D* pGraph = GetGraph2D();
    GColumn* pTrace = ColumnOfID(m_nTraceColumnID);
    GColumn* pBase =
        pGraph != nullptr ? ColumnOfID(pGraph->GetBaseIDFromTraceID(static_cast<unsigned long>(m_nTraceColumnID)))
                          : nullptr;
    const GDataWorld* pWorld = GApplicationServices::Get().GetDataWorld();
    // If one of these is missing the lines stay empty, but the steps after the block still run, so
    // figures from an earlier calculation do not linger in the box.
    if (pGraph != nullptr && pTrace != nullptr && pBase != nullptr && pWorld != nullptr)
    {
        SColumnUserDisplayFormat valueFormat = pTrace->GetColumnUserDisplayFormat();
        SColumnUserDisplayFormat positionFormat = pBase->GetColumnUserDisplayFormat();
        // Both formats are copies, so switching the automatic style off here does not reach the
        // columns.
        valueFormat.m_bAutomatic = false;
        positionFormat.m_bAutomatic = false;
        constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
        // NaN at both ends stands for the entire range; the isfinite tests further down keep it
        // from being ordered or widened like a number.
        double fLow = m_bUseEntireRange ? kNaN : m_fRangeStart;
        double fHigh = m_bUseEntireRange ? kNaN : m_fRangeEnd;
        SValues values;
        cppstring sName;
        const bool bHistogram = pGraph->m_eStdType == kStdObjectTypePageGraphHistogram;
        // Turns false only for a histogram without its raw column, and the lines then stay empty.
        // A range without points is a different case and gets the title and a message.
        bool bHavePoints = true;
        if (bHistogram)
        {
            const auto* pHistogram = dynamic_cast<const GUIGraphHistogram*>(pGraph);
            const double b = pHistogram != nullptr ? pHistogram->GetBinSize() : 0.0;
            if (m_nUnderlyingColumnID == 0)
                GuessUnderlyingColumnID();
            // Looked up after the guess, which may still have found no column.
            const GColumn* pRaw = ColumnOfID(m_nUnderlyingColumnID);
            // A histogram whose raw column is missing shows as a missing column.
            if (pRaw == nullptr)
                bHavePoints = false;
            else
            {
                // Half a bin is added at each end so that bins centred on the ends are taken
                // whole: 10 to 20 with bins of 2 becomes 9 to 21. The ends are put in order first,
                // because a reversed range would shrink instead, 20 to 10 becoming 19 to 11.
                const double fLower = std::isfinite(fLow) && std::isfinite(fHigh) ? std::min(fLow, fHigh) : fLow;
                const double fUpper = std::isfinite(fLow) && std::isfinite(fHigh) ? std::max(fLow, fHigh) : fHigh;
                fLow = std::isfinite(fLower) ? fLower - b / 2 : fLower;
                fHigh = std::isfinite(fUpper) ? fUpper + b / 2 : fUpper;
                // The raw column serves as x and as y, so the range picks the values that fall
                // inside it.
                values.Gather(*pRaw, *pRaw, fLow, fHigh, pGraph->GetStoredTime());
                sName = pRaw->GetFullNameWithSpaces();
            }
        }
        else
        {
            values.Gather(*pBase, *pTrace, fLow, fHigh, pGraph->GetStoredTime());
            sName = pTrace->GetFullNameWithSpaces();
        }
        if (bHavePoints)
        {
            const std::size_t n = values.m_nCount;
            cppstring sTitle = Text(L"IDSX_STATISTICS_FOR");
            Replace(&sTitle, Text(L"IDSX_HELPER_COLUMN_NAME_SUB"), sName);
            const cppstring sSpace = Text(L"IDSX_SPACE");
            if (n == 0)
                vLines = {sSpace + sTitle, sSpace + Text(L"IDSX_NEED_MORE_POINTS_FOR_STATS")};
            else
            {
                const double fMin = values.m_fMin;
                const double fMax = values.m_fMax;
                const double xMin = values.m_fMinX;
                const double xMax = values.m_fMaxX;
                const double fSum = values.m_fSum;
                double* const pY = values.m_pY;
                // n is at least 1 in this branch, so the division is defined.
                const double fMean = fSum / static_cast<double>(n);
                // The middle of the sorted values, found without sorting them all.
                double* const pMid = pY + n / 2;
                // This reorders the buffer, and row order is lost from here on; the extremes,
                // their places and the sum were therefore taken during the gathering. Afterwards
                // nothing before pMid is greater than *pMid and nothing after it is smaller.
                std::nth_element(pY, pMid, pY + n);
                // For an even count, the greatest value below the middle is taken in the same pass as the
                // squares, whose sum runs in the order the values now stand.
                double fBelowMid = pY[0];
                double fSquares = 0.0;
                for (std::size_t i = 0; i < n / 2; ++i)
                {
                    const double y = pY[i];
                    if (fBelowMid < y)
                        fBelowMid = y;
                    fSquares += (y - fMean) * (y - fMean);
                }
                for (std::size_t i = n / 2; i < n; ++i)
                    fSquares += (pY[i] - fMean) * (pY[i] - fMean);
                // For 4, 1, 3, 2 the middle pointer is at index 2 and holds 3, the values before
                // it are 1 and 2, so fBelowMid is 2 and the median 2.5. With an odd count *pMid is
                // the median itself and fBelowMid is not used.
                const double fMedian = n % 2 == 1 ? *pMid : (fBelowMid + *pMid) / 2;
                // The sample deviation, divided by n - 1: for 4, 1, 3, 2 the mean is 2.5, the
                // squares add up to 5 and the result is the root of 5 / 3, about 1.29. A single
                // point would divide by zero and gets 0.
                const double fDeviation = n >= 2 ? std::sqrt(fSquares / static_cast<double>(n - 1)) : 0.0;
                cppstring sSpread;
                if (n >= 2)
                {
                    // A fresh copy of the trace's format: the spread keeps the trace's own style
                    // and precision, while the other figures take the helper's.
                    SColumnUserDisplayFormat spreadFormat = pTrace->GetColumnUserDisplayFormat();
                    spreadFormat.m_bAutomatic = false;
                    GColumn::SGenerateFormattedTextForValue(std::fabs(fMax - fMin), &sSpread, spreadFormat);
                }
                // Only a name of one character replaces the default beside the delta. The short
                // name is tested last and so wins: a column named Y with the short name A is shown
                // as A.
                cppstring sYName = Text(L"IDSX_DEFAULT_Y_NAME");
                if (pTrace->GetName().size() == 1)
                    sYName = pTrace->GetName();
                if (pTrace->GetShortName().size() == 1)
                    sYName = pTrace->GetShortName();

                valueFormat.m_eFloatStyle = IsPrecisionDecimal() ? kFloatStyleFixed : kFloatStyleSigDigits;
                valueFormat.m_nPrecision = GetPrecision();
                valueFormat.m_eUTMZoneDisplay = EGeoDataDisplayUTMZone(0);
                // Captures valueFormat by reference, so the style and precision set above apply to
                // each figure it formats.
                auto value = [&](double f)
                {
                    cppstring sText;
                    pTrace->GenerateFormattedTextForValue(f, &sText, &valueFormat);
                    return sText;
                };
                positionFormat.m_eFloatStyle = valueFormat.m_eFloatStyle;
                positionFormat.m_nPrecision = valueFormat.m_nPrecision;
                positionFormat.m_eUTMZoneDisplay = EGeoDataDisplayUTMZone(0);
                auto position = [&](double x)
                {
                    // A text base shows the words of the cell instead of a number: position 3
                    // reads cell 2, and a position outside the cells gives empty text rather than
                    // a read past the end.
                    if (pBase->IsTextColumn())
                    {
                        // Text columns are plotted at positions counted from 1.
                        const double fRow = std::floor(x) - 1;
                        if (fRow >= 0 && fRow < static_cast<double>(pBase->GetNumCells()))
                            return pBase->GetCellText(static_cast<uint64_t>(fRow));
                        return cppstring();
                    }
                    cppstring sText;
                    GColumn::SGenerateFormattedTextForValue(x, &sText, positionFormat);
                    return sText;
                };
                const cppstring sMean = Text(L"IDSX_MEAN") + value(fMean);
                const cppstring sMedian = Text(L"IDSX_MEDIAN") + value(fMedian);
                const cppstring sDeviation = Text(L"IDSX_SDEV") + value(fDeviation);
                const cppstring sCount = Text(L"IDSX_NUMPOINTS") + GTextUtils::LongToCPPString(int64_t(n));
                cppstring sMinLine = Text(L"IDSX_MIN") + value(fMin);
                cppstring sMaxLine = Text(L"IDSX_MAX") + value(fMax);
                // On a histogram the values were gathered with the raw column as x too, so a
                // position would only repeat the value.
                if (!bHistogram)
                {
                    sMinLine += Text(L"IDSX_AT") + position(xMin);
                    sMaxLine += Text(L"IDSX_AT") + position(xMax);
                }
                if (ShowWavelengthColor() && pBase->m_sMatchTag == GColumn::k_sIdentifierWavelength)
                {
                    // The colour is looked up for the x of the greatest value, which is why it
                    // joins that line alone.
                    const cppstring sColor = WavelengthColor(xMax);
                    if (!sColor.empty())
                        sMaxLine += L" " + sColor;
                }
                cppstring sSpreadLine;
                if (!sSpread.empty() || n >= 2)
                {
                    sSpreadLine = Text(L"IDSX_HELPER_STAT_DELTA");
                    // The Greek capital delta, written as an escape so that it does not depend on
                    // the encoding of the source.
                    Replace(&sSpreadLine, Text(L"IDSX_DELTA_SUB"), cppstring(1, L'\u0394'));
                    Replace(&sSpreadLine, Text(L"IDSX_Y_NAME_SUB"), sYName);
                    Replace(&sSpreadLine, Text(L"IDSX_Y_SUB"), sSpread);
                }
                // Five lines whenever there are points: with a single one sSpreadLine is empty and
                // the last line is only the space string.
                vLines = {sSpace + sTitle, sSpace + sMinLine + sSpace + sMaxLine,
                          sSpace + sMean + sSpace + sMedian, sSpace + sDeviation + sSpace + sCount,
                          sSpace + sSpreadLine};
            }
        }
    }
    // Stored before the redraw and the broadcast, so whoever reacts to either finds the new lines.
    m_vDisplayStrings = vLines;
    Refresh();
    Broadcast(GMsg::kObjectChanged, this);
}
