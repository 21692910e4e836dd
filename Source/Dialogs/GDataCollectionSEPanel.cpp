/*
 * Edits how the points of a selected-events run are labelled, either by time in a chosen unit or
 * by a column with its own header. The use-time box decides which of the two groups of controls is
 * enabled, and EnableControls reads it from the dialog, not from the record. SetControls loads the
 * page from the GCollectionRecord and GetControls writes it back; both need the pointers stored by
 * Initialize.
 */
#include "Dialogs/GDataCollectionSEPanel.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTimeUtils.h"
#include "Collection/GCollectionRecord.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GDataCollectPanels.h"
#include "Dialogs/GDataCollectionOutlets.h"

void GDataCollectionSEPanel::Initialize(GControlHost* pDialog, GCollectionRecord* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    SetControls();
}

void GDataCollectionSEPanel::SetControls()
{
    GControlHost* D = m_pDialogController;
    const GCollectionRecord& record = *m_pRecord;
    GDataCollectPanels::SetModePopup(D, IDC_PAGE2_COLLECTION_MODE_COMBO,
                                     L"IDSX_DATA_COLLECT_MODE_SELECTED_EVENT");
    // The combo index is the numeric value of ETimeUnit, here and in GetControls, so the list must
    // keep the order of the enum.
    GDialogs::OSSetStrings(D, IDC_DATACOLLECT_SELECT_TIMEUNITS_COMBO,
                           GTimeUtils::GetTimeUnitStrings(false, true, kTimeUnitMilliseconds), cppstring(),
                           static_cast<int32_t>(record.m_eTimeUnit), false);
    GDialogs::OSSetButtonValue(D, IDC_DATACOLLECT_SELECT_USETIME_CB, record.m_bSelectedEventsUseTime);
    // Has to follow the setting of the use-time box, whose state it reads back from the dialog.
    EnableControls();
    const SColumnHeader& header = record.m_SelectedEventColumnHeader;
    GDialogs::OSSetControlText(D, IDC_DATACOLLECT_SELECT_NAME_ET, header.m_sLongName);
    GDialogs::OSSetControlText(D, IDC_DATACOLLECT_SELECT_SHORTNAME_ET, header.m_sShortName);
    GDialogs::OSSetControlText(D, IDC_DATACOLLECT_SELECT_UNITS_ET, header.m_sUnits);
    GDialogs::OSSetControlText(D, IDC_SELECTED_EVENTS_INFO_TEXT,
                               GDataCollectPanels::GetDeviceMessages(record, kUserCollectModeSelectedEvents));
    GDialogs::OSSetButtonValue(D, IDC_DATACOLLECT_SELECT_AVERAGE_CB, record.m_bSEAverageData);
    GDialogs::OSSetControlText(D, IDC_DATACOLLECT_SELECT_AVERAGE_CB, GDataCollectPanels::GetAverageTitle());
    const ZIDIBrain* pManager = DevUZABrain(false);
    // One digital input sensor is enough to disable averaging. Without a manager there is nothing
    // to count, and the box stays enabled.
    GDialogs::OSEnableControl(D, IDC_DATACOLLECT_SELECT_AVERAGE_CB,
                              pManager == nullptr ||
                                  pManager->GetNumSensors(kSensorTypeDigitalInput, 0) == 0);
    GDataCollectPanels::DisableOKWhileCollecting(D);
}

void GDataCollectionSEPanel::EnableControls()
{
    GControlHost* D = m_pDialogController;
    bool bUseTime = false;
    GDialogs::OSGetButtonValue(D, IDC_DATACOLLECT_SELECT_USETIME_CB, &bUseTime);
    GDialogs::OSEnableControl(D, IDC_DATACOLLECT_SELECT_TIMEUNITS_ST, bUseTime);
    GDialogs::OSEnableControl(D, IDC_DATACOLLECT_SELECT_TIMEUNITS_COMBO, bUseTime);
    // The header controls take the opposite state from the time-unit controls above, so one group
    // is enabled at a time.
    for (GControlID nID :
         {IDC_DATACOLLECT_SELECT_NAME_ST, IDC_DATACOLLECT_SELECT_NAME_ET, IDC_DATACOLLECT_SELECT_SHORTNAME_ST,
          IDC_DATACOLLECT_SELECT_SHORTNAME_ET, IDC_DATACOLLECT_SELECT_UNITS_ST,
          IDC_DATACOLLECT_SELECT_UNITS_ET, IDC_GENERIC_INSERT_SYMBOL10, IDC_GENERIC_INSERT_SYMBOL11,
          IDC_GENERIC_INSERT_SYMBOL12})
        GDialogs::OSEnableControl(D, nID, !bUseTime);
}

void GDataCollectionSEPanel::GetControls()
{
    GControlHost* D = m_pDialogController;
    GCollectionRecord& record = *m_pRecord;
    bool bOn = record.m_bSelectedEventsUseTime;
    GDialogs::OSGetButtonValue(D, IDC_DATACOLLECT_SELECT_USETIME_CB, &bOn);
    record.m_bSelectedEventsUseTime = bOn;
    int32_t nUnit = -1;
    GDialogs::OSGetSelection(D, IDC_DATACOLLECT_SELECT_TIMEUNITS_COMBO, &nUnit, false);
    // Only indexes 0 to 3 are cast to the enum. With no selection nUnit is -1, and the record
    // keeps its earlier unit.
    if (nUnit >= 0 && nUnit < 4)
        record.m_eTimeUnit = static_cast<ETimeUnit>(nUnit);
    // A reference, so the three reads below write straight into the record. They run even when
    // time is used, which keeps a header typed earlier for when the box is cleared again.
    SColumnHeader& header = record.m_SelectedEventColumnHeader;
    GDialogs::OSGetControlText(D, IDC_DATACOLLECT_SELECT_NAME_ET, &header.m_sLongName);
    GDialogs::OSGetControlText(D, IDC_DATACOLLECT_SELECT_SHORTNAME_ET, &header.m_sShortName);
    GDialogs::OSGetControlText(D, IDC_DATACOLLECT_SELECT_UNITS_ET, &header.m_sUnits);
    // The variable is used again, so it must be reloaded; otherwise a read that writes nothing
    // would store the use-time flag as the averaging flag.
    bOn = record.m_bSEAverageData;
    GDialogs::OSGetButtonValue(D, IDC_DATACOLLECT_SELECT_AVERAGE_CB, &bOn);
    record.m_bSEAverageData = bOn;
}
