/*
 * Builds preview graphs, either from plain vectors of values or as copies of a graph on the page,
 * and checks that they show the right data and leave the rest of the document alone. Previews live
 * under the document's temporary objects until they are destroyed together. The main risk is in
 * the links they share with real objects: listener lists, the host view and, for binned graphs,
 * the data source. The tests therefore record the state of the originals, work on the preview and
 * compare afterwards.
 */
#include "Graphs/GPreviewGraphs.h"

#include "Base/QBXResourceStrings.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "Graphs/GUIGraphFFT.h"
#include "Graphs/GUIGraphWithBins.h"
#include "Graphs/GraphTestSupport.h"
#include "Objects/GMessenger.h"
#include "Objects/GTemporaryObjects.h"

#include <algorithm>
#include <cmath>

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
        // Goes before the base teardown, so that no preview is still listening to columns or
        // graphs when the fixture clears them away. A test that has already destroyed its previews
        // is fine, since a second call does nothing.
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
    // One vector is the edge case: it becomes the base column and leaves no trace. Three vectors
    // give a base and two traces.
    for (std::size_t nVectors : {1u, 3u})
    {
        std::vector<std::vector<double>> vValues(nVectors, std::vector<double>{1, 2, 3});
        std::vector<SManualColumnMultiDlgOptions> vOptions(nVectors,
                                                           GColumn::GetDefaultManualColumnMultiDlgOptions());
        // Set beforehand so that the check after creation proves that making a preview switches it
        // off.
        Page()->m_bDrawPrediction = true;
        auto view = std::make_shared<GXView>(SXSystemRect{0, 0, 100, 80});
        GUIGraph2D* pPreview = GPreviewGraphs::CreatePreviewGraph(vValues, vOptions, GRealRect(0, 0, 3, 2),
                                                                  view, nullptr, kAutoscaleToData);
        ASSERT_NE(pPreview, nullptr);
        EXPECT_FALSE(Page()->m_bDrawPrediction);
        EXPECT_EQ(pPreview->GetParent(), Holder());
        EXPECT_NE(pPreview->GetBaseColumnID(), 0u);
        EXPECT_EQ(pPreview->GetTraceIDs(false).size(), nVectors - 1);
        // Each trace is paired with the base column made from the first vector, not with a column
        // of the page.
        for (const SStdIDPair& pair : pPreview->GetTraceIDPairs())
            EXPECT_EQ(pair.m_nOldID, pPreview->GetBaseColumnID());
        EXPECT_EQ(pPreview->m_pHostView.lock(), view);
        EXPECT_TRUE(pPreview->m_sTitle.empty());
        EXPECT_FALSE(pPreview->m_bSelected);
        EXPECT_EQ(pPreview->m_nBroadcastEnabled, 1);
        // Destroyed inside the loop, so the next pass starts with an empty holder and the view's
        // use count can be checked right away.
        GPreviewGraphs::DestroyPreviewGraph();
        // Held weakly: the view outlives nothing.
        EXPECT_EQ(view.use_count(), 1);
    }
}

