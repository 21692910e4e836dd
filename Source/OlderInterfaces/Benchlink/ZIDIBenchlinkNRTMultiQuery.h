#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class ZIDIBenchlinkNRTBinaryInputStream;
class ZIDIInputStream;
class ZIDISensor;
class ZIDISource;

// Fetches one column of a stored collection: "g" asks the interface for the requested values.
class ZIDIBenchlinkNRTQuery
{
public:
    explicit ZIDIBenchlinkNRTQuery(ZIDIInputStream* pStream) : m_pStream(pStream) {}
    virtual ~ZIDIBenchlinkNRTQuery() = default;

    void RequestData(uint64_t nColumn, uint64_t nPoints);
    bool DataReady();
    // Whether the block taken holds exactly the points asked for; false without a block.
    bool GetData(std::vector<double>* pvValues);
    void Reset() { m_bRequested = false; }
    bool IsRequested() const { return m_bRequested; }

private:
    ZIDIInputStream* m_pStream;
    bool m_bRequested = false;
    uint64_t m_nColumn = 0;
    uint64_t m_nPoints = 0;
};

// Fetches the columns of a stored collection one after another. A column that comes with the wrong
// number of values, or stops short of its block, is asked for again, a few times, before the source is in
// trouble communicating.
class ZIDIBenchlinkNRTMultiQuery
{
public:
    static constexpr int kMaxColumnRetries = 3;
    // How long a column's bytes may stop short of its block before it is asked for again.
    static constexpr int64_t kStalledColumnMs = 1000;

    // Binary queries read a stored-data stream with a converter per input sensor of the source, as the
    // handler took them on the main thread.
    ZIDIBenchlinkNRTMultiQuery(ZIDISource* pSource, bool bBinary,
                               const std::vector<ZIDISensor*>& vInputSensors);
    virtual ~ZIDIBenchlinkNRTMultiQuery();

    void RequestData(bool bRotate, uint64_t nColumns, uint64_t nPoints,
                     std::vector<std::vector<double>>* pvMatrix);
    void RequestNextColumn();
    bool DataReady();
    bool SomeDataReady();
    bool WaitForDataReady(double fSeconds);
    ZIDIBenchlinkNRTBinaryInputStream* GetBinaryInputStream() const;
    ZIDIInputStream* GetInputStream() const { return m_pStream.get(); }
    uint64_t ColumnsReceived() const { return m_nReceived; }
    // Set once a column failed every retry.
    bool HasFailed() const { return m_bFailed; }

private:
    // Asks for the current column again, or gives up after the last retry; whether it asked.
    bool RetryColumn();

    ZIDISource* m_pSource;
    bool m_bRotate = false;
    uint64_t m_nColumns = 0;
    uint64_t m_nPoints = 0;
    uint64_t m_nReceived = 0;
    std::vector<std::vector<double>>* m_pvMatrix = nullptr;
    bool m_bBinary;
    std::unique_ptr<ZIDIInputStream> m_pStream;
    std::unique_ptr<ZIDIBenchlinkNRTQuery> m_pQuery;
    int m_nRetries = 0;
    bool m_bFailed = false;
    uint64_t m_nLastLength = 0;
    int64_t m_nLastProgressMs = 0;
};
