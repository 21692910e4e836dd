#include "Acquisition/SOneRunOfRemoteData.h"

#include "Base/GTimeUtils.h"

bool SOneRunOfRemoteData::IsUsable() const
{
    // A file the device named but did not deliver would make the import ask the user for one.
    if (!m_File.GetFilePath().empty())
        return m_File.OSIsFileExists();
    if (m_vData.size() > m_vColumns.size())
        return false;
    for (std::size_t i = 0; i < m_vColumns.size(); ++i)
    {
        const SRemoteColumnInfo& info = m_vColumns[i];
        const bool bNeedsValues =
            !info.m_bCalculated ||
            (info.m_bTime && GTimeUtils::GetTimeUnitFromString(info.m_sUnits, false) != kTimeUnitSeconds);
        if (bNeedsValues && i >= m_vData.size())
            return false;
    }
    return true;
}
