#pragma once

#include "Objects/GStdObject.h"

// The data-acquisition manager (object 4), owned by the application object. So far only the state of
// live readouts: there are no device sources yet, so the readouts the sources would take are one flag.
class ZIDIBrain : public GStdObject
{
public:
    explicit ZIDIBrain(GStdObject* pParent);
    ~ZIDIBrain() override;

    // True when a device source that is not collecting is taking live readouts.
    bool IsGettingLiveReadouts() const;
    // Starts the readouts when no collection runs, the user has them switched on and the strings files
    // enable them ("IDSX_ENABLE_LIVEREADOUTS" is "ON"); otherwise does nothing.
    void StartLiveReadouts();
    void StopLiveReadouts();

    // Set when a collection is prepared, cleared when it stops.
    bool m_bCollecting = false;
    // Whether the user has live readouts switched on.
    bool m_bUserLiveReadouts = true;

private:
    bool m_bLiveReadoutsRunning = false;
};
