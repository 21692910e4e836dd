/*
 * Draws the table on screen or on paper in one fixed sequence run by XDrawSelf: background, data
 * set names, column names, row numbers, cells, grid lines, scroll bars. Later steps paint over
 * earlier ones, so their order matters. The steps that deal with columns walk the shown columns
 * from m_nLeftColumnIndex and add up GetColumnWidth, and headers, cells and lines stay aligned
 * only while they share that start and those widths. Numbers too wide for their cell pass through
 * FitNumberText, and the cells whose text changed are kept in m_vShortenedCells, which
 * GetShortenedCellText reads afterwards.
 */
#include "TablesMeters/GUITable.h"

#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Objects/GApplicationServices.h"
#include "Pages/GXDrawing.h"
#include "Pages/GXStClip.h"
#include "Pages/GXStPen.h"
#include "Pages/GXStTextPen.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
// Gives null when the object found under the ID is not a GColumn, so callers test the result
// before using it. The drawing loops still add the width of such an entry, which keeps the columns
// after it in place.
GColumn* ColumnOf(uint64_t nID)
{
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
}

SColor Standard(EColor eColor)
{
    return GXColor::GetStandardColor(eColor);
}

// The result depends on the context, so it has to be fetched for the context being drawn on and
// not kept between drawings.
double OnePixel(const GXDrawingContext* pContext)
{
    return pContext->OSConvertSystemDistanceToLogicalDistance(1.0);
}

// A hairline pen that only draws lines.
class LinePen
{
public:
    LinePen(GXDrawingContext* pContext, EColor eColor)
        : m_Pen(pContext, Standard(eColor), 0, kTickStyleSolid, Standard(eColor), kFillStyleOutline)
    {
    }
    void Line(const SRealPoint& from, const SRealPoint& to)
    {
        m_Pen.OSMoveTo(from);
        m_Pen.OSLineTo(to);
    }
    // Lets a caller chain several OSLineTo calls into one connected path, where Line starts afresh
    // with its own move.
    GXStPen& Pen() { return m_Pen; }

private:
    GXStPen m_Pen;
};

// Down the left edge and along the bottom, as the header bands are framed.
void FrameLeftAndBottom(GXDrawingContext* pContext, const GRealRect& r)
{
    LinePen black(pContext, kColorBlack);
    black.Pen().OSMoveTo({r.left, r.top});
    black.Pen().OSLineTo({r.left, r.bottom});
    black.Pen().OSLineTo({r.right, r.bottom});
}

void FillRect(GXDrawingContext* pContext, const GRealRect& r, const SColor& color, bool bFilled)
{
    GXStPen pen(pContext, color, 0, kTickStyleSolid, color, bFilled ? kFillStyleFilled : kFillStyleOutline);
    pen.OSRectangle(r);
}

// A distance larger than half the width or height makes the edges cross; nothing here corrects
// that.
GRealRect Indented(const GRealRect& r, double p)
{
    return GRealRect(r.left + p, r.top + p, r.right - p, r.bottom - p);
}

// Rectangles that do not overlap give crossed edges, not an empty rectangle: spans 0 to 10 and 20
// to 30 give left 20 and right 10. A width taken from such a result is negative.
GRealRect Intersected(const GRealRect& a, const GRealRect& b)
{
    return GRealRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                     std::min(a.bottom, b.bottom));
}

// The colour of the bands around the cells: the window's background on screen, which a dark theme makes
// dark, and white on paper.
SColor BandColor(const GXDrawingContext* pContext)
{
    return pContext->IsPrinting() ? Standard(kColorWhite)
                                  : GXColor::GetStandardColorWithSub(kColorWindowBackground, kColorLightGray);
}
} // namespace

