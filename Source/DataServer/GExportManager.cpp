#include "DataServer/GExportManager.h"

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
