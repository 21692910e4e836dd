/*
 * Runs the manual-column window by joining three tab panels to one record. The host's constructor
 * initializes and fills the tabs, OnControlAction sends each user action to a single reaction, and
 * OnOKButton reads the tabs back before GManualColumnOptsDlg::OnOK validates them in tab order.
 * Whether existing columns are edited decides the rest: the data-sets tab is then hidden and left
 * uninitialized, and the window opens on the tab that was active at the last accepted edit.
 */
#include "Dialogs/GManualColumnOptsDlg.h"

#include "Data/SColumnMultiDlgOptions.h"
#include "Dialogs/Framework/GControlHost.h"
#include "Dialogs/Framework/GDialogs.h"

#include <functional>
#include <utility>

// Static, so it outlasts a single window and carries the tab index from one edit to the next. It
// starts at 0, which is kTabDefinition.
uint32_t GDialogs::gnManualColumnOptionsInitialPage = 0;

void GManualColumnOptsDlg::Initialize(GControlHost* pDialog, SManualColumnMultiDlgOptions* pRecord,
                                      GManualColumnDefPanel* pDefinition, GColumnOptionsPanel* pOptions,
                                      GDataSetsPanel* pDataSets)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    m_pDefinition = pDefinition;
    m_pOptions = pOptions;
    m_pDataSets = pDataSets;
    // Only an edit of existing columns returns to the remembered tab; for a new column the active
    // page is left as the window has it.
    if (pRecord->m_bEditingExisting)
        GDialogs::OSSetActivePageIndex(pDialog, static_cast<int32_t>(GDialogs::gnManualColumnOptionsInitialPage));
}

// Stops at the first tab that reports a field, so the user is sent to one problem at a time. It
// expects the tabs to have been read already, which OnOKButton does.
bool GManualColumnOptsDlg::OnOK()
{
    GControlHost* D = m_pDialogController;
    // Brings the tab forward before setting the focus, so that the field is on the visible page
    // when it gets it. It returns false so that a failed check can return its result directly.
    auto Refuse = [D](int32_t nTab, GControlID nField)
    {
        GDialogs::OSSetActivePageIndex(D, nTab);
        GDialogs::OSSetFocus(D, nField);
        return false;
    };
    if (const GControlID nField = m_pDefinition->Validate(); nField != 0)
        return Refuse(kTabDefinition, nField);
    if (const GControlID nField = m_pOptions->Validate(); nField != 0)
        return Refuse(kTabOptions, nField);
    // The tab is remembered only here, after both checks have passed, so a refused OK or a cancel
    // leaves the earlier index in place. Returning now also skips the data-sets check, which has
    // no panel in this case.
    if (m_pRecord->m_bEditingExisting)
    {
        GDialogs::gnManualColumnOptionsInitialPage = static_cast<uint32_t>(GDialogs::OSGetActivePageIndex(D));
        return true;
    }
    if (m_pDataSets != nullptr)
        if (const GControlID nField = m_pDataSets->Validate(); nField != 0)
            return Refuse(kTabDataSets, nField);
    return true;
}

void GManualColumnOptsDlg::OnHelp()
{
    switch (GDialogs::OSGetActivePageIndex(m_pDialogController))
    {
    case kTabDefinition:
        m_pDefinition->OnHelp();
        break;
    case kTabOptions:
        m_pOptions->OnHelp();
        break;
    case kTabDataSets:
        // The pointer is null while existing columns are edited, so this check has to stay even
        // though the tab is hidden then.
        if (m_pDataSets != nullptr)
            m_pDataSets->OnHelp();
        break;
    default:
        break;
    }
}

