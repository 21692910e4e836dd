#include "Base/GBinaryFileReader.h"
#include "Base/GBinaryFileWriter.h"
#include "Base/GPrefetch.h"
#include "Data/GColumn.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace
{
// State and kind; a number adds 8 bytes, a text at least its closing 0.
constexpr uint64_t kSmallestCellRecord = 8;
constexpr std::size_t kNumberCellRecord = 16;

bool IsNumberCellHead(const unsigned char* p)
{
    int32_t head[2];
    std::memcpy(head, p, sizeof head);
    return head[1] == kCellKindNumber && head[0] >= kCellStateValue && head[0] <= kCellStateStruck;
}

// Whether all n records from p are number cells, without a branch per record, so that long runs are
// checked at the speed of the memory. On this machine's byte order the state and the kind read as one
// 64-bit word, kind 1 above and a state of 1 to 3 below: one subtraction and one comparison.
bool AreNumberCells(const unsigned char* p, std::size_t n)
{
    static_assert(std::endian::native == std::endian::little);
    constexpr uint64_t kFirstHead = (uint64_t(kCellKindNumber) << 32) | uint64_t(kCellStateValue);
    constexpr uint64_t kHeadRange = kCellStateStruck - kCellStateValue;
    const auto Bad = [](const unsigned char* pRecord)
    {
        uint64_t nHead = 0;
        std::memcpy(&nHead, pRecord, sizeof nHead);
        return static_cast<uint64_t>(nHead - kFirstHead > kHeadRange);
    };
    // Four records a step, each into its own flag, so that the steps do not wait for one another.
    uint64_t nBad[4] = {0, 0, 0, 0};
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4, p += 4 * kNumberCellRecord)
    {
        for (std::size_t k = 0; k < 4; ++k)
            nBad[k] |= Bad(p + k * kNumberCellRecord);
    }
    for (; i < n; ++i, p += kNumberCellRecord)
        nBad[0] |= Bad(p);
    return (nBad[0] | nBad[1] | nBad[2] | nBad[3]) == 0;
}

// Reads n cell records ahead and checks them, taking nothing: false for a record that is cut short or
// damaged, as GCell::ReadAsBinary would find it. Each step is checked as soon as it is read, while its
// bytes are still in the cache. The indices of the records that are no number cells go to vOthers.
bool ReadAheadChecked(GBinaryFileReader& in, uint64_t n, std::vector<uint64_t>& vOthers)
{
    constexpr std::size_t kStep = 1 << 18;
    // Number cells, the usual content, take 16 bytes each. A file of unknown size bounds nothing, so
    // there the buffer grows only as records arrive.
    constexpr uint64_t kUncheckedCells = 1 << 20;
    const std::size_t nLikely =
        static_cast<std::size_t>(in.BytesLeft() == std::numeric_limits<uint64_t>::max()
                                     ? std::min(n, kUncheckedCells) * kNumberCellRecord
                                     : std::min<uint64_t>(n * kNumberCellRecord, in.BytesLeft()));
    in.ReserveAhead(nLikely);
    std::size_t nHave = 0;
    const unsigned char* p = in.Buffered(&nHave);
    std::size_t nAt = 0;
    // At least that many bytes buffered from nAt on.
    const auto Need = [&](std::size_t nBytes)
    {
        while (nHave - nAt < nBytes)
        {
            const std::size_t nBefore = nHave;
            // Steps end at the likely end of the record, so that the room reserved suffices.
            const std::size_t nStepEnd = nHave < nLikely ? std::min(nHave + kStep, nLikely) : nHave + kStep;
            nHave = in.ReadAhead(std::max(nAt + nBytes, nStepEnd));
            p = in.Buffered(&nHave);
            if (nHave == nBefore)
                return false;
        }
        return true;
    };
    uint64_t i = 0;
    while (i < n)
    {
        // The records read ahead and not yet checked, as a run of number cells when they are one.
        const std::size_t nRun =
            static_cast<std::size_t>(std::min<uint64_t>(n - i, (nHave - nAt) / kNumberCellRecord));
        if (nRun > 0 && AreNumberCells(p + nAt, nRun))
        {
            nAt += nRun * kNumberCellRecord;
            i += nRun;
            continue;
        }
        while (i < n && nHave - nAt >= kNumberCellRecord && IsNumberCellHead(p + nAt))
        {
            nAt += kNumberCellRecord;
            ++i;
        }
        if (i == n)
            break;
        if (!Need(2 * sizeof(int32_t)))
            return false;
        int32_t head[2];
        std::memcpy(head, p + nAt, sizeof head);
        if (head[0] < kCellStateValue || head[0] > kCellStateStruck ||
            (head[1] != kCellKindNumber && head[1] != kCellKindText))
            return false;
        if (head[1] == kCellKindNumber)
        {
            // A number cell cut by the end of what was read so far: the run above takes it.
            if (!Need(kNumberCellRecord))
                return false;
            continue;
        }
        vOthers.push_back(i);
        nAt += sizeof head;
        for (;;)
        {
            if (!Need(sizeof(wchar_t)))
                return false;
            wchar_t c = 0;
            std::memcpy(&c, p + nAt, sizeof c);
            nAt += sizeof c;
            if (c == 0)
                break;
        }
        ++i;
    }
    return true;
}

