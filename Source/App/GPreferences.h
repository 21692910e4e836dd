#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <locale>

// The per-user application preferences. All members are public data that other parts read and
// assign directly; the one instance is owned by the application object.
class GPreferences
{
public:
    GPreferences();
    virtual ~GPreferences();

    GPreferences(const GPreferences&) = delete;
    GPreferences& operator=(const GPreferences&) = delete;

    // Refreshes the decimal-point character from the number locale's narrow decimal point.
    void SetDecimalPointChar();
    wchar_t GetDecimalPointChar() const { return static_cast<wchar_t>(m_nDecimalPointChar); }
    const std::locale& GetNumberLocale() const { return m_NumberLocale; }

    // "Temperature" in degrees Celsius, from the unit "TemperatureUnits" says it was entered in.
    double GetTemperatureInCelsius() const;

    // While it lives, the number locale is the classic one (files whose numbers are written with "."),
    // and the decimal-point character with it; then the previous ones come back. Only the preferences'
    // own locale object changes, never the process-wide locale.
    class StClassicNumberLocale
    {
    public:
        explicit StClassicNumberLocale(GPreferences* pPrefs);
        ~StClassicNumberLocale();
        StClassicNumberLocale(const StClassicNumberLocale&) = delete;
        StClassicNumberLocale& operator=(const StClassicNumberLocale&) = delete;

    private:
        GPreferences* m_pPrefs;
        std::locale m_PreviousLocale;
    };

    // Platform half.
    void OSSetupLocale();
    cppstring OSInitVersion();

    // Used by every number-to-text conversion of the user interface.
    std::locale m_NumberLocale;
    int32_t m_nDecimalPointChar = '.';
    // 1 on this platform; 2 stands for Windows. Never stored.
    int32_t m_nPlatform = 1;
    // The application's version text, written into every document.
    cppstring m_sVersion;
    // "LargeText": texts of the user interface drawn larger.
    bool m_bLargeText = false;
    // "Temperature": the air temperature for the speed of sound, in the unit of "TemperatureUnits"
    // (0 Celsius, 1 Fahrenheit, 2 Kelvin).
    double m_fTemperature = 20.0;
    uint32_t m_nTemperatureUnits = 0;
    // "LargeToolbars": large toolbar icons.
    bool m_bLargeToolbars = false;
    // "ColorFamilySame": new columns take their colours by family rather than one colour per data set.
    bool m_bColorFamilySame = true;
};
