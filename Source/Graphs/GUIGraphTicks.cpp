/*
 * Turns tick positions into label texts, widens an axis range to nearby tick positions, and
 * answers questions about the graphs on the current page. For labels, text and time-of-day columns
 * format their own ticks, logarithmic axes get powers of ten, and other ticks are formatted with
 * growing precision until different ticks read differently. The page questions share one helper
 * that gathers the Cartesian, histogram and FFT graphs, and each adds its own test. Nothing here
 * is stored between calls: the answers come from the arguments, the columns and the page as it is
 * at that moment.
 */
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GQBXData.h"
#include "Graphs/GAxis.h"
#include "Graphs/GUIGraph.h"
#include "Objects/GApplicationServices.h"
#include "Pages/GPage.h"
#include "TablesMeters/GUITable.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
GColumn* ColumnOf(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

// "10" and the exponent in superscript symbols; a character without a symbol is left out.
cppstring PowerOfTenLabel(double fTick)
{
    const double fLog = GUtils::GetLogValue(fTick);
    // A tick that is not positive has no power of ten.
    if (!std::isfinite(fLog))
        return cppstring();
    // Adding a half before the floor rounds to the nearest exponent, negative ones included, so a
    // tick slightly off its decade keeps its label: a logarithm of 2.9999 gives 3 and one of
    // -2.0001 gives -2.
    const cppstring sExponent = GTextUtils::LongToCPPString(static_cast<long>(std::floor(fLog + 0.5)));
    // Symbols are found by position. The plain characters and their symbols are two runs of
    // resource strings in the same order, so a character found at nDisplayFirst + k takes the
    // string at nSymbolFirst + k. Changing the order of one run without the other would give wrong
    // exponents. The display run ends before nDisplayEnd.
    const uint64_t nDisplayFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_INSERT_SYMBOL_DISPLAY65");
    const uint64_t nDisplayEnd = QBXResourceStrings::GetStringIndexByKey(L"IDSX_INSERT_SYMBOL_DISPLAY_LAST");
    const uint64_t nSymbolFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_INSERT_SYMBOL61");
    cppstring sLabel = L"10";
    // With one of the three keys missing there is no mapping, and each tick is labelled with a
    // bare 10.
    if (nDisplayFirst == QBXResourceStrings::kNotFound || nDisplayEnd == QBXResourceStrings::kNotFound ||
        nSymbolFirst == QBXResourceStrings::kNotFound)
        return sLabel;
    for (wchar_t c : sExponent)
    {
        for (uint64_t i = nDisplayFirst; i < nDisplayEnd; ++i)
        {
            if (QBXResourceStrings::GetStringByIndex(i) == cppstring(1, c))
            {
                sLabel += QBXResourceStrings::GetStringByIndex(nSymbolFirst + (i - nDisplayFirst));
                break;
            }
        }
    }
    return sLabel;
}

// The significant digits a double holds, and how many places beyond the step's a label may take.
constexpr int kDoubleDigits = 15;
constexpr int kMaxExtraPlaces = 40;

bool IsTimeOfDay(EColumnDataType eType)
{
    return eType == kColumnDataTypeDate || eType == kColumnDataTypeDateAndTime ||
           eType == kColumnDataTypeTime;
}

// Whether no two different ticks have the same label. Formatting keeps the order of values, so only
// neighbours in value order need comparing.
bool TellApart(const std::vector<double>& vTicks, const std::vector<cppstring>& vLabels)
{
    std::vector<std::size_t> vOrder;
    for (std::size_t i = 0; i < vTicks.size(); ++i)
    {
        // NaN would break the strict ordering that std::sort requires, so ticks that are not
        // finite are left out of the comparison.
        if (std::isfinite(vTicks[i]))
            vOrder.push_back(i);
    }
    std::sort(vOrder.begin(), vOrder.end(),
              [&](std::size_t a, std::size_t b) { return vTicks[a] < vTicks[b]; });
    for (std::size_t k = 1; k < vOrder.size(); ++k)
    {
        const std::size_t a = vOrder[k - 1];
        const std::size_t b = vOrder[k];
        // Equal ticks may share a label; the test fails when two different values read the same,
        // such as 1001 and 1002 both shown as 1000.
        if (vTicks[a] != vTicks[b] && vLabels[a] == vLabels[b])
            return false;
    }
    return true;
}

// Digits from the first that is not 0 to the end of the mantissa.
int DigitsShown(const cppstring& sLabel)
{
    int n = 0;
    bool bStarted = false;
    for (wchar_t c : sLabel)
    {
        if (c == L'E')
            break;
        // Leading zeros do not count but later ones do: "0.0025" gives 2, "1.50E+03" gives 3 and
        // "0" gives 0.
        bStarted = bStarted || (c >= L'1' && c <= L'9');
        if (bStarted && c >= L'0' && c <= L'9')
            ++n;
    }
    return n;
}

std::vector<GStdObject*> Graphs(bool bDeep)
{
    // Without a current page the list is empty, so the questions built on it answer false, 0 or an
    // empty list.
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    if (pPage == nullptr)
        return {};
    const std::vector<EStdObjectType> vTypes = {kStdObjectTypePageGraphCartesian,
                                                kStdObjectTypePageGraphHistogram, kStdObjectTypePageGraphFFT};
    return bDeep ? pPage->GetDeepVectorOfChildPtrsByTypeVector(vTypes)
                 : pPage->GetVectorOfChildPtrsByTypeVector(vTypes);
}

template <class Predicate> bool AnyGraph(bool bDeep, Predicate predicate)
{
    for (GStdObject* pObject : Graphs(bDeep))
    {
        if (auto* pGraph = dynamic_cast<GUIGraph*>(pObject); pGraph != nullptr && predicate(*pGraph))
            return true;
    }
    return false;
}

template <class Predicate> std::vector<GStdObject*> GraphsWhere(bool bDeep, Predicate predicate)
{
    std::vector<GStdObject*> vResult;
    for (GStdObject* pObject : Graphs(bDeep))
    {
        if (auto* pGraph = dynamic_cast<GUIGraph*>(pObject); pGraph != nullptr && predicate(*pGraph))
            vResult.push_back(pObject);
    }
    return vResult;
}
} // namespace

