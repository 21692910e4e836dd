/*
 * Checks the repairs a document gets when its creator code says it came from another program or an
 * older version. A test builds the faulty state by hand from sources, sensors, data sets, tables
 * and graphs, sets m_nCreatorApp, calls one repair method and looks at the objects again. The
 * creator must be set before the call, because it decides whether a repair runs and whether the
 * user is warned. Several tests run the same state under two creators to show both outcomes.
 */
#include "DocumentTestSupport.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GMainWindow.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GSourceServer.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "GraphHelpers/GUIHelper.h"
#include "GraphHelpers/GUIHelperData.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Sensors/ZIDISensor.h"
#include "TablesMeters/GUIMeter.h"
#include "TablesMeters/GUITable.h"

#include <gtest/gtest.h>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    // Expected names are looked up by key, so the tests do not depend on the wording of the
    // resources.
    return QBXResourceStrings::StringValueForKey(pKey);
}

class GDocumentRepairsTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // Place inserts into the current page, so there must be one before a test begins.
        MakePages({L"page"});
    }

    ZIDIBrain* RUDBrain() const { return DevUZABrain(true); }
    GSourceServer* Sources() const { return dynamic_cast<GSourceServer*>(Brain()->GetSourceServer()); }
    GDataWorld* World() const { return Brain()->m_pDataWorld; }
    GPage* Page() const { return Document()->GetCurrentPage(); }

    // Returns the ID and not the object, since sensors refer to their source by ID.
    uint64_t AddSource(EStdObjectType eType)
    {
        auto* pSource = new ZIDISource(eType, Sources());
        Sources()->AddNewSource(pSource);
        return pSource->GetID();
    }
    ZIDISensor* AddSensor(uint64_t nSourceID, uint64_t nChannel)
    {
        auto* pSensor = new ZIDISensor();
        // Source and channel are set directly before the insertion, so a test can build states
        // that need repair: several sensors on one channel, or a source ID that belongs to no
        // source.
        pSensor->m_nSourceID = nSourceID;
        pSensor->m_nChannelIndex = nChannel;
        RUDBrain()->InsertObject(pSensor, 0, false);
        return pSensor;
    }
    template <class T> T* Place(EStdObjectType eType)
    {
        // T has to fit the type asked for, because a failed cast would hand a null pointer to
        // InsertObject.
        auto* pObject = dynamic_cast<T*>(GDocument::FactoryCreate(eType, Page()));
        Page()->InsertObject(pObject, 0, false);
        return pObject;
    }
    GDataSet* AddSet(const cppstring& sName, std::initializer_list<const wchar_t*> lColumns)
    {
        GDataSet* pSet = World()->AddNewDataSet(sName);
        // An empty list gives a set without columns, which one of the tests needs.
        for (const wchar_t* pColumn : lColumns)
            pSet->AddNewColumn(pColumn);
        return pSet;
    }
};
} // namespace

TEST_F(GDocumentRepairsTest, SensorsSharingAChannelMoveUpToTheNextFreeOne)
{
    const uint64_t nSource = AddSource(kStdObjectTypeSourceRUDTrekpad);
    ZIDISensor* pFirst = AddSensor(nSource, 1);
    ZIDISensor* pSecond = AddSensor(nSource, 1);
    ZIDISensor* pThird = AddSensor(nSource, 1);
    Document()->m_nCreatorApp = kAppTypeHandheld;
    Document()->CleanupTrekpadDifferences(L"lab.tp");
    // The sensors are settled in the order they were added: the first keeps channel 1, the second
    // finds it taken and gets 2, the third finds 1 and 2 taken and gets 3.
    EXPECT_EQ(pFirst->m_nChannelIndex, 1u);
    EXPECT_EQ(pSecond->m_nChannelIndex, 2u);
    EXPECT_EQ(pThird->m_nChannelIndex, 3u);
    EXPECT_EQ(pThird->m_nSourceID, nSource);
    EXPECT_TRUE(m_vAlerts.empty());
}

