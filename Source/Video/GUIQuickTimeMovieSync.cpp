// The movie's options, and keeping the movie in step with one data set: replays and the examine cursor
// move it, and the synchronisation window sets the offset between data time and movie time.
#include "Video/GUIQuickTimeMovie.h"

#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GReplayWindow.h"
#include "Collection/SReplayOptions.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Graphs/SExamineInfo.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Video/GVideoAnalysis.h"
#include "Video/GVideoSyncWindow.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace
{
constexpr char kSource[] = "Source/GUIQuickTimeMovieSync";
} // namespace

// -- Options.

SGUIQTMovieDlgOptions GUIQuickTimeMovie::GetDefaultSGUIQTMovieDlgOptions()
{
    // Both Known flags are on, so a record built from these defaults has its file name and its
    // playback rate compared with the movie's when it goes to SetSGUIQTMovieDlgOptions.
    SGUIQTMovieDlgOptions options;
    options.m_bPlaybackRateKnown = true;
    options.m_fPlaybackRate = 1.0;
    options.m_bFileNameKnown = true;
    options.m_nControllerPosition = 1;
    options.m_fNewFPS = 29.97;
    options.m_fMovieFPS = 29.97;
    options.m_nFrameAdvanceInterval = 1;
    options.m_nFrameCount = 10;
    return options;
}

// Starts from the defaults and overwrites them with the movie's present values. The Known flags
// stay on, so a record handed back unedited compares equal in file name and playback rate, and the
// setter skips the change of rate.
SGUIQTMovieDlgOptions GUIQuickTimeMovie::GetSGUIQTMovieDlgOptions() const
{
    SGUIQTMovieDlgOptions options = GetDefaultSGUIQTMovieDlgOptions();
    options.m_fPlaybackRate = GetMoviePlaybackRate();
    options.m_sFileName = m_sFilePath;
    options.m_nControllerPosition = m_nTopControllerStatus;
    options.m_bMultiplePointsPerFrame = m_pVideoAnalysis != nullptr && m_pVideoAnalysis->m_bMultiplePointsPerFrame;
    options.m_bCorrectAspect = m_bCorrectForAspectRatio;
    options.m_bDeinterlace = m_bDeinterlace;
    options.m_fNewFPS = GetEffectiveMovieFPS();
    options.m_fMovieFPS = GetActualMovieFPS();
    // False too while the file's own rate is unknown: the difference is then no number.
    options.m_bOverrideFPS = std::fabs(options.m_fNewFPS - options.m_fMovieFPS) > 0.0001;
    options.m_bFirstPointTimeZero =
        m_pVideoAnalysis != nullptr && m_pVideoAnalysis->m_bFirstPointDefinesTimeZero;
    // The floor of 1 is applied while the number is still signed; a stored -1 cast directly to
    // unsigned would come out as a huge interval.
    options.m_nFrameAdvanceInterval = static_cast<uint32_t>(std::max(m_nFrameAdvanceInterval, int32_t(1)));
    options.m_nFrameCount = GetTotalFrameCount();
    return options;
}

