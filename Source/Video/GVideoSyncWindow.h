#pragma once

#include "Base/GTimeUtils.h"
#include "Dialogs/GUtilityWindow.h"

class GControlHost;

// The movie and data synchronisation window (object 10), made with the main window object and kept for
// the program's life. The user names a time on the graph and the matching time in the movie, and reads by
// how much the movie is ahead of or behind the data; OK takes them only while both are numbers. Following
// the graphs and handing the synchronisation over come with the movie controllers.
class GVideoSyncWindow : public GUtilityWindow
{
public:
    explicit GVideoSyncWindow(GStdObject* pParent);
    ~GVideoSyncWindow() override;

    // Platform half (Source/Platform/GVideoSyncWindowLinux.cpp): the document window's synchronisation
    // controller becomes the window's; its controls by outlet name, null without a window.
    bool OSInitialize() override;
    GControlHost* OSControlHost() const;

    // -- The controls' actions, called by the platform window.
    // True, and the window hidden, when both typed times are finite numbers; else it stays open.
    bool OnOK();
    void OnClose();
    void OnDataSet() {}
    // The typed time becomes the graph or movie time (0 for what is no number); the OK button is enabled
    // only while both typed times are finite numbers; the offset text follows.
    void OnGraphTime();
    void OnMovieTime();
    // --

    // The offset text: whether the movie is ahead of the data (or level with it) or behind it, and by how
    // many seconds.
    static cppstring SyncInfoText(double fGraphTime, ETimeUnit eGraphUnit, double fMovieTime,
                                  ETimeUnit eMovieUnit);
    // Writes the offset text of the present times into the info label.
    void SetSyncInfo();

    // The times typed, in their units.
    double m_fGraphTime = 0.0;
    ETimeUnit m_eGraphTimeUnit = kTimeUnitSeconds;
    double m_fMovieTime = 0.0;
    ETimeUnit m_eMovieTimeUnit = kTimeUnitSeconds;

private:
    // Both typed times, false unless both are finite numbers.
    bool ReadTimes(double* pGraphTime, double* pMovieTime) const;
    void UpdateOKButton();

    class MCVideoSyncWindowController* m_pController = nullptr;
};
