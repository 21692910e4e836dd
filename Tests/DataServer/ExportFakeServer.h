#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct mg_context;
struct mg_connection;

// A web service of our own on 127.0.0.1 (CivetWeb, a port the system chooses) for the export requests:
// it records every request and answers what the test's function returns; an answer may stall until the
// test or the server's end releases it.
class ExportFakeServer
{
public:
    struct SRequest
    {
        std::string m_sMethod;
        std::string m_sPath;
        std::string m_sQuery;
        std::map<std::string, std::string> m_Headers; // names in lower case
        std::string m_sBody;
    };
    struct SReply
    {
        int m_nStatus = 200;
        std::string m_sContentType = "text/plain";
        std::string m_sBody = "ok";
        std::vector<std::string> m_vHeaders; // "Name: value"
        // The status line, headers and one byte of the body, then nothing until released.
        bool m_bStall = false;
    };
    using Answer = std::function<SReply(const SRequest&)>;

    ExportFakeServer();
    ~ExportFakeServer();
    ExportFakeServer(const ExportFakeServer&) = delete;
    ExportFakeServer& operator=(const ExportFakeServer&) = delete;

    uint16_t Port() const { return m_nPort; }
    std::string URL(const std::string& sPath) const;
    void SetAnswer(Answer answer);
    // Called on the server's thread once a request is recorded, before it is answered.
    void SetOnRequest(std::function<void(const SRequest&)> onRequest);
    std::vector<SRequest> Requests() const;
    // Whether that many requests arrived within the time.
    bool WaitForRequests(std::size_t nCount, std::chrono::milliseconds timeout) const;
    // Ends every stalled answer.
    void Release();

private:
    static int Handle(mg_connection* pConnection, void* pData);
    int Serve(mg_connection* pConnection);

    mg_context* m_pContext = nullptr;
    uint16_t m_nPort = 0;
    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Changed;
    std::vector<SRequest> m_vRequests;
    Answer m_Answer;
    std::function<void(const SRequest&)> m_OnRequest;
    bool m_bReleased = false;
};