void GUIQuickTimeMovie::SetSGUIQTMovieDlgOptions(const SGUIQTMovieDlgOptions& options)
{
    // The order below matters: the reload comes first because it resets the fields, and every
    // later comparison then runs against the newly loaded movie. There is no early return, so
    // EndSettingOptions always closes what is opened here.
    BeginSettingOptions();
    if (options.m_bFileChanged || (options.m_bFileNameKnown && options.m_sFileName != m_sFilePath))
    {
        // The analysis' times go back to the file's own rate before the file changes under them.
        const double fActual = GetActualMovieFPS();
        // NaN stands for an unknown rate and differs from every number, so without the finite test
        // an unknown rate would pass the comparison and the times would be rescaled by NaN.
        if (std::isfinite(fActual) && GetEffectiveMovieFPS() != fActual)
        {
            // Rescaling needs the old effective rate, so it has to run before SetEffectiveMovieFPS
            // replaces it.
            if (m_pVideoAnalysis != nullptr)
                m_pVideoAnalysis->RescaleTimeColumns(GetEffectiveMovieFPS(), fActual);
            SetEffectiveMovieFPS(fActual);
        }
        // ResetQTMovie puts the fields back as new, so the playback rate is carried across the
        // reload by hand.
        const double fKeptRate = GetMoviePlaybackRate();
        ResetQTMovie();
        // Both rates return to unknown before the load, so that neither rate of the old file is
        // taken for the new one's.
        m_fEffectiveMovieFPS = std::nan("");
        m_fActualMovieFPS = std::nan("");
        m_fActualDurationSeconds = 0.0;
        m_fPlaybackRate = fKeptRate;
        // LoadQTObject opens the stored path, so the path must be in place before the call.
        m_sFilePath = options.m_sFileName;
        long nError = 0;
        // A file that does not load leaves the failed state, which the object draws.
        LoadQTObject(&nError, true);
        OSSetupMoviePlayerAndControls();
        // The new file's size leaves the bars out; they keep their room around it.
        GRealRect bounds = GetXBounds();
        // Only the bottom and right edges move, so the top left corner stays where it was. With a
        // top bar of 20 and a movie bar of 30, bottom grows by 50.
        bounds.bottom += m_BarMargins.top + m_BarMargins.bottom;
        bounds.right += m_BarMargins.right;
        SetXBounds(bounds);
    }
    // Whatever differs from the present status is stored as 1 or 2: an option of 0 against a
    // status of 1 gives 2, while 0 against 0 changes nothing.
    if (options.m_nControllerPosition != m_nTopControllerStatus)
        m_nTopControllerStatus = options.m_nControllerPosition == 1 ? 1 : 2;
    if (m_pVideoAnalysis != nullptr)
    {
        // Through the document's rotation parameter, so that it and the points agree.
        if (options.m_bRestoreVertical && m_pVideoAnalysis->m_fRotationAngle != 0.0)
            BroadcastRotation(0.0);
        m_pVideoAnalysis->m_bMultiplePointsPerFrame = options.m_bMultiplePointsPerFrame;
    }
    // After a reload this compares with the rate that was carried over, so a rate changed together
    // with the file still reaches the new movie.
    if (options.m_bPlaybackRateKnown && options.m_fPlaybackRate != GetMoviePlaybackRate())
        SetMoviePlaybackRate(options.m_fPlaybackRate);
    // The size is restored before the aspect step, so that a correction asked for at the same time
    // works on the restored size.
    if (options.m_bRestoreSize)
        RestoreMovieSizeToDefault();
    if (options.m_bCorrectAspect != m_bCorrectForAspectRatio)
    {
        if (options.m_bCorrectAspect)
            CorrectTo4_3AspectRatio();
        else
            Undo4_3AspectRatioCorrection();
        m_bCorrectForAspectRatio = options.m_bCorrectAspect;
    }
    m_bDeinterlace = options.m_bDeinterlace;
    // Read after the possible reload, so the rescaling below starts from the rate now in force.
    // The new rate is read back from the getter too, not taken from the options, so the times
    // follow what was really set.
    const double fOld = GetEffectiveMovieFPS();
    SetEffectiveMovieFPS(options.m_bOverrideFPS ? options.m_fNewFPS : options.m_fMovieFPS);
    const double fNew = GetEffectiveMovieFPS();
    if (fNew != fOld && m_pVideoAnalysis != nullptr)
        m_pVideoAnalysis->RescaleTimeColumns(fOld, fNew);
    m_nFrameAdvanceInterval = static_cast<int32_t>(options.m_nFrameAdvanceInterval);
    // Comes after the rescaling, so the earliest point is dealt with when the point times are
    // already at the new rate.
    if (m_pVideoAnalysis != nullptr)
        m_pVideoAnalysis->SetUseEarliestVAPointAsTimeZero(options.m_bFirstPointTimeZero);
    EndSettingOptions();
}

// -- Replay and examine.

void GUIQuickTimeMovie::SetReplayMode(bool bOn)
{
    if (m_pSynchronizedMovieData == nullptr)
        return;
    // Waits at most 10 ms, so a playback thread holding the lock cannot stall the caller for long.
    // On a timeout the flag keeps its old value and the caller is not told.
    std::unique_lock<std::timed_mutex> lock(m_pSynchronizedMovieData->m_Mutex, std::chrono::milliseconds(10));
    if (lock.owns_lock())
        m_pSynchronizedMovieData->m_bReplayMode = bOn;
}

