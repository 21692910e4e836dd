#include "Base/StStopRUDActivity.h"

#include "App/GApplicationBrain.h"

namespace
{
ZIDIBrain* AcquisitionManager()
{
    return GetAppBrain() != nullptr ? DevUZABrain(false) : nullptr;
}
} // namespace

StStopRUDActivity::StStopRUDActivity() : m_bStoppedLiveReadouts(false)
{
    // Without an acquisition manager no readouts run, so there is nothing to pause.
    if (AcquisitionManager() == nullptr)
        return;
}

StStopRUDActivity::~StStopRUDActivity()
{
    if (AcquisitionManager() == nullptr || !m_bStoppedLiveReadouts)
        return;
}
