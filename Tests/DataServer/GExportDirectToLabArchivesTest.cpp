/*
 * Exercises the export to the lab notebook against a local fake server, from single requests and
 * reply parsers up to the whole command sent through Brain(). For a whole run a test writes the
 * services file, queues logins for the scripted dialog handler and sends kSaveToLabArchives; the
 * fake checks the signature and answers sign-in and upload. The outcome is read back from recorded
 * alerts, dialogs, statuses and requests. File and logins have to be in place before the message
 * is sent. The fake's request list grows through a test, so later counts include earlier runs.
 */
#include "DataServer/GExportDirectToLabArchives.h"

#include "App/Services/GProgressMonitor.h"
#include "Base/Base64.h"
#include "Base/CHMAC_SHA1.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Data/DataTestSupport.h"
#include "DataServer/ExportFakeServer.h"
#include "DataServer/ExportTestSupport.h"
#include "DataServer/GExportLAAddAttachmentRequest.h"
#include "DataServer/GExportLAUserAccessInfoRequest.h"
#include "DataServer/GExportManager.h"
#include "DataServer/SGUIExportUserOptions.h"
#include "Platform/Base/GUserFolders.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/StTraceCapture.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>

using namespace GExport;

namespace
{
constexpr char kKeyID[] = "tallytest";
constexpr char kKey[] = "0123456789abcdef0123456789abcdef"; // a dummy of the service's 32 characters
constexpr char kLogin[] = "me@school.invalid";
// The '&', '=' and '+' would break a query string if sent raw, so the fake recognises this
// password only when the request escaped it.
constexpr char kPassword[] = "p&ss=w+rd";
// The fake's sign-in reply hands this id out and its upload branch demands it, so an accepted
// upload shows that the id travelled from one call to the next.
constexpr char kUserID[] = "UID-42";

std::string ReadBytes(const std::string& sPath)
{
    std::ifstream in(sPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string Narrow(const cppstring& sText)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
}

// Computes the sig value the fake expects: HMAC-SHA1 with kKey, then base64. The key length is
// written as 32 because sizeof kKey would count the terminating zero and give 33. A 20-byte digest
// becomes 28 characters, the last a '=' of padding.
std::string Signature(const std::string& sSigned)
{
    CHMAC_SHA1 hmac;
    std::uint8_t digest[CHMAC_SHA1::kDigestSize] = {};
    hmac.HMAC_SHA1(reinterpret_cast<const std::uint8_t*>(sSigned.data()), static_cast<int>(sSigned.size()),
                   reinterpret_cast<const std::uint8_t*>(kKey), 32, digest);
    return base64_encode(digest, sizeof digest);
}

SLabNotebookSettings Settings(const std::string& sBaseURL)
{
    SLabNotebookSettings settings;
    settings.m_sBaseURL = sBaseURL;
    settings.m_sAccessKeyID = kKeyID;
    std::string sKey = kKey;
    settings.SetSigningKey(&sKey);
    return settings;
}

// A sign-in whose time of call the test fixes.
class FixedTimeSignIn : public GExportLAUserAccessInfoRequest
{
public:
    using GExportLAUserAccessInfoRequest::GExportLAUserAccessInfoRequest;
    // The request asks for its time through this virtual call, so the override makes both
    // signature and query predictable.
    void GetExpiryTime(std::string* pExpiry) override { *pExpiry = m_sExpiry; }
    std::string m_sExpiry = "1700000000000";
};

// The lab notebook as a fake of our own on 127.0.0.1: it checks every signature, signs in the one account
// and files uploads; a test may replace either reply.
class GExportDirectToLabArchivesTest : public DataTest
{
protected:
    // The export manager is reached through static calls and can outlive a test, so one left
    // behind is destroyed before the fakes are wired up. The time column gives the export a
    // document with content.
    void SetUp() override
    {
        DataTest::SetUp();
        GExportManager::DestroyExportManager();
        m_pAlerts = std::make_unique<StScriptedAlertRecorder>();
        m_Server.SetAnswer([this](const ExportFakeServer::SRequest& request) { return Answer(request); });
        GDataSet* pRun = AddDataSet(L"Run");
        GColumn* pTime = pRun->AddNewColumn(L"Time", L"t", L"s", false, true);
        for (double fValue : {0.0, 1.0, 2.0})
            pTime->AddValueCell(fValue);
        // Plays the user. With a login queued it fills in the dialog's record and returns 1, which
        // confirms; with an empty queue it returns 0, which the export takes as a cancel. The name
        // is recorded first, so cancelled dialogs count in m_vDialogs too.
        GDialogResponder::SetModalDialogHandler(
            [this](const SModalDialogRequest& request) -> long
            {
                m_vDialogs.push_back(request.m_sNibName);
                if (m_Logins.empty())
                    return 0;
                auto* pOptions = static_cast<SGUIExportUserOptions*>(request.m_pRecord);
                // Without an ampersand the binding copies the tuple, so the three strings stay
                // valid after pop_front destroys the queued element.
                const auto [sLogin, sPassword, sName] = m_Logins.front();
                m_Logins.pop_front();
                pOptions->m_sLogin = sLogin;
                pOptions->m_sPassword = sPassword;
                pOptions->m_sDataName = sName;
                return 1;
            });
    }
    // The handler goes first because its lambda holds a pointer to this fixture, which would
    // dangle once the fixture is gone.
    void TearDown() override
    {
        GDialogResponder::SetModalDialogHandler(nullptr);
        m_pAlerts.reset();
        GExportManager::DestroyExportManager();
        DataTest::TearDown();
    }

    // Writes the configuration the export reads. Mode 0600 is accepted, while 0644 and 0620 are
    // refused in the last test. A failing ASSERT in here leaves this helper, not the calling test.
    void WriteServices(const std::string& sBaseURL, mode_t nMode = 0600)
    {
        const std::string sFolder = GUserFolders::ConfigHome() + "Tallyscope/";
        std::string sError;
        ASSERT_TRUE(GUserFolders::MakeFolders(sFolder, &sError)) << sError;
        const std::string sFile = sFolder + "services.ini";
        {
            // The inner scope closes the stream, so the text is written out before the mode
            // changes and before the export opens the file.
            std::ofstream out(sFile, std::ios::binary | std::ios::trunc);
            out << "[LabNotebook]\nBaseURL=" << sBaseURL << "\nAccessKeyID=" << kKeyID
                << "\nSigningKey=" << kKey << "\n";
        }
        // chmod sets the mode exactly, whereas a mode given at creation is cut by the umask: under
        // 022, 0620 would become 0600 and the group-writable case would test nothing.
        ASSERT_EQ(chmod(sFile.c_str(), nMode), 0);
    }

    // Works in stages: the signature, then path and verb, then a test's own reply if one is set,
    // else the built-in one. What matches neither branch ends in the 404, including an upload with
    // a wrong uid or content type.
    ExportFakeServer::SReply Answer(const ExportFakeServer::SRequest& request)
    {
        std::map<std::string, std::string> query = QueryOf(request.m_sQuery);
        ExportFakeServer::SReply reply;
        reply.m_sContentType = "application/xml";
        // The last path segment is part of the signed text. For /api/users/user_access_info that
        // text is tallytest, user_access_info and the expires value, joined with nothing between
        // them.
        const std::string sMethod = request.m_sPath.substr(request.m_sPath.rfind('/') + 1);
        // Indexing the map creates an empty entry for an absent parameter, so a request without
        // akid, sig or expires fails here like a wrong one.
        if (query["akid"] != kKeyID || query["sig"] != Signature(kKeyID + sMethod + query["expires"]) ||
            query["expires"].size() != 13)
        {
            reply.m_nStatus = 403;
            reply.m_sBody = "<error>bad signature</error>";
            return reply;
        }
        if (request.m_sPath == "/api/users/user_access_info" && request.m_sMethod == "GET")
        {
            if (m_SignInReply)
                return m_SignInReply(query);
            // The reply repeats the login because the parser confirms a sign-in only if the echoed
            // login equals the one sent. Other credentials get 4514, which the parser treats as a
            // rejection.
            if (query["login_or_email"] == kLogin && query["password"] == kPassword)
                reply.m_sBody = "<users><request><login-or-email>" + query["login_or_email"] +
                                "</login-or-email></request><id>" + kUserID + "</id></users>";
            else
                reply.m_sBody = "<users><error><error-code>4514</error-code></error></users>";
            return reply;
        }
        if (request.m_sPath == "/api/entries/add_attachment" && request.m_sMethod == "POST" &&
            query["uid"] == kUserID && request.m_Headers.count("content-type") != 0 &&
            request.m_Headers.at("content-type") == "application/octet-stream")
        {
            if (m_UploadReply)
                return m_UploadReply(request);
            reply.m_sBody = "<entries><entry><attach-file-name>" + query["filename"] +
                            "</attach-file-name></entry></entries>";
            return reply;
        }
        reply.m_nStatus = 404;
        reply.m_sBody = "<error>unknown</error>";
        return reply;
    }

    std::vector<cppstring> Alerts() const
    {
        std::vector<cppstring> vTexts;
        for (const cppstring& sText : m_pAlerts->m_vTexts)
            vTexts.push_back(Flat(sText));
        return vTexts;
    }
    static cppstring Wide(const char* pText) { return GTextUtils::ConvertUTF8StringToUTF16WideString(pText); }

    ExportFakeServer m_Server;
    std::unique_ptr<StScriptedAlertRecorder> m_pAlerts;
    // Login, password and document name, in that order; each confirmed dialog takes one entry from
    // the front.
    std::deque<std::tuple<cppstring, cppstring, cppstring>> m_Logins;
    std::vector<std::string> m_vDialogs;
    // Left empty, this and m_UploadReply keep the built-in replies in force.
    std::function<ExportFakeServer::SReply(std::map<std::string, std::string>&)> m_SignInReply;
    std::function<ExportFakeServer::SReply(const ExportFakeServer::SRequest&)> m_UploadReply;
};

TEST_F(GExportDirectToLabArchivesTest, SignaturesMatchTheirKnownAnswersAndAreEscapedOnTheWire)
{
    GExportLAUserAccessInfoRequest request(Settings(m_Server.URL("/")), kLogin, kPassword);
    EXPECT_EQ(request.m_sSigningPrefix, "tallytestuser_access_info");
    EXPECT_EQ(request.m_sMethodURL, m_Server.URL("/api/users/user_access_info"));
    std::string sSignature;
    ASSERT_TRUE(request.GenerateSignatureHashForAPICall("1700000000000", &sSignature));
    // The literal does not depend on the Signature helper, so a mistake shared by request and fake
    // would still show. It belongs to the text tallytestuser_access_info1700000000000.
    EXPECT_EQ(sSignature, "bNotg639Oq85UIfr25813EPlT/8=");

    // The time stamp of a call: milliseconds since 1970, thirteen digits now.
    std::string sExpiry;
    request.GetExpiryTime(&sExpiry);
    EXPECT_EQ(sExpiry.size(), 13u);
    EXPECT_EQ(sExpiry.find_first_not_of("0123456789"), std::string::npos);

    FixedTimeSignIn fixed(Settings(m_Server.URL("/")), kLogin, kPassword);
    // With this time the signature contains '/', '+' and '=', so one request shows all three
    // escapes: %2F, %2B and %3D.
    fixed.m_sExpiry = "1700000000015";
    std::future<GExportHttpsRequest::Response> reply = fixed.GetAsync();
    const GExportHttpsRequest::Response response = GExportHttpsRequest::WaitForResponse(&reply);
    ASSERT_TRUE(response.m_bSuccess) << response.m_sData;
    EXPECT_EQ(response.m_nHTTPStatus, 200);
    const std::vector<ExportFakeServer::SRequest> vSeen = m_Server.Requests();
    ASSERT_EQ(vSeen.size(), 1u);
    // Comparing the raw query fixes the order of the parameters as well as their escaping: the
    // call's own first, then akid, expires and sig.
    EXPECT_EQ(vSeen[0].m_sQuery, "login_or_email=me%40school.invalid&password=p%26ss%3Dw%2Brd&akid=tallytest"
                                 "&expires=1700000000015&sig=JJwK%2Fd44XIYnw%2B0PsR84UEkKr%2FI%3D");
    EXPECT_TRUE(vSeen[0].m_sBody.empty());
}

// Each case spoils one input. The reply must still arrive, marked as failed, while the fake sees
// no request.
TEST_F(GExportDirectToLabArchivesTest, IncompleteInputsSendNothing)
{
    const std::string sFile = TempFile("doc.vavu");
    {
        std::ofstream out(sFile, std::ios::binary);
        out << "document";
    }
    {
        std::ofstream out(TempFile("empty.vavu"), std::ios::binary);
    }
    const SLabNotebookSettings good = Settings(m_Server.URL("/"));
    SLabNotebookSettings noKey = good;
    std::string sNoKey;
    noKey.SetSigningKey(&sNoKey);
    SLabNotebookSettings noHost = good;
    noHost.m_sBaseURL.clear();
    struct SCase
    {
        const char* m_pWhat;
        std::function<std::unique_ptr<GExportHttpsRequest>()> m_Make;
        // The exact response text: empty where a required value is blank, the system's message
        // where the file cannot be opened, the transport's where no address was set.
        std::string m_sData;
    };
    const SCase cases[] = {
        {"no login", [&] { return std::make_unique<GExportLAUserAccessInfoRequest>(good, "", kPassword); },
         ""},
        {"no password", [&] { return std::make_unique<GExportLAUserAccessInfoRequest>(good, kLogin, ""); },
         ""},
        {"no signing key",
         [&] { return std::make_unique<GExportLAUserAccessInfoRequest>(noKey, kLogin, kPassword); }, ""},
        {"no host",
         [&] { return std::make_unique<GExportLAUserAccessInfoRequest>(noHost, kLogin, kPassword); }, ""},
        {"no user id",
         [&] { return std::make_unique<GExportLAAddAttachmentRequest>(good, "doc.vavu", TempFolder(), ""); },
         ""},
        {"no file name",
         [&] { return std::make_unique<GExportLAAddAttachmentRequest>(good, "", TempFolder(), "u"); }, ""},
        {"missing file",
         [&]
         { return std::make_unique<GExportLAAddAttachmentRequest>(good, "gone.vavu", TempFolder(), "u"); },
         "No such file or directory"},
        // An empty file sets no options: the transport finds no URL.
        {"empty file",
         [&]
         { return std::make_unique<GExportLAAddAttachmentRequest>(good, "empty.vavu", TempFolder(), "u"); },
         curl_easy_strerror(CURLE_URL_MALFORMAT)},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_pWhat);
        std::unique_ptr<GExportHttpsRequest> pRequest = c.m_Make();
        std::future<GExportHttpsRequest::Response> reply = pRequest->GetAsync();
        const GExportHttpsRequest::Response response = GExportHttpsRequest::WaitForResponse(&reply);
        EXPECT_FALSE(response.m_bSuccess);
        EXPECT_EQ(response.m_sData, c.m_sData);
        EXPECT_EQ(pRequest->m_pDataSource, nullptr);
    }
    EXPECT_TRUE(m_Server.Requests().empty());
}

// The parser returns true for a confirmed login and hands back the user id. It sees the body
// alone; the effect of the HTTP status is tested with a whole export further down.
TEST_F(GExportDirectToLabArchivesTest, SignInRepliesConfirmOnlyTheLoginThatWasSent)
{
    struct SCase
    {
        const char* m_pReply;
        bool m_bConfirmed;
        const char* m_pID;
    };
    const SCase cases[] = {
        {"<users><request><login-or-email>me@school.invalid</login-or-email></request><id>7</id></users>",
         true, "7"},
        {"<users><request><login-or-email>Me@School.invalid</login-or-email></request><id>7</id></users>",
         false, ""},
        {"<users><error><error-code>4999</error-code></error><request><login-or-email>me@school.invalid"
         "</login-or-email></request><id>8</id></users>",
         true, "8"},
        {"<users><error><error-code>4514</error-code></error><request><login-or-email>me@school.invalid"
         "</login-or-email></request><id>8</id></users>",
         false, ""},
        {"<users><error><error-code>4515</error-code></error><request><login-or-email>me@school.invalid"
         "</login-or-email></request><id>8</id></users>",
         false, ""},
        // An empty id answers yes with nothing, which the export counts as a rejection.
        {"<users><request><login-or-email>me@school.invalid</login-or-email></request><id/></users>", true,
         ""},
        {"<users><request><login-or-email>me@school.invalid</login-or-email></request></users>", false, ""},
        {"<users><id>7</id></users>", false, ""},
        {"<user><request><login-or-email>me@school.invalid</login-or-email></request><id>7</id></user>",
         false, ""},
        {"<users><request>", false, ""},
        {"", false, ""},
    };
    for (const SCase& c : cases)
    {
        // A stale value shows that the parser resets the id: after a rejection it has to be empty,
        // so an earlier id cannot pass for this account.
        std::string sID = "old";
        EXPECT_EQ(GExportDirectToLabArchives::ParseUserAccessInfoResponse(c.m_pReply, kLogin, &sID),
                  c.m_bConfirmed)
            << c.m_pReply;
        EXPECT_EQ(sID, c.m_pID) << c.m_pReply;
    }
}

// Here true means failure, the reverse of the sign-in parser. The status is passed in because a
// good body under an error status must still fail.
TEST_F(GExportDirectToLabArchivesTest, UploadRepliesFailUnlessAWellFormedEntryArrivedWithSuccess)
{
    struct SCase
    {
        const char* m_pReply;
        long m_nStatus;
        bool m_bFailed;
        const char* m_pDetail;
        const char* m_pFileName;
    };
    // Codes 4510 and 4521 fail the upload, whichever of code and description comes first; 4000
    // does not. Of two descriptions the last is the detail, so Full gives way to Quota reached.
    // With none, the detail is made from the status, as in HTTP 200. A reply without an entry
    // fails even under status 200.
    const SCase cases[] = {
        {"<entries><entry><attach-file-name>Lab.vavu</attach-file-name></entry></entries>", 200, false, "",
         "Lab.vavu"},
        {"<entries><entry><id>1</id></entry></entries>", 201, false, "", ""},
        {"<entries><error><error-code>4510</error-code><error-description>Full</error-description>"
         "<error-description>Quota reached</error-description></error></entries>",
         200, true, "Quota reached", ""},
        {"<entries><error><error-description>No room</error-description><error-code>4521</error-code></error>"
         "</entries>",
         200, true, "No room", ""},
        {"<entries><error><error-code>4521</error-code></error></entries>", 200, true, "HTTP 200", ""},
        // Other codes do not make it fail.
        {"<entries><error><error-code>4000</error-code><error-description>note</error-description></error>"
         "<entry><attach-file-name>A.vavu</attach-file-name></entry></entries>",
         200, false, "", "A.vavu"},
        {"<entries><entry><attach-file-name>Lab.vavu</attach-file-name></entry></entries>", 500, true,
         "HTTP 500", ""},
        {"<entries/>", 200, true, "HTTP 200", ""},
        {"<entries><entry>", 200, true, "HTTP 200", ""},
        {"<users><id>1</id></users>", 200, true, "HTTP 200", ""},
        {"", 502, true, "HTTP 502", ""},
    };
    for (const SCase& c : cases)
    {
        // Both start stale to show that the parser resets them: a success has to clear the detail,
        // a failure the file name.
        std::string sDetail = "old";
        std::string sName = "old";
        EXPECT_EQ(
            GExportDirectToLabArchives::ParseAddAttachmentResponse(c.m_pReply, c.m_nStatus, &sDetail, &sName),
            c.m_bFailed)
            << c.m_pReply;
        EXPECT_EQ(sDetail, c.m_pDetail) << c.m_pReply;
        EXPECT_EQ(sName, c.m_pFileName) << c.m_pReply;
    }
}

TEST_F(GExportDirectToLabArchivesTest, TheDocumentIsSignedInSavedAndFiledInTheNotebook)
{
    WriteServices(m_Server.URL("/"));
    m_Logins.push_back({Wide(kLogin), Wide(kPassword), L"Lab/3"});
    ProgressRecorder progress;
    // Rejected and failed exports return 0 as well, so success is judged by the requests, the
    // alert and the statuses below.
    EXPECT_EQ(Brain()->Message(GMsg::kSaveToLabArchives, nullptr), 0);
    EXPECT_EQ(m_vDialogs, std::vector<std::string>{"ExportUserLoginOptsDlg"});
    const std::vector<ExportFakeServer::SRequest> vSeen = m_Server.Requests();
    ASSERT_EQ(vSeen.size(), 2u);
    EXPECT_EQ(vSeen[0].m_sPath, "/api/users/user_access_info");
    EXPECT_EQ(vSeen[1].m_sPath, "/api/entries/add_attachment");
    // The saved document's bytes, as they are on the disk.
    auto* pBehaviour =
        dynamic_cast<GExportDirectToLabArchives*>(GExportManager::GetExportManager()->GetExportBehavior());
    // The manager keeps the behaviour after the export has ended, which lets the test read the
    // name it used. The cast gives null if there is none or it has another type.
    ASSERT_NE(pBehaviour, nullptr);
    // A separator in the name would lead out of the working folder.
    EXPECT_EQ(pBehaviour->m_sDataName, L"Lab_3");
    const cppstring sFileName = pBehaviour->m_sDataName + L".vavu";
    const std::string sSaved =
        ReadBytes(Narrow(GUtils::OSGetApplicationTemporaryFolder() + L"exportLA/" + sFileName));
    // ReadBytes gives an empty string for a missing file, which would equal an empty upload and
    // let the next check pass for the wrong reason.
    ASSERT_FALSE(sSaved.empty());
    // Written as a condition so that a mismatch does not print two binary documents.
    EXPECT_TRUE(vSeen[1].m_sBody == sSaved);
    EXPECT_EQ(QueryOf(vSeen[1].m_sQuery)["filename"], Narrow(sFileName));
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0], Flat(Text(L"IDSX_EXPORT_SUCCEEDED_BEG") + L" " + sFileName + L" " +
                                Text(L"IDSX_EXPORT_SUCCEEDED_END")));
    // The statuses of the three steps, closed with the completed text at 7.
    const std::vector<cppstring> vExpected = {
        Text(L"IDSX_EXPORT_AUTHENTICATING"), Text(L"IDSX_EXPORT_AUTHENTICATE_SUCCEEDED"),
        Text(L"IDSX_EXPORT_PACKAGING"),      Text(L"IDSX_EXPORT_PACKAGING_SUCCEEDED"),
        Text(L"IDSX_EXPORT_SENDING"),        Text(L"IDSX_EXPORT_SENDING_SUCCEEDED"),
        Text(L"IDSX_EXPORT_COMPLETED"),
    };
    EXPECT_EQ(progress.m_vStatuses, vExpected);
    // Three steps with a start and an end status make six values; the closing text takes the
    // seventh.
    EXPECT_EQ(progress.m_vValues, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7}));
    // The password is not kept once the request was made.
    EXPECT_TRUE(GExportManager::GetExportManager()->GetUserParameters()->m_sPassword.empty());
    EXPECT_EQ(GExportManager::GetExportManager()->GetOperationState(), kOperationFinished);
}

