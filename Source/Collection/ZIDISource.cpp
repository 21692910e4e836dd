#include "Collection/ZIDISource.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GQBXTimer.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GDeviceIO.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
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

void ZIDISource::GetLiveReadoutStrings(std::vector<cppstring>* pLong, std::vector<cppstring>* pShort)
{
    ZIDIBrain* pManager = DevUZABrain(false);
    GDataSet* pDataSet = ZIDIBrain::GetLatestDataSetPtr();
    if (pManager == nullptr || pDataSet == nullptr || !pManager->m_bUserLiveReadouts)
        return;
    std::vector<uint64_t> vSensorColumns;
    for (const ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeAll, GetID()))
    {
        const std::vector<uint64_t> vIDs = pSensor->GetSensorColumnIDs();
        const uint64_t nID = vIDs.empty() ? 0 : vIDs.front();
        if (pDataSet->GetColumn(nID) != nullptr)
            vSensorColumns.push_back(nID);
    }
    for (const uint64_t nColumnID : pDataSet->GetColumnIDs(true))
    {
        GColumn* pColumn = pDataSet->GetColumn(nColumnID);
        GUtils::AssertPreamble(pColumn != nullptr, __FILE__, __func__, __LINE__, cppstring());
        if (pColumn == nullptr || !pColumn->IsShowLiveReadout())
            continue;
        const bool bDepends = std::any_of(vSensorColumns.begin(), vSensorColumns.end(),
                                          [&](uint64_t nID) { return pColumn->IsDependentOn(nID); });
        if (!bDepends)
            continue;
        pLong->push_back(pColumn->GetLiveReadoutString());
        pShort->push_back(pColumn->GetShortLiveReadoutString());
    }
}

void ZIDISource::UpdateAfterDocumentSave()
{
    for (ZIDISensor* pSensor : GetSensors())
        pSensor->UpdateAfterDocumentSave();
}
