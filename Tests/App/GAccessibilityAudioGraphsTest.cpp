#include "App/GAccessibility.h"
#include "App/GApplicationBrain.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/RecordingSoundSink.h"
#include "Support/TallyscopeTest.h"
#include "TablesMeters/GUIMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The tone of a value on the 0 to 10 range: 220 Hz at the bottom, two octaves up at the top.
double Tone(double fValue)
{
    return 220.0 * std::pow(2.0, fValue * 2.0 / 10.0);
}

struct SStepsRow
{
    const char* m_pName;
    double m_fBaseMin;
    double m_fBaseMax;
    std::vector<SRealPoint> m_vPoints;
    std::vector<double> m_vTicks;
    std::size_t m_nSteps;
    // The sounding steps with their values on the 0 to 10 range, and the steps that pop.
    std::vector<std::pair<std::size_t, double>> m_vSounding;
    std::set<std::size_t> m_Pops;
};

class GAccessibilityStepsTest : public TallyscopeTest, public ::testing::WithParamInterface<SStepsRow>
{
};

TEST_P(GAccessibilityStepsTest, StepsFollowThePoints)
{
    const SStepsRow& row = GetParam();
    const std::vector<SFreqPop> vSteps = GAccessibility::BuildFreqPops(
        row.m_fBaseMin, row.m_fBaseMax, 0.0, 10.0, row.m_vPoints, row.m_vTicks, row.m_nSteps, true);
    ASSERT_EQ(vSteps.size(), row.m_nSteps);
    std::vector<double> vExpected(row.m_nSteps, 0.0);
    for (const auto& [nStep, fValue] : row.m_vSounding)
        vExpected[nStep] = Tone(fValue);
    for (std::size_t n = 0; n < vSteps.size(); ++n)
    {
        EXPECT_NEAR(vSteps[n].m_fFrequencyHz, vExpected[n], 1e-6) << "step " << n;
        EXPECT_EQ(vSteps[n].m_bPop, row.m_Pops.count(n) == 1) << "step " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GAccessibilityStepsTest,
    ::testing::Values(
        // Two points bracket every step between them: the ends are binned, the rest interpolated.
        SStepsRow{
            "GapsAreBridged",
            0,
            10,
            {{0, 0}, {10, 10}},
            {},
            10,
            {{0, 0}, {1, 1.5}, {2, 2.5}, {3, 3.5}, {4, 4.5}, {5, 5.5}, {6, 6.5}, {7, 7.5}, {8, 8.5}, {9, 10}},
            {}},
        // A lone point sounds once, on the first of the two steps it bounds, and nothing is bridged.
        SStepsRow{"OnePoint", 0, 10, {{5, 4}}, {}, 10, {{4, 4}}, {}},
        // Points beyond the y range are dropped; only the bridged steps inside it sound.
        SStepsRow{"PointsOutOfRange",
                  0,
                  10,
                  {{0, -5}, {10, 15}},
                  {},
                  10,
                  {{2, 0}, {3, 2}, {4, 4}, {5, 6}, {6, 8}, {7, 10}},
                  {}},
        // The mean of the points in a step; a step that nothing brackets stays silent.
        SStepsRow{"MeanOfAStep",
                  0,
                  10,
                  {{1.2, 2}, {1.8, 4}, {6.5, 8}},
                  {},
                  10,
                  {{1, 3},
                   {2, 4 + 0.7 * 4 / 4.7},
                   {3, 4 + 1.7 * 4 / 4.7},
                   {4, 4 + 2.7 * 4 / 4.7},
                   {5, 4 + 3.7 * 4 / 4.7},
                   {6, 8}},
                  {}},
        // Ticks before the axis, past the last step or not finite make no pop.
        SStepsRow{"PopsAtTicks", 0, 10, {}, {0, 2.5, 5, 12, -1, kNaN}, 10, {}, {0, 2, 5}},
        // An axis without width makes no pops and no step boundaries to divide by.
        SStepsRow{"ZeroWidthAxis", 5, 5, {{5, 1}}, {5, 6}, 4, {{0, 1}}, {}},
        SStepsRow{"NoSteps", 0, 10, {{1, 1}}, {}, 0, {}, {}}),
    [](const auto& info) { return std::string(info.param.m_pName); });

class GAccessibilityAudioGraphTest : public TallyscopeTest
{
};

TEST_F(GAccessibilityAudioGraphTest, DefaultLengthHas200StepsOf50ms)
{
    GAccessibility* pAccess = Brain()->m_pAccessibility;
    const std::size_t nSteps = static_cast<std::size_t>(pAccess->GetPlaybackLength()) * 20;
    const std::vector<SFreqPop> vSteps =
        GAccessibility::BuildFreqPops(0, 10, 0, 10, {{0, 0}, {10, 10}}, {}, nSteps, false);
    ASSERT_EQ(vSteps.size(), 200u);
    EXPECT_NEAR(vSteps.front().m_fFrequencyHz, 220.0, 1e-6);
    EXPECT_NEAR(vSteps.back().m_fFrequencyHz, 880.0, 1e-6);
}
} // namespace