// ---- Tick labels

int GUIGraph::GetNumDecimalPlacesToUse(const std::vector<double>& vTicks)
{
    if (vTicks.size() < 2)
        return 0;
    // The mean step sets the places. A step of 0.05 has a logarithm of about -1.3, which floors to
    // -2 and gives 2 places; a step of 20 floors to 1 and gives 0, because the negative result is
    // raised to 0.
    const double fStep = std::fabs((vTicks.back() - vTicks.front()) / double(vTicks.size() - 1));
    if (!std::isfinite(fStep))
        return 10;
    // The logarithm of 0 is minus infinity, which cannot be converted to an int.
    if (fStep == 0)
        return 0;
    return std::max(0, static_cast<int>(-std::floor(std::log10(fStep))));
}

std::vector<cppstring> GUIGraph::GetTickStrings(const std::vector<double>& vTicks,
                                                const std::vector<unsigned long>& vColumnIDs, bool bLog)
{
    std::vector<cppstring> vLabels;
    if (vTicks.empty())
        return vLabels;
    // The first column alone decides whether the ticks are row texts or times of day. Both cases
    // return before precision is worked out and before bLog is looked at.
    if (GColumn* pFirst = vColumnIDs.empty() ? nullptr : ColumnOf(vColumnIDs.front()))
    {
        if (pFirst->IsTextColumn())
        {
            for (double fTick : vTicks)
                vLabels.push_back(pFirst->ConvertRealRowNumberToText(fTick));
            return vLabels;
        }
        if (pFirst->IsTimeOfDayDataType())
            return pFirst->ComputeTimeOfDayTickStrings(vTicks);
    }
    int nPlaces = GetNumDecimalPlacesToUse(vTicks);
    EFloatStyle eStyle = kFloatStyleAutomatic;
    GColumn* pFormat = nullptr;
    GColumn* pTime = nullptr;
    int nSignificantPlaces = INT_MIN;
    for (unsigned long nID : vColumnIDs)
    {
        GColumn* pColumn = ColumnOf(nID);
        pFormat = pColumn;
        if (pColumn == nullptr)
            continue;
        if (pColumn->m_eDataType == kColumnDataTypeDate || pColumn->m_eDataType == kColumnDataTypeDateAndTime)
            pTime = pColumn;
        // One column with significant figures switches the whole axis to that style, with the
        // largest such precision: 3 and 5 figures give 5. Columns with decimal places leave the
        // number of places to the tick step.
        if (!pColumn->IsPrecisionDecimal())
        {
            eStyle = kFloatStyleSigDigits;
            nSignificantPlaces = std::max(nSignificantPlaces, static_cast<int>(pColumn->GetPrecision()));
        }
    }
    if (nSignificantPlaces != INT_MIN)
        nPlaces = nSignificantPlaces;
    if (!bLog)
    {
        SColumnUserDisplayFormat format;
        format.m_sTimeOfDayFormat = QBXResourceStrings::StringValueForKey(L"IDSX_TIME_OF_DAY_FORMAT_TIME");
        if (pFormat != nullptr)
            format = pFormat->GetColumnUserDisplayFormat();
        // A date column found in the list wins over the format of the last column.
        if (pTime != nullptr)
            format = pTime->GetColumnUserDisplayFormat();
        // Style and precision are replaced after the column's format has been copied, so the
        // labels follow the values worked out above while the column's other display settings
        // stay.
        format.m_eFloatStyle = eStyle;
        format.m_nPrecision = nPlaces;
        const auto labels = [&](const SColumnUserDisplayFormat& f)
        {
            std::vector<cppstring> vTexts;
            for (double fTick : vTicks)
            {
                cppstring sLabel;
                if (pFormat != nullptr)
                    pFormat->GenerateFormattedTextForValue(fTick, &sLabel, &f);
                else
                    GColumn::SGenerateFormattedTextForValue(fTick, &sLabel, f);
                vTexts.push_back(sLabel);
            }
            return vTexts;
        };
        vLabels = labels(format);
        if (TellApart(vTicks, vLabels) || IsTimeOfDay(format.m_eDataType))
            return vLabels;
        // Ticks closer than the places show (or a step that rounds both ways) get more places, in the
        // fixed form that turns scientific where shorter, or more significant figures, until every two
        // differ or a double's digits are all shown.
        SColumnUserDisplayFormat more = format;
        more.m_bAutomatic = false;
        more.m_eFloatStyle = eStyle == kFloatStyleSigDigits ? kFloatStyleSigDigits : kFloatStyleFixed;
        // The first retry normally adds one place. In the automatic style with 8 or more it keeps
        // the number, since changing to the fixed form already gives different texts.
        const int nFirst =
            std::max(0, eStyle == kFloatStyleAutomatic && nPlaces >= 8 ? nPlaces : nPlaces + 1);
        // Ticks 1001, 1002 and 1003 at 3 significant figures look alike, so the loop starts at 4,
        // finds the labels different and stops.
        for (int n = nFirst; n < nFirst + kMaxExtraPlaces; ++n)
        {
            more.m_nPrecision = n;
            std::vector<cppstring> vMore = labels(more);
            // A list with more than 15 digits in one of its labels is dropped, and the previous
            // list is returned even if two of its labels still agree.
            if (std::any_of(vMore.begin(), vMore.end(),
                            [](const cppstring& s) { return DigitsShown(s) > kDoubleDigits; }))
                break;
            vLabels = std::move(vMore);
            if (TellApart(vTicks, vLabels))
                break;
        }
        return vLabels;
    }
    // Many decades leave room for every few labels only.
    const std::size_t nSkip = vTicks.size() > 11 ? std::max<std::size_t>(1, vTicks.size() / 10) : 0;
    // Skipped ticks get empty labels, so that the result keeps one entry per tick. Up to 11 ticks
    // are all labelled; 12 ticks skip 1 after each label (0, 2, 4 and so on), and 25 ticks skip 2
    // (0, 3, 6 and so on).
    for (std::size_t i = 0; i < vTicks.size();)
    {
        vLabels.push_back(PowerOfTenLabel(vTicks[i++]));
        for (std::size_t k = 0; k < nSkip && i < vTicks.size(); ++k, ++i)
            vLabels.emplace_back();
    }
    return vLabels;
}

