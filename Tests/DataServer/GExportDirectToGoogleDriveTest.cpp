// The cloud-drive export end to end against a provider of our own on 127.0.0.1: the browser (a thread
// following the consent page's redirect) hands the code to the loopback page, the code is traded for a
// token with the PKCE verifier, and the saved document is uploaded; and every way it can end early.
#include "DataServer/GExportDirectToGoogleDrive.h"

#include "App/Services/GProgressMonitor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/DataTestSupport.h"
#include "DataServer/ExportFakeServer.h"
#include "DataServer/ExportTestSupport.h"
#include "DataServer/GExportManager.h"
#include "DataServer/GExportPKCE.h"
#include "Dialogs/GRemoteThirdPartyAuthorizationDlg.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Base/GUserFolders.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Support/StDialogHost.h"

#include <gtest/gtest.h>

#include <curl/curl.h>

#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <thread>

using namespace GExport;

namespace
{
using H = StDialogHost;

// The slash must come through the redirect's query and the form body unchanged, as the token
// request is compared with this text.
constexpr char kCode[] = "4/granted-code";

std::string Narrow(const cppstring& sText)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
}

// A GET as a browser makes it, redirects followed; the last status, 0 when nothing answered.
long BrowserGet(const std::string& sURL)
{
    CURL* pHandle = curl_easy_init();
    curl_easy_setopt(pHandle, CURLOPT_URL, sURL.c_str());
    curl_easy_setopt(pHandle, CURLOPT_FOLLOWLOCATION, 1L);
    // Bounds the wait when a thread runs this, since the tests join that thread.
    curl_easy_setopt(pHandle, CURLOPT_TIMEOUT, 20L);
    // The body is dropped, but the full size must be returned: curl takes a smaller count as a
    // write error and fails the transfer. The plus sign turns the lambda into a plain function
    // pointer, which a variadic call needs.
    curl_easy_setopt(pHandle, CURLOPT_WRITEFUNCTION,
                     +[](char*, size_t nSize, size_t nCount, void*) { return nSize * nCount; });
    // Stays 0 when the transfer fails, which tells a closed port from a page that answers with a
    // refusal.
    long nStatus = 0;
    if (curl_easy_perform(pHandle) == CURLE_OK)
        curl_easy_getinfo(pHandle, CURLINFO_RESPONSE_CODE, &nStatus);
    curl_easy_cleanup(pHandle);
    return nStatus;
}

