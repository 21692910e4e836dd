#include "Graphs/GUIGraphCartesian.h"

#include "Base/SStdIDPair.h"
#include "Graphs/GUIGraphWithBins.h"

#include "FileFormat/GFileIO.h"
#include "Objects/DocumentFileTestSupport.h"
#include "Objects/GMessenger.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Pasteboard/GPasteboard.h"
#include "Platform/Views/GXPageView.h"
#include "Support/ElementContent.h"
#include "Support/StTraceCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace
{
// Documents of one data set and a graph of its position, saved uncompressed, edited as text and opened.
class GraphDocumentTest : public DocumentFileTest
{
protected:
    // The graph of "Run 1"'s position on the document's only page.
    GUIGraphCartesian* AddPositionGraph()
    {
        FillData();
        MakePages({L"Graph"});
        GPage* pPage = Document()->GetPageByIndex(0);
        auto* pGraph = dynamic_cast<GUIGraphCartesian*>(
            GDocument::FactoryCreate(kStdObjectTypePageGraphCartesian, pPage));
        if (pGraph == nullptr)
            return nullptr;
        pPage->InsertObject(pGraph, 0, false);
        pGraph->SetXBounds(GRealRect(0.5, 0.5, 6.5, 4.5));
        if (GColumn* pPosition = Position())
            pGraph->AppendTraceID(static_cast<unsigned long>(pPosition->GetID()), 0);
        return pGraph;
    }
    GDataSet* Run() const { return Brain()->m_pDataWorld->GetDataSet(cppstring(L"Run 1")); }
    GColumn* Position() const
    {
        GDataSet* pSet = Run();
        return pSet != nullptr ? pSet->GetColumn(cppstring(L"Position")) : nullptr;
    }
    // The document saved as text, given to the edit, written back and opened; its one Cartesian graph.
    GUIGraphCartesian* SaveEditAndOpen(const wchar_t* pName, const std::function<void(std::string*)>& edit)
    {
        const cppstring sPath = TempPath(pName);
        {
            StResourceText compression(L"IDSX_FILE_USE_COMPRESSION", cppstring(L"0"));
            GFileRef target(sPath);
            if (!Document()->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &target, cppstring(),
                                               false, true))
                return nullptr;
        }
        std::string sBytes = ReadFileBytes(Narrow(sPath));
        edit(&sBytes);
        WriteFileBytes(Narrow(sPath), sBytes);
        m_vAlerts.clear();
        GFileRef ref(sPath);
        if (!Document()->OpenFile(&ref, false, cppstring(), false))
            return nullptr;
        GPage* pOpened = Document()->GetPageByIndex(0);
        const std::vector<GStdObject*> vGraphs =
            pOpened != nullptr ? pOpened->GetVectorOfChildPtrsByTypeVector({kStdObjectTypePageGraphCartesian})
                               : std::vector<GStdObject*>();
        return vGraphs.size() == 1 ? dynamic_cast<GUIGraphCartesian*>(vGraphs.front()) : nullptr;
    }
};

// A graph showing all its base values as major ticks, whose base column element is then edited to name
// something else.
struct STickColumnCase
{
    const char* m_pName;
    // The text put in the base column element; empty: the data set's own ID.
    const char* m_pBaseText;
};

class GUIGraph2DTickColumnTest : public GraphDocumentTest, public testing::WithParamInterface<STickColumnCase>
{
};

