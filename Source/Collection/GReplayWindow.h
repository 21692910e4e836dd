#pragma once

#include "Collection/SReplayOptions.h"
#include "Dialogs/Framework/GUtilityWindow.h"
#include "Objects/GQBXTimer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class GControlHost;
class GDataSet;
class GHeadlessControlStore;
class GReplaySource;
class GReplayWindowBinding;

// The replay window (object 9): the user picks a stored data set, a speed and whether to repeat, and a
// replay source plays the data set back as if it were being collected, with pause, resume and stop.
class GReplayWindow : public GUtilityWindow
{
public:
    // The speeds of the slider's 181 positions, in times real time; position 90 is real time.
    static constexpr int32_t kNumSpeeds = 181;
    static constexpr int32_t kRealTimePosition = 90;
    static const std::array<double, kNumSpeeds> kfReplaySpeed;

    explicit GReplayWindow(GStdObject* pParent);
    ~GReplayWindow() override;

    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    // Shows the window and fills its data-set pop-up.
    void ShowWindow() override;

    // Platform half (Source/Platform/Collection/GReplayWindowLinux.cpp).
    bool OSInitialize() override;
    // The document window's controller while it is still the document window's; null otherwise.
    GControlHost* Controller() const;
    // The shell's tie to the document window's controller, made when the window starts.
    void OSAttachController(std::shared_ptr<GReplayWindowBinding> pBinding);
    // The window's controls by outlet name: the document window's controller, or, without one, a store of
    // the same controls in memory.
    GControlHost* OSControlHost() const;

    // A running replay is stopped first; an empty data set, or one without a valid time, is refused with a
    // message.
    void StartReplay(SReplayOptions options);
    // bUser: the user stopped it (rather than the data coming to its end).
    void StopReplay(bool bUser);

    // With the rate made from the speed, and start time stamp 0.
    static SReplayOptions CalculateReplayOptions(uint64_t nDataSetID, double fSpeed, bool bRepeat);
    // Seconds of data per millisecond: speed / 1000, but 1.0 at the top speed.
    static double RateFromSpeed(double fSpeed);
    // Neither an FFT nor a histogram data set, and shown in the data browser.
    static bool IsDataSetReplayAble(const GDataSet* pDataSet);
    static double GetValidSpeed(double fSpeed);
    static int32_t GetScrollPosFromSpeed(double fSpeed);

    void RebuildDataSetMenu();
    void SetAllowableDataSets(const std::vector<uint64_t>& vDataSetIDs);
    void UpdateControlValues();
    void UpdateControlStates();

    // A slider position, or a speed; a running replay continues at the new rate without a jump.
    void SetReplaySpeed(int32_t nPosition);
    void SetReplaySpeed(double fSpeed);
    void SetReplayDataSetID(uint64_t nID) { m_nReplayDataSetID = nID; }

    // -- The controls' actions, called by the platform window.
    void OnGoStop();
    void OnPauseResume();
    void OnSelectDataSet();
    // Hides the data set the pop-up names, as an undo step.
    void OnHideDataSet();
    void OnRepeat();
    void OnSpeedSlider();
    // A text that does not read as a number keeps the speed and shows it again.
    void OnSpeedEdit();
    void OnHelp();
    void OnClose();
    // --

    bool IsReplaying() const { return m_pReplaySource != nullptr; }

    // The running replay, or null.
    GReplaySource* m_pReplaySource = nullptr;
    // The data set chosen in the pop-up.
    uint64_t m_nReplayDataSetID = 0;
    // Times real time, within the table's first and last speeds.
    double m_fSpeed = 1.0;
    bool m_bPaused = false;
    uint32_t m_nPauseTimeStamp = 0;
    bool m_bRepeat = false;
    // Each new replay source takes it over.
    GQBXTimer m_ReplayTimer;

private:
    // While set, the window writes its own controls: what that sets off on a toolkit that reports
    // programmatic changes is not the user's.
    bool m_bWritingControls = false;
    std::shared_ptr<GReplayWindowBinding> m_pController;
    // Shared only so that its type may stay unknown here.
    std::shared_ptr<GHeadlessControlStore> m_pWindowlessControls;
};
