// A drop-counter calibration counts its drops itself: stopping it puts none of them into the latest run.
#include "Acquisition/SensorConnectTestSupport.h"

#include "Collection/ZIDICollectHandler.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Support/WaitUntil.h"

#include <chrono>

using namespace std::chrono_literals;

namespace
{
class ZIDIBrainDropCountTest : public SensorConnectTest
{
};

TEST_F(ZIDIBrainDropCountTest, DropsLeftAtTheStopStayOutOfTheLatestRun)
{
    ASSERT_TRUE(Connect(2, L"QDC"));
    ZIDISensor* pCounter = SensorOn(2);
    m_pSource->m_nUnpacedBudget = 5;
    m_pSource->m_nHandlerDeadAfterMs = ~uint64_t(0) / 2;
    Manager()->StartDropCounterCalibration(m_pSource->GetID(), 2);
    ZIDICollectHandler* pHandler = m_pSource->RUDGetFirstNonBuiltinCollectHandlerPtr();
    ASSERT_NE(pHandler, nullptr);
    // Every drop has reached the shared data, and nobody has counted them yet.
    EXPECT_TRUE(WaitUntil(
        [&]
        {
            StLockSharedData lock(pHandler, 100);
            SSharedData* pData = nullptr;
            return lock.IsLocked() && pHandler->GetSharedDataForSensor(pCounter, &pData) &&
                   pData->m_vValues.size() >= 5;
        },
        30s));
    Manager()->StopDropCounterCalibration();
    GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
    ASSERT_NE(pLatest, nullptr);
    for (uint64_t nID : pLatest->GetColumnIDs(true))
        EXPECT_EQ(dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID))->GetNumCells(), 0u) << nID;
}
} // namespace
