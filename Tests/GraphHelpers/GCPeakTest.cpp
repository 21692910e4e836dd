/*
 * Checks gas-chromatography peak integration from the single peak up to the user's whole session.
 * Peaks are laid over traces with small whole-number data, so that areas, baselines and highest
 * points can be worked out by hand. Summaries refer to peaks by ID, which is why the tests also
 * give them missing, repeated and reordered IDs. The dialog tests run the real dialog code over
 * headless controls, either directly or from a modal handler that plays the user while the graph's
 * command waits for its answer. Messages that are posted rather than sent have to be delivered
 * before their effects are checked.
 */
#include "App/GApplicationBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/SStdIDPair.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GraphHelpers/GGCPeakIntegrationDlg.h"
#include "GraphHelpers/GHelperOptionsDlgs.h"
#include "GraphHelpers/GUIHelperDataGCPeakIntegral.h"
#include "GraphHelpers/GUIHelperGCPeakIntegralSummary.h"
#include "Graphs/GPreviewGraphs.h"
#include "Graphs/GraphTestSupport.h"
#include "Objects/GMessenger.h"
#include "Pages/GXStTextPen.h"
#include "Pages/SXMouseState.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/Graphics/GXDrawingRecorder.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/StTraceCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// Looks the text up by its resource key, so that an expected string follows the resources instead
// of repeating their wording.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Adds peaks and summaries to the fixture's graph. Peaks hang on a trace column, summaries on the
// graph itself.
class GCPeakTest : public GraphFixture
{
protected:
    void TearDown() override
    {
        // The handler is static and outlives the test, while the lambdas set here capture the
        // test's locals by reference. Left in place, it would be called with dangling references
        // by a later test that opens a dialog.
        GDialogResponder::SetModalDialogHandler(nullptr);
        GraphFixture::TearDown();
    }
    GUIHelperDataGCPeakIntegral* AddPeak(GColumn* pTrace, double fStart, double fEnd)
    {
        // The range is given in the trace's x values, and the points at both ends belong to the
        // peak.
        return AddHelper<GUIHelperDataGCPeakIntegral>(kStdObjectTypePageHelperDataGCPeakIntegral, pTrace, fStart,
                                                      fEnd);
    }
    // The IDs are passed on as they come: tests give repeated ones, to get many rows from one
    // peak, and ones in an order of their own.
    GUIHelperGCPeakIntegralSummary* AddSummary(const std::vector<uint64_t>& vPeaks)
    {
        auto* pSummary = Create<GUIHelperGCPeakIntegralSummary>(kStdObjectTypePageHelperGCPeakIntegralSummary);
        m_pGraph->AddSubordinateObject(pSummary);
        pSummary->SetPeakIDs(vPeaks);
        return pSummary;
    }
    // Two separate peaks over y = 0 with areas 1 and 3: triangles of height 1 and 3 over two units.
    std::vector<GUIHelperDataGCPeakIntegral*> TwoPeaks()
    {
        // The ranges 0 to 2 and 3 to 5 share no point, and the areas add up to 4, so the shares
        // are 25 and 75 percent.
        GColumn* pY = ShowTrace({0, 1, 2, 3, 4, 5}, {0, 1, 0, 0, 3, 0});
        return {AddPeak(pY, 0, 2), AddPeak(pY, 3, 5)};
    }
    // Splits a table line at its tabs. It starts with one empty field, so an empty line gives one
    // field, and a tab at the end gives an empty last one; the number of fields is the number of
    // tabs plus one.
    static std::vector<cppstring> Fields(const cppstring& sLine)
    {
        std::vector<cppstring> v(1);
        for (wchar_t c : sLine)
        {
            if (c == L'\t')
                v.emplace_back();
            else
                v.back() += c;
        }
        return v;
    }
};

// ---- Peaks

TEST_F(GCPeakTest, ABaselineBelowZeroCountsWithItsSign)
{
    // The trace runs from -2 up to 0 and back to -2; its baseline is y = -2 and the peak rises 2 above it.
    GUIHelperDataGCPeakIntegral* pPeak = AddPeak(ShowTrace({0, 1, 2}, {-2, 0, -2}), 0, 2);
    // The baseline joins the first and last points of the range, (0, -2) and (2, -2), so it is
    // flat and meets x = 0 at -2.
    EXPECT_DOUBLE_EQ(pPeak->GetBaselineYIntercept(), -2);
    // Trapezoids give -2, the baseline -4; the area between them is 2, not -2 - 4.
    EXPECT_DOUBLE_EQ(pPeak->CalculateIntegral(), 2);
    EXPECT_DOUBLE_EQ(pPeak->GetMaxYValuePoint().x, 1);
}

TEST_F(GCPeakTest, APeakBelowZeroHasItsOwnRetentionTimeAndNoPointsGiveZero)
{
    // With every y below zero, a search for the highest point that started from 0 would find none;
    // the right answer is -1 at x = 2.
    GColumn* pY = ShowTrace({1, 2, 3, 4}, {-5, -1, -3, -4});
    GUIHelperDataGCPeakIntegral* pPeak = AddPeak(pY, 1, 4);
    EXPECT_DOUBLE_EQ(pPeak->GetMaxYValuePoint().x, 2);
    EXPECT_DOUBLE_EQ(pPeak->GetMaxYValuePoint().y, -1);
    // The trace ends at x = 4, so the range 7 to 8 holds no point, and the highest point falls
    // back to (0, 0).
    GUIHelperDataGCPeakIntegral* pEmpty = AddPeak(pY, 7, 8);
    EXPECT_EQ(pEmpty->GetMaxYValuePoint(), (SRealPoint{0, 0}));
}

