/*
 * Moves the entry-column settings between a GCollectionRecord and the dialog. SetControls fills
 * the rows the record uses and enables rows 2 and 3 to match the column count; OnNumEvents repeats
 * that enabling when another count is picked. Neither of them writes to the record: GetControls
 * does so, taking the count from the combo box and the headers from the rows. Initialize must run
 * first, because it stores the dialog and record pointers the rest relies on.
 */
#include "Dialogs/GDataCollectionEWEPanel.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Collection/GCollectionRecord.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GDataCollectPanels.h"
#include "Dialogs/GDataCollectionOutlets.h"

#include <array>

namespace
{
struct SHeaderFields
{
    GControlID m_nName;
    GControlID m_nShortName;
    GControlID m_nUnits;
};

// Entry i holds the edit fields for column header i of the record. SetControls and GetControls
// both index it that way, so reordering the entries would swap the columns.
const std::array<SHeaderFields, 3>& Fields()
{
    static const std::array<SHeaderFields, 3> fields = {{
        {IDC_DATACOLLECT_EWE_COL1_NAME_ET, IDC_DATACOLLECT_EWE_COL1_SHORTNAME_ET,
         IDC_DATACOLLECT_EWE_COL1_UNITS_ET},
        {IDC_DATACOLLECT_EWE_COL2_NAME_ET, IDC_DATACOLLECT_EWE_COL2_SHORTNAME_ET,
         IDC_DATACOLLECT_EWE_COL2_UNITS_ET},
        {IDC_DATACOLLECT_EWE_COL3_NAME_ET, IDC_DATACOLLECT_EWE_COL3_SHORTNAME_ET,
         IDC_DATACOLLECT_EWE_COL3_UNITS_ET},
    }};
    return fields;
}

// Turns the zero-based combo index into a count, so index 2 means 3 columns. No selection gives a
// negative index and counts as 1 column, which means callers get at least 1.
int32_t NumColumnsChosen(GControlHost* pDialog)
{
    int32_t nIndex = -1;
    GDialogs::OSGetSelection(pDialog, IDC_DATACOLLECT_EWE_NUMCOLS_COMBO, &nIndex, false);
    return nIndex < 0 ? 1 : nIndex + 1;
}
} // namespace

void GDataCollectionEWEPanel::Initialize(GControlHost* pDialog, GCollectionRecord* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    SetControls();
}

void GDataCollectionEWEPanel::SetControls()
{
    GControlHost* D = m_pDialogController;
    const GCollectionRecord& record = *m_pRecord;
    GDataCollectPanels::SetModePopup(D, IDC_PAGE1_COLLECTION_MODE_COMBO,
                                     L"IDSX_DATA_COLLECT_MODE_EVENTS_WITH_ENTRY");
    const uint64_t nColumns = record.m_nNumEWEColumns;
    // The count is made signed before 1 is taken off, so a count of 0 gives index -1 and not a
    // huge unsigned number. A count of 2 selects index 1, the text "2".
    GDialogs::OSSetStrings(D, IDC_DATACOLLECT_EWE_NUMCOLS_COMBO, {L"1", L"2", L"3"}, cppstring(),
                           static_cast<int32_t>(nColumns) - 1, false);
    for (unsigned long i = 0; i < 3; ++i)
    {
        // The enabling comes ahead of the continue below, or an unused row would never be
        // disabled. With 2 columns, row 0 is filled, row 1 is enabled and filled, and row 2 is
        // disabled and skipped. Row 0 is in use at any count the combo box offers, so it has no
        // such call.
        if (i == 1)
            EnableControls2(nColumns >= 2);
        if (i == 2)
            EnableControls3(nColumns >= 3);
        if (i >= nColumns)
            continue; // a disabled row keeps what it shows
        const SColumnHeader header = record.GetEWEColumnHeader(i);
        GDialogs::OSSetControlText(D, Fields()[i].m_nName, header.m_sLongName);
        GDialogs::OSSetControlText(D, Fields()[i].m_nShortName, header.m_sShortName);
        GDialogs::OSSetControlText(D, Fields()[i].m_nUnits, header.m_sUnits);
    }
    GDialogs::OSSetButtonValue(D, IDC_DATACOLLECT_EWE_AVERAGE_CB, record.m_bEWEAverageData);
    GDialogs::OSSetControlText(D, IDC_DATACOLLECT_EWE_AVERAGE_CB, GDataCollectPanels::GetAverageTitle());
    const ZIDIBrain* pManager = DevUZABrain(false);
    // Averaging is ruled out by a digital input sensor or by a source of the spectrometer type.
    // With no manager neither test is made and the box stays enabled. Only the enabling is
    // affected: the box still shows the record's flag.
    const bool bNoAveraging =
        pManager != nullptr && (pManager->GetNumSensors(kSensorTypeDigitalInput, 0) > 0 ||
                                !pManager->DevUZASourceIDs(kStdObjectTypeSourceRUDSpectrometer).empty());
    GDialogs::OSEnableControl(D, IDC_DATACOLLECT_EWE_AVERAGE_CB, !bNoAveraging);
    GDialogs::OSSetControlText(
        D, IDC_EVENT_INFO_TEXT,
        GDataCollectPanels::GetDeviceMessages(record, kUserCollectModeEventsWithEntry));
    GDataCollectPanels::DisableOKWhileCollecting(D);
}

