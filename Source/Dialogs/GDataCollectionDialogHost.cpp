#include "Dialogs/GDataCollectionDialogHost.h"

#include "Base/QBXResourceStrings.h"
#include "Dialogs/GDataCollectionOutlets.h"
#include "Dialogs/GControlHost.h"
#include "Dialogs/GDialogs.h"

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace
{
bool Is(const std::string& sOutlet, GControlID nID)
{
    return std::strcmp(sOutlet.c_str(), OutletNameForControlID(nID)) == 0;
}

// Each page has a mode pop-up of its own: "mIDC_PAGE<n>_COLLECTION_MODE_COMBO".
bool IsModePopup(const std::string& sOutlet)
{
    static const std::string sPrefix = "mIDC_PAGE";
    static const std::string sSuffix = "_COLLECTION_MODE_COMBO";
    return sOutlet.size() > sPrefix.size() + sSuffix.size() && sOutlet.compare(0, sPrefix.size(), sPrefix) == 0 &&
           sOutlet.compare(sOutlet.size() - sSuffix.size(), sSuffix.size(), sSuffix) == 0;
}
} // namespace

GDataCollectionDialogHost::GDataCollectionDialogHost(GControlHost* pWindow, GCollectionRecord* pRecord)
    : m_pWindow(pWindow)
{
    m_Dialog.Initialize(pWindow, pRecord);
    GCollectionRecord* pCopy = &m_Dialog.m_WorkingCopy;
    m_TimePanel.Initialize(pWindow, pCopy);
    m_Dialog.m_vPanelHosts[GDataCollectionDialog::kPanelTime] = pWindow;
    m_ElutorPanel.Initialize(pWindow, pCopy);
    m_Dialog.m_vPanelHosts[GDataCollectionDialog::kPanelElutor] = pWindow;
    m_TrigPanel.Initialize(pWindow, pCopy);
    m_TrigPanel.SetControls();
    m_TrigPanel.EnableControls();
    m_Dialog.m_vPanelHosts[GDataCollectionDialog::kPanelTrigger] = pWindow;
    // The pages that have no panel yet are still the window's.
    for (GDataCollectionDialog::EPanel ePanel :
         {GDataCollectionDialog::kPanelEventsWithEntry, GDataCollectionDialog::kPanelSelectedEvents,
          GDataCollectionDialog::kPanelDigital, GDataCollectionDialog::kPanelFullSpectrum})
        m_Dialog.m_vPanelHosts[ePanel] = pWindow;

    const EUserCollectMode eMode = pCopy->m_eUserCollectMode;
    if (eMode != kUserCollectModeGasChromatograph)
        GDialogs::OSSetSelection(pWindow, IDC_PAGE0_COLLECTION_MODE_COMBO, static_cast<int32_t>(eMode), false);
    ChangeMode(static_cast<int32_t>(eMode));
}

void GDataCollectionDialogHost::ChangeMode(int32_t nIndex)
{
    GCollectionRecord& copy = m_Dialog.m_WorkingCopy;
    if (copy.m_eUserCollectMode != kUserCollectModeGasChromatograph)
    {
        if (nIndex < kUserCollectModeTimeBased || nIndex > kUserCollectModeFullSpectrum)
            return;
        copy.m_eUserCollectMode = static_cast<EUserCollectMode>(nIndex);
    }
    const EUserCollectMode eMode = copy.m_eUserCollectMode;
    const bool bTimeBased = eMode == kUserCollectModeTimeBased;
    if (bTimeBased != m_bTriggeringTabShown)
    {
        m_pWindow->SetTabShown(kTriggeringTabID, bTimeBased);
        m_bTriggeringTabShown = bTimeBased;
    }
    m_pWindow->SetNestedPageIndex(kModeTabViewID, static_cast<int32_t>(eMode));
    if (eMode == kUserCollectModeGasChromatograph)
    {
        m_ElutorPanel.SetControls(0);
        GDialogs::OSShowControl(m_pWindow, IDC_PAGE0_COLLECTION_MODE_COMBO, false);
        GDialogs::OSShowControl(m_pWindow, ControlIDForOutlet(kModeLabelOutlet), false);
        m_pWindow->SetTabLabel(kCollectionTabID, L"Temperature-Pressure Profile");
        return;
    }
    if (bTimeBased)
        m_TimePanel.SetControls();
}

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
    const std::vector<std::pair<GControlID, std::function<void()>>> vTimeActions = {
        {IDC_DATACOLLECT_TIME_LENGTH_ET, [this] { m_TimePanel.OnTimeLength(); }},
        {IDC_DATACOLLECT_TIME_SAMPLES_ET, [this] { m_TimePanel.OnSamplesPerSecond(); }},
        {IDC_DATACOLLECT_TIME_SECONDS_ET, [this] { m_TimePanel.OnSecondsPerSample(); }},
        {IDC_DATACOLLECT_TIME_LENGTH_UNITS_COMBO, [this] { m_TimePanel.OnTimeUnits(); }},
        {IDC_DATACOLLECT_TIME_CONTINUOUS_CB, [this] { m_TimePanel.OnContinuous(); }},
        {IDC_DATACOLLECT_TIME_SAMPLETIME0_CB, [this] { m_TimePanel.OnSampleAtZero(); }},
    };
    for (const auto& [nID, action] : vTimeActions)
        if (Is(sOutlet, nID))
        {
            action();
            return;
        }
    if (Is(sOutlet, IDC_DATACOLLECT_TRIG_ENABLED_CB))
    {
        // The time page's trigger label and sample-at-zero box follow at once.
        m_TrigPanel.EnableControls();
        m_TrigPanel.GetControls();
        m_TimePanel.SetControls();
        return;
    }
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
        if (Is(sOutlet, nID))
        {
            action();
            return;
        }
    if (Is(sOutlet, IDC_GC_SENSITIVITY_POPUP))
        m_ElutorPanel.OnSensitivityChanged();
}

bool GDataCollectionDialogHost::OnOKButton()
{
    if (m_Dialog.m_WorkingCopy.m_eUserCollectMode == kUserCollectModeTimeBased)
        m_TimePanel.GetControls();
    m_TrigPanel.GetControls();
    return m_Dialog.OnOK();
}
