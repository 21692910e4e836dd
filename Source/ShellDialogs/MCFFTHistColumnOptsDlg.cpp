/*
 * Installs the column logic on the caller's record, then binds the controls whose actions it
 * handles: colour combo and picker, decimal places, significant figures and forced scientific
 * notation.
 */
#include "ShellDialogs/MCFFTHistColumnOptsDlg.h"

#include "Dialogs/GFFTHistColumnOptsDlg.h"

#include <memory>

MCFFTHistColumnOptsDlg::MCFFTHistColumnOptsDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCFFTHistColumnOptsDlg") {}

void MCFFTHistColumnOptsDlg::setupDialog(SColumnOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GFFTHistColumnOptsDlgHost>(this, pRecord));
    BindActionsToHostedLogic({
        "mFftHistColumnOptionsColorCombo",
        "mFftHistColumnOptionsColorPicker",
        "mFftHistColumnOptionsDecimalPlaces",
        "mFftHistColumnOptionsSigFigs",
        "mFftHistColumnOptionsForceScientific"
    });
}
