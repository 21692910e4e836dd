#pragma once

#include "DataServer/QBXProperty.h"

#include <cstdint>
#include <limits>

// A value of the property tree: a text, a boolean, an integer or a real. Integers and booleans keep their
// text form, reals their number; the getters read whichever is held.
class QBXValue : public QBXProperty
{
public:
    explicit QBXValue(const cppstring& sText);
    explicit QBXValue(const wchar_t* pText) : QBXValue(cppstring(pText)) {}
    // A real that is not a number has the text "nan".
    explicit QBXValue(double fValue);
    explicit QBXValue(bool bValue);
    explicit QBXValue(int32_t nValue);
    explicit QBXValue(uint32_t nValue);
    // Only the low 32 bits are kept: the value is an unsigned 32-bit one.
    explicit QBXValue(uint64_t nValue);
    ~QBXValue() override;

    EType GetType() const override { return kTypeValue; }
    ENumericType GetNumericType() const override { return m_eNumericType; }
    bool IsNumber() const override { return m_eNumericType != kNumericText; }
    // A real in the general style with 6 significant digits, otherwise the text.
    cppstring GetString() const override;
    bool GetBool() const override;
    uint32_t GetUInt() const override;
    double GetDouble() const override;

private:
    ENumericType m_eNumericType = kNumericText;
    cppstring m_sText;
    double m_fValue = std::numeric_limits<double>::quiet_NaN();
};
