/*
 * Runs the FFT and histogram sources against real columns and graphs: inputs are added, output
 * columns appear in a data set of the source's own, and cells are computed later from the message
 * queue or at once through FilterData or a message. The graph is registered as the source's
 * listener and supplies settings such as the selected region and the bin size. Inputs and outputs
 * are parallel ID lists, with two outputs for an FFT pair (x, y) or for a single histogram input.
 * Many tests therefore check the lists first and the cells after the queue has been delivered. The
 * later tests cover clearing, renumbering, saving, reading and lists whose lengths do not fit
 * together.
 */
#include "Data/DataTestSupport.h"

#include "Collection/GSourceServer.h"
#include "Data/GFFTSource.h"
#include "Data/GHistogramSource.h"
#include "FileFormat/GFileIO.h"
#include "Graphs/GUIGraphFFT.h"
#include "Graphs/GUIGraphHistogram.h"
#include "Objects/GMessenger.h"
#include "Support/StTraceCapture.h"

#include <cmath>
#include <numbers>
#include <numeric>
#include <sstream>

namespace
{
// Sources live in the application's source server, graphs in m_GraphHolder and columns in the data
// world, so a test has three owners to empty.
class GBulkSourceTest : public DataTest
{
protected:
    void TearDown() override
    {
        // Sources and graphs go first, while the columns they refer to still exist. The queue is
        // then delivered before the data world is emptied, so that no message of this test waits
        // for the next one.
        Server()->DeleteAllSources();
        m_GraphHolder.DestroyAllChildren();
        GMessenger::DeliverAllPendingMessages();
        DataTest::TearDown();
    }

    static GSourceServer* Server() { return static_cast<GSourceServer*>(GetAppBrain()->GetSourceServer()); }

    // A source of the factory shown by a graph of its own kind, as the graphs build them.
    template <class Source, class Graph> std::pair<Source*, Graph*> SourceWithGraph()
    {
        // The server takes the source over, which is why the tests never delete it themselves.
        auto* pSource = new Source(Server());
        Server()->AddNewSource(pSource);
        auto* pGraph = new Graph(&m_GraphHolder);
        m_GraphHolder.InsertObject(pGraph, 0, false);
        pGraph->m_nSourceID = pSource->GetID();
        // The link is made in both directions: the graph knows its source by m_nSourceID, and the
        // source reaches the graph as a listener. Without the registration a histogram source has
        // no bin settings to read.
        pSource->RegisterListener(pGraph->GetID());
        return {pSource, pGraph};
    }

    GColumn* Column(const cppstring& sName, const std::vector<double>& vValues, const cppstring& sUnits,
                    GDataSet* pSet)
    {
        GColumn* pColumn = AddColumn(sName, pSet);
        for (double fValue : vValues)
            pColumn->AddValueCell(fValue);
        pColumn->SetUnits(sUnits);
        return pColumn;
    }

    // A sine of 5 per unit of x, sampled at the step.
    std::pair<GColumn*, GColumn*> Signal(GDataSet* pSet, double fStep, const cppstring& sUnits)
    {
        // The step changes only x. The sine makes 5 * 8 = 40 cycles over the 128 rows, or 0.3125
        // cycles a row, whatever the step; with a step of 0.01 s that is 31.25 Hz.
        std::vector<double> vX;
        std::vector<double> vY;
        for (int i = 0; i < 128; ++i)
        {
            vX.push_back(i * fStep);
            vY.push_back(std::sin(2 * std::numbers::pi * 5 * i / 128.0 * 8));
        }
        return {Column(L"Time", vX, sUnits, pSet), Column(L"Signal", vY, L"V", pSet)};
    }

    // Stands in for the page: it deletes a graph that asks to be deleted.
    GStdObject m_GraphHolder{kStdObjectTypePageDummy};

