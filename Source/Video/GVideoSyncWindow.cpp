#include "Video/GVideoSyncWindow.h"

#include "Base/GTextUtils.h"
#include "Dialogs/GControlHost.h"
#include "Dialogs/GControlID.h"
#include "Dialogs/GControlPeer.h"

#include <cmath>

namespace
{
constexpr char kGraphTimeField[] = "mVideoSyncGraphTimeTextEdit";
constexpr char kMovieTimeField[] = "mVideoSyncMovieTimeTextEdit";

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

void GVideoSyncWindow::OnGraphTime()
{
    UpdateOKButton();
}

void GVideoSyncWindow::OnMovieTime()
{
    UpdateOKButton();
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
