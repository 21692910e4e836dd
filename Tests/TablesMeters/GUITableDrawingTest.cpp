/*
 * Checks how a table lays itself out and what it draws, by setting its fields, calling the
 * fixture's Draw and reading the result. Draw makes a new surface, lays the table out and draws
 * it, so rectangles and pixels belong to the latest call. An image surface answers questions about
 * pixels, while a recording one lists the texts and lines drawn. Table coordinates are multiplied
 * by 72 to compare them with either. Tests that change the application's preferences or the
 * monitor's rectangle put the old values back at their end.
 */
#include "GUITableTestSupport.h"

#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Pages/GDrawing.h"
#include "Pages/GXStTextPen.h"
#include "Pages/Types/GXColor.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Views/GXScrollDelegate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>

namespace
{
// The largest 64-bit index, which the table gives for both ends of its visible range when it has
// no columns.
constexpr uint64_t kNone = ~uint64_t(0);

// The table of A (1, 2, 3), B (4, 5) and C (empty) at the page's corner, 4 by 3, laid out on an image of
// that size, one pixel per point.
class GUITableDrawingTest : public TableDataFixture
{
protected:
    // The bounds of 4 by 3 at 72 pixels to the unit fill the 288 by 216 surface exactly. The first
    // Draw gives the area map and the row height their values, so a test can call Area, Cell and H
    // straight away.
    void SetUp() override
    {
        TableDataFixture::SetUp();
        m_pTable->SetColumnIDList({m_pA->GetID(), m_pB->GetID(), m_pC->GetID()}, true);
        m_pTable->SetXBounds(GRealRect(0, 0, 4, 3));
        Draw(false);
    }
    // A fresh surface, laid out and drawn on.
    void Draw(bool bPrinting, bool bRecording = false)
    {
        // Replacing the surface ends the life of the old one, so contexts and recorded primitives
        // taken from it must not be kept across a call. The printing flag is set before the layout
        // because the layout depends on it: printed tables have no scroll bars.
        m_pImage = bRecording ? GXDrawingTarget::MakeRecording(kWidth, kHeight)
                              : GXDrawingTarget::MakeImage(kWidth, kHeight);
        Context()->m_nPrinting = bPrinting ? 1 : 0;
        m_pTable->ResizeElementAreas(Context());
        m_pTable->XDrawSelf(Context());
    }
    GXDrawingContext* Context() { return m_pImage->GetContext(); }
    GRealRect Area(const wchar_t* pKey) const { return m_pTable->GetElementAreaMap().at(pKey).m_Rect; }
    double H() const { return m_pTable->m_fRowHeight; }
    // The cell's rectangle in the cells area by its shown row and column position.
    GRealRect Cell(uint64_t nRow, int nColumn) const
    {
        const GRealRect C = Area(L"GXE_TableCells");
        const double x = C.left + nColumn * GUITable::kStdColumnWidth;
        const double y = C.top + static_cast<double>(nRow) * H();
        return GRealRect(x, y, x + GUITable::kStdColumnWidth, y + H());
    }
    // A pixel inside the left part of a rectangle, clear of its edges and of right-aligned text.
    uint32_t LeftPixel(const GRealRect& r)
    {
        return m_pImage->GetPixel(static_cast<int32_t>(r.left * 72) + 4,
                                  static_cast<int32_t>((r.top + r.bottom) / 2 * 72));
    }
    // Samples 3 pixels below the top, for header cells, where text may lie at half height.
    uint32_t TopLeftPixel(const GRealRect& r)
    {
        return m_pImage->GetPixel(static_cast<int32_t>(r.left * 72) + 4,
                                  static_cast<int32_t>(r.top * 72) + 3);
    }
    // Needs a surface made with bRecording set. The reference is good until the next Draw.
    const std::vector<SXRecordedPrimitive>& Drawn() { return m_pImage->GetRecorder()->GetPrimitives(); }
    std::vector<cppstring> Texts()
    {
        std::vector<cppstring> v;
        for (const SXRecordedPrimitive& p : Drawn())
        {
            if (p.m_eKind == EXRecordedKind::kText)
                v.push_back(p.m_sText);
        }
        return v;
    }
    // Counts whole texts equal to this one over the entire surface, row numbers and header
    // included.
    std::size_t Count(const cppstring& sText)
    {
        const std::vector<cppstring> v = Texts();
        return static_cast<std::size_t>(std::count(v.begin(), v.end(), sText));
    }
    // Texts drawn in the cells area.
    std::size_t CellCount(const cppstring& sText)
    {
        // The position keeps row numbers and header names out, since a value's text may equal one
        // of them. The tolerance of 4 points at the top lets the recorded point of a first-row
        // text lie slightly above its cell.
        const GRealRect C = Area(L"GXE_TableCells");
        std::size_t n = 0;
        for (const SXRecordedPrimitive& p : Drawn())
        {
            if (p.m_eKind == EXRecordedKind::kText && p.m_sText == sText && !p.m_vPoints.empty() &&
                p.m_vPoints.front().x >= C.left * 72 - 0.01 && p.m_vPoints.front().y >= C.top * 72 - 4)
                ++n;
        }
        return n;
    }
    // Follows the bar's delegate without a check, so it is for use after a screen layout; a
    // printing layout leaves the delegate null.
    static SXScroller& Scroller(GXScrollBar& bar) { return *bar.GetDelegate()->scroller(); }

