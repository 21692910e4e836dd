/*
 * Checks what a thermometer draws at three levels: the rectangles and polygons its layout
 * computes, the primitives caught by a recording target, and the pixels of an image with 72 pixels
 * to the page unit. Areas and polygons come from the last layout, so a change that moves them
 * needs Layout or a draw before they are read. The kept picture and the liquid over it are drawn
 * separately, and CountingThermometer tells the two apart by counting pictures. The last cases
 * send presses, drags and keys to the same object and compare both axis ranges and the undo stack.
 */
#include "TablesMeters/GUIThermometer.h"

#include "Base/QBXResourceStrings.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Pages/GXStTextPen.h"
#include "TablesMetersTestSupport.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr double kPi = std::numbers::pi;

// Counts how often its kept picture is drawn.
class CountingThermometer : public GUIThermometer
{
public:
    using GUIThermometer::GUIThermometer;
    void XDrawSelf(GXDrawingContext* pContext) override
    {
        // Only a rebuild of the kept picture comes through here, so an unchanged count after a
        // draw proves that the picture was reused.
        ++m_nPictures;
        GUIThermometer::XDrawSelf(pContext);
    }
    int m_nPictures = 0;
};

// A thermometer of the default size at the page's top-left corner, with its view, showing the column
// "Temperature" in degrees Celsius; an image of the page's size, one pixel per point.
class GUIThermometerDrawingTest : public TablesMetersFixture
{
protected:
    void SetUp() override
    {
        TablesMetersFixture::SetUp();
        m_pSet = AddSet(L"Run");
        m_pColumn = AddColumn(m_pSet, L"Temperature");
        m_pColumn->SetUnits(GUIThermometer::GetAxisLabel(kAxisUnitsCelsius));
        // Built directly, because the test needs the counting subclass and not a plain
        // thermometer.
        m_pThermometer = new CountingThermometer(Page());
        Page()->InsertObject(m_pThermometer, 0, false);
        m_pThermometer->OS_XInitializeOSUIObject(Page());
        m_pThermometer->SetXBounds(GRealRect(0, 0, 1.2, 6));
        m_pThermometer->ChangeToNewColumnID(ID(m_pColumn));
        // Layout works on this image's context, so the image has to exist before the first layout.
        m_pImage = GXDrawingTarget::MakeImage(kWidth, kHeight);
        Layout();
    }

    // At 72 pixels to the unit the bounds of 1.2 by 6 come to 86.4 by 432 pixels. Rounding up and
    // one spare row keep the right and bottom edges inside the image.
    static constexpr int32_t kWidth = 87;
    static constexpr int32_t kHeight = 433;

    GXDrawingContext* Context() { return m_pImage->GetContext(); }
    void Layout() { m_pThermometer->ResizeElementAreas(Context()); }
    GRealRect Area(const wchar_t* pKey) const { return m_pThermometer->GetElementAreaMap()[pKey].m_Rect; }
    GRealRect Stem() const { return Area(kGXE_ThermometerStem); }
    GRealRect Interior() const { return m_pThermometer->GetXInteriorBounds(); }
    // A press on the thermometer moved and released as the page hands it over, as if the thermometer stood
    // 3 in right and 2 in down.
    ElementDrag Drag() const { return ElementDrag(m_pThermometer, {3, 2}); }
    // The whole drawing, as the page view draws it: the kept picture and the liquid over it.
    void Draw()
    {
        // A new image for each draw, so that no pixel of an earlier drawing can satisfy a check.
        m_pImage = GXDrawingTarget::MakeImage(kWidth, kHeight);
        m_pThermometer->XDraw(Context());
    }
    // The product is cut off to a whole pixel: 0.6 becomes 43.2 and reads column 43.
    uint32_t PixelAt(double x, double y) { return m_pImage->GetPixel(int32_t(x * 72), int32_t(y * 72)); }
    static bool IsDark(uint32_t nPixel)
    {
        // The top byte is the opacity. Without that test a pixel nothing was drawn on, which may
        // be all zero, would count as dark.
        return ((nPixel >> 16) & 0xFF) < 0x80 && ((nPixel >> 8) & 0xFF) < 0x80 && (nPixel & 0xFF) < 0x80 &&
               (nPixel >> 24) != 0;
    }
    // Dark pixels in a rectangle of page units.
    int DarkPixels(const GRealRect& r)
    {
        int n = 0;
        // Rounding the start up and leaving the end out counts only pixels that lie wholly inside
        // the rectangle. A left edge of 0.05 is 3.6 pixels, so counting begins at column 4.
        for (int32_t y = int32_t(std::ceil(r.top * 72)); y < int32_t(r.bottom * 72); ++y)
        {
            for (int32_t x = int32_t(std::ceil(r.left * 72)); x < int32_t(r.right * 72); ++x)
                n += IsDark(m_pImage->GetPixel(x, y)) ? 1 : 0;
        }
        return n;
    }
    // The texts keep the order in which they were drawn, which the tests rely on when they index
    // the result.
    static std::vector<SXRecordedPrimitive> Texts(GXDrawingTarget& target)
    {
        std::vector<SXRecordedPrimitive> v;
        for (const SXRecordedPrimitive& p : target.GetRecorder()->GetPrimitives())
        {
            if (p.m_eKind == EXRecordedKind::kText)
                v.push_back(p);
        }
        return v;
    }
    double TextHeight(const cppstring& sText)
    {
        // A default font specification is used for measuring, so the expected sizes hold only
        // while the thermometer writes with that font.
        const GFontSpec font;
        const GXStTextPen pen(Context(), &font);
        return pen.OSGetDrawAtPointExtent(sText).y;
    }

