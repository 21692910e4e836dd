/*
 * Loads a movie from a file, keeps its time, frame table and frame rate, and draws it with its
 * bars around it. Messages arrive in Message, which loads through LoadQTObject and then has the
 * player set up; a state machine records how far that got, and playback calls do nothing without a
 * valid player. Time is held in the movie's own time values and becomes seconds through the time
 * scale and the ratio of actual to effective frame rate. Layout goes from UpdateControllers, which
 * may add bars and so change the bounds, to ResizeElementAreas, which shares out the interior;
 * drawing runs both first.
 */
#include "Video/GUIQuickTimeMovie.h"

#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileIO.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMsg.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Pages/GXStPen.h"
#include "Pages/SNonPageRefIDs.h"
#include "Pages/Types/GXColor.h"
#include "Video/GVideoAnalysis.h"
#include "Video/GVideoSyncWindow.h"

#include <algorithm>
#include <limits>
#include <sstream>

namespace
{
// Marks a rate or discrepancy that is not known. Test for it with std::isnan or std::isfinite,
// since a comparison with NaN by == is false even for NaN itself.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// A declared frame rate this close to the file's own is taken to be the file's.
constexpr double kFPSSnapFraction = 0.12;
// Stands in when neither an effective nor an actual rate is known, and as the divisor of the snap
// test when the actual rate is zero.
constexpr double kDefaultFPS = 30.0;

// The NTSC and PAL frame sizes of DV video, whose stored pixels are not square. LoadQTObject turns
// on deinterlacing for them, and the setup of a new object corrects them to 4:3.
bool IsDVSize(int32_t nWidth, int32_t nHeight)
{
    return nWidth == 720 && (nHeight == 480 || nHeight == 576);
}
} // namespace

GUIQuickTimeMovie::GUIQuickTimeMovie(GStdObject* pParent) : GUIQuickTime(kStdObjectTypePageQTMovie, pParent)
{
    InitGUIQuickTimeMovie();
    // The machine has to know its states before the first change to one.
    DefineQTMovieStates();
    m_MovieStateMachine.ChangeState(kQTMovieStateNoMovie);
}

// Playback stops first; then the movie goes down its states as a reset takes it, and an edit still open
// on the object ends.
GUIQuickTimeMovie::~GUIQuickTimeMovie()
{
    if (IsMoviePlayerValid())
        m_pMoviePlayer->StopMoviePlayback();
    ResetQTMovie();
    Deactivate(true);
}

// Used both by the constructor and by ResetQTMovie, so it sets fields only and leaves the state
// machine to its callers.
void GUIQuickTimeMovie::InitGUIQuickTimeMovie()
{
    m_nNaturalPixelWidth = m_nNaturalPixelHeight = 0;
    m_fNaturalWidth = m_fNaturalHeight = 0.0;
    m_pQTMovie.reset();
    m_pMoviePlayer.reset();
    m_fPlaybackRate = 1.0;
    m_fMovieTimeDurationSeconds = 0.0;
    m_nMovieTimeScale = 0;
    m_fMovieTimeInTimeValue = 0.0;
    m_fTimeDiscrepancy = kNaN;
    m_fMovieStartOffset = 0.0;
    m_fEffectiveMovieFPS = kNaN;
    m_fActualMovieFPS = kNaN;
    m_fActualDurationSeconds = 0.0;
    m_nTotalFrameCount = 0;
    m_FrameTimes.clear();
    m_bResizable = true;
    // Cleared so that the next UpdateControllers may put the analysis bar up once more.
    m_bVAControlsShown = false;
    SetInitialControlByType();
    InitializeMovieElementAreas();
}

void GUIQuickTimeMovie::SetInitialControlByType()
{
    // A status of 1 has UpdateControllers add the bar when it is missing; a top status of 2 has it
    // take the top bar away.
    m_nTopControllerStatus = 1;
    m_nMovieControllerStatus = 1;
}

void GUIQuickTimeMovie::InitializeMovieElementAreas()
{
    InitializeElementAreas();
    struct SArea
    {
        const wchar_t* m_pKey;
        int32_t m_nCursor;
        bool m_bControl;
    };
    // The four areas get their kind and cursor here but no rectangle; ResizeElementAreas fills
    // that in once the bounds and margins are known.
    for (const SArea& entry :
         {SArea{kGXE_PictureContent, 53, false}, SArea{kGXE_PictureVAControl, 0, true},
          SArea{kGXE_PictureTopControl, 53, true}, SArea{kGXE_PictureMovieControl, 0, true}})
    {
        GXElementArea area;
        area.m_nPriority = 2;
        area.m_eCursorType = static_cast<ECursorType>(entry.m_nCursor);
        area.m_eAction = static_cast<EActionToTake>(9);
        area.m_bControl = entry.m_bControl;
        m_ElementAreas[entry.m_pKey] = area;
    }
}

void GUIQuickTimeMovie::DefineQTMovieStates()
{
    GVideoStates::DefineQTMovieStates(&m_MovieStateMachine);
}

bool GUIQuickTimeMovie::IsMoviePlayerValid() const
{
    // A player object alone is not enough: the state must have reached valid or held too. The
    // playback methods ask this first and report false, or do nothing, when it fails.
    const EQTMovieState eState = m_MovieStateMachine.m_eCurrentState;
    return m_pMoviePlayer != nullptr &&
           (eState == kQTMovieStatePlayerValid || eState == kQTMovieStatePlayerValidHeld);
}

void GUIQuickTimeMovie::CleanupMoviePlayer()
{
    // The player frees its resources while it still exists, and the pointer goes after that; with
    // no player the call does nothing.
    if (m_pMoviePlayer != nullptr)
        m_pMoviePlayer->FreeMoviePlayerResources();
    m_pMoviePlayer.reset();
}

bool GUIQuickTimeMovie::ValidateMovieFile(const cppstring& sPath)
{
    return OSCanOpenMovieFromFile(sPath);
}

// ---- Messages

