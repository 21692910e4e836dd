// The platform half of the stream unit's Bluetooth side: the desktop's Bluetooth settings.
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Handheld/GTrekpadStreamBluetoothDevice.h"

#include <gio/gio.h>

#include <sstream>
#include <string>

// Starts the desktop's own Bluetooth settings by matching a semicolon-separated list from the
// string resources against the installed applications. The order of that list decides, not the
// order in which GIO returns the applications. When nothing matches or the launch fails, the
// outcome is a trace line and the caller is told nothing.
void GTrekpadStreamBluetoothDevice::OSOpenSystemPanel()
{
    // The first installed of the desktop entries the setting lists, in its order.
    std::stringstream entries(
        QBXResourceStrings::GetNarrowStringByKey(L"LINUXSX_BLUETOOTH_SETTINGS_DESKTOP_ENTRIES"));
    std::string sEntry;
    GList* pAll = g_app_info_get_all();
    GAppInfo* pChosen = nullptr;
    while (pChosen == nullptr && std::getline(entries, sEntry, ';'))
        for (GList* p = pAll; p != nullptr && pChosen == nullptr; p = p->next)
        {
            auto* pInfo = static_cast<GAppInfo*>(p->data);
            // GIO may give no id for an application, so null is ruled out before the comparison.
            const char* pID = g_app_info_get_id(pInfo);
            if (pID != nullptr && sEntry == pID)
                pChosen = pInfo;
        }
    GError* pError = nullptr;
    if (pChosen == nullptr)
        GUtils::Trace(L"No Bluetooth settings found among the desktop entries", __FILE__, __func__, __LINE__);
    else if (!g_app_info_launch(pChosen, nullptr, nullptr, &pError))
    {
        GUtils::Trace(L"Bluetooth settings not started: " + GTextUtils::ConvertUTF8StringToUTF16WideString(
                                                                pError != nullptr ? pError->message : ""),
                      __FILE__, __func__, __LINE__);
        g_clear_error(&pError);
    }
    // pChosen points into this list without a reference of its own, so the list is freed only
    // after the launch.
    g_list_free_full(pAll, g_object_unref);
}
