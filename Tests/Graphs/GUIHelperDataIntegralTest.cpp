#include "GraphHelpers/GUIHelperDataIntegral.h"
#include "Graphs/GraphTestSupport.h"
#include "Objects/GDocument.h"
#include "Platform/Graphics/GXDrawingTarget.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class GUIHelperDataIntegralTest : public GraphFixture
{
protected:
    // An integral of the trace over the range, made as the document makes it.
    GUIHelperDataIntegral* AddIntegral(GColumn* pTrace, double fStart, double fEnd)
    {
        auto* pHelper = dynamic_cast<GUIHelperDataIntegral*>(
            GDocument::FactoryCreate(kStdObjectTypePageHelperDataIntegral, Page()));
        EXPECT_NE(pHelper, nullptr);
        if (pHelper == nullptr)
            return nullptr;
        Page()->InsertObject(pHelper, 0, false);
        m_pGraph->AddSubordinateObject(pHelper);
        pHelper->SetInitialRange(fStart, fEnd, pTrace->GetID());
        return pHelper;
    }
    // The filled polygons drawn for integrals.
    std::vector<SXRecordedPrimitive> Areas()
    {
        m_pGraph->ResizeElementAreas(Context());
        m_pTarget->GetRecorder()->Clear();
        m_pGraph->XDrawIntegrals(Context());
        std::vector<SXRecordedPrimitive> vAreas;
        for (const SXRecordedPrimitive& p : m_pTarget->GetRecorder()->GetPrimitives())
        {
            if (p.m_eKind == EXRecordedKind::kPolygon)
                vAreas.push_back(p);
        }
        return vAreas;
    }
};

struct SIntegralCase
{
    const char* m_pName;
    std::vector<double> m_vX;
    std::vector<double> m_vY;
    double m_fStart;
    double m_fEnd;
    bool m_bEntireRange;
    double m_fArea;
    std::vector<SRealPoint> m_vOutline;
};

class GUIHelperDataIntegralAreaTest : public GUIHelperDataIntegralTest,
                                      public testing::WithParamInterface<SIntegralCase>
{
};

TEST_P(GUIHelperDataIntegralAreaTest, TrapezoidsAndTheOutlineClosedAlongZero)
{
    const SIntegralCase& c = GetParam();
    GUIHelperDataIntegral* pHelper = AddIntegral(ShowTrace(c.m_vX, c.m_vY), c.m_fStart, c.m_fEnd);
    ASSERT_NE(pHelper, nullptr);
    pHelper->m_bUseEntireRange = c.m_bEntireRange;
    EXPECT_DOUBLE_EQ(pHelper->CalculateIntegral(), c.m_fArea);
    EXPECT_EQ(pHelper->m_vAreaOutline, c.m_vOutline);
}

INSTANTIATE_TEST_SUITE_P(Cases, GUIHelperDataIntegralAreaTest,
                         testing::Values(
                             // The data world repeats a point that lies on an end of the range.
                             SIntegralCase{"threePoints",
                                           {0, 1, 2},
                                           {0, 2, 2},
                                           0,
                                           2,
                                           false,
                                           3,
                                           {{0, 0}, {0, 0}, {0, 0}, {1, 2}, {2, 2}, {2, 2}, {2, 0}}},
                             SIntegralCase{"endsInterpolated",
                                           {0, 1, 2, 3},
                                           {0, 2, 2, 0},
                                           0.5,
                                           2.5,
                                           false,
                                           3.5,
                                           {{0.5, 0}, {0.5, 1}, {1, 2}, {2, 2}, {2.5, 1}, {2.5, 0}}},
                             SIntegralCase{"rangeEndsEitherWay",
                                           {0, 1, 2, 3},
                                           {0, 2, 2, 0},
                                           2.5,
                                           0.5,
                                           false,
                                           3.5,
                                           {{0.5, 0}, {0.5, 1}, {1, 2}, {2, 2}, {2.5, 1}, {2.5, 0}}},
                             SIntegralCase{"entireRange",
                                           {0, 1, 2, 3},
                                           {0, 2, 2, 0},
                                           1.2,
                                           1.4,
                                           true,
                                           4,
                                           {{0, 0}, {0, 0}, {1, 2}, {2, 2}, {3, 0}, {3, 0}}},
                             // x rising and falling gets no end points.
                             SIntegralCase{"onePointInRange", {0, 5, 2}, {1, 1, 1}, 4, 6, false, 0, {}},
                             SIntegralCase{"equalX",
                                           {0, 1, 1, 2},
                                           {0, 2, 4, 4},
                                           0,
                                           2,
                                           false,
                                           5,
                                           {{0, 0}, {0, 0}, {0, 0}, {1, 2}, {1, 4}, {2, 4}, {2, 4}, {2, 0}}}),
                         [](const testing::TestParamInfo<SIntegralCase>& info)
                         { return info.param.m_pName; });

