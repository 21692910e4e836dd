#pragma once

#include <array>
#include <cstdint>
#include <string>

// The chromatograph keeps its program, commands and readings in its 128-byte sensor-memory record: floats
// are IEEE-754 single precision, little-endian, at unaligned offsets; the command and state share one
// 7-byte text field whose last byte is always written as zero. Bytes not named here belong to the device
// and are carried over unchanged.
using SElutorRecord = std::array<uint8_t, 128>;

enum EElutorRecordOffset : uint32_t
{
    kElutorOffsetVersion = 4,
    kElutorOffsetSensitivity = 67,
    kElutorOffsetOvenTemp = 78,
    kElutorOffsetStartTemp = 89,
    kElutorOffsetHoldTime = 93,
    kElutorOffsetRampRate = 97,
    kElutorOffsetCommand = 101,
    kElutorOffsetFinalTemp = 108,
    kElutorOffsetFinalHoldTime = 112,
    kElutorOffsetPressureSetPoint = 116,
    kElutorOffsetPressure = 120,
};

constexpr uint32_t kElutorCommandFieldSize = 7;
constexpr uint32_t kElutorPressureFieldSize = 4;

// The texts the system writes into the command field.
inline constexpr const char* k_sElutorGetReady = "GETRDY";
inline constexpr const char* k_sElutorRunFromManager = "Run";
inline constexpr const char* k_sElutorRunFromHandler = "RUN";
inline constexpr const char* k_sElutorStop = "STOP";

// The run state as the wait dialog numbers it.
enum EElutorStatus : int32_t
{
    kElutorStatusStop = 0,
    kElutorStatusNotReady = 1,
    kElutorStatusReady = 2,
    kElutorStatusRun = 3,
    kElutorStatusUnknown = 4,
};

// The program as the record takes it, hold times in seconds.
struct SElutorProgram
{
    double m_fStartTemp = 0;
    double m_fHoldTimeSeconds = 0;
    double m_fRampRate = 0;
    double m_fFinalTemp = 0;
    double m_fFinalHoldTimeSeconds = 0;
    double m_fPressure = 0;
    uint8_t m_nSensitivity = 0;
};

void ElutorPutFloat(SElutorRecord& record, uint32_t nOffset, double fValue);
double ElutorGetFloat(const SElutorRecord& record, uint32_t nOffset);
// UTF-8, zero-filled, cut so that at most six bytes survive before the closing zero.
void ElutorPutCommand(SElutorRecord& record, const std::string& sText);
// The seven bytes of the text field up to the first zero.
std::string ElutorGetStateText(const SElutorRecord& record);
// The four pressure characters as a decimal number in the C locale; 0 when they hold none.
double ElutorGetPressure(const SElutorRecord& record);
void ElutorPutProgram(SElutorRecord& record, const SElutorProgram& program);
// The state text compared over at most seven characters, in the order STOP, NOTRDY, READY, RUN.
EElutorStatus ElutorStatusOfText(const std::string& sText);
