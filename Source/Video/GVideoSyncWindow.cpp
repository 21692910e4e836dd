#include "Video/GVideoSyncWindow.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/GControlHost.h"
#include "Dialogs/GControlID.h"
#include "Dialogs/GControlPeer.h"

#include <cmath>

namespace
{
constexpr char kGraphTimeField[] = "mVideoSyncGraphTimeTextEdit";
constexpr char kMovieTimeField[] = "mVideoSyncMovieTimeTextEdit";
constexpr char kInfoLabel[] = "mVideoSyncInfoStatic";

// The field's text as a number; not a number when it is none.
double TypedTime(GControlHost* pHost, const char* pOutlet)
{
    GControlPeer* pField = pHost != nullptr ? pHost->ValueForKey(pOutlet) : nullptr;
    if (pField == nullptr)
        return std::nan("");
    double fValue = 0.0;
    return GTextUtils::IsStringRealNumber(pField->StringValue(), &fValue) ? fValue : std::nan("");
}
} // namespace

GVideoSyncWindow::GVideoSyncWindow(GStdObject* pParent)
    : GUtilityWindow(kStdObjectTypeVideoSyncWindow, pParent)
{
    OSInitialize();
    SetResize(false);
}

bool GVideoSyncWindow::ReadTimes(double* pGraphTime, double* pMovieTime) const
{
    *pGraphTime = TypedTime(OSControlHost(), kGraphTimeField);
    *pMovieTime = TypedTime(OSControlHost(), kMovieTimeField);
    return std::isfinite(*pGraphTime) && std::isfinite(*pMovieTime);
}

void GVideoSyncWindow::UpdateOKButton()
{
    GControlHost* pHost = OSControlHost();
    GControlPeer* pOK = pHost != nullptr ? pHost->ValueForKey(OutletNameForControlID(IDOK)) : nullptr;
    double fGraph = 0.0;
    double fMovie = 0.0;
    if (pOK != nullptr)
        pOK->SetEnabled(ReadTimes(&fGraph, &fMovie));
}

cppstring GVideoSyncWindow::SyncInfoText(double fGraphTime, ETimeUnit eGraphUnit, double fMovieTime,
                                         ETimeUnit eMovieUnit)
{
    const double d = GTimeUtils::ConvertTimeToSeconds(fMovieTime, eMovieUnit) -
                     GTimeUtils::ConvertTimeToSeconds(fGraphTime, eGraphUnit);
    const cppstring sText = QBXResourceStrings::StringValueForKey(
        d >= 0 ? L"IDSX_VIDEOSYNC_INFO_MOVIE_AHEAD" : L"IDSX_VIDEOSYNC_INFO_MOVIE_BEHIND");
    return GTextUtils::StringReplace(sText,
                                     QBXResourceStrings::StringValueForKey(L"IDSX_VIDEOSYNC_INFO_MOVIE_SUB"),
                                     GTextUtils::RealToCPPString(std::fabs(d), 5, kFloatStyleSigDigits));
}

void GVideoSyncWindow::SetSyncInfo()
{
    GControlHost* pHost = OSControlHost();
    if (GControlPeer* pInfo = pHost != nullptr ? pHost->ValueForKey(kInfoLabel) : nullptr)
        pInfo->SetStringValue(SyncInfoText(m_fGraphTime, m_eGraphTimeUnit, m_fMovieTime, m_eMovieTimeUnit));
}

void GVideoSyncWindow::OnGraphTime()
{
    GControlHost* pHost = OSControlHost();
    if (GControlPeer* pField = pHost != nullptr ? pHost->ValueForKey(kGraphTimeField) : nullptr)
        m_fGraphTime = GTextUtils::CPPStringToReal(pField->StringValue());
    UpdateOKButton();
    SetSyncInfo();
}

void GVideoSyncWindow::OnMovieTime()
{
    GControlHost* pHost = OSControlHost();
    if (GControlPeer* pField = pHost != nullptr ? pHost->ValueForKey(kMovieTimeField) : nullptr)
        m_fMovieTime = GTextUtils::CPPStringToReal(pField->StringValue());
    UpdateOKButton();
    SetSyncInfo();
}

bool GVideoSyncWindow::OnOK()
{
    double fGraph = 0.0;
    double fMovie = 0.0;
    if (!ReadTimes(&fGraph, &fMovie))
        return false;
    m_fGraphTime = fGraph;
    m_fMovieTime = fMovie;
    HideWindow();
    return true;
}

void GVideoSyncWindow::OnClose()
{
    HideWindow();
}
