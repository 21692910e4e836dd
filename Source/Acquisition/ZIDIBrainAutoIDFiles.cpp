#include "Acquisition/ZIDIBrain.h"

#include "Base/GUtils.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <sstream>

namespace
{
// A name from the file goes into a path: only a plain file name of the documents folder is taken.
bool IsBareFileName(const cppstring& sName)
{
    return sName.find_first_of(L"/\\") == cppstring::npos && sName != L"." && sName != L"..";
}

// One entry from a line: a count of 1 to 6, that many whole numbers, and a non-empty name in double quotes.
bool ParseAutoIDLine(const cppstring& sLine, SAutoIDFiles* pEntry)
{
    std::wistringstream in(sLine);
    int64_t nCount = 0;
    if (!(in >> nCount) || nCount < 1 || nCount > 6)
        return false;
    std::vector<int32_t> vIDs;
    for (int64_t i = 0; i < nCount; ++i)
    {
        int32_t nID = 0;
        if (!(in >> nID))
            return false;
        vIDs.push_back(nID);
    }
    const std::size_t nOpen = sLine.find(L'"');
    const std::size_t nClose = nOpen == cppstring::npos ? cppstring::npos : sLine.find(L'"', nOpen + 1);
    if (nClose == cppstring::npos || nClose == nOpen + 1)
        return false;
    std::sort(vIDs.begin(), vIDs.end());
    pEntry->m_vSensorIDs = std::move(vIDs);
    pEntry->m_sFileName = sLine.substr(nOpen + 1, nClose - nOpen - 1);
    return true;
}
} // namespace

void ZIDIBrain::LoadAutoIDFiles(const cppstring& sPath)
{
    m_vAutoIDFiles.clear();
    GFileRef file(sPath);
    if (file.OSIsFileDirectory() ||
        !file.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeText) ||
        file.GetIStream() == nullptr)
        return;
    cppstring sLine;
    while (std::getline(*file.GetIStream(), sLine, L'\n'))
    {
        SAutoIDFiles entry;
        if (!ParseAutoIDLine(sLine, &entry))
            continue;
        if (!IsBareFileName(entry.m_sFileName))
        {
            GUtils::Trace(L"Auto-ID values file: skipped the document name \"" + entry.m_sFileName +
                              L"\", which is not a plain file name",
                          __FILE__, __func__, __LINE__);
            continue;
        }
        m_vAutoIDFiles.push_back(std::move(entry));
    }
    file.OSCloseFStream();
}

void ZIDIBrain::StartOpenAutoIDFileTimer(int nIntervalMs)
{
    GUtils::AssertPreamble(m_pAutoIDFileTimer == nullptr, __FILE__, "StartOpenAutoIDFileTimer", __LINE__,
                           L"an auto-ID file timer runs already");
    if (m_pAutoIDFileTimer != nullptr)
        return;
    m_pAutoIDFileTimer = std::make_unique<GQBXTimer>();
    m_pAutoIDFileTimer->Initialize(nIntervalMs, this, GMsg::kAutoIDFileTick, nullptr);
    m_pAutoIDFileTimer->OSStartTimer();
}

std::vector<int32_t> ZIDIBrain::GetAttachedAutoIDValues() const
{
    std::vector<int32_t> vValues;
    for (const ZIDISensor* pSensor : GetAllSensorPtrs())
    {
        const int32_t nValue = pSensor->GetCurrentAutoIDValue();
        vValues.push_back(pSensor->m_SensorRecord.ChannelKind == 1 ? -nValue : nValue);
    }
    std::sort(vValues.begin(), vValues.end());
    return vValues;
}

cppstring ZIDIBrain::OpenAutoIDFile()
{
    StopOpenAutoIDFileTimer();
    const std::vector<int32_t> vAttached = GetAttachedAutoIDValues();
    const auto it =
        std::find_if(m_vAutoIDFiles.begin(), m_vAutoIDFiles.end(),
                     [&vAttached](const SAutoIDFiles& entry) { return entry.m_vSensorIDs == vAttached; });
    if (it == m_vAutoIDFiles.end())
        return cppstring();
    GFileRef document(GUtils::OSGetSupportFolder() + kAutoIDFilesFolderName + L"/" + it->m_sFileName);
    GMessenger::DispatchMessage(kStdObjectTypeAppBrain, GMsg::kOpenFile, &document);
    return document.GetFilePath();
}