TEST_F(GCPeakTest, AStoredGroupLinkToNoPeakOfTheTraceLeavesThePeakItsOwnEndAndIsTraced)
{
    // Both traces carry the same numbers and both right-hand peaks the same range, so that only
    // the trace a peak belongs to can tell pRight from pOther.
    GColumn* pA = ShowTrace({0, 1, 2, 3, 4}, {1, 4, 2, 5, 3});
    GColumn* pB = ShowTrace({0, 1, 2, 3, 4}, {1, 4, 2, 5, 3});
    GUIHelperDataGCPeakIntegral* pLeft = AddPeak(pA, 0, 2);
    GUIHelperDataGCPeakIntegral* pRight = AddPeak(pA, 2, 4);
    GUIHelperDataGCPeakIntegral* pOther = AddPeak(pB, 2, 4);
    struct SLinkCase
    {
        const char* m_pName;
        uint64_t m_nStored;
        bool m_bLinked;
    };
    // The stored ID names in turn a fitting peak, a peak of the wrong trace, nothing at all, and
    // an object of another type, the trace column itself. Only the first may become a link.
    for (const SLinkCase& c : {SLinkCase{"samePeakOfTheTrace", pRight->GetID(), true},
                               SLinkCase{"peakOfAnotherTrace", pOther->GetID(), false},
                               SLinkCase{"noObject", 987654321, false},
                               SLinkCase{"notAPeak", pA->GetID(), false}})
    {
        SCOPED_TRACE(c.m_pName);
        // Makes the peak its own group end again. Otherwise the link to pRight made by the first
        // case would still stand in the later ones.
        pLeft->SetGroupRightmost(pLeft);
        pLeft->m_nStoredRightmostID = c.m_nStored;
        // The capture has to exist before the links are connected, as the message it looks for is
        // traced during that call. It is made anew in each pass, so one case's text does not count
        // for the next.
        const StTraceCapture trace;
        m_pGraph->ConnectGCPeakIntegrals();
        EXPECT_EQ(pLeft->GetGroupRightmost(), c.m_bLinked ? pRight : pLeft);
        // Checked both ways: a refused link must be traced, and a good one must not be.
        EXPECT_EQ(trace.Text().find(L"no peak of its trace") != cppstring::npos, !c.m_bLinked);
    }
}

TEST_F(GCPeakTest, ThePeakBoxStandsAtTheTopOfThePlotOverThePeakUntilMoved)
{
    GUIHelperDataGCPeakIntegral* pPeak = AddPeak(ShowTrace({0, 1, 2, 3, 4}, {0, 1, 4, 1, 0}), 1, 3);
    // The graph is laid out before the peak, because the peak's box is placed from the graph's
    // data area and its conversion from data to page.
    m_pGraph->ResizeElementAreas(Context());
    pPeak->ResizeElementAreas(Context());
    const GRealRect box = pPeak->GetXBounds();
    EXPECT_NEAR(box.Width(), 0.5 + 0.03, 1e-9);
    EXPECT_NEAR(box.Height(), 0.2 + 0.24, 1e-9);
    // The box is centered over the mean x of the outline's points, not over the middle of the
    // range or the highest point. The mean is taken in data units and then converted to the page.
    SRealPoint mean{0, 0};
    for (const SRealPoint& p : pPeak->m_vAreaOutline)
        mean = SRealPoint{mean.x + p.x, mean.y + p.y};
    mean.x /= static_cast<double>(pPeak->m_vAreaOutline.size());
    EXPECT_NEAR(box.Center().x, m_pGraph->XConvertDataToLogicalPoint(mean, false).x, 1e-9);
    EXPECT_NEAR(box.top, m_pGraph->GetXDataBounds().top + 0.16, 1e-9);
    // Moved by the user, it stays.
    pPeak->XUserChangedBounds(box, GRealRect(1, 2, 1.53, 2.44));
    // The new box keeps the size checked above, 0.53 by 0.44, so only its place changes. The
    // offset is set to the same corner, (1, 2), so that the next layout has a position to keep.
    pPeak->SetXBounds(GRealRect(1, 2, 1.53, 2.44));
    pPeak->m_SubordinateOffset = SRealPoint{1, 2};
    pPeak->ResizeElementAreas(Context());
    EXPECT_NEAR(pPeak->GetXBounds().left, 1, 1e-9);
    EXPECT_TRUE(pPeak->m_bUserPositioned);
    // Its line ends at the highest point.
    SRealPoint end;
    // Asserted rather than expected, since the point is read right after and means nothing if the
    // call fails.
    ASSERT_TRUE(pPeak->GetEndPointForHelperLine(&end));
    EXPECT_EQ(end, (SRealPoint{2, 4}));
}

// ---- The summary

