/*
 * Drives the locking, chunked writing, reading and message handling of a device through a
 * simulated one whose results and limits are set by plain fields. Open creates a mutex named after
 * the port location and leaves it held by the calling thread, so a second thread is used to see
 * whether the lock is taken. Close gives the hold back and removes the mutex, which is why the
 * tests pair each successful Open with a Close on the same thread. Return codes set on the
 * simulated device come back unchanged, and a trace capture counts the messages logged on the way.
 * The last test moves up one level, to a source that makes, opens and finally closes its own
 * device.
 */
#include "Collection/GDeviceIO.h"
#include "Collection/GDeviceIOSource.h"
#include "Objects/GMsg.h"
#include "Support/Simulated/GSimulatedDevice.h"
#include "Support/Simulated/ZIDISimulatedSource.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <future>
#include <numeric>
#include <string>
#include <vector>

namespace
{
class GDeviceIOTest : public TallyscopeTest
{
protected:
    GPortRef m_Port{kPortTypeUSB, L"usb\\bus\\7", L"Interface", 0x8f7, 0x3, nullptr, 0};
};

// The device lock as another thread sees it: its 1 ms try, released at once when it succeeds.
bool OtherThreadCanLock(GDeviceIO& device)
{
    // The try has to run on a thread of its own: the mutex can be taken again by the thread that
    // already holds it, so a try made here would succeed and prove nothing. Waiting on get() means
    // the other thread has released its hold before the caller goes on.
    return std::async(std::launch::async,
                      [&device]
                      {
                          const bool bLocked = device.LockDevice(1);
                          if (bLocked)
                              device.UnlockDevice();
                          return bLocked;
                      })
        .get();
}

TEST_F(GDeviceIOTest, MutexIsNamedByTheLocationWithoutBackslashes)
{
    GSimulatedDevice device(&m_Port);
    // The backslashes are dropped and the rest follows a fixed prefix: usb\bus\7 becomes usbbus7.
    EXPECT_EQ(device.GetMutexName(), L"DeviceMutexusbbus7");

    // Devices on other locations have mutexes of their own.
    GPortRef other(kPortTypeUSB, L"usb\\bus\\8", L"Interface", 0x8f7, 0x3, nullptr, 0);
    GSimulatedDevice second(&other);
    ASSERT_EQ(device.Open(&m_Port), 0);
    ASSERT_EQ(second.Open(&other), 0);
    EXPECT_FALSE(OtherThreadCanLock(device));
    // Giving up the hold that Open left frees only the second device. It is taken again further
    // down, so Close finds the lock as Open left it.
    EXPECT_TRUE(second.UnlockDevice());
    EXPECT_TRUE(OtherThreadCanLock(second));
    EXPECT_FALSE(OtherThreadCanLock(device));
    EXPECT_TRUE(second.LockDevice(1));
    EXPECT_EQ(second.Close(), 0);
    EXPECT_EQ(device.Close(), 0);
}

TEST_F(GDeviceIOTest, TheOpeningThreadKeepsTheDeviceLockUntilClose)
{
    GSimulatedDevice device(&m_Port);
    // Locking and unlocking both report failure until Open has made the mutex.
    EXPECT_FALSE(device.LockDevice(1));
    EXPECT_FALSE(device.UnlockDevice());
    ASSERT_EQ(device.Open(&m_Port), 0);
    EXPECT_TRUE(device.IsOpen());
    // Opening an open device reports success without reaching the platform again, so the call
    // count stays at 1.
    EXPECT_EQ(device.Open(&m_Port), 0);
    EXPECT_EQ(device.m_nOpenCalls, 1);

    // Another thread fails its 1 ms try while this one holds the lock, however often it took it.
    EXPECT_TRUE(device.LockDevice(1));
    EXPECT_FALSE(OtherThreadCanLock(device));
    EXPECT_TRUE(device.UnlockDevice());
    EXPECT_FALSE(OtherThreadCanLock(device));

    // Close gives back the hold Open left and its own before the mutex goes; a held mutex would not be
    // destroyed.
    EXPECT_EQ(device.Close(), 0);
    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(device.HasMutex());

    // Reopened, the device has a fresh lock held by this thread again.
    ASSERT_EQ(device.Open(&m_Port), 0);
    EXPECT_FALSE(OtherThreadCanLock(device));
    EXPECT_EQ(device.Close(), 0);
}

TEST_F(GDeviceIOTest, AFailedOpenLeavesNoMutexAndTheNextOpenStartsAfresh)
{
    GSimulatedDevice device(&m_Port);
    // The platform's code is passed through as it is, so the caller sees 5 and not a general
    // failure value.
    device.m_nOpenResult = 5;
    StTraceCapture trace;
    EXPECT_EQ(device.Open(&m_Port), 5);
    EXPECT_EQ(trace.Count(L"Error opening device"), 1u);
    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(device.HasMutex());
    EXPECT_FALSE(device.LockDevice(1));

    device.m_nOpenResult = 0;
    EXPECT_EQ(device.Open(&m_Port), 0);
    // The failed attempt counts too: one call returned 5, the next 0.
    EXPECT_EQ(device.m_nOpenCalls, 2);
    EXPECT_EQ(device.Close(), 0);
}

TEST_F(GDeviceIOTest, AFailedCloseIsTracedAndLeavesTheDeviceOpen)
{
    GSimulatedDevice device(&m_Port);
    ASSERT_EQ(device.Open(&m_Port), 0);
    device.m_nCloseResult = -3;
    StTraceCapture trace;
    EXPECT_EQ(device.Close(), -3);
    // After a failed close the two states part: the device still counts as open, but its mutex is
    // already gone. The simulated result is still -3 for the second Close, so its 0 shows that the
    // platform is not asked again.
    EXPECT_TRUE(device.IsOpen());
    EXPECT_FALSE(device.HasMutex());
    EXPECT_EQ(trace.Count(L"Error closing device"), 1u);
    // Without a mutex there is nothing to lock, and a second close does nothing.
    EXPECT_EQ(device.Close(), 0);
}

// One write scenario: how the simulated transport behaves, then what the write must return and
// leave behind.
struct SWriteCase
{
    const char* name;
    uint64_t nCount;
    // Caps what the transport takes from one offer; 0 sets no cap, as the full 1024-byte chunks of
    // the first case show.
    uint64_t nMaxBytesPerWrite;
    bool bWriteErrors;
    bool bZeroByteWrites;
    // The length offered in each platform write, in order, which can exceed what was taken.
    std::vector<uint64_t> vOfferedLengths;
    int64_t nResult;
    uint64_t nWritten;
};

class GDeviceIOWriteTest : public GDeviceIOTest, public ::testing::WithParamInterface<SWriteCase>
{
};

TEST_P(GDeviceIOWriteTest, WritesInChunksOfAtMost1024Bytes)
{
    const SWriteCase& c = GetParam();
    GSimulatedDevice device(&m_Port);
    ASSERT_EQ(device.Open(&m_Port), 0);
    device.m_nMaxBytesPerWrite = c.nMaxBytesPerWrite;
    device.m_bWriteErrors = c.bWriteErrors;
    device.m_bZeroByteWrites = c.bZeroByteWrites;
    // The extra byte keeps the vector non-empty when the count is 0, so data() still points at an
    // element.
    std::vector<uint8_t> vBytes(c.nCount + 1);
    std::iota(vBytes.begin(), vBytes.end(), uint8_t(0));
    uint64_t nCount = c.nCount;
    StTraceCapture trace;
    EXPECT_EQ(device.Write(vBytes.data(), &nCount), c.nResult);
    // The count is left as requested even when the write fails: after an error it still says 2500
    // although nothing was written. Only the return value tells the caller of the failure.
    EXPECT_EQ(nCount, c.nCount);
    EXPECT_EQ(device.m_vWriteLengths, c.vOfferedLengths);
    EXPECT_EQ(device.Written(), std::vector<uint8_t>(vBytes.begin(), vBytes.begin() + c.nWritten));
    EXPECT_EQ(trace.Count(L"write abandoned"), c.bZeroByteWrites ? 1u : 0u);
    EXPECT_EQ(device.Close(), 0);
}

// With 2500 bytes and a cap of 1000, the first offer is 1024 and 1000 are taken; 1500 remain, so
// 1024 are offered again and 1000 taken; the last offer is the remaining 500. The offers add up to
// 2548 because untaken bytes are offered twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, GDeviceIOWriteTest,
    ::testing::Values(
        SWriteCase{"ThreeChunks", 2500, 0, false, false, {1024, 1024, 452}, 0, 2500},
        SWriteCase{"Nothing", 0, 0, false, false, {}, 0, 0},
        SWriteCase{"ShortWritesAdvanceByWhatWasTaken", 2500, 1000, false, false, {1024, 1024, 500}, 0, 2500},
        SWriteCase{"ErrorEndsTheWrite", 2500, 0, true, false, {1024}, -1, 0},
        // A transport reporting no progress without an error gives up after ten tries.
        SWriteCase{"NoProgressEndsAfterTenTries", 2500, 0, false, true, std::vector<uint64_t>(10, 1024), -1,
                   0}),
    [](const ::testing::TestParamInfo<SWriteCase>& info) { return std::string(info.param.name); });