bool GUIQuickTimeMovie::GetNonPageRefIDs(void* pRequest)
{
    auto* pRefs = static_cast<SNonPageRefIDs*>(pRequest);
    // The analysis's data set, columns and graph stay in the document when the movie goes.
    if (pRefs == nullptr || !pRefs->m_bOwn || pRefs->m_bDeleting || m_pVideoAnalysis == nullptr)
        return false;
    m_pVideoAnalysis->AppendOwnDataIDs(&pRefs->m_vIDs);
    return true;
}

int64_t GUIQuickTimeMovie::Message(GMsg::EMessage eMessage, void* pData)
{
    // Sync messages and the stop message are dealt with ahead of the switch. A result of 0 means
    // handled, and -1 means that a new object got no movie.
    if (HandleSyncMessage(eMessage, pData))
        return 0;
    if (eMessage == kMsgStopMovie)
    {
        StopMoviePlayback();
        return 0;
    }
    switch (eMessage)
    {
    case GMsg::kDocumentOpened:
    case GMsg::kNewDefaultExperimentMade:
    case GMsg::kPasted:
    case GMsg::kDocumentRestoredFromUndo:
    {
        // A new default experiment passes both this test and the paste test below, and so goes on
        // to the load with its analysis untouched.
        if ((eMessage == GMsg::kDocumentOpened || eMessage == GMsg::kDocumentRestoredFromUndo) &&
            m_pVideoAnalysis != nullptr)
            m_pVideoAnalysis->DocumentRead();
        // A pasted copy keeps the analysis it was copied with, its points, scale and axes.
        if (eMessage == GMsg::kPasted && m_pVideoAnalysis != nullptr)
            m_pVideoAnalysis->Pasted();
        const GPreferences* pPrefs = GetAppPrefs();
        if (pPrefs != nullptr && !pPrefs->m_bQuickTimeAvailable)
            return 0;
        // The need for setup is held in a local, since the flag itself is cleared only at the end
        // of a load that worked. After a failed load it stays set, and the next such message sets
        // the analysis up again.
        const bool bInitVA = m_bVANeedsSetup && m_pVideoAnalysis != nullptr;
        if (bInitVA)
        {
            // The initialisation forgets the owner, whose analysis it stays.
            m_pVideoAnalysis->InitGVideoAnalysis();
            m_pVideoAnalysis->SetOwner(this);
        }
        if (!LoadQTObject(nullptr, false))
        {
            GUtils::Trace(L"LoadQTObject failed!", "Source/GUIQuickTimeMovie", "Message", 448);
            // A movie that cannot be found or loaded keeps the size it was saved at, the text in its place.
            const GRealRect read = GetXBounds();
            const double fHandle = GetResizeHandleWidth();
            SetXBounds(GRealRect(read.left, read.top, read.right + fHandle, read.bottom + fHandle));
            m_ElementAreas[kGXE_Background].m_Rect = read;
            return 0;
        }
        OSSetupMoviePlayerAndControls();
        // The player is moved to the time the object already holds, so that the frame and the held
        // time agree.
        if (IsMoviePlayerValid())
            m_pMoviePlayer->AdvanceMovieToTimeInSeconds(GetCurrentTimeInSeconds());
        // Taken before the handles widen them, because ContentAsSaved and the background area need
        // the bounds without handles.
        const GRealRect bounds = GetXBounds();
        if (m_pVideoAnalysis != nullptr)
        {
            if (eMessage == GMsg::kDocumentOpened)
                m_pVideoAnalysis->SetVAMode(kVAModeNone);
            // The bounds read are the content area the analysis was saved with.
            m_pVideoAnalysis->SetOldVAMovieRect(GetImageRectInContentPoints(ContentAsSaved(bounds)));
        }
        // The handles go outside the bounds that were read, which stay the background.
        const double fHandle = GetResizeHandleWidth();
        // With bounds of 300 by 200 and a handle of 8 the object becomes 308 by 208, while the
        // background stays 300 by 200.
        SetXBounds(GRealRect(bounds.left, bounds.top, bounds.right + fHandle, bounds.bottom + fHandle));
        m_ElementAreas[kGXE_Background].m_Rect = bounds;
        if (bInitVA)
        {
            // Waits until the movie is loaded and the bounds are set; the flag is cleared after
            // it, so that the setup is not repeated.
            m_pVideoAnalysis->InitVAOriginAndOldRectSize();
            m_bVANeedsSetup = false;
        }
        return 0;
    }
    case GMsg::kCurrentPageWillChange:
        StopMoviePlayback();
        return 0;
    case GMsg::kLiveReadoutPrefChanged:
        // The bars are made again at their new size; a shown analysis bar comes back with them.
        if (IsVAControlVisible())
            m_bVAControlsShown = false;
        return GUIQuickTime::Message(eMessage, pData);
    case GMsg::kSetUpNewObject:
    case GMsg::kSetUpNewObjectFromFile:
    {
        // From a file, pData must point to a cppstring holding the path; otherwise the user picks
        // the movie, and cancelling ends the setup with -1.
        if (eMessage == GMsg::kSetUpNewObjectFromFile)
        {
            GUtils::AssertPreamble(pData != nullptr, "Source/GUIQuickTimeMovie", "Message", 351, L"");
            // Tested again after the assertion, so that a null path ends the setup even where
            // execution goes on past it.
            if (pData == nullptr)
                return -1;
            AdjustObjectBoundsAndControlRect();
            m_sFilePath = *static_cast<const cppstring*>(pData);
        }
        else
        {
            GFileRef file;
            if (!OSUserSelectMovieFile(&file))
                return -1;
            m_sFilePath = file.GetFilePath();
        }
        if (RefuseUnreadableFile(m_sFilePath))
            return -1;
        // A relative path left from an earlier file would not belong to the path just set, so it
        // goes before LoadQTObject looks for the file.
        m_sRelativePath.clear();
        long nError = 0;
        if (!LoadQTObject(&nError, true))
        {
            DisplayMovieLoadErrorMessage(nError, "Source/GUIQuickTimeMovie", "Message",
                                         eMessage == GMsg::kSetUpNewObject ? 318 : 360);
            return -1;
        }
        // Has to follow the load, which reads the pixel size. A frame of 720 by 480 is 1.5 times
        // as wide as high, not 4:3.
        if (IsDVSize(m_nNaturalPixelWidth, m_nNaturalPixelHeight))
        {
            CorrectTo4_3AspectRatio();
            m_bCorrectForAspectRatio = true;
        }
        // With no context this only lays the areas out, so that they are in place before the
        // analysis takes the image's rectangle.
        ResizeElementAreas(nullptr);
        if (m_pVideoAnalysis != nullptr)
            m_pVideoAnalysis->SetOldVAMovieRect(GetImageRectInContentPoints(GetMovieRect()));
        OSSetupMoviePlayerAndControls();
        return 0;
    }
    default:
        return GUIQuickTime::Message(eMessage, pData);
    }
}

