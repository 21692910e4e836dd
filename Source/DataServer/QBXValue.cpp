#include "DataServer/QBXValue.h"

#include <cmath>

QBXValue::QBXValue(const cppstring& sText) : m_eNumericType(kNumericText), m_sText(sText)
{
}

QBXValue::QBXValue(double fValue)
{
    if (std::isnan(fValue))
    {
        m_sText = L"nan";
        return;
    }
    m_eNumericType = kNumericReal;
    m_fValue = fValue;
}

QBXValue::QBXValue(bool bValue) : m_eNumericType(kNumericBool), m_bValue(bValue)
{
}

QBXValue::~QBXValue() = default;
