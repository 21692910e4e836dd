/*
 * Pairs six page object type codes with MakePageObject instantiated for the matching class, so
 * that the object factory can build each kind from its code. Nothing registers itself at start-up:
 * the function has to run before the factory is asked for one of these types.
 */
#include "TablesMeters/GTableMeterObjectTypes.h"

#include "Objects/GStdObjectFactory.h"
#include "Pages/GPageObjectTypes.h"
#include "TablesMeters/GUIAnimatedMeter.h"
#include "TablesMeters/GUIConstant.h"
#include "TablesMeters/GUIDigitalMeter.h"
#include "TablesMeters/GUIGauge.h"
#include "TablesMeters/GUITable.h"
#include "TablesMeters/GUIThermometer.h"

void RegisterTableMeterObjectTypes()
{
    GStdObjectFactory::Register(kStdObjectTypePageTable, &MakePageObject<GUITable>);
    GStdObjectFactory::Register(kStdObjectTypePageDigitalMeter, &MakePageObject<GUIDigitalMeter>);
    GStdObjectFactory::Register(kStdObjectTypePageThermometer, &MakePageObject<GUIThermometer>);
    GStdObjectFactory::Register(kStdObjectTypePageGauge, &MakePageObject<GUIGauge>);
    GStdObjectFactory::Register(kStdObjectTypePageAnimatedMeter, &MakePageObject<GUIAnimatedMeter>);
    GStdObjectFactory::Register(kStdObjectTypePageConstant, &MakePageObject<GUIConstant>);
}
