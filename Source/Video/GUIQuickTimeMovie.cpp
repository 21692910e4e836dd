#include "Video/GUIQuickTimeMovie.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "FileFormat/GFileRef.h"

#include <sstream>

GUIQuickTimeMovie::GUIQuickTimeMovie(GStdObject* pParent) : GUIQuickTime(kStdObjectTypePageQTMovie, pParent)
{
    DefineQTMovieStates();
    m_MovieStateMachine.ChangeState(kQTMovieStateNoMovie);
}

GUIQuickTimeMovie::~GUIQuickTimeMovie()
{
    if (IsMoviePlayerValid())
        m_pMoviePlayer->StopMoviePlayback();
    ResetQTMovie();
}

void GUIQuickTimeMovie::DefineQTMovieStates()
{
    GVideoStates::DefineQTMovieStates(&m_MovieStateMachine);
}

bool GUIQuickTimeMovie::IsMoviePlayerValid() const
{
    const EQTMovieState eState = m_MovieStateMachine.m_eCurrentState;
    return m_pMoviePlayer != nullptr &&
           (eState == kQTMovieStatePlayerValid || eState == kQTMovieStatePlayerValidHeld);
}

bool GUIQuickTimeMovie::ValidateMovieFile(const cppstring& sPath)
{
    return OSCanOpenMovieFromFile(sPath);
}

bool GUIQuickTimeMovie::LoadQTObject(long* pError, bool /*bEstablishBounds*/)
{
    const GFileRef file(m_sFilePath);
    if (file.OSIsFileExists())
        m_bFileFound = true;
    const long nError = OSLoadMovie(m_sFilePath);
    if (pError != nullptr)
        *pError = nError;
    if (nError != 0)
    {
        // From a failed load the state stays failed; a second failure is no change.
        if (m_MovieStateMachine.m_eCurrentState != kQTMovieStateLoadFailed)
            m_MovieStateMachine.ChangeState(kQTMovieStateLoadFailed);
        std::wostringstream trace;
        trace << L"ERROR while loading movie; error code = 0x" << std::hex << nError << L", movie path="
              << m_sFilePath;
        GUtils::Trace(trace.str(), "Source/GUIQuickTimeMovie", "LoadQTObject", 1141);
        return false;
    }
    m_MovieStateMachine.ChangeState(kQTMovieStateLoaded);
    OSBuildFrameTimeArray();
    OSGetMovieDimensions(m_pQTMovie.get(), &m_nNaturalPixelWidth, &m_nNaturalPixelHeight, nullptr);
    m_nMovieTimeScale = OSGetMovieTimeScale(m_pQTMovie.get());
    const double fDurationValue = !m_FrameTimes.empty() && m_FrameTimes.back() != 0
                                      ? double(m_FrameTimes.back())
                                      : double(OSGetMovieDurationInTimeValueFromMovieCall(m_pQTMovie.get()));
    m_fActualDurationSeconds = m_nMovieTimeScale != 0 ? fDurationValue / m_nMovieTimeScale : 0.0;
    if (m_fActualDurationSeconds != 0.0)
        m_fActualMovieFPS = m_nTotalFrameCount / m_fActualDurationSeconds;
    OSSetMoviePreferredRate(m_fPlaybackRate);
    AsyncForceRelayout();
    return true;
}

void GUIQuickTimeMovie::ResetQTMovie()
{
    if (m_MovieStateMachine.m_eCurrentState == kQTMovieStatePlayerValidHeld)
        m_MovieStateMachine.ChangeState(kQTMovieStatePlayerValid);
    if (m_MovieStateMachine.m_eCurrentState == kQTMovieStatePlayerValid ||
        m_MovieStateMachine.m_eCurrentState == kQTMovieStateLoadFailed)
        OSFreeMovieControls();
    if (m_MovieStateMachine.m_eCurrentState == kQTMovieStateLoaded)
        UnLoad();
    OSFreeData();
}

void GUIQuickTimeMovie::UnLoad()
{
    OSFreeData();
    m_pQTMovie.reset();
    if (m_MovieStateMachine.m_eCurrentState != kQTMovieStateNoMovie)
        m_MovieStateMachine.ChangeState(kQTMovieStateNoMovie);
}

double GUIQuickTimeMovie::GetMovieTimeInTimeValue()
{
    if (!std::isnan(m_fTimeDiscrepancy) && m_pMoviePlayer != nullptr)
    {
        const double fReported = m_pMoviePlayer->OSGetMoviesReportedTimeValue();
        if (fReported != m_fMovieTimeInTimeValue)
        {
            SetMovieTimeInTimeValue(fReported);
            m_fTimeDiscrepancy = std::nan("");
        }
        Refresh();
    }
    return m_fMovieTimeInTimeValue;
}

void GUIQuickTimeMovie::NextFrame()
{
    if (IsMoviePlayerValid())
        m_pMoviePlayer->NextFrame();
}
