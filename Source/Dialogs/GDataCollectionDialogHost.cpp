/*
 * Binds the data-collection window to its dialog and panels, which all work on the dialog's one
 * working copy. The constructor sets them up and ends in ChangeMode, which picks the nested page,
 * shows or hides the triggering tab and refills the mode's panel. OnControlAction turns an
 * outlet's name into a call on the panel concerned. OnOKButton gathers the controls into the copy
 * before the dialog checks it.
 */
#include "Dialogs/GDataCollectionDialogHost.h"

#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GControlHost.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GDataCollectionOutlets.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace
{
// Each page has a mode pop-up of its own: "mIDC_PAGE<n>_COLLECTION_MODE_COMBO".
bool IsModePopup(const std::string& sOutlet)
{
    static const std::string sPrefix = "mIDC_PAGE";
    static const std::string sSuffix = "_COLLECTION_MODE_COMBO";
    // The length must exceed both parts together, so something has to stand where the page number
    // goes: "mIDC_PAGE3_COLLECTION_MODE_COMBO" passes and "mIDC_PAGE_COLLECTION_MODE_COMBO" does
    // not. The same test keeps the subtraction for the suffix from wrapping below zero.
    return sOutlet.size() > sPrefix.size() + sSuffix.size() &&
           sOutlet.compare(0, sPrefix.size(), sPrefix) == 0 &&
           sOutlet.compare(sOutlet.size() - sSuffix.size(), sSuffix.size(), sSuffix) == 0;
}
} // namespace

// The panels share one window, so the same pointer is registered as the host of each.
GDataCollectionDialogHost::GDataCollectionDialogHost(GControlHost* pWindow, GCollectionRecord* pRecord)
    : m_pWindow(pWindow)
{
    // Comes first because it fills the working copy the panels read and clears the host table
    // filled below.
    m_Dialog.Initialize(pWindow, pRecord);
    // Points into this object's own member, and the trigger panel for one keeps the pointer, so
    // the host must stay at its address while the panels are in use.
    GCollectionRecord* pCopy = &m_Dialog.m_WorkingCopy;
    m_TimePanel.Initialize(pWindow, pCopy);
    m_Dialog.m_vPanelHosts[GDataCollectionDialog::kPanelTime] = pWindow;
    m_EWEPanel.Initialize(pWindow, pCopy);
    m_Dialog.m_vPanelHosts[GDataCollectionDialog::kPanelEventsWithEntry] = pWindow;
    m_SEPanel.Initialize(pWindow, pCopy);
    m_Dialog.m_vPanelHosts[GDataCollectionDialog::kPanelSelectedEvents] = pWindow;
    m_DigitalPanel.Initialize(pWindow, pCopy);
    m_Dialog.m_vPanelHosts[GDataCollectionDialog::kPanelDigital] = pWindow;
    m_FullSpectrumPanel.Initialize(pWindow, pCopy);
    m_Dialog.m_vPanelHosts[GDataCollectionDialog::kPanelFullSpectrum] = pWindow;
    m_ElutorPanel.Initialize(pWindow, pCopy);
    m_Dialog.m_vPanelHosts[GDataCollectionDialog::kPanelElutor] = pWindow;
    m_TrigPanel.Initialize(pWindow, pCopy);
    m_TrigPanel.SetControls();
    m_TrigPanel.EnableControls();
    m_Dialog.m_vPanelHosts[GDataCollectionDialog::kPanelTrigger] = pWindow;

    const EUserCollectMode eMode = pCopy->m_eUserCollectMode;
    // The gas chromatograph mode has no selection to make here, since ChangeMode hides the pop-up
    // and its label.
    if (eMode != kUserCollectModeGasChromatograph)
        GDialogs::OSSetSelection(pWindow, IDC_PAGE0_COLLECTION_MODE_COMBO, static_cast<int32_t>(eMode),
                                 false);
    // Called with the mode the copy already has, to bring the page, the tab and the panel's
    // controls into line with it.
    ChangeMode(static_cast<int32_t>(eMode));
}

