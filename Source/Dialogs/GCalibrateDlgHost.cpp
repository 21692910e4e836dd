/*
 * Drives the calibration window by building its panels on one record and dispatching control
 * actions by outlet name. The constructor decides whether the sensor can be calibrated, and that
 * flag then governs which panels Panel hands out and which actions are accepted. Tab changes go
 * through ShowTab, which swaps the old panel out and the new one in around the page change. An
 * action is tried against the tabs, then the information controls, then the controls that need a
 * calibratable sensor, and the first match ends the search.
 */
#include "Dialogs/GCalibrateDlgHost.h"

#include "Dialogs/Devices/SCalibrateOptions.h"
#include "Dialogs/Framework/GControlHost.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GCalibrateOutlets.h"
#include "Sensors/ZIDISensor.h"

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace
{
bool Is(const std::string& sOutlet, const char* pOutlet)
{
    return sOutlet == pOutlet;
}
// Compares the characters with strcmp, as the control's name comes back as a C string and not as
// an object to compare by value.
bool Is(const std::string& sOutlet, GControlID nID)
{
    return std::strcmp(sOutlet.c_str(), OutletNameForControlID(nID)) == 0;
}
} // namespace

GCalibrateDlgHost::GCalibrateDlgHost(GControlHost* pWindow, SCalibrateOptions* pRecord) : m_pWindow(pWindow)
{
    m_Dialog.Initialize(pWindow, pRecord);
    m_InfoPanel.Initialize(pWindow, pRecord);
    m_InfoPanel.SetControls();
    // The null test comes first, so a record without a sensor counts as one that cannot be
    // calibrated and its sensor record is not read.
    m_bCalibratable = pRecord->m_pSensor != nullptr && pRecord->m_pSensor->m_SensorRecord.UserCalibrationSupported;
    if (!m_bCalibratable)
    {
        for (int32_t nTab : {kCalibrateTabEquation, kCalibrateTabCalibrate, kCalibrateTabStorage})
            pWindow->SetTabShown(kCalibrateTabOutlets[nTab], false);
        GDialogs::OSSetActivePageIndex(pWindow, kCalibrateTabInformation);
        // Leaving here means the equation, live and storage panels are not initialised.
        // m_bCalibratable stays false to record that, and Panel and OnControlAction test it before
        // handing out or calling them.
        return;
    }
    GDialogs::SetInsertSymbolStrings(pWindow, IDC_GENERIC_INSERT_SYMBOL1, 0, 0, 0);
    m_EquationPanel.Initialize(pWindow, pRecord);
    m_EquationPanel.InitIDs();
    m_LivePanel.Initialize(pWindow, pRecord);
    m_LivePanel.InitIDs();
    m_StoragePanel.Initialize(pWindow, pRecord);
    // Any sub-page other than the information one opens the calibrate tab, so the equation and
    // storage tabs are not opened directly from here.
    GDialogs::OSSetActivePageIndex(pWindow, pRecord->m_eSubPage != kCalibrationSubPageInformation
                                                ? kCalibrateTabCalibrate
                                                : kCalibrateTabInformation);
    m_LivePanel.SwapPanelIn();
}

// Gives null for an unknown index and, when the sensor cannot be calibrated, for the three tabs
// whose panels were not set up. Callers must test the result before using it.
GXPlatformDlg* GCalibrateDlgHost::Panel(int32_t nTab)
{
    switch (nTab)
    {
    case kCalibrateTabInformation:
        return &m_InfoPanel;
    case kCalibrateTabEquation:
        return m_bCalibratable ? &m_EquationPanel : nullptr;
    case kCalibrateTabCalibrate:
        return m_bCalibratable ? &m_LivePanel : nullptr;
    case kCalibrateTabStorage:
        return m_bCalibratable ? &m_StoragePanel : nullptr;
    default:
        return nullptr;
    }
}

void GCalibrateDlgHost::ShowTab(int32_t nTab)
{
    const int32_t nFront = GDialogs::OSGetActivePageIndex(m_pWindow);
    // Choosing the tab already in front does nothing, so its panel is not swapped out and in
    // again. A tab without a panel is refused before anything changes, which is why the result of
    // Panel(nTab) can be used untested below.
    if (nTab == nFront || Panel(nTab) == nullptr)
        return;
    // The order counts: the old panel is swapped out while its page is still active, and the new
    // one is swapped in once its page is in front.
    if (GXPlatformDlg* pLeaving = Panel(nFront))
        pLeaving->SwapPanelOut();
    GDialogs::OSSetActivePageIndex(m_pWindow, nTab);
    Panel(nTab)->SwapPanelIn();
}

