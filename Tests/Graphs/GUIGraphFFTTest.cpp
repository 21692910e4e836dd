/*
 * Exercises FFT graphs on small runs that hold one time column and some sine signals. Columns
 * reach a graph through its options, through ChangeColumnInputs or through messages, and the tests
 * read them back as a flat list of IDs in which base and data column alternate. Most expectations
 * are therefore about which pairs stand in that list and in what order. Requests for new data wait
 * in the shared GMessenger queue, which the fixture empties after each test.
 */
#include "Graphs/GUIGraphFFT.h"
#include "Base/QBXResourceStrings.h"
#include "Base/SStdIDPair.h"
#include "Data/GBulkSource.h"
#include "Graphs/GraphTestSupport.h"
#include "Objects/GMessenger.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// FFT graphs over runs of a time column and signals.
class GUIGraphFFTTest : public GraphFixture
{
protected:
    void TearDown() override
    {
        // The queue is reached through static calls and outlives the fixture, so requests left by
        // this test are dropped before its objects go.
        GMessenger::ClearPendingMessages();
        GraphFixture::TearDown();
    }
    GUIGraphFFT* FFT() { return Create<GUIGraphFFT>(kStdObjectTypePageGraphFFT); }
    // A run of 64 rows: "Time" in seconds and the signals.
    GDataSet* Run(const cppstring& sName, int nSignals)
    {
        GDataSet* pSet = AddSet(sName);
        std::vector<double> vTime;
        for (int i = 0; i < 64; ++i)
            vTime.push_back(i * 0.01);
        // Added first, so the base column has index 0 in Columns() and the signals start at 1.
        // Times run from 0 to 0.63, which keeps the region from 0.1 to 0.3 used below inside the
        // run.
        AddColumn(pSet, Text(L"IDSX_TIME"), vTime)->SetUnits(L"s");
        for (int n = 0; n < nSignals; ++n)
        {
            std::vector<double> vY;
            for (int i = 0; i < 64; ++i)
                vY.push_back(std::sin(0.3 * (n + 1) * i));
            AddColumn(pSet, L"S" + std::to_wstring(n), vY);
        }
        return pSet;
    }
    static std::vector<uint64_t> Columns(GDataSet* pSet) { return pSet->GetColumnIDs(true); }
};

TEST_F(GUIGraphFFTTest, DefaultsAndNames)
{
    GUIGraphFFT* pGraph = FFT();
    EXPECT_EQ(pGraph->m_sTitle, Text(L"IDSX_FFT"));
    EXPECT_TRUE(pGraph->m_bBarGraph);
    EXPECT_FALSE(pGraph->m_bConnectLines);
    EXPECT_TRUE(pGraph->m_bHighPassFilter && pGraph->m_bWindow);
    EXPECT_FALSE(pGraph->m_bShowExamine);
    // Without a time column the default base name is empty; with one, its name.
    EXPECT_TRUE(GUIGraphFFT::GetDefaultSGUIGraphFFTOptions().m_sBaseColumnName.empty());
    GDataSet* pSet = Run(Text(L"IDSX_FFT"), 1);
    EXPECT_EQ(GUIGraphFFT::GetDefaultSGUIGraphFFTOptions().m_sBaseColumnName, Text(L"IDSX_TIME"));
    // The first graph and the run both bear the plain title, yet the next graph gets 2 and not 3:
    // the number depends on which names are taken, not on how many objects bear them.
    EXPECT_EQ(FFT()->m_sTitle, Text(L"IDSX_FFT") + Text(L"IDSX_SPACE") + L"2");
    EXPECT_NE(pSet, nullptr);
    // Titles: the labels, else the texts of the keys.
    EXPECT_EQ(pGraph->GetXAxisDisplayStrings(Context(), 3, nullptr).at(0).m_sText,
              Text(L"IDSX_FREQUENCY") + Text(L"IDSX_FREQUENCY_UNITS"));
    EXPECT_EQ(pGraph->GetYAxisDisplayStrings(Context(), 3, nullptr).at(0).m_sText,
              Text(L"IDSX_FFT_AXIS_NAME"));
    pGraph->m_sLeftLabel = L"Power";
    EXPECT_EQ(pGraph->GetYAxisDisplayStrings(Context(), 3, nullptr).at(0).m_sText, L"Power");
}

