/*
 * Checks which rows a graph's legend builds, what symbol each row carries and where a new legend
 * is placed. The fixture turns the legend on with a message to the graph and then looks the helper
 * up by its type among the graph's broadcast targets. The tests read the rows after RebuildContent
 * and the position after ResizeElementAreas.
 */
#include "GraphHelpers/GUIHelperLegend.h"

#include "Base/QBXResourceStrings.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

class LegendHelperTest : public GraphFixture
{
protected:
    // Null when the graph has no legend helper or the object found is of another type, so both
    // tests assert the result before using it.
    GUIHelperLegend* Legend()
    {
        m_pGraph->Message(GMsg::kLegendOn, nullptr);
        return dynamic_cast<GUIHelperLegend*>(
            GStdObject::GetStdObjectPtr(m_pGraph->GetFirstBroadcastIDOfType(kStdObjectTypePageHelperLegend)));
    }
};

TEST_F(LegendHelperTest, VisibleColumnsThenModelsGetARowEachWithTheirSymbol)
{
    GColumn* pA = ShowTrace({0, 1, 2}, {1, 2, 3});
    GColumn* pHidden = ShowTrace({0, 1, 2}, {3, 2, 1});
    GColumn* pB = ShowTrace({0, 1, 2}, {2, 2, 2});
    GColumn* pEmpty = ShowTrace({0, 1, 2}, {});
    pHidden->SetVisible(false);
    pA->m_ePPStyle = EPointProtectorStyle(3);
    pA->m_ePPSize = kPPSizeMedium;
    auto* pFit = AddHelper<GUIHelperDataCurveFit>(kStdObjectTypePageHelperDataCurveFit, pA, 0, 2);
    pFit->InitializeLinearFit();
    GUIHelperLegend* pLegend = Legend();
    ASSERT_NE(pLegend, nullptr);
    pLegend->RebuildContent(false);
    const std::vector<cppstring>& vRows = pLegend->m_vDisplayStrings;
    // Four traces and one fit give three rows: the hidden trace and the one given an empty list
    // drop out, and the fit's model comes after the columns.
    ASSERT_EQ(vRows.size(), 3u);
    EXPECT_EQ(vRows[0], Text(L"IDSX_SPACE") + pA->GetFullNameWithSpaces());
    EXPECT_EQ(vRows[1], Text(L"IDSX_SPACE") + pB->GetFullNameWithSpaces());
    EXPECT_EQ(vRows[2], L" " + pFit->GetModel()->GetFunctionString(true, true));
    ASSERT_EQ(pLegend->m_vLegendLines.size(), 3u);
    EXPECT_EQ(pLegend->m_vLegendLines[0].m_Color, pA->m_Color);
    EXPECT_EQ(pLegend->m_vLegendLines[0].m_eMarkerStyle, EPointProtectorStyle(3));
    EXPECT_EQ(pLegend->m_vLegendLines[0].m_fMarkerSize, GColumn::GetPointProtectorLogicalSize(kPPSizeMedium));
    EXPECT_EQ(pLegend->m_vLegendLines[2].m_eMarkerStyle, EPointProtectorStyle(0));
    EXPECT_EQ(pLegend->m_vLegendLines[2].m_Color, pFit->GetModel()->m_Color);
    (void)pEmpty;
}

TEST_F(LegendHelperTest, ANewLegendSitsAtTheGraphsTopRightAndDeletingItTurnsTheSwitchOff)
{
    ShowTrace({0, 1, 2}, {1, 2, 3});
    GUIHelperLegend* pLegend = Legend();
    ASSERT_NE(pLegend, nullptr);
    EXPECT_TRUE(pLegend->m_bPlacementPending);
    pLegend->ResizeElementAreas(Context());
    const GRealRect r = pLegend->GetXBounds();
    EXPECT_NEAR(r.right, 6 - 0.25, 1e-9);
    EXPECT_NEAR(r.top, 0.25, 1e-9);
    EXPECT_FALSE(pLegend->m_bPlacementPending);
    pLegend->XDrawContent(Context());
    // Only the notification is sent and the object stays alive, so the graph's switch has to go
    // off on the message itself.
    pLegend->Message(GMsg::kAboutToBeDeleted, nullptr);
    EXPECT_FALSE(m_pGraph->m_bShowLegend);
}
} // namespace
