#pragma once

#include <curl/curl.h>

#include <atomic>
#include <cstdio>
#include <future>
#include <string>

namespace GExport
{
// One web request of an export: a transfer through the libcurl easy interface on a worker thread of its
// own, delivered as a Response through a future. Subclasses give the URL, the remote method's parameters
// and the transfer options. Only HTTPS leaves the machine (plain HTTP is let through to the loopback
// address alone), redirects stay on HTTPS, certificates and host names are checked, and a transfer
// that connects too slowly or stalls ends with an error. URLs and forms are never traced nor put into an
// error text: they may carry credentials.
class GExportHttpsRequest
{
public:
    struct Response
    {
        // Success only for a completed transfer; a failure sets the transport's text for its code.
        void SetResultCode(int nCode);
        void SetError(const std::string& sText);
        void SetMIMEType(const std::string& sType);
        bool IsHTTPSuccess() const { return m_nHTTPStatus >= 200 && m_nHTTPStatus < 300; }

        // The reply body; after a failure the error text instead.
        std::string m_sData;
        std::string m_sMIMEType;
        bool m_bSuccess = false;
        // The reply's HTTP status; 0 without a reply.
        long m_nHTTPStatus = 0;
        // Ended by Cancel.
        bool m_bCancelled = false;
    };

    GExportHttpsRequest();
    GExportHttpsRequest(const GExportHttpsRequest&) = delete;
    GExportHttpsRequest& operator=(const GExportHttpsRequest&) = delete;
    virtual ~GExportHttpsRequest();

    // Sets m_sURL; left empty, nothing is sent.
    virtual void PrepareThirdParyURLToCall(CURL* pHandle);
    virtual void ConstructMethodParams(CURL* pHandle, std::string* pParams) = 0;
    // The URL, method, headers and body on the handle, the reply going to the response; headers are
    // appended to the list, which the worker frees after the transfer. A transfer that cannot be prepared
    // sets m_sSetupError instead.
    virtual void SetExportCurlOptionsHelper(CURL* pHandle, Response* pResponse, curl_slist** ppHeaders) = 0;

    // Starts the transfer on the transfer thread, which every request shares; the request waits for its
    // transfer's end when it goes. Once only. Subclasses
    // wait for the response before they are destroyed.
    std::future<Response> GetAsync();
    // Waits for the response on the main thread, running the main loop in its modal mode meanwhile, so
    // that timers of the common modes (collection among them) and modal blocks go on; elsewhere a plain
    // wait.
    static Response WaitForResponse(std::future<Response>* pFuture);
    // Ends a running transfer at its next progress report; from any thread.
    void Cancel() { m_bCancelRequested = true; }

    void CleanupDataSource();
    static size_t curl_WriteCallback(char* pData, size_t nSize, size_t nCount, void* pUserData);
    static size_t curl_ReadCallback(char* pBuffer, size_t nSize, size_t nCount, void* pUserData);

    std::string m_sURL;
    bool m_bHttpsSupported = true;
    FILE* m_pDataSource = nullptr;
    std::string m_sSetupError;
    // Time limits: connecting, and below 1 byte a second for this long.
    long m_nConnectTimeoutSeconds = 30;
    long m_nLowSpeedTimeSeconds = 60;
    // A certificate bundle in place of the system's; empty for the system's.
    std::string m_sCAFile;

protected:
    // Opens the upload's file as the data source and gives its size; a file that cannot be opened or
    // examined sets m_sSetupError with the system's reason.
    bool OpenDataSource(const std::string& sPath, curl_off_t* pSize);
    // Overwrites a text that held a credential before it is freed.
    static void Wipe(std::string* pText);

private:
    Response Run();
    void SetTransportLimits(CURL* pHandle);
    static int ProgressCallback(void* pUserData, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

    std::atomic<bool> m_bCancelRequested{false};
    // Ready once the transfer thread is done with this request.
    std::future<void> m_Finished;
};
} // namespace GExport