TEST_F(GUIGraphFFTTest, EveryApplyPostsARecomputeAndAutoscales)
{
    GUIGraphFFT* pGraph = FFT();
    pGraph->m_nSourceID = 777;
    // Drops anything posted so far, so that the check below can only be met by a request from
    // applying the options.
    GMessenger::ClearPendingMessages();
    const uint64_t nAutoscales = pGraph->m_nAutoscaleCount;
    SGUIGraphFFTOptions same = pGraph->GetSGUIGraphFFTOptions();
    pGraph->SetSGUIGraphFFTOptions(same, false);
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kGenerateData));
    EXPECT_EQ(pGraph->m_nAutoscaleCount, nAutoscales + 1);
    // A window choice and a region go to the graph for the source to read.
    same.m_bWindow = false;
    same.m_bSelectedRegion = true;
    same.m_fRegionStart = 0.1;
    same.m_fRegionEnd = 0.3;
    pGraph->SetSGUIGraphFFTOptions(same, false);
    EXPECT_FALSE(pGraph->m_bWindow);
    EXPECT_TRUE(pGraph->m_bSelectedRegion);
    EXPECT_EQ(pGraph->m_fSelectedRegionTo, 0.3);
}

TEST_F(GUIGraphFFTTest, ChosenColumnsPairWithTheBaseOfTheirOwnRun)
{
    GDataSet* pFirst = Run(L"Run 1", 2);
    GDataSet* pSecond = Run(L"Run 2", 1);
    GUIGraphFFT* pGraph = FFT();
    const std::vector<uint64_t> v1 = Columns(pFirst);
    const std::vector<uint64_t> v2 = Columns(pSecond);
    SGUIGraphFFTOptions options = pGraph->GetSGUIGraphFFTOptions();
    options.m_sBaseColumnName = Text(L"IDSX_TIME") + L" (s)";
    // The base is found by name within the run of each chosen column. S0 of the first run becomes
    // v1[0], v1[1] and S0 of the second v2[0], v2[1]; v1[0] is the base itself and is skipped, so
    // three chosen IDs give two pairs.
    options.m_inputIDs = {v1[1], v2[1], v1[0]};
    pGraph->SetSGUIGraphFFTOptions(options, false);
    // The base column itself is no data column.
    EXPECT_EQ(pGraph->GetInputIDs(), (std::vector<uint64_t>{v1[0], v1[1], v2[0], v2[1]}));
    EXPECT_EQ(pGraph->GetNonBaseInputIDs(), (std::vector<uint64_t>{v1[1], v2[1]}));
    EXPECT_EQ(pGraph->GetTraceIDPairs().size(), 2u);
    // Bins centred on the computed frequencies.
    EXPECT_GT(pGraph->GetBinSize(), 0.0);
    // The first bin starts at the divide. A value 0.4 of a bin further on still lies in it, so the
    // centre found is half a bin from the divide.
    EXPECT_DOUBLE_EQ(pGraph->FindBinCenter(pGraph->GetBinDivide() + pGraph->GetBinSize() * 0.4),
                     pGraph->GetBinDivide() + pGraph->GetBinSize() / 2);

    // Deleting the first pair's base column forgets the base name; the other run keeps its transform.
    GStdObject::DeleteObject(Brain()->m_pDataWorld, v1[0]);
    EXPECT_TRUE(pGraph->m_sBaseColumnName.empty());
    // The data column v1[1] leaves the list together with its deleted base. Removing one ID alone
    // would leave an odd list and shift every later pair.
    EXPECT_EQ(pGraph->GetInputIDs(), (std::vector<uint64_t>{v2[0], v2[1]}));
}

