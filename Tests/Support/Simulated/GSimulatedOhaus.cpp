/*
 * Plays a balance on a pseudo-terminal from a thread of its own. Loop collects bytes and cuts them
 * into commands at CR LF, and Answer records each command, changes the state and sends the reply.
 * The test's setters and getters run on other threads, so they share the weight, units, faults and
 * logs with Answer under m_Mutex. The peer is held by reference and must outlive this object.
 */
#include "Support/Simulated/GSimulatedOhaus.h"

#include "Support/GPtyPeer.h"

#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace
{
double GramsIn(const std::string& sUnit, double fGrams)
{
    if (sUnit == "kg")
        return fGrams / 1000.0;
    if (sUnit == "ct")
        return fGrams * 5.0;
    if (sUnit == "oz")
        return fGrams / 28.349523125;
    // Grams and unknown unit names pass through unchanged. For 250 g the others give 0.25 kg, 1250
    // ct and about 8.818 oz.
    return fGrams;
}
} // namespace

GSimulatedOhaus::GSimulatedOhaus(GPtyPeer& peer, EKind eKind) : m_Peer(peer), m_eKind(eKind)
{
    const int nFlags = fcntl(peer.MasterFD(), F_GETFL);
    fcntl(peer.MasterFD(), F_SETFL, nFlags | O_NONBLOCK);
    // Started last, when the descriptor is already non-blocking and a read can no longer hold up
    // the thread.
    m_Thread = std::thread([this] { Loop(); });
}

GSimulatedOhaus::~GSimulatedOhaus()
{
    // Loop sees the flag after at most about one 20 ms poll, and the join keeps the members alive
    // until it has finished.
    m_bStop = true;
    if (m_Thread.joinable())
        m_Thread.join();
}

void GSimulatedOhaus::SetWeight(double fGrams)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_fGrams = fGrams;
}

void GSimulatedOhaus::SetSilent(bool bSilent)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bSilent = bSilent;
}

void GSimulatedOhaus::SetErrorReplies(bool bError)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bError = bError;
}

void GSimulatedOhaus::QueueReplies(std::vector<std::string> vLines)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Replaces lines still waiting from an earlier call. An empty string makes its print go
    // unanswered.
    m_vQueued = std::move(vLines);
}

void GSimulatedOhaus::SetUnits(std::vector<std::string> vUnits)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_vUnits = std::move(vUnits);
    // The old index could lie past the end of a shorter list. The list needs at least one unit, as
    // its size is a divisor in Answer.
    m_nUnit = 0;
}

std::vector<std::string> GSimulatedOhaus::Commands() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vCommands;
}

size_t GSimulatedOhaus::PrintCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nPrints;
}

std::string GSimulatedOhaus::Unit() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vUnits[m_nUnit];
}

double GSimulatedOhaus::Weight() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Net weight in grams, whatever unit is shown.
    return m_fGrams - m_fTare;
}

void GSimulatedOhaus::Loop()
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
        // A command may arrive in pieces, or several in one read; an unfinished one waits here for
        // its CR LF.
        sPending.append(vBuffer, static_cast<size_t>(nRead));
        for (size_t nEnd = sPending.find("\r\n"); nEnd != std::string::npos; nEnd = sPending.find("\r\n"))
        {
            const std::string sCommand = sPending.substr(0, nEnd);
            sPending.erase(0, nEnd + 2);
            Answer(sCommand);
        }
    }
}

// The caller must hold m_Mutex, as Answer does; locking it again here would deadlock.
std::string GSimulatedOhaus::ReadingLine() const
{
    const std::string& sUnit = m_vUnits[m_nUnit];
    // As a balance resolves each unit: finer in the larger ones.
    const int nPlaces = sUnit == "kg" ? 4 : sUnit == "oz" ? 3 : sUnit == "ct" ? 1 : 2;
    char vLine[64];
    // This kind sends the number unpadded, "250.00 g"; the others right-align it in ten places,
    // with four spaces before the same number.
    if (m_eKind == EKind::kAdventurerPro)
        std::snprintf(vLine, sizeof vLine, "%.*f %s\r\n", nPlaces, GramsIn(sUnit, m_fGrams - m_fTare),
                      sUnit.c_str());
    else
        std::snprintf(vLine, sizeof vLine, "%10.*f %s\r\n", nPlaces, GramsIn(sUnit, m_fGrams - m_fTare),
                      sUnit.c_str());
    return vLine;
}

void GSimulatedOhaus::Answer(const std::string& sCommand)
{
    std::string sReply;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_vCommands.push_back(sCommand);
        // A silent balance still logs the command but neither acts on it nor counts a print.
        if (m_bSilent)
            return;
        const bool bFTX = m_eKind == EKind::kScoutSKX || m_eKind == EKind::kFTXOther;
        // Whole commands are matched before last letters, so PMM never steps the unit although it
        // ends in M.
        if (sCommand == "P")
        {
            ++m_nPrints;
            // Queued lines win over the error reply, and both count as prints.
            if (!m_vQueued.empty())
            {
                sReply = m_vQueued.front();
                m_vQueued.erase(m_vQueued.begin());
            }
            else if (m_bError)
                sReply = "ES\r\n";
            else
                sReply = (bFTX ? "\r\n" : "") + ReadingLine();
        }
        else if (sCommand == "V" && m_eKind == EKind::kScoutPro)
            sReply = "SCOUT PRO VERSION:1.23\r\n";
        else if (sCommand == "PV" && m_eKind == EKind::kAdventurerPro)
            sReply = "ADVENTURER PRO-2.10\r\n";
        else if (sCommand == "PV" && bFTX)
            sReply = "SCOUT SKX 1.05\r\n";
        else if (sCommand == "PMM" && m_eKind == EKind::kScoutSKX)
            sReply = "MOLAR MASS\r\n";
        else if (sCommand == "PMM" || sCommand == "V" || sCommand == "PV")
            sReply = "ES\r\n";
        else if (sCommand == "T" || sCommand == "Z")
        {
            // Both commands make the present load the new zero: after one at 250 g, a weight of
            // 300 g reads 50.
            m_fTare = m_fGrams;
            sReply = "OK!\r\n";
        }
        else if (!sCommand.empty() && (sCommand.back() == 'M' || sCommand.back() == 'U') && !bFTX)
            m_nUnit = (m_nUnit + 1) % m_vUnits.size();
        else if (!sCommand.empty() && sCommand.back() == 'U' && m_eKind == EKind::kScoutSKX)
            m_nUnit = (m_nUnit + 1) % m_vUnits.size();
        else
            sReply = "ES\r\n";
    }
    // Unit steps leave the reply empty and so send nothing. Sending after the lock is released
    // keeps the setters from waiting on it.
    if (!sReply.empty())
        m_Peer.Send(sReply);
}
