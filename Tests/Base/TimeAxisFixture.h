#pragma once

#include "Base/GAbsoluteTimeHelper.h"
#include "Base/TimeZoneTestGuard.h"

#include <cstdint>
#include <vector>

// A test of the time axis's ticks, on the fixture it needs: New York's zone and US English for its life,
// and what the tick generator gives back.
template <class Fixture> class TimeAxisFixture : public Fixture
{
protected:
    StTimeZoneAndLocale m_Zone{"America/New_York", "en_US"};
    std::vector<double> m_Ticks;
    std::vector<cppstring> m_Labels;
    cppstring m_sRange;
    uint32_t m_nMinor = 99;
};