// ---- Loading and teardown

bool GUIQuickTimeMovie::LoadQTObject(long* pError, bool bEstablishBounds)
{
    const GFileRef file = FindMediaFile();
    const bool bExists = file.OSIsFileExists();
    // Lets XDrawSelf tell a movie that is missing from one that is there but cannot be loaded.
    if (bExists)
        m_bFileFound = true;
    // The load is tried even when the file test fails, and a load that works all the same counts
    // as a success.
    long nError = OSLoadMovie(file.GetFilePath());
    // A file that is not there is no format the computer lacks.
    if (nError != 0 && !bExists)
        nError = kMovieFileNotFound;
    // The caller gets the error on success too, as 0; a caller that does not want it passes null.
    if (pError != nullptr)
        *pError = nError;
    if (nError != 0)
    {
        // From a failed load the state stays failed; a second failure is no change.
        if (m_MovieStateMachine.m_eCurrentState != kQTMovieStateLoadFailed)
            m_MovieStateMachine.ChangeState(kQTMovieStateLoadFailed);
        std::wostringstream trace;
        trace << L"ERROR while loading movie; error code = 0x" << std::hex << nError << L", movie path="
              << file.GetFilePath();
        GUtils::Trace(trace.str(), "Source/GUIQuickTimeMovie", "LoadQTObject", 1141);
        return false;
    }
    m_MovieStateMachine.ChangeState(kQTMovieStateLoaded);
    // A movie found elsewhere keeps its new place; one that did not load keeps the path it was saved with.
    AdoptMediaFile(file);
    // The frame table comes before the duration, because CalculateMovieDurationInTimeValue reads
    // its last entry.
    OSBuildFrameTimeArray();
    OSGetMovieDimensions(m_pQTMovie.get(), &m_nNaturalPixelWidth, &m_nNaturalPixelHeight, nullptr);
    // Pixels become logical units here: 720 pixels at 72 to the unit are 10.
    m_fNaturalWidth = float(m_nNaturalPixelWidth / GDrawing::gMonitorDPI);
    m_fNaturalHeight = float(m_nNaturalPixelHeight / GDrawing::gMonitorDPI);
    if (IsDVSize(m_nNaturalPixelWidth, m_nNaturalPixelHeight))
        m_bDeinterlace = true;
    // Without a picture size the object cannot be resized, which makes the handle width 0 and
    // skips the first bounds below.
    if (m_fNaturalWidth == 0.0 || m_fNaturalHeight == 0.0)
    {
        m_bResizable = false;
        m_fNaturalWidth = 3.0;
    }
    if (bEstablishBounds && m_bResizable)
    {
        EstablishInitialBounds(m_fNaturalWidth, m_fNaturalHeight);
        // Wide movies keep their first bounds; later size computations use the capped size.
        const double fMaxWidth =
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_MOVEIMAGE_MAX_WIDTH", kDefaultMaxPixelWidth);
        if (m_nNaturalPixelWidth > fMaxWidth)
        {
            // Both sizes take the same factor, so the aspect holds: under a cap of 960 a 1920 by
            // 1080 movie has both halved. The pixel counts are left alone, and
            // ContentAtMovieAspect works from those.
            m_fNaturalWidth *= fMaxWidth / m_nNaturalPixelWidth;
            m_fNaturalHeight *= fMaxWidth / m_nNaturalPixelWidth;
        }
    }
    // The time scale is the number of time values in a second: a duration of 6000 at a scale of
    // 600 is 10 seconds. A scale of zero gives a duration of zero instead of a division by it.
    m_nMovieTimeScale = OSGetMovieTimeScale(m_pQTMovie.get());
    m_fMovieTimeDurationSeconds =
        m_nMovieTimeScale != 0 ? CalculateMovieDurationInTimeValue() / m_nMovieTimeScale : 0.0;
    OSSetMoviePreferredRate(GetMoviePlaybackRate());
    // Needs the file's own duration from the lines above, and must come before the test for the
    // end, which compares against the duration it works out.
    UpdateMovieTimeDuration();
    if (AtEndOfMovie())
        SetMovieTimeInTimeValue(0.0);
    AsyncForceRelayout();
    return true;
}

void GUIQuickTimeMovie::ResetQTMovie()
{
    // Each test reads the state afresh, so a step that changes it decides whether the next one
    // runs. A held player is made valid first, as the next test does not know the held state.
    if (m_MovieStateMachine.m_eCurrentState == kQTMovieStatePlayerValidHeld)
        m_MovieStateMachine.ChangeState(kQTMovieStatePlayerValid);
    if (m_MovieStateMachine.m_eCurrentState == kQTMovieStatePlayerValid ||
        m_MovieStateMachine.m_eCurrentState == kQTMovieStateLoadFailed)
        OSFreeMovieControls();
    if (m_MovieStateMachine.m_eCurrentState == kQTMovieStateLoaded)
        UnLoad();
    // This is the second call when UnLoad has already run, so OSFreeData has to bear being called
    // with its data gone.
    OSFreeData();
    InitGUIQuickTimeMovie();
}

void GUIQuickTimeMovie::UnLoad()
{
    OSFreeData();
    m_pQTMovie.reset();
    // Changed only when it differs, so that the machine is not asked to go from a state to itself.
    if (m_MovieStateMachine.m_eCurrentState != kQTMovieStateNoMovie)
        m_MovieStateMachine.ChangeState(kQTMovieStateNoMovie);
}

