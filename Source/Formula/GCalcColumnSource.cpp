#include "Formula/GCalcColumnSource.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GQBXData.h"
#include "Formula/GTreeNode.h"

#include <algorithm>

const cppstring GCalcColumnSource::ksPrependToColumnID = L"!";
const cppstring GCalcColumnSource::ksPrependToFullColumnID = L"@";
const cppstring GCalcColumnSource::ksAppendToColumnID = L".";
const cppstring GCalcColumnSource::ksPrependToConstant = L"z";

GCalcColumnSource::GCalcColumnSource(GStdObject* pParent)
    : GDataFilterSource(kStdObjectTypeSourceCalcColumn, pParent)
{
    ++m_nBroadcastEnabled;
}

GCalcColumnSource::~GCalcColumnSource()
{
    GTreeNode::DeleteTree(m_pTree);
}

void GCalcColumnSource::SetEquation(const cppstring& sEquation)
{
    m_sEquation =
        GTextUtils::StringReplace(sEquation, L", #NAN", QBXResourceStrings::StringValueForKey(L"IDSX_BLANK"));
}

std::vector<uint64_t> GCalcColumnSource::GetInputIDs() const
{
    return m_vInputIDs;
}

std::vector<uint64_t> GCalcColumnSource::GetOutputIDs() const
{
    return {m_nOutputColumnID};
}

void GCalcColumnSource::FilterData(GColumn*)
{
}

void GCalcColumnSource::DependentObjectDeleted(uint64_t)
{
}

uint64_t GCalcColumnSource::GetNumDependentPoints() const
{
    uint64_t nPoints = 1;
    if (m_pTree != nullptr)
        GTreeNode::GetNumTreeDependentPoints(m_pTree, &nPoints);
    if (nPoints == 0)
        return 0;
    std::vector<uint64_t> vInputs;
    GetDependentIDs(&vInputs, false);
    for (uint64_t nID : vInputs)
    {
        const auto* pInput = dynamic_cast<const GQBXData*>(GetStdObjectPtr(nID));
        const auto* pSource =
            pInput != nullptr ? dynamic_cast<const GCalcColumnSource*>(pInput->GetDataSourcePtr()) : nullptr;
        if (pSource == nullptr)
            continue;
        const uint64_t nInputPoints = pSource->GetNumDependentPoints();
        if (nInputPoints == 0)
            return 0;
        nPoints = std::max(nPoints, nInputPoints);
    }
    return nPoints;
}

uint64_t GCalcColumnSource::IsCircular(uint64_t nColumnID, const std::vector<uint64_t>& vIDs)
{
    const std::vector<uint64_t> vChain = {nColumnID};
    for (uint64_t nID : vIDs)
    {
        if (nID == nColumnID)
            return nID;
        const GColumn* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID));
        if (pColumn == nullptr)
            continue;
        if (const auto* pFeeder = dynamic_cast<const GDataFilterSource*>(pColumn->GetDataSourcePtr()))
            if (!pFeeder->TestForCircularRef(vChain))
                return nID;
    }
    return 0;
}

void GCalcColumnSource::GetRelativeDependentIDs(std::vector<uint64_t>* pIDs) const
{
    if (pIDs == nullptr)
        return;
    for (uint64_t nID : m_vInputIDs)
    {
        // A column met before has had its own inputs added, which also ends a circular chain.
        if (std::find(pIDs->begin(), pIDs->end(), nID) != pIDs->end())
            continue;
        pIDs->push_back(nID);
        const auto* pInput = dynamic_cast<const GQBXData*>(GetStdObjectPtr(nID));
        if (const auto* pSource = pInput != nullptr
                                      ? dynamic_cast<const GCalcColumnSource*>(pInput->GetDataSourcePtr())
                                      : nullptr)
            pSource->GetRelativeDependentIDs(pIDs);
    }
}