TEST_F(GDeviceIOTest, LockedCallsReachThePlatform)
{
    GSimulatedDevice device(&m_Port);
    ASSERT_EQ(device.Open(&m_Port), 0);
    device.Script({1, 2, 3, 4});
    EXPECT_EQ(device.BytesAvailable(), 4);
    uint8_t buffer[3] = {};
    // The count goes in as the buffer's capacity and comes out as the bytes read, so it must be
    // set again before each Read; the failed one leaves 0 in it.
    uint64_t nCount = sizeof buffer;
    EXPECT_EQ(device.Read(buffer, &nCount, 100), 0);
    EXPECT_EQ(nCount, 3u);
    EXPECT_EQ(buffer[2], 3);

    device.m_nReadError = -7;
    nCount = sizeof buffer;
    EXPECT_EQ(device.Read(buffer, &nCount, 100), -7);
    EXPECT_EQ(nCount, 0u);
    device.m_nReadError = 0;
    device.m_bZeroByteReads = true;
    nCount = sizeof buffer;
    EXPECT_EQ(device.Read(buffer, &nCount, 100), 0);
    EXPECT_EQ(nCount, 0u);
    // Of the four scripted bytes the first read took three. Neither the failed read nor the empty
    // one consumed anything, so one is left for ClearIO to drop.
    EXPECT_EQ(device.BytesAvailable(), 1);

    EXPECT_EQ(device.ClearIO(), 0);
    EXPECT_EQ(device.BytesAvailable(), 0);
    EXPECT_EQ(device.Write("s\r"), 0);
    EXPECT_EQ(device.Written(), (std::vector<uint8_t>{'s', '\r'}));
    EXPECT_EQ(device.Close(), 0);
}

