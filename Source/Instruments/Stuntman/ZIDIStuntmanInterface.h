#pragma once

#include "Collection/ZIDIInterface.h"
#include "Dialogs/Framework/GControlID.h"

#include <memory>

class GControlHost;
class ZIDIStuntmanSource;

// The sensor-setup window of the wireless dynamics sensor: the unit's name, firmware and battery, a check
// box and a configure button per built-in sensor, and the unit's memory and identify buttons. A window
// the shell does not build keeps its controls in memory.
class ZIDIStuntmanInterface : public ZIDIInterface
{
public:
    ZIDIStuntmanInterface(GStdObject* pParent, uint64_t nSourceID);
    ~ZIDIStuntmanInterface() override;

    // Platform half: the family's window controller, else the window with the layout
    // "StuntmanInterfaceWindow" while the shell shows windows, and the controls in memory; true.
    bool OSInitialize() override;
    // Platform half: a window controller made by the caller takes the place of the controls in memory.
    void OSAttachController(std::shared_ptr<GControlHost> pController);
    // Platform half: every show brings the title and the controller's sensor controls up to date.
    void OSShow() override;
    // Platform half: the controller's sensor pop-ups; without one, the controls in memory.
    void OSUpdateSensorDisplays() override;
    // 321 and 322 refill the controls; every other message goes to the base.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void OSUpdateControls() override {}
    void OnHelp() override;

    void UpdateSensorControls();
    void OnForce();
    void OnAccX();
    void OnAccY();
    void OnAccZ();
    void OnAltimeter();
    void OnExamineMemory();
    // The window's controls, or those kept in memory without a window.
    GControlHost* ControlHost();

private:
    ZIDIStuntmanSource* Source() const;
    void OnSensor(uint64_t nChannel, GControlID nCheckBox, GControlID nConfigure);

    std::shared_ptr<GControlHost> m_pController;
};
