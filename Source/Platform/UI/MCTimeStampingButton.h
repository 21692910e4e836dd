#pragma once

#include "Base/SRealPoint.h"

#include <cstdint>
#include <functional>

typedef struct _GtkWidget GtkWidget;

// A button that records the time stamp (seconds on the event clock) of the click that fired it: the
// document window's data-mark button. Behaviour 0 fires on the press, before the button is let go, and
// un-highlights itself 0.1 s later; 1 tracks like a plain button and fires on a release inside it; 2 also
// fires on every drag inside it.
class MCTimeStampingButton
{
public:
    // Takes the presses of the button, when there is one; its own click no longer fires.
    explicit MCTimeStampingButton(GtkWidget* pButton = nullptr, int32_t nBehavior = 0);
    ~MCTimeStampingButton();
    MCTimeStampingButton(const MCTimeStampingButton&) = delete;
    MCTimeStampingButton& operator=(const MCTimeStampingButton&) = delete;

    void setAction(std::function<void()> action) { m_Action = std::move(action); }
    void setActionSendingBehavior(int32_t nBehavior) { _actionSendingBehavior = nBehavior; }
    int32_t actionSendingBehavior() const { return _actionSendingBehavior; }
    double lastTimestamp() const { return _lastTimestamp; }
    bool isHighlighted() const { return m_bHighlighted; }
    void setEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
    // The button's bounds, from (0, 0).
    void setSize(double fWidth, double fHeight);

    // Points in the button's coordinates; times on the event clock.
    void mouseDown(const SRealPoint& point, double fTimestamp);
    void mouseDragged(const SRealPoint& point, double fTimestamp);
    void mouseUp(const SRealPoint& point, double fTimestamp);
    void unhiliteCell() { m_bHighlighted = false; }
    void recordTimeFor(double fTimestamp) { _lastTimestamp = fTimestamp; }

private:
    bool Inside(const SRealPoint& point) const;
    void SendAction();

    double _lastTimestamp = 0.0;
    SRealPoint _lastDraggedPoint;
    int32_t _actionSendingBehavior = 0;
    std::function<void()> m_Action;
    bool m_bHighlighted = false;
    bool m_bTracking = false;
    bool m_bEnabled = true;
    double m_fWidth = 0.0;
    double m_fHeight = 0.0;
    GtkWidget* m_pButton = nullptr;
    unsigned m_nUnhilite = 0;
};
