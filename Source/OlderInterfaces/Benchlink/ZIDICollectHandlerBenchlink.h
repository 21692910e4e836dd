#pragma once

#include "Collection/ZIDICollectHandler.h"
#include "Objects/GMsg.h"

#include <array>
#include <memory>

class ZIDIBenchlinkBinaryInputStream;
class ZIDIBenchlinkNRTBinaryInputStream;
class ZIDIBenchlinkSource;
class ZIDIInputStream;

// The common base of the older interface's four handlers: it owns the input stream, switches the
// interface and its port between text and binary data, reads live values, and decides the motion
// detector's crash mode (undersampled beside fast analog channels).
class ZIDICollectHandlerBenchlink : public ZIDICollectHandler
{
public:
    explicit ZIDICollectHandlerBenchlink(ZIDIBenchlinkSource* pSource);
    ~ZIDICollectHandlerBenchlink() override;

    cppstring CheckConfigForCollect(GCollectionRecord* pRecord, bool bAboutToCollect) override;
    int64_t DoLiveReadout() override;
    void StartLiveReadouts() override;
    int64_t DoRetrieveData() override;
    double GetRealDeltaT() override;
    bool IsNeedRestartOnAnalogOutChange() override;
    virtual uint64_t GetNumLiveTimeSensors();
    virtual void SetupBinaryInput();
    virtual void SetupNRTBinaryInput(uint64_t nPoints);
    virtual void SetupTextInput();

    // A new stream of the kind: text, real-time binary or stored binary.
    void ResetInputStream(bool bBinary, bool bStored);
    ZIDIInputStream* GetInputStream() const { return m_pStream.get(); }
    ZIDIBenchlinkBinaryInputStream* GetBinaryInputStream() const;
    ZIDIBenchlinkNRTBinaryInputStream* GetNRTBinaryInputStream() const;

    // The source's sensors by probe type 0 to 13; over every source of the manager.
    void CountProbeTypes(std::array<uint64_t, 14>* pCounts) const;
    void CountProbeTypesAllSources(std::array<uint64_t, 14>* pCounts) const;
    uint64_t CountEncoderCarts() const;
    bool NeedCrashModeSetup(double fDeltaT, uint64_t* pN) const;
    void ConfigureMDsForCrashMode(uint64_t nN);
    static void ConfigureStreamForCrashMode(ZIDIBenchlinkBinaryInputStream* pStream, uint64_t nN);

    ZIDIBenchlinkSource* BenchlinkSource() const;
    // Whether the source has a port and an open device to read.
    bool IsReadable() const;
    // Drops what the port has received, and no command not yet sent.
    void ClearPortInput();
    // A port message to the source's device.
    void TellPort(GMsg::EMessage eMessage, void* pData);
    // How long a streaming run may hear nothing before the unit counts as gone; 0 for a handler that
    // waits on the unit by design.
    virtual int64_t SilenceLimitMs();

    bool m_bBinary = false;
    bool m_bStored = false;
    uint64_t m_nCrashFactor = 0;
    uint64_t m_nOversampleCount = 0;
    double m_fRealDeltaT = 0.0;

protected:
    std::unique_ptr<ZIDIInputStream> m_pStream;
    // The time stamp of the last bytes of this run; 0 before its first pass.
    int64_t m_nLastBytesMs = 0;
    bool m_bSilenceReported = false;
};