void GUITable::XDrawSelf(GXDrawingContext* pContext)
{
    if (pContext == nullptr)
        return;
    const GRealRect interior = GetXInteriorBounds();
    const GXStClip clip(pContext, interior, true);
    const bool bPrinting = pContext->IsPrinting();
    // Runs on every draw with the current state, so bars hidden for a printout come back with the
    // next drawing on screen.
    for (GXScrollBar* pBar : {&m_VerticalScrollBar, &m_HorizontalScrollBar})
        pBar->OSHide(bPrinting);
    // Has to come before the other steps, as it lays the band colour over the interior that they
    // draw on.
    GXDrawing::XDraw3DRectangle(pContext, interior, true, BandColor(pContext), false);
    XDrawDataSetNames(pContext);
    XDrawColumnNamesAndUnits(pContext);
    XDrawRowNumbers(pContext);
    XDrawCellValues(pContext);
    // The grid follows the cells because on screen XDrawCellValues starts by filling the whole
    // cell area with white, which would cover lines drawn earlier.
    XDrawLines(pContext);
    m_VerticalScrollBar.OSDraw(pContext);
    m_HorizontalScrollBar.OSDraw(pContext);
}

namespace
{
// One line's width as the pen draws it, in page units.
double DrawnWidth(const GXStTextPen& pen, const GXDrawingContext* pContext, const cppstring& sText)
{
    // The extent's points are the context's pixels; it adds 4 of them.
    constexpr double kfPointsPerUnit = 72.0;
    // An extent of 0.5 gives 36 points, less 4 is 32 pixels, which OnePixel turns into page units.
    // The lower bound of 0 keeps a very short text from getting a negative width.
    return std::max(0.0, pen.OSGetDrawAtPointExtent(sText).x * kfPointsPerUnit - 4.0) * OnePixel(pContext);
}

// The object's font for the context, scaled by the preferences and centred both ways.
GFontSpec CentredFont(GFontSpec font)
{
    // Without preferences the font keeps its own size. The argument is a copy, so the caller's
    // font is not changed.
    if (const GPreferences* pPrefs = GetAppPrefs())
        pPrefs->ResizeFontFromAppPrefs(&font, false);
    font.m_nJustification = 1;
    font.m_nVerticalJustification = 1;
    return font;
}
} // namespace

void GUITable::XDrawDataSetNames(GXDrawingContext* pContext)
{
    const GRealRect band = AreaOf(L"GXE_TableDataSetNames");
    FrameLeftAndBottom(pContext, band);
    GFontSpec font = CentredFont(GetFontSpec(pContext));
    font.m_Color = GXDrawing::XReadableTextColor(font.m_Color, BandColor(pContext));
    const std::vector<uint64_t> vShown = GetNonHiddenColumnIDVector();
    // x runs along the right edges of the columns while fGroupLeft stays at the left edge of the
    // current group. With widths 50 and 60 in one data set and 40 in the next, the first name is
    // centred over 0 to 110 and the second over 110 to 150, counted from the band's left.
    double x = band.left;
    double fGroupLeft = x;
    for (std::size_t i = m_nLeftColumnIndex; i < vShown.size(); ++i)
    {
        // Stops only between groups. A group that begins inside the band is followed to its end
        // even past the right edge, because its name is centred over the group's full width.
        if (x == fGroupLeft && fGroupLeft >= band.right)
            break;
        const GColumn* pColumn = ColumnOf(vShown[i]);
        x += GetColumnWidth(vShown[i]);
        const GStdObject* pSet = pColumn != nullptr ? pColumn->GetParent() : nullptr;
        bool bEnds = i + 1 == vShown.size();
        if (!bEnds)
        {
            // A next ID that names no column carries the group on.
            const GColumn* pNext = ColumnOf(vShown[i + 1]);
            bEnds = pNext != nullptr && pNext->GetParent() != pSet;
        }
        if (!bEnds)
            continue;
        const auto* pData = dynamic_cast<const GDataSet*>(pSet);
        if (pData != nullptr)
        {
            const GXStTextPen pen(pContext, &font);
            pen.OSDrawInRect(pData->GetName(), GRealRect(fGroupLeft, band.top, x, band.bottom), band);
        }
        // A group that ends at or past the band's right edge needs no separator there.
        if (x < band.right)
        {
            LinePen black(pContext, kColorBlack);
            black.Line({x, band.top}, {x, band.bottom});
        }
        fGroupLeft = x;
    }
}

