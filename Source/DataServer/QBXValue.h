#pragma once

#include "DataServer/QBXProperty.h"

// A value of the property tree: a text, a boolean or a real.
class QBXValue : public QBXProperty
{
public:
    explicit QBXValue(const cppstring& sText);
    explicit QBXValue(const wchar_t* pText) : QBXValue(cppstring(pText)) {}
    // A value that is not a number is kept as the text "nan".
    explicit QBXValue(double fValue);
    explicit QBXValue(bool bValue);
    ~QBXValue() override;

    EType GetType() const override { return kTypeValue; }
    ENumericType GetNumericType() const override { return m_eNumericType; }
    bool IsNumber() const override
    {
        return m_eNumericType == kNumericReal || m_eNumericType == kNumericBool;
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
