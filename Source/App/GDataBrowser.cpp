#include "App/GDataBrowser.h"

#include "Base/GUtils.h"

GDataBrowser::GDataBrowser(GStdObject* pParent) : GUtilityWindow(kStdObjectTypeDataBrowser, pParent)
{
    ++m_nBroadcastEnabled;
    OSInitialize();
}

int64_t GDataBrowser::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kNewDataObjectsAdded:
    case GMsg::kUpdateDataBrowser:
        OSSyncToDataWorld();
        return 0;
    case GMsg::kGetDataBrowserState:
        GUtils::AssertPreamble(pData != nullptr, __FILE__, __func__, __LINE__, cppstring());
        if (pData != nullptr)
            OSGetDataBrowserState(static_cast<SDataBrowserState*>(pData));
        return 0;
    case GMsg::kRestoreDataBrowserState:
        GUtils::AssertPreamble(pData != nullptr, __FILE__, __func__, __LINE__, cppstring());
        OSSetDataBrowserState(static_cast<const SDataBrowserState*>(pData));
        return 0;
    case GMsg::kResyncDataBrowser:
    {
        SDataBrowserState state;
        OSGetDataBrowserState(&state);
        OSSyncToDataWorld();
        OSSetDataBrowserState(&state);
        return 0;
    }
    default:
        return GUtilityWindow::Message(eMessage, pData);
    }
}
