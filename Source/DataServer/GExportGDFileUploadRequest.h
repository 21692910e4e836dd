#pragma once

#include "DataServer/GExportGoogleDriveRequestAbstract.h"

#include <cstddef>
#include <string>

namespace GExport
{
// Uploads the saved document as a new file in one multipart request: a metadata part with the title and
// a media part with the file's bytes as they are on the disk, between a boundary that the bytes do not
// hold. The body is made from the resource template "GoogleDrive.txt".
class GExportGDFileUploadRequest : public GExportGoogleDriveRequestAbstract
{
public:
    GExportGDFileUploadRequest(const SCloudDriveSettings& settings, const std::string& sFileName,
                               const std::string& sFolder, const std::string& sAccessToken,
                               const std::string& sRefreshToken, const std::string& sTokenType);
    ~GExportGDFileUploadRequest() override;

    void ConstructMethodParams(CURL* pHandle, std::string* pParams) override;
    void SetExportCurlOptionsHelper(CURL* pHandle, Response* pResponse, curl_slist** ppHeaders) override;

    // True when the upload failed: an error status, a reply that is no JSON object, or any "error" member
    // (its code, else the status, and its message). The title of the stored file otherwise.
    static bool ParseFileUploadResponse(const std::string& sReply, long nHTTPStatus, std::string* pMessage,
                                        std::string* pTitle, int* pCode);

    std::string m_sBoundary;

private:
    // Whether the opened file holds the text anywhere.
    bool FileHolds(const std::string& sText);
    // The body for libcurl: the template's head (m_sBody), the file's bytes read as they go and the
    // template's tail.
    static size_t ReadBody(char* pBuffer, size_t nSize, size_t nCount, void* pUserData);

    curl_off_t m_nFileSize = 0;
    std::string m_sTail;
    std::size_t m_nSent = 0;
    std::string m_sFileName;
    std::string m_sFolder;
    std::string m_sAccessToken;
    std::string m_sRefreshToken;
    std::string m_sTokenType;
    std::string m_sAuthorization;
};
} // namespace GExport