    static constexpr int32_t kWidth = 288;
    static constexpr int32_t kHeight = 216;
    std::unique_ptr<GXDrawingTarget> m_pImage;
};

// Recorded points are whole points of the device.
bool Near(double fRecorded, double fExact)
{
    return std::fabs(fRecorded - fExact) <= 1.0;
}

bool SameColor(const SColor& a, EColor e)
{
    return a == GXColor::GetStandardColor(e);
}
} // namespace

// ---- Layout

TEST_F(GUITableDrawingTest, TheAreasStackAThreeRowHeaderOverTheCellsBesideTheRowNumbersAndBars)
{
    // h is one row and p one point. The header takes three rows: one for the data set names and
    // two for the column names.
    const GRealRect I = m_pTable->GetXInteriorBounds();
    const double h = H();
    const double p = 1.0 / 72;
    const double w = m_pTable->GetRowNumberWidth();
    ASSERT_GT(h, 0.0);
    // The font passes through the preferences' resizing before it is measured, as the table's own
    // size depends on it. The row number column must hold four digits and a margin of 0.05; 1e-12
    // absorbs rounding of the sum.
    GFontSpec font = m_pTable->GetFontSpec(nullptr);
    GetAppPrefs()->ResizeFontFromAppPrefs(&font, false);
    EXPECT_GE(w + 1e-12, GXStTextPen(Context(), &font).OSGetDrawAtPointExtent(L"3333").x + 0.05);
    // Bars are 0.15 thick. The cells stop two points short of the vertical bar's strip and one
    // short of the horizontal one, and the horizontal bar ends where the vertical strip begins, so
    // the two do not overlap in the corner.
    const struct
    {
        const wchar_t* m_pKey;
        GRealRect m_Expected;
    } cases[] = {
        {L"GXE_TableUpperLeftDeselectRectangle", GRealRect(I.left, I.top, I.left + w, I.top + 3 * h)},
        {L"GXE_TableDataSetNames", GRealRect(I.left + w, I.top, I.right, I.top + h)},
        {L"GXE_TableColumnNames", GRealRect(I.left + w, I.top + h, I.right, I.top + 3 * h)},
        {L"GXE_TableCells",
         GRealRect(I.left + w, I.top + 3 * h, I.right - 0.15 - 2 * p, I.bottom - 0.15 - p)},
        {L"GXE_TableVerticalScrollbar",
         GRealRect(I.right - 0.15, I.top + 3 * h + p, I.right - p, I.bottom - 0.15)},
        {L"GXE_TableHorizontalScrollbar", GRealRect(I.left + w, I.bottom - 0.15, I.right - 0.15, I.bottom)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.m_pKey)));
        ExpectRect(Area(c.m_pKey), c.m_Expected);
    }
    EXPECT_NEAR(m_pTable->GetHeaderHeight(), 3 * h, 1e-12);
    // Four rows are the header and one row of data. A row height of 0.2 would give 0.8, and the
    // floor of 2.0 would apply.
    const auto [fMinWidth, fMinHeight] = m_pTable->GetMinimumSize();
    EXPECT_DOUBLE_EQ(fMinWidth, std::max(1.5 * w, 1.5));
    EXPECT_DOUBLE_EQ(fMinHeight, std::max(4 * h, 2.0));

    // Printing has no bars; the next screen layout makes them again.
    Draw(true);
    EXPECT_EQ(m_pTable->m_VerticalScrollBar.GetDelegate(), nullptr);
    EXPECT_EQ(m_pTable->m_HorizontalScrollBar.GetDelegate(), nullptr);
    EXPECT_TRUE(Area(L"GXE_TableVerticalScrollbar").IsEmpty());
    uint64_t nFirst = 0;
    uint64_t nLast = 0;
    // Both ends of the range are inclusive, so 0 and 2 mean that all three columns are shown
    // whole.
    m_pTable->GetVisibleIndexRange(&nFirst, &nLast);
    EXPECT_EQ(std::make_pair(nFirst, nLast), std::make_pair(uint64_t(0), uint64_t(2)));
    Draw(false);
    EXPECT_NE(m_pTable->m_VerticalScrollBar.GetDelegate(), nullptr);
    EXPECT_NE(m_pTable->m_HorizontalScrollBar.GetDelegate(), nullptr);
}

