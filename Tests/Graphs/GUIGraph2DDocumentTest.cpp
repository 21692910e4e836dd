#include "Graphs/GUIGraphCartesian.h"

#include "Objects/DocumentFileTestSupport.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Support/StTraceCapture.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace
{
// A saved document of one data set and a graph showing all its base values as major ticks, whose base
// column element is then edited to name something else, and opened.
struct STickColumnCase
{
    const char* m_pName;
    // The text put in the base column element; empty: the data set's own ID.
    const char* m_pBaseText;
};

class GUIGraph2DTickColumnTest : public DocumentFileTest, public testing::WithParamInterface<STickColumnCase>
{
};

TEST_P(GUIGraph2DTickColumnTest, ATickColumnThatNamesNoColumnIsDroppedAndTheGraphDraws)
{
    FillData();
    MakePages({L"Graph"});
    GPage* pPage = Document()->GetPageByIndex(0);
    auto* pGraph =
        dynamic_cast<GUIGraphCartesian*>(GDocument::FactoryCreate(kStdObjectTypePageGraphCartesian, pPage));
    ASSERT_NE(pGraph, nullptr);
    pPage->InsertObject(pGraph, 0, false);
    pGraph->SetXBounds(GRealRect(0.5, 0.5, 6.5, 4.5));
    GDataSet* pSet = Brain()->m_pDataWorld->GetDataSet(cppstring(L"Run 1"));
    ASSERT_NE(pSet, nullptr);
    GColumn* pPosition = pSet->GetColumn(cppstring(L"Position"));
    ASSERT_NE(pPosition, nullptr);
    pGraph->AppendTraceID(static_cast<unsigned long>(pPosition->GetID()), 0);
    pGraph->SetShowAllValuesAsMajorTicks(true);
    ASSERT_NE(pGraph->m_BaseAxis.m_nTickColumnID, 0u);

    const cppstring sPath = TempPath(L"ticks.vavu");
    {
        StResourceText compression(L"IDSX_FILE_USE_COMPRESSION", cppstring(L"0"));
        GFileRef target(sPath);
        ASSERT_TRUE(Document()->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &target, cppstring(),
                                                  false, true));
    }
    const std::string sBase =
        *GetParam().m_pBaseText != '\0' ? std::string(GetParam().m_pBaseText) : std::to_string(pSet->GetID());
    std::string sBytes = ReadFileBytes(Narrow(sPath));
    const std::regex element("<GraphPlotBaseColumnID>[^<]*</GraphPlotBaseColumnID>");
    ASSERT_TRUE(std::regex_search(sBytes, element));
    sBytes =
        std::regex_replace(sBytes, element, "<GraphPlotBaseColumnID>" + sBase + " </GraphPlotBaseColumnID>");
    WriteFileBytes(Narrow(sPath), sBytes);
    m_vAlerts.clear();

    StTraceCapture traces;
    GFileRef ref(sPath);
    ASSERT_TRUE(Document()->OpenFile(&ref, false, cppstring(), false));
    GPage* pOpened = Document()->GetPageByIndex(0);
    ASSERT_NE(pOpened, nullptr);
    const std::vector<GStdObject*> vGraphs =
        pOpened->GetVectorOfChildPtrsByTypeVector({kStdObjectTypePageGraphCartesian});
    ASSERT_EQ(vGraphs.size(), 1u);
    auto* pRead = dynamic_cast<GUIGraphCartesian*>(vGraphs.front());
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
} // namespace
