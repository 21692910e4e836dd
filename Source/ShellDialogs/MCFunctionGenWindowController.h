#pragma once

#include "Platform/Interfaces/GFunctionGenWindows.h"
#include "Platform/Views/GGtkOutlets.h"

#include <cstdint>
#include <memory>
#include <string>

class GGtkWindow;
class MCFunctionGenController;
typedef struct _GtkBuilder GtkBuilder;

// The signal generator's two windows from "PowerAmpWindow" ("_fgenWin", the two-channel generator, and
// "_pampWin", the power amplifier), transient for the document window; their controls by outlet name, and
// their buttons, pop-ups and sliders bound to the controller's actions.
class MCFunctionGenWindowController : public GFunctionGenWindows
{
public:
    // Without the layout (or a display) it has no windows.
    explicit MCFunctionGenWindowController(MCFunctionGenController* pController);
    ~MCFunctionGenWindowController() override;
    MCFunctionGenWindowController(const MCFunctionGenWindowController&) = delete;
    MCFunctionGenWindowController& operator=(const MCFunctionGenWindowController&) = delete;

    bool HasWindows() const override { return m_pGenerator && m_pAmplifier; }
    GGtkWindow* generatorWindow() const { return m_pGenerator.get(); }
    GGtkWindow* amplifierWindow() const { return m_pAmplifier.get(); }
    // 0 both out, 1 the generator in front and the amplifier out, 2 the reverse.
    void orderWindowsAccordingToMode(int32_t nMode) override;

    GControlPeer* ValueForKey(const std::string& sOutletName) override;
    std::string ClassName() const override { return "MCFunctionGenController"; }
    void* DialogWindow() const override;
    bool IsFirstResponder(const GControlPeer& /*control*/) const override { return false; }
    bool MakeFirstResponder(GControlPeer& /*control*/) override { return false; }

private:
    MCFunctionGenController* m_pController;
    GtkBuilder* m_pBuilder = nullptr;
    std::unique_ptr<GGtkOutlets> m_pOutlets;
    std::shared_ptr<GGtkWindow> m_pGenerator;
    std::shared_ptr<GGtkWindow> m_pAmplifier;
    int32_t m_nMode = 0;
};