    static GColumn* ColumnOfID(uint64_t nID)
    {
        // Null for an ID that names nothing or names an object of another type.
        return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
    }
    // The ID must name a live column, as the result of ColumnOfID is used unchecked. An empty
    // vector is how the tests see outputs that are not yet computed or have been emptied.
    static std::vector<double> Values(uint64_t nID) { return ColumnOfID(nID)->GetValidCellVector(); }
};

// ---- FFT

TEST_F(GBulkSourceTest, FFTOutputsAreMadeInADataSetOfTheirOwnAndComputedFromTheQueue)
{
    GDataSet* pRun = AddDataSet(L"Run");
    auto [pX, pY] = Signal(pRun, 0.01, L"s");
    auto [pSource, pGraph] = SourceWithGraph<GFFTSource, GUIGraphFFT>();
    // The IDs form a flat list read in pairs, x before y. Each pair adds a frequency column and an
    // amplitude column to m_vOutputIDs, in that order.
    pSource->AddDataObjectInputs({pX->GetID(), pY->GetID()});

    ASSERT_EQ(pSource->m_vOutputIDs.size(), 2u);
    auto* pSet = dynamic_cast<GDataSet*>(GStdObject::GetStdObjectPtr(pSource->m_nOutputDataSetID));
    ASSERT_NE(pSet, nullptr);
    EXPECT_TRUE(pSet->m_bFFT);
    EXPECT_EQ(pSet->m_sSourceName, Text(L"IDSX_FFT_SOURCE"));
    GColumn* pFrequency = ColumnOfID(pSource->m_vOutputIDs[0]);
    GColumn* pAmplitude = ColumnOfID(pSource->m_vOutputIDs[1]);
    EXPECT_EQ(pFrequency->GetName(), L"Time - " + Text(L"IDSX_FREQUENCY"));
    EXPECT_EQ(pFrequency->GetUnits(), Text(L"IDSX_HZ"));
    EXPECT_EQ(pAmplitude->GetName(), L"Signal - " + Text(L"IDSX_FFT"));
    EXPECT_EQ(pAmplitude->GetShortName(), Text(L"IDSX_FFT"));
    EXPECT_TRUE(pFrequency->IsFFT() && pAmplitude->IsFFT());
    EXPECT_TRUE(pFrequency->m_bProtected && !pAmplitude->m_bUserEditable);
    EXPECT_TRUE(pFrequency->IsPrecisionDecimal() && pFrequency->GetPrecision() == 2);
    EXPECT_TRUE(!pAmplitude->IsPrecisionDecimal() && pAmplitude->GetPrecision() == 3);
    EXPECT_FALSE(pAmplitude->IsAutomaticDecimal());
    // Changes travel along this chain: the input column tells the source, and the source tells its
    // output column.
    EXPECT_TRUE(pX->IsBroadcastingTo(pSource->GetID()) && pSource->IsBroadcastingTo(pAmplitude->GetID()));
    // Sources stay silent.
    EXPECT_EQ(pSource->m_nBroadcastEnabled, 2);
    // Adding inputs creates the columns but computes nothing yet; the cells come with the delivery
    // of the queue below.
    EXPECT_EQ(pFrequency->GetNumCells(), 0u);

    GMessenger::DeliverAllPendingMessages();
    ASSERT_FALSE(Values(pFrequency->GetID()).empty());
    const std::vector<double> vAmplitudes = Values(pAmplitude->GetID());
    // The two output columns run row by row in parallel, so the index of the largest amplitude
    // also finds its frequency. The signal has 40 cycles in 128 * 0.01 = 1.28 s, hence 31.25.
    const auto nPeak = static_cast<std::size_t>(std::max_element(vAmplitudes.begin(), vAmplitudes.end()) -
                                                vAmplitudes.begin());
    EXPECT_NEAR(Values(pFrequency->GetID())[nPeak], 31.25, 0.5);
    EXPECT_GE(pGraph->m_nAutoscaleCount, 1u);
    EXPECT_EQ(pGraph->m_nLastAutoscaleMode, 5);
    EXPECT_GE(pGraph->m_nRefreshCount, 1u);
}

TEST_F(GBulkSourceTest, XIsTakenInSecondsByItsUnits)
{
    // Three x columns that should give the same frequencies: steps of 60 s, steps of 1 minute,
    // which are converted to 60 s, and steps of 60 m, which are no time and are taken as they
    // stand.
    GDataSet* pRun = AddDataSet(L"Run");
    auto [pSeconds, pY1] = Signal(pRun, 60, L"s");
    auto [pMinutes, pY2] = Signal(pRun, 1, Text(L"IDSX_MINUTES_ABBREVIATION"));
    auto [pMetres, pY3] = Signal(pRun, 60, L"m");
    auto [pSource, pGraph] = SourceWithGraph<GFFTSource, GUIGraphFFT>();
    pSource->AddDataObjectInputs(
        {pSeconds->GetID(), pY1->GetID(), pMinutes->GetID(), pY2->GetID(), pMetres->GetID(), pY3->GetID()});
    // A null column recomputes all the pairs, at once and without the queue.
    pSource->FilterData(nullptr);
    // Even positions hold the frequencies, so 0, 2 and 4 belong to the first, second and third
    // pair.
    const std::vector<double> vSeconds = Values(pSource->m_vOutputIDs[0]);
    ASSERT_FALSE(vSeconds.empty());
    EXPECT_EQ(Values(pSource->m_vOutputIDs[2]), vSeconds);
    EXPECT_EQ(Values(pSource->m_vOutputIDs[4]), vSeconds);
}

TEST_F(GBulkSourceTest, TheSelectedRegionBoundsTheRows)
{
    GDataSet* pRun = AddDataSet(L"Run");
    auto [pX, pY] = Signal(pRun, 0.01, L"s");
    auto [pSource, pGraph] = SourceWithGraph<GFFTSource, GUIGraphFFT>();
    // A new FFT graph filters and windows; the whole transform here does neither.
    pGraph->m_bHighPassFilter = false;
    pGraph->m_bWindow = false;
    pSource->AddDataObjectInputs({pX->GetID(), pY->GetID()});
    pSource->FilterData(nullptr);
    const std::vector<double> vWhole = Values(pSource->m_vOutputIDs[1]);

    // The region is given in units of x. The rows run from 0 to 1.27, so 0 to 1e6 leaves none out
    // and the result must equal the whole transform exactly.
    pGraph->m_bSelectedRegion = true;
    pGraph->m_fSelectedRegionFrom = 0;
    pGraph->m_fSelectedRegionTo = 1e6;
    pSource->FilterData(nullptr);
    EXPECT_EQ(Values(pSource->m_vOutputIDs[1]), vWhole);

    // Starting at 0.5 drops roughly the first 50 of the 128 rows. Naming either column of the
    // pair, y here and x further down, is enough to have it recomputed.
    pGraph->m_fSelectedRegionFrom = 0.5;
    pSource->FilterData(pY);
    EXPECT_NE(Values(pSource->m_vOutputIDs[1]), vWhole);
    // The region now begins far beyond the last x of 1.27. With no rows left the outputs are
    // emptied; keeping the earlier spectrum would show data from outside the region.
    pGraph->m_fSelectedRegionFrom = 1e5;
    pSource->FilterData(pX);
    EXPECT_TRUE(Values(pSource->m_vOutputIDs[0]).empty());
    EXPECT_TRUE(Values(pSource->m_vOutputIDs[1]).empty());

    // The filter and window bits change the result.
    pGraph->m_bSelectedRegion = false;
    pGraph->m_bHighPassFilter = true;
    pGraph->m_bWindow = true;
    pSource->FilterData(nullptr);
    EXPECT_NE(Values(pSource->m_vOutputIDs[1]), vWhole);
}

TEST_F(GBulkSourceTest, PairsAreAddedOnceUnlessRepeatedWithinOneRequest)
{
    GDataSet* pRun = AddDataSet(L"Run");
    auto [pX, pY] = Signal(pRun, 0.01, L"s");
    auto [pSource, pGraph] = SourceWithGraph<GFFTSource, GUIGraphFFT>();
    pSource->AddDataObjectInputs({pX->GetID(), pY->GetID()});
    const uint64_t nSetID = pSource->m_nOutputDataSetID;
    // The pair is already in the lists, so the second request adds nothing and the data set stays
    // the same one.
    pSource->AddDataObjectInputs({pX->GetID(), pY->GetID()});
    EXPECT_EQ(pSource->m_vInputIDs.size(), 2u);
    EXPECT_EQ(pSource->m_nOutputDataSetID, nSetID);
    // The reversed pair counts as new. Both copies are taken because a request is checked against
    // the pairs held before it, not against itself: 2 + 4 = 6 inputs.
    pSource->AddDataObjectInputs({pY->GetID(), pX->GetID(), pY->GetID(), pX->GetID()});
    EXPECT_EQ(pSource->m_vInputIDs.size(), 6u);
    EXPECT_EQ(pSource->m_vOutputIDs.size(), 6u);

    // A pair that is not two columns, and a trailing single ID, are not taken: the lists keep their
    // layout.
    pSource->AddDataObjectInputs({pX->GetID(), pRun->GetID(), 424242, pY->GetID(), pX->GetID()});
    // The request split into (x, data set), (an ID without an object, y) and a lone x, so the
    // count stays at 6. Taking a part of it would shift the pairs that follow.
    EXPECT_EQ(pSource->m_vInputIDs.size(), 6u);
    EXPECT_TRUE(pSource->HasValidLayout());

    // A column that is x and y of one pair yields that pair twice.
    pSource->AddDataObjectInputs({pX->GetID(), pX->GetID()});
    // The pairs are now (x, y), (y, x), (y, x) and (x, x). The column x stands in five places and
    // y in three, and each place yields the two outputs of its pair, hence 10 and 6 with repeats
    // kept.
    const std::vector<uint64_t> vOutputs = pSource->GetOutputIDsFromInputID(pX->GetID());
    EXPECT_EQ(vOutputs.size(), 2u * 5u);
    EXPECT_EQ(pSource->GetOutputIDsFromInputIDs({pY->GetID()}).size(), 2u * 3u);
}

TEST_F(GBulkSourceTest, DeletedInputsTakeTheirOutputsAndAnEmptyDataSetAndGraphWithThem)
{
    GDataSet* pRun = AddDataSet(L"Run");
    auto [pX, pY] = Signal(pRun, 0.01, L"s");
    // This column shares x with the signal, so deleting y ends one pair while x must stay in use
    // for the other.
    GColumn* pZ = Column(L"Z", {1, 2, 3, 4}, L"V", pRun);
    auto [pSource, pGraph] = SourceWithGraph<GFFTSource, GUIGraphFFT>();
    pSource->AddDataObjectInputs({pX->GetID(), pY->GetID(), pX->GetID(), pZ->GetID()});
    GMessenger::DeliverAllPendingMessages();
    const std::vector<uint64_t> vOutputs = pSource->m_vOutputIDs;
    pGraph->SetTraceIDPairs({{vOutputs[0], vOutputs[1]}, {vOutputs[2], vOutputs[3]}}, false);
    const uint64_t nSetID = pSource->m_nOutputDataSetID;
    // The IDs are kept because the data set and the graph are deleted during the test. Looking up
    // an ID then gives null, while pGraph would point to a destroyed object.
    const uint64_t nGraphID = pGraph->GetID();
    const uint64_t nRefreshes = pGraph->m_nRefreshCount;

    GStdObject::DeleteObject(pRun, pY->GetID());
    GMessenger::DeliverAllPendingMessages();
    // Only the pair with y is gone, together with its two outputs. The outputs of (x, z) keep
    // their IDs, and the data set stays because it still holds them.
    EXPECT_EQ(pSource->m_vInputIDs, (std::vector<uint64_t>{pX->GetID(), pZ->GetID()}));
    EXPECT_EQ(pSource->m_vOutputIDs, (std::vector<uint64_t>{vOutputs[2], vOutputs[3]}));
    EXPECT_EQ(GStdObject::GetStdObjectPtr(vOutputs[0]), nullptr);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(vOutputs[1]), nullptr);
    EXPECT_NE(GStdObject::GetStdObjectPtr(nSetID), nullptr);
    EXPECT_GT(pGraph->m_nRefreshCount, nRefreshes);

