/*
 * Sends requests through GExportHttpsRequest to a fake server and checks what the Response reports
 * when a transfer completes, fails, is redirected, stalls or is cancelled. TestRequest fills in
 * the hooks of the base class, and the fixture's Send starts the transfer and waits for its
 * result. The server is used twice: where a test needs a certain answer it is scripted before
 * sending, and the recorded requests are read afterwards to see what really arrived.
 */
#include "DataServer/GExportHttpsRequest.h"

#include "DataServer/ExportFakeServer.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>

using GExport::GExportHttpsRequest;

namespace
{
// A request to a given URL: a GET, or a POST of a file's bytes streamed from the disk.
class TestRequest : public GExportHttpsRequest
{
public:
    // Only stores the address; m_sURL has to be filled before SetExportCurlOptionsHelper reads it
    // for CURLOPT_URL.
    void PrepareThirdParyURLToCall(CURL* /*pHandle*/) override { m_sURL = m_sTarget; }
    void ConstructMethodParams(CURL* /*pHandle*/, std::string* pParams) override { pParams->clear(); }
    void SetExportCurlOptionsHelper(CURL* pHandle, Response* pResponse, curl_slist** ppHeaders) override
    {
        if (m_sUploadPath)
        {
            curl_off_t nSize = 0;
            // An early return leaves the handle without URL and headers. The failure test expects
            // such a request to report the file error's text and never to reach the server.
            if (!OpenDataSource(*m_sUploadPath, &nSize))
                return;
            curl_easy_setopt(pHandle, CURLOPT_POST, 1L);
            curl_easy_setopt(pHandle, CURLOPT_READFUNCTION, &GExportHttpsRequest::curl_ReadCallback);
            // OpenDataSource has set m_pDataSource by now. curl hands this pointer to the read
            // callback during the transfer, so the source must stay open until the transfer ends.
            curl_easy_setopt(pHandle, CURLOPT_READDATA, m_pDataSource);
            // curl_easy_setopt is variadic and converts nothing, so the size has to be a
            // curl_off_t, as nSize is.
            curl_easy_setopt(pHandle, CURLOPT_POSTFIELDSIZE_LARGE, nSize);
            *ppHeaders = curl_slist_append(*ppHeaders, "Content-Type: application/octet-stream");
        }
        *ppHeaders = curl_slist_append(*ppHeaders, "X-Test: yes");
        curl_easy_setopt(pHandle, CURLOPT_URL, m_sURL.c_str());
        // curl keeps the list's pointer and makes no copy. The list therefore goes back to the
        // caller through ppHeaders and must outlive the transfer.
        curl_easy_setopt(pHandle, CURLOPT_HTTPHEADER, *ppHeaders);
        // Following has to be on for the redirect test: otherwise the 302 itself would end the
        // transfer as a completed one and no second address would be tried.
        curl_easy_setopt(pHandle, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(pHandle, CURLOPT_WRITEFUNCTION, &GExportHttpsRequest::curl_WriteCallback);
        curl_easy_setopt(pHandle, CURLOPT_WRITEDATA, pResponse);
    }

    std::string m_sTarget;
    // Without a value the request stays a GET; with one it becomes a POST of that file.
    std::optional<std::string> m_sUploadPath;
};

class GExportHttpsRequestTest : public TallyscopeTest
{
protected:
    // Blocks until the transfer is over, so a request on the caller's stack outlives its transfer.
    // Whatever must happen during the wait, such as a cancel, has to be scheduled beforehand.
    GExportHttpsRequest::Response Send(TestRequest* pRequest)
    {
        std::future<GExportHttpsRequest::Response> reply = pRequest->GetAsync();
        return GExportHttpsRequest::WaitForResponse(&reply);
    }

