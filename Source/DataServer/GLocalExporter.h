#pragma once

#include "DataServer/GExportBehavior.h"

// Text, CSV and GIS files of every data set, written to a file chosen in a save panel.
class GLocalExporter : public GExportBehavior
{
public:
    explicit GLocalExporter(GExportManager* pManager);
    ~GLocalExporter() override;

    void ExecuteExportAction() override;
};
