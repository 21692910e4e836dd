#include "Acquisition/ZIDIBrain.h"

void ZIDIBrain::OSInitBLE()
{
    // This machine has no Bluetooth LE radio for the device kit.
}
