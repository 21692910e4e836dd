#pragma once

#include "Acquisition/GFirmwareUpdater.h"

// The small handheld models' firmware updater: their firmware is not updated from the program.
class GFirmwareUpdaterTrekpadMini : public GFirmwareUpdater
{
public:
    explicit GFirmwareUpdaterTrekpadMini(ZIDISource* pSource);
    // Nothing to do: 1.
    int32_t DoFirmwareUpdate() override;
};
