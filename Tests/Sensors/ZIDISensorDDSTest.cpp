/*
 * Pins the byte format of the record a smart sensor stores: its checksum, the seven-byte units
 * text, the number layout and the lot code. MarshallDDSRec turns a decoded record into stored
 * bytes, optionally stamps the lot code, and writes the checksum last, while UnMarshallDDSRec goes
 * the other way. VerifyDDSChecksum judges stored bytes strictly or leniently. The helpers build
 * records with a chosen checksum or with easily recognised values, and the parameterised tables
 * list the accepted and rejected forms.
 */
#include "Base/TestRecorders.h"
#include "Base/TimeZoneTestGuard.h"
#include "Sensors/GSensorDDSRec.h"
#include "Sensors/ZIDISensor.h"
#include "Support/TallyscopeTest.h"

#include <array>
#include <cstring>
#include <string>

namespace
{
using StoredRecord = std::array<uint8_t, kSensorDDSRecSize>;

class ZIDISensorDDSTest : public TallyscopeTest
{
};

// A record with the given lot code whose bytes 0 to 126 XOR to the wanted checksum.
StoredRecord RecordWithChecksum(uint8_t nLotYear, uint8_t nLotWeek, uint8_t nXor, uint8_t nStoredChecksum)
{
    StoredRecord record{};
    for (std::size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<uint8_t>(i * 7 + 3);
    record[offsetof(GSensorDDSRec, LotCodeYY)] = nLotYear;
    record[offsetof(GSensorDDSRec, LotCodeWW)] = nLotWeek;
    // Byte 0 is the balancing byte, so it is cleared before the sum and the lot code has to be in
    // place already. If the other bytes XOR to 0x5A and 0x01 is wanted, byte 0 becomes 0x5B, and
    // 0x5A ^ 0x5B gives 0x01.
    record[0] = 0;
    record[0] = ZIDISensor::CalculateDDSDataChecksum(record.data()) ^ nXor;
    // Lies outside the summed bytes, so any value can be stored here without disturbing the
    // balance.
    record[127] = nStoredChecksum;
    return record;
}

struct SChecksumCase
{
    // Ends up in the test's name, so it must be unique in the table and hold only characters
    // GoogleTest accepts there.
    const char* name;
    uint8_t nLotYear;
    uint8_t nLotWeek;
    uint8_t nStoredChecksum;
    bool bStrictAccepts;
    bool bLenientAccepts;
};

class VerifyDDSChecksumCases : public ZIDISensorDDSTest, public ::testing::WithParamInterface<SChecksumCase>
{
};

// Bytes 0 to 126 XOR to 0x01 in every row.
TEST_P(VerifyDDSChecksumCases, AcceptsByChecksumFormAndLotCode)
{
    const SChecksumCase& c = GetParam();
    const StoredRecord record = RecordWithChecksum(c.nLotYear, c.nLotWeek, 0x01, c.nStoredChecksum);
    // Guards the helper: the table's complement and reversed values are right only for a sum of
    // 0x01.
    ASSERT_EQ(ZIDISensor::CalculateDDSDataChecksum(record.data()), 0x01);
    EXPECT_EQ(ZIDISensor::VerifyDDSChecksum(record.data(), true), c.bStrictAccepts);
    EXPECT_EQ(ZIDISensor::VerifyDDSChecksum(record.data(), false), c.bLenientAccepts);
}

// For a sum of 0x01 the complement is 0xFE and the reversed bits are 0x80. The first three rows
// use the invalid lot code 9A 60, so they pass by checksum alone. 0x37 is none of these forms and
// depends on the lot code, read as decimal digits: 15 32 and 99 59 pass, the nibble A in 9A fails,
// and so does week 60.
INSTANTIATE_TEST_SUITE_P(
    Forms, VerifyDDSChecksumCases,
    ::testing::Values(SChecksumCase{"Matching", 0x9A, 0x60, 0x01, true, true},
                      SChecksumCase{"Complement", 0x9A, 0x60, 0xFE, false, true},
                      SChecksumCase{"BitReversed", 0x9A, 0x60, 0x80, false, true},
                      SChecksumCase{"OtherWithValidLotCode", 0x15, 0x32, 0x37, false, true},
                      SChecksumCase{"OtherWithLotYearNibbleAboveNine", 0x9A, 0x32, 0x37, false, false},
                      SChecksumCase{"OtherWithLotWeekAbove59", 0x15, 0x60, 0x37, false, false},
                      SChecksumCase{"OtherWithLotCode9959", 0x99, 0x59, 0x37, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZIDISensorDDSTest, VerifyDDSChecksum_BlankRecordsAreRejectedStrictlyAndPassLenientlyOnlyByLotCode)
{
    // The sum of zeros is 0 and matches the stored 0, so strict mode has to refuse blank records
    // explicitly.
    StoredRecord zeros{};
    EXPECT_FALSE(ZIDISensor::VerifyDDSChecksum(zeros.data(), true));
    EXPECT_TRUE(ZIDISensor::VerifyDDSChecksum(zeros.data(), false)) << "lot code 00 00 is valid";

    StoredRecord ones;
    // An odd number of 0xFF bytes, 127, XORs to 0xFF and so equals the stored byte. The record is
    // refused even so, and FF FF is no decimal lot code.
    ones.fill(0xFF);
    EXPECT_FALSE(ZIDISensor::VerifyDDSChecksum(ones.data(), true));
    EXPECT_FALSE(ZIDISensor::VerifyDDSChecksum(ones.data(), false));
}

TEST_F(ZIDISensorDDSTest, VerifyDDSChecksum_TracesBothChecksumsInLowerCaseHexWhenRejecting)
{
    // Nothing lets this record through: the complement of 0x0B is 0xF4, its reversal is 0xD0, and
    // the lot code is invalid. A sum below 0x10 also shows that the trace prints no leading zero.
    const StoredRecord record = RecordWithChecksum(0x9A, 0x60, 0x0B, 0xC7);
    StSystemLogRecorder log;
    EXPECT_FALSE(ZIDISensor::VerifyDDSChecksum(record.data(), false));
    EXPECT_TRUE(log.Contains("DDS CHECKSUM FAILED"));
    EXPECT_TRUE(log.Contains("my checksum value : 0xb"));
    EXPECT_TRUE(log.Contains("Sensors's checksum value : 0xc7"));
    EXPECT_TRUE(log.Contains("VerifyDDSChecksum"));
}

struct SUnitsCase
{
    const char* name;
    const wchar_t* units;
    // The 7-byte field, zero bytes written as '.'.
    const char* field;
    const wchar_t* decoded;
};

class DDSUnitsCases : public ZIDISensorDDSTest, public ::testing::WithParamInterface<SUnitsCase>
{
};

std::string FieldText(const char* pField)
{
    // The length is given explicitly because a seven-character text fills the field and leaves no
    // terminator.
    std::string sText(pField, kSensorDDSUnitsLength);
    for (char& c : sText)
        c = c == '\0' ? '.' : c;
    return sText;
}

TEST_P(DDSUnitsCases, EncodesIntoSevenBytesAndDecodesBack)
{
    const SUnitsCase& c = GetParam();
    char field[kSensorDDSUnitsLength];
    // A nonzero filler exposes any byte the encoder fails to write, which zeros would hide as
    // padding.
    std::memset(field, 0x55, sizeof(field));
    ZIDISensor::EncodeDDSUnits(c.units, field, sizeof(field));
    EXPECT_EQ(FieldText(field), c.field);
    EXPECT_EQ(ZIDISensor::DecodeDDSUnits(field, sizeof(field)), cppstring(c.decoded));
}

// Up to five characters are wrapped in parentheses and padded with zeros, six get a leading space,
// and seven fill the field. Longer text is cut. Decoding drops one leading space or parenthesis
// and stops at the first closing one, so (a)b).. gives a, and seven characters that begin with a
// parenthesis lose it.
INSTANTIATE_TEST_SUITE_P(
    Lengths, DDSUnitsCases,
    ::testing::Values(SUnitsCase{"Empty", L"", ".......", L""}, SUnitsCase{"One", L"V", "(V)....", L"V"},
                      SUnitsCase{"Five", L"m/s^2", "(m/s^2)", L"m/s^2"},
                      SUnitsCase{"Six", L"counts", " counts", L"counts"},
                      SUnitsCase{"Seven", L"degrees", "degrees", L"degrees"},
                      SUnitsCase{"EightIsCut", L"radians1", "radians", L"radians"},
                      SUnitsCase{"DegreeSignDropped", L"\u00B0C", "(C)....", L"C"},
                      SUnitsCase{"SevenStartingWithParenthesisLosesIt", L"(abcdef", "(abcdef", L"abcdef"},
                      SUnitsCase{"ClosingParenthesisEndsTheText", L"a)b", "(a)b)..", L"a"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZIDISensorDDSTest, DecodeDDSUnits_SkipsOnlyTheFirstByteAndBlankTextIsEmpty)
{
    const char blankInParentheses[kSensorDDSUnitsLength] = {'(', ' ', ' ', ' ', ')', 0, 0};
    EXPECT_EQ(ZIDISensor::DecodeDDSUnits(blankInParentheses, kSensorDDSUnitsLength), L"");
    // Just one leading byte is skipped, so the parenthesis after the space counts as text.
    const char spaceThenParenthesis[kSensorDDSUnitsLength] = {' ', '(', 'V', ')', 0, 0, 0};
    EXPECT_EQ(ZIDISensor::DecodeDDSUnits(spaceThenParenthesis, kSensorDDSUnitsLength), L"(V");
    const char innerSpaces[kSensorDDSUnitsLength] = {'(', 'k', ' ', 'P', 'a', ')', 0};
    EXPECT_EQ(ZIDISensor::DecodeDDSUnits(innerSpaces, kSensorDDSUnitsLength), L"k Pa");
}

GSensorDDSRec SampleDecodedRecord()
{
    GSensorDDSRec rec;
    // Clears the lot code and the fields not set below, so their stored bytes are predictable.
    std::memset(&rec, 0, sizeof(rec));
    rec.MemMapVersion = 1;
    rec.SensorNumber = 36;
    rec.SerialNum[0] = 0x34;
    rec.SerialNum[1] = 0x12;
    rec.MinSamplePeriod = 0.001f;
    rec.TypSamplePeriod = 0.05f;
    // The bytes of this and the next number differ, so a wrong byte order shows up: little-endian
    // storage gives 01 02 03 04.
    rec.TypNumberofSamples = 0x0201;
    rec.WarmUpTime = 0x0403;
    rec.CalibrationEquation = 1;
    rec.YminValue = 1.5f;
    rec.YmaxValue = -2.0f;
    rec.LastValidCalPage = 1;
    rec.CalibrationPages[0].CalibrationCoefficientA = 0.25f;
    rec.CalibrationPages[0].CalibrationCoefficientB = 4.0f;
    rec.CalibrationPages[1].CalibrationCoefficientC = 8.0f;
    rec.CalibrationPages[2].CalibrationCoefficientA = 16.0f;
    return rec;
}

std::string Hex(const uint8_t* pBytes, std::size_t n)
{
    static const char* const kDigits = "0123456789ABCDEF";
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
    {
        s += kDigits[pBytes[i] >> 4];
        s += kDigits[pBytes[i] & 0x0F];
    }
    return s;
}

// 1 February 2015, noon UTC: day 31 of the year.
int64_t FirstOfFebruary2015()
{
    return 1422792000;
}

// 31 December 2016, noon UTC: day 365 of a leap year.
int64_t LastDayOf2016()
{
    return 1483185600;
}

TEST_F(ZIDISensorDDSTest, MarshallDDSRec_WritesLittleEndianNumbersAtTheirOffsetsAndAChecksumLast)
{
    const GSensorDDSRec rec = SampleDecodedRecord();
    StoredRecord stored{};
    ZIDISensor::MarshallDDSRec(stored.data(), rec, false);

    EXPECT_EQ(Hex(&stored[44], 4), "6F12833A"); // 0.001f
    EXPECT_EQ(Hex(&stored[52], 4), "01020304");
    EXPECT_EQ(Hex(&stored[59], 4), "0000C03F"); // 1.5f, unaligned
    EXPECT_EQ(Hex(&stored[63], 4), "000000C0"); // -2.0f
    // Coefficients A and B of page 0 side by side: 0.25f is 0x3E800000 and 4.0f is 0x40800000.
    EXPECT_EQ(Hex(&stored[70], 8), "0000803E00008040");
    EXPECT_EQ(stored[offsetof(GSensorDDSRec, LotCodeYY)], 0) << "no stamp";
    EXPECT_EQ(stored[127], ZIDISensor::CalculateDDSDataChecksum(stored.data()));
    EXPECT_TRUE(ZIDISensor::VerifyDDSChecksum(stored.data(), true));
}

struct SLotCodeCase
{
    const char* name;
    // Replaces the system clock, in seconds since 1970, so the stamped date is fixed.
    int64_t (*clock)();
    uint8_t nYear;
    uint8_t nWeek;
};

class LotCodeCases : public ZIDISensorDDSTest, public ::testing::WithParamInterface<SLotCodeCase>
{
};

TEST_P(LotCodeCases, MarshallDDSRec_StampsTheLotCodeOfTheClocksDateBeforeTheChecksum)
{
    const SLotCodeCase& c = GetParam();
    // Pins the time zone for the whole test, so the date does not depend on the machine.
    StTimeZoneAndLocale zone("UTC", "en_US");
    StoredRecord stored{};
    ZIDISensor::MarshallDDSRec(stored.data(), SampleDecodedRecord(), true, c.clock);
    EXPECT_EQ(stored[5], c.nYear);
    EXPECT_EQ(stored[6], c.nWeek);
    // The sample's lot code is zero, so stamping after the checksum would change the sum and fail
    // here.
    EXPECT_TRUE(ZIDISensor::VerifyDDSChecksum(stored.data(), true));
}

// Both values are decimal digits in hex. The weeks fit day / 7 + 1: 31 / 7 + 1 is 5, and 365 / 7 +
// 1 is 53, stored as 0x53.
INSTANTIATE_TEST_SUITE_P(Dates, LotCodeCases,
                         ::testing::Values(SLotCodeCase{"FirstOfFebruary2015", &FirstOfFebruary2015, 0x15,
                                                        0x05},
                                           SLotCodeCase{"LastDayOfLeapYear2016", &LastDayOf2016, 0x16, 0x53}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZIDISensorDDSTest, MarshallDDSRec_ClampsTheLastValidPageOfTheStoredCopyOnly)
{
    GSensorDDSRec rec = SampleDecodedRecord();
    rec.LastValidCalPage = 5;
    StoredRecord stored{};
    ZIDISensor::MarshallDDSRec(stored.data(), rec, false);
    EXPECT_EQ(stored[offsetof(GSensorDDSRec, LastValidCalPage)], 2);
    EXPECT_EQ(rec.LastValidCalPage, 5);
    // Page 2 was converted too: 16.0f little-endian.
    EXPECT_EQ(Hex(&stored[108], 4), "00008041");
}

TEST_F(ZIDISensorDDSTest, UnMarshallDDSRec_RebuildsNumbersAndClampsTheLastValidPage)
{
    StoredRecord stored{};
    ZIDISensor::MarshallDDSRec(stored.data(), SampleDecodedRecord(), false);
    // Patched after marshalling, which would itself clamp the value. Byte 127 no longer fits the
    // sum, yet decoding goes on and hands the stored checksum over unchanged.
    stored[offsetof(GSensorDDSRec, LastValidCalPage)] = 5;

    GSensorDDSRec decoded;
    ZIDISensor::UnMarshallDDSRec(&decoded, stored.data());
    EXPECT_EQ(decoded.LastValidCalPage, 2);
    EXPECT_EQ(decoded.SensorNumber, 36);
    EXPECT_FLOAT_EQ(decoded.MinSamplePeriod, 0.001f);
    EXPECT_FLOAT_EQ(decoded.TypSamplePeriod, 0.05f);
    EXPECT_EQ(decoded.TypNumberofSamples, 0x0201);
    EXPECT_EQ(decoded.WarmUpTime, 0x0403);
    EXPECT_FLOAT_EQ(decoded.YminValue, 1.5f);
    EXPECT_FLOAT_EQ(decoded.YmaxValue, -2.0f);
    EXPECT_FLOAT_EQ(decoded.CalibrationPages[0].CalibrationCoefficientB, 4.0f);
    EXPECT_FLOAT_EQ(decoded.CalibrationPages[1].CalibrationCoefficientC, 8.0f);
    EXPECT_FLOAT_EQ(decoded.CalibrationPages[2].CalibrationCoefficientA, 16.0f);
    EXPECT_EQ(decoded.Checksum, stored[127]);
}

TEST_F(ZIDISensorDDSTest, SignificantFiguresAndPrecisionShareByte41)
{
    GSensorDDSRec rec;
    std::memset(&rec, 0, sizeof(rec));
    rec.SignificantFigures = 3;
    rec.Precision = 0xA;
    // The layout of bit-fields is up to the compiler, so this pins it: significant figures in the
    // high nibble, precision in the low one.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&rec)[41], 0x3A);
}
} // namespace