std::string ReadBytes(const std::string& sPath)
{
    std::ifstream in(sPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Plays everyone outside the program: m_Server is the provider, m_Host the user at the dialogs,
// and m_Browser the browser. A test changes the provider's behavior through m_TokenReply and
// m_UploadReply, and the browser's through m_bBrowserAnswers.
class GExportDirectToGoogleDriveTest : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        GExportManager::DestroyExportManager();
        GDataSet* pRun = AddDataSet(L"Run");
        GColumn* pTime = pRun->AddNewColumn(L"Time", L"t", L"s", false, true);
        for (double fValue : {0.0, 0.5, 1.0})
            pTime->AddValueCell(fValue);
        m_Server.SetAnswer([this](const ExportFakeServer::SRequest& request) { return Answer(request); });
        // Alerts are flattened when recorded, and the expected texts go through the same function,
        // so both sides compare in one form.
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(Flat(request.m_sMessage + L" " + request.m_sInformation));
                return 0;
            });
        // The browser follows the consent page on a thread of its own, as the user's would.
        GAlertResponder::SetOpenHandler(
            [this](const cppstring& sURL, bool)
            {
                m_vOpened.push_back(Narrow(sURL));
                // The thread gets its own copy of the address, since the handler's reference need
                // not outlast the call. Assigning to m_Browser while it still holds an unjoined
                // thread ends the process, so a test that opens several pages joins in between.
                if (m_bBrowserAnswers)
                    m_Browser = std::thread([this, sURL = Narrow(sURL)] { m_nBrowserStatus = BrowserGet(sURL); });
            });
    }
    void TearDown() override
    {
        // Joined before anything else is torn down, because the thread writes into this fixture
        // and a joinable thread may not be destroyed. A test that has joined already leaves
        // nothing to do here.
        if (m_Browser.joinable())
            m_Browser.join();
        GAlertResponder::SetAlertHandler(nullptr);
        GAlertResponder::SetOpenHandler(nullptr);
        GExportManager::DestroyExportManager();
        DataTest::TearDown();
    }

    // Points both service addresses at the fake server. Each test calls it for itself, so that one
    // can run without any configuration.
    void WriteServices()
    {
        const std::string sFolder = GUserFolders::ConfigHome() + "Tallyscope/";
        std::string sError;
        ASSERT_TRUE(GUserFolders::MakeFolders(sFolder, &sError)) << sError;
        const std::string sFile = sFolder + "services.ini";
        {
            // The inner block closes the file, so its contents are written out before the export
            // can read them.
            std::ofstream out(sFile, std::ios::binary | std::ios::trunc);
            out << "[CloudDrive]\nAuthBaseURL=" << m_Server.URL("") << "\nAPIBaseURL=" << m_Server.URL("")
                << "\nClientID=123456789012-test.apps.example\nClientSecret=dummy_secret_0123456789ab\n";
        }
        // Leaves the file, which holds a client secret, readable and writable by its owner alone.
        ASSERT_EQ(chmod(sFile.c_str(), 0600), 0);
    }

    // Answers consent, token and upload requests with success unless a test has set its own reply
    // for the last two; any other path or method gets 404.
    ExportFakeServer::SReply Answer(const ExportFakeServer::SRequest& request)
    {
        ExportFakeServer::SReply reply;
        reply.m_sContentType = "application/json";
        if (request.m_sMethod == "GET" && request.m_sPath == "/o/oauth2/auth")
        {
            // The user allowed access: back to the program's page with the code.
            const std::map<std::string, std::string> query = QueryOf(request.m_sQuery);
            reply.m_nStatus = 302;
            reply.m_sBody.clear();
            // The state goes back as it came, because the loopback page refuses a code that
            // arrives with a different one. at() throws if the consent address lacks either value.
            reply.m_vHeaders.push_back("Location: " + query.at("redirect_uri") + "?code=" +
                                       std::string(kCode) + "&state=" + query.at("state"));
            return reply;
        }
        if (request.m_sMethod == "POST" && request.m_sPath == "/oauth2/v3/token")
        {
            if (m_TokenReply)
                return m_TokenReply(request);
            reply.m_sBody = R"({"access_token":"ya29.token","refresh_token":"r1","token_type":"Bearer"})";
            return reply;
        }
        if (request.m_sMethod == "POST" && request.m_sPath == "/upload/drive/v2/files")
        {
            if (m_UploadReply)
                return m_UploadReply(request);
            reply.m_sBody = R"({"title":"Falling ball.vavu","id":"f1"})";
            return reply;
        }
        reply.m_nStatus = 404;
        return reply;
    }

    // Null when the manager's present behavior is of another kind. It is fetched anew at each use,
    // as the manager holds the object.
    GExportDirectToGoogleDrive* Behaviour() const
    {
        return dynamic_cast<GExportDirectToGoogleDrive*>(GExportManager::GetExportManager()->GetExportBehavior());
    }
    // Compares the path alone, not the method, so a stray GET to an upload address would be
    // counted too.
    std::vector<ExportFakeServer::SRequest> RequestsTo(const std::string& sPath) const
    {
        std::vector<ExportFakeServer::SRequest> vFound;
        for (const ExportFakeServer::SRequest& request : m_Server.Requests())
            if (request.m_sPath == sPath)
                vFound.push_back(request);
        return vFound;
    }
    // The login with the data name, then the authorisation dialog until the browser's code ended it.
    void ScriptSignInAndWaitForTheBrowser()
    {
        // Each script serves one dialog in the order they are shown: this one the login, the next
        // one the authorization.
        m_Host.Script({H::Type("_exportDataName", L"Falling ball"), H::OK()});
        m_Host.Script({H::Call(
            [](GHeadlessControlStore&)
            {
                // Keeps the main loop turning in modal mode from within the script, so that the
                // browser's code can be handled and close the dialog. The limit turns a code that
                // never arrives into a failure instead of a hang.
                EXPECT_TRUE(GRunLoop::Main().RunUntil([] { return !GRemoteThirdPartyAuthorizationDlg::IsShown(); },
                                                      20000, ERunLoopMode::kModal))
                    << "the browser's code never came";
            })});
    }
    // Builds the alert a failed export should show. Action and detail each bring their own label
    // and are left out, label included, when empty.
    static cppstring Failure(const cppstring& sProblem, const cppstring& sAction, const cppstring& sDetail)
    {
        cppstring sText = Text(L"IDSX_EXPORT_FAILURE") + sProblem;
        if (!sAction.empty())
            sText += L" " + Text(L"IDSX_EXPORT_ACTION") + sAction;
        if (!sDetail.empty())
            sText += L" " + Text(L"IDSX_EXPORT_ERROR_DETAIL") + sDetail;
        return Flat(sText);
    }

    ExportFakeServer m_Server;
    StDialogHost m_Host;
    std::vector<cppstring> m_vAlerts;
    std::vector<std::string> m_vOpened;
    // When false, the address is recorded but nobody fetches it, so no code comes back by itself.
    bool m_bBrowserAnswers = true;
    std::thread m_Browser;
    // Written by the browser thread, so it is read only after a join; -1 means that no request has
    // ended, 0 that none was answered.
    long m_nBrowserStatus = -1;
    std::function<ExportFakeServer::SReply(const ExportFakeServer::SRequest&)> m_TokenReply;
    std::function<ExportFakeServer::SReply(const ExportFakeServer::SRequest&)> m_UploadReply;
};

