#pragma once

#include "Base/GTimeUtils.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GUtilityWindow.h"
#include "Video/SVideoSync.h"

class GControlHost;
class GUIQuickTimeMovie;

// The window's controls, by the outlets the platform window has.
inline const GControlID IDC_VIDEO_SYNC_REPLAYDATASET = ControlIDForOutlet("mVideoSyncReplayDataSetPopup");
inline const GControlID IDC_VIDEO_SYNC_CHECK = ControlIDForOutlet("mVideoSyncAnalysisDatasetCheck");
inline const GControlID IDC_VIDEO_SYNC_GRAPH_TIME = ControlIDForOutlet("mVideoSyncGraphTimeTextEdit");
inline const GControlID IDC_VIDEO_SYNC_GRAPH_UNITS = ControlIDForOutlet("mVideoSyncGraphUnitsStatic");
inline const GControlID IDC_VIDEO_SYNC_MOVIE_TIME = ControlIDForOutlet("mVideoSyncMovieTimeTextEdit");
inline const GControlID IDC_VIDEO_SYNC_MOVIE_UNITS = ControlIDForOutlet("mVideoSyncMovieUnitsStatic");
inline const GControlID IDC_VIDEO_SYNC_INFO = ControlIDForOutlet("mVideoSyncInfoStatic");
inline const GControlID IDC_VIDEO_SYNC_USE_IN_CAPTURE = ControlIDForOutlet("mVideoSyncUseInCaptureCheck");

// The movie and data synchronisation window (object 10), made with the main window object and kept for
// the program's life. A movie fills it with its record; the user picks a data set, clicks one of its
// graphs (or types a graph time) and moves the movie (or types a movie time), reads by how much the movie
// is ahead of or behind the data, and OK hands the record back to the movie, which keeps the offset.
class GVideoSyncWindow : public GUtilityWindow
{
public:
    explicit GVideoSyncWindow(GStdObject* pParent);
    ~GVideoSyncWindow() override;

    // Platform half (Source/Platform/Media/GVideoSyncWindowLinux.cpp): the document window's synchronisation
    // controller becomes the window's; its controls by outlet name, null without a window.
    bool OSInitialize() override;
    GControlHost* OSControlHost() const;

    // Takes the movie's record and fills the controls from it; the graphs of the chosen data set on the
    // current page then report their clicks here.
    void Initialize(const SVideoSync* pSync);

    // -- The controls' actions, called by the platform window.
    // With both typed times finite numbers: the movie takes the record, the graphs are let go and the
    // window hides; true. Otherwise nothing is applied and the window stays open.
    bool OnOK();
    // The graphs are let go and the window hides; nothing is applied.
    void OnClose();
    void OnDataSet();
    // The typed time becomes the graph or movie time (0 for what is no number); the OK button is enabled
    // only while both typed times are finite numbers; the offset text follows.
    void OnGraphTime();
    void OnMovieTime();
    // --

    // A click on a registered graph: its marker goes to the point, whose data x becomes the graph time.
    void HandleGraphMouseEvent(const SXMouseState& state, GUIGraph2D* pGraph) override;
    // The movie's current time becomes the movie time; for every change, shown or not.
    void HandleMovieTimeChange(GUIQuickTimeMovie* pMovie);

    // The offset text: whether the movie is ahead of the data (or level with it) or behind it, and by how
    // many seconds.
    static cppstring SyncInfoText(double fGraphTime, ETimeUnit eGraphUnit, double fMovieTime,
                                  ETimeUnit eMovieUnit);
    // A time as the fields show it; what the fields hold is read back from this text.
    static cppstring TimeText(double fTime);
    // Writes the offset text of the present times into the info label.
    void SetSyncInfo();
    // The time fields, their labels and both check boxes are enabled only while a data set is chosen.
    void EnableControls();
    // The graphs of the current page whose base column is the chosen data set's time column report their
    // clicks here; all others are let go first.
    void RegisterGraphs();
    void UnRegisterGraphs();

    // The none entry: the text of no data set, with a full stop added while a data set has that name.
    static cppstring NoneEntry(const std::vector<cppstring>& vDataSetNames);

    SVideoSync m_Sync;

private:
    // The pop-up's chosen data set: empty for the none entry or no selection.
    cppstring ChosenDataSetName() const;
    int32_t SelectedIndex() const;
    double FieldTime(GControlID nID) const;
    void OnTimeEdited(GControlID nID, double* pTime);
    // The movie of the record while it is still on the current page; a movie deleted or left behind since
    // the window was filled is not written to.
    GUIQuickTimeMovie* LiveMovie() const;
    void SetTimeField(GControlID nID, double fTime);

    uint64_t m_nMovieID = 0;
    // The document window's synchronisation controller, bound to this object.
    GControlHost* m_pController = nullptr;
};
