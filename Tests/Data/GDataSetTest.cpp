/*
 * Checks how a data set names its objects and how data sets and the data world find them by name,
 * ID and type. The parameterized tests ask one prepared data set for a free name, while the others
 * mix columns with a function model, which is a data object but not a column. That mix shows which
 * lookups filter by type and in what order the ID lists come out.
 */
#include "Data/DataTestSupport.h"

namespace
{
class GDataSetTest : public DataTest
{
};

struct SUniqueCase
{
    const wchar_t* m_pBase;
    // A name that counts as free even when an object in the data set already bears it.
    const wchar_t* m_pFree;
    const wchar_t* m_pExpected;
};

class GDataSetUniqueNames : public GDataSetTest, public ::testing::WithParamInterface<SUniqueCase>
{
};

TEST_P(GDataSetUniqueNames, TakenNamesCountOnFromTwo)
{
    GDataSet* pSet = AddDataSet(L"Run 1");
    AddColumn(L"Temperature", pSet);
    AddColumn(L"Temperature 2", pSet);
    EXPECT_EQ(pSet->GetUniqueDataObjectName(GetParam().m_pBase, GetParam().m_pFree), GetParam().m_pExpected);
}

// The number is not read from the base name: "Temperature" skips the taken 2 and gets 3, while
// "Temperature 2" is itself the base and becomes "Temperature 2 2". A separator character is
// dropped, and an empty base falls back to "Data".
INSTANTIATE_TEST_SUITE_P(Cases, GDataSetUniqueNames,
                         ::testing::Values(SUniqueCase{L"Temperature", L"", L"Temperature 3"},
                                           SUniqueCase{L"Temperature 2", L"", L"Temperature 2 2"},
                                           SUniqueCase{L"Pressure", L"", L"Pressure"},
                                           SUniqueCase{L"Temperature", L"Temperature", L"Temperature"},
                                           SUniqueCase{L"Temperature", L"Temperature 3", L"Temperature 3"},
                                           SUniqueCase{L"a|b", L"", L"ab"}, SUniqueCase{L"", L"", L"Data"}));

TEST_F(GDataSetTest, NameAndLookupsByNameAndID)
{
    GDataSet* pSet = AddDataSet(L"Run 1");
    MessageCounter listener;
    pSet->RegisterListener(listener.GetID());
    pSet->SetName(L"Run 2");
    EXPECT_EQ(pSet->GetName(), L"Run 2");
    EXPECT_EQ(listener.Count(GMsg::kNameChanged), 1u);
    EXPECT_TRUE(pSet->m_bShownInDataBrowser);
    // A data set that was never named answers the blank-name resource string, not an empty name.
    EXPECT_EQ(GDataSet(nullptr).GetName(), QBXResourceStrings::StringValueForKey(L"IDSX_BLANK"));

    GColumn* pTime = AddColumn(L"Time", pSet);
    auto* pModel = new GQBXData(kStdObjectTypeFunctionModel, pSet);
    pModel->SetName(L"Fit", false);
    pSet->InsertObject(pModel, 0, false);
    EXPECT_EQ(pSet->GetDataObject(L"Time"), pTime);
    EXPECT_EQ(pSet->GetDataObject(L"Fit"), pModel);
    // Name lookup is case-sensitive.
    EXPECT_EQ(pSet->GetDataObject(L"time"), nullptr);
    EXPECT_EQ(pSet->GetColumn(L"Time"), pTime);
    // The name exists, but it belongs to the model, so the column lookup answers null. The lookup
    // by ID below behaves the same way.
    EXPECT_EQ(pSet->GetColumn(L"Fit"), nullptr);
    EXPECT_EQ(pSet->GetDataObject(pModel->GetID()), pModel);
    EXPECT_EQ(pSet->GetColumn(pTime->GetID()), pTime);
    EXPECT_EQ(pSet->GetColumn(pModel->GetID()), nullptr);
}

TEST_F(GDataSetTest, DataWorldListsAndFindsColumns)
{
    GDataSet* pFirst = AddDataSet(L"Run 1");
    GDataSet* pSecond = AddDataSet(L"Run 2");
    GColumn* pA = AddColumn(L"A", pFirst);
    auto* pModel = new GQBXData(kStdObjectTypeFunctionModel, pFirst);
    pFirst->InsertObject(pModel, 0, false);
    GColumn* pB = AddColumn(L"B", pSecond);
    // Added last but to the first data set. The lists therefore show that IDs are grouped by data
    // set, A and C before B, and do not follow the order of creation.
    GColumn* pC = AddColumn(L"C", pFirst);

    EXPECT_EQ(m_pWorld->GetColumnIDs(), (std::vector<uint64_t>{pA->GetID(), pC->GetID(), pB->GetID()}));
    EXPECT_EQ(m_pWorld->GetAllColumnIDs(), (std::vector<uint64_t>{pA->GetID(), pC->GetID(), pB->GetID()}));
    EXPECT_EQ(m_pWorld->GetColumn(pB->GetID()), pB);
    EXPECT_EQ(m_pWorld->GetColumn(pModel->GetID()), nullptr);
    EXPECT_EQ(m_pWorld->GetDataSet(pSecond->GetID()), pSecond);
    EXPECT_EQ(m_pWorld->GetDataSet(pB->GetID()), nullptr);
    // Columns outside the data world are found too.
    GColumn loose(nullptr);
    // Lookup by ID also reaches a column without a parent, although the ID lists above hold only
    // columns inside data sets.
    EXPECT_EQ(m_pWorld->GetColumn(loose.GetID()), &loose);
    EXPECT_EQ(m_pWorld->GetObjectsInDataSetByType(pFirst->GetID(), kStdObjectTypeDataColumn),
              (std::vector<uint64_t>{pA->GetID(), pC->GetID()}));
}
} // namespace
