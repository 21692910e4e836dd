#include "Handheld/GFirmwareUpdaterTrekpadMini.h"

GFirmwareUpdaterTrekpadMini::GFirmwareUpdaterTrekpadMini(ZIDISource* pSource) : GFirmwareUpdater(pSource)
{
}

int32_t GFirmwareUpdaterTrekpadMini::DoFirmwareUpdate()
{
    return 1;
}
