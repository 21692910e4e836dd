#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "GraphHelpers/GUIHelper.h"
#include "Graphs/GraphTestSupport.h"
#include "Objects/GDocument.h"
#include "Pages/GDrawing.h"
#include "Pages/GXStPen.h"
#include "Pages/GXStTextPen.h"
#include "Pages/SXMouseState.h"
#include "Platform/Graphics/GXDrawingTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace
{
class GUIGraph2DLayoutTest : public GraphFixture
{
protected:
    GRealRect Area(const wchar_t* pKey) const { return m_pGraph->GetAreaRect(pKey); }
};

// Counts the broadcasts of one message it hears.
class CountingListener : public TestPageObject
{
public:
    using TestPageObject::TestPageObject;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        if (eMessage == m_eCounted)
            ++m_nCount;
        return TestPageObject::Message(eMessage, pData);
    }
    GMsg::EMessage m_eCounted = GMsg::kGraphLayoutChanged;
    int m_nCount = 0;
};

TEST_F(GUIGraph2DLayoutTest, AreasFollowTheInteriorTitleAndTickLabels)
{
    ShowTrace({1, 2}, {1, 2});
    m_pGraph->ResizeElementAreas(Context());
    const GRealRect I = m_pGraph->GetXInteriorBounds();
    const GRealRect D = Area(kGXE_Graph2DDataArea);
    const GRealRect title = Area(kGXE_Graph2DTitle);
    // An empty title still has its measured row and the padding; the plot starts below it.
    EXPECT_GT(title.Height(), 0.05);
    EXPECT_DOUBLE_EQ(title.top, I.top);
    EXPECT_DOUBLE_EQ(D.top, std::max(0.15, title.Height()) + I.top);
    EXPECT_GT(D.left, Area(kGXE_Graph2DYAxisTitle).right + GUIGraph::gAxisTickSize);
    EXPECT_TRUE(D.IsInside(I));
    // The right axis is hidden: an all-zero rectangle, and the right margin is the last label's half width.
    EXPECT_EQ(m_pGraph->m_RightAxis.m_AxisRect, GRealRect(0, 0, 0, 0));
    EXPECT_LT(I.right - D.right, 0.5);
    EXPECT_DOUBLE_EQ(Area(kGXE_Graph2DYAxisTitle).bottom, Area(kGXE_Graph2DMousePosition).top);
    EXPECT_DOUBLE_EQ(Area(kGXE_Graph2DXAxisTitle).bottom, I.bottom);
    EXPECT_DOUBLE_EQ(Area(kGXE_Graph2DXAxisTitle).left, D.left);
    EXPECT_DOUBLE_EQ(Area(kGXE_Graph2DYAxisDropTarget).left, I.left + 0.04);
    EXPECT_EQ(m_pGraph->m_BaseAxis.m_LabelClipRect, I);
    // Rotated base labels take more room below.
    m_pGraph->m_BaseAxis.m_fLabelAngle = 90;
    m_pGraph->ResizeElementAreas(Context());
    EXPECT_LT(Area(kGXE_Graph2DDataArea).bottom, D.bottom);
}

TEST_F(GUIGraph2DLayoutTest, ListenersHearOfTheBoundsOnlyWhenThePlotAreaChanged)
{
    ShowTrace({1, 2}, {1, 2});
    auto* pListener = new CountingListener(Page());
    Page()->InsertObject(pListener, 0, false);
    m_pGraph->RegisterListener(pListener->GetID());
    m_pGraph->ResizeElementAreas(Context());
    const int nFirst = pListener->m_nCount;
    EXPECT_EQ(nFirst, 1);
    m_pGraph->ResizeElementAreas(Context());
    EXPECT_EQ(pListener->m_nCount, nFirst);
    m_pGraph->SetTraceMax(100000, false, false);
    m_pGraph->ResizeElementAreas(Context());
    EXPECT_EQ(pListener->m_nCount, nFirst + 1);
}

// What a listener of a graph hears of its layout and ranges, and whether the axes lay along the plot area
// each time it heard the plot area changed.
class LayoutListener : public TestPageObject
{
public:
    using TestPageObject::TestPageObject;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        if (eMessage == GMsg::kGraphLayoutChanged || eMessage == GMsg::kAxisRangeChanged)
            ++m_mHeard[eMessage];
        if (eMessage == GMsg::kGraphLayoutChanged && m_pGraph != nullptr)
        {
            const GRealRect D = m_pGraph->GetXDataBounds();
            const GRealRect x = m_pGraph->m_BaseAxis.m_AxisRect;
            const GRealRect y = m_pGraph->m_LeftAxis.m_AxisRect;
            m_bAxesAlongThePlotArea = m_bAxesAlongThePlotArea && x.left == D.left && x.right == D.right &&
                                      y.top == D.top && y.bottom == D.bottom;
        }
        return TestPageObject::Message(eMessage, pData);
    }
    GUIGraph2D* m_pGraph = nullptr;
    std::map<GMsg::EMessage, int> m_mHeard;
    bool m_bAxesAlongThePlotArea = true;
};

