/*
 * Tests the ring's contents, its running total and its locking. The table and the single-thread
 * tests add known runs of bytes and check that the newest ones are kept, oldest first, also when
 * reading or writing wraps past the end. The later tests attach a GPriorityMutex and cover normal
 * use, a lock that cannot be taken, a lock held too long by another thread, and a reader and a
 * writer at work together. Contents are read through a copying helper, so a check does not change
 * the ring.
 */
#include "Base/GCircularBuffer.h"
#include "Base/GPriorityMutex.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
// Both ends are included, so Range(5, 5) is one byte.
std::vector<unsigned char> Range(int from, int to)
{
    std::vector<unsigned char> v;
    for (int i = from; i <= to; ++i)
        v.push_back(static_cast<unsigned char>(i));
    return v;
}

// Asks for one byte more than the ring reports, so a copy that returns too much is noticed, and
// the vector has storage even when the ring is empty. It makes two separate ring calls, so the
// result is consistent only while no other thread changes the ring.
std::vector<unsigned char> Held(const GCircularBuffer& ring)
{
    std::vector<unsigned char> v(static_cast<size_t>(ring.NumBytesAvailable()) + 1);
    const int32_t n = ring.CopyBytes(v.data(), 0, static_cast<int32_t>(v.size()));
    v.resize(static_cast<size_t>(n));
    return v;
}

// An empty vector may give a null pointer with count 0, and success is expected for that too,
// while null with a positive count is refused. A failed assertion here leaves only this helper,
// not the calling test.
void Add(GCircularBuffer& ring, const std::vector<unsigned char>& bytes)
{
    ASSERT_TRUE(ring.AddBytes(bytes.data(), static_cast<int32_t>(bytes.size())));
}

struct SAddCase
{
    const char* name;
    int32_t size;
    std::vector<std::vector<unsigned char>> adds;
    std::vector<unsigned char> held;
    // Counts the bytes that were dropped too: a ring of size 0 that is given three bytes holds
    // none but reports 3.
    int32_t total;
};

// Lets GoogleTest print the name of a failing case instead of a dump of the object's raw bytes.
std::ostream& operator<<(std::ostream& out, const SAddCase& c)
{
    return out << c.name;
}

class GCircularBufferAdd : public ::testing::TestWithParam<SAddCase>
{
};

TEST_P(GCircularBufferAdd, KeepsTheNewestSizeBytes)
{
    const SAddCase& c = GetParam();
    GCircularBuffer ring(c.size);
    for (const auto& bytes : c.adds)
        Add(ring, bytes);
    EXPECT_EQ(Held(ring), c.held);
    EXPECT_EQ(ring.NumBytesAvailable(), static_cast<int32_t>(c.held.size()));
    EXPECT_EQ(ring.GetTotalBytesAdded(), c.total);
}

// In the wrap-around case a ring of 5 holds 2 to 6 after the second add, 5 to 9 after the third
// and 7 to 11 after the last, while the total reaches 11.
INSTANTIATE_TEST_SUITE_P(
    Cases, GCircularBufferAdd,
    ::testing::Values(SAddCase{"OverflowInOneCallDropsOldest", 4, {Range(1, 6)}, Range(3, 6), 6},
                      SAddCase{"ExactlyFullDropsNothing", 4, {Range(1, 4)}, Range(1, 4), 4},
                      SAddCase{"FifthByteDropsTheFirst", 4, {Range(1, 4), Range(5, 5)}, Range(2, 5), 5},
                      SAddCase{"ManySmallAddsWrapAround",
                               5,
                               {Range(1, 3), Range(4, 6), Range(7, 9), Range(10, 11)},
                               Range(7, 11),
                               11},
                      SAddCase{"HugeAddKeepsTail", 3, {Range(1, 200)}, Range(198, 200), 200},
                      SAddCase{"EmptyAddChangesNothing", 4, {Range(1, 2), {}}, Range(1, 2), 2},
                      SAddCase{"ZeroSizeRingHoldsNothing", 0, {Range(1, 3)}, {}, 3}),
    [](const ::testing::TestParamInfo<SAddCase>& info) { return std::string(info.param.name); });

