/*
 * Tests the cloud drive steps one by one against a local fake server: the consent address, the
 * exchange of a code for a token, and the multipart upload. Requests go out through the fixture's
 * Send, and the tests compare what the fake received with exact fields, headers and bytes. The
 * static reply parsers are run over tables of bodies and statuses, where a result of true means
 * failure. Each step gets its input from the test and not from the step before, so the tests need
 * no shared order.
 */
#include "DataServer/GExportGDFileUploadRequest.h"
#include "DataServer/GExportGDTokenAccessRequest.h"
#include "DataServer/GExportPKCE.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "DataServer/ExportFakeServer.h"
#include "Support/Base/StEnvironmentVariable.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>

using namespace GExport;

namespace
{
// Turns %XX into bytes but leaves '+' as it is, so 4%2Fcode%2Bwith becomes 4/code+with. The length
// comes back separately because a decoded value may contain zero bytes. The buffer is libcurl's
// and has to be released with curl_free.
std::string Unescape(const std::string& sText)
{
    CURL* pHandle = curl_easy_init();
    int nLength = 0;
    char* pText = curl_easy_unescape(pHandle, sText.c_str(), static_cast<int>(sText.size()), &nLength);
    std::string sPlain(pText, static_cast<std::size_t>(nLength));
    curl_free(pText);
    curl_easy_cleanup(pHandle);
    return sPlain;
}

// The fields in order, values unescaped.
std::vector<std::pair<std::string, std::string>> Fields(const std::string& sQuery)
{
    std::vector<std::pair<std::string, std::string>> vFields;
    std::istringstream parts(sQuery);
    // Splitting comes before unescaping, so an escaped '&' inside a value does not start a new
    // field.
    for (std::string sPart; std::getline(parts, sPart, '&');)
    {
        const std::size_t nEqual = sPart.find('=');
        vFields.emplace_back(sPart.substr(0, nEqual), Unescape(sPart.substr(nEqual + 1)));
    }
    return vFields;
}

class GExportGoogleDriveRequestTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_Settings.m_sAuthBaseURL = m_Server.URL("");
        m_Settings.m_sAPIBaseURL = m_Server.URL("");
        // The '/', '+' and '=' in id and secret need escaping in a query or form; plain letters
        // would not show a missing escape.
        m_Settings.m_sClientID = "123456789012-abc/def+ghi=.apps.example";
        m_Settings.m_sClientSecret = "s3cr3t_with+plus/slash=";
    }
    // Waits for the reply before returning, so a request on the caller's stack outlives its
    // transfer.
    GExportHttpsRequest::Response Send(GExportHttpsRequest* pRequest)
    {
        std::future<GExportHttpsRequest::Response> reply = pRequest->GetAsync();
        return GExportHttpsRequest::WaitForResponse(&reply);
    }

    ExportFakeServer m_Server;
    SCloudDriveSettings m_Settings;
};

