/*
 * Sends a signed GET that carries the login and password in its query and collects the reply in
 * the Response. The base class calls ConstructMethodParams while it builds the URL; the option
 * step then needs only that URL.
 */
#include "DataServer/GExportLAUserAccessInfoRequest.h"

namespace GExport
{
GExportLAUserAccessInfoRequest::GExportLAUserAccessInfoRequest(const SLabNotebookSettings& settings,
                                                               const std::string& sLogin,
                                                               const std::string& sPassword)
    : GExportLabArchivesRequestAbstract(settings, ksURLUsersClass, ksMethodUserAccessInfo), m_sLogin(sLogin),
      m_sPassword(sPassword)
{
}

GExportLAUserAccessInfoRequest::~GExportLAUserAccessInfoRequest()
{
    Wipe(&m_sLogin);
    Wipe(&m_sPassword);
}

// An empty login or password, or a failed escape, leaves the parameters empty and the request
// unsent. The login "a@b" becomes "login_or_email=a%40b". The escaped copies are credentials as
// well, so they are wiped too.
void GExportLAUserAccessInfoRequest::ConstructMethodParams(CURL* pHandle, std::string* pParams)
{
    pParams->clear();
    std::string sLogin;
    std::string sPassword;
    if (!m_sLogin.empty() && !m_sPassword.empty() && Escape(pHandle, m_sLogin, &sLogin) &&
        Escape(pHandle, m_sPassword, &sPassword))
        *pParams = ksLoginParam + sLogin + ksAndChar + ksPasswordParam + sPassword;
    Wipe(&sLogin);
    Wipe(&sPassword);
}

void GExportLAUserAccessInfoRequest::SetExportCurlOptionsHelper(CURL* pHandle, Response* pResponse,
                                                                curl_slist** /*ppHeaders*/)
{
    if (m_sURL.empty())
        return;
    // No method is set because libcurl sends a GET by default.
    curl_easy_setopt(pHandle, CURLOPT_URL, m_sURL.c_str());
    curl_easy_setopt(pHandle, CURLOPT_WRITEFUNCTION, &GExportHttpsRequest::curl_WriteCallback);
    curl_easy_setopt(pHandle, CURLOPT_WRITEDATA, pResponse);
    curl_easy_setopt(pHandle, CURLOPT_FOLLOWLOCATION, 1L);
}
} // namespace GExport
