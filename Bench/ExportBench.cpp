// A document of two columns of 1,000,000 numbers, saved as the uploads save it, and the saved file uploaded
// to a loopback server of our own: the notebook's upload stage (the signed URL, the file streamed through
// the request's worker, the reply parsed) and the cloud drive's (the multipart body with its fresh
// boundary, the reply parsed) beside a plain libcurl POST of the same bytes to the same server. Targets:
// the notebook's stage within 1.2x of the plain POST, the cloud drive's within 1.5x. The save is reported
// apart.
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "DataServer/GExportDirectToLabArchives.h"
#include "DataServer/GExportGDFileUploadRequest.h"
#include "DataServer/GExportLAAddAttachmentRequest.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GDocument.h"

#include "BenchFolder.h"

#include <benchmark/benchmark.h>
#include <civetweb.h>
#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace
{
// Rows in each of the two columns, so the saved document holds 2,000,000 cells.
constexpr std::size_t kCells = 1000000;
// The plain POST compares its reply with this text byte for byte, and the notebook stage expects
// the name Run.vavu parsed from it, so a change of file name has to reach both replies and every
// check.
constexpr char kReply[] = "<entries><entry><attach-file-name>Run.vavu</attach-file-name></entry></entries>";
constexpr char kCloudReply[] = R"({"title":"Run.vavu","id":"f1"})";

// Built on the first call and kept for the whole run. Filling the columns is slow, so a benchmark
// has to trigger it before its timed loop.
GApplicationBrain* Brain()
{
    static GApplicationBrain* pBrain = []
    {
        auto* p = new GApplicationBrain();
        GDataSet* pSet = p->GetRequiredAccessToDataWorld()->AddNewDataSet(L"Run 1");
        // A fixed seed gives the same Y values on every run of a build, so the times of separate
        // runs refer to the same data.
        std::mt19937 random(11);
        std::uniform_real_distribution<double> value(-1000.0, 1000.0);
        GColumn* pTime = pSet->AddNewColumn(L"Time");
        GColumn* pY = pSet->AddNewColumn(L"Y");
        for (std::size_t i = 0; i < kCells; ++i)
        {
            // Multiplied out from the row number rather than summed, so rounding does not build
            // up: row 0 is 0 and row 999,999 is 19,999.98.
            pTime->AddValueCell(0.02 * static_cast<double>(i));
            pY->AddValueCell(value(random));
        }
        return p;
    }();
    return pBrain;
}

// The folder is joined to the name with no separator, so it is really a prefix: it must end in a
// slash, or in the start of a file name, as "save-" does to give save-Run.vavu.
bool Save(const std::string& sFolder)
{
    const GFileRef target(GTextUtils::ConvertUTF8StringToUTF16WideString(sFolder) + L"Run.vavu");
    return Brain()->m_pDocument->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &target, L"Run.vavu",
                                                   false, false);
}

const std::string& SavedFolder()
{
    static const std::string sFolder = []
    {
        const std::string s = BenchFolder("ExportBench");
        // There is no benchmark state here to report to, and the upload stages have nothing to
        // send without the file, so a failed save ends the process.
        if (!Save(s))
            std::abort();
        return s;
    }();
    return sFolder;
}

// Takes every body whole and answers the notebook's filed reply.
int Sink(mg_connection* pConnection, void*)
{
    char buffer[65536];
    long long nTaken = 0;
    // The body is drained until mg_read returns 0 or an error, and only then is the reply sent, so
    // a client's time covers the sending of its whole body.
    for (int n = 0; (n = mg_read(pConnection, buffer, sizeof buffer)) > 0;)
        nTaken += n;
    benchmark::DoNotOptimize(nTaken);
    const mg_request_info* pInfo = mg_get_request_info(pConnection);
    // rfind with position 0 can match only at the start, which makes it a prefix test. The null
    // test comes first because a std::string cannot be built from a null pointer.
    const bool bCloud = pInfo->local_uri != nullptr && std::string(pInfo->local_uri).rfind("/upload/", 0) == 0;
    const char* pReply = bCloud ? kCloudReply : kReply;
    mg_printf(pConnection,
              "HTTP/1.1 200 OK\r\nContent-Type: %s\r\nContent-Length: %zu\r\nConnection: close\r\n\r\n%s",
              bCloud ? "application/json" : "application/xml", std::strlen(pReply), pReply);
    // A non-zero result tells civetweb that the request has been answered and needs no handling of
    // its own.
    return 200;
}

const std::string& ServerBase()
{
    static const std::string sBase = []
    {
        // Port 0 lets the system pick a free port, which is read back below once the server is
        // listening.
        const char* options[] = {"listening_ports", "127.0.0.1:0", "num_threads", "2", nullptr};
        mg_callbacks callbacks{};
        mg_context* pContext = mg_start(&callbacks, nullptr, options);
        if (pContext == nullptr)
            std::abort();
        mg_set_request_handler(pContext, "/", &Sink, nullptr);
        mg_server_port ports[1]{};
        if (mg_get_server_ports(pContext, 1, ports) < 1)
            std::abort();
        // The base ends in a slash. The plain POST appends its path directly, while the cloud
        // stage removes the slash first.
        return "http://127.0.0.1:" + std::to_string(ports[0].port) + "/";
    }();
    return sBase;
}

void BM_SaveDocument(benchmark::State& state)
{
    // Builds the document ahead of the loop, so that only saving is timed.
    Brain();
    const std::string sFolder = BenchFolder("ExportBench") + "save-";
    for (auto _ : state)
    {
        if (!Save(sFolder))
            state.SkipWithError("save failed");
    }
}

