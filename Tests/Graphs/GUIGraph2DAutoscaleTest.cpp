/*
 * Checks how a graph's axis ranges move when it autoscales, zooms in and out, changes units or
 * follows a linked graph. The fixture lays the graph out first, because an autoscale asked of a
 * graph without a layout is only kept pending. Most tests then show a trace through Data, which
 * also sets the three stored autoscale modes, so a test that wants another mode sets it
 * afterwards. The ranges are read straight from the graph's fields. The link tests build on the
 * same fixture and look at the messages that carry a change from one graph to another.
 */
#include "Data/SColumnChangeUnits.h"
#include "Graphs/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

// A laid-out graph of one trace; its ranges start at 0 to 10 both ways.
class GUIGraph2DAutoscaleTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp goes first, as the layout needs the graph and the context it provides.
        // Without the layout, DoAutoscale would leave the ranges as they are and only mark the
        // request pending.
        GraphFixture::SetUp();
        m_pGraph->ResizeElementAreas(Context());
    }
    // Shows the values as a trace and returns the Y column. It overwrites the stored modes of all
    // three axes, so a mode set before this call is lost.
    GColumn* Data(const std::vector<double>& vX, const std::vector<double>& vY)
    {
        GColumn* pY = ShowTrace(vX, vY);
        m_pGraph->m_nBaseAutoscale = m_pGraph->m_nLeftAutoscale = m_pGraph->m_nRightAutoscale =
            kAutoscaleToData;
        return pY;
    }
    // Takes the ends in the order base min, base max, left min, left max, like SetRanges. The
    // right axis is not compared.
    void ExpectRanges(double x1, double x2, double y1, double y2)
    {
        EXPECT_DOUBLE_EQ(m_pGraph->m_fBaseMin, x1);
        EXPECT_DOUBLE_EQ(m_pGraph->m_fBaseMax, x2);
        EXPECT_DOUBLE_EQ(m_pGraph->m_fLeftMin, y1);
        EXPECT_DOUBLE_EQ(m_pGraph->m_fLeftMax, y2);
    }
};

