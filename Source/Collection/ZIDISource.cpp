/*
 * Supplies the shared behaviour of a data source and the neutral answers a device family
 * overrides. Work on sensors goes through GetSensors, which asks the acquisition manager for those
 * carrying this source's ID. Teardown has two routes: Disconnect drops the device but keeps the
 * object, while trouble on the line posts a message asking the manager to destroy it. The auto-ID
 * list is shared between threads and passes only as whole copies under its mutex.
 */
#include "Collection/ZIDISource.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GDeviceIO.h"
#include "Objects/GMessenger.h"
#include "Objects/GQBXTimer.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>

ZIDISource::ZIDISource(EStdObjectType eType, GStdObject* pParent)
    : GDeviceIOSource(eType, pParent),
      m_hAutoIDValuesCopyMutex(GQBXThread::OSCreateMutex(AutoIDValuesCopyMutexName(GetID())))
{
}

ZIDISource::~ZIDISource()
{
    // An updater thread works on this source until it is joined.
    FinishFirmwareUpdate();
    // The handlers first: their workers use the auto-ID copy mutex until they are stopped.
    RUDDestroyCollectHandler();
    // Virtual calls made from here no longer reach a derived class, because that part of the
    // object is already destroyed.
    TurnOffHeatPulsers();
    GQBXThread::OSDestroyMutex(&m_hAutoIDValuesCopyMutex);
    if (m_pIdentifyTimer)
    {
        m_pIdentifyTimer->OSStopTimer();
        m_pIdentifyTimer.reset();
    }
}

cppstring ZIDISource::AutoIDValuesCopyMutexName(uint64_t nSourceID)
{
    // The ID in the name gives sources with different IDs separate mutexes.
    return L"AutoIDValuesCopyMutex" + GTextUtils::LongToCPPString(static_cast<int64_t>(nSourceID));
}

bool ZIDISource::UsesLiveDataStreaming() const
{
    return true;
}

bool ZIDISource::GenerateData(void*)
{
    return false;
}

bool ZIDISource::StopGeneratingData()
{
    // Both stops are virtual, so a family's own versions run here.
    RUDStopCollection();
    RUDStopLiveReadouts();
    return true;
}

// Does nothing by default; a family that overrides this one also gets RUDZeroSensors, which calls
// it for each channel.
void ZIDISource::RUDZeroSensor(uint64_t)
{
}

void ZIDISource::RUDZeroSensors(const std::vector<int32_t>& vChannelIndexes)
{
    for (int32_t nChannel : vChannelIndexes)
        RUDZeroSensor(static_cast<uint64_t>(nChannel));
}

void ZIDISource::CalibrationChanged(ZIDISensor*)
{
}

// The default leaves the output untouched, so callers must check the result before reading it.
bool ZIDISource::QueryChannelForID(uint64_t, int32_t*)
{
    return false;
}

int64_t ZIDISource::RUDReadSensorDDSMemoryBlock(uint64_t, uint8_t*, int64_t)
{
    return -1;
}

int64_t ZIDISource::RUDWriteSensorDDSMemoryBlock(uint64_t, uint8_t*, GProgressMonitor*, int64_t)
{
    return -1;
}

// Together with GetLastChannelIndex this gives an inclusive, one-based range; the defaults
// describe a single channel, number 1.
uint64_t ZIDISource::GetFirstChannelIndex()
{
    return 1;
}

uint64_t ZIDISource::GetLastChannelIndex()
{
    return 1;
}

cppstring ZIDISource::GetShortChannelName(uint64_t)
{
    return cppstring();
}

cppstring ZIDISource::GetFixedSensorID()
{
    return cppstring();
}

bool ZIDISource::IsSourceCalibration()
{
    return false;
}

void ZIDISource::SetMDUnderSampleForChannelIndex(uint64_t, uint64_t)
{
}

// Sensors sort by channel index unless a family overrides this; a null sensor gives 0.
uint64_t ZIDISource::GetSensorOrder(ZIDISensor* pSensor)
{
    return pSensor != nullptr ? pSensor->m_nChannelIndex : 0;
}

std::vector<ZIDISensor*> ZIDISource::GetSensors() const
{
    // The manager can be absent, in which case callers get an empty list and their loops do
    // nothing.
    ZIDIBrain* pBrain = DevUZABrain(false);
    return pBrain != nullptr ? pBrain->GetSensorPtrVector(kSensorTypeAll, GetID())
                             : std::vector<ZIDISensor*>();
}

void ZIDISource::SetZeroAtCollection()
{
    for (ZIDISensor* pSensor : GetSensors())
    {
        // A sensor may have no calibration, and the zeroing below is decided independently of
        // that.
        if (ZIDIDataCalibration* pCalibration = pSensor->GetCalibration())
            pCalibration->StartDataCollection(pSensor);
        if (pSensor->m_SensorRecord.ZeroAtCollection)
            pSensor->SetZeroAtNextReading(true);
    }
}

