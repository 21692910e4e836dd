#pragma once

#include "Collection/ZIDISource.h"

// The older interface's source. So far what the collection settings ask of it: its enhanced-timing flag.
class ZIDIBenchlinkSource : public ZIDISource
{
public:
    explicit ZIDIBenchlinkSource(GStdObject* pParent);

    double GetFastestPossibleDeltaT(double fDeltaT, bool bForce, bool bOversample) override;
    uint64_t GetStartCollectionSynchDelayMs() override;
    double GetActualDeltaTUsed(const GCollectionRecord& record) override;

    bool m_bEnhancedTiming = false;
};
