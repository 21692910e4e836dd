// The interface I/O layer over the simulated backend: searches and snapshots, opening with ownership, the
// per-handle locks, commands and their replies.
#include "Platform/HBIO/HBIO.h"
#include "Support/Simulated/GSimulatedHBIOBackend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
class HBIOLayerTest : public ::testing::Test
{
protected:
    std::vector<std::string> Names(int32_t nType)
    {
        EXPECT_EQ(HBIO_SearchForDevices(m_hLibrary, nType, 1, 0, nullptr), 0);
        int32_t nCount = -1;
        HBIO_SNAPSHOT_HANDLE hSnapshot = HBIO_OpenDeviceListSnapshot(m_hLibrary, nType, &nCount, nullptr);
        EXPECT_NE(hSnapshot, nullptr);
        std::vector<std::string> vNames;
        for (int32_t i = 0; i < nCount; ++i)
        {
            char name[kHBIOMaxNameBytes] = {};
            int32_t nStatus = -1;
            EXPECT_EQ(HBIO_DeviceListSnapshot_GetNthEntry(hSnapshot, i, name, kHBIOMaxNameBytes, &nStatus), 0);
            vNames.emplace_back(name);
        }
        HBIO_CloseDeviceListSnapshot(hSnapshot);
        return vNames;
    }

    void* m_hLibrary = HBIO_Init();
    GSimulatedHBIOBackend m_Backend;
};

TEST(HBIOLayerOwnBackendTest, TheProgramsOwnBackendFindsNoUnit)
{
    void* hLibrary = HBIO_Init();
    ASSERT_EQ(HBIO_SearchForDevices(hLibrary, 12, 1, 0, nullptr), 0);
    int32_t nCount = -1;
    HBIO_SNAPSHOT_HANDLE hSnapshot = HBIO_OpenDeviceListSnapshot(hLibrary, 12, &nCount, nullptr);
    EXPECT_EQ(nCount, 0);
    HBIO_CloseDeviceListSnapshot(hSnapshot);
    EXPECT_EQ(HBIO_Device_Open(hLibrary, "anything", 0), nullptr);
}

TEST_F(HBIOLayerTest, SearchesListUnitsAndChildrenByLibraryType)
{
    m_Backend.Plug(12, "mini-a");
    m_Backend.Plug(14, "second-a");
    m_Backend.Plug(12, "mini-b");
    EXPECT_EQ(Names(12), (std::vector<std::string>{"mini-a", "mini-b"}));
    EXPECT_EQ(Names(14), (std::vector<std::string>{"second-a"}));
    // Only the full-size model has child devices.
    EXPECT_EQ(Names(8), (std::vector<std::string>{"second-a/child8"}));
    EXPECT_TRUE(Names(5).empty());

    // A name that does not fit the buffer is not given.
    HBIO_SNAPSHOT_HANDLE hSnapshot = HBIO_OpenDeviceListSnapshot(m_hLibrary, 12, nullptr, nullptr);
    char small[4] = {};
    int32_t nStatus = 0;
    EXPECT_NE(HBIO_DeviceListSnapshot_GetNthEntry(hSnapshot, 0, small, sizeof small, &nStatus), 0);
    EXPECT_NE(nStatus, 0);
    EXPECT_NE(HBIO_DeviceListSnapshot_GetNthEntry(hSnapshot, 2, small, sizeof small, &nStatus), 0);
    HBIO_CloseDeviceListSnapshot(hSnapshot);
}

TEST_F(HBIOLayerTest, AChildNamesItsOpenParentAndOwnershipBelongsToOneHandle)
{
    auto pUnit = m_Backend.Plug(5, "first");
    const std::string sChild = pUnit->ChildName(8);
    HBIO_DEVICE_HANDLE hParent = nullptr;
    EXPECT_NE(HBIO_GetParentDeviceHandleFromChildName(sChild.c_str(), &hParent), 0);

    HBIO_DEVICE_HANDLE hUnit = HBIO_Device_Open(m_hLibrary, "first", 0);
    ASSERT_NE(hUnit, nullptr);
    EXPECT_EQ(HBIO_GetParentDeviceHandleFromChildName(sChild.c_str(), &hParent), 0);
    EXPECT_EQ(hParent, hUnit);
    HBIO_DEVICE_HANDLE hChild = HBIO_Device_Open(m_hLibrary, sChild.c_str(), 1);
    EXPECT_NE(hChild, nullptr);
    EXPECT_EQ(HBIO_Device_Open(m_hLibrary, sChild.c_str(), 0), nullptr);

    EXPECT_EQ(HBIO_Device_AcquireExclusiveOwnership(hUnit, 12000), 0);
    HBIO_DEVICE_HANDLE hSecond = HBIO_Device_Open(m_hLibrary, "first", 0);
    EXPECT_NE(HBIO_Device_AcquireExclusiveOwnership(hSecond, 12000), 0);
    // Closing gives the unit up.
    EXPECT_EQ(HBIO_Device_Close(hUnit), 0);
    EXPECT_EQ(HBIO_Device_AcquireExclusiveOwnership(hSecond, 12000), 0);
    EXPECT_EQ(HBIO_Device_Close(hSecond), 0);
    EXPECT_EQ(HBIO_Device_Close(hChild), 0);
}

