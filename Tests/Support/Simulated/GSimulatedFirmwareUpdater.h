#pragma once

#include "Acquisition/GFirmwareUpdater.h"

class ZIDISimulatedSource;

// The simulated interface's updater: on the updater thread it waits while its source holds the update,
// then goes through the source's steps, reporting each as progress, and ends with the source's outcome.
class GSimulatedFirmwareUpdater : public GFirmwareUpdater
{
public:
    explicit GSimulatedFirmwareUpdater(ZIDISimulatedSource* pSource);

    int32_t DoFirmwareUpdate() override;

private:
    ZIDISimulatedSource* m_pSimulatedSource;
};
