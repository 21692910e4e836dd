/*
 * Ties three page graph type codes to the MakePageObject instances of their classes, so that the
 * object factory can build these graphs from the code alone.
 */
#include "Graphs/GGraphObjectTypes.h"

#include "Graphs/GUIGraphCartesian.h"
#include "Graphs/GUIGraphFFT.h"
#include "Graphs/GUIGraphHistogram.h"
#include "Objects/GStdObjectFactory.h"
#include "Pages/GPageObjectTypes.h"

void RegisterGraphObjectTypes()
{
    GStdObjectFactory::Register(kStdObjectTypePageGraphCartesian, &MakePageObject<GUIGraphCartesian>);
    GStdObjectFactory::Register(kStdObjectTypePageGraphHistogram, &MakePageObject<GUIGraphHistogram>);
    GStdObjectFactory::Register(kStdObjectTypePageGraphFFT, &MakePageObject<GUIGraphFFT>);
}
