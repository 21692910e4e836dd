#include "Handheld/ZIDITrekpadBaseSource.h"

void* ZIDITrekpadBaseSource::m_HBIOLibraryHandle = nullptr;
uint32_t ZIDITrekpadBaseSource::m_HBIO_Init_timestamp = 0;

void ZIDITrekpadBaseSource::GetUnusedPortsOfType(ETrekpadDeviceType /*eType*/, bool /*bConnectEntries*/,
                                                 std::vector<cppstring>* pNames, std::vector<int32_t>* pKinds)
{
    // Until the interface library's layer finds devices, no handheld is attached.
    if (pNames != nullptr)
        pNames->clear();
    if (pKinds != nullptr)
        pKinds->clear();
}
