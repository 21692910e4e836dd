#pragma once

#include "Handheld/ZIDICollectHandlerTrekpad.h"

#include <vector>

class MicrophoneBuiltinSensorSourceImp;
class ZIDITrekpadSource;

// The built-in microphone's collect handler: it collects channel 8 through the microphone object beside the
// handler of the collect mode, each on its own worker. The audio device samples on its own clock; each pass
// takes what every microphone channel holds, cut to the smallest count so that rows stay aligned.
class ZIDICollectHandlerTrekpadAudio : public ZIDICollectHandlerTrekpad
{
public:
    explicit ZIDICollectHandlerTrekpadAudio(ZIDITrekpadSource* pSource);

    int64_t PrepareForStart() override;
    bool ResponsibleForAutoID() override;
    bool IsSensorSupportedByCollectHandler(ZIDISensor* pSensor) override;
    int64_t DoRetrieveData() override;
    bool Lock(unsigned nTimeoutMs) override;
    bool Unlock() override;
    void MakeSharedData() override;
    void SynchronizedStart() override;
    void SynchronizedStartCleanup() override;
    bool IsBuiltinCollectHandler() override { return true; }
    void SetupSensorCollectionVectors() override;
    uint64_t GetNumberOfInputSensorsForHandler() override;
    bool StopAndClear() override;

    std::vector<ZIDISensor*> m_vMicrophoneSensors;

private:
    ZIDITrekpadSource* FullSizeSource() const;
    MicrophoneBuiltinSensorSourceImp* Microphone() const;
    std::vector<ZIDISensor*> MicrophoneSensorsOfSource() const;
};
