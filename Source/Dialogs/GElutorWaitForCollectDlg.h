#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Instruments/Elutor/ElutorRecord.h"

class GQBXTimer;
class GQBXTimerMessageObj;
struct SElutorCollect;

inline const GControlID IDC_ELUTOR_INFO = ControlIDForOutlet("mInfo");
inline const GControlID IDC_ELUTOR_CURRENT_TEMP = ControlIDForOutlet("mCurrentTemp");
inline const GControlID IDC_ELUTOR_CURRENT_PRESSURE = ControlIDForOutlet("mCurrentPressure");

// Waits for the chromatograph to reach its start condition: once a second it reads the oven temperature,
// the pressure and the state, and OK is enabled only while the instrument reports that it is ready.
class GElutorWaitForCollectDlg : public GXPlatformDlg
{
public:
    ~GElutorWaitForCollectDlg() override;

    void Initialize(GControlHost* pDialog, SElutorCollect* pRecord);
    // The instrument's state; a record that cannot be read leaves the readings and makes the state unknown.
    void UpdateStatus();
    void UpdateDialog();
    void OnTimerFired() override;
    bool OnOK() override;
    void OnHelp() override;
    void OnCancel() override;

    static constexpr int kPollIntervalMs = 1000;
    static constexpr int32_t kHelpPage = 152;

    double m_fTemperature = 0;
    double m_fPressure = 0;
    EElutorStatus m_eStatus = kElutorStatusNotReady;

private:
    void StopTimer();

    SElutorCollect* m_pRecord = nullptr;
    GQBXTimerMessageObj* m_pMessageTarget = nullptr;
    GQBXTimer* m_pTimer = nullptr;
};