TEST_F(GUIGraph2DAutoscaleTest, RequestsResolveToOneModePerAxis)
{
    // Requests 0, 1 and 2 win over the stored mode. Request 5 gives the stored mode itself.
    // Request 6 keeps a stored 1 but turns a stored 3 into 0, and request 7 keeps a stored 2 but
    // turns a stored 0 into 3.
    const struct
    {
        int32_t m_nRequest;
        int32_t m_nStored;
        int32_t m_nEffective;
    } cases[] = {{0, 3, 0}, {5, 3, 3}, {6, 1, 1}, {6, 3, 0}, {7, 2, 2}, {7, 0, 3}, {1, 2, 1}, {2, 0, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(GUIGraph2D::GetTraceAxisAutoScaleOption(c.m_nRequest, c.m_nStored), c.m_nEffective)
            << c.m_nRequest << " over " << c.m_nStored;
}

TEST_F(GUIGraph2DAutoscaleTest, ModesRoundToTheTickGridAndWidenAFlatRangeByTheHint)
{
    // Values 0.3 to 9.7 round outwards to 0 to 10. For a flat range the hint is added on both
    // sides: 4 with hint 0.5 gives 3.5 to 4.5, and hint 0 gives 3 to 5. The last case expects 0 to
    // 10 right after one that ends at 3.5 to 4.5, so the table relies on each round starting again
    // from 0 to 10.
    const struct
    {
        const char* m_pName;
        int32_t m_nMode;
        std::vector<double> m_vY;
        double m_fHint;
        double m_fMin;
        double m_fMax;
    } cases[] = {
        {"to data", kAutoscaleToData, {0.3, 9.7}, 0, 0, 10},
        {"from zero", kAutoscaleFromZero, {5, 8}, 0, 0, 8},
        {"larger only keeps the wider range", kAutoscaleLargerOnly, {2, 3}, 0, 0, 10},
        {"flat, hint 0 counts as 1", kAutoscaleToData, {4, 4}, 0, 3, 5},
        {"flat, hint 0.5", kAutoscaleToData, {4, 4}, 0.5, 3.5, 4.5},
        {"manual stays", kAutoscaleManual, {40, 50}, 0, 0, 10},
    };
    for (const auto& c : cases)
    {
        // Drops the trace of the round before, whose values would otherwise count in this round's
        // data range.
        m_pGraph->ClearTraceIDPairs();
        m_pSet = nullptr;
        Data({1, 2}, c.m_vY);
        // Set after Data, which has just put the left mode back to kAutoscaleToData.
        m_pGraph->m_nLeftAutoscale = c.m_nMode;
        m_pGraph->m_fLeftAutoscaleHint = c.m_fHint;
        m_pGraph->DoAutoscale(kAutoscaleEachByOwnMode, nullptr);
        EXPECT_DOUBLE_EQ(m_pGraph->m_fLeftMin, c.m_fMin) << c.m_pName;
        EXPECT_DOUBLE_EQ(m_pGraph->m_fLeftMax, c.m_fMax) << c.m_pName;
    }
}

TEST_F(GUIGraph2DAutoscaleTest, AReversedAxisKeepsItsDirection)
{
    Data({1, 2}, {0.3, 9.7});
    // The left axis runs from 20 down to -5, so its min is the larger end. The data round to 0 to
    // 10, and the ends are then stored swapped, 10 as min and 0 as max.
    SetRanges(0, 10, 20, -5);
    m_pGraph->DoAutoscale(kAutoscaleToData, nullptr);
    EXPECT_EQ(m_pGraph->m_fLeftMin, 10);
    EXPECT_EQ(m_pGraph->m_fLeftMax, 0);
}

TEST_F(GUIGraph2DAutoscaleTest, AnAutoscaleBeforeTheLayoutRunsOnceAfterItWithItsPoints)
{
    GColumn* pY = Data({1, 2}, {1, 2});
    // This graph gets bounds but no ResizeElementAreas yet, so both requests below meet a graph
    // without a layout.
    auto* pFresh = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    pFresh->SetXBounds(GRealRect(0, 0, 6, 4));
    pFresh->AppendTraceID(static_cast<unsigned long>(pY->GetID()), static_cast<unsigned long>(m_pX->GetID()));
    pFresh->SetTraceMax(10, false, false);
    // Both points lie far above the trace's 1 to 2, so the final max tells which request ran: 30
    // for the first, 60 for the second.
    const std::vector<SRealPoint> vFirst{SRealPoint{0, 30}};
    const std::vector<SRealPoint> vSecond{SRealPoint{0, 60}};
    pFresh->DoAutoscale(kAutoscaleToData, &vFirst);
    pFresh->DoAutoscale(kAutoscaleToData, &vSecond);
    EXPECT_TRUE(pFresh->m_bAutoscalePending);
    EXPECT_EQ(pFresh->m_fLeftMax, 10) << "nothing scaled yet";
    // The layout runs the pending autoscale and clears the flag. The second request was of the
    // same kind as the one already waiting, so its points are not used.
    pFresh->ResizeElementAreas(Context());
    EXPECT_FALSE(pFresh->m_bAutoscalePending);
    EXPECT_EQ(pFresh->m_fLeftMax, 30) << "the first request's points";
}

// A new graph copies the ranges of the graph made before it; its own mode, asked after the request to its
// data, took that request's place and kept them.
TEST_F(GUIGraph2DAutoscaleTest, ARequestOfAnotherKindBeforeTheLayoutRunsAfterTheFirstNotInItsPlace)
{
    GColumn* pY = Data({1, 2}, {1, 2});
    auto* pFresh = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    pFresh->SetXBounds(GRealRect(0, 0, 6, 4));
    pFresh->AppendTraceID(static_cast<unsigned long>(pY->GetID()), static_cast<unsigned long>(m_pX->GetID()));
    // The range of -26 to 16 already holds the data's 1 to 2, so the larger-only mode run by
    // itself would keep all 42 units of it.
    pFresh->m_nLeftAutoscale = kAutoscaleLargerOnly;
    pFresh->SetTraceMin(-26, false, false);
    pFresh->SetTraceMax(16, false, false);
    pFresh->DoAutoscale(kAutoscaleToData, nullptr);
    pFresh->DoAutoscale(kAutoscaleEachByOwnMode, nullptr);
    pFresh->ResizeElementAreas(Context());
    EXPECT_FALSE(pFresh->m_bAutoscalePending);
    // The request to the data runs first and narrows the axis to about 1 to 2. The larger-only
    // request then finds a range that already covers the data and keeps it. A width under 2 shows
    // that both ran in that order.
    EXPECT_LE(pFresh->m_fLeftMin, 1);
    EXPECT_GE(pFresh->m_fLeftMax, 2);
    EXPECT_LT(pFresh->m_fLeftMax - pFresh->m_fLeftMin, 2)
        << pFresh->m_fLeftMin << " to " << pFresh->m_fLeftMax;
}

TEST_F(GUIGraph2DAutoscaleTest, WithoutDataTheAxesGoBackAndSayWhy)
{
    Data({}, {});
    // The two axes get different defaults, neither of them 0 to 10, so the check below can tell a
    // reset from an untouched range and one axis from the other.
    m_pGraph->m_BaseAxis.m_fDefaultMin = -1;
    m_pGraph->m_BaseAxis.m_fDefaultMax = 1;
    m_pGraph->m_LeftAxis.m_fDefaultMin = -2;
    m_pGraph->m_LeftAxis.m_fDefaultMax = 2;
    m_pGraph->m_vZoomHistory.push_back(SUnzoomInfo{});
    m_pGraph->DoAutoscale(kAutoscaleToData, nullptr);
    ExpectRanges(-1, 1, -2, 2);
    EXPECT_TRUE(m_pGraph->m_bBaseResetForLackOfData);
    EXPECT_TRUE(m_pGraph->m_bLeftResetForLackOfData);
    EXPECT_FALSE(m_pGraph->m_bRightResetForLackOfData) << "no right axis shown";
    EXPECT_TRUE(m_pGraph->m_vZoomHistory.empty()) << "a changing autoscale empties the history";
    // One value in each column is data enough: the next autoscale takes back both reset flags.
    m_pX->AddValueCell(3);
    dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(m_pGraph->GetTraceIDs(false).front()))
        ->AddValueCell(4);
    m_pGraph->DoAutoscale(kAutoscaleToData, nullptr);
    EXPECT_FALSE(m_pGraph->m_bBaseResetForLackOfData || m_pGraph->m_bLeftResetForLackOfData);
}

TEST_F(GUIGraph2DAutoscaleTest, AStripChartKeepsItsWidthAndFollowsTheNewestValue)
{
    Data({1, 4}, {1, 2});
    m_pGraph->m_nBaseAutoscale = kAutoscaleStripChart;
    m_pGraph->DoAutoscale(kAutoscaleToData, nullptr);
    // The values 1 to 4 already fit into 0 to 10, so the strip chart does not move, although the
    // request asks for a fit to the data.
    EXPECT_EQ(m_pGraph->m_fBaseMin, 0);
    EXPECT_EQ(m_pGraph->m_fBaseMax, 10);
    m_pX->AddValueCell(25);
    dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(m_pGraph->GetTraceIDs(false).front()))
        ->AddValueCell(3);
    m_pGraph->DoAutoscale(kAutoscaleToData, nullptr);
    // The newest value, 25, becomes the right end and the width of 10 is kept, so the left end is
    // 25 - 10 = 15.
    EXPECT_EQ(m_pGraph->m_fBaseMin, 15);
    EXPECT_EQ(m_pGraph->m_fBaseMax, 25);
}