TEST_F(GDeviceIOTest, DeviceMessagesSetTransferState)
{
    GSimulatedDevice device(&m_Port);
    bool bOff = false;
    int32_t nSetting = 9;
    int16_t nPackets = 4;
    // A null payload stands for switching on, or for 1 in the transfer setting. The sub-packet
    // count has no such default: null is refused with -1 and nothing is recorded.
    EXPECT_EQ(device.Message(GMsg::kSetDeviceTextMode, nullptr), 0);
    EXPECT_TRUE(device.m_bTextMode);
    EXPECT_EQ(device.Message(GMsg::kSetDeviceTextMode, &bOff), 0);
    EXPECT_FALSE(device.m_bTextMode);
    EXPECT_EQ(device.m_vTextModes, (std::vector<bool>{true, false}));
    EXPECT_EQ(device.Message(GMsg::kSetDeviceTransferFlag, nullptr), 0);
    EXPECT_TRUE(device.m_bTransferFlag);
    EXPECT_EQ(device.Message(GMsg::kSetDeviceTransferFlag, &bOff), 0);
    EXPECT_FALSE(device.m_bTransferFlag);
    device.Message(GMsg::kSetDeviceTransferSetting, nullptr);
    EXPECT_EQ(device.m_nTransferSetting, 1);
    device.Message(GMsg::kSetDeviceTransferSetting, &nSetting);
    EXPECT_EQ(device.m_nTransferSetting, 9);
    EXPECT_EQ(device.Message(GMsg::kExpectSubPackets, nullptr), -1);
    EXPECT_EQ(device.Message(GMsg::kExpectSubPackets, &nPackets), 0);
    EXPECT_EQ(device.m_vSubPacketCounts, (std::vector<int16_t>{4}));
    EXPECT_EQ(device.Message(GMsg::kIgnoreSubPackets, nullptr), 0);
}

TEST_F(GDeviceIOTest, ASourceOpensTheDeviceItMakesAndClosesItWhenDestroyed)
{
    ZIDISimulatedSource empty;
    empty.m_bMakeNoDevice = true;
    EXPECT_TRUE(empty.UsesExternalIO());
    // Success here does not promise a device: when the source makes none, the result is still 0
    // and GetDevice returns null.
    EXPECT_EQ(empty.OpenDevice(&m_Port), 0);
    EXPECT_EQ(empty.GetDevice(), nullptr);

    auto* pSource = new ZIDISimulatedSource;
    ASSERT_EQ(pSource->OpenDevice(&m_Port), 0);
    GSimulatedDevice* pDevice = pSource->GetSimulatedDevice();
    ASSERT_NE(pDevice, nullptr);
    EXPECT_TRUE(pDevice->IsOpen());
    EXPECT_EQ(pDevice->GetPortRef(), m_Port);
    EXPECT_EQ(pSource->OpenDevice(&m_Port), 0);
    EXPECT_EQ(pSource->GetDevice(), pDevice);
    EXPECT_EQ(pDevice->m_nOpenCalls, 1);
    // Closing keeps the device object alive, so pDevice may still be asked for its state. After
    // the delete below it must not be used.
    pSource->CloseDevice();
    EXPECT_FALSE(pDevice->IsOpen());
    EXPECT_EQ(pSource->OpenDevice(&m_Port), 0);
    // Destruction closes the open device: a device left open would leak its mutex to the leak checker.
    delete pSource;
}
} // namespace
