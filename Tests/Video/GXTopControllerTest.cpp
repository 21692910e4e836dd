// The top bar: its four read-outs measured on their sample texts and placed from the right edge, the
// overflow rule, its bold font, what it reads from its object in each mode, and its tooltips.
#include "Video/GXTopController.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Video/ControllerBarTestSupport.h"
#include "Video/GXTextControl.h"

#include <gtest/gtest.h>

namespace
{
// A movie of 100 frames at its first one, with a time read-out of its own.
class ReadoutMovie : public TestQuickTime
{
public:
    explicit ReadoutMovie(GStdObject* pParent) : TestQuickTime(kStdObjectTypePageQTMovie, pParent) {}
    cppstring GetTimeDisplayString() const override { return L"1.250"; }
    int32_t GetFrameCountAtCurrent() const override { return m_nFrame; }
    uint32_t GetTotalFrameCount() const override { return 100; }
    bool DisplayFrameCount() const override { return m_bFrames; }
    int32_t m_nFrame = 0;
    bool m_bFrames = true;
};

class GXTopControllerTest : public ControllerBarTest
{
protected:
    std::unique_ptr<GXTopController> MakeBar(GXTopController::ETopControlMode eMode)
    {
        return std::make_unique<GXTopController>(m_pMovie, 22 * kPt, 4.0, 2, eMode);
    }
    // The size of the sample text in the bar's font on the page.
    SRealPoint Measure(GXTopController& bar, int32_t nID)
    {
        GXTextControl probe(nID);
        probe.m_FontSpec = bar.GetFontSpecForDrawing();
        return probe.GetTextExtent(&Page()->m_DrawingContext, GXTopController::SampleText(nID));
    }
    static GXTextControl* Text(GXTopController& bar, int32_t nID)
    {
        return static_cast<GXTextControl*>(bar.GetControlByID(nID));
    }
};

TEST_F(GXTopControllerTest, ReadoutsArePlacedFromTheRightAndTheStatusLineSpansTheArea)
{
    MakeOwner();
    SetArea(GUIQuickTime::kGXE_PictureTopControl, GRealRect(0, 0, 8, 0.3));
    const auto pBar = MakeBar(GXTopController::kTopControlReadouts);
    EXPECT_EQ(BarIDs(*pBar), (std::vector<int32_t>{5773, 5774, 5775, 5776}));
    const SRealPoint time = Measure(*pBar, 5773);
    const SRealPoint examine = Measure(*pBar, 5774);
    const SRealPoint frame = Measure(*pBar, 5775);
    const SRealPoint status = Measure(*pBar, 5776);
    ASSERT_GT(time.x, 0.0);
    const GRealRect expected[] = {
        GRealRect(8 - time.x, 0, 8, time.y),
        GRealRect(8 - time.x - examine.x, 0, 8 - time.x, examine.y),
        GRealRect(8 - time.x - examine.x - frame.x, 0, 8 - time.x - examine.x, frame.y),
        GRealRect(0, 0, 8, status.y),
    };
    for (size_t i = 0; i < 4; ++i)
    {
        const GXControl* p = pBar->m_vControls[i].get();
        SCOPED_TRACE(p->m_nControlID);
        EXPECT_NEAR(p->m_Bounds.left, expected[i].left, 1e-9);
        EXPECT_NEAR(p->m_Bounds.right, expected[i].right, 1e-9);
        EXPECT_NEAR(p->m_Bounds.top, 0.0, 1e-12);
        EXPECT_NEAR(p->m_Bounds.bottom, expected[i].bottom, 1e-9);
        EXPECT_NEAR(p->m_NaturalSize.Width(), i == 3 ? status.x : expected[i].Width(), 1e-9);
    }
    EXPECT_NEAR(pBar->m_fBarHeight, status.y, 1e-12);
}

TEST_F(GXTopControllerTest, ABoxThatWouldStartLeftOfZeroStartsAtZeroAndTheExaminedPositionFillsTheGap)
{
    MakeOwner();
    auto pBar = MakeBar(GXTopController::kTopControlReadouts);
    const SRealPoint time = Measure(*pBar, 5773);
    const SRealPoint examine = Measure(*pBar, 5774);
    const SRealPoint frame = Measure(*pBar, 5775);
    // Room for the time box and part of the examined position only.
    const double r = time.x + examine.x / 2;
    SetArea(GUIQuickTime::kGXE_PictureTopControl, GRealRect(0, 0, r, 0.3));
    pBar->PositionControls(false);
    const GXControl* pTime = Text(*pBar, 5773);
    const GXControl* pExamine = Text(*pBar, 5774);
    const GXControl* pFrame = Text(*pBar, 5775);
    EXPECT_NEAR(pTime->m_Bounds.left, r - time.x, 1e-9);
    // The frame box would start at r - time - examine - frame < 0: it starts at 0, as wide as it was.
    EXPECT_NEAR(pFrame->m_Bounds.left, 0.0, 1e-12);
    EXPECT_NEAR(pFrame->m_Bounds.right, frame.x, 1e-9);
    // The examined position runs from the frame box's right edge to the time box's left edge.
    EXPECT_NEAR(pExamine->m_Bounds.left, pFrame->m_Bounds.right, 1e-12);
    EXPECT_NEAR(pExamine->m_Bounds.right, pTime->m_Bounds.left, 1e-12);
}

TEST_F(GXTopControllerTest, TheFontIsTheDefaultBoldAtTheScaledResourceSize)
{
    MakeOwner();
    const StBarScale keep;
    const auto pBar = MakeBar(GXTopController::kTopControlReadouts);
    for (const auto& [nScaleType, nSize] : {std::pair{0, 13}, std::pair{2, 19}, std::pair{3, 27}})
    {
        GDrawing::gPhysicalMonitorScaleType = nScaleType;
        const GFontSpec font = pBar->GetFontSpecForDrawing();
        EXPECT_EQ(font.m_nFontSize, nSize) << nScaleType;
        EXPECT_TRUE(font.m_Styles.m_bBold);
        EXPECT_FALSE(font.m_Styles.m_bItalic || font.m_Styles.m_bUnderline);
        EXPECT_EQ(font.m_sFontName, GDrawing::GetDefaultFontSpec(true).m_sFontName);
    }
    GDrawing::gLogicalMonitorScaleType = 2;
    EXPECT_NEAR(pBar->GetVerticalPadding(), 3 * kPt, 1e-12);
}

TEST_F(GXTopControllerTest, ReadoutsShowTimeExaminedPositionAndFrameOfAllFramesAndTheGelShowsItsStatus)
{
    MakeOwner();
    // The bar's object: a 100-frame movie with the fixture's analysis.
    auto* pMovie = new ReadoutMovie(Page());
    Page()->InsertObject(pMovie, 0, false);
    pMovie->m_ElementAreas = m_pMovie->m_ElementAreas;
    pMovie->AdoptVideoAnalysis(std::move(m_pMovie->m_pVideoAnalysis));
    GXTopController bar(pMovie, 22 * kPt, 4.0, 2, GXTopController::kTopControlReadouts);
    auto pTarget = GXDrawingTarget::MakeImage(300, 30);
    for (const auto& [nFrame, sText] :
         {std::pair{0, L"0/99"}, std::pair{99, L"99/99"}, std::pair{42, L"42/99"}})
    {
        pMovie->m_nFrame = nFrame;
        bar.XDrawControls(pTarget->GetContext());
        EXPECT_EQ(Text(bar, 5775)->m_sText, sText);
    }
    EXPECT_EQ(Text(bar, 5773)->m_sText, L"1.250");
    EXPECT_EQ(Text(bar, 5774)->m_sText, pMovie->GetExamineText());
    EXPECT_EQ(Text(bar, 5773)->m_FontSpec.m_nFontSize, bar.GetFontSpecForDrawing().m_nFontSize);
    EXPECT_TRUE(Text(bar, 5773)->m_FontSpec.m_Styles.m_bBold);
    EXPECT_EQ(Text(bar, 5773)->m_FontSpec.m_nJustification, 1);
    // An object without a frame count keeps what the frame box showed.
    pMovie->m_bFrames = false;
    pMovie->m_nFrame = 5;
    bar.XDrawControls(pTarget->GetContext());
    EXPECT_EQ(Text(bar, 5775)->m_sText, L"42/99");

    GXTopController gel(pMovie, 22 * kPt, 4.0, 2, GXTopController::kTopControlStatusLine);
    gel.XDrawControls(pTarget->GetContext());
    EXPECT_EQ(Text(gel, 5776)->m_sText, m_pAnalysis->GetCurrentStatusString());
    EXPECT_EQ(Text(gel, 5773)->m_sText, L"");
    EXPECT_EQ(Text(gel, 5775)->m_sText, L"");
    m_pMovie->AdoptVideoAnalysis(std::move(pMovie->m_pVideoAnalysis));
}

TEST_F(GXTopControllerTest, TheReadoutsAreDrawnInTheBarsColourAndTextInBlack)
{
    MakeOwner(false, kVideoAnalysisGel);
    auto pBar = MakeBar(GXTopController::kTopControlStatusLine);
    SetArea(GUIQuickTime::kGXE_PictureTopControl, GRealRect(0, 0, 300 * kPt, 30 * kPt));
    pBar->PositionControls(false);
    pBar->m_Color = GXColor::GetStandardColor(kColorLightGray);
    auto pTarget = GXDrawingTarget::MakeImage(300, 30);
    pBar->XDrawControls(pTarget->GetContext());
    // The background at the corner; somewhere along the middle of the status line, darker text.
    const uint32_t nBackground = pTarget->GetPixel(1, 1);
    EXPECT_EQ(nBackground >> 24, 0xFFu);
    bool bText = false;
    for (int x = 0; x < 300 && !bText; ++x)
        for (int y = 0; y < 30 && !bText; ++y)
            bText = (pTarget->GetPixel(x, y) & 0xFF) < 0x40;
    EXPECT_TRUE(bText);
}

TEST_F(GXTopControllerTest, TooltipsStartAtTheFrameCountEntryOrTheStatusEntry)
{
    MakeOwner();
    const auto pReadouts = MakeBar(GXTopController::kTopControlReadouts);
    EXPECT_EQ(pReadouts->GetStartTooltipID(),
              QBXResourceStrings::GetStringIndexByKey(L"IDSX_MOVIE_FRAME_COUNT_TOOLTIP"));
    SXMouseState state;
    state.m_Point = Centre(Text(*pReadouts, 5773));
    EXPECT_EQ(pReadouts->GetTooltipText(state), L"Movie time, in seconds");
    const auto pStatus = MakeBar(GXTopController::kTopControlStatusLine);
    EXPECT_EQ(pStatus->GetStartTooltipID(),
              QBXResourceStrings::GetStringIndexByKey(L"IDSX_MOVIE_STATUS_TOOLTIP"));
    state.m_Point = SRealPoint{0.01, 0.01};
    EXPECT_EQ(pStatus->GetTooltipText(state), L"What to do next in the gel analysis");
    // Other threads run beside the test: the child starts afresh rather than forking them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(GXTopController::SampleText(5750), "");
}
} // namespace