TEST_F(GUIGraph2DAutoscaleTest, TheRightAxisScalesByItsOwnStoredMode)
{
    GColumn* pY = Data({1, 2}, {0.3, 9.7});
    // The right trace's values, 40 to 60, lie well outside the 0 to 10 given to the right axis
    // below, so any scaling of that axis shows.
    GColumn* pRight = AddColumn(m_pSet, L"R", {40, 60});
    m_pGraph->SetRightYAxis(true);
    m_pGraph->AppendTraceID(static_cast<unsigned long>(pRight->GetID()), 0);
    m_pGraph->AppendRightYAxisTraceID(static_cast<unsigned long>(pRight->GetID()));
    m_pGraph->SetRightYAxisTraceMin(0, false);
    m_pGraph->SetRightYAxisTraceMax(10, false);
    // Left follows the data; the right axis is kept manual by its own mode.
    m_pGraph->m_nLeftAutoscale = kAutoscaleToData;
    m_pGraph->m_nRightAutoscale = kAutoscaleManual;
    m_pGraph->DoAutoscale(kAutoscaleEachByOwnMode, nullptr);
    EXPECT_EQ(m_pGraph->m_fLeftMax, 10);
    EXPECT_EQ(m_pGraph->m_fRightMax, 10) << "a manual right axis stays";
    // The modes change places, and now only the right axis may move. It must cover 40 to 60, with
    // less than 10 added by rounding at either end.
    m_pGraph->m_nLeftAutoscale = kAutoscaleManual;
    m_pGraph->m_nRightAutoscale = kAutoscaleToData;
    m_pGraph->DoAutoscale(kAutoscaleEachByOwnMode, nullptr);
    EXPECT_LE(m_pGraph->m_fRightMin, 40);
    EXPECT_GT(m_pGraph->m_fRightMin, 30);
    EXPECT_GE(m_pGraph->m_fRightMax, 60);
    EXPECT_LT(m_pGraph->m_fRightMax, 70);
    (void)pY;
}

