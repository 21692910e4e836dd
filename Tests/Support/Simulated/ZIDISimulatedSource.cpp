#include "Support/Simulated/ZIDISimulatedSource.h"

#include "Sensors/ZIDISensor.h"

ZIDISimulatedSource::ZIDISimulatedSource(EStdObjectType eType, GStdObject* pParent)
    : ZIDISource(eType, pParent)
{
    m_PortRef = GPortRef(kPortTypeUSB, L"simulated", L"Simulated interface", 0, 0, nullptr, 0);
}

void ZIDISimulatedSource::RUDZeroSensor(uint64_t nChannelIndex)
{
    m_vZeroedChannels.push_back(nChannelIndex);
}

void ZIDISimulatedSource::CalibrationChanged(ZIDISensor* pSensor)
{
    m_vCalibrationChanges.push_back(pSensor != nullptr ? pSensor->GetID() : 0);
}

bool ZIDISimulatedSource::QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID)
{
    const auto it = m_AutoIDs.find(nChannelIndex);
    if (it == m_AutoIDs.end() || pAutoID == nullptr)
        return false;
    *pAutoID = it->second;
    return true;
}
