#include "App/GPreferences.h"

GPreferences::GPreferences() : m_NumberLocale(std::locale::classic())
{
    m_nPlatform = 1;
    m_sVersion = OSInitVersion();
    SetDecimalPointChar();
}

GPreferences::~GPreferences() = default;

void GPreferences::SetDecimalPointChar()
{
    // The narrow decimal point, sign-extended as a plain char would be.
    const char cPoint = std::use_facet<std::numpunct<char>>(m_NumberLocale).decimal_point();
    m_nDecimalPointChar = static_cast<int32_t>(static_cast<signed char>(cPoint));
}
