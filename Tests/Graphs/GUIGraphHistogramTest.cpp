/*
 * Exercises histograms on a page, from the settings record of the dialog to the data source and
 * the file format. A record is read from a graph or from the defaults, edited, then validated or
 * applied, and its flags say which fields count. Validation reports through alerts, which the
 * fixture answers and keeps; recomputes are counted on a stand-alone page object that takes the
 * place of the data source. Tests that need real output call InitGraphDataSource before
 * AddDataObjects and then follow input IDs, trace pairs and the output data set.
 */
#include "Graphs/GUIGraphHistogram.h"
#include "Base/QBXResourceStrings.h"
#include "Base/SStdIDPair.h"
#include "Data/GBulkSource.h"
#include "FileFormat/GFileIO.h"
#include "Graphs/GraphTestSupport.h"
#include "Platform/Base/GAlertResponder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
using Record = SGUIGraphHistogramMultiDlgOptions;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Histograms on the page; alerts are answered with the button the test chooses and their texts kept.
class GUIGraphHistogramTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        // Each alert is answered at once with m_nButton, so a test must choose the button before
        // it calls the code that may ask. Message and information are joined into one text.
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage + request.m_sInformation);
                return m_nButton;
            });
    }
    void TearDown() override
    {
        // The handler is installed through a static call and captures this fixture, so it has to
        // be removed before the fixture is destroyed.
        GAlertResponder::SetAlertHandler(nullptr);
        GraphFixture::TearDown();
    }
    GUIGraphHistogram* Histogram() { return Create<GUIGraphHistogram>(kStdObjectTypePageGraphHistogram); }
    // A graph whose "source" only records what it is sent.
    GUIGraphHistogram* WithRecordingSource()
    {
        GUIGraphHistogram* pGraph = Histogram();
        m_pSource = AddObject(GRealRect(0, 0, 1, 1));
        // Linking by ID is enough for the graph to address its requests to this object, which
        // computes nothing. Bins can thus be changed without any data.
        pGraph->m_nSourceID = m_pSource->GetID();
        return pGraph;
    }
    // Counts the requests since the source was made, not since the last call, so tests compare
    // running totals. WithRecordingSource must have run first, because m_pSource is null until
    // then.
    std::size_t Recomputes() const
    {
        return static_cast<std::size_t>(
            std::count(m_pSource->m_vReceived.begin(), m_pSource->m_vReceived.end(), GMsg::kGenerateData));
    }
    std::vector<cppstring> m_vAlerts;
    int m_nButton = 0;
    TestPageObject* m_pSource = nullptr;
};

// ---- Validation

struct SValidationCase
{
    // Becomes the last part of the test name, so GoogleTest needs it to be unique and made of
    // letters and digits.
    const char* m_pName;
    std::function<void(Record*)> m_Edit;
    int m_nButton; // 0 yes, 1 no
    // Number of the check that stopped validation, or 9 when the record is accepted, which
    // includes a warning answered with yes.
    int m_nResult;
    const wchar_t* m_pMessage; // null: no alert
};

class GUIGraphHistogramValidationTest : public GUIGraphHistogramTest,
                                        public testing::WithParamInterface<SValidationCase>
{
};

TEST_P(GUIGraphHistogramValidationTest, FirstFailedCheckInOrder)
{
    const SValidationCase& c = GetParam();
    // The defaults pass every check, as the first case proves, so a failure can only come from the
    // edit of the case.
    Record record = GUIGraphHistogram::GetDefaultSGUIGraphHistogramMultiDlgOptions();
    c.m_Edit(&record);
    m_nButton = c.m_nButton;
    EXPECT_EQ(GUIGraphHistogram::ValidateGraphHistogramMultiDlgOptions(record), c.m_nResult);
    if (c.m_pMessage == nullptr)
        EXPECT_TRUE(m_vAlerts.empty());
    else
    {
        ASSERT_EQ(m_vAlerts.size(), 1u);
        // Only the beginning is compared, since the kept text has the alert's information
        // appended. Messages that begin alike are told apart by the result code alone.
        EXPECT_EQ(m_vAlerts[0].substr(0, 12), Text(c.m_pMessage).substr(0, 12));
    }
}

