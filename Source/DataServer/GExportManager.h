#pragma once

// The one object through which every export starts. So far only the singleton itself.
class GExportManager
{
public:
    GExportManager(const GExportManager&) = delete;
    GExportManager& operator=(const GExportManager&) = delete;

    // The one export manager, made on first use.
    static GExportManager* GetExportManager();
    static void DestroyExportManager();

private:
    GExportManager() = default;
    ~GExportManager() = default;

    static GExportManager* s_pExportManager;
};