    pGraph->SetTraceIDPairs({{vOutputs[2], vOutputs[3]}}, false);
    // The remaining pair also uses x, so this deletion leaves the source without inputs. The
    // emptied data set is deleted, and the graph follows through its holder.
    GStdObject::DeleteObject(pRun, pX->GetID());
    GMessenger::DeliverAllPendingMessages();
    EXPECT_TRUE(pSource->m_vInputIDs.empty() && pSource->m_vOutputIDs.empty());
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nSetID), nullptr);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nGraphID), nullptr);
}

TEST_F(GBulkSourceTest, AChangeOfAColumnInNoPairRecomputesNothingButRescalesTheGraph)
{
    GDataSet* pRun = AddDataSet(L"Run");
    auto [pX, pY] = Signal(pRun, 0.01, L"s");
    GColumn* pOther = Column(L"Other", {1, 2}, L"", pRun);
    auto [pSource, pGraph] = SourceWithGraph<GFFTSource, GUIGraphFFT>();
    pSource->AddDataObjectInputs({pX->GetID(), pY->GetID()});
    const uint64_t nScales = pGraph->m_nAutoscaleCount;
    // The message goes straight to the source and the queue is not delivered, so the outputs would
    // have cells only if this change had computed them.
    pSource->Message(GMsg::kColumnCellsChanged, pOther);
    EXPECT_TRUE(Values(pSource->m_vOutputIDs[0]).empty());
    EXPECT_EQ(pGraph->m_nAutoscaleCount, nScales + 1);
    // A range change names its column by ID inside a record, whereas kColumnCellsChanged passes
    // the column itself. Here y belongs to the pair, so the outputs fill at once.
    SColumnDataChange change{pY->GetID(), 0, 1, true};
    pSource->Message(GMsg::kColumnRangeChanged, &change);
    EXPECT_FALSE(Values(pSource->m_vOutputIDs[0]).empty());
    EXPECT_EQ(pSource->Message(GMsg::kColumnRangeChanged, nullptr), 0);
}

