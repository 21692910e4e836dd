#pragma once

#include "Dialogs/GUtilityWindow.h"

#include <string>
#include <utility>
#include <vector>

// The logic base of a source's sensor-setup window; each device family derives its own window from it and
// binds it to a platform half in OSInitialize.
class ZIDIInterface : public GUtilityWindow
{
public:
    ZIDIInterface(GStdObject* pParent, unsigned long nSourceID);
    ~ZIDIInterface() override;

    // 289 live readouts, 321 and 322 the collection's start and end, 350 show or hide, 351 sensor displays.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    virtual void OSBuildSensorCatalogs() {}
    virtual void OSUpdateSensorDisplays() {}
    virtual void OSUpdateLiveReadouts() {}
    virtual void OnIdentify() {}
    virtual void OnHelp() {}

    unsigned long GetSourceID() const { return m_nSourceID; }
    // A source renumbered while a document is read keeps its window.
    void SetSourceID(unsigned long nSourceID) { m_nSourceID = nSourceID; }

    // A window-less platform half keeps the calls it was asked to make, in order, for whoever drives it.
    void RecordPlatformCall(std::string sCall) { m_vPlatformCalls.push_back(std::move(sCall)); }
    std::vector<std::string> TakePlatformCalls() { return std::exchange(m_vPlatformCalls, {}); }

private:
    unsigned long m_nSourceID;
    std::vector<std::string> m_vPlatformCalls;
};
