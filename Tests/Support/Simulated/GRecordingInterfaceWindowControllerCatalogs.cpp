// Apart from the window half: the sensor records' headers and the toolkit's do not meet in one file.
#include "Sensors/ZUZESensorRecord.h"
#include "Support/Simulated/GRecordingInterfaceWindowController.h"

void GRecordingInterfaceWindowController::populateAnalogCatalog(const std::vector<ZUZESensorRecord>& vSensors)
{
    m_vCalls.push_back("populateAnalogCatalog:" + std::to_string(vSensors.size()));
}

void GRecordingInterfaceWindowController::populateDigitalCatalog(
    const std::vector<ZUZESensorRecord>& vSensors)
{
    m_vCalls.push_back("populateDigitalCatalog:" + std::to_string(vSensors.size()));
}

void GRecordingInterfaceWindowController::populateCatalog(const std::vector<ZUZESensorRecord>& vSensors)
{
    m_vCalls.push_back("populateCatalog:" + std::to_string(vSensors.size()));
}
