/*
 * Checks the manager's queries: which sensor feeds a column, a meter's starting range, sensor
 * counts, the collecting flag and the latest data set. SetUp gives the application object a fresh
 * manager, AddSensor hangs bare sensors under it, and the tests compare the answers by pointer or
 * value. No device source exists behind these sensors, so a source ID here is a plain number
 * stored in the sensor.
 */
#include "Acquisition/ZIDIBrain.h"

#include "App/GApplicationBrain.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Objects/GMessenger.h"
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
        // The old manager has to be deleted before the pointer is overwritten, since the
        // application object deletes just the one that the pointer holds at the end.
        delete Brain()->m_pRUDBrain;
        m_pManager = new ZIDIBrain(Brain());
        Brain()->m_pRUDBrain = m_pManager; // the application object deletes it
    }

    ZIDISensor* AddSensor(std::vector<uint64_t> vColumns, uint64_t nSourceID = 0, int32_t nDirection = 0)
    {
        auto* pSensor = new ZIDISensor();
        pSensor->m_nSourceID = nSourceID;
        pSensor->m_SensorRecord.DigitalDirection = nDirection;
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

    // The first ID in a sensor's list is its main column. pFirst lists the second column too, yet
    // asking for that column gives pSecond, whose list begins with it.
    EXPECT_EQ(m_pManager->GetSensorPtrByDataObjectID(first.GetID()), pFirst);
    EXPECT_EQ(m_pManager->GetSensorPtrByDataObjectID(second.GetID()), pSecond);
    // ID 0 matches the sensor whose column list is empty, while an ID that no sensor leads with
    // gives null.
    EXPECT_EQ(m_pManager->GetSensorPtrByDataObjectID(0), pWithoutColumns);
    EXPECT_EQ(m_pManager->GetSensorPtrByDataObjectID(987654321), nullptr);

    // The tag was set on the column alone, so finding it here shows that setting the IDs also
    // fetched each column's match tag.
    EXPECT_EQ(pFirst->m_vColumnMatches.front().m_sMatchTag, L"Probe");
    EXPECT_TRUE(pFirst->IsSensorColumnID(second.GetID()));
    pFirst->RemoveSensorColumn(first.GetID());
    EXPECT_EQ(pFirst->GetSensorColumnIDs(), (std::vector<uint64_t>{second.GetID()}));
    pFirst->AddColumnMatch(SColumnMatch{second.GetID(), L""});
    EXPECT_EQ(pFirst->GetSensorColumnIDs().size(), 1u);
    // A match is a duplicate when both ID and tag agree: the second {7, a} is dropped and {7, b}
    // stays, which leaves two.
    pFirst->SetColumnMatchVector({{7, L"a"}, {7, L"a"}, {7, L"b"}});
    EXPECT_EQ(pFirst->m_vColumnMatches.size(), 2u);
}
TEST_F(ZIDIBrainSensorQueriesTest, AMetersInitialRangeIsItsSensorsDisplayRange)
{
    GColumn fed(nullptr);
    GColumn plain(nullptr);
    ZIDISensor* pSensor = AddSensor({fed.GetID()});
    ZUZECalibrationRecord calibration;
    calibration.YMin = -20;
    calibration.YMax = 120;
    pSensor->ChangeCalibration(calibration, false, false);
    calibration.YMin = -5;
    calibration.YMax = 5;
    AddSensor({})->ChangeCalibration(calibration, false, false);
    using Range = std::pair<double, double>;
    EXPECT_EQ(m_pManager->GetYMinAndMaxForColumn(fed.GetID()), (Range{-20, 120}));
    // A column that no sensor feeds gets the default range of 0 to 100.
    EXPECT_EQ(m_pManager->GetYMinAndMaxForColumn(plain.GetID()), (Range{0, 100}));
    // Column 0 names no column, not the sensor without columns.
    EXPECT_EQ(m_pManager->GetYMinAndMaxForColumn(0), (Range{0, 100}));
}

TEST_F(ZIDIBrainSensorQueriesTest, SensorCountsTakeTheClassAndTheSource)
{
    constexpr int32_t kDigitalOut = 2;
    AddSensor({}, 41);
    AddSensor({}, 41, 1);
    AddSensor({}, 41, kDigitalOut);
    AddSensor({}, 42);
    struct SCase
    {
        ESensorType m_eType;
        uint64_t m_nSource;
        uint64_t m_nExpected;
    };
    // Source 0 counts across all sources. Of the three sensors on 41 one has the output direction,
    // so the input count there is 2, and with the one on 42 it is 3.
    for (const SCase& c :
         {SCase{kSensorTypeAll, 0, 4}, SCase{kSensorTypeInput, 0, 3}, SCase{kSensorTypeInput, 41, 2},
          SCase{kSensorTypeAll, 42, 1}, SCase{kSensorTypeInput, 43, 0}})
        EXPECT_EQ(m_pManager->GetNumSensors(c.m_eType, c.m_nSource), c.m_nExpected)
            << c.m_eType << " " << c.m_nSource;
}

TEST_F(ZIDIBrainSensorQueriesTest, CollectingStateAnswersMessage282)
{
    bool bCollecting = true;
    EXPECT_EQ(GMessenger::DispatchMessage(m_pManager->GetID(), GMsg::kIsCollecting, &bCollecting), 0);
    EXPECT_FALSE(bCollecting);
    m_pManager->m_bCollecting = true;
    // Sent to the application object this time, which has to pass the message on to its manager.
    EXPECT_EQ(Brain()->Message(GMsg::kIsCollecting, &bCollecting), 0);
    EXPECT_TRUE(bCollecting);
    EXPECT_EQ(m_pManager->Message(GMsg::kIsCollecting, nullptr), 0);
}

TEST_F(ZIDIBrainSensorQueriesTest, LatestDataSetIsTheFirstMarkedOne)
{
    GDataWorld* pWorld = Brain()->GetRequiredAccessToDataWorld();
    pWorld->AddNewDataSet(L"Run");
    // A data set counts as the latest by its flag, not its name, and with two flagged the earlier
    // one wins.
    EXPECT_EQ(ZIDIBrain::GetLatestDataSetPtr(), nullptr);
    GDataSet* pFirst = pWorld->AddNewDataSet(L"Latest");
    GDataSet* pSecond = pWorld->AddNewDataSet(L"Latest");
    pSecond->m_bLatest = true;
    EXPECT_EQ(ZIDIBrain::GetLatestDataSetPtr(), pSecond);
    pFirst->m_bLatest = true;
    EXPECT_EQ(ZIDIBrain::GetLatestDataSetPtr(), pFirst);
    pWorld->DestroyDataWorld();
}
} // namespace
