/*
 * Checks the dictionary a page builds to describe its meters and graphs, the comparison that puts
 * page objects in reading order, and the page's debug trace. The tests build columns in the
 * brain's data world and objects on a page, ask the page for a description and look entries up by
 * client ID. The dictionaries come back as raw pointers that the tests take over in unique_ptr,
 * while the entries inside are borrowed and live only as long as their dictionary.
 */
#include "Pages/GPage.h"

#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "DataServer/GDSInterface.h"
#include "DataServer/Property/QBXArray.h"
#include "DataServer/Property/QBXDictionary.h"
#include "Graphs/GUIGraph2D.h"
#include "PageTestSupport.h"
#include "TablesMeters/GUIMeter.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class GPageDescriptionTest : public PageTest
{
protected:
    void TearDown() override
    {
        // Columns made by a test hang under the brain's data world and not under the page, so they
        // are destroyed here before the base class tears down the rest.
        Brain()->m_pDataWorld->DestroyAllChildren();
        PageTest::TearDown();
    }
    static cppstring ClientID(const GStdObject* pObject)
    {
        // Descriptions use client IDs for both their keys and their column references, so internal
        // object IDs must pass through this mapping before they can be compared.
        return GDSInterface::SharedInterface()->ObjectIDToClientID(pObject->GetID());
    }
    static std::vector<cppstring> Texts(QBXProperty* pArray)
    {
        std::vector<cppstring> vTexts;
        // A missing key (null) and a property that is not an array both end as a null cast, giving
        // an empty list. The caller's comparison then fails instead of crashing.
        auto* pItems = dynamic_cast<QBXArray*>(pArray);
        for (std::size_t i = 0; pItems != nullptr && i < pItems->GetSize(); ++i)
            vTexts.push_back(pItems->GetPropAtIndex(i)->GetString());
        return vTexts;
    }
};
} // namespace

