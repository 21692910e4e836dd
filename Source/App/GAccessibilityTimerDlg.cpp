/*
 * Runs the countdown dialog in one of two forms, chosen once in Initialize from the timer's
 * running flag. The set-up form fills lists for the time and the sound, and OnOK stores the
 * selections. The running form starts a repeating timer whose message target points at the dialog,
 * and OnTimerFired shows the seconds left as held by the accessibility object. The dialog owns the
 * timer and its target, while the SAccessibilityTimer belongs to the caller and must outlive it.
 */
#include "App/GAccessibilityTimerDlg.h"

#include "App/GAccessibility.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/GQBXTimerMessageObj.h"
#include "Objects/GQBXTimer.h"

#include <cstdio>

namespace
{
// Lists 0 to nCount - 1, so each row's index equals its value. OnOK relies on this when it stores
// the index directly as hours, minutes or seconds.
std::vector<cppstring> Numbers(int nCount)
{
    std::vector<cppstring> vTexts;
    for (int n = 0; n < nCount; ++n)
        vTexts.push_back(GTextUtils::LongToCPPString(n));
    return vTexts;
}
} // namespace

GAccessibilityTimerDlg::~GAccessibilityTimerDlg()
{
    // The timer is stopped and deleted before its target, since it was set up with a pointer to
    // that target. Both are null if the dialog opened in its set-up form.
    if (m_pDialogTimer != nullptr)
        m_pDialogTimer->OSStopTimer();
    delete m_pDialogTimer;
    m_pDialogTimer = nullptr;
    delete m_pMessageTarget;
    m_pMessageTarget = nullptr;
    m_pDialogController = nullptr;
}

void GAccessibilityTimerDlg::Initialize(GControlHost* pDialog, SAccessibilityTimer* pTimer)
{
    m_pDialogController = pDialog;
    m_pTimer = pTimer;
    const bool bRunning = pTimer->m_bRunning;
    if (bRunning)
    {
        GDialogs::OSSetControlText(pDialog, IDOK,
                                   QBXResourceStrings::StringValueForKey(L"IDSX_ACCESSIBILITY_TIMER_STOP"));
        m_pMessageTarget = new GQBXTimerMessageObj();
        m_pMessageTarget->m_pDialog = this;
        m_pDialogTimer = new GQBXTimer();
        m_pDialogTimer->Initialize(kRefreshIntervalMs, m_pMessageTarget, GMsg::kTimerFired, m_pDialogTimer);
        m_pDialogTimer->OSStartTimer();
        // Shows the time at once; otherwise the field would wait 250 ms for the first tick.
        OnTimerFired();
    }
    else
    {
        GDialogs::OSSetControlText(pDialog, IDOK,
                                   QBXResourceStrings::StringValueForKey(L"IDSX_ACCESSIBILITY_TIMER_START"));
        GDialogs::OSSetStrings(pDialog, IDC_ACCESSIBILITY_HOURS, Numbers(24), cppstring(), pTimer->m_nHours,
                               false);
        GDialogs::OSSetStrings(pDialog, IDC_ACCESSIBILITY_MINUTES, Numbers(60), cppstring(),
                               pTimer->m_nMinutes, false);
        GDialogs::OSSetStrings(pDialog, IDC_ACCESSIBILITY_SECONDS, Numbers(60), cppstring(),
                               pTimer->m_nSeconds, false);
        std::vector<cppstring> vSounds;
        // The order must match the values of ESound: m_Sound selects the row here, and OnOK casts
        // the row's index back to ESound.
        for (const wchar_t* pKey :
             {L"IDSX_ACCESSIBILITY_TIMER_SOUND_ALARM", L"IDSX_ACCESSIBILITY_TIMER_SOUND_APPLAUSE",
              L"IDSX_ACCESSIBILITY_TIMER_SOUND_BABYCRY", L"IDSX_ACCESSIBILITY_TIMER_SOUND_CLICK",
              L"IDSX_ACCESSIBILITY_TIMER_SOUND_CHIME", L"IDSX_ACCESSIBILITY_TIMER_SOUND_BARK",
              L"IDSX_ACCESSIBILITY_TIMER_SOUND_CASHTILL"})
            vSounds.push_back(QBXResourceStrings::StringValueForKey(pKey));
        GDialogs::OSSetStrings(pDialog, IDC_ACCESSIBILITY_SOUND, vSounds, cppstring(), pTimer->m_Sound,
                               false);
    }
    // The set-up controls and the time left exclude each other, so one of the two forms is
    // visible.
    for (const GControlID nID :
         {IDC_ACCESSIBILITY_HOURS_LABEL, IDC_ACCESSIBILITY_HOURS, IDC_ACCESSIBILITY_MINUTES_LABEL,
          IDC_ACCESSIBILITY_MINUTES, IDC_ACCESSIBILITY_SECONDS_LABEL, IDC_ACCESSIBILITY_SECONDS,
          IDC_ACCESSIBILITY_SOUND_LABEL, IDC_ACCESSIBILITY_SOUND})
        GDialogs::OSShowControl(pDialog, nID, !bRunning);
    GDialogs::OSShowControl(pDialog, IDC_ACCESSIBILITY_TIME_LEFT, bRunning);
}

void GAccessibilityTimerDlg::OnTimerFired()
{
    GApplicationBrain* pBrain = GetAppBrain();
    // Without an application or accessibility object the display reads 00:00:00.
    const int64_t nSeconds = pBrain != nullptr && pBrain->m_pAccessibility != nullptr
                                 ? pBrain->m_pAccessibility->m_nSecondsLeft
                                 : 0;
    char vText[32];
    // For 3725 seconds this gives 3725 / 3600 = 1, 125 / 60 = 2 and 5, shown as 01:02:05.
    std::snprintf(vText, sizeof vText, "%02d:%02d:%02d", static_cast<int>(nSeconds / 3600),
                  static_cast<int>((nSeconds % 3600) / 60), static_cast<int>(nSeconds % 60));
    // Widening character by character is enough here, as the text holds plain ASCII.
    GDialogs::OSSetControlText(m_pDialogController, IDC_ACCESSIBILITY_TIME_LEFT,
                               cppstring(vText, vText + std::char_traits<char>::length(vText)));
}

bool GAccessibilityTimerDlg::OnOK()
{
    // OK during a countdown asks the caller to stop it; in the set-up form the same line clears
    // the request.
    m_pTimer->m_bStop = m_pTimer->m_bRunning;
    // Returns before the lists are read, because Initialize does not fill them in the running
    // form.
    if (m_pTimer->m_bRunning)
        return true;
    int32_t nIndex = 0;
    GDialogs::OSGetSelection(m_pDialogController, IDC_ACCESSIBILITY_HOURS, &nIndex, false);
    m_pTimer->m_nHours = nIndex;
    GDialogs::OSGetSelection(m_pDialogController, IDC_ACCESSIBILITY_MINUTES, &nIndex, false);
    m_pTimer->m_nMinutes = nIndex;
    GDialogs::OSGetSelection(m_pDialogController, IDC_ACCESSIBILITY_SECONDS, &nIndex, false);
    m_pTimer->m_nSeconds = nIndex;
    GDialogs::OSGetSelection(m_pDialogController, IDC_ACCESSIBILITY_SOUND, &nIndex, false);
    // The row index becomes the sound, which ties this line to the order of the keys in
    // Initialize.
    m_pTimer->m_Sound = static_cast<ESound>(nIndex);
    return true;
}
