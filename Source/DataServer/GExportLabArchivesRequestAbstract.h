#pragma once

#include "DataServer/GExportHttpsRequest.h"

#include <string>

namespace GExport
{
inline const std::string ksBeginParamsChar = "?";
inline const std::string ksAndChar = "&";
inline const std::string ksURLUsersClass = "api/users/";
inline const std::string ksURLAttachmentClass = "api/entries/";
inline const std::string ksMethodUserAccessInfo = "user_access_info";
inline const std::string ksMethodAddAttachment = "add_attachment";
inline const std::string ksLoginParam = "login_or_email=";
inline const std::string ksPasswordParam = "password=";
inline const std::string ksUidParam = "uid=";
inline const std::string ksFileNameParam = "filename=";
inline const std::string ksAkidParam = "akid=";
inline const std::string ksExpiresParam = "expires=";
inline const std::string ksSignatureParam = "sig=";

// What the lab notebook's calls need from the services file: the API's base address (ending in "/"), the
// access-key id the service issued to the program, the signing key that belongs to it (kept scrambled in
// memory) and, optionally, a certificate bundle.
struct SLabNotebookSettings
{
    SLabNotebookSettings() = default;
    SLabNotebookSettings(const SLabNotebookSettings&) = default;
    SLabNotebookSettings& operator=(const SLabNotebookSettings&) = default;
    ~SLabNotebookSettings();

    // Read afresh from the services file.
    static SLabNotebookSettings Read();
    bool IsComplete() const;
    void SetSigningKey(std::string* pClearKey); // wipes the clear text it takes
    const std::string& ScrambledKey() const { return m_sScrambledKey; }

    std::string m_sBaseURL;
    std::string m_sAccessKeyID;
    std::string m_sCAFile;

private:
    std::string m_sScrambledKey;
};

// A signed call of the lab notebook: the method's address, its own parameters, then the access-key id, the
// time of the call in milliseconds and the Base64 HMAC-SHA1 of the key id, method name and that time.
class GExportLabArchivesRequestAbstract : public GExportHttpsRequest
{
public:
    GExportLabArchivesRequestAbstract(const SLabNotebookSettings& settings, const std::string& sClassPath,
                                      const std::string& sMethod);
    ~GExportLabArchivesRequestAbstract() override;

    void PrepareThirdParyURLToCall(CURL* pHandle) override;

    virtual void GetExpiryTime(std::string* pExpiry);
    bool GenerateSignatureHashForAPICall(const std::string& sExpiry, std::string* pSignature);
    void ConstructCallAuthentication(CURL* pHandle, const std::string& sExpiry, const std::string& sSignature,
                                     std::string* pAuthentication);
    // The transport's escape of the text; false when it failed.
    static bool Escape(CURL* pHandle, const std::string& sText, std::string* pEscaped);

    std::string m_sSigningPrefix;
    std::string m_sMethodURL;
    std::string m_sUID;

protected:
    SLabNotebookSettings m_Settings;
};
} // namespace GExport