void GUITable::XDrawColumnNamesAndUnits(GXDrawingContext* pContext)
{
    const GRealRect band = AreaOf(L"GXE_TableColumnNames");
    FrameLeftAndBottom(pContext, band);
    const double p = OnePixel(pContext);
    const bool bPrinting = pContext->IsPrinting();
    GFontSpec font = CentredFont(GetFontSpec(pContext));
    const std::vector<uint64_t> vShown = GetNonHiddenColumnIDVector();
    const double fMiddle = (band.top + band.bottom) / 2;
    double x = band.left;
    for (std::size_t i = m_nLeftColumnIndex; i < vShown.size() && x < band.right; ++i)
    {
        GColumn* pColumn = ColumnOf(vShown[i]);
        const double w = GetColumnWidth(vShown[i]);
        if (pColumn != nullptr)
        {
            const bool bPressed = vShown[i] == m_nPressedColumnID;
            // A pressed column counts as filled even if it is not selected as a whole, and its
            // lighter colour wins when both hold.
            const bool bFilled = bPressed || std::find(m_vWholeColumnIDs.begin(), m_vWholeColumnIDs.end(),
                                                       vShown[i]) != m_vWholeColumnIDs.end();
            const SColor fill = bPressed ? GXColor::gLightSelectColor : GXColor::gDarkSelectColor;
            // The column's colour where it reads on what lies behind the text.
            font.m_Color = GXDrawing::XReadableTextColor(pColumn->m_Color,
                                                         bFilled && !bPrinting ? fill : BandColor(pContext));
            const GXStTextPen pen(pContext, &font);
            cppstring sName = pColumn->GetName();
            // The short name is used only if the full one is as wide as the column or wider, and
            // only if there is one; its own width is not tested.
            if (pen.OSGetDrawAtPointExtent(sName).x >= w && !pColumn->GetShortName().empty())
                sName = pColumn->GetShortName();
            // Drawn before the texts so that they stay on top, and one pixel inside the column so
            // that the black separators stay visible. On paper only the outline is drawn, which is
            // why the text colour above is then chosen against the band.
            if (bFilled)
                FillRect(pContext, Indented(GRealRect(x, band.top, x + w, band.bottom), p), fill, !bPrinting);
            // An empty text draws nothing but costs a layout.
            if (!sName.empty())
                pen.OSDrawInRect(sName, GRealRect(x, band.top, x + w, fMiddle), band);
            if (const cppstring sUnits = pColumn->GetUnitsWithParen(); !sUnits.empty())
                pen.OSDrawInRect(sUnits, GRealRect(x, fMiddle, x + w, band.bottom), band);
        }
        // Done for entries without a column as well, so that the later headers stay above their
        // cells.
        x += w;
        LinePen black(pContext, kColorBlack);
        black.Line({x, band.top}, {x, band.bottom});
    }
}

