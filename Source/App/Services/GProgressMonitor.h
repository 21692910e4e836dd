#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <functional>

class GProgressMonitor;
class ProgressWindow;

// Stands in for the shared progress window: the platform half tells it what the window would show.
// Tests install one to watch the monitors; without one nothing is drawn.
class GProgressMonitorResponder
{
public:
    virtual ~GProgressMonitorResponder() = default;

    virtual void MonitorCreated(const GProgressMonitor& /*monitor*/) {}
    virtual void MonitorShown(const GProgressMonitor& /*monitor*/) {}
    virtual void MonitorUpdated(const GProgressMonitor& /*monitor*/) {}
    virtual void MonitorDestroyed(const GProgressMonitor& /*monitor*/) {}
};

// A small modeless progress window for a long operation: a bar from 0 to a maximum, an information
// line and a status line. The owner sets the texts and the maximum directly and then asks the
// platform half to redraw.
class GProgressMonitor
{
public:
    explicit GProgressMonitor(bool bFlag);
    virtual ~GProgressMonitor();

    GProgressMonitor(const GProgressMonitor&) = delete;
    GProgressMonitor& operator=(const GProgressMonitor&) = delete;

    void ShowMonitor();
    void HideMonitor();
    // The first report starts the clock; the window is not redrawn.
    void SetMonitorProgress(uint32_t nProgress);
    // Seconds still to go at the pace since the first report: the elapsed time scaled to the maximum, less
    // the elapsed time (a progress of 0 counts as 1; past the maximum the answer is negative).
    int64_t CalculateTimeRemaining() const;
    // Nothing shows the estimate: the text is empty whatever the number.
    cppstring GetTimeRemainingString(uint32_t nSeconds) const;

    // The window's cancel button: what the owner set, if anything.
    void Cancel();

    uint32_t GetMonitorProgress() const { return m_nProgress; }
    uint32_t GetStartTimeStamp() const { return m_nStartTimeStamp; }

    // Platform half (Source/Platform/Services/GProgressMonitorLinux.cpp).
    bool OSCreate();
    // Hides the shared panel and gives it up; it stays loaded for the next monitor.
    void OSDestroy();
    void OSHideMonitor();
    // At the front, centred, then updated.
    void OSShowMonitor();
    void OSUpdateMaxValue();
    void OSUpdateMonitor();

    // The shared panel this monitor shows; null without a display.
    ProgressWindow* OSGetPanel() const;

    // The responder that watches every monitor (null: none); returns the one it replaces.
    static GProgressMonitorResponder* OSSetResponder(GProgressMonitorResponder* pResponder);

    void* m_pOSWindow = nullptr; // the shared progress window
    cppstring m_sInformationText;
    cppstring m_sStatusText;
    uint32_t m_nMaxValue = 0;
    bool m_bFlag = false;
    // Set by an owner whose operation can be stopped; the window's button then calls it.
    std::function<void()> m_OnCancel;

private:
    uint32_t m_nStartTimeStamp = 0; // milliseconds; 0 until the first progress report
    uint32_t m_nProgress = 0;
};