    GDataSet* m_pSet = nullptr;
    GColumn* m_pColumn = nullptr;
    CountingThermometer* m_pThermometer = nullptr;
    std::unique_ptr<GXDrawingTarget> m_pImage;
};

struct SNameCase
{
    const char* m_pName;
    bool m_bHidden;
    bool m_bColumn;
};

TEST_F(GUIThermometerDrawingTest, TheStemStartsUnderTheNameOrAPaddingBelowTheTop)
{
    const SNameCase cases[] = {{"hidden", true, true}, {"shown", false, true}, {"no column", false, false}};
    for (const SNameCase& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        m_pThermometer->m_bHideColumnName = c.m_bHidden;
        m_pThermometer->ChangeToNewColumnID(c.m_bColumn ? ID(m_pColumn) : 0);
        Layout();
        const GRealRect I = Interior();
        const double cx = (I.left + I.right) / 2;
        // A hidden name takes no height. Without a column the room is still kept, measured on the
        // word "test", although nothing is written there.
        const double h =
            c.m_bHidden ? 0.0 : TextHeight(c.m_bColumn ? m_pColumn->GetName() : cppstring(L"test"));
        const GRealRect N = Area(kGXE_ThermometerColumnName);
        // Hidden, the rectangle shrinks to a point at the interior's top-left corner: its right
        // edge equals its left and its height is 0.
        ExpectRect(N, GRealRect(I.left, I.top, c.m_bHidden ? I.left : I.right, I.top + h));
        // The bulb is a square of 0.3 centred across the interior, standing 0.1 above its bottom.
        ExpectRect(Area(kGXE_ThermometerBulb),
                   GRealRect(cx - 0.15, I.bottom - 0.4, cx + 0.15, I.bottom - 0.1));
        // The stem is 0.1 wide and ends where the bulb's square begins. It starts at the name's
        // lower edge, or 0.1 below the interior's top when the name is hidden.
        ExpectRect(Stem(),
                   GRealRect(cx - 0.05, c.m_bHidden ? I.top + 0.1 : N.bottom, cx + 0.05, I.bottom - 0.4));
        // Without a linked graph the scale spans the stem; the label and tick rectangles sit beside it.
        const GAxis& left = m_pThermometer->m_LeftAxis;
        ExpectRect(left.m_AxisRect, GRealRect(I.left, Stem().top, cx - 0.05, Stem().bottom));
        ExpectRect(left.m_LabelClipRect, GRealRect(I.left, N.bottom, cx - 0.15, I.bottom));
        // The ticks get the strip from 0.15 to 0.05 left of the centre, and the labels get what
        // remains to the left of that strip.
        ExpectRect(left.m_TickClipRect, GRealRect(cx - 0.15, N.bottom + 0.1, cx - 0.05, Stem().bottom));
        // Nothing is written where a hidden name or no column would stand.
        auto pTarget = GXDrawingTarget::MakeRecording(kWidth, kHeight);
        m_pThermometer->XDrawColumnName(pTarget->GetContext());
        // Both conditions are needed: the hidden case has a column, and the case without a column
        // is not hidden.
        EXPECT_EQ(Texts(*pTarget).size(), c.m_bHidden || !c.m_bColumn ? 0u : 1u);
    }
}

