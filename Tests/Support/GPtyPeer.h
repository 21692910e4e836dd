#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <termios.h>

// The far end of a serial line: a pseudo-terminal whose slave path the code under test opens as its
// port, while the test writes and reads on the master. The peer keeps a slave descriptor of its own, so
// the line's settings can be read back and the master stays usable when the port closes.
class GPtyPeer
{
public:
    GPtyPeer();
    ~GPtyPeer();
    GPtyPeer(const GPtyPeer&) = delete;
    GPtyPeer& operator=(const GPtyPeer&) = delete;

    const std::string& SlavePath() const { return m_sSlavePath; }
    int MasterFD() const { return m_nMaster; }

    void Send(const std::string& sBytes) const;
    // What arrives within the time-out, up to the count.
    std::string Receive(size_t nCount, std::chrono::milliseconds timeout = std::chrono::seconds(2)) const;
    // Closes the far end, as a device unplugged: the port's side of the line is hung up.
    void HangUp();
    // The line settings as the port left them.
    struct termios LineSettings() const;

private:
    int m_nMaster = -1;
    int m_nSlave = -1;
    std::string m_sSlavePath;
};