TEST_F(GPreviewGraphsTest, ACopyPreviewShowsAllTracesOrTheOneAskedForWithoutTouchingTheOriginal)
{
    GColumn* pY1 = ShowTrace({0, 1, 2}, {1, 2, 3});
    GColumn* pY2 = ShowTrace({0, 1, 2}, {3, 2, 1});
    // Turned on in the original, so that finding them off in the copy means they were cleared and
    // not merely never set.
    m_pGraph->m_bShowExamine = m_pGraph->m_bShowTangent = m_pGraph->m_bShowMousePosition = true;
    TestPageObject* pListener = ListenToGraph();
    // The baseline is taken after the traces are in place, so only what the previews cause is
    // measured.
    const std::size_t nHeard = pListener->m_vReceived.size();
    const auto nGraphID = static_cast<unsigned long>(m_pGraph->GetID());

    // A trace ID of 0 asks for all traces.
    GUIGraph2D* pAll =
        GPreviewGraphs::CreatePreviewGraph(nGraphID, 0, false, GRealRect(0, 0, 3, 2), {}, nullptr);
    ASSERT_NE(pAll, nullptr);
    EXPECT_EQ(pAll->m_eStdType, m_pGraph->m_eStdType);
    EXPECT_EQ(pAll->GetTraceIDs(false).size(), 2u);
    EXPECT_DOUBLE_EQ(pAll->m_fLeftMax, m_pGraph->m_fLeftMax);
    EXPECT_FALSE(pAll->m_bShowExamine || pAll->m_bShowTangent || pAll->m_bShowMousePosition);

    // Names a single trace and puts it on the right axis. That choice must stay in the copy; the
    // original's axis is checked below. The first preview is still used afterwards, so making a
    // second one does not replace it.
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
    // The copy plots the page's own column and so listens to it, which is the link that
    // destruction has to undo.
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
    // Two vectors with a single entry of options: the list of options may be shorter than the list
    // of values.
    GUIGraph2D* pValues = GPreviewGraphs::CreatePreviewGraph(
        {{1, 2}, {3, 4}}, {GColumn::GetDefaultManualColumnMultiDlgOptions()}, GRealRect(0, 0, 3, 2), {},
        nullptr, kAutoscaleToData);
    ASSERT_NE(pCopy, nullptr);
    ASSERT_NE(pValues, nullptr);
    const uint64_t nCopyID = pCopy->GetID();
    // Collected while the previews exist, and in depth, so that the columns made for the values
    // preview are covered as well. Afterwards only the IDs may be used, as the pointers name
    // deleted objects.
    const std::vector<uint64_t> vTemporary = Holder()->GetDeepChildIDVector();
    GPreviewGraphs::DestroyPreviewGraph();
    GPreviewGraphs::DestroyPreviewGraph();
    EXPECT_EQ(Holder()->GetNumChildren(), 0u);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nCopyID), nullptr);
    for (const GStdObject* pObject :
         {static_cast<const GStdObject*>(pY), static_cast<const GStdObject*>(m_pX),
          static_cast<const GStdObject*>(m_pGraph)})
    {
        // An ID left in one of these lists would send later broadcasts to an object that is gone.
        for (const uint64_t nID : vTemporary)
            EXPECT_FALSE(Names(pObject->GetBroadcastingToVector(), nID));
    }
}

