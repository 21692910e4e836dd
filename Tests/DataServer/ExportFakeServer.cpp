/*
 * Runs a small CivetWeb server that records each request it reads and replies with what a
 * test-supplied function returns. CivetWeb's worker threads enter through the static handler,
 * which forwards to the instance passed as user data. The recorded requests, both callbacks and
 * the release flag are shared with the test's thread under one mutex, and one condition variable
 * signals both new requests and the release of stalled replies.
 */
#include "DataServer/ExportFakeServer.h"

#include <civetweb.h>

#include <algorithm>
#include <cctype>

ExportFakeServer::ExportFakeServer()
{
    const char* options[] = {"listening_ports", "127.0.0.1:0", "num_threads", "4", nullptr};
    mg_callbacks callbacks{};
    m_pContext = mg_start(&callbacks, this, options);
    // On a failed start the port stays 0 and the destructor skips the stop.
    if (m_pContext == nullptr)
        return;
    mg_set_request_handler(m_pContext, "/", &ExportFakeServer::Handle, this);
    mg_server_port ports[2]{};
    if (mg_get_server_ports(m_pContext, 2, ports) > 0)
        m_nPort = static_cast<uint16_t>(ports[0].port);
}

ExportFakeServer::~ExportFakeServer()
{
    // Must precede mg_stop, which waits for the worker threads: a stalled reply would otherwise
    // hold it for up to 30 seconds.
    Release();
    if (m_pContext != nullptr)
        mg_stop(m_pContext);
}

std::string ExportFakeServer::URL(const std::string& sPath) const
{
    return "http://127.0.0.1:" + std::to_string(m_nPort) + sPath;
}

void ExportFakeServer::SetAnswer(Answer answer)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Answer = std::move(answer);
}

void ExportFakeServer::SetOnRequest(std::function<void(const SRequest&)> onRequest)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_OnRequest = std::move(onRequest);
}

std::vector<ExportFakeServer::SRequest> ExportFakeServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vRequests;
}

bool ExportFakeServer::WaitForRequests(std::size_t nCount, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    // Counts requests since construction, not since this call, so waiting for a second request
    // needs 2.
    return m_Changed.wait_for(lock, timeout, [&] { return m_vRequests.size() >= nCount; });
}

void ExportFakeServer::Release()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Stays set: a stalling reply made after this no longer waits.
    m_bReleased = true;
    m_Changed.notify_all();
}

int ExportFakeServer::Handle(mg_connection* pConnection, void* pData)
{
    return static_cast<ExportFakeServer*>(pData)->Serve(pConnection);
}

int ExportFakeServer::Serve(mg_connection* pConnection)
{
    const mg_request_info* pInfo = mg_get_request_info(pConnection);
    SRequest request;
    request.m_sMethod = pInfo->request_method != nullptr ? pInfo->request_method : "";
    request.m_sPath = pInfo->local_uri != nullptr ? pInfo->local_uri : "";
    request.m_sQuery = pInfo->query_string != nullptr ? pInfo->query_string : "";
    for (int n = 0; n < pInfo->num_headers; ++n)
    {
        std::string sName = pInfo->http_headers[n].name;
        std::transform(sName.begin(), sName.end(), sName.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // A repeated header keeps its last value.
        request.m_Headers[sName] = pInfo->http_headers[n].value;
    }
    char buffer[8192];
    for (int nRead = 0; (nRead = mg_read(pConnection, buffer, sizeof buffer)) > 0;)
        request.m_sBody.append(buffer, static_cast<std::size_t>(nRead));

    Answer answer;
    std::function<void(const SRequest&)> onRequest;
    {
        // Callbacks are copied here and run unlocked, so they may call back into this object
        // without deadlock. An answer set from within the request callback applies from the next
        // request on.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_vRequests.push_back(request);
        answer = m_Answer;
        onRequest = m_OnRequest;
        m_Changed.notify_all();
    }
    if (onRequest)
        onRequest(request);
    const SReply reply = answer ? answer(request) : SReply();
    std::string sHead = "HTTP/1.1 " + std::to_string(reply.m_nStatus) + " Reply\r\n";
    if (!reply.m_sContentType.empty())
        sHead += "Content-Type: " + reply.m_sContentType + "\r\n";
    for (const std::string& sHeader : reply.m_vHeaders)
        sHead += sHeader + "\r\n";
    // A stalled reply declares 100 bytes more than it sends: "ok" announces 102 but delivers 2, so
    // the client keeps waiting for the rest.
    const std::size_t nLength = reply.m_bStall ? reply.m_sBody.size() + 100 : reply.m_sBody.size();
    sHead += "Content-Length: " + std::to_string(nLength) + "\r\nConnection: close\r\n\r\n";
    mg_write(pConnection, sHead.data(), sHead.size());
    if (reply.m_bStall)
    {
        mg_write(pConnection, reply.m_sBody.data(), reply.m_sBody.size());
        std::unique_lock<std::mutex> lock(m_Mutex);
        // Bounded, so that a test that forgets to release still ends.
        m_Changed.wait_for(lock, std::chrono::seconds(30), [this] { return m_bReleased; });
        return reply.m_nStatus;
    }
    mg_write(pConnection, reply.m_sBody.data(), reply.m_sBody.size());
    // Nonzero tells CivetWeb that the request was handled.
    return reply.m_nStatus;
}
