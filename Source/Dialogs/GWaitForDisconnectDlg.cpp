/*
 * Polls a device's source on a timer and ends the dialog once the source no longer answers.
 * Initialize shows the text and starts the timer; a tick comes to OnTimerFired, which either waits
 * on or stops the timer, records the end in m_bEnded and closes the window. EndedItself then lets
 * the caller tell this end from a button.
 */
#include "Dialogs/GWaitForDisconnectDlg.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/GQBXTimerMessageObj.h"
#include "Objects/GQBXTimer.h"

GWaitForDisconnectDlg::GWaitForDisconnectDlg() = default;

GWaitForDisconnectDlg::~GWaitForDisconnectDlg()
{
    if (m_pTimer != nullptr)
        m_pTimer->OSStopTimer();
}

void GWaitForDisconnectDlg::Initialize(GControlHost* pDialog, ZIDISource* pSource, const cppstring& sText)
{
    m_pDialogController = pDialog;
    m_pSource = pSource;
    m_nSourceID = pSource != nullptr ? pSource->GetID() : 0;
    const cppstring sShown =
        pSource != nullptr
            ? GTextUtils::StringReplace(
                  sText, QBXResourceStrings::StringValueForKey(L"IDSX_DEVICE_IS_STILL_ONLINE_SUB"),
                  pSource->GetDescription(false))
            : sText;
    GDialogs::OSSetControlText(pDialog, IDC_WAIT_FOR_DISCONNECT_TEXT, sShown);
    m_pTimerTarget = std::make_unique<GQBXTimerMessageObj>();
    m_pTimerTarget->m_pDialog = this;
    m_pTimer = std::make_unique<GQBXTimer>();
    m_pTimer->Initialize(kPollIntervalMs, m_pTimerTarget.get(), GMsg::kTimerFired, nullptr);
    m_pTimer->OSStartTimer();
}

void GWaitForDisconnectDlg::OnTimerFired()
{
    // A tick that arrives after the end must not end the dialog twice.
    if (m_bEnded)
        return;
    // Looked up afresh by ID because the source may have been deleted since; m_pSource is compared
    // here but not dereferenced.
    auto* pSource = dynamic_cast<ZIDISource*>(GStdObject::GetStdObjectPtr(m_nSourceID));
    // Another source under the ID is a new device that reuses it: the one waited for is gone.
    if (pSource != nullptr && pSource == m_pSource && pSource->RUDTestConnection() == 0)
        return;
    m_pTimer->OSStopTimer();
    m_pSource = nullptr;
    m_nSourceID = 0;
    m_bEnded = true;
    GDialogs::OSEndDialogFromTimer(m_pDialogController, true);
}

bool GWaitForDisconnectDlg::EndedItself(long* pResult) const
{
    // pResult is written just when the poll made the end, and it may be null.
    if (m_bEnded && pResult != nullptr)
        *pResult = 1;
    return m_bEnded;
}

void GWaitForDisconnectDlg::StopPolling()
{
    if (m_pTimer != nullptr)
        m_pTimer->OSStopTimer();
}

bool GWaitForDisconnectDlg::IsPolling() const
{
    return m_pTimer != nullptr && m_pTimer->IsRunning();
}
