// The stored run's last step on the worker, driven pass by pass on the test's thread while another thread
// holds the shared data: the fetched columns wait for the lock and lose nothing.
#include "OlderInterfaces/Benchlink/ZIDIBenchlinkNRTMultiQuery.h"
#include "OlderInterfaces/Benchlink/ZIDICollectHandlerNRT.h"
#include "OlderInterfaces/BenchlinkUnitFixture.h"

#include <chrono>
#include <cmath>
#include <future>
#include <thread>

namespace
{
class BenchlinkStoredLockTest : public BenchlinkUnitTest
{
};

TEST_F(BenchlinkStoredLockTest, ColumnsFetchedWhileTheSharedDataIsHeldWaitForItWhole)
{
    m_Unit.SetSignal([](uint64_t, uint64_t n) { return 500.0 + static_cast<double>(n); });
    ZIDIBenchlinkSource* pSource = Connect(EBenchlinkTransport::kSerial);
    ASSERT_NE(pSource, nullptr);
    Manager()->UserTurnOffLiveReadouts();
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->m_eUserCollectMode = kUserCollectModeTimeBased;
    pRecord->SetDeltaT(0.002);
    pRecord->SetMaxDuration(0.2);
    pRecord->ComputeNumSamples();
    ZIDISensor* pSensor = SensorOn(pSource, 1);
    ASSERT_NE(pSensor, nullptr);

    ZIDICollectHandlerNRT handler(pSource);
    ASSERT_EQ(handler.PrepareForStart(), 0);
    // The worker has not been given the start; its passes run here instead.
    handler.StopRetrievalThread();
    ASSERT_EQ(handler.m_nPoints, 101u);

    std::promise<void> held;
    std::promise<void> release;
    std::thread holder(
        [&]
        {
            const bool bLocked = handler.LockSharedData(5000);
            held.set_value();
            release.get_future().wait();
            if (bLocked)
                handler.UnlockSharedData();
        });
    held.get_future().wait();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (handler.m_pQuery->ColumnsReceived() < handler.m_nColumns &&
           std::chrono::steady_clock::now() < deadline)
        handler.DoRetrieveData();
    ASSERT_EQ(handler.m_pQuery->ColumnsReceived(), handler.m_nColumns);
    // A pass that could not lock the shared data keeps the columns for the next one.
    handler.DoRetrieveData();
    EXPECT_EQ(handler.m_vRetrieved.size(), 1u);
    release.set_value();
    holder.join();

    handler.DoRetrieveData();
    EXPECT_TRUE(handler.m_vRetrieved.empty());
    StLockSharedData lock(&handler, 1000);
    ASSERT_TRUE(lock.IsLocked());
    SSharedData* pBlock = nullptr;
    ASSERT_TRUE(handler.GetSharedDataForSensor(pSensor, &pBlock));
    const std::vector<double>& vValues = pBlock->m_vValues;
    ASSERT_EQ(vValues.size(), 102u) << "the points and the closing gap";
    for (std::size_t i = 0; i < 101; ++i)
        EXPECT_NEAR(vValues[i],
                    pSensor->CalibrateData((500.0 + static_cast<double>(i)) * 20.0 / 4095.0 - 10.0), 1e-9)
            << i;
    EXPECT_TRUE(std::isnan(vValues.back()));
    EXPECT_EQ(handler.SharedData().front().m_vValues.size(), 102u) << "the times beside them";
}
} // namespace
