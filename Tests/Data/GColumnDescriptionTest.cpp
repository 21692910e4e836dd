/*
 * Checks the texts and property trees through which a column describes itself to clients outside
 * the program. One part covers the info text and its order of precedence; another covers the
 * "values" array, with its row ranges and its treatment of texts and empty cells. The last part
 * reads the brief and detailed dictionaries through the property provider base class. The returned
 * trees belong to the caller, so the tests hold them in unique_ptr.
 */
#include "Data/DataTestSupport.h"

#include "DataServer/GDSInterface.h"
#include "DataServer/Property/QBXArray.h"
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/Property/QBXValue.h"

#include <memory>

namespace
{
class GColumnDescriptionTest : public DataTest
{
protected:
    // Flattens the array to doubles in row order. A NaN in the result never equals another, so
    // arrays with text or empty cells need std::isnan instead of a vector comparison.
    static std::vector<double> Values(const QBXArray& array)
    {
        std::vector<double> vValues;
        for (std::size_t i = 0; i < array.GetSize(); ++i)
            vValues.push_back(array.GetPropAtIndex(i)->GetDouble());
        return vValues;
    }
    // Descriptions carry IDs in the form clients see, so expected values must go through the same
    // conversion as the object's own ID.
    static cppstring ClientID(const GStdObject* pObject)
    {
        return GDSInterface::SharedInterface()->ObjectIDToClientID(pObject->GetID());
    }
};

TEST_F(GColumnDescriptionTest, InfoTextIsTheEquationElseReadOnlyElseDashes)
{
    GColumn* pManual = AddColumn(L"Manual");
    EXPECT_EQ(pManual->GetInfoString(), L"---");
    pManual->m_bProtected = true;
    EXPECT_EQ(pManual->GetInfoString(), Text(L"IDSX_INFO_READ_ONLY"));
    EXPECT_NE(Text(L"IDSX_INFO_READ_ONLY"), L"");

    GColumn* pCalc = CalculatedColumn(L"m/s", {pManual});
    m_Sources.back()->SetEquation(L"2*\"Manual\"");
    // Protection is set as well, to show that the equation wins over the read-only text.
    pCalc->m_bProtected = true;
    EXPECT_EQ(pCalc->GetInfoString(), L"2*\"Manual\"");
    // The message the data browser sends answers the same text.
    cppstring sInfo;
    EXPECT_EQ(pCalc->Message(GMsg::kGetInfoText, &sInfo), 0);
    EXPECT_EQ(sInfo, L"2*\"Manual\"");

    // A source that no longer exists gives the default text.
    pCalc->m_bProtected = false;
    m_Sources.clear();
    EXPECT_EQ(pCalc->GetInfoString(), L"---");
}

struct SCellRange
{
    uint64_t m_nCells;
    uint64_t m_nFirst;
    uint64_t m_nCount;
    std::vector<double> m_vExpected;
};

class GColumnCellRanges : public GColumnDescriptionTest, public ::testing::WithParamInterface<SCellRange>
{
};

TEST_P(GColumnCellRanges, RowsFromTheFirstCutAtTheEnd)
{
    const SCellRange& range = GetParam();
    GColumn* pColumn = AddColumn(L"Rows");
    // Each cell holds its own row number, so the expected values name the rows directly.
    for (uint64_t i = 0; i < range.m_nCells; ++i)
        pColumn->AddValueCell(static_cast<double>(i));
    const std::unique_ptr<QBXArray> pValues(
        pColumn->GetCellsAsPropertyTreeEntity(range.m_nFirst, range.m_nCount));
    EXPECT_EQ(Values(*pValues), range.m_vExpected);
}

// A count of 0 means up to the end: 4 cells from row 1 give 1, 2, 3. A count past the end is cut,
// so 6 cells from row 5 give just 5, and a start past the end gives an empty array. The last case
// has the largest uint64_t as count; 2 plus that count wraps round to 1, so an end computed by
// plain addition would lose rows 2 and 3.
INSTANTIATE_TEST_SUITE_P(Ranges, GColumnCellRanges,
                         ::testing::Values(SCellRange{20, 5, 3, {5, 6, 7}}, SCellRange{6, 5, 3, {5}},
                                           SCellRange{0, 0, 0, {}}, SCellRange{7, 7, 0, {}},
                                           SCellRange{4, 1, 0, {1, 2, 3}}, SCellRange{4, 9, 2, {}},
                                           SCellRange{4, 2, ~uint64_t(0), {2, 3}}));

TEST_F(GColumnDescriptionTest, NumberCellsGiveTheirValueWhateverTheirStateAndTextsNaN)
{
    GColumn* pColumn = AddColumn(L"Mixed");
    pColumn->AddValueCell(1.5);
    pColumn->AddTextCell(L"label");
    pColumn->AddValueCell(4.0);
    // Strikes row 2, the 4.0, which must still give its value below.
    pColumn->StrikeThroughOrRestoreCells(2, 2, true, false);
    pColumn->AddEmptyCell();
    // An empty cell that nevertheless holds a number: its state must not hide the 8.0, whereas the
    // cell from AddEmptyCell gives NaN.
    GCell empty;
    empty.m_fValue = 8.0;
    empty.SetState(kCellStateEmpty);
    pColumn->AddCell(empty);

    const std::unique_ptr<QBXArray> pValues(pColumn->GetCellsAsPropertyTreeEntity(0, 0));
    const std::vector<double> vValues = Values(*pValues);
    ASSERT_EQ(vValues.size(), 5u);
    EXPECT_EQ(vValues[0], 1.5);
    EXPECT_TRUE(std::isnan(vValues[1]));
    EXPECT_EQ(vValues[2], 4.0);
    EXPECT_TRUE(std::isnan(vValues[3]));
    EXPECT_EQ(vValues[4], 8.0);
    for (std::size_t i = 0; i < pValues->GetSize(); ++i)
        EXPECT_EQ(pValues->GetPropAtIndex(i)->GetNumericType(), QBXProperty::kNumericReal);
}

TEST_F(GColumnDescriptionTest, DescriptionsThroughThePropertyProviderBase)
{
    GColumn* pTime = AddColumn(L"Time");
    GDataSet* pSet = static_cast<GDataSet*>(pTime->GetParent());
    GColumn* pColumn = AddColumn(L"Position", pSet);
    pColumn->SetUnits(L"m");
    pColumn->SetPrecisionRelatedFlags(2);
    pColumn->m_nGroupID = 4321;
    pColumn->AddValueCell(0.5);
    pColumn->AddValueCell(0.75);
    GColumn* pCalc = CalculatedColumn(L"m", {pColumn});

    // Calls go through the base pointer, as a caller that knows nothing of columns would make
    // them.
    QBXPropertyProvider* pProvider = pColumn;
    const std::unique_ptr<QBXDictionary> pBrief(pProvider->BriefDescription());
    // The comparison covers the order too: the keys are expected alphabetically, and an added or
    // missing key fails.
    EXPECT_EQ(pBrief->GetKeys(),
              (std::vector<cppstring>{L"formatStr", L"groupID", L"id", L"liveValue", L"name", L"position",
                                      L"setID", L"units", L"valueCount"}));
    EXPECT_EQ(pBrief->GetPropForKey(L"setID")->GetString(), ClientID(pSet));
    EXPECT_EQ(pBrief->GetPropForKey(L"id")->GetString(), ClientID(pColumn));
    EXPECT_EQ(pBrief->GetPropForKey(L"name")->GetString(), L"Position");
    EXPECT_EQ(pBrief->GetPropForKey(L"units")->GetString(), L"m");
    EXPECT_EQ(pBrief->GetPropForKey(L"liveValue")->GetString(), pColumn->GetLiveReadoutStringValue());
    // Two decimals come from the precision set above, not from the cells.
    EXPECT_EQ(pBrief->GetPropForKey(L"formatStr")->GetString(), L"%0.2f");

    // "groupID" is text; the count and the place are numbers.
    const QBXProperty* pGroup = pBrief->GetPropForKey(L"groupID");
    EXPECT_EQ(pGroup->GetNumericType(), QBXProperty::kNumericText);
    EXPECT_EQ(pGroup->GetString(), L"4321");
    const QBXProperty* pCount = pBrief->GetPropForKey(L"valueCount");
    EXPECT_TRUE(pCount->IsNumber());
    EXPECT_EQ(pCount->GetDouble(), 2.0);
    const QBXProperty* pPosition = pBrief->GetPropForKey(L"position");
    EXPECT_TRUE(pPosition->IsNumber());
    EXPECT_EQ(pPosition->GetDouble(), static_cast<double>(pSet->GetChildIndex(pColumn->GetID())));

    // Calculated columns have their place among the data set's columns too.
    const std::unique_ptr<QBXDictionary> pCalcBrief(pCalc->BriefDescription());
    EXPECT_EQ(pCalcBrief->GetPropForKey(L"position")->GetDouble(),
              static_cast<double>(pSet->GetChildIndex(pCalc->GetID())));

    const std::unique_ptr<QBXDictionary> pDetailed(pProvider->DetailedDescription());
    EXPECT_EQ(pDetailed->GetKeys(), std::vector<cppstring>{L"values"});
    const auto* pValues = dynamic_cast<const QBXArray*>(pDetailed->GetPropForKey(L"values"));
    ASSERT_NE(pValues, nullptr);
    EXPECT_EQ(Values(*pValues), (std::vector<double>{0.5, 0.75}));
}

TEST_F(GColumnDescriptionTest, ColumnOutsideADataSetHasNoPosition)
{
    // Without a parent there is no data set to name or to have a place in, so both keys are left
    // out instead of holding an empty value. The column's own ID remains.
    GColumn column(nullptr);
    const std::unique_ptr<QBXDictionary> pBrief(column.BriefDescription());
    EXPECT_EQ(pBrief->GetPropForKey(L"position"), nullptr);
    EXPECT_EQ(pBrief->GetPropForKey(L"setID"), nullptr);
    EXPECT_NE(pBrief->GetPropForKey(L"id"), nullptr);
}
} // namespace