TEST_P(GUIGraph2DTickColumnTest, ATickColumnThatNamesNoColumnIsDroppedAndTheGraphDraws)
{
    GUIGraphCartesian* pGraph = AddPositionGraph();
    ASSERT_NE(pGraph, nullptr);
    pGraph->SetShowAllValuesAsMajorTicks(true);
    ASSERT_NE(pGraph->m_BaseAxis.m_nTickColumnID, 0u);
    const std::string sBase = *GetParam().m_pBaseText != '\0' ? std::string(GetParam().m_pBaseText)
                                                              : std::to_string(Run()->GetID());

    StTraceCapture traces;
    GUIGraphCartesian* pRead = SaveEditAndOpen(
        L"ticks.vavu",
        [&](std::string* pBytes)
        {
            const std::regex element("<GraphPlotBaseColumnID>[^<]*</GraphPlotBaseColumnID>");
            ASSERT_TRUE(std::regex_search(*pBytes, element));
            *pBytes = std::regex_replace(*pBytes, element,
                                         "<GraphPlotBaseColumnID>" + sBase + " </GraphPlotBaseColumnID>");
        });
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->m_BaseAxis.m_nTickColumnID, 0u);
    EXPECT_EQ(traces.Count(L"tick column"), 1u) << Narrow(traces.Text());

    auto pTarget = GXDrawingTarget::MakeImage(520, 360);
    pRead->ResizeElementAreas(pTarget->GetContext());
    pRead->XDrawSelf(pTarget->GetContext());
    EXPECT_TRUE(pTarget->IsValid());
    EXPECT_FALSE(pRead->m_BaseAxis.m_vTickValues.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, GUIGraph2DTickColumnTest,
                         testing::Values(STickColumnCase{"missingID", "987654"},
                                         STickColumnCase{"theDataSetsOwnID", ""},
                                         STickColumnCase{"hostileNumber", "1e400"}),
                         [](const testing::TestParamInfo<STickColumnCase>& info)
                         { return info.param.m_pName; });

// A graph whose element then holds one damaged number wherever a number stands (ranges, hints, angles,
// styles, colours, IDs): it opens, or pastes, lays out and draws with ranges it can draw.
struct SDamagedNumberCase
{
    const char* m_pName;
    const char* m_pNumber;
};

class GUIGraph2DDamagedNumbersTest : public GraphDocumentTest,
                                     public testing::WithParamInterface<SDamagedNumberCase>
{
protected:
    // The position graph against time, with a logarithmic right axis (which writes elements of its own) and
    // every base value as a major tick.
    GUIGraphCartesian* AddFullGraph()
    {
        GUIGraphCartesian* pGraph = AddPositionGraph();
        if (pGraph == nullptr)
            return nullptr;
        pGraph->SetBaseColumnID(static_cast<unsigned long>(Run()->GetColumn(cppstring(L"Time"))->GetID()),
                                true);
        pGraph->SetShowAllValuesAsMajorTicks(true);
        pGraph->AppendRightYAxisTraceID(static_cast<unsigned long>(Position()->GetID()));
        pGraph->SetRightYLog(true);
        return pGraph;
    }
    // The text with every number of the content of the first graph element in it, and nothing of the tags,
    // replaced by the case's number; how many it replaced.
    static std::size_t DamageEveryNumber(std::string* pText)
    {
        const std::size_t nStart = pText->find("<PageGraphCartesian>");
        const std::size_t nEnd = pText->find("</PageGraphCartesian>");
        EXPECT_NE(nStart, std::string::npos);
        EXPECT_NE(nEnd, std::string::npos);
        if (nStart == std::string::npos || nEnd == std::string::npos)
            return 0;
        const std::string sElement = pText->substr(nStart, nEnd - nStart);
        std::string sDamaged;
        const std::regex content(">([^<]*)<");
        const std::regex number("[-+]?[0-9]+(\\.[0-9]+)?([eE][-+]?[0-9]+)?");
        std::size_t nAt = 0;
        std::size_t nReplaced = 0;
        for (std::sregex_iterator it(sElement.begin(), sElement.end(), content), end; it != end; ++it)
        {
            const std::smatch& match = *it;
            sDamaged += sElement.substr(nAt, static_cast<std::size_t>(match.position(1)) - nAt);
            const std::string sContent = match[1].str();
            nReplaced += static_cast<std::size_t>(std::distance(
                std::sregex_iterator(sContent.begin(), sContent.end(), number), std::sregex_iterator()));
            sDamaged += std::regex_replace(sContent, number, GetParam().m_pNumber);
            nAt = static_cast<std::size_t>(match.position(1) + match.length(1));
        }
        sDamaged += sElement.substr(nAt);
        pText->replace(nStart, nEnd - nStart, sDamaged);
        return nReplaced;
    }
    // Laid out and drawn on its page: every axis has finite ends apart, and every shown one ticks.
    static void ExpectDrawableWithTicks(GUIGraphCartesian* pGraph, GPage* pPage)
    {
        auto pTarget = GXDrawingTarget::MakeImage(520, 360);
        GMessenger::DeliverAllPendingMessages();
        pGraph->ResizeElementAreas(pTarget->GetContext());
        pGraph->XDrawSelf(pTarget->GetContext());
        GXPageView::Draw(pPage, pTarget->GetContext());
        EXPECT_TRUE(pTarget->IsValid());
        for (const GAxis* pAxis : {&pGraph->m_BaseAxis, &pGraph->m_LeftAxis, &pGraph->m_RightAxis})
        {
            EXPECT_TRUE(std::isfinite(pAxis->m_fMin) && std::isfinite(pAxis->m_fMax))
                << pAxis->m_fMin << " to " << pAxis->m_fMax;
            EXPECT_NE(pAxis->m_fMin, pAxis->m_fMax);
            if (pAxis != &pGraph->m_RightAxis || pGraph->m_bPlotDoubleYAxis)
            {
                EXPECT_GE(pAxis->m_vTickValues.size(), 2u)
                    << "a shown axis is laid out with ticks: " << pAxis->m_fMin << " to " << pAxis->m_fMax;
            }
            EXPECT_LE(pAxis->m_vTickValues.size(), GAxis::kMaxComputedTicks);
            for (const double fTick : pAxis->m_vTickValues)
                EXPECT_TRUE(std::isfinite(fTick)) << fTick;
        }
    }
};