void GDataCollectionEWEPanel::OnNumEvents()
{
    const int32_t n = NumColumnsChosen(m_pDialogController);
    EnableControls2(n >= 2);
    EnableControls3(n >= 3);
}

void GDataCollectionEWEPanel::EnableControls2(bool bEnable)
{
    for (GControlID nID :
         {IDC_DATACOLLECT_EWE_COL2_NAME_ST, IDC_DATACOLLECT_EWE_COL2_NAME_ET,
          IDC_DATACOLLECT_EWE_COL2_SHORTNAME_ST, IDC_DATACOLLECT_EWE_COL2_SHORTNAME_ET,
          IDC_DATACOLLECT_EWE_COL2_UNITS_ST, IDC_DATACOLLECT_EWE_COL2_UNITS_ET, IDC_GENERIC_INSERT_SYMBOL4,
          IDC_GENERIC_INSERT_SYMBOL5, IDC_GENERIC_INSERT_SYMBOL6})
        GDialogs::OSEnableControl(m_pDialogController, nID, bEnable);
}

void GDataCollectionEWEPanel::EnableControls3(bool bEnable)
{
    for (GControlID nID :
         {IDC_DATACOLLECT_EWE_COL3_NAME_ST, IDC_DATACOLLECT_EWE_COL3_NAME_ET,
          IDC_DATACOLLECT_EWE_COL3_SHORTNAME_ST, IDC_DATACOLLECT_EWE_COL3_SHORTNAME_ET,
          IDC_DATACOLLECT_EWE_COL3_UNITS_ST, IDC_DATACOLLECT_EWE_COL3_UNITS_ET, IDC_GENERIC_INSERT_SYMBOL7,
          IDC_GENERIC_INSERT_SYMBOL8, IDC_GENERIC_INSERT_SYMBOL9})
        GDialogs::OSEnableControl(m_pDialogController, nID, bEnable);
}

void GDataCollectionEWEPanel::GetControls()
{
    GControlHost* D = m_pDialogController;
    GCollectionRecord& record = *m_pRecord;
    const int32_t nColumns = NumColumnsChosen(D);
    record.m_nNumEWEColumns = static_cast<uint64_t>(nColumns);
    // Covers all three headers, not just the chosen ones. With 2 columns chosen, headers 0 and 1
    // come from the dialog and header 2 is overwritten with a default one, so text still showing
    // in a disabled row does not reach the record.
    for (unsigned long i = 0; i < 3; ++i)
    {
        SColumnHeader header;
        if (static_cast<int32_t>(i) < nColumns)
        {
            GDialogs::OSGetControlText(D, Fields()[i].m_nName, &header.m_sLongName);
            GDialogs::OSGetControlText(D, Fields()[i].m_nShortName, &header.m_sShortName);
            GDialogs::OSGetControlText(D, Fields()[i].m_nUnits, &header.m_sUnits);
        }
        record.SetEWEColumnHeader(i, header);
    }
    // Starts from the stored flag, so a read that writes nothing leaves it unchanged.
    bool bOn = record.m_bEWEAverageData;
    GDialogs::OSGetButtonValue(D, IDC_DATACOLLECT_EWE_AVERAGE_CB, &bOn);
    record.m_bEWEAverageData = bOn;
}
