#include "Acquisition/ZIDIBrain.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"

void ZIDIBrain::HandleSleepDemand()
{
    m_bCollectionInterruptedBySleep = m_bCollecting;
    m_bLiveReadoutsBeforeSleep = IsGettingLiveReadouts();
    StopLiveReadouts();
    if (m_bCollecting)
        StopCollection();
    StopDropCounterCalibration();
}

void ZIDIBrain::HandleWakeup()
{
    if (m_bCollectionInterruptedBySleep)
        GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_SLEEP_COLLECTION_WAS_INTERRUPTED"));
    m_bCollectionInterruptedBySleep = false;
    if (m_bLiveReadoutsBeforeSleep)
        StartLiveReadouts();
    m_bLiveReadoutsBeforeSleep = false;
}
