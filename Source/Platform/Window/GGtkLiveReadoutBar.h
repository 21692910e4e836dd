#pragma once

#include <cstdint>
#include <map>

class MCWindowController;
typedef struct _GtkWidget GtkWidget;

// Shows the window controller's live-readout buttons in the layout's bar (a GtkFixed): one GtkButton per
// button with readouts, at its x and of its width, its icon left of its title, and the no-device text
// while there is none. The title is drawn in the readout font as the button measured it, so that it fits the
// width the controller laid the button out with; the button's accessible name is its title. A click toggles
// the source's sensor-setup window.
class GGtkLiveReadoutBar
{
public:
    GGtkLiveReadoutBar(GtkWidget* pBar, GtkWidget* pNoDeviceText, MCWindowController* pController);
    ~GGtkLiveReadoutBar();
    GGtkLiveReadoutBar(const GGtkLiveReadoutBar&) = delete;
    GGtkLiveReadoutBar& operator=(const GGtkLiveReadoutBar&) = delete;

    // Every button as the controller lays it out now.
    void Update();
    // The GtkButton of the source, or null.
    GtkWidget* Button(int32_t nSourceID) const;

private:
    struct SButton
    {
        GtkWidget* m_pButton = nullptr;
        GtkWidget* m_pIcon = nullptr;
        GtkWidget* m_pTitle = nullptr;
    };
    SButton MakeButton(int32_t nSourceID);

    GtkWidget* m_pBar;
    GtkWidget* m_pNoDeviceText;
    MCWindowController* m_pController;
    std::map<int32_t, SButton> m_Buttons;
};
