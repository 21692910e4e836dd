/*
 * Sends a request's bytes unaltered over a fresh IPv4 socket and gathers what comes back until the
 * server closes or time runs out. Exchange closes the socket, then hands the raw text to Parse,
 * which fills in the status, headers and body of the same reply. A failed connection gives a reply
 * left at its defaults.
 */
#include "Support/GRawHTTPClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace
{
// A cut-off reply is parsed as far as it goes: without a blank line everything is head and the
// body is empty. The body is kept as received, so chunked framing stays in it.
void Parse(GRawHTTPClient::SReply& reply)
{
    const std::string& s = reply.m_sRaw;
    const std::size_t nEnd = s.find("\r\n\r\n");
    const std::string sHead = s.substr(0, nEnd);
    reply.m_sBody = nEnd == std::string::npos ? std::string() : s.substr(nEnd + 4);
    std::size_t nLineStart = 0;
    bool bFirst = true;
    while (nLineStart <= sHead.size())
    {
        std::size_t nLineEnd = sHead.find("\r\n", nLineStart);
        if (nLineEnd == std::string::npos)
            nLineEnd = sHead.size();
        const std::string sLine = sHead.substr(nLineStart, nLineEnd - nLineStart);
        if (bFirst)
        {
            reply.m_sStatusLine = sLine;
            // In "HTTP/1.1 200 OK" the code starts at offset 9, giving 200. Other first lines
            // leave m_nStatus as it was.
            if (sLine.size() > 12 && sLine.compare(0, 5, "HTTP/") == 0)
                reply.m_nStatus = std::atoi(sLine.c_str() + 9);
            bFirst = false;
        }
        else if (!sLine.empty())
        {
            const std::size_t nColon = sLine.find(':');
            // The value keeps the space after the colon: "Content-Length: 5" is stored as
            // "Content-Length" and " 5".
            if (nColon != std::string::npos)
                reply.m_vHeaders.emplace_back(sLine.substr(0, nColon), sLine.substr(nColon + 1));
        }
        nLineStart = nLineEnd + 2;
    }
}
} // namespace

// Returns a connected socket that the caller must close, or -1. A time-out of 2500 ms is set as 2
// s and 500000 µs.
int GRawHTTPClient::Connect(const char* pAddress, uint16_t nPort, int nTimeoutMs)
{
    const int nSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (nSocket < 0)
        return -1;
    if (nTimeoutMs > 0)
    {
        // A server whose queue of connections is full leaves the connect waiting: bounded as the sends.
        const timeval timeout{nTimeoutMs / 1000, (nTimeoutMs % 1000) * 1000};
        setsockopt(nSocket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(nPort);
    inet_pton(AF_INET, pAddress, &address.sin_addr);
    if (connect(nSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    {
        close(nSocket);
        return -1;
    }
    return nSocket;
}

// Names are compared exactly, case included. A repeated header counts each time, whereas Header
// returns just the first value, or an empty string for none.
int GRawHTTPClient::SReply::CountHeader(const std::string& sName) const
{
    int n = 0;
    for (const auto& header : m_vHeaders)
        n += header.first == sName ? 1 : 0;
    return n;
}

std::string GRawHTTPClient::SReply::Header(const std::string& sName) const
{
    for (const auto& header : m_vHeaders)
        if (header.first == sName)
            return header.second;
    return std::string();
}

GRawHTTPClient::SReply GRawHTTPClient::Exchange(uint16_t nPort, const std::string& sRequest, int nTimeoutMs,
                                                const char* pAddress)
{
    SReply reply;
    const int nSocket = Connect(pAddress, nPort, nTimeoutMs);
    if (nSocket < 0)
        return reply;
    // Taken after the connect, the deadline counts sending time too but is checked only while
    // receiving.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
    std::size_t nSent = 0;
    while (nSent < sRequest.size())
    {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that could end the test process.
        const ssize_t n = send(nSocket, sRequest.data() + nSent, sRequest.size() - nSent, MSG_NOSIGNAL);
        if (n <= 0)
            break; // the server may close on an oversized request before reading it all
        nSent += static_cast<std::size_t>(n);
    }
    char buffer[65536];
    while (true)
    {
        const auto nLeft =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        if (nLeft <= 0)
            break;
        pollfd descriptor{nSocket, POLLIN, 0};
        const int nReady = poll(&descriptor, 1, static_cast<int>(nLeft));
        if (nReady < 0 && errno == EINTR)
            continue;
        if (nReady <= 0)
            break;
        const ssize_t n = recv(nSocket, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        reply.m_sRaw.append(buffer, static_cast<std::size_t>(n));
    }
    close(nSocket);
    reply.m_bReceived = !reply.m_sRaw.empty();
    if (reply.m_bReceived)
        Parse(reply);
    return reply;
}

bool GRawHTTPClient::CanConnect(const char* pAddress, uint16_t nPort)
{
    const int nSocket = Connect(pAddress, nPort);
    if (nSocket < 0)
        return false;
    close(nSocket);
    return true;
}

// "Connection: close" asks the server to end the stream, which is how Exchange can return before
// its deadline. Each extra header must bring its own CRLF; the blank line that ends the head is
// added here.
std::string GRawHTTPClient::Request(const std::string& sMethod, const std::string& sTarget,
                                    const std::string& sExtraHeaders)
{
    return sMethod + " " + sTarget + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + sExtraHeaders +
           "\r\n";
}