TEST_F(GUITableDrawingTest, TheBarsAreEnabledOnlyWhereThereIsSomewhereToScroll)
{
    // Being in the data set does not put the column in the table; the last case adds it there.
    GColumn* pLong = AddColumn(m_pRun, L"Long");
    // A and B fit the area, yet a table scrolled by one column or one row keeps the matching bar
    // enabled, so that it can be scrolled back. With 200 rows the vertical bar is enabled from the
    // start.
    const struct
    {
        const char* m_pName;
        uint64_t m_nLeft;
        uint64_t m_nStart;
        uint64_t m_nLongRows;
        bool m_bHorizontal;
        bool m_bVertical;
    } cases[] = {
        {"everything fits", 0, 0, 0, false, false},
        {"scrolled right by one", 1, 0, 0, true, false},
        {"scrolled down", 0, 1, 0, false, true},
        {"more rows than shown", 0, 0, 200, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // Each case starts again from A and B, whatever the one before added.
        m_pTable->SetColumnIDList({m_pA->GetID(), m_pB->GetID()}, true);
        if (c.m_nLongRows != 0)
        {
            while (pLong->GetNumCells() < c.m_nLongRows)
                pLong->AddValueCell(1.0);
            m_pTable->AddColumn(pLong->GetID(), 0, true);
        }
        m_pTable->m_nLeftColumnIndex = c.m_nLeft;
        m_pTable->m_nStartIndex = c.m_nStart;
        Draw(false);
        EXPECT_EQ(Scroller(m_pTable->m_HorizontalScrollBar).m_bEnabled, c.m_bHorizontal);
        EXPECT_EQ(Scroller(m_pTable->m_VerticalScrollBar).m_bEnabled, c.m_bVertical);
        const uint64_t nMax = m_pTable->GetMaxRow();
        const uint64_t nShown = m_pTable->GetNumDisplayedRows();
        // The maximum is the last row's index, and the page is held between 1 and that maximum.
        // With 5 rows and 8 shown, the maximum is 4 and the page 4; with a single row the maximum
        // is 0 and the page 1.
        EXPECT_EQ(m_pTable->m_VerticalScrollBar.m_nMaximum, nMax - 1);
        EXPECT_EQ(m_pTable->m_VerticalScrollBar.m_nPage,
                  nShown > nMax - 1 ? std::max<uint64_t>(nMax - 1, 1) : nShown);
        // The horizontal bar counts in columns, not in distance: 1 for A and B, 2 once the long
        // column is added.
        EXPECT_EQ(m_pTable->m_HorizontalScrollBar.m_nMaximum,
                  m_pTable->GetNonHiddenColumnIDVector().size() - 1);
    }
}

TEST_F(GUITableDrawingTest, VisibleColumnsAndCellBoundsCoverOnlyWhatIsShownWhole)
{
    // Columns of 1.5 in a cells area under 3.4 wide: A and B whole, C cut off.
    for (GColumn* p : {m_pA, m_pB, m_pC})
        m_pTable->SetColumnWidth(p->GetID(), 1.5);
    Draw(false);
    const GRealRect C = Area(L"GXE_TableCells");
    // These limits make sure of the premise: two columns of 1.5 fit and a third does not.
    ASSERT_GT(C.Width(), 3.0);
    ASSERT_LT(C.Width(), 4.5);
    uint64_t nFirst = 0;
    uint64_t nLast = 0;
    m_pTable->GetVisibleIndexRange(&nFirst, &nLast);
    // The index range leaves out the cut-off C, while the list of displayed columns includes it.
    EXPECT_EQ(std::make_pair(nFirst, nLast), std::make_pair(uint64_t(0), uint64_t(1)));
    EXPECT_EQ(m_pTable->GetDisplayedColumns(), IDs({m_pA, m_pB, m_pC}));
    const uint64_t nShown = m_pTable->GetNumDisplayedRows();
    const double h = H();
    // Rows here are rows of the data, so with the start index at 1, row 1 is at the top. B has two
    // cells, yet its third row has bounds: they depend on the place in the grid and not on the
    // column's count. Row nShown is the first that does not fit whole.
    const struct
    {
        const char* m_pName;
        uint64_t m_nLeft;
        uint64_t m_nStart;
        GColumn* m_pColumn;
        uint64_t m_nRow;
        bool m_bShown;
        double m_fLeft;
        double m_fTop;
    } cases[] = {
        {"first cell", 0, 0, m_pA, 0, true, C.left, C.top},
        {"second column, third row", 0, 0, m_pB, 2, true, C.left + 1.5, C.top + 2 * h},
        {"last whole row", 0, 0, m_pA, nShown - 1, true, C.left, C.top + static_cast<double>(nShown - 1) * h},
        {"row partly below", 0, 0, m_pA, nShown, false, 0, 0},
        {"row above the start", 0, 1, m_pA, 0, false, 0, 0},
        {"column cut off at the right", 0, 0, m_pC, 0, false, 0, 0},
        {"column scrolled out to the left", 1, 0, m_pA, 0, false, 0, 0},
        {"scrolled column", 1, 1, m_pB, 1, true, C.left, C.top},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        m_pTable->m_nLeftColumnIndex = c.m_nLeft;
        m_pTable->m_nStartIndex = c.m_nStart;
        // The bounds are worked out from the scroll fields at the time of the call, so no new Draw
        // is needed between cases.
        const GRealRect r = m_pTable->GetCellBounds(c.m_pColumn->GetID(), c.m_nRow);
        if (c.m_bShown)
            ExpectRect(r, GRealRect(c.m_fLeft, c.m_fTop, c.m_fLeft + 1.5, c.m_fTop + h));
        else
            ExpectRect(r, GRealRect());
    }
}

TEST_F(GUITableDrawingTest, AnEmptyTableKeepsItsHeaderAndRowNumbersAndDrawsNoNames)
{
    m_pTable->SetColumnIDList({}, true);
    // Recorded rather than painted, because the check is on which texts are drawn.
    Draw(false, true);
    uint64_t nFirst = 0;
    uint64_t nLast = 0;
    m_pTable->GetVisibleIndexRange(&nFirst, &nLast);
    EXPECT_EQ(std::make_pair(nFirst, nLast), std::make_pair(kNone, kNone));
    EXPECT_TRUE(m_pTable->GetDisplayedColumns().empty());
    EXPECT_NEAR(m_pTable->GetHeaderHeight(), 3 * H(), 1e-12);
    // Names would contain something other than digits, so this leaves room for row numbers alone;
    // the count below shows that they are in fact drawn.
    for (const cppstring& s : Texts())
        EXPECT_TRUE(!s.empty() && std::all_of(s.begin(), s.end(), iswdigit)) << "only row numbers";
    EXPECT_EQ(Count(L"1"), 1u);
}

TEST_F(GUITableDrawingTest, TheBestSizeHoldsEveryColumnAndRowAndRoomOnSmallScreens)
{
    // The monitor's rectangle is shared by the whole process and is put back after the loop.
    const GDeviceRect saved = GDrawing::gPixelMonitorRect;
    // The cases sit on both sides of the limits: size 11 on a bottom of 600 gets the extra 0.12,
    // while size 12 at 600 and size 11 at 601 do not.
    const struct
    {
        int32_t m_nFontSize;
        int32_t m_nMonitorBottom;
        bool m_bExtra;
    } cases[] = {{11, 600, true}, {12, 600, false}, {11, 601, false}, {14, 1080, false}};
    for (const auto& c : cases)
    {
        // Joins both numbers in one trace value: size 11 and bottom 600 read as 110600.
        SCOPED_TRACE(c.m_nFontSize * 10000 + c.m_nMonitorBottom);
        GDrawing::gPixelMonitorRect.bottom = c.m_nMonitorBottom;
        m_pTable->m_fontSpec.m_nFontSize = c.m_nFontSize;
        // The row height follows the font, so the table is laid out again before H is read.
        Draw(false);
        const double h = H();
        const auto [w, fHeight] = m_pTable->RecalculateBestSize();
        // The width is three standard columns, the row numbers and 0.15 for the bar. The height is
        // seven rows: three of header, the three of A, the longest column, and one more.
        EXPECT_NEAR(w, 3 * GUITable::kStdColumnWidth + m_pTable->GetRowNumberWidth() + 0.15, 1e-9);
        EXPECT_NEAR(fHeight, 4 * h + 3 * h + (c.m_bExtra ? 0.12 : 0.0), 1e-9);
    }
    GDrawing::gPixelMonitorRect = saved;
}

// ---- Drawing

TEST_F(GUITableDrawingTest, CellsShowSelectionStrikeAndExamineOnScreenAndOnlyTheStrikeInPrint)
{
    // The three marks are on different cells, so none can cover another, and A's third cell stays
    // plain for comparison.
    m_pTable->SelectSingleCell(m_pA->GetID(), 0);
    m_pA->SetCellState(1, kCellStateStruck);
    m_pTable->m_vExaminedCells = {{m_pB->GetID(), 0}};
    const uint32_t white = OpaquePixel(GXColor::GetStandardColor(kColorWhite));
    const uint32_t selected = OpaquePixel(GXColor::gDarkSelectColor);
    for (bool bPrinting : {false, true})
    {
        SCOPED_TRACE(bPrinting ? "printing" : "on screen");
        // Drawn twice for each mode: on an image for the fill of the selection, then on a
        // recording for the lines, which are hard to tell from pixels.
        Draw(bPrinting);
        EXPECT_EQ(LeftPixel(Cell(0, 0)), bPrinting ? white : selected);
        EXPECT_EQ(LeftPixel(Cell(2, 0)), white);
        Draw(bPrinting, true);
        const GRealRect struck = Cell(1, 0);
        const GRealRect examined = Cell(0, 1);
        bool bStrike = false;
        bool bOutline = false;
        for (const SXRecordedPrimitive& p : Drawn())
        {
            // A strike is a black line of two points at half height across the whole cell.
            if (p.m_eKind == EXRecordedKind::kPolyline && p.m_vPoints.size() == 2 &&
                SameColor(p.m_LineColor, kColorBlack) && Near(p.m_vPoints[0].y, struck.Center().y * 72) &&
                Near(p.m_vPoints[0].x, struck.left * 72) && Near(p.m_vPoints[1].x, struck.right * 72))
                bStrike = true;
            // The outline of an examined cell starts one point inside the cell's top left corner,
            // which tells it from the cell's own border.
            if (p.m_eKind == EXRecordedKind::kRectangle && p.m_eFillStyle == kFillStyleOutline &&
                SameColor(p.m_LineColor, kColorBlack) && Near(p.m_vPoints[0].x, examined.left * 72 + 1) &&
                Near(p.m_vPoints[0].y, examined.top * 72 + 1))
                bOutline = true;
        }
        EXPECT_TRUE(bStrike);
        EXPECT_EQ(bOutline, !bPrinting);
        // Rows end at each column's own count: A's 3, B's 2, nothing of C.
        EXPECT_EQ(CellCount(m_pB->GetCellAsText(1)), 1u);
        for (uint64_t i = 0; i < 3; ++i)
            EXPECT_EQ(CellCount(m_pA->GetCellAsText(i)), 1u) << i;
    }
}

TEST_F(GUITableDrawingTest, ThePressedNameIsLightAndNamesSelectedWholeAreDark)
{
    // Pressed, selected and plain headers stand side by side in one drawing: A, B and C.
    m_pTable->m_nPressedColumnID = m_pA->GetID();
    m_pTable->m_vWholeColumnIDs = {m_pB->GetID()};
    Draw(false);
    const GRealRect names = Area(L"GXE_TableColumnNames");
    // The name header is two rows high and has the width of its column.
    const auto Header = [&](int i)
    {
        const double x = names.left + i * GUITable::kStdColumnWidth;
        return GRealRect(x, names.top, x + GUITable::kStdColumnWidth, names.bottom);
    };
    EXPECT_EQ(TopLeftPixel(Header(0)), OpaquePixel(GXColor::gLightSelectColor));
    EXPECT_EQ(TopLeftPixel(Header(1)), OpaquePixel(GXColor::gDarkSelectColor));
    for (const SColor& select : {GXColor::gLightSelectColor, GXColor::gDarkSelectColor})
        EXPECT_NE(TopLeftPixel(Header(2)), OpaquePixel(select));
    // Printed, the pressed header is only outlined.
    Draw(true);
    // Taken at half height and 4 pixels in, clear of the outline, so white means that the header
    // was not filled.
    EXPECT_EQ(LeftPixel(Header(0)), OpaquePixel(GXColor::GetStandardColor(kColorWhite)));
}

TEST_F(GUITableDrawingTest, NamesTooWideShowTheShortNameAndDataSetsAreNamedOncePerGroup)
{
    // Both new columns belong to one set and stand next to each other, as A and B do, so two
    // groups should give two set names for four columns. One column has a short name and the other
    // an empty one.
    GDataSet* pOther = AddSet(L"Other");
    GColumn* pLong = AddColumn(pOther, L"A name far too long for its column", {7});
    GColumn* pBare = AddColumn(pOther, L"Another name far too long for it", {8});
    pLong->SetShortName(L"Short");
    pBare->SetShortName(L"");
    m_pTable->SetColumnIDList({m_pA->GetID(), m_pB->GetID(), pLong->GetID(), pBare->GetID()}, true);
    Draw(false, true);
    EXPECT_EQ(Count(L"Short"), 1u);
    EXPECT_EQ(Count(pLong->GetName()), 0u);
    EXPECT_EQ(Count(pBare->GetName()), 1u) << "no short name: the full name, clipped";
    EXPECT_EQ(Count(L"Run"), 1u);
    EXPECT_EQ(Count(L"Other"), 1u);
}

TEST_F(GUITableDrawingTest, GridLinesAreGrayUnlessPrintedWithTheBlackGridChoice)
{
    // A reference into the application's preferences: the loop changes the real option, which is
    // why it is saved here and restored after it.
    SPrintOptions& options = GetAppPrefs()->m_PrintOptions;
    const bool bSaved = options.m_bPrintGridLinesBlack;
    // The black choice applies to paper alone; the first case sets it on screen and still expects
    // gray.
    const struct
    {
        bool m_bPrinting;
        bool m_bBlackChoice;
        EColor m_eExpected;
    } cases[] = {{false, true, kColorGray}, {true, true, kColorBlack}, {true, false, kColorGray}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_bPrinting * 2 + c.m_bBlackChoice);
        options.m_bPrintGridLinesBlack = c.m_bBlackChoice;
        Draw(c.m_bPrinting, true);
        // Taken after Draw, so the edge belongs to the layout of this mode.
        const double x = Cell(0, 0).right * 72;
        bool bFound = false;
        for (const SXRecordedPrimitive& p : Drawn())
        {
            // The grid goes as one batch of lines, the first the vertical line at A's right edge.
            if (p.m_eKind == EXRecordedKind::kPolyline && p.m_vPoints.size() >= 2 &&
                Near(p.m_vPoints[0].x, x) && Near(p.m_vPoints[1].x, x) &&
                Near(p.m_vPoints[0].y, Area(L"GXE_TableCells").top * 72 + 1))
            {
                EXPECT_TRUE(SameColor(p.m_LineColor, c.m_eExpected));
                bFound = true;
            }
        }
        // The color is compared inside the loop, so without this a grid that was never drawn would
        // pass.
        EXPECT_TRUE(bFound);
    }
    options.m_bPrintGridLinesBlack = bSaved;
}

