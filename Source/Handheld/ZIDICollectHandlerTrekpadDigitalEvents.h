#pragma once

#include "Handheld/ZIDICollectHandlerTrekpad.h"

#include <cstdint>
#include <map>
#include <vector>

// Digital events: each photogate or drop-counter event becomes one point, which carries the latest
// calibrated value of every other sensor of the source.
class ZIDICollectHandlerTrekpadDigitalEvents : public ZIDICollectHandlerTrekpad
{
public:
    explicit ZIDICollectHandlerTrekpadDigitalEvents(ZIDITrekpadBaseSource* pSource);
    ~ZIDICollectHandlerTrekpadDigitalEvents() override;

    int64_t PrepareForStart() override;
    int64_t DoRetrieveData() override;
    void SynchronizedStart() override;
    void SynchronizedStartCleanup() override;
    // The family's lists, but a drop counter, which the catalogue counts among the counters, is an event
    // sensor here: its drops are the events.
    void SetupSensorCollectionVectors() override;

    // Subtracted from every photogate time; fixed by the first photogate event.
    double m_fEventTimeOffset = -1.0;
    bool m_bFirstEvent = true;
    // The latest calibrated value by analog channel; a channel not read yet counts 0.
    std::map<uint64_t, double> m_mLatestAnalogValues;
    // The drops in the drop counter's column when the collection was prepared, and those counted since:
    // the worker numbers its drops itself rather than reading a column the main thread fills.
    uint64_t m_nDropsBefore = 0;
    uint64_t m_nDropsCounted = 0;

private:
    int64_t ReadLatestAnalogValues();
    // false when the read failed (traced).
    bool ReadEvents(ZIDISensor* pEventSensor, std::vector<int>* pValues, std::vector<long long>* pStamps);
    double EventValue(ZIDISensor* pEventSensor, int nRaw, long long nStamp, double* pTime);
};
