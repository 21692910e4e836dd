// The members of GUtils that need only the object tree.
#include "Base/GUtils.h"

#include "Objects/GStdObject.h"

#include <list>
#include <vector>

// The sort comes before unique, which removes only neighbouring duplicates: living IDs 7, 3, 7
// become 3, 7. The order given is lost.
std::list<uint64_t> GUtils::GetPrunedIDList(std::list<uint64_t> lIDs)
{
    lIDs.remove_if([](uint64_t nID) { return GStdObject::GetStdObjectPtr(nID) == nullptr; });
    lIDs.sort();
    lIDs.unique();
    return lIDs;
}

std::vector<uint64_t> GUtils::GetPrunedIDVector(const std::vector<uint64_t>* pIDs)
{
    const std::list<uint64_t> lPruned = GetPrunedIDList(ConvertIDVectorToList(pIDs));
    return std::vector<uint64_t>(lPruned.begin(), lPruned.end());
}