// ---- Playback

bool GUIQuickTimeMovie::StartMoviePlayback(bool bSynchronize)
{
    if (!IsMoviePlayerValid())
        return false;
    // When the first point defines time zero, its offset is handed on negated: an offset of -2
    // gives the player 2, the movie time that GetTimeDisplayString shows as zero. In other cases
    // the value is 0.
    const double fFirstPoint = m_pVideoAnalysis != nullptr && m_pVideoAnalysis->m_bFirstPointDefinesTimeZero
                                   ? m_pVideoAnalysis->m_fFirstPointOffset
                                   : 0.0;
    m_pMoviePlayer->StartSynchronizedPlayback(static_cast<int32_t>(GTimeUtils::OSGetTimeStamp()),
                                              bSynchronize, -fFirstPoint);
    return true;
}

bool GUIQuickTimeMovie::StopMoviePlayback()
{
    if (!IsMoviePlayerValid())
        return false;
    m_pMoviePlayer->StopMoviePlayback();
    return true;
}

bool GUIQuickTimeMovie::RewindMovie()
{
    if (!IsMoviePlayerValid())
        return false;
    m_pMoviePlayer->RewindMovie();
    return true;
}

bool GUIQuickTimeMovie::AdvanceMovieToTimeInSeconds(double fSeconds)
{
    if (!IsMoviePlayerValid())
        return false;
    m_pMoviePlayer->AdvanceMovieToTimeInSeconds(fSeconds);
    return true;
}

double GUIQuickTimeMovie::NextRewindEventSeconds() const
{
    if (m_pVideoAnalysis == nullptr)
        return 0.0;
    // The offsets added to movie time give analysis time, so analysis time zero lies at -x. With x
    // at -2 a rewind from 5 seconds goes to 2, and one from 2 or earlier goes to the start.
    double x = m_pVideoAnalysis->m_fOffsetTime;
    if (m_pVideoAnalysis->m_bFirstPointDefinesTimeZero)
        x += m_pVideoAnalysis->m_fFirstPointOffset;
    return -x < GetCurrentTimeInSeconds() ? -x : 0.0;
}

void GUIQuickTimeMovie::NextFrame()
{
    if (IsMoviePlayerValid())
        m_pMoviePlayer->NextFrame();
}

// ---- Time and frames

double GUIQuickTimeMovie::GetMovieTimeInTimeValue()
{
    // A discrepancy that is not NaN means the held time may lag behind the player's. The player's
    // report is adopted once it differs from the held time; until then the check stays pending and
    // is made again at the next call.
    if (!std::isnan(m_fTimeDiscrepancy) && m_pMoviePlayer != nullptr)
    {
        const double fReported = m_pMoviePlayer->OSGetMoviesReportedTimeValue();
        if (fReported != m_fMovieTimeInTimeValue)
        {
            SetMovieTimeInTimeValue(fReported);
            m_fTimeDiscrepancy = kNaN;
        }
        Refresh();
    }
    return m_fMovieTimeInTimeValue;
}

void GUIQuickTimeMovie::SetMovieTimeInTimeValue(double fValue)
{
    // Stored before the sync window is told, so that the window finds the new time if it asks.
    // AddToCurrentMovieTimeInSeconds writes the field directly and sends no such notice.
    m_fMovieTimeInTimeValue = fValue;
    if (GVideoSyncWindow* pWindow = GApplicationServices::Get().GetVideoSyncWindow())
        pWindow->HandleMovieTimeChange(this);
}

double GUIQuickTimeMovie::GetCurrentTimeInSeconds() const
{
    // A movie shot at 120 frames a second but stored at 30 has a ratio of 0.25: time value 6000 at
    // scale 600 is 10 seconds in the file and 2.5 seconds here.
    return m_nMovieTimeScale != 0 ? GetEffectiveFPSRatio() * m_fMovieTimeInTimeValue / m_nMovieTimeScale
                                  : 0.0;
}

void GUIQuickTimeMovie::AddToCurrentMovieTimeInSeconds(double fSeconds)
{
    // Goes the other way from GetCurrentTimeInSeconds, so it divides by the ratio: at playback
    // rate 1, scale 600 and ratio 0.25, half a second adds 1200 time values. The sum is then
    // capped at the movie's end in the same units.
    const double r = GetEffectiveFPSRatio();
    m_fMovieTimeInTimeValue += GetMoviePlaybackRate() * m_nMovieTimeScale * fSeconds / r;
    m_fMovieTimeInTimeValue =
        std::min(m_fMovieTimeInTimeValue, m_nMovieTimeScale * GetMovieTimeDurationSeconds() / r);
}

void GUIQuickTimeMovie::SetMovieTimeAsPercent(double fPercent)
{
    // The duration already carries the frame rate ratio, and dividing by it leads back to the
    // movie's own time values.
    SetMovieTimeInTimeValue(fPercent / 100.0 * m_nMovieTimeScale * GetMovieTimeDurationSeconds() /
                            GetEffectiveFPSRatio());
}

// The duration runs to the end of the last frame, so that n frames count n frame lengths; the platform's
// duration is that end too.
double GUIQuickTimeMovie::CalculateMovieDurationInTimeValue() const
{
    const double fPlatform = double(OSGetMovieDurationInTimeValueFromMovieCall(m_pQTMovie.get()));
    // The later of the two ends counts: a last entry of 5980 and a platform duration of 6000 give
    // 6000. An empty table, or one that ends in 0, leaves the platform's value.
    if (!m_FrameTimes.empty() && m_FrameTimes.back() != 0)
        return std::max(double(m_FrameTimes.back()), fPlatform);
    return fPlatform;
}

