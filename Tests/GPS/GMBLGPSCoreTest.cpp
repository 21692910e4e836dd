// The download steps every GPS engine shares, and the status texts.
#include "GPS/GMBLGPSCore.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Support/TallyscopeTest.h"

#include <cmath>
#include <deque>
#include <map>

namespace
{
// Each reader answers from its own script, then 0.
class ScriptedCore : public GMBLGPSCore
{
public:
    // The engine gets no source: the overrides below answer in place of a device and ignore their
    // pointers, so the steps can be run with nullptr for all three.
    ScriptedCore() : GMBLGPSCore(nullptr) {}
    int64_t GetWaypointData(cppstring*, uint64_t*, uint64_t*) override { return Next("W"); }
    int64_t GetRouteData(cppstring*, uint64_t*, uint64_t*) override { return Next("R"); }
    int64_t GetTrackData(cppstring*, uint64_t*, uint64_t*) override { return Next("T"); }

    std::map<std::string, std::deque<int64_t>> m_Scripts;
    // One letter for each reader call, in call order, including calls made after a script has run
    // out.
    std::string m_sCalls;

private:
    int64_t Next(const std::string& sKind)
    {
        m_sCalls += sKind;
        // operator[] makes an empty script for a kind that has none, so an unscripted reader
        // answers 0 straight away.
        std::deque<int64_t>& script = m_Scripts[sKind];
        if (script.empty())
            return 0;
        const int64_t n = script.front();
        script.pop_front();
        return n;
    }
};

// Collects results up to and including the first that is not 1, the value that asks for another
// step. nMax keeps a download that does not finish from looping forever.
std::vector<int64_t> Steps(ScriptedCore& core, int nMax = 20)
{
    std::vector<int64_t> vResults;
    for (int i = 0; i < nMax; ++i)
    {
        vResults.push_back(core.GetStoredGPSData(nullptr, nullptr, nullptr));
        if (vResults.back() != 1)
            break;
    }
    return vResults;
}

using GPSCoreTest = TallyscopeTest;

// A reader's 0 moves on to the next kind but still counts as a step that returns 1; only the last
// reader's 0 ends the download. Traced: W gives 1, then 0, R the same, T the same, so five steps
// return 1 and the sixth returns 0.
TEST_F(GPSCoreTest, ReadersGivingOneOnceThenZeroTakeSixSteps)
{
    ScriptedCore core;
    core.m_Scripts = {{"W", {1}}, {"R", {1}}, {"T", {1}}};
    // Six different values show what the download clears: the position becomes NaN, while speed
    // (4) and horizontal error (6) stay.
    core.m_MostRecentLocation = SGPSLocation{1, 2, 3, 4, 5, 6};
    core.m_bHasLocation = true;
    core.BeginDownloadingGPSData();
    EXPECT_EQ(Steps(core), (std::vector<int64_t>{1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(core.m_sCalls, "WWRRTT");
    EXPECT_EQ(core.m_nDownloadPhase, 0);
    EXPECT_FALSE(core.m_bHasLocation);
    EXPECT_TRUE(std::isnan(core.m_MostRecentLocation.m_fLatitude));
    EXPECT_TRUE(std::isnan(core.m_MostRecentLocation.m_fAltitude));
    EXPECT_EQ(core.m_MostRecentLocation.m_fSpeed, 4);
    EXPECT_EQ(core.m_MostRecentLocation.m_fHorizontalError, 6);
}

TEST_F(GPSCoreTest, AFailedRouteReadEndsTheDownloadAndTheNextStartsWithWaypoints)
{
    ScriptedCore core;
    // Waypoints have no script, so the first step ends them with 0 and returns 1; the second reads
    // routes and passes the -1 on. The phase must return to 0 by itself, since the next download
    // here starts without BeginDownloadingGPSData.
    core.m_Scripts = {{"R", {-1}}};
    EXPECT_EQ(Steps(core), (std::vector<int64_t>{1, -1}));
    EXPECT_EQ(core.m_nDownloadPhase, 0);
    core.m_sCalls.clear();
    core.GetStoredGPSData(nullptr, nullptr, nullptr);
    EXPECT_EQ(core.m_sCalls, "W");
}

// Pins the answers of the base class, which an engine keeps wherever it does not override them.
TEST_F(GPSCoreTest, ThePlainEngineAnswersNothing)
{
    GMBLGPSCore core(nullptr);
    cppstring sText;
    double fVersion = 0;
    SGPSLocation location;
    EXPECT_EQ(core.TestConnection(&sText, &fVersion), -1);
    EXPECT_EQ(core.UpdateLocation(&location, false), -1);
    EXPECT_FALSE(core.CheckGPSAttached());
    EXPECT_FALSE(core.CheckRemoteDataAvailable());
    EXPECT_FALSE(core.SupportsDetails());
    EXPECT_EQ(core.GetBaudRate(), 9600);
    EXPECT_EQ(core.FastestDTForThisInterface(), 1.0);
    EXPECT_EQ(core.m_MostRecentLocation.m_fHorizontalError, 99999.0);
}

TEST_F(GPSCoreTest, TheStatusTextNamesTheKindAndTheRemainingCount)
{
    cppstring sStatus;
    GMBLGPSCore::SetGetDataStatusMessage(&sStatus, GMBLGPSCore::WaypointsKindName(), 12);
    const auto Text = [](const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); };
    // The expected text is built from the same resources, so the test does not depend on their
    // wording.
    cppstring sExpected = GTextUtils::StringReplace(Text(L"IDSX_GPS_GET_DATA_STATUS"),
                                                    Text(L"IDSX_GPS_GET_DATA_STATUS_TYPE_SUB"),
                                                    Text(L"IDSX_GPS_WAYPOINTS"));
    sExpected = GTextUtils::StringReplace(sExpected, Text(L"IDSX_GPS_GET_DATA_STATUS_NUMBER_SUB"), L"12");
    EXPECT_EQ(sStatus, sExpected);
    // Needed besides the comparison: if the number's placeholder were missing from the template,
    // both texts would lack the number and still be equal.
    EXPECT_NE(sStatus.find(L"12"), cppstring::npos);
    GMBLGPSCore::SetStatusDoneMessage(&sStatus, GMBLGPSCore::TracksKindName());
    EXPECT_NE(sStatus.find(Text(L"IDSX_GPS_TRACKS")), cppstring::npos);
}
} // namespace
