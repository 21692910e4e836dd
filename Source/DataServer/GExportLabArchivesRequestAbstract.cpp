/*
 * Builds the signed URL of a lab notebook call. The settings are read from a group of named
 * values, and the signing key is kept with its bytes shifted until a signature is made.
 * PrepareThirdParyURLToCall gets the subclass's parameters, takes the time once, signs the key id,
 * method name and time, and joins all the parts; if one is lacking, the URL stays empty and the
 * transfer is not made.
 */
#include "DataServer/GExportLabArchivesRequestAbstract.h"

#include "Base/Base64.h"
#include "Base/CHMAC_SHA1.h"
#include "Base/QBXDate.h"
#include "DataServer/GExport.h"
#include "DataServer/GExportServiceSettings.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string.h>
#include <vector>

namespace GExport
{
namespace
{
// The program's own shift of every byte of the signing key while it is held.
constexpr unsigned char kKeyShift = 0x5B;

} // namespace

SLabNotebookSettings::~SLabNotebookSettings()
{
    WipeText(&m_sScrambledKey);
}

SLabNotebookSettings SLabNotebookSettings::Read()
{
    SLabNotebookSettings settings;
    std::map<std::string, std::string> values;
    GExportServiceSettings::OSReadGroup(GExportServiceSettings::kLabNotebookGroup, &values);
    // A name missing from the group yields an empty string here, which IsComplete then reports for
    // the values it requires.
    settings.m_sBaseURL = values["BaseURL"];
    settings.m_sAccessKeyID = values["AccessKeyID"];
    settings.m_sCAFile = values["CAFile"];
    settings.SetSigningKey(&values["SigningKey"]);
    // The map's copies are cleared once the settings hold their own.
    for (auto& [sKey, sValue] : values)
        WipeText(&sValue);
    // The class path is appended without a separator, so the base has to end with a slash.
    if (!settings.m_sBaseURL.empty() && settings.m_sBaseURL.back() != '/')
        settings.m_sBaseURL += '/';
    return settings;
}

// The certificate bundle is optional and not asked for.
bool SLabNotebookSettings::IsComplete() const
{
    return !m_sBaseURL.empty() && !m_sAccessKeyID.empty() && !m_sScrambledKey.empty();
}

// Each byte is shifted modulo 256: 0x41 becomes 0x9C, and 0xF0 becomes 0x4B.
// GenerateSignatureHashForAPICall subtracts the same constant, so the two must change together.
void SLabNotebookSettings::SetSigningKey(std::string* pClearKey)
{
    WipeText(&m_sScrambledKey);
    m_sScrambledKey.resize(pClearKey->size());
    for (std::size_t n = 0; n < pClearKey->size(); ++n)
        m_sScrambledKey[n] = static_cast<char>(static_cast<unsigned char>((*pClearKey)[n]) + kKeyShift);
    WipeText(pClearKey);
}

GExportLabArchivesRequestAbstract::GExportLabArchivesRequestAbstract(const SLabNotebookSettings& settings,
                                                                     const std::string& sClassPath,
                                                                     const std::string& sMethod)
    : m_sSigningPrefix(settings.m_sAccessKeyID + sMethod),
      m_sMethodURL(settings.m_sBaseURL.empty() ? std::string() : settings.m_sBaseURL + sClassPath + sMethod),
      m_Settings(settings)
{
    m_sCAFile = settings.m_sCAFile;
}

GExportLabArchivesRequestAbstract::~GExportLabArchivesRequestAbstract()
{
    WipeText(&m_sUID);
}

void GExportLabArchivesRequestAbstract::PrepareThirdParyURLToCall(CURL* pHandle)
{
    // Cleared first, so that each early return leaves no URL from before.
    Wipe(&m_sURL);
    if (m_sMethodURL.empty() || !m_Settings.IsComplete())
        return;
    std::string sParams;
    ConstructMethodParams(pHandle, &sParams);
    if (sParams.empty())
        return;
    std::string sExpiry;
    // The time is read once, since the signature and the "expires" parameter must carry the same
    // digits.
    GetExpiryTime(&sExpiry);
    if (sExpiry.empty())
    {
        Wipe(&sParams);
        return;
    }
    std::string sSignature;
    GenerateSignatureHashForAPICall(sExpiry, &sSignature);
    std::string sAuthentication;
    ConstructCallAuthentication(pHandle, sExpiry, sSignature, &sAuthentication);
    if (!sAuthentication.empty())
        m_sURL = m_sMethodURL + ksBeginParamsChar + sParams + ksAndChar + sAuthentication;
    // The parameters may hold an escaped password.
    Wipe(&sParams);
}

// Whole milliseconds without fraction or exponent: 1700000000.1234 seconds give "1700000000123".
// Being virtual, it lets a subclass supply another time.
void GExportLabArchivesRequestAbstract::GetExpiryTime(std::string* pExpiry)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::round(QBXDate::OSGetCurrentEpochSeconds() * 1000.0));
    *pExpiry = buffer;
}