// Both sources compute from their source columns when these change (94) and when told to (507).
TEST_F(GBulkSourceTest, FFTAndHistogramColumnsFillFromTheirSourcesOnChangeAndOnRequest)
{
    GDataSet* pRun = AddDataSet(L"Run");
    auto [pX, pY] = Signal(pRun, 0.01, L"s");
    auto [pFFT, pFFTGraph] = SourceWithGraph<GFFTSource, GUIGraphFFT>();
    pFFT->AddDataObjectInputs({pX->GetID(), pY->GetID()});
    auto [pHistogram, pHistogramGraph] = SourceWithGraph<GHistogramSource, GUIGraphHistogram>();
    pHistogramGraph->m_fBinSize = 1;
    pHistogramGraph->m_fBinDivide = 0;
    std::vector<uint64_t> vRequest{pY->GetID()};
    pHistogram->Message(GMsg::kAddInputs, &vRequest);
    ASSERT_EQ(pHistogram->m_vOutputIDs.size(), 2u);
    const uint64_t nAmplitudes = pFFT->m_vOutputIDs[1];
    const uint64_t nCounts = pHistogram->m_vOutputIDs[1];

    EXPECT_EQ(pFFT->Message(GMsg::kColumnCellsChanged, pY), 0);
    EXPECT_EQ(pHistogram->Message(GMsg::kColumnCellsChanged, pY), 0);
    const std::vector<double> vSpectrum = Values(nAmplitudes);
    ASSERT_FALSE(vSpectrum.empty());
    const std::vector<double> vCounts = Values(nCounts);
    // Each of the 128 rows falls into exactly one bin, so the counts add up to the number of rows.
    EXPECT_EQ(std::accumulate(vCounts.begin(), vCounts.end(), 0.0), 128);

    // With all cells equal the histogram shrinks to one bin holding 128, and the spectrum must
    // differ from that of the sine.
    for (uint64_t i = 0; i < pY->GetNumCells(); ++i)
        pY->SetCellValue(i, 3.5);
    EXPECT_EQ(pFFT->Message(GMsg::kGenerateData, nullptr), 0);
    EXPECT_EQ(pHistogram->Message(GMsg::kGenerateData, nullptr), 0);
    EXPECT_NE(Values(nAmplitudes), vSpectrum);
    EXPECT_EQ(Values(nCounts), (std::vector<double>{128}));
}

