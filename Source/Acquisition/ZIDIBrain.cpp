#include "Acquisition/ZIDIBrain.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"

ZIDIBrain::ZIDIBrain(GStdObject* pParent) : GStdObject(kStdObjectTypeMBLBrain, pParent)
{
    ++m_nBroadcastEnabled;
}

ZIDIBrain::~ZIDIBrain()
{
    ZIDISensorMap::FreeMap();
}

void ZIDIBrain::Initialize()
{
    ZIDISensorMap::InitMap();
}

bool ZIDIBrain::IsGettingLiveReadouts() const
{
    return m_bLiveReadoutsRunning && !m_bCollecting;
}

void ZIDIBrain::StartLiveReadouts()
{
    static const bool bEnabled = QBXResourceStrings::StringValueForKey(L"IDSX_ENABLE_LIVEREADOUTS") == L"ON";
    if (m_bCollecting || !m_bUserLiveReadouts || !bEnabled)
        return;
    m_bLiveReadoutsRunning = true;
}

void ZIDIBrain::StopLiveReadouts()
{
    m_bLiveReadoutsRunning = false;
}

std::vector<ZIDISensor*> ZIDIBrain::GetAllSensorPtrs() const
{
    std::vector<ZIDISensor*> vSensors;
    for (GStdObject* pChild : m_lChildren)
    {
        ZIDISensor* pSensor = dynamic_cast<ZIDISensor*>(pChild);
        GUtils::AssertPreamble(pSensor != nullptr, __FILE__, __func__, __LINE__, cppstring());
        if (pSensor != nullptr)
            vSensors.push_back(pSensor);
    }
    return vSensors;
}

ZIDISensor* ZIDIBrain::GetSensorPtrByDataObjectID(uint64_t nDataObjectID) const
{
    for (ZIDISensor* pSensor : GetAllSensorPtrs())
    {
        const std::vector<uint64_t> vColumns = pSensor->GetSensorColumnIDs();
        const uint64_t nMainColumnID = vColumns.empty() ? 0 : vColumns.front();
        if (nMainColumnID == nDataObjectID)
            return pSensor;
    }
    return nullptr;
}

int64_t ZIDIBrain::Message(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage == GMsg::kIsCollecting)
    {
        if (pData != nullptr)
            *static_cast<bool*>(pData) = m_bCollecting;
        return 0;
    }
    return GStdObject::Message(eMessage, pData);
}

uint64_t ZIDIBrain::GetNumSensors(ESensorType eType, uint64_t nSourceID) const
{
    uint64_t nCount = 0;
    for (const ZIDISensor* pSensor : GetAllSensorPtrs())
    {
        if (nSourceID != 0 && pSensor->m_nSourceID != nSourceID)
            continue;
        const bool bSelected =
            eType == kSensorTypeAll || (eType == kSensorTypeInput && pSensor->IsInputSensor());
        nCount += bSelected ? 1 : 0;
    }
    return nCount;
}

GDataSet* ZIDIBrain::GetLatestDataSetPtr()
{
    auto* pWorld = dynamic_cast<GDataWorld*>(GetStdObjectPtr(kStdObjectTypeDataWorld));
    GUtils::AssertPreamble(pWorld != nullptr, __FILE__, __func__, __LINE__, cppstring());
    if (pWorld == nullptr)
        return nullptr;
    return pWorld->GetDataSet(pWorld->GetLatestDataSetID());
}