TEST_F(GUIGraphFFTTest, DefaultColumnsWithAndWithoutASelectionOnACartesianGraph)
{
    GDataSet* pRun = Run(L"Run 1", 2);
    const std::vector<uint64_t> vColumns = Columns(pRun);
    GUIGraphFFT* pPlain = FFT();
    pPlain->Message(GMsg::kSetUpNewObject, nullptr);
    // The last column but the base.
    EXPECT_EQ(pPlain->GetInputIDs(), (std::vector<uint64_t>{vColumns[0], vColumns[2]}));
    EXPECT_FALSE(pPlain->m_bSelectedRegion);
    EXPECT_EQ(pPlain->m_sBaseColumnName, Text(L"IDSX_TIME") + L" (s)");

    // A selection on a graph showing the run: every other column, over the selection.
    m_pGraph->AppendTraceID(static_cast<unsigned long>(vColumns[1]), 0);
    // The first and third values bound the base axis. They are given high before low, and the
    // region must still come out as 0.1 to 0.3.
    m_pGraph->SetSelectionRect(GRealRect(0.3, 1, 0.1, 2), false);
    GUIGraphFFT* pRegion = FFT();
    pRegion->Message(GMsg::kSetUpNewObject, nullptr);
    EXPECT_EQ(pRegion->GetInputIDs(),
              (std::vector<uint64_t>{vColumns[0], vColumns[1], vColumns[0], vColumns[2]}));
    EXPECT_TRUE(pRegion->m_bSelectedRegion);
    EXPECT_DOUBLE_EQ(pRegion->m_fSelectedRegionFrom, 0.1);
    EXPECT_DOUBLE_EQ(pRegion->m_fSelectedRegionTo, 0.3);
}

TEST_F(GUIGraphFFTTest, AStoredRunGetsTheSameTransforms)
{
    GDataSet* pOld = Run(L"Run 1", 1);
    GDataSet* pNew = Run(L"Run 2", 1);
    GUIGraphFFT* pGraph = FFT();
    const std::vector<uint64_t> vOld = Columns(pOld);
    const std::vector<uint64_t> vNew = Columns(pNew);
    pGraph->ChangeColumnInputs(Text(L"IDSX_TIME") + L" (s)", {vOld[1]});
    // Serves as a marker: it must survive a message that adds nothing and be cleared by one that
    // adds a pair.
    pGraph->m_bHasSelection = true;
    // Only the data column maps: an odd list adds nothing.
    std::vector<SStdIDPair> vHalf{{vOld[1], vNew[1]}};
    pGraph->Message(GMsg::kLatestRunColumns, &vHalf);
    EXPECT_EQ(pGraph->GetInputIDs().size(), 2u);
    EXPECT_TRUE(pGraph->m_bHasSelection);
    std::vector<SStdIDPair> vBoth{{vOld[0], vNew[0]}, {vOld[1], vNew[1]}};
    pGraph->Message(GMsg::kLatestRunColumns, &vBoth);
    // Each old ID is mapped to its new one and the result appended, so the transform of the old
    // run stays in front.
    EXPECT_EQ(pGraph->GetInputIDs(), (std::vector<uint64_t>{vOld[0], vOld[1], vNew[0], vNew[1]}));
    EXPECT_FALSE(pGraph->m_bHasSelection);
}

TEST_F(GUIGraphFFTTest, CopyTakesTheChoicesButNotTheRegion)
{
    GUIGraphFFT* pGraph = FFT();
    pGraph->m_sBaseColumnName = L"T (s)";
    pGraph->m_bWindow = false;
    pGraph->m_bSelectedRegion = true;
    pGraph->m_nSourceID = 91;
    GUIGraphFFT* pCopy = FFT();
    pCopy->Copy(pGraph);
    EXPECT_EQ(pCopy->m_sBaseColumnName, L"T (s)");
    EXPECT_FALSE(pCopy->m_bWindow);
    EXPECT_FALSE(pCopy->m_bSelectedRegion);
    EXPECT_EQ(pCopy->m_nSourceID, 91u);
    // Nothing from the newest FFT graph.
    GUIGraphFFT* pNew = FFT();
    pNew->CopyFromMostRecentlyCreated(pGraph);
    // The name set above is not empty, so an empty one here shows that the choice was not taken
    // over, as Copy would have done.
    EXPECT_TRUE(pNew->m_sBaseColumnName.empty());
}
} // namespace
