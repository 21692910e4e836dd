#include "Acquisition/ZIDIBrain.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Sensors/ZIDISensor.h"

ZIDIBrain::ZIDIBrain(GStdObject* pParent) : GStdObject(kStdObjectTypeMBLBrain, pParent)
{
    ++m_nBroadcastEnabled;
}

ZIDIBrain::~ZIDIBrain() = default;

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
