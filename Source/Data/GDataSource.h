#pragma once

#include "Objects/GStdObject.h"

#include <cstdint>

// The base of every object that puts data into columns: device sources, replay, text import and the
// filter sources. Sources and columns know each other only by object ID.
class GDataSource : public GStdObject
{
public:
    GDataSource(EStdObjectType eType, GStdObject* pParent);
    ~GDataSource() override;

    // 507 to 511 call the operations below with the data; a true result answers 0, false -1 (509
    // always 0).
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    // A source has no platform half.
    bool OSInitialize() override;

    virtual bool UsesLiveDataStreaming() const;
    virtual bool UsesExternalIO() const;
    virtual bool GenerateData(void* pData);
    virtual bool StopGeneratingData();
    virtual bool Configure(void* pData);
    virtual bool UserConfigure(void* pData);
    // UserConfigure with the data, then GenerateData with none when that was accepted.
    virtual bool UserGenerateData(void* pData);
    virtual bool SetUpOutputDataObjects(void* pData);

    // Whole seconds since 1970 at construction; not stored in documents.
    uint64_t m_nCreationTime = 0;
};