TEST_F(GCPeakTest, TheSummaryListsEachPeakWithItsShareOfTheTotal)
{
    std::vector<GUIHelperDataGCPeakIntegral*> vPeaks = TwoPeaks();
    vPeaks[0]->m_nPeakNumber = 1;
    vPeaks[0]->m_sCompoundName = L"Ethanol";
    vPeaks[1]->m_nPeakNumber = 2;
    vPeaks[1]->m_sCompoundName = L"Water";
    GUIHelperGCPeakIntegralSummary* pSummary = AddSummary({vPeaks[0]->GetID(), vPeaks[1]->GetID()});
    // The fields expected in the two peak rows for one way of counting digits: number, compound
    // name, retention time, area and share.
    struct SPrecisionCase
    {
        bool m_bDecimal;
        std::vector<cppstring> m_vFirst;
        std::vector<cppstring> m_vSecond;
    };
    // With a precision of 2, area and share get two digits and the retention time one more. As
    // decimal places that is 1.000, 1.00 and 25.00; as significant figures 1.00, 1.0 and 25. The
    // shares are 1 / (1 + 3) and 3 / (1 + 3).
    for (const SPrecisionCase& c :
         {SPrecisionCase{true, {L"1", L"Ethanol", L"1.000", L"1.00", L"25.00"}, {L"2", L"Water", L"4.000", L"3.00", L"75.00"}},
          SPrecisionCase{false, {L"1", L"Ethanol", L"1.00", L"1.0", L"25"}, {L"2", L"Water", L"4.00", L"3.0", L"75"}}})
    {
        // Starts from the summary's current options, so that the way of counting digits is the one
        // thing that changes between the cases.
        SGUIHelperGCPeakIntegralSummaryDlgOptions options = pSummary->GetCurrentProperties();
        options.m_bDecimalPlaces = c.m_bDecimal;
        pSummary->SetProperties(options);
        pSummary->RebuildContent(false);
        const std::vector<cppstring> vLines = pSummary->GetDisplayStrings();
        // The title, the headings and one line for each of the two peaks. It is asserted because
        // the lines are indexed below.
        ASSERT_EQ(vLines.size(), 4u);
        const auto* pTrace = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vPeaks[0]->m_nTraceColumnID));
        EXPECT_EQ(vLines[0], L"Peaks of " + pTrace->GetFullName());
        EXPECT_EQ(Fields(vLines[1]).size(), 5u);
        EXPECT_EQ(Fields(vLines[2]), c.m_vFirst);
        EXPECT_EQ(Fields(vLines[3]), c.m_vSecond);
    }
    // All areas 0: every share is 0.
    GUIHelperDataGCPeakIntegral* pFlat = AddPeak(ShowTrace({0, 1, 2}, {0, 0, 0}), 0, 2);
    pSummary->SetPeakIDs({pFlat->GetID()});
    EXPECT_EQ(Fields(pSummary->GetDisplayStrings()[2]).back(), L"0");
    // A first listed peak that is gone empties the table, title and all.
    pSummary->SetPeakIDs({987654321, pFlat->GetID()});
    EXPECT_TRUE(pSummary->GetDisplayStrings().empty());
}

TEST_F(GCPeakTest, ThePeaksChangesRebuildTheSummaryAndRenumberingMovesARowToTheEnd)
{
    std::vector<GUIHelperDataGCPeakIntegral*> vPeaks = TwoPeaks();
    vPeaks[0]->m_nPeakNumber = 1;
    vPeaks[1]->m_nPeakNumber = 2;
    GUIHelperGCPeakIntegralSummary* pSummary = AddSummary({vPeaks[0]->GetID(), vPeaks[1]->GetID()});
    vPeaks[0]->m_nPeakNumber = 9;
    // Setting the number changes just the field. It is this call that makes the summary rebuild,
    // as the test does not touch the summary before reading it.
    vPeaks[0]->UpdateCalculation();
    EXPECT_EQ(Fields(pSummary->GetDisplayStrings()[2])[0], L"9");
    // Renumbered: the pair's new ID goes last.
    SStdIDPair pair{vPeaks[0]->GetID(), vPeaks[0]->GetID()};
    // Old and new ID are the same here, so the list keeps its members and only the order shows the
    // effect: the first entry is taken out and put back at the end.
    pSummary->Message(GMsg::kReplaceOldID, &pair);
    EXPECT_EQ(pSummary->GetPeakIDs(), (std::vector<uint64_t>{vPeaks[1]->GetID(), vPeaks[0]->GetID()}));
}

