/*
 * Converts between the chromatograph's raw record and ordinary values. The functions work only on
 * the caller's array, with no device access or shared state, so a caller reads a record, changes
 * fields in it and writes it back whole. Offsets are not checked here: a float needs four bytes
 * from its offset on.
 */
#include "Instruments/Elutor/ElutorRecord.h"

#include <bit>
#include <charconv>
#include <cstring>

void ElutorPutFloat(SElutorRecord& record, uint32_t nOffset, double fValue)
{
    // Shifting the bits out gives little-endian bytes on any host and needs no alignment. 1.0 is
    // 0x3F800000 and is stored as 00 00 80 3F.
    const auto nBits = std::bit_cast<uint32_t>(static_cast<float>(fValue));
    for (uint32_t i = 0; i < 4; ++i)
        record[nOffset + i] = static_cast<uint8_t>(nBits >> (8 * i));
}

double ElutorGetFloat(const SElutorRecord& record, uint32_t nOffset)
{
    uint32_t nBits = 0;
    for (uint32_t i = 0; i < 4; ++i)
        nBits |= static_cast<uint32_t>(record[nOffset + i]) << (8 * i);
    return static_cast<double>(std::bit_cast<float>(nBits));
}

void ElutorPutCommand(SElutorRecord& record, const std::string& sText)
{
    // The whole field is rewritten, so a short text leaves nothing of a longer one behind: STOP
    // over GETRDY gives four letters and three zeros.
    for (uint32_t i = 0; i < kElutorCommandFieldSize; ++i)
        record[kElutorOffsetCommand + i] = i < sText.size() ? static_cast<uint8_t>(sText[i]) : 0;
    record[kElutorOffsetCommand + kElutorCommandFieldSize - 1] = 0;
}

std::string ElutorGetStateText(const SElutorRecord& record)
{
    std::string sText;
    for (uint32_t i = 0; i < kElutorCommandFieldSize && record[kElutorOffsetCommand + i] != 0; ++i)
        sText.push_back(static_cast<char>(record[kElutorOffsetCommand + i]));
    return sText;
}

double ElutorGetPressure(const SElutorRecord& record)
{
    char vText[kElutorPressureFieldSize];
    // The field has no closing zero, so parsing is bounded by pEnd. Parsing stops at the first
    // character that doesn't fit: a space followed by 7.2 gives 7.2, and 12 followed by two spaces
    // gives 12.
    std::memcpy(vText, record.data() + kElutorOffsetPressure, kElutorPressureFieldSize);
    const char* pBegin = vText;
    const char* pEnd = vText + kElutorPressureFieldSize;
    while (pBegin < pEnd && *pBegin == ' ')
        ++pBegin;
    // from_chars takes no sign of its own for a plus.
    if (pBegin < pEnd && *pBegin == '+')
        ++pBegin;
    double fValue = 0;
    if (std::from_chars(pBegin, pEnd, fValue, std::chars_format::fixed).ec != std::errc())
        return 0;
    return fValue;
}

void ElutorPutProgram(SElutorRecord& record, const SElutorProgram& program)
{
    ElutorPutFloat(record, kElutorOffsetStartTemp, program.m_fStartTemp);
    ElutorPutFloat(record, kElutorOffsetHoldTime, program.m_fHoldTimeSeconds);
    ElutorPutFloat(record, kElutorOffsetRampRate, program.m_fRampRate);
    ElutorPutFloat(record, kElutorOffsetFinalTemp, program.m_fFinalTemp);
    ElutorPutFloat(record, kElutorOffsetFinalHoldTime, program.m_fFinalHoldTimeSeconds);
    ElutorPutFloat(record, kElutorOffsetPressureSetPoint, program.m_fPressure);
    record[kElutorOffsetSensitivity] = program.m_nSensitivity;
    // The program and the get-ready command go into the same record, so one write delivers both.
    ElutorPutCommand(record, k_sElutorGetReady);
}

EElutorStatus ElutorStatusOfText(const std::string& sText)
{
    // The match is exact and case-sensitive: RUN is recognised, while Run gives the unknown
    // status.
    const std::string sCompared = sText.substr(0, kElutorCommandFieldSize);
    if (sCompared == "STOP")
        return kElutorStatusStop;
    if (sCompared == "NOTRDY")
        return kElutorStatusNotReady;
    if (sCompared == "READY")
        return kElutorStatusReady;
    if (sCompared == "RUN")
        return kElutorStatusRun;
    return kElutorStatusUnknown;
}