TEST_F(GUIThermometerDrawingTest, TheGlassAndBulbPolygonsFollowTheStemAndBulb)
{
    const GRealRect S = Stem();
    const GRealRect B = Area(kGXE_ThermometerBulb);
    const std::vector<SRealPoint>& glass = m_pThermometer->m_vGlassPolygon;
    const std::vector<SRealPoint>& bulb = m_pThermometer->m_vBulbPolygon;
    // Ten points for the rounded top, thirty for the bulb and a repeat of the first point to close
    // the outline make 41. The bulb alone is thirty points and its closing one.
    ASSERT_EQ(glass.size(), 41u);
    ASSERT_EQ(bulb.size(), 31u);
    const double c = (S.left + S.right) / 2;
    // The top's arc has its centre 0.1 below the stem's upper edge and a radius of 0.05, so its
    // crown stays 0.05 below that edge.
    const double y0 = S.top + 0.1;
    for (int i = 0; i < 10; ++i)
    {
        // Nine steps of 20 degrees run from the right side at 0 over the crown to the left side at
        // 180. The sine is subtracted because y grows downward.
        EXPECT_NEAR(glass[i].x, c + 0.05 * std::cos(i * kPi / 9), 1e-12) << i;
        EXPECT_NEAR(glass[i].y, y0 - 0.05 * std::sin(i * kPi / 9), 1e-12) << i;
    }
    // Points 0 and 9 on the stem's sides at the centre line, the top between 4 and 5, y downward.
    EXPECT_NEAR(glass[0].x, S.right, 1e-12);
    EXPECT_NEAR(glass[9].x, S.left, 1e-12);
    EXPECT_LT(glass[4].y, y0);
    // The bulb circle runs from the stem's bottom-left corner round below to its bottom-right corner.
    EXPECT_NEAR(glass[10].x, S.left, 1e-12);
    EXPECT_NEAR(glass[10].y, S.bottom, 1e-12);
    EXPECT_NEAR(glass[39].x, S.right, 1e-12);
    EXPECT_NEAR(glass[39].y, S.bottom, 1e-12);
    const SRealPoint P = B.Center();
    // The circle is drawn through the stem's two lower corners, not inside the bulb's square. The
    // corners lie 0.05 across and 0.15 up from the centre, which gives a radius of about 0.158
    // against the square's half side of 0.15.
    const double r = std::hypot(S.right - P.x, S.bottom - P.y);
    const double a1 = std::atan2(S.bottom - P.y, S.left - P.x);
    const double a2 = std::atan2(S.bottom - P.y, S.right - P.x);
    // The arc leaves out the opening under the stem. The corners lie at about -108.4 and -71.6
    // degrees, a gap of 36.9, and the other 323.1 degrees are split into 29 steps of about 11.1.
    const double fStep = (2 * kPi - (a2 - a1)) / 29;
    for (int i = 0; i < 30; ++i)
    {
        // Negating the left corner's angle turns the downward y axis round, so theta starts near
        // 108.4 degrees, at the upper left, and grows counter-clockwise through the bottom to the
        // right corner.
        const double theta = i * fStep - a1;
        EXPECT_NEAR(glass[10 + i].x, P.x + r * std::cos(theta), 1e-12) << i;
        EXPECT_NEAR(glass[10 + i].y, P.y - r * std::sin(theta), 1e-12) << i;
        EXPECT_TRUE(bulb[i] == glass[10 + i]) << i;
    }
    // Half way round is the bulb's lowest point.
    EXPECT_GT(glass[25].y, B.bottom);
    EXPECT_TRUE(glass[40] == glass[0]);
    EXPECT_TRUE(bulb[30] == bulb[0]);
}

struct SLinkCase
{
    const char* m_pName;
    // How far the thermometer's top lies below the graph's; a negative value puts it higher.
    double m_fTopBelowGraph;
    // How far the graph's bottom lies below the thermometer's.
    double m_fGraphBottomBelow;
    bool m_bAlongThePlot;
};

