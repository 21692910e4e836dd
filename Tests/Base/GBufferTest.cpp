/*
 * Exercises GBuffer through its public calls: how the reserve grows, which contents survive
 * growth, and what appending, assigning, comparing and copying out do. A table of needs fixes the
 * reserve rule, and the later capacity checks follow from it, such as 256 after a first small
 * append. Contents are compared as vectors of the bytes in use, apart from the capacity, because
 * equal buffers may hold different reserves. Each test builds its own buffers, so no test depends
 * on another.
 */
#include "Base/GBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
// An empty buffer gives a null pointer and length 0; adding 0 to null is valid in C++, so the
// result is an empty vector.
std::vector<unsigned char> Bytes(const GBuffer& b)
{
    return std::vector<unsigned char>(b.GetData(), b.GetData() + b.GetLength());
}

struct SSizeCase
{
    uint64_t need;
    uint64_t reserve;
};

class GBufferNextBestSize : public ::testing::TestWithParam<SSizeCase>
{
};

TEST_P(GBufferNextBestSize, DoublesFrom256UpTo2To31ThenGivesTheNeed)
{
    EXPECT_EQ(GBuffer().NextBestSize(GetParam().need), GetParam().reserve);
}

// The cast comes before the shift because 1 << 31 does not fit a 32-bit int.
constexpr uint64_t k2To31 = uint64_t(1) << 31;
INSTANTIATE_TEST_SUITE_P(Needs, GBufferNextBestSize,
                         ::testing::Values(SSizeCase{0, 256}, SSizeCase{1, 256}, SSizeCase{256, 256},
                                           SSizeCase{257, 512}, SSizeCase{5000, 8192},
                                           SSizeCase{k2To31 - 1, k2To31}, SSizeCase{k2To31, k2To31},
                                           SSizeCase{k2To31 + 1, k2To31 + 1}));

