#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"

class GControlHost;

// What the three sensor setting dialogs share: the value shown and read back.
class GSensorSettingDlgs
{
public:
    GSensorSettingDlgs() = delete;

    // Three places in general notation; a value that is not finite shows as not a number.
    static cppstring ValueText(double fValue);
    // The field's text as a number; not finite when it holds none.
    static double ReadValue(GControlHost* pDialog, GControlID nField);
};