class GraphKindLayoutTest : public GUIGraph2DLayoutTest, public testing::WithParamInterface<EStdObjectType>
{
};

// A new plot area was announced before the axes had it, so that an arrowhead following its anchor went by
// the old axes; and the histogram and the FFT graph opened their broadcast gate twice, so that they
// announced nothing at all.
TEST_P(GraphKindLayoutTest, EveryKindAnnouncesItsNewPlotAreaOnceTheAxesSpanItAndItsRanges)
{
    auto* pGraph = Create<GUIGraph2D>(GetParam());
    ASSERT_NE(pGraph, nullptr);
    auto* pListener = new LayoutListener(Page());
    Page()->InsertObject(pListener, 0, false);
    pListener->m_pGraph = pGraph;
    pGraph->RegisterListener(pListener->GetID());
    pGraph->SetXBounds(GRealRect(1, 1, 5, 4));
    pGraph->ResizeElementAreas(Context());
    pGraph->SetXBounds(GRealRect(1, 1, 9, 7));
    pGraph->ResizeElementAreas(Context());
    EXPECT_EQ(pListener->m_mHeard[GMsg::kGraphLayoutChanged], 4) << "two moves and two new plot areas";
    EXPECT_TRUE(pListener->m_bAxesAlongThePlotArea);
    pGraph->SetBaseMax(pGraph->GetBaseMax() + 10, false);
    EXPECT_GT(pListener->m_mHeard[GMsg::kAxisRangeChanged], 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GraphKindLayoutTest,
                         testing::Values(kStdObjectTypePageGraphCartesian, kStdObjectTypePageGraphHistogram,
                                         kStdObjectTypePageGraphFFT),
                         [](const auto& info)
                         {
                             switch (info.param)
                             {
                             case kStdObjectTypePageGraphCartesian:
                                 return std::string("Cartesian");
                             case kStdObjectTypePageGraphHistogram:
                                 return std::string("Histogram");
                             default:
                                 return std::string("FFT");
                             }
                         });

TEST_F(GUIGraph2DLayoutTest, XLinkedGraphsShareTheirLeftMargin)
{
    ShowTrace({1, 2}, {1, 2});
    auto* pOther = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    pOther->SetXBounds(GRealRect(0, 4, 6, 8));
    pOther->AppendTraceID(static_cast<unsigned long>(m_pSet->GetChildIDVector().back()), 0);
    pOther->SetTraceMin(-123456, false, false);
    pOther->SetTraceMax(123456, false, false);
    m_pGraph->ResizeElementAreas(Context());
    const double fAlone = Area(kGXE_Graph2DDataArea).left;
    m_pGraph->SetXLinkIDs({pOther->GetID()});
    pOther->SetXLinkIDs({m_pGraph->GetID()});
    m_pGraph->ResizeElementAreas(Context());
    pOther->ResizeElementAreas(Context());
    EXPECT_GT(Area(kGXE_Graph2DDataArea).left, fAlone);
    EXPECT_DOUBLE_EQ(Area(kGXE_Graph2DDataArea).left, pOther->GetAreaRect(kGXE_Graph2DDataArea).left);
}

TEST_F(GUIGraph2DLayoutTest, TitlesOfTheAxesFromColumnsLabelsAndTheDate)
{
    GColumn* pY = ShowTrace({1, 2}, {1, 2});
    pY->SetUnits(L"m");
    GFontSpec font;
    EXPECT_EQ(m_pGraph->GetYAxisDisplayStrings(Context(), 4, &font).front().m_sText, pY->GetNameWithUnits());
    m_pGraph->m_sLeftLabel = L"Height";
    EXPECT_EQ(m_pGraph->GetYAxisDisplayStrings(Context(), 4, &font).front().m_sText, L"Height");
    m_pX->m_eDataType = kColumnDataTypeDateAndTime;
    m_pGraph->m_BaseAxis.m_sDateText = L"2026-12-19";
    const std::vector<SDisplayString> vX = m_pGraph->GetXAxisDisplayStrings(Context(), 4, &font);
    ASSERT_EQ(vX.size(), 1u);
    EXPECT_EQ(vX.front().m_sText, m_pX->GetName() + L" (2026-12-19)");
    EXPECT_EQ(vX.front().m_Color, m_pX->m_Color);
}

TEST_F(GUIGraph2DLayoutTest, ALongBaseTitleMovesRightPastTheMouseReadout)
{
    ShowTrace({1, 2}, {1, 2});
    m_pGraph->ResizeElementAreas(Context());
    m_pGraph->m_fMousePositionTextWidth = 4.0;
    m_pTarget->GetRecorder()->Clear();
    m_pGraph->XDrawAxisLabels(Context());
    const auto& vDrawn = m_pTarget->GetRecorder()->GetPrimitives();
    ASSERT_FALSE(vDrawn.empty());
    // The title's centred text starts just where the readout ends.
    GFontSpec font = m_pGraph->GetFontSpec(Context());
    const GRealRect X = Area(kGXE_Graph2DXAxisTitle);
    const double fWidth = m_pGraph->GetXAxisDisplayStrings(Context(), X.Width(), &font).front().m_fWidth;
    const double fLimit = Area(kGXE_Graph2DMousePosition).left + 4.0;
    EXPECT_NEAR(vDrawn.front().m_vPoints.front().x / 72, fLimit - X.Width() / 2 + fWidth / 2, 2.0 / 72);
}

struct SWavelengthCase
{
    double m_fWavelength;
    int m_nRed;
    int m_nGreen;
    int m_nBlue;
};

class GUIGraph2DWavelengthTest : public testing::TestWithParam<SWavelengthCase>
{
};

TEST_P(GUIGraph2DWavelengthTest, ColoursOfTheVisibleSpectrum)
{
    const SWavelengthCase& c = GetParam();
    const SColor color = GUIGraph2D::GetSColorFromWavelength(c.m_fWavelength);
    EXPECT_EQ(color.red, c.m_nRed * 257);
    EXPECT_EQ(color.green, c.m_nGreen * 257);
    EXPECT_EQ(color.blue, c.m_nBlue * 257);
    EXPECT_EQ(color.alpha, 0xFFFF);
}

INSTANTIATE_TEST_SUITE_P(Spectrum, GUIGraph2DWavelengthTest,
                         testing::Values(SWavelengthCase{379, 0, 0, 0}, SWavelengthCase{380, 97, 0, 97},
                                         SWavelengthCase{450, 0, 70, 255}, SWavelengthCase{500, 0, 255, 146},
                                         SWavelengthCase{550, 163, 255, 0}, SWavelengthCase{600, 255, 190, 0},
                                         SWavelengthCase{700, 255, 0, 0}, SWavelengthCase{701, 253, 0, 0},
                                         SWavelengthCase{780, 97, 0, 0}, SWavelengthCase{781, 0, 0, 0}));

TEST_F(GUIGraph2DLayoutTest, RainbowFillsThePlotOrAStripWithSpectrumColours)
{
    auto pImage = GXDrawingTarget::MakeImage(432, 288);
    ShowTrace({1, 2}, {1, 2});
    SetRanges(300, 800, 0, 10);
    m_pGraph->m_bDrawRainbow = true;
    m_pGraph->ResizeElementAreas(pImage->GetContext());
    m_pGraph->XDrawRainbow(pImage->GetContext());
    const GRealRect D = Area(kGXE_Graph2DDataArea);
    // At 520 nm green with a little red.
    const double x = m_pGraph->m_BaseAxis.XConvertDataToLogical(520);
    const uint32_t nPixel =
        pImage->GetPixel(static_cast<int>(x * 72), static_cast<int>((D.top + D.Height() / 2) * 72));
    EXPECT_GT(nPixel >> 24, 0u);
    EXPECT_GT((nPixel >> 8) & 0xFF, 3 * ((nPixel >> 16) & 0xFF));
    EXPECT_EQ(nPixel & 0xFF, 0u);
    // Below 380 nm nothing is drawn.
    const double xDark = m_pGraph->m_BaseAxis.XConvertDataToLogical(330);
    EXPECT_EQ(pImage->GetPixel(static_cast<int>(xDark * 72), static_cast<int>((D.top + D.Height() / 2) * 72)),
              0u);
    // The strip: 2 % of the plot, at least 1 % of the screen's client height.
    const double fStrip = m_pGraph->GetRainbowStripHeight(D);
    EXPECT_DOUBLE_EQ(
        fStrip, std::max(0.02 * D.Height(),
                         0.01 * GDrawing::ConvertClientRectToReal(GDrawing::gPixelMaxClientRect).Height()));
}

TEST_F(GUIGraph2DLayoutTest, SelectionIsClippedToTheRangesAndStaysClipped)
{
    ShowTrace({1, 2}, {1, 2});
    m_pGraph->SetSelectionRect(GRealRect(-5, 2, 4, 20), false);
    m_pGraph->ResizeElementAreas(Context());
    m_pGraph->XDrawSelectionArea(Context());
    EXPECT_EQ(m_pGraph->m_SelectionRect, GRealRect(0, 2, 4, 10));
    // The selection itself and the two bands above and below it.
    EXPECT_EQ(Count(m_pTarget->GetRecorder()->GetPrimitives(), EXRecordedKind::kRectangle), 3u);
}

TEST_F(GUIGraph2DLayoutTest, LogMinorGridLinesGrowTenfoldEachDecade)
{
    SetRanges(1, 1000, 0, 10);
    m_pGraph->SetXLog(true);
    m_pGraph->m_nMinorTickStyle = 1;
    m_pGraph->m_MinorTickColor = GXColor::GetStandardColor(kColorRed);
    m_pGraph->m_MajorTickColor = GXColor::GetStandardColor(kColorBlue);
    m_pGraph->ResizeElementAreas(Context());
    m_pGraph->m_BaseAxis.m_vTickValues = {1, 10, 100};
    m_pGraph->m_BaseAxis.m_nMinorTickCount = 8;
    m_pGraph->m_LeftAxis.m_vTickValues.clear();
    m_pTarget->GetRecorder()->Clear();
    m_pGraph->XDrawPlotBackground(Context());
    const auto& vDrawn = m_pTarget->GetRecorder()->GetPrimitives();
    std::vector<double> vMinorX;
    for (const SXRecordedPrimitive& p : Lines(vDrawn, m_pGraph->m_MinorTickColor))
        vMinorX.push_back(p.m_vPoints.front().x);
    ASSERT_EQ(vMinorX.size(), 24u);
    for (double v : {2.0, 9.0, 20.0, 90.0, 200.0, 900.0})
    {
        const double x = std::rint(m_pGraph->m_BaseAxis.XConvertDataToLogical(v) * 72);
        EXPECT_NE(std::find(vMinorX.begin(), vMinorX.end(), x), vMinorX.end()) << v;
    }
    EXPECT_EQ(Lines(vDrawn, m_pGraph->m_MajorTickColor).size(), 3u);
}

TEST_F(GUIGraph2DLayoutTest, NoMajorStyleNoGridButZeroLinesAndFrame)
{
    SetRanges(-5, 5, -5, 5);
    m_pGraph->m_nMajorTickStyle = 0;
    m_pGraph->m_nMinorTickStyle = 1;
    m_pGraph->m_MajorTickColor = GXColor::GetStandardColor(kColorBlue);
    m_pGraph->ResizeElementAreas(Context());
    m_pTarget->GetRecorder()->Clear();
    m_pGraph->XDrawPlotBackground(Context());
    const auto& vDrawn = m_pTarget->GetRecorder()->GetPrimitives();
    EXPECT_TRUE(Lines(vDrawn, m_pGraph->m_MajorTickColor).empty());
    const std::vector<SXRecordedPrimitive> vFrame = Lines(vDrawn, GXColor::GetStandardColor(kColorDarkGray));
    // Two zero lines, two device pixels wide, and the frame.
    ASSERT_EQ(vFrame.size(), 3u);
    EXPECT_DOUBLE_EQ(vFrame[0].m_fLineWidth, 2);
    EXPECT_EQ(vFrame[2].m_vPoints.size(), 5u);
}

TEST_F(GUIGraph2DLayoutTest, PrintingWithBlackGridLinesDrawsThePaperInBlack)
{
    SetRanges(-5, 5, -5, 5);
    Prefs()->m_PrintOptions.m_bPrintGridLinesBlack = true;
    m_pGraph->ResizeElementAreas(Context());
    Context()->m_nPrinting = 1;
    m_pTarget->GetRecorder()->Clear();
    m_pGraph->XDrawPlotBackground(Context());
    Context()->m_nPrinting = 0;
    const auto& vDrawn = m_pTarget->GetRecorder()->GetPrimitives();
    ASSERT_FALSE(vDrawn.empty());
    for (const SXRecordedPrimitive& p : vDrawn)
        EXPECT_EQ(p.m_LineColor, GXColor::GetStandardColor(kColorBlack));
}

TEST_F(GUIGraph2DLayoutTest, HelpersThatNeverGetReadyArePlacedAfterTwentyDrawings)
{
    Document()->m_nCreatorApp = kAppTypeSiblingAnalysis4;
    auto* pHelper =
        dynamic_cast<GUIHelper*>(GDocument::FactoryCreate(kStdObjectTypePageHelperDataStatistics, Page()));
    Page()->InsertObject(pHelper, 0, false);
    m_pGraph->AddSubordinateObject(pHelper);
    m_pGraph->Message(GMsg::kPlacePM4Objects, nullptr);
    ASSERT_TRUE(m_pGraph->m_bHelperPlacementPending);
    int nDrawings = 0;
    while (m_pGraph->m_bHelperPlacementPending && nDrawings < 100)
    {
        DrawAll();
        ++nDrawings;
    }
    EXPECT_EQ(nDrawings, GUIGraph2D::kMaxUnreadyPlacementDrawings);
    EXPECT_TRUE(m_pGraph->m_bHelpersPlaced);
    // A ready helper is placed at the first drawing.
    m_pGraph->m_bHelpersPlaced = false;
    pHelper->m_vDisplayStrings = {L"mean"};
    pHelper->CheckReadyForPlacement();
    m_pGraph->Message(GMsg::kPlacePM4Objects, nullptr);
    DrawAll();
    EXPECT_FALSE(m_pGraph->m_bHelperPlacementPending);
    Document()->m_nCreatorApp = -1;
}

TEST_F(GUIGraph2DLayoutTest, AGraphPrintsOnAPDFPage)
{
    ShowTrace({1, 2, 3}, {1, 4, 9});
    m_pGraph->m_sTitle = L"Squares";
    const std::string sPath = TempFile("graph.pdf");
    {
        auto pPDF = GXDrawingTarget::MakePDF(sPath);
        m_pGraph->ResizeElementAreas(pPDF->GetContext());
        m_pGraph->XDrawSelf(pPDF->GetContext());
        EXPECT_TRUE(pPDF->IsValid());
        pPDF->ShowPage();
        pPDF->Finish();
    }
    std::ifstream file(sPath, std::ios::binary);
    std::string sStart(5, '\0');
    file.read(sStart.data(), 5);
    EXPECT_EQ(sStart, "%PDF-");
}
} // namespace