TEST_F(HBIOLayerTest, LocksAreRecursivePerThreadAndAStrayUnlockIsRefused)
{
    m_Backend.Plug(12, "mini");
    HBIO_DEVICE_HANDLE hUnit = HBIO_Device_Open(m_hLibrary, "mini", 0);
    ASSERT_NE(hUnit, nullptr);
    EXPECT_EQ(HBIO_Device_Unlock(hUnit), kHBIOErrorLock);
    ASSERT_EQ(HBIO_Device_Lock(hUnit, 1), 0);
    ASSERT_EQ(HBIO_Device_Lock(hUnit, 1), 0);

    std::atomic<int32_t> nOtherLock{1};
    std::atomic<int32_t> nOtherUnlock{1};
    std::thread other(
        [&]
        {
            nOtherUnlock = HBIO_Device_Unlock(hUnit);
            nOtherLock = HBIO_Device_Lock(hUnit, 20);
        });
    other.join();
    EXPECT_EQ(nOtherUnlock.load(), kHBIOErrorLock);
    EXPECT_EQ(nOtherLock.load(), kHBIOErrorLock);

    EXPECT_EQ(HBIO_Device_Unlock(hUnit), 0);
    EXPECT_EQ(HBIO_Device_Unlock(hUnit), 0);
    EXPECT_EQ(HBIO_Device_Unlock(hUnit), kHBIOErrorLock);
    // Now free, another thread takes it within its time-out.
    std::thread taker([&] { nOtherLock = HBIO_Device_Lock(hUnit, 1000) == 0 && HBIO_Device_Unlock(hUnit) == 0 ? 0 : -1; });
    taker.join();
    EXPECT_EQ(nOtherLock.load(), 0);
    HBIO_Device_Close(hUnit);
}

TEST_F(HBIOLayerTest, ALockHeldOutsideTheLayerIsNotGranted)
{
    auto pUnit = m_Backend.Plug(12, "mini");
    HBIO_DEVICE_HANDLE hUnit = HBIO_Device_Open(m_hLibrary, "mini", 0);
    pUnit->SetFault(GSimulatedHandheld::kFaultLockHeldElsewhere);
    EXPECT_EQ(HBIO_Device_Lock(hUnit, 1), kHBIOErrorLock);
    HBIO_Device_Close(hUnit);
}

