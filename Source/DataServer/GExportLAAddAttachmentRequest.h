#pragma once

#include "DataServer/GExportLabArchivesRequestAbstract.h"

namespace GExport
{
// The upload: the saved document's bytes, streamed from its file as the body of a POST, filed for the
// user's notebook id under the file's name.
class GExportLAAddAttachmentRequest : public GExportLabArchivesRequestAbstract
{
public:
    GExportLAAddAttachmentRequest(const SLabNotebookSettings& settings, const std::string& sFileName,
                                  const std::string& sFolder, const std::string& sUID);
    ~GExportLAAddAttachmentRequest() override;

    void ConstructMethodParams(CURL* pHandle, std::string* pParams) override;
    void SetExportCurlOptionsHelper(CURL* pHandle, Response* pResponse, curl_slist** ppHeaders) override;

private:
    std::string m_sFileName;
    std::string m_sFolder;
};
} // namespace GExport