TEST_F(GPageDescriptionTest, OnlyMetersAndCartesianGraphsAreDescribed)
{
    // None of these four kinds may add an entry, so the description of a page holding just them
    // has no keys.
    for (EStdObjectType eType : {kStdObjectTypePageGraphHistogram, kStdObjectTypePageGraphFFT,
                                 kStdObjectTypePageTable, kStdObjectTypePageText})
        Create<GUIObject>(eType);
    std::unique_ptr<QBXDictionary> pEmpty(Page()->BriefDescription());
    EXPECT_TRUE(pEmpty->GetKeys().empty());

    GDataSet* pRun = Brain()->m_pDataWorld->AddNewDataSet(L"Run");
    GStdObject* pTime = pRun->AddNewColumn(L"Time");
    GStdObject* pLeft = pRun->AddNewColumn(L"Left");
    GStdObject* pRight = pRun->AddNewColumn(L"Right");
    auto* pMeter = Create<GUIMeter>(kStdObjectTypePageGauge);
    pMeter->m_nColumnID = pLeft->GetID();
    auto* pGraph = Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
    pGraph->m_nBaseColumnID = pTime->GetID();
    pGraph->m_sTitle = L"Title";
    pGraph->m_fBaseMax = 10;
    pGraph->AppendTraceID(pLeft->GetID(), 0);
    // No column made here has this ID. Three IDs are appended in all, yet the left list expected
    // below holds just Left.
    pGraph->AppendTraceID(999999, 0);
    pGraph->AppendTraceID(pRight->GetID(), 0);
    // Filled while the second axis is still off: the first description must leave this list out,
    // and the later one must show it without the column being added again.
    pGraph->m_vRightTraceColumnIDs.push_back(pRight->GetID());

    std::unique_ptr<QBXDictionary> pDescription(Page()->BriefDescription());
    // Fatal on failure, as are the null checks on the entries, because the lines after them
    // dereference what was looked up.
    ASSERT_EQ(pDescription->GetKeys().size(), 2u);
    auto* pMeterEntry = dynamic_cast<QBXDictionary*>(pDescription->GetPropForKey(ClientID(pMeter)));
    ASSERT_NE(pMeterEntry, nullptr);
    EXPECT_EQ(pMeterEntry->GetPropForKey(L"viewType")->GetString(), L"meter");
    EXPECT_EQ(pMeterEntry->GetPropForKey(L"colID")->GetString(), ClientID(pLeft));

    auto* pGraphEntry = dynamic_cast<QBXDictionary*>(pDescription->GetPropForKey(ClientID(pGraph)));
    ASSERT_NE(pGraphEntry, nullptr);
    EXPECT_EQ(pGraphEntry->GetPropForKey(L"id")->GetString(), ClientID(pGraph));
    EXPECT_EQ(pGraphEntry->GetPropForKey(L"viewType")->GetString(), L"graph");
    EXPECT_EQ(pGraphEntry->GetPropForKey(L"baseMax")->GetDouble(), 10);
    EXPECT_EQ(pGraphEntry->GetPropForKey(L"baseColID")->GetString(), ClientID(pTime));
    EXPECT_EQ(pGraphEntry->GetPropForKey(L"title")->GetString(), L"Title");
    EXPECT_TRUE(pGraphEntry->GetPropForKey(L"connectLines")->GetBool());
    // Only existing columns; no right axis, no right keys.
    EXPECT_EQ(Texts(pGraphEntry->GetPropForKey(L"leftTraceColIDs")), std::vector<cppstring>{ClientID(pLeft)});
    EXPECT_EQ(pGraphEntry->GetPropForKey(L"rightTraceMin"), nullptr);
    EXPECT_EQ(pGraphEntry->GetPropForKey(L"rightTraceColIDs"), nullptr);

    // Turning on the second axis is the one change to the graph between the two descriptions. The
    // right-hand keys, null before, must now be present.
    pGraph->m_bPlotDoubleYAxis = true;
    std::unique_ptr<QBXDictionary> pDouble(Page()->DetailedDescription());
    auto* pDoubleEntry = dynamic_cast<QBXDictionary*>(pDouble->GetPropForKey(ClientID(pGraph)));
    ASSERT_NE(pDoubleEntry, nullptr);
    EXPECT_NE(pDoubleEntry->GetPropForKey(L"rightTraceMax"), nullptr);
    EXPECT_EQ(Texts(pDoubleEntry->GetPropForKey(L"rightTraceColIDs")),
              std::vector<cppstring>{ClientID(pRight)});
}

TEST_F(GPageDescriptionTest, GraphsAreDescribedInReadingOrder)
{
    // Created before its left neighbour, so creation order is the reverse of reading order. Both
    // tops are at 1, which leaves the left edges, 1 against 4, to decide.
    auto* pRight = Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
    pRight->SetXBounds(GRealRect(4, 1, 6, 2));
    auto* pLeft = Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
    pLeft->SetXBounds(GRealRect(1, 1, 3, 2));
    EXPECT_TRUE(GPage::GUIObjectCompFunction(pLeft, pRight));
    // The swapped call must give false, since a sort needs a strict order in which two objects
    // never both come first.
    EXPECT_FALSE(GPage::GUIObjectCompFunction(pRight, pLeft));
    std::unique_ptr<QBXDictionary> pDescription(Page()->BriefDescription());
    EXPECT_EQ(pDescription->GetKeys().size(), 2u);
}

TEST_F(GPageDescriptionTest, TheTraceHasSixLinesAndOneMoreForGraphPaper)
{
    Page()->m_sTitle.clear();
    Page()->m_sPageInfo.clear();
    auto pageLines = [this]
    {
        StTraceCapture trace;
        Page()->DebugTrace();
        const cppstring sText = trace.Text();
        // Counting starts at the bounds line, so trace output ahead of it does not matter. If that
        // line is absent the result is 0, which fails the comparison with 6.
        const std::size_t nStart = sText.find(L"    Bounds: ");
        return nStart == cppstring::npos ? 0 : std::count(sText.begin() + nStart, sText.end(), L'\r');
    };
    EXPECT_EQ(pageLines(), 6);
    Page()->m_bGraphPaper = true;
    EXPECT_EQ(pageLines(), 7);
}