void GUIQuickTimeMovie::UpdateMovieTimeDuration()
{
    const double d = GetMovieTimeDurationSeconds();
    // The actual rate is worked out once, while the duration is still the file's own: 300 frames
    // in 10 seconds give 30. Later calls skip this, because by then the duration may have been
    // scaled.
    if (d != 0.0 && !std::isfinite(m_fActualMovieFPS))
    {
        m_fActualMovieFPS = m_nTotalFrameCount / d;
        m_fActualDurationSeconds = d;
    }
    if (std::isfinite(m_fActualMovieFPS) && std::isfinite(m_fEffectiveMovieFPS))
    {
        // Against an actual rate of 30, a declared 29 is off by about 0.033 and snaps to 30, while
        // a declared 120 is off by 3 and stays.
        const double fBase = m_fActualMovieFPS != 0.0 ? m_fActualMovieFPS : kDefaultFPS;
        if (std::fabs(m_fActualMovieFPS - m_fEffectiveMovieFPS) / fBase <= kFPSSnapFraction)
            m_fEffectiveMovieFPS = m_fActualMovieFPS;
    }
    // Scaled from the actual duration that was kept, not from the last result, so that repeated
    // calls do not compound: 10 seconds at a ratio of 0.25 stay 2.5.
    m_fMovieTimeDurationSeconds = GetEffectiveFPSRatio() * m_fActualDurationSeconds;
}

double GUIQuickTimeMovie::GetFrameTimeClosestToTime(double fSeconds) const
{
    const double r = GetEffectiveFPSRatio();
    if (m_nMovieTimeScale == 0)
        return fSeconds;
    const int32_t t = static_cast<int32_t>(m_nMovieTimeScale * fSeconds / r);
    const int32_t p = GetPreviousFrameTimeInTimeValue(t);
    const int32_t n = GetNextFrameTimeInTimeValue(t);
    // The time is on a frame already when the frame after the previous one is the time itself; the
    // seconds then go back unchanged, without rounding.
    if (GetNextFrameTimeInTimeValue(p) == t)
        return fSeconds;
    // A tie goes to the later frame: for 30 between 20 and 40 it is 40. The widening to 64 bits
    // keeps the differences from overflowing.
    const int32_t nChosen = (int64_t(t) - p) < (int64_t(n) - t) ? p : n;
    return r * nChosen / m_nMovieTimeScale;
}

int32_t GUIQuickTimeMovie::OSGetPreviousFrameTimeInTimeValue(int32_t nTime) const
{
    if (nTime == 0)
        return 0;
    if (m_FrameTimes.empty())
        return nTime;
    // The frame found lies strictly before the time: with frames at 0, 20 and 40, both 30 and 40
    // give 20. A time at or before the first frame gives the first.
    const auto it = std::lower_bound(m_FrameTimes.begin(), m_FrameTimes.end(), nTime);
    return it == m_FrameTimes.begin() ? m_FrameTimes.front() : *std::prev(it);
}

int32_t GUIQuickTimeMovie::OSGetNextFrameTimeInTimeValue(int32_t nTime) const
{
    // The frame found lies strictly after the time: with frames at 0, 20 and 40, both 20 and 30
    // give 40. At or past the last frame, or with no table, the time itself comes back.
    const auto it = std::upper_bound(m_FrameTimes.begin(), m_FrameTimes.end(), nTime);
    return it == m_FrameTimes.end() ? nTime : *it;
}

int32_t GUIQuickTimeMovie::OSAdjustTimeValueToFrameBoundary(double fTime) const
{
    if (m_FrameTimes.empty())
        return 0;
    // The comparison is made in double, so that a fraction counts: with frames at 0, 20 and 40, a
    // time of 40.5 gives 40, while 40.0 exactly gives 20.
    const auto it = std::lower_bound(m_FrameTimes.begin(), m_FrameTimes.end(), fTime,
                                     [](int32_t nFrame, double f) { return nFrame < f; });
    return it == m_FrameTimes.begin() ? m_FrameTimes.front() : *std::prev(it);
}

int32_t GUIQuickTimeMovie::OSGetFrameNumberAtTimeValue(int32_t nTime) const
{
    if (m_FrameTimes.empty())
        return 0;
    // Counts the frames that start at or before the time, less one, which makes a zero-based
    // index: with frames at 0, 20 and 40, a time of 39 gives 1. A time ahead of the first frame is
    // held at 0.
    const auto it = std::upper_bound(m_FrameTimes.begin(), m_FrameTimes.end(), nTime);
    return std::max<int32_t>(int32_t(it - m_FrameTimes.begin()) - 1, 0);
}

int32_t GUIQuickTimeMovie::GetFrameCountAtCurrent() const
{
    return GetFrameNumberAtTimeValue(static_cast<int32_t>(m_fMovieTimeInTimeValue));
}

// Taken at the start of the frame shown, as when the movie was stepped to it: a movie stopped inside a frame
// or played to its end shows that frame, whose points lie at its start.
double GUIQuickTimeMovie::GetFrameDeltaStartTimeSeconds() const
{
    if (m_nMovieTimeScale == 0)
        return 0.0;
    const double t = GetShownFrameTimeValue();
    // The result lies the fraction kMinFrameTimeDelta of the way from the previous frame to the
    // shown one; a fraction of 0.1 between 20 and 40 would give 22. On a first frame at 0 both
    // ends are 0, and so is the result.
    const double p = GetPreviousFrameTimeInTimeValue(static_cast<int32_t>(t));
    return GetEffectiveFPSRatio() * (p + (t - p) * kMinFrameTimeDelta) / m_nMovieTimeScale;
}

cppstring GUIQuickTimeMovie::GetTimeDisplayString() const
{
    const double fSeconds = GetCurrentTimeInSeconds();
    const cppstring sPlain =
        GTimeUtils::ConvertAbsoluteSecondsToTimeFormat(fSeconds, false, true, true, true);
    if (m_pVideoAnalysis == nullptr || !m_pVideoAnalysis->m_bFirstPointDefinesTimeZero ||
        m_pVideoAnalysis->m_fFirstPointOffset == 0.0)
        return sPlain;
    // With an offset of -2, movie time 5 shows as 3 followed by the plain 5 in brackets; movie
    // time 1 lies before zero and shows dashes in place of the first.
    const double fShifted = fSeconds + m_pVideoAnalysis->m_fFirstPointOffset;
    const cppstring sShifted =
        fShifted < 0 ? cppstring(L"--.--")
                     : GTimeUtils::ConvertAbsoluteSecondsToTimeFormat(fShifted, false, true, true, true);
    return sShifted + L" (" + sPlain + L")";
}

