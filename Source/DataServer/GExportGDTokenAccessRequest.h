#pragma once

#include "DataServer/GExportGoogleDriveRequestAbstract.h"

namespace GExport
{
// Trades the authorisation code, with the PKCE verifier and the loopback redirect it was issued for, for an
// access token: a form POST to the token endpoint, the credentials in the body only.
class GExportGDTokenAccessRequest : public GExportGoogleDriveRequestAbstract
{
public:
    GExportGDTokenAccessRequest(const SCloudDriveSettings& settings, const std::string& sCode,
                                const std::string& sVerifier, const std::string& sRedirectURI);
    ~GExportGDTokenAccessRequest() override;

    void ConstructMethodParams(CURL* pHandle, std::string* pParams) override;
    void SetExportCurlOptionsHelper(CURL* pHandle, Response* pResponse, curl_slist** ppHeaders) override;

    // True when the reply (with its status) gives no access token; the error text is the provider's
    // "error" and ": " and its description, else "HTTP <status>" for an error status.
    static bool ParseTokenAccessResponse(const std::string& sReply, long nHTTPStatus, std::string* pError,
                                         std::string* pAccessToken, std::string* pRefreshToken,
                                         std::string* pTokenType);

private:
    std::string m_sCode;
    std::string m_sVerifier;
    std::string m_sRedirectURI;
};
} // namespace GExport
