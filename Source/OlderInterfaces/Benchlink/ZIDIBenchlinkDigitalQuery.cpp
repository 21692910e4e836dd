/*
 * Fetches stored digital events by a strict exchange of commands and replies, one state machine
 * per channel. A query asks for the event count, then for a range of values, then for the times of
 * that same range if the channel needs them, and holds the batch until GetData takes it. The
 * caller repeats SendCommand, ResponseReceived and GetData, and progress is counted only at
 * GetData. The group class forwards these calls to its current query and moves to the next when
 * that one has delivered, gone idle or filled up. After MarkStop, a channel with times is full
 * only once a count query begun after the stop has been followed to its end.
 */
#include "OlderInterfaces/Benchlink/ZIDIBenchlinkDigitalQuery.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Collection/ZIDISource.h"
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"

#include <algorithm>
#include <limits>

namespace
{
bool Check(bool bCondition, const char* pFunction, const wchar_t* pMessage)
{
    return GUtils::AssertPreamble(bCondition, __FILE__, pFunction, __LINE__, pMessage);
}
} // namespace

ZIDIBenchlinkDigitalQuery::ZIDIBenchlinkDigitalQuery(uint64_t nChannelIndex, bool bNeedsTimes)
    : m_nChannelIndex(nChannelIndex), m_bNeedsTimes(bNeedsTimes)
{
    // The qualified name fixes the call to this class's Reset, as an override could not run during
    // construction anyway.
    ZIDIBenchlinkDigitalQuery::Reset();
}

void ZIDIBenchlinkDigitalQuery::Reset()
{
    m_eState = kIdle;
    m_nAvailable = 0;
    // A limit set earlier is lost here, so SetMaxIndexToRequest has to follow each reset. The live
    // size is not touched and carries over.
    m_nMaxIndex = kDefaultMaxIndex;
    m_nSizeOfLastRequest = -1;
    m_nReceived = 0;
    m_nFirst = 0;
    m_nLast = 0;
    m_bPastStopTime = m_bDataReceived = m_bTimesReceived = false;
    m_bStopMarked = m_bLastQueryStarted = m_bLastQueryFinished = false;
    m_bCountRefused = false;
    m_vData.clear();
    m_vTimes.clear();
}

bool ZIDIBenchlinkDigitalQuery::WaitingForResponse() const
{
    return m_eState == kQuerySent || m_eState == kDataRequested || m_eState == kTimesRequested;
}

bool ZIDIBenchlinkDigitalQuery::WaitingToSendCommand() const
{
    // kDataReady is left out on purpose: a finished batch must be taken with GetData before
    // another command can go.
    return (m_eState == kIdle || m_eState == kDataAvailable || m_eState == kValuesReceived) && !IsFull();
}

bool ZIDIBenchlinkDigitalQuery::DataReady(uint64_t* pChannel)
{
    if (pChannel != nullptr)
        *pChannel = m_nChannelIndex;
    return m_eState == kDataReady;
}

bool ZIDIBenchlinkDigitalQuery::IsFull() const
{
    // Channels with times end by the stop sequence, not by a count, and an untaken batch keeps
    // them from being full. Other channels are full once the events handed over reach the limit,
    // whether or not a stop was marked.
    if (m_bNeedsTimes)
        return m_bStopMarked && m_eState != kDataReady && m_bLastQueryFinished;
    return m_nReceived >= m_nMaxIndex;
}

void ZIDIBenchlinkDigitalQuery::MarkStop()
{
    // Later calls do nothing, as clearing the flags again would undo a last query already under
    // way.
    if (m_bStopMarked)
        return;
    m_bStopMarked = true;
    // A query sent before the stop may miss events recorded just ahead of it. Clearing this makes
    // its reply unable to end the run, so a fresh query must follow.
    m_bLastQueryStarted = false;
    m_bLastQueryFinished = false;
}

