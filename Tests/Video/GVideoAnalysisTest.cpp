/*
 * Checks what an analysis builds around its points and keeps in step with them: data set, columns,
 * graph, units, modes, states and IDs. AddVAPointSeries does most of the building: the first call
 * makes the data set and graph, a later one adds columns to the same set. Other tests then delete
 * objects, change units or renumber IDs and check that the series entries and columns follow. Mode
 * checks skip the building and set the analysis state directly.
 */
#include "Formula/GCalcColumnSource.h"
#include "Video/GGelAnalysisController.h"
#include "Video/VideoAnalysisTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Keeps the order in which the data set lists its columns, so comparing the result checks order as
// well as names.
std::vector<cppstring> ColumnNames(const GDataSet* pSet)
{
    std::vector<cppstring> v;
    for (uint64_t nID : pSet->GetColumnIDs(true))
        v.push_back(pSet->GetColumn(nID)->GetName());
    return v;
}

TEST_F(VideoAnalysisTest, TheFirstMovieSeriesMakesOneDataSetOfFiveColumnsAndAGraph)
{
    GVideoAnalysis* p = MakeAnalysis();
    p->AddVAPointSeries();
    ASSERT_EQ(p->m_vPointSeries.size(), 1u);
    GDataSet* pSet = World()->GetDataSet(Series().m_nDataSetID);
    ASSERT_NE(pSet, nullptr);
    EXPECT_EQ(pSet->GetName(), L"Video Points");
    EXPECT_TRUE(pSet->m_bVideoAnalysis);
    EXPECT_EQ(pSet->m_sSourceName, L"Video Analysis");
    EXPECT_EQ(ColumnNames(pSet), (std::vector<cppstring>{L"Time", L"X", L"Y", L"X Velocity", L"Y Velocity"}));
    // The movie had no data set to follow, so it is linked to the new one; a link that exists
    // already is kept.
    EXPECT_EQ(m_pMovie->GetSynchronizedDataSetID(), pSet->GetID());
    const GColumn* pTime = Col(Series().m_nBaseColumnID);
    EXPECT_EQ(pTime->m_sUnits, L"s");
    EXPECT_TRUE(pTime->m_bProtected);
    EXPECT_FALSE(pTime->m_bUserEditable);
    // Pixel units: whole numbers.
    const GColumn* pX = Col(Series().m_nXColumnID);
    EXPECT_EQ(pX->GetPrecision(), 0);
    EXPECT_TRUE(pX->IsPrecisionDecimal());

    auto* pGraph = dynamic_cast<GUIGraphCartesian*>(GStdObject::GetStdObjectPtr(p->m_nGraphID));
    ASSERT_NE(pGraph, nullptr);
    EXPECT_EQ(pGraph->GetBaseColumnID(), Series().m_nBaseColumnID);
    // The graph shows the two positions over time; the velocity columns are left out.
    EXPECT_EQ(pGraph->GetTraceIDs(false), (std::vector<uint64_t>{Series().m_nXColumnID, Series().m_nYColumnID}));
    EXPECT_FALSE(pGraph->m_bConnectLines);
    EXPECT_TRUE(pGraph->m_bAutoCreated);
    EXPECT_EQ(pGraph->GetXBounds().right, Page()->GetXBounds().right);

    // A second series adds four columns to the same data set and no second time column.
    p->AddVAPointSeries();
    ASSERT_EQ(p->m_vPointSeries.size(), 2u);
    EXPECT_EQ(Series(1).m_nDataSetID, pSet->GetID());
    EXPECT_EQ(Series(1).m_nBaseColumnID, Series().m_nBaseColumnID);
    // Five columns plus four. The second X and Y sit at index 5 and 6, so index 7, read below, is
    // the second X velocity.
    EXPECT_EQ(pSet->GetColumnIDs(true).size(), 9u);
    EXPECT_EQ(p->m_nActiveSeries, 1u);
    EXPECT_EQ(World()->GetDataSetIDs().size(), 1u);
    // The velocity of the second series is the derivative of its own x column.
    const auto* pSource = dynamic_cast<const GCalcColumnSource*>(pSet->GetColumnByIndex(7)->GetDataSourcePtr());
    ASSERT_NE(pSource, nullptr);
    EXPECT_EQ(pSource->GetEquation(), L"derivative(\"X 2\", \"Time\")");
}

