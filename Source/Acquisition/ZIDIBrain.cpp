#include "Acquisition/ZIDIBrain.h"

#include "Base/QBXResourceStrings.h"

ZIDIBrain::ZIDIBrain(GStdObject* pParent) : GStdObject(kStdObjectTypeMBLBrain, pParent)
{
    ++m_nBroadcastEnabled;
}

ZIDIBrain::~ZIDIBrain() = default;

bool ZIDIBrain::IsGettingLiveReadouts() const
{
    return m_bLiveReadoutsRunning && !m_bCollecting;
}

void ZIDIBrain::StartLiveReadouts()
{
    static const bool bEnabled = QBXResourceStrings::StringValueForKey(L"IDSX_ENABLE_LIVEREADOUTS") == L"ON";
    if (m_bCollecting || !m_bUserLiveReadouts || !bEnabled)
        return;
    m_bLiveReadoutsRunning = true;
}

void ZIDIBrain::StopLiveReadouts()
{
    m_bLiveReadoutsRunning = false;
}
