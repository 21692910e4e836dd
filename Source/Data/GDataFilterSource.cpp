/*
 * Turns change messages into recomputation of a source's output columns and walks the graph of
 * columns and sources behind it. Message sorts the notices: several lead to FilterData for all
 * outputs, a range notice goes to FilterRangeOfData, and unknown ones go on to the base class. The
 * walks step from an input column to the source that feeds it, and from there to that source's own
 * inputs.
 */
#include "Data/GDataFilterSource.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Data/GColumn.h"

#include <algorithm>

GDataFilterSource::GDataFilterSource(EStdObjectType eType, GStdObject* pParent) : GDataSource(eType, pParent)
{
}

GDataFilterSource::~GDataFilterSource() = default;

int64_t GDataFilterSource::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kAllDataChanged:
    case GMsg::kLatestRunStored:
    case GMsg::kColumnCellsChanged:
    case GMsg::kFileSettingsChanged:
    case GMsg::kGenerateData:
    case GMsg::kRecomputeAfterReading:
        FilterData(nullptr);
        return 0;
    case GMsg::kColumnRangeChanged:
        if (pData != nullptr)
            FilterRangeOfData(*static_cast<const SColumnDataChange*>(pData));
        return 0;
    case GMsg::kGetInputIDs:
        // A missing list is answered with -1, while the range and destroyed notices accept null
        // and do nothing.
        if (pData == nullptr)
            return -1;
        *static_cast<std::vector<uint64_t>*>(pData) = GetInputIDs();
        return 0;
    case GMsg::kGetOutputIDs:
        if (pData == nullptr)
            return -1;
        *static_cast<std::vector<uint64_t>*>(pData) = GetOutputIDs();
        return 0;
    case GMsg::kObjectDestroyed:
        if (pData != nullptr)
            DependentObjectDeleted(*static_cast<const uint64_t*>(pData));
        return 0;
    default:
        return GDataSource::Message(eMessage, pData);
    }
}

void GDataFilterSource::DebugTrace()
{
    GStdObject::DebugTrace();
    const cppstring sText = L"    InputIDs: " + GUtils::ConvertIDVectorToString(GetInputIDs(), true, false) +
                            kOSNewlineChar + L"    OutputIDs: " +
                            GUtils::ConvertIDVectorToString(GetOutputIDs(), true, false) + kOSNewlineChar;
    GUtils::Trace(sText, nullptr, nullptr, 0);
}

bool GDataFilterSource::TestForCircularRef(std::vector<uint64_t> vVisited) const
{
    // One set serves the whole walk, while vVisited is passed by value and so holds just the
    // sources on the current path.
    std::set<uint64_t> entered;
    return TestForCircularRef(std::move(vVisited), &entered);
}

bool GDataFilterSource::TestForCircularRef(std::vector<uint64_t> vVisited, std::set<uint64_t>* pEntered) const
{
    // The list holds only the column under test and sources, and inputs are columns, so what a source's
    // walk answers does not depend on the way it was reached: entering it once is enough.
    pEntered->insert(GetID());
    const std::vector<uint64_t> vInputs = GetInputIDs();
    for (uint64_t nID : vInputs)
    {
        // The caller passes {7} for column 7. If this source reads 5 and the source feeding 5
        // reads 7, the nested call finds 7 here and its false travels up to the caller.
        if (std::find(vVisited.begin(), vVisited.end(), nID) != vVisited.end())
            return false;
    }
    vVisited.push_back(GetID());
    for (uint64_t nID : vInputs)
    {
        const auto* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID));
        const auto* pFeeder = pColumn != nullptr
                                  ? dynamic_cast<const GDataFilterSource*>(pColumn->GetDataSourcePtr())
                                  : nullptr;
        // A column that no filter source feeds ends its branch.
        if (pFeeder == nullptr || pEntered->count(pFeeder->GetID()) != 0)
            continue;
        if (!pFeeder->TestForCircularRef(vVisited, pEntered))
            return false;
    }
    return true;
}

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

void GDataFilterSource::GetDependentIDs(std::vector<uint64_t>* pIDs, bool bOneLevelMore) const
{
    if (pIDs == nullptr)
        return;
    for (uint64_t nID : GetInputIDs())
    {
        const GColumn* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID));
        if (pColumn == nullptr)
            continue;
        // A repeat is not appended, but its feeder is still looked at below, so a list handed in
        // with entries loses no upstream column.
        if (std::find(pIDs->begin(), pIDs->end(), nID) == pIDs->end())
            pIDs->push_back(nID);
        if (!bOneLevelMore)
            continue;
        // Passing false keeps the nested call from going further up, so even a circular chain ends
        // here.
        if (const auto* pFeeder = dynamic_cast<const GDataFilterSource*>(pColumn->GetDataSourcePtr()))
            pFeeder->GetDependentIDs(pIDs, false);
    }
}
