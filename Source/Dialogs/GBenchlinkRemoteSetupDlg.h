#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

class ZIDIBenchlinkSource;

inline const GControlID IDC_BENCHLINK_REMOTE_SETUP_INSTRUCTIONS1 =
    ControlIDForOutlet("mBenchlinkRemoteSetupInstructions1");
inline const GControlID IDC_BENCHLINK_REMOTE_SETUP_MODE = ControlIDForOutlet("mBenchlinkRemoteSetupMode");
inline const GControlID IDC_BENCHLINK_REMOTE_SETUP_SETTINGS = ControlIDForOutlet("mBenchlinkRemoteSetupSettings");
inline const GControlID IDC_BENCHLINK_REMOTE_SETUP_SENSORS = ControlIDForOutlet("mBenchlinkRemoteSetupSensors");
inline const GControlID IDC_BENCHLINK_REMOTE_SETUP_BATTERY = ControlIDForOutlet("mBenchlinkRemoteSetupBattery");
inline const GControlID IDC_BENCHLINK_REMOTE_SETUP_CURREQ = ControlIDForOutlet("mBenchlinkRemoteSetupCurreq");
inline const GControlID IDC_BENCHLINK_REMOTE_SETUP_WARMUP = ControlIDForOutlet("mBenchlinkRemoteSetupWarmup");

// The older interface's remote set-up dialog: it describes the planned run (instructions, mode, settings,
// sensors, battery, current and warm-up) and changes nothing; OK goes on with the set-up.
class GBenchlinkRemoteSetupDlg : public GXPlatformDlg
{
public:
    void Initialize(GControlHost* pWindow, ZIDIBenchlinkSource* pSource);
    bool OnOK() override { return true; }
    void OnHelp() override;

    static constexpr int32_t kHelpPage = 88;

private:
    ZIDIBenchlinkSource* m_pSource = nullptr;
};

// The window's orders: OK, Cancel and Help; its fields only show text.
class GBenchlinkRemoteSetupDlgHost : public GModalDialogLogic
{
public:
    GBenchlinkRemoteSetupDlgHost(GControlHost* pWindow, ZIDIBenchlinkSource* pSource)
    {
        m_Dialog.Initialize(pWindow, pSource);
    }
    void OnControlAction(const std::string& /*sOutlet*/) override {}
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override { m_Dialog.OnCancel(); }
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GBenchlinkRemoteSetupDlg m_Dialog;
};