TEST_F(GExportGoogleDriveRequestTest, TheConsentAddressAsksForACodeAtTheLoopbackWithPKCE)
{
    SCloudDriveConsent consent;
    consent.m_sRedirectURI = "http://127.0.0.1:4711/";
    ASSERT_TRUE(consent.MakeSecrets());
    // 32 random bytes, unpadded base64url; the challenge their SHA-256.
    EXPECT_EQ(consent.m_sVerifier.size(), 43u);
    // This alphabet has '-' and '_' where plain base64 has '+' and '/', so the verifier needs no
    // escaping in an address or form. The length follows from 256 bits at 6 bits a character:
    // 42.67, rounded up to 43.
    EXPECT_EQ(consent.m_sVerifier.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    // The hash covers the verifier's 43 characters, not the random bytes behind them, so a server
    // can repeat it from the text it receives in the token exchange.
    EXPECT_EQ(consent.m_sChallenge, GExportPKCE::Base64URL(GExportPKCE::OSSHA256(consent.m_sVerifier)));
    EXPECT_EQ(consent.m_sChallenge.size(), 43u);
    SCloudDriveConsent other;
    other.m_sRedirectURI = consent.m_sRedirectURI;
    ASSERT_TRUE(other.MakeSecrets());
    EXPECT_NE(other.m_sVerifier, consent.m_sVerifier);
    EXPECT_NE(other.m_sState, consent.m_sState);

    const std::string sURL = GExportGDUserConsentRequest::ComposeUserConsentURL(m_Settings, consent);
    const std::string sEndpoint = m_Server.URL("/o/oauth2/auth?");
    // An ASSERT, because the fields are cut from the address at this length further down.
    ASSERT_EQ(sURL.substr(0, sEndpoint.size()), sEndpoint);
    const std::vector<std::pair<std::string, std::string>> vExpected = {
        {"redirect_uri", "http://127.0.0.1:4711/"},
        {"response_type", "code"},
        {"client_id", m_Settings.m_sClientID},
        {"scope", m_Server.URL("/auth/drive.file")},
        {"approval_prompt", "force"},
        {"code_challenge", consent.m_sChallenge},
        {"code_challenge_method", "S256"},
        {"state", consent.m_sState},
    };
    EXPECT_EQ(Fields(sURL.substr(sEndpoint.size())), vExpected);
    // Fields undoes the escaping, and a raw '+' would come out of it just like %2B, so the escapes
    // are looked for in the raw text.
    EXPECT_NE(sURL.find("client_id=123456789012-abc%2Fdef%2Bghi%3D.apps.example"), std::string::npos) << sURL;
    // The secret never goes to the browser.
    EXPECT_EQ(sURL.find("s3cr3t"), std::string::npos);

    // Without the provider's address or the client id there is nothing to open.
    for (std::string SCloudDriveSettings::*pField :
         {&SCloudDriveSettings::m_sAuthBaseURL, &SCloudDriveSettings::m_sAPIBaseURL,
          &SCloudDriveSettings::m_sClientID})
    {
        // A fresh copy in each pass keeps exactly one setting blank at a time. The client secret
        // is not in the list because the address does not use it.
        SCloudDriveSettings missing = m_Settings;
        (missing.*pField).clear();
        EXPECT_TRUE(GExportGDUserConsentRequest::ComposeUserConsentURL(missing, consent).empty());
    }
}

TEST_F(GExportGoogleDriveRequestTest, TheTokenExchangePostsCodeVerifierAndRedirectInTheBodyOnly)
{
    m_Server.SetAnswer(
        [](const ExportFakeServer::SRequest&)
        {
            ExportFakeServer::SReply reply;
            reply.m_sContentType = "application/json";
            reply.m_sBody = R"({"access_token":"at-1","token_type":"Bearer","expires_in":3599})";
            return reply;
        });
    GExportGDTokenAccessRequest request(m_Settings, "4/code+with/odd=", "verifier-123",
                                        "http://127.0.0.1:4711/");
    const GExportHttpsRequest::Response response = Send(&request);
    ASSERT_TRUE(response.m_bSuccess) << response.m_sData;
    const std::vector<ExportFakeServer::SRequest> vSeen = m_Server.Requests();
    ASSERT_EQ(vSeen.size(), 1u);
    EXPECT_EQ(vSeen[0].m_sMethod, "POST");
    EXPECT_EQ(vSeen[0].m_sPath, "/oauth2/v3/token");
    // An empty query shows that code, verifier and client secret stay out of the address, which is
    // more likely to be logged than a body.
    EXPECT_TRUE(vSeen[0].m_sQuery.empty());
    EXPECT_EQ(vSeen[0].m_Headers.at("content-type"), "application/x-www-form-urlencoded");
    const std::vector<std::pair<std::string, std::string>> vExpected = {
        {"code", "4/code+with/odd="},          {"redirect_uri", "http://127.0.0.1:4711/"},
        {"client_id", m_Settings.m_sClientID}, {"client_secret", m_Settings.m_sClientSecret},
        {"grant_type", "authorization_code"},  {"code_verifier", "verifier-123"},
    };
    EXPECT_EQ(Fields(vSeen[0].m_sBody), vExpected);
    // In a form body a raw '+' stands for a space, so the code would arrive changed if it were not
    // sent as %2B.
    EXPECT_NE(vSeen[0].m_sBody.find("code=4%2Fcode%2Bwith%2Fodd%3D&"), std::string::npos);

    std::string sError, sAccess, sRefresh, sType;
    // False means that a token was obtained; the reply above has no refresh_token, so the access
    // token alone is enough.
    EXPECT_FALSE(GExportGDTokenAccessRequest::ParseTokenAccessResponse(
        response.m_sData, response.m_nHTTPStatus, &sError, &sAccess, &sRefresh, &sType));
    EXPECT_EQ(sAccess, "at-1");
}

TEST_F(GExportGoogleDriveRequestTest, TokenRepliesCountOnlyWithSuccessAndAToken)
{
    struct SCase
    {
        const char* m_pReply;
        long m_nStatus;
        bool m_bFailed;
        const char* m_pError;
        const char* m_pAccess;
        const char* m_pType;
    };
    // The error is error and description joined by a colon, the error alone, or the status, as in
    // HTTP 500. Under status 200 without a token it stays empty, so an empty error does not mean
    // success. A token under 200 counts even beside an error field, and a missing type becomes
    // Bearer, on failure too.
    const SCase cases[] = {
        {R"({"access_token":"a","refresh_token":"r","token_type":"MAC"})", 200, false, "", "a", "MAC"},
        {R"({"access_token":"a"})", 200, false, "", "a", "Bearer"},
        {R"({"access_token":"a","error":"odd"})", 200, false, "", "a", "Bearer"},
        // A refused or expired code.
        {R"({"error":"invalid_grant","error_description":"Bad Request"})", 400, true,
         "invalid_grant: Bad Request", "", "Bearer"},
        {R"({"error":"invalid_grant"})", 400, true, "invalid_grant", "", "Bearer"},
        // A token under an error status does not count.
        {R"({"access_token":"a"})", 500, true, "HTTP 500", "", "Bearer"},
        {"<html>busy</html>", 503, true, "HTTP 503", "", "Bearer"},
        {"not json", 200, true, "", "", "Bearer"},
        {R"({"access_token":""})", 200, true, "", "", "Bearer"},
        {"{}", 200, true, "", "", "Bearer"},
    };
    for (const SCase& c : cases)
    {
        // Stale values show that the parser resets its results: a failed reply must not leave an
        // old access token in place.
        std::string sError = "old", sAccess = "old", sRefresh = "old", sType = "old";
        EXPECT_EQ(GExportGDTokenAccessRequest::ParseTokenAccessResponse(c.m_pReply, c.m_nStatus, &sError,
                                                                        &sAccess, &sRefresh, &sType),
                  c.m_bFailed)
            << c.m_pReply;
        EXPECT_EQ(sError, c.m_pError) << c.m_pReply;
        EXPECT_EQ(sAccess, c.m_pAccess) << c.m_pReply;
        EXPECT_EQ(sType, c.m_pType) << c.m_pReply;
    }
}

TEST_F(GExportGoogleDriveRequestTest, TheUploadCarriesTheFilesBytesUnchangedBetweenAFreshBoundary)
{
    // Bytes that are no UTF-8, a text like a placeholder, the old fixed boundary, and non-ASCII.
    std::string sFile = "\x1f\x8b\x08 binary \xff\xfe\x00 ReplaceTitle ==Boundary== \xc3\xa9t\xc3\xa9 \r\n";
    // The file ends in a zero byte, so the body has to be sent by length; handling it as a C
    // string would lose the closing boundary.
    sFile += std::string(1, '\0');
    const std::string sFolder = TempFolder();
    {
        std::ofstream out(sFolder + "Lab \"3\".vavu", std::ios::binary);
        out << sFile;
    }
    m_Server.SetAnswer(
        [](const ExportFakeServer::SRequest&)
        {
            ExportFakeServer::SReply reply;
            reply.m_sContentType = "application/json";
            reply.m_sBody = R"({"id":"f1","title":"Lab \"3\".vavu"})";
            return reply;
        });
    // The last argument is the token type; left empty, it becomes Bearer in the header. The quotes
    // in the file name have to be escaped in the JSON title.
    GExportGDFileUploadRequest request(m_Settings, "Lab \"3\".vavu", sFolder, "at-1", "rt-1", "");
    const GExportHttpsRequest::Response response = Send(&request);
    ASSERT_TRUE(response.m_bSuccess) << response.m_sData;
    const std::vector<ExportFakeServer::SRequest> vSeen = m_Server.Requests();
    ASSERT_EQ(vSeen.size(), 1u);
    EXPECT_EQ(vSeen[0].m_sPath, "/upload/drive/v2/files");
    EXPECT_EQ(vSeen[0].m_sQuery, "uploadType=multipart");
    EXPECT_EQ(vSeen[0].m_Headers.at("authorization"), "Bearer at-1");
    const std::string& sBoundary = request.m_sBoundary;
    EXPECT_EQ(vSeen[0].m_Headers.at("content-type"), "multipart/related; boundary=\"" + sBoundary + "\"");
    EXPECT_EQ(vSeen[0].m_Headers.at("content-length"), std::to_string(vSeen[0].m_sBody.size()));
    // If the boundary occurred in the file, a reader would end that part too early.
    EXPECT_EQ(sFile.find(sBoundary), std::string::npos);
    // Two parts, the title as JSON and then the file's bytes, each opened by two dashes and the
    // boundary. The last boundary has two dashes behind it as well, which ends the message.
    const std::string sExpected = "--" + sBoundary +
                                  "\r\nContent-Type: application/json; charset=UTF-8\r\n\r\n"
                                  "{\"title\": \"Lab \\\"3\\\".vavu\"}\r\n--" +
                                  sBoundary + "\r\nContent-Type: application/octet-stream\r\n\r\n" + sFile +
                                  "\r\n--" + sBoundary + "--\r\n";
    EXPECT_TRUE(vSeen[0].m_sBody == sExpected);

    std::string sMessage, sTitle;
    int nCode = 0;
    EXPECT_FALSE(GExportGDFileUploadRequest::ParseFileUploadResponse(response.m_sData, response.m_nHTTPStatus,
                                                                     &sMessage, &sTitle, &nCode));
    EXPECT_EQ(sTitle, "Lab \"3\".vavu");

    // Another upload, another boundary.
    GExportGDFileUploadRequest second(m_Settings, "Lab \"3\".vavu", sFolder, "at-1", "", "MAC");
    ASSERT_TRUE(Send(&second).m_bSuccess);
    EXPECT_NE(second.m_sBoundary, sBoundary);
    // The fake keeps both uploads, so the second is at index 1.
    EXPECT_EQ(m_Server.Requests().at(1).m_Headers.at("authorization"), "MAC at-1");
}

