#include "Base/GBinaryFileReader.h"
#include "Base/GBinaryFileWriter.h"
#include "Data/GColumn.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
// State and kind; a number adds 8 bytes, a text at least its closing 0.
constexpr uint64_t kSmallestCellRecord = 8;
constexpr std::size_t kNumberCellRecord = 16;

// Up to n number cells straight from the bytes the reader has read ahead, as GCell::ReadAsBinary reads
// them; it stops at the first record that is no number cell (or is damaged) and at the end of what is
// read ahead, and answers how many it took.
uint64_t TakeNumberCells(GBinaryFileReader& in, uint64_t nWanted, std::vector<GCell>& vCells)
{
    std::size_t nBuffered = 0;
    const unsigned char* p = in.Buffered(&nBuffered);
    const uint64_t nAvailable = std::min<uint64_t>(nWanted, nBuffered / kNumberCellRecord);
    uint64_t n = 0;
    for (; n < nAvailable; ++n, p += kNumberCellRecord)
    {
        int32_t head[2];
        std::memcpy(head, p, sizeof head);
        if (head[1] != kCellKindNumber || head[0] < kCellStateValue || head[0] > kCellStateStruck)
            break;
        GCell& cell = vCells.emplace_back();
        std::memcpy(&cell.m_fValue, p + sizeof head, sizeof cell.m_fValue);
        cell.m_eState = static_cast<ECellState>(head[0]);
        cell.m_eKind = kCellKindNumber;
    }
    in.Skip(static_cast<std::size_t>(n) * kNumberCellRecord);
    return n;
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
    for (const GCell& cell : m_vCells)
    {
        if (!cell.SaveAsBinary(out))
            return false;
    }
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
    // Each cell is read where it is constructed.
    std::vector<GCell> vCells;
    // A file of unknown size bounds nothing: the list then grows as cells arrive.
    constexpr uint64_t kUncheckedReserve = 1 << 20;
    vCells.reserve(static_cast<std::size_t>(in.BytesLeft() == std::numeric_limits<uint64_t>::max()
                                                ? std::min(nCount, kUncheckedReserve)
                                                : nCount));
    for (uint64_t i = 0; i < nCount; ++i)
    {
        // Runs of number cells, the usual content, without a call per cell; any other record one by one.
        i += TakeNumberCells(in, nCount - i, vCells);
        if (i == nCount)
            break;
        if (!vCells.emplace_back().ReadAsBinary(in))
            return false;
    }
    m_vCells.swap(vCells);
    ResetCachedValues();
    Broadcast(GMsg::kColumnCellsChanged, this);
    return true;
}