TEST_F(GUIHelperDataIntegralTest, TheGraphShadesTheAreaSoftlyInTheTraceOrHighlightColour)
{
    GColumn* pY = ShowTrace({1, 2, 3, 4}, {2, 4, 4, 2});
    pY->m_Color = GXColor::GetStandardColor(kColorBlue);
    GUIHelperDataIntegral* pHelper = AddIntegral(pY, 1, 4);
    ASSERT_NE(pHelper, nullptr);
    pHelper->m_Color = GXColor::GetStandardColor(kColorRed);
    // Nothing to shade before the area is worked out; recalculating after reading works it out.
    EXPECT_TRUE(Areas().empty());
    pHelper->Message(GMsg::kRecalculate, nullptr);
    ASSERT_EQ(pHelper->m_vAreaOutline.size(), 8u);

    std::vector<SXRecordedPrimitive> vAreas = Areas();
    ASSERT_EQ(vAreas.size(), 1u);
    EXPECT_EQ(vAreas[0].m_FillColor, pY->m_Color);
    EXPECT_EQ(vAreas[0].m_FillColor.alpha, 0xFFFF * 25 / 100);
    ASSERT_EQ(vAreas[0].m_vPoints.size(), 8u);
    const SRealPoint base = m_pGraph->XConvertDataToLogicalPoint(SRealPoint{1, 0}, false);
    EXPECT_NEAR(vAreas[0].m_vPoints[0].x, base.x * 72, 1.0);
    EXPECT_NEAR(vAreas[0].m_vPoints[0].y, base.y * 72, 1.0);

    pHelper->m_bHighlighted = true;
    vAreas = Areas();
    ASSERT_EQ(vAreas.size(), 1u);
    EXPECT_EQ(vAreas[0].m_FillColor, pHelper->m_Color);

    // Shaded whether or not the box shows, never for a hidden trace.
    pHelper->SetVisible(false);
    EXPECT_EQ(Areas().size(), 1u);
    pY->SetVisible(false);
    EXPECT_TRUE(Areas().empty());
}

TEST_F(GUIHelperDataIntegralTest, OnALogAxisTheAreaStopsAtTheAxisMinimum)
{
    GColumn* pY = ShowTrace({1, 2, 3}, {1, 5, 1});
    SetRanges(0, 10, 0.1, 10);
    m_pGraph->SetYLog(true);
    GUIHelperDataIntegral* pHelper = AddIntegral(pY, 1, 3);
    ASSERT_NE(pHelper, nullptr);
    pHelper->UpdateCalculation();
    const std::vector<SXRecordedPrimitive> vAreas = Areas();
    ASSERT_EQ(vAreas.size(), 1u);
    ASSERT_EQ(vAreas[0].m_vPoints.size(), 7u);
    const SRealPoint bottom = m_pGraph->XConvertDataToLogicalPoint(SRealPoint{1, 0.1}, false);
    EXPECT_NEAR(vAreas[0].m_vPoints.front().y, bottom.y * 72, 1.0);
    EXPECT_NEAR(vAreas[0].m_vPoints.back().y, bottom.y * 72, 1.0);
    EXPECT_TRUE(m_pTarget->IsValid());
}
} // namespace