TEST_F(GExportDirectToGoogleDriveTest, TheBrowsersReturnSignsInAndTheSavedDocumentIsUploaded)
{
    WriteServices();
    ScriptSignInAndWaitForTheBrowser();
    // Has to exist before the command is sent to catch the first status.
    ProgressRecorder progress;
    EXPECT_EQ(Brain()->Message(GMsg::kSaveToGoogleDrive, nullptr), 0);
    // Makes the thread's status visible here and ensures that its request has ended.
    m_Browser.join();
    EXPECT_EQ(m_nBrowserStatus, 200) << "the loopback page answered the browser";
    EXPECT_EQ(m_Host.m_vShown, (std::vector<std::string>{"ExportUserLoginOptsDlg", "RemoteThirdPartyAuthorizationDlg"}));

    ASSERT_EQ(m_vOpened.size(), 1U);
    const std::map<std::string, std::string> consent = QueryOf(m_vOpened[0].substr(m_vOpened[0].find('?') + 1));
    const std::vector<ExportFakeServer::SRequest> vTokens = RequestsTo("/oauth2/v3/token");
    ASSERT_EQ(vTokens.size(), 1U);
    const std::map<std::string, std::string> form = QueryOf(vTokens[0].m_sBody);
    EXPECT_EQ(form.at("code"), kCode);
    // The provider checks that the code is traded with the same address it was sent to, so the two
    // requests must agree.
    EXPECT_EQ(form.at("redirect_uri"), consent.at("redirect_uri"));
    // rfind from position 0 tests for a prefix; the port after the colon is left open.
    EXPECT_EQ(consent.at("redirect_uri").rfind("http://127.0.0.1:", 0), 0U);
    // The verifier sent with the code is the one whose digest the consent page was shown.
    EXPECT_EQ(GExportPKCE::Base64URL(GExportPKCE::OSSHA256(form.at("code_verifier"))), consent.at("code_challenge"));

    const std::vector<ExportFakeServer::SRequest> vUploads = RequestsTo("/upload/drive/v2/files");
    ASSERT_EQ(vUploads.size(), 1U);
    EXPECT_EQ(vUploads[0].m_Headers.at("authorization"), "Bearer ya29.token");
    const std::string sSaved =
        ReadBytes(Narrow(GUtils::OSGetApplicationTemporaryFolder() + L"exportGD/Falling ball.vavu"));
    // Needed before the search below, since an empty string would be found in any body.
    ASSERT_FALSE(sSaved.empty());
    EXPECT_NE(vUploads[0].m_sBody.find(sSaved), std::string::npos) << "the file's bytes, unchanged";

    EXPECT_EQ(m_vAlerts, std::vector<cppstring>{Flat(Text(L"IDSX_EXPORT_SUCCEEDED_BEG") + L" Falling ball.vavu " +
                                                     Text(L"IDSX_EXPORT_SUCCEEDED_END"))});
    // The whole list is compared, so a stage that is missing, repeated or out of order fails the
    // test.
    const std::vector<cppstring> vExpected = {
        Text(L"IDSX_EXPORT_AUTHORIZING"), Text(L"IDSX_EXPORT_AUTHORIZATION_SUCCEEDED"),
        Text(L"IDSX_EXPORT_TOKENING"),    Text(L"IDSX_EXPORT_TOKENIZATION_SUCCEEDED"),
        Text(L"IDSX_EXPORT_PACKAGING"),   Text(L"IDSX_EXPORT_PACKAGING_SUCCEEDED"),
        Text(L"IDSX_EXPORT_SENDING"),     Text(L"IDSX_EXPORT_SENDING_SUCCEEDED"),
        Text(L"IDSX_EXPORT_COMPLETED"),
    };
    EXPECT_EQ(progress.m_vStatuses, vExpected);
    EXPECT_EQ(GExportManager::GetExportManager()->GetOperationState(), kOperationFinished);
}

