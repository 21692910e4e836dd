#pragma once

#include "Collection/GDeviceIOSource.h"
#include "Collection/GPortRef.h"

#include <cstdint>
#include <vector>

class GProgressMonitor;
class ZIDISensor;

// The base of every data-acquisition source: one object per connected or remembered interface. It owns
// its device connection through its base and holds its port and the neutral defaults of the operations
// that sensors call; the collect handlers and the document element come with the device classes. The
// operations that a family answers from its device are virtual.
class ZIDISource : public GDeviceIOSource
{
public:
    ZIDISource(EStdObjectType eType, GStdObject* pParent);
    ~ZIDISource() override;

    bool UsesLiveDataStreaming() const override;
    bool GenerateData(void* pData) override;
    // Stops the collection, then the live readouts.
    bool StopGeneratingData() override;

    // Without collect handlers a source neither collects nor reads; the families' handlers answer.
    virtual bool RUDIsCollecting() const;
    virtual bool RUDIsGettingLiveReadouts() const;
    virtual void RUDStopCollection();
    virtual void RUDStopLiveReadouts();

    virtual void RUDZeroSensor(uint64_t nChannelIndex);
    // Each channel in turn through RUDZeroSensor.
    virtual void RUDZeroSensors(const std::vector<int32_t>& vChannelIndexes);
    // Told after a sensor of the source changed its calibration.
    virtual void CalibrationChanged(ZIDISensor* pSensor);
    // The channel's raw auto-ID; false when it cannot be read.
    virtual bool QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID);
    // 0 on success, -1 for a source kind without sensor memory; a negative time-out is the source's own.
    virtual int64_t RUDReadSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock, int64_t nTimeoutMs);
    virtual int64_t RUDWriteSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock,
                                                 GProgressMonitor* pMonitor, int64_t nTimeoutMs);
    virtual uint64_t GetFirstChannelIndex();
    virtual uint64_t GetLastChannelIndex();
    virtual cppstring GetShortChannelName(uint64_t nChannelIndex);
    // The ID name of the sensor built into a one-sensor source; empty when there is none.
    virtual cppstring GetFixedSensorID();
    // Whether the source calibrates its readings itself.
    virtual bool IsSourceCalibration();
    virtual void SetMDUnderSampleForChannelIndex(uint64_t nChannelIndex, uint64_t nUnderSample);
    virtual uint64_t GetSensorOrder(ZIDISensor* pSensor);
    // Whether the source's device exists and is open.
    virtual bool IsDeviceOpen() const;
    virtual cppstring GetSourceTypeName();
    virtual cppstring GetPortDescription();
    virtual void SetPortDescription(const cppstring& sDescription);

    // The source's type name and port; with bForFileName without ":", "\\" and "/".
    cppstring GetDescription(bool bForFileName);
    // After a document save, each of its sensors keeps its calibration with the document.
    void UpdateAfterDocumentSave();

    // At the start of collection: each sensor's calibration prepares, and sensors that zero at collection
    // latch their next reading.
    void SetZeroAtCollection();
    // The sensors on this source, in the acquisition manager's order.
    std::vector<ZIDISensor*> GetSensors() const;

    const GPortRef& GetPortRef() const { return m_PortRef; }
    // A source of a document whose interface is not connected has no port.
    bool IsOfflinePlaceholder() const { return m_PortRef.m_ePortType == kPortTypeNone; }

    // The one-channel USB family's block time-outs, taken when a caller passes a negative one.
    static constexpr int64_t kDefaultDDSReadTimeoutMs = 5000;
    static constexpr int64_t kDefaultDDSWriteTimeoutMs = 15000;

    GPortRef m_PortRef;
    cppstring m_sPortDescription;
};
