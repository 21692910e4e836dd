/*
 * Checks the read side of the data world: finding objects by plain or qualified name, by ID and by
 * name with units, and the ID lists, pruning, similarity, dependency and emptiness queries over
 * the same tree. Several tests start from two runs whose overlapping names make the search order
 * visible. The parameterized test takes its expected objects from a map of short keys, so the runs
 * must be made before a key is looked up. Lists are compared element by element, which makes the
 * order of data sets and of their children part of the contract.
 */
#include "Data/DataTestSupport.h"
#include "Formula/GFunctionModel.h"
#include "Formula/GParser.h"
#include "Pages/Types/GXColor.h"

#include <list>
#include <map>

namespace
{
class GDataWorldLookupTest : public DataTest
{
protected:
    // Run 1: Temperature (°C), Fit (a model); Run 2: Temperature (°C), Pressure (kPa), Fit (a column).
    void MakeTwoRuns()
    {
        // Run 1 must be added first, because an unqualified name goes to the earliest data set
        // that has it. The overlap is deliberate: Temperature is in both runs, Pressure in one,
        // and Fit is a model in one and a column in the other. Keys join the run number and the
        // first letter of the name.
        m_pRun1 = m_pWorld->AddNewDataSet(L"Run 1");
        m_Objects[L"1T"] = m_pRun1->AddNewColumn(L"Temperature", L"T", L"°C", false, true);
        m_Objects[L"1F"] = m_pRun1->AddNewFunctionModel(L"Fit");
        m_pRun2 = m_pWorld->AddNewDataSet(L"Run 2");
        m_Objects[L"2T"] = m_pRun2->AddNewColumn(L"Temperature", L"T", L"°C", false, true);
        m_Objects[L"2P"] = m_pRun2->AddNewColumn(L"Pressure", L"P", L"kPa", false, true);
        m_Objects[L"2F"] = m_pRun2->AddNewColumn(L"Fit");
    }