TEST_F(GExportDirectToGoogleDriveTest, ATypedCodeWorksAndTheLoopbackPageRefusesWhatIsNotItsOwn)
{
    WriteServices();
    m_bBrowserAnswers = false;
    m_Host.Script({H::Type("_exportDataName", L"Run"), H::OK()});
    std::vector<long> vRefused;
    m_Host.Script({H::Call(
                       [&](GHeadlessControlStore&)
                       {
                           // The address exists only once the sign-in is under way, so it is read
                           // inside the script. The requests below block the thread that runs the
                           // dialog, so the loopback page must answer from another one.
                           const std::string sPage = Behaviour()->m_Consent.m_sRedirectURI;
                           // One query for each reason to refuse: a code with a foreign state, the
                           // right state without a code, and an "x" that makes it a different
                           // path.
                           for (const std::string& sQuery :
                                std::vector<std::string>{"?code=x&state=not-ours",
                                                         "?state=" + Behaviour()->m_Consent.m_sState, "x?code=y"})
                               vRefused.push_back(BrowserGet(sPage + sQuery));
                           // Nothing of that reached the dialog.
                           GRunLoop::Main().RunOnce(0, ERunLoopMode::kModal);
                           // The single turn of the loop before this gives a wrongly accepted code
                           // its chance to close the dialog.
                           EXPECT_TRUE(GRemoteThirdPartyAuthorizationDlg::IsShown());
                       }),
                   H::Type("_authorizationCode", L"4/typed"), H::OK()});
    EXPECT_EQ(Brain()->Message(GMsg::kSaveToGoogleDrive, nullptr), 0);
    EXPECT_EQ(vRefused, (std::vector<long>{400, 400, 400}));
    const std::vector<ExportFakeServer::SRequest> vTokens = RequestsTo("/oauth2/v3/token");
    ASSERT_EQ(vTokens.size(), 1U);
    EXPECT_EQ(QueryOf(vTokens[0].m_sBody).at("code"), "4/typed");
    EXPECT_EQ(RequestsTo("/upload/drive/v2/files").size(), 1U);
}