void GUITable::XDrawRowNumbers(GXDrawingContext* pContext)
{
    const GRealRect area = AreaOf(L"GXE_TableRowNumbers");
    // The rows end with the cells; the area reaches on beside the horizontal bar.
    const double b = std::min(area.bottom, AreaOf(L"GXE_TableCells").bottom);
    const GRealRect rows(area.left, area.top, area.right, b);
    const GXStClip clip(pContext, rows, false);
    const double h = m_fRowHeight;
    // A height of zero would keep the loops below from ever advancing. The negated test also turns
    // away a height that is not a number.
    if (!(h > 0))
        return;
    const double p = OnePixel(pContext);
    const double l = rows.left;
    const double r = rows.right;
    const double t = rows.top;
    {
        LinePen black(pContext, kColorBlack);
        black.Pen().OSMoveTo({l, t});
        black.Pen().OSLineTo({r, t});
        black.Pen().OSLineTo({r, b});
    }
    GFontSpec font = CentredFont(GetFontSpec(pContext));
    font.m_Color = GXDrawing::XReadableTextColor(Standard(kColorBlack), BandColor(pContext));
    {
        const GXStTextPen pen(pContext, &font);
        // Row indexes count from 0 and the numbers shown from 1, so a start index of 10 puts 11 on
        // the first line.
        uint64_t nRow = m_nStartIndex + 1;
        // Goes on to the bottom whether or not a column has cells there. With top 0, bottom 50 and
        // height 20, rows start at 0, 20 and 40, and the clip cuts the last one at 50.
        for (double y = t; y <= b; y += h, ++nRow)
            pen.OSDrawInRect(std::to_wstring(nRow), GRealRect(l, y, r, y + h), rows);
    }
    // Dark lines at the right and bottom of each row and a white one at its top make the numbers
    // look like raised buttons, on screen only.
    if (!pContext->IsPrinting())
    {
        {
            LinePen dark(pContext, kColorDarkGray);
            for (double y = t; y <= b; y += h)
            {
                dark.Pen().OSMoveTo({r - p, y});
                dark.Pen().OSLineTo({r - p, y + h});
                dark.Pen().OSLineTo({l + 2 * p, y + h});
            }
        }
        LinePen white(pContext, kColorWhite);
        for (double y = t + p; y <= b; y += h)
            white.Line({l + 2 * p, y}, {r - p, y});
    }
    // Comes after the dark and white lines, which would otherwise paint over it, and one pixel up
    // so that it lies within the clip.
    LinePen black(pContext, kColorBlack);
    black.Line({l, b - p}, {r, b - p});
}

void GUITable::XDrawCellValues(GXDrawingContext* pContext)
{
    // Emptied before the early return below, so a draw that shows no rows leaves no cells from the
    // draw before. A printout rebuilds the list too.
    m_vShortenedCells.clear();
    const GRealRect area = AreaOf(L"GXE_TableCells");
    const GXStClip clip(pContext, area, false);
    const bool bPrinting = pContext->IsPrinting();
    const double p = OnePixel(pContext);
    const double h = m_fRowHeight;
    if (!bPrinting)
    {
        GXStPen frame(pContext, Standard(kColorBlack), 0, kTickStyleSolid, Standard(kColorWhite),
                      kFillStyleFilled);
        frame.OSRectangle(area);
    }
    if (!(h > 0))
        return;
    GFontSpec font = GetFontSpec(pContext);
    if (const GPreferences* pPrefs = GetAppPrefs())
        pPrefs->ResizeFontFromAppPrefs(&font, false);
    // CentredFont is not used here because the cells take a different horizontal justification
    // from the headers.
    font.m_nJustification = 2;
    font.m_nVerticalJustification = 1;
    const double fPadding = DataCellPadding() * p;
    const std::vector<uint64_t> vShown = GetNonHiddenColumnIDVector();
    double x = area.left;
    for (std::size_t i = m_nLeftColumnIndex; i < vShown.size() && x < area.right; ++i)
    {
        const uint64_t nID = vShown[i];
        GColumn* pColumn = ColumnOf(nID);
        const double w = GetColumnWidth(nID);
        if (pColumn == nullptr)
        {
            x += w;
            continue;
        }
        font.m_Color = m_bDisplayBlackAndWhite ? Standard(kColorBlack) : pColumn->m_Color;
        const GXStTextPen pen(pContext, &font);
        // Holds a width, not a position. It is set anew for each cell before FitNumberText runs,
        // and fits reads it by reference.
        double fTextRight = 0;
        // Half a pixel of tolerance keeps rounding from shortening a text that just fits: with 40
        // pixels of room, a width of up to 40.5 passes.
        const auto fits = [&](const cppstring& sText)
        { return DrawnWidth(pen, pContext, sText) <= fTextRight + 0.5 * p; };
        const uint64_t nCells = pColumn->GetNumCells();
        double y = area.top;
        // Ends at the column's own cell count, so columns of different lengths each stop at their
        // last cell.
        for (uint64_t nRow = m_nStartIndex; nRow < nCells && y <= area.bottom; ++nRow, y += h)
        {
            const GRealRect cell(x, y, x + w, y + h);
            // Cutting the cell to the area means that a number in a column half hidden at the
            // right edge is fitted to the part that shows.
            const GRealRect text = Intersected(
                GRealRect(cell.left + fPadding, cell.top, cell.right - fPadding, cell.bottom), area);
            // The selection fill goes under the text, while the outline of an examined cell
            // further down goes over it.
            if (!bPrinting && IsCellSelected(nRow, nID))
                FillRect(pContext, Indented(cell, p), GXColor::gDarkSelectColor, true);
            const GRealRect adjusted = GXDrawing::OSGetAdjustedCellRectForText(text);
            // The width the text has from the cell's right edge to the left edge of what shows of it.
            fTextRight = adjusted.right - std::max(adjusted.left, cell.left + fPadding);
            const cppstring sShown = FitNumberText(pColumn, nRow, fits);
            // Compared with the full text because FitNumberText does not report whether it
            // shortened anything.
            if (sShown != pColumn->GetCellAsText(nRow))
                m_vShortenedCells.push_back(STableCellRef{nID, nRow});
            pen.OSDrawInRectNoWrap(sShown, adjusted, adjusted);
            if (pColumn->GetCellState(nRow) == kCellStateStruck)
            {
                LinePen black(pContext, kColorBlack);
                black.Line({cell.left, y + h / 2}, {cell.right, y + h / 2});
            }
            if (!bPrinting && !m_vExaminedCells.empty() && IsCellExamined(nRow, nID))
                FillRect(pContext, Indented(cell, p), Standard(kColorBlack), false);
        }
        x += w;
    }
}

