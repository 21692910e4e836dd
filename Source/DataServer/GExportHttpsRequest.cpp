/*
 * Runs every request as one blocking libcurl transfer on a single background thread and hands the
 * result back through a future. GetAsync queues a job that calls Run; Run asks the subclass for
 * the URL, then for the options, sets the transport limits last, performs the transfer and fills
 * the Response. WaitForResponse keeps the main loop turning until the future is ready, and a
 * cancel request travels through a flag that the progress callback reads. The job holds a bare
 * pointer to the request, so the destructor waits for the job's end.
 */
#include "DataServer/GExportHttpsRequest.h"

#include "Platform/RunLoop/GRunLoop.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <string.h>
#include <sys/stat.h>

namespace GExport
{
namespace
{
// Plain HTTP never leaves the machine.
bool IsLoopbackHTTP(const std::string& sURL)
{
    CURLU* pURL = curl_url();
    if (pURL == nullptr)
        return false;
    bool bLoopback = false;
    if (curl_url_set(pURL, CURLUPART_URL, sURL.c_str(), 0) == CURLUE_OK)
    {
        char* pScheme = nullptr;
        char* pHost = nullptr;
        if (curl_url_get(pURL, CURLUPART_SCHEME, &pScheme, 0) == CURLUE_OK &&
            curl_url_get(pURL, CURLUPART_HOST, &pHost, 0) == CURLUE_OK)
        {
            bLoopback = std::strcmp(pScheme, "http") == 0 &&
                        (std::strcmp(pHost, "127.0.0.1") == 0 || std::strcmp(pHost, "[::1]") == 0);
        }
        curl_free(pScheme);
        curl_free(pHost);
    }
    curl_url_cleanup(pURL);
    return bLoopback;
}
// The one thread every transfer runs on, in turn. A fresh thread for each request cost as much again as
// the transfer itself (its memory starts cold), and exports send one request at a time. It lives as long
// as the process, waiting for work.
class CTransferThread
{
public:
    static CTransferThread& Get()
    {
        // Never deleted, because the detached thread goes on using the mutex and the queue until
        // the process ends.
        static CTransferThread* s_pThread = new CTransferThread();
        return *s_pThread;
    }

    void Post(std::function<void()> job)
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Jobs.push_back(std::move(job));
        }
        m_Ready.notify_one();
    }

private:
    CTransferThread()
    {
        std::thread(
            [this]
            {
                for (;;)
                {
                    // Declared inside the loop so that whatever the job captured is released
                    // before the next wait. It runs outside the lock, or Post would block for as
                    // long as a transfer lasts. An exception leaving a job would end the process,
                    // so a job has to catch its own.
                    std::function<void()> job;
                    {
                        std::unique_lock<std::mutex> lock(m_Mutex);
                        m_Ready.wait(lock, [this] { return !m_Jobs.empty(); });
                        job = std::move(m_Jobs.front());
                        m_Jobs.pop_front();
                    }
                    job();
                }
            })
            .detach();
    }

    std::mutex m_Mutex;
    std::condition_variable m_Ready;
    std::deque<std::function<void()>> m_Jobs;
};
} // namespace

// The code is the transport's, not the server's: a reply of status 404 still arrives with
// CURLE_OK, which is 0, unless the handle was told to fail on such replies. On failure the error
// text replaces any part of the body already received.
void GExportHttpsRequest::Response::SetResultCode(int nCode)
{
    m_bSuccess = nCode == 0;
    if (nCode != 0)
        m_sData = curl_easy_strerror(static_cast<CURLcode>(nCode));
}

void GExportHttpsRequest::Response::SetError(const std::string& sText)
{
    m_bSuccess = false;
    m_sData = sText;
}

void GExportHttpsRequest::Response::SetMIMEType(const std::string& sType)
{
    m_sMIMEType = sType;
}

GExportHttpsRequest::GExportHttpsRequest() = default;