TEST_F(GUITableDrawingTest, AFrameFormatsOnlyTheRowsItShows)
{
    // The value of each row is its index, so the text of a cell tells which row was drawn.
    GColumn* pLong = AddColumn(m_pRun, L"Long");
    for (int i = 0; i < 1000; ++i)
        pLong->AddValueCell(i);
    m_pTable->SetColumnIDList({pLong->GetID()}, true);
    m_pTable->m_nStartIndex = 500;
    Draw(false, true);
    const GRealRect C = Area(L"GXE_TableCells");
    // The whole rows that fit and one cut off at the bottom: an area of 2.0 with rows of 0.3 gives
    // 6 and 1.
    const auto nRows = static_cast<std::size_t>(std::floor(C.Height() / H())) + 1;
    std::size_t nCells = 0;
    for (const SXRecordedPrimitive& p : Drawn())
    {
        // The test is on x alone, so header text right of that edge counts too; the limits below
        // leave one either way.
        if (p.m_eKind == EXRecordedKind::kText && p.m_vPoints.front().x > C.left * 72)
            ++nCells;
    }
    EXPECT_GE(nCells, nRows - 1);
    EXPECT_LE(nCells, nRows + 1);
    EXPECT_EQ(CellCount(pLong->GetCellAsText(500)), 1u) << "the first shown row is the start index";
    EXPECT_EQ(CellCount(pLong->GetCellAsText(499)), 0u);
}