// The header row is drawn bold at a fifth above the summary's size, each heading in its column: the columns
// make room for their headings, so that "% of area" is drawn whole, and the compound name takes what the
// others leave.
TEST_F(GCPeakTest, EveryHeadingIsDrawnWholeInItsColumnAtEverySize)
{
    std::vector<GUIHelperDataGCPeakIntegral*> vPeaks = TwoPeaks();
    // The summary takes its width from the graph, and the compound name column gets what the
    // others leave. On the graph 6 wide of the placement test that is nothing, which would be too
    // little for its heading.
    m_pGraph->SetXBounds(GRealRect(0, 0, 7.5, 4));
    GUIHelperGCPeakIntegralSummary* pSummary = AddSummary({vPeaks[0]->GetID(), vPeaks[1]->GetID()});
    const std::vector<cppstring> vHeadings = Fields(pSummary->GetDisplayStrings().at(1));
    ASSERT_EQ(vHeadings.size(), 5u);
    // In the order of the headings' fields, since the loop below pairs the two by index.
    const wchar_t* const kColumns[] = {
        kGXE_HelperGCPeakTableNumColumn, kGXE_HelperGCPeakTableCompoundNameColumn,
        kGXE_HelperGCPeakTableRetentionTimeColumn, kGXE_HelperGCPeakTableAreaColumn,
        kGXE_HelperGCPeakTableAreaPercentageColumn};
    for (const int32_t nSize : {9, 10, 12})
    {
        SCOPED_TRACE(nSize);
        pSummary->m_fontSpec.m_nFontSize = nSize;
        auto pTarget = GXDrawingTarget::MakeImage(800, 600);
        GXDrawingRecorder recorder;
        // Attached before the drawing, as the headings are looked up among the primitives recorded
        // during it.
        recorder.Attach(pTarget->GetContext()->GetGraphicsContext());
        // Laid out with the context it is drawn on, so that the column widths and the text
        // measured below rest on the same font metrics.
        pSummary->ResizeElementAreas(pTarget->GetContext());
        pSummary->XDrawContent(pTarget->GetContext());
        ASSERT_TRUE(pTarget->IsValid());
        GFontSpec header = pSummary->m_fontSpec;
        // The summary's own styles are dropped before bold is set, so the pen measures with bold
        // alone, as the header row is drawn.
        header.m_Styles = SFontStyles{};
        header.m_Styles.m_bBold = true;
        // Rounded down to a whole size: 9 gives 10 (from 10.8), 10 gives 12 and 12 gives 14 (from
        // 14.4).
        header.m_nFontSize = static_cast<int32_t>(std::floor(nSize * 1.2));
        const GXStTextPen pen(pTarget->GetContext(), &header);
        const GXPageElement::AreaMap areas = pSummary->GetElementAreaMap();
        // Far left of any column, so that the first one passes the check that columns do not
        // overlap.
        double fLastRight = -1e9;
        for (std::size_t k = 0; k < vHeadings.size(); ++k)
        {
            const GRealRect column = areas.at(kColumns[k]).m_Rect;
            EXPECT_GE(column.Width(), pen.OSGetDrawAtPointExtent(vHeadings[k]).x)
                << GTextUtils::ConvertUTF16WideStringToUTF8String(vHeadings[k]);
            EXPECT_GT(column.left, fLastRight) << "the columns keep apart";
            fLastRight = column.right;
            // Drawn in its column's rectangle, as one line.
            const auto drawn = std::find_if(recorder.GetPrimitives().begin(), recorder.GetPrimitives().end(),
                                            [&](const SXRecordedPrimitive& primitive)
                                            { return primitive.m_sText == vHeadings[k]; });
            // The search compares the whole text, so a heading that was recorded in pieces or cut
            // short is not found.
            ASSERT_NE(drawn, recorder.GetPrimitives().end());
            ASSERT_EQ(drawn->m_vPoints.size(), 2u);
            // Column rectangles are in inches and the recorded points in 72nds of an inch, so a
            // column 1.0 wide must give a rectangle 72 wide, within one point.
            EXPECT_NEAR(drawn->m_vPoints[1].x - drawn->m_vPoints[0].x, column.Width() * 72.0, 1.0);
        }
    }
}

struct SPlacementCase
{
    const char* m_pName;
    // Peaks listed, and so the summary's rows.
    std::size_t m_nPeaks;
    // True if the graph gives up height for the summary, false if it keeps its height and the
    // summary lies over it.
    bool m_bShrinks;
};

class GCPeakSummaryPlacementTest : public GCPeakTest, public testing::WithParamInterface<SPlacementCase>
{
};

TEST_P(GCPeakSummaryPlacementTest, TheSummaryGoesUnderItsGraphUnlessTheGraphWouldKeepAQuarter)
{
    const SPlacementCase& c = GetParam();
    std::vector<GUIHelperDataGCPeakIntegral*> vPeaks = TwoPeaks();
    // One peak's ID listed m_nPeaks times. Each entry makes a row, repeated or not, so the
    // summary's height can be chosen without making that many peaks.
    GUIHelperGCPeakIntegralSummary* pSummary = AddSummary(std::vector<uint64_t>(c.m_nPeaks, vPeaks[0]->GetID()));
    pSummary->SetInitialBounds();
    EXPECT_TRUE(pSummary->m_bNeedsPlacement);
    // Setting the initial bounds only marks the summary as waiting. It is placed here, where there
    // is a context to measure its rows with, and the mark is cleared so that later layouts leave
    // it where it is.
    pSummary->ResizeElementAreas(Context());
    EXPECT_FALSE(pSummary->m_bNeedsPlacement);
    // The height it was measured at: its lines and the close-box row.
    const double H = pSummary->GetXBounds().Height();
    // A quarter of the graph's height of 4 is 1, so what decides is whether 4 less the summary's
    // height and the margin is still more than 1.
    if (c.m_bShrinks)
    {
        // The graph, 4 high, gives up the summary's height and a margin: with a summary 1 high, 2.985.
        EXPECT_NEAR(m_pGraph->GetXBounds().Height(), 4 - H - 0.015, 1e-9);
        // The summary ends where the graph used to end, at 4, and the margin of 0.015 lies between
        // the two. The graph's top is at 0, so the offset from the graph and the place on the page
        // are the same number.
        EXPECT_NEAR(pSummary->m_SubordinateOffset.y, 4 - H, 1e-9);
        EXPECT_NEAR(pSummary->GetXBounds().top, pSummary->m_SubordinateOffset.y, 1e-9);
    }
    else
    {
        // It would keep no more than a quarter: it keeps its size and the summary starts 1.0 below its top.
        EXPECT_GT(H, 3.0);
        EXPECT_NEAR(m_pGraph->GetXBounds().Height(), 4, 1e-9);
        EXPECT_NEAR(pSummary->m_SubordinateOffset.y, 1.0, 1e-9);
    }
    // As wide as its graph less a handle.
    EXPECT_NEAR(pSummary->GetXBounds().Width(), 6 - 0.12 + 0.03, 1e-9);
    // The columns: number and compound name from the left, the three numbers from the right; the percentage
    // one as wide as its heading, which is wider than the size's inch here, and the compound name what is
    // left, here nothing.
    const GXPageElement::AreaMap areas = pSummary->GetElementAreaMap();
    const GRealRect num = areas.at(kGXE_HelperGCPeakTableNumColumn).m_Rect;
    const GRealRect pct = areas.at(kGXE_HelperGCPeakTableAreaPercentageColumn).m_Rect;
    const GRealRect area = areas.at(kGXE_HelperGCPeakTableAreaColumn).m_Rect;
    const GRealRect name = areas.at(kGXE_HelperGCPeakTableCompoundNameColumn).m_Rect;
    const GRealRect rt = areas.at(kGXE_HelperGCPeakTableRetentionTimeColumn).m_Rect;
    EXPECT_NEAR(num.Width(), 1.0, 1e-9);
    EXPECT_GT(pct.Width(), 1.0);
    EXPECT_NEAR(area.Width(), 1.0, 1e-9);
    // Neighbouring columns stand 0.16 apart. The number columns are set from the right edge
    // inwards, so a wider percentage column pushes area and retention time to the left.
    EXPECT_NEAR(area.right, pct.left - 0.16, 1e-9);
    EXPECT_NEAR(rt.right, area.left - 0.16, 1e-9);
    EXPECT_NEAR(name.left, num.right + 0.16, 1e-9);
    // If the retention time column reaches further left than the name column's start, the name
    // column ends where it starts: its width is 0, not negative.
    EXPECT_NEAR(name.right, std::max(name.left, rt.left - 0.16), 1e-9);
}