// Halves away from zero on both sides; a floor below zero would take -1.0004 to -1.001.
double GUIQuickTimeMovie::LimitPrecisionForTimestamp(double fValue)
{
    return std::round(fValue * 1000.0) / 1000.0;
}

bool GUIQuickTimeMovie::AtEndOfMovie() const
{
    // Both sides are rounded to milliseconds, so that 9.9996 of 10 seconds is the end. The negated
    // comparison also makes a time that is NaN count as the end.
    return !(LimitPrecisionForTimestamp(GetCurrentTimeInSeconds()) <
             LimitPrecisionForTimestamp(GetMovieTimeDurationSeconds()));
}

void GUIQuickTimeMovie::GetVAMarkWindowSeconds(double* pStart, double* pEnd)
{
    const int32_t t = static_cast<int32_t>(GetMovieTimeInTimeValue());
    int32_t nStart = 0;
    // With trails shown the window opens at 0 and takes in all earlier marks; otherwise it holds
    // one frame. With frames at 0, 20 and 40, time 40 gives 39 to 40, and time 30 gives 19 to 30,
    // which takes in frame 20.
    if (m_pVideoAnalysis == nullptr || !m_pVideoAnalysis->m_bShowTrails)
    {
        const int32_t p = GetPreviousFrameTimeInTimeValue(t);
        if (GetNextFrameTimeInTimeValue(p) == t)
            nStart = t == 0 ? 0 : t - 1;
        else
            nStart = p == 0 ? 0 : p - 1;
    }
    const double r = GetEffectiveFPSRatio();
    const double fScale = m_nMovieTimeScale != 0 ? m_nMovieTimeScale : 1;
    *pStart = r * nStart / fScale;
    *pEnd = r * t / fScale;
}

double GUIQuickTimeMovie::GetShownFrameTimeValue() const
{
    if (m_FrameTimes.empty())
        return m_fMovieTimeInTimeValue;
    // The movie shows the frame of its time rounded to a whole time value, as the player sets it.
    const int32_t nFrame =
        GetFrameNumberAtTimeValue(static_cast<int32_t>(std::llround(m_fMovieTimeInTimeValue)));
    return m_FrameTimes[size_t(nFrame)];
}

double GUIQuickTimeMovie::GetShownFrameTimeSeconds() const
{
    if (m_nMovieTimeScale == 0 || m_FrameTimes.empty())
        return GetCurrentTimeInSeconds();
    return GetEffectiveFPSRatio() * GetShownFrameTimeValue() / m_nMovieTimeScale;
}

void GUIQuickTimeMovie::XDrawAfterCachedBitmap(GXDrawingContext* pContext)
{
    if (m_bFileFound)
    {
        // The analysis marks go in first, so that what the base class draws here lies over them.
        double fStart = 0, fEnd = 0;
        GetVAMarkWindowSeconds(&fStart, &fEnd);
        XDrawVAPointsToOverlay(pContext, fStart, fEnd);
    }
    GUIQuickTime::XDrawAfterCachedBitmap(pContext);
}

// ---- Layout

GRealRect GUIQuickTimeMovie::GetBarMargins() const
{
    return m_BarMargins;
}

GRealRect GUIQuickTimeMovie::CalculateNewSpectacularlyAwesomeBounds(const GRealRect& rIn) const
{
    GRealRect r = rIn;
    if (const auto* pPage = dynamic_cast<const GPage*>(GetParent());
        pPage != nullptr && r.Width() > 0 && r.Height() > 0)
    {
        const GRealRect page = pPage->GetXBounds();
        // The 1.0 keeps the bounds from ever being enlarged: on a page 10 by 8, bounds of 20 by 8
        // take the factor 0.475. A parent that is not a page sets no limit.
        const double s = std::min({0.95 * page.Width() / r.Width(), 0.95 * page.Height() / r.Height(), 1.0});
        r.ScaleFromOrigin(s, s);
        r = r.FitRectInsideRect(page);
    }
    const GRealRect m = GetBarMargins();
    // The bars keep their room, and only the content is brought to the aspect. For 400 by 300 with
    // margins of 20 at the top, 30 at the right and 40 at the bottom, the content is 370 by 240; a
    // 2:1 movie makes it 480 wide and the result 510 by 300.
    const GRealRect c = ContentAtMovieAspect(GRealRect(0, m.top, r.Width() - m.right, r.Height() - m.bottom));
    GRealRect result = r;
    result.bottom = r.top + c.bottom + m.bottom;
    result.right = r.left + c.right + m.right;
    return result;
}

GRealRect GUIQuickTimeMovie::ContentAsSaved(const GRealRect& read) const
{
    // Bounds are written to six significant digits: a content area that was at the movie's aspect comes
    // back a hair off it, and the load's relayout lengthens it to the aspect again. Its image taken as read
    // would be that hair smaller than the one the analysis was set on, and the scale would grow at every
    // open.
    constexpr double kfReadPrecision = 1e-4;
    // The aspect only ever lengthens a side, so neither difference is below zero. At an aspect of
    // 1.5, 6 by 4.00001 is taken as at the aspect, while 6 by 5 would grow by 1.5 and stays as
    // read.
    const GRealRect atAspect = ContentAtMovieAspect(read);
    return atAspect.Width() - read.Width() <= kfReadPrecision &&
                   atAspect.Height() - read.Height() <= kfReadPrecision
               ? atAspect
               : read;
}

