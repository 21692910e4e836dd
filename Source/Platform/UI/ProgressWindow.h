#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <functional>
#include <memory>

class GGtkWindow;
class GRunLoopTimer;
typedef struct _GtkLabel GtkLabel;
typedef struct _GtkProgressBar GtkProgressBar;

// The shared progress panel, from the layout "ProgressWindow": a description, a status, a bar and a
// cancel button. Only what changed is marked for redraw, and DisplayIfNeeded paints it at once, so the
// panel keeps up while the main thread works. An indeterminate bar pulses on a common-mode timer.
class ProgressWindow
{
public:
    static constexpr double kfPulseIntervalSeconds = 0.1;

    // Null when the layout does not load (logged).
    static std::unique_ptr<ProgressWindow> Load();
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    void SetInfo(const cppstring& sText);
    void SetStatus(const cppstring& sText);
    // Indeterminate when the maximum is not above the minimum; an indeterminate bar (re)starts pulsing.
    void SetMinAndMaxAndValue(int64_t nMin, int64_t nMax, int64_t nValue);
    void Stop();
    // The cancel button: it goes to the handler of the monitor shown; without one it is only logged.
    void Cancel();
    void SetCancelHandler(std::function<void()> handler) { m_CancelHandler = std::move(handler); }
    void DisplayIfNeeded();

    GGtkWindow& Window() const { return *m_pWindow; }
    GtkLabel* Description() const { return m_pDescription; }
    GtkLabel* Status() const { return m_pStatus; }
    GtkProgressBar* Bar() const { return m_pBar; }
    bool IsIndeterminate() const { return m_bIndeterminate; }
    bool IsAnimating() const;
    uint64_t PulseCount() const { return m_nPulses; }

private:
    ProgressWindow() = default;
    void SetText(GtkLabel* pLabel, const cppstring& sText);

    std::unique_ptr<GGtkWindow> m_pWindow;
    GtkLabel* m_pDescription = nullptr;
    GtkLabel* m_pStatus = nullptr;
    GtkProgressBar* m_pBar = nullptr;
    int64_t m_nMin = 0;
    int64_t m_nMax = 0;
    int64_t m_nValue = 0;
    bool m_bIndeterminate = true;
    std::shared_ptr<GRunLoopTimer> m_pPulseTimer;
    uint64_t m_nPulses = 0;
    std::function<void()> m_CancelHandler;
};
