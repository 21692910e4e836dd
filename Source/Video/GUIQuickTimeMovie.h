#pragma once

#include "Base/GStateMachine.h"
#include "Video/GUIMoviePlayer.h"
#include "Video/GUIQuickTime.h"
#include "Video/GVideoStates.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

class GFileRef;
class GPlatformMovie;

// The movie page object: one movie file on a page, loaded and torn down under its state machine, stepped
// frame by frame through its player, kept in time by the shared idle timer while its player is valid, and
// drawn as the movie's current frame.
class GUIQuickTimeMovie : public GUIQuickTime
{
public:
    explicit GUIQuickTimeMovie(GStdObject* pParent);
    ~GUIQuickTimeMovie() override;

    // The seven states, each named "UnNamed", and the eleven changes; the state is then 0.
    void DefineQTMovieStates();

    // Opens the file of the stored path: state 2 and the frame table on success, state 3 otherwise. The
    // error is 0 or the platform's code (1: the file does not open as a movie).
    bool LoadQTObject(long* pError, bool bEstablishBounds);
    // Whether the file exists and opens as a movie.
    static bool ValidateMovieFile(const cppstring& sPath);
    void OSSetupMoviePlayerAndControls() { OSCreateMoviePlayer(); }
    // Back to no movie: 5 to 4, controls freed from 4 or 3, then unloaded from 2.
    void ResetQTMovie();
    void UnLoad();
    void CleanupMoviePlayer() { m_pMoviePlayer.reset(); }
    bool IsMoviePlayerValid() const;

    double GetMovieTimeInTimeValue();
    void SetMovieTimeInTimeValue(double fValue) { m_fMovieTimeInTimeValue = fValue; }
    // A reported time to check at the next read; any finite value is pending.
    void MonitorDiscrepanciesInTimeValues(double fValue) { m_fTimeDiscrepancy = fValue; }
    // Moves the movie bar's slider to the time; there is no bar yet, so it is counted.
    void SyncMovieSliderToMovie() { ++m_nSliderSyncs; }
    // With the movie's frame count and its own frame rate, once loaded.
    SGUIQTMovieDlgOptions GetSGUIQTMovieDlgOptions() const override;
    bool HasMoviePlayer() const override { return IsMoviePlayerValid(); }
    void NextFrame() override;
    uint32_t GetTotalFrameCount() const override { return m_nTotalFrameCount; }
    double GetActualMovieFPS() const { return m_fActualMovieFPS; }

    // -- Platform half.
    // The open panel for movie files, from the document's folder; false, the reference unchanged, on
    // cancel.
    static bool OSUserSelectMovieFile(GFileRef* pFile);
    static bool OSCanOpenMovieFromFile(const cppstring& sPath);
    // 0 with the movie kept, 1 when no movie could be made.
    long OSLoadMovie(const cppstring& sPath);
    void OSSetMoviePreferredRate(double fRate);
    void OSFreeMovieControls();
    void OSFreeData();
    void OSCreateMoviePlayer();
    void OSBuildFrameTimeArray();
    static void OSGetMovieDimensions(const GPlatformMovie* pMovie, int32_t* pWidth, int32_t* pHeight,
                                     int32_t* pUnused);
    // A movie's time scale and duration in its time values; 0 without a movie.
    static int32_t OSGetMovieTimeScale(const GPlatformMovie* pMovie);
    static int64_t OSGetMovieDurationInTimeValueFromMovieCall(const GPlatformMovie* pMovie);
    // One idle tick: the movie's time into the object, the slider and the drawing when it moved.
    void OSIdleTimer();
    void XDrawSelf(GXDrawingContext* pContext) override;

    // -- The movie view: the object draws the current frame into the frame, in object coordinates, kept
    // at the movie's aspect ratio when asked.
    void CreateViewForMovie(const GRealRect& frame, bool bConstrainAspectRatio);
    void DestroyMovieView();
    void SyncTransparentViewToQTMovie();
    bool m_bHasMovieView = false;
    GRealRect m_MovieViewFrame;
    bool m_bMovieViewKeepsAspect = true;

    std::shared_ptr<GPlatformMovie> m_pQTMovie;
    std::unique_ptr<GUIMoviePlayer> m_pMoviePlayer;
    GStateMachine<EQTMovieState> m_MovieStateMachine;
    std::vector<int32_t> m_FrameTimes;
    uint32_t m_nTotalFrameCount = 0;
    bool m_bCorrectForAspectRatio = false;
    bool m_bChanged = false;
    bool m_bFileFound = false;
    int32_t m_nNaturalPixelWidth = 0;
    int32_t m_nNaturalPixelHeight = 0;
    int32_t m_nMovieTimeScale = 0;
    double m_fActualDurationSeconds = 0.0;
    double m_fActualMovieFPS = std::nan("");
    double m_fMovieTimeInTimeValue = 0.0;
    double m_fTimeDiscrepancy = std::nan("");
    int m_nSliderSyncs = 0;
};
