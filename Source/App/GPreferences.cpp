/*
 * Keeps the number locale, a decimal-point character derived from it, and an air temperature that
 * is converted to Celsius on request. The nested StClassicNumberLocale swaps the locale for its
 * own lifetime, and each change of locale is followed by SetDecimalPointChar so that the two stay
 * in step.
 */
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

double GPreferences::GetTemperatureInCelsius() const
{
    // In unit 1 a temperature of 68 gives (68 - 32) * 5/9 = 20; in unit 2 a temperature of 293.15
    // gives 20.
    switch (m_nTemperatureUnits)
    {
    case 1:
        return (m_fTemperature - 32.0) * 0.5555555555555556;
    case 2:
        return m_fTemperature - 273.15;
    default:
        return m_fTemperature;
    }
}

GPreferences::StClassicNumberLocale::StClassicNumberLocale(GPreferences* pPrefs)
    : m_pPrefs(pPrefs), m_PreviousLocale(pPrefs != nullptr ? pPrefs->m_NumberLocale : std::locale::classic())
{
    if (m_pPrefs == nullptr)
        return;
    m_pPrefs->m_NumberLocale = std::locale::classic();
    m_pPrefs->SetDecimalPointChar();
}

GPreferences::StClassicNumberLocale::~StClassicNumberLocale()
{
    if (m_pPrefs == nullptr)
        return;
    m_pPrefs->m_NumberLocale = m_PreviousLocale;
    m_pPrefs->SetDecimalPointChar();
}
