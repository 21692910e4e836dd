#pragma once

#include "Handheld/ZIDITrekpadMiniBaseSource.h"

#include <functional>

// The handheld stream interface. Over USB it is the small model; over classic Bluetooth (a port location
// holding "Bluetooth") it asks the unit for its battery and name by the property command, recovers from
// dropped data blocks, and refuses runs the slower link cannot carry.
class ZIDITrekpadStreamSource : public ZIDITrekpadMiniBaseSource
{
public:
    explicit ZIDITrekpadStreamSource(GStdObject* pParent);

    static constexpr uint8_t kCmdProperty = 128;
    static constexpr uint8_t kPropertyBattery = 16;
    static constexpr uint8_t kPropertyDeviceName = 22;
    static constexpr uint8_t kCmdInit = 26;
    // The last command's status of a dropped block, with bit 1 either way.
    static constexpr uint8_t kStatusDroppedBlock = 65;

    int64_t OpenDevice(GPortRef* pPortRef) override;
    cppstring CheckConfigForCollect(GCollectionRecord* pRecord, bool bAboutToCollect) override;
    // Ends the keep-awake request of the connection, then waits for the link to close.
    void Disconnect() override;
    bool IsTreatAsSerialForAutoOpen() override { return IsBluetooth(); }
    cppstring GetSourceTypeName() override;
    void SetPortDescription(const cppstring& sDescription) override;
    // Over Bluetooth a failure that is no dropped block is not trouble: its status comes back, so that no
    // caller reads a reply that never came.
    int64_t SendCmdAndGetResponse(unsigned char nCmd, void* pParams, long nParamBytes, void* pResponse,
                                  long* pResponseBytes, long nTimeoutMs, bool* pExitFlag) override;
    cppstring GetBatteryStatusString() override;
    cppstring GetDeviceName() override;
    bool CorruptIncommingData(bool bWarn) override;
    void DoBatteryCheck() override;
    bool IsBluetooth() const;

    // A unit over Bluetooth for the list, the picker's or the first one found.
    static bool ScanForStreamDevices(std::vector<GPortRef>* pPorts, bool bUsePicker);

    static constexpr uint64_t kDisconnectSettleMs = 200;

    // Platform half: runs the open while the connecting sheet with the message shows.
    static int64_t OSOpenUnderConnectingSheet(const cppstring& sMessage,
                                              const std::function<int64_t()>& open);

private:
    // The computer is kept awake while the unit is connected: the request taken at the open, so that the
    // disconnect ends this one and no other.
    bool m_bKeepingAwake = false;
};