TEST_F(HBIOLayerTest, RepliesComeWithTheirLengthAndARefusalLeavesNoneToRead)
{
    auto pUnit = m_Backend.Plug(12, "mini");
    HBIO_DEVICE_HANDLE hUnit = HBIO_Device_Open(m_hLibrary, "mini", 0);
    uint8_t reply[16] = {};
    int32_t nBytes = sizeof reply;
    ASSERT_EQ(HBIO_Device_SendCmdAndGetResponse(hUnit, 0x10, nullptr, 0, reply, &nBytes, 1000), 0);
    EXPECT_EQ(nBytes, 5);
    // A parameter block the command does not take is refused.
    const uint8_t bad[2] = {1, 2};
    nBytes = sizeof reply;
    EXPECT_NE(HBIO_Device_SendCmdAndGetResponse(hUnit, 0x10, bad, 2, reply, &nBytes, 1000), 0);
    EXPECT_EQ(nBytes, 0);
    uint8_t nCmd = 0;
    uint8_t nStatus = 0;
    HBIO_Device_GetLastCmdResponseStatus(hUnit, &nCmd, &nStatus, nullptr, nullptr);
    EXPECT_EQ(nCmd, 0x10);
    EXPECT_NE(nStatus, 0);

    // Sent now, answered later.
    uint32_t nSent = 0;
    ASSERT_EQ(HBIO_Device_SendCmd(hUnit, 0x18, nullptr, 0, &nSent), 0);
    uint32_t nAnswered = 0;
    nBytes = sizeof reply;
    bool bError = true;
    EXPECT_EQ(HBIO_Device_GetNextResponse(hUnit, reply, &nBytes, &nCmd, &bError, &nAnswered, 1000), 0);
    EXPECT_EQ(nCmd, 0x18);
    EXPECT_EQ(nAnswered, nSent);
    EXPECT_FALSE(bError);
    EXPECT_TRUE(pUnit->IsMeasuring());
    // Nothing more was sent.
    EXPECT_NE(HBIO_Device_GetNextResponse(hUnit, reply, &nBytes, &nCmd, &bError, &nAnswered, 1000), 0);

    pUnit->SetFault(GSimulatedHandheld::kFaultFailCommand, 0x19);
    EXPECT_NE(HBIO_Device_SendCmd(hUnit, 0x19, nullptr, 0, &nSent), 0);
    EXPECT_NE(HBIO_Device_GetNextResponse(hUnit, reply, &nBytes, &nCmd, &bError, &nAnswered, 1000), 0);
    HBIO_Device_Close(hUnit);
}

TEST_F(HBIOLayerTest, MeasurementsQueueAtTheirPeriodOnTheUnitsClockWithTickStamps)
{
    auto pUnit = m_Backend.Plug(12, "mini");
    std::atomic<int64_t> nNow{1000};
    pUnit->SetClock([&] { return nNow.load(); });
    pUnit->SetTick(0.0001);
    HBIO_DEVICE_HANDLE hUnit = HBIO_Device_Open(m_hLibrary, "mini", 0);
    ASSERT_EQ(HBIO_Device_SetMeasurementPeriod(hUnit, -1, 1000, 0.01), 0);
    double fPeriod = 0.0;
    EXPECT_EQ(HBIO_Device_GetMeasurementPeriod(hUnit, 2, &fPeriod, 1000), 0);
    EXPECT_DOUBLE_EQ(fPeriod, 0.01);
    EXPECT_NE(HBIO_Device_SetMeasurementPeriod(hUnit, -1, 1000, 1e-9), 0);
    const uint8_t mask[4] = {0x02, 0, 0, 0};
    ASSERT_EQ(HBIO_Device_SendCmdAndGetResponse(hUnit, 0x2C, mask, 4, nullptr, nullptr, 1000), 0);
    ASSERT_EQ(HBIO_Device_SendCmdAndGetResponse(hUnit, 0x18, nullptr, 0, nullptr, nullptr, 1000), 0);
    EXPECT_EQ(HBIO_Device_GetNumMeasurementsAvailable(hUnit, 1), 0);
    nNow += 35;
    EXPECT_EQ(HBIO_Device_GetNumMeasurementsAvailable(hUnit, 1), 3);
    EXPECT_EQ(HBIO_Device_GetNumMeasurementsAvailable(hUnit, 2), 0);
    int32_t values[4] = {};
    int64_t stamps[4] = {};
    ASSERT_EQ(HBIO_Device_ReadRawMeasurements(hUnit, 1, values, stamps, 4), 3);
    EXPECT_EQ(stamps[0], 100);
    EXPECT_EQ(stamps[2], 300);
    EXPECT_EQ(values[1], 1001);
    EXPECT_FLOAT_EQ(HBIO_Device_ConvertToVoltage(hUnit, 1, 2048, 2), 2.5f);
    EXPECT_FLOAT_EQ(HBIO_Device_ConvertToVoltage(hUnit, 1, 2048, 3), 0.0f);
    // A clock that jumps far ahead brings at most what the unit holds.
    nNow += 100000000;
    EXPECT_EQ(HBIO_Device_GetNumMeasurementsAvailable(hUnit, 1),
              static_cast<int32_t>(GSimulatedHandheld::kMaxQueued));
    EXPECT_EQ(HBIO_Device_ClearIO(hUnit, -1), 0);
    EXPECT_EQ(HBIO_Device_GetNumMeasurementsAvailable(hUnit, 1), 0);
    HBIO_Device_Close(hUnit);
}
} // namespace
