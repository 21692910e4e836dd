#include "DataServer/GLocalExporter.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Data/GDataWorld.h"
#include "DataServer/GExportManager.h"
#include "FileFormat/FileExtensions.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GDocument.h"

#include <vector>

GLocalExporter::GLocalExporter(GExportManager* pManager) : GExportBehavior(pManager)
{
}

GLocalExporter::~GLocalExporter() = default;

void GLocalExporter::ExecuteExportAction()
{
    GApplicationBrain* pBrain = GetAppBrain();
    GDataWorld* pWorld = pBrain != nullptr ? pBrain->m_pDataWorld : nullptr;
    if (m_pManager == nullptr || pWorld == nullptr)
        return;
    GMsg::EMessage eExport = GMsg::kExportText;
    switch (m_pManager->GetCurrentExportType())
    {
    case GExport::kExportTypeText:
        eExport = GMsg::kExportText;
        break;
    case GExport::kExportTypeCSV:
        eExport = GMsg::kExportCSV;
        break;
    case GExport::kExportTypeGIS:
        eExport = GMsg::kExportGIS;
        break;
    default:
        return;
    }
    // The panel starts beside the document, or for a document without a file in the default save folder.
    cppstring sStartFolder =
        pBrain->m_pDocument != nullptr ? pBrain->m_pDocument->m_FileRef.GetFileFolder() : cppstring();
    if (sStartFolder.empty() && pBrain->m_pPreferences != nullptr)
        sStartFolder = pBrain->m_pPreferences->m_DefaultSaveFolder.GetFilePath();
    // The panel suggests the document's name with the export's extension; one without a file gets the
    // default name.
    GFileRef chosen;
    const GFileRef* pDocumentFile =
        pBrain->m_pDocument != nullptr ? &pBrain->m_pDocument->m_FileRef : nullptr;
    if (pDocumentFile != nullptr && !pDocumentFile->GetFilePath().empty() && !pDocumentFile->m_bIsStationery)
    {
        cppstring sName = GTextUtils::GetFileNameWithoutExtension(pDocumentFile->GetFilePath());
        const std::vector<cppstring> vExtensions =
            FileExtensions::arrayWithFileType(m_pManager->GetFileType());
        if (!vExtensions.empty())
            sName += L"." + vExtensions.front();
        chosen.Assign(pDocumentFile->GetFileFolder() + sName);
    }
    if (!GFileRef::OSUserPutNewFile(sStartFolder, m_pManager->GetFileType(), &chosen, nullptr))
        return;
    chosen.SetEncoding(m_pManager->GetEncodingType());
    // Written whole or not at all; a failure is told to the user and leaves the file as it was.
    pWorld->ExportToFile(eExport, chosen);
}
