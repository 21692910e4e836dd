#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>

// A four-part version number, major.minor.third.fourth.
class GVersion
{
public:
    explicit GVersion(const cppstring& sVersion = cppstring());
    GVersion(const GVersion&) = default;
    GVersion& operator=(const GVersion&) = default;
    virtual ~GVersion();

    bool SetString(const cppstring& sVersion);

    bool operator==(const GVersion& other) const;
    bool operator>(const GVersion& other) const;

    cppstring GetString(unsigned int nFieldWidth) const;
    cppstring GetTruncatedString(unsigned int nFieldWidth) const;

    uint32_t GetMajor() const { return m_nMajor; }
    uint32_t GetMinor() const { return m_nMinor; }
    uint32_t GetThird() const { return m_nThird; }
    uint32_t GetFourth() const { return m_nFourth; }
    const cppstring& GetText() const { return m_sText; }

private:
    cppstring PartsString(int nParts, unsigned int nFieldWidth) const;

    uint32_t m_nMajor = 0;
    uint32_t m_nMinor = 0;
    uint32_t m_nThird = 0;
    uint32_t m_nFourth = 0;
    cppstring m_sText; // the source text when it was not a full four-part number
};
