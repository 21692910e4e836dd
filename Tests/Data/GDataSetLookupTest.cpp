/*
 * Checks the queries a data set answers about its columns and function models: finding special
 * columns, listing names and IDs, picking the longest column, and deciding whether the set is
 * empty or deletable by the user. Tests build a small set in the data world, change one property
 * at a time and ask again, so later expectations depend on the columns added earlier. The last
 * test covers the single hidden set that holds curve fits.
 */
#include "Data/DataTestSupport.h"
#include "Formula/GFunctionModel.h"

namespace
{
class GDataSetLookupTest : public DataTest
{
protected:
    GColumn* Tagged(GDataSet* pSet, const cppstring& sName, const cppstring& sTag)
    {
        GColumn* pColumn = pSet->AddNewColumn(sName);
        pColumn->m_sMatchTag = sTag;
        return pColumn;
    }
};

TEST_F(GDataSetLookupTest, PrimaryTimeRowIndexAndWavelengthColumns)
{
    GDataSet* pEmpty = m_pWorld->AddNewDataSet(L"Empty");
    // An ID of 0 means that no such column exists.
    EXPECT_EQ(pEmpty->GetPrimaryColumnID(), 0u);
    EXPECT_EQ(pEmpty->GetTimeColumnID(), 0u);

    GDataSet* pSet = m_pWorld->AddNewDataSet(L"Run");
    GColumn* pFirst = Tagged(pSet, L"Position", L"");
    EXPECT_EQ(pSet->GetPrimaryColumnID(), pFirst->GetID());
    GColumn* pEvents = Tagged(pSet, L"Trial", L"EWE2");
    // The tagged column takes over from the first one. Further down, a time column in turn takes
    // over from it, so the order is time, this tag, then the first column.
    EXPECT_EQ(pSet->GetPrimaryColumnID(), pEvents->GetID());
    // Without a match tag a column of the resource name counts, but not for wavelengths.
    GColumn* pNamedTime = Tagged(pSet, Text(L"IDSX_TIME"), L"");
    GColumn* pNamedRow = Tagged(pSet, Text(L"IDSX_ROW_INDEX"), L"");
    Tagged(pSet, L"Wavelength", L"");
    EXPECT_EQ(pSet->GetTimeColumnID(), pNamedTime->GetID());
    EXPECT_EQ(pSet->GetRowIndexColumnID(), pNamedRow->GetID());
    EXPECT_EQ(pSet->GetWavelengthColumnID(), 0u);
    EXPECT_EQ(pSet->GetPrimaryColumnID(), pNamedTime->GetID());

    // These tagged columns come after the ones matched by name and still win, so a match tag
    // counts before the name, whatever the column order.
    GColumn* pTime = Tagged(pSet, L"Clock", GColumn::k_sIdentifierTime);
    GColumn* pRow = Tagged(pSet, L"Count", GColumn::k_sIdentifierRowIndex);
    GColumn* pWave = Tagged(pSet, L"Lambda", GColumn::k_sIdentifierWavelength);
    EXPECT_EQ(pSet->GetTimeColumnID(), pTime->GetID());
    EXPECT_EQ(pSet->GetRowIndexColumnID(), pRow->GetID());
    EXPECT_EQ(pSet->GetWavelengthColumnID(), pWave->GetID());
    EXPECT_EQ(pSet->GetColumnIDByMatchTag(L""), pFirst->GetID());
    // The whole tag must match: EWE does not find the column tagged EWE2.
    EXPECT_EQ(pSet->GetColumnIDByMatchTag(L"EWE"), 0u);
}

TEST_F(GDataSetLookupTest, ColumnListsAndNamesInColumnOrder)
{
    GDataSet* pSet = m_pWorld->AddNewDataSet(L"Run 1");
    GColumn* pTime = pSet->AddNewColumn(L"Time", L"t", L"s", false, true);
    GFunctionModel* pModel = pSet->AddNewFunctionModel(L"Fit");
    // The calculated column lands in the set of its source column. The children are then Time, Fit
    // and Speed, and Speed is column 1 because the model is not counted.
    GColumn* pCalc = CalculatedColumn(L"m/s", {pTime});
    pCalc->SetName(L"Speed", false);
    pTime->m_bUserCreated = false;
    pTime->m_nDataSourceID = 5;
    pModel->m_nDataSourceID = 5;

    EXPECT_EQ(pSet->GetColumnIDs(true), (std::vector<uint64_t>{pTime->GetID(), pCalc->GetID()}));
    // With false, calculated columns are left out.
    EXPECT_EQ(pSet->GetColumnIDs(false), (std::vector<uint64_t>{pTime->GetID()}));
    EXPECT_EQ(pSet->GetColumnByIndex(1), pCalc);
    EXPECT_EQ(pSet->GetColumnByIndex(2), nullptr);
    EXPECT_EQ(pSet->GetNonUserCreatedColumns(), (std::vector<uint64_t>{pTime->GetID()}));
    // Models count here too: one column and one model share source 5, which gives 2.
    EXPECT_EQ(pSet->GetNumColumnsByDataSource(5), 2u);
    EXPECT_EQ(pSet->GetColumnWithUnits(L"Speed (m/s)"), pCalc);
    EXPECT_EQ(pSet->GetColumnWithUnits(L"Speed"), nullptr);
    EXPECT_EQ(pSet->GetFunctionModel(L"Fit"), pModel);
    EXPECT_EQ(pSet->GetFunctionModel(pModel->GetID()), pModel);
    // A column's name does not find a model, even though both are children of the same set.
    EXPECT_EQ(pSet->GetFunctionModel(L"Time"), nullptr);
    EXPECT_EQ(pSet->GetDataObjectName(pModel->GetID()), L"Fit");
    EXPECT_EQ(pSet->GetDataObjectName(987654321), L"");

    struct SCase
    {
        bool m_bFull;
        bool m_bUnits;
        std::vector<cppstring> m_vNames;
    };
    // The full form puts the set's name and a bar in front, and the units follow in brackets; the
    // two switches work independently.
    for (const SCase& c :
         {SCase{false, false, {L"Time", L"Speed"}}, SCase{false, true, {L"Time (s)", L"Speed (m/s)"}},
          SCase{true, false, {L"Run 1|Time", L"Run 1|Speed"}},
          SCase{true, true, {L"Run 1|Time (s)", L"Run 1|Speed (m/s)"}}})
        EXPECT_EQ(pSet->GetColumnNames(c.m_bFull, c.m_bUnits), c.m_vNames) << c.m_bFull << c.m_bUnits;
}

TEST_F(GDataSetLookupTest, LongestColumnPrefersTheLaterOfEqualOnesAndCanSkipEditableOnes)
{
    GDataSet* pSet = m_pWorld->AddNewDataSet(L"Run");
    EXPECT_EQ(pSet->GetLongestColumn(true), nullptr);
    GColumn* pSensor = ColumnOf({1, 2}, pSet);
    pSensor->m_bUserEditable = false;
    ColumnOf({1, 2, 3}, pSet);
    GColumn* pSameLength = ColumnOf({1, 2, 3}, pSet);
    EXPECT_EQ(pSet->GetLongestColumn(true), pSameLength);
    // With false, only columns the user cannot edit are considered, so the column of 2 cells is
    // chosen over those of 3. Once it is editable too, nothing is left and the result is null.
    EXPECT_EQ(pSet->GetLongestColumn(false), pSensor);
    pSensor->m_bUserEditable = true;
    EXPECT_EQ(pSet->GetLongestColumn(false), nullptr);
}

TEST_F(GDataSetLookupTest, EmptinessCountsModelsAndCellsWithText)
{
    GDataSet* pSet = m_pWorld->AddNewDataSet(L"Run");
    EXPECT_TRUE(pSet->IsEmpty());
    GColumn* pColumn = pSet->AddNewColumn(L"X");
    pColumn->AddValueCell(4.0);
    // The cleared cell does not count as content, so a set can be empty while its column still has
    // cells.
    pColumn->ClearCells(0, 0);
    EXPECT_TRUE(pSet->IsEmpty());
    pColumn->AddTextCell(L"red");
    EXPECT_FALSE(pSet->IsEmpty());
    pColumn->DeleteAllCells(true);
    EXPECT_TRUE(pSet->IsEmpty());
    // A model makes the set non-empty by itself, without any cells.
    pSet->AddNewFunctionModel(L"Fit");
    EXPECT_FALSE(pSet->IsEmpty());
}

TEST_F(GDataSetLookupTest, OnlyOrdinaryDataSetsWithDeletableColumnsAreDeletable)
{
    struct SCase
    {
        const char* m_pWhat;
        bool GDataSet::*m_pFlag;
        bool m_bValue;
    };
    // One flag differs from an ordinary set in each row. The stored run flag does not prevent
    // deletion, so its row is the one expected to be deletable. The browser flag is on by default
    // and is therefore switched off instead.
    const SCase cases[] = {
        {"ordinary", &GDataSet::m_bStoredRun, true},
        {"latest", &GDataSet::m_bLatest, true},
        {"FFT", &GDataSet::m_bFFT, true},
        {"histogram", &GDataSet::m_bHistogram, true},
        {"hidden", &GDataSet::m_bShownInDataBrowser, false},
    };
    for (const SCase& c : cases)
    {
        GDataSet* pSet = m_pWorld->AddNewDataSet(L"Run");
        pSet->AddNewColumn(L"X");
        pSet->*c.m_pFlag = c.m_bValue;
        EXPECT_EQ(pSet->IsDataSetDeletableByUser(), c.m_pFlag == &GDataSet::m_bStoredRun) << c.m_pWhat;
    }
    GDataSet* pSensors = m_pWorld->AddNewDataSet(L"Sensors");
    // A single column the user may not delete is enough to protect the whole set.
    pSensors->AddNewColumn(L"Temperature")->m_bAllowUserDelete = false;
    EXPECT_FALSE(pSensors->IsDataSetDeletableByUser());
}

TEST_F(GDataSetLookupTest, CurveFitDataSetIsMadeOnceAndHidden)
{
    // Looking the set up does not create it, so the result stays null until the creating call is
    // made.
    EXPECT_EQ(GDataSet::GetCurveFitDataSet(false), nullptr);
    GDataSet* pFits = GDataSet::GetOrCreateCurveFitDataSet();
    ASSERT_NE(pFits, nullptr);
    EXPECT_EQ(pFits->GetName(), L"&&^% CurveFitFunctions %^&&");
    EXPECT_FALSE(pFits->m_bShownInDataBrowser);
    EXPECT_EQ(GDataSet::GetOrCreateCurveFitDataSet(), pFits);
    EXPECT_EQ(GDataSet::GetCurveFitDataSet(true), pFits);
    // The repeated calls have added no second set.
    EXPECT_EQ(m_pWorld->GetNumChildren(), 1u);
}
} // namespace