// The first case with two faults pins the order: a zero size is reported before a NaN divide.
// Equal ends matter only in manual mode, which is 2: counts from 5 to 5 fail with 7 there but pass
// in mode 0. Bins from 10 to 2 are accepted, because only equal ends are turned down. Setting
// m_bInputIDsSet makes the empty column list count; the user is then asked, and yes gives 9 while
// no gives 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, GUIGraphHistogramValidationTest,
    testing::Values(
        SValidationCase{"defaults", [](Record*) {}, 0, 9, nullptr},
        SValidationCase{"zeroSizeBeforeBadDivide",
                        [](Record* r) { r->m_fBinSize = 0, r->m_fBinDivide = kNaN; }, 0, 0,
                        L"IDSX_BIN_SIZE_MUST_BE_POSITIVE"},
        SValidationCase{"negativeSize", [](Record* r) { r->m_fBinSize = -1; }, 0, 0,
                        L"IDSX_BIN_SIZE_MUST_BE_POSITIVE"},
        SValidationCase{"badDivide", [](Record* r) { r->m_fBinDivide = kNaN; }, 0, 1,
                        L"IDSX_BIN_DIVIDE_MUST_BE_NUMBER"},
        SValidationCase{"badMin", [](Record* r) { r->m_fBinAxisMin = kNaN; }, 0, 3, L"IDSX_BAD_AXISMIN"},
        SValidationCase{"infiniteMax", [](Record* r) { r->m_fBinAxisMax = kInf; }, 0, 4, L"IDSX_BAD_AXISMAX"},
        SValidationCase{"manualCountsEqual",
                        [](Record* r)
                        { r->m_nCountsAxisAutoscale = 2, r->m_nCountsAxisMin = r->m_nCountsAxisMax = 5; },
                        0, 7, L"IDSX_BAD_AXISMINMAX"},
        SValidationCase{"automaticCountsEqual",
                        [](Record* r)
                        { r->m_nCountsAxisAutoscale = 0, r->m_nCountsAxisMin = r->m_nCountsAxisMax = 5; },
                        0, 9, nullptr},
        SValidationCase{"manualBinsEqual",
                        [](Record* r)
                        { r->m_nBinAxisAutoscale = 2, r->m_fBinAxisMin = r->m_fBinAxisMax = 3; },
                        0, 8, L"IDSX_BAD_AXISMINMAX"},
        SValidationCase{"manualBinsReversed",
                        [](Record* r)
                        { r->m_nBinAxisAutoscale = 2, r->m_fBinAxisMin = 10, r->m_fBinAxisMax = 2; },
                        0, 9, nullptr},
        SValidationCase{"noColumnsYes", [](Record* r) { r->m_bInputIDsSet = true; }, 0, 9,
                        L"IDSX_NO_HISTOGRAM_COLUMN"},
        SValidationCase{"noColumnsNo", [](Record* r) { r->m_bInputIDsSet = true; }, 1, 2,
                        L"IDSX_NO_HISTOGRAM_COLUMN"}),
    [](const testing::TestParamInfo<SValidationCase>& info) { return info.param.m_pName; });

// ---- Current settings and applying a record

