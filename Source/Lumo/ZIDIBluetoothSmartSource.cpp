/*
 * Connects one wireless sensor to the acquisition side: the port reference yields a device object,
 * the device object holds the paired interface, and the methods here ask that interface afresh
 * through Interface() instead of keeping it. Without an interface they fall back to a failure
 * code, an empty value or a default. Live values travel from the collect handler's buffer through
 * QueryForLiveData, which empties it. The static methods at the end run before a source is needed:
 * the chooser or the automatic search ends in AdmitPeripheralToGWorld, which starts the pairing.
 */
#include "Lumo/ZIDIBluetoothSmartSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Lumo/BLECentral.h"
#include "Lumo/GBluetoothSmartDiscoveryWindow.h"
#include "Lumo/HWInterfaceConnectionManager.h"
#include "Lumo/IAmTheDiscoverer.h"
#include "Lumo/ZipWireless/ZWTempInterface.h"
#include "FileFormat/GFileIO.h"
#include "Lumo/GBluetoothSmartDeviceIO.h"
#include "Lumo/ZIDIBluetoothSmartCollectHandler.h"
#include "Objects/StBroadcastHold.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Sensors/GSensorDDSRec.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Sensors/ZUZESensorRecord.h"

#include <cstring>
#include <optional>

ZIDIBluetoothSmartSource::ZIDIBluetoothSmartSource(GStdObject* pParent)
    : ZIDISource(kStdObjectTypeSourceRUDBLE, pParent)
{
    SetFirmwareVersion(1.0);
}

// Gives null both when there is no device and when m_pDevice is of another device class, so
// callers need just one null check.
GBluetoothSmartDeviceIO* ZIDIBluetoothSmartSource::BluetoothSmartDevice() const
{
    return dynamic_cast<GBluetoothSmartDeviceIO*>(m_pDevice);
}

// The caller's shared pointer keeps the interface alive for as long as the caller works with it,
// even if the device lets go of it meanwhile.
std::shared_ptr<Lumo::HWInterface> ZIDIBluetoothSmartSource::Interface() const
{
    GBluetoothSmartDeviceIO* pDevice = BluetoothSmartDevice();
    return pDevice != nullptr ? pDevice->Interface() : nullptr;
}

// A null port is the one failure. A port of type none, or one without a display name, returns 0
// but leaves the source without a device, so a result of 0 does not prove that Interface() will
// find something.
int64_t ZIDIBluetoothSmartSource::InitDevice(GPortRef* pPortRef)
{
    if (pPortRef == nullptr)
        return -1;
    // The port is copied first because the device is given the address of m_PortRef, which lives
    // as long as the source, and not the caller's pointer.
    m_PortRef = *pPortRef;
    if (m_pDevice != nullptr)
        DeleteDevice();
    if (m_PortRef.m_ePortType == kPortTypeNone)
        return 0;
    // The port names the peripheral the connection manager paired: opening finds its interface.
    if (!m_PortRef.m_sDisplayName.empty())
        m_pDevice = new GBluetoothSmartDeviceIO(GBluetoothSmartDeviceIO::kObjectType, this, &m_PortRef);
    return 0;
}

// The order matters: generation stops before the old handler goes, and the old one goes before the
// new one is added. QueryForLiveData looks only at the first handler and expects it to be of this
// class.
void ZIDIBluetoothSmartSource::RUDCreateCollectHandler()
{
    StopGeneratingData();
    RUDDestroyCollectHandler();
    RUDAddCollectHandler(new ZIDIBluetoothSmartCollectHandler(this));
}

void ZIDIBluetoothSmartSource::RUDStartLiveReadouts()
{
    // Such an interface delivers values in the sensor's units, which the calibration must leave alone.
    if (std::shared_ptr<Lumo::HWInterface> pInterface = Interface(); pInterface != nullptr && !pInterface->ReportsRawVoltages())
    {
        for (ZIDISensor* pSensor : GetSensors())
            pSensor->SetBypassCalibration(true);
    }
    ZIDISource::RUDStartLiveReadouts();
}

void ZIDIBluetoothSmartSource::RUDStopLiveReadouts()
{
    ZIDISource::RUDStopLiveReadouts();
}