// Each rejection shows an alert and opens the dialog again; a good login or a cancel ends the
// round.
TEST_F(GExportDirectToLabArchivesTest, ARejectedSignInAsksAgainUntilItSucceedsOrIsCancelled)
{
    WriteServices(m_Server.URL("/"));
    m_Logins = {{Wide(kLogin), L"wrong", L"Lab"},
                {Wide(kLogin), L"wrong again", L"Lab"},
                {Wide(kLogin), Wide(kPassword), L"Lab"}};
    EXPECT_EQ(Brain()->Message(GMsg::kSaveToLabArchives, nullptr), 0);
    EXPECT_EQ(m_vDialogs.size(), 3u);
    const cppstring sRejected = Flat(Text(L"IDSX_EXPORT_FAILURE") + Text(L"IDSX_EXPORT_USER_LOGIN_FAILED") +
                                     L"\n" + Text(L"IDSX_EXPORT_ACTION") +
                                     Text(L"IDSX_EXPORT_ENSURE_ACCOUNT_AT_THIRD_PARTY"));
    ASSERT_EQ(Alerts().size(), 3u);
    EXPECT_EQ(Alerts()[0], sRejected);
    EXPECT_EQ(Alerts()[1], sRejected);
    // Three sign-ins and the one upload that follows the last of them.
    EXPECT_EQ(m_Server.Requests().size(), 4u);

    // Rejected, then cancelled: the export ends quietly.
    m_pAlerts->m_vTexts.clear();
    m_vDialogs.clear();
    // One login for two dialogs: the second finds the queue empty and is cancelled.
    m_Logins = {{Wide(kLogin), L"wrong", L"Lab"}};
    EXPECT_EQ(Brain()->Message(GMsg::kSaveToLabArchives, nullptr), 0);
    EXPECT_EQ(m_vDialogs.size(), 2u);
    EXPECT_EQ(Alerts(), std::vector<cppstring>{sRejected});
    // The fake's list was not cleared, so this is the four requests from above plus one rejected
    // sign-in.
    EXPECT_EQ(m_Server.Requests().size(), 5u);
    EXPECT_EQ(GExportManager::GetExportManager()->GetOperationState(), kOperationFinished);
}