// A tick-label angle that is no number, read from a document or set through the options, is 0; put straight
// into the axis it stops no drawing either: what is drawn after the graph still shows.
TEST_F(GUIGraph2DLayoutTest, ALabelAngleThatIsNoNumberIsDrawnFlatAndTheSurfaceKeepsDrawing)
{
    ShowTrace({1, 2}, {1, 2});
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const cppstring sPath = TempPath(L"angle.vavu");
    {
        std::wofstream out(GTextUtils::ConvertUTF16WideStringToUTF8String(sPath));
        out << L"<PageGraphCartesian>\n<GraphPlotXTicksRotatedAngle>nan</GraphPlotXTicksRotatedAngle>\n"
               L"</PageGraphCartesian>\n";
    }
    const struct
    {
        const char* m_pName;
        std::function<void()> m_Set;
        // Taken as 0 where it enters, so drawn flat.
        bool m_bChecked;
    } cases[] = {
        {"read",
         [&]
         {
             GFileRef ref(sPath);
             ASSERT_TRUE(
                 ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument));
             GFileIO reader(ref.GetIStream(), 0, ref.GetFileName());
             ASSERT_EQ(reader.GetNextTag(), kTagPageGraphCartesian);
             m_pGraph->ReadFromFile(reader);
         },
         true},
        {"options",
         [&]
         {
             SGUIGraphCartesianMultiDlgOptions options = m_pGraph->GetSGUIGraphCartesianMultiDlgOptions();
             options.m_xAxis.m_fTicksRotatedAngle = -std::numeric_limits<double>::infinity();
             m_pGraph->SetSGUIGraphCartesianMultiDlgOptions(options);
         },
         true},
        {"field", [&] { m_pGraph->m_BaseAxis.m_fLabelAngle = kNaN; }, false},
    };
    const SColor red = GXColor::GetStandardColor(kColorRed);
    // The graph and a filled rectangle drawn after it.
    auto draw = [&]
    {
        auto pTarget = GXDrawingTarget::MakeImage(432, 288);
        m_pGraph->ResizeElementAreas(pTarget->GetContext());
        m_pGraph->XDrawSelf(pTarget->GetContext());
        {
            GXStPen pen(pTarget->GetContext(), red, 0.0, kTickStyleSolid, red, kFillStyleFilled);
            pen.OSRectangle(GRealRect(1, 1, 2, 2));
        }
        EXPECT_TRUE(pTarget->IsValid());
        EXPECT_EQ(pTarget->GetPixel(108, 108), OpaquePixel(red));
        std::vector<uint32_t> vPixels;
        for (int32_t y = 0; y < 288; ++y)
        {
            for (int32_t x = 0; x < 432; ++x)
                vPixels.push_back(pTarget->GetPixel(x, y));
        }
        return vPixels;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        m_pGraph->m_BaseAxis.m_fLabelAngle = 45;
        c.m_Set();
        const std::vector<uint32_t> vDrawn = draw();
        if (c.m_bChecked)
        {
            EXPECT_EQ(m_pGraph->m_BaseAxis.m_fLabelAngle, 0.0);
            // As the graph draws at no angle.
            m_pGraph->m_BaseAxis.m_fLabelAngle = 0.0;
            EXPECT_TRUE(vDrawn == draw());
        }
    }
}

