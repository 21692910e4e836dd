/*
 * Zeroes sensors through the manager and checks which channels a simulated source is asked to
 * zero, what the selection dialog is offered and what the meters show afterwards. The fixture
 * stands in for the modal dialog: it keeps a copy of the offered record and then plays the user's
 * answer. MeterOf puts a meter at 2.5, so a later 0 shows that the zeroing reached the page and a
 * remaining 2.5 shows that it did not. Requests are compared as lists of channel lists, which
 * checks their grouping and order too. A test that needs an answer must install it before it
 * starts the zeroing.
 */
#include "Acquisition/SensorConnectTestSupport.h"

#include "App/Services/GHelp.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/SSelectNamesOptions.h"
#include "Platform/Responder/GDialogResponder.h"
#include "TablesMeters/GUIMeter.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
// A source that keeps, in order, when its live readouts stopped and started and when it zeroed.
class ZeroWatchingSource : public ZIDISimulatedSource
{
public:
    using ZIDISimulatedSource::ZIDISimulatedSource;
    void RUDStopLiveReadouts() override
    {
        m_vLog.push_back("stop");
        m_bLiveReadouts = false;
        ZIDISimulatedSource::RUDStopLiveReadouts();
    }
    void RUDStartLiveReadouts() override
    {
        // Unlike the stop, the start does not go on to the base class: a restart changes the log
        // and the flag and nothing else.
        m_vLog.push_back("start");
        m_bLiveReadouts = true;
    }
    void RUDZeroSensors(const std::vector<int32_t>& vChannels) override
    {
        m_vLog.push_back("zero");
        ZIDISimulatedSource::RUDZeroSensors(vChannels);
    }
    std::vector<std::string> m_vLog;
};

using Requests = std::vector<std::vector<int32_t>>;

class ZIDIBrainZeroingTest : public SensorConnectTest
{
protected:
    void TearDown() override
    {
        // The handler captures the fixture, so it is taken out before the fixture goes; left in
        // place, a later dialog would call it through a dangling pointer.
        GDialogResponder::SetModalDialogHandler(nullptr);
        SensorConnectTest::TearDown();
    }

    // Every dialog is answered by the function, which may edit the record: true is OK.
    void AnswerSelectNames(std::function<bool(SSelectNamesOptions&)> answer)
    {
        GDialogResponder::SetModalDialogHandler(
            [this, answer](const SModalDialogRequest& request) -> long
            {
                auto* pOptions = static_cast<SSelectNamesOptions*>(request.m_pRecord);
                EXPECT_EQ(request.m_sNibName, "SelectNamesDlg");
                // The copy is taken before the answer may edit the record, so the tests see what
                // was offered and not what was chosen.
                m_vOffered.push_back(*pOptions);
                return answer(*pOptions) ? 1 : 0;
            });
    }

    // A meter of the sensor's column showing 2.5; it shows 0 once the page hears of the sensor's zeroing.
    GUIMeter* MeterOf(const ZIDISensor* pSensor)
    {
        auto* pMeter =
            dynamic_cast<GUIMeter*>(GDocument::FactoryCreate(kStdObjectTypePageDigitalMeter, Page()));
        Page()->InsertObject(pMeter, 0, false);
        pMeter->ChangeToNewColumnID(MainColumn(pSensor)->GetID());
        // The value is set last, once the meter is on the page and has its column.
        pMeter->ChangeMeterValue(2.5);
        return pMeter;
    }

    ZIDISensor* Voltage(uint64_t nChannel, ZIDISource* pSource = nullptr)
    {
        // A failed connection is recorded without leaving the helper: the fatal ASSERT macros need
        // a function that returns void.
        EXPECT_TRUE(Connect(nChannel, L"VP", 0, false, pSource));
        return SensorOn(nChannel, pSource);
    }

    // One entry for each dialog that came up; empty means nobody was asked.
    std::vector<SSelectNamesOptions> m_vOffered;
};
} // namespace

TEST_F(ZIDIBrainZeroingTest, NothingZeroableOnlineAsksNothingAndZeroesNothing)
{
    // Each case fails one of the two conditions for a candidate: TMP is online but cannot be
    // zeroed, VP can be zeroed but its source is offline.
    const struct
    {
        const wchar_t* m_pIDName;
        bool m_bOffline;
    } cases[] = {{L"TMP", false}, {L"VP", true}};
    for (const auto& c : cases)
    {
        ZIDISimulatedSource* pSource = AddSource();
        ASSERT_TRUE(Connect(1, c.m_pIDName, 0, false, pSource));
        GUIMeter* pMeter = MeterOf(SensorOn(1, pSource));
        if (c.m_bOffline)
            pSource->SetOffline();
        // The answer would be OK, so missing requests cannot be put down to a cancelled dialog.
        AnswerSelectNames([](SSelectNamesOptions&) { return true; });
        Manager()->ZeroAllSensors();
        EXPECT_TRUE(m_vOffered.empty()) << c.m_pIDName;
        EXPECT_TRUE(pSource->m_vZeroRequests.empty()) << c.m_pIDName;
        EXPECT_EQ(pMeter->m_fValue, 2.5) << c.m_pIDName;
        // The manager serves both rounds, so the first sensor has to go before the second case
        // connects its own.
        Manager()->RemoveAllSensors(0);
    }
}

