/*
 * Builds a chart page by putting the exported data into an HTML template, writes it to the
 * temporary folder and opens it; a map export is passed to the acquisition side instead. The
 * manager's current type and service choose the path and the template. Each step runs only if the
 * one before succeeded, so a missing template or a failed write ends the export after a message.
 */
#include "DataServer/GWebPageExporter.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GDataWorld.h"
#include "DataServer/GExportManager.h"
#include "Dialogs/Framework/GDialogs.h"
#include "FileFormat/GFileRef.h"

#include <sstream>

namespace
{
constexpr wchar_t kFormattedTemplate[] = L"PlotlyFormatted.html";
constexpr wchar_t kBlankTemplate[] = L"Plotly.html";
constexpr wchar_t kPlaceholder[] = L"ReplaceMe";

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The page whole or not at all, as a document is saved; a failure is told with the save's messages.
bool WritePage(const cppstring& sPath, const cppstring& sPage)
{
    GFileRef page(sPath);
    page.SetEncoding(kEncodingUTF8);
    if (!page.OSOpenReplacingFStream(false) || page.GetOStream() == nullptr)
    {
        GUtils::MessageBox(GTextUtils::StringReplace(Text(L"IDSX_ERROR_FILE_COULD_NOT_BE_WRITTEN"),
                                                     Text(L"IDSX_ERROR_FILE_COULD_NOT_BE_WRITTEN_SUB"),
                                                     page.GetFileName()));
        return false;
    }
    *page.GetOStream() << sPage;
    // Flushed before the test so that an error in buffered output shows up here; a failed stream
    // then skips the commit.
    page.GetOStream()->flush();
    if (page.GetOStream()->fail() || !page.OSCommitReplacingFStream())
    {
        page.OSAbandonReplacingFStream();
        GUtils::MessageBox(Text(L"IDSX_FILE_WRITE_FAILURE"));
        return false;
    }
    return true;
}
} // namespace

GWebPageExporter::GWebPageExporter(GExportManager* pManager) : GExportBehavior(pManager)
{
}

GWebPageExporter::~GWebPageExporter() = default;

cppstring GWebPageExporter::GetPagePath(const cppstring& sTemplateName)
{
    // The name is fixed for each template, so a new export replaces the page of the last one.
    return GUtils::OSGetApplicationTemporaryFolder() + sTemplateName;
}

void GWebPageExporter::ExecuteExportAction()
{
    if (m_pManager == nullptr)
        return;
    if (m_pManager->GetCurrentExportType() == GExport::kExportTypeMapPage)
    {
        // The map export asks for its own choices, and builds and opens its page.
        if (ZIDIBrain* pAcquisition = DevUZABrain(true))
            pAcquisition->m_GoogleMaps.LaunchGoogleMaps();
        return;
    }
    GApplicationBrain* pBrain = GetAppBrain();
    GDataWorld* pWorld = pBrain != nullptr ? pBrain->m_pDataWorld : nullptr;
    if (m_pManager->GetCurrentExportType() != GExport::kExportTypeChartPage || pWorld == nullptr)
        return;
    std::wostringstream data;
    cppstring sTemplate = kBlankTemplate;
    if (m_pManager->GetCurrentWebService() == GExport::kWebService2)
    {
        // Each comma-separated line becomes one quoted piece of the script's string expression.
        pWorld->CSVExportDataSetsWithExtraFormatting(&data, L"'", L"\\n' +", L"\\n';", nullptr);
        sTemplate = kFormattedTemplate;
    }
    cppstring sPage;
    if (!GUtils::ReadFileIntoString(GUtils::OSGetSupportFolder() + sTemplate, &sPage))
    {
        GUtils::MessageBox(GTextUtils::StringReplace(Text(L"IDSX_CANT_FIND_HTML_EXPORT_FILE"),
                                                     L"HTML_FILE_NAME_DO_NOT_TRANSLATE", sTemplate));
        return;
    }
    // Changes the copy in memory; the template in the support folder keeps its placeholder for the
    // next export.
    GTextUtils::StringReplace(&sPage, kPlaceholder, data.str());
    const cppstring sPath = GetPagePath(sTemplate);
    // A page that is not on the disk whole is not opened.
    if (!WritePage(sPath, sPage))
        return;
    GDialogs::OSOpenURL(sPath, true);
}
