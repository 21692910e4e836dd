/*
 * Wires the spectrometer window's controls to member functions of ZIDISpectrometerInterface and
 * refreshes them from it. The constructor makes the bindings once; the callbacks look the
 * interface up again through interfaceWindow() when they run and do nothing if it or the source is
 * gone. Text fields go through onEditField, which either runs the field's handler or rewrites the
 * fields, and mode buttons go through onSpecModeBtn. Both onSpecModeBtn and updateControls raise
 * m_bSettingControls, so toggles changed by code are not taken for clicks.
 */
#include "ShellDialogs/MCSpectrometerInterfaceWindowController.h"

#include "Dialogs/Framework/GControlPeer.h"
#include "Spectrometers/ZIDISpectrometerInterface.h"

#include <gtk/gtk.h>

#include <string>

namespace
{
// Pairs a text field's outlet with the handler that applies its content. The constructor binds
// from this table and onEditField searches it, so a new field needs just a new row.
struct SField
{
    const char* m_pOutlet;
    void (ZIDISpectrometerInterface::*m_Handler)();
};
const SField kFields[] = {
    {"mIntegrationTimeEdit", &ZIDISpectrometerInterface::OnSampleTime},
    {"mSamplesToAverageEdit", &ZIDISpectrometerInterface::OnAverage},
    {"mWavelengthSmoothingEdit", &ZIDISpectrometerInterface::OnBoxcar},
    {"mRangeMin", &ZIDISpectrometerInterface::OnWavelengthRangeMin},
    {"mRangeMax", &ZIDISpectrometerInterface::OnWavelengthRangeMax},
    {"mLEDIntensity", &ZIDISpectrometerInterface::OnEditLEDIntensity},
};

// User data of the two end-of-editing signals, which are plain C callbacks and cannot capture the
// controller and outlet as the lambdas do.
struct SFieldEnd
{
    MCSpectrometerInterfaceWindowController* m_pController;
    std::string m_sOutlet;
};

gboolean OnFocusOut(GtkWidget*, GdkEvent*, gpointer pData)
{
    const auto* pEnd = static_cast<const SFieldEnd*>(pData);
    pEnd->m_pController->onEditField(pEnd->m_sOutlet, true);
    // FALSE lets the signal go on to the entry's own focus-out handling, which TRUE would cut off.
    return FALSE;
}

void OnActivate(GtkEntry*, gpointer pData)
{
    const auto* pEnd = static_cast<const SFieldEnd*>(pData);
    pEnd->m_pController->onEditField(pEnd->m_sOutlet, true);
}
} // namespace

MCSpectrometerInterfaceWindowController::MCSpectrometerInterfaceWindowController(ZIDIInterface* pInterface,
                                                                                 const std::string& sNibName)
    : MCInterfaceWindowBase(pInterface, sNibName, "MCSpectrometerInterfaceWindowController")
{
    setHelpPageID(kHelpPage);
    if (sourceID() != 0)
        AddSensorView("mSensorView", 1, nullptr);
    const auto bind = [this](const char* pOutlet, std::function<void()> action)
    {
        if (GControlPeer* pControl = ValueForKey(pOutlet))
            pControl->ConnectAction(std::move(action));
    };
    for (const SField& field : kFields)
    {
        bind(field.m_pOutlet, [this, sOutlet = std::string(field.m_pOutlet)] { onEditField(sOutlet, false); });
        if (GtkWidget* pEntry = Widget(field.m_pOutlet); pEntry != nullptr && GTK_IS_ENTRY(pEntry))
        {
            // The focus-out connection owns this record and deletes it when its closure goes. The
            // activate connection below only borrows it, so the two must be disconnected together.
            auto* pEnd = new SFieldEnd{this, field.m_pOutlet};
            g_signal_connect_data(pEntry, "focus-out-event", G_CALLBACK(OnFocusOut), pEnd,
                                  [](gpointer p, GClosure*) { delete static_cast<SFieldEnd*>(p); },
                                  static_cast<GConnectFlags>(0));
            g_signal_connect(pEntry, "activate", G_CALLBACK(OnActivate), pEnd);
        }
    }
    // Wraps a handler without arguments in a check made at click time, since the interface and
    // source can differ from those at binding.
    const auto call = [this](void (ZIDISpectrometerInterface::*handler)())
    {
        return [this, handler]
        {
            if (ZIDISpectrometerInterface* pInterface = interfaceWindow(); pInterface != nullptr && sourcePtr() != nullptr)
                (pInterface->*handler)();
        };
    };
    bind("mLEDIntensityApplyBtn", call(&ZIDISpectrometerInterface::OnApplyLEDIntensity));
    bind("mEmissionCheckbox", call(&ZIDISpectrometerInterface::OnWavelengthCompensation));
    bind("mRestoreDefaults", call(&ZIDISpectrometerInterface::OnRestoreDefaults));
    bind("mIDC_UPDATE_FIRMWARE", call(&ZIDISpectrometerInterface::OnUpdateFirmware));
    // The index is captured by value and comes back as the mode: "mSpecModeBtn3" calls
    // onSpecModeBtn(3), which ends in OnModeButton(3).
    for (int32_t n = 0; n < 8; ++n)
        bind(("mSpecModeBtn" + std::to_string(n)).c_str(), [this, n] { onSpecModeBtn(n); });
}