void GCalibrateDlgHost::OnControlAction(const std::string& sOutlet)
{
    for (int32_t nTab = 0; nTab < 4; ++nTab)
        if (Is(sOutlet, kCalibrateTabOutlets[nTab]))
        {
            ShowTab(nTab);
            return;
        }
    // The information controls are tried ahead of the m_bCalibratable test because that tab stays
    // in use for a sensor that cannot be calibrated. The lambdas capture this, but the table lives
    // only for the duration of the call.
    const std::vector<std::pair<GControlID, std::function<void()>>> vInfoActions = {
        {IDC_INFO_CALIB_POPUP, [this] { m_InfoPanel.OnChangeCalibration(); }},
        {IDC_INFO_URL, [this] { m_InfoPanel.OnURL(); }},
        {IDC_INFO_ADVANCED, [this] { m_InfoPanel.OnAdvanced(); }},
    };
    for (const auto& [nID, action] : vInfoActions)
        if (Is(sOutlet, nID))
        {
            action();
            return;
        }
    // From here on the actions reach panels that are initialised only for a calibratable sensor.
    if (!m_bCalibratable)
        return;
    // One symbol pop-up serves two tabs, so the active page decides which units field receives the
    // symbol. With another tab in front the action is consumed without effect.
    if (Is(sOutlet, IDC_GENERIC_INSERT_SYMBOL1))
    {
        int32_t nSymbol = -1;
        GDialogs::OSGetSelection(m_pWindow, IDC_GENERIC_INSERT_SYMBOL1, &nSymbol, false);
        const int32_t nTab = GDialogs::OSGetActivePageIndex(m_pWindow);
        if (nTab == kCalibrateTabCalibrate)
            m_LivePanel.HandleInsertSymbolPopUp(IDC_LIVE_UNITS_EDIT, static_cast<unsigned long>(nSymbol));
        else if (nTab == kCalibrateTabEquation)
        {
            m_EquationPanel.HandleInsertSymbolPopUp(IDC_EQ_UNITS_EDIT, static_cast<unsigned long>(nSymbol));
            // Brings the Apply button up to date after the insertion, with the same call that
            // typing in the units field leads to.
            m_EquationPanel.EnableDisableApplyButton();
        }
        return;
    }
    const std::vector<std::pair<GControlID, std::function<void()>>> vEquationActions = {
        {IDC_EQ_CALIB_POPUP, [this] { m_EquationPanel.OnChangeCalibration(); }},
        {IDC_EQ_UNITS_EDIT, [this] { m_EquationPanel.EnableDisableApplyButton(); }},
        {IDC_EQ_APPLY, [this] { m_EquationPanel.OnApply(); }},
    };
    for (const auto& [nID, action] : vEquationActions)
        if (Is(sOutlet, nID))
        {
            action();
            return;
        }
    const std::vector<std::pair<GControlID, std::function<void()>>> vStorageActions = {
        {IDC_STORAGE_CALIB_POPUP, [this] { m_StoragePanel.OnChangeCalibration(); }},
        {IDC_STORAGE_SMART_SENSOR, [this] { m_StoragePanel.ChangeStorage(kCalibrationStorageSmartSensor); }},
        {IDC_STORAGE_COMPUTER, [this] { m_StoragePanel.ChangeStorage(kCalibrationStorageSensorMap); }},
        {IDC_STORAGE_FILE, [this] { m_StoragePanel.ChangeStorage(kCalibrationStorageDocument); }},
        {IDC_STORAGE_SET_SENSOR_CALIBRATION, [this] { m_StoragePanel.OnWriteCalibration(); }},
        {IDC_STORAGE_SET_FACTORY, [this] { m_StoragePanel.OnWriteFactoryDefaults(); }},
        {IDC_STORAGE_SET_DEFAULT_PAGE, [this] { m_StoragePanel.OnSetDefaultPage(); }},
    };
    for (const auto& [nID, action] : vStorageActions)
        if (Is(sOutlet, nID))
        {
            action();
            return;
        }
    // Edits in the equation's fields share one reaction, so they are matched from a list of names
    // instead of having an entry each in the table above.
    for (const char* pField : kEquationFieldOutlets)
        if (Is(sOutlet, pField))
        {
            m_EquationPanel.EnableDisableApplyButton();
            return;
        }
    const std::vector<std::pair<GControlID, std::function<void()>>> vLiveActions = {
        {IDC_LIVE_CALIB_POPUP, [this] { m_LivePanel.OnChangeCalibration(); }},
        {IDC_LIVE_CALIB_NOW, [this] { m_LivePanel.OnCalibrateNow(); }},
        {IDC_LIVE_UNITS_EDIT, [this] { m_LivePanel.PropagateUnitsFromEditControl(); }},
        {IDC_LIVE_SINGLE_POINT, [this] { m_LivePanel.OnSinglePoint(); }},
        {IDC_LIVE_SCROLL, [this] { m_LivePanel.OnScroll(); }},
        {ControlIDForOutlet(kLiveUserValueOutlets[0]), [this] { m_LivePanel.OnEditValue0(); }},
        {ControlIDForOutlet(kLiveUserValueOutlets[1]), [this] { m_LivePanel.OnEditValue1(); }},
        {ControlIDForOutlet(kLiveUserValueOutlets[2]), [this] { m_LivePanel.OnEditValue2(); }},
    };
    for (const auto& [nID, action] : vLiveActions)
        if (Is(sOutlet, nID))
        {
            action();
            return;
        }
    // The position in the outlet array is the number passed on: a match at kLiveKeepOutlets[2]
    // calls OnKeep(2). The sensor check boxes below work the same way, with their row.
    for (uint64_t n = 0; n < 3; ++n)
        if (Is(sOutlet, kLiveKeepOutlets[n]))
        {
            m_LivePanel.OnKeep(n);
            return;
        }
    for (uint64_t r = 0; r < GCalibrateLivePanel::kRows; ++r)
        if (Is(sOutlet, kLiveSensorCheckOutlets[r]))
        {
            m_LivePanel.OnSensor(r);
            return;
        }
}

bool GCalibrateDlgHost::OnOKButton()
{
    // Only the tab in front is read here; a tab left earlier went through SwapPanelOut when
    // ShowTab moved away from it. Panel can give null, hence the test.
    if (GXPlatformDlg* pFront = Panel(GDialogs::OSGetActivePageIndex(m_pWindow)))
        pFront->GetControls();
    return m_Dialog.OnOK();
}

void GCalibrateDlgHost::OnCancelButton()
{
    m_LivePanel.GetControls();
}