bool ZIDIBenchlinkDigitalQuery::MarkPastStopTime()
{
    // Sets the whole stop sequence at once, so no further count query is needed. A batch already
    // in kDataReady can still be collected.
    m_bPastStopTime = m_bStopMarked = m_bLastQueryStarted = m_bLastQueryFinished = true;
    return true;
}

bool ZIDIBenchlinkDigitalQuery::TestForStartLastQuery()
{
    if (m_bStopMarked || m_bPastStopTime)
        m_bLastQueryStarted = true;
    return m_bLastQueryStarted;
}

bool ZIDIBenchlinkDigitalQuery::TestForFinishLastQuery()
{
    if (m_bStopMarked && m_bLastQueryStarted)
        m_bLastQueryFinished = true;
    return m_bLastQueryFinished;
}

void ZIDIBenchlinkDigitalQuery::SetMaxIndexToRequest(uint64_t nMax)
{
    // Ignored for channels with times, which keep kDefaultMaxIndex.
    if (!m_bNeedsTimes)
        m_nMaxIndex = nMax;
}

bool ZIDIBenchlinkDigitalQuery::SendCommand(ZIDISource* pSource)
{
    if (!WaitingToSendCommand())
        return false;
    std::string sCommand;
    switch (m_eState)
    {
    case kIdle:
        // Only a count query sent after the stop may serve as the last one, so the mark is made at
        // the moment of sending.
        TestForStartLastQuery();
        sCommand = Benchlink::MakeTestForAvailableDigitalDataCommand(m_nChannelIndex);
        m_nSizeOfLastRequest = 1;
        break;
    case kDataAvailable:
    {
        // Events are numbered from 1. With 10 available, 4 received and a higher limit, events 5
        // to 10 are due; if the live size is 6, the first adjustment below cuts that to 5 to 9 and
        // event 10 waits.
        const uint64_t nLimit = std::min(m_nAvailable, m_nMaxIndex);
        uint64_t nCount = nLimit > m_nReceived ? nLimit - m_nReceived : 0;
        // Reached when the limit lies at or below what was received, for example 32000 received of
        // 32010 with the default limit. Nothing is sent, and the query goes back to idle.
        if (nCount == 0)
        {
            m_nSizeOfLastRequest = 0;
            m_eState = kIdle;
            return false;
        }
        const uint64_t nFirst = m_nReceived + 1;
        uint64_t nLast = nLimit;
        // A request of a real-time row's size or the status reply's would be mistaken for one.
        if (static_cast<int64_t>(nCount) == m_nLiveSize)
        {
            --nLast;
            --nCount;
        }
        if (nCount == Benchlink::kNumKXStatusTerms)
            --nLast;
        m_nFirst = nFirst;
        m_nLast = nLast;
        sCommand = m_bNeedsTimes
                       ? Benchlink::MakeGetPhotogateDataCommand(m_nChannelIndex, nFirst, nLast)
                       : Benchlink::MakeGetNonPhotogateDigitalDataCommand(m_nChannelIndex, nFirst, nLast);
        // Computed from nLast because the status adjustment moves nLast without changing nCount.
        m_nSizeOfLastRequest = static_cast<int64_t>(nLast - m_nReceived);
        break;
    }
    case kValuesReceived:
        // The times must cover the same range as the values, since the two replies are paired by
        // position. The size recorded for the values therefore serves for this request too.
        Check(m_nSizeOfLastRequest == static_cast<int64_t>(m_nLast - m_nFirst + 1), __func__,
              L"Times asked for other events than the values");
        sCommand = Benchlink::MakeGetDigitalChannelTimesCommand(m_nChannelIndex, m_nFirst, m_nLast);
        break;
    default:
        Check(false, __func__, L"No command in this state");
        return false;
    }
    m_sLastCommand = sCommand;
    // Without a source the command is still recorded and the state still advances.
    if (pSource != nullptr)
        pSource->RUDCommandToInterface(sCommand, 0);
    // Moves to the waiting state that matches the command just built, so it has to read the old
    // state before overwriting it.
    m_eState = m_eState == kIdle ? kQuerySent : m_eState == kDataAvailable ? kDataRequested : kTimesRequested;
    return true;
}

