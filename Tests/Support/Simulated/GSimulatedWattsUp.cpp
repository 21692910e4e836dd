#include "Support/Simulated/GSimulatedWattsUp.h"

#include "Support/GPtyPeer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

GSimulatedWattsUp::GSimulatedWattsUp(GPtyPeer& peer) : m_Peer(peer)
{
    const int nFlags = fcntl(peer.MasterFD(), F_GETFL);
    fcntl(peer.MasterFD(), F_SETFL, nFlags | O_NONBLOCK);
    m_Thread = std::thread([this] { Loop(); });
}

GSimulatedWattsUp::~GSimulatedWattsUp()
{
    m_bStop = true;
    if (m_Thread.joinable())
        m_Thread.join();
}

void GSimulatedWattsUp::SetVersionFields(const std::string& sFields)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_sVersion = sFields;
}

void GSimulatedWattsUp::SetSilent(bool bSilent)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bSilent = bSilent;
}

void GSimulatedWattsUp::SendReport(int nDeciWatts, int nDeciVolts, int nMilliAmps, int nDeciVoltAmps)
{
    std::string sReport = "#d,-,18," + std::to_string(nDeciWatts) + "," + std::to_string(nDeciVolts) + "," +
                          std::to_string(nMilliAmps);
    for (int n = 4; n <= 17; ++n)
        sReport += ",0";
    sReport += "," + std::to_string(nDeciVoltAmps) + ";\r\n";
    m_Peer.Send(sReport);
}

void GSimulatedWattsUp::SendRaw(const std::string& sBytes)
{
    m_Peer.Send(sBytes);
}

std::vector<std::string> GSimulatedWattsUp::Commands() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vCommands;
}

std::string GSimulatedWattsUp::Channels() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_sChannels;
}

std::string GSimulatedWattsUp::UserParams() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_sUserParams;
}

void GSimulatedWattsUp::Loop()
{
    const int nFD = m_Peer.MasterFD();
    std::string sPending;
    while (!m_bStop)
    {
        struct pollfd p = {nFD, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0)
            continue;
        char vBuffer[256];
        const ssize_t nRead = read(nFD, vBuffer, sizeof vBuffer);
        if (nRead <= 0)
            continue;
        sPending.append(vBuffer, static_cast<size_t>(nRead));
        for (size_t nEnd = sPending.find(';'); nEnd != std::string::npos; nEnd = sPending.find(';'))
        {
            const size_t nStart = sPending.rfind('#', nEnd);
            const std::string sCommand = nStart == std::string::npos ? "" : sPending.substr(nStart, nEnd - nStart + 1);
            sPending.erase(0, nEnd + 1);
            if (!sCommand.empty())
                Answer(sCommand);
        }
    }
}

void GSimulatedWattsUp::Answer(const std::string& sCommand)
{
    std::string sReply;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_vCommands.push_back(sCommand);
        if (m_bSilent)
            return;
        if (sCommand == "#V,R,0;")
            sReply = "#v,-,8," + m_sVersion + ";";
        else if (sCommand == "#C,R,0;")
            sReply = "#c,-,18," + m_sChannels + ";";
        else if (sCommand.rfind("#C,W,18,", 0) == 0)
        {
            m_sChannels = sCommand.substr(8, sCommand.size() - 9);
            sReply = "#c,-,0;";
        }
        else if (sCommand.rfind("#L,W,3,I,", 0) == 0)
            sReply = "#s,-,3,0," + sCommand.substr(11, sCommand.size() - 12) + ",1;";
        else if (sCommand == "#S,R,0;")
            sReply = "#s,-,3,0,1,0;";
        else if (sCommand == "#N,R,0;")
            sReply = "#n,-,1,3600;";
        else if (sCommand == "#O,R,0;")
            sReply = "#o,-,1,1;";
        else if (sCommand == "#U,R,0;")
            sReply = "#u,-,3," + m_sUserParams + ";";
        else if (sCommand.rfind("#U,W,3,", 0) == 0)
            m_sUserParams = sCommand.substr(7, sCommand.size() - 8);
    }
    if (!sReply.empty())
        m_Peer.Send(sReply + "\r\n");
}