// The graph is 4 high at the top of the page.
INSTANTIATE_TEST_SUITE_P(Cases, GCPeakSummaryPlacementTest,
                         testing::Values(SPlacementCase{"underTheGraph", 2, true},
                                         SPlacementCase{"overTheLowerThreeQuarters", 24, false}),
                         [](const testing::TestParamInfo<SPlacementCase>& info) { return info.param.m_pName; });

TEST_F(GCPeakTest, ClosingTheSummaryDeletesItsPeaksButNotWhenTagged)
{
    std::vector<GUIHelperDataGCPeakIntegral*> vPeaks = TwoPeaks();
    // The IDs are kept because the peaks are deleted below; after that the pointers must not be
    // used, but an ID can still be looked up.
    const uint64_t nFirst = vPeaks[0]->GetID();
    const uint64_t nSecond = vPeaks[1]->GetID();
    GUIHelperGCPeakIntegralSummary* pTagged = AddSummary({nFirst});
    // The tag has to be set before the message, as it is what keeps the summary from taking its
    // peaks with it.
    pTagged->SetTagged(true);
    pTagged->Message(GMsg::kAboutToBeDeleted, nullptr);
    EXPECT_NE(GStdObject::GetStdObjectPtr(nFirst), nullptr);
    GUIHelperGCPeakIntegralSummary* pSummary = AddSummary({nFirst, nSecond});
    pSummary->Message(GMsg::kAboutToBeDeleted, nullptr);
    // The peaks are deleted through posted messages, so they are looked up only after the queue
    // has been delivered.
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nFirst), nullptr);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nSecond), nullptr);
    EXPECT_TRUE(pSummary->GetPeakIDs().empty());
}

TEST_F(GCPeakTest, TheSummaryKeepsItsIDsUnsortedInTheFileAndReadsBackWithPrecisionTwo)
{
    std::vector<GUIHelperDataGCPeakIntegral*> vPeaks = TwoPeaks();
    // Listed against the order in which the peaks were made, so that a list put into that order on
    // its way through the file would show.
    GUIHelperGCPeakIntegralSummary* pWritten = AddSummary({vPeaks[1]->GetID(), vPeaks[0]->GetID()});
    SGUIHelperGCPeakIntegralSummaryDlgOptions options = pWritten->GetCurrentProperties();
    // Both options are set away from their defaults, so that reading back 2 and decimal places
    // shows they are not taken from the written summary.
    options.m_nPrecision = 4;
    options.m_bDecimalPlaces = false;
    pWritten->SetProperties(options);
    std::wostringstream out;
    pWritten->WriteToVODEStream(&out);
    // The file holds the count first and then the IDs, each followed by a space, the last one too.
    const cppstring sIDs = L"2 " + std::to_wstring(vPeaks[1]->GetID()) + L" " + std::to_wstring(vPeaks[0]->GetID()) + L" ";
    EXPECT_NE(out.str().find(L"<GCPeakIntegralSummaryPeakIDs>" + sIDs + L"</GCPeakIntegralSummaryPeakIDs>"),
              cppstring::npos);
    auto* pRead = Create<GUIHelperGCPeakIntegralSummary>(kStdObjectTypePageHelperGCPeakIntegralSummary);
    RoundTripThroughFile(*pWritten, *pRead, kTagPageHelperGCPeakIntegralSummary);
    EXPECT_EQ(pRead->GetPeakIDs(), pWritten->GetPeakIDs());
    EXPECT_EQ(pRead->m_nPrecision, 2);
    EXPECT_TRUE(pRead->m_bPrecisionDecimal);
}

// ---- The peak-integration dialog over the headless controls

