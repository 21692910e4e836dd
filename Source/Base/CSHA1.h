#pragma once

#include <cstdint>
#include <string>

// SHA-1 message digest (FIPS 180).
class CSHA1
{
public:
    enum REPORT_TYPE
    {
        REPORT_HEX = 0,      // "A9 99 3E ..." (59 characters)
        REPORT_DIGIT = 1,    // "169 153 62 ..."
        REPORT_HEX_SHORT = 2 // "A9993E..." (40 characters)
    };

    CSHA1();
    ~CSHA1();

    void Reset();
    void Update(const std::uint8_t* pbData, std::uint32_t uLen);
    void Final();

    bool GetHash(std::uint8_t* pbDest20) const;
    // pszReport must hold at least 80 characters.
    bool ReportHash(char* pszReport, REPORT_TYPE rtReportType = REPORT_HEX) const;
    bool ReportHashStl(std::string& strOut, REPORT_TYPE rtReportType = REPORT_HEX) const;

    // Feeds a whole file to Update; true when it was read to its end. Final is not called.
    bool HashFile(const char* pszFileName);

private:
    void Transform(std::uint32_t* pState, const std::uint8_t* pBuffer);

    std::uint32_t m_state[5];
    std::uint32_t m_count[2]; // message length in bits: low word, high word
    std::uint8_t m_buffer[64];
    std::uint8_t m_digest[20];
    std::uint32_t m_workspace[16]; // 64-byte work area of Transform
};
