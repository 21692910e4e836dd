#include "Dialogs/GElutorWaitForCollectDlg.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GAccessibility.h"
#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/GQBXTimerMessageObj.h"
#include "Dialogs/Framework/SElutorCollect.h"
#include "Instruments/Elutor/GElutorDevice.h"
#include "Instruments/Elutor/ZIDIElutorSource.h"
#include "Objects/GQBXTimer.h"

GElutorWaitForCollectDlg::~GElutorWaitForCollectDlg()
{
    StopTimer();
    delete m_pTimer;
    m_pTimer = nullptr;
    delete m_pMessageTarget;
    m_pMessageTarget = nullptr;
    m_pDialogController = nullptr;
}

void GElutorWaitForCollectDlg::Initialize(GControlHost* pDialog, SElutorCollect* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    m_fTemperature = 0;
    m_fPressure = 0;
    m_eStatus = kElutorStatusNotReady;
    UpdateStatus();
    UpdateDialog();
    m_pMessageTarget = new GQBXTimerMessageObj();
    m_pMessageTarget->m_pDialog = this;
    m_pTimer = new GQBXTimer();
    m_pTimer->Initialize(kPollIntervalMs, m_pMessageTarget, GMsg::kTimerFired, m_pTimer);
    m_pTimer->OSStartTimer();
}

void GElutorWaitForCollectDlg::UpdateStatus()
{
    auto* pSource = m_pRecord != nullptr
                        ? dynamic_cast<ZIDIElutorSource*>(GStdObject::GetStdObjectPtr(m_pRecord->m_nSourceID))
                        : nullptr;
    // A chromatograph that went while the dialog waited can only be cancelled.
    if (pSource == nullptr || pSource->GetElutorDevice() == nullptr)
    {
        m_eStatus = kElutorStatusUnknown;
        return;
    }
    char vState[kElutorCommandFieldSize + 1] = {};
    double fTemperature = m_fTemperature;
    double fPressure = m_fPressure;
    if (pSource->ZIDIElutorSourceGetGCState(&fTemperature, &fPressure, vState) != 0)
    {
        m_eStatus = kElutorStatusUnknown;
        return;
    }
    m_fTemperature = fTemperature;
    m_fPressure = fPressure;
    m_eStatus = ElutorStatusOfText(vState);
}

void GElutorWaitForCollectDlg::UpdateDialog()
{
    const bool bReady = m_eStatus == kElutorStatusReady;
    GDialogs::OSSetDialogTitle(m_pDialogController,
                               QBXResourceStrings::StringValueForKey(bReady ? L"IDSX_ELUTOR_STATUS_READY"
                                                                            : L"IDSX_ELUTOR_STATUS_NOT_READY"));
    GDialogs::OSSetControlText(m_pDialogController, IDC_ELUTOR_INFO,
                               QBXResourceStrings::StringValueForKey(bReady ? L"IDSX_ELUTOR_INFO_READY"
                                                                            : L"IDSX_ELUTOR_INFO_NOT_READY"));
    GDialogs::OSSetControlColor(m_pDialogController, IDC_ELUTOR_INFO, bReady ? kColorBlack : kColorRed);
    GDialogs::OSEnableControl(m_pDialogController, IDOK, bReady);
    GDialogs::OSSetControlText(m_pDialogController, IDC_ELUTOR_CURRENT_TEMP,
                               GTextUtils::RealToCPPString(m_fTemperature, 1, true));
    GDialogs::OSSetControlText(m_pDialogController, IDC_ELUTOR_CURRENT_PRESSURE,
                               GTextUtils::RealToCPPString(m_fPressure, 1, true));
    if (bReady)
    {
        GApplicationBrain* pBrain = GetAppBrain();
        if (pBrain != nullptr && pBrain->m_pAccessibility != nullptr)
            pBrain->m_pAccessibility->DoAudioFeedback();
    }
}

void GElutorWaitForCollectDlg::OnTimerFired()
{
    UpdateStatus();
    UpdateDialog();
}

bool GElutorWaitForCollectDlg::OnOK()
{
    StopTimer();
    return true;
}

void GElutorWaitForCollectDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}

void GElutorWaitForCollectDlg::OnCancel()
{
    if (ZIDIBrain* pBrain = ::DevUZABrain(false))
        pBrain->StopDropCounterCalibration();
    StopTimer();
}

void GElutorWaitForCollectDlg::StopTimer()
{
    if (m_pTimer != nullptr)
        m_pTimer->OSStopTimer();
}