namespace
{
// The current page with Cartesian graphs of columns of one data set, a meter, and the settings dialog
// answered by a script.
class GAccessibilityCommandsTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Run 1");
        m_pTime = Column(L"Time", {0, 2, 4, 6, 8, 10});
    }
    void TearDown() override
    {
        Access()->StopThread();
        GDialogResponder::SetModalDialogHandler(nullptr);
        TallyscopeTest::TearDown();
    }
    GAccessibility* Access() const { return Brain()->m_pAccessibility; }
    GPage* Page() const { return Brain()->GetCurrentPage(); }
    GColumn* Column(const cppstring& sName, const std::vector<double>& vValues)
    {
        GColumn* pColumn = m_pSet->AddNewColumn(sName);
        pColumn->SetCellRangeValues(0, vValues);
        return pColumn;
    }
    GUIGraph2D* Graph(const std::vector<GColumn*>& vTraces)
    {
        auto* pGraph = new GUIGraph2D(kStdObjectTypePageGraphCartesian, Page());
        Page()->InsertObject(pGraph, 0, true);
        for (GColumn* pTrace : vTraces)
            pGraph->AppendTraceID(static_cast<unsigned long>(pTrace->GetID()),
                                  static_cast<unsigned long>(m_pTime->GetID()));
        SGraphRanges ranges;
        ranges.m_fBaseMax = 10;
        ranges.m_fTraceMax = 10;
        pGraph->SetRanges(ranges);
        return pGraph;
    }
    // The dialog answers OK (or Cancel) after the script has seen and changed the record.
    void AnswerSettings(bool bOK, std::function<void(SAccessibilitySettings*)> script)
    {
        GDialogResponder::SetModalDialogHandler(
            [bOK, script](const SModalDialogRequest& request) -> long
            {
                script(static_cast<SAccessibilitySettings*>(request.m_pRecord));
                return bOK ? 1 : 0;
            });
    }
    static uint64_t ID(const GStdObject* pObject) { return pObject->GetID(); }

    GDataSet* m_pSet = nullptr;
    GColumn* m_pTime = nullptr;
    StRecordingSoundSink m_Sound;
};

TEST_F(GAccessibilityCommandsTest, NothingMarkedForSoundStartsNothing)
{
    // New traces are marked for sound; this graph's marks are taken away.
    Graph({Column(L"Position", {0, 1, 2, 3, 4, 5})})->SetAudioTraceIDs({});
    Access()->OnAudioGraphs();
    EXPECT_TRUE(Access()->m_AudioTraces.empty());
    EXPECT_FALSE(Access()->IsPlayingAudioTrace());
}

TEST_F(GAccessibilityCommandsTest, MarkedColumnsPlayAndATraceWithoutValidPointsIsLeftOut)
{
    GColumn* pRising = Column(L"Rising", {0, 2, 4, 6, 8, 10});
    GColumn* pEmpty = m_pSet->AddNewColumn(L"Empty");
    GUIGraph2D* pGraph = Graph({pRising, pEmpty});
    pGraph->SetAudioTraceIDs({ID(pEmpty), ID(pRising)});
    Access()->OnAudioGraphs();
    ASSERT_EQ(Access()->m_AudioTraces.size(), 1u);
    const STraceAudio& trace = Access()->m_AudioTraces.front();
    EXPECT_EQ(trace.m_GraphID, ID(pGraph));
    EXPECT_NEAR(trace.m_fLowFrequencyHz, 220.0, 1e-9);
    EXPECT_NEAR(trace.m_fHighFrequencyHz, 880.0, 1e-9);
    ASSERT_EQ(trace.m_FreqPops.size(), 200u);
    EXPECT_NEAR(trace.m_FreqPops.front().m_fFrequencyHz, 220.0, 1e-6);
    EXPECT_TRUE(Access()->IsPlayingAudioTrace());
    // Asked again while it plays, the command stops it.
    Access()->OnAudioGraphs();
    EXPECT_FALSE(Access()->IsPlayingAudioTrace());
}

