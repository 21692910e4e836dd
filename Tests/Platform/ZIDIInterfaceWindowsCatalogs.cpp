// Apart from the windows' test: the sensor records' headers and the toolkit's do not meet in one file.
#include "Sensors/ZIDISensorMap.h"

#include <string>

std::string SensorCount(int32_t nSourceType, bool bDigital)
{
    return std::to_string(bDigital ? ZIDISensorMap::GetDigitalSensorList(nSourceType, true).size()
                                   : ZIDISensorMap::GetAnalogSensorList(nSourceType).size());
}