TEST_F(GUIThermometerDrawingTest, ALinkedThermometerSpansThePlotAreaWithinTheLeniency)
{
    auto* pGraph = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    pGraph->SetXBounds(GRealRect(1.3, 1, 7.5, 5));
    pGraph->ResizeElementAreas(Context());
    const GRealRect plot = pGraph->XConvertObjectToPageRect(pGraph->GetXDataBounds());
    // An empty plot area would leave no span to compare the axis with.
    ASSERT_FALSE(plot.IsEmpty());
    m_pThermometer->AddYLinkIDs(ID(pGraph));
    // The cases bracket the leniency: 0.04 is accepted at either end and 0.06 is not. A top 0.3
    // above the graph's is still accepted, since a thermometer that reaches higher covers the plot
    // anyway.
    const SLinkCase cases[] = {{"level", 0, 0, true},
                               {"a little lower", 0.04, 0, true},
                               {"a little higher", -0.3, 0.04, true},
                               {"too low at the top", 0.06, 0, false},
                               {"the graph too low", 0, 0.06, false}};
    for (const SLinkCase& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        m_pThermometer->SetXBounds(GRealRect(0, 1 + c.m_fTopBelowGraph, 1.2, 5 - c.m_fGraphBottomBelow));
        Layout();
        const GRealRect axis = m_pThermometer->m_LeftAxis.m_AxisRect;
        // The plot area is in page coordinates while the axis rectangle counts from the
        // thermometer's own top, so that top is subtracted. Out of leniency, the axis falls back
        // to the stem.
        const double fTop = c.m_bAlongThePlot ? plot.top - m_pThermometer->GetXBounds().top : Stem().top;
        const double fBottom =
            c.m_bAlongThePlot ? plot.bottom - m_pThermometer->GetXBounds().top : Stem().bottom;
        EXPECT_NEAR(axis.top, fTop, 1e-9);
        EXPECT_NEAR(axis.bottom, fBottom, 1e-9);
    }
}

struct SLiquidCase
{
    const char* m_pName;
    double m_fValue;
    // Red at the level's place, in the stem just above the bulb, and in the rounded top.
    bool m_bAboveBulbRed;
    bool m_bTopRed;
};

TEST_F(GUIThermometerDrawingTest, TheLiquidRisesToTheValueAndStopsInTheRoundedTop)
{
    const uint32_t red = OpaquePixel(GXColor::GetStandardColor(kColorRed));
    const uint32_t white = OpaquePixel(GXColor::GetStandardColor(kColorWhite));
    // The range here is the default of 0 to 100, so 50 is half way, -50 lies below and a million
    // far above. Neither NaN nor infinity puts any liquid in the stem.
    const SLiquidCase cases[] = {{"no value", NAN, false, false},
                                 {"infinite", INFINITY, false, false},
                                 {"below the minimum", -50, false, false},
                                 {"half way", 50, true, false},
                                 {"far above the maximum", 1e6, true, true}};
    for (const SLiquidCase& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // Set directly: a change from one value that is not finite to another is no change.
        m_pThermometer->m_fValue = c.m_fValue;
        Draw();
        const GRealRect S = Stem();
        const double cx = (S.left + S.right) / 2 + 0.01;
        const double y0 = S.top + 0.1;
        // The bulb is red in every case, even with no value to show.
        EXPECT_EQ(PixelAt(cx, Area(kGXE_ThermometerBulb).Center().y), red);
        EXPECT_EQ(PixelAt(cx, S.bottom - 0.1), c.m_bAboveBulbRed ? red : white);
        // This point lies in the straight part just under the arc's centre line, and the next one
        // half way up the arc.
        EXPECT_EQ(PixelAt(cx, y0 + 0.05), c.m_bTopRed ? red : white);
        EXPECT_EQ(PixelAt(cx, y0 - 0.025), c.m_bTopRed ? red : white);
        if (c.m_fValue == 50)
        {
            const double fLevel = m_pThermometer->m_LeftAxis.XConvertDataToLogical(50);
            // 0.03 is about two pixels, which keeps both samples clear of the row where the
            // liquid's edge falls.
            EXPECT_EQ(PixelAt(cx, fLevel + 0.03), red);
            EXPECT_EQ(PixelAt(cx, fLevel - 0.03), white);
        }
        // The glass's outline stays black around the liquid.
        const int32_t x = int32_t(S.left * 72);
        const int32_t y = int32_t((S.top + S.bottom) / 2 * 72);
        uint32_t nDarkest = 0xFF;
        // The stem's side can land between two pixels, so the darkest of three neighbours is
        // taken.
        for (int32_t dx : {-1, 0, 1})
            nDarkest = std::min(nDarkest, m_pImage->GetPixel(x + dx, y) & 0xFF);
        EXPECT_LT(nDarkest, 0xC0u);
    }
}

