#pragma once

#include "Base/QBXTypes.h"
#include "Platform/Views/GXView.h"

#include <functional>
#include <vector>

// Printing of chosen page objects, one per sheet, each with the views of its subordinate objects at their
// places relative to each other, scaled uniformly to fit the printable area of a letter sheet (the
// program's margins, "IDSX_PRINT_MARGIN_LEFT" and the others, in inches) and centred in it. The sheets go
// to a PDF file through the print layer; the print dialog comes with the print operation.
class MCPrinting
{
public:
    MCPrinting() = delete;

    // Where the sheets go: by default "Print.pdf" in the application's temporary folder.
    static void setDestination(const cppstring& sPath);
    static cppstring destination();
    // The printable rectangle of a sheet, in points from its top-left corner.
    static SXSystemRect printableRect();
    // One sheet per view; false when the file could not be written.
    static bool printViewsOnePerPage(const std::vector<GXView*>& vViews);
    // Sees every print job's views before they are printed (null: none); for tests and the shell.
    using JobObserver = std::function<void(const std::vector<GXView*>&)>;
    static void setJobObserver(JobObserver observer);

private:
    static cppstring s_sDestination;
    static JobObserver s_JobObserver;
};
