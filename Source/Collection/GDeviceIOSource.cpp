/*
 * Holds one device for a data source: OpenDevice has InitDevice make it when there is none, and
 * the same device then survives closing and reopening until it is deleted.
 */
#include "Collection/GDeviceIOSource.h"

#include "Collection/GDeviceIO.h"

GDeviceIOSource::GDeviceIOSource(EStdObjectType eType, GStdObject* pParent) : GDataSource(eType, pParent)
{
}

GDeviceIOSource::~GDeviceIOSource()
{
    if (m_pDevice != nullptr)
    {
        // DeleteDevice does not close, so an open connection has to be closed first.
        CloseDevice();
        DeleteDevice();
    }
}

int64_t GDeviceIOSource::InitDevice(GPortRef* /*pPortRef*/)
{
    return 0;
}

void GDeviceIOSource::DeleteDevice()
{
    delete m_pDevice;
    m_pDevice = nullptr;
}

int64_t GDeviceIOSource::OpenDevice(GPortRef* pPortRef)
{
    int64_t nResult = 0;
    if (m_pDevice == nullptr)
        nResult = InitDevice(pPortRef);
    if (m_pDevice != nullptr)
        return m_pDevice->Open(pPortRef);
    return nResult;
}

void GDeviceIOSource::CloseDevice()
{
    if (m_pDevice != nullptr && m_pDevice->IsOpen())
        m_pDevice->Close();
}
