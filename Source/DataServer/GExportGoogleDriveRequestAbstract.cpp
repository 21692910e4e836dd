/*
 * Reads the cloud drive settings, makes the PKCE secrets for a sign-in and supplies the steps that
 * the Google Drive requests share. Read fills the settings, MakeSecrets prepares a consent, and
 * ComposeUserConsentURL joins the two into the address of the consent page. The verifier stays out
 * of that address and only its hash goes in, as the challenge. For the other requests
 * PrepareThirdParyURLToCall builds the address from their endpoint and parameters.
 */
#include "DataServer/GExportGoogleDriveRequestAbstract.h"

#include "DataServer/GExport.h"
#include "DataServer/GExportPKCE.h"
#include "DataServer/GExportServiceSettings.h"

#include <map>
#include <string.h>

namespace GExport
{
namespace
{
std::string WithoutTrailingSlash(std::string sURL)
{
    // Strips every slash at the end: host/v1// becomes host/v1, and a lone slash becomes an empty
    // text.
    while (!sURL.empty() && sURL.back() == '/')
        sURL.pop_back();
    return sURL;
}

std::string RandomText(std::size_t nBytes)
{
    std::string sBytes(nBytes, '\0');
    if (!GExportPKCE::OSRandomBytes(reinterpret_cast<unsigned char*>(sBytes.data()), nBytes))
        return std::string();
    std::string sText = GExportPKCE::Base64URL(sBytes);
    WipeText(&sBytes);
    return sText;
}
} // namespace

SCloudDriveSettings::~SCloudDriveSettings()
{
    WipeText(&m_sClientSecret);
}

SCloudDriveSettings SCloudDriveSettings::Read()
{
    SCloudDriveSettings settings;
    std::map<std::string, std::string> values;
    GExportServiceSettings::OSReadGroup(GExportServiceSettings::kCloudDriveGroup, &values);
    // A key that the group lacks comes back as an empty string, which IsComplete then reports for
    // each value but the CAFile.
    settings.m_sAuthBaseURL = WithoutTrailingSlash(values["AuthBaseURL"]);
    settings.m_sAPIBaseURL = WithoutTrailingSlash(values["APIBaseURL"]);
    settings.m_sClientID = values["ClientID"];
    settings.m_sClientSecret = values["ClientSecret"];
    settings.m_sCAFile = values["CAFile"];
    // The map holds its own copy of the client secret, so it is wiped once the settings have
    // theirs.
    for (auto& [sKey, sValue] : values)
        WipeText(&sValue);
    return settings;
}

bool SCloudDriveSettings::IsComplete() const
{
    return !m_sAuthBaseURL.empty() && !m_sAPIBaseURL.empty() && !m_sClientID.empty() &&
           !m_sClientSecret.empty();
}

SCloudDriveConsent::~SCloudDriveConsent()
{
    WipeText(&m_sVerifier);
}

bool SCloudDriveConsent::MakeSecrets()
{
    WipeText(&m_sVerifier);
    // 32 random bytes give 43 base64url characters, the shortest verifier that PKCE allows. Each
    // call replaces the verifier, so a consent address made earlier no longer matches it.
    m_sVerifier = RandomText(32);
    m_sState = RandomText(16);
    m_sChallenge =
        m_sVerifier.empty() ? std::string() : GExportPKCE::Base64URL(GExportPKCE::OSSHA256(m_sVerifier));
    return !m_sVerifier.empty() && !m_sState.empty();
}

GExportGoogleDriveRequestAbstract::GExportGoogleDriveRequestAbstract(const SCloudDriveSettings& settings)
    : m_Settings(settings)
{
    m_sCAFile = settings.m_sCAFile;
}

GExportGoogleDriveRequestAbstract::~GExportGoogleDriveRequestAbstract()
{
    WipeText(&m_sBody);
}

void GExportGoogleDriveRequestAbstract::PrepareThirdParyURLToCall(CURL* pHandle)
{
    Wipe(&m_sURL);
    std::string sParams;
    // Has to run before the endpoint is tested, because an override may clear m_sEndpoint to stop
    // the request, as the upload does without a token.
    ConstructMethodParams(pHandle, &sParams);
    if (!m_sEndpoint.empty())
        m_sURL = m_sEndpoint + "?" + sParams;
}

bool GExportGoogleDriveRequestAbstract::Escape(CURL* pHandle, const std::string& sText, std::string* pEscaped)
{
    pEscaped->clear();
    char* pText = curl_easy_escape(pHandle, sText.data(), static_cast<int>(sText.size()));
    if (pText == nullptr)
        return false;
    *pEscaped = pText;
    // Overwritten before it is freed, as the escaped text may be a secret or an authorisation
    // code.
    explicit_bzero(pText, strlen(pText));
    curl_free(pText);
    return true;
}

std::string GExportGDUserConsentRequest::ComposeUserConsentURL(const SCloudDriveSettings& settings,
                                                               const SCloudDriveConsent& consent)
{
    if (settings.m_sAuthBaseURL.empty() || settings.m_sAPIBaseURL.empty() || settings.m_sClientID.empty() ||
        consent.m_sRedirectURI.empty() || consent.m_sChallenge.empty() || consent.m_sState.empty())
        return std::string();
    CURL* pHandle = curl_easy_init();
    if (pHandle == nullptr)
        return std::string();
    std::string sRedirect;
    std::string sClientID;
    std::string sScope;
    std::string sURL;
    if (GExportGoogleDriveRequestAbstract::Escape(pHandle, consent.m_sRedirectURI, &sRedirect) &&
        GExportGoogleDriveRequestAbstract::Escape(pHandle, settings.m_sClientID, &sClientID) &&
        GExportGoogleDriveRequestAbstract::Escape(pHandle, settings.m_sAPIBaseURL + ksScopePath, &sScope))
    {
        // Challenge and state go in unescaped: base64url uses letters, digits, - and _, which a
        // URL takes as they are.
        sURL = settings.m_sAuthBaseURL + ksEndpointPath_UserConsent + "?" + ksRedirectURIParam + sRedirect +
               "&" + ksResponseTypeParamValue + "&" + ksClientIDParm + sClientID + "&scope=" + sScope + "&" +
               ksApprovalPromptParamvalue + "&" + ksCodeChallengeParam + consent.m_sChallenge + "&" +
               ksCodeChallengeMethodParamValue + "&" + ksStateParam + consent.m_sState;
    }
    curl_easy_cleanup(pHandle);
    return sURL;
}
} // namespace GExport