// The preview of a histogram or FFT uses the original's source instead of its own. If it changed
// the inputs or asked for new data, the graph on the page would change with it, so each such call
// is tried on the preview and must have no effect on the source.
TEST_F(GPreviewGraphsTest, APreviewOfABinnedGraphNeverRebindsOrAsksTheSourceItShares)
{
    GDataSet* pRun = AddSet(L"Signals");
    std::vector<double> vTime;
    std::vector<double> vFirst;
    std::vector<double> vSecond;
    for (int i = 0; i < 64; ++i)
    {
        vTime.push_back(i * 0.01);
        vFirst.push_back(std::sin(0.3 * i));
        vSecond.push_back(std::cos(0.7 * i));
    }
    GColumn* pTime = AddColumn(pRun, QBXResourceStrings::StringValueForKey(L"IDSX_TIME"), vTime);
    pTime->SetUnits(L"s");
    GColumn* pFirst = AddColumn(pRun, L"S0", vFirst);
    GColumn* pSecond = AddColumn(pRun, L"S1", vSecond);
    const cppstring sBase = pTime->GetNameWithUnits();
    // The original is bound to S0, and the preview is offered S1 throughout, so a rebinding would
    // show in the input IDs.
    const std::vector<uint64_t> vSecondOnly{pSecond->GetID()};
    TestPageObject* pRecorder = AddObject(GRealRect(7, 5, 8, 6));
    auto* pDialog = reinterpret_cast<GXPlatformDlg*>(pRecorder);
    for (EStdObjectType eType : {kStdObjectTypePageGraphHistogram, kStdObjectTypePageGraphFFT})
    {
        SCOPED_TRACE(eType);
        auto* pOriginal = Create<GUIGraphWithBins>(eType);
        auto* pFFT = dynamic_cast<GUIGraphFFT*>(pOriginal);
        // The two types are bound in different ways: the FFT takes its base by name together with
        // the inputs, while the histogram first sets up its source and then adds the column.
        if (pFFT != nullptr)
            pFFT->ChangeColumnInputs(sBase, {pFirst->GetID()});
        else
        {
            pOriginal->InitGraphDataSource();
            const std::vector<uint64_t> vFirstOnly{pFirst->GetID()};
            pOriginal->AddDataObjects(&vFirstOnly);
        }
        // Lets the source produce its output before the state is recorded, and empties the queue.
        // A request for data left over from this setup would otherwise be mistaken below for one
        // made by the preview.
        GMessenger::DeliverAllPendingMessages();
        const uint64_t nSource = pOriginal->m_nSourceID;
        const std::vector<uint64_t> vInputs = pOriginal->GetInputIDs();
        const uint64_t nOutputs = pOriginal->GetDataSetID();
        ASSERT_NE(nSource, 0u);
        ASSERT_FALSE(vInputs.empty());
        ASSERT_NE(nOutputs, 0u);

        auto* pPreview = dynamic_cast<GUIGraphWithBins*>(GPreviewGraphs::CreatePreviewGraph(
            static_cast<unsigned long>(pOriginal->GetID()), 0, false, GRealRect(0, 0, 3, 2), {}, pDialog));
        ASSERT_NE(pPreview, nullptr);
        // The rest of the test means something only if the source really is shared, so it stops
        // here if not.
        ASSERT_TRUE(pPreview->IsSharingSource());
        EXPECT_EQ(pPreview->m_nSourceID, nSource);
        pPreview->InitGraphDataSource();
        if (auto* pPreviewFFT = dynamic_cast<GUIGraphFFT*>(pPreview))
        {
            pPreviewFFT->ChangeColumnInputs(sBase, vSecondOnly);
            pPreviewFFT->SetSGUIGraphFFTOptions(pPreviewFFT->GetSGUIGraphFFTOptions(), true);
        }
        else
            pPreview->SetNewInputIDs(vSecondOnly);
        pPreview->AddDataObjects(&vSecondOnly);
        // The column still exists; only the preview is told that it was destroyed. Dropping that
        // input from the shared source would take it from the original too.
        uint64_t nGone = pFirst->GetID();
        pPreview->Message(GMsg::kObjectDestroyed, &nGone);
        pPreview->DoChangeBinSizeOrDivide(2.0, 0.0);
        // Nothing asks the source to recompute, and it keeps its inputs and outputs.
        EXPECT_FALSE(GMessenger::IsMessageInPostedQueue(GMsg::kGenerateData));
        EXPECT_EQ(pPreview->m_nSourceID, nSource);
        EXPECT_EQ(pOriginal->m_nSourceID, nSource);
        EXPECT_EQ(pOriginal->GetInputIDs(), vInputs);
        EXPECT_EQ(pOriginal->GetDataSetID(), nOutputs);
        EXPECT_NE(GStdObject::GetStdObjectPtr(nOutputs), nullptr);
        // Nor is a recomputation dispatched to it.
        pPreview->m_nSourceID = pRecorder->GetID();
        // With the source ID now naming the recorder, a message sent directly to the source would
        // land in its list. This catches what the check of the posted queue cannot see. The list
        // is cleared first, so that only the two calls below count.
        pRecorder->m_vReceived.clear();
        pPreview->DoChangeBinSizeOrDivide(3.0, 0.5);
        pPreview->AddDataObjects(&vSecondOnly);
        EXPECT_TRUE(pRecorder->m_vReceived.empty());
        GPreviewGraphs::DestroyPreviewGraph();
        GStdObject::DeleteObject(Page(), pOriginal->GetID());
        // Delivers what the deletion posted, so that the next graph type starts with an empty
        // queue.
        GMessenger::DeliverAllPendingMessages();
    }
}
