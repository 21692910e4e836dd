#include "Data/GDataWorld.h"

#include "Data/GColumn.h"
#include "Data/GDataSet.h"

#include <algorithm>

namespace
{
template <class T> T* FindDescendantFirst(const GStdObject& world, uint64_t nID)
{
    if (T* pFound = dynamic_cast<T*>(world.GetDeepChildPtrByID(nID)))
        return pFound;
    return dynamic_cast<T*>(GStdObject::GetStdObjectPtr(nID));
}
} // namespace

GDataWorld::GDataWorld(GStdObject* pParent) : GStdObject(kStdObjectTypeDataWorld, pParent)
{
    ++m_nBroadcastEnabled;
}

GDataWorld::~GDataWorld() = default;

GDataSet* GDataWorld::GetDataSet(uint64_t nDataSetID) const
{
    return FindDescendantFirst<GDataSet>(*this, nDataSetID);
}

GColumn* GDataWorld::GetColumn(uint64_t nColumnID) const
{
    return FindDescendantFirst<GColumn>(*this, nColumnID);
}

std::vector<uint64_t> GDataWorld::GetObjectsInDataSetByType(uint64_t nDataSetID, EStdObjectType eType) const
{
    const GDataSet* pDataSet = dynamic_cast<const GDataSet*>(GetChildPtrByID(nDataSetID));
    if (pDataSet == nullptr)
        return {};
    return pDataSet->GetChildIDVectorByType(eType);
}

std::vector<uint64_t> GDataWorld::GetColumnIDs() const
{
    std::vector<uint64_t> vIDs;
    for (const GStdObject* pChild : m_lChildren)
    {
        if (pChild == nullptr)
            continue;
        for (const GStdObject* pObject : pChild->GetChildPtrList())
        {
            if (dynamic_cast<const GColumn*>(pObject) != nullptr)
                vIDs.push_back(pObject->GetID());
        }
    }
    return vIDs;
}

std::vector<uint64_t> GDataWorld::GetAllColumnIDs() const
{
    return GetDeepChildIDVectorByType(kStdObjectTypeDataColumn);
}

std::vector<uint64_t> GDataWorld::GetColumnIDs(const cppstring& sName) const
{
    std::vector<uint64_t> vIDs;
    for (const uint64_t nID : GetAllColumnIDs())
    {
        const GColumn* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID));
        if (pColumn != nullptr && pColumn->GetName() == sName)
            vIDs.push_back(nID);
    }
    return vIDs;
}

std::vector<cppstring> GDataWorld::GetUniqueColumnNames(bool, bool, bool) const
{
    std::vector<cppstring> vNames;
    for (const uint64_t nID : GetAllColumnIDs())
    {
        const GColumn* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID));
        if (pColumn != nullptr && std::find(vNames.begin(), vNames.end(), pColumn->GetName()) == vNames.end())
            vNames.push_back(pColumn->GetName());
    }
    return vNames;
}
