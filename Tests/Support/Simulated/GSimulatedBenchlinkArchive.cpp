/*
 * Answers list and stored-run commands from memory, through a hook that AttachTo installs on the
 * simulated unit. Handle gets each command as numbers and as text: the text picks out the two
 * polls, the numbers the rest, and false means the command was not taken. Adding or deleting a
 * list starts a clean-up that "g" polls count down, while a range request only prepares the reply
 * that "g{x}" collects. The setters and readers share one mutex with Handle.
 */
#include "Support/Simulated/GSimulatedBenchlinkArchive.h"

#include "Support/Simulated/SimulatedBenchlink.h"

#include <cmath>

namespace
{
// Drops the fraction toward zero: 2.9 gives 2 and -0.5 gives 0.
int64_t Whole(double f)
{
    return static_cast<int64_t>(std::trunc(f));
}
} // namespace

void GSimulatedBenchlinkArchive::AttachTo(SimulatedBenchlink* pUnit)
{
    // The hook holds a bare this pointer, so the archive must outlive the unit's use of it.
    pUnit->SetLabUnitHook([this](const std::vector<double>& vCommand, const std::string& sCommand, std::string* pReply)
                          { return Handle(vCommand, sCommand, pReply); });
}

void GSimulatedBenchlinkArchive::AddList(const SList& list)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_vLists.push_back(list);
}

std::vector<GSimulatedBenchlinkArchive::SList> GSimulatedBenchlinkArchive::Lists() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vLists;
}

void GSimulatedBenchlinkArchive::SetCleanUpPolls(int nPolls, bool bFirstReplyShort)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Takes effect at the next add or delete; a clean-up under way keeps the count it started
    // with.
    m_nCleanUpPolls = nPolls;
    m_bShortFirst = bFirstReplyShort;
}

bool GSimulatedBenchlinkArchive::WroteDuringCleanUp() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bWroteDuringCleanUp;
}

int GSimulatedBenchlinkArchive::CleanUpPollsSeen() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nPollsSeen;
}

void GSimulatedBenchlinkArchive::SetStoredRun(const std::map<int, std::vector<double>>& mChannels)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_mRun = mChannels;
}

void GSimulatedBenchlinkArchive::SetSilentChannel(int nChannel, int64_t nFromPoint)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_nSilentChannel = nChannel;
    m_nSilentFrom = nFromPoint;
}

std::vector<std::vector<double>> GSimulatedBenchlinkArchive::RangeRequests() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vRanges;
}

bool GSimulatedBenchlinkArchive::Handle(const std::vector<double>& v, const std::string& sCommand, std::string* pReply)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (sCommand == "g{x}")
    {
        *pReply = m_sPendingRange;
        // A prepared range is handed out once; a second "g{x}" gets an empty reply.
        m_sPendingRange.clear();
        return true;
    }
    // A range request holds the channel in its second number and the first and last points, both
    // counted from 1, in its fourth and fifth.
    if (v.size() == 5 && Whole(v[0]) == 5)
    {
        m_vRanges.push_back(v);
        const int nChannel = static_cast<int>(Whole(v[1]));
        const auto it = m_mRun.find(nChannel);
        m_sPendingRange.clear();
        // Only the start of the range is compared. Silent from 11, a request for 1 to 20 is still
        // answered whole, while 11 to 20 gets nothing.
        if (it != m_mRun.end() && (nChannel != m_nSilentChannel || Whole(v[3]) < m_nSilentFrom))
        {
            std::vector<double> vPart;
            // Points outside the run are left out, not padded: 8 to 12 of a ten-point channel
            // gives three values.
            for (int64_t i = Whole(v[3]); i <= Whole(v[4]); ++i)
                if (i >= 1 && i <= static_cast<int64_t>(it->second.size()))
                    vPart.push_back(it->second[static_cast<size_t>(i - 1)]);
            m_sPendingRange = SimulatedBenchlink::TextBlock(vPart);
        }
        return true;
    }
    if (sCommand == "g")
    {
        ++m_nPollsSeen;
        if (m_bShortPending)
        {
            // The short reply uses up no poll; the countdown begins with the next "g".
            m_bShortPending = false;
            *pReply = "{ 1 }\r\n";
        }
        else
        {
            // The count drops before the answer is made, so a clean-up of three polls reads 1, 1,
            // 0 and one of a single poll reads 0 at once.
            if (m_nPollsLeft > 0)
                --m_nPollsLeft;
            *pReply = SimulatedBenchlink::TextBlock({m_nPollsLeft > 0 ? 1.0 : 0.0});
        }
        return true;
    }
    if (v.size() < 2 || Whole(v[0]) != 201)
        return false;
    const auto At = [&v](size_t i) { return i < v.size() ? v[i] : 0.0; };
    // List numbers count from 1, and an unknown number gives null. The pointer holds only until a
    // list is added or deleted.
    const auto List = [this](double f) -> SList*
    {
        const int64_t n = Whole(f);
        return n >= 1 && n <= static_cast<int64_t>(m_vLists.size()) ? &m_vLists[static_cast<size_t>(n - 1)] : nullptr;
    };
    const auto StartCleanUp = [this]
    {
        m_nPollsLeft = m_nCleanUpPolls;
        m_bShortPending = m_bShortFirst;
    };
    switch (Whole(v[1]))
    {
    case 1:
        *pReply = SimulatedBenchlink::TextBlock({0, 0, 0, 0, static_cast<double>(m_vLists.size()), 0, 0, 0});
        return true;
    case 0:
        return true;
    case 2:
    {
        const SList* pList = List(At(3));
        *pReply = SimulatedBenchlink::TextBlock({pList != nullptr ? pList->fA : 0, pList != nullptr ? pList->fB : 0});
        return true;
    }
    case 11:
        // Later lists move down one number. An unknown number deletes nothing but still starts a
        // clean-up.
        if (List(At(3)) != nullptr)
            m_vLists.erase(m_vLists.begin() + (Whole(At(3)) - 1));
        StartCleanUp();
        return true;
    case 941:
        // The new list goes last, filled with zeros; a negative size counts as 0.
        m_vLists.push_back(SList{At(4), At(5), std::vector<double>(static_cast<size_t>(std::max<int64_t>(0, Whole(At(2)))), 0)});
        StartCleanUp();
        return true;
    case 942:
    {
        // An early write is noted and still carried out.
        if (m_nPollsLeft > 0 || m_bShortPending)
            m_bWroteDuringCleanUp = true;
        SList* pList = List(At(2));
        if (pList == nullptr)
            return true;
        // Places count from 1 and the values begin at the fifth number: {201, 942, 1, 3, 7, 8}
        // puts 7 and 8 in the third and fourth places of list 1.
        const int64_t nStart = Whole(At(3)) - 1;
        for (size_t i = 4; i < v.size(); ++i)
        {
            const size_t nAt = static_cast<size_t>(nStart) + (i - 4);
            // Values beyond the list's size are dropped; a write does not make the list longer.
            if (nAt < pList->vValues.size())
                pList->vValues[nAt] = v[i];
        }
        return true;
    }
    case 943:
        return true;
    case 944:
    {
        const SList* pList = List(At(2));
        *pReply = SimulatedBenchlink::TextBlock({pList != nullptr ? static_cast<double>(pList->vValues.size()) : 0});
        return true;
    }
    case 945:
    {
        const SList* pList = List(At(2));
        *pReply = SimulatedBenchlink::TextBlock(pList != nullptr ? pList->vValues : std::vector<double>{});
        return true;
    }
    default:
        return false;
    }
}