TEST_F(GUIThermometerDrawingTest, TheLiquidFillsTheRoundedTopUpToItsEightyDegreePoints)
{
    auto pTarget = GXDrawingTarget::MakeRecording(kWidth, kHeight);
    m_pThermometer->ResizeElementAreas(pTarget->GetContext());
    const std::vector<SRealPoint>& glass = m_pThermometer->m_vGlassPolygon;
    // Sets a value and returns only the filled shapes of the liquid. The recorder is cleared after
    // the value is set, so shapes from earlier calls are not counted again.
    auto liquid = [&](double fValue)
    {
        m_pThermometer->ChangeMeterValue(fValue);
        pTarget->GetRecorder()->Clear();
        // Draws only what lies over the kept picture, which keeps the glass's own polygons out of
        // the result.
        m_pThermometer->XDrawAfterCachedBitmap(pTarget->GetContext());
        std::vector<SXRecordedPrimitive> v;
        for (const SXRecordedPrimitive& p : pTarget->GetRecorder()->GetPrimitives())
        {
            if (p.m_eKind == EXRecordedKind::kPolygon || p.m_eKind == EXRecordedKind::kRectangle)
                v.push_back(p);
        }
        return v;
    };
    // Far above: the rectangle from the centre line of the top down, and the top's ten points filled,
    // first and last joined by the chord between 80 and 100 degrees.
    std::vector<SXRecordedPrimitive> v = liquid(1e6);
    ASSERT_EQ(v.size(), 2u);
    // The recording holds device points, snapped to whole pixels.
    constexpr double kfPixel = 0.51;
    // Snapping moves a point by at most half a pixel; 0.51 leaves a little over for rounding.
    EXPECT_NEAR(v[0].m_vPoints[0].y, glass[0].y * 72, kfPixel);
    // The ten points of the top and a repeat of the first to close the shape. Points 4 and 5 stand
    // at 80 and 100 degrees, and the flat line between them is the highest the liquid gets.
    ASSERT_EQ(v[1].m_vPoints.size(), 11u);
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_NEAR(v[1].m_vPoints[i].y, glass[i].y * 72, kfPixel) << i;
    EXPECT_EQ(v[1].m_FillColor, GXColor::GetStandardColor(kColorRed));
    // A level between the 40 and 60 degree points fills their band only.
    const double fY = (glass[2].y + glass[3].y) / 2;
    // The value is found by running the axis conversion backwards from the wanted height, so the
    // case does not depend on the range.
    const double fValue = m_pThermometer->m_LeftAxis.XConvertLogicalToData(fY);
    v = liquid(fValue);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1].m_vPoints.size(), 7u);
    // Below the centre line no polygon.
    EXPECT_EQ(liquid(50).size(), 1u);
}

