#pragma once

#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

struct SAnalogOut;

// An interface's analog output: the waveform and the frequency and amplitude it uses, checked against the
// older interface's limits on OK.
class GAnalogOutDlg : public GXPlatformDlg
{
public:
    ~GAnalogOutDlg() override = default;

    void Initialize(GControlHost* pDialog, SAnalogOut* pRecord);
    void OnWaveform();
    // False, with the field at fault focused, for a value outside its limits.
    bool OnOK() override;
    void OnHelp() override;

    SAnalogOut* m_pRecord = nullptr;
};

class GAnalogOutDlgHost : public GModalDialogLogic
{
public:
    GAnalogOutDlgHost(GControlHost* pWindow, SAnalogOut* pRecord) { m_Dialog.Initialize(pWindow, pRecord); }
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GAnalogOutDlg m_Dialog;
};
