#pragma once

#include "Dialogs/GUtilityWindow.h"

// The movie and data synchronisation window (object 10), made with the main window object and kept for
// the program's life. Window-less so far: it is never on the screen, so it never holds the commands back.
class GVideoSyncWindow : public GUtilityWindow
{
public:
    explicit GVideoSyncWindow(GStdObject* pParent);
};