TEST_F(GUIThermometerDrawingTest, AValueChangeDrawsOnlyTheLiquidOverTheKeptPicture)
{
    Draw();
    ASSERT_EQ(m_pThermometer->m_nPictures, 1);
    // The list includes 80 twice, to cover a repeated value, and NaN, to cover a reading that goes
    // away and comes back. None of them may cost a new picture.
    for (double fValue : {10.0, 80.0, 80.0, double(NAN), 20.0})
    {
        m_pThermometer->ChangeMeterValue(fValue);
        // A set flag would mark the kept picture as out of date and have it drawn again.
        EXPECT_FALSE(m_pThermometer->IsStateChanged());
        Draw();
    }
    EXPECT_EQ(m_pThermometer->m_nPictures, 1);
    // The last value of the loop is 20. Finding red just under its level shows that the liquid
    // moved although the picture was not redrawn.
    const double fLevel = m_pThermometer->m_LeftAxis.XConvertDataToLogical(20);
    const double cx = (Stem().left + Stem().right) / 2 + 0.01;
    EXPECT_EQ(PixelAt(cx, fLevel + 0.03), OpaquePixel(GXColor::GetStandardColor(kColorRed)));
    // A range change, new bounds or units draw the picture again.
    m_pThermometer->SetLeftMax(40, false);
    // The kept picture contains the scale, so a new maximum makes it wrong and it has to be
    // rebuilt once.
    Draw();
    EXPECT_EQ(m_pThermometer->m_nPictures, 2);
    m_pThermometer->SetXBounds(GRealRect(0, 0, 1.5, 6));
    Draw();
    EXPECT_EQ(m_pThermometer->m_nPictures, 3);
}

TEST_F(GUIThermometerDrawingTest, TheUnitLabelsSitInTheBottomCornersAndNoSecondScaleDrawsNothingRight)
{
    for (EAxisUnits eRight : {kAxisUnitsNone, kAxisUnitsFahrenheit})
    {
        SCOPED_TRACE(eRight);
        m_pThermometer->SetRightAxisUnits(eRight);
        m_pThermometer->Refresh();
        Draw();
        const GRealRect I = Interior();
        const GRealRect S = Stem();
        // Beside the stem, between the name and the bulb, clear of the frame and the outline.
        const double p = 3.0 / 72;
        // The two sides of the comparison are both truth values: there are dark pixels right of
        // the stem exactly when a second scale is set.
        EXPECT_EQ(DarkPixels(GRealRect(S.right + p, S.top, I.right - p, S.bottom - 0.1)) > 0,
                  eRight != kAxisUnitsNone);
        EXPECT_GT(DarkPixels(GRealRect(I.left + p, S.top, S.left - p, S.bottom - 0.1)), 0);

        auto pTarget = GXDrawingTarget::MakeRecording(kWidth, kHeight);
        m_pThermometer->XDrawAxesLabels(pTarget->GetContext());
        const std::vector<SXRecordedPrimitive> vTexts = Texts(*pTarget);
        // The left label is drawn in both passes and comes first; the right one is added only when
        // the second scale has units.
        ASSERT_EQ(vTexts.size(), eRight == kAxisUnitsNone ? 1u : 2u);
        const GRealRect B = Area(kGXE_ThermometerBulb);
        const GFontSpec font;
        const GXStTextPen pen(Context(), &font);
        const SRealPoint left = pen.OSGetDrawAtPointExtent(L"°C");
        EXPECT_EQ(vTexts[0].m_sText, L"°C");
        // Recorded in device points, snapped to whole pixels.
        constexpr double kfPixel = 0.51;
        // The label stands 0.1 in from the edge where there is room beside the bulb. With only
        // 0.05 to spare it moves in by 0.05, and a label wider than the room starts at the edge
        // itself, because the inset is not let below 0.
        EXPECT_NEAR(vTexts[0].m_vPoints[0].x,
                    72 * (I.left + std::max(0.0, std::min(B.left - I.left - left.x, 0.1))), kfPixel);
        EXPECT_NEAR(vTexts[0].m_vPoints[0].y, 72 * (I.bottom - left.y - 0.1), kfPixel);
        if (eRight != kAxisUnitsNone)
        {
            const SRealPoint right = pen.OSGetDrawAtPointExtent(L"°F");
            EXPECT_EQ(vTexts[1].m_sText, L"°F");
            // The same rule mirrored: the inset is measured from the interior's right edge, and
            // the label's own width is taken off as well.
            EXPECT_NEAR(vTexts[1].m_vPoints[0].x,
                        72 * (I.right - right.x - std::max(0.0, std::min(I.right - B.right - right.x, 0.1))),
                        kfPixel);
        }
    }
}

