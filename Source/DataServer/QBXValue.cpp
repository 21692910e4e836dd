#include "DataServer/QBXValue.h"

#include <cmath>
#include <string>

QBXValue::QBXValue(const cppstring& sText) : m_eNumericType(kNumericText), m_sText(sText)
{
}

QBXValue::QBXValue(uint64_t nValue) : m_eNumericType(kNumericUInt)
{
    const auto nKept = static_cast<uint32_t>(nValue);
    m_sText = std::to_wstring(nKept);
    // What reading the digits back as a real gives.
    m_fValue = static_cast<double>(nKept);
}

QBXValue::QBXValue(double fValue) : m_eNumericType(kNumericReal), m_fValue(fValue)
{
    if (std::isnan(fValue))
        m_sText = L"nan";
}

QBXValue::QBXValue(bool bValue) : m_eNumericType(kNumericBool), m_bValue(bValue)
{
}

QBXValue::~QBXValue() = default;
