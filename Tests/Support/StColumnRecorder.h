#pragma once

#include "Data/GColumn.h"
#include "Data/SChannelReadout.h"
#include "Objects/GStdObject.h"

#include <vector>

// Hears what a column broadcasts: cell changes, range notices and live values.
class StColumnRecorder : public GStdObject
{
public:
    // Of a type that gets an ID of its own.
    explicit StColumnRecorder(GStdObject* pColumn) : GStdObject(kStdObjectTypeDataColumn, nullptr)
    {
        pColumn->RegisterListener(GetID());
    }
    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        if (eMessage == GMsg::kColumnCellsChanged)
            ++m_nCellsChanged;
        else if (eMessage == GMsg::kColumnRangeChanged)
            m_vNotices.push_back(*static_cast<const SColumnDataChange*>(pData));
        else if (eMessage == GMsg::kLiveValueChanged)
            m_vLive.push_back(*static_cast<const SChannelReadout*>(pData));
        return 0;
    }
    int m_nCellsChanged = 0;
    std::vector<SColumnDataChange> m_vNotices;
    std::vector<SChannelReadout> m_vLive;
};