TEST_F(VideoAnalysisTest, APictureSeriesHasOnlyXAndYWithXAsTheGraphsBase)
{
    GVideoAnalysis* p = MakeAnalysis(true);
    p->AddVAPointSeries();
    GDataSet* pSet = World()->GetDataSet(Series().m_nDataSetID);
    ASSERT_NE(pSet, nullptr);
    EXPECT_EQ(ColumnNames(pSet), (std::vector<cppstring>{L"X", L"Y"}));
    // ID 0 stands for no time column, so code that uses the base column has to check for it.
    EXPECT_EQ(Series().m_nBaseColumnID, 0u);
    auto* pGraph = dynamic_cast<GUIGraphCartesian*>(GStdObject::GetStdObjectPtr(p->m_nGraphID));
    ASSERT_NE(pGraph, nullptr);
    EXPECT_EQ(pGraph->GetBaseColumnID(), Series().m_nXColumnID);
    EXPECT_EQ(pGraph->GetTraceIDs(false), (std::vector<uint64_t>{Series().m_nYColumnID}));
}

// A graph is taken over only when it has no traces and m_bAutoCreated is set. Otherwise a second
// graph is made beside it, which is why the expected count is 1 or 2.
TEST_F(VideoAnalysisTest, AnEmptyAutoCreatedGraphIsReusedAndAUsersIsNot)
{
    for (bool bAutoCreated : {true, false})
    {
        SCOPED_TRACE(bAutoCreated);
        auto* pEmpty = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
        pEmpty->ClearTraceIDPairs();
        pEmpty->m_bAutoCreated = bAutoCreated;
        GVideoAnalysis* p = MakeAnalysis();
        p->AddVAPointSeries();
        EXPECT_EQ(p->m_nGraphID == pEmpty->GetID(), bAutoCreated);
        EXPECT_EQ(Page()->GetObjectIDsOfType(kStdObjectTypePageGraphCartesian).size(), bAutoCreated ? 1u : 2u);
        // Without this clean-up the graphs of the first pass would be counted in the second.
        Page()->DestroyAllChildren();
        World()->DestroyDataWorld();
    }
}

TEST_F(VideoAnalysisTest, VelocityUnitsFollowTheScaleUnitsInEveryDerivativeColumn)
{
    GVideoAnalysis* p = MakeAnalysis();
    p->AddVAPointSeries();
    p->AddVAPointSeries();
    GDataSet* pSet = World()->GetDataSet(Series().m_nDataSetID);
    // A column of the set named like a centre of mass's velocity gets the units too; others do not.
    GColumn* pOther = pSet->AddNewCalcColumn(L"Speed", L"S", L"km", L"2");
    GColumn* pCOM = pSet->AddNewCalcColumn(L"COM X Velocity", L"v", L"", L"2");
    // Both passes work on the same columns, so the units must be written over and not added to.
    for (const auto& [sUnits, sExpected] : {std::pair<cppstring, cppstring>{L"m", L"m/s"}, {L"", L""}})
    {
        p->m_sScaleUnits = sUnits;
        p->SetVADerivativeUnits();
        for (uint64_t nID : pSet->GetColumnIDs(true))
        {
            const GColumn* pColumn = pSet->GetColumn(nID);
            if (pColumn->GetName().find(L"Velocity") != cppstring::npos)
            {
                EXPECT_EQ(pColumn->m_sUnits, sExpected);
            }
        }
        EXPECT_EQ(pCOM->m_sUnits, sExpected);
        EXPECT_EQ(pOther->m_sUnits, L"km");
    }
}

// Adding the first series clears out empty data sets marked m_bAutoCreated or m_bVideoAnalysis,
// unless a movie follows them. The set without either mark stays, even though it is empty too.
TEST_F(VideoAnalysisTest, StartUpRemovesEmptyVideoDataSetsThatNoMovieFollows)
{
    GDataSet* pAuto = World()->AddNewDataSet(L"Run 1");
    pAuto->m_bAutoCreated = true;
    GDataSet* pOldVideo = World()->AddNewDataSet(L"Old points");
    pOldVideo->m_bVideoAnalysis = true;
    GDataSet* pFollowed = World()->AddNewDataSet(L"Followed");
    pFollowed->m_bVideoAnalysis = true;
    GDataSet* pUsers = World()->AddNewDataSet(L"Mine");
    GVideoAnalysis* p = MakeAnalysis();
    // Has to come before AddVAPointSeries, as the link is what saves this data set from removal.
    m_pMovie->SetSynchronizedDataSetID(pFollowed->GetID());
    p->AddVAPointSeries();
    // Looked up by name, because pAuto and pOldVideo point to deleted objects from here on.
    EXPECT_EQ(World()->GetDataSet(L"Run 1"), nullptr);
    EXPECT_EQ(World()->GetDataSet(L"Old points"), nullptr);
    EXPECT_NE(World()->GetDataSet(L"Followed"), nullptr);
    EXPECT_EQ(World()->GetDataSet(L"Mine"), pUsers);
    // The movie keeps the data set it already follows.
    EXPECT_EQ(m_pMovie->GetSynchronizedDataSetID(), pFollowed->GetID());
}