TEST_F(GUIGraphHistogramTest, CurrentSettingsCarryWholeCountsAndFiniteBinEnds)
{
    GUIGraphHistogram* pGraph = Histogram();
    pGraph->SetTraceMin(-2.7, false, false);
    pGraph->SetTraceMax(99.9, false, false);
    pGraph->m_fBaseMin = kNaN;
    pGraph->m_fBaseMax = kInf;
    const Record r = pGraph->GetSGUIGraphHistogramMultiDlgOptions();
    // Fractions are cut off towards zero: -2.7 gives -2, where rounding down would give -3, and
    // 99.9 gives 99.
    EXPECT_EQ(r.m_nCountsAxisMin, -2);
    EXPECT_EQ(r.m_nCountsAxisMax, 99);
    // Ends that are not finite are replaced one by one, NaN at the lower end by 0 and infinity at
    // the upper end by 100.
    EXPECT_EQ(r.m_fBinAxisMin, 0.0);
    EXPECT_EQ(r.m_fBinAxisMax, 100.0);
    EXPECT_FALSE(r.m_bBinLabelSet);
    EXPECT_TRUE(r.m_bBinSizeSet && r.m_bInputIDsSet);
    // Counts beyond an int are clamped before they become whole numbers.
    pGraph->m_fLeftMax = 1e300;
    // Converting a double outside the range of an int is undefined in C++, so 1e300 has to be
    // limited to 2147483647 first.
    EXPECT_EQ(pGraph->GetSGUIGraphHistogramMultiDlgOptions().m_nCountsAxisMax,
              std::numeric_limits<int32_t>::max());
}

TEST_F(GUIGraphHistogramTest, ApplyingRecomputesOnlyForChangedBinsAndAlwaysAutoscales)
{
    GUIGraphHistogram* pGraph = WithRecordingSource();
    Record r = pGraph->GetSGUIGraphHistogramMultiDlgOptions();
    // The size flag stays on, but the size equals the graph's own. A set flag without a new value
    // must not cause a recompute.
    r.m_bBinDivideSet = false;
    r.m_bInputIDsSet = false;
    const uint64_t nAutoscales = pGraph->m_nAutoscaleCount;
    pGraph->SetSGUIGraphHistogramMultiDlgOptions(r, false);
    EXPECT_EQ(Recomputes(), 0u);
    EXPECT_EQ(pGraph->m_nAutoscaleCount, nAutoscales + 1);
    EXPECT_EQ(pGraph->m_nLastAutoscaleMode, kAutoscaleEachByOwnMode);

    // A changed divide with the size flag off: the record's size goes too.
    r.m_bBinSizeSet = false;
    r.m_fBinSize = 4.0;
    r.m_bBinDivideSet = true;
    r.m_fBinDivide = 0.25;
    pGraph->SetSGUIGraphHistogramMultiDlgOptions(r, false);
    // Size and divide both changed, yet one request covers them. The size of 4.0 arrives although
    // its flag is off, because the divide brings it along.
    EXPECT_EQ(Recomputes(), 1u);
    EXPECT_EQ(pGraph->GetBinSize(), 4.0);
    EXPECT_EQ(pGraph->GetBinDivide(), 0.25);

    // Keep: stored, no recompute, no autoscale, title untouched.
    const cppstring sTitle = pGraph->m_sTitle;
    r.m_bBinSizeSet = true;
    r.m_fBinSize = 2.0;
    r.m_sTitle = L"Other";
    const uint64_t nBefore = pGraph->m_nAutoscaleCount;
    // With true as second argument the new size of 2.0 is only stored. The counters must stay
    // where the previous apply left them, so the total remains 1.
    pGraph->SetSGUIGraphHistogramMultiDlgOptions(r, true);
    EXPECT_EQ(pGraph->GetBinSize(), 2.0);
    EXPECT_EQ(Recomputes(), 1u);
    EXPECT_EQ(pGraph->m_nAutoscaleCount, nBefore);
    EXPECT_EQ(pGraph->m_sTitle, sTitle);
}