    ExportFakeServer m_Server;
};

TEST_F(GExportHttpsRequestTest, CompletedTransfersCarryBodyTypeAndStatus)
{
    struct SCase
    {
        int m_nStatus;
        const char* m_pType;
        const char* m_pBody;
    };
    const SCase cases[] = {
        {200, "application/json", "{\"id\":1}"},
        // An error status is a completed transfer: the status tells it.
        {500, "text/html", "<p>broken</p>"},
        {404, "application/json", "{\"error\":{\"code\":404}}"},
        // No content type: none reported.
        {204, "", ""},
    };
    ASSERT_NE(m_Server.Port(), 0);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_nStatus);
        m_Server.SetAnswer(
            [&](const ExportFakeServer::SRequest&)
            {
                ExportFakeServer::SReply reply;
                reply.m_nStatus = c.m_nStatus;
                reply.m_sContentType = c.m_pType;
                reply.m_sBody = c.m_pBody;
                return reply;
            });
        TestRequest request;
        request.m_sTarget = m_Server.URL("/api/call?x=1");
        const GExportHttpsRequest::Response response = Send(&request);
        EXPECT_TRUE(response.m_bSuccess);
        EXPECT_FALSE(response.m_bCancelled);
        EXPECT_EQ(response.m_nHTTPStatus, c.m_nStatus);
        // True for 200 and 204, false for 404 and 500, while m_bSuccess is true for all four.
        EXPECT_EQ(response.IsHTTPSuccess(), c.m_nStatus < 300);
        EXPECT_EQ(response.m_sData, c.m_pBody);
        EXPECT_EQ(response.m_sMIMEType, c.m_pType);
        EXPECT_TRUE(request.m_bHttpsSupported);
    }
    const std::vector<ExportFakeServer::SRequest> vSeen = m_Server.Requests();
    // One request for each case, in table order, so index 0 is the 200 case. The query is recorded
    // apart from the path and without its question mark.
    ASSERT_EQ(vSeen.size(), 4u);
    EXPECT_EQ(vSeen[0].m_sMethod, "GET");
    EXPECT_EQ(vSeen[0].m_sPath, "/api/call");
    EXPECT_EQ(vSeen[0].m_sQuery, "x=1");
    // Sent as X-Test and looked up in lower case, the form in which the server records header
    // names.
    EXPECT_EQ(vSeen[0].m_Headers.at("x-test"), "yes");
}

TEST_F(GExportHttpsRequestTest, FailuresSendNothingOrCarryOnlyTheTransportsText)
{
    struct SCase
    {
        const char* m_pWhat;
        std::string m_sURL;
        std::optional<std::string> m_sUpload;
        std::string m_sData;
        bool m_bHttpsSupported;
    };
    // A port that was free a moment ago and is closed now.
    uint16_t nClosedPort = 0;
    {
        ExportFakeServer other;
        nClosedPort = other.Port();
    }
    // The query holds the word that the loop searches for in m_sData, which shows that the address
    // does not get into the reported text.
    const std::string sClosedURL = "http://127.0.0.1:" + std::to_string(nClosedPort) + "/secret?password=pw";
    const SCase cases[] = {
        {"no URL", "", std::nullopt, "", true},
        {"missing upload file", m_Server.URL("/up"), TempFile("missing.vavu"), "No such file or directory",
         true},
        {"folder as upload file", m_Server.URL("/up"), TempFolder(), "Is a directory", true},
        {"closed port", sClosedURL, std::nullopt, curl_easy_strerror(CURLE_COULDNT_CONNECT), true},
        // Plain HTTP only to the loopback address, and no other protocol at all.
        {"plain HTTP off the machine", "http://198.51.100.7/?password=pw", std::nullopt,
         curl_easy_strerror(CURLE_UNSUPPORTED_PROTOCOL), false},
        {"another protocol", "ftp://127.0.0.1/file", std::nullopt,
         curl_easy_strerror(CURLE_UNSUPPORTED_PROTOCOL), false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_pWhat);
        TestRequest request;
        request.m_sTarget = c.m_sURL;
        request.m_sUploadPath = c.m_sUpload;
        const GExportHttpsRequest::Response response = Send(&request);
        EXPECT_FALSE(response.m_bSuccess);
        EXPECT_EQ(response.m_sData, c.m_sData);
        // Zero stands for no HTTP status, as no reply came in any of these cases.
        EXPECT_EQ(response.m_nHTTPStatus, 0);
        EXPECT_EQ(request.m_bHttpsSupported, c.m_bHttpsSupported);
        // The source is null again even when opening it failed, as with the missing file and the
        // folder.
        EXPECT_EQ(request.m_pDataSource, nullptr);
        EXPECT_EQ(response.m_sData.find("password"), std::string::npos);
    }
    // Both upload cases aim at this running server, so an empty record shows that they failed
    // before anything was sent.
    EXPECT_TRUE(m_Server.Requests().empty());
}

TEST_F(GExportHttpsRequestTest, AnUploadStreamsTheFilesBytesUnchanged)
{
    std::string sBytes;
    // The values run 0, 7, 14 and so on, wrapping from 252 to 3. As 7 and 256 share no factor,
    // every byte value occurs, zero and line ends included.
    for (int n = 0; n < 70000; ++n)
        sBytes += static_cast<char>((n * 7) % 256);
    const std::string sPath = TempFile("document.vavu");
    {
        // Binary mode keeps line ends as they are, and the end of the block closes the stream, so
        // the whole file is on the disk before the upload opens it.
        std::ofstream out(sPath, std::ios::binary);
        out << sBytes;
    }
    m_Server.SetAnswer(
        [](const ExportFakeServer::SRequest& request)
        {
            ExportFakeServer::SReply reply;
            reply.m_sBody = std::to_string(request.m_sBody.size());
            return reply;
        });
    TestRequest request;
    request.m_sTarget = m_Server.URL("/upload");
    request.m_sUploadPath = sPath;
    const GExportHttpsRequest::Response response = Send(&request);
    ASSERT_TRUE(response.m_bSuccess) << response.m_sData;
    EXPECT_EQ(response.m_sData, "70000");
    const std::vector<ExportFakeServer::SRequest> vSeen = m_Server.Requests();
    ASSERT_EQ(vSeen.size(), 1u);
    EXPECT_EQ(vSeen[0].m_sMethod, "POST");
    // Compared inside EXPECT_TRUE, so a mismatch does not print both 70000-byte strings.
    EXPECT_TRUE(vSeen[0].m_sBody == sBytes);
    EXPECT_EQ(request.m_pDataSource, nullptr);
}