TEST_F(VideoAnalysisTest, VerificationDropsSeriesAndLinkagesWhoseObjectsAreGone)
{
    GVideoAnalysis* p = MakeAnalysis();
    for (int i = 0; i < 3; ++i)
        p->AddVAPointSeries();
    GDataSet* pSet = World()->GetDataSet(Series().m_nDataSetID);
    // A copy, since the verification below removes the second entry and the third moves from index
    // 2 to index 1.
    const VAPointSeries third = Series(2);
    pSet->DeleteDataObject(Col(Series(1).m_nYColumnID)->GetName());
    p->VerifyVAColumns();
    ASSERT_EQ(p->m_vPointSeries.size(), 2u);
    EXPECT_EQ(Series(1), third);
    // A movie that follows a deleted data set goes with it, and its analysis too; this one follows none.
    m_pMovie->SetSynchronizedDataSetID(0);
    World()->DeleteDataSet(pSet->GetName(), false);
    // Both remaining series name the deleted data set, so both are dropped.
    p->VerifyVADataSets();
    EXPECT_TRUE(p->m_vPointSeries.empty());
}

struct SModeCase
{
    EVideoAnalysisType m_eType;
    EVideoAnalysisState m_eState;
    EVAMode m_eMode;
    bool m_bAllowed;
};

class VideoAnalysisModeTest : public VideoAnalysisTest, public testing::WithParamInterface<SModeCase>
{
};

TEST_P(VideoAnalysisModeTest, ModesAreGatedByTheAnalysisState)
{
    const SModeCase& c = GetParam();
    GVideoAnalysis* p = MakeAnalysis(false, c.m_eType);
    p->m_AnalysisState.m_eCurrentState = c.m_eState;
    // Set beforehand to show that asking for a mode clears the selection, whether the mode is
    // granted or refused.
    p->m_bPointSelected = true;
    EXPECT_EQ(p->SetVAMode(c.m_eMode), c.m_bAllowed);
    EXPECT_FALSE(p->m_bPointSelected);
    // A refused request does not keep the earlier mode but falls back to kVAModeNone, with axes
    // and scale hidden.
    EXPECT_EQ(p->m_eMode, c.m_bAllowed ? c.m_eMode : kVAModeNone);
    EXPECT_EQ(p->m_bShowAxes, c.m_bAllowed && c.m_eMode == kVAModeSetOrigin);
    EXPECT_EQ(p->m_bShowScale, c.m_bAllowed && c.m_eMode == kVAModeSetScale);
}

// In kVAState9 the standard kind grants all listed modes but kVAModeRotateAxes and the value 8.
// The gel takes them in turn: origin in kVAState2, scale in kVAState3, and the origin is refused
// again in kVAState6.
INSTANTIATE_TEST_SUITE_P(
    Modes, VideoAnalysisModeTest,
    testing::Values(SModeCase{kVideoAnalysisStandard, kVAState9, kVAModeNone, true},
                    SModeCase{kVideoAnalysisStandard, kVAState9, kVAModeAddPoint, true},
                    SModeCase{kVideoAnalysisStandard, kVAState9, kVAModeSelectPoint, true},
                    SModeCase{kVideoAnalysisStandard, kVAState9, kVAModeSetOrigin, true},
                    SModeCase{kVideoAnalysisStandard, kVAState9, kVAModeSetScale, true},
                    SModeCase{kVideoAnalysisStandard, kVAState9, kVAModeRotateAxes, false},
                    SModeCase{kVideoAnalysisStandard, kVAState9, kVAModePhotoDistance, true},
                    SModeCase{kVideoAnalysisStandard, kVAState9, static_cast<EVAMode>(8), false},
                    SModeCase{kVideoAnalysisGel, kVAState2, kVAModeSetOrigin, true},
                    SModeCase{kVideoAnalysisGel, kVAState2, kVAModeSetScale, false},
                    SModeCase{kVideoAnalysisGel, kVAState2, kVAModeAddPoint, false},
                    SModeCase{kVideoAnalysisGel, kVAState3, kVAModeSetScale, true},
                    SModeCase{kVideoAnalysisGel, kVAState6, kVAModeSetOrigin, false}));