GExportHttpsRequest::~GExportHttpsRequest()
{
    // The future is valid only once GetAsync has been called. The subclass part is gone by now,
    // and Run calls its virtual methods, hence the rule that subclasses see their response first.
    if (m_Finished.valid())
        m_Finished.wait();
    Wipe(&m_sURL);
}

void GExportHttpsRequest::PrepareThirdParyURLToCall(CURL* /*pHandle*/)
{
    m_sURL.clear();
}

std::future<GExportHttpsRequest::Response> GExportHttpsRequest::GetAsync()
{
    // libcurl's global set-up is made once, before any worker needs it.
    static std::once_flag s_GlobalInit;
    std::call_once(s_GlobalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // The promises sit in shared pointers because std::function needs a copyable callable and a
    // promise can only be moved. m_Finished is set before the job is posted, so the destructor can
    // wait however soon the job runs.
    auto pPromise = std::make_shared<std::promise<Response>>();
    auto pFinished = std::make_shared<std::promise<void>>();
    std::future<Response> future = pPromise->get_future();
    m_Finished = pFinished->get_future();
    CTransferThread::Get().Post(
        [this, pPromise, pFinished]
        {
            try
            {
                // The response is set before the main loop is woken, so WaitForResponse finds it
                // ready after that pass. An exception from Run is stored instead and thrown again
                // by get().
                pPromise->set_value(Run());
            }
            catch (...)
            {
                pPromise->set_exception(std::current_exception());
            }
            // Wakes a main thread that waits, at once; nothing of the request is touched any more.
            GRunLoop::Main().PerformBlock(ERunLoopMode::kCommon, [] {});
            pFinished->set_value();
        });
    return future;
}

GExportHttpsRequest::Response GExportHttpsRequest::WaitForResponse(std::future<Response>* pFuture)
{
    if (GRunLoop::IsMainThread())
    {
        // The main loop in its modal mode; the worker's wake-up ends the pass it waits in.
        while (pFuture->wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            GRunLoop::Main().RunOnce(50, ERunLoopMode::kModal);
    }
    // get() leaves the future without a state, so a response can be fetched once.
    return pFuture->get();
}

GExportHttpsRequest::Response GExportHttpsRequest::Run()
{
    Response response;
    CURL* pHandle = curl_easy_init();
    if (pHandle == nullptr)
    {
        response.m_sData = "Failed to create CURL object";
        return response;
    }
    PrepareThirdParyURLToCall(pHandle);
    // Without a URL the untouched Response goes back: no success, no text, status 0.
    if (!m_sURL.empty())
    {
        curl_slist* pHeaders = nullptr;
        SetExportCurlOptionsHelper(pHandle, &response, &pHeaders);
        if (!m_sSetupError.empty())
            response.SetError(m_sSetupError);
        else
        {
            SetTransportLimits(pHandle);
            const CURLcode nResult = curl_easy_perform(pHandle);
            if (nResult == CURLE_UNSUPPORTED_PROTOCOL)
                m_bHttpsSupported = false;
            // A failed transfer keeps status 0 even if part of a reply had arrived. The type's
            // text belongs to the handle, so it is copied before the handle is cleaned up.
            if (nResult == CURLE_OK)
            {
                char* pType = nullptr;
                if (curl_easy_getinfo(pHandle, CURLINFO_CONTENT_TYPE, &pType) == CURLE_OK && pType != nullptr)
                    response.SetMIMEType(pType);
                curl_easy_getinfo(pHandle, CURLINFO_RESPONSE_CODE, &response.m_nHTTPStatus);
            }
            response.m_bCancelled = nResult == CURLE_ABORTED_BY_CALLBACK;
            response.SetResultCode(nResult);
        }
        // libcurl keeps a pointer to the list, not a copy, so it is freed only after the transfer.
        // The data source is closed late for the same reason: the read callback draws on it.
        curl_slist_free_all(pHeaders);
    }
    CleanupDataSource();
    curl_easy_cleanup(pHandle);
    return response;
}

void GExportHttpsRequest::SetTransportLimits(CURL* pHandle)
{
    // Set after the subclass's options, so that none of them can loosen these.
    curl_easy_setopt(pHandle, CURLOPT_PROTOCOLS_STR, IsLoopbackHTTP(m_sURL) ? "http,https" : "https");
    // A plain HTTP loopback address, too, can redirect to nothing but HTTPS.
    curl_easy_setopt(pHandle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(pHandle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(pHandle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_sCAFile.empty())
        curl_easy_setopt(pHandle, CURLOPT_CAINFO, m_sCAFile.c_str());
    // Transfers run off the main thread, where libcurl's signal-based timeouts must not be used.
    curl_easy_setopt(pHandle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(pHandle, CURLOPT_CONNECTTIMEOUT, m_nConnectTimeoutSeconds);
    curl_easy_setopt(pHandle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(pHandle, CURLOPT_LOW_SPEED_TIME, m_nLowSpeedTimeSeconds);
    // No limit on the total time: a long upload may go on while it moves. With the defaults, it
    // ends after 60 seconds below 1 byte a second.
    curl_easy_setopt(pHandle, CURLOPT_TIMEOUT, 0L);
    // libcurl leaves progress reports off by default, and without them a cancel request would go
    // unnoticed.
    curl_easy_setopt(pHandle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(pHandle, CURLOPT_XFERINFOFUNCTION, &GExportHttpsRequest::ProgressCallback);
    curl_easy_setopt(pHandle, CURLOPT_XFERINFODATA, this);
}

// A non-zero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which Run turns into
// m_bCancelled.
int GExportHttpsRequest::ProgressCallback(void* pUserData, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<GExportHttpsRequest*>(pUserData)->m_bCancelRequested ? 1 : 0;
}

void GExportHttpsRequest::CleanupDataSource()
{
    if (m_pDataSource != nullptr)
    {
        std::fclose(m_pDataSource);
        m_pDataSource = nullptr;
    }
}

// Called once for each piece of the body, so it appends. Returning any other count than the bytes
// received would make libcurl end the transfer with a write error.
size_t GExportHttpsRequest::curl_WriteCallback(char* pData, size_t nSize, size_t nCount, void* pUserData)
{
    static_cast<Response*>(pUserData)->m_sData.append(pData, nSize * nCount);
    return nSize * nCount;
}

size_t GExportHttpsRequest::curl_ReadCallback(char* pBuffer, size_t nSize, size_t nCount, void* pUserData)
{
    return std::fread(pBuffer, nSize, nCount, static_cast<FILE*>(pUserData));
}

bool GExportHttpsRequest::OpenDataSource(const std::string& sPath, curl_off_t* pSize)
{
    CleanupDataSource();
    FILE* pFile = std::fopen(sPath.c_str(), "rb");
    int nError = pFile == nullptr ? errno : 0;
    struct stat status
    {
    };
    // The type and size are taken from the open stream, not from the path, so they belong to the
    // very file that will be read. Opening a directory for reading can succeed, hence the check
    // for a regular file.
    if (pFile != nullptr && fstat(fileno(pFile), &status) != 0)
        nError = errno;
    else if (pFile != nullptr && !S_ISREG(status.st_mode))
        nError = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    if (nError != 0)
    {
        // Nothing is read from what could not be opened as a file.
        m_sSetupError = std::strerror(nError);
        if (pFile != nullptr)
            std::fclose(pFile);
        return false;
    }
    // From here the request owns the stream, and CleanupDataSource closes it. On failure the
    // pointer stays null and *pSize is left as it was.
    m_pDataSource = pFile;
    if (pSize != nullptr)
        *pSize = static_cast<curl_off_t>(status.st_size);
    return true;
}

// clear() alone would leave the characters in memory, and an ordinary memset may be optimised
// away.
void GExportHttpsRequest::Wipe(std::string* pText)
{
    if (pText != nullptr && !pText->empty())
        explicit_bzero(pText->data(), pText->size());
    if (pText != nullptr)
        pText->clear();
}
} // namespace GExport