TEST_F(GExportGoogleDriveRequestTest, UploadRepliesFailOnAnErrorStatusNoJSONOrAnyError)
{
    struct SCase
    {
        const char* m_pReply;
        long m_nStatus;
        bool m_bFailed;
        int m_nCode;
        const char* m_pMessage;
        const char* m_pTitle;
    };
    // Without a code in the JSON the HTTP status is used, so Quota gives 403. An error given as
    // plain text becomes the message and fails the upload even under status 200. An error status
    // fails it too, and the title is then not returned. The last case fails with code 200, so the
    // code alone does not tell success.
    const SCase cases[] = {
        {R"({"title":"Lab.vavu"})", 200, false, 200, "", "Lab.vavu"},
        {R"({"id":"x"})", 201, false, 201, "", ""},
        // An expired token.
        {R"({"error":{"code":401,"message":"Invalid Credentials"}})", 401, true, 401, "Invalid Credentials",
         ""},
        {R"({"error":{"message":"Quota"}})", 403, true, 403, "Quota", ""},
        {R"({"error":{"code":400}})", 400, true, 400, "", ""},
        {R"({"error":"flat"})", 200, true, 200, "flat", ""},
        {R"({"title":"Lab.vavu"})", 500, true, 500, "", ""},
        {"<html>gateway</html>", 502, true, 502, "", ""},
        {"not json", 200, true, 200, "", ""},
    };
    for (const SCase& c : cases)
    {
        std::string sMessage = "old", sTitle = "old";
        // No case expects -1, so a code left unset is noticed.
        int nCode = -1;
        EXPECT_EQ(GExportGDFileUploadRequest::ParseFileUploadResponse(c.m_pReply, c.m_nStatus, &sMessage,
                                                                      &sTitle, &nCode),
                  c.m_bFailed)
            << c.m_pReply;
        EXPECT_EQ(nCode, c.m_nCode) << c.m_pReply;
        EXPECT_EQ(sMessage, c.m_pMessage) << c.m_pReply;
        EXPECT_EQ(sTitle, c.m_pTitle) << c.m_pReply;
    }
}

