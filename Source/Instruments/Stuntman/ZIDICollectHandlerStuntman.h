#pragma once

#include "Collection/ZIDICollectHandler.h"

#include <cstdint>

class ZIDIStuntmanSource;

// Collects from a wireless dynamics sensor unit: prepares its period, mask and set-up record, starts it
// with the other sources, turns the values the blob layer buffers per channel into rows on the worker,
// and stops the collection when the unit goes quiet and reports an overflow or does not answer.
class ZIDICollectHandlerStuntman : public ZIDICollectHandler
{
public:
    explicit ZIDICollectHandlerStuntman(ZIDIStuntmanSource* pSource);
    ~ZIDICollectHandlerStuntman() override;

    int64_t PrepareForStart() override;
    void SynchronizedStart() override;
    void SynchronizedStartCleanup() override;
    int64_t DoRetrieveData() override;

    // The set-up record a collection starts with: sample count all ones, the mask, the period in ticks.
    static void BuildCollectionSetupRecord(uint8_t nMask, double fDeltaT, uint8_t* pRecord);
    // The trace of an overflow, naming the details that status byte 5 reports.
    static cppstring OverflowText(uint8_t nStatusByte5);
    // Checks the unit after a silence: stops and empties it, asks its status and, on an overflow or no
    // answer, stops the collection.
    void RunOverflowCheck();

    static constexpr int32_t kSetupRecordLength = 30;

    double m_fWaitBeforeOverflowCheck;
    uint32_t m_nLastDataTimeStamp = 0;

private:
    ZIDIStuntmanSource* StuntmanSource() const;
    double DeltaT() const;
};
