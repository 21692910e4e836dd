/*
 * Hands the object factory a MakePageObject creator for the movie and one for the picture, each
 * keyed by object type.
 */
#include "Video/GVideoObjectTypes.h"

#include "Objects/GStdObjectFactory.h"
#include "Pages/GPageObjectTypes.h"
#include "Video/GUIQuickTimeMovie.h"
#include "Video/GUIQuickTimePicture.h"

void RegisterVideoObjectTypes()
{
    GStdObjectFactory::Register(kStdObjectTypePageQTMovie, &MakePageObject<GUIQuickTimeMovie>);
    GStdObjectFactory::Register(kStdObjectTypePageQTPicture, &MakePageObject<GUIQuickTimePicture>);
}