TEST_F(GAccessibilityCommandsTest, SettingsNumberTracesAcrossSeveralGraphsAndApplyOnOK)
{
    GColumn* pA = Column(L"A", {1, 2, 3, 4, 5, 6});
    GColumn* pB = Column(L"B", {1, 2, 3, 4, 5, 6});
    GColumn* pC = Column(L"C", {1, 2, 3, 4, 5, 6});
    GColumn* pD = Column(L"D", {1, 2, 3, 4, 5, 6});
    GUIGraph2D* pFirst = Graph({pA, pB});
    GUIGraph2D* pSecond = Graph({pC, pD});
    auto* pMeter = new GUIMeter(kStdObjectTypePageGauge, Page());
    Page()->InsertObject(pMeter, 0, true);
    pMeter->m_nColumnID = ID(pC);
    std::vector<cppstring> vNames;
    std::vector<cppstring> vMeters;
    AnswerSettings(true,
                   [&](SAccessibilitySettings* pSettings)
                   {
                       for (const SAudioGraphTrace& trace : pSettings->m_Traces)
                           vNames.push_back(trace.m_Name);
                       for (const SContinuousTone& tone : pSettings->m_Tones)
                           vMeters.push_back(tone.m_Name);
                       for (std::size_t n = 0; n < pSettings->m_Traces.size(); ++n)
                           pSettings->m_Traces[n].m_bAudio = n == 1 || n == 2;
                       pSettings->m_Tones[0].m_bAudio = true;
                       pSettings->m_nPlaybackLengthIndex = 0;
                   });
    Brain()->m_pDocument->SetDirty(false);
    Access()->OnSettings();
    EXPECT_EQ(vNames, (std::vector<cppstring>{L"1: " + pA->GetFullName(), L"2: " + pB->GetFullName(),
                                              L"3: " + pC->GetFullName(), L"4: " + pD->GetFullName()}));
    EXPECT_EQ(vMeters, std::vector<cppstring>{L"Gauge of " + pC->GetFullName()});
    EXPECT_EQ(pFirst->GetAudioTraceIDs(), std::vector<uint64_t>{ID(pB)});
    EXPECT_EQ(pSecond->GetAudioTraceIDs(), std::vector<uint64_t>{ID(pC)});
    EXPECT_TRUE(pMeter->m_bAudio);
    EXPECT_TRUE(Brain()->m_pDocument->m_bDirty);
    EXPECT_EQ(Access()->GetPlaybackLength(), 1);
    // A meter now sounds, so the meters' tone plays.
    EXPECT_TRUE(Access()->IsPlayingContinuousTone());
}

TEST_F(GAccessibilityCommandsTest, OneGraphShowsPlainNamesAndOKDropsHiddenTraces)
{
    GColumn* pShown = Column(L"Shown", {1, 2, 3, 4, 5, 6});
    GColumn* pHidden = Column(L"Hidden", {1, 2, 3, 4, 5, 6});
    GUIGraph2D* pGraph = Graph({pShown, pHidden});
    pGraph->SetAudioTraceIDs({ID(pShown), ID(pHidden)});
    pHidden->m_bVisible = false;
    std::vector<cppstring> vNames;
    AnswerSettings(true,
                   [&](SAccessibilitySettings* pSettings)
                   {
                       for (const SAudioGraphTrace& trace : pSettings->m_Traces)
                           vNames.push_back(trace.m_Name);
                   });
    Access()->OnSettings();
    EXPECT_EQ(vNames, std::vector<cppstring>{pShown->GetFullName()});
    EXPECT_EQ(pGraph->GetAudioTraceIDs(), std::vector<uint64_t>{ID(pShown)});
}

