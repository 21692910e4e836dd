#include "Data/DataTestSupport.h"
#include "DataServer/GDSInterface.h"
#include "DataServer/QBXArray.h"
#include "DataServer/QBXDictionary.h"
#include "DataServer/QBXValue.h"

#include <memory>
#include <string>

namespace
{
class GColumnDescriptionTest : public DataTest
{
protected:
    static std::vector<double> Values(QBXArray* pArray)
    {
        std::vector<double> vValues;
        for (std::size_t i = 0; i < pArray->GetSize(); ++i)
            vValues.push_back(pArray->GetPropAtIndex(i)->GetDouble());
        delete pArray;
        return vValues;
    }
    static std::vector<double> Range(double fFirst, double fLast)
    {
        std::vector<double> v;
        for (double f = fFirst; f <= fLast; f += 1.0)
            v.push_back(f);
        return v;
    }
};

TEST_F(GColumnDescriptionTest, InfoTextIsTheEquationTheReadOnlyTextOrDashes)
{
    GColumn* pInput = AddColumn(L"X");
    EXPECT_EQ(pInput->GetInfoString(), L"---");
    pInput->m_bProtected = true;
    EXPECT_EQ(pInput->GetInfoString(), QBXResourceStrings::StringValueForKey(L"IDSX_INFO_READ_ONLY"));

    GColumn* pCalc = CalculatedColumn(L"", {pInput});
    auto* pSource = static_cast<GCalcColumnSource*>(pCalc->GetDataSourcePtr());
    pSource->SetEquation(L"2*\"X\"");
    pCalc->m_bProtected = true;
    EXPECT_EQ(pCalc->GetInfoString(), L"2*\"X\"");
    m_Sources.clear();
    pCalc->m_bProtected = false;
    EXPECT_EQ(pCalc->GetInfoString(), L"---");
}

struct SRangeCase
{
    const char* m_pName;
    uint64_t m_nCells;
    uint64_t m_nFirst;
    uint64_t m_nCount;
    std::vector<double> m_vExpected;
};

class GColumnCellRangeTest : public GColumnDescriptionTest, public ::testing::WithParamInterface<SRangeCase>
{
};

TEST_P(GColumnCellRangeTest, RowsFromTheFirstCutAtTheEnd)
{
    const SRangeCase& c = GetParam();
    GColumn* pColumn = AddColumn(L"X");
    for (uint64_t i = 0; i < c.m_nCells; ++i)
        pColumn->AddValueCell(static_cast<double>(i));
    EXPECT_EQ(Values(pColumn->GetCellsAsPropertyTreeEntity(c.m_nFirst, c.m_nCount)), c.m_vExpected);
}

INSTANTIATE_TEST_SUITE_P(Ranges, GColumnCellRangeTest,
                         ::testing::Values(SRangeCase{"Inside", 20, 5, 3, {5, 6, 7}},
                                           SRangeCase{"CutAtTheEnd", 6, 5, 3, {5}},
                                           SRangeCase{"AllOfAnEmptyColumn", 0, 0, 0, {}},
                                           SRangeCase{"FirstAtTheEnd", 7, 7, 0, {}},
                                           SRangeCase{"FirstBeyondTheEnd", 7, 9, 2, {}},
                                           SRangeCase{"CountZeroIsToTheEnd", 7, 4, 0, {4, 5, 6}},
                                           SRangeCase{"HugeCount", 4, 1, ~uint64_t(0), {1, 2, 3}}),
                         [](const auto& info) { return std::string(info.param.m_pName); });

TEST_F(GColumnDescriptionTest, TextsGiveNaNAndEveryNumberCellItsValue)
{
    GColumn* pColumn = ColumnOf({1.5, 2.5, kNaN});
    pColumn->AddTextCell(L"t");
    pColumn->StrikeThroughOrRestoreCells(1, 1, true, false);
    std::unique_ptr<QBXDictionary> pDetailed(pColumn->DetailedDescription());
    EXPECT_EQ(pDetailed->GetKeys(), std::vector<cppstring>{L"values"});
    auto* pValues = static_cast<QBXArray*>(pDetailed->GetPropForKey(L"values"));
    ASSERT_EQ(pValues->GetSize(), 4u);
    EXPECT_EQ(pValues->GetPropAtIndex(0)->GetDouble(), 1.5);
    EXPECT_EQ(pValues->GetPropAtIndex(1)->GetDouble(), 2.5);
    EXPECT_TRUE(std::isnan(pValues->GetPropAtIndex(2)->GetDouble()));
    EXPECT_TRUE(std::isnan(pValues->GetPropAtIndex(3)->GetDouble()));
}

TEST_F(GColumnDescriptionTest, BriefDescriptionHoldsTheKeysWithTheirKinds)
{
    GDataSet* pSet = AddDataSet(L"Run");
    AddColumn(L"Time", pSet);
    GColumn* pColumn = AddColumn(L"Position", pSet);
    pColumn->SetUnits(L"m");
    pColumn->m_nGroupID = 12;
    pColumn->AddValueCell(1.0);
    pColumn->AddValueCell(2.0);
    GDSInterface* pModel = GDSInterface::SharedInterface();

    std::unique_ptr<QBXDictionary> pBrief(pColumn->BriefDescription());
    const auto Text = [&](const wchar_t* pKey)
    {
        const QBXProperty* p = pBrief->GetPropForKey(pKey);
        EXPECT_TRUE(p != nullptr && p->GetNumericType() == QBXProperty::kNumericText)
            << std::string(pKey, pKey + 3);
        return p != nullptr ? p->GetString() : cppstring();
    };
    const auto Number = [&](const wchar_t* pKey)
    {
        const QBXProperty* p = pBrief->GetPropForKey(pKey);
        EXPECT_TRUE(p != nullptr && p->GetNumericType() == QBXProperty::kNumericUInt);
        return p != nullptr ? p->GetUInt() : 0u;
    };
    EXPECT_EQ(Text(L"setID"), pModel->ObjectIDToClientID(pSet->GetID()));
    EXPECT_EQ(Text(L"id"), pModel->ObjectIDToClientID(pColumn->GetID()));
    EXPECT_EQ(Text(L"name"), L"Position");
    EXPECT_EQ(Text(L"units"), L"m");
    EXPECT_EQ(Text(L"liveValue"), pColumn->GetLiveReadoutStringValue());
    EXPECT_EQ(Text(L"formatStr"), pColumn->GetCStyleFormatString());
    EXPECT_EQ(Text(L"groupID"), L"12");
    EXPECT_EQ(Number(L"valueCount"), 2u);
    EXPECT_EQ(Number(L"position"), 1u);
    EXPECT_EQ(pBrief->GetKeys().size(), 9u);

    // Reached through the provider base as well; a column outside a data set has no place.
    QBXPropertyProvider* pProvider = pColumn;
    std::unique_ptr<QBXDictionary> pAgain(pProvider->BriefDescription());
    EXPECT_EQ(pAgain->GetPropForKey(L"id")->GetString(), Text(L"id"));
    GColumn loose(nullptr);
    std::unique_ptr<QBXDictionary> pLoose(loose.BriefDescription());
    EXPECT_EQ(pLoose->GetPropForKey(L"position"), nullptr);
}
} // namespace