TEST_F(GUIThermometerDrawingTest, TheNameTakesTheFirstFormThatFitsElseTheNameWithUnits)
{
    struct SCase
    {
        const wchar_t* m_pName;
        const wchar_t* m_pShort;
        int m_nExpected; // 0 name with units, 1 name, 2 short name with units, 3 short name
    };
    // In the second case both long forms are too wide and the short name with units fits. In the
    // third nothing fits, so the name falls back to the first form, the full name with its units.
    const SCase cases[] = {{L"T", L"T", 0},
                           {L"A Rather Long Temperature Name", L"T", 2},
                           {L"A Rather Long Temperature Name", L"Another Long Short Name", 0}};
    for (const SCase& c : cases)
    {
        m_pColumn->SetName(c.m_pName, false);
        m_pColumn->SetShortName(c.m_pShort);
        // The layout is run again after the renaming, so the drawing works with areas made for the
        // new name.
        Layout();
        auto pTarget = GXDrawingTarget::MakeRecording(kWidth, kHeight);
        m_pThermometer->XDrawColumnName(pTarget->GetContext());
        const std::vector<SXRecordedPrimitive> vTexts = Texts(*pTarget);
        ASSERT_EQ(vTexts.size(), 1u);
        // The order matches the numbers in the case table, which is also the order in which the
        // forms are tried.
        const cppstring vForms[] = {m_pColumn->GetNameWithUnits(), m_pColumn->GetName(),
                                    m_pColumn->GetShortNameWithUnits(), m_pColumn->GetShortName()};
        EXPECT_EQ(vTexts[0].m_sText, vForms[c.m_nExpected]);
    }
}

struct SDragCase
{
    const char* m_pName;
    int32_t m_nTarget;
};

TEST_F(GUIThermometerDrawingTest, DraggingEitherScaleMovesTheRangeInOneUndoStep)
{
    m_pThermometer->SetRightAxisUnits(kAxisUnitsFahrenheit);
    // Target 1 is the left scale and target 2 the right one; 0, tested further down, is neither.
    for (int32_t nTarget : {1, 2})
    {
        SCOPED_TRACE(nTarget);
        // The pass before left the range scrolled, so both passes start again from 0 to 100.
        m_pThermometer->SetLeftMin(0, false);
        m_pThermometer->SetLeftMax(100, false);
        Layout();
        const GRealRect S = Stem();
        const double x = nTarget == 1 ? S.left - 0.05 : S.right + 0.05;
        const double y = (S.top + S.bottom) / 2;
        SXMouseState state;
        state.m_Point = {x, y};
        m_pThermometer->XMouseDown(state);
        ASSERT_EQ(m_pThermometer->m_nMouseTarget, nTarget);
        // Counted after the press, so the step found later comes from the drag and its release.
        const std::size_t nSteps = Brain()->m_UndoStack.size();
        EXPECT_EQ(Drag().MoveTo(state, {x, y + 0.5}, true), kActionHandledByElement);
        Drag().MoveTo(state, {x, y + 1.0}, false);
        Drag().ReleaseAt(state, {x, y + 1.0});
        // Two moves and a release make one undo step together, not one for each move.
        EXPECT_EQ(Brain()->m_UndoStack.size(), nSteps + 1);
        EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel,
                  QBXResourceStrings::StringValueForKey(L"IDSX_THERMOMETERCHANGE"));
        // Scrolled up by the inch dragged, the span kept, the scales in step.
        const double fPerInch = 100 / (S.bottom - S.top);
        // The distance counts from the press, so the moves to 0.5 and 1.0 scroll by one inch and
        // not by one and a half. On a stem 5 inches high an inch would be 20 degrees: the left
        // range would become 20 to 120 and the right minimum 20 * 1.8 + 32 = 68.
        EXPECT_NEAR(m_pThermometer->m_LeftAxis.m_fMin, fPerInch, 1e-6);
        EXPECT_NEAR(m_pThermometer->m_LeftAxis.m_fMax, 100 + fPerInch, 1e-6);
        EXPECT_NEAR(m_pThermometer->m_RightAxis.m_fMin, fPerInch * 1.8 + 32, 1e-6);
        EXPECT_FALSE(m_pThermometer->m_bEditActive);
    }
    // A press outside both scales changes nothing.
    const double fMin = m_pThermometer->m_LeftAxis.m_fMin;
    // Range and step count are noted just before the press, since the drags above have changed
    // both.
    const std::size_t nSteps = Brain()->m_UndoStack.size();
    SXMouseState state;
    // The middle of the stem belongs to neither scale, so the drag that follows has no range to
    // move.
    state.m_Point = {(Stem().left + Stem().right) / 2, 3};
    m_pThermometer->XMouseDown(state);
    EXPECT_EQ(m_pThermometer->m_nMouseTarget, 0);
    Drag().MoveTo(state, {0.6, 4}, true);
    Drag().ReleaseAt(state, {0.6, 4});
    EXPECT_EQ(m_pThermometer->m_LeftAxis.m_fMin, fMin);
    EXPECT_EQ(Brain()->m_UndoStack.size(), nSteps);
    EXPECT_FALSE(m_pThermometer->m_bEditActive);
    // Nor a press where a second scale would stand when there is none.
    m_pThermometer->SetRightAxisUnits(kAxisUnitsNone);
    // The same offset from the stem hit the right scale above; without units there is nothing
    // there to hit.
    state.m_Point = {Stem().right + 0.05, 3};
    m_pThermometer->XMouseDown(state);
    EXPECT_EQ(m_pThermometer->m_nMouseTarget, 0);
}