TEST_F(GUIGraph2DAutoscaleTest, ZoomingInHalvesAndRefusesRangesTooNarrow)
{
    Data({1, 2}, {1, 2});
    // A linear zoom keeps the middle half, 0 to 100 becoming 25 to 75. A logarithmic one does the
    // same in decades: 1 to 10000 loses one of its four at each end, and 1 to 1000 loses 0.75 of
    // its three. The range 1 to 50 spans about 1.7 decades, so about 0.85 would remain, and the
    // zoom is refused.
    const struct
    {
        const char* m_pName;
        bool m_bLog;
        double m_fMin;
        double m_fMax;
        bool m_bPossible;
        double m_fNewMin;
        double m_fNewMax;
    } cases[] = {
        {"linear", false, 0, 100, true, 25, 75},
        {"four decades", true, 1, 10000, true, 10, 1000},
        {"three decades", true, 1, 1000, true, std::pow(10.0, 0.75), 1000 / std::pow(10.0, 0.75)},
        {"under one decade after", true, 1, 50, false, 1, 50},
        {"narrower than 1e-12", false, 0, 1e-12, false, 0, 1e-12},
    };
    for (const auto& c : cases)
    {
        // Each zoom that is carried out adds one history entry, and the count at the end of the
        // round expects just its own.
        m_pGraph->m_vZoomHistory.clear();
        m_pGraph->SetXLog(false);
        SetRanges(0, 100, c.m_fMin, c.m_fMax);
        m_pGraph->SetYLog(c.m_bLog);
        // With false as first argument DoZoomIn only answers whether the zoom is possible. It
        // leaves ranges and history alone, so the call with true still starts from the case's own
        // range.
        EXPECT_EQ(m_pGraph->DoZoomIn(false, true, true), c.m_bPossible) << c.m_pName;
        EXPECT_TRUE(m_pGraph->m_vZoomHistory.empty()) << c.m_pName;
        EXPECT_EQ(m_pGraph->DoZoomIn(true, true, true), c.m_bPossible) << c.m_pName;
        // The tolerance grows with the range, since powers of ten such as 10^0.75 are not exact,
        // while an end near 1e-12 still needs a fine comparison.
        EXPECT_NEAR(m_pGraph->m_fLeftMin, c.m_fNewMin, 1e-9 * c.m_fNewMax) << c.m_pName;
        EXPECT_NEAR(m_pGraph->m_fLeftMax, c.m_fNewMax, 1e-9 * c.m_fNewMax) << c.m_pName;
        EXPECT_EQ(m_pGraph->m_vZoomHistory.size(), c.m_bPossible ? 1u : 0u) << c.m_pName;
    }
}

