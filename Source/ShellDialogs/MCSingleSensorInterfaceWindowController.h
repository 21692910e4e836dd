#pragma once

#include "ShellDialogs/MCInterfaceWindowBase.h"

// The windows of the USB temperature probe, the USB motion detector and the balance: one channel view
// (channel 1) that takes no drops, each with its saved frame and help page; the motion detector's and the
// balance's pop-ups follow the collection.
class MCSingleSensorInterfaceWindowController : public MCInterfaceWindowBase
{
public:
    struct SFamily
    {
        const char* m_pClassName;
        const char* m_pNibName;
        const char* m_pSensorView;
        const char* m_pSavedFrameName;
        int32_t m_nHelpPage;
        bool m_bPopupFollowsCollection;
    };
    static const SFamily kUSBDirectTemp;
    static const SFamily kMonocle;
    static const SFamily kOhausScoutPro;
    // The family of the controller class, or null.
    static const SFamily* FamilyForClass(const std::string& sClassName);

    MCSingleSensorInterfaceWindowController(ZIDIInterface* pInterface, const SFamily& family);

    void updateControls() override;
    MCInterfaceSensorView* sensorView() const { return sensorViewForChannel(1); }

private:
    const SFamily& m_Family;
};
