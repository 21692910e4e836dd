/*
 * Asks the user for a file through the panel responder, and gathers the image extensions that
 * gdk-pixbuf can read, in the form that the panel request takes.
 */
#include "Platform/Media/MoviePanels.h"

#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Platform/Responder/GPanelResponder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <optional>

bool MoviePanels::SelectFile(const std::vector<cppstring>& vExtensions, GFileRef* pFile)
{
    SPanelRequest request;
    request.m_eKind = EPanelKind::kOpenFile;
    request.m_vExtensions = vExtensions;
    GApplicationServices& services = GApplicationServices::Get();
    // A document without a file path has no folder to offer, so the start folder stays empty and
    // the preferences are tried next. If they give none either, the request goes out with an empty
    // folder.
    if (services.GetDocument() != nullptr && !services.GetDocument()->m_FileRef.GetFilePath().empty())
        request.m_sStartFolder = services.GetDocument()->m_FileRef.GetFileFolder();
    if (request.m_sStartFolder.empty())
        if (GPreferences* pPrefs = GetAppPrefs(); pPrefs != nullptr)
            request.m_sStartFolder = pPrefs->m_DefaultFolderRef.GetFilePath();
    const std::optional<cppstring> chosen = GPanelResponder::RunPanel(request);
    // A null reference answers false just as a cancel does, but only after the panel has run.
    if (!chosen || pFile == nullptr)
        return false;
    pFile->Assign(*chosen);
    return true;
}

std::vector<cppstring> MoviePanels::ReadableImageExtensions()
{
    std::vector<cppstring> vExtensions;
    GSList* pFormats = gdk_pixbuf_get_formats();
    for (GSList* p = pFormats; p != nullptr; p = p->next)
    {
        auto* pFormat = static_cast<GdkPixbufFormat*>(p->data);
        // Disabled formats are left out, as gdk-pixbuf will not load them.
        if (gdk_pixbuf_format_is_disabled(pFormat))
            continue;
        gchar** ppExtensions = gdk_pixbuf_format_get_extensions(pFormat);
        for (gchar** pp = ppExtensions; pp != nullptr && *pp != nullptr; ++pp)
        {
            const cppstring sExtension = GTextUtils::ConvertUTF8StringToUTF16WideString(*pp);
            // Formats may share an extension; it is listed once, at its first place.
            if (std::find(vExtensions.begin(), vExtensions.end(), sExtension) == vExtensions.end())
                vExtensions.push_back(sExtension);
        }
        // The extension array is a copy that the caller must free, strings included.
        g_strfreev(ppExtensions);
    }
    // Only the list is freed; the formats in it belong to gdk-pixbuf.
    g_slist_free(pFormats);
    return vExtensions;
}