int GUIGraph::GetPrecision(const std::vector<unsigned long>& vIDs, bool* pSignificant)
{
    if (pSignificant != nullptr)
        *pSignificant = true;
    bool bFound = false;
    int nPrecision = 0;
    for (unsigned long nID : vIDs)
    {
        auto* pData = dynamic_cast<GQBXData*>(GStdObject::GetStdObjectPtr(nID));
        // The highest precision wins, and pSignificant follows the object that supplied it. On a
        // tie the later object decides, since just a strictly lower precision is skipped. With no
        // data object the result is 0 and pSignificant is true.
        if (pData == nullptr || (bFound && pData->GetPrecision() < nPrecision))
            continue;
        bFound = true;
        nPrecision = pData->GetPrecision();
        if (pSignificant != nullptr)
            *pSignificant = !pData->IsPrecisionDecimal();
    }
    return nPrecision;
}

SColor GUIGraph::GetColumnColor(unsigned long nColumnID)
{
    const GColumn* pColumn = ColumnOf(nColumnID);
    return pColumn != nullptr ? pColumn->m_Color : SColor();
}

SRealPoint GUIGraph::ComputeAutoscaleNextTick(SRealPoint range, bool bLog)
{
    constexpr int kMaxSteps = 1000;
    // An end that lies exactly on 0, or on 1 for a logarithmic axis, is left where it is.
    const double fAnchor = bLog ? 1.0 : 0.0;
    SRealPoint result = range;
    SRealPoint pass = range;
    double fFirstStep = 0.0;
    // The step is lost to rounding when two successive positions are the same number.
    auto lost = [](double a, double b) { return std::fabs(GUtils::RestrictReal(b - a)) < GUtils::kRealMin; };
    // The first pass takes its step from the ticks of the given range, the second from those of
    // the widened one. Both widen the original range, so the margin is not added twice, and an
    // unchanged step ends the work early.
    for (int nPass = 0; nPass < 2; ++nPass)
    {
        std::vector<double> vTicks;
        unsigned long nMinor = 0;
        GAxis::ComputeAxisTicks(pass.x, pass.y, &vTicks, &nMinor, bLog, 0);
        if (vTicks.size() < 2)
            continue;
        // The minor ticks divide a major interval into nMinor + 1 parts: ticks at 0 and 10 with 4
        // minor ticks give a step of 2.
        double fStep = (vTicks[1] - vTicks[0]) / double(nMinor + 1);
        if (nPass == 1 && fStep == fFirstStep)
            return result;
        const double fLowStep = fStep;
        SRealPoint widened = range;
        if (range.x != fAnchor)
        {
            // The low end starts one step below the first tick and climbs to within one step of
            // the range. With a first tick of 0, a step of 1 and a range from 3.5, t goes from -1
            // up to 3. On a logarithmic axis a start at or below 0 leaves the end unchanged.
            double t = vTicks[0] - fStep;
            if (t > 0 || !bLog)
            {
                for (int i = 0; i < kMaxSteps && t < range.x - fStep; ++i)
                {
                    const double fNext = t + fStep;
                    if (lost(t, fNext))
                        break;
                    t = fNext;
                }
                widened.x = t;
            }
        }
        if (range.y != fAnchor)
        {
            const std::size_t n = vTicks.size();
            // Logarithmic ticks lie further apart towards the top: 1, 10 and 100 have gaps of 9
            // and 90. The high end therefore gets its own step, while fLowStep keeps the first one
            // for comparing the passes.
            if (bLog)
                fStep = (vTicks[n - 1] - vTicks[n - 2]) / double(nMinor + 1);
            double u = vTicks[n - 1] + fStep;
            for (int i = 0; i < kMaxSteps && u >= range.y + fStep; ++i)
            {
                const double fNext = u - fStep;
                if (lost(u, fNext))
                    break;
                u = fNext;
            }
            widened.y = u;
        }
        result = widened;
        pass = widened;
        fFirstStep = fLowStep;
    }
    return result;
}

