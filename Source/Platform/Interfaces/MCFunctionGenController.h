#pragma once

#include "Platform/Controls/GHeadlessControlStore.h"

#include <memory>
#include <string>
#include <vector>

class GFunctionGeneratorWindow;
class GFunctionGenWindows;

// The signal generator window's controller: the controls of its two faces ("_fgenWin" and "_pampWin" of
// "PowerAmpWindow") by outlet name, kept in memory until the window has a layout of its own, and the order
// of the two faces by mode, recorded as it is asked. Its actions forward to the window's handlers.
class MCFunctionGenController : public GHeadlessControlStore
{
public:
    static constexpr const char* kNibName = "PowerAmpWindow";

    // A missing window is refused.
    explicit MCFunctionGenController(GFunctionGeneratorWindow* pWindow);

    std::string ClassName() const override { return "MCFunctionGenController"; }

    // 0 orders both faces out; 1 brings the generator face to the front and orders the amplifier out; 2
    // the reverse.
    void orderWindowsAccordingToMode(int32_t nMode);
    // "orderWindowsAccordingToMode:<mode>", in order.
    const std::vector<std::string>& Orders() const { return m_vOrders; }
    // The face in front, "_fgenWin" or "_pampWin"; empty when both are out.
    const std::string& FrontFace() const { return m_sFront; }
    // The two windows of the layout while the shell shows windows; their controls then stand for the ones
    // in memory.
    GFunctionGenWindows* windowController() const { return m_pWindows.get(); }
    // The shell's windows for the controller; windows without both faces are refused.
    void attachWindows(std::shared_ptr<GFunctionGenWindows> pWindows);
    GControlHost* ControlHost();

    // -- Actions.
    void fgenStartL();
    void fgenStartR();
    void fgenLinkToggle();
    void fgenWaveformL();
    void fgenWaveformR();
    void fgenOctaveBumpUpL();
    void fgenOctaveBumpUpR();
    void fgenOctaveBumpDownL();
    void fgenOctaveBumpDownR();
    void fgenGainSliderL();
    void fgenGainSliderR();
    void pampWaveform();
    void pampOctaveBumpUp();
    void pampOctaveBumpDown();
    void pampStart();
    void fgenHelp();
    void pampHelp();
    // --

private:
    GFunctionGeneratorWindow* m_pWindow;
    std::vector<std::string> m_vOrders;
    std::string m_sFront;
    std::shared_ptr<GFunctionGenWindows> m_pWindows;
};
