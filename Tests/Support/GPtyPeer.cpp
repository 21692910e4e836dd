/*
 * Opens a pseudo-terminal pair and plays the device on its master side. Failures to open or to
 * write are recorded as test failures without ending the test, while a short receive is left for
 * the caller to judge by its length. The slave descriptor stays open until the destructor, so the
 * raw mode set on it lasts until the port opens the line.
 */
#include "Support/GPtyPeer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

GPtyPeer::GPtyPeer()
{
    char name[256] = {};
    if (openpty(&m_nMaster, &m_nSlave, name, nullptr, nullptr) != 0)
    {
        ADD_FAILURE() << "openpty failed: " << errno;
        return;
    }
    m_sSlavePath = name;
    // The peer is a plain byte pipe: no echo, no line discipline on what the port sends.
    struct termios raw = {};
    tcgetattr(m_nSlave, &raw);
    cfmakeraw(&raw);
    tcsetattr(m_nSlave, TCSANOW, &raw);
}

GPtyPeer::~GPtyPeer()
{
    if (m_nSlave >= 0)
        close(m_nSlave);
    if (m_nMaster >= 0)
        close(m_nMaster);
}

void GPtyPeer::Send(const std::string& sBytes) const
{
    size_t nDone = 0;
    while (nDone < sBytes.size())
    {
        const ssize_t n = write(m_nMaster, sBytes.data() + nDone, sBytes.size() - nDone);
        // A full line on a master without blocking: wait, bounded, until the port has read some.
        if (n < 0 && errno == EAGAIN)
        {
            struct pollfd p = {m_nMaster, POLLOUT, 0};
            if (poll(&p, 1, 10000) > 0)
                continue;
        }
        if (n <= 0)
        {
            ADD_FAILURE() << "write to the pty master failed: " << errno;
            return;
        }
        nDone += static_cast<size_t>(n);
    }
}

// The time left is worked out anew each round, so the time-out covers the whole call. Reads ask
// for no more than is missing: with 4 of 10 bytes in hand at most 6, and any surplus waits for the
// next call.
std::string GPtyPeer::Receive(size_t nCount, std::chrono::milliseconds timeout) const
{
    std::string sBytes;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (sBytes.size() < nCount)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        struct pollfd p = {m_nMaster, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buffer[4096];
        const ssize_t n = read(m_nMaster, buffer, std::min(sizeof buffer, nCount - sBytes.size()));
        if (n <= 0)
            break;
        sBytes.append(buffer, static_cast<size_t>(n));
    }
    return sBytes;
}

void GPtyPeer::HangUp()
{
    if (m_nMaster >= 0)
        close(m_nMaster);
    // The -1 keeps a second HangUp or the destructor from closing the number again after it may
    // have been reused.
    m_nMaster = -1;
}

struct termios GPtyPeer::LineSettings() const
{
    struct termios settings = {};
    tcgetattr(m_nSlave, &settings);
    return settings;
}
