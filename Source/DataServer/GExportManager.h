#pragma once

#include "Objects/GMsg.h"

#include <cstdint>

// The one object through which every export starts. So far the singleton and the map web page.
class GExportManager
{
public:
    GExportManager(const GExportManager&) = delete;
    GExportManager& operator=(const GExportManager&) = delete;

    // The one export manager, made on first use.
    static GExportManager* GetExportManager();
    static void DestroyExportManager();

    // Runs the export of an export menu message: so far the map web page (export action 4), on the
    // acquisition manager's map settings. -1 for a message it does not run.
    int64_t HandleExportMessage(GMsg::EMessage eMessage);

private:
    GExportManager() = default;
    ~GExportManager() = default;

    static GExportManager* s_pExportManager;
};
