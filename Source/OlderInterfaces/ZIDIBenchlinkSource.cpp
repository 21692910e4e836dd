#include "OlderInterfaces/ZIDIBenchlinkSource.h"

#include "Collection/GCollectionRecord.h"

ZIDIBenchlinkSource::ZIDIBenchlinkSource(GStdObject* pParent)
    : ZIDISource(kStdObjectTypeSourceRUDBenchlink, pParent)
{
}

// Until the family's sampling limits exist, the interface takes what it is asked for.
double ZIDIBenchlinkSource::GetFastestPossibleDeltaT(double fDeltaT, bool, bool)
{
    return fDeltaT;
}

uint64_t ZIDIBenchlinkSource::GetStartCollectionSynchDelayMs()
{
    return 0;
}

double ZIDIBenchlinkSource::GetActualDeltaTUsed(const GCollectionRecord& record)
{
    return record.m_fDeltaT;
}