TEST_F(GExportDirectToGoogleDriveTest, CancelOrTheTimeLimitEndsTheExportAndTheLoopbackPage)
{
    WriteServices();
    m_bBrowserAnswers = false;
    for (const bool bTimeLimit : {false, true})
    {
        SCOPED_TRACE(bTimeLimit ? "time limit" : "cancel");
        std::string sPage;
        m_Host.Script({H::Type("_exportDataName", L"Run"), H::OK()});
        if (bTimeLimit)
            m_Host.Script({H::Call(
                [&](GHeadlessControlStore&)
                {
                    // Kept for the request made after the export has ended.
                    sPage = Behaviour()->m_Consent.m_sRedirectURI;
                    EXPECT_TRUE(GRunLoop::Main().RunUntil(
                        [] { return !GRemoteThirdPartyAuthorizationDlg::IsShown(); }, 20000, ERunLoopMode::kModal));
                })});
        else
            m_Host.Script({H::Call([&](GHeadlessControlStore&) { sPage = Behaviour()->m_Consent.m_sRedirectURI; }),
                           H::Cancel()});
        // The behavior is chosen by hand and started with Export(), since the time limit must be
        // set on it in between. At 0.05 seconds the limit ends the dialog; at 300 the cancel comes
        // long before it.
        ASSERT_TRUE(GExportManager::GetExportManager()->SetExportBehavior(GMsg::kSaveToGoogleDrive));
        Behaviour()->m_fConsentTimeoutSeconds = bTimeLimit ? 0.05 : 300;
        GExportManager::GetExportManager()->Export();
        EXPECT_TRUE(RequestsTo("/oauth2/v3/token").empty());
        EXPECT_TRUE(m_vAlerts.empty());
        // With an empty address the request below would also give 0 and pass for the wrong reason.
        ASSERT_FALSE(sPage.empty());
        // Code and state are the right ones, so a page still listening would answer; 0 can only
        // mean that the port is closed.
        EXPECT_EQ(BrowserGet(sPage + "?code=late&state=" + Behaviour()->m_Consent.m_sState), 0)
            << "nothing listens any more";
    }
}

TEST_F(GExportDirectToGoogleDriveTest, ARefusedCodeIsToldAndTheSignInStartsAgain)
{
    WriteServices();
    m_TokenReply = [](const ExportFakeServer::SRequest&)
    {
        ExportFakeServer::SReply reply;
        reply.m_nStatus = 400;
        reply.m_sContentType = "application/json";
        reply.m_sBody = R"({"error":"invalid_grant","error_description":"Bad Request"})";
        return reply;
    };
    ScriptSignInAndWaitForTheBrowser();
    // Answers the login that is shown again after the refusal; cancelling it ends the export.
    m_Host.Script({H::Cancel()});
    EXPECT_EQ(Brain()->Message(GMsg::kSaveToGoogleDrive, nullptr), 0);
    EXPECT_EQ(m_Host.m_vShown, (std::vector<std::string>{"ExportUserLoginOptsDlg", "RemoteThirdPartyAuthorizationDlg",
                                                         "ExportUserLoginOptsDlg"}));
    // The detail is the provider's error, a colon and its description. There is no action, so that
    // label is missing.
    EXPECT_EQ(m_vAlerts, std::vector<cppstring>{Failure(Text(L"IDSX_EXPORT_TOKEN_ACCESS_FAILED"), cppstring(),
                                                        L"invalid_grant: Bad Request")});
    EXPECT_TRUE(RequestsTo("/upload/drive/v2/files").empty());
}

