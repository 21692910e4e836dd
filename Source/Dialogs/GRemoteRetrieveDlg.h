/*
 * Declares the dialog that asks for the destination of retrieved runs, and the host that passes
 * the window's events to it. The host builds the dialog by calling Initialize in its constructor,
 * so the window and the record must both exist by then.
 */
#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <vector>

struct SRetrieveRemoteData;

inline const GControlID IDC_RETRIEVE_REMOTE_CUR_DOC = ControlIDForOutlet("mRetrieveRemoteCurDocRadio");
inline const GControlID IDC_RETRIEVE_REMOTE_OPEN_DOC = ControlIDForOutlet("mRetrieveRemoteOpenDocRadio");
inline const GControlID IDC_RETRIEVE_REMOTE_OPEN_AND_DISCARD = ControlIDForOutlet("mRetrieveRemoteOpenAndDiscardRadio");
inline const GControlID IDC_RETRIEVE_REMOTE_MAKE_AVAILABLE = ControlIDForOutlet("mRetrieveRemoteMakeAvailableCheck");
inline const GControlID IDC_RETRIEVE_REMOTE_DISABLE_SENSORS = ControlIDForOutlet("mRetrieveRemoteDisableSensorsCheck");

// Where retrieved runs go, and the two options of the devices they come from.
class GRemoteRetrieveDlg : public GXPlatformDlg
{
public:
    ~GRemoteRetrieveDlg() override = default;
    void Initialize(GControlHost* pDialog, SRetrieveRemoteData* pRecord);
    bool OnOK() override;
    void OnHelp() override;

    // Not owned: the caller's record must outlive the dialog, since OnOK writes to it.
    SRetrieveRemoteData* m_pRecord = nullptr;
    // Filled by Initialize and passed to the radio group handling on each destination click, so it
    // must be set before the first click.
    std::vector<GControlID> m_vDestinationGroup;
};

// The window's orders: the three destination buttons run the radio group of two.
class GRemoteRetrieveDlgHost : public GModalDialogLogic
{
public:
    GRemoteRetrieveDlgHost(GControlHost* pWindow, SRetrieveRemoteData* pRecord) { m_Dialog.Initialize(pWindow, pRecord); }
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    // Nothing needs undoing, because the record is written in OnOK alone.
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GRemoteRetrieveDlg m_Dialog;
};