// The type behind pData depends on the message: replay options at a replay's start, examine info
// for the graphs' update, a double for the replay time. True means the message was taken, even
// when nothing had to change.
bool GUIQuickTimeMovie::HandleSyncMessage(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kReplayStarted:
    {
        // Playback stops for any replay, also one of a data set this movie is not synchronised
        // with.
        if (IsMoviePlayerValid())
            m_pMoviePlayer->StopMoviePlayback();
        const auto* pReplay = static_cast<const SReplayOptions*>(pData);
        // An ID of 0 means no data set on both sides; without the test for 0 an unsynchronised
        // movie would match a replay that names none.
        if (pReplay != nullptr && pReplay->m_nDataSetID != 0 && pReplay->m_nDataSetID == GetSynchronizedDataSetID())
        {
            // Effective seconds are the movie's own seconds times the ratio, so the rate is
            // divided by it. An m_fRate of 0.001 with a ratio of 2 gives 0.5: half an own second
            // per second, which is one effective second. The rate is set before playback starts
            // below.
            SetMoviePlaybackRate(pReplay->m_fRate * 1000.0 / GetEffectiveFPSRatio());
            SetReplayMode(true);
            if (IsMoviePlayerValid())
                m_pMoviePlayer->StartSynchronizedPlayback(static_cast<int32_t>(pReplay->m_nStartTimeStamp), true,
                                                          -FirstPointOffset());
        }
        return true;
    }
    // Clears the flag only and leaves the player as it is; the next case also stops it.
    case GMsg::kStopReplay:
        SetReplayMode(false);
        return true;
    case GMsg::kStopReplayAndRepeat:
        SetReplayMode(false);
        if (IsMoviePlayerValid())
            m_pMoviePlayer->StopMoviePlayback();
        return true;
    case GMsg::kPauseReplay:
        if (IsMoviePlayerValid())
            m_pMoviePlayer->StopMoviePlayback();
        return true;
    case GMsg::kResumeReplay:
        if (IsMoviePlayerValid())
            m_pMoviePlayer->ResumeMoviePlayback();
        return true;
    case GMsg::kToAllPageObjects2:
    {
        // While the window lines the movie up, a click on a graph sets the graph time only.
        GVideoSyncWindow* pSync = GApplicationServices::Get().GetVideoSyncWindow();
        if (pSync == nullptr || !pSync->OSIsWindowVisible())
        {
            ExamineUpdate(static_cast<const SExamineInfo*>(pData));
            Refresh();
        }
        return true;
    }
    case GMsg::kReplayTime:
    {
        const auto* pDataTime = static_cast<const double*>(pData);
        // At a playback rate of 1 or more the movie is not moved by the replay's time. The pointer
        // tests come first because the time is dereferenced right after.
        if (m_pMoviePlayer == nullptr || pDataTime == nullptr || GetMoviePlaybackRate() >= 1.0)
            return true;
        // The start offset is movie time minus data time, so adding it turns data time into movie
        // time. A result at or past the end leaves the movie where it is.
        const double s = *pDataTime + GetMovieStartOffset();
        if (s < GetMovieTimeDurationSeconds())
        {
            SQTTimeRecord time;
            time.m_nScale = m_nMovieTimeScale;
            // Turns effective seconds back into time values: 2 s at a scale of 600 and a ratio of
            // 2 is 600. The cast drops any fraction.
            time.m_nValue = static_cast<int64_t>(s * m_nMovieTimeScale / GetEffectiveFPSRatio());
            m_pMoviePlayer->OSSetCurrentTime(time);
        }
        return true;
    }
    default:
        return false;
    }
}

void GUIQuickTimeMovie::ExamineUpdate(const SExamineInfo* pInfo)
{
    if (pInfo == nullptr || GetSynchronizedDataSetID() == 0)
        return;
    // The examine info can cover several data sets; the movie follows only when its own is among
    // them.
    const auto it = std::find(pInfo->m_vDataSetIDs.begin(), pInfo->m_vDataSetIDs.end(), GetSynchronizedDataSetID());
    if (it == pInfo->m_vDataSetIDs.end())
        return;
    const ETimeUnit eUnit = GTimeUtils::GetTimeUnitFromString(pInfo->m_sBaseUnits);
    // The examined x comes in the graph's base unit and the offsets are in seconds, so x is
    // converted first. An x of 30 s with a start offset of 2 and a first-point offset of 1 gives
    // 31 s, which is then moved to the nearest frame start.
    double s = GTimeUtils::ConvertTimeToSeconds(pInfo->m_Point.x, eUnit) + GetMovieStartOffset() - FirstPointOffset();
    s = GetFrameTimeClosestToTime(s);
    AdvanceMovieToTimeInSeconds(s);
}

// -- Synchronisation.

