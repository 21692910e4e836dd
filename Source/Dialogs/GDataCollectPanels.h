#pragma once

#include "Base/QBXTypes.h"
#include "Collection/GCollectionRecord.h"
#include "Dialogs/Framework/GControlID.h"

class GControlHost;

// What every page of the data-collection dialog does alike: its own mode pop-up, the devices' word on
// the settings in the page's mode, OK off while collecting, and the averaging box's title.
class GDataCollectPanels
{
public:
    GDataCollectPanels() = delete;

    static void SetModePopup(GControlHost* pDialog, GControlID nPopupID, const wchar_t* pModeKey);
    // Every online source's check of a copy of the record in the mode, as the sources word it, each on a
    // line of its own.
    static cppstring GetDeviceMessages(const GCollectionRecord& record, EUserCollectMode eMode);
    static void DisableOKWhileCollecting(GControlHost* pDialog);
    static cppstring GetAverageTitle();
};
