#pragma once

#include "DataServer/GExportLabArchivesRequestAbstract.h"

namespace GExport
{
// The sign-in: the user's e-mail login and password, as the service takes them, in the query of a GET;
// the reply names the user's notebook id. The credentials are wiped when the request goes.
class GExportLAUserAccessInfoRequest : public GExportLabArchivesRequestAbstract
{
public:
    GExportLAUserAccessInfoRequest(const SLabNotebookSettings& settings, const std::string& sLogin,
                                   const std::string& sPassword);
    ~GExportLAUserAccessInfoRequest() override;

    void ConstructMethodParams(CURL* pHandle, std::string* pParams) override;
    void SetExportCurlOptionsHelper(CURL* pHandle, Response* pResponse, curl_slist** ppHeaders) override;

private:
    std::string m_sLogin;
    std::string m_sPassword;
};
} // namespace GExport
