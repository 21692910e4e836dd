#pragma once

#include "Dialogs/GUtilityWindow.h"

#include <cstdint>

// The replay window (object 9): replays stored data in step with a movie. Headless so far: its replay data
// set and how often its data-set menu was rebuilt.
class GDataSet;
class MCReplayWindowController;

class GReplayWindow : public GUtilityWindow
{
public:
    // Registers with the document window's replay controller; a replay window on the screen keeps its size.
    explicit GReplayWindow(GStdObject* pParent);
    ~GReplayWindow() override;

    // Platform half (Source/Platform/GReplayWindowLinux.cpp).
    bool OSInitialize() override;
    MCReplayWindowController* Controller() const { return m_pController; }

    void SetReplayDataSetID(uint64_t nID) { m_nReplayDataSetID = nID; }
    void RebuildDataSetMenu() { ++m_nMenuRebuilds; }

    // Without a replay source only the speed is kept.
    void SetReplaySpeed(double fSpeed) { m_fSpeed = fSpeed; }
    // Headless: the controls are counted as updated.
    void UpdateControlValues() { ++m_nControlUpdates; }

    // Neither an FFT nor a histogram data set, and shown in the data browser.
    static bool IsDataSetReplayAble(const GDataSet* pDataSet);
    bool IsReplaying() const { return m_pReplaySource != nullptr; }

    uint64_t m_nReplayDataSetID = 0;
    // The source of the running replay, or null.
    GStdObject* m_pReplaySource = nullptr;
    int32_t m_nMenuRebuilds = 0;

    // Times real time.
    double m_fSpeed = 1.0;
    bool m_bRepeat = false;
    int32_t m_nControlUpdates = 0;

private:
    MCReplayWindowController* m_pController = nullptr;
};
