#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class SimulatedBenchlink;

// The numbered data lists of the older interface's memory, answered through a simulated older interface:
// list count, list IDs, adding and deleting (each followed by a memory clean-up that "g" polls), writing,
// closing, sizes and values.
class GSimulatedBenchlinkArchive
{
public:
    struct SList
    {
        double fA = 0;
        double fB = 0;
        std::vector<double> vValues;
    };

    void AttachTo(SimulatedBenchlink* pUnit);
    void AddList(const SList& list);
    std::vector<SList> Lists() const;
    // The clean-up after an add or delete takes this many polls; the first reply can come short.
    void SetCleanUpPolls(int nPolls, bool bFirstReplyShort);
    // A list value was written while the clean-up still ran.
    bool WroteDuringCleanUp() const;
    int CleanUpPollsSeen() const;
    // The stored run: each channel's points, sent in the ranges asked for on "g{x}".
    void SetStoredRun(const std::map<int, std::vector<double>>& mChannels);
    // The channel answers no range from that point on (every range by default).
    void SetSilentChannel(int nChannel, int64_t nFromPoint = 1);
    std::vector<std::vector<double>> RangeRequests() const;

private:
    bool Handle(const std::vector<double>& vCommand, const std::string& sCommand, std::string* pReply);

    mutable std::mutex m_Mutex;
    std::vector<SList> m_vLists;
    int m_nCleanUpPolls = 1;
    bool m_bShortFirst = false;
    int m_nPollsLeft = 0;
    bool m_bShortPending = false;
    bool m_bWroteDuringCleanUp = false;
    int m_nPollsSeen = 0;
    std::map<int, std::vector<double>> m_mRun;
    int m_nSilentChannel = 0;
    int64_t m_nSilentFrom = 1;
    std::string m_sPendingRange;
    std::vector<std::vector<double>> m_vRanges;
};
