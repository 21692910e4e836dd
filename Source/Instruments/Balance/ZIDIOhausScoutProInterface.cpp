/*
 * Runs the platform setup of the balance's window during construction.
 */
#include "Instruments/Balance/ZIDIOhausScoutProInterface.h"

ZIDIOhausScoutProInterface::ZIDIOhausScoutProInterface(GStdObject* pParent, uint64_t nSourceID)
    : ZIDIInterface(pParent, nSourceID)
{
    OSInitialize();
}
