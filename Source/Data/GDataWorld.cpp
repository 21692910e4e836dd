#include "Data/GDataWorld.h"

#include "Data/GDataSet.h"

GDataWorld::GDataWorld(GStdObject* pParent) : GStdObject(kStdObjectTypeDataWorld, pParent)
{
    ++m_nBroadcastEnabled;
}

GDataWorld::~GDataWorld() = default;

GDataSet* GDataWorld::GetDataSet(uint64_t nDataSetID) const
{
    return dynamic_cast<GDataSet*>(GetChildPtrByID(nDataSetID));
}

std::vector<uint64_t> GDataWorld::GetObjectsInDataSetByType(uint64_t nDataSetID, EStdObjectType eType) const
{
    const GDataSet* pDataSet = GetDataSet(nDataSetID);
    if (pDataSet == nullptr)
        return {};
    return pDataSet->GetChildIDVectorByType(eType);
}
