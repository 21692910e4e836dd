#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct mg_context;
struct mg_connection;

namespace GExport
{
// The loopback end of the cloud drive's sign-in: a one-shot listener on 127.0.0.1 at a port the system
// chooses. The provider sends the user's browser back to it with the authorisation code; the first GET that
// carries the sign-in's own state and a code is answered with a short page, and the code is handed to the
// main thread. Anything else is refused and changes nothing.
class GExportLoopbackReceiver
{
public:
    // Called on the main thread, at most once.
    using OnCode = std::function<void(const std::string& sCode)>;

    GExportLoopbackReceiver();
    ~GExportLoopbackReceiver();
    GExportLoopbackReceiver(const GExportLoopbackReceiver&) = delete;
    GExportLoopbackReceiver& operator=(const GExportLoopbackReceiver&) = delete;

    // Listens for the sign-in of the state; false when no port could be opened.
    bool Start(const std::string& sState, const std::string& sPage, OnCode onCode);
    // "http://127.0.0.1:<port>/"; empty before Start.
    std::string RedirectURI() const;
    // No code is handed over after this, even one already on its way. Main thread.
    void Stop();

private:
    struct SShared;
    static int Handle(mg_connection* pConnection, void* pData);

    mg_context* m_pContext = nullptr;
    uint16_t m_nPort = 0;
    std::shared_ptr<SShared> m_pShared;
};
} // namespace GExport