// Returns true only when a value was written. With no handler, no live sensor or an empty buffer,
// *pValue keeps what the caller had in it, so the result must be checked first.
bool ZIDIBluetoothSmartSource::QueryForLiveData(unsigned long, double* pValue)
{
    auto* pHandler = dynamic_cast<ZIDIBluetoothSmartCollectHandler*>(RUDGetFirstCollectHandlerPtr());
    if (pHandler == nullptr || pValue == nullptr)
        return false;
    // The live-readout worker has the sensors the handler took when live readouts started.
    ZIDISensor* pSensor = pHandler->m_vLiveSensors.empty() ? nullptr : pHandler->m_vLiveSensors.front();
    if (pSensor == nullptr)
        return false;
    bool bWritten = false;
    // Taking the newest reading and emptying the buffer happen in one Access call. With 20.1, 20.2
    // and 20.3 buffered, 20.3 is converted and reported, the two older ones are dropped, and the
    // next call returns false until a new sample arrives.
    pHandler->m_Readings.Access(
        [pSensor, pValue, &bWritten](ZIDIBluetoothSmartCollectHandler::Readings& v)
        {
            if (v.empty())
                return;
            *pValue = pSensor->HandleUnitConversion(v.back().second);
            v.clear();
            bWritten = true;
        });
    return bWritten;
}

// Looks the channel up in the interface's own map, which the interface fills when it learns its
// sensor. A channel without an entry gives false and leaves *pAutoID alone; a null pAutoID merely
// asks whether there is an entry.
bool ZIDIBluetoothSmartSource::QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID)
{
    std::shared_ptr<Lumo::HWInterface> pInterface = Interface();
    if (pInterface == nullptr)
        return false;
    const auto it = pInterface->m_channelSensorIDs.find(static_cast<int>(nChannelIndex));
    if (it == pInterface->m_channelSensorIDs.end())
        return false;
    if (pAutoID != nullptr)
        *pAutoID = it->second;
    return true;
}

// One record for channel 1 is appended in every case, even when no sensor is known. The ID value
// is set only when the interface reports one, and the name only when the sensor map also knows
// that ID.
void ZIDIBluetoothSmartSource::AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool)
{
    if (pvSensors == nullptr)
        return;
    ZUZEChannelSensor record;
    record.m_nChannel = 1;
    int32_t nAutoID = 0;
    if (QueryChannelForID(1, &nAutoID))
    {
        record.m_nAutoIDValue = nAutoID;
        ZUZESensorRecord catalogue;
        if (ZIDISensorMap::FindSensorRecordByAutoID(nAutoID, false, &catalogue))
            record.m_sSensorIDName = catalogue.IDName;
    }
    pvSensors->push_back(record);
}

// The block must have room for a whole GSensorDDSRec, since that many bytes are copied whatever
// the caller has allocated.
int64_t ZIDIBluetoothSmartSource::RUDReadSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock, int64_t)
{
    std::shared_ptr<Lumo::HWInterface> pInterface = Interface();
    if (nChannelIndex != 1 || pBlock == nullptr || pInterface == nullptr || !pInterface->SupportsDDSRead(1))
        return -1;
    const GSensorDDSRec record = pInterface->GetDDS(1);
    std::memcpy(pBlock, &record, sizeof(record));
    return 0;
}

int64_t ZIDIBluetoothSmartSource::RUDWriteSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock,
                                                               GProgressMonitor*, int64_t)
{
    std::shared_ptr<Lumo::HWInterface> pInterface = Interface();
    if (pInterface == nullptr || pBlock == nullptr)
        return -1;
    GSensorDDSRec record;
    std::memcpy(&record, pBlock, sizeof(record));
    // Answering before the device has confirmed would report a failed write as written.
    auto pOutcome = std::make_shared<std::optional<LumoResult>>();
    pInterface->WriteDDS(static_cast<unsigned long>(nChannelIndex), record,
                         [pOutcome](LumoResult result) { *pOutcome = std::move(result); });
    GRunLoop::Main().RunUntil([pOutcome] { return pOutcome->has_value(); }, kDDSWriteWaitMs);
    if (!pOutcome->has_value())
    {
        GUtils::Trace(L"Sensor memory write did not finish in time", __FILE__, __func__, __LINE__);
        return -1;
    }
    return (*pOutcome)->code == 0 ? 0 : -1;
}

// The requested interval and both flags are ignored; only the kind counts. The 0.5 for the
// amplifier equals the floor that ZWEAInterface::AdjustCollectionDelta applies, so the two must
// change together. A missing interface counts as unknown and gets 1.0.
double ZIDIBluetoothSmartSource::GetFastestPossibleDeltaT(double, bool, bool)
{
    std::shared_ptr<Lumo::HWInterface> pInterface = Interface();
    switch (pInterface != nullptr ? pInterface->Type() : Lumo::kHWInterfaceTypeUnknown)
    {
    case Lumo::kHWInterfaceTypeZWTemp:
    case Lumo::kHWInterfaceTypeZWEApH:
    case Lumo::kHWInterfaceTypeZWEAmV:
        return 0.5;
    case Lumo::kHWInterfaceTypeZWLink:
        return 0.05;
    default:
        return 1.0;
    }
}

