/*
 * Edits a copy of a collection record and writes it back only once the copy passes its checks.
 * Initialize takes the copy and clears the panel hosts, so the owner must register the hosts
 * afterwards, and the panels must have stored their controls in the copy before OnOK runs. When a
 * check fails, its code is looked up in a table that gives the tab, panel and field to show.
 * OnHelp chooses its page from the active tab and the copy's collect mode.
 */
#include "Dialogs/GDataCollectionDialog.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GDataCollectionOutlets.h"

namespace
{
// One row of the failure table. Different codes may share a field: 5 and 8 both lead to the second
// column's name.
struct SFailure
{
    // Matches an answer of ValidateFields; 0 means valid and so has no row.
    int32_t m_nCode;
    int32_t m_nTab;
    // Index into m_vPanelHosts, to find the host that holds the field.
    GDataCollectionDialog::EPanel m_ePanel;
    // Held by address, so building the table does not depend on the ID having been initialised
    // already.
    const GControlID* m_pField;
};

// Each code the record's checks answer, with the tab and field that show the problem.
const SFailure kFailures[] = {
    {1, GDataCollectionDialog::kTriggeringTab, GDataCollectionDialog::kPanelTrigger,
     &IDC_DATACOLLECT_TRIG_PRETRIGVALUE_ET},
    {2, GDataCollectionDialog::kTriggeringTab, GDataCollectionDialog::kPanelTrigger,
     &IDC_DATACOLLECT_TRIG_VALUE_ET},
    {3, GDataCollectionDialog::kTriggeringTab, GDataCollectionDialog::kPanelTrigger,
     &IDC_DATACOLLECT_TRIG_SENSOR_COMBO},
    {4, GDataCollectionDialog::kCollectionTab, GDataCollectionDialog::kPanelEventsWithEntry,
     &IDC_DATACOLLECT_EWE_COL1_NAME_ET},
    {5, GDataCollectionDialog::kCollectionTab, GDataCollectionDialog::kPanelEventsWithEntry,
     &IDC_DATACOLLECT_EWE_COL2_NAME_ET},
    {6, GDataCollectionDialog::kCollectionTab, GDataCollectionDialog::kPanelEventsWithEntry,
     &IDC_DATACOLLECT_EWE_COL3_NAME_ET},
    {7, GDataCollectionDialog::kCollectionTab, GDataCollectionDialog::kPanelEventsWithEntry,
     &IDC_DATACOLLECT_EWE_COL1_NAME_ET},
    {8, GDataCollectionDialog::kCollectionTab, GDataCollectionDialog::kPanelEventsWithEntry,
     &IDC_DATACOLLECT_EWE_COL2_NAME_ET},
    {9, GDataCollectionDialog::kCollectionTab, GDataCollectionDialog::kPanelEventsWithEntry,
     &IDC_DATACOLLECT_EWE_COL3_NAME_ET},
    {10, GDataCollectionDialog::kCollectionTab, GDataCollectionDialog::kPanelSelectedEvents,
     &IDC_DATACOLLECT_SELECT_NAME_ET},
    {11, GDataCollectionDialog::kCollectionTab, GDataCollectionDialog::kPanelTime,
     &IDC_DATACOLLECT_TIME_SAMPLES_ET},
    {12, GDataCollectionDialog::kCollectionTab, GDataCollectionDialog::kPanelTime,
     &IDC_DATACOLLECT_TIME_LENGTH_ET},
    {13, GDataCollectionDialog::kCollectionTab, GDataCollectionDialog::kPanelDigital,
     &IDC_DATACOLLECT_DIGITAL_NUMEVENTS_ET},
};
// Must stay equal to the code of the row for the samples field, as OnOK uses it to reset the time
// fields.
constexpr int32_t kBadDeltaT = 11;
} // namespace

// The hosts are not owned here; the pointers are dropped and nothing is deleted.
GDataCollectionDialog::~GDataCollectionDialog()
{
    m_vPanelHosts.fill(nullptr);
}

void GDataCollectionDialog::Initialize(GControlHost* pDialog, GCollectionRecord* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    // A copy by value: panels must be given the address of m_WorkingCopy, or their edits would
    // reach the caller's record before OK.
    m_WorkingCopy = *pRecord;
    m_vPanelHosts.fill(nullptr);
    // While data is being collected OK is greyed, so the settings can be looked at but not
    // accepted.
    const ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager != nullptr && pManager->m_bCollecting)
        GDialogs::OSEnableControl(pDialog, IDOK, false);
}

// For code 5, say, the loop finds the row for the second column, opens the collection tab, puts
// the focus in that column's name and answers false. The caller's record is untouched on this
// path.
bool GDataCollectionDialog::OnOK()
{
    const int32_t nCode = m_WorkingCopy.ValidateFields();
    if (nCode == 0)
    {
        *m_pRecord = m_WorkingCopy;
        return true;
    }
    for (const SFailure& failure : kFailures)
    {
        if (failure.m_nCode != nCode)
            continue;
        GControlHost* pHost = m_vPanelHosts[failure.m_ePanel];
        // A panel with no registered host falls back to the dialog's own window.
        if (pHost == nullptr)
            pHost = m_pDialogController;
        if (nCode == kBadDeltaT)
        {
            // Only the fields: delta-t itself is recomputed by the next edit of either.
            GDialogs::OSSetControlText(pHost, IDC_DATACOLLECT_TIME_SAMPLES_ET, L"1");
            GDialogs::OSSetControlText(pHost, IDC_DATACOLLECT_TIME_SECONDS_ET, L"1");
        }
        // The tab is switched before the focus is set, so the field is on show when it receives
        // it.
        GDialogs::OSSetActivePageIndex(m_pDialogController, failure.m_nTab);
        GDialogs::OSSetFocus(pHost, *failure.m_pField);
        break;
    }
    return false;
}

// Help goes by the copy's mode, so it follows a mode just picked and not yet accepted. Other tabs
// and modes open no page.
void GDataCollectionDialog::OnHelp()
{
    const int32_t nTab = GDialogs::OSGetActivePageIndex(m_pDialogController);
    if (nTab == kTriggeringTab)
    {
        GHelp::OSDisplayHTMLHelpPage(kHelpPageTriggeringTab);
        return;
    }
    if (nTab != kCollectionTab)
        return;
    switch (m_WorkingCopy.m_eUserCollectMode)
    {
    case kUserCollectModeTimeBased:
        GHelp::OSDisplayHTMLHelpPage(kHelpPageTimeBasedMode);
        break;
    case kUserCollectModeEventsWithEntry:
        GHelp::OSDisplayHTMLHelpPage(kHelpPageEventsWithEntryMode);
        break;
    case kUserCollectModeSelectedEvents:
        GHelp::OSDisplayHTMLHelpPage(kHelpPageSelectedEventsMode);
        break;
    case kUserCollectModeDigitalEvents:
        GHelp::OSDisplayHTMLHelpPage(kHelpPageDigitalEvents);
        break;
    case kUserCollectModeFullSpectrum:
        GHelp::OSDisplayHTMLHelpPage(kHelpPageFullSpectrum);
        break;
    case kUserCollectModeGasChromatograph:
        GHelp::OSDisplayHTMLHelpPage(kHelpPageGasChromatograph);
        break;
    default:
        break;
    }
}
