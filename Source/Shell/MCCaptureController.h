#pragma once

// The controller of the video capture window, one per process. The window is not built yet: opening it
// is traced, with the mode asked for.
class MCCaptureController
{
public:
    static MCCaptureController& sharedVideoCaptureController();

    MCCaptureController(const MCCaptureController&) = delete;
    MCCaptureController& operator=(const MCCaptureController&) = delete;

    // The gel-photo mode for the next opening.
    void setUserRequestedGelAnalysis(bool bGel) { m_bUserRequestedGelAnalysis = bGel; }
    bool userRequestedGelAnalysis() const { return m_bUserRequestedGelAnalysis; }
    void open();

private:
    MCCaptureController() = default;
    bool m_bUserRequestedGelAnalysis = false;
};
