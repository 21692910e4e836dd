#include "Graphs/GPreviewGraphs.h"

#include "Data/SColumnMultiDlgOptions.h"
#include "Graphs/GraphTestSupport.h"
#include "Objects/GTemporaryObjects.h"

#include <algorithm>

namespace
{
bool Names(const std::vector<uint64_t>& vIDs, uint64_t nID)
{
    return std::find(vIDs.begin(), vIDs.end(), nID) != vIDs.end();
}
} // namespace

class GPreviewGraphsTest : public GraphFixture
{
protected:
    void TearDown() override
    {
        GPreviewGraphs::DestroyPreviewGraph();
        GraphFixture::TearDown();
    }
    GTemporaryObjects* Holder() const { return Brain()->GetTemporaryObjects(); }
    // A listener that counts what the fixture's graph broadcasts.
    TestPageObject* ListenToGraph()
    {
        TestPageObject* pListener = AddObject(GRealRect(7, 0, 8, 1));
        m_pGraph->RegisterListener(pListener->GetID());
        return pListener;
    }
};

TEST_F(GPreviewGraphsTest, AValuesPreviewPlotsEveryFurtherVectorAgainstTheFirst)
{
    for (std::size_t nVectors : {1u, 3u})
    {
        std::vector<std::vector<double>> vValues(nVectors, std::vector<double>{1, 2, 3});
        std::vector<SManualColumnMultiDlgOptions> vOptions(nVectors,
                                                           GColumn::GetDefaultManualColumnMultiDlgOptions());
        Page()->m_bDrawPrediction = true;
        auto view = std::make_shared<GXView>(SXSystemRect{0, 0, 100, 80});
        GUIGraph2D* pPreview = GPreviewGraphs::CreatePreviewGraph(vValues, vOptions, GRealRect(0, 0, 3, 2),
                                                                  view, nullptr, kAutoscaleToData);
        ASSERT_NE(pPreview, nullptr);
        EXPECT_FALSE(Page()->m_bDrawPrediction);
        EXPECT_EQ(pPreview->GetParent(), Holder());
        EXPECT_NE(pPreview->GetBaseColumnID(), 0u);
        EXPECT_EQ(pPreview->GetTraceIDs(false).size(), nVectors - 1);
        for (const SStdIDPair& pair : pPreview->GetTraceIDPairs())
            EXPECT_EQ(pair.m_nOldID, pPreview->GetBaseColumnID());
        EXPECT_EQ(pPreview->m_pHostView.lock(), view);
        EXPECT_TRUE(pPreview->m_sTitle.empty());
        EXPECT_FALSE(pPreview->m_bSelected);
        EXPECT_EQ(pPreview->m_nBroadcastEnabled, 1);
        GPreviewGraphs::DestroyPreviewGraph();
        // Held weakly: the view outlives nothing.
        EXPECT_EQ(view.use_count(), 1);
    }
}

TEST_F(GPreviewGraphsTest, ACopyPreviewShowsAllTracesOrTheOneAskedForWithoutTouchingTheOriginal)
{
    GColumn* pY1 = ShowTrace({0, 1, 2}, {1, 2, 3});
    GColumn* pY2 = ShowTrace({0, 1, 2}, {3, 2, 1});
    m_pGraph->m_bShowExamine = m_pGraph->m_bShowTangent = m_pGraph->m_bShowMousePosition = true;
    TestPageObject* pListener = ListenToGraph();
    const std::size_t nHeard = pListener->m_vReceived.size();
    const auto nGraphID = static_cast<unsigned long>(m_pGraph->GetID());

    GUIGraph2D* pAll =
        GPreviewGraphs::CreatePreviewGraph(nGraphID, 0, false, GRealRect(0, 0, 3, 2), {}, nullptr);
    ASSERT_NE(pAll, nullptr);
    EXPECT_EQ(pAll->m_eStdType, m_pGraph->m_eStdType);
    EXPECT_EQ(pAll->GetTraceIDs(false).size(), 2u);
    EXPECT_DOUBLE_EQ(pAll->m_fLeftMax, m_pGraph->m_fLeftMax);
    EXPECT_FALSE(pAll->m_bShowExamine || pAll->m_bShowTangent || pAll->m_bShowMousePosition);

    GUIGraph2D* pOne = GPreviewGraphs::CreatePreviewGraph(nGraphID, static_cast<unsigned long>(pY2->GetID()),
                                                          true, GRealRect(0, 0, 3, 2), {}, nullptr);
    ASSERT_NE(pOne, nullptr);
    EXPECT_EQ(pOne->GetTraceIDs(false), std::vector<uint64_t>{pY2->GetID()});
    EXPECT_TRUE(pOne->IsRightYAxisTraceID(static_cast<unsigned long>(pY2->GetID())));

    // The original is as it was and broadcast nothing.
    EXPECT_EQ(pListener->m_vReceived.size(), nHeard);
    EXPECT_EQ(m_pGraph->GetTraceIDs(false).size(), 2u);
    EXPECT_TRUE(m_pGraph->m_bShowExamine);
    EXPECT_FALSE(m_pGraph->IsRightYAxisTraceID(static_cast<unsigned long>(pY2->GetID())));
    EXPECT_TRUE(Names(pY1->GetBroadcastingToVector(), pAll->GetID()));

    // An ID that names no graph gives no preview.
    EXPECT_EQ(GPreviewGraphs::CreatePreviewGraph(static_cast<unsigned long>(pY1->GetID()), 0, false,
                                                 GRealRect(0, 0, 3, 2), {}, nullptr),
              nullptr);
}

TEST_F(GPreviewGraphsTest, DestroyingTwiceLeavesNoListenerNamingAPreview)
{
    GColumn* pY = ShowTrace({0, 1, 2}, {1, 2, 3});
    GUIGraph2D* pCopy = GPreviewGraphs::CreatePreviewGraph(static_cast<unsigned long>(m_pGraph->GetID()), 0,
                                                           false, GRealRect(0, 0, 3, 2), {}, nullptr);
    GUIGraph2D* pValues = GPreviewGraphs::CreatePreviewGraph(
        {{1, 2}, {3, 4}}, {GColumn::GetDefaultManualColumnMultiDlgOptions()}, GRealRect(0, 0, 3, 2), {},
        nullptr, kAutoscaleToData);
    ASSERT_NE(pCopy, nullptr);
    ASSERT_NE(pValues, nullptr);
    const uint64_t nCopyID = pCopy->GetID();
    const std::vector<uint64_t> vTemporary = Holder()->GetDeepChildIDVector();
    GPreviewGraphs::DestroyPreviewGraph();
    GPreviewGraphs::DestroyPreviewGraph();
    EXPECT_EQ(Holder()->GetNumChildren(), 0u);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nCopyID), nullptr);
    for (const GStdObject* pObject :
         {static_cast<const GStdObject*>(pY), static_cast<const GStdObject*>(m_pX),
          static_cast<const GStdObject*>(m_pGraph)})
    {
        for (const uint64_t nID : vTemporary)
            EXPECT_FALSE(Names(pObject->GetBroadcastingToVector(), nID));
    }
}
