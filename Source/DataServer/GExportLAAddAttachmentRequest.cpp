/*
 * Streams one file as the body of a signed POST. The base class builds the URL from the parameters
 * given here; then the file is opened and measured, and libcurl pulls its bytes through the shared
 * read callback. Run closes the file after the transfer.
 */
#include "DataServer/GExportLAAddAttachmentRequest.h"

namespace GExport
{
GExportLAAddAttachmentRequest::GExportLAAddAttachmentRequest(const SLabNotebookSettings& settings,
                                                             const std::string& sFileName,
                                                             const std::string& sFolder,
                                                             const std::string& sUID)
    : GExportLabArchivesRequestAbstract(settings, ksURLAttachmentClass, ksMethodAddAttachment),
      m_sFileName(sFileName), m_sFolder(sFolder)
{
    // The id is a member of the base class, so it cannot go in the initialiser list.
    m_sUID = sUID;
}

GExportLAAddAttachmentRequest::~GExportLAAddAttachmentRequest()
{
    CleanupDataSource();
}

// Empty parameters make the base class leave the URL empty, so nothing is sent. The id 42 and the
// name "a b.pdf" give "uid=42&filename=a%20b.pdf".
void GExportLAAddAttachmentRequest::ConstructMethodParams(CURL* pHandle, std::string* pParams)
{
    pParams->clear();
    std::string sUID;
    std::string sFileName;
    if (!m_sFileName.empty() && !m_sUID.empty() && Escape(pHandle, m_sUID, &sUID) &&
        Escape(pHandle, m_sFileName, &sFileName))
        *pParams = ksUidParam + sUID + ksAndChar + ksFileNameParam + sFileName;
}

void GExportLAAddAttachmentRequest::SetExportCurlOptionsHelper(CURL* pHandle, Response* pResponse,
                                                               curl_slist** ppHeaders)
{
    if (m_sURL.empty() || m_sFileName.empty() || m_sFolder.empty())
        return;
    // The folder and the name are joined as they are, so the folder has to end with its separator.
    curl_off_t nSize = 0;
    // A file that cannot be opened is never read from: the reason goes back as the reply's error.
    if (!OpenDataSource(m_sFolder + m_sFileName, &nSize))
        return;
    if (nSize == 0)
    {
        // An empty file sends nothing.
        CleanupDataSource();
        return;
    }
    // The URL is set only once the file is known to have content; a handle without one makes
    // curl_easy_perform fail instead of sending.
    curl_easy_setopt(pHandle, CURLOPT_URL, m_sURL.c_str());
    curl_easy_setopt(pHandle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(pHandle, CURLOPT_POST, 1L);
    *ppHeaders = curl_slist_append(*ppHeaders, "Content-Type: application/octet-stream");
    // No wait for a "100 Continue" that a server may never send.
    *ppHeaders = curl_slist_append(*ppHeaders, "Expect:");
    curl_easy_setopt(pHandle, CURLOPT_HTTPHEADER, *ppHeaders);
    // A null body makes libcurl take the POST data from the read callback, and the size set next
    // announces its length in advance.
    curl_easy_setopt(pHandle, CURLOPT_POSTFIELDS, nullptr);
    curl_easy_setopt(pHandle, CURLOPT_POSTFIELDSIZE_LARGE, nSize);
    curl_easy_setopt(pHandle, CURLOPT_INFILESIZE_LARGE, nSize);
    curl_easy_setopt(pHandle, CURLOPT_READFUNCTION, &GExportHttpsRequest::curl_ReadCallback);
    curl_easy_setopt(pHandle, CURLOPT_READDATA, m_pDataSource);
    curl_easy_setopt(pHandle, CURLOPT_WRITEFUNCTION, &GExportHttpsRequest::curl_WriteCallback);
    curl_easy_setopt(pHandle, CURLOPT_WRITEDATA, pResponse);
}
} // namespace GExport
