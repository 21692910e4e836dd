/*
 * Declares the column options dialog and the host that connects it to its window. The host builds
 * the dialog as a member and initializes it in its own constructor, then forwards control actions,
 * OK and Help to it. Cancel does nothing, so changes the colour and precision handlers have
 * already made to the record stay there.
 */
#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <vector>

struct SColumnOptions;

// These identifiers are made from outlet names, so each string must match the name the window's
// layout uses.
inline const GControlID IDC_FFTHIST_COLOR_COMBO = ControlIDForOutlet("mFftHistColumnOptionsColorCombo");
inline const GControlID IDC_FFTHIST_COLOR_PICKER = ControlIDForOutlet("mFftHistColumnOptionsColorPicker");
inline const GControlID IDC_FFTHIST_DECIMAL_PLACES = ControlIDForOutlet("mFftHistColumnOptionsDecimalPlaces");
inline const GControlID IDC_FFTHIST_SIG_FIGS = ControlIDForOutlet("mFftHistColumnOptionsSigFigs");
inline const GControlID IDC_FFTHIST_PRECISION_COMBO = ControlIDForOutlet("mFftHistColumnOptionsPrecisionCombo");
inline const GControlID IDC_FFTHIST_FORCE_SCIENTIFIC = ControlIDForOutlet("mFftHistColumnOptionsForceScientific");

// The options of columns an FFT or histogram computes: their colour and display precision only.
class GFFTHistColumnOptsDlg : public GXPlatformDlg
{
public:
    ~GFFTHistColumnOptsDlg() override = default;

    void Initialize(GControlHost* pDialog, SColumnOptions* pRecord);
    bool OnOK() override;
    void OnHelp() override;
    void OnColorCombo();
    void OnColorPicker();
    void OnDecimal();
    void OnSigFigures();

    // The caller's record, not owned; handlers write to it while the dialog is open.
    SColumnOptions* m_pRecord = nullptr;
    // The two radio buttons that exclude each other, filled in Initialize and handed to
    // HandleRadioGroup.
    std::vector<GControlID> m_vPrecisionGroup;

private:
    void RebuildPrecision(bool bDecimalPlaces);
};

// The window's orders: each control to its reaction; the three-state box turns over on a click.
class GFFTHistColumnOptsDlgHost : public GModalDialogLogic
{
public:
    GFFTHistColumnOptsDlgHost(GControlHost* pWindow, SColumnOptions* pRecord) : m_pWindow(pWindow)
    {
        m_Dialog.Initialize(pWindow, pRecord);
    }
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GFFTHistColumnOptsDlg m_Dialog;

private:
    // The same window the dialog holds, kept here for the three-state click that the host handles
    // itself.
    GControlHost* m_pWindow;
};
