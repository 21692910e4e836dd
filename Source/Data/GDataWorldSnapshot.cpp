/*
 * Saves the cells of the world's columns to a binary file and reads them back into columns that
 * already exist. A record is the column's full name in wide characters, a zero character, and then
 * whatever the column writes of its cells. There is no count and no end mark, so the reader
 * accepts the end of the file only directly after a record.
 */
#include "App/Services/GProgressMonitor.h"
#include "Base/GBinaryFileReader.h"
#include "Base/GBinaryFileWriter.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace
{
constexpr double kDefaultPointsBeforeMonitor = 50000.0;

uint32_t MonitorValue(uint64_t nValue)
{
    // Larger counts are clamped: 5,000,000,000 points give 4,294,967,295 both as maximum and as
    // final progress, instead of wrapping round.
    return static_cast<uint32_t>(std::min<uint64_t>(nValue, std::numeric_limits<uint32_t>::max()));
}
} // namespace

bool GDataWorld::SaveColumnsAsBinaryData(FILE* pFile)
{
    const uint64_t nTotal = GetTotalColumnPoints();
    std::unique_ptr<GProgressMonitor> pMonitor;
    if (static_cast<double>(nTotal) >
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_NUM_POINTS_TO_DISPLAY_AUTOSAVE_MONITOR",
                                                   kDefaultPointsBeforeMonitor))
    {
        pMonitor = std::make_unique<GProgressMonitor>(false);
        pMonitor->m_sInformationText =
            QBXResourceStrings::StringValueForKey(L"IDSX_AUTOSAVE_FILE_PROGRESS_BAR");
        pMonitor->ShowMonitor();
        pMonitor->m_nMaxValue = MonitorValue(nTotal);
        pMonitor->OSUpdateMaxValue();
    }

    GBinaryFileWriter out(pFile);
    bool bWritten = false;
    uint64_t nDone = 0;
    for (const uint64_t nID : GetColumnIDs())
    {
        GColumn* pColumn = GetColumn(nID);
        if (pColumn == nullptr)
            continue;
        // Empty and calculated columns get no record, but their cells still count towards the
        // progress below.
        if (pColumn->GetNumCells() > 0 && !pColumn->IsCalculatedColumn())
        {
            const cppstring sName = pColumn->GetFullName();
            out.Put(sName.data(), sName.size() * sizeof(wchar_t));
            out.PutValue(static_cast<wchar_t>(0));
            if (out.Failed() || !pColumn->SaveAsBinaryData(out))
                return false;
            bWritten = true;
        }
        nDone += pColumn->GetNumCells();
        if (pMonitor)
        {
            pMonitor->SetMonitorProgress(MonitorValue(nDone));
            pMonitor->OSUpdateMonitor();
        }
    }
    // Without a single record the result is false, in line with the reader, which rejects an empty
    // file.
    return out.Flush() && bWritten;
}

bool GDataWorld::ReadColumnsAsBinaryData(FILE* pFile, cppstring* pStoppedAt)
{
    GBinaryFileReader in(pFile);
    cppstring sName;
    bool bAnyRecord = false;
    // Hands out the name as far as it was read, so the caller learns at which column reading
    // stopped.
    const auto Stop = [&]()
    {
        if (pStoppedAt != nullptr)
            *pStoppedAt = sName;
        return false;
    };
    const std::vector<GColumn*> vColumns = GetAllColumnPtrs();
    for (;;)
    {
        wchar_t c = 0;
        if (!in.GetValue(&c))
        {
            // Right after a record the file may end; an empty file or one cut inside a name is damaged.
            if (sName.empty() && bAnyRecord && in.AtEnd())
                return true;
            return Stop();
        }
        if (c != 0)
        {
            sName.push_back(c);
            continue;
        }
        // Full names only: a plain-name fallback could hand the cells to a column of another data set.
        const auto it =
            std::find_if(vColumns.begin(), vColumns.end(),
                         [&sName](const GColumn* pColumn) { return pColumn->GetFullName() == sName; });
        // Cells go straight into the column, so columns read before a failure keep what they
        // received.
        if (it == vColumns.end() || !(*it)->ReadAsBinaryData(in))
            return Stop();
        bAnyRecord = true;
        // An empty name marks the border between records, which the end-of-file test above depends
        // on.
        sName.clear();
    }
}