TEST_F(GUIGraph2DAutoscaleTest, ZoomingOutRetracesTheHistoryThenDoubles)
{
    Data({1, 2}, {1, 2});
    SetRanges(0, 100, 0, 100);
    // The selection covers 10 to 30 along x and 20 to 60 along y. The first zoom goes to exactly
    // that and uses the selection up, so the second has none and halves the range to 15 to 25 and
    // 30 to 50.
    m_pGraph->SetSelectionRect(GRealRect(10, 20, 30, 60), false);
    ASSERT_TRUE(m_pGraph->DoZoomIn(true, true, true));
    ExpectRanges(10, 30, 20, 60);
    EXPECT_FALSE(m_pGraph->m_bHasSelection);
    ASSERT_TRUE(m_pGraph->DoZoomIn(true, true, true));
    ExpectRanges(15, 25, 30, 50);
    m_pGraph->DoZoomOut();
    ExpectRanges(10, 30, 20, 60);
    EXPECT_FALSE(m_pGraph->m_bHasSelection);
    m_pGraph->DoZoomOut();
    ExpectRanges(0, 100, 0, 100);
    // The history step brings back the selection along with the ranges it was made in.
    EXPECT_TRUE(m_pGraph->m_bHasSelection);
    EXPECT_EQ(m_pGraph->m_SelectionRect, GRealRect(10, 20, 30, 60));
    // The history is empty by now, so the range doubles about its centre: 50 plus and minus 100
    // gives -50 to 150. The restored selection plays no part.
    m_pGraph->DoZoomOut();
    ExpectRanges(-50, 150, -50, 150);
}

TEST_F(GUIGraph2DAutoscaleTest, AUnitsChangeMapsTheOldDisplayRangeOntoTheNew)
{
    Data({1, 2}, {1, 2});
    SColumnChangeUnits change;
    change.m_fFromMin = 0;
    change.m_fFromMax = 100;
    change.m_fToMin = 32;
    change.m_fToMax = 212;
    // With this off, values are mapped by the from and to ranges alone: 0 to 100 onto 32 to 212,
    // or 32 + 1.8 times the value. So 20 becomes 68 and 40 becomes 104.
    change.m_Conversion.m_bUseForAxisConversion = false;
    SetRanges(0, 10, 0, 100);
    m_pGraph->ChangeYMinMax(0, 100, &change, false);
    EXPECT_EQ(m_pGraph->m_fLeftMin, 32);
    EXPECT_EQ(m_pGraph->m_fLeftMax, 212);
    // The default range is converted too, so a later reset for lack of data lands in the new
    // units.
    EXPECT_EQ(m_pGraph->m_LeftAxis.m_fDefaultMin, 32);
    SetRanges(0, 10, 20, 40);
    m_pGraph->ChangeYMinMax(20, 40, &change, false);
    EXPECT_DOUBLE_EQ(m_pGraph->m_fLeftMin, 68);
    EXPECT_DOUBLE_EQ(m_pGraph->m_fLeftMax, 104);

    // An old range without width maps nothing: the ends stay.
    change.m_fFromMax = 0;
    // The mapping divides by the width of the old range, which is now 0, so the value comes back
    // unchanged.
    EXPECT_EQ(GUIGraph2D::ChangeValueFromOldAxisToNew(&change, 20), 20);
    SetRanges(0, 10, 20, 40);
    m_pGraph->ChangeYMinMax(20, 40, &change, false);
    EXPECT_EQ(m_pGraph->m_fLeftMin, 20);
    EXPECT_EQ(m_pGraph->m_fLeftMax, 40);
}

// A graph that records the axis messages it is sent.
class GUIGraph2DLinkTest : public GUIGraph2DAutoscaleTest
{
protected:
    // Links the two graphs' x axes both ways. Each needs the other's ID in its link list, which
    // decides whose changes it accepts, and a registration as listener, which gets the messages to
    // it.
    GUIGraphCartesian* Linked()
    {
        auto* pOther = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
        pOther->SetXBounds(GRealRect(0, 4, 6, 8));
        m_pGraph->AddXLinkIDs(static_cast<unsigned long>(pOther->GetID()));
        pOther->AddXLinkIDs(static_cast<unsigned long>(m_pGraph->GetID()));
        m_pGraph->RegisterListener(pOther->GetID());
        pOther->RegisterListener(m_pGraph->GetID());
        return pOther;
    }
};