TEST(GBuffer, ReservesNothingUntilSomethingIsAdded)
{
    GBuffer b(0);
    EXPECT_EQ(b.GetCapacity(), 0u);
    EXPECT_EQ(b.GetData(), nullptr);
    const unsigned char ten[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    b.Append(ten, 10);
    EXPECT_EQ(b.GetCapacity(), 256u);
    EXPECT_EQ(b.GetLength(), 10u);
    EXPECT_EQ(Bytes(b), std::vector<unsigned char>(ten, ten + 10));
}

TEST(GBuffer, ReserveConstructorAndGrowthKeepContents)
{
    GBuffer b(300);
    EXPECT_EQ(b.GetCapacity(), 512u);
    EXPECT_EQ(b.GetLength(), 0u);

    std::vector<unsigned char> expected;
    for (int i = 0; i < 1000; ++i)
    {
        // The cast keeps the low byte: i = 37 gives 259, stored as 3. As 7 is odd, the pattern
        // repeats only after 256 bytes, so a block moved by less than that shows up.
        const unsigned char c = static_cast<unsigned char>(i * 7);
        b.Append(&c, 1);
        expected.push_back(c);
    }
    // The 513th byte outgrows the 512 reserved, and 1000 bytes fit the next step.
    EXPECT_EQ(b.GetCapacity(), 1024u);
    EXPECT_EQ(Bytes(b), expected);

    b.GrowReserveTo(100);
    EXPECT_EQ(b.GetCapacity(), 1024u) << "never shrinks";
    b.GrowReserveTo(3000);
    EXPECT_EQ(b.GetCapacity(), 4096u);
    EXPECT_EQ(Bytes(b), expected);
}

TEST(GBuffer, ClearKeepsTheReserveAndResetDropsIt)
{
    const unsigned char data[3] = {1, 2, 3};
    GBuffer b(data, 3);
    b.Clear();
    EXPECT_EQ(b.GetLength(), 0u);
    EXPECT_EQ(b.GetCapacity(), 256u);
    b.Reset();
    EXPECT_EQ(b.GetLength(), 0u);
    EXPECT_EQ(b.GetCapacity(), 0u);
    EXPECT_EQ(b.GetData(), nullptr);
    b.Append(data, 3);
    EXPECT_EQ(Bytes(b), (std::vector<unsigned char>{1, 2, 3}));
}

TEST(GBuffer, AppendIgnoresNullPointerAndZeroCount)
{
    GBuffer b;
    b.Append(nullptr, 5);
    const unsigned char x = 9;
    b.Append(&x, 0);
    EXPECT_EQ(b.GetLength(), 0u);
    EXPECT_EQ(b.GetCapacity(), 0u);
}

TEST(GBuffer, AssignCopyAndEqualityLookOnlyAtBytesInUse)
{
    const unsigned char data[4] = {4, 3, 2, 1};
    GBuffer a(data, 4);
    GBuffer big(5000);
    big.Assign(data, 4);
    EXPECT_TRUE(a == big) << "capacities do not matter";

    GBuffer copy(a);
    EXPECT_EQ(Bytes(copy), Bytes(a));
    copy.Append(data, 1);
    EXPECT_FALSE(copy == a);

    GBuffer assigned;
    assigned = copy;
    EXPECT_TRUE(assigned == copy);
    assigned = assigned;
    EXPECT_EQ(assigned.GetLength(), 5u);
    assigned.Assign(a);
    EXPECT_TRUE(assigned == a);

    // Same length and a difference only in the last byte, so the comparison has to reach the end.
    const unsigned char other[4] = {4, 3, 2, 0};
    EXPECT_FALSE(a == GBuffer(other, 4));
    EXPECT_TRUE(GBuffer() == GBuffer(100));
}

TEST(GBuffer, PlusEqualsAppendsButNotToItself)
{
    const unsigned char ab[2] = {'a', 'b'};
    const unsigned char cd[2] = {'c', 'd'};
    GBuffer a(ab, 2);
    a += GBuffer(cd, 2);
    EXPECT_EQ(Bytes(a), (std::vector<unsigned char>{'a', 'b', 'c', 'd'}));
    a += a;
    EXPECT_EQ(a.GetLength(), 4u);
}

TEST(GBuffer, AppendingItsOwnBytesSurvivesGrowth)
{
    std::vector<unsigned char> data(256);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i);
    GBuffer b(data.data(), data.size());
    // The reserve must be exactly full here. Only then does the next append have to grow while its
    // source lies in the block being replaced.
    ASSERT_EQ(b.GetCapacity(), 256u);
    b.Append(b);
    std::vector<unsigned char> expected = data;
    expected.insert(expected.end(), data.begin(), data.end());
    EXPECT_EQ(Bytes(b), expected);

    // The 512 bytes held leave no room in a reserve of 512, so this source pointer into the buffer
    // also has to survive growth.
    b.Append(b.GetData() + 1, 2);
    EXPECT_EQ(b.GetLength(), 514u);
    EXPECT_EQ(b.GetData()[512], 1);
    EXPECT_EQ(b.GetData()[513], 2);
}

TEST(GBuffer, CopyBufferCopiesFromTheStartAndIgnoresMissingArguments)
{
    const unsigned char data[5] = {10, 20, 30, 40, 50};
    const GBuffer b(data, 5);
    unsigned char out[5] = {0, 0, 0, 0, 0};
    unsigned char* pOut = out;
    b.CopyBuffer(&pOut, 3);
    EXPECT_EQ(std::vector<unsigned char>(out, out + 5), (std::vector<unsigned char>{10, 20, 30, 0, 0}));

    unsigned char* pNull = nullptr;
    b.CopyBuffer(&pNull, 3);
    b.CopyBuffer(nullptr, 3);
    // Wipes the 10 left by the first copy, so a write made for count 0 would be seen.
    out[0] = 0;
    b.CopyBuffer(&pOut, 0);
    EXPECT_EQ(out[0], 0);
}
} // namespace
