#pragma once

#include "ShellDialogs/MCSixChannelInterfaceWindowBase.h"

// The handheld's window, every model's: the six channels and catalogues, the built-in temperature sensor
// (channel 7) and microphone (channel 8) with their check boxes and sensor pop-ups, the signal generator
// and power amplifier buttons, the model's picture and the interface library's version.
class MCTrekpadInterfaceWindowController : public MCSixChannelInterfaceWindowBase
{
public:
    static constexpr const char* kNibName = "TrekpadInterfaceWindow";
    static constexpr const char* kSavedFrameName = "TrekpadIW";

    MCTrekpadInterfaceWindowController(ZIDIInterface* pInterface, const std::string& sNibName);
    ~MCTrekpadInterfaceWindowController() override;

    void updateControls() override;
    void updateSensorViews() override;
    void updateSensorControls() override;

    // The built-in sensor's pop-up from the channel's sensor menu, tagged with the channel.
    void rebuildInternalSensorPopup(GtkWidget* pPopup, int32_t nChannel);
    void rebuildTemperaturePopupMenu();
    void rebuildMicPopupMenu();
    // The chosen entry performed for the item's channel, whichever pop-up opened last.
    void handleInbuiltSensorPopup(int32_t nChannel, const cppstring& sTitle);
    // The model's picture shown, empty for the layout's own.
    const std::string& modelPicture() const { return m_sModelPicture; }

private:
    void initHandheldViews();

    std::string m_sModelPicture;
};
