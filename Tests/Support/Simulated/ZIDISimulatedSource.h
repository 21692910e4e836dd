#pragma once

#include "Collection/ZIDISource.h"

#include <cstdint>
#include <map>
#include <vector>

// A scripted device source: its channels, whether it collects or reads live, the raw auto-ID of each
// channel, and a record of the calls the sensors make of it. Online unless its port is taken away.
class ZIDISimulatedSource : public ZIDISource
{
public:
    explicit ZIDISimulatedSource(EStdObjectType eType = kStdObjectTypeSourceRUDBenchlink,
                                 GStdObject* pParent = nullptr);

    bool RUDIsCollecting() const override { return m_bCollecting; }
    bool RUDIsGettingLiveReadouts() const override { return m_bLiveReadouts; }
    void RUDZeroSensor(uint64_t nChannelIndex) override;
    void CalibrationChanged(ZIDISensor* pSensor) override;
    bool QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID) override;
    uint64_t GetFirstChannelIndex() override { return m_nFirstChannel; }
    uint64_t GetLastChannelIndex() override { return m_nLastChannel; }

    void SetOffline() { m_PortRef.m_ePortType = kPortTypeNone; }

    bool m_bCollecting = false;
    bool m_bLiveReadouts = false;
    uint64_t m_nFirstChannel = 1;
    uint64_t m_nLastChannel = 4;
    std::map<uint64_t, int32_t> m_AutoIDs;
    std::vector<uint64_t> m_vZeroedChannels;
    // The IDs of the sensors that told of a change of calibration, in order.
    std::vector<uint64_t> m_vCalibrationChanges;
};