// ---- Histogram

TEST_F(GBulkSourceTest, HistogramBinsFollowTheGraphsSettings)
{
    GDataSet* pRun = AddDataSet(L"Run");
    GColumn* pValues = Column(L"Mass", {1, 2, 3, 3}, L"g", pRun);
    pValues->SetShortName(L"M");
    auto [pSource, pGraph] = SourceWithGraph<GHistogramSource, GUIGraphHistogram>();
    std::vector<uint64_t> vRequest{pValues->GetID()};
    EXPECT_EQ(pSource->Message(GMsg::kAddInputs, &vRequest), 0);
    ASSERT_EQ(pSource->m_vOutputIDs.size(), 2u);
    GColumn* pBins = ColumnOfID(pSource->m_vOutputIDs[0]);
    GColumn* pCounts = ColumnOfID(pSource->m_vOutputIDs[1]);
    EXPECT_EQ(pBins->GetName(), L"Mass - " + Text(L"IDSX_BIN"));
    EXPECT_EQ(pCounts->GetShortName(), L"M-" + Text(L"IDSX_HIST"));
    EXPECT_EQ(pCounts->GetUnits(), L"g");
    EXPECT_TRUE(pCounts->IsHistogram());
    auto* pSet = dynamic_cast<GDataSet*>(GStdObject::GetStdObjectPtr(pSource->m_nOutputDataSetID));
    ASSERT_NE(pSet, nullptr);
    EXPECT_TRUE(pSet->m_bHistogram);

    GMessenger::DeliverAllPendingMessages();
    // One row for each bin: the value 3 occurs twice and gets a count of 2.
    EXPECT_EQ(Values(pBins->GetID()), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Values(pCounts->GetID()), (std::vector<double>{1, 1, 2}));

    pGraph->m_fBinSize = 2;
    pGraph->m_fBinDivide = 0;
    pSource->Message(GMsg::kGenerateData, nullptr);
    // The bin column holds the middles. With size 2 and a division at 0 the bins are 0 to 2 and 2
    // to 4, with middles 1 and 3; the value 2 goes to the upper bin, so the counts are 1 and 3.
    EXPECT_EQ(Values(pBins->GetID()), (std::vector<double>{1, 3}));
    EXPECT_EQ(Values(pCounts->GetID()), (std::vector<double>{1, 3}));

    // Without its graph the settings are not numbers and the outputs are emptied.
    pSource->RemoveListener(pGraph->GetID());
    // The source asks its listening graph for the settings each time and keeps no copy that could
    // outlive the graph's registration.
    EXPECT_TRUE(std::isnan(pSource->GetBinSize()) && std::isnan(pSource->GetBinDivide()));
    pSource->FilterData(nullptr);
    EXPECT_TRUE(Values(pBins->GetID()).empty() && Values(pCounts->GetID()).empty());
}

