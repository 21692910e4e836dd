#pragma once

#include "Data/GDataSource.h"

#include <cstdint>

class GDeviceIO;
class GPortRef;

// A data source that owns one device connection: the base of every acquisition source.
class GDeviceIOSource : public GDataSource
{
public:
    GDeviceIOSource(EStdObjectType eType, GStdObject* pParent);
    // Closes the device when open, then deletes it.
    ~GDeviceIOSource() override;

    bool UsesExternalIO() const override { return true; }
    // Makes the device for the port; the base makes none and returns 0.
    virtual int64_t InitDevice(GPortRef* pPortRef);
    // Deletes the device without closing it.
    virtual void DeleteDevice();
    // Makes the device when there is none, then opens it.
    virtual int64_t OpenDevice(GPortRef* pPortRef);
    void CloseDevice();

    GDeviceIO* GetDevice() const { return m_pDevice; }

protected:
    GDeviceIO* m_pDevice = nullptr;
};