namespace
{
// A row of a table of cases, named in the test's name.
struct SNamedCase
{
    const char* m_pName;
};

std::ostream& operator<<(std::ostream& out, const SNamedCase& c)
{
    return out << c.m_pName;
}

template <class TCase> std::string CaseName(const testing::TestParamInfo<TCase>& info)
{
    return info.param.m_pName;
}

template <class TCase>
class GUIGraph2DCasesTest : public GUIGraph2DLayoutTest, public testing::WithParamInterface<TCase>
{
};

// A text as drawn, with the box it covers in points.
struct SDrawnText
{
    cppstring m_sText;
    GRealRect m_Rect;
};

struct STickLabelCase : SNamedCase
{
    double m_fWidth;
    double m_fHeight;
    bool m_bLargeText;
    bool m_bBaseAxis; // else the left axis
    double m_fAngle;  // of the base axis's labels
    double m_fBaseMax;
    double m_fLeftMax;
    bool m_bRoomForAll;
};

class GUIGraph2DTickLabelTest : public GUIGraph2DCasesTest<STickLabelCase>
{
protected:
    // What the axis draws of its labels; a label turned by 90 degrees runs up from where it is drawn.
    std::vector<SDrawnText> DrawnLabels(GAxis& axis, double fAngle)
    {
        m_pGraph->ResizeElementAreas(Context());
        m_pTarget->GetRecorder()->Clear();
        axis.XDraw(Context());
        GFontSpec font = m_pGraph->GetFontSpec(Context());
        Prefs()->ResizeFontFromAppPrefs(&font, false);
        GXStTextPen pen(Context(), &font);
        std::vector<SDrawnText> vLabels;
        for (const SXRecordedPrimitive& p : m_pTarget->GetRecorder()->GetPrimitives())
        {
            if (p.m_eKind != EXRecordedKind::kText)
                continue;
            const SRealPoint at = p.m_vPoints.front();
            const SRealPoint size = pen.OSGetDrawAtPointExtent(p.m_sText);
            const double w = size.x * 72;
            const double h = size.y * 72;
            vLabels.push_back({p.m_sText, fAngle == 90 ? GRealRect(at.x, at.y - w, at.x + h, at.y)
                                                       : GRealRect(at.x, at.y, at.x + w, at.y + h)});
        }
        return vLabels;
    }
};
} // namespace