TEST_F(GExportDirectToGoogleDriveTest, RefusedUploadsAreToldWithTheirCodes)
{
    WriteServices();
    struct SCase
    {
        int m_nStatus;
        const char* m_pBody;
        cppstring m_sDetail;
    };
    // A 401 gets the program's own text; other codes are told as the number and the provider's
    // message, or the number alone when the body is not JSON, as with 500. The last case shows
    // that an error object counts as a failure even with status 200.
    const SCase cases[] = {
        {401, R"({"error":{"code":401,"message":"Invalid Credentials"}})", Text(L"IDSX_EXPORT_GOOGLE_DRIVE_401_MSG")},
        {403, R"({"error":{"code":403,"message":"Rate Limit Exceeded"}})", L"403 Rate Limit Exceeded"},
        {500, "Internal error", L"500"},
        {200, R"({"error":{"message":"odd"}})", L"200 odd"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_pBody);
        m_vAlerts.clear();
        m_UploadReply = [&c](const ExportFakeServer::SRequest&)
        {
            ExportFakeServer::SReply reply;
            reply.m_nStatus = c.m_nStatus;
            reply.m_sBody = c.m_pBody;
            return reply;
        };
        // Scripted anew in each pass, because every export goes through both dialogs again.
        ScriptSignInAndWaitForTheBrowser();
        EXPECT_EQ(Brain()->Message(GMsg::kSaveToGoogleDrive, nullptr), 0);
        // The next pass starts another browser thread, and m_Browser must be free by then.
        m_Browser.join();
        EXPECT_EQ(m_vAlerts,
                  std::vector<cppstring>{Failure(Text(L"IDSX_EXPORT_SENDING_PROBLEM_START_MESSAGE") + L" Google Drive",
                                                 Text(L"IDSX_EXPORT_USER_RETRY_INSTRUCTIONS"), c.m_sDetail)});
    }
}

TEST_F(GExportDirectToGoogleDriveTest, WithoutConfigurationNothingIsOpenedNorSent)
{
    // Only the login is scripted: the missing configuration has to end the export before the
    // authorization dialog appears.
    m_Host.Script({H::Type("_exportDataName", L"Run"), H::OK()});
    EXPECT_EQ(Brain()->Message(GMsg::kSaveToGoogleDrive, nullptr), 0);
    EXPECT_TRUE(m_vOpened.empty());
    EXPECT_TRUE(m_Server.Requests().empty());
    EXPECT_EQ(m_vAlerts, std::vector<cppstring>{Failure(Text(L"IDSX_EXPORT_URL_EMPTY"), cppstring(), cppstring())});
    EXPECT_EQ(m_Host.m_vShown, std::vector<std::string>{"ExportUserLoginOptsDlg"});
}

TEST_F(GExportDirectToGoogleDriveTest, CancelOnTheProgressWindowEndsAStalledUploadWithoutAMessage)
{
    WriteServices();
    // A stalled reply leaves the upload open until the test releases the server.
    m_UploadReply = [](const ExportFakeServer::SRequest&)
    {
        ExportFakeServer::SReply reply;
        reply.m_bStall = true;
        return reply;
    };
    // The cancel waits for the upload request to arrive, so it is sure to hit the sending stage,
    // and it is posted to the main loop instead of being made from within the server's callback.
    m_Server.SetOnRequest(
        [](const ExportFakeServer::SRequest& request)
        {
            if (request.m_sPath == "/upload/drive/v2/files")
                GRunLoop::Main().PerformBlock(ERunLoopMode::kCommon,
                                              [] { GExportManager::GetExportManager()->GetProgressMonitor()->Cancel(); });
        });
    ScriptSignInAndWaitForTheBrowser();
    ProgressRecorder progress;
    EXPECT_EQ(Brain()->Message(GMsg::kSaveToGoogleDrive, nullptr), 0);
    // Released only after the command has returned, which shows that the cancel ended the upload
    // and not a late answer.
    m_Server.Release();
    EXPECT_TRUE(m_vAlerts.empty());
    ASSERT_FALSE(progress.m_vStatuses.empty());
    // The last status is the start of sending, so neither success nor completion was announced
    // after the cancel.
    EXPECT_EQ(progress.m_vStatuses.back(), Text(L"IDSX_EXPORT_SENDING"));
}
} // namespace
