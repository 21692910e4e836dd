#include "Formula/GCalcColumnSource.h"

#include "FormulaTestSupport.h"

#include <memory>

namespace
{
class ColumnNamesTest : public FormulaTest
{
protected:
    void TearDown() override
    {
        m_vSources.clear();
        FormulaTest::TearDown();
    }
    // A calculated column named sName in the set, reading the inputs.
    GColumn* Calculated(GDataSet* pSet, const cppstring& sName, const std::vector<GColumn*>& vInputs)
    {
        GColumn* pColumn = AddColumn(pSet, sName);
        auto* pSource = new GCalcColumnSource(Brain());
        m_vSources.emplace_back(pSource);
        pSource->m_nOutputColumnID = pColumn->GetID();
        for (GColumn* pInput : vInputs)
            pSource->m_vInputIDs.push_back(pInput->GetID());
        pColumn->m_nDataSourceID = pSource->GetID();
        return pColumn;
    }

    std::vector<std::unique_ptr<GCalcColumnSource>> m_vSources;
};

TEST_F(ColumnNamesTest, CircularReferencesAreFoundUpstream)
{
    GDataSet* pSet = AddDataSet(L"Run 1");
    GColumn* pTime = AddColumn(pSet, L"Time");
    GColumn* pFirst = Calculated(pSet, L"First", {pTime});
    GColumn* pSecond = Calculated(pSet, L"Second", {pFirst});
    EXPECT_EQ(GCalcColumnSource::IsCircular(pFirst->GetID(), {}), 0u);
    EXPECT_EQ(GCalcColumnSource::IsCircular(pFirst->GetID(), {pFirst->GetID(), pTime->GetID()}),
              pFirst->GetID());
    EXPECT_EQ(GCalcColumnSource::IsCircular(pFirst->GetID(), {pTime->GetID(), pSecond->GetID()}),
              pSecond->GetID());
    EXPECT_EQ(GCalcColumnSource::IsCircular(pSecond->GetID(), {pTime->GetID(), pFirst->GetID()}), 0u);
}

TEST_F(ColumnNamesTest, OnlyNamesTheEquationMayReadAreOffered)
{
    GDataSet* pRun1 = AddDataSet(L"Run 1");
    GDataSet* pRun2 = AddDataSet(L"Run 2");
    GColumn* pTime = AddColumn(pRun1, L"Time");
    AddColumn(pRun1, L"Position");
    AddColumn(pRun2, L"Time");
    GColumn* pFirst = Calculated(pRun1, L"First", {pTime});
    Calculated(pRun1, L"Second", {pFirst});

    // Plain names: only those every data set in question holds, without the column itself or what
    // reads it.
    const std::vector<cppstring> vPlain = GMathEngine::GetColumnNames({pFirst->GetID()}, {}, false);
    EXPECT_EQ(vPlain, (std::vector<cppstring>{L"Time", L"Position"}));
    EXPECT_EQ(GMathEngine::GetColumnNames({}, {pRun1->GetID(), pRun2->GetID()}, false),
              (std::vector<cppstring>{L"Time"}));
    EXPECT_TRUE(GMathEngine::GetColumnNames({}, {}, false).empty());

    // Full names name every column of every data set that resolves, once each.
    const cppstring sBar = L"|";
    EXPECT_EQ(GMathEngine::GetColumnNames({pFirst->GetID()}, {}, true),
              (std::vector<cppstring>{L"Run 1" + sBar + L"Time", L"Run 1" + sBar + L"Position",
                                      L"Run 2" + sBar + L"Time"}));

    // Without calculated columns the names come back as they are; unknown names are dropped.
    const std::vector<cppstring> vAny = {L"Nothing", L"Time", L"Time"};
    EXPECT_EQ(GMathEngine::FilterColumnNames({}, vAny), vAny);
    EXPECT_EQ(GMathEngine::FilterColumnNames({pFirst->GetID()}, vAny), (std::vector<cppstring>{L"Time"}));
}
} // namespace