// Labels that would overlap at the axis's length are thinned from its minimum end: every other one, every
// third and so on; with room for all, all of them show.
TEST_P(GUIGraph2DTickLabelTest, NoTwoLabelsOfAnAxisOverlap)
{
    const STickLabelCase& c = GetParam();
    Prefs()->m_bLargeText = c.m_bLargeText;
    m_pGraph->SetXBounds(GRealRect(0, 0, c.m_fWidth, c.m_fHeight));
    ShowTrace({1, 2}, {1, 2});
    SetRanges(0, c.m_fBaseMax, 0, c.m_fLeftMax);
    m_pGraph->m_BaseAxis.m_fLabelAngle = c.m_fAngle;
    GAxis& axis = c.m_bBaseAxis ? m_pGraph->m_BaseAxis : m_pGraph->m_LeftAxis;
    const std::vector<SDrawnText> vLabels = DrawnLabels(axis, c.m_bBaseAxis ? c.m_fAngle : 0);
    const std::vector<cppstring> vTicks = axis.XGetVisibleTickStrings();
    ASSERT_FALSE(vLabels.empty());
    EXPECT_EQ(vLabels.front().m_sText, vTicks.front());
    if (c.m_bRoomForAll)
        EXPECT_EQ(vLabels.size(), vTicks.size());
    else
        EXPECT_LT(vLabels.size(), vTicks.size());
    for (std::size_t i = 0; i < vLabels.size(); ++i)
        for (std::size_t j = i + 1; j < vLabels.size(); ++j)
        {
            const GRealRect& a = vLabels[i].m_Rect;
            const GRealRect& b = vLabels[j].m_Rect;
            EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                << GTextUtils::ConvertUTF16WideStringToUTF8String(vLabels[i].m_sText) << " over "
                << GTextUtils::ConvertUTF16WideStringToUTF8String(vLabels[j].m_sText);
        }
}

