/*
 * Lets the user choose how a digital-events run ends and keeps the choice in the GCollectionRecord
 * given to Initialize. SetControls copies the record into the dialog and GetControls copies the
 * dialog back. In between, the handlers change controls only, so the record keeps its old values
 * until GetControls runs. Initialize has to come first, since the other methods use the pointers
 * it stores.
 */
#include "Dialogs/GDataCollectionDigitalPanel.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GDataCollectPanels.h"
#include "Dialogs/GDataCollectionOutlets.h"

void GDataCollectionDigitalPanel::Initialize(GControlHost* pDialog, GCollectionRecord* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    // Must be filled before SetControls, which passes the group to HandleRadioGroup.
    m_vEndGroup = {IDC_DATACOLLECT_DIGITAL_STOP_RB, IDC_DATACOLLECT_DIGITAL_AFTER_RB};
    SetControls();
}

void GDataCollectionDigitalPanel::SetControls()
{
    GControlHost* D = m_pDialogController;
    const GCollectionRecord& record = *m_pRecord;
    GDataCollectPanels::SetModePopup(D, IDC_PAGE3_COLLECTION_MODE_COMBO,
                                     L"IDSX_DATA_COLLECT_MODE_DIGITAL_EVENT");
    GDialogs::HandleRadioGroup(D, m_vEndGroup,
                               record.m_bEndDigitalAfterNum ? IDC_DATACOLLECT_DIGITAL_AFTER_RB
                                                            : IDC_DATACOLLECT_DIGITAL_STOP_RB);
    const cppstring sStopTitle = QBXResourceStrings::StringValueForKey(L"IDSX_DATACOLLECT_DIGITAL_STOP_RB");
    // An empty resource string leaves the button with the title it already has.
    if (!sStopTitle.empty())
        GDialogs::OSSetControlText(D, IDC_DATACOLLECT_DIGITAL_STOP_RB, sStopTitle);
    GDialogs::OSSetControlText(D, IDC_DATACOLLECT_DIGITAL_NUMEVENTS_ET,
                               GTextUtils::Size_tToCPPString(record.m_nNumDigitalEvents));
    // Reads the radio button back from the dialog, so it has to follow the HandleRadioGroup call
    // above.
    EnableControls();
    GDialogs::OSSetControlText(D, IDC_DATACOLLECT_DIGITAL_INFO_ST,
                               GDataCollectPanels::GetDeviceMessages(record, kUserCollectModeDigitalEvents));
    GDataCollectPanels::DisableOKWhileCollecting(D);
}

void GDataCollectionDigitalPanel::EnableControls()
{
    bool bAfter = false;
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_DATACOLLECT_DIGITAL_AFTER_RB, &bAfter);
    GDialogs::OSEnableControl(m_pDialogController, IDC_DATACOLLECT_DIGITAL_NUMEVENTS_ET, bAfter);
}

void GDataCollectionDigitalPanel::OnStop()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vEndGroup, IDC_DATACOLLECT_DIGITAL_STOP_RB);
    EnableControls();
}

void GDataCollectionDigitalPanel::OnAfter()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vEndGroup, IDC_DATACOLLECT_DIGITAL_AFTER_RB);
    EnableControls();
}

void GDataCollectionDigitalPanel::OnNumEvents()
{
    bool bFocused = false;
    GDialogs::OSGetFocus(m_pDialogController, IDC_DATACOLLECT_DIGITAL_NUMEVENTS_ET, &bFocused);
    // A text change made while the focus is elsewhere is not validated.
    if (bFocused)
        GDialogs::ValidateNumericFormatOnTheFly(m_pDialogController, IDC_DATACOLLECT_DIGITAL_NUMEVENTS_ET,
                                                kValidateWholeNumber, nullptr, false, false);
}

void GDataCollectionDigitalPanel::GetControls()
{
    // Starts from the stored flag, so a read that writes nothing keeps the earlier choice.
    bool bAfter = m_pRecord->m_bEndDigitalAfterNum;
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_DATACOLLECT_DIGITAL_AFTER_RB, &bAfter);
    m_pRecord->m_bEndDigitalAfterNum = bAfter;
    const int64_t nEvents =
        GDialogs::GetDigitsNumber(m_pDialogController, IDC_DATACOLLECT_DIGITAL_NUMEVENTS_ET);
    // A negative number cast to uint64_t would become huge, -1 turning into 18446744073709551615,
    // so anything below 1 is stored as 0. The count is stored even when the run is to end by hand.
    m_pRecord->m_nNumDigitalEvents = nEvents > 0 ? static_cast<uint64_t>(nEvents) : 0;
}