TEST_F(GBulkSourceTest, AHistogramInputRepeatedWithinARequestGetsTwoPairsLaterRequestsSkipIt)
{
    GDataSet* pRun = AddDataSet(L"Run");
    GColumn* pValues = Column(L"Mass", {1, 2}, L"g", pRun);
    auto [pSource, pGraph] = SourceWithGraph<GHistogramSource, GUIGraphHistogram>();
    // The data set and the ID without an object are passed over. The two copies of the column are
    // both taken, since neither was an input before this request, and each gets its own two
    // outputs.
    pSource->AddDataObjectInputs({pValues->GetID(), pValues->GetID(), pRun->GetID(), 31337});
    EXPECT_EQ(pSource->m_vInputIDs.size(), 2u);
    EXPECT_EQ(pSource->m_vOutputIDs.size(), 4u);
    pSource->AddDataObjectInputs({pValues->GetID()});
    EXPECT_EQ(pSource->m_vInputIDs.size(), 2u);
    EXPECT_EQ(pSource->GetOutputIDsFromInputID(pValues->GetID()), pSource->m_vOutputIDs);
}

// ---- Both kinds

TEST_F(GBulkSourceTest, ClearingForgetsEverythingAndTheDataSetGoes)
{
    GDataSet* pRun = AddDataSet(L"Run");
    GColumn* pValues = Column(L"Mass", {1, 2}, L"g", pRun);
    auto [pSource, pGraph] = SourceWithGraph<GHistogramSource, GUIGraphHistogram>();
    pSource->AddDataObjectInputs({pValues->GetID()});
    const uint64_t nSetID = pSource->m_nOutputDataSetID;
    const std::vector<uint64_t> vOutputs = pSource->m_vOutputIDs;
    pSource->ClearInputsAndOutputs();
    EXPECT_TRUE(pSource->m_vInputIDs.empty() && pSource->m_vOutputIDs.empty());
    EXPECT_EQ(pSource->m_nOutputDataSetID, 0u);
    // The links are cut on both sides, so later changes of the input column no longer reach the
    // source.
    EXPECT_FALSE(pValues->IsBroadcastingTo(pSource->GetID()));
    EXPECT_FALSE(pSource->IsBroadcastingTo(vOutputs[0]));
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nSetID), nullptr);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(vOutputs[1]), nullptr);
    // The answer is written through the pointer. Starting from 77 shows that the source really
    // writes 0 when it has no data set, and does not leave the variable alone.
    uint64_t nAsked = 77;
    pSource->Message(GMsg::kGetOutputDataSet, &nAsked);
    EXPECT_EQ(nAsked, 0u);
}

