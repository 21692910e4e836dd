#pragma once

#include "Base/GStateMachine.h"
#include "Video/GUIMoviePlayer.h"
#include "Video/GUIQuickTime.h"
#include "Video/GVideoStates.h"
#include "Video/SVideoSync.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class GFileRef;
class GPlatformMovie;
struct SExamineInfo;

// The movie page object: one movie file on a page, loaded and torn down under its state machine, stepped
// frame by frame through its player, kept in time by the shared idle timer while its player is valid, and
// drawn as the movie's current frame inside its bars, whose slider shows the current time.
class GUIQuickTimeMovie : public GUIQuickTime
{
public:
    explicit GUIQuickTimeMovie(GStdObject* pParent);
    ~GUIQuickTimeMovie() override;

    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    // The analysis's data goes with a copy of the movie, which takes its points wherever it is pasted, but
    // stays when the movie is deleted or cut.
    bool GetNonPageRefIDs(void* pRequest) override;

    // The seven states, each named "UnNamed", and the eleven changes; the state is then 0.
    void DefineQTMovieStates();

    // Opens the file of the stored path: state 2 and the frame table on success, state 3 otherwise. The
    // error is 0 or the platform's code (1: the file does not open as a movie).
    bool LoadQTObject(long* pError, bool bEstablishBounds);
    // Whether the file exists and opens as a movie.
    static bool ValidateMovieFile(const cppstring& sPath);
    void OSSetupMoviePlayerAndControls() { OSCreateMoviePlayer(); }
    // A new movie shows its top bar and its movie bar.
    virtual void SetInitialControlByType();
    // The object at the movie's own size with the bars around it, 4:3 for DV video; without a picture, not
    // resizable and 3 units wide.
    void RestoreMovieSizeToDefault();
    // Back to no movie: 5 to 4, controls freed from 4 or 3, then unloaded from 2; the fields as new.
    void ResetQTMovie();
    void UnLoad();
    void CleanupMoviePlayer();
    bool IsMoviePlayerValid() const;

    // -- Playback, each passed to the player only while it is valid.
    // Plays from the current time (false) or from the time the replay's stamp implies (true).
    bool StartMoviePlayback(bool bSynchronize);
    bool StopMoviePlayback();
    bool RewindMovie();
    bool AdvanceMovieToTimeInSeconds(double fSeconds);
    // Where a rewind goes: the negated analysis offset when it lies before the current time, else 0.
    double NextRewindEventSeconds() const;

    // -- Time and frames. Time values are the movie's own; seconds are effective seconds, the time values
    // times the frame-rate ratio over the time scale.
    double GetMovieTimeInTimeValue();
    // Stores the time and tells the synchronisation window.
    void SetMovieTimeInTimeValue(double fValue);
    // A reported time to check at the next read; any finite value is pending.
    void MonitorDiscrepanciesInTimeValues(double fValue) { m_fTimeDiscrepancy = fValue; }
    double GetCurrentTimeInSeconds() const override;
    // Adds rate x seconds, at most up to the end; nothing stops it going below 0.
    void AddToCurrentMovieTimeInSeconds(double fSeconds);
    void SetMovieTimeAsPercent(double fPercent);
    double GetMovieTimeDurationSeconds() const override { return m_fMovieTimeDurationSeconds; }
    uint32_t GetTotalFrameCount() const override { return m_nTotalFrameCount; }
    // The end of the last frame in time values; the platform's duration without a frame table.
    double CalculateMovieDurationInTimeValue() const;
    // The actual rate and raw duration once per load, the 12 % snap of a declared rate, the duration.
    void UpdateMovieTimeDuration();
    // The seconds of the nearest frame start (ties to the later); a time on a frame start unchanged.
    double GetFrameTimeClosestToTime(double fSeconds) const;
    int32_t GetPreviousFrameTimeInTimeValue(int32_t nTime) const
    {
        return OSGetPreviousFrameTimeInTimeValue(nTime);
    }
    int32_t GetNextFrameTimeInTimeValue(int32_t nTime) const { return OSGetNextFrameTimeInTimeValue(nTime); }
    int32_t AdjustTimeValueToFrameBoundary(double fTime) const
    {
        return OSAdjustTimeValueToFrameBoundary(fTime);
    }
    int32_t GetFrameNumberAtTimeValue(int32_t nTime) const { return OSGetFrameNumberAtTimeValue(nTime); }
    int32_t OSGetPreviousFrameTimeInTimeValue(int32_t nTime) const;
    int32_t OSGetNextFrameTimeInTimeValue(int32_t nTime) const;
    int32_t OSAdjustTimeValueToFrameBoundary(double fTime) const;
    int32_t OSGetFrameNumberAtTimeValue(int32_t nTime) const;
    int32_t GetFrameCountAtCurrent() const override;
    double GetFrameDeltaStartTimeSeconds() const override;
    // The current time; with a first-point offset, the shifted time and the plain one in brackets.
    cppstring GetTimeDisplayString() const override;
    // Milliseconds, halves away from zero.
    static double LimitPrecisionForTimestamp(double fValue);
    bool AtEndOfMovie() const;
    // The window of movie seconds whose analysis marks the current frame shows: the current frame's
    // alone, or every earlier one with trails.
    void GetVAMarkWindowSeconds(double* pStart, double* pEnd);
    // The frame the movie shows, the last one once it has played to its end.
    double GetShownFrameTimeSeconds() const override;