namespace
{
// The significant digits a number's text shows: from its first non-zero digit to the end of its mantissa,
// whatever the decimal point. A text of zeros shows none.
int32_t ShownDigits(const cppstring& sText)
{
    // Digits of the exponent are left out. "0.0120" shows 3 digits, as the zeros before the 1 do
    // not count but the one after the 2 does; "1.20E-05" shows 3 as well, and "-0.00" none.
    const std::size_t nEnd = std::min(sText.find(L'E'), sText.size());
    int32_t nDigits = 0;
    for (std::size_t i = 0; i < nEnd; ++i)
        if (sText[i] >= L'0' && sText[i] <= L'9' && (nDigits > 0 || sText[i] != L'0'))
            ++nDigits;
    return nDigits;
}

// No mantissa of a double has more digits to show.
constexpr int32_t kMostDigits = 17;
} // namespace

// Returns the cell's text unchanged if it fits or is not a number. Otherwise it builds rounded
// forms of the value and picks the one that fits with the most digits, and if none does, it
// returns a row of # marks. The caller's fits decides what has room, and it must turn false once a
// text grows long enough, or the last loop would not end.
cppstring GUITable::FitNumberText(GColumn* pColumn, uint64_t nRow,
                                  const std::function<bool(const cppstring&)>& fits)
{
    const cppstring sText = pColumn->GetCellAsText(nRow);
    double fValue = 0;
    const SColumnUserDisplayFormat format = pColumn->GetColumnUserDisplayFormat();
    // Text is handed back whole even when it is too wide; only numbers are shortened or replaced
    // by marks.
    if (fits(sText) || format.m_eDataType == kColumnDataTypeText ||
        pColumn->GetCell(nRow).GetKind() == kCellKindText ||
        !pColumn->GetValidCellValue(nRow, &fValue, false))
        return sText;
    // Times of day and places are no plain numbers to round.
    const bool bPlain = !pColumn->IsTimeOfDayDataType() && format.m_eGeoRole == kGeoRoleNone;
    if (bPlain && std::isfinite(fValue))
    {
        const int32_t nPlaces =
            format.m_bAutomatic ? GTextUtils::RecommendedPrecisionForValue(fValue) : format.m_nPrecision;
        // The column's own style with fewer places or figures, then scientific forms with up to the digits
        // the column's text shows, each family from the most digits down.
        std::vector<cppstring> vForms;
        // Starts one below the column's own precision, as the text with that precision has just
        // failed to fit. A fixed style with 4 places tries 3, 2, 1 and 0; a scientific column gets
        // only the forms of the next loop.
        if (format.m_eFloatStyle == kFloatStyleSigDigits)
            for (int32_t n = std::min(nPlaces, kMostDigits) - 1; n >= 1; --n)
                vForms.push_back(GTextUtils::RealToCPPString(fValue, n, kFloatStyleSigDigits));
        else if (format.m_eFloatStyle != kFloatStyleScientific)
            for (int32_t n = std::min(nPlaces, kMostDigits) - 1; n >= 0; --n)
                vForms.push_back(GTextUtils::RealToCPPString(fValue, n, kFloatStyleFixed));
        for (int32_t n = std::clamp(ShownDigits(sText), 1, kMostDigits) - 1; n >= 0; --n)
            vForms.push_back(GTextUtils::RealToCPPString(fValue, n, kFloatStyleScientific));
        // The form that fits with the most digits of the value, the column's style among equals; a value
        // that is not zero never shows as one rounded to zero.
        const cppstring* pBest = nullptr;
        // For a value such as 0.004 the form "0.00" shows 0 digits and cannot beat a start of 0. A
        // value of exactly zero starts at -1, so that its zeros are accepted.
        int32_t nBest = fValue != 0 ? 0 : -1;
        for (const cppstring& sForm : vForms)
        {
            const int32_t nDigits = ShownDigits(sForm);
            // The strict comparison lets the earlier form win among equals, and the column's style
            // comes first in the list. For 12.3456, "12.35" therefore beats a scientific form that
            // also has 4 digits. Counting digits first spares measuring forms that could not win.
            if (nDigits > nBest && fits(sForm))
            {
                pBest = &sForm;
                nBest = nDigits;
            }
        }
        if (pBest != nullptr)
            return *pBest;
    }
    // Times, places and infinite values come straight here. One mark is shown even where it does
    // not fit, and more are added while they have room.
    cppstring sCut = L"#";
    while (fits(sCut + L"#"))
        sCut += L"#";
    return sCut;
}

