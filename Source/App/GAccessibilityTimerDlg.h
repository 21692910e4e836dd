#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

class GQBXTimer;
class GQBXTimerMessageObj;
struct SAccessibilityTimer;

// The controls of the accessibility timer dialog; its OK button is the standard one.
inline const GControlID IDC_ACCESSIBILITY_TIME_LEFT = ControlIDForOutlet("_timeLeft");
inline const GControlID IDC_ACCESSIBILITY_HOURS_LABEL = ControlIDForOutlet("_hoursLabel");
inline const GControlID IDC_ACCESSIBILITY_HOURS = ControlIDForOutlet("_hours");
inline const GControlID IDC_ACCESSIBILITY_MINUTES_LABEL = ControlIDForOutlet("_minutesLabel");
inline const GControlID IDC_ACCESSIBILITY_MINUTES = ControlIDForOutlet("_minutes");
inline const GControlID IDC_ACCESSIBILITY_SECONDS_LABEL = ControlIDForOutlet("_secondsLabel");
inline const GControlID IDC_ACCESSIBILITY_SECONDS = ControlIDForOutlet("_seconds");
inline const GControlID IDC_ACCESSIBILITY_SOUND_LABEL = ControlIDForOutlet("_soundLabel");
inline const GControlID IDC_ACCESSIBILITY_SOUND = ControlIDForOutlet("_sound");

// Sets the countdown (hours, minutes, seconds and its sound, OK reading "start"), or, while one runs,
// shows the time left four times a second with OK reading "stop". The form is chosen when it opens.
class GAccessibilityTimerDlg : public GXPlatformDlg
{
public:
    ~GAccessibilityTimerDlg() override;

    void Initialize(GControlHost* pDialog, SAccessibilityTimer* pTimer);
    // Shows the countdown's time left as hours, minutes and seconds.
    void OnTimerFired() override;
    bool OnOK() override;
    void OnHelp() override {}

    static constexpr int kRefreshIntervalMs = 250;

    GQBXTimerMessageObj* m_pMessageTarget = nullptr;
    GQBXTimer* m_pDialogTimer = nullptr;
    SAccessibilityTimer* m_pTimer = nullptr;
};