size_t ReadFile(char* pBuffer, size_t nSize, size_t nCount, void* pFile)
{
    return std::fread(pBuffer, nSize, nCount, static_cast<FILE*>(pFile));
}

// libcurl may deliver one reply in several pieces, hence the append. Returning any count other
// than the bytes received would abort the transfer.
size_t KeepReply(char* pData, size_t nSize, size_t nCount, void* pReply)
{
    static_cast<std::string*>(pReply)->append(pData, nSize * nCount);
    return nSize * nCount;
}

void BM_PlainCurlPost(benchmark::State& state)
{
    // The first use of the saved folder and of the server does the saving and starting, so both
    // are fetched before the loop. Opening the file, setting up the handle and connecting stay
    // inside it.
    const std::string sPath = SavedFolder() + "Run.vavu";
    const std::string sURL = ServerBase() + "api/entries/add_attachment";
    for (auto _ : state)
    {
        FILE* pFile = std::fopen(sPath.c_str(), "rb");
        std::fseek(pFile, 0, SEEK_END);
        const long nSize = std::ftell(pFile);
        // The size was found by seeking to the end, so the position must go back to 0 or the read
        // callback would find nothing to send.
        std::fseek(pFile, 0, SEEK_SET);
        std::string sReply;
        CURL* pHandle = curl_easy_init();
        curl_slist* pHeaders = curl_slist_append(nullptr, "Content-Type: application/octet-stream");
        // A header name without a value removes the header libcurl would add itself, so the
        // transfer does not pause for a "100 Continue" from the server.
        pHeaders = curl_slist_append(pHeaders, "Expect:");
        curl_easy_setopt(pHandle, CURLOPT_URL, sURL.c_str());
        curl_easy_setopt(pHandle, CURLOPT_POST, 1L);
        curl_easy_setopt(pHandle, CURLOPT_HTTPHEADER, pHeaders);
        curl_easy_setopt(pHandle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(nSize));
        curl_easy_setopt(pHandle, CURLOPT_READFUNCTION, &ReadFile);
        curl_easy_setopt(pHandle, CURLOPT_READDATA, pFile);
        curl_easy_setopt(pHandle, CURLOPT_WRITEFUNCTION, &KeepReply);
        curl_easy_setopt(pHandle, CURLOPT_WRITEDATA, &sReply);
        // libcurl also returns CURLE_OK for HTTP error replies, so the body is compared too.
        if (curl_easy_perform(pHandle) != CURLE_OK || sReply != kReply)
            state.SkipWithError("post failed");
        // libcurl keeps only a pointer to the header list, so the list must live until the
        // transfer is over.
        curl_slist_free_all(pHeaders);
        curl_easy_cleanup(pHandle);
        std::fclose(pFile);
    }
}

void BM_NotebookUploadStage(benchmark::State& state)
{
    GExport::SLabNotebookSettings settings;
    settings.m_sBaseURL = ServerBase();
    settings.m_sAccessKeyID = "benchkey";
    std::string sKey = "0123456789abcdef0123456789abcdef";
    settings.SetSigningKey(&sKey);
    const std::string sFolder = SavedFolder();
    for (auto _ : state)
    {
        GExport::GExportLAAddAttachmentRequest request(settings, "Run.vavu", sFolder, "UID-1");
        std::future<GExport::GExportHttpsRequest::Response> reply = request.GetAsync();
        const GExport::GExportHttpsRequest::Response response =
            GExport::GExportHttpsRequest::WaitForResponse(&reply);
        std::string sDescription;
        std::string sName;
        // The two tests run in opposite senses: m_bSuccess must be true, while a true result from
        // the parser counts as a failure.
        if (!response.m_bSuccess ||
            GExportDirectToLabArchives::ParseAddAttachmentResponse(response.m_sData, response.m_nHTTPStatus,
                                                                   &sDescription, &sName) ||
            sName != "Run.vavu")
            state.SkipWithError("upload failed");
    }
}

void BM_CloudUploadStage(benchmark::State& state)
{
    GExport::SCloudDriveSettings settings;
    std::string sBase = ServerBase();
    // Drops the final slash, as this base is to be followed by a path that starts with one. Sink
    // picks the cloud reply by the prefix "/upload/", which a doubled slash would miss.
    sBase.pop_back();
    settings.m_sAuthBaseURL = sBase;
    settings.m_sAPIBaseURL = sBase;
    settings.m_sClientID = "bench-client";
    settings.m_sClientSecret = "bench-secret";
    const std::string sFolder = SavedFolder();
    for (auto _ : state)
    {
        GExport::GExportGDFileUploadRequest request(settings, "Run.vavu", sFolder, "token", "", "Bearer");
        std::future<GExport::GExportHttpsRequest::Response> reply = request.GetAsync();
        const GExport::GExportHttpsRequest::Response response =
            GExport::GExportHttpsRequest::WaitForResponse(&reply);
        std::string sMessage;
        std::string sTitle;
        int nCode = 0;
        if (!response.m_bSuccess ||
            GExport::GExportGDFileUploadRequest::ParseFileUploadResponse(response.m_sData, response.m_nHTTPStatus,
                                                                         &sMessage, &sTitle, &nCode) ||
            sTitle != "Run.vavu")
            state.SkipWithError("upload failed");
    }
}

// The count is fixed at three saves, whereas the three upload benchmarks let the library choose
// their iterations and report aggregates over five repetitions.
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainCurlPost)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NotebookUploadStage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CloudUploadStage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
} // namespace