namespace
{
// A column of one cell in a format, and the widest text that fits, in characters.
constexpr int32_t kAutomatic = -1;
// The precision means places after the point or significant figures, as the style says. The limit
// is a number of characters, which keeps the results independent of fonts.
struct SFitCase
{
    const char* m_pName;
    double m_fValue;
    int32_t m_nPrecision; // places or figures, or kAutomatic
    EFloatStyle m_eStyle;
    std::size_t m_nChars;
    const wchar_t* m_pShown;
};

// GoogleTest finds this by the namespace of its argument and prints the case's name instead of its
// bytes.
void PrintTo(const SFitCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GUITableFitNumberTest : public TableDataFixture, public testing::WithParamInterface<SFitCase>
{
};
} // namespace

// Fixed forms lose places first: -4.49971 has 8 characters, so a limit of 7 gives -4.4997. A value
// must not turn into zero: 0.000123 in 5 characters would be 0.000, so it becomes 1E-04. If no
// form fits, the cell is filled with marks, as 1.23e-7 in 4 characters, where even 1E-07 needs 5.
TEST_P(GUITableFitNumberTest, ANumberTooWideForItsCellShowsInAShorterFormOfTheSameValue)
{
    const SFitCase& c = GetParam();
    GColumn* pColumn = AddColumn(m_pRun, L"N", {c.m_fValue});
    // With automatic decimals the precision is left as the column has it. The last two flags turn
    // the case's style into the column's own settings.
    pColumn->m_bAutomaticDecimal = c.m_nPrecision == kAutomatic;
    if (c.m_nPrecision != kAutomatic)
        pColumn->m_nPrecision = c.m_nPrecision;
    pColumn->m_bPrecisionIsDecimal = c.m_eStyle != kFloatStyleSigDigits;
    pColumn->m_bForceScientific = c.m_eStyle == kFloatStyleScientific;
    const auto fits = [&](const cppstring& sText) { return sText.size() <= c.m_nChars; };
    EXPECT_EQ(GUITable::FitNumberText(pColumn, 0, fits), c.m_pShown) << Narrowed(pColumn->GetCellAsText(0));
}

// The form that keeps the most digits wins. In 8 characters 0.0000123456 is 0.000012 with two
// digits or 1.23E-05 with three, so it goes scientific. 0.000123456 keeps three digits either way,
// and there the column's fixed style decides. The lambda at the end names the tests, so the names
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Forms, GUITableFitNumberTest,
    testing::Values(
        SFitCase{"ItsOwnFormWhereItFits", -4.49971, 5, kFloatStyleFixed, 8, L"-4.49971"},
        SFitCase{"FewerPlacesRounded", -4.49971, 5, kFloatStyleFixed, 7, L"-4.4997"},
        SFitCase{"FewerPlacesOfATime", 1199.12, 3, kFloatStyleFixed, 7, L"1199.12"},
        SFitCase{"ASignedFraction", -0.004022, 6, kFloatStyleFixed, 7, L"-0.0040"},
        SFitCase{"AWholeNumber", 1200.0, 3, kFloatStyleFixed, 4, L"1200"},
        SFitCase{"FewerSignificantFigures", 1234.5678, 6, kFloatStyleSigDigits, 5, L"1235"},
        SFitCase{"ScientificWhenNoPlacesAreLeft", 123456.0, 0, kFloatStyleFixed, 5, L"1E+05"},
        SFitCase{"ScientificWithFewerDigits", -1.89e-16, 2, kFloatStyleScientific, 6, L"-2E-16"},
        SFitCase{"ACutMarkWhereNoFormFits", -4.49971, 5, kFloatStyleFixed, 1, L"#"},
        // Never rounded to zero: scientific, with as many digits as fit.
        SFitCase{"ATinyValueInScientificForm", 1.23e-7, kAutomatic, kFloatStyleFixed, 8, L"1.23E-07"},
        SFitCase{"ATinyValueWithFewerDigits", 1.23e-7, kAutomatic, kFloatStyleFixed, 6, L"1E-07"},
        SFitCase{"ANegativeTinyValue", -1.23e-7, kAutomatic, kFloatStyleFixed, 7, L"-1E-07"},
        SFitCase{"ATinyValueWhereNoFormFits", 1.23e-7, kAutomatic, kFloatStyleFixed, 4, L"####"},
        SFitCase{"ASmallFractionKeepsItsDigit", 0.000123, kAutomatic, kFloatStyleFixed, 6, L"0.0001"},
        SFitCase{"ASmallFractionInAFixedColumn", 0.000123, 6, kFloatStyleFixed, 5, L"1E-04"},
        SFitCase{"ZeroKeepsItsPlaces", 0.0, 3, kFloatStyleFixed, 3, L"0.0"},
        // The most digits that fit, also where scientific is the only shorter form.
        SFitCase{"ALargeWholeNumber", 123456789.0, kAutomatic, kFloatStyleFixed, 8, L"1.23E+08"},
        SFitCase{"ANegativeLargeWholeNumber", -12345678.0, kAutomatic, kFloatStyleFixed, 8, L"-1.2E+07"},
        SFitCase{"MoreDigitsThanFewerPlacesKeep", 0.0000123456, kAutomatic, kFloatStyleFixed, 8, L"1.23E-05"},
        SFitCase{"TheColumnsStyleAmongEquals", 0.000123456, 9, kFloatStyleFixed, 8, L"0.000123"},
        SFitCase{"AScientificColumnKeepsWhatFits", 6.02214076e23, 5, kFloatStyleScientific, 10,
                 L"6.0221E+23"},
        SFitCase{"ASignificantFiguresColumn", -1.23456e-7, 5, kFloatStyleSigDigits, 8, L"-1.2E-07"}),
    [](const testing::TestParamInfo<SFitCase>& info) { return info.param.m_pName; });