TEST_F(ZIDIBrainZeroingTest, TheOnlyZeroableSensorIsZeroedAtOnceAndItsMeterShowsZero)
{
    ZIDISensor* pVoltage = Voltage(2);
    // The sensor that cannot be zeroed takes channel 1, so a request for channel 2 shows that
    // candidates were picked by kind and not by position.
    ASSERT_TRUE(Connect(1, L"TMP"));
    GUIMeter* pMeter = MeterOf(pVoltage);
    AnswerSelectNames([](SSelectNamesOptions&) { return true; });

    // Through the manager's message, as the toolbar and the menu send it.
    EXPECT_EQ(Manager()->Message(GMsg::kZeroSensors, nullptr), 0);
    EXPECT_TRUE(m_vOffered.empty());
    EXPECT_EQ(m_pSource->m_vZeroRequests, Requests{{2}});
    // Zeroing without a dialog still sets the flag from which the next dialog takes its
    // preselection.
    EXPECT_TRUE(pVoltage->m_bZeroDefault);
    EXPECT_EQ(pMeter->m_fValue, 0.0);
}

TEST_F(ZIDIBrainZeroingTest, TheDialogPreselectsThoseZeroedLastTimeAndRemembersTheChoice)
{
    // An offline zeroable sensor comes first in sensor order and is no candidate.
    ZIDISimulatedSource* pOffline = m_pSource;
    // Flagged and on channel 1 like a sensor of the online source: its flag must survive and its
    // source must get no request.
    ZIDISensor* pGone = Voltage(1, pOffline);
    pGone->m_bZeroDefault = true;
    pOffline->SetOffline();
    ZIDISimulatedSource* pSource = AddSource();
    std::vector<ZIDISensor*> vSensors = {Voltage(1, pSource), Voltage(2, pSource), Voltage(3, pSource)};

    // The dialog works with zero-based positions, the requests with channel numbers. In the first
    // case the flag on position 1 preselects {1}; the user takes 0 and 2, so one request goes out
    // for channels 1 and 3 and the flags become true, false, true. In the second, the choice {2,
    // 1} gives {3, 2}: the request keeps the order of the choice.
    const struct
    {
        std::vector<bool> m_vFlagged;
        bool m_bOK;
        std::vector<uint64_t> m_vPreselected;
        std::vector<uint64_t> m_vChosen;
        Requests m_vRequests;
        std::vector<bool> m_vFlaggedAfter;
    } cases[] = {
        {{false, true, false}, true, {1}, {0, 2}, {{1, 3}}, {true, false, true}},
        // Nobody flagged: everyone is preselected.
        {{false, false, false}, true, {0, 1, 2}, {2, 1}, {{3, 2}}, {false, true, true}},
        // Cancel zeroes nothing; the candidates' flags are already cleared.
        {{true, false, false}, false, {0}, {0}, {}, {false, false, false}},
    };
    for (const auto& c : cases)
    {
        // The flags are written afresh, because the round before has changed them.
        for (std::size_t i = 0; i < vSensors.size(); ++i)
            vSensors[i]->m_bZeroDefault = c.m_vFlagged[i];
        pSource->m_vZeroRequests.clear();
        m_vOffered.clear();
        AnswerSelectNames(
            [&c](SSelectNamesOptions& options)
            {
                options.m_vSelectedIndices = c.m_vChosen;
                return c.m_bOK;
            });
        Manager()->ZeroAllSensors();
        ASSERT_EQ(m_vOffered.size(), 1u);
        const SSelectNamesOptions& offered = m_vOffered.front();
        EXPECT_EQ(offered.m_vSelectedIndices, c.m_vPreselected);
        ASSERT_EQ(offered.m_vNames.size(), 3u);
        // The last name must belong to channel 3; had the offline sensor been listed, the
        // positions would have shifted by one.
        EXPECT_EQ(offered.m_vNames[2], vSensors[2]->GetSensorDescription(true, false));
        EXPECT_EQ(offered.m_sTitle, QBXResourceStrings::StringValueForKey(L"IDSX_ZERO_SENSORS_TITLE"));
        EXPECT_EQ(offered.m_sInstructions,
                  QBXResourceStrings::StringValueForKey(L"IDSX_ZERO_SENSORS_INSTRUCTIONS"));
        EXPECT_EQ(offered.m_nHelpID, kHelpPageZeroSensors);
        EXPECT_FALSE(offered.m_bSingleSelection);
        EXPECT_EQ(pSource->m_vZeroRequests, c.m_vRequests);
        for (std::size_t i = 0; i < vSensors.size(); ++i)
            EXPECT_EQ(vSensors[i]->m_bZeroDefault, c.m_vFlaggedAfter[i]) << i;
        EXPECT_TRUE(pOffline->m_vZeroRequests.empty());
        EXPECT_TRUE(pGone->m_bZeroDefault);
    }
}