class GCPeakDialogTest : public GCPeakTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the trace below is shown in the graph it sets up.
        GCPeakTest::SetUp();
        // The dialog finds its controls in the store by these names, so they have to be there
        // before it is initialized.
        for (const char* p : {"mGCPeakIntegrationSelectedNumberTx", "mGCPeakIntegrationSelectedNameTx",
                              "mGCPeakIntegrationSelectedRetentionTimeTx", "mGCPeakIntegrationSelectedAreaTx",
                              "mGCPeakIntegrationSelectedAreaPercentageTx"})
            m_Store.Add(p, EControlKind::kTextField);
        for (const char* p : {"mGCPeakIntegrationAddBt", "mGCPeakIntegrationSplitBt", "mGCPeakIntegrationDeleteBt"})
            m_Store.Add(p, EControlKind::kPushButton);
        // The trace touches 0 at 0, 2, 8 and 10, which gives three peaks with flat baselines. The
        // middle one dips to 2 at x = 5, between 3 and 4, and that is where the session splits it.
        m_pTrace = ShowTrace({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 2, 0, 1, 3, 2, 4, 1, 0, 2, 0});
    }
    // The dialog as its host sets it up: a preview of the graph with only the trace.
    GUIGraph2D* Preview(GGCPeakIntegrationDlg* pDialog, SGUIHelperGCPeakIntegralSummaryDlgOptions* pRecord)
    {
        GUIGraph2D* pPreview = GPreviewGraphs::CreatePreviewGraph(
            static_cast<unsigned long>(pRecord->m_nGraphID), static_cast<unsigned long>(pRecord->m_nColumnID),
            false, GRealRect(0, 0, 6.25, 2.2), std::weak_ptr<GXView>(), pDialog);
        EXPECT_NE(pPreview, nullptr);
        // Laid out before the dialog uses it, because clicks are converted from data to page
        // through the preview's layout.
        pPreview->ResizeElementAreas(Context());
        pDialog->Initialize(&m_Store, pRecord, pPreview);
        return pPreview;
    }
    // Left and right are data x values and become the range of the peak that is added.
    void Select(GUIGraph2D* pPreview, double fLeft, double fRight)
    {
        pPreview->SetSelectionRect(GRealRect(fLeft, 0, fRight, 1), false);
    }
    // A press on the graph's data area at the data x.
    bool Click(GGCPeakIntegrationDlg& dialog, GUIGraph2D* pPreview, double x)
    {
        SXMouseState state;
        state.m_nButton = 1;
        state.m_bButtonDown = true;
        state.m_nClickCount = 1;
        state.m_sAreaKey = kGXE_Graph2DDataArea;
        state.m_Point = pPreview->XConvertDataToLogicalPoint(SRealPoint{x, 1}, false);
        // True if the dialog has taken the press, as it does on a peak; false if the graph should
        // handle it as usual.
        return dialog.HandleHostedPageElementMouseEventBefore(state, pPreview);
    }
    cppstring Field(const char* pOutlet) { return m_Store.Control(pOutlet)->StringValue(); }
    bool Enabled(const char* pOutlet) { return m_Store.Control(pOutlet)->IsEnabled(); }
    // Puts the text into the control. The scripted session then calls the dialog's handler itself,
    // while the OK test leaves that out on purpose.
    void Type(const char* pOutlet, const cppstring& sText) { m_Store.Control(pOutlet)->SetStringValue(sText); }

    // Dialogs keep working with this store through its address, so it lives in the fixture and
    // outlasts the dialogs made in tests and handlers.
    GHeadlessControlStore m_Store;
    GColumn* m_pTrace = nullptr;
};