INSTANTIATE_TEST_SUITE_P(
    Axes, GUIGraph2DTickLabelTest,
    testing::Values(STickLabelCase{{"RoomyLeftAxis"}, 6, 4, false, false, 0, 10, 10, true},
                    STickLabelCase{{"LowLeftAxis"}, 6, 1.4, false, false, 0, 10, 10, false},
                    STickLabelCase{{"LowLeftAxisWithLargeText"}, 6, 1.6, true, false, 0, 10, 10, false},
                    STickLabelCase{{"NarrowBaseAxis"}, 2.5, 4, false, true, 0, 1000000, 10, false},
                    STickLabelCase{{"NarrowBaseAxisOfTurnedLabels"}, 2, 4, true, true, 90, 10, 10, false}),
    CaseName<STickLabelCase>);

namespace
{
struct SAxisTitleCase : SNamedCase
{
    double m_fHeight;
    bool m_bShortened;
};

using GUIGraph2DAxisTitleTest = GUIGraph2DCasesTest<SAxisTitleCase>;
} // namespace

// A left axis title with no room for the column's names is the start of its name with an ellipsis, never
// its initial; its tooltip then holds the whole title above the area's hint.
TEST_P(GUIGraph2DAxisTitleTest, ATitleWithoutRoomIsShortenedAndWholeInItsTooltip)
{
    m_pGraph->SetXBounds(GRealRect(0, 0, 6, GetParam().m_fHeight));
    GColumn* pY = ShowTrace({1, 2}, {1, 2});
    pY->SetName(L"Acceleration", true);
    pY->SetShortName(L"a");
    pY->SetUnits(L"m/s\u00b2");
    m_pGraph->ResizeElementAreas(Context());
    m_pTarget->GetRecorder()->Clear();
    m_pGraph->XDrawAxisLabels(Context());
    const GRealRect Y = Area(kGXE_Graph2DYAxisTitle);
    cppstring sShown;
    for (const SXRecordedPrimitive& p : m_pTarget->GetRecorder()->GetPrimitives())
        if (p.m_eKind == EXRecordedKind::kText &&
            Y.IsInside(SRealPoint{p.m_vPoints.front().x / 72, p.m_vPoints.front().y / 72}))
            sShown += p.m_sText;
    SXMouseState state;
    state.m_sAreaKey = kGXE_Graph2DYAxisTitle;
    const cppstring sTooltip = m_pGraph->GetXTooltipText(state);
    const cppstring sHint = QBXResourceStrings::StringValueForKey(L"IDSX_GRAPH_TOOLTIP_Y_LABEL");
    if (!GetParam().m_bShortened)
    {
        EXPECT_EQ(sShown, L"Acceleration (m/s\u00b2)");
        EXPECT_EQ(sTooltip, sHint);
        return;
    }
    const cppstring sEllipsis = QBXResourceStrings::StringValueForKey(L"IDSX_ELLIPSIS");
    ASSERT_GT(sShown.size(), sEllipsis.size() + 1);
    EXPECT_EQ(sShown.substr(sShown.size() - sEllipsis.size()), sEllipsis);
    EXPECT_EQ(cppstring(L"Acceleration").find(sShown.substr(0, sShown.size() - sEllipsis.size())), 0u);
    EXPECT_EQ(sTooltip, L"Acceleration (m/s\u00b2)\n" + sHint);
}

