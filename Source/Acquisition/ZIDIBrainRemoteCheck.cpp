// Runs stored on the devices: so far none is retrieved.
#include "Acquisition/ZIDIBrain.h"

bool ZIDIBrain::CheckAndRetrieveRemoteData(uint64_t /*nSourceID*/, bool* pbAnswer)
{
    if (pbAnswer != nullptr)
        *pbAnswer = false;
    return true;
}