GRealRect GUIQuickTimeMovie::ContentAtMovieAspect(const GRealRect& content) const
{
    GRealRect c = content;
    // One side is lengthened and none shortened, with the left top corner fixed: a 400 by 400 area
    // becomes 800 wide for a 2:1 movie and 800 high for a 1:2 one. Empty areas and movies without
    // a picture come back unchanged, which also avoids dividing by zero.
    if (m_nNaturalPixelWidth > 0 && m_nNaturalPixelHeight > 0 && c.Width() > 0 && c.Height() > 0)
    {
        const double a = double(m_nNaturalPixelWidth) / m_nNaturalPixelHeight;
        const double q = c.Width() / c.Height();
        if (a > q)
            c.right = c.left + a * c.Height();
        else if (a < q)
            c.bottom = c.top + c.Width() / a;
    }
    return c;
}

void GUIQuickTimeMovie::ForceRelayout()
{
    // Comes before the bounds are read, since a bar that is added changes both them and the
    // margins.
    UpdateControllers();
    const double h = GetResizeHandleWidth() / 2;
    GRealRect bounds = GetXBounds();
    bounds.IndentByMargin(h);
    // The first pass can lengthen a side beyond the page limit in bringing the content to its
    // aspect; the second starts from that result and scales it down again. The half handle is left
    // out of both and put back after.
    bounds = CalculateNewSpectacularlyAwesomeBounds(CalculateNewSpectacularlyAwesomeBounds(bounds));
    bounds.IndentByMargin(-h);
    SetXBounds(bounds);
}

void GUIQuickTimeMovie::RestoreMovieSizeToDefault()
{
    // Worked out again from the pixels, since LoadQTObject may have capped these sizes for a wide
    // movie.
    m_fNaturalWidth = float(m_nNaturalPixelWidth / GDrawing::gMonitorDPI);
    m_fNaturalHeight = float(m_nNaturalPixelHeight / GDrawing::gMonitorDPI);
    GRealRect bounds = GetXBounds();
    if (m_fNaturalWidth == 0.0 || m_fNaturalHeight == 0.0)
    {
        m_bResizable = false;
        m_fNaturalWidth = kControlMinimumWidth;
        EstablishInitialBounds(m_fNaturalWidth, m_fNaturalHeight);
        bounds = GetXBounds();
        bounds.bottom += m_BarMargins.top + m_BarMargins.bottom;
        bounds.right += m_BarMargins.right;
        SetXBounds(bounds);
        return;
    }
    // The content takes the image's first size exactly (4:3 for DV video), so that the image fills it at its
    // aspect: the interior runs between the handles' centres, half a handle inside the bounds all round, and
    // the bars lie around the content.
    auto [fWidth, fHeight] = InitialImageSize(m_fNaturalWidth, m_fNaturalHeight);
    if (CheckForDVAspectRatio(m_nNaturalPixelWidth, m_nNaturalPixelHeight))
    {
        fWidth = 4.0 / 3.0 * fHeight;
        m_bCorrectForAspectRatio = true;
    }
    const double rhw = GetResizeHandleWidth();
    // Content of 8 by 6 with margins of 0.5 at the right, 0.3 at the top and 0.6 at the bottom and
    // a handle of 0.1 gives bounds of 8.6 by 7.
    bounds.right = bounds.left + fWidth + m_BarMargins.right + rhw;
    bounds.bottom = bounds.top + fHeight + m_BarMargins.top + m_BarMargins.bottom + rhw;
    SetXBounds(bounds);
}

void GUIQuickTimeMovie::UpdateControllers()
{
    // Set before any bar is added, because the bars take this colour when they are made.
    m_backgroundColor = GXColor::GetStandardColor(static_cast<EColor>(kDefaultBackgroundColor));
    // Once up, the analysis bar comes back only when the user shows it: hiding it keeps the status on.
    if (m_nVAStatus == 1 && !IsVAControlVisible() && !m_bVAControlsShown)
    {
        AddVAControls();
        m_bVAControlsShown = true;
    }
    if (m_nTopControllerStatus == 2)
        RemoveTopControls();
    else if (m_nTopControllerStatus == 1)
    {
        // A top bar of no height is taken down first, so that the next test makes a new one.
        if (IsTopMovieControlVisible() && m_pTopController->m_fBarHeight == 0.0)
            RemoveTopControls();
        if (!IsTopMovieControlVisible())
            AddTopControls();
    }
    if (m_nMovieControllerStatus == 1 && !IsMovieControlVisible())
        AddMovieControls();
}

void GUIQuickTimeMovie::ResizeElementAreas(GXDrawingContext* pContext)
{
    if (m_MovieStateMachine.m_eCurrentState == kQTMovieStateNoMovie)
        return;
    // Must run before the interior is read, as it can change the bounds and margins that the areas
    // are cut from.
    UpdateControllers();
    GUIQuickTime::ResizeElementAreas(pContext);
    const GRealRect interior = GetXInteriorBounds();
    const GRealRect& m = m_BarMargins;
    const GRealRect content(interior.left, interior.top + m.top, interior.right - m.right,
                            interior.bottom - m.bottom);
    GRealRect& contentArea = m_ElementAreas[kGXE_PictureContent].m_Rect;
    const bool bContentChanged = !(contentArea == content);
    contentArea = content;
    // Drawing comes through here each time, so the player is told to resize only when the content
    // area has really changed, and after the new area is stored.
    if (bContentChanged && m_pMoviePlayer != nullptr)
        m_pMoviePlayer->OSResizeMovie();
    SynchVAToImage();
    // Arrowheads kept out of the image while it had its old place may go to their anchors now.
    if (bContentChanged)
        MoveArrowheadsToAnchors();
    // The analysis bar takes the full height at the right, and the other two end at its left edge,
    // so that no press falls in two bars.
    if (IsVAControlVisible())
        m_ElementAreas[kGXE_PictureVAControl].m_Rect =
            GRealRect(interior.right - m.right, interior.top, interior.right, interior.bottom);
    if (IsTopMovieControlVisible())
        m_ElementAreas[kGXE_PictureTopControl].m_Rect =
            GRealRect(interior.left, interior.top, interior.right - m.right, interior.top + m.top);
    if (IsMovieControlVisible())
        m_ElementAreas[kGXE_PictureMovieControl].m_Rect =
            GRealRect(interior.left, interior.bottom - m.bottom, interior.right - m.right, interior.bottom);
}