// A record in gas chromatograph mode keeps that mode whatever the index. Otherwise the index is
// taken as the mode's value, so the pop-up's rows must follow the order of the enumeration.
void GDataCollectionDialogHost::ChangeMode(int32_t nIndex)
{
    GCollectionRecord& copy = m_Dialog.m_WorkingCopy;
    if (copy.m_eUserCollectMode != kUserCollectModeGasChromatograph)
    {
        // Also turns away -1, which OnControlAction passes on when no selection could be read.
        if (nIndex < kUserCollectModeTimeBased || nIndex > kUserCollectModeFullSpectrum)
            return;
        copy.m_eUserCollectMode = static_cast<EUserCollectMode>(nIndex);
    }
    const EUserCollectMode eMode = copy.m_eUserCollectMode;
    const bool bTimeBased = eMode == kUserCollectModeTimeBased;
    // The flag starts true, so opening in time-based mode leaves the tab alone and opening in
    // another mode hides it. Later calls touch it only when the state differs.
    if (bTimeBased != m_bTriggeringTabShown)
    {
        m_pWindow->SetTabShown(kTriggeringTabID, bTimeBased);
        m_bTriggeringTabShown = bTimeBased;
    }
    // The nested pages are addressed by the mode's value, so their order must match the
    // enumeration as well.
    m_pWindow->SetNestedPageIndex(kModeTabViewID, static_cast<int32_t>(eMode));
    if (eMode == kUserCollectModeGasChromatograph)
    {
        m_ElutorPanel.SetControls(0);
        GDialogs::OSShowControl(m_pWindow, IDC_PAGE0_COLLECTION_MODE_COMBO, false);
        GDialogs::OSShowControl(m_pWindow, ControlIDForOutlet(kModeLabelOutlet), false);
        m_pWindow->SetTabLabel(kCollectionTabID, L"Temperature-Pressure Profile");
        // This mode is finished here, as ModePanel has no panel for it.
        return;
    }
    if (GXPlatformDlg* pPanel = ModePanel(eMode))
        pPanel->SetControls();
}

// Answers null for gas chromatograph, which ChangeMode handles by itself, so callers must test the
// result.
GXPlatformDlg* GDataCollectionDialogHost::ModePanel(EUserCollectMode eMode)
{
    switch (eMode)
    {
    case kUserCollectModeTimeBased:
        return &m_TimePanel;
    case kUserCollectModeEventsWithEntry:
        return &m_EWEPanel;
    case kUserCollectModeSelectedEvents:
        return &m_SEPanel;
    case kUserCollectModeDigitalEvents:
        return &m_DigitalPanel;
    case kUserCollectModeFullSpectrum:
        return &m_FullSpectrumPanel;
    default:
        return nullptr;
    }
}

// Tags count from 1 and the table from 0: tag 5 takes entry 4, the second column's short name. The
// order is name, short name and units for each of three columns, then the same for selected
// events.
void GDataCollectionDialogHost::BeforeInsertSymbolPopup(int32_t nTag)
{
    static const GControlID* const vFields[] = {
        &IDC_DATACOLLECT_EWE_COL1_NAME_ET,      &IDC_DATACOLLECT_EWE_COL1_SHORTNAME_ET,
        &IDC_DATACOLLECT_EWE_COL1_UNITS_ET,     &IDC_DATACOLLECT_EWE_COL2_NAME_ET,
        &IDC_DATACOLLECT_EWE_COL2_SHORTNAME_ET, &IDC_DATACOLLECT_EWE_COL2_UNITS_ET,
        &IDC_DATACOLLECT_EWE_COL3_NAME_ET,      &IDC_DATACOLLECT_EWE_COL3_SHORTNAME_ET,
        &IDC_DATACOLLECT_EWE_COL3_UNITS_ET,     &IDC_DATACOLLECT_SELECT_NAME_ET,
        &IDC_DATACOLLECT_SELECT_SHORTNAME_ET,   &IDC_DATACOLLECT_SELECT_UNITS_ET,
    };
    // The upper limit is the table's length, so the two must change together. Tag 0 is refused
    // before it can index below the table.
    if (nTag < 1 || nTag > 12)
        return;
    const GControlID nField = *vFields[nTag - 1];
    bool bFocused = false;
    GDialogs::OSGetFocus(m_pWindow, nField, &bFocused);
    // A field that already has the focus is left alone.
    if (!bFocused)
        GDialogs::OSSetFocus(m_pWindow, nField);
}

