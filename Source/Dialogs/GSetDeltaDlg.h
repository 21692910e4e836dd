/*
 * Declares the step dialog and its host, which owns the dialog, fills it from the record while
 * being constructed and forwards the window's actions to it.
 */
#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

struct SSetDelta;

inline const GControlID IDC_SET_DELTA_INSTRUCTIONS = ControlIDForOutlet("mSetDeltaInstructions");
inline const GControlID IDC_SET_DELTA_COEFFICIENT = ControlIDForOutlet("mSetDeltaCoefficient");
inline const GControlID IDC_SET_DELTA_DELTA = ControlIDForOutlet("mSetDeltaDelta");

// The step by which a curve-fit coefficient moves: a finite number other than 0, typed without sign or
// exponent.
class GSetDeltaDlg : public GXPlatformDlg
{
public:
    void Initialize(GControlHost* pDialog, SSetDelta* pRecord);
    void OnDelta();
    bool OnOK() override;

    // Borrowed from the caller; Initialize must set it before OnOK writes through it.
    SSetDelta* m_pRecord = nullptr;
};

class GSetDeltaDlgHost : public GModalDialogLogic
{
public:
    GSetDeltaDlgHost(GControlHost* pWindow, SSetDelta* pRecord) { m_Dialog.Initialize(pWindow, pRecord); }
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    // Nothing to undo: the record is written only by a successful OnOK.
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GSetDeltaDlg m_Dialog;
};
