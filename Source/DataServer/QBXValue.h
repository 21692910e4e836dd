#pragma once

#include "DataServer/QBXProperty.h"

#include <cstdint>

// A value of the property tree: a text, a boolean, an unsigned integer or a real.
class QBXValue : public QBXProperty
{
public:
    explicit QBXValue(const cppstring& sText);
    explicit QBXValue(const wchar_t* pText) : QBXValue(cppstring(pText)) {}
    // Only the low 32 bits are kept, as an unsigned 32-bit value.
    explicit QBXValue(uint64_t nValue);
    // A value that is not a number stays a real, with the text "nan".
    explicit QBXValue(double fValue);
    explicit QBXValue(bool bValue);
    ~QBXValue() override;

    EType GetType() const override { return kTypeValue; }
    ENumericType GetNumericType() const override { return m_eNumericType; }
    bool IsNumber() const override
    {
        return m_eNumericType == kNumericReal || m_eNumericType == kNumericBool ||
               m_eNumericType == kNumericUInt;
    }
    cppstring GetString() const override { return m_sText; }
    bool GetBool() const override { return m_bValue; }
    double GetDouble() const override { return m_fValue; }

private:
    ENumericType m_eNumericType = kNumericText;
    cppstring m_sText;
    double m_fValue = 0.0;
    bool m_bValue = false;
};