TEST_F(GBulkSourceTest, HidingADataSetHidesTheOutputsOfItsColumns)
{
    GDataSet* pRun = AddDataSet(L"Run");
    GColumn* pValues = Column(L"Mass", {1, 2}, L"g", pRun);
    auto [pSource, pGraph] = SourceWithGraph<GHistogramSource, GUIGraphHistogram>();
    pSource->AddDataObjectInputs({pValues->GetID()});
    auto* pSet = GStdObject::GetStdObjectPtr(pSource->m_nOutputDataSetID);
    pRun->SetVisible(false);
    uint64_t nRunID = pRun->GetID();
    // The message carries the ID of the data set, not the object. The source hides the outputs of
    // the columns in it, and its own data set too, as no visible output is left there.
    EXPECT_EQ(pSource->Message(GMsg::kDataSetVisibilityChanged, &nRunID), 0);
    EXPECT_FALSE(pSet->IsVisible());
    EXPECT_FALSE(ColumnOfID(pSource->m_vOutputIDs[1])->IsVisible());
    pRun->SetVisible(true);
    pSource->Message(GMsg::kDataSetVisibilityChanged, &nRunID);
    EXPECT_TRUE(pSet->IsVisible() && ColumnOfID(pSource->m_vOutputIDs[0])->IsVisible());
    EXPECT_EQ(pSource->Message(GMsg::kDataSetVisibilityChanged, nullptr), 0);
}

TEST_F(GBulkSourceTest, RenumberingReplacesTheOldIDEverywhere)
{
    // The numbers name no real objects; renumbering works on the stored IDs alone. Entry 5 appears
    // in the inputs, the outputs and the data set ID, and becomes 50 in each without changing its
    // position.
    GHistogramSource source(nullptr);
    source.m_vInputIDs = {5, 6};
    source.m_vOutputIDs = {7, 5, 8, 9};
    source.m_nOutputDataSetID = 5;
    SStdIDPair pair{5, 50};
    EXPECT_EQ(source.Message(GMsg::kReplaceOldID, &pair), 0);
    EXPECT_EQ(source.m_vInputIDs, (std::vector<uint64_t>{50, 6}));
    EXPECT_EQ(source.m_vOutputIDs, (std::vector<uint64_t>{7, 50, 8, 9}));
    EXPECT_EQ(source.m_nOutputDataSetID, 50u);
    SStdIDPair none{0, 60};
    source.ChangeOldIDToNewID(&none);
    source.ChangeOldIDToNewID(nullptr);
    EXPECT_EQ(source.m_nOutputDataSetID, 50u);
}

TEST_F(GBulkSourceTest, TheFactoryMakesSavesAndReadsTheSourcesWhichRecomputeFromTheQueue)
{
    // A type for which the factory has no source class gives null.
    EXPECT_EQ(GSourceServer::FactoryCreate(static_cast<EStdObjectType>(25), nullptr), nullptr);
    std::unique_ptr<GStdObject> pMade(GSourceServer::FactoryCreate(kStdObjectTypeSourceCalcColumn, nullptr));
    EXPECT_NE(dynamic_cast<GCalcColumnSource*>(pMade.get()), nullptr);

    GDataSet* pRun = AddDataSet(L"Run");
    auto [pX, pY] = Signal(pRun, 0.01, L"s");
    auto [pFFT, pFFTGraph] = SourceWithGraph<GFFTSource, GUIGraphFFT>();
    auto [pHistogram, pHistogramGraph] = SourceWithGraph<GHistogramSource, GUIGraphHistogram>();
    pFFT->AddDataObjectInputs({pX->GetID(), pY->GetID()});
    pHistogram->AddDataObjectInputs({pY->GetID()});
    // A source that is already a child is refused with -1, and the count stays at 2.
    EXPECT_EQ(Server()->AddNewSource(pFFT), -1);
    EXPECT_EQ(Server()->GetNumChildren(), 2u);
    GMessenger::DeliverAllPendingMessages();
    const std::vector<uint64_t> vFFTOutputs = pFFT->m_vOutputIDs;
    const std::vector<uint64_t> vHistogramOutputs = pHistogram->m_vOutputIDs;
    const uint64_t nFFTID = pFFT->GetID();

    std::wostringstream out;
    Server()->Message(GMsg::kWriteYourself, &out);
    const cppstring sText = out.str();
    EXPECT_NE(sText.find(L"<DataSourceServer>"), cppstring::npos);
    EXPECT_NE(sText.find(L"<FFTSource>"), cppstring::npos);
    // An ID list is written with its length first and a blank after each entry.
    EXPECT_NE(sText.find(L"<BulkSourceInIDs>2 " +
                         GTextUtils::LongToCPPString(static_cast<int64_t>(pX->GetID())) + L" "),
              cppstring::npos);

    // Read back in place of the sources, with the outputs emptied.
    Server()->DeleteAllSources();
    // The output columns belong to the data world and outlive their sources. Emptying them makes
    // sure that cells found later come from the sources read back.
    for (uint64_t nID : vFFTOutputs)
        ColumnOfID(nID)->DeleteAllCells(false);
    std::wistringstream in(sText);
    GFileIO reader(&in, 0, cppstring());
    // The opening tag must be taken from the reader first, as the server reads from just behind
    // it.
    ASSERT_EQ(reader.GetNextTag(), kTagDataSourceServer);
    Server()->ReadFromFile(reader);
    ASSERT_EQ(Server()->GetNumChildren(), 2u);
    // The source comes back under its old ID, so graphs and columns that refer to it by number
    // find it again.
    auto* pRead = dynamic_cast<GFFTSource*>(GStdObject::GetStdObjectPtr(nFFTID));
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->m_pParent, Server());
    EXPECT_EQ(pRead->m_vOutputIDs, vFFTOutputs);
    auto* pReadHistogram = dynamic_cast<GHistogramSource*>(Server()->GetChildPtrByIndex(1));
    ASSERT_NE(pReadHistogram, nullptr);
    EXPECT_EQ(pReadHistogram->m_vOutputIDs, vHistogramOutputs);
    // Reading restores the lists and only queues the computation, which runs with the delivery.
    EXPECT_TRUE(Values(vFFTOutputs[0]).empty());
    GMessenger::DeliverAllPendingMessages();
    EXPECT_FALSE(Values(vFFTOutputs[0]).empty());
}

