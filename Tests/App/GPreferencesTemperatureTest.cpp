/*
 * Checks that the air temperature is converted to Celsius from the unit it was entered in, and
 * that the scoped switch to a period as decimal point undoes itself, even when an exception leaves
 * the scope.
 */
#include "App/Services/GPreferences.h"
#include "Support/TallyscopeTest.h"

#include <stdexcept>

namespace
{
class GPreferencesTemperatureTest : public TallyscopeTest
{
};

TEST_F(GPreferencesTemperatureTest, GetTemperatureInCelsius_ConvertsFromTheEnteredUnit)
{
    struct SCase
    {
        double fTemperature;
        uint32_t nUnits;
        double fCelsius;
    };
    // 68 in unit 1 gives (68 - 32) * 5 / 9 = 20, and 293.15 in unit 2 gives 293.15 - 273.15 = 20.
    // A unit outside the known ones, such as 7, counts as Celsius.
    for (const SCase& c : {SCase{20.0, 0, 20.0}, SCase{68.0, 1, 20.0}, SCase{293.15, 2, 20.0},
                           SCase{-40.0, 1, -40.0}, SCase{25.0, 7, 25.0}})
    {
        Prefs()->m_fTemperature = c.fTemperature;
        Prefs()->m_nTemperatureUnits = c.nUnits;
        EXPECT_NEAR(Prefs()->GetTemperatureInCelsius(), c.fCelsius, 1e-9)
            << c.fTemperature << " unit " << c.nUnits;
    }
}

TEST_F(GPreferencesTemperatureTest, DefaultAirTemperatureIsTwentyCelsius)
{
    GPreferences prefs;
    EXPECT_DOUBLE_EQ(prefs.GetTemperatureInCelsius(), 20.0);
}

TEST_F(GPreferencesTemperatureTest, ClassicNumberLocaleLastsForItsScopeAndSurvivesAnException)
{
    UseCommaDecimalSeparator();
    ASSERT_EQ(Prefs()->GetDecimalPointChar(), L',');
    {
        GPreferences::StClassicNumberLocale classic(Prefs());
        EXPECT_EQ(Prefs()->GetDecimalPointChar(), L'.');
    }
    EXPECT_EQ(Prefs()->GetDecimalPointChar(), L',');

    try
    {
        GPreferences::StClassicNumberLocale classic(Prefs());
        throw std::runtime_error("damaged file");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_EQ(Prefs()->GetDecimalPointChar(), L',');
    // The number locale used for streams has to return to the comma as well.
    EXPECT_EQ(std::use_facet<std::numpunct<char>>(Prefs()->GetNumberLocale()).decimal_point(), ',');
}
} // namespace
