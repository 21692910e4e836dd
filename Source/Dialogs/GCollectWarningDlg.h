#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

struct SCollectWarning;

inline const GControlID IDC_COLLECT_WARNING_STORE = ControlIDForOutlet("mCollectWarningStore");
inline const GControlID IDC_COLLECT_WARNING_CONTINUE = ControlIDForOutlet("mCollectWarningContinue");
inline const GControlID IDC_COLLECT_WARNING_APPEND = ControlIDForOutlet("mCollectWarningAppend");

// What becomes of the latest data before a new collection: store it, erase it, or append to it.
class GCollectWarningDlg : public GXPlatformDlg
{
public:
    ~GCollectWarningDlg() override = default;
    void Initialize(GControlHost* pDialog, SCollectWarning* pRecord);
    bool OnOK() override { return true; }

    SCollectWarning* m_pRecord = nullptr;
};

// The window's orders: each of the three buttons sets its choice and ends the dialog with OK.
class GCollectWarningDlgHost : public GModalDialogLogic
{
public:
    GCollectWarningDlgHost(GControlHost* pWindow, SCollectWarning* pRecord)
    {
        m_Dialog.Initialize(pWindow, pRecord);
    }
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override {}
    void OnHelpButton() override {}
    bool EndedByAction(long* pResult) const override;

    GCollectWarningDlg m_Dialog;

private:
    bool m_bEnded = false;
};
