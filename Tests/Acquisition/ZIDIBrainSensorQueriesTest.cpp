#include "Acquisition/ZIDIBrain.h"

#include "App/GApplicationBrain.h"
#include "Data/GColumn.h"
#include "Sensors/ZIDISensor.h"
#include "Support/TallyscopeTest.h"

namespace
{
class ZIDIBrainSensorQueriesTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        delete Brain()->m_pRUDBrain;
        m_pManager = new ZIDIBrain(Brain());
        Brain()->m_pRUDBrain = m_pManager; // the application object deletes it
    }

    ZIDISensor* AddSensor(std::vector<uint64_t> vColumns)
    {
        auto* pSensor = new ZIDISensor();
        pSensor->m_pParent = m_pManager;
        m_pManager->InsertObject(pSensor, 0, false);
        pSensor->SetSensorColumnIDs(vColumns);
        return pSensor;
    }

    ZIDIBrain* m_pManager = nullptr;
};

TEST_F(ZIDIBrainSensorQueriesTest, SensorIsFoundByItsMainColumn)
{
    GColumn first(nullptr);
    GColumn second(nullptr);
    first.m_sMatchTag = L"Probe";
    ZIDISensor* pWithoutColumns = AddSensor({});
    ZIDISensor* pFirst = AddSensor({first.GetID(), second.GetID()});
    ZIDISensor* pSecond = AddSensor({second.GetID()});

    EXPECT_EQ(m_pManager->GetSensorPtrByDataObjectID(first.GetID()), pFirst);
    EXPECT_EQ(m_pManager->GetSensorPtrByDataObjectID(second.GetID()), pSecond);
    EXPECT_EQ(m_pManager->GetSensorPtrByDataObjectID(0), pWithoutColumns);
    EXPECT_EQ(m_pManager->GetSensorPtrByDataObjectID(987654321), nullptr);

    EXPECT_EQ(pFirst->m_vColumnMatches.front().m_sMatchTag, L"Probe");
    EXPECT_TRUE(pFirst->IsSensorColumnID(second.GetID()));
    pFirst->RemoveSensorColumn(first.GetID());
    EXPECT_EQ(pFirst->GetSensorColumnIDs(), (std::vector<uint64_t>{second.GetID()}));
    pFirst->AddColumnMatch(SColumnMatch{second.GetID(), L""});
    EXPECT_EQ(pFirst->GetSensorColumnIDs().size(), 1u);
    pFirst->SetColumnMatchVector({{7, L"a"}, {7, L"a"}, {7, L"b"}});
    EXPECT_EQ(pFirst->m_vColumnMatches.size(), 2u);
}
} // namespace
