#pragma once

#include "ShellDialogs/MCInterfaceWindowBase.h"

class ZIDISpectrometerInterface;

// The spectrometer's window: its channel view (channel 1, no drops, the spectrometer's picture), the
// sample time, averaging, smoothing, wavelength range and LED fields, the mode buttons and the buttons
// of its logic. Typing in a field applies each keystroke; leaving the field puts the settings back in
// every field. It keeps no saved frame.
class MCSpectrometerInterfaceWindowController : public MCInterfaceWindowBase
{
public:
    static constexpr const char* kNibName = "SpectrometerInterfaceWindow";
    static constexpr int32_t kHelpPage = 96;

    MCSpectrometerInterfaceWindowController(ZIDIInterface* pInterface, const std::string& sNibName);

    ZIDISpectrometerInterface* interfaceWindow() const;
    void updateControls() override;
    void updateSensorViews() override;
    // A field's keystroke (bFinished false) or the end of its editing.
    void onEditField(const std::string& sOutlet, bool bFinished);
    void onSpecModeBtn(int32_t nIndex);

private:
    // The logic's own setting of the mode buttons reacts as no click.
    bool m_bSettingControls = false;
};