INSTANTIATE_TEST_SUITE_P(Heights, GUIGraph2DAxisTitleTest,
                         testing::Values(SAxisTitleCase{{"Roomy"}, 4, false},
                                         SAxisTitleCase{{"Low"}, 0.9, true}),
                         CaseName<SAxisTitleCase>);

namespace
{
struct STooSmallCase : SNamedCase
{
    double m_fWidth;
    double m_fHeight;
    bool m_bLargeText;
    bool m_bPrinting;
    bool m_bNote;
};

using GUIGraph2DTooSmallTest = GUIGraph2DCasesTest<STooSmallCase>;
} // namespace

// On screen, a graph whose text leaves its plot too low to hold two of its tick labels apart, or too narrow,
// says in the plot's place that it is too small to show its data, and draws neither ticks nor data; with
// room for two labels, or printed, it draws its data.
TEST_P(GUIGraph2DTooSmallTest, APlotLeftTooSmallOnScreenGivesWayToANote)
{
    const STooSmallCase& c = GetParam();
    Prefs()->m_bLargeText = c.m_bLargeText;
    m_pGraph->SetXBounds(GRealRect(0, 0, c.m_fWidth, c.m_fHeight));
    GColumn* pY = ShowTrace({1, 3, 5, 7, 9}, {1, 9, 2, 8, 3});
    Context()->m_nPrinting = c.m_bPrinting ? 1 : 0;
    const std::vector<SXRecordedPrimitive> vDrawn = DrawAll();
    Context()->m_nPrinting = 0;
    const cppstring sNote = QBXResourceStrings::StringValueForKey(L"IDSX_GRAPH_TOO_SMALL_FOR_DATA");
    bool bNote = false;
    bool bTickLabels = false;
    for (const SXRecordedPrimitive& p : vDrawn)
    {
        if (p.m_eKind != EXRecordedKind::kText)
            continue;
        bNote = bNote || p.m_sText == sNote;
        bTickLabels = bTickLabels || p.m_sText.find_first_not_of(L"0123456789.-") == cppstring::npos;
    }
    EXPECT_EQ(bNote, c.m_bNote);
    EXPECT_EQ(bTickLabels, !c.m_bNote);
    EXPECT_EQ(Lines(vDrawn, pY->m_Color).empty(), c.m_bNote);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, GUIGraph2DTooSmallTest,
    testing::Values(STooSmallCase{{"Roomy"}, 6, 4, false, false, false},
                    STooSmallCase{{"RoomyWithLargeText"}, 6, 4, true, false, false},
                    STooSmallCase{{"LowWithLargeText"}, 6, 1.38, true, false, true},
                    // A plot 18 points high: room for one label of its vertical axis.
                    STooSmallCase{{"LowWithNormalText"}, 6, 1.38, false, false, true},
                    // Room for two labels apart, of either size.
                    STooSmallCase{{"ShortButReadable"}, 6, 1.8, false, false, false},
                    STooSmallCase{{"ShortButReadableWithLargeText"}, 6, 1.95, true, false, false},
                    STooSmallCase{{"Narrow"}, 1.4, 4, false, false, true},
                    STooSmallCase{{"AtItsMinimumSize"}, 2, 1.2, false, false, true},
                    STooSmallCase{{"LowWithLargeTextPrinted"}, 6, 1.38, true, true, false}),
    CaseName<STooSmallCase>);

namespace
{
// A graph drawn with both vertical axes and every end editable, then changed and drawn again.
struct SEditAreaCase : SNamedCase
{
    std::function<void(GUIGraph2D*)> m_Change;
    // Which axes (base, left, right) show a label to edit an end over afterwards.
    bool m_bBase;
    bool m_bLeft;
    bool m_bRight;
};

using GUIGraph2DEditAreaTest = GUIGraph2DCasesTest<SEditAreaCase>;
} // namespace