TEST_F(GAccessibilityCommandsTest, CancelBringsBackTheMetersToneButNotAnAudioGraph)
{
    GColumn* pRising = Column(L"Rising", {0, 2, 4, 6, 8, 10});
    GUIGraph2D* pGraph = Graph({pRising});
    pGraph->SetAudioTraceIDs({ID(pRising)});
    Access()->OnAudioGraphs();
    ASSERT_TRUE(Access()->IsPlayingAudioTrace());
    AnswerSettings(false, [](SAccessibilitySettings*) {});
    Access()->OnSettings();
    EXPECT_TRUE(Access()->IsPlayingContinuousTone());
    EXPECT_FALSE(Access()->IsPlayingAudioTrace());
    EXPECT_EQ(pGraph->GetAudioTraceIDs(), std::vector<uint64_t>{ID(pRising)});
}

// The settings dialog's own layout, played as the user would: five traces scroll in four rows.
class GAccessibilitySettingsOnScreenTest : public GAccessibilityCommandsTest,
                                           public ::testing::WithParamInterface<bool>
{
};

TEST_P(GAccessibilitySettingsOnScreenTest, ClickedRowsAndOptionsApplyOnOKOnly)
{
    TALLYSCOPE_REQUIRE_DISPLAY();
    using ModalDriver::Check;
    using ModalDriver::Read;
    const bool bOK = GetParam();
    std::vector<GColumn*> vTraces;
    for (const wchar_t* pName : {L"A", L"B", L"C", L"D", L"E"})
        vTraces.push_back(Column(pName, {1, 2, 3, 4, 5, 6}));
    GUIGraph2D* pGraph = Graph(vTraces);
    std::vector<uint64_t> vAll;
    for (GColumn* pTrace : vTraces)
        vAll.push_back(ID(pTrace));
    pGraph->SetAudioTraceIDs(vAll);
    auto* pMeter = new GUIMeter(kStdObjectTypePageGauge, Page());
    Page()->InsertObject(pMeter, 0, true);
    pMeter->m_nColumnID = ID(vTraces[0]);

    ModalDriver::SSeen seen;
    ModalDriver::WhenNextModalWindowShows(
        {Read("_traceScroller"), Read("_meterScroller"), Read("_meterRow2"), Read("_playbackLength"),
         Check("_traceRow1", false), ModalDriver::Scroll("_traceScroller", 1), Read("_traceRow1"),
         Check("_traceRow4", false), Check("_meterRow1", true), Check("_popOnGridLines", true),
         Check("_audioFeedback", true), ModalDriver::Select("_playbackLength", 0),
         ModalDriver::Press(bOK ? "mOKButton" : "mCancelButton")},
        &seen);
    Access()->OnSettings();
    EXPECT_EQ(seen.m_sTitle, "Accessibility Settings");
    EXPECT_TRUE(seen.m_vMissing.empty());
    EXPECT_EQ(seen.m_Shown, (std::map<std::string, std::string>{
                                {"_traceScroller", ""},
                                {"_meterScroller", "(hidden)"},
                                {"_meterRow2", "(hidden)"},
                                {"_playbackLength", "10"},
                                {"_traceRow1", GtkTest::Narrow(vTraces[1]->GetFullName())}}));
    if (bOK)
    {
        EXPECT_EQ(pGraph->GetAudioTraceIDs(),
                  (std::vector<uint64_t>{ID(vTraces[1]), ID(vTraces[2]), ID(vTraces[3])}));
        EXPECT_TRUE(pMeter->m_bAudio);
        EXPECT_TRUE(Access()->m_bPopOnGridLines);
        EXPECT_TRUE(Access()->m_bAudioFeedback);
        EXPECT_EQ(Access()->GetPlaybackLength(), 1);
    }
    else
    {
        EXPECT_EQ(pGraph->GetAudioTraceIDs(), vAll);
        EXPECT_FALSE(pMeter->m_bAudio);
        EXPECT_FALSE(Access()->m_bPopOnGridLines);
        EXPECT_FALSE(Access()->m_bAudioFeedback);
        EXPECT_EQ(Access()->GetPlaybackLength(), 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, GAccessibilitySettingsOnScreenTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "OK" : "Cancel"; });
} // namespace
