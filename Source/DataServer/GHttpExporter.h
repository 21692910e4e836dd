#pragma once

#include "DataServer/GExportBehavior.h"

// There is no plain HTTP upload: both behaviours run and finish without any effect.
class GHttpExporter : public GExportBehavior
{
public:
    explicit GHttpExporter(GExportManager* pManager);
    ~GHttpExporter() override;

    void ExecuteExportAction() override;
};

class GStubHttpExporter : public GHttpExporter
{
public:
    explicit GStubHttpExporter(GExportManager* pManager);
    ~GStubHttpExporter() override;

    void ExecuteExportAction() override;
};
