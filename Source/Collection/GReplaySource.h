#pragma once

#include "Data/GDataSource.h"

#include <cstdint>
#include <memory>
#include <vector>

class GColumn;

// Plays a stored data set back as if it were being collected: Configure takes every value out of the data
// set's columns into private clones, and each tick of the replay window's timer writes back the points
// whose time has come, so graphs, tables and calculated columns see the data arrive as in a collection.
// Stopping, or deleting the source, puts every value back. Main thread only.
class GReplaySource : public GDataSource
{
public:
    // Takes over the replay window's timer (35 ms, not started); the application must have a replay
    // window.
    GReplaySource(EStdObjectType eType, GStdObject* pParent);
    ~GReplaySource() override;

    // 55 a tick, 132 (a save) and 185 release everything left, 186 a movie's start offset (double*).
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;
    const char* GetClassnameString() const override;

    bool UsesLiveDataStreaming() const override { return true; }
    // Starts the timer.
    bool GenerateData(void* pData) override;
    // Stops the timer and writes every value back (messages 94 and 199), then resumes live readouts.
    bool StopGeneratingData() override;
    // Takes an SReplayOptions; false for a missing or empty data set.
    bool Configure(void* pData) override;

    // Changes the rate from now on, without a jump in replay time.
    void SetMultiplier(double fRate);
    void SetDrawDelay(uint32_t nTimeStamp);
    // The clone of the real column with that ID (matched by long name); null when none.
    GColumn* GetClonedColumnPtrFromID(uint64_t nColumnID) const;
    void DeleteClonedColumns();

    uint64_t m_nDataSetID = 0;
    uint64_t m_nTimeColumnID = 0;
    // Rows written back so far: also the next row to release.
    uint64_t m_nReleasedCount = 0;
    // Seconds of data per millisecond of clock time.
    double m_fRate = 1.0;
    // Replay time in seconds at the reference time stamp.
    double m_fTimeOffset = 0.0;
    // 32-bit clock stamps; elapsed times are their 32-bit differences, so the counter may wrap.
    uint32_t m_nReferenceTimeStamp = 0;
    uint32_t m_nDrawDelay = 0;
    uint32_t m_nLastTickTimeStamp = 0;
    std::vector<std::unique_ptr<GColumn>> m_vClonedColumns;

private:
    void DoReplay(bool bReleaseAll);
    // The replay time in seconds at a clock stamp.
    double ReplayTimeAt(uint32_t nNow) const;
};
