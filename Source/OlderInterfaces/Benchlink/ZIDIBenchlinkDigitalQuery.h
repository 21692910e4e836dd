#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ZIDISource;

// Fetches one digital channel's stored events during a collection: how many there are, then their values,
// then (for photogates) their times. Replies are known by their size alone, so a request never asks for as
// many values as a real-time row or a status reply holds; the values held back follow in the next request.
class ZIDIBenchlinkDigitalQuery
{
public:
    enum EState : int32_t
    {
        kIdle = 0,
        kQuerySent = 1,
        kDataAvailable = 2,
        kDataRequested = 3,
        kValuesReceived = 4,
        kTimesRequested = 5,
        kDataReady = 6,
    };
    static constexpr uint64_t kDefaultMaxIndex = 32000;
    // No count of the interface's event memory comes near it: a count above is the unit's nonsense.
    static constexpr int64_t kMaxEventCount = 0x7FFFFFFF;

    ZIDIBenchlinkDigitalQuery(uint64_t nChannelIndex, bool bNeedsTimes);
    virtual ~ZIDIBenchlinkDigitalQuery() = default;

    virtual bool DataReady(uint64_t* pChannel);
    virtual bool GetData(std::vector<double>* pvData, std::vector<double>* pvTimes);
    virtual int64_t GetSizeOfLastRequest() const { return m_nSizeOfLastRequest; }
    virtual bool WaitingToSendCommand() const;
    virtual bool SendCommand(ZIDISource* pSource);
    virtual bool NextCommandIsQuery() const { return m_eState == kIdle; }
    virtual bool NextCommandIsGetTimes() const { return m_eState == kValuesReceived; }
    virtual bool WaitingForResponse() const;
    virtual bool ResponseReceived(const std::vector<double>& vReply);
    virtual bool IsIdle() const { return m_eState == kIdle; }
    virtual bool IsFull() const;
    virtual void MarkStop();
    virtual bool MarkPastStopTime();
    virtual void Reset();
    virtual void SetLiveSize(int64_t nSize) { m_nLiveSize = nSize; }
    virtual void SetMaxIndexToRequest(uint64_t nMax);
    virtual uint64_t GetChannelIndex() const { return m_nChannelIndex; }
    virtual void SetChannel(uint64_t nChannelIndex) { m_nChannelIndex = nChannelIndex; }

    bool QueryReceived(double fValue);
    bool GetReceived(const std::vector<double>& vReply);
    bool GetTimeReceived(const std::vector<double>& vReply);
    bool TestForStartLastQuery();
    bool TestForFinishLastQuery();

    // For traces and tests: the state, the events taken, and the last command sent.
    EState GetState() const { return m_eState; }
    uint64_t GetReceivedCount() const { return m_nReceived; }
    const std::string& GetLastCommand() const { return m_sLastCommand; }
    // Whether the interface sent an event count that is no count (NaN, infinite, negative or beyond
    // any), which was refused; until the next reset.
    bool HasRefusedCount() const { return m_bCountRefused; }

private:
    uint64_t m_nChannelIndex;
    bool m_bNeedsTimes;
    int64_t m_nLiveSize = 0;
    EState m_eState = kIdle;
    uint64_t m_nAvailable = 0;
    uint64_t m_nMaxIndex = kDefaultMaxIndex;
    int64_t m_nSizeOfLastRequest = -1;
    uint64_t m_nReceived = 0;
    uint64_t m_nFirst = 0;
    uint64_t m_nLast = 0;
    bool m_bPastStopTime = false;
    bool m_bDataReceived = false;
    bool m_bTimesReceived = false;
    bool m_bStopMarked = false;
    bool m_bLastQueryStarted = false;
    bool m_bLastQueryFinished = false;
    bool m_bCountRefused = false;
    std::vector<double> m_vData;
    std::vector<double> m_vTimes;
    std::string m_sLastCommand;
};

// One query per digital channel, served in turn so that one request at most is outstanding.
class ZIDIMultiChannelQuery
{
public:
    ZIDIMultiChannelQuery();
    virtual ~ZIDIMultiChannelQuery();

    virtual void Add(ZIDIBenchlinkDigitalQuery* pQuery);
    virtual bool DataReady(uint64_t* pChannel);
    virtual bool GetData(uint64_t* pChannel, std::vector<double>* pvData, std::vector<double>* pvTimes);
    virtual int64_t GetSizeOfLastRequest() const;
    virtual void SetMaxIndexToRequest(uint64_t nMax);
    virtual bool WaitingToSendCommand() const;
    virtual bool SendCommand(ZIDISource* pSource);
    virtual bool NextCommandIsQuery() const;
    virtual bool NextCommandIsGetTimes() const;
    virtual bool WaitingForResponse() const;
    virtual bool ResponseReceived(const std::vector<double>& vReply);
    virtual void Reset();
    virtual void Clear();
    virtual void SetLiveSize(int64_t nSize);
    virtual void MarkStop();
    virtual bool IsFull() const;
    virtual ZIDIBenchlinkDigitalQuery* CurrentSequence() const;
    virtual void NextSequence();

    bool IsEmpty() const { return m_bEmpty; }
    // Whether one of the queries refused the interface's event count.
    bool HasRefusedCount() const;

private:
    std::vector<std::unique_ptr<ZIDIBenchlinkDigitalQuery>> m_vQueries;
    std::size_t m_nCurrent = 0;
    bool m_bEmpty = true;
};
