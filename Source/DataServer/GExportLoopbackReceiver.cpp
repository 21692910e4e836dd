/*
 * Listens on a loopback port for the browser's redirect at the end of a sign-in and passes its
 * code to the main thread. Start runs a small web server with a port the system picks, and
 * RedirectURI gives the address to send to the provider. Handle runs on the server's thread,
 * checks the state, answers the browser and posts the code to the main loop. The data both sides
 * need sits in a shared part that a posted block can keep alive after Stop.
 */
#include "DataServer/GExportLoopbackReceiver.h"

#include "Platform/RunLoop/GRunLoop.h"

#include <civetweb.h>

#include <mutex>
#include <string.h>

namespace GExport
{
struct GExportLoopbackReceiver::SShared
{
    std::mutex m_Mutex;
    std::string m_sState;
    std::string m_sPage;
    OnCode m_OnCode;
    // Set by the first request with the right state; later ones are refused.
    bool m_bTaken = false;
    // The server hands Handle a bare pointer, and this gives it an owning one. A strong pointer
    // here would keep the object alive for good.
    std::weak_ptr<SShared> m_pSelf;
    // Main thread only.
    bool m_bStopped = false;
};

namespace
{
// The same answer for every state of the same length, whatever the bytes.
bool SameSecret(const std::string& sA, const std::string& sB)
{
    if (sA.size() != sB.size() || sA.empty())
        return false;
    unsigned char nDiffer = 0;
    // Differing bits pile up without an early exit: 0x41 against 0x43 leaves 0x02, and later equal
    // bytes cannot clear it. Empty texts never match.
    for (std::size_t n = 0; n < sA.size(); ++n)
        nDiffer |= static_cast<unsigned char>(sA[n] ^ sB[n]);
    return nDiffer == 0;
}

bool QueryValue(const mg_request_info* pInfo, const char* pName, std::string* pValue)
{
    pValue->clear();
    if (pInfo->query_string == nullptr)
        return false;
    const std::size_t nLength = strlen(pInfo->query_string);
    // Decoding never lengthens a value, so the query's length plus a terminator is enough room. A
    // name that is present without a value returns true with an empty text.
    std::string sBuffer(nLength + 1, '\0');
    const int nGot = mg_get_var(pInfo->query_string, nLength, pName, sBuffer.data(), sBuffer.size());
    if (nGot < 0)
        return false;
    pValue->assign(sBuffer.data(), static_cast<std::size_t>(nGot));
    explicit_bzero(sBuffer.data(), sBuffer.size());
    return true;
}

void Reply(mg_connection* pConnection, int nStatus, const char* pReason, const std::string& sBody)
{
    mg_printf(pConnection,
              "HTTP/1.1 %d %s\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: %zu\r\n"
              "Cache-Control: no-store\r\nConnection: close\r\n\r\n",
              nStatus, pReason, sBody.size());
    mg_write(pConnection, sBody.data(), sBody.size());
}
} // namespace

GExportLoopbackReceiver::GExportLoopbackReceiver() = default;

GExportLoopbackReceiver::~GExportLoopbackReceiver()
{
    Stop();
}

bool GExportLoopbackReceiver::Start(const std::string& sState, const std::string& sPage, OnCode onCode)
{
    // Lets a running receiver be started again with a new state.
    Stop();
    m_pShared = std::make_shared<SShared>();
    m_pShared->m_sState = sState;
    m_pShared->m_sPage = sPage;
    m_pShared->m_OnCode = std::move(onCode);
    m_pShared->m_pSelf = m_pShared;
    // Port 0 asks the system for a free port, which is read back below; binding to the loopback
    // address keeps other machines out.
    const char* options[] = {"listening_ports", "127.0.0.1:0", "num_threads", "1", nullptr};
    mg_callbacks callbacks{};
    m_pContext = mg_start(&callbacks, nullptr, options);
    if (m_pContext == nullptr)
        return false;
    mg_set_request_handler(m_pContext, "/", &GExportLoopbackReceiver::Handle, m_pShared.get());
    mg_server_port ports[2]{};
    if (mg_get_server_ports(m_pContext, 2, ports) < 1 || ports[0].port <= 0)
    {
        Stop();
        return false;
    }
    m_nPort = static_cast<uint16_t>(ports[0].port);
    return true;
}

std::string GExportLoopbackReceiver::RedirectURI() const
{
    // Empty until Start has succeeded and again after Stop. The path is "/" because Handle accepts
    // no other.
    if (m_nPort == 0)
        return std::string();
    return "http://127.0.0.1:" + std::to_string(m_nPort) + "/";
}

void GExportLoopbackReceiver::Stop()
{
    // mg_stop waits for the handler, so nothing touches the shared part from the server's side after it.
    if (m_pContext != nullptr)
        mg_stop(m_pContext);
    m_pContext = nullptr;
    m_nPort = 0;
    if (m_pShared != nullptr)
    {
        // A block still waiting in the main loop may own the shared part too, and this flag tells
        // it to drop its code. Blocks run on the main thread as well, so no lock is needed.
        m_pShared->m_bStopped = true;
        m_pShared.reset();
    }
}

int GExportLoopbackReceiver::Handle(mg_connection* pConnection, void* pData)
{
    auto* pShared = static_cast<SShared*>(pData);
    const mg_request_info* pInfo = mg_get_request_info(pConnection);
    std::string sState;
    std::string sCode;
    const bool bGet = pInfo->request_method != nullptr && strcmp(pInfo->request_method, "GET") == 0;
    const bool bRoot = pInfo->local_uri != nullptr && strcmp(pInfo->local_uri, "/") == 0;
    // A redirect without a code, such as one reporting that the user declined, ends here too, and
    // the callback is not called.
    if (!bGet || !bRoot || !QueryValue(pInfo, "state", &sState) || !QueryValue(pInfo, "code", &sCode) ||
        sCode.empty())
    {
        Reply(pConnection, 400, "Bad Request", std::string());
        return 400;
    }
    std::unique_lock<std::mutex> lock(pShared->m_Mutex);
    // A wrong state does not use up the one chance: the real redirect can still follow.
    if (pShared->m_bTaken || !SameSecret(sState, pShared->m_sState))
    {
        lock.unlock();
        Reply(pConnection, 400, "Bad Request", std::string());
        return 400;
    }
    pShared->m_bTaken = true;
    const std::string sPage = pShared->m_sPage;
    std::shared_ptr<SShared> pHold = pShared->m_pSelf.lock();
    // Unlocked before replying, so a slow browser does not hold the mutex.
    lock.unlock();
    Reply(pConnection, 200, "OK", sPage);
    // A receiver stopped before the block runs drops the code.
    GRunLoop::Main().PerformBlock(ERunLoopMode::kCommon,
                                  [pHold, sCode]() mutable
                                  {
                                      // pHold keeps the callback alive while it runs, even if it
                                      // stops the receiver. The lambda is mutable so that it can
                                      // wipe its own copy of the code.
                                      if (pHold != nullptr && !pHold->m_bStopped && pHold->m_OnCode)
                                          pHold->m_OnCode(sCode);
                                      explicit_bzero(sCode.data(), sCode.size());
                                  });
    // A non-zero return tells the server that the request has been handled.
    return 200;
}
} // namespace GExport
