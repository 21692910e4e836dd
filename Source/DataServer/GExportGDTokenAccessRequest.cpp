/*
 * Builds the form body for the token exchange, posts it and reads the tokens out of the reply.
 * PrepareThirdParyURLToCall has to come first: through ConstructMethodParams it fills m_sBody,
 * then it sets the m_sURL without which SetExportCurlOptionsHelper does nothing. The static
 * ParseTokenAccessResponse turns the reply and its status into tokens or an error text.
 */
#include "DataServer/GExportGDTokenAccessRequest.h"

#include <json/json.h>

#include <memory>

namespace GExport
{
GExportGDTokenAccessRequest::GExportGDTokenAccessRequest(const SCloudDriveSettings& settings,
                                                         const std::string& sCode,
                                                         const std::string& sVerifier,
                                                         const std::string& sRedirectURI)
    : GExportGoogleDriveRequestAbstract(settings), m_sCode(sCode), m_sVerifier(sVerifier),
      m_sRedirectURI(sRedirectURI)
{
    if (!settings.m_sAPIBaseURL.empty())
        m_sEndpoint = settings.m_sAPIBaseURL + ksEndpointPath_TokenAccess;
}

GExportGDTokenAccessRequest::~GExportGDTokenAccessRequest()
{
    // m_sBody can hold both of these as well; the base class destructor wipes it.
    Wipe(&m_sCode);
    Wipe(&m_sVerifier);
}

void GExportGDTokenAccessRequest::ConstructMethodParams(CURL* pHandle, std::string* pParams)
{
    pParams->clear();
    // An empty code or a failed escape leaves the body empty instead of keeping one from an
    // earlier call. pParams stays empty too, which keeps the code and the secret out of the URL.
    Wipe(&m_sBody);
    if (m_sCode.empty())
        return;
    std::string sCode, sRedirect, sClientID, sSecret, sVerifier;
    // Escaping keeps a value from breaking up the form: a secret of a&b is sent as a%26b. The
    // first failure ends the chain and no body is built.
    if (Escape(pHandle, m_sCode, &sCode) && Escape(pHandle, m_sRedirectURI, &sRedirect) &&
        Escape(pHandle, m_Settings.m_sClientID, &sClientID) &&
        Escape(pHandle, m_Settings.m_sClientSecret, &sSecret) && Escape(pHandle, m_sVerifier, &sVerifier))
    {
        m_sBody = ksAuthCodeParam + sCode + "&" + ksRedirectURIParam + sRedirect + "&" + ksClientIDParm +
                  sClientID + "&" + ksClient_ScrtParam + sSecret + "&" + ksGrant_Type_ParamValue + "&" +
                  ksCodeVerifierParam + sVerifier;
    }
    Wipe(&sCode);
    Wipe(&sSecret);
    Wipe(&sVerifier);
}

void GExportGDTokenAccessRequest::SetExportCurlOptionsHelper(CURL* pHandle, Response* pResponse,
                                                             curl_slist** /*ppHeaders*/)
{
    if (m_sURL.empty())
        return;
    curl_easy_setopt(pHandle, CURLOPT_URL, m_sURL.c_str());
    curl_easy_setopt(pHandle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(pHandle, CURLOPT_POST, 1L);
    // libcurl keeps this pointer and does not copy the body, so m_sBody must not change or go away
    // until the transfer has ended.
    curl_easy_setopt(pHandle, CURLOPT_POSTFIELDS, m_sBody.c_str());
    curl_easy_setopt(pHandle, CURLOPT_POSTFIELDSIZE, static_cast<long>(m_sBody.size()));
    curl_easy_setopt(pHandle, CURLOPT_WRITEFUNCTION, &GExportHttpsRequest::curl_WriteCallback);
    curl_easy_setopt(pHandle, CURLOPT_WRITEDATA, pResponse);
}

bool GExportGDTokenAccessRequest::ParseTokenAccessResponse(const std::string& sReply, long nHTTPStatus,
                                                           std::string* pError, std::string* pAccessToken,
                                                           std::string* pRefreshToken,
                                                           std::string* pTokenType)
{
    pError->clear();
    pAccessToken->clear();
    pRefreshToken->clear();
    *pTokenType = "Bearer";
    Json::Value reply;
    Json::CharReaderBuilder builder;
    std::string sParseError;
    const std::unique_ptr<Json::CharReader> pReader(builder.newCharReader());
    const bool bJSON = pReader->parse(sReply.data(), sReply.data() + sReply.size(), &reply, &sParseError) &&
                       reply.isObject();
    const bool bSuccessStatus = nHTTPStatus >= 200 && nHTTPStatus < 300;
    // An error of invalid_grant with a description of Expired gives "invalid_grant: Expired". An
    // error that is no string is given as its JSON text.
    if (bJSON && reply.isMember("error"))
    {
        *pError = reply["error"].isString() ? reply["error"].asString() : reply["error"].toStyledString();
        if (reply.isMember("error_description") && reply["error_description"].isString())
            *pError += ": " + reply["error_description"].asString();
    }
    // A token counts only in a success reply.
    if (bJSON && bSuccessStatus && reply.isMember("access_token") && reply["access_token"].isString() &&
        !reply["access_token"].asString().empty())
    {
        // A usable token outweighs an error member in the same reply, so the text gathered above
        // is dropped.
        pError->clear();
        *pAccessToken = reply["access_token"].asString();
        if (reply.isMember("refresh_token") && reply["refresh_token"].isString())
            *pRefreshToken = reply["refresh_token"].asString();
        if (reply.isMember("token_type") && reply["token_type"].isString() &&
            !reply["token_type"].asString().empty())
            *pTokenType = reply["token_type"].asString();
        return false;
    }
    // A 2xx reply with neither a token nor an error member returns true with *pError empty, so
    // callers must go by the return value and not by the text.
    if (pError->empty() && !bSuccessStatus)
        *pError = "HTTP " + std::to_string(nHTTPStatus);
    return true;
}
} // namespace GExport
