#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

struct SRemoteDataDetected;

inline const GControlID IDC_REMOTE_DATA_DETECTED_WARNING = ControlIDForOutlet("mRemoteDataDetectedWarning");
inline const GControlID IDC_REMOTE_RETRIEVE_YES = ControlIDForOutlet("mRemoteRetrieveYes");
inline const GControlID IDC_REMOTE_RETRIEVE_NO = ControlIDForOutlet("mRemoteRetrieveNo");

// Tells that connected devices hold runs they stored on their own and asks whether to retrieve them.
class GRemoteDataDetectedDlg : public GXPlatformDlg
{
public:
    ~GRemoteDataDetectedDlg() override = default;
    void Initialize(GControlHost* pDialog, SRemoteDataDetected* pRecord);
    bool OnOK() override { return true; }
    void OnHelp() override;
    void OnCancel() override;

    SRemoteDataDetected* m_pRecord = nullptr;
};

// The window's orders: yes and no set their answer and end the dialog as confirmed.
class GRemoteDataDetectedDlgHost : public GModalDialogLogic
{
public:
    GRemoteDataDetectedDlgHost(GControlHost* pWindow, SRemoteDataDetected* pRecord)
    {
        m_Dialog.Initialize(pWindow, pRecord);
    }
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override { m_Dialog.OnCancel(); }
    void OnHelpButton() override { m_Dialog.OnHelp(); }
    bool EndedByAction(long* pResult) const override;

    GRemoteDataDetectedDlg m_Dialog;

private:
    bool m_bEnded = false;
};
