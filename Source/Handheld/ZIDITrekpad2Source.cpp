/*
 * Types channels for the second-generation handheld: digital gives 1, channel 4 gives 2, other
 * analog ones 0.
 */
#include "Handheld/ZIDITrekpad2Source.h"

ZIDITrekpad2Source::ZIDITrekpad2Source(GStdObject* pParent)
    : ZIDITrekpadSource(kStdObjectTypeSourceRUDTrekpadTwo, pParent)
{
}

int64_t ZIDITrekpad2Source::RUDGetChannelType(unsigned long nChannelIndex)
{
    if (IsChannelIndexDigital(nChannelIndex))
        return 1;
    return nChannelIndex == GetNumAnalogChannels() + 1 ? 2 : 0;
}
