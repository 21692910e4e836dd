#pragma once

#include <cstdint>
#include <map>

class MCWindowController;
typedef struct _GtkWidget GtkWidget;

// Shows the window controller's live-readout buttons in the layout's bar (a GtkFixed): one GtkButton per
// button at its x, its icon left of its title in the readout font, and the no-device text while there is
// none. A click toggles the source's sensor-setup window.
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
    GtkWidget* m_pBar;
    GtkWidget* m_pNoDeviceText;
    MCWindowController* m_pController;
    std::map<int32_t, GtkWidget*> m_Buttons;
};
