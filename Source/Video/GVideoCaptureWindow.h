#pragma once

#include "Dialogs/GUtilityWindow.h"

#include <cstdint>

// The camera-capture window (object 15), made by the main window object on first use. Camera capture has a
// window of its own on this platform, so this one stays window-less and is never made: the platform's
// version check answers false.
class GVideoCaptureWindow : public GUtilityWindow
{
public:
    explicit GVideoCaptureWindow(GStdObject* pParent);

    // 176 takes a collection's start time stamp for the capture; 377 refreshes the capture controls.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    // Whether a capture runs, and whether it starts a collection with it.
    bool IsCapturing() const { return false; }
    bool IsStartCollectionOnCapture() const { return false; }

    static bool OSVideoCaptureVersionCheck() { return false; }

    uint32_t m_nCollectionStartStamp = 0;
};