// ---- The graphs of the current page

bool GUIGraph::GraphsWantArrowKeys()
{
    // A table that is being edited keeps the arrow keys, even when a graph shows its examine or
    // tangent line.
    if (GApplicationServices::Get().GetCurrentPage() == nullptr || GUITable::IsTargetTableActiveForEditing())
        return false;
    return IsExamineOnInCurrentPage() || IsTangentOnInCurrentPage();
}

bool GUIGraph::IsExamineOnInCurrentPage()
{
    return AnyGraph(true, [](const GUIGraph& g) { return g.m_bShowExamine; });
}

bool GUIGraph::IsTangentOnInCurrentPage()
{
    return AnyGraph(true, [](const GUIGraph& g) { return g.m_bShowTangent; });
}

bool GUIGraph::IsExamineOnEnabled()
{
    // On and Off each need just one selected graph in the opposite state, so a mixed selection
    // enables both.
    return AnyGraph(false, [](const GUIGraph& g) { return g.m_bSelected && !g.m_bShowExamine; });
}

bool GUIGraph::IsExamineOffEnabled()
{
    return AnyGraph(false, [](const GUIGraph& g) { return g.m_bSelected && g.m_bShowExamine; });
}

bool GUIGraph::IsToggleExamineEnabled()
{
    return IsExamineOnEnabled() || IsExamineOffEnabled();
}

bool GUIGraph::IsTangentOnEnabled()
{
    // Unlike the examine commands, the tangent commands do not ask whether the graph is selected.
    return AnyGraph(false, [](const GUIGraph& g) { return !g.m_bShowTangent; });
}

bool GUIGraph::IsTangentOffEnabled()
{
    return AnyGraph(false, [](const GUIGraph& g) { return g.m_bShowTangent; });
}

bool GUIGraph::IsToggleTangentEnabled()
{
    return IsTangentOnEnabled() || IsTangentOffEnabled();
}

int GUIGraph::NumSelectedGraphs()
{
    return int(GraphsWhere(false, [](const GUIGraph& g) { return g.m_bSelected; }).size());
}

int GUIGraph::NumSelectedGraphsWithSelection()
{
    return int(
        GraphsWhere(false, [](const GUIGraph& g) { return g.m_bSelected && g.m_bHasSelection; }).size());
}

std::vector<GStdObject*> GUIGraph::GetSelectedGraphsForAnalyze()
{
    // This search is deep, while NumSelectedGraphs looks at the page's direct children, so the two
    // can disagree in number.
    return GraphsWhere(true, [](const GUIGraph& g) { return g.m_bSelected; });
}

std::vector<GStdObject*> GUIGraph::GetAllGraphsForAnalyze()
{
    return GraphsWhere(true, [](const GUIGraph&) { return true; });
}