TEST_F(GUIGraph2DLinkTest, LinkedGraphsFollowEachOtherAndTheEchoEnds)
{
    GUIGraphCartesian* pOther = Linked();
    // The other graph takes the value over and, being linked back, announces it in turn. The call
    // returns only if that echo dies out.
    m_pGraph->SetBaseMax(42, false);
    EXPECT_EQ(pOther->m_fBaseMax, 42);
    EXPECT_EQ(m_pGraph->m_fBaseMax, 42);
    // Y is not linked: a trace range stays.
    m_pGraph->SetTraceMax(77, true, false);
    EXPECT_NE(pOther->m_fLeftMax, 77);
    // A sender not listed is ignored.
    SRangeChange stranger{0, -5, 123456};
    // Axis end 0 is the base min, and 123456 is an ID missing from the link list. Calling the
    // handler directly tests the receiver's own check, without any registration.
    pOther->HandleRangeChange(&stranger);
    EXPECT_NE(pOther->m_fBaseMin, -5);
    SLogChange log{kAxisX, true, static_cast<unsigned long>(m_pGraph->GetID())};
    pOther->HandleLogChange(&log);
    EXPECT_TRUE(pOther->m_bXLog);
    SAutoscaleChange mode{kAxisX, kAutoscaleLargerOnly, static_cast<unsigned long>(m_pGraph->GetID())};
    pOther->HandleAutoscaleChange(&mode);
    EXPECT_EQ(pOther->m_nBaseAutoscale, kAutoscaleLargerOnly);
}

TEST_F(GUIGraph2DLinkTest, SetLinkedAxesObjectsAnnouncesEveryAxisInOrder)
{
    // Notes the kind of each axis message and which end or axis it names. The numbers 261 to 263
    // are labels that keep the three kinds apart in the expected list. The kind decides what pData
    // points to, so it is checked before each cast.
    struct Listener : TestPageObject
    {
        explicit Listener(GStdObject* pParent) : TestPageObject(pParent) {}
        int64_t Message(GMsg::EMessage eMessage, void* pData) override
        {
            if (eMessage == GMsg::kAxisRangeChanged)
                m_vSeen.push_back({261, static_cast<SRangeChange*>(pData)->m_nAxisEnd});
            else if (eMessage == GMsg::kAxisLogChanged)
                m_vSeen.push_back({262, static_cast<SLogChange*>(pData)->m_nAxis});
            else if (eMessage == GMsg::kAutoscaleModeChanged)
                m_vSeen.push_back({263, static_cast<SAutoscaleChange*>(pData)->m_nAxis});
            return 0;
        }
        std::vector<std::pair<int, int>> m_vSeen;
    };
    auto* pListener = new Listener(Page());
    Page()->InsertObject(pListener, 0, false);
    m_pGraph->RegisterListener(pListener->GetID());
    m_pGraph->SetLinkedAxesObjects();
    // For each axis come its two range ends, then its log setting, then its autoscale mode. The
    // ends are numbered on across the axes, 0 and 1, 2 and 3, 4 and 5, while the other two kinds
    // carry the axis number 0 to 2.
    EXPECT_EQ(pListener->m_vSeen, (std::vector<std::pair<int, int>>{{261, 0},
                                                                    {261, 1},
                                                                    {262, 0},
                                                                    {263, 0},
                                                                    {261, 2},
                                                                    {261, 3},
                                                                    {262, 1},
                                                                    {263, 1},
                                                                    {261, 4},
                                                                    {261, 5},
                                                                    {262, 2},
                                                                    {263, 2}}));
    // The listener was inserted into the page, so it is deleted through the page, and pListener
    // must not be used after this.
    GStdObject::DeleteObject(Page(), pListener->GetID());
}