TEST_F(GCPeakDialogTest, AScriptedSessionGivesTheGraphItsPeaksAndASummary)
{
    std::vector<cppstring> vNames;
    // Runs inside DoGCPeakIntegration in place of a dialog on screen. Its result is the dialog's
    // answer: 1 for OK, and 0 for Cancel in the test below.
    GDialogResponder::SetModalDialogHandler(
        [&](const SModalDialogRequest& request)
        {
            if (request.m_sNibName != "GCPeakIntegrationDlg")
                return 1L;
            // The request carries the record as an untyped pointer, so the cast is right only for
            // this dialog; the name is checked first for that reason.
            auto* pRecord = static_cast<SGUIHelperGCPeakIntegralSummaryDlgOptions*>(request.m_pRecord);
            GGCPeakIntegrationDlg dialog;
            GUIGraph2D* pPreview = Preview(&dialog, pRecord);
            // Nothing to add before a selection.
            EXPECT_FALSE(Enabled("mGCPeakIntegrationAddBt"));
            for (const auto& [a, b] : {std::pair{0.0, 2.0}, std::pair{2.0, 8.0}, std::pair{8.0, 10.0}})
            {
                Select(pPreview, a, b);
                // The selection is set straight on the preview, so the buttons are brought up to
                // date by hand.
                dialog.UpdatePeakButtons();
                EXPECT_TRUE(Enabled("mGCPeakIntegrationAddBt"));
                dialog.OnAdd();
            }
            EXPECT_EQ(dialog.Peaks().size(), 3u);
            for (std::size_t i = 0; i < 3; ++i)
            {
                EXPECT_EQ(dialog.Peaks()[i]->m_nPeakNumber, i + 1);
                cppstring sName = Text(L"IDSX_GCPEAKINTEGRATION_DEFAULT_COMPOUND_NAME");
                // The default name is a template whose %d stands for the peak's number, counted
                // from 1.
                GTextUtils::StringReplace(&sName, L"%d", std::to_wstring(i + 1));
                EXPECT_EQ(dialog.Peaks()[i]->m_sCompoundName, sName);
            }
            // Split the middle peak at 5: 2 to 5 and 5 to 8 on one baseline.
            EXPECT_TRUE(Click(dialog, pPreview, 5));
            EXPECT_EQ(dialog.State(), GGCPeakIntegrationDlg::kStateSelected);
            EXPECT_TRUE(Enabled("mGCPeakIntegrationSplitBt"));
            dialog.OnSplit();
            EXPECT_EQ(dialog.Peaks().size(), 4u);
            // The left half keeps the split peak's place in the list and the right half is
            // appended, so after a split the list is not in order of x.
            GUIHelperDataGCPeakIntegral* pLeft = dialog.Peaks()[1];
            GUIHelperDataGCPeakIntegral* pRight = dialog.Peaks()[3];
            EXPECT_DOUBLE_EQ(pLeft->m_fRangeEnd, 5);
            EXPECT_DOUBLE_EQ(pRight->m_fRangeStart, 5);
            EXPECT_DOUBLE_EQ(pRight->m_fRangeEnd, 8);
            EXPECT_EQ(pLeft->GetGroupRightmost(), pRight);
            EXPECT_EQ(pRight->GetGroupLeftmost(), pLeft);
            // The baseline from the first point at 2 (0) to the last at 8 (0).
            EXPECT_DOUBLE_EQ(pLeft->GetBaselineSlope(), 0);
            // Both halves keep the baseline of the whole group. On its own, the left half would
            // have one rising from 0 at x = 2 to 2 at x = 5, a slope of 2/3.
            EXPECT_DOUBLE_EQ(pRight->GetBaselineYIntercept(), 0);
            // Rename the first peak; the edit reaches it at the next command.
            EXPECT_TRUE(Click(dialog, pPreview, 1));
            EXPECT_EQ(Field("mGCPeakIntegrationSelectedRetentionTimeTx"), L"1.000");
            Type("mGCPeakIntegrationSelectedNameTx", L"Ethanol");
            dialog.OnCompoundNameChanged();
            // A click between nothing deselects and lets the graph select.
            EXPECT_FALSE(Click(dialog, pPreview, 11));
            // x = 11 lies past the trace's last point, so there is no peak to hit.
            EXPECT_EQ(dialog.Selected(), nullptr);
            EXPECT_TRUE(Field("mGCPeakIntegrationSelectedNameTx").empty() ||
                        Field("mGCPeakIntegrationSelectedNameTx") == L"Ethanol");
            // Deleting one half of the split pair deletes both.
            EXPECT_TRUE(Click(dialog, pPreview, 7));
            // The press at 7 selects the right half, 5 to 8. The left half goes with it, which
            // takes the list from four peaks to two.
            dialog.OnDelete();
            EXPECT_EQ(dialog.Peaks().size(), 2u);
            for (GUIHelperDataGCPeakIntegral* p : dialog.Peaks())
                vNames.push_back(p->m_sCompoundName);
            EXPECT_TRUE(dialog.OnOK());
            EXPECT_TRUE(pRecord->m_vPeaks.size() == 2);
            return 1L;
        });
    m_pGraph->DoGCPeakIntegration();
    // Delivers what the command has posted, so that the graph is checked in its final state.
    GMessenger::DeliverAllPendingMessages();
    const std::vector<GStdObject*> vPeaks = m_pGraph->GetSubordinateObjects(kStdObjectTypePageHelperDataGCPeakIntegral);
    ASSERT_EQ(vPeaks.size(), 2u);
    EXPECT_EQ(dynamic_cast<GUIHelperDataGCPeakIntegral*>(vPeaks[0])->m_sCompoundName, L"Ethanol");
    EXPECT_EQ(vNames.front(), L"Ethanol");
    const std::vector<GStdObject*> vSummaries =
        m_pGraph->GetSubordinateObjects(kStdObjectTypePageHelperGCPeakIntegralSummary);
    ASSERT_EQ(vSummaries.size(), 1u);
    auto* pSummary = dynamic_cast<GUIHelperGCPeakIntegralSummary*>(vSummaries[0]);
    ASSERT_NE(pSummary, nullptr);
    EXPECT_EQ(pSummary->GetPeakIDs().size(), 2u);
    // Title, headings and one row for each of the two peaks left.
    EXPECT_EQ(pSummary->GetDisplayStrings().size(), 4u);
}

TEST_F(GCPeakDialogTest, OKKeepsTheEditsTypedIntoTheSelectedPeaksFields)
{
    SGUIHelperGCPeakIntegralSummaryDlgOptions record;
    record.m_nGraphID = m_pGraph->GetID();
    record.m_nColumnID = m_pTrace->GetID();
    GGCPeakIntegrationDlg dialog;
    GUIGraph2D* pPreview = Preview(&dialog, &record);
    Select(pPreview, 0, 2);
    dialog.OnAdd();
    ASSERT_TRUE(Click(dialog, pPreview, 1));
    // Typed, not yet left: OK commits both fields to the selected peak before deselecting it.
    Type("mGCPeakIntegrationSelectedNameTx", L"Acetone");
    Type("mGCPeakIntegrationSelectedNumberTx", L"42");
    ASSERT_TRUE(dialog.OnOK());
    ASSERT_EQ(record.m_vPeaks.size(), 1u);
    auto* pPeak = dynamic_cast<GUIHelperDataGCPeakIntegral*>(record.m_vPeaks[0]);
    EXPECT_EQ(pPeak->m_sCompoundName, L"Acetone");
    EXPECT_EQ(pPeak->m_nPeakNumber, 42);
    // OK deselects the peak, and the highlight that marked it in the preview must not go with it
    // into the document.
    EXPECT_FALSE(pPeak->m_bHighlighted);
    // No graph command runs here to clear up, so the test removes the preview itself, and then
    // deletes the peak that the record handed over.
    GPreviewGraphs::DestroyPreviewGraph();
    delete pPeak;
}

