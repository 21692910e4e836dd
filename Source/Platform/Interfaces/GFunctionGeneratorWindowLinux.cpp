// The signal generator window's platform half and its controller.
#include "App/Services/GHelp.h"
#include "Base/GUtils.h"
#include "Handheld/GFunctionGeneratorWindow.h"
#include "Platform/Interfaces/GFunctionGenWindows.h"
#include "Platform/Interfaces/MCFunctionGenController.h"
#include "Platform/UI/GShellServices.h"

#include <string>

namespace
{
constexpr int32_t kGeneratorHelpPage = 157;
constexpr int32_t kAmplifierHelpPage = 156;
} // namespace

bool GFunctionGeneratorWindow::OSInitialize()
{
    // The controller has to exist before the shell is asked for windows, because those are
    // attached to it. It keeps a plain pointer back to this window, so the window must outlive
    // each use of the controller.
    m_pController = std::make_shared<MCFunctionGenController>(this);
    // Its windows while the document window shows: the shell attaches them to the controller.
    GShellServices::Get().MakeWindowController("MCFunctionGenWindowController",
                                               MCFunctionGenController::kNibName, this);
    // Success does not depend on the shell: with no windows attached, the controls in memory serve
    // instead.
    return true;
}

void GFunctionGeneratorWindow::OSChangeMode(EFGenWindowMode eMode)
{
    // Before OSInitialize has run there is no controller, and a mode asked for then is dropped
    // rather than replayed later.
    if (m_pController)
        m_pController->orderWindowsAccordingToMode(eMode);
}

GControlHost* GFunctionGeneratorWindow::ControlHost() const
{
    // Null until OSInitialize has made the controller.
    return m_pController ? m_pController->ControlHost() : nullptr;
}

// The choice is made afresh on each call, so access moves between the windows and memory as
// HasWindows() changes. A caller should ask again rather than keep the pointer. No values are
// copied from one host to the other here.
GControlHost* MCFunctionGenController::ControlHost()
{
    if (m_pWindows && m_pWindows->HasWindows())
        return m_pWindows.get();
    return this;
}

MCFunctionGenController::MCFunctionGenController(GFunctionGeneratorWindow* pWindow) : m_pWindow(pWindow)
{
    GUtils::AssertPreamble(pWindow != nullptr, __FILE__, __func__, __LINE__,
                           L"*** MCFunctionGenController got bogus GFGWindow. Please try that again.");
    for (const char* pSide : {"Left", "Right"})
    {
        // The side goes into the middle of each outlet name: "Left" gives "_fgenLeftWaveform",
        // "_fgenLeftFreqText" and so on. These strings are the lookup keys, so a changed spelling
        // here must be changed wherever the control is looked up.
        const std::string sSide = pSide;
        Add("_fgen" + sSide + "Waveform", EControlKind::kPopUpButton);
        Add("_fgen" + sSide + "FreqText", EControlKind::kTextField);
        Add("_fgen" + sSide + "FreqStepper", EControlKind::kStepper);
        Add("_fgen" + sSide + "FreqSlider", EControlKind::kSlider).SetMinMaxValue(0, 100);
        // Gain is shown in a label and changed by its slider, whereas the frequency above has an
        // editable field.
        Add("_fgen" + sSide + "GainText", EControlKind::kLabel);
        Add("_fgen" + sSide + "GainSlider", EControlKind::kSlider).SetMinMaxValue(0, 100);
        Add("_fgen" + sSide + "StartButton", EControlKind::kPushButton);
    }
    Add("_fgenLinkStartStop", EControlKind::kCheckBox);
    Add("_pampWaveform", EControlKind::kPopUpButton);
    Add("_pampFreqText", EControlKind::kTextField);
    Add("_pampFreqStepper", EControlKind::kStepper);
    Add("_pampFreqSlider", EControlKind::kSlider).SetMinMaxValue(0, 100);
    Add("_pampVACText", EControlKind::kTextField);
    Add("_pampVACStepper", EControlKind::kStepper);
    Add("_pampVDCText", EControlKind::kTextField);
    Add("_pampVDCStepper", EControlKind::kStepper);
    Add("_pampStartStop", EControlKind::kPushButton);
    Add("_pampOctUp", EControlKind::kPushButton);
    Add("_pampOctDown", EControlKind::kPushButton);
}

void MCFunctionGenController::attachWindows(std::shared_ptr<GFunctionGenWindows> pWindows)
{
    // The new set replaces the old one before it is tested, so a set without windows also detaches
    // the earlier one and control access returns to memory. Passing null detaches too. Attaching
    // does not order the faces; that waits for the next mode call.
    m_pWindows = std::move(pWindows);
    if (m_pWindows && !m_pWindows->HasWindows())
        m_pWindows.reset();
}

void MCFunctionGenController::orderWindowsAccordingToMode(int32_t nMode)
{
    // The request is recorded before the windows are looked at, so the record and the front face
    // are kept even when nothing is attached. A call with 2 appends
    // "orderWindowsAccordingToMode:2".
    m_vOrders.push_back("orderWindowsAccordingToMode:" + std::to_string(nMode));
    // A mode that matches neither constant leaves the front face empty, just as ordering both out
    // does.
    m_sFront = nMode == kFGenWindowFunctionGenerator ? "_fgenWin"
               : nMode == kFGenWindowPowerAmplifier  ? "_pampWin"
                                                     : "";
    if (m_pWindows)
        m_pWindows->orderWindowsAccordingToMode(nMode);
}

// The actions from here to pampStart keep no state and use m_pWindow without a check, so the
// window must still exist when a control fires one.
void MCFunctionGenController::fgenStartL()
{
    m_pWindow->OnFGENPlayChannelL();
}

void MCFunctionGenController::fgenStartR()
{
    m_pWindow->OnFGENPlayChannelR();
}

void MCFunctionGenController::fgenLinkToggle()
{
    m_pWindow->OnFGENLinkToggle();
}

void MCFunctionGenController::fgenWaveformL()
{
    m_pWindow->OnFGENWaveformSelectL();
}

void MCFunctionGenController::fgenWaveformR()
{
    m_pWindow->OnFGENWaveformSelectR();
}

void MCFunctionGenController::fgenOctaveBumpUpL()
{
    m_pWindow->OnFGENOctaveBumpUpL();
}

void MCFunctionGenController::fgenOctaveBumpUpR()
{
    m_pWindow->OnFGENOctaveBumpUpR();
}

void MCFunctionGenController::fgenOctaveBumpDownL()
{
    m_pWindow->OnFGENOctaveBumpDownL();
}

void MCFunctionGenController::fgenOctaveBumpDownR()
{
    m_pWindow->OnFGENOctaveBumpDownR();
}

void MCFunctionGenController::fgenGainSliderL()
{
    m_pWindow->OnFGENGainSliderChangeL();
}

void MCFunctionGenController::fgenGainSliderR()
{
    m_pWindow->OnFGENGainSliderChangeR();
}

void MCFunctionGenController::pampWaveform()
{
    m_pWindow->OnPAMPWaveformSelect();
}

void MCFunctionGenController::pampOctaveBumpUp()
{
    m_pWindow->OnPAMPOctaveBumpUp();
}

void MCFunctionGenController::pampOctaveBumpDown()
{
    m_pWindow->OnPAMPOctaveBumpDown();
}

void MCFunctionGenController::pampStart()
{
    m_pWindow->OnPAMPStart();
}

// Help goes straight to the help service and does not pass through the window.
void MCFunctionGenController::fgenHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kGeneratorHelpPage));
}

void MCFunctionGenController::pampHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kAmplifierHelpPage));
}
