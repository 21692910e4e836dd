#pragma once

#include "Collection/ZIDISource.h"
#include "Lumo/BLEPeripheral.h"
#include "Lumo/HWInterfaceType.h"

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class GBluetoothSmartDeviceIO;
class ZIDIBluetoothSmartCollectHandler;
namespace Lumo
{
class HWInterface;
}

// The source of one wireless sensor: one channel, whose device answers through the paired interface its
// device object holds, and one collect handler fed by the interface's samples. Its static part brings a
// wireless sensor in: chosen by the user, or found again at start-up, then paired and announced with
// message 329 and a port reference of port type 4.
class ZIDIBluetoothSmartSource : public ZIDISource
{
public:
    using InterfaceKinds = std::set<std::pair<Lumo::HWInterfaceType, int>>;

    explicit ZIDIBluetoothSmartSource(GStdObject* pParent);

    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t InitDevice(GPortRef* pPortRef) override;
    int64_t RUDTestConnection() override { return 0; }
    void RUDCreateCollectHandler() override;
    void AddOfflineSensors() override {}
    void RUDStartLiveReadouts() override;
    void RUDStopLiveReadouts() override;
    int64_t RUDGetChannelType(unsigned long) override { return kChannelTypeWireless; }
    void RUDZeroSensors(const std::vector<int32_t>&) override {}
    void AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool bFlag) override;
    int64_t RUDReadSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock, int64_t nTimeoutMs) override;
    // Waits for the device's answer (at most kDDSWriteWaitMs, the main loop running meanwhile): -1 when the
    // write failed or did not finish in time.
    int64_t RUDWriteSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock, GProgressMonitor* pMonitor,
                                         int64_t nTimeoutMs) override;
    double GetFastestPossibleDeltaT(double fDeltaT, bool bForce, bool bOversample) override;
    uint64_t GetStartCollectionSynchDelayMs() override { return 10; }
    // The newest buffered reading, unit-converted; the buffer empties.
    bool QueryForLiveData(unsigned long nChannelIndex, double* pValue) override;
    bool QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID) override;
    uint64_t GetFirstChannelIndex() override { return 1; }
    uint64_t GetLastChannelIndex() override { return 1; }
    cppstring GetFixedSensorID() override { return cppstring(); }
    bool IsUserChooseSensorOK() override;
    bool IsChannelBuiltIn(unsigned long) override { return false; }
    void DeleteSensorInChannel(unsigned long) override {}
    void MatchEnabledFlagWithSensors() override {}
    bool IsTreatAsSerialForAutoOpen() override { return true; }
    cppstring GetPortDescription() override;
    void SetPortDescription(const cppstring& sDescription) override;
    bool IsIdentifyPossible() override { return true; }
    double GetActualDeltaTUsed(const GCollectionRecord& record) override;

    GBluetoothSmartDeviceIO* BluetoothSmartDevice() const;
    // A copy of the device's interface; empty without a device or while it is closed.
    std::shared_ptr<Lumo::HWInterface> Interface() const;

    // Neither the analog (0) nor the digital (1) kind of the wired sources.
    static constexpr int64_t kChannelTypeWireless = 2;
    static constexpr int64_t kDDSWriteWaitMs = 5000;

    // The connect-menu entry, while Bluetooth LE is there and switched on. The flag is not used.
    static void GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                               std::vector<int32_t>* pConnectTypes = nullptr);
    // The chooser on the window (a GtkWindow, or none for the document window); returns at once. The
    // kinds do not restrict the list.
    static void BeginScanAndConnectWorkflow(void* pParentWindow, const InterfaceKinds& kinds);
    // Only for port type 4: the port's peripheral is searched for 10 s and connected without asking.
    static void AutoScanAndConnectWorkflow(const GPortRef& portRef);
    // Nothing for an empty pointer.
    static void AdmitPeripheralToGWorld(std::shared_ptr<Lumo::BLEPeripheral> pPeripheral);
    // The progress sheet while the connection manager pairs; on success message 329 goes to the
    // application object.
    static void OSAdmitPeripheralToGWorld(std::shared_ptr<Lumo::BLEPeripheral> pPeripheral);

    static constexpr int kAutoDiscoverySeconds = 10;
};