TEST_F(GUIGraphHistogramTest, NewGraphsCopyTheNewestButTitleAndInputs)
{
    GUIGraphHistogram* pFirst = Histogram();
    pFirst->m_fBinSize = 5.0;
    pFirst->m_bStackColumns = true;
    GUIGraphHistogram* pSecond = Histogram();
    const cppstring sTitle = pSecond->m_sTitle;
    pSecond->CopyFromMostRecentlyCreated(pFirst);
    EXPECT_EQ(pSecond->GetBinSize(), 5.0);
    EXPECT_TRUE(pSecond->m_bStackColumns);
    // The second graph got its own title when it was created; taking over the first one's would
    // give two graphs the same name.
    EXPECT_EQ(pSecond->m_sTitle, sTitle);
}

// ---- Names and titles

TEST_F(GUIGraphHistogramTest, NamesSkipThoseOfDataSetsAndTheirObjects)
{
    EXPECT_EQ(Histogram()->m_sTitle, Text(L"IDSX_HISTOGRAM_TITLE"));
    GDataSet* pSet = AddSet(Text(L"IDSX_HISTOGRAM_TITLE"));
    AddColumn(pSet, Text(L"IDSX_HISTOGRAM_TITLE") + Text(L"IDSX_SPACE") + L"2", {1});
    // The graph and the data set hold the plain title and the column holds the one with 2, so 3 is
    // the first free number.
    EXPECT_EQ(Histogram()->m_sTitle, Text(L"IDSX_HISTOGRAM_TITLE") + Text(L"IDSX_SPACE") + L"3");
}

TEST_F(GUIGraphHistogramTest, TitlesAndTheLoneBar)
{
    GUIGraphHistogram* pGraph = Histogram();
    const std::vector<SDisplayString> vY = pGraph->GetYAxisDisplayStrings(Context(), 3, nullptr);
    ASSERT_EQ(vY.size(), 1u);
    EXPECT_EQ(vY[0].m_sText, Text(L"IDSX_COUNTSAXIS_LABEL"));
    EXPECT_EQ(vY[0].m_Color, (SColor{0, 0, 0, 0xFFFF, EColor(0)}));
    EXPECT_GT(vY[0].m_fWidth, 0.0);
    // No label and no output data set: no X title.
    EXPECT_TRUE(pGraph->GetXAxisDisplayStrings(Context(), 3, nullptr).empty());
    pGraph->m_sBaseLabel = L"Bins";
    EXPECT_EQ(pGraph->GetXAxisDisplayStrings(Context(), 3, nullptr).at(0).m_sText, L"Bins");
    pGraph->m_fBinSize = 2.5;
    // A single bar has no neighbour from which a spacing could be taken, so its width is the bin
    // size.
    EXPECT_EQ(pGraph->GetLoneXBarWidth(), 2.5);
}

// A damaged document can leave the output data set a column short of its last pair: the X title names the
// whole pairs only, and nothing is fatal.
TEST_F(GUIGraphHistogramTest, AnOutputSetOfAnOddNumberOfColumnsTitlesItsWholePairs)
{
    GUIGraphHistogram* pGraph = Histogram();
    // Gives the graph its source and must come before AddDataObjects, which fills it.
    pGraph->InitGraphDataSource();
    GDataSet* pRun = AddSet(L"Run");
    const std::vector<uint64_t> vInputs{AddColumn(pRun, L"A", {1, 2})->GetID()};
    pGraph->AddDataObjects(&vInputs);
    const std::size_t nTitles = pGraph->GetXAxisDisplayStrings(Context(), 3, nullptr).size();
    ASSERT_GT(nTitles, 0u);
    auto* pSet = dynamic_cast<GDataSet*>(GStdObject::GetStdObjectPtr(pGraph->GetDataSetID()));
    ASSERT_NE(pSet, nullptr);
    AddColumn(pSet, L"Stray", {5});
    // Confirms that the stray column made the count odd, so the output set held whole pairs before
    // and the next check really meets a half pair.
    ASSERT_EQ(pSet->GetNumChildren() % 2, 1u);
    EXPECT_EQ(pGraph->GetXAxisDisplayStrings(Context(), 3, nullptr).size(), nTitles);
}

// ---- Its source and the document

