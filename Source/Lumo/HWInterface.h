#pragma once

#include "Base/QBXTypes.h"
#include "Lumo/HWInterfaceType.h"
#include "Lumo/LumoResult.h"
#include "Lumo/QBXClientMessaging.h"
#include "Sensors/GSensorDDSRec.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Lumo
{
class HWInterface;

// What a device interface tells its clients; every event does nothing unless a client overrides it.
class HWInterfaceClientProtocol
{
public:
    enum InterfaceMsg : int
    {
        // The sensor on a channel, the device's mode or its selection changed.
        kInterfaceMsgConfigurationChanged = 0,
        // m_batteryLevel holds a new reading.
        kInterfaceMsgBatteryLevel = 2,
        // One of the device-information texts was read.
        kInterfaceMsgDeviceInformation = 3,
    };

    virtual void DidBeginDataCollection(std::shared_ptr<HWInterface>, double /*periodSeconds*/) {}
    virtual void DidEndDataCollection(std::shared_ptr<HWInterface>) {}
    // The readings, many a second, lend the interface rather than share it.
    virtual void DidReadRawVoltage(const std::shared_ptr<HWInterface>&, unsigned long /*channel*/,
                                   double /*volts*/, double /*timeSeconds*/)
    {
    }
    virtual void DidReadCalibratedUnitValue(const std::shared_ptr<HWInterface>&, unsigned long /*channel*/,
                                            double /*value*/, double /*timeSeconds*/)
    {
    }
    // The link was lost, or the interface was invalidated.
    virtual void InterfaceCommunicationFault(std::shared_ptr<HWInterface>, LumoResult) {}
    virtual void InterfaceStatusMessage(std::shared_ptr<HWInterface>, InterfaceMsg) {}
    virtual ~HWInterfaceClientProtocol() = default;
};

// A wireless sensor device as the application sees it: its kind and names, its smart-sensor memory, how a
// collection is prepared, started and stopped, an optional choice list and identify, and the clients that
// hear its events (synchronously, on the thread that caused them). Always in a shared pointer.
class HWInterface : public QBXClientMessaging<HWInterfaceClientProtocol>,
                    public std::enable_shared_from_this<HWInterface>
{
public:
    HWInterface() = default;
    ~HWInterface() override = default;
    HWInterface(const HWInterface&) = delete;
    HWInterface& operator=(const HWInterface&) = delete;

    virtual HWInterfaceType Type() const { return kHWInterfaceTypeUnknown; }
    virtual void Invalidate(LumoResult result) = 0;
    virtual cppstring UserDisplayableName() const = 0;
    // 0: the device's name cannot be changed.
    virtual unsigned long CustomizedUserDisplayableNameMaxLength() const { return 0; }
    virtual void SetCustomizedUserDisplayableName(const std::string& /*utf8Name*/) {}
    virtual cppstring UserDisplayableModelName() const = 0;
    virtual bool SupportsDDSRead(unsigned long /*channel*/) const { return false; }
    // 128 zero bytes without smart-sensor memory.
    virtual GSensorDDSRec GetDDS(unsigned long /*channel*/) { return GSensorDDSRec{}; }
    // Without smart-sensor memory nothing happens and the completion is never called.
    virtual void WriteDDS(unsigned long /*channel*/, const GSensorDDSRec&, std::function<void(LumoResult)>) {}
    virtual bool ReportsRawVoltages() const { return false; }
    virtual void StartCollecting(double periodSeconds) = 0;
    virtual void PrepareToStartCollecting(double periodSeconds) = 0;
    virtual void StopCollecting() = 0;
    virtual bool IsCollecting() = 0;
    virtual bool SupportsSelectionUI() const { return false; }
    virtual cppstring SelectionUIUserDisplayableDescription() const { return cppstring(); }
    virtual std::vector<cppstring> SelectionUISelections() const { return {}; }
    virtual unsigned long SelectionUICurrentSelectionIndex() const { return 0; }
    virtual void SelectionUIUserDidSelectIndex(unsigned long /*index*/) {}
    virtual bool SupportsIdentify() const { return false; }
    // Without identify the completion is never called.
    virtual void Identify(std::function<void()> /*completion*/) {}

    // Device information, read at connection.
    cppstring m_modelNumber;
    cppstring m_serialNumber;
    cppstring m_softwareRevision;
    cppstring m_hardwareRevision;
    // In percent, as last read; meaningful after the first battery message.
    double m_batteryLevel = 0.0;
    // Channel to the catalogue's sensor ID.
    std::map<int, int> m_channelSensorIDs;
};
} // namespace Lumo