bool ZIDISource::IsDeviceOpen() const
{
    return m_pDevice != nullptr && m_pDevice->IsOpen();
}

cppstring ZIDISource::GetSourceTypeName()
{
    return GStdObject::GetStdTypeName(m_eStdType);
}

cppstring ZIDISource::GetPortDescription()
{
    return m_sPortDescription;
}

void ZIDISource::SetPortDescription(const cppstring& sDescription)
{
    m_sPortDescription = sDescription;
}

cppstring ZIDISource::GetDescription(bool bForFileName)
{
    // The resource text is a template whose two placeholders are resources themselves, so wording
    // and word order can change without touching this code.
    cppstring sText = QBXResourceStrings::StringValueForKey(L"IDSX_SOURCE_DESCRIPTION");
    sText = GTextUtils::StringReplace(
        sText, QBXResourceStrings::StringValueForKey(L"IDSX_SOURCE_DESCRIPTION_NAME_SUB"),
        GetSourceTypeName(), cppstring(), cppstring());
    sText = GTextUtils::StringReplace(
        sText, QBXResourceStrings::StringValueForKey(L"IDSX_SOURCE_DESCRIPTION_PORT_SUB"),
        GetPortDescription(), cppstring(), cppstring());
    // Filtering comes last because the inserted type and port names can bring in these characters
    // too.
    if (bForFileName)
        sText = GTextUtils::FilterOutChars(sText, L":\\/");
    return sText;
}

void ZIDISource::HandleTroubleCommunicating()
{
    ZIDIBrain* pManager = DevUZABrain(false);
    // Returning before the flag is set leaves the source unmarked during a firmware update, and
    // nothing is posted.
    if (pManager != nullptr && pManager->IsUpdatingFirmware())
        return;
    m_bTroubleCommunicating.store(true);
    GUtils::Trace(L"HandleTroubleCommunicating is posting message to delete " + GetDescription(false),
                  __FILE__, __func__, __LINE__);
    // Destruction is posted rather than done here because the caller may be a worker of this very
    // source, and the destructor has to stop those workers first. The message carries the ID
    // instead of a pointer, so nothing in it dangles if the source is gone by the time it is
    // handled.
    SMessage message;
    message.m_nTargetID = kStdObjectTypeMBLBrain;
    message.m_eMessage = GMsg::kDestroySource;
    message.m_pData = new uint64_t(GetID());
    message.m_bOwnsData = true;
    GMessenger::PostAsyncMessage(std::move(message), __FILE__, __func__, __LINE__);
}

void ZIDISource::SetAutoIDValuesCopy(const std::vector<ZUZEChannelSensor>& vValues)
{
    // Waits up to 1000 ms; on failure the previous copy stays in place.
    if (m_hAutoIDValuesCopyMutex == nullptr || !GQBXThread::OSTryLockMutex(m_hAutoIDValuesCopyMutex, 1000))
    {
        GUtils::Trace(L"Can't get mutex.", __FILE__, __func__, __LINE__);
        GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"Can't get mutex.");
        return;
    }
    m_vAutoIDValuesCopy = vValues;
    GQBXThread::OSUnlockMutex(m_hAutoIDValuesCopyMutex);
}

std::vector<ZUZEChannelSensor> ZIDISource::GetAutoIDValuesCopy()
{
    // On a timeout the caller gets an empty list, which looks the same as a copy that holds no
    // sensors.
    if (m_hAutoIDValuesCopyMutex == nullptr || !GQBXThread::OSTryLockMutex(m_hAutoIDValuesCopyMutex, 1000))
    {
        GUtils::Trace(L"Can't get mutex.", __FILE__, __func__, __LINE__);
        GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"Can't get mutex.");
        return {};
    }
    // The copy is taken while the lock is held, so the caller can go through it afterwards without
    // the mutex.
    std::vector<ZUZEChannelSensor> vCopy = m_vAutoIDValuesCopy;
    GQBXThread::OSUnlockMutex(m_hAutoIDValuesCopyMutex);
    return vCopy;
}

void ZIDISource::UpdateAfterDocumentSave()
{
    for (ZIDISensor* pSensor : GetSensors())
        pSensor->UpdateAfterDocumentSave();
}

void ZIDISource::Disconnect()
{
    // Workers stop before the device closes, since they may still be reading from or writing to
    // it.
    if (ZIDIBrain* pManager = DevUZABrain(false))
        pManager->StopWorkerThreads(GetID());
    if (m_pDevice != nullptr && m_pDevice->IsOpen())
        m_pDevice->Close();
    DeleteDevice();
    // Only the port type changes; the other port fields keep their values for a later match, and
    // IsOfflinePlaceholder now answers true.
    GPortRef offline = m_PortRef;
    offline.m_ePortType = kPortTypeNone;
    m_PortRef = offline;
}