TEST_P(GUIGraph2DDamagedNumbersTest, AGraphElementOfOneDamagedNumberOpensWithDrawableRangesAndDraws)
{
    ASSERT_NE(AddFullGraph(), nullptr);
    std::size_t nReplaced = 0;
    GUIGraphCartesian* pRead =
        SaveEditAndOpen(L"damaged.vavu", [&](std::string* pBytes) { nReplaced = DamageEveryNumber(pBytes); });
    EXPECT_GT(nReplaced, 40u) << "every number of the element";
    ASSERT_NE(pRead, nullptr);
    ExpectDrawableWithTicks(pRead, Document()->GetPageByIndex(0));
}

// As page-object markup, the element meets none of the repairs of an opened document: pasted, or read by the
// page on its own as its reader reads each object, it draws with ticks on every shown axis.
TEST_P(GUIGraph2DDamagedNumbersTest, AGraphPastedOrReadByThePageWithOneDamagedNumberDrawsWithTicks)
{
    GUIGraphCartesian* pGraph = AddFullGraph();
    ASSERT_NE(pGraph, nullptr);
    GPage* pPage = Document()->GetPageByIndex(0);
    pPage->SelectAll(false);
    pGraph->m_bSelected = true;
    GPasteboard::Clear();
    pPage->Message(GMsg::kEditCopy, nullptr);
    cppstring sMarkup;
    ASSERT_TRUE(GPasteboard::Get(L"QBX_pboardType_PageObjectsMarkup", &sMarkup));
    GPasteboard::Clear();
    std::string sText = Narrow(sMarkup);
    EXPECT_GT(DamageEveryNumber(&sText), 40u) << "every number of the element";
    cppstring sDamaged = GTextUtils::ConvertUTF8StringToUTF16WideString(sText);

    for (const bool bPasted : {true, false})
    {
        SCOPED_TRACE(bPasted ? "pasted" : "read by the page");
        if (bPasted)
        {
            ASSERT_TRUE(pPage->AcceptClipData(kDataTypePageObjectMarkup, &sDamaged));
        }
        else
        {
            std::wistringstream in(sDamaged);
            GFileIO reader(&in, 0, cppstring());
            ETagType eTag = reader.GetNextTag();
            for (; eTag != kTagPageGraphCartesian && eTag != kTagReadEndOfStream; eTag = reader.GetNextTag())
                reader.FlushTag(eTag);
            ASSERT_EQ(eTag, kTagPageGraphCartesian);
            ASSERT_TRUE(pPage->ProcessTag(reader, eTag));
        }
        GMessenger::DeliverAllPendingMessages();
        const std::vector<GStdObject*> vGraphs =
            pPage->GetVectorOfChildPtrsByTypeVector({kStdObjectTypePageGraphCartesian});
        auto* pNew = dynamic_cast<GUIGraphCartesian*>(vGraphs.back());
        ASSERT_NE(pNew, nullptr);
        ASSERT_NE(pNew, pGraph);
        ExpectDrawableWithTicks(pNew, pPage);
        GStdObject::DeleteObject(pPage, pNew->GetID());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, GUIGraph2DDamagedNumbersTest,
    testing::Values(SDamagedNumberCase{"one", "1"}, SDamagedNumberCase{"overflowing", "1e400"},
                    SDamagedNumberCase{"negativeOverflowing", "-1e400"},
                    SDamagedNumberCase{"underflowing", "1e-400"}, SDamagedNumberCase{"largest", "1e308"},
                    SDamagedNumberCase{"negativeLargest", "-1e308"}),
    [](const testing::TestParamInfo<SDamagedNumberCase>& info) { return info.param.m_pName; });

// The position graph, laid out, with both axes in one autoscale mode.
struct SUndoRangesCase
{
    const char* m_pName;
    int32_t m_nAutoscale;
};

void PrintTo(const SUndoRangesCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GUIGraph2DUndoRangesTest : public GraphDocumentTest, public testing::WithParamInterface<SUndoRangesCase>
{
};

// A view dragged to ends of many digits inside the data, then zoomed: the undo step's graph, laid out again,
// shows those very ends, neither rounded by the snapshot nor moved by an autoscale of its own.
TEST_P(GUIGraph2DUndoRangesTest, AnUndoBringsBackTheVeryRangesOfItsStepWhateverTheAxesAutoscaleTo)
{
    GUIGraphCartesian* pGraph = AddPositionGraph();
    ASSERT_NE(pGraph, nullptr);
    pGraph->SetBaseAutoscale(GetParam().m_nAutoscale);
    pGraph->m_nLeftAutoscale = GetParam().m_nAutoscale;
    auto pTarget = GXDrawingTarget::MakeImage(520, 360);
    pGraph->ResizeElementAreas(pTarget->GetContext());
    // The data run from 0 to 1.5 along x and from -3.125 to 2.25 along y.
    const SGraphRanges dragged{-0.31234567890123456, 1.2345678901234567, -2.7182818284590451,
                               1.4142135623730951};
    pGraph->SetRanges(dragged);
    Brain()->RecordComboUndo(L"Zoom", false, false);
    ASSERT_TRUE(pGraph->DoZoomIn(true, true, true));

    Brain()->Message(GMsg::kUndo, nullptr);
    GMessenger::DeliverAllPendingMessages();
    const std::vector<GStdObject*> vGraphs =
        Document()->GetPageByIndex(0)->GetVectorOfChildPtrsByTypeVector({kStdObjectTypePageGraphCartesian});
    ASSERT_EQ(vGraphs.size(), 1u);
    auto* pRestored = dynamic_cast<GUIGraphCartesian*>(vGraphs.front());
    ASSERT_NE(pRestored, nullptr);
    pRestored->ResizeElementAreas(pTarget->GetContext());
    pRestored->XDrawSelf(pTarget->GetContext());
    const SGraphRanges shown = pRestored->GetRanges();
    EXPECT_EQ(shown.m_fBaseMin, dragged.m_fBaseMin);
    EXPECT_EQ(shown.m_fBaseMax, dragged.m_fBaseMax);
    EXPECT_EQ(shown.m_fTraceMin, dragged.m_fTraceMin);
    EXPECT_EQ(shown.m_fTraceMax, dragged.m_fTraceMax);
}

INSTANTIATE_TEST_SUITE_P(Modes, GUIGraph2DUndoRangesTest,
                         testing::Values(SUndoRangesCase{"manual", kAutoscaleManual},
                                         SUndoRangesCase{"toData", kAutoscaleToData},
                                         SUndoRangesCase{"fromZero", kAutoscaleFromZero},
                                         SUndoRangesCase{"largerOnly", kAutoscaleLargerOnly}),
                         [](const testing::TestParamInfo<SUndoRangesCase>& info)
                         { return info.param.m_pName; });
} // namespace

namespace
{
// A histogram and an FFT of "Run 1", whose sources' output data set element is then edited.
struct SOutputSetCase
{
    const char* m_pName;
    // The source element edited, and the data set it is made to name: "run", "fft" or "histogram", or
    // anything else for an ID that no object has.
    const char* m_pSource;
    const char* m_pNamedSet;
    // Its output list is emptied too.
    bool m_bNoOutputs;
    // The data set the source holds once open: its own, or none.
    bool m_bKeepsItsOwn;
};

class GUIGraphWithBinsOutputSetTest : public GraphDocumentTest,
                                      public testing::WithParamInterface<SOutputSetCase>
{
protected:
    // The ID of the data set element of that name in the written text.
    static std::string DataSetID(const std::string& s, const cppstring& sName)
    {
        const std::size_t nName = s.find("<DataSetName>" + Narrow(sName) + "</DataSetName>");
        const auto [nStart, nEnd] = ElementContentSpan(s, std::string("ID"), s.rfind("<DataSet>", nName));
        return nName == std::string::npos || nStart == std::string::npos ? std::string("missing")
                                                                         : s.substr(nStart, nEnd - nStart);
    }
    static void SetField(std::string& s, const std::string& sElement, const std::string& sField,
                         const std::string& sValue)
    {
        const auto [nStart, nEnd] = ElementContentSpan(s, sField, s.find("<" + sElement + ">"));
        ASSERT_NE(nStart, std::string::npos) << sElement << " holds no " << sField;
        s.replace(nStart, nEnd - nStart, sValue);
    }
    template <class Graph> Graph* TheGraph(EStdObjectType eType) const
    {
        const std::vector<GStdObject*> vGraphs =
            Document()->GetPageByIndex(0)->GetVectorOfChildPtrsByTypeVector({eType});
        return vGraphs.size() == 1 ? dynamic_cast<Graph*>(vGraphs.front()) : nullptr;
    }
};
} // namespace

// A source whose output data set names another (the user's run, the other source's, none) takes the set that
// holds its outputs, with a trace, so that rebuilding the graph deletes only that one.
TEST_P(GUIGraphWithBinsOutputSetTest, ASourceNamingAnotherDataSetTakesTheOneOfItsOutputs)
{
    const SOutputSetCase& c = GetParam();
    ASSERT_NE(AddPositionGraph(), nullptr);
    GPage* pPage = Document()->GetPageByIndex(0);
    pPage->CreateNewUIObject(GMsg::kNewGraphHistogram, nullptr);
    pPage->CreateNewUIObject(GMsg::kNewGraphFFT, nullptr);
    GMessenger::DeliverAllPendingMessages();
    const std::vector<double> vPosition = Position()->GetValidCellVector();
    StTraceCapture trace;
    ASSERT_NE(SaveEditAndOpen(L"bins.vavu",
                              [&](std::string* pText)
                              {
                                  const std::map<std::string, cppstring> names = {
                                      {"run", L"Run 1"},
                                      {"fft", Text(L"IDSX_FFT")},
                                      {"histogram", Text(L"IDSX_HISTOGRAM_TITLE")}};
                                  const auto it = names.find(c.m_pNamedSet);
                                  SetField(*pText, c.m_pSource, "BulkSourceOutDataSetID",
                                           it != names.end() ? DataSetID(*pText, it->second) : "987654");
                                  if (c.m_bNoOutputs)
                                      SetField(*pText, c.m_pSource, "BulkSourceOutIDs", "0 ");
                              }),
              nullptr);
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(trace.Count(L"does not hold its outputs"), 1u) << Narrow(trace.Text());

    auto* pHistogram = TheGraph<GUIGraphWithBins>(kStdObjectTypePageGraphHistogram);
    auto* pFFT = TheGraph<GUIGraphWithBins>(kStdObjectTypePageGraphFFT);
    ASSERT_NE(pHistogram, nullptr);
    ASSERT_NE(pFFT, nullptr);
    GUIGraphWithBins* pEdited = std::string(c.m_pSource) == "HistogramSource" ? pHistogram : pFFT;
    const auto* pSet = dynamic_cast<const GDataSet*>(GStdObject::GetStdObjectPtr(pEdited->GetDataSetID()));
    if (c.m_bKeepsItsOwn)
    {
        ASSERT_NE(pSet, nullptr);
        EXPECT_TRUE(pEdited == pHistogram ? pSet->m_bHistogram : pSet->m_bFFT);
        for (const SStdIDPair& pair : pEdited->GetTraceIDPairs())
        {
            EXPECT_EQ(GStdObject::GetStdObjectPtr(pair.m_nOldID)->GetParent(), pSet);
            EXPECT_EQ(GStdObject::GetStdObjectPtr(pair.m_nNewID)->GetParent(), pSet);
        }
    }
    else
        EXPECT_EQ(pSet, nullptr);
    auto pTarget = GXDrawingTarget::MakeImage(520, 360);
    GXPageView::Draw(Document()->GetPageByIndex(0), pTarget->GetContext());
    EXPECT_TRUE(pTarget->IsValid());

    // Rebuilding both graphs' sources leaves the run as it was and gives each a set of its kind again.
    for (GUIGraphWithBins* pGraph : {pHistogram, pFFT})
        pGraph->InitGraphDataSource();
    GMessenger::DeliverAllPendingMessages();
    ASSERT_NE(Run(), nullptr);
    ASSERT_NE(Position(), nullptr);
    EXPECT_EQ(Position()->GetValidCellVector(), vPosition);
    const auto* pHistogramSet =
        dynamic_cast<const GDataSet*>(GStdObject::GetStdObjectPtr(pHistogram->GetDataSetID()));
    const auto* pFFTSet = dynamic_cast<const GDataSet*>(GStdObject::GetStdObjectPtr(pFFT->GetDataSetID()));
    ASSERT_NE(pHistogramSet, nullptr);
    ASSERT_NE(pFFTSet, nullptr);
    EXPECT_TRUE(pHistogramSet->m_bHistogram);
    EXPECT_TRUE(pFFTSet->m_bFFT);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GUIGraphWithBinsOutputSetTest,
    testing::Values(SOutputSetCase{"histogramNamesTheRun", "HistogramSource", "run", false, true},
                    SOutputSetCase{"histogramNamesTheFFTSet", "HistogramSource", "fft", false, true},
                    SOutputSetCase{"fftNamesTheHistogramSet", "FFTSource", "histogram", false, true},
                    SOutputSetCase{"fftNamesNoObject", "FFTSource", "none", false, true},
                    SOutputSetCase{"histogramWithoutOutputsNamesTheRun", "HistogramSource", "run", true,
                                   false}),
    [](const testing::TestParamInfo<SOutputSetCase>& info) { return std::string(info.param.m_pName); });

// A graph smaller than a new graph's default size, away from where a new one goes, opens where it was saved.
TEST_F(GraphDocumentTest, AGraphOpensAtItsSavedBoundsNotANewGraphsPlaceAndSize)
{
    GUIGraphCartesian* pGraph = AddPositionGraph();
    ASSERT_NE(pGraph, nullptr);
    const GRealRect saved(1.5, 1.25, 4.5, 3.75);
    pGraph->SetXBounds(saved);
    GUIGraphCartesian* pOpened = SaveEditAndOpen(L"bounds.vavu", [](std::string*) {});
    ASSERT_NE(pOpened, nullptr);
    EXPECT_TRUE(pOpened->GetXBounds() == saved);
}