// n number cells, checked before, straight from the bytes read ahead into the cells from index nFirst
// on (written over, and appended past the end), as GCell::ReadAsBinary reads them.
void TakeNumberCells(GBinaryFileReader& in, std::size_t nFirst, std::size_t n, std::vector<GCell>& vCells)
{
    std::size_t nBuffered = 0;
    const unsigned char* p = in.Buffered(&nBuffered);
    const auto Take = [](const unsigned char* pRecord, GCell& cell)
    {
        int32_t nState = 0;
        std::memcpy(&nState, pRecord, sizeof nState);
        std::memcpy(&cell.m_fValue, pRecord + 2 * sizeof(int32_t), sizeof cell.m_fValue);
        cell.SetNumberState(static_cast<ECellState>(nState));
    };
    const std::size_t nInPlace = std::min(n, vCells.size() > nFirst ? vCells.size() - nFirst : 0);
    GCell* pCell = vCells.data() + nFirst;
    for (std::size_t k = 0; k < nInPlace; ++k, ++pCell, p += kNumberCellRecord)
    {
        // Both streams miss the cache.
        PrefetchAhead<1>(pCell, 64);
        PrefetchAhead(p, 64 * kNumberCellRecord);
        Take(p, *pCell);
    }
    for (std::size_t k = nInPlace; k < n; ++k, p += kNumberCellRecord)
        Take(p, vCells.emplace_back());
    in.Skip(n * kNumberCellRecord);
}
} // namespace

bool GColumn::SaveAsBinaryData(FILE* pFile)
{
    GBinaryFileWriter out(pFile);
    return SaveAsBinaryData(out) && out.Flush();
}

bool GColumn::ReadAsBinaryData(FILE* pFile)
{
    GBinaryFileReader in(pFile);
    return ReadAsBinaryData(in);
}

bool GColumn::SaveAsBinaryData(GBinaryFileWriter& out)
{
    out.PutValue(static_cast<uint64_t>(m_vCells.size()));
    // Number cells, the usual content, are laid out here a block at a time and handed over in one go,
    // as GCell::SaveAsBinary writes them.
    constexpr std::size_t kBlockCells = 1024;
    unsigned char block[kBlockCells * kNumberCellRecord];
    unsigned char* p = block;
    const auto HandOver = [&]
    {
        out.Put(block, static_cast<std::size_t>(p - block));
        p = block;
    };
    for (const GCell& cell : m_vCells)
    {
        if (cell.GetKind() != kCellKindNumber)
        {
            HandOver();
            if (!cell.SaveAsBinary(out))
                return false;
            continue;
        }
        const int32_t head[2] = {static_cast<int32_t>(cell.GetState()),
                                 static_cast<int32_t>(kCellKindNumber)};
        std::memcpy(p, head, sizeof head);
        std::memcpy(p + sizeof head, &cell.m_fValue, sizeof cell.m_fValue);
        p += kNumberCellRecord;
        if (p == block + sizeof block)
        {
            HandOver();
            if (out.Failed())
                return false;
        }
    }
    HandOver();
    return !out.Failed();
}

bool GColumn::ReadAsBinaryData(GBinaryFileReader& in)
{
    uint64_t nCount = 0;
    if (!in.GetValue(&nCount))
        return false;
    // A damaged count must not size the list: the bytes left bound how many records can follow.
    if (nCount > in.BytesLeft() / kSmallestCellRecord)
        return false;
    // The column's cells change only once the whole record is known to be sound; then they are written
    // over in place, so that the old cells need no pass of their own to go and the new none to be made.
    std::vector<uint64_t> vOthers;
    if (!ReadAheadChecked(in, nCount, vOthers))
        return false;
    const std::size_t n = static_cast<std::size_t>(nCount);
    if (m_vCells.size() > n)
        m_vCells.resize(n);
    m_vCells.reserve(n);
    std::size_t i = 0;
    vOthers.push_back(n);
    for (const uint64_t nOther : vOthers)
    {
        TakeNumberCells(in, i, static_cast<std::size_t>(nOther) - i, m_vCells);
        i = static_cast<std::size_t>(nOther);
        if (i == n)
            break;
        GCell& cell = i < m_vCells.size() ? m_vCells[i] : m_vCells.emplace_back();
        cell = GCell();
        cell.ReadAsBinary(in);
        ++i;
    }
    ResetCachedValues();
    Broadcast(GMsg::kColumnCellsChanged, this);
    return true;
}