TEST_F(GDocumentRepairsTest, SensorsOfAMissingSourceGoToANewOfflineHandheldSource)
{
    // Both creators get the same repair, but the user is warned for the handheld one only.
    for (const auto& [nCreator, bWarned] :
         {std::pair{kAppTypeHandheld, true}, std::pair{kAppTypeSiblingAnalysis4, false}})
    {
        m_vAlerts.clear();
        // Sensors and sources of the previous pass are removed, or the count of three offline
        // sources would not hold in the second pass.
        RUDBrain()->DestroyAllChildren();
        Sources()->DestroyAllChildren();
        AddSource(kStdObjectTypeSourceRUDTrekpad);
        AddSource(kStdObjectTypeSourceRUDTrekpad);
        // No source has this ID, so both sensors count as orphans, and they share channel 1 as
        // well.
        ZIDISensor* pFirst = AddSensor(999999, 1);
        ZIDISensor* pSecond = AddSensor(999999, 1);
        Document()->m_nCreatorApp = nCreator;
        Document()->CleanupTrekpadDifferences(L"lab.tp");
        const std::vector<uint64_t> vOffline =
            RUDBrain()->GetOfflineRUDSourceIDs(kStdObjectTypeSourceRUDTrekpad);
        // Two sources were there and one is new. The orphans are not given to an existing source
        // although two of the right type are present.
        ASSERT_EQ(vOffline.size(), 3u);
        EXPECT_EQ(pFirst->m_nSourceID, vOffline.back());
        EXPECT_EQ(pSecond->m_nSourceID, vOffline.back());
        // The shared channel is settled on the new source too: the first sensor stays on 1, the
        // second moves to 2.
        EXPECT_EQ(pSecond->m_nChannelIndex, 2u);
        ASSERT_EQ(m_vAlerts.size(), bWarned ? 1u : 0u) << nCreator;
        if (bWarned)
        {
            EXPECT_NE(m_vAlerts[0].find(L"\"lab.tp\""), cppstring::npos);
        }
    }
}

TEST_F(GDocumentRepairsTest, EachTraceWithPeakIntegralsGetsOneSummary)
{
    GDataSet* pSet = AddSet(L"Chromatogram", {L"t", L"a", L"b", L"c"});
    auto* pGraph = Place<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    const uint64_t nTime = pSet->GetColumnByIndex(0)->GetID();
    pGraph->SetTraceIDPairs({{nTime, pSet->GetColumnByIndex(1)->GetID()},
                             {nTime, pSet->GetColumnByIndex(2)->GetID()},
                             {nTime, pSet->GetColumnByIndex(3)->GetID()}},
                            false);
    std::vector<uint64_t> vPeaksOfA;
    // Two peaks belong to the first trace, one to the second and none to the third. Three traces
    // therefore end up with two summaries, holding two peaks and one.
    for (std::size_t nTrace : {0, 0, 1})
    {
        auto* pPeak = dynamic_cast<GUIHelperData*>(
            GDocument::FactoryCreate(kStdObjectTypePageHelperDataGCPeakIntegral, Page()));
        // A peak knows its trace by the column ID, which is what the repair can group by.
        pPeak->m_nTraceColumnID = pGraph->GetTraceColumnIDs(false)[nTrace];
        pGraph->AddSubordinateObject(pPeak);
        if (nTrace == 0)
            vPeaksOfA.push_back(pPeak->GetID());
    }
    Document()->m_nCreatorApp = kAppTypeHandheld;
    Document()->CleanupTrekpadDifferences(L"gc.tp");
    const std::vector<GStdObject*> vSummaries =
        pGraph->GetSubordinateObjects(kStdObjectTypePageHelperGCPeakIntegralSummary);
    ASSERT_EQ(vSummaries.size(), 2u);
    // The summary must list the peaks of its trace in the order they were added.
    EXPECT_EQ(dynamic_cast<GUIHelper*>(vSummaries[0])->m_vPeakIDs, vPeaksOfA);
    EXPECT_EQ(dynamic_cast<GUIHelper*>(vSummaries[1])->m_vPeakIDs.size(), 1u);
}

TEST_F(GDocumentRepairsTest, ColumnNamesXAndYWithoutShortNamesGetLowerCaseShortNames)
{
    // The last field is the short name expected afterwards. The repair needs three things at once:
    // the name is exactly a capital X or Y, the short name is empty, and the creator is 4. A short
    // name "t" is kept, and "x", "XY" or creator 1 change nothing.
    const struct
    {
        const wchar_t* pName;
        const wchar_t* pShort;
        int32_t nCreator;
        const wchar_t* pShortAfter;
    } cases[] = {{L"X", L"", 4, L"x"}, {L"Y", L"", 4, L"y"}, {L"X", L"t", 4, L"t"},
                 {L"x", L"", 4, L""},  {L"XY", L"", 4, L""}, {L"X", L"", 1, L""}};
    for (const auto& c : cases)
    {
        GDataSet* pSet = AddSet(L"Set", {c.pName});
        GColumn* pColumn = pSet->GetColumnByIndex(0);
        pColumn->SetShortName(c.pShort);
        Document()->m_nCreatorApp = c.nCreator;
        Document()->FixupColumnNames(pSet);
        EXPECT_EQ(pColumn->GetShortName(), c.pShortAfter) << c.pName << " " << c.nCreator;
    }
}