TEST_F(GExportHttpsRequestTest, RedirectsStayOnHTTPS)
{
    m_Server.SetAnswer(
        [this](const ExportFakeServer::SRequest& request)
        {
            ExportFakeServer::SReply reply;
            // Any other path gets the default reply, so a redirect that was followed would show up
            // as a success and a second recorded request.
            if (request.m_sPath == "/start")
            {
                reply.m_nStatus = 302;
                reply.m_vHeaders = {"Location: " + m_Server.URL("/elsewhere")};
            }
            return reply;
        });
    TestRequest request;
    request.m_sTarget = m_Server.URL("/start");
    const GExportHttpsRequest::Response response = Send(&request);
    EXPECT_FALSE(response.m_bSuccess);
    // The target is the same loopback server over plain HTTP. That is allowed as a first address,
    // as /start shows, but refused as the target of a redirect.
    EXPECT_EQ(response.m_sData, curl_easy_strerror(CURLE_UNSUPPORTED_PROTOCOL));
    const std::vector<ExportFakeServer::SRequest> vSeen = m_Server.Requests();
    ASSERT_EQ(vSeen.size(), 1u);
    EXPECT_EQ(vSeen[0].m_sPath, "/start");
}

TEST_F(GExportHttpsRequestTest, AStalledServerEndsTheTransferAtTheLowSpeedLimit)
{
    m_Server.SetAnswer(
        [](const ExportFakeServer::SRequest&)
        {
            ExportFakeServer::SReply reply;
            reply.m_bStall = true;
            reply.m_sBody = "{";
            return reply;
        });
    TestRequest request;
    request.m_sTarget = m_Server.URL("/slow");
    // One second of too little data ends the transfer, which also bounds how long this test waits.
    request.m_nLowSpeedTimeSeconds = 1;
    const GExportHttpsRequest::Response response = Send(&request);
    // Released only after Send has returned, so the end of the transfer cannot come from the
    // server letting go.
    m_Server.Release();
    EXPECT_FALSE(response.m_bSuccess);
    EXPECT_FALSE(response.m_bCancelled);
    // No partial body: the transport's text alone.
    EXPECT_EQ(response.m_sData, curl_easy_strerror(CURLE_OPERATION_TIMEDOUT));
}

TEST_F(GExportHttpsRequestTest, CancelWhileWaitingEndsTheTransferAndTheMainLoopRunsMeanwhile)
{
    m_Server.SetAnswer(
        [](const ExportFakeServer::SRequest&)
        {
            ExportFakeServer::SReply reply;
            reply.m_bStall = true;
            return reply;
        });
    TestRequest request;
    request.m_sTarget = m_Server.URL("/slow");
    // A common-mode timer, as collection's are, keeps ticking while the export waits; it cancels once the
    // request arrived.
    int nTicks = 0;
    std::shared_ptr<GRunLoopTimer> pTimer =
        GRunLoop::Main().ScheduleTimer(0.005, ERunLoopMode::kCommon, true,
                                       [&](GRunLoopTimer&)
                                       {
                                           // The tick is counted before the request check, so
                                           // every tick counts. Cancel needs at least three ticks
                                           // and a recorded request, and may be called again on
                                           // later ticks until the timer is invalidated.
                                           if (++nTicks >= 3 && !m_Server.Requests().empty())
                                               request.Cancel();
                                       });
    const GExportHttpsRequest::Response response = Send(&request);
    // The callback holds nTicks and request by reference, so the timer has to stop before they go
    // out of scope.
    pTimer->Invalidate();
    m_Server.Release();
    EXPECT_TRUE(response.m_bCancelled);
    EXPECT_FALSE(response.m_bSuccess);
    // A cancel reaches curl as a callback that aborts, hence this text; m_bCancelled tells it from
    // other failures.
    EXPECT_EQ(response.m_sData, curl_easy_strerror(CURLE_ABORTED_BY_CALLBACK));
    EXPECT_GE(nTicks, 3);
    ASSERT_EQ(m_Server.Requests().size(), 1u);
}
} // namespace