TEST_F(ZIDIBrainZeroingTest, EachSourceZeroesItsOwnChannelsInOneRequest)
{
    ZIDISimulatedSource* pOther = AddSource();
    // The channels of the two sources alternate, so the expected requests need grouping by source
    // with the given order kept inside each group: 3 then 1, and 2 then 4.
    std::vector<ZIDISensor*> vSensors = {Voltage(3), Voltage(2, pOther), Voltage(1), Voltage(4, pOther)};
    ZIDIBrain::ZeroSensors(vSensors);
    EXPECT_EQ(m_pSource->m_vZeroRequests, (Requests{{3, 1}}));
    EXPECT_EQ(pOther->m_vZeroRequests, (Requests{{2, 4}}));
    EXPECT_EQ(m_pSource->m_vZeroedChannels, (std::vector<uint64_t>{3, 1}));
}

TEST_F(ZIDIBrainZeroingTest, LiveReadoutsPauseForTheZeroingAndTheirNextReadoutShowsIt)
{
    auto* pSource = AddSource<ZeroWatchingSource>();
    ZIDISensor* pSensor = Voltage(1, pSource);
    GUIMeter* pMeter = MeterOf(pSensor);
    pSource->m_bLiveReadouts = true;
    // Connecting the sensor may already have left entries, and the checks below count from the
    // first one.
    pSource->m_vLog.clear();
    Manager()->ZeroAllSensors();
    // Two entries are the least; more may follow, such as a restart. The assertion also guards the
    // indexing below.
    ASSERT_GE(pSource->m_vLog.size(), 2u);
    EXPECT_EQ(pSource->m_vLog[0], "stop");
    EXPECT_EQ(pSource->m_vLog[1], "zero");
    // While readouts are live the zeroing itself leaves the meter alone; without them, the tests
    // above and below see it go to 0.
    EXPECT_EQ(pMeter->m_fValue, 2.5);

    pSource->m_vLog.clear();
    // The stop cleared the flag, so it is set by hand and the second half does not depend on a
    // restart having happened.
    pSource->m_bLiveReadouts = true;
    const SSourceAndChannel pair{pSource->GetID(), 1};
    Manager()->ZeroSingleSensor(&pair);
    ASSERT_GE(pSource->m_vLog.size(), 2u);
    EXPECT_EQ(pSource->m_vLog[1], "zero");
    EXPECT_EQ(pMeter->m_fValue, 2.5);
}

TEST_F(ZIDIBrainZeroingTest, ZeroingOneChannelLeavesTheDialogsMemoryAlone)
{
    ZIDISensor* pFirst = Voltage(1);
    ZIDISensor* pSecond = Voltage(2);
    pSecond->m_bZeroDefault = true;
    GUIMeter* pFirstMeter = MeterOf(pFirst);
    GUIMeter* pSecondMeter = MeterOf(pSecond);

    const SSourceAndChannel pair{m_pSource->GetID(), 1};
    Manager()->ZeroSingleSensor(&pair);
    EXPECT_EQ(m_pSource->m_vZeroRequests, Requests{{1}});
    // ZeroAllSensors flags the sensor it zeroes; zeroing by channel must not, or the next dialog
    // would preselect something the user did not choose there.
    EXPECT_FALSE(pFirst->m_bZeroDefault);
    EXPECT_TRUE(pSecond->m_bZeroDefault);
    EXPECT_EQ(pFirstMeter->m_fValue, 0.0);
    EXPECT_EQ(pSecondMeter->m_fValue, 2.5);

    // No pair, or a channel without a sensor: nothing is zeroed.
    const SSourceAndChannel empty{m_pSource->GetID(), 4};
    // The cast gives both list entries one type, without which the loop's list could not be
    // deduced.
    for (const SSourceAndChannel* pPair : {static_cast<const SSourceAndChannel*>(nullptr), &empty})
    {
        Manager()->ZeroSingleSensor(pPair);
        // The single request is the one from the first half of the test.
        EXPECT_EQ(m_pSource->m_vZeroRequests.size(), 1u);
    }
    EXPECT_EQ(pSecondMeter->m_fValue, 2.5);
}

TEST_F(ZIDIBrainZeroingTest, NothingIsZeroedDuringACollection)
{
    ZIDISensor* pSensor = Voltage(1);
    // With two candidates ZeroAllSensors would normally ask, so an empty list of dialogs shows
    // that it gave up before that point.
    Voltage(2);
    AnswerSelectNames([](SSelectNamesOptions&) { return true; });
    Manager()->m_bCollecting = true;
    Manager()->ZeroAllSensors();
    const SSourceAndChannel pair{m_pSource->GetID(), 1};
    Manager()->ZeroSingleSensor(&pair);
    // Cleared before the checks, so the teardown does not run in the middle of a supposed
    // collection.
    Manager()->m_bCollecting = false;
    EXPECT_TRUE(m_vOffered.empty());
    EXPECT_TRUE(m_pSource->m_vZeroRequests.empty());
    EXPECT_FALSE(pSensor->m_bZeroDefault);
}