TEST_F(GExportDirectToLabArchivesTest, ASignInReplyWithoutSuccessNeverSignsIn)
{
    WriteServices(m_Server.URL("/"));
    // A confirming body under an error status.
    m_SignInReply = [](std::map<std::string, std::string>& query)
    {
        ExportFakeServer::SReply reply;
        reply.m_nStatus = 500;
        // This body would satisfy ParseUserAccessInfoResponse on its own, so it has to be the
        // status that rejects the sign-in.
        reply.m_sBody = "<users><request><login-or-email>" + query["login_or_email"] +
                        "</login-or-email></request><id>9</id></users>";
        return reply;
    };
    m_Logins = {{Wide(kLogin), Wide(kPassword), L"Lab"}};
    EXPECT_EQ(Brain()->Message(GMsg::kSaveToLabArchives, nullptr), 0);
    // The sign-in alone: no upload follows, and the dialog opened after the rejection is cancelled
    // for want of a queued login.
    EXPECT_EQ(m_Server.Requests().size(), 1u);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts()[0].find(Text(L"IDSX_EXPORT_USER_LOGIN_FAILED")), cppstring::npos);
}

TEST_F(GExportDirectToLabArchivesTest, FailuresAreToldWithTheirMessages)
{
    const cppstring sFailure = Text(L"IDSX_EXPORT_FAILURE");
    const cppstring sAction = Text(L"IDSX_EXPORT_ACTION");
    const cppstring sDetail = Text(L"IDSX_EXPORT_ERROR_DETAIL");
    // A refused upload: the service's description is the detail.
    WriteServices(m_Server.URL("/"));
    m_UploadReply = [](const ExportFakeServer::SRequest&)
    {
        ExportFakeServer::SReply reply;
        // The status stays at its default of 200, so the error code in the body is what makes the
        // upload fail.
        reply.m_sBody = "<entries><error><error-code>4510</error-code><error-description>Notebook full"
                        "</error-description></error></entries>";
        return reply;
    };
    m_Logins = {{Wide(kLogin), Wide(kPassword), L"Lab"}};
    ProgressRecorder progress;
    EXPECT_EQ(Brain()->Message(GMsg::kSaveToLabArchives, nullptr), 0);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0], Flat(sFailure + Text(L"IDSX_EXPORT_SENDING_PROBLEM_START_MESSAGE") + L" LabArchives\n" +
                                sDetail + L"Notebook full"));
    ASSERT_FALSE(progress.m_vStatuses.empty());
    EXPECT_EQ(progress.m_vStatuses.back(), Text(L"IDSX_EXPORT_FAILED"));

    // The service cannot be reached: the transport's text, and no credential in the message.
    uint16_t nClosedPort = 0;
    {
        // This server exists just to obtain a port. It is destroyed at the closing brace, so
        // nothing of the test listens there when the export connects.
        ExportFakeServer other;
        nClosedPort = other.Port();
    }
    WriteServices("http://127.0.0.1:" + std::to_string(nClosedPort) + "/");
    m_pAlerts->m_vTexts.clear();
    m_Logins = {{Wide(kLogin), Wide(kPassword), L"Lab"}};
    EXPECT_EQ(Brain()->Message(GMsg::kSaveToLabArchives, nullptr), 0);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0], Flat(sFailure + Text(L"IDSX_EXPORT_SENDING_PROBLEM_START_MESSAGE") + L" LabArchives\n" +
                                sAction + Text(L"IDSX_EXPORT_CHECK_NETWORK_CONNECTION") + L"\n" + sDetail +
                                Wide(curl_easy_strerror(CURLE_COULDNT_CONNECT))));
    // The sign-in address carries login and password in its query, so a message that quoted the
    // address would show them.
    EXPECT_EQ(Alerts()[0].find(L"w+rd"), cppstring::npos);
    EXPECT_EQ(Alerts()[0].find(L"school"), cppstring::npos);

    // Plain HTTP to another machine is refused as a missing secure connection.
    WriteServices("http://198.51.100.7/");
    m_pAlerts->m_vTexts.clear();
    m_Logins = {{Wide(kLogin), Wide(kPassword), L"Lab"}};
    EXPECT_EQ(Brain()->Message(GMsg::kSaveToLabArchives, nullptr), 0);
    EXPECT_EQ(Alerts(), std::vector<cppstring>{Flat(sFailure + Text(L"IDSX_EXPORT_HTTPS_REQUIRED") + L"\n" +
                                                    sAction + Text(L"IDSX_EXPORT_CHECK_INSTALLATION"))});
}

