/*
 * Clears the sensor's channel at its source, then deletes the sensor by ID; the caller's pointer
 * must not be used afterwards.
 */
#include "Acquisition/ZIDIBrain.h"

#include "Collection/ZIDISource.h"
#include "Sensors/ZIDISensor.h"

void ZIDIBrain::RemoveSensorFromChannel(ZIDISensor* pSensor)
{
    if (pSensor == nullptr)
        return;
    if (ZIDISource* pSource = GetSourceByID(pSensor->m_nSourceID, false))
        pSource->DeleteSensorInChannel(static_cast<unsigned long>(pSensor->m_nChannelIndex));
    DeleteObject(this, pSensor->GetID());
}

void ZIDIBrain::SensorSetupHasChanged(bool)
{
}
