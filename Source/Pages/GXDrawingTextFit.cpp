/*
 * Fits text into a given width or rectangle by measuring candidates and taking the first or
 * largest that fits. Column labels run through KeptRow, which drops equal objects, then
 * FitsAtALevel, which tries ever shorter forms, and at last through a fallback that ends the row
 * in an ellipsis. Measuring goes through a callback, so the same steps work with a pen or with any
 * other source of extents. Two-line text is measured once, scaled by XChooseBestFit2Lines and
 * drawn. XFindIdealStringVector works on widths its caller has already measured.
 */
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GQBXData.h"
#include "Pages/GFontSpec.h"
#include "Pages/GXDrawing.h"
#include "Pages/GXStTextPen.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <cmath>

namespace
{
void Assert(bool bCondition, const char* pFunction, int32_t nLine, const wchar_t* pMessage)
{
    GUtils::AssertPreamble(bCondition, "GXDrawing", pFunction, nLine, pMessage);
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Levels run from 0, the longest form, to this one. Levels 4 and 5 both give initials and differ
// only in the separator, which 5 leaves out.
constexpr int kLastLevel = 5;

// Units count only when both objects are columns; otherwise equal names and short names are
// enough.
bool AreDuplicates(GQBXData* a, GQBXData* b)
{
    if (a->GetName() != b->GetName() || a->GetShortName() != b->GetShortName())
        return false;
    auto* pColumnA = dynamic_cast<GColumn*>(a);
    auto* pColumnB = dynamic_cast<GColumn*>(b);
    return pColumnA == nullptr || pColumnB == nullptr || pColumnA->GetUnits() == pColumnB->GetUnits();
}

cppstring Initial(const cppstring& sShortName)
{
    return sShortName.empty() ? cppstring() : sShortName.substr(0, 1);
}

// The label of a data object at a level, without its separator.
cppstring LabelAt(GQBXData* pData, int nLevel)
{
    const bool bColumn = pData->m_eStdType == kStdObjectTypeDataColumn;
    const bool bModel = pData->m_eStdType == kStdObjectTypeFunctionModel;
    GColumn* pColumn = bColumn ? dynamic_cast<GColumn*>(pData) : nullptr;
    if (bColumn && nLevel == 0)
        Assert(pColumn != nullptr, "XGenerateMultiColumnDisplayStrings", __LINE__,
               L"A column that is not one");
    // Without a column there is no form with units, so such an object shows its plain name at
    // levels 0 to 2 and first gets shorter at level 3.
    switch (nLevel)
    {
    case 0:
        if (pColumn != nullptr)
            return pColumn->GetNameWithUnits();
        return pData->GetName();
    case 1:
        if (pColumn != nullptr)
            return pColumn->GetShortNameWithUnits();
        return pData->GetName();
    case 2:
        return pData->GetName();
    case 3:
        return pData->GetShortName();
    default:
        (void)bModel;
        return Initial(pData->GetShortName());
    }
}

cppstring SeparatorAt(int nLevel)
{
    switch (nLevel)
    {
    case 0:
        return L"   ";
    case 2:
        return L"  ";
    case kLastLevel:
        return cppstring();
    default:
        return Text(L"IDSX_SPACE");
    }
}
} // namespace

std::pair<double, double> GXDrawing::XTotalDisplayStringsExtents(const std::vector<SDisplayString>& vStrings)
{
    double fWidth = 0;
    double fHeight = 0;
    for (const SDisplayString& s : vStrings)
    {
        fWidth += s.m_fWidth;
        fHeight = std::max(fHeight, s.m_fHeight);
    }
    return {fWidth, fHeight};
}

std::vector<SDisplayString>
GXDrawing::XGenerateMultiColumnDisplayStrings(GXDrawingContext* pContext,
                                              const std::vector<unsigned long>& vIDs, double fWidth,
                                              GFontSpec* pFont, ELabelFallback eFallback)
{
    // The lambda holds the pen by reference, which is sound because measuring happens only within
    // this call.
    GXStTextPen pen(pContext, pFont);
    return XGenerateMultiColumnDisplayStrings(
        [&pen](const cppstring& s) { return pen.OSGetDrawAtPointExtent(s); }, vIDs, fWidth, eFallback);
}

namespace
{
// The labels of a row: the data objects kept, each with its colour.
struct SColumnRow
{
    std::vector<GQBXData*> m_vData;
    std::vector<SDisplayString> m_vStrings;
};

// Each object is compared with those after it, and the first equal one found is marked while the
// earlier is dropped. With A, B, A2, where A2 equals A, the row becomes B, A2 and A2 is marked. In
// a run of three equals the marks pass along the chain to the last. The same ID given twice counts
// as equal too.
SColumnRow KeptRow(const std::vector<unsigned long>& vIDs)
{
    // Of equal objects only the last stays, marked as a duplicate.
    std::vector<unsigned long> vKept;
    std::vector<unsigned long> vDuplicates;
    for (std::size_t i = 0; i < vIDs.size(); ++i)
    {
        auto* pData = dynamic_cast<GQBXData*>(GStdObject::GetStdObjectPtr(vIDs[i]));
        bool bDropped = false;
        for (std::size_t j = i + 1; j < vIDs.size() && pData != nullptr; ++j)
        {
            auto* pLater = dynamic_cast<GQBXData*>(GStdObject::GetStdObjectPtr(vIDs[j]));
            if (pLater != nullptr && AreDuplicates(pData, pLater))
            {
                vDuplicates.push_back(vIDs[j]);
                bDropped = true;
                break;
            }
        }
        if (!bDropped)
            vKept.push_back(vIDs[i]);
    }

    SColumnRow row;
    for (unsigned long nID : vKept)
    {
        // IDs that lead to no data object pass through the first loop uncompared and are left out
        // here, so m_vData holds no null and stays index for index with m_vStrings.
        auto* pData = dynamic_cast<GQBXData*>(GStdObject::GetStdObjectPtr(nID));
        if (pData == nullptr)
            continue;
        SDisplayString s;
        const bool bDuplicate = std::find(vDuplicates.begin(), vDuplicates.end(), nID) != vDuplicates.end();
        s.m_Color = bDuplicate ? GXColor::GetStandardColor(EColor(46)) : pData->m_Color;
        row.m_vData.push_back(pData);
        row.m_vStrings.push_back(s);
    }
    return row;
}

// Tries the levels from the first to the last given; whether the row fits at one, which it then holds.
bool FitsAtALevel(SColumnRow* pRow, const GXDrawing::TextMeasure& measure, double fWidth, int nLastLevel)
{
    // When no level fits, the strings keep the texts and widths of the last level tried, and the
    // caller's fallback starts from those.
    std::vector<SDisplayString>& vStrings = pRow->m_vStrings;
    for (int nLevel = 0; nLevel <= nLastLevel; ++nLevel)
    {
        for (std::size_t i = 0; i < vStrings.size(); ++i)
        {
            vStrings[i].m_sText = LabelAt(pRow->m_vData[i], nLevel);
            // The separator is measured as part of its label, so the plain sum of widths covers
            // the gaps as well. The last label gets none.
            if (i + 1 < vStrings.size())
                vStrings[i].m_sText += SeparatorAt(nLevel);
            const SRealPoint extent = measure(vStrings[i].m_sText);
            vStrings[i].m_fWidth = extent.x;
            vStrings[i].m_fHeight = extent.y;
        }
        if (GXDrawing::XTotalDisplayStringsExtents(vStrings).first <= fWidth)
            return true;
    }
    return false;
}

void SetMeasuredText(SDisplayString* pString, const cppstring& sText, const GXDrawing::TextMeasure& measure)
{
    const SRealPoint extent = measure(sText);
    pString->m_sText = sText;
    pString->m_fWidth = extent.x;
    pString->m_fHeight = extent.y;
}

// The width is set to zero, not measured, so a blanked label takes no room in the total, while its
// entry stays and the row keeps its length.
void Blank(SDisplayString* pString)
{
    pString->m_sText = Text(L"IDSX_BLANK");
    pString->m_fWidth = 0;
    pString->m_fHeight = 0;
}
} // namespace

std::vector<SDisplayString>
GXDrawing::XGenerateMultiColumnDisplayStrings(const TextMeasure& measure,
                                              const std::vector<unsigned long>& vIDs, double fWidth,
                                              ELabelFallback eFallback)
{
    constexpr int kNames = 2;
    const bool bShortenNames = eFallback == ELabelFallback::kShortenedNames;
    SColumnRow row = KeptRow(vIDs);
    std::vector<SDisplayString>& vStrings = row.m_vStrings;
    // An empty row also leaves here, so an empty result can mean no objects as well as no fit.
    if (vStrings.empty() || FitsAtALevel(&row, measure, fWidth, bShortenNames ? kNames : kLastLevel))
        return vStrings;
    if (bShortenNames)
        return XShortenDisplayStrings(measure, vStrings, fWidth);

    // An ellipsis walks from the end towards the first label, blanking the labels behind it.
    auto fits = [&vStrings, fWidth] { return XTotalDisplayStringsExtents(vStrings).first <= fWidth; };
    const cppstring sEllipsis = Text(L"IDSX_ELLIPSIS");
    const SRealPoint ellipsis = measure(sEllipsis);
    // With three initials 30 wide, an ellipsis of 10 and a width of 45, the ellipsis in the last
    // place gives 70, too wide; in the second place, with the third blanked, it gives 40 and the
    // row is returned.
    for (std::size_t k = vStrings.size(); k-- > 0;)
    {
        vStrings[k].m_sText = sEllipsis;
        vStrings[k].m_fWidth = ellipsis.x;
        vStrings[k].m_fHeight = ellipsis.y;
        if (k + 1 < vStrings.size())
            Blank(&vStrings[k + 1]);
        if (fits())
            return vStrings;
    }
    return {};
}

std::vector<SDisplayString> GXDrawing::XShortenDisplayStrings(const TextMeasure& measure,
                                                              std::vector<SDisplayString> vStrings,
                                                              double fWidth)
{
    auto fits = [&vStrings, fWidth] { return XTotalDisplayStringsExtents(vStrings).first <= fWidth; };
    if (fits())
        return vStrings;
    const cppstring sEllipsis = Text(L"IDSX_ELLIPSIS");
    for (std::size_t k = vStrings.size(); k-- > 0;)
    {
        if (k + 1 < vStrings.size())
            Blank(&vStrings[k + 1]);
        cppstring sWhole = vStrings[k].m_sText;
        // Takes off the trailing separator spaces. For a text of spaces only, find_last_not_of
        // gives npos, and adding 1 wraps to 0, which erases it all.
        sWhole.erase(sWhole.find_last_not_of(L' ') + 1);
        // The longest start of the label that fits with the ellipsis after it; widths grow with the length.
        auto cutTo = [&](std::size_t n)
        {
            cppstring sStart = sWhole.substr(0, n);
            // A cut may fall just behind a space; trimming again puts the ellipsis right after the
            // last visible character.
            sStart.erase(sStart.find_last_not_of(L' ') + 1);
            SetMeasuredText(&vStrings[k], sStart + sEllipsis, measure);
            return fits();
        };
        // Zero characters means the ellipsis alone. If even that is too wide here, the label is
        // blanked on the next round and the one before it is tried.
        if (!cutTo(0))
            continue;
        // Binary search: nFits is a length known to fit, nTooLong one that does not or lies past
        // the end. For 8 characters of which 5 fit, the pair goes from 0, 9 to 4, 9, then 4, 6,
        // then 5, 6 and stops.
        std::size_t nFits = 0;
        std::size_t nTooLong = sWhole.size() + 1;
        while (nTooLong - nFits > 1)
        {
            const std::size_t n = nFits + (nTooLong - nFits) / 2;
            (cutTo(n) ? nFits : nTooLong) = n;
        }
        // The last probe may have been a length that was too long, so the label is set once more
        // to the one that fits.
        cutTo(nFits);
        return vStrings;
    }
    return {};
}

std::pair<EStackedText, double>
GXDrawing::XChooseBestFit2Lines(const GRealRect& rect, const SRealPoint& first, const SRealPoint& second,
                                const SRealPoint& joined, EStackedText eStacking)
{
    const double W = rect.Width();
    const double H = rect.Height();
    bool bStacked = eStacking == kStackedTwoLines;
    // The ratios are compared only when no divisor is zero; otherwise best fit ends up on one
    // line, as it does on a tie. For a 200 by 100 rectangle, ratio 2, texts of 80 by 10 and 60 by
    // 10 stack to a ratio of 4, while 145 by 10 joined gives 14.5, so two lines win.
    if (eStacking == kStackedBestFit && H > 0 && first.y + second.y > 0 && joined.y > 0)
    {
        const double fRatio = W / H;
        bStacked = std::fabs(std::max(first.x, second.x) / (first.y + second.y) - fRatio) <
                   std::fabs(joined.x / joined.y - fRatio);
    }
    double s = 0;
    // Each line has half the height, and the tightest limit decides: in that example 5, 5, 2.5 and
    // 3.33 give a factor of 2.5.
    if (bStacked)
        s = std::min({(H / 2) / first.y, (H / 2) / second.y, W / first.x, W / second.x});
    else
        s = std::min(H / joined.y, W / joined.x);
    return {bStacked ? kStackedTwoLines : kStackedOneLine, s};
}

EStackedText GXDrawing::XDrawBestFit2LinesText(GXDrawingContext* pContext, const GRealRect& rect,
                                               const cppstring& sFirst, const cppstring& sSecond,
                                               GFontSpec font, EStackedText eStacking)
{
    const cppstring sJoined = sFirst + L" " + sSecond;
    SRealPoint first, second, joined;
    {
        // Measures at the font's given size, which the factor is relative to; this pen ends before
        // the font is changed for drawing.
        GXStTextPen pen(pContext, &font);
        first = pen.OSGetDrawAtPointExtent(sFirst);
        second = pen.OSGetDrawAtPointExtent(sSecond);
        joined = pen.OSGetDrawAtPointExtent(sJoined);
    }
    const auto [eUsed, fScale] = XChooseBestFit2Lines(rect, first, second, joined, eStacking);
    // An empty measure can make the factor infinite or not a number, and then the size stays as
    // given. The cast rounds down, so the size does not exceed the computed one: 10 times 1.38
    // becomes 13.
    if (std::isfinite(fScale))
        font.m_nFontSize = static_cast<int32_t>(font.m_nFontSize * fScale);
    font.m_nJustification = 1;
    font.m_nVerticalJustification = 1;
    GXStTextPen pen(pContext, &font);
    if (eUsed == kStackedTwoLines)
    {
        const double fMiddle = rect.top + rect.Height() / 2;
        pen.OSDrawInRect(sFirst, GRealRect(rect.left, rect.top, rect.right, fMiddle), rect);
        pen.OSDrawInRect(sSecond, GRealRect(rect.left, fMiddle, rect.right, rect.bottom), rect);
    }
    else
        pen.OSDrawInRect(sJoined, rect, rect);
    return eUsed;
}

std::vector<cppstring> GXDrawing::XFindIdealStringVector(const std::vector<cppstring>& vLongForms,
                                                         const std::vector<double>& vLongWidths,
                                                         const std::vector<cppstring>& vShortForms,
                                                         const std::vector<double>& vShortWidths,
                                                         double fSeparatorWidth, double fAvailableWidth,
                                                         double* pTotalWidth)
{
    const std::size_t n = vLongForms.size();
    const bool bSameLengths = vLongWidths.size() == n && vShortForms.size() == n && vShortWidths.size() == n;
    Assert(bSameLengths, "XFindIdealStringVector", __LINE__, L"Vectors of different lengths");
    // The empty case must leave before total is called, where n - 1 would wrap around to a huge
    // separator count.
    if (!bSameLengths || n == 0)
    {
        if (pTotalWidth != nullptr)
            *pTotalWidth = 0;
        return {};
    }
    std::vector<bool> vShort(n, false);
    auto total = [&]
    {
        double f = fSeparatorWidth * static_cast<double>(n - 1);
        for (std::size_t i = 0; i < n; ++i)
            f += vShort[i] ? vShortWidths[i] : vLongWidths[i];
        return f;
    };
    double fTotal = total();
    // Stops at the first total that fits. Long widths 50, 40, 30 with separators of 5 make 130;
    // for 100 available, a short first form of 20 brings it to exactly 100, and the other two stay
    // long.
    for (std::size_t i = 0; i < n && fTotal > fAvailableWidth; ++i)
    {
        vShort[i] = true;
        fTotal = total();
    }
    // The total can still exceed the available width once all forms are short; the caller can tell
    // from this value.
    if (pTotalWidth != nullptr)
        *pTotalWidth = fTotal;
    std::vector<cppstring> vChosen;
    for (std::size_t i = 0; i < n; ++i)
        vChosen.push_back(vShort[i] ? vShortForms[i] : vLongForms[i]);
    return vChosen;
}
