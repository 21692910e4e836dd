/*
 * Loads two windows from one layout, wires their controls to a controller through a table of
 * member functions, and shows at most one of them according to a mode. Both windows must be found:
 * with either missing, no control is bound and a mode change is only remembered. Closing a window
 * by its frame just hides it, so a later mode change can present it again.
 */
#include "ShellDialogs/MCFunctionGenWindowController.h"

#include "Dialogs/Framework/GControlPeer.h"
#include "Platform/Interfaces/MCFunctionGenController.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/MCNibLoader.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"

#include <gtk/gtk.h>

#include <functional>

namespace
{
gboolean HideOnDelete(GtkWidget* pWindow, GdkEvent*, gpointer)
{
    gtk_widget_hide(pWindow);
    // TRUE stops GTK's default handling, which would destroy the window.
    return TRUE;
}

using Action = void (MCFunctionGenController::*)();
// Pairs an outlet name with the controller method, taking no arguments, that its action calls.
struct SBinding
{
    const char* m_pOutlet;
    Action m_Action;
};
const SBinding kBindings[] = {
    {"_fgenLeftStartButton", &MCFunctionGenController::fgenStartL},
    {"_fgenRightStartButton", &MCFunctionGenController::fgenStartR},
    {"_fgenLinkStartStop", &MCFunctionGenController::fgenLinkToggle},
    {"_fgenLeftWaveform", &MCFunctionGenController::fgenWaveformL},
    {"_fgenRightWaveform", &MCFunctionGenController::fgenWaveformR},
    {"_fgenLeftOctUp", &MCFunctionGenController::fgenOctaveBumpUpL},
    {"_fgenRightOctUp", &MCFunctionGenController::fgenOctaveBumpUpR},
    {"_fgenLeftOctDown", &MCFunctionGenController::fgenOctaveBumpDownL},
    {"_fgenRightOctDown", &MCFunctionGenController::fgenOctaveBumpDownR},
    {"_fgenLeftGainSlider", &MCFunctionGenController::fgenGainSliderL},
    {"_fgenRightGainSlider", &MCFunctionGenController::fgenGainSliderR},
    {"_pampWaveform", &MCFunctionGenController::pampWaveform},
    {"_pampOctUp", &MCFunctionGenController::pampOctaveBumpUp},
    {"_pampOctDown", &MCFunctionGenController::pampOctaveBumpDown},
    {"_pampStartStop", &MCFunctionGenController::pampStart},
    {"_fgenHelp", &MCFunctionGenController::fgenHelp},
    {"_pampHelp", &MCFunctionGenController::pampHelp},
};
} // namespace

MCFunctionGenWindowController::MCFunctionGenWindowController(MCFunctionGenController* pController)
    : m_pController(pController), m_pBuilder(MCNibLoader::loadObject(MCFunctionGenController::kNibName))
{
    // Made even when the builder is null, because ValueForKey and the destructor use it without a
    // check.
    m_pOutlets = std::make_unique<GGtkOutlets>(m_pBuilder);
    const auto window = [this](const char* pID) -> std::shared_ptr<GGtkWindow>
    {
        GObject* pObject = m_pBuilder != nullptr ? gtk_builder_get_object(m_pBuilder, pID) : nullptr;
        if (pObject == nullptr || !GTK_IS_WINDOW(pObject))
            return nullptr;
        g_signal_connect(pObject, "delete-event", G_CALLBACK(HideOnDelete), nullptr);
        const std::shared_ptr<MCWindowController>& pMain =
            TallyscopeAppController::appController().mainWindowController();
        // The main window may not exist yet; the window is then made without a parent.
        if (pMain && pMain->window() != nullptr && pMain->window()->window() != nullptr)
            gtk_window_set_transient_for(GTK_WINDOW(pObject), pMain->window()->window());
        return std::make_shared<GGtkWindow>(GTK_WINDOW(pObject));
    };
    m_pGenerator = window("_fgenWin");
    m_pAmplifier = window("_pampWin");
    // Without a controller the windows still exist and can be ordered, but their controls do
    // nothing.
    if (m_pController == nullptr || !HasWindows())
        return;
    // An outlet absent from the layout is skipped. The bound actions use the controller through
    // this object, so it must outlive them.
    for (const SBinding& binding : kBindings)
        if (GControlPeer* pControl = ValueForKey(binding.m_pOutlet))
            pControl->ConnectAction([this, action = binding.m_Action] { (m_pController->*action)(); });
}

MCFunctionGenWindowController::~MCFunctionGenWindowController()
{
    // The outlets were built on the builder, so they are cleared while it is still held; it is
    // released last.
    m_pOutlets->Clear();
    for (const std::shared_ptr<GGtkWindow>& pWindow : {m_pGenerator, m_pAmplifier})
        if (pWindow)
            pWindow->Close();
    if (m_pBuilder != nullptr)
        g_object_unref(m_pBuilder);
}

void MCFunctionGenWindowController::orderWindowsAccordingToMode(int32_t nMode)
{
    // Stored before the check because DialogWindow reads it.
    m_nMode = nMode;
    if (!HasWindows())
        return;
    if (nMode == 1)
    {
        m_pAmplifier->Hide();
        m_pGenerator->Present();
    }
    else if (nMode == 2)
    {
        m_pGenerator->Hide();
        m_pAmplifier->Present();
    }
    else
    {
        // Reached by 0 and by any other value, such as 3.
        m_pGenerator->Hide();
        m_pAmplifier->Hide();
    }
}

GControlPeer* MCFunctionGenWindowController::ValueForKey(const std::string& sOutletName)
{
    return m_pOutlets->ValueForKey(sOutletName);
}

void* MCFunctionGenWindowController::DialogWindow() const
{
    // Only mode 2 selects the amplifier; mode 0 still answers with the generator window, although
    // it is hidden.
    const std::shared_ptr<GGtkWindow>& pFront = m_nMode == 2 ? m_pAmplifier : m_pGenerator;
    return pFront ? pFront->window() : nullptr;
}
