#pragma once

#include "Dialogs/GUtilityWindow.h"

#include <cstdint>

// The replay window (object 9): replays stored data in step with a movie. Headless so far: its replay data
// set and how often its data-set menu was rebuilt.
class GControlHost;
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
    // The window's controls by outlet name; null without a window.
    GControlHost* OSControlHost() const;

    // -- The controls' actions, called by the platform window. A replay is stopped here; starting one
    // waits for the replay source. Pausing and resuming are asked of the application.
    void OnGoStop();
    void OnPauseResume();
    // The chosen data set is the one the pop-up names; the hide button hides it, as an undo step.
    void OnSelectDataSet();
    void OnHideDataSet();
    // The check box's state.
    void OnRepeat();
    // The field's number, kept within 0.001 and 46150 times real time.
    void OnSpeedEdit();
    void OnSpeedSlider() {}
    void OnHelp();
    void OnClose();
    // --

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
    bool m_bPaused = false;
    int32_t m_nControlUpdates = 0;

private:
    MCReplayWindowController* m_pController = nullptr;
};
