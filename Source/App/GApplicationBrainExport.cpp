// The File menu's text, GIS and CSV exports into a file the user chooses.
#include "App/GApplicationBrain.h"

#include "App/GPreferences.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GDocument.h"

int64_t GApplicationBrain::ExportDataToChosenFile(GMsg::EMessage eExport)
{
    if (m_pDataWorld == nullptr)
        return -1;
    const EFileType eKind = eExport == GMsg::kExportCSV ? kFileTypeCSV : kFileTypeText;
    // The panel starts beside the document, or for a document without a file in the default save folder.
    cppstring sStartFolder = m_pDocument != nullptr ? m_pDocument->m_FileRef.GetFileFolder() : cppstring();
    if (sStartFolder.empty() && m_pPreferences != nullptr)
        sStartFolder = m_pPreferences->m_DefaultSaveFolder.GetFilePath();
    GFileRef chosen;
    if (!GFileRef::OSUserPutNewFile(sStartFolder, eKind, &chosen, nullptr))
        return 0;
    return m_pDataWorld->ExportToFile(eExport, chosen) ? 0 : -1;
}