    // -- Rates.
    double GetMoviePlaybackRate() const override { return m_fPlaybackRate; }
    void SetMoviePlaybackRate(double fRate) override;
    double GetMovieStartOffset() const override { return m_fMovieStartOffset; }
    void SetMovieStartOffset(double fOffset) override { m_fMovieStartOffset = fOffset; }
    void SetEffectiveMovieFPS(double fFPS);
    // The declared frame rate rides in the movie's element; the rest is the base's.
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    void WriteOwnElements(std::wostream* pOut) override;
    // The current time as the document keeps it.
    double GetMovieTimeInTimeValueForFile() override { return GetMovieTimeInTimeValue(); }
    void SetMovieTimeInTimeValueFromFile(double fValue) override { SetMovieTimeInTimeValue(fValue); }
    double GetEffectiveMovieFPS() const override;
    double GetActualMovieFPS() const { return m_fActualMovieFPS; }
    double GetEffectiveFPSRatio() const override;

    // -- Layout. The bar margins: top = top bar height, bottom = movie bar height, right = analysis bar
    // width.
    GRealRect GetBarMargins() const;
    // The rectangle shrunk to fit the page (95 % at most) and moved onto it, its content box lengthened on
    // its shorter side to the movie's aspect ratio, with the margins around it.
    GRealRect CalculateNewSpectacularlyAwesomeBounds(const GRealRect& r) const;
    // A content box lengthened on its shorter side to the movie's aspect ratio.
    GRealRect ContentAtMovieAspect(const GRealRect& content) const;
    // The content area a document saved, from the one read back from it.
    GRealRect ContentAsSaved(const GRealRect& read) const;
    // The bounds fitted twice, inside the resize handles.
    void ForceRelayout() override;
    double GetResizeHandleWidth() const override;
    bool IsResizable() override { return m_bResizable; }
    // A smaller movie is enlarged to this content size when it is first placed.
    double GetMinPixelWidthLogical() override;
    double GetMinPixelHeightLogical() override;
    static constexpr int32_t kMinMoviePixelWidth = 280;
    static constexpr int32_t kMinMoviePixelHeight = 210;

    // The movie bar's slider at the current time's share of the duration.
    void SyncMovieSliderToMovie();
    // The bars the statuses ask for: the analysis bar once its status is on (hidden again only by the
    // user), the top bar added, removed or remade, the movie bar added.
    void UpdateControllers();
    // Nothing without a movie; else the bars, then the content with the bars around it, the movie's view
    // following the content.
    void ResizeElementAreas(GXDrawingContext* pContext) override;
    bool XGetNeedsOverlayWindowDrawing() override { return true; }
    cppstring GetCantFindFileErrorString() override;
    cppstring GetContextualMenuString() override;
    bool HasMoviePlayer() const override { return IsMoviePlayerValid(); }
    void NextFrame() override;

