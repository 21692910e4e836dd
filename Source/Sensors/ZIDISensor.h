#pragma once

#include "Base/GTimeUtils.h"
#include "Base/QBXTypes.h"
#include "Sensors/GSensorDDSRec.h"

#include <cstddef>
#include <cstdint>

// A sensor on a channel of a source.
class ZIDISensor
{
public:
    // -- The smart-sensor memory record (class operations; the stored record is 128 bytes).
    using LotCodeClock = int64_t (*)();

    static uint8_t CalculateDDSDataChecksum(const uint8_t* pStored);
    // Strict: the checksum byte must match. Lenient: its complement or bit-reversed form also do, and a
    // record that matches none passes on a lot code that looks valid.
    static bool VerifyDDSChecksum(const uint8_t* pStored, bool bStrict);
    static void UnMarshallDDSRec(GSensorDDSRec* pDecoded, const uint8_t* pStored);
    static void MarshallDDSRec(uint8_t* pStored, const GSensorDDSRec& decoded, bool bStampLotCode,
                               LotCodeClock clock = &GTimeUtils::OSTime);
    // Today's lot code: the week (1 to 53) and the year mod 100, in BCD.
    static void CalculateLotCode(uint8_t* pWeek, uint8_t* pYear, LotCodeClock clock = &GTimeUtils::OSTime);
    static void EncodeDDSUnits(const cppstring& sUnits, char* pField, std::size_t nLength);
    static cppstring DecodeDDSUnits(const char* pField, std::size_t nLength);
    // --
};