TEST_F(GBulkSourceTest, ADocumentWithBrokenListsGivesEmptiedSourcesThatComputeNothing)
{
    GDataSet* pRun = AddDataSet(L"Run");
    auto [pX, pY] = Signal(pRun, 0.01, L"s");
    const cppstring sX = GTextUtils::LongToCPPString(static_cast<int64_t>(pX->GetID()));
    const cppstring sY = GTextUtils::LongToCPPString(static_cast<int64_t>(pY->GetID()));
    // An odd number of FFT inputs, and a histogram with one output for its input.
    std::wistringstream in(L"<FFTSource>\n<BulkSourceInIDs>3 " + sX + L" " + sY + L" " + sX +
                           L" </BulkSourceInIDs>\n<BulkSourceOutIDs>2 " + sX + L" " + sY +
                           L" </BulkSourceOutIDs>\n</FFTSource>\n<HistogramSource>\n<BulkSourceInIDs>1 " +
                           sY + L" </BulkSourceInIDs>\n<BulkSourceOutIDs>1 " + sX +
                           L" </BulkSourceOutIDs>\n</HistogramSource>\n</DataSourceServer>\n");
    GFileIO reader(&in, 0, cppstring());
    // The capture has to exist before the reading, which reports each source whose lists do not
    // fit.
    StTraceCapture trace;
    Server()->ReadFromFile(reader);
    ASSERT_EQ(Server()->GetNumChildren(), 2u);
    EXPECT_EQ(trace.Count(L"dropped its inputs and outputs"), 2u);
    for (GStdObject* pChild : Server()->GetChildPtrList())
    {
        auto* pSource = dynamic_cast<GBulkSource*>(pChild);
        ASSERT_NE(pSource, nullptr);
        EXPECT_TRUE(pSource->m_vInputIDs.empty() && pSource->m_vOutputIDs.empty());
        EXPECT_TRUE(pSource->GetOutputIDsFromInputID(pY->GetID()).empty());
    }
    GMessenger::DeliverAllPendingMessages();
    // The broken lists name x and y themselves as outputs, so a source that computed anyway would
    // overwrite the 128 cells of its own inputs.
    EXPECT_EQ(pX->GetNumCells(), 128u);
    EXPECT_EQ(pY->GetNumCells(), 128u);

    // Lists broken after reading are left alone by every operation.
    GFFTSource broken(nullptr);
    broken.m_vInputIDs = {pX->GetID(), pY->GetID(), pX->GetID()};
    broken.m_vOutputIDs = {pX->GetID(), pY->GetID()};
    broken.FilterData(nullptr);
    broken.DependentObjectDeleted(pY->GetID());
    // Deleting an entry from lists of 3 inputs and 2 outputs could remove the wrong columns, so
    // the lists stay as they are.
    EXPECT_EQ(broken.m_vInputIDs.size(), 3u);
    EXPECT_TRUE(broken.GetOutputIDsFromInputID(pX->GetID()).empty());
    EXPECT_EQ(pX->GetNumCells(), 128u);
}
} // namespace