// An end's edit area lies over a label the drawing shows, or is empty: a drawing that lays out no labels of
// an axis (a plot too small to show, equal ends, a hidden axis) leaves none of its edit areas, and a label
// left out for want of room gives none. A plot too small to show takes no press on its axes at all.
TEST_P(GUIGraph2DEditAreaTest, AnEndsEditAreaLiesOverADrawnLabelOrIsEmpty)
{
    const SEditAreaCase& c = GetParam();
    ShowTrace({1, 2}, {1, 2});
    GColumn* pZ = AddColumn(m_pSet, L"Z", {3, 4});
    m_pGraph->AppendRightYAxisTraceID(static_cast<unsigned long>(pZ->GetID()));
    m_pGraph->SetRightYAxisTraceMin(0, false);
    m_pGraph->SetRightYAxisTraceMax(10, false);
    GAxis* const axes[] = {&m_pGraph->m_BaseAxis, &m_pGraph->m_LeftAxis, &m_pGraph->m_RightAxis};
    DrawAll();
    for (GAxis* pAxis : axes)
        for (const wchar_t* pArea : {GAxis::kAreaEditMin, GAxis::kAreaEditMax})
            ASSERT_FALSE(pAxis->Area(pArea)->m_Rect.IsEmpty()) << "roomy, every end is editable";

    c.m_Change(m_pGraph);
    const std::vector<SXRecordedPrimitive> vDrawn = DrawAll();
    const bool bShown[] = {c.m_bBase, c.m_bLeft, c.m_bRight};
    GFontSpec font = m_pGraph->GetFontSpec(Context());
    Prefs()->ResizeFontFromAppPrefs(&font, false);
    GXStTextPen pen(Context(), &font);
    for (std::size_t n = 0; n < 3; ++n)
    {
        GAxis& axis = *axes[n];
        const std::vector<cppstring> vTicks = axis.XGetVisibleTickStrings();
        for (const wchar_t* pArea : {GAxis::kAreaEditMin, GAxis::kAreaEditMax})
        {
            SCOPED_TRACE(std::to_string(n) + " " + GTextUtils::ConvertUTF16WideStringToUTF8String(pArea));
            const GRealRect area = axis.Area(pArea)->m_Rect;
            EXPECT_EQ(!area.IsEmpty(), bShown[n]);
            if (area.IsEmpty())
                continue;
            // A label of the axis drawn with the middle of its left edge in the area, or just off it towards
            // the area's middle for a label that straddles the axis's end (the recording is in whole points).
            const bool bOverALabel =
                std::any_of(vDrawn.begin(), vDrawn.end(),
                            [&](const SXRecordedPrimitive& p)
                            {
                                if (p.m_eKind != EXRecordedKind::kText ||
                                    std::find(vTicks.begin(), vTicks.end(), p.m_sText) == vTicks.end())
                                    return false;
                                double y =
                                    p.m_vPoints.front().y / 72 + pen.OSGetDrawAtPointExtent(p.m_sText).y / 2;
                                y += std::clamp(area.Center().y - y, -0.03, 0.03);
                                return area.IsInside(SRealPoint{p.m_vPoints.front().x / 72 + 0.01, y});
                            });
            EXPECT_TRUE(bOverALabel);
        }
    }
    if (!m_pGraph->IsPlotTooSmall(Context()))
        return;
    for (GAxis* pAxis : axes)
    {
        for (const wchar_t* pArea :
             {GAxis::kAreaStretchMin, GAxis::kAreaScrollMiddle, GAxis::kAreaStretchMax})
            EXPECT_TRUE(pAxis->Area(pArea)->m_Rect.IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, GUIGraph2DEditAreaTest,
    testing::Values(
        SEditAreaCase{{"Roomy"}, [](GUIGraph2D*) {}, true, true, true},
        SEditAreaCase{{"TooSmallToShow"},
                      [](GUIGraph2D* pGraph)
                      {
                          GetAppPrefs()->m_bLargeText = true;
                          pGraph->SetXBounds(GRealRect(0, 0, 6, 1.38));
                      },
                      false,
                      false,
                      false},
        SEditAreaCase{{"LeftEndsEqual"},
                      [](GUIGraph2D* pGraph) { pGraph->SetTraceMax(pGraph->m_fLeftMin, false, false); },
                      true,
                      false,
                      true},
        SEditAreaCase{
            {"RightAxisHidden"}, [](GUIGraph2D* pGraph) { pGraph->SetRightYAxis(false); }, true, true, false},
        // Six labels from 0 to 10 of which every other one shows: the top one, 10, is left out.
        SEditAreaCase{{"TopLabelLeftOut"},
                      [](GUIGraph2D* pGraph) { pGraph->SetXBounds(GRealRect(0, 0, 6, 2.0)); },
                      true,
                      true,
                      true}),
    CaseName<SEditAreaCase>);
