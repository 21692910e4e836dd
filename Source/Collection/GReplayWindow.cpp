#include "Collection/GReplayWindow.h"

#include "App/GApplicationBrain.h"
#include "App/GHelp.h"
#include "Base/GTextUtils.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/GControlHost.h"
#include "Dialogs/GControlPeer.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"

#include <algorithm>
#include <cmath>

GReplayWindow::GReplayWindow(GStdObject* pParent) : GUtilityWindow(kStdObjectTypeReplayWindow, pParent)
{
    OSInitialize();
    // A window-less replay window has no size to keep.
    if (m_pWindowController)
        SetResize(false);
}

bool GReplayWindow::IsDataSetReplayAble(const GDataSet* pDataSet)
{
    return pDataSet != nullptr && !pDataSet->m_bFFT && !pDataSet->m_bHistogram &&
           pDataSet->m_bShownInDataBrowser;
}

// ---- The controls' actions

namespace
{
constexpr char kDataSetPopUp[] = "mReplayDataset";
constexpr char kRepeatCheckBox[] = "mReplayRepeat";
constexpr char kSpeedField[] = "mReplaySpeedEdit";
// The slowest and the fastest replay.
constexpr double kfMinimumSpeed = 0.001;
constexpr double kfMaximumSpeed = 46150.0;
} // namespace

void GReplayWindow::OnGoStop()
{
    if (IsReplaying())
        GMessenger::AppMessage(GMsg::kStopReplayAndRepeat, nullptr);
}

void GReplayWindow::OnPauseResume()
{
    GMessenger::AppMessage(m_bPaused ? GMsg::kResumeReplay : GMsg::kPauseReplay, nullptr);
}

void GReplayWindow::OnSelectDataSet()
{
    GControlHost* pHost = OSControlHost();
    GControlPeer* pPopUp = pHost != nullptr ? pHost->ValueForKey(kDataSetPopUp) : nullptr;
    GApplicationBrain* pBrain = GetAppBrain();
    if (pPopUp != nullptr && pBrain != nullptr && pBrain->m_pDataWorld != nullptr)
        m_nReplayDataSetID = pBrain->m_pDataWorld->GetDataSetID(pPopUp->TitleOfSelectedItem());
}

void GReplayWindow::OnHideDataSet()
{
    GControlHost* pHost = OSControlHost();
    GControlPeer* pPopUp = pHost != nullptr ? pHost->ValueForKey(kDataSetPopUp) : nullptr;
    GApplicationBrain* pBrain = GetAppBrain();
    if (pPopUp != nullptr && pBrain != nullptr && pBrain->m_pDataWorld != nullptr)
        pBrain->m_pDataWorld->ShowOrHideDataSet(pPopUp->TitleOfSelectedItem(), false, true);
}

void GReplayWindow::OnRepeat()
{
    GControlHost* pHost = OSControlHost();
    if (GControlPeer* pCheckBox = pHost != nullptr ? pHost->ValueForKey(kRepeatCheckBox) : nullptr)
        m_bRepeat = pCheckBox->State() != 0;
}

void GReplayWindow::OnSpeedEdit()
{
    GControlHost* pHost = OSControlHost();
    GControlPeer* pField = pHost != nullptr ? pHost->ValueForKey(kSpeedField) : nullptr;
    if (pField == nullptr)
        return;
    const double fSpeed = GTextUtils::CPPStringToReal(pField->StringValue());
    SetReplaySpeed(
        std::clamp(std::isfinite(fSpeed) ? fSpeed : kfMinimumSpeed, kfMinimumSpeed, kfMaximumSpeed));
}

void GReplayWindow::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpPageReplay);
}

void GReplayWindow::OnClose()
{
    HideWindow();
}
