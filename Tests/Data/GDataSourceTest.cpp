#include "Data/DataTestSupport.h"

#include "Data/GDataFilterSource.h"
#include "Formula/GCalcColumnSource.h"

namespace
{
// A source whose operations answer what the test sets and count their calls.
class ScriptedSource : public GDataSource
{
public:
    ScriptedSource() : GDataSource(kStdObjectTypeSourceTextImport, nullptr) {}
    bool GenerateData(void* pData) override
    {
        m_vGenerated.push_back(pData);
        return m_bGenerates;
    }
    bool UserConfigure(void*) override { return m_bConfigures; }
    bool StopGeneratingData() override { return false; }

    bool m_bGenerates = false;
    bool m_bConfigures = true;
    std::vector<void*> m_vGenerated;
};

class GDataSourceTest : public DataTest
{
protected:
    GDataFilterSource* SourceOf(GColumn* pColumn)
    {
        return dynamic_cast<GDataFilterSource*>(pColumn->GetDataSourcePtr());
    }
    GColumn* Calculated(const std::vector<GColumn*>& vInputs) { return CalculatedColumn(L"", vInputs); }
};

TEST_F(GDataSourceTest, MessagesCallTheSourcesOperations)
{
    ScriptedSource source;
    EXPECT_GT(source.m_nCreationTime, 0u);
    EXPECT_FALSE(source.OSInitialize());
    int nData = 0;
    EXPECT_EQ(source.Message(GMsg::kGenerateData, &nData), -1);
    ASSERT_EQ(source.m_vGenerated.size(), 1u);
    EXPECT_EQ(source.m_vGenerated[0], &nData);
    source.m_bGenerates = true;
    EXPECT_EQ(source.Message(GMsg::kGenerateData, nullptr), 0);
    EXPECT_EQ(source.Message(GMsg::kStopGeneratingData, nullptr), 0);
    EXPECT_EQ(source.Message(GMsg::kConfigure, nullptr), 0);

    // User generation passes no data on, and a cancelled configuration generates nothing.
    EXPECT_EQ(source.Message(GMsg::kUserGenerateData, &nData), 0);
    EXPECT_EQ(source.m_vGenerated.back(), nullptr);
    source.m_bConfigures = false;
    EXPECT_EQ(source.Message(GMsg::kUserGenerateData, &nData), -1);
    EXPECT_EQ(source.Message(GMsg::kUserConfigure, nullptr), -1);
    EXPECT_EQ(source.m_vGenerated.size(), 3u);
}

TEST_F(GDataSourceTest, InputsAndOutputsOfAFilterSource)
{
    GColumn* pA = AddColumn(L"A");
    GColumn* pB = AddColumn(L"B");
    GColumn* pCalc = Calculated({pA, pB});
    GDataFilterSource* pSource = SourceOf(pCalc);
    EXPECT_EQ(pSource->m_eStdType, kStdObjectTypeSourceCalcColumn);
    EXPECT_EQ(pSource->GetInputAndOutputIDs(),
              (std::vector<uint64_t>{pA->GetID(), pB->GetID(), pCalc->GetID()}));
    pSource->FilterRangeOfData(SColumnDataChange{});
}

TEST_F(GDataSourceTest, DependentInputsGoOneLevelPastTheSource)
{
    GColumn* pRaw = AddColumn(L"Raw");
    GColumn* pOther = AddColumn(L"Other");
    GColumn* pFirst = Calculated({pRaw});
    GColumn* pSecond = Calculated({pFirst, pOther});
    GColumn* pThird = Calculated({pSecond});

    std::vector<uint64_t> vIDs{pOther->GetID()};
    SourceOf(pThird)->GetDependentIDs(&vIDs, true);
    EXPECT_EQ(vIDs, (std::vector<uint64_t>{pOther->GetID(), pSecond->GetID(), pFirst->GetID()}));
    vIDs.clear();
    SourceOf(pThird)->GetDependentIDs(&vIDs, false);
    EXPECT_EQ(vIDs, (std::vector<uint64_t>{pSecond->GetID()}));

    GColumn* pNoInputs = Calculated({});
    vIDs.clear();
    SourceOf(pNoInputs)->GetDependentIDs(&vIDs, true);
    EXPECT_TRUE(vIDs.empty());
    // Inputs that are not columns are passed over.
    static_cast<GCalcColumnSource*>(SourceOf(pNoInputs))->m_vInputIDs = {pRaw->GetParentID(), 987654321};
    SourceOf(pNoInputs)->GetDependentIDs(&vIDs, true);
    EXPECT_TRUE(vIDs.empty());
}

TEST_F(GDataSourceTest, CalculatedColumnEquationDropsNaNArguments)
{
    GCalcColumnSource source(Brain());
    EXPECT_EQ(source.m_nBroadcastEnabled, 1);
    EXPECT_TRUE(source.m_bEquationEditable);
    source.SetEquation(L"max(\"X\", #NAN)");
    EXPECT_EQ(source.GetEquation(), L"max(\"X\")");
    EXPECT_EQ(source.GetOutputIDs(), (std::vector<uint64_t>{0}));
}
} // namespace