struct SEditCase
{
    const char* m_pName;
    int32_t m_nTarget;
    EKeyboardEvent m_eKey;
    // Whether the key takes over the typed value. Return, tab and back-tab do, while escape drops
    // it.
    bool m_bTaken;
};

TEST_F(GUIThermometerDrawingTest, AClickOnAnEndValueEditsItAndTheKeysEndTheEdit)
{
    m_pThermometer->SetRightAxisUnits(kAxisUnitsFahrenheit);
    const SEditCase cases[] = {
        {"left, escape", 1, kKeyCancel, false},  {"left, return", 1, kKeyReturn, true},
        {"left, tab", 1, kKeyTab, true},         {"left, back-tab", 1, kKeyBackTab, true},
        {"right, escape", 2, kKeyCancel, false}, {"right, return", 2, kKeyReturn, true}};
    for (const SEditCase& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // Some cases leave 150 as the maximum, so the range is put back before each one.
        m_pThermometer->SetLeftMin(0, false);
        m_pThermometer->SetLeftMax(100, false);
        Draw(); // lays out the end values' edit areas
        GAxis& axis = c.m_nTarget == 1 ? m_pThermometer->m_LeftAxis : m_pThermometer->m_RightAxis;
        const GXElementArea* pArea = axis.Area(GAxis::kAreaEditMax);
        ASSERT_NE(pArea, nullptr);
        ASSERT_FALSE(pArea->m_Rect.IsEmpty());
        SXMouseState state;
        state.m_Point = pArea->m_Rect.Center();
        m_pThermometer->XMouseDown(state);
        ASSERT_EQ(m_pThermometer->m_nMouseTarget, c.m_nTarget);
        // Released where it was pressed, this is a click and not a drag, and it opens the end
        // value's editor.
        Drag().ReleaseAt(state, state.m_Point);
        ASSERT_TRUE(axis.m_Editor.IsEditing());
        ASSERT_TRUE(m_pThermometer->m_bEditActive);
        // Selecting from 0 to -1 covers the whole text, so the insertion replaces the old number
        // instead of adding to it.
        axis.m_Editor.OSSetSelection(0, -1);
        // 302 °F is 150 °C (150 * 1.8 + 32), so an edit on either scale has to lead to the same
        // pair of maximums.
        axis.m_Editor.OSInsertText(c.m_nTarget == 1 ? L"150" : L"302");
        // Counted once the editor is open, so that only the end of the edit can add a step.
        const std::size_t nSteps = Brain()->m_UndoStack.size();
        m_pThermometer->OnXSpecialEdit(c.m_eKey);
        EXPECT_FALSE(axis.m_Editor.IsEditing());
        EXPECT_FALSE(m_pThermometer->m_bEditActive);
        EXPECT_NEAR(m_pThermometer->m_LeftAxis.m_fMax, c.m_bTaken ? 150 : 100, 1e-9);
        // A dropped edit leaves 212, which is the 100 of the left scale in Fahrenheit.
        EXPECT_NEAR(m_pThermometer->m_RightAxis.m_fMax, c.m_bTaken ? 302 : 212, 1e-9);
        EXPECT_EQ(Brain()->m_UndoStack.size(), nSteps + (c.m_bTaken ? 1 : 0));
    }
}
} // namespace