TEST(GCircularBuffer, RetrieveTakesOldestBytesAcrossTheWrap)
{
    GCircularBuffer ring(4);
    Add(ring, Range(1, 3));
    unsigned char out[10] = {};
    EXPECT_EQ(ring.RetrieveBytes(out, 2), 2);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
    Add(ring, Range(4, 6)); // writes past the end of the ring
    // Byte 3 was left over, and 4 to 6 fill the ring exactly, so the wrapped write drops nothing
    // and all four come back in order.
    EXPECT_EQ(ring.RetrieveBytes(out, 10), 4);
    EXPECT_EQ(std::vector<unsigned char>(out, out + 4), Range(3, 6));
    EXPECT_EQ(ring.NumBytesAvailable(), 0);
    EXPECT_EQ(ring.RetrieveBytes(out, 10), 0);
}

TEST(GCircularBuffer, RetrieveAsksForMoreThanHeldGetsWhatIsHeld)
{
    GCircularBuffer ring(8);
    Add(ring, Range(1, 3));
    unsigned char out[10] = {};
    EXPECT_EQ(ring.RetrieveBytes(out, 10), 3);
    EXPECT_EQ(ring.RetrieveBytes(out, 0), 0);
    EXPECT_EQ(ring.RetrieveBytes(nullptr, 4), 0);
}

TEST(GCircularBuffer, CopyBytesLeavesTheRingUnchanged)
{
    GCircularBuffer ring(8);
    Add(ring, Range(1, 3));
    unsigned char out[10] = {};
    EXPECT_EQ(ring.CopyBytes(out, 1, 10), 2);
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[1], 3);
    EXPECT_EQ(ring.NumBytesAvailable(), 3);
    EXPECT_EQ(ring.CopyBytes(out, 3, 1), 0) << "offset not below the number held";
    EXPECT_EQ(ring.CopyBytes(out, 0, 0), 0);
    EXPECT_EQ(ring.CopyBytes(out, -1, 2), 0);
}

TEST(GCircularBuffer, CopyBytesWithOffsetAcrossTheWrap)
{
    GCircularBuffer ring(4);
    Add(ring, Range(1, 7)); // holds 4 5 6 7, read index no longer at 0
    unsigned char out[4] = {};
    // Offset 2 counts from the oldest byte held, so it skips 4 and 5; two bytes remain although
    // four were asked for.
    EXPECT_EQ(ring.CopyBytes(out, 2, 4), 2);
    EXPECT_EQ(out[0], 6);
    EXPECT_EQ(out[1], 7);
}

TEST(GCircularBuffer, ClearEmptiesButKeepsTheTotal)
{
    GCircularBuffer ring(4);
    Add(ring, Range(1, 6));
    EXPECT_TRUE(ring.Clear());
    EXPECT_EQ(ring.NumBytesAvailable(), 0);
    EXPECT_EQ(ring.GetTotalBytesAdded(), 6);
    Add(ring, Range(7, 8));
    EXPECT_EQ(Held(ring), Range(7, 8));
}

TEST(GCircularBuffer, NegativeCountsAddNothing)
{
    GCircularBuffer ring(4);
    const unsigned char b = 1;
    EXPECT_FALSE(ring.AddBytes(&b, -1));
    EXPECT_FALSE(ring.AddBytes(nullptr, 3));
    unsigned char out[2];
    EXPECT_EQ(ring.RetrieveBytes(out, -2), 0);
    EXPECT_EQ(ring.GetTotalBytesAdded(), 0);
}

TEST(GCircularBuffer, WorksUnderItsLockAndRestoresThePriority)
{
    GPriorityMutex lock(kThreadPriorityNormal);
    GCircularBuffer ring(4, &lock);
    const EThreadPriority before = GQBXThread::OSGetCurrentThreadPriority();
    Add(ring, Range(1, 5));
    EXPECT_EQ(Held(ring), Range(2, 5));
    EXPECT_TRUE(ring.Clear());
    EXPECT_EQ(GQBXThread::OSGetCurrentThreadPriority(), before);
}

