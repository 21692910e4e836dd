#include "DataServer/GExportManager.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"

GExportManager* GExportManager::s_pExportManager = nullptr;

GExportManager* GExportManager::GetExportManager()
{
    if (s_pExportManager == nullptr)
        s_pExportManager = new GExportManager();
    return s_pExportManager;
}

void GExportManager::DestroyExportManager()
{
    delete s_pExportManager;
    s_pExportManager = nullptr;
}

int64_t GExportManager::HandleExportMessage(GMsg::EMessage eMessage)
{
    if (eMessage != GMsg::kExportGoogleMaps)
        return -1;
    ZIDIBrain* pManager = DevUZABrain(true);
    if (pManager == nullptr)
        return -1;
    pManager->m_GoogleMaps.LaunchGoogleMaps();
    return 0;
}
