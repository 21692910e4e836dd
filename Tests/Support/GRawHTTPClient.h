#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Sends the exact bytes of a request over a plain socket to 127.0.0.1 and reads the whole reply, for the
// requests a well-behaved client library would not send (raw paths, oversized headers). Every wait is
// bounded.
class GRawHTTPClient
{
public:
    struct SReply
    {
        // False when no connection was made or nothing came back in time.
        bool m_bReceived = false;
        std::string m_sRaw;
        int m_nStatus = 0;
        std::string m_sStatusLine;
        // In the order received, each as written.
        std::vector<std::pair<std::string, std::string>> m_vHeaders;
        std::string m_sBody;

        // How many header lines have that name (exact case).
        int CountHeader(const std::string& sName) const;
        std::string Header(const std::string& sName) const;
    };

    // Connects, sends, reads until the server closes or the time-out passes.
    static SReply Exchange(uint16_t nPort, const std::string& sRequest, int nTimeoutMs = 10000,
                           const char* pAddress = "127.0.0.1");
    // A socket connected to the address and port, for the caller to close; -1 when refused or, with a
    // time-out, not accepted in time (its sends then wait as long at most).
    static int Connect(const char* pAddress, uint16_t nPort, int nTimeoutMs = 0);
    // Whether a connection to the address and port is accepted.
    static bool CanConnect(const char* pAddress, uint16_t nPort);
    // A simple request with the given method and raw target.
    static std::string Request(const std::string& sMethod, const std::string& sTarget,
                               const std::string& sExtraHeaders = std::string());
};
