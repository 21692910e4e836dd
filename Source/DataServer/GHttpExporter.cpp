/*
 * Both export actions are empty, yet GExportManager still goes through running to finished and
 * HandleExportMessage returns 0.
 */
#include "DataServer/GHttpExporter.h"

GHttpExporter::GHttpExporter(GExportManager* pManager) : GExportBehavior(pManager)
{
}

GHttpExporter::~GHttpExporter() = default;

void GHttpExporter::ExecuteExportAction()
{
}

GStubHttpExporter::GStubHttpExporter(GExportManager* pManager) : GHttpExporter(pManager)
{
}

GStubHttpExporter::~GStubHttpExporter() = default;

void GStubHttpExporter::ExecuteExportAction()
{
}