// An amplifier changes its type with its mode, so the same device answers true in millivolt mode
// and false in pH mode.
bool ZIDIBluetoothSmartSource::IsUserChooseSensorOK()
{
    std::shared_ptr<Lumo::HWInterface> pInterface = Interface();
    return pInterface != nullptr &&
           (pInterface->Type() == Lumo::kHWInterfaceTypeZWEAmV || pInterface->Type() == Lumo::kHWInterfaceTypeZWLink);
}

// Comes from the interface, not from m_sPortDescription, and is empty while there is no interface.
cppstring ZIDIBluetoothSmartSource::GetPortDescription()
{
    std::shared_ptr<Lumo::HWInterface> pInterface = Interface();
    return pInterface != nullptr ? pInterface->UserDisplayableName() : cppstring();
}

void ZIDIBluetoothSmartSource::SetPortDescription(const cppstring& sDescription)
{
    m_sPortDescription = sDescription;
}

double ZIDIBluetoothSmartSource::GetActualDeltaTUsed(const GCollectionRecord& record)
{
    return record.m_fDeltaT;
}

// The base class writes its elements first. The kind and the sensor ID follow only while an
// interface is there; an ID of 0 stands for a channel 1 without an entry.
void ZIDIBluetoothSmartSource::WriteToVODEStream(std::wostream* pOut)
{
    ZIDISource::WriteToVODEStream(pOut);
    std::shared_ptr<Lumo::HWInterface> pInterface = Interface();
    if (pInterface == nullptr || pOut == nullptr)
        return;
    GFileIO::WriteValueElement(pOut, kTagBLEType, Lumo::HWInterfaceTypeToString(pInterface->Type()));
    const auto it = pInterface->m_channelSensorIDs.find(1);
    GFileIO::WriteValueElement(pOut, kTagBLELinkAutoID,
                               static_cast<int64_t>(it != pInterface->m_channelSensorIDs.end() ? it->second : 0));
}

bool ZIDIBluetoothSmartSource::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // The kind and the link's sensor are kept for the record; the source of a document is never connected.
    StBroadcastHold hold(this);
    return ZIDISource::ProcessTag(reader, eTag);
}

// Both lists are appended to, one element each, so that a name and its connect type keep the same
// index. Nothing is added while Bluetooth LE is unavailable.
void ZIDIBluetoothSmartSource::GetUnusedPorts(bool, std::vector<cppstring>* pNames,
                                              std::vector<int32_t>* pConnectTypes)
{
    if (pNames == nullptr || !Lumo::BLECentral::SharedCentral()->BLEIsAvailableAndEnabled())
        return;
    pNames->push_back(QBXResourceStrings::StringValueForKey(L"IDSX_BLUETOOTH_SMART_CONNECT_ENTRY"));
    if (pConnectTypes != nullptr)
        pConnectTypes->push_back(kConnectNothing);
}

void ZIDIBluetoothSmartSource::BeginScanAndConnectWorkflow(void* pParentWindow, const InterfaceKinds& kinds)
{
    GBluetoothSmartDiscoveryWindow* pWindow = GBluetoothSmartDiscoveryWindow::CreateDiscoveryWindow();
    pWindow->ShowModalWindowWithCompletion([](std::shared_ptr<Lumo::BLEPeripheral> pPeripheral)
                                           { AdmitPeripheralToGWorld(std::move(pPeripheral)); },
                                           pParentWindow, kinds);
}

void ZIDIBluetoothSmartSource::AutoScanAndConnectWorkflow(const GPortRef& portRef)
{
    if (portRef.m_ePortType != kPortTypeBluetoothLE)
        return;
    // At start-up no chooser has registered the family yet, and without it nothing would be recognised.
    Lumo::HWInterfaceConnectionManager::SharedManager()->m_factories.insert(Lumo::ZWTempInterface::Factory());
    // The search outlives this call, so the discoverer is on the heap and its completion owns it.
    // The delete comes last in the completion, as nothing may touch the discoverer afterwards, and
    // the completion must run only once.
    auto* pDiscoverer = new IAmTheDiscoverer(portRef.m_sLocation);
    pDiscoverer->Start(kAutoDiscoverySeconds,
                       [pDiscoverer](std::shared_ptr<Lumo::BLEPeripheral> pPeripheral)
                       {
                           if (pPeripheral != nullptr)
                               AdmitPeripheralToGWorld(std::move(pPeripheral));
                           else
                               GUtils::Trace(L"*** Could not auto-discover BLE peripheral.", __FILE__,
                                             __func__, __LINE__);
                           delete pDiscoverer;
                       });
}

void ZIDIBluetoothSmartSource::AdmitPeripheralToGWorld(std::shared_ptr<Lumo::BLEPeripheral> pPeripheral)
{
    if (pPeripheral != nullptr)
        OSAdmitPeripheralToGWorld(std::move(pPeripheral));
}
