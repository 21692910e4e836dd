#include "Collection/ZIDISource.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GQBXTimer.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GDeviceIO.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensor.h"

ZIDISource::ZIDISource(EStdObjectType eType, GStdObject* pParent)
    : GDeviceIOSource(eType, pParent),
      m_hAutoIDValuesCopyMutex(GQBXThread::OSCreateMutex(AutoIDValuesCopyMutexName(GetID())))
{
}

ZIDISource::~ZIDISource()
{
    TurnOffHeatPulsers();
    GQBXThread::OSDestroyMutex(&m_hAutoIDValuesCopyMutex);
    if (m_pIdentifyTimer)
    {
        m_pIdentifyTimer->OSStopTimer();
        m_pIdentifyTimer.reset();
    }
    RUDDestroyCollectHandler();
}

cppstring ZIDISource::AutoIDValuesCopyMutexName(uint64_t nSourceID)
{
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
    RUDStopCollection();
    RUDStopLiveReadouts();
    return true;
}

bool ZIDISource::RUDIsCollecting() const
{
    return false;
}

bool ZIDISource::RUDIsGettingLiveReadouts() const
{
    return false;
}

void ZIDISource::RUDStopCollection()
{
}

void ZIDISource::RUDStopLiveReadouts()
{
}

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

uint64_t ZIDISource::GetSensorOrder(ZIDISensor* pSensor)
{
    return pSensor != nullptr ? pSensor->m_nChannelIndex : 0;
}

std::vector<ZIDISensor*> ZIDISource::GetSensors() const
{
    ZIDIBrain* pBrain = DevUZABrain(false);
    return pBrain != nullptr ? pBrain->GetSensorPtrVector(kSensorTypeAll, GetID())
                             : std::vector<ZIDISensor*>();
}

void ZIDISource::SetZeroAtCollection()
{
    for (ZIDISensor* pSensor : GetSensors())
    {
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
    cppstring sText = QBXResourceStrings::StringValueForKey(L"IDSX_SOURCE_DESCRIPTION");
    sText = GTextUtils::StringReplace(
        sText, QBXResourceStrings::StringValueForKey(L"IDSX_SOURCE_DESCRIPTION_NAME_SUB"),
        GetSourceTypeName(), cppstring(), cppstring());
    sText = GTextUtils::StringReplace(
        sText, QBXResourceStrings::StringValueForKey(L"IDSX_SOURCE_DESCRIPTION_PORT_SUB"),
        GetPortDescription(), cppstring(), cppstring());
    if (bForFileName)
        sText = GTextUtils::FilterOutChars(sText, L":\\/");
    return sText;
}

void ZIDISource::UpdateAfterDocumentSave()
{
    for (ZIDISensor* pSensor : GetSensors())
        pSensor->UpdateAfterDocumentSave();
}
