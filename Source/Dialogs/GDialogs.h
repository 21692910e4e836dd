#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"

struct SAppError;

// The core's modal dialogs; their platform halves go through the platform's responders.
class GDialogs
{
public:
    GDialogs() = delete;

    // The application-error alert; its second button opens the report. Always true.
    static bool OSAppErrorDialog(const SAppError& error);
    // Opens a file (bIsFile) or an address with the desktop's default application.
    static void OSOpenURL(const cppstring& sURL, bool bIsFile);
    // Runs the colour picker on the colour; false, the colour unchanged, when cancelled.
    static bool OSColorPicker(SColor* pColor);
};
