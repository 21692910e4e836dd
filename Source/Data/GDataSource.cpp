/*
 * Supplies the default behaviour of a data source and turns messages into calls of its virtual
 * operations. A derived source overrides the operations, and Message reaches the override. By
 * default configuring succeeds while generating fails, so a source that overrides nothing answers
 * -1 when told to generate.
 */
#include "Data/GDataSource.h"

#include "Base/GTimeUtils.h"

GDataSource::GDataSource(EStdObjectType eType, GStdObject* pParent) : GStdObject(eType, pParent)
{
    // A clock value of 0 or below is stored as 0, because the cast would turn -1 into the largest
    // unsigned number.
    const int64_t nNow = GTimeUtils::OSTime();
    m_nCreationTime = nNow > 0 ? static_cast<uint64_t>(nNow) : 0;
}

GDataSource::~GDataSource() = default;

int64_t GDataSource::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kGenerateData:
        return GenerateData(pData) ? 0 : -1;
    case GMsg::kUserGenerateData:
        return UserGenerateData(pData) ? 0 : -1;
    case GMsg::kStopGeneratingData:
        StopGeneratingData();
        return 0;
    case GMsg::kConfigure:
        return Configure(pData) ? 0 : -1;
    case GMsg::kUserConfigure:
        return UserConfigure(pData) ? 0 : -1;
    default:
        return GStdObject::Message(eMessage, pData);
    }
}

bool GDataSource::OSInitialize()
{
    return false;
}

bool GDataSource::UsesLiveDataStreaming() const
{
    return false;
}

bool GDataSource::UsesExternalIO() const
{
    return false;
}

bool GDataSource::GenerateData(void*)
{
    return false;
}

bool GDataSource::StopGeneratingData()
{
    return true;
}

bool GDataSource::Configure(void*)
{
    return true;
}

bool GDataSource::UserConfigure(void*)
{
    return true;
}

bool GDataSource::UserGenerateData(void* pData)
{
    if (!UserConfigure(pData))
        return false;
    return GenerateData(nullptr);
}

bool GDataSource::SetUpOutputDataObjects(void*)
{
    return false;
}