// The failure values are also ordinary results: 0 bytes available can mean an empty ring or a lock
// that was not taken, and the total reads 0 although three bytes were added. A caller cannot tell
// these apart from the return value.
TEST(GCircularBuffer, EveryOperationGivesItsFailureValueWhenTheLockCannotBeTaken)
{
    GCircularBuffer ring(4);
    Add(ring, Range(1, 3));
    GPriorityMutex noMutex; // a lock record without a mutex: every try fails at once
    ring.SetLock(&noMutex);

    unsigned char out[4] = {};
    const unsigned char b = 9;
    EXPECT_FALSE(ring.AddBytes(&b, 1));
    EXPECT_EQ(ring.RetrieveBytes(out, 4), 0);
    EXPECT_EQ(ring.CopyBytes(out, 0, 4), 0);
    EXPECT_EQ(ring.NumBytesAvailable(), 0);
    EXPECT_FALSE(ring.Clear());
    EXPECT_EQ(ring.GetTotalBytesAdded(), 0);

    // Without a lock the ring works directly again, which lets the test look at what the failed
    // calls left behind.
    ring.SetLock(nullptr);
    EXPECT_EQ(Held(ring), Range(1, 3)) << "the ring was not touched";
    EXPECT_EQ(ring.GetTotalBytesAdded(), 3);
}

TEST(GCircularBuffer, AddBytesGivesUpWhenAnotherThreadHoldsTheLockTooLong)
{
    GPriorityMutex lock(kThreadPriorityNormal);
    GCircularBuffer ring(4, &lock);
    Add(ring, Range(1, 2));

    // Two signals fix the order: the holder reports that it has the lock, and keeps it until the
    // test has timed the failing add.
    std::promise<void> locked;
    std::promise<void> release;
    std::thread holder(
        [&]
        {
            EThreadPriority saved{};
            ASSERT_TRUE(lock.TryLockMutex(0, &saved));
            locked.set_value();
            release.get_future().wait();
            lock.UnlockMutex(saved);
        });
    ASSERT_EQ(locked.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);

    const auto start = std::chrono::steady_clock::now();
    const unsigned char b = 3;
    EXPECT_FALSE(ring.AddBytes(&b, 1));
    // The add has to keep trying for at least two seconds before it gives up. A steady clock is
    // used because changes to the system time do not move it.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
    // The lock must be free before the checks below, since they go through it as well.
    release.set_value();
    holder.join();

    EXPECT_EQ(Held(ring), Range(1, 2));
    EXPECT_EQ(ring.GetTotalBytesAdded(), 2);
}

TEST(GCircularBuffer, ReaderAndWriterThreadsShareTheRingUnderItsLock)
{
    GPriorityMutex lock(kThreadPriorityNormal);
    GCircularBuffer ring(64, &lock);
    constexpr int kBytes = 20000;
    // This is the only thread that adds, so once it sees fewer than 64 bytes held, the reader can
    // only make more room before the add.
    std::thread writer(
        [&]
        {
            for (int i = 0; i < kBytes; ++i)
            {
                // Waits for room so that no byte is dropped and the order can be checked.
                while (ring.NumBytesAvailable() >= 64)
                    std::this_thread::yield();
                const unsigned char b = static_cast<unsigned char>(i);
                ring.AddBytes(&b, 1);
            }
        });
    std::vector<unsigned char> got;
    // Ends the polling when bytes go missing, so that the test fails on the size check instead of
    // looping forever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (got.size() < kBytes && std::chrono::steady_clock::now() < deadline)
    {
        unsigned char out[16];
        const int32_t n = ring.RetrieveBytes(out, 16);
        got.insert(got.end(), out, out + n);
    }
    writer.join();
    ASSERT_EQ(got.size(), static_cast<size_t>(kBytes));
    for (int i = 0; i < kBytes; ++i)
        ASSERT_EQ(got[static_cast<size_t>(i)], static_cast<unsigned char>(i)) << "at " << i;
    EXPECT_EQ(ring.GetTotalBytesAdded(), kBytes);
}
} // namespace