// Gives the full text of a cell whose text was changed in the latest draw, and an empty text for
// the rest. The text is read from the column at the time of the call, not remembered from the
// drawing.
cppstring GUITable::GetShortenedCellText(uint64_t nColumnID, uint64_t nRow) const
{
    GColumn* pColumn = ColumnOf(nColumnID);
    const bool bShortened = std::find(m_vShortenedCells.begin(), m_vShortenedCells.end(),
                                      STableCellRef{nColumnID, nRow}) != m_vShortenedCells.end();
    return bShortened && pColumn != nullptr ? pColumn->GetCellAsText(nRow) : cppstring();
}

void GUITable::XDrawLines(GXDrawingContext* pContext)
{
    const GRealRect area = AreaOf(L"GXE_TableCells");
    const GXStClip clip(pContext, area, false);
    const double p = OnePixel(pContext);
    const GPreferences* pPrefs = GetAppPrefs();
    const bool bBlack =
        pContext->IsPrinting() && pPrefs != nullptr && pPrefs->m_PrintOptions.m_bPrintGridLinesBlack;
    std::vector<std::pair<SRealPoint, SRealPoint>> vLines;
    const std::vector<uint64_t> vShown = GetNonHiddenColumnIDVector();
    // After this loop x is the right edge of the last column walked, and the row lines below end
    // there, so the columns have to come first.
    double x = area.left;
    for (std::size_t i = m_nLeftColumnIndex; i < vShown.size() && x < area.right; ++i)
    {
        x += GetColumnWidth(vShown[i]);
        vLines.emplace_back(SRealPoint{x, area.top + p}, SRealPoint{x, area.bottom});
    }
    if (m_fRowHeight > 0)
    {
        for (double y = area.top - p; y <= area.bottom;)
        {
            // Stepping before adding puts each line at the bottom of its row. With top 0, bottom
            // 50, height 20 and a pixel of 1, the lines fall at 19, 39 and 59, and the clip drops
            // the last.
            y += m_fRowHeight;
            vLines.emplace_back(SRealPoint{area.left + p, y}, SRealPoint{x, y});
        }
    }
    LinePen grid(pContext, bBlack ? kColorBlack : kColorGray);
    grid.Pen().OSLines(vLines);
}