// Nothing in a reply names its request, so the current state decides how it is read. A refused
// reply leaves the state as it was, still waiting. With the default live size of 0, an empty reply
// is refused as well.
bool ZIDIBenchlinkDigitalQuery::ResponseReceived(const std::vector<double>& vReply)
{
    if (!Check(WaitingForResponse(), __func__, L"A reply while none is awaited"))
        return false;
    if (!Check(static_cast<int64_t>(vReply.size()) != m_nLiveSize, __func__, L"A real-time row as a reply"))
        return false;
    bool bResult = false;
    if (m_eState == kTimesRequested)
        bResult = GetTimeReceived(vReply);
    else if (m_eState == kDataRequested)
        bResult = GetReceived(vReply);
    else if (vReply.size() == 1)
        bResult = QueryReceived(vReply.front());
    else
        Check(false, __func__, L"An availability reply of another size");
    // Typically the last count query has just found nothing new on a channel with times. Going
    // idle lets the group pass the turn on.
    if (IsFull())
    {
        m_eState = kIdle;
        return true;
    }
    return bResult;
}

bool ZIDIBenchlinkDigitalQuery::QueryReceived(double fValue)
{
    int64_t nCount = 0;
    if (!Benchlink::ReadWholeNumber(fValue, 0, kMaxEventCount, &nCount))
    {
        GUtils::Trace(L"The interface sent no event count: " + GTextUtils::RealToCPPString(fValue), __FILE__,
                      __func__, __LINE__);
        // Stays set until Reset. The query returns to idle, so the count can be asked for again,
        // and a refused count does not finish the last query.
        m_bCountRefused = true;
        m_eState = kIdle;
        return false;
    }
    auto nValue = static_cast<uint64_t>(nCount);
    // The interface's count only grows during a run: a smaller one is read as nothing new.
    if (nValue < m_nAvailable)
    {
        GUtils::Trace(L"Digital event count fell from " + std::to_wstring(m_nAvailable) + L" to " +
                          std::to_wstring(nValue),
                      __FILE__, __func__, __LINE__);
        nValue = m_nAvailable;
    }
    m_nAvailable = nValue;
    if (m_nReceived < m_nAvailable)
        m_eState = kDataAvailable;
    else
    {
        m_eState = kIdle;
        // No new events in a query begun after the stop means the channel is drained.
        if (m_bStopMarked && m_bLastQueryStarted)
            m_bLastQueryFinished = true;
    }
    return true;
}

bool ZIDIBenchlinkDigitalQuery::GetReceived(const std::vector<double>& vReply)
{
    // The reply's size is not compared with the request. GetData advances by what actually
    // arrived, so on a channel without times a shorter reply has its remainder requested next.
    if (!Check(!vReply.empty() && m_eState == kDataRequested, __func__, L"No values in the reply"))
        return false;
    m_bDataReceived = true;
    m_vData.insert(m_vData.end(), vReply.begin(), vReply.end());
    m_eState = m_bNeedsTimes ? kValuesReceived : kDataReady;
    return true;
}

bool ZIDIBenchlinkDigitalQuery::GetTimeReceived(const std::vector<double>& vReply)
{
    // Values and times are handed out as parallel vectors, so a reply of another length is
    // refused; the values are kept and the state still awaits times.
    if (!Check(m_bNeedsTimes && m_bDataReceived && m_eState == kTimesRequested && !vReply.empty() &&
                   vReply.size() == m_vData.size(),
               __func__, L"Times that do not match the values"))
        return false;
    m_bTimesReceived = true;
    m_vTimes.insert(m_vTimes.end(), vReply.begin(), vReply.end());
    m_eState = m_vTimes.empty() ? kIdle : kDataReady;
    return true;
}

