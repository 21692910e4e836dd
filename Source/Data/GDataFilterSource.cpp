#include "Data/GDataFilterSource.h"

#include "Data/GColumn.h"

#include <algorithm>

GDataFilterSource::GDataFilterSource(EStdObjectType eType, GStdObject* pParent) : GDataSource(eType, pParent)
{
}

GDataFilterSource::~GDataFilterSource() = default;

void GDataFilterSource::FilterRangeOfData(const SColumnDataChange&)
{
    FilterData(nullptr);
}

void GDataFilterSource::InitSource()
{
}

std::vector<uint64_t> GDataFilterSource::GetInputAndOutputIDs() const
{
    std::vector<uint64_t> vIDs = GetInputIDs();
    const std::vector<uint64_t> vOutputs = GetOutputIDs();
    vIDs.insert(vIDs.end(), vOutputs.begin(), vOutputs.end());
    return vIDs;
}

bool GDataFilterSource::TestForCircularRef(std::vector<uint64_t> vChain) const
{
    const std::vector<uint64_t> vInputs = GetInputIDs();
    for (uint64_t nID : vInputs)
        if (std::find(vChain.begin(), vChain.end(), nID) != vChain.end())
            return false;
    vChain.push_back(GetID());
    for (uint64_t nID : vInputs)
    {
        const GColumn* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID));
        if (pColumn == nullptr)
            continue;
        if (const auto* pFeeder = dynamic_cast<const GDataFilterSource*>(pColumn->GetDataSourcePtr()))
            if (!pFeeder->TestForCircularRef(vChain))
                return false;
    }
    return true;
}

void GDataFilterSource::GetDependentIDs(std::vector<uint64_t>* pIDs, bool bOneLevelMore) const
{
    if (pIDs == nullptr)
        return;
    for (uint64_t nID : GetInputIDs())
    {
        const GColumn* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID));
        if (pColumn == nullptr)
            continue;
        if (std::find(pIDs->begin(), pIDs->end(), nID) == pIDs->end())
            pIDs->push_back(nID);
        if (!bOneLevelMore)
            continue;
        if (const auto* pFeeder = dynamic_cast<const GDataFilterSource*>(pColumn->GetDataSourcePtr()))
            pFeeder->GetDependentIDs(pIDs, false);
    }
}