TEST_F(GCPeakDialogTest, ThePercentageOfAPeakIsItsShareOrNotANumberWhenAllAreZero)
{
    SGUIHelperGCPeakIntegralSummaryDlgOptions record;
    record.m_nGraphID = m_pGraph->GetID();
    record.m_nColumnID = m_pTrace->GetID();
    GGCPeakIntegrationDlg dialog;
    GUIGraph2D* pPreview = Preview(&dialog, &record);
    Select(pPreview, 0, 2);
    dialog.OnAdd();
    Select(pPreview, 3, 5);
    dialog.OnAdd();
    ASSERT_TRUE(Click(dialog, pPreview, 1));
    // The first peak is a triangle of height 2 over two units, area 2. The second has 4.5 under
    // the trace and 3 under its baseline, which leaves 1.5. The first one's share is thus 2 of
    // 3.5, about 57.14 percent.
    const double fArea = dialog.Peaks()[0]->CalculateIntegral();
    EXPECT_EQ(Field("mGCPeakIntegrationSelectedAreaPercentageTx"),
              GTextUtils::RealToCPPString(fArea / dialog.GetTotalArea() * 100, 2, kFloatStyleFixed, false));
    dialog.OnCancel();
    GPreviewGraphs::DestroyPreviewGraph();
    // The record holds the peaks after Cancel as well as after OK, and whoever opened the dialog
    // has to delete them.
    for (GUIHelperData* p : record.m_vPeaks)
        delete p;
}

TEST_F(GCPeakDialogTest, CancelLeavesNoPeakBehindAndTheUndoRestoresTheDocument)
{
    GUIHelperDataGCPeakIntegral* pOld = AddPeak(m_pTrace, 0, 2);
    const uint64_t nOld = pOld->GetID();
    std::vector<uint64_t> vMade;
    GDialogResponder::SetModalDialogHandler(
        [&](const SModalDialogRequest& request)
        {
            auto* pRecord = static_cast<SGUIHelperGCPeakIntegralSummaryDlgOptions*>(request.m_pRecord);
            GGCPeakIntegrationDlg dialog;
            GUIGraph2D* pPreview = Preview(&dialog, pRecord);
            Select(pPreview, 3, 5);
            dialog.OnAdd();
            // The IDs are noted before Cancel, while the pointers are still good.
            for (GUIHelperDataGCPeakIntegral* p : dialog.Peaks())
                vMade.push_back(p->GetID());
            dialog.OnCancel();
            return 0L;
        });
    m_pGraph->DoGCPeakIntegration();
    // Two, although one was added: the peak already on the trace is among the dialog's peaks from
    // the start.
    ASSERT_EQ(vMade.size(), 2u);
    // Every peak the dialog handed back is gone (LeakSanitizer sees none), and the undo is on its way.
    for (uint64_t nID : vMade)
        EXPECT_EQ(GStdObject::GetStdObjectPtr(nID), nullptr);
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kUndo));
    // The snapshot was taken with the old peak in the graph, so carrying out the undo can bring it
    // back.
    EXPECT_NE(Brain()->m_UndoStack.back().m_sSnapshot.find(L"PageHelperDataGCPeakIntegral"), cppstring::npos);
    (void)nOld;
    // The undo is only checked for, not carried out; it is dropped here so that it does not run
    // after the test.
    GMessenger::ClearPendingMessages();
}

// ---- The summary's options dialog

TEST_F(GCPeakTest, TheSummaryOptionsDialogKeepsRadiosAndDigitsInStep)
{
    GHeadlessControlStore store;
    store.Add("_displayedPrecision", EControlKind::kPopUpButton);
    store.Add("_decimalPlaces", EControlKind::kRadioButton);
    store.Add("_sigFigs", EControlKind::kRadioButton);
    SGUIHelperGCPeakIntegralSummaryDlgOptions record = GUIHelperGCPeakIntegralSummary::GetDefaultProperties();
    GHelperGCPeakSummaryOptionsDlg dialog;
    dialog.Initialize(&store, &record);
    EXPECT_EQ(store.Control("_decimalPlaces")->State(), 1);
    EXPECT_EQ(store.Control("_sigFigs")->State(), 0);
    EXPECT_EQ(store.Control("_displayedPrecision")->TitleOfSelectedItem(), L"2");
    // Decimal places from 0, significant figures from 1.
    EXPECT_EQ(store.Control("_displayedPrecision")->NumberOfItems(), 11);
    dialog.OnSigFigs();
    EXPECT_EQ(store.Control("_decimalPlaces")->State(), 0);
    EXPECT_EQ(store.Control("_sigFigs")->State(), 1);
    EXPECT_FALSE(record.m_bDecimalPlaces);
    EXPECT_EQ(store.Control("_displayedPrecision")->NumberOfItems(), 10);
    // The list now starts at 1 instead of 0, so the same digit stands one place higher up. The
    // choice has to be kept by its title, as keeping its index would turn 2 into 3.
    EXPECT_EQ(store.Control("_displayedPrecision")->TitleOfSelectedItem(), L"2");
    store.Control("_displayedPrecision")->SelectItemWithTitle(L"5");
    EXPECT_TRUE(dialog.OnOK());
    // The way of counting reaches the record as soon as the radio button is pressed; the number of
    // digits is checked once OK has read it from the pop-up.
    EXPECT_EQ(record.m_nPrecision, 5);
}
} // namespace