// A plain test on the parameterized fixture, so it must not call GetParam. The predicate refuses
// whatever it is given, which leaves the column's text type as the reason the remark comes back
// whole.
TEST_F(GUITableFitNumberTest, ATextIsLeftAsItIs)
{
    GColumn* pText = AddColumn(m_pRun, L"T");
    pText->SetDataType(kColumnDataTypeText);
    pText->AddTextCell(L"a long remark");
    EXPECT_EQ(GUITable::FitNumberText(pText, 0, [](const cppstring&) { return false; }), L"a long remark");
}

// Numbers of the width of a long run's time and of a signed reading, in columns as wide as their texts less
// the cells' padding: what the table draws fits its cell and reads as the value, whose whole text the
// cell's tooltip gives.
TEST_F(GUITableDrawingTest, ANumberTooWideForItsCellIsDrawnWhereItFitsAsTheSameValue)
{
    GColumn* pReading = AddColumn(m_pRun, L"Reading", {-4.49971});
    GColumn* pTime = AddColumn(m_pRun, L"Time", {1199.12, 1200.0});
    GFontSpec font = m_pTable->GetFontSpec(Context());
    GetAppPrefs()->ResizeFontFromAppPrefs(&font, false);
    const GXStTextPen pen(Context(), &font);
    // Takes 4 points off the measured extent. A column of this width has no room for its text and
    // the padding on both sides, which forces a shorter form.
    const auto width = [&](const cppstring& sText) { return pen.OSGetDrawAtPointExtent(sText).x - 4.0 / 72; };
    // Sets the places that make the whole texts -4.49971, 1199.120 and 1200.000, so the column
    // widths below are measured from texts of the right length.
    for (auto [pColumn, nPlaces] : {std::pair{pReading, 5}, std::pair{pTime, 3}})
    {
        pColumn->m_bAutomaticDecimal = false;
        pColumn->m_bPrecisionIsDecimal = true;
        pColumn->m_nPrecision = nPlaces;
    }
    m_pTable->SetColumnIDList({pReading->GetID(), pTime->GetID()}, true);
    m_pTable->SetColumnWidth(pReading->GetID(), width(L"-4.49971"));
    m_pTable->SetColumnWidth(pTime->GetID(), width(L"1200.000"));
    Draw(false, true);
    // The padding is given in points and applies at both sides of the cell.
    const double fPadding = 2 * GUITable::DataCellPadding() / 72;
    const struct
    {
        GColumn* m_pColumn;
        uint64_t m_nRow;
    } kCells[] = {{pReading, 0}, {pTime, 0}, {pTime, 1}};
    for (const auto& cell : kCells)
    {
        const cppstring sWhole = cell.m_pColumn->GetCellAsText(cell.m_nRow);
        const GRealRect bounds = m_pTable->GetCellBounds(cell.m_pColumn->GetID(), cell.m_nRow);
        cppstring sDrawn;
        // Finds the cell's text by where it was drawn. Both vertical limits are shifted up by 3
        // points, so a text that starts slightly above its cell is still counted to its own row.
        for (const SXRecordedPrimitive& p : Drawn())
            if (p.m_eKind == EXRecordedKind::kText && !p.m_vPoints.empty() &&
                p.m_vPoints.front().x >= bounds.left * 72 && p.m_vPoints.front().x < bounds.right * 72 &&
                p.m_vPoints.front().y >= bounds.top * 72 - 3 &&
                p.m_vPoints.front().y < bounds.bottom * 72 - 3)
                sDrawn = p.m_sText;
        double fValue = 0;
        cell.m_pColumn->GetValidCellValue(cell.m_nRow, &fValue, false);
        EXPECT_LE(width(sDrawn), bounds.Width() - fPadding + 1.0 / 72) << Narrowed(sDrawn);
        // Rounded in its last place shown.
        const std::size_t nPoint = sDrawn.find(L'.');
        // 1199.12 has 7 characters with the point at index 4, which leaves 2 places and allows an
        // error of 0.005. A text without a point has no places and allows 0.5.
        const std::size_t nPlaces = nPoint == cppstring::npos ? 0 : sDrawn.size() - nPoint - 1;
        EXPECT_NEAR(GTextUtils::CPPStringToReal(sDrawn), fValue,
                    0.5 * std::pow(10.0, -double(nPlaces)) + 1e-9)
            << Narrowed(sDrawn);
        // The tooltip needs just the area and a point, here the middle of the cell, and must give
        // the full text even where the drawn one was shortened.
        SXMouseState state;
        state.m_sAreaKey = L"GXE_TableCells";
        state.m_Point = SRealPoint{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
        EXPECT_EQ(m_pTable->GetXTooltipText(state), sWhole);
    }
}