ZIDISpectrometerInterface* MCSpectrometerInterfaceWindowController::interfaceWindow() const
{
    return dynamic_cast<ZIDISpectrometerInterface*>(rudInterfaceWindow());
}

void MCSpectrometerInterfaceWindowController::onEditField(const std::string& sOutlet, bool bFinished)
{
    ZIDISpectrometerInterface* pInterface = interfaceWindow();
    if (pInterface == nullptr || sourcePtr() == nullptr)
        return;
    // The end of editing applies nothing, as the keystrokes already did; it rewrites all the
    // fields from the settings, whichever outlet was left.
    if (bFinished)
    {
        pInterface->SetEditControlsExceptLED();
        pInterface->SetLEDEditControl();
        return;
    }
    for (const SField& field : kFields)
        if (sOutlet == field.m_pOutlet)
            (pInterface->*field.m_Handler)();
}

void MCSpectrometerInterfaceWindowController::onSpecModeBtn(int32_t nIndex)
{
    if (m_bSettingControls)
        return;
    ZIDISpectrometerInterface* pInterface = interfaceWindow();
    // A mode button reacts as it is switched on.
    GtkWidget* pButton = Widget(("mSpecModeBtn" + std::to_string(nIndex)).c_str());
    // Choosing another mode also toggles the old button off, and that signal must not select the
    // old mode again.
    if (pButton != nullptr && GTK_IS_TOGGLE_BUTTON(pButton) && !gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(pButton)))
        return;
    if (pInterface == nullptr || sourcePtr() == nullptr)
        return;
    // OnModeButton may set the toggles itself; with the flag up, their signals return at the top
    // of this method instead of recursing.
    m_bSettingControls = true;
    pInterface->OnModeButton(static_cast<uint64_t>(nIndex));
    m_bSettingControls = false;
}

void MCSpectrometerInterfaceWindowController::updateControls()
{
    if (ZIDISpectrometerInterface* pInterface = interfaceWindow())
    {
        // The earlier value is put back rather than false, so a refresh running inside
        // onSpecModeBtn does not drop the guard before that method is done.
        const bool bWasSetting = m_bSettingControls;
        m_bSettingControls = true;
        pInterface->SetEditControlsExceptLED();
        pInterface->SetLEDEditControl();
        pInterface->UpdateControls();
        m_bSettingControls = bWasSetting;
    }
}

void MCSpectrometerInterfaceWindowController::updateSensorViews()
{
    MCInterfaceWindowBase::updateSensorViews();
    // The picture is set after the base class's update, so that it has the last word; without the
    // image resource the view gets "sensor_NULL".
    if (MCInterfaceSensorView* pView = sensorViewForChannel(1))
        pView->setPicture(MCInterfaceSensorMenus::HasImage("sensor_oo_full") ? "sensor_oo_full" : "sensor_NULL");
}