TEST_F(VideoAnalysisTest, CompletedActionsStepTheGelForwardAndTheStatusFollows)
{
    GVideoAnalysis* p = MakeAnalysis(true, kVideoAnalysisGel);
    EXPECT_EQ(p->GetCurrentStatusString(), L"Click the origin of the gel.");
    // The gel waits for its origin first, so a completed scale is ignored and the state stays at
    // kVAState2.
    p->StateChangeActionCompleted(kVAModeSetScale);
    EXPECT_EQ(p->m_AnalysisState.m_eCurrentState, kVAState2);
    p->StateChangeActionCompleted(kVAModeSetOrigin);
    EXPECT_EQ(p->m_AnalysisState.m_eCurrentState, kVAState3);
    p->StateChangeActionCompleted(kVAModeSetScale);
    EXPECT_EQ(p->m_AnalysisState.m_eCurrentState, kVAState5);
    EXPECT_EQ(p->GetCurrentStatusString(), L"Click the bands of the standard.");
    // The standard kind always shows the last status and never moves.
    GVideoAnalysis standard;
    // This analysis is constructed directly and not by MakeAnalysis, so its states are defined
    // here before they are used.
    standard.DefineStates();
    standard.StateChangeActionCompleted(kVAModeSetOrigin);
    EXPECT_EQ(standard.m_AnalysisState.m_eCurrentState, kVAState9);
    EXPECT_EQ(standard.GetCurrentStatusString(), L"Click to mark points.");
}

TEST_F(VideoAnalysisTest, TheKindsAreMadeByType)
{
    // The caller owns the returned object. kVideoAnalysisNone still gives a usable analysis of the
    // plain kind, not null.
    std::unique_ptr<GVideoAnalysis> pNone(GVideoAnalysis::CreateInstanceOfType(kVideoAnalysisNone));
    EXPECT_EQ(dynamic_cast<GGelAnalysisController*>(pNone.get()), nullptr);
    EXPECT_FALSE(pNone->GetFlipYAxis());
    std::unique_ptr<GVideoAnalysis> pGel(GVideoAnalysis::CreateInstanceOfType(kVideoAnalysisGel));
    EXPECT_NE(dynamic_cast<GGelAnalysisController*>(pGel.get()), nullptr);
    EXPECT_DEATH(GVideoAnalysis::CreateInstanceOfType(static_cast<EVideoAnalysisType>(2)), "");
}

// A column counts as dependent when it holds positions or its formula reaches them, as the
// velocity at index 3 and 2*"X" do. A constant formula, a manual column, the time column and null
// do not.
TEST_F(VideoAnalysisTest, DependentColumnsHoldOrComputeFromPositions)
{
    GVideoAnalysis* p = MakeAnalysis();
    p->AddVAPointSeries();
    GDataSet* pSet = World()->GetDataSet(Series().m_nDataSetID);
    GColumn* pFromX = pSet->AddNewCalcColumn(L"Twice", L"T", L"", L"2*\"X\"");
    GColumn* pPlain = pSet->AddNewCalcColumn(L"Two", L"T2", L"", L"2");
    GColumn* pManual = pSet->AddNewColumn(L"Notes");
    EXPECT_TRUE(p->IsVADependent(Col(Series().m_nXColumnID)));
    EXPECT_TRUE(p->IsVADependent(Col(Series().m_nYColumnID)));
    EXPECT_TRUE(p->IsVADependent(pSet->GetColumnByIndex(3)));
    EXPECT_TRUE(p->IsVADependent(pFromX));
    EXPECT_FALSE(p->IsVADependent(pPlain));
    EXPECT_FALSE(p->IsVADependent(pManual));
    EXPECT_FALSE(p->IsVADependent(Col(Series().m_nBaseColumnID)));
    EXPECT_FALSE(p->IsVADependent(nullptr));
}

TEST_F(VideoAnalysisTest, RenumberingTranslatesOneFieldPerSeries)
{
    GVideoAnalysis* p = MakeAnalysis();
    p->m_vPointSeries = {VAPointSeries{5, 6, 7, 8, 9, false}, VAPointSeries{5, 6, 17, 18, 0, true}};
    // The order matters: 7 becomes 70 before 18 becomes 7, so the new 7 in the second series is
    // not translated again. The shared 5 and 6 change in both series. The pair from 0 to 99 must
    // do nothing, because 0 means no ID.
    for (const auto& [nOld, nNew] : std::vector<std::pair<uint64_t, uint64_t>>{{7, 70}, {6, 60}, {5, 50}, {18, 7}, {0, 99}})
        p->ChangeOldIDToNewID(SStdIDPair{nOld, nNew});
    EXPECT_EQ(Series(0), (VAPointSeries{50, 60, 70, 8, 9, false}));
    EXPECT_EQ(Series(1), (VAPointSeries{50, 60, 17, 7, 0, true}));
}

} // namespace