void GUIQuickTimeMovie::SyncMovieSliderToMovie()
{
    if (m_pMovieController == nullptr)
        return;
    // The ratio is divided out again to match the held time value: 3000 of 6000 puts the slider at
    // 50.
    const double fEnd = m_nMovieTimeScale * GetMovieTimeDurationSeconds() / GetEffectiveFPSRatio();
    // A movie of no length has no share to show.
    if (!(fEnd > 0.0))
        return;
    m_pMovieController->SetSliderPositionAsPercent(100.0 * m_fMovieTimeInTimeValue / fEnd);
}

cppstring GUIQuickTimeMovie::GetCantFindFileErrorString()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_MOVIE_CANTFINDMOVIE");
}

cppstring GUIQuickTimeMovie::GetContextualMenuString()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_RMB_MOVIE");
}

// The bars and the content are laid out before anything is drawn, so that a press finds them where they
// show; a missing or unloadable movie says so in its place, and with no movie nothing is drawn.
void GUIQuickTimeMovie::XDrawSelf(GXDrawingContext* pContext)
{
    const GPreferences* pPrefs = GetAppPrefs();
    if (pPrefs != nullptr && !pPrefs->m_bQuickTimeAvailable)
    {
        // No movie ever loads then, so only the standard areas give the text its place.
        GUIQuickTime::ResizeElementAreas(pContext);
        if (pContext != nullptr)
            DisplayErrorMsg(pContext, QBXResourceStrings::StringValueForKey(L"IDSX_QT_MOVIEREQUIREMENTS"));
        return;
    }
    const EQTMovieState eState = m_MovieStateMachine.m_eCurrentState;
    if (eState == kQTMovieStateNoMovie)
        return;
    UpdateControllers();
    ResizeElementAreas(pContext);
    for (GXController* pBar : {static_cast<GXController*>(m_pVAController.get()),
                               static_cast<GXController*>(m_pTopController.get()),
                               static_cast<GXController*>(m_pMovieController.get())})
        if (pBar != nullptr)
            pBar->PositionControls(false);
    m_backgroundColor = GXColor::GetStandardColor(static_cast<EColor>(kDefaultBackgroundColor));
    // Without a context the call has laid everything out and ends before any drawing.
    if (pContext == nullptr)
        return;
    // Asked before the failed state, because a missing file leaves that state as well and would
    // get the text for an unsupported movie.
    if (!m_bFileFound)
    {
        DisplayFileNotFoundMsg(pContext, GetCantFindFileErrorString());
        return;
    }
    if (eState == kQTMovieStateLoadFailed)
    {
        DisplayFileNotFoundMsg(pContext,
                               QBXResourceStrings::StringValueForKey(L"IDSX_MOVIE_CANTLOAD_UNSUPPORTED"));
        return;
    }
    {
        // The block ends the pen's life before the movie frame is drawn over the background.
        GXStPen pen(pContext, m_backgroundColor, 0.0, kTickStyleSolid, m_backgroundColor, kFillStyleFilled);
        pen.OSRectangle(GetXInteriorBounds());
    }
    OSDrawMovieFrame(pContext);
    // The slider takes the current time before the bars are drawn, so that it shows the time of
    // this frame.
    SyncMovieSliderToMovie();
    DrawControllers(pContext);
}

// A movie without a picture is not resizable and has no handles.
double GUIQuickTimeMovie::GetResizeHandleWidth() const
{
    return m_bResizable ? GUIQuickTime::GetResizeHandleWidth() : 0.0;
}

double GUIQuickTimeMovie::GetMinPixelWidthLogical()
{
    return kMinMoviePixelWidth / GDrawing::gMonitorDPI;
}

double GUIQuickTimeMovie::GetMinPixelHeightLogical()
{
    return kMinMoviePixelHeight / GDrawing::gMonitorDPI;
}

// ---- Rates

void GUIQuickTimeMovie::SetMoviePlaybackRate(double fRate)
{
    // Kept even when there is no movie; LoadQTObject sets the preferred rate once one is loaded.
    m_fPlaybackRate = fRate;
    if (m_pQTMovie != nullptr)
        OSSetMoviePreferredRate(fRate);
}

void GUIQuickTimeMovie::SetEffectiveMovieFPS(double fFPS)
{
    m_fEffectiveMovieFPS = fFPS;
    // The duration depends on the declared rate, and this may also snap that rate to the file's.
    // Before a load the actual rate is unknown, and the snap waits for the load's own call.
    UpdateMovieTimeDuration();
}

double GUIQuickTimeMovie::GetEffectiveMovieFPS() const
{
    if (std::isfinite(m_fEffectiveMovieFPS))
        return m_fEffectiveMovieFPS;
    if (std::isfinite(m_fActualMovieFPS))
        return m_fActualMovieFPS;
    return kDefaultFPS;
}

double GUIQuickTimeMovie::GetEffectiveFPSRatio() const
{
    // Without a declared rate the two are equal and the ratio is 1, as it is while the actual rate
    // is unknown. An actual 30 with a declared 240 gives 0.125.
    return std::isfinite(m_fActualMovieFPS) ? m_fActualMovieFPS / GetEffectiveMovieFPS() : 1.0;
}

bool GUIQuickTimeMovie::ProcessTag(GFileIO& reader, ETagType eTag)
{
    if (eTag != kTagQTMovieOverrideRate)
        return GUIQuickTime::ProcessTag(reader, eTag);
    // Lives to the end of the method, so that it covers the change of rate below.
    StBroadcastHold hold(this);
    SetEffectiveMovieFPS(GTextUtils::CPPStringToReal(reader.GetTagContent(eTag)));
    return true;
}

void GUIQuickTimeMovie::WriteOwnElements(std::wostream* pOut)
{
    std::wostringstream text;
    // Seventeen significant digits bring a double back exactly as it was written.
    text.precision(17);
    text << GetEffectiveMovieFPS();
    GFileIO::WriteStartTag(pOut, kTagQTMovieOverrideRate, false);
    *pOut << text.str();
    GFileIO::WriteEndTag(pOut, kTagQTMovieOverrideRate, false);
}