    // Stops the player; its sender is outside the movie's own messages.
    static constexpr GMsg::EMessage kMsgStopMovie = static_cast<GMsg::EMessage>(495);
    // The width of a movie without a picture, page units.
    static constexpr double kControlMinimumWidth = 3.0;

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
    // One idle tick: the movie's time into the object, the slider and the drawing only when it moved.
    void OSIdleTimer();
    void XDrawSelf(GXDrawingContext* pContext) override;
    // The analysis over the current frame: its marks, axes, scale line and photo distance.
    void XDrawAfterCachedBitmap(GXDrawingContext* pContext) override;

    // -- The movie view: the object draws the current frame into the frame, in object coordinates, kept
    // at the movie's aspect ratio when asked.
    void CreateViewForMovie(const GRealRect& frame, bool bConstrainAspectRatio);
    void DestroyMovieView();
    void SyncTransparentViewToQTMovie();
    // The frame is shown at the movie's shape, centred, unless the view stretches it.
    GRealRect GetImageRectInContent(const GRealRect& content) const override;
    bool m_bHasMovieView = false;
    GRealRect m_MovieViewFrame;
    bool m_bMovieViewKeepsAspect = true;

    static constexpr double kMinFrameTimeDelta = 0.001;
    static constexpr double kDefaultMaxPixelWidth = 800.0;

    std::shared_ptr<GPlatformMovie> m_pQTMovie;
    std::unique_ptr<GUIMoviePlayer> m_pMoviePlayer;
    GStateMachine<EQTMovieState> m_MovieStateMachine;
    std::vector<int32_t> m_FrameTimes;
    uint32_t m_nTotalFrameCount = 0;
    bool m_bChanged = false;
    int32_t m_nMovieTimeScale = 0;
    double m_fMovieTimeDurationSeconds = 0.0;
    double m_fActualDurationSeconds = 0.0;
    double m_fActualMovieFPS = std::nan("");
    double m_fEffectiveMovieFPS = std::nan("");
    double m_fMovieStartOffset = 0.0;
    double m_fMovieTimeInTimeValue = 0.0;
    double m_fTimeDiscrepancy = std::nan("");

    // -- Options and synchronisation with data (GUIQuickTimeMovieSync.cpp)
    static SGUIQTMovieDlgOptions GetDefaultSGUIQTMovieDlgOptions();
    SGUIQTMovieDlgOptions GetSGUIQTMovieDlgOptions() const override;
    // A new file (or a browse) reloads first, keeping the analysis' times at the file's own rate; then the
    // other options, each only when it changed.
    void SetSGUIQTMovieDlgOptions(const SGUIQTMovieDlgOptions& options) override;
    // Writes the flag into the record shared with a playback thread, when one is attached and its lock
    // is had within 10 ms.
    void SetReplayMode(bool bOn);
    // The record the synchronisation window is filled from.
    SVideoSync CreateSVideoSync();
    // The window's result: the chosen data set and the offset between the two times, or no
    // synchronisation when the data set is not found.
    void OnHandleSyncOK(const SVideoSync* pSync);
    // The examined moment of the synchronised data set, at the frame closest to it.
    void ExamineUpdate(const SExamineInfo* pInfo);
    // The replay window's messages (181, 183, 184, 187, 188, 498) and the graphs' examine update (254);
    // false for every other message, which the object's other handling takes.
    bool HandleSyncMessage(GMsg::EMessage eMessage, void* pData);

    // Shared with a playback thread; none is attached on this platform.
    struct SSynchronizedMovieData
    {
        std::timed_mutex m_Mutex;
        bool m_bReplayMode = false;
    };
    std::shared_ptr<SSynchronizedMovieData> m_pSynchronizedMovieData;

    // The analysis' first-point offset while its first point defines time zero, else 0.
    double FirstPointOffset() const;
    // Set once the analysis bar was put up for its status, so that a bar the user hid stays hidden.
    bool m_bVAControlsShown = false;

private:
    void InitGUIQuickTimeMovie();
    // The standard areas and the content and bar areas, all empty.
    void InitializeMovieElementAreas();
    // The current frame in the movie's view; the platform draws it.
    void OSDrawMovieFrame(GXDrawingContext* pContext);
    // The start of the frame shown, in time values.
    double GetShownFrameTimeValue() const;
};
