#pragma once

#include "Collection/ZIDIInterface.h"
#include "Dialogs/GControlID.h"

class ZIDIStuntmanSource;

// The sensor-setup window of the wireless dynamics sensor: the unit's name, firmware and battery, a check
// box and a configure button per built-in sensor, and the unit's memory and identify buttons. Without a
// window of its own its controls are kept in memory.
class ZIDIStuntmanInterface : public ZIDIInterface
{
public:
    ZIDIStuntmanInterface(GStdObject* pParent, uint64_t nSourceID);

    bool OSInitialize() override;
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

private:
    ZIDIStuntmanSource* Source() const;
    void OnSensor(uint64_t nChannel, GControlID nCheckBox, GControlID nConfigure);
};
