#pragma once

#include "DataServer/GExportBehavior.h"

// The chart page made from a template of the resources, opened in the user's browser; and the hand-over
// to the map page.
class GWebPageExporter : public GExportBehavior
{
public:
    explicit GWebPageExporter(GExportManager* pManager);
    ~GWebPageExporter() override;

    void ExecuteExportAction() override;

    // Where the page of a template is written: the application's temporary folder.
    static cppstring GetPagePath(const cppstring& sTemplateName);
};