// Hands over one batch and chooses the next step. The outputs are cleared even when nothing is
// ready, so old contents never look like new data.
bool ZIDIBenchlinkDigitalQuery::GetData(std::vector<double>* pvData, std::vector<double>* pvTimes)
{
    const bool bReady = DataReady(nullptr);
    pvData->clear();
    if (pvTimes != nullptr)
    {
        Check(m_bNeedsTimes, __func__, L"Times asked of a channel without them");
        pvTimes->clear();
    }
    if (!bReady)
        return false;
    if (m_bNeedsTimes)
    {
        if (Check(pvTimes != nullptr && m_vTimes.size() == m_vData.size(), __func__, L"No times to give"))
            *pvTimes = m_vTimes;
    }
    *pvData = m_vData;
    // The only place where progress advances, so the next request starts right after the events
    // the caller has taken.
    m_nReceived += m_vData.size();
    m_bDataReceived = m_bTimesReceived = false;
    m_vData.clear();
    m_vTimes.clear();
    if (m_nAvailable > m_nReceived)
    {
        // Past the stop time this batch is the last for a channel with times, even if more events
        // are available. After a plain MarkStop the remaining events are still fetched.
        if (m_bPastStopTime && m_bStopMarked && m_bLastQueryStarted)
            m_bLastQueryFinished = true;
        m_eState = IsFull() ? kIdle : kDataAvailable;
    }
    else
    {
        if (m_bStopMarked && m_bLastQueryStarted)
            m_bLastQueryFinished = true;
        m_eState = kIdle;
    }
    return true;
}

// -- The group.

ZIDIMultiChannelQuery::ZIDIMultiChannelQuery()
{
    ZIDIMultiChannelQuery::Clear();
    ZIDIMultiChannelQuery::Reset();
}

ZIDIMultiChannelQuery::~ZIDIMultiChannelQuery()
{
    ZIDIMultiChannelQuery::Clear();
}

// Takes ownership of the pointer, which must be non-null and allocated with new. Adding resets
// every query in the group, so limits are to be set after the last Add.
void ZIDIMultiChannelQuery::Add(ZIDIBenchlinkDigitalQuery* pQuery)
{
    m_vQueries.emplace_back(pQuery);
    m_bEmpty = false;
    Reset();
}

void ZIDIMultiChannelQuery::Reset()
{
    for (auto& pQuery : m_vQueries)
        pQuery->Reset();
    m_nCurrent = 0;
    m_bEmpty = m_vQueries.empty();
}

void ZIDIMultiChannelQuery::Clear()
{
    while (!m_vQueries.empty())
        m_vQueries.pop_back();
    m_nCurrent = 0;
    m_bEmpty = true;
}

ZIDIBenchlinkDigitalQuery* ZIDIMultiChannelQuery::CurrentSequence() const
{
    // m_nCurrent stays below the number of queries: NextSequence wraps it, and Reset and Clear
    // return it to 0.
    return m_bEmpty ? nullptr : m_vQueries[m_nCurrent].get();
}

void ZIDIMultiChannelQuery::NextSequence()
{
    // With three queries the index runs 0, 1, 2, 0; a single query keeps the turn.
    if (!m_bEmpty)
        m_nCurrent = (m_nCurrent + 1) % m_vQueries.size();
}

// Looks at the current query alone, so false does not mean that the other channels have nothing to
// send.
bool ZIDIMultiChannelQuery::WaitingToSendCommand() const
{
    return !m_bEmpty && CurrentSequence()->WaitingToSendCommand();
}

bool ZIDIMultiChannelQuery::WaitingForResponse() const
{
    return !m_bEmpty && CurrentSequence()->WaitingForResponse();
}

bool ZIDIMultiChannelQuery::NextCommandIsQuery() const
{
    return !m_bEmpty && CurrentSequence()->NextCommandIsQuery();
}