TEST_F(GUIGraphHistogramTest, AStoredRunGetsHistogramsLikeTheRunItReplaces)
{
    GUIGraphHistogram* pGraph = Histogram();
    pGraph->InitGraphDataSource();
    GDataSet* pRun = AddSet(L"Run 1");
    GColumn* pOld = AddColumn(pRun, L"Y", {1, 2, 2, 3});
    const std::vector<uint64_t> vInputs{pOld->GetID()};
    pGraph->AddDataObjects(&vInputs);
    // Unlike the FFT graph, a histogram has no base column: its input list holds plain data
    // columns, one trace for each.
    ASSERT_EQ(pGraph->GetInputIDs(), vInputs);
    ASSERT_EQ(pGraph->GetTraceIDPairs().size(), 1u);
    GDataSet* pNewRun = AddSet(L"Run 2");
    GColumn* pNew = AddColumn(pNewRun, L"Y", {4, 5});
    pGraph->m_bHasSelection = true;
    // A pair whose old column is no input is ignored.
    std::vector<SStdIDPair> vPairs{{12345, 12346}, {pOld->GetID(), pNew->GetID()}};
    EXPECT_EQ(pGraph->Message(GMsg::kLatestRunColumns, &vPairs), 0);
    // Only the second pair names an input. Its new column is appended and the old one stays, so
    // both runs are shown, with two traces.
    EXPECT_EQ(pGraph->GetInputIDs(), (std::vector<uint64_t>{pOld->GetID(), pNew->GetID()}));
    EXPECT_FALSE(pGraph->m_bHasSelection);
    EXPECT_EQ(pGraph->GetTraceIDPairs().size(), 2u);
    // Nothing maps: colours and the selection stay.
    pGraph->m_bHasSelection = true;
    std::vector<SStdIDPair> vNone{{12345, 12346}};
    pGraph->Message(GMsg::kLatestRunColumns, &vNone);
    EXPECT_TRUE(pGraph->m_bHasSelection);
}

TEST_F(GUIGraphHistogramTest, DeletingAnInputRebuildsTheSourceWithTheOthers)
{
    GUIGraphHistogram* pGraph = Histogram();
    pGraph->InitGraphDataSource();
    GDataSet* pRun = AddSet(L"Run");
    GColumn* pA = AddColumn(pRun, L"A", {1, 2});
    GColumn* pB = AddColumn(pRun, L"B", {3, 4});
    const std::vector<uint64_t> vInputs{pA->GetID(), pB->GetID()};
    pGraph->AddDataObjects(&vInputs);
    const uint64_t nOldSet = pGraph->GetDataSetID();
    ASSERT_NE(nOldSet, 0u);
    const uint64_t nB = pB->GetID();
    GStdObject::DeleteObject(Brain()->m_pDataWorld, pA->GetID());
    EXPECT_EQ(pGraph->GetInputIDs(), std::vector<uint64_t>{nB});
    // The output set is replaced rather than trimmed: the graph points to a new ID and the old set
    // no longer exists.
    EXPECT_NE(pGraph->GetDataSetID(), nOldSet);
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nOldSet), nullptr);
    EXPECT_EQ(pGraph->GetTraceIDPairs().size(), 1u);
}

