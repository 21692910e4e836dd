/*
 * Puts a record's title and text into a one-field dialog and copies the field back into the record
 * only at OK, whatever was entered.
 */
#include "Dialogs/GSimpleEditDlg.h"

#include "Base/GUtils.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SSimpleEdit.h"

void GSimpleEditDlg::Initialize(GControlHost* pDialog, SSimpleEdit* pRecord)
{
    GUtils::AssertPreamble(pDialog != nullptr && pRecord != nullptr, "GSimpleEditDlg", "Initialize", 16,
                           cppstring());
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    // The assertion's result is not used, so this test is what stops a null record from being
    // dereferenced below.
    if (m_pRecord == nullptr)
        return;
    GDialogs::OSSetDialogTitle(pDialog, m_pRecord->m_sTitle);
    GDialogs::OSSetControlText(pDialog, IDC_SIMPLE_EDIT_EDIT, m_pRecord->m_sText);
}

bool GSimpleEditDlg::OnOK()
{
    if (m_pRecord != nullptr)
        GDialogs::OSGetControlText(m_pDialogController, IDC_SIMPLE_EDIT_EDIT, &m_pRecord->m_sText);
    return true;
}
