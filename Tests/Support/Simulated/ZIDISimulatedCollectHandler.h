#pragma once

#include "Collection/ZIDICollectHandler.h"
#include "Support/Simulated/ZIDISimulatedInputStream.h"

#include <atomic>
#include <memory>

class GSimulatedSamplingDevice;

// What the simulated interface's rows carry besides the sensors' values.
enum ESimulatedRowTimes : int32_t
{
    kSimulatedRowTimesNone = 0,
    kSimulatedRowTimesIncrements = 1,
    kSimulatedRowTimesDevice = 2,
};

// The collect handler of the simulated interface: its preparation starts the worker, which starts the
// device, cuts its records through the stream, runs deferred commands between reads and hands the rows to
// the point pipeline. A device that falls silent or only babbles ends the worker as trouble communicating.
class ZIDISimulatedCollectHandler : public ZIDICollectHandler
{
public:
    explicit ZIDISimulatedCollectHandler(ZIDISource* pSource);
    // The worker stops before the stream it reads goes.
    ~ZIDISimulatedCollectHandler() override;

    int64_t PrepareForStart() override;
    int64_t DoRetrieveData() override;

    ESimulatedRowTimes m_eRowTimes = kSimulatedRowTimesNone;
    // Silence this long, or this many bytes skipped in a row, is trouble.
    uint64_t m_nDeadAfterMs = 1000;
    uint64_t m_nBabbleLimitBytes = 4096;
    // A wait in the middle of each pass, for tests that stop a worker there.
    std::atomic<uint64_t> m_nMidPassWaitMs{0};
    // Rows handed to the pipeline this run.
    std::atomic<uint64_t> m_nRowsTaken{0};
    std::atomic<uint64_t> m_nPasses{0};

private:
    GSimulatedSamplingDevice* Device() const;

    std::unique_ptr<ZIDISimulatedInputStream> m_pStream;
    std::vector<uint64_t> m_vRowChannels;
    bool m_bDeviceStarted = false;
    uint32_t m_nLastDataStamp = 0;
};
