#include "Base/GBinaryFileReader.h"
#include "Base/GBinaryFileWriter.h"
#include "Data/GColumn.h"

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
    // One pass over the new list: each cell is read as constructed and moved in.
    std::vector<GCell> vCells;
    vCells.reserve(static_cast<std::size_t>(nCount));
    for (uint64_t i = 0; i < nCount; ++i)
    {
        GCell cell;
        if (!cell.ReadAsBinary(in))
            return false;
        vCells.push_back(std::move(cell));
    }
    m_vCells.swap(vCells);
    ResetCachedValues();
    Broadcast(GMsg::kColumnCellsChanged, this);
    return true;
}