TEST_F(GExportDirectToLabArchivesTest, WithoutAUsableServicesFileNothingIsAskedNorSent)
{
    const cppstring sNotConfigured = Flat(Text(L"IDSX_EXPORT_FAILURE") + Text(L"IDSX_EXPORT_URL_EMPTY") + L"\n" +
                                          Text(L"IDSX_EXPORT_ACTION") + Text(L"IDSX_EXPORT_CHECK_INSTALLATION"));
    struct SCase
    {
        const char* m_pWhat;
        std::function<void()> m_Prepare;
        // A missing file is passed over without a trace; one whose mode is too open is reported
        // once.
        std::size_t m_nTraces;
    };
    // The order matters: the first case needs the file to be absent, and the other two leave one
    // behind.
    const SCase cases[] = {
        {"no file", [] {}, 0},
        {"readable by others", [this] { WriteServices(m_Server.URL("/"), 0644); }, 1},
        {"writable by the group", [this] { WriteServices(m_Server.URL("/"), 0620); }, 1},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_pWhat);
        c.m_Prepare();
        m_pAlerts->m_vTexts.clear();
        m_vDialogs.clear();
        // A login is ready so that a dialog, if one did open, would be confirmed and a request
        // could follow. That gives the empty lists below their meaning.
        m_Logins = {{Wide(kLogin), Wide(kPassword), L"Lab"}};
        StTraceCapture traces;
        EXPECT_EQ(Brain()->Message(GMsg::kSaveToLabArchives, nullptr), 0);
        EXPECT_EQ(Alerts(), std::vector<cppstring>{sNotConfigured});
        EXPECT_TRUE(m_vDialogs.empty());
        EXPECT_EQ(traces.Count(L"services file"), c.m_nTraces);
        // The trace names no secret.
        EXPECT_EQ(traces.Text().find(Wide(kKey)), cppstring::npos);
    }
    EXPECT_TRUE(m_Server.Requests().empty());
}
} // namespace