    GDataSet* m_pRun1 = nullptr;
    GDataSet* m_pRun2 = nullptr;
    // Borrowed pointers into the tree under m_pWorld; nothing here deletes them.
    std::map<cppstring, GQBXData*> m_Objects;
};

struct SNameCase
{
    // Passed unchanged to both lookups. A '|' separates the data set name from the object name.
    const wchar_t* m_pName;
    // Key of the object found, empty for none.
    const wchar_t* m_pFound;
    // Key of the column found, empty for none. It differs from m_pFound when the name leads to a
    // function model.
    const wchar_t* m_pColumn;
};

class GDataWorldNameResolution : public GDataWorldLookupTest, public ::testing::WithParamInterface<SNameCase>
{
};

TEST_P(GDataWorldNameResolution, PlainAndQualifiedNamesFindTheirObject)
{
    MakeTwoRuns();
    // An empty key means that null is expected. at() throws for an unknown key, so a mistyped key
    // in the table fails the test instead of passing as null.
    auto lookUp = [this](const wchar_t* pKey) { return *pKey == 0 ? nullptr : m_Objects.at(pKey); };
    EXPECT_EQ(m_pWorld->GetDataObject(GetParam().m_pName), lookUp(GetParam().m_pFound));
    // The cast gives both sides the same pointer type, and a null column stays null through it.
    EXPECT_EQ(static_cast<GQBXData*>(m_pWorld->GetColumn(GetParam().m_pName)), lookUp(GetParam().m_pColumn));
}

// An empty data set name is treated like an unknown one and falls back to a search of the data
// sets. An empty object name after a valid data set finds nothing. Letter case counts, so
// "temperature" does not find Temperature.
INSTANTIATE_TEST_SUITE_P(
    Cases, GDataWorldNameResolution,
    ::testing::Values(SNameCase{L"Temperature", L"1T", L"1T"}, SNameCase{L"Run 2|Temperature", L"2T", L"2T"},
                      SNameCase{L"Run 1|Temperature", L"1T", L"1T"}, SNameCase{L"Pressure", L"2P", L"2P"},
                      // The data set exists but lacks the object: nothing, though Run 2 has one.
                      SNameCase{L"Run 1|Pressure", L"", L""},
                      // No such data set: the earliest data set that has the object.
                      SNameCase{L"Run 9|Pressure", L"2P", L"2P"}, SNameCase{L"|Temperature", L"1T", L"1T"},
                      // The first Fit is a model: no column, though Run 2's Fit is one.
                      SNameCase{L"Fit", L"1F", L""}, SNameCase{L"Run 2|Fit", L"2F", L"2F"},
                      SNameCase{L"temperature", L"", L""}, SNameCase{L"Run 2|", L"", L""}));

TEST_F(GDataWorldLookupTest, LookupsByIDAndByNameWithUnits)
{
    MakeTwoRuns();
    GColumn* pPressure = m_pRun2->GetColumn(L"Pressure");
    GFunctionModel* pModel = m_pRun1->GetFunctionModel(L"Fit");
    // A column without a parent has an ID but no place in the tree. The data world's GetDataObject
    // therefore misses it, while GetColumn by ID still finds it, so a column from GetColumn is not
    // necessarily part of the data world.
    GColumn loose(nullptr);
    EXPECT_EQ(m_pWorld->GetDataObject(loose.GetID()), nullptr);
    EXPECT_EQ(m_pWorld->GetColumn(loose.GetID()), &loose);
    EXPECT_EQ(m_pWorld->GetDataObject(pPressure->GetID()), pPressure);
    EXPECT_EQ(m_pWorld->GetDataObject(m_pRun2->GetID(), L"Pressure"), pPressure);
    EXPECT_EQ(m_pWorld->GetDataObject(m_pRun1->GetID(), L"Pressure"), nullptr);
    EXPECT_EQ(m_pWorld->GetDataSetByDataObjectID(pPressure->GetID()), m_pRun2);
    EXPECT_EQ(m_pWorld->GetDataSetByDataObjectID(loose.GetID()), nullptr);
    EXPECT_EQ(m_pWorld->GetFunctionModel(pModel->GetID()), pModel);
    EXPECT_EQ(m_pWorld->GetFunctionModel(L"Run 1|Fit"), pModel);
    // Run 2 does have a Fit, but as a column, so the search for a model gives null and does not go
    // on to the model in Run 1.
    EXPECT_EQ(m_pWorld->GetFunctionModel(L"Run 2", L"Fit"), nullptr);
    EXPECT_EQ(m_pWorld->GetColumn(L"Run 2", L"Pressure"), pPressure);
    // The index is the zero-based position among the data sets. An ID that belongs to a column
    // gives -1.
    EXPECT_EQ(m_pWorld->GetDataSetIndex(m_pRun2->GetID()), 1);
    EXPECT_EQ(m_pWorld->GetDataSetIndex(pPressure->GetID()), -1);
    EXPECT_EQ(m_pWorld->GetDataSetID(L"Run 2"), m_pRun2->GetID());
    // GetChildID resolves names of data objects and of data sets alike, and 0 stands for not
    // found.
    EXPECT_EQ(m_pWorld->GetChildID(L"Pressure"), pPressure->GetID());
    EXPECT_EQ(m_pWorld->GetChildID(L"Run 1"), m_pRun1->GetID());
    EXPECT_EQ(m_pWorld->GetChildID(L"Nothing"), 0u);
    EXPECT_EQ(m_pWorld->GetLatestDataSetID(), 0u);
    // The flag alone decides: the lookup gives 0 until a data set carries it.
    m_pRun2->m_bLatest = true;
    EXPECT_EQ(m_pWorld->GetLatestDataSetID(), m_pRun2->GetID());

    // The units in parentheses are part of the match. Without a data set name the earliest match
    // wins; with one, the search stays in that data set, so Run 1 gives null for Pressure although
    // Run 2 has it.
    EXPECT_EQ(m_pWorld->GetColumnWithUnits(L"Temperature (°C)"), m_pRun1->GetColumn(L"Temperature"));
    EXPECT_EQ(m_pWorld->GetColumnWithUnits(L"Run 2", L"Temperature (°C)"),
              m_pRun2->GetColumn(L"Temperature"));
    EXPECT_EQ(m_pWorld->GetColumnWithUnits(L"Run 1", L"Pressure (kPa)"), nullptr);
    EXPECT_TRUE(m_pWorld->IsNameInMultipleDataSets(L"Temperature (°C)"));
    EXPECT_FALSE(m_pWorld->IsNameInMultipleDataSets(L"Pressure (kPa)"));
    // This check compares the bare name, so text with units appended does not match, unlike in
    // IsNameInMultipleDataSets above.
    EXPECT_TRUE(m_pWorld->ColumnWithNameExists(L"Pressure"));
    EXPECT_FALSE(m_pWorld->ColumnWithNameExists(L"Pressure (kPa)"));
    // The ID selects a data set through one of its objects, and the name is then sought in that
    // data set. Run 1, reached through its model, has no Pressure.
    EXPECT_TRUE(m_pWorld->ColumnsDataSetIncludesNamedColumn(pPressure->GetID(), L"Fit"));
    EXPECT_FALSE(m_pWorld->ColumnsDataSetIncludesNamedColumn(pModel->GetID(), L"Pressure"));

    EXPECT_EQ(m_pWorld->GetColumnName(pPressure->GetID()), L"Pressure");
    EXPECT_EQ(m_pWorld->GetColumnShortName(pPressure->GetID()), L"P");
    EXPECT_EQ(m_pWorld->GetColumnUnits(pPressure->GetID()), L"kPa");
    // An ID that is not a column's gives neutral answers: empty units here and black with index 0
    // below.
    EXPECT_EQ(m_pWorld->GetColumnUnits(pModel->GetID()), L"");
    pPressure->m_Color = GXColor::GetStandardColor(kColorTeal);
    EXPECT_EQ(m_pWorld->GetColumnColorByID(pPressure->GetID()).colorIndex, kColorTeal);
    const SColor none = m_pWorld->GetColumnColorByID(pModel->GetID());
    EXPECT_EQ(none, GXColor::GetStandardColor(kColorBlack));
    EXPECT_EQ(none.colorIndex, 0);

    // Both start at 5 to prove that the call overwrites them even when it returns false: the row
    // becomes the largest unsigned long and the column 0.
    unsigned long nRow = 5;
    unsigned long nColumn = 5;
    EXPECT_FALSE(m_pWorld->GetIndexAndColumnOfEditedCell(&nRow, &nColumn));
    EXPECT_EQ(nRow, static_cast<unsigned long>(-1));
    EXPECT_EQ(nColumn, 0u);
}

TEST_F(GDataWorldLookupTest, IDListsFollowTheTreeDataSetByDataSet)
{
    MakeTwoRuns();
    // The FFT set and the hidden set separate the list methods from each other: four data sets
    // exist, but just the two runs count as normal ones.
    GDataSet* pFFT = m_pWorld->AddNewDataSet(L"FFT");
    pFFT->m_bFFT = true;
    GColumn* pFrequency = pFFT->AddNewColumn(L"Frequency");
    GDataSet* pHidden = m_pWorld->AddNewDataSet(L"Run 2 2");
    pHidden->m_bShownInDataBrowser = false;
    GColumn* p1T = m_pRun1->GetColumn(L"Temperature");
    GColumn* p2T = m_pRun2->GetColumn(L"Temperature");
    GColumn* pP = m_pRun2->GetColumn(L"Pressure");
    GColumn* p2F = m_pRun2->GetColumn(L"Fit");
    const uint64_t nModel = m_pRun1->GetFunctionModel(L"Fit")->GetID();

    EXPECT_EQ(m_pWorld->GetDataSetIDs().size(), 4u);
    EXPECT_EQ(m_pWorld->GetNormalDataSetIDs(), (std::vector<uint64_t>{m_pRun1->GetID(), m_pRun2->GetID()}));
    EXPECT_EQ(m_pWorld->GetAddColumnDataSetIDs(), m_pWorld->GetNormalDataSetIDs());
    // One trailing number is taken off to get the base name. "Run 1" and "Run 2" have the base
    // "Run", while "Run 2 2" has the base "Run 2" and is found even though it is hidden.
    EXPECT_EQ(m_pWorld->GetDataSetIDsByBaseName(L"Run"),
              (std::vector<uint64_t>{m_pRun1->GetID(), m_pRun2->GetID()}));
    EXPECT_EQ(m_pWorld->GetDataSetIDsByBaseName(L"Run 2"), (std::vector<uint64_t>{pHidden->GetID()}));
    // Tree order: one column of Run 1, three of Run 2 and one of the FFT set make five. The model
    // is skipped.
    EXPECT_EQ(m_pWorld->GetColumnIDs(), (std::vector<uint64_t>{p1T->GetID(), p2T->GetID(), pP->GetID(),
                                                               p2F->GetID(), pFrequency->GetID()}));
    EXPECT_EQ(m_pWorld->GetAllColumnPtrs().size(), 5u);
    EXPECT_EQ(m_pWorld->GetAllFunctionModelIDs(), (std::vector<uint64_t>{nModel}));
    EXPECT_EQ(m_pWorld->GetColumnsInDataSet(m_pRun1->GetID()), (std::vector<uint64_t>{p1T->GetID()}));
    EXPECT_EQ(m_pWorld->GetFunctionModelsInDataSet(m_pRun1->GetID()), (std::vector<uint64_t>{nModel}));
    // kStdObjectTypeNone puts no limit on the type, so the column and the model of Run 1 are both
    // counted.
    EXPECT_EQ(m_pWorld->GetObjectsInDataSetByType(m_pRun1->GetID(), kStdObjectTypeNone).size(), 2u);
    EXPECT_EQ(m_pWorld->GetColumnIDs(L"Temperature"), (std::vector<uint64_t>{p1T->GetID(), p2T->GetID()}));
    EXPECT_EQ(m_pWorld->GetColumnIDs(L"Temperature", L"K"), std::vector<uint64_t>{});
    EXPECT_EQ(m_pWorld->GetColumnIDs(L"Pressure", L"kPa"), (std::vector<uint64_t>{pP->GetID()}));
    EXPECT_EQ(m_pWorld->GetColumnIDsFromNameWithUnits(L"Temperature (°C)"),
              (std::vector<uint64_t>{p1T->GetID(), p2T->GetID()}));
    EXPECT_EQ(m_pWorld->FindColumnsByName(L"Fit"), (std::vector<uint64_t>{p2F->GetID()}));
    EXPECT_EQ(m_pWorld->GetDataSetsWithNamedChild(L"Pressure (kPa)"),
              (std::vector<uint64_t>{m_pRun2->GetID()}));
    // A match brings in the data set followed by its whole list of children, not just the child
    // that matched.
    EXPECT_EQ(m_pWorld->GetSetsAndObjectsWithNamedChild(L"Pressure (kPa)"),
              (std::vector<uint64_t>{m_pRun2->GetID(), p2T->GetID(), pP->GetID(), p2F->GetID()}));

    // Three columns get one cell each: a number, a text and a number that is then cleared. Just
    // the first has a valid value and the first two are non-empty, but the cleared row still
    // counts, so the total is 1 + 1 + 1 = 3.
    pP->AddValueCell(101.3);
    p2F->AddTextCell(L"note");
    p1T->AddValueCell(4.0);
    p1T->ClearCells(0, 0);
    EXPECT_EQ(m_pWorld->GetValidValueColumnIDs(), (std::vector<uint64_t>{pP->GetID()}));
    // The result keeps the order of the argument, not of the tree: Fit comes before Pressure here.
    // The model's ID is dropped.
    EXPECT_EQ(m_pWorld->GetNonEmptyColumnIDs({p1T->GetID(), p2F->GetID(), nModel, pP->GetID()}),
              (std::vector<uint64_t>{p2F->GetID(), pP->GetID()}));
    EXPECT_EQ(m_pWorld->GetTotalColumnPoints(), 3u);

    // Depth-first order, each data set directly before its own children. The hidden set appears in
    // neither of the lists below.
    const std::vector<uint64_t> vRuns{m_pRun1->GetID(), p1T->GetID(), nModel,      m_pRun2->GetID(),
                                      p2T->GetID(),     pP->GetID(),  p2F->GetID()};
    std::vector<uint64_t> vWithFFT = vRuns;
    vWithFFT.push_back(pFFT->GetID());
    vWithFFT.push_back(pFrequency->GetID());
    EXPECT_EQ(m_pWorld->GetExposedDeepChildIDVector(false, true), vRuns);
    EXPECT_EQ(m_pWorld->GetExposedDeepChildIDVector(true, false), vWithFFT);
}

TEST_F(GDataWorldLookupTest, PrunedListsKeepOnlyExistingDataObjects)
{
    MakeTwoRuns();
    GColumn* pTime = m_pRun1->AddNewColumn(L"Time");
    GColumn* pY = m_pRun1->GetColumn(L"Temperature");
    const uint64_t nModel = m_pRun1->GetFunctionModel(L"Fit")->GetID();
    // The ID is read while the column still exists; afterwards it stands for a deleted object.
    const uint64_t nGone = pTime->GetID();
    m_pRun1->DeleteDataObject(L"Time");

    // The data set's ID is dropped along with the deleted one, since a data set is not a data
    // object. The remaining IDs keep their order.
    EXPECT_EQ(m_pWorld->ValidateIDList({nGone, pY->GetID(), m_pRun1->GetID(), nModel}),
              (std::list<uint64_t>{pY->GetID(), nModel}));
    EXPECT_EQ(m_pWorld->ValidateIDVector({pY->GetID(), nGone}), (std::vector<uint64_t>{pY->GetID()}));
    // A trace whose y is a model needs no x column; one whose y is a column does.
    const std::vector<SStdIDPair> vPairs{
        {nGone, nModel}, {nGone, pY->GetID()}, {pY->GetID(), nGone}, {pY->GetID(), pY->GetID()}};
    // The first ID of a pair is x and the second is y. Pair one stays because its y is a model,
    // pair two goes because its x is gone, pair three because its y is gone, and pair four stays
    // with both present.
    const std::vector<SStdIDPair> vKept = m_pWorld->ValidateIDPairVector(vPairs);
    ASSERT_EQ(vKept.size(), 2u);
    EXPECT_EQ(vKept[0].m_nNewID, nModel);
    EXPECT_EQ(vKept[1].m_nOldID, pY->GetID());
}

TEST_F(GDataWorldLookupTest, SimilarDataSetsHaveTheSameKindAndEveryColumnName)
{
    MakeTwoRuns();
    GDataSet* pWider = m_pWorld->AddNewDataSet(L"Run 3");
    pWider->AddNewColumn(L"Temperature");
    pWider->AddNewColumn(L"Humidity");
    GDataSet* pHidden = m_pWorld->AddNewDataSet(L"Hidden");
    pHidden->AddNewColumn(L"Temperature");
    pHidden->m_bShownInDataBrowser = false;
    GDataSet* pEmpty = m_pWorld->AddNewDataSet(L"Empty");

    // The other set must have the column names of the given one and may have more, so Run 3
    // qualifies with its extra Humidity. The model Fit in Run 1 is not required of it. The hidden
    // set is left out despite its Temperature.
    EXPECT_EQ(m_pWorld->GetSimilarDataSets(m_pRun1->GetID()),
              (std::vector<uint64_t>{m_pRun2->GetID(), pWider->GetID()}));
    // Similarity is not symmetric: Run 2 also asks for Pressure and a Fit column, which no other
    // set offers.
    EXPECT_EQ(m_pWorld->GetSimilarDataSets(m_pRun2->GetID()), std::vector<uint64_t>{});
    // With no column names to require, the empty set matches the other visible sets, but not
    // itself.
    EXPECT_EQ(m_pWorld->GetSimilarDataSets(pEmpty->GetID()),
              (std::vector<uint64_t>{m_pRun1->GetID(), m_pRun2->GetID(), pWider->GetID()}));
}

TEST_F(GDataWorldLookupTest, DependentColumnsAreThoseComputedRowByRow)
{
    GColumn* pA = AddColumn(L"A");
    GColumn* pB = CalculatedColumn(L"", {pA});
    GColumn* pC = CalculatedColumn(L"", {pB});
    GColumn* pSlope = CalculatedColumn(L"", {pA});
    // Shares the data set of A without being computed from it, which shows that a common parent
    // creates no dependency.
    GColumn* pOther = AddColumn(L"Other", static_cast<GDataSet*>(pA->m_pParent));
    auto* pSlopeSource = dynamic_cast<GCalcColumnSource*>(pSlope->GetDataSourcePtr());
    // Replacing the parsed formula makes this column a derivative, whose value in one row needs
    // several rows of its source.
    pSlopeSource->m_pTree = GParser::ParseString(L"derivative(!5.,!6.)");
    ASSERT_NE(pSlopeSource->m_pTree, nullptr);
    // A row-by-row column over the derivative depends on several rows too.
    GColumn* pOverSlope = CalculatedColumn(L"", {pSlope});

    EXPECT_EQ(pB->GetNumDependentPoints(), 1u);
    EXPECT_GT(pSlope->GetNumDependentPoints(), 1u);
    // The count is carried through the chain: a simple formula over the derivative needs as many
    // points as the derivative itself.
    EXPECT_EQ(pOverSlope->GetNumDependentPoints(), pSlope->GetNumDependentPoints());
    EXPECT_EQ(pA->GetNumDependentPoints(), 1u);
    // The given column comes first, then its direct and indirect dependents. The derivative and
    // the column built on it are left out, as they need more than one row.
    EXPECT_EQ(m_pWorld->GetAllDependentColumnIDs({pA->GetID()}),
              (std::vector<uint64_t>{pA->GetID(), pB->GetID(), pC->GetID()}));
    EXPECT_EQ(m_pWorld->GetAllDependentColumnIDs({pOther->GetID()}),
              (std::vector<uint64_t>{pOther->GetID()}));
}

TEST_F(GDataWorldLookupTest, DataWorldIsEmptyWhenItsNormalDataSetsAre)
{
    EXPECT_TRUE(m_pWorld->IsEmpty());
    // A model in the curve fit data set does not make the data world count as filled, and neither
    // does the column without cells below. The first value in a normal data set does.
    GDataSet::GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
    EXPECT_TRUE(m_pWorld->IsEmpty());
    GDataSet* pRun = m_pWorld->AddNewDataSet(L"Run");
    pRun->AddNewColumn(L"X");
    EXPECT_TRUE(m_pWorld->IsEmpty());
    pRun->GetColumn(L"X")->AddValueCell(1.0);
    EXPECT_FALSE(m_pWorld->IsEmpty());
}
} // namespace