SVideoSync GUIQuickTimeMovie::CreateSVideoSync()
{
    GApplicationServices& services = GApplicationServices::Get();
    GUtils::AssertPreamble(services.GetCurrentPage() != nullptr, kSource, "CreateSVideoSync", 1186, L"");
    GDataWorld* pWorld = services.GetRequiredDataWorld();
    SVideoSync sync;
    const std::vector<cppstring> vNames = pWorld->GetDataSetNamesWithTime();
    // The entry for no data set goes in first, so the real names begin at index 1.
    sync.m_DataSetNames.push_back(QBXResourceStrings::StringValueForKey(L"IDSX_NONE"));
    sync.m_DataSetNames.insert(sync.m_DataSetNames.end(), vNames.begin(), vNames.end());
    const GDataSet* pSet = GetSynchronizedDataSetID() != 0 ? pWorld->GetDataSet(GetSynchronizedDataSetID()) : nullptr;
    // With no data set found for the movie and exactly one that has times, that one is proposed.
    // With several, the name is left unset; the movie's own synchronisation is not touched here.
    if (pSet == nullptr && vNames.size() == 1)
        pSet = pWorld->GetDataSet(vNames.front());
    if (pSet != nullptr)
        sync.m_sDataSetName = pSet->GetName();
    sync.m_fMovieTime = IsMoviePlayerValid() ? GetCurrentTimeInSeconds() : 0.0;
    sync.m_eMovieTimeUnit = kTimeUnitSeconds;
    // The inverse of the offset formula in OnHandleSyncOK: movie time 12 with offset 2 gives graph
    // time 10, so confirming unchanged times yields the same offset again.
    sync.m_fGraphTime = sync.m_fMovieTime - GetMovieStartOffset();
    sync.m_eGraphTimeUnit = kTimeUnitSeconds;
    if (m_pVideoAnalysis != nullptr)
    {
        sync.m_bApplyToAnalysisDataSet = m_pVideoAnalysis->m_bSynchWithMovieOffset;
        sync.m_fAnalysisOffset = m_pVideoAnalysis->m_fOffsetTime;
    }
    sync.m_bVAControlsShown = IsVAControlVisible();
    if (GPreferences* pPrefs = services.GetPreferences())
        sync.m_bUseInCapture = pPrefs->m_bVideoCaptureUseSync;
    sync.m_pMovie = this;
    return sync;
}

void GUIQuickTimeMovie::OnHandleSyncOK(const SVideoSync* pSync)
{
    GApplicationServices& services = GApplicationServices::Get();
    if (pSync == nullptr || services.GetApplicationObject() == nullptr)
        return;
    // Recorded ahead of both branches, since removing the synchronisation changes the movie as
    // well.
    services.RecordComboUndo(QBXResourceStrings::StringValueForKey(L"IDSX_ONQTSYNCHRONIZATIONOPTIONS"), true,
                             true);
    GDataWorld* pWorld = services.GetRequiredDataWorld();
    // An empty name and a name that finds no data set end alike, in a null set.
    const GDataSet* pSet = pSync->m_sDataSetName.empty() ? nullptr : pWorld->GetDataSet(pSync->m_sDataSetName);
    if (pSet == nullptr)
    {
        // The ID 0 marks the movie as unsynchronised. The return leaves the start offset, the
        // preferences and the replay window as they were.
        SetSynchronizedDataSetID(0);
        AutoScaleVAGraph();
        return;
    }
    SetSynchronizedDataSetID(pSet->GetID());
    if (m_pVideoAnalysis != nullptr && !m_pVideoAnalysis->m_vPointSeries.empty() &&
        m_pVideoAnalysis->m_vPointSeries.front().m_nDataSetID == pSet->GetID())
    {
        SetMovieStartOffset(0.0);
        m_pVideoAnalysis->m_bSynchWithMovieOffset = false;
    }
    // Each time has its own unit, so both become seconds before subtracting. Movie time 12 s and
    // graph time 10 s give 2, meaning that data time zero lies 2 s into the movie.
    const double fOffset = GTimeUtils::ConvertTimeToSeconds(pSync->m_fMovieTime, pSync->m_eMovieTimeUnit) -
                           GTimeUtils::ConvertTimeToSeconds(pSync->m_fGraphTime, pSync->m_eGraphTimeUnit);
    SetMovieStartOffset(fOffset);
    if (m_pVideoAnalysis != nullptr)
    {
        m_pVideoAnalysis->m_bSynchWithMovieOffset = pSync->m_bApplyToAnalysisDataSet;
        // The sign is reversed because the analysis goes from movie time to data time: 12 - 2 =
        // 10. When the offset is not to apply, 0 removes an earlier one; the first-point offset is
        // passed through unchanged.
        m_pVideoAnalysis->UpdateOffsetTimes(pSync->m_bApplyToAnalysisDataSet ? -fOffset : 0.0,
                                            m_pVideoAnalysis->m_fFirstPointOffset);
    }
    if (GPreferences* pPrefs = services.GetPreferences())
    {
        pPrefs->m_bVideoCaptureUseSync = pSync->m_bUseInCapture;
        pPrefs->m_fVideoCaptureSync = fOffset;
    }
    if (GReplayWindow* pReplay = services.GetReplayWindow())
    {
        pReplay->SetReplayDataSetID(pSet->GetID());
        pReplay->RebuildDataSetMenu();
    }
    // Runs last, when the offsets are already in place, so that the scaling is done for the
    // shifted times.
    AutoScaleVAGraph();
}

// Yields 0 without an analysis or with the flag off, so callers can subtract or negate the result
// without testing either.
double GUIQuickTimeMovie::FirstPointOffset() const
{
    return m_pVideoAnalysis != nullptr && m_pVideoAnalysis->m_bFirstPointDefinesTimeZero
               ? m_pVideoAnalysis->m_fFirstPointOffset
               : 0.0;
}
