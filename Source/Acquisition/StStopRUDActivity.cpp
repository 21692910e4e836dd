#include "Acquisition/StStopRUDActivity.h"

#include "Acquisition/ZIDIBrain.h"
#include "Objects/GApplicationServices.h"

namespace
{
ZIDIBrain* AcquisitionManager()
{
    return GApplicationServices::Get().GetApplicationObject() != nullptr ? DevUZABrain(false) : nullptr;
}
} // namespace

StStopRUDActivity::StStopRUDActivity() : m_bStoppedLiveReadouts(false)
{
    ZIDIBrain* pManager = AcquisitionManager();
    if (pManager == nullptr || !pManager->IsGettingLiveReadouts())
        return;
    m_bStoppedLiveReadouts = true;
    pManager->StopLiveReadouts();
}

StStopRUDActivity::~StStopRUDActivity()
{
    // Restart only what this guard stopped, and only while nothing has changed the user's intent: no
    // collection started, no one restarted the readouts, the user still wants them.
    ZIDIBrain* pManager = AcquisitionManager();
    if (pManager == nullptr || !m_bStoppedLiveReadouts || pManager->m_bCollecting ||
        pManager->IsGettingLiveReadouts() || !pManager->m_bUserLiveReadouts)
        return;
    pManager->StartLiveReadouts();
}
