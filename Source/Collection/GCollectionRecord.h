#pragma once

#include <cstdint>

// How data is collected. 1 and 2 are the event modes.
enum EUserCollectMode : int32_t
{
    kUserCollectModeTimeBased = 0,
    kUserCollectModeEventsWithEntry = 1,
    kUserCollectModeSelectedEvents = 2,
    kUserCollectModeDigitalEvents = 3,
    kUserCollectModeFullSpectrum = 4,
    kUserCollectModeGasChromatograph = 5,
};

// The data-collection settings of the open document, owned by the acquisition manager, which replaces it
// rather than editing it: fetch it each time. So far the collect mode.
class GCollectionRecord
{
public:
    virtual ~GCollectionRecord() = default;

    EUserCollectMode m_eUserCollectMode = kUserCollectModeTimeBased;
};
