/*
 * Lets the user choose where retrieved runs go and sets two device options. Initialize copies the
 * caller's record into the controls, the host keeps the destination buttons exclusive, and OnOK
 * copies the controls back, so the record stays unchanged until then.
 */
#include "Dialogs/GRemoteRetrieveDlg.h"

#include "App/Services/GHelp.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SRetrieveRemoteData.h"

namespace
{
constexpr int32_t kHelpPageRetrieveDestination = 87;
} // namespace

void GRemoteRetrieveDlg::Initialize(GControlHost* pDialog, SRetrieveRemoteData* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    // The group holds the two destinations on offer; the third button is hidden just below and
    // stays out of it.
    m_vDestinationGroup = {IDC_RETRIEVE_REMOTE_CUR_DOC, IDC_RETRIEVE_REMOTE_OPEN_DOC};
    GDialogs::OSShowControl(pDialog, IDC_RETRIEVE_REMOTE_OPEN_AND_DISCARD, false);
    GDialogs::OSSetButtonValue(pDialog, IDC_RETRIEVE_REMOTE_CUR_DOC,
                               pRecord->m_nDestination == SRetrieveRemoteData::kCurrentDocument);
    GDialogs::OSSetButtonValue(pDialog, IDC_RETRIEVE_REMOTE_OPEN_DOC,
                               pRecord->m_nDestination == SRetrieveRemoteData::kOpenDocumentFirst);
    GDialogs::OSSetButtonValue(pDialog, IDC_RETRIEVE_REMOTE_MAKE_AVAILABLE, pRecord->m_bMakeAvailable);
    GDialogs::OSSetControlText(pDialog, IDC_RETRIEVE_REMOTE_MAKE_AVAILABLE, pRecord->m_sMakeAvailableText);
    // An empty text means that the option is not offered, so its box is hidden.
    GDialogs::OSShowControl(pDialog, IDC_RETRIEVE_REMOTE_MAKE_AVAILABLE, !pRecord->m_sMakeAvailableText.empty());
    // This box is set on whatever the record says and is then hidden, yet OnOK still reads it back
    // into the record.
    GDialogs::OSSetButtonValue(pDialog, IDC_RETRIEVE_REMOTE_DISABLE_SENSORS, true);
    GDialogs::OSSetControlText(pDialog, IDC_RETRIEVE_REMOTE_DISABLE_SENSORS, pRecord->m_sDisableSensorsText);
    GDialogs::OSShowControl(pDialog, IDC_RETRIEVE_REMOTE_DISABLE_SENSORS, false);
}

bool GRemoteRetrieveDlg::OnOK()
{
    GControlHost* D = m_pDialogController;
    // If neither button reports on, the record keeps the destination it came with.
    bool bOn = false;
    GDialogs::OSGetButtonValue(D, IDC_RETRIEVE_REMOTE_CUR_DOC, &bOn);
    if (bOn)
        m_pRecord->m_nDestination = SRetrieveRemoteData::kCurrentDocument;
    // Cleared so that the first button's state cannot carry over into the second test.
    bOn = false;
    GDialogs::OSGetButtonValue(D, IDC_RETRIEVE_REMOTE_OPEN_DOC, &bOn);
    if (bOn)
        m_pRecord->m_nDestination = SRetrieveRemoteData::kOpenDocumentFirst;
    GDialogs::OSGetButtonValue(D, IDC_RETRIEVE_REMOTE_MAKE_AVAILABLE, &m_pRecord->m_bMakeAvailable);
    GDialogs::OSGetButtonValue(D, IDC_RETRIEVE_REMOTE_DISABLE_SENSORS, &m_pRecord->m_bDisableSensors);
    return true;
}

void GRemoteRetrieveDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPageRetrieveDestination));
}

void GRemoteRetrieveDlgHost::OnControlAction(const std::string& sOutlet)
{
    // The ID clicked becomes the chosen one of the group; other outlets match nothing here and
    // have no effect.
    for (GControlID nID : {IDC_RETRIEVE_REMOTE_CUR_DOC, IDC_RETRIEVE_REMOTE_OPEN_DOC, IDC_RETRIEVE_REMOTE_OPEN_AND_DISCARD})
        if (IsOutlet(sOutlet, nID))
            GDialogs::HandleRadioGroup(m_Dialog.m_pDialogController, m_Dialog.m_vDestinationGroup, nID);
}