// Failure shows as an empty signature, which ConstructCallAuthentication turns into no
// authentication; the return value is true either way. The method's own parameters are not part of
// the signed text.
bool GExportLabArchivesRequestAbstract::GenerateSignatureHashForAPICall(const std::string& sExpiry,
                                                                        std::string* pSignature)
{
    const std::string sSigned = m_sSigningPrefix + sExpiry;
    const std::string& sScrambled = m_Settings.ScrambledKey();
    // The clear key exists only in this buffer, which is wiped as soon as the digest is made.
    std::vector<unsigned char> key(sScrambled.size());
    for (std::size_t n = 0; n < sScrambled.size(); ++n)
        key[n] = static_cast<unsigned char>(static_cast<unsigned char>(sScrambled[n]) - kKeyShift);
    std::uint8_t digest[CHMAC_SHA1::kDigestSize] = {};
    CHMAC_SHA1 hmac;
    const bool bMade =
        hmac.HMAC_SHA1(reinterpret_cast<const std::uint8_t*>(sSigned.data()),
                       static_cast<int>(sSigned.size()), key.data(), static_cast<int>(key.size()), digest);
    if (!key.empty())
        explicit_bzero(key.data(), key.size());
    *pSignature = bMade ? base64_encode(digest, sizeof digest) : std::string();
    return true;
}

void GExportLabArchivesRequestAbstract::ConstructCallAuthentication(CURL* pHandle, const std::string& sExpiry,
                                                                    const std::string& sSignature,
                                                                    std::string* pAuthentication)
{
    pAuthentication->clear();
    std::string sKeyID;
    std::string sEscapedSignature;
    // Base64 can contain "+", "/" and "=", which have their own meaning in a query, so the
    // signature is escaped; "=" becomes "%3D". The time is all digits and goes in as it is.
    if (m_Settings.m_sAccessKeyID.empty() || sSignature.empty() ||
        !Escape(pHandle, m_Settings.m_sAccessKeyID, &sKeyID) ||
        !Escape(pHandle, sSignature, &sEscapedSignature))
        return;
    *pAuthentication = ksAkidParam + sKeyID + ksAndChar + ksExpiresParam + sExpiry + ksAndChar +
                       ksSignatureParam + sEscapedSignature;
}

bool GExportLabArchivesRequestAbstract::Escape(CURL* pHandle, const std::string& sText, std::string* pEscaped)
{
    pEscaped->clear();
    char* pText = curl_easy_escape(pHandle, sText.data(), static_cast<int>(sText.size()));
    if (pText == nullptr)
        return false;
    *pEscaped = pText;
    // The text may be a credential, so it is wiped before libcurl frees it. A zero byte is escaped
    // as "%00", so strlen covers the whole text.
    explicit_bzero(pText, strlen(pText));
    curl_free(pText);
    return true;
}
} // namespace GExport
