// The chromatograph's record layout: where each field lands, how texts are cut and how the state and
// pressure are read back.
#include "Instruments/Elutor/ElutorRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// A non-zero fill makes stray writes visible, including zeros written outside a field.
SElutorRecord Filled(uint8_t nByte)
{
    SElutorRecord record;
    record.fill(nByte);
    return record;
}

// Takes the field at its full size, zeros included, so comparisons also cover the padding after
// the text.
std::string Field(const SElutorRecord& record)
{
    return std::string(record.begin() + kElutorOffsetCommand,
                       record.begin() + kElutorOffsetCommand + kElutorCommandFieldSize);
}

TEST(ElutorRecord, TheProgramLandsAtItsOffsetsAndLeavesEveryOtherByte)
{
    SElutorRecord record = Filled(0xA5);
    // In order: start temperature, hold in seconds, ramp rate, final temperature, final hold in
    // seconds, pressure set point and sensitivity.
    ElutorPutProgram(record, {35.5, 120.0, 5.0, 65.0, 720.0, 7.25, 200});
    EXPECT_EQ(ElutorGetFloat(record, kElutorOffsetStartTemp), 35.5);
    EXPECT_EQ(ElutorGetFloat(record, kElutorOffsetHoldTime), 120.0);
    EXPECT_EQ(ElutorGetFloat(record, kElutorOffsetRampRate), 5.0);
    EXPECT_EQ(ElutorGetFloat(record, kElutorOffsetFinalTemp), 65.0);
    EXPECT_EQ(ElutorGetFloat(record, kElutorOffsetFinalHoldTime), 720.0);
    EXPECT_EQ(ElutorGetFloat(record, kElutorOffsetPressureSetPoint), 7.25);
    EXPECT_EQ(record[kElutorOffsetSensitivity], 200);
    EXPECT_EQ(Field(record), std::string("GETRDY\0", 7)) << "exactly fills the field, then a zero";
    // Little-endian single precision: 35.5 is 0x420E0000.
    EXPECT_EQ(record[kElutorOffsetStartTemp], 0x00);
    // 35.5 is 1.109375 times 2 to the 5th, and the low byte comes first: 00 00 0E 42. Offsets 2
    // and 3 therefore hold 0x0E and 0x42.
    EXPECT_EQ(record[kElutorOffsetStartTemp + 2], 0x0E);
    EXPECT_EQ(record[kElutorOffsetStartTemp + 3], 0x42);
    const SElutorRecord untouched = Filled(0xA5);
    // Sampled positions outside the fields written by the program; each has to keep the 0xA5 fill.
    for (uint32_t i : {0u, 4u, 66u, 68u, 78u, 88u, 120u, 127u})
        EXPECT_EQ(record[i], untouched[i]) << i;
}

struct SCommandCase
{
    const char* pText;
    // Built with an explicit length of 7, because a plain literal would end at its first zero and
    // lose the padding being checked.
    std::string sField;
};

class ElutorCommandTest : public ::testing::TestWithParam<SCommandCase>
{
};

TEST_P(ElutorCommandTest, ACommandIsZeroFilledAndCutToSixCharacters)
{
    SElutorRecord record = Filled(0xFF);
    ElutorPutCommand(record, GetParam().pText);
    EXPECT_EQ(Field(record), GetParam().sField);
    // The byte before the field and the first byte of the final temperature keep their fill, so
    // neither a long text nor the zero padding spills over.
    EXPECT_EQ(record[kElutorOffsetCommand - 1], 0xFF);
    EXPECT_EQ(record[kElutorOffsetFinalTemp], 0xFF);
}

// The seventh byte stays zero even for a text that is too long: LONGCOMMAND is stored as LONGCO
// and a zero.
INSTANTIATE_TEST_SUITE_P(Texts, ElutorCommandTest,
                         ::testing::Values(SCommandCase{"Run", std::string("Run\0\0\0\0", 7)},
                                           SCommandCase{"STOP", std::string("STOP\0\0\0", 7)},
                                           SCommandCase{"GETRDY", std::string("GETRDY\0", 7)},
                                           SCommandCase{"LONGCOMMAND", std::string("LONGCO\0", 7)},
                                           SCommandCase{"", std::string(7, '\0')}));

struct SStateCase
{
    std::string sField;
    EElutorStatus eStatus;
};

class ElutorStateTest : public ::testing::TestWithParam<SStateCase>
{
};

TEST_P(ElutorStateTest, TheStateIsComparedOverSevenCharacters)
{
    SElutorRecord record = {};
    // Copies the characters without a terminator into a zeroed record. A text must not exceed the
    // seven-byte field; STOPPED fills it completely and so has no zero behind it.
    std::memcpy(record.data() + kElutorOffsetCommand, GetParam().sField.data(), GetParam().sField.size());
    EXPECT_EQ(ElutorStatusOfText(ElutorGetStateText(record)), GetParam().eStatus);
}

// The whole text has to match, case included: READYX and STOPPED are unknown although they begin
// with a valid state, and so is ready in lower case.
INSTANTIATE_TEST_SUITE_P(States, ElutorStateTest,
                         ::testing::Values(SStateCase{"STOP", kElutorStatusStop},
                                           SStateCase{"NOTRDY", kElutorStatusNotReady},
                                           SStateCase{"READY", kElutorStatusReady},
                                           SStateCase{"RUN", kElutorStatusRun},
                                           SStateCase{"READYX", kElutorStatusUnknown},
                                           SStateCase{"READY\0X", kElutorStatusReady},
                                           SStateCase{"STOPPED", kElutorStatusUnknown},
                                           SStateCase{"ready", kElutorStatusUnknown},
                                           SStateCase{"", kElutorStatusUnknown}));

struct SPressureCase
{
    std::string sText;
    double fPressure;
};

class ElutorPressureTest : public ::testing::TestWithParam<SPressureCase>
{
};

TEST_P(ElutorPressureTest, ThePressureIsTheDecimalNumberAtTheStartOfItsFourCharacters)
{
    SElutorRecord record = {};
    // Texts are at most four characters long. 7.25 uses all four, so the field itself then holds
    // no terminator; shorter texts are followed by the record's zeros.
    std::memcpy(record.data() + kElutorOffsetPressure, GetParam().sText.data(), GetParam().sText.size());
    EXPECT_DOUBLE_EQ(ElutorGetPressure(record), GetParam().fPressure);
}

// Reading skips a leading space and stops at the first character that cannot continue the number:
// 3.5x gives 3.5, and 7,25 gives 7.0 because a comma is no decimal point. Text without a number,
// or none at all, gives 0.0, while a minus sign is kept.
INSTANTIATE_TEST_SUITE_P(Texts, ElutorPressureTest,
                         ::testing::Values(SPressureCase{"7.25", 7.25}, SPressureCase{" 7.5", 7.5},
                                           SPressureCase{"12", 12.0}, SPressureCase{"3.5x", 3.5},
                                           SPressureCase{"abcd", 0.0}, SPressureCase{"", 0.0},
                                           SPressureCase{"7,25", 7.0}, SPressureCase{"-1.5", -1.5}));

} // namespace
