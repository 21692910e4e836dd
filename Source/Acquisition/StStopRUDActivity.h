#pragma once

// Pauses live sensor readouts while a block of code talks to a device, and restarts them on leaving
// when this guard stopped them and nothing has changed the user's intent meanwhile. Main thread only.
class StStopRUDActivity
{
public:
    StStopRUDActivity();
    virtual ~StStopRUDActivity();

    StStopRUDActivity(const StStopRUDActivity&) = delete;
    StStopRUDActivity& operator=(const StStopRUDActivity&) = delete;

    // True when this guard stopped live readouts that were running.
    bool IsStoppedLiveReadouts() const { return m_bStoppedLiveReadouts; }

private:
    bool m_bStoppedLiveReadouts;
};