bool ZIDIMultiChannelQuery::NextCommandIsGetTimes() const
{
    return !m_bEmpty && CurrentSequence()->NextCommandIsGetTimes();
}

int64_t ZIDIMultiChannelQuery::GetSizeOfLastRequest() const
{
    return m_bEmpty ? 0 : CurrentSequence()->GetSizeOfLastRequest();
}

bool ZIDIMultiChannelQuery::DataReady(uint64_t* pChannel)
{
    // The largest value marks an empty group. Otherwise the current query overwrites it with its
    // channel index, even when no data is ready.
    if (pChannel != nullptr)
        *pChannel = std::numeric_limits<uint64_t>::max();
    return !m_bEmpty && CurrentSequence()->DataReady(pChannel);
}

bool ZIDIMultiChannelQuery::SendCommand(ZIDISource* pSource)
{
    if (m_bEmpty)
        return false;
    ZIDIBenchlinkDigitalQuery* pQuery = CurrentSequence();
    const bool bResult = pQuery->SendCommand(pSource);
    // The turn passes even if nothing was sent, which is how a full query is stepped over. After a
    // successful send the query is waiting and normally keeps the turn, so its reply reaches the
    // right channel.
    if (pQuery->IsIdle() || pQuery->IsFull())
        NextSequence();
    return bResult;
}

bool ZIDIMultiChannelQuery::ResponseReceived(const std::vector<double>& vReply)
{
    if (m_bEmpty)
        return false;
    ZIDIBenchlinkDigitalQuery* pQuery = CurrentSequence();
    const bool bResult = pQuery->ResponseReceived(vReply);
    // A channel with no new events goes idle and yields here. One with events keeps the turn
    // through its value and time requests.
    if (pQuery->IsIdle() || pQuery->IsFull())
        NextSequence();
    return bResult;
}

bool ZIDIMultiChannelQuery::GetData(uint64_t* pChannel, std::vector<double>* pvData,
                                    std::vector<double>* pvTimes)
{
    if (m_bEmpty)
    {
        pvData->clear();
        if (pvTimes != nullptr)
            pvTimes->clear();
        return false;
    }
    if (!GUtils::AssertPreamble(pChannel != nullptr, __FILE__, __func__, __LINE__, L"No channel output"))
        return false;
    ZIDIBenchlinkDigitalQuery* pQuery = CurrentSequence();
    *pChannel = pQuery->GetChannelIndex();
    const bool bResult = pQuery->GetData(pvData, pvTimes);
    // Each channel delivers one batch per turn. If it has more events it stays in kDataAvailable
    // and requests them on its next turn without asking for the count again.
    if (bResult || pQuery->IsIdle() || pQuery->IsFull())
        NextSequence();
    return bResult;
}

void ZIDIMultiChannelQuery::SetMaxIndexToRequest(uint64_t nMax)
{
    for (auto& pQuery : m_vQueries)
        pQuery->SetMaxIndexToRequest(nMax);
}

// Reaches only the queries already in the group; one added later starts with a live size of 0.
void ZIDIMultiChannelQuery::SetLiveSize(int64_t nSize)
{
    for (auto& pQuery : m_vQueries)
        pQuery->SetLiveSize(nSize);
}

void ZIDIMultiChannelQuery::MarkStop()
{
    for (auto& pQuery : m_vQueries)
        pQuery->MarkStop();
}

bool ZIDIMultiChannelQuery::IsFull() const
{
    // An empty group counts as full, so waiting for the group to finish ends at once when there
    // are no digital channels.
    if (m_bEmpty)
        return true;
    return std::all_of(m_vQueries.begin(), m_vQueries.end(), [](const auto& p) { return p->IsFull(); });
}

bool ZIDIMultiChannelQuery::HasRefusedCount() const
{
    // One refused count marks the whole group until the queries are reset or cleared.
    return std::any_of(m_vQueries.begin(), m_vQueries.end(),
                       [](const auto& p) { return p->HasRefusedCount(); });
}