GManualColumnOptsDlgHost::GManualColumnOptsDlgHost(GControlHost* pWindow, SManualColumnMultiDlgOptions* pRecord)
    : m_pWindow(pWindow), m_pRecord(pRecord)
{
    const bool bExisting = pRecord->m_bEditingExisting;
    // The panels are not initialized yet at this point, which is fine because Initialize only
    // stores their addresses. Passing null for the data sets is how the dialog learns that this
    // tab takes no part.
    m_Dialog.Initialize(pWindow, pRecord, &m_Definition, &m_Options, bExisting ? nullptr : &m_DataSets);
    m_Definition.Initialize(pWindow, pRecord);
    m_Definition.SetControls();
    m_Options.Initialize(pWindow, &pRecord->m_DisplayOptions, bExisting, false);
    m_Options.SetControls();
    if (bExisting)
    {
        // Leaves before m_DataSets gets its record, so later code must not read that panel for
        // existing columns; OnOKButton tests the same flag.
        pWindow->SetTabShown(kDataSetsTabID, false);
        return;
    }
    // The data-sets tab gets the same m_DisplayOptions that the options tab works on, so the two
    // share one copy.
    m_DataSets.Initialize(pWindow, &pRecord->m_DataSets, &pRecord->m_DisplayOptions);
    m_DataSets.SetControls();
}

// Tries the typed fields, then the table of reactions, and hands whatever is left to the options
// tab. The first match ends the search, so a control listed in both tables would only have its
// flag set.
void GManualColumnOptsDlgHost::OnControlAction(const std::string& sOutlet)
{
    auto Is = [&](GControlID nID) { return IsOutlet(sOutlet, nID); };
    SManualDefinition& r = m_pRecord->m_Definition;
    GManualColumnDefPanel& d = m_Definition;
    // Typing in a name or units field makes it known, so that several columns take the typed text.
    const std::pair<GControlID, bool*> vKnownByTyping[] = {
        {IDC_MANUAL_COLUMN_LONG_NAME, &r.m_bNameSet},
        {IDC_MANUAL_COLUMN_SHORT_NAME, &r.m_bShortNameSet},
        {IDC_MANUAL_COLUMN_UNITS, &r.m_bUnitsSet},
        {IDC_MANUAL_COLUMN_UNITS_COMBO, &r.m_bUnitsSet},
    };
    for (const auto& [nID, pKnown] : vKnownByTyping)
        if (Is(nID))
        {
            *pKnown = true;
            return;
        }
    // The table is rebuilt on each call and its lambdas capture local references, so they must not
    // be kept beyond this call.
    const std::pair<GControlID, std::function<void()>> vReactions[] = {
        {IDC_MANUAL_COLUMN_GENERATE, [&d] { d.OnGenerateColumn(); }},
        {IDC_MANUAL_COLUMN_GENERATE_TYPE, [&d] { d.OnGenerateType(); }},
        {IDC_MANUAL_COLUMN_EDIT1, [&d] { d.OnStart(); }},
        {IDC_MANUAL_COLUMN_EDIT2, [&d] { d.OnEnd(); }},
        {IDC_MANUAL_COLUMN_EDIT3, [&d] { d.OnIncrement(); }},
        {IDC_MANUAL_COLUMN_PROTECT, [&d] { d.OnProtectData(); }},
        {IDC_MANUAL_COLUMN_FORMAT, [&d] { d.OnFormat(); }},
        {IDC_MANUAL_COLUMN_IDENTIFY, [&d] { d.OnIdentify(); }},
        {IDC_MANUAL_COLUMN_NAME_COMBO, [&d] { d.OnFirstName(); }},
        {IDC_DATASETS_ADD_TO_NEW, [this] { m_DataSets.EnableNewDataSetName(); }},
        {IDC_MANUAL_COLUMN_DATA_TYPE,
         [this, &d]
         {
             // The order matters: the new type goes in first, then the options tab's current
             // entries are read into the record, and then the tab is refilled. Without the read,
             // the refill could overwrite entries the user had not yet confirmed.
             d.OnDataType();
             // The options tab shows the new kind's precision controls when it is next looked at.
             m_Options.GetControls();
             m_Options.SetControls();
         }},
    };
    for (const auto& [nID, reaction] : vReactions)
        if (Is(nID))
        {
            reaction();
            return;
        }
    m_Options.HandleControlAction(sOutlet);
}

bool GManualColumnOptsDlgHost::OnOKButton()
{
    // The tabs are read before anything is validated, so the record holds the entries of all the
    // tabs in use even when OK is then refused.
    m_Definition.GetControls();
    m_Options.GetControls();
    if (!m_pRecord->m_bEditingExisting)
        m_DataSets.GetControls();
    return m_Dialog.OnOK();
}
