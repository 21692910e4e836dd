#pragma once

#include "Base/SRealPoint.h"

#include <cstdint>
#include <memory>

class GRunLoopTimer;
class MCView;

// Lets the view of a graph shown inside a modal dialog follow the pointer while the dialog runs: the
// page view's own hover pass stands still during a dialog, so this polls the pointer every 0.03 s in the
// common modes and hands each move inside the view to its element. It acts only while its dialog is the
// top one; an alert over the dialog stops the following until it goes.
class MCViewStandaloneHelper
{
public:
    // Made while the dialog is being set up, before its modal run counts it; starts polling.
    explicit MCViewStandaloneHelper(MCView* pView);
    ~MCViewStandaloneHelper();

    MCViewStandaloneHelper(const MCViewStandaloneHelper&) = delete;
    MCViewStandaloneHelper& operator=(const MCViewStandaloneHelper&) = delete;

    void start();
    void stop();
    MCView* view() const { return m_pView; }
    // The pointer at the last poll, in the view's points.
    SRealPoint lastViewPoint() const { return m_LastPoint; }
    uint64_t startingDlgCount() const { return m_nStartingDlgCount; }
    // One tick of the poll.
    void poll();

private:
    MCView* m_pView; // not owned: the dialog drops the helper before its graph
    std::shared_ptr<GRunLoopTimer> m_pEventTimer;
    uint64_t m_nStartingDlgCount = 0;
    SRealPoint m_LastPoint{-1.0, -1.0};
};
