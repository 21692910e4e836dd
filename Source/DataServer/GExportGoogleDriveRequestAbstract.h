#pragma once

#include "DataServer/GExportHttpsRequest.h"

#include <string>

namespace GExport
{
inline const std::string ksEndpointPath_UserConsent = "/o/oauth2/auth";
inline const std::string ksEndpointPath_TokenAccess = "/oauth2/v3/token";
inline const std::string ksEndpointPath_MediaUpload = "/upload/drive/v2/files";
inline const std::string ksClientIDParm = "client_id=";
inline const std::string ksRedirectURIParam = "redirect_uri=";
inline const std::string ksResponseTypeParamValue = "response_type=code";
inline const std::string ksApprovalPromptParamvalue = "approval_prompt=force";
inline const std::string ksCodeChallengeParam = "code_challenge=";
inline const std::string ksCodeChallengeMethodParamValue = "code_challenge_method=S256";
inline const std::string ksStateParam = "state=";
inline const std::string ksAuthCodeParam = "code=";
inline const std::string ksClient_ScrtParam = "client_secret=";
inline const std::string ksCodeVerifierParam = "code_verifier=";
inline const std::string ksGrant_Type_ParamValue = "grant_type=authorization_code";
inline const std::string ksUploadTypeParamMultiValue = "uploadType=multipart";
inline const std::string ksScopePath = "/auth/drive.file";

// What the cloud drive's requests need from the services file: the provider's account and API addresses
// (scheme and host, no trailing separator), the client id and secret it issued to the program, and
// optionally a certificate bundle.
struct SCloudDriveSettings
{
    ~SCloudDriveSettings();
    static SCloudDriveSettings Read();
    bool IsComplete() const;

    std::string m_sAuthBaseURL;
    std::string m_sAPIBaseURL;
    std::string m_sClientID;
    std::string m_sClientSecret;
    std::string m_sCAFile;
};

// The sign-in of an installed program with a loopback redirect and PKCE: the verifier is 32 random bytes,
// the challenge its SHA-256, both unpadded base64url; the state is random too.
struct SCloudDriveConsent
{
    ~SCloudDriveConsent();
    // A new verifier, challenge and state; false when the system gave no random bytes.
    bool MakeSecrets();

    std::string m_sRedirectURI; // "http://127.0.0.1:<port>/"
    std::string m_sVerifier;
    std::string m_sChallenge;
    std::string m_sState;
};

// A request of the cloud drive: its endpoint, the query of its method and, for a POST, its body.
class GExportGoogleDriveRequestAbstract : public GExportHttpsRequest
{
public:
    explicit GExportGoogleDriveRequestAbstract(const SCloudDriveSettings& settings);
    ~GExportGoogleDriveRequestAbstract() override;

    // The endpoint, "?" and the method's parameters; nothing without an endpoint.
    void PrepareThirdParyURLToCall(CURL* pHandle) override;

    // The transport's escape; false when it failed.
    static bool Escape(CURL* pHandle, const std::string& sText, std::string* pEscaped);

    std::string m_sEndpoint;
    std::string m_sBody;

protected:
    SCloudDriveSettings m_Settings;
};

// Only its address is used: the consent page the user's browser opens.
class GExportGDUserConsentRequest
{
public:
    // Empty when the services file lacks the provider's address or the client id.
    static std::string ComposeUserConsentURL(const SCloudDriveSettings& settings,
                                             const SCloudDriveConsent& consent);
};
} // namespace GExport
