#pragma once

#include "Collection/ZIDICollectHandler.h"

#include <vector>

class ZIDITrekpadBaseSource;

// The collect handlers of the handheld family share this base: sensor lists by channel (the built-in
// channels above 7 belong to the audio handler), the shared data, the time row that lets analog rows join
// digital ones, and the retrieval of digital channels' time-stamped events.
class ZIDICollectHandlerTrekpad : public ZIDICollectHandler
{
public:
    explicit ZIDICollectHandlerTrekpad(ZIDITrekpadBaseSource* pSource);
    ~ZIDICollectHandlerTrekpad() override;

    cppstring CheckConfigForCollect(GCollectionRecord* pRecord, bool bAboutToCollect) override;
    // -1 when the shared data could not be made.
    int64_t PrepareForStart() override;
    bool IsSensorSupportedByCollectHandler(ZIDISensor* pSensor) override;
    uint64_t GetDefaultPendingDataCirBufSize() override { return 50000; }
    // Waits up to a second for the shared-data lock; without it the list stays as it was and the
    // preparation fails, rather than handing the worker a partial list.
    void MakeSharedData() override;
    cppstring CheckDigitalTimeBasedConfig(GCollectionRecord* pRecord) override;
    void SetupSensorCollectionVectors() override;
    uint64_t GetNumberOfInputSensorsForHandler() override;
    virtual bool StopAndClear();

    // A row of times in front and a NaN row per digital sensor behind, when digital sensors collect too.
    bool AddTimeIfNeededToAnalogMatrix(std::vector<std::vector<double>>& vMatrix);
    int64_t DoRetrieveDigitalData();

    ZIDITrekpadBaseSource* TrekpadSource() const;

    double m_fRunningAnalogTime = 0.0;

protected:
    // The synchronized start of the handlers that collect on the unit's clock: the start command goes out
    // without waiting, so that every device starts together; then up to a second for its response, and the
    // worker starts either way.
    void SendStartWithoutWaiting();
    void AwaitStartResponseAndRun();
    // One averaged point: the 64-bit sum of a group over its count, in volts, calibrated.
    static double AveragedPoint(ZIDITrekpadBaseSource* pSource, ZIDISensor* pSensor, int64_t nSum, int64_t nCount);

    static constexpr long kSharedDataTimeoutMs = 1000;
    static constexpr long kStartResponseTimeoutMs = 1000;
    bool m_bSharedDataMade = false;
};