// The elements of histograms written before the binned graphs shared theirs.
class OlderHistogramElement : public GFileIOObject
{
public:
    void WriteToVODEStream(std::wostream* pOut) override
    {
        GFileIO::WriteStartTag(pOut, kTagPageGraphHistogram, true);
        GFileIO::WriteValueElement(pOut, kTagGraphPlotHistogramBinLabel, cppstring(L"Old bins"));
        GFileIO::WriteValueElement(pOut, kTagGraphPlotHistogramCountsLabel, cppstring(L"Old counts"));
        GFileIO::WriteValueElement(pOut, kTagGraphPlotHistogramBinSize, 2.5);
        GFileIO::WriteValueElement(pOut, kTagGraphPlotHistogramBinDivide, 0.75);
        GFileIO::WriteValueElement(pOut, kTagGraphPlotHistogramStackColumns, 1);
        GFileIO::WriteValueElement(pOut, kTagGraphPlotHistogramBinAxisAutoscale, 2);
        GFileIO::WriteValueElement(pOut, kTagGraphPlotHistogramBinAxisMin, -5.0);
        GFileIO::WriteValueElement(pOut, kTagGraphPlotHistogramBinAxisMax, 15.0);
        GFileIO::WriteValueElement(pOut, kTagGraphPlotHistogramCountsAxisAutoscale, 2);
        GFileIO::WriteValueElement(pOut, kTagGraphPlotHistogramCountsAxisMin, 1.0);
        GFileIO::WriteValueElement(pOut, kTagGraphPlotHistogramCountsAxisMax, 40.0);
        GFileIO::WriteValueElement(pOut, kTagGraphPlotHistogramGraphDataSource, 4711);
        // This value and the next two are meant to be contradicted by the reader: 1 must not turn
        // point protectors on, 0 must not turn the bars off, and 2 must not count as true.
        GFileIO::WriteValueElement(pOut, kTagGraphShowPointProtectors, 1);
        GFileIO::WriteValueElement(pOut, kTagGraphBarGraph, 0);
        GFileIO::WriteValueElement(pOut, kTagFFTShowPeakFrequency, 2);
        GFileIO::WriteEndTag(pOut, kTagPageGraphHistogram, true);
    }
    // This object is only written out and never read into, so it accepts no tag.
    bool ProcessTag(GFileIO&, ETagType) override { return false; }
};

TEST_F(GUIGraphHistogramTest, OlderElementsReadIntoTheSameSettings)
{
    OlderHistogramElement older;
    GUIGraphHistogram* pGraph = Histogram();
    // Writes the older elements and reads them into the histogram, which has to map each to its
    // present member; the mode 2, for instance, becomes kAutoscaleManual.
    RoundTripThroughFile(older, *pGraph, kTagPageGraphHistogram);
    EXPECT_EQ(pGraph->m_sBaseLabel, L"Old bins");
    EXPECT_EQ(pGraph->m_sLeftLabel, L"Old counts");
    EXPECT_EQ(pGraph->GetBinSize(), 2.5);
    EXPECT_EQ(pGraph->GetBinDivide(), 0.75);
    EXPECT_EQ(pGraph->m_nBaseAutoscale, kAutoscaleManual);
    EXPECT_EQ(pGraph->m_fBaseMin, -5.0);
    EXPECT_EQ(pGraph->m_fBaseMax, 15.0);
    EXPECT_EQ(pGraph->m_nLeftAutoscale, kAutoscaleManual);
    EXPECT_EQ(pGraph->m_fLeftMin, 1.0);
    EXPECT_EQ(pGraph->m_fLeftMax, 40.0);
    // Kept as a bare number: this test creates no object with the ID 4711.
    EXPECT_EQ(pGraph->m_nSourceID, 4711u);
    // Binned graphs keep their own bars and point protectors; only 1 is true.
    EXPECT_TRUE(pGraph->m_bBarGraph);
    EXPECT_FALSE(pGraph->m_bShowPointProtectors);
    EXPECT_FALSE(pGraph->m_bShowPeakFrequency);

    GUIGraphHistogram* pBack = Histogram();
    // Older elements left this false, so turning it on shows that the histogram's own writer and
    // reader carry it. The bin size and source ID must also survive this second trip.
    pGraph->m_bShowPeakFrequency = true;
    RoundTripThroughFile(*pGraph, *pBack, kTagPageGraphHistogram);
    EXPECT_TRUE(pBack->m_bShowPeakFrequency);
    EXPECT_EQ(pBack->GetBinSize(), 2.5);
    EXPECT_EQ(pBack->m_nSourceID, 4711u);
}
} // namespace
