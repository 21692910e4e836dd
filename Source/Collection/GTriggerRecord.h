#pragma once

#include "Base/QBXTypes.h"
#include "FileFormat/ETagType.h"

#include <cstdint>
#include <ostream>

class GFileIO;

// When a trigger fires: 0 rising (the previous value below the level, the current at or above it),
// 1 falling (the previous above, the current at or below it). Any other value never fires.
enum EMBLTriggerType : int32_t
{
    kTriggerTypeRising = 0,
    kTriggerTypeFalling = 1,
};

// The trigger part of the collection settings. The source and channel are not stored: the acquisition
// manager fills them from the sensor whose trigger flag is set.
class GTriggerRecord
{
public:
    virtual ~GTriggerRecord() = default;

    // Tags 99 to 103, without an element of their own.
    void WriteToVODEStream(std::wostream* pOut) const;
    // True when the tag was consumed. An old channel number or a channel index sets the trigger flag of
    // the sensor on that channel of the manager's first source.
    bool ProcessTag(GFileIO* pReader, ETagType eTag);

    EMBLTriggerType m_eTriggerType = kTriggerTypeRising;
    double m_fTriggerValue = 0.0;
    bool m_bUseConstant = false;
    cppstring m_sConstantName;
    uint64_t m_nPreTriggerPoints = 0;
    uint64_t m_nSourceID = 0;
    int64_t m_nChannelIndex = -1;
};