TEST_F(GExportGoogleDriveRequestTest, AnUploadThatCannotBeMadeSendsNothing)
{
    // An empty folder to name as the resource folder, so the upload's template is not found there.
    const std::string sEmpty = TempFolder() + "no-resources";
    ASSERT_EQ(mkdir(sEmpty.c_str(), 0700), 0);
    {
        std::ofstream out(TempFolder() + "doc.vavu", std::ios::binary);
        out << "document";
    }
    struct SCase
    {
        const char* m_pWhat;
        std::string m_sFileName;
        std::string m_sAccessToken;
        bool m_bNoTemplate;
        std::string m_sData;
    };
    // The resource text holds a placeholder for the file name; the expected message has the
    // template's name in its place.
    const std::string sNoTemplate = GTextUtils::ConvertUTF16WideStringToUTF8String(
        GTextUtils::StringReplace(QBXResourceStrings::StringValueForKey(L"IDSX_CANT_FIND_HTML_EXPORT_FILE"),
                                  L"HTML_FILE_NAME_DO_NOT_TRANSLATE", L"GoogleDrive.txt"));
    const SCase cases[] = {
        {"no access token", "doc.vavu", "", false, ""},
        {"no file", "gone.vavu", "at", false,
         GTextUtils::ConvertUTF16WideStringToUTF8String(
             QBXResourceStrings::StringValueForKey(L"IDSX_CANT_ACCESS_TEMP_FILE_FOR_REMOTE_SAVE"))},
        {"no template", "doc.vavu", "at", true, sNoTemplate},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_pWhat);
        // Holds the changed variable for one pass of the loop. It has to be set before the request
        // is made and last until Send has returned.
        std::optional<StEnvironmentVariable> resources;
        if (c.m_bNoTemplate)
            resources.emplace("TALLYSCOPE_RESOURCES", sEmpty);
        GExportGDFileUploadRequest request(m_Settings, c.m_sFileName, TempFolder(), c.m_sAccessToken, "", "");
        const GExportHttpsRequest::Response response = Send(&request);
        EXPECT_FALSE(response.m_bSuccess);
        EXPECT_EQ(response.m_sData, c.m_sData);
    }
    // One check is enough, since the fake keeps requests across the cases.
    EXPECT_TRUE(m_Server.Requests().empty());
}
} // namespace