namespace
{
// The parameter tells whether a graph that plots against the prediction's time is on the page.
class GDocumentPM4DataTest : public GDocumentRepairsTest, public ::testing::WithParamInterface<bool>
{
};
} // namespace

// Sets 1 and 2 are ordinary runs, 3 a prediction: the oldest ordinary run is the reference, unless a
// visible graph plots against the prediction's time and names another base.
TEST_P(GDocumentPM4DataTest, PredictionTimeTakesTheHeaderOfTheReferenceOrOfTheGraphsOtherBase)
{
    const bool bGraph = GetParam();
    GDataSet* pFirst = AddSet(L"Run 1", {L"Time", L"Position"});
    GDataSet* pSecond = AddSet(L"Run 2", {L"Time", L"Velocity"});
    GDataSet* pPrediction = AddSet(L"Prediction", {L"Time", L"Guess"});
    pPrediction->m_bPrediction = true;
    // The two runs get different units and precision, so the result shows whose header was copied:
    // ms with 4 from Run 1, min with 1 from Run 2.
    pFirst->GetColumnByIndex(0)->SetUnits(L"ms");
    pFirst->GetColumnByIndex(0)->SetPrecision(4);
    pSecond->GetColumnByIndex(0)->SetUnits(L"min");
    pSecond->GetColumnByIndex(0)->SetPrecision(1);
    pFirst->m_bLatest = true;
    auto* pTable = Place<GUITable>(kStdObjectTypePageTable);
    // The table shows the first run alone at this point; the repair has to add the prediction to
    // it.
    pTable->AddDataSet(pFirst->GetID(), 0);
    if (bGraph)
    {
        auto* pGraph = Place<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
        const uint64_t nPredictionTime = pPrediction->GetColumnByIndex(0)->GetID();
        // The graph's base is the prediction's time, while its second trace runs against the time
        // of Run 2. That makes Run 2 the other base, and its header wins over the older Run 1.
        pGraph->m_nBaseColumnID = nPredictionTime;
        pGraph->SetTraceIDPairs(
            {{nPredictionTime, pPrediction->GetColumnByIndex(1)->GetID()},
             {pSecond->GetColumnByIndex(0)->GetID(), pSecond->GetColumnByIndex(1)->GetID()}},
            false);
    }
    Document()->m_nCreatorApp = kAppTypeSiblingAnalysis4;
    Document()->FixupLatestDataSettingsPM4();

    GColumn* pTime = pPrediction->GetColumnByIndex(0);
    EXPECT_EQ(pTime->GetUnits(), cppstring(bGraph ? L"min" : L"ms"));
    EXPECT_EQ(pTime->GetPrecision(), bGraph ? 1 : 4);
    EXPECT_EQ(pPrediction->GetColumnByIndex(1)->GetName(), Text(L"IDSX_PREDICTION_LONG_NAME"));
    EXPECT_EQ(pPrediction->GetColumnByIndex(1)->GetShortName(), Text(L"IDSX_PREDICTION_SHORT_NAME"));
    EXPECT_TRUE(pPrediction->m_bShownInDataBrowser);
    EXPECT_TRUE(pTable->TableUsesDataSet(pPrediction->GetID()));
    for (const GDataSet* pSet : {pFirst, pSecond, pPrediction})
    {
        // Run 1 was marked as the latest above. After the repair none of the three sets is, and
        // they all count as stored runs.
        EXPECT_FALSE(pSet->m_bLatest);
        EXPECT_TRUE(pSet->m_bStoredRun);
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutGraph, GDocumentPM4DataTest, ::testing::Bool());

// A version-4 file's prediction or graph-match set may hold fewer columns than the repair names.
TEST_F(GDocumentRepairsTest, ShortPredictionAndGraphMatchSetsArePassedOverColumnByColumn)
{
    AddSet(L"Run 1", {L"Time"});
    GDataSet* pPrediction = AddSet(L"Prediction", {L"Only"});
    pPrediction->m_bPrediction = true;
    GDataSet* pMatch = AddSet(L"Match", {L"Only"});
    pMatch->m_bGraphMatch = true;
    // With no column at all, even the first column the repair would name is missing.
    AddSet(L"Empty prediction", {})->m_bPrediction = true;
    Document()->m_nCreatorApp = kAppTypeSiblingAnalysis4;
    Document()->FixupLatestDataSettingsPM4();
    // The one column there is takes the place of time: it gets the time name, and its units stay
    // empty because Run 1's time was given none.
    EXPECT_EQ(pPrediction->GetColumnByIndex(0)->GetName(), Text(L"IDSX_TIME"));
    EXPECT_EQ(pPrediction->GetColumnByIndex(0)->GetUnits(), L"");
}

TEST_F(GDocumentRepairsTest, LayoutRepairDropsHiddenObjectsAndTakesTheFileColumnsOfMatchingLength)
{
    GDataSet* pSet = AddSet(L"Run 1", {L"a", L"b", L"c", L"d"});
    auto* pTable = Place<GUITable>(kStdObjectTypePageTable);
    pTable->m_vColumnIDs = {pSet->GetColumnByIndex(0)->GetID(), pSet->GetColumnByIndex(1)->GetID(),
                            pSet->GetColumnByIndex(2)->GetID()};
    auto* pHiddenMeter = Place<GUIMeter>(kStdObjectTypePageDigitalMeter);
    pHiddenMeter->SetVisible(false);
    auto* pHiddenGraph = Place<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    pHiddenGraph->SetVisible(false);
    auto* pFlatGraph = Place<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    // A range whose ends are equal has no width, so the repair must autoscale this graph.
    pFlatGraph->m_fBaseMax = pFlatGraph->m_fBaseMin;
    const uint64_t nAutoscales = pFlatGraph->m_nAutoscaleCount;
    const std::vector<uint64_t> vTableColumns = pTable->m_vColumnIDs;
    Document()->m_nCreatorApp = kAppTypeSiblingAnalysis4;
    // Four IDs do not match the table's three columns, so the first call leaves the table alone
    // and keeps the list.
    Document()->m_lPM4ColumnIDs = {4, 3, 2, 1};
    Document()->FixupGraphLayoutIssues();
    EXPECT_EQ(pTable->m_vColumnIDs, vTableColumns);
    EXPECT_EQ(Document()->m_lPM4ColumnIDs.size(), 4u);
    EXPECT_EQ(Page()->GetAllMeters().size(), 0u);
    // The hidden graph is gone and the flat one stays, so being hidden is what removes an object,
    // not a bad range.
    EXPECT_EQ(Page()->GetAllGraphs(), std::vector<uint64_t>{pFlatGraph->GetID()});
    // Autoscaled exactly once by this call.
    EXPECT_EQ(pFlatGraph->m_nAutoscaleCount, nAutoscales + 1);

    Document()->m_lPM4ColumnIDs = {3, 2, 1};
    Document()->FixupGraphLayoutIssues();
    // Three IDs match three columns, so the table takes them in the order of the file, and the
    // list is emptied because it has been used.
    EXPECT_EQ(pTable->m_vColumnIDs, (std::vector<uint64_t>{3, 2, 1}));
    EXPECT_TRUE(Document()->m_lPM4ColumnIDs.empty());
}

TEST_F(GDocumentRepairsTest, Version4DocumentsSwitchOffAutomaticSetUpAndRemoveTheInterfaces)
{
    // A destroyed source's window is looked for among the main window's children, which are all
    // sensor-setup windows: the recorder stands aside meanwhile.
    std::list<GStdObject*>& lWindows = Brain()->m_pMainWindow->m_lChildren;
    lWindows.remove(m_pRecorder);
    // The first creator leaves everything as it is and the second triggers the repair, so in the
    // checks below bRepaired is the expected answer or its opposite.
    for (const auto& [nCreator, bRepaired] :
         {std::pair{kAppTypeTallyscope, false}, std::pair{kAppTypeSiblingAnalysis4, true}})
    {
        // Both switches are turned on anew in each pass, so a switch found off was turned off by
        // the call under test.
        RUDBrain()->m_bAutoSetupLiveInterfaces = RUDBrain()->m_bAutoSetupMessagesEnabled = true;
        const uint64_t nSource = AddSource(kStdObjectTypeSourceRUDTrekpad);
        AddSensor(nSource, 1);
        Document()->m_nCreatorApp = nCreator;
        Document()->FixupPMMBLIssues();
        EXPECT_EQ(RUDBrain()->m_bAutoSetupLiveInterfaces, !bRepaired);
        EXPECT_EQ(RUDBrain()->m_bAutoSetupMessagesEnabled, !bRepaired);
        EXPECT_EQ(ZIDIBrain::GetSourceByID(nSource, false) == nullptr, bRepaired);
        EXPECT_EQ(RUDBrain()->GetSensorPtrVector(kSensorTypeAll, nSource).empty(), bRepaired);
    }
    // The recorder goes back into the list it was taken from, as the fixture had set it up.
    lWindows.push_back(m_pRecorder);
}
