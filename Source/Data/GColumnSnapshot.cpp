#include "Base/GBinaryFileReader.h"
#include "Base/GBinaryFileWriter.h"
#include "Data/GColumn.h"

#include <algorithm>
#include <limits>

namespace
{
// State and kind; a number adds 8 bytes, a text at least its closing 0.
constexpr uint64_t kSmallestCellRecord = 8;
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
        if (!vCells.emplace_back().ReadAsBinary(in))
            return false;
    }
    m_vCells.swap(vCells);
    ResetCachedValues();
    Broadcast(GMsg::kColumnCellsChanged, this);
    return true;
}