// Tests the outlet's name group by group and stops at the first match, so one action reaches one
// branch. A name that matches nothing is ignored.
void GDataCollectionDialogHost::OnControlAction(const std::string& sOutlet)
{
    if (IsModePopup(sOutlet))
    {
        // An ID over the caller's text is good while the text lives, which covers the lookup.
        int32_t nIndex = -1;
        GDialogs::OSGetSelection(m_pWindow, ControlIDForOutlet(sOutlet.c_str()), &nIndex, false);
        ChangeMode(nIndex);
        return;
    }
    // Actions of the mode pages other than time. The lambdas hold only this and are run before the
    // vector goes away.
    const std::vector<std::pair<GControlID, std::function<void()>>> vPageActions = {
        {IDC_DATACOLLECT_EWE_NUMCOLS_COMBO, [this] { m_EWEPanel.OnNumEvents(); }},
        {IDC_DATACOLLECT_SELECT_USETIME_CB, [this] { m_SEPanel.EnableControls(); }},
        {IDC_DATACOLLECT_DIGITAL_STOP_RB, [this] { m_DigitalPanel.OnStop(); }},
        {IDC_DATACOLLECT_DIGITAL_AFTER_RB, [this] { m_DigitalPanel.OnAfter(); }},
        {IDC_DATACOLLECT_DIGITAL_NUMEVENTS_ET, [this] { m_DigitalPanel.OnNumEvents(); }},
        {IDC_FULL_SPECTRUM_COLLECT_STORE_MAX, [this] { m_FullSpectrumPanel.OnStoreMax(); }},
    };
    for (const auto& [nID, action] : vPageActions)
        if (IsOutlet(sOutlet, nID))
        {
            action();
            return;
        }
    static const std::string sInsertSymbol = "mIDC_GENERIC_INSERT_SYMBOL";
    // Only the beginning is compared, since the tag follows it: a name ending in 7 gives tag 7,
    // the third column's name field. With no digits atoi answers 0, which BeforeInsertSymbolPopup
    // turns away.
    if (sOutlet.compare(0, sInsertSymbol.size(), sInsertSymbol) == 0)
    {
        BeforeInsertSymbolPopup(std::atoi(sOutlet.c_str() + sInsertSymbol.size()));
        return;
    }
    const std::vector<std::pair<GControlID, std::function<void()>>> vTimeActions = {
        {IDC_DATACOLLECT_TIME_LENGTH_ET, [this] { m_TimePanel.OnTimeLength(); }},
        {IDC_DATACOLLECT_TIME_SAMPLES_ET, [this] { m_TimePanel.OnSamplesPerSecond(); }},
        {IDC_DATACOLLECT_TIME_SECONDS_ET, [this] { m_TimePanel.OnSecondsPerSample(); }},
        {IDC_DATACOLLECT_TIME_LENGTH_UNITS_COMBO, [this] { m_TimePanel.OnTimeUnits(); }},
        {IDC_DATACOLLECT_TIME_CONTINUOUS_CB, [this] { m_TimePanel.OnContinuous(); }},
        {IDC_DATACOLLECT_TIME_SAMPLETIME0_CB, [this] { m_TimePanel.OnSampleAtZero(); }},
    };
    for (const auto& [nID, action] : vTimeActions)
        if (IsOutlet(sOutlet, nID))
        {
            action();
            return;
        }
    if (IsOutlet(sOutlet, IDC_DATACOLLECT_TRIG_ENABLED_CB))
    {
        // The time page's trigger label and sample-at-zero box follow at once.
        m_TrigPanel.EnableControls();
        // The copy must hold the new state before the time panel is refilled, because that panel
        // was set up on the same copy. Swapping the two calls would show the previous trigger
        // state.
        m_TrigPanel.GetControls();
        m_TimePanel.SetControls();
        return;
    }
    // Apart from the constant's name, these handlers change only controls; the panel's other
    // settings reach the copy through GetControls.
    const std::vector<std::pair<GControlID, std::function<void()>>> vTriggerActions = {
        {IDC_DATACOLLECT_TRIG_KEYBOARD_RB, [this] { m_TrigPanel.OnKeyboard(); }},
        {IDC_DATACOLLECT_TRIG_SENSOR_RB, [this] { m_TrigPanel.OnSensor(); }},
        {IDC_DATACOLLECT_TRIG_INCREASING_RB, [this] { m_TrigPanel.OnIncrease(); }},
        {IDC_DATACOLLECT_TRIG_DECREASING_RB, [this] { m_TrigPanel.OnDecrease(); }},
        {IDC_DATACOLLECT_TRIG_MANUAL_RB, [this] { m_TrigPanel.OnManual(); }},
        {IDC_DATACOLLECT_TRIG_CONSTANT_RB, [this] { m_TrigPanel.OnConstant(); }},
        {IDC_DATACOLLECT_TRIG_SENSOR_COMBO, [this] { m_TrigPanel.OnSensorCombo(); }},
        {IDC_DATACOLLECT_TRIG_CONSTANT_COMBO, [this] { m_TrigPanel.OnConstantCombo(); }},
        {IDC_DATACOLLECT_TRIG_PRETRIGVALUE_ET, [this] { m_TrigPanel.OnPreTrigger(); }},
        {IDC_DATACOLLECT_TRIG_VALUE_ET, [this] { m_TrigPanel.OnTriggerEdit(); }},
    };
    for (const auto& [nID, action] : vTriggerActions)
        if (IsOutlet(sOutlet, nID))
        {
            action();
            return;
        }
    if (IsOutlet(sOutlet, IDC_GC_SENSITIVITY_POPUP))
        m_ElutorPanel.OnSensitivityChanged();
}

// Asks the current mode's panel and then the trigger panel, which is asked even while its tab is
// hidden. Both must come before m_Dialog.OnOK, which checks and writes back the copy and does not
// read the settings from the controls.
bool GDataCollectionDialogHost::OnOKButton()
{
    if (GXPlatformDlg* pPanel = ModePanel(m_Dialog.m_WorkingCopy.m_eUserCollectMode))
        pPanel->GetControls();
    m_TrigPanel.GetControls();
    return m_Dialog.OnOK();
}
