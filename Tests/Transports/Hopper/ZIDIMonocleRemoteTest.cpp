/*
 * Drives the remote-collection side of a motion detector source against a simulated USB unit, from
 * spotting stored data to checking settings, arming, clearing, retrieving and the setup dialog.
 * The shared fixture puts the simulated unit on a bus, registers a source with the application's
 * source server and opens it on the unit's port. Tests then change the collection record or the
 * unit's state, call the source, and look at its flags, the unit's armed points or the recorded
 * messages. Message boxes and modal dialogs go through replaceable global handlers, which must be
 * reset after a test because they capture objects that do not outlive it.
 */
#include "Acquisition/SOneRunOfRemoteData.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTimeUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GSourceServer.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Sensors/ZIDISensorMap.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/Simulated/GSimulatedHopper.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"
#include "Transports/Hopper/GMonocleRemoteSetupDlg.h"
#include "Transports/Hopper/ZIDIMonocleSource.h"

#include <algorithm>

namespace
{
constexpr uint32_t kLocation = 0x02200000;

// A connected motion detector on the real clock; message boxes are recorded instead of shown.
class MonocleRemoteTest : public TallyscopeTest
{
protected:
    // Base set-up comes first because the server is looked up among the application's standard
    // objects. The source is handed to the server through AddNewSource and the fixture never
    // deletes it; m_pSource is only a way to reach it. A failed InitDevice is a fatal assertion,
    // so googletest skips the test body but still runs TearDown.
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // The handler captures this, so it has to be removed before the fixture dies. Returning 0
        // answers a message at once, without any user.
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vMessages.push_back(request.m_sMessage);
                return 0;
            });
        m_pUnit = std::make_unique<GSimulatedHopper>(m_Bus, kHopperProductMotionDetector, kLocation);
        m_pUnit->Unit().SetClock([] { return GTimeUtils::OSGetTimeStamp(); });
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        m_pSource = new ZIDIMonocleSource(pServer);
        pServer->AddNewSource(m_pSource);
        GPortRef port = m_pUnit->PortRef();
        ASSERT_EQ(m_pSource->InitDevice(&port), 0);
    }
    // The unit goes first, while the application is still up, and the base class tears down last.
    // Both handlers are global: left in place, the alert handler would point at a dead fixture and
    // the dialog handler at a control store local to a finished test.
    void TearDown() override
    {
        m_pUnit.reset();
        GAlertResponder::SetAlertHandler(nullptr);
        GDialogResponder::SetModalDialogHandler(nullptr);
        TallyscopeTest::TearDown();
    }
    // Returns a reference to the application's own collection record, not a copy, so a test that
    // writes to it changes the settings the source works from.
    static GCollectionRecord& Record() { return *DevUZABrain(true)->GetCollectionRecord(true); }
    ZipIOSimulatedUnit& Unit() { return m_pUnit->Unit(); }
    // True when some recorded message contains pPart. A substring match lets tests check the
    // telling words of a message without fixing its whole text.
    bool Said(const wchar_t* pPart) const
    {
        return std::any_of(m_vMessages.begin(), m_vMessages.end(),
                           [pPart](const cppstring& s) { return s.find(pPart) != cppstring::npos; });
    }

    GFakeUSBBackend m_Backend;
    // Declared before m_pUnit, which is built on it: members are destroyed in reverse order, so
    // the bus outlasts the unit even if TearDown has not reset it.
    ZipIOSimulatedBus m_Bus;
    std::unique_ptr<GSimulatedHopper> m_pUnit;
    ZIDIMonocleSource* m_pSource = nullptr;
    std::vector<cppstring> m_vMessages;
};

// One stored run, described by its number of values and sample period, and whether the source
// should report it as remote data.
struct SOfferCase
{
    const char* pName;
    size_t nStored;
    double fPeriod;
    bool bOffered;
};

class MonocleOfferTest : public MonocleRemoteTest, public ::testing::WithParamInterface<SOfferCase>
{
};

TEST_P(MonocleOfferTest, StoredDataIsOfferedUnlessItIsWhatALiveReadoutLeft)
{
    // The values are identical because only their number and the period decide the outcome here.
    Unit().SetStoredRun(std::vector<int32_t>(GetParam().nStored, 500000), 7);
    Unit().SetPeriod(GetParam().fPeriod);
    m_pSource->CheckRemoteDataAvailable();
    EXPECT_TRUE(m_pSource->m_bRemoteDataStatusKnown);
    EXPECT_EQ(m_pSource->m_bRemoteDataPresent, GetParam().bOffered);
}

// Count and period matter together. Ten values at 0.02 s pass for the remains of a live readout
// and are not offered, but one more value, or the same ten at 0.05 s, makes a run worth offering.
// An empty unit offers nothing at any rate tested.
INSTANTIATE_TEST_SUITE_P(Runs, MonocleOfferTest,
                         ::testing::Values(SOfferCase{"TenAtTheLivePeriod", 10, 0.02, false},
                                           SOfferCase{"ElevenAtTheLivePeriod", 11, 0.02, true},
                                           SOfferCase{"TenAtFiftyMilliseconds", 10, 0.05, true},
                                           SOfferCase{"Nothing", 0, 0.05, false}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(MonocleRemoteTest, AnUnansweredStatusMarksNoStoredData)
{
    // Starts as true so that the false expected below can only come from the failed check clearing
    // it. Status unknown is kept apart from status known with no data.
    m_pSource->m_bRemoteDataPresent = true;
    Unit().SetFault(ZipIOSimulatedUnit::kFaultSilent);
    m_pSource->CheckRemoteDataAvailable();
    EXPECT_FALSE(m_pSource->m_bRemoteDataPresent);
    EXPECT_FALSE(m_pSource->m_bRemoteDataStatusKnown);
}

// Settings plus a status flag byte, with the expected verdict. vSaid holds fragments that must be
// found in the message; an empty list means that no message may appear.
struct SSetupCase
{
    const char* pName;
    EUserCollectMode eMode;
    double fDeltaT;
    uint64_t nPoints;
    uint8_t nStatusFlags;
    bool bTrigger;
    bool bOK;
    std::vector<const wchar_t*> vSaid;
};

class MonocleSetupCheckTest : public MonocleRemoteTest, public ::testing::WithParamInterface<SSetupCase>
{
};

TEST_P(MonocleSetupCheckTest, SettingsAStoredRunCannotTakeAreRefusedWithTheReason)
{
    Record().m_eUserCollectMode = GetParam().eMode;
    Record().m_fDeltaT = GetParam().fDeltaT;
    Record().m_nNumSamples = GetParam().nPoints;
    Record().m_bTriggerEnabled = GetParam().bTrigger;
    // The case's flags go in the first status byte; the other four stay the same throughout, so a
    // different result comes from the flags or the settings.
    Unit().SetStatus({GetParam().nStatusFlags, 0x01, 0x02, 0x03, 0x00});
    EXPECT_EQ(m_pSource->IsRemoteSetupOK(), GetParam().bOK);
    // One message at most, holding every part.
    EXPECT_EQ(m_vMessages.size(), GetParam().vSaid.empty() ? 0u : 1u);
    for (const wchar_t* pPart : GetParam().vSaid)
        EXPECT_TRUE(Said(pPart)) << GetParam().pName;
}

// Verdict and message are separate: triggering draws a message yet the set-up is still accepted,
// while the other messages go with a refusal. The point limit is inclusive, so 512 passes and 513
// is refused, and a period of 0.01 s is refused with 0.02 s named in the text. Flags 0x04 and 0x08
// each lead to a message about batteries.
INSTANTIATE_TEST_SUITE_P(
    Settings, MonocleSetupCheckTest,
    ::testing::Values(
        SSetupCase{"Fine", kUserCollectModeTimeBased, 0.05, 512, 0, false, true, {}},
        SSetupCase{"Triggered", kUserCollectModeTimeBased, 0.05, 100, 0, true, true, {L"Triggering"}},
        SSetupCase{
            "EventBased", kUserCollectModeEventsWithEntry, 0.05, 100, 0, false, false, {L"time-based"}},
        SSetupCase{"TooFast", kUserCollectModeTimeBased, 0.01, 100, 0, false, false, {L"0.02 s"}},
        SSetupCase{
            "TooMany", kUserCollectModeTimeBased, 0.05, 513, 0, false, false, {L"513 points", L"most 512"}},
        SSetupCase{"NoBatteries", kUserCollectModeTimeBased, 0.05, 100, 0x04, false, false, {L"batteries"}},
        SSetupCase{"LowBatteries", kUserCollectModeTimeBased, 0.05, 100, 0x08, false, false, {L"batteries"}}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(MonocleRemoteTest, ArmingSetsThePeriodAndPointsAndClearingForgetsTheRun)
{
    Record().m_fDeltaT = 0.05;
    Record().m_nNumSamples = 300;
    EXPECT_TRUE(m_pSource->DoRemoteSetup());
    EXPECT_EQ(Unit().ArmedPoints(), 300u);
    EXPECT_NEAR(Unit().Period(), 0.05, 1e-9);
    // Arming only loads the settings; the unit must not have begun to collect.
    EXPECT_FALSE(Unit().IsRunning());

    Unit().SetStoredRun({500000, 510000}, 1);
    // Set to idle beforehand so that the connected state checked below shows a real change rather
    // than a value left from opening the device.
    m_pSource->SetLEDSetting(kLEDSettingIdle);
    m_pSource->ClearRemoteData();
    EXPECT_EQ(Unit().ArmedPoints(), 0u);
    m_pSource->CheckRemoteDataAvailable();
    EXPECT_FALSE(m_pSource->m_bRemoteDataPresent);
    EXPECT_EQ(m_pSource->GetLEDSetting(), kLEDSettingConnected);

    // With the unit silent, the same settings that armed above must now make DoRemoteSetup report
    // failure.
    Unit().SetFault(ZipIOSimulatedUnit::kFaultSilent);
    EXPECT_FALSE(m_pSource->DoRemoteSetup());
}

TEST_F(MonocleRemoteTest, ARetrievedRunHasTimeDistanceAndCalculatedColumnsAndEndsAtTheFirstEmptyValue)
{
    // A velocity column on the detector's metres calibration, as a sensor extension would give it.
    auto it =
        std::find_if(ZIDISensorMap::zIDISensorRecordList.begin(), ZIDISensorMap::zIDISensorRecordList.end(),
                     [](const ZUZESensorRecord& r) { return r.IDName == L"USB_MD"; });
    ASSERT_NE(it, ZIDISensorMap::zIDISensorRecordList.end());
    // The sensor list is shared by the whole process, so the record is copied here and put back
    // straight after the retrieval. Restoring it before the assertions matters, since a fatal one
    // returns early and would leave the edited record to later tests.
    const ZUZESensorRecord saved = *it;
    SCalcColumnCalibration velocity;
    velocity.Name = L"Velocity";
    velocity.ShortName = L"v";
    velocity.Units = L"m/%TIME_UNITS%";
    velocity.Equation = L"derivative(%COLUMN_ID%,%TIME_COLUMN%)";
    SCalcColumnCalibration acceleration = velocity;
    acceleration.Name = L"Acceleration";
    // Refers to the calculated column at index 0, which is velocity, so the order of the list
    // below matters. In the finished run the reference becomes the column's name, giving
    // derivative("Velocity","Time").
    acceleration.Equation = L"derivative(%CALC_COLUMN_0,%TIME_COLUMN%)";
    it->Calibrations.at(0).CalcColumns = {velocity, acceleration};

    Unit().SetPeriod(0.05);
    // The raw value 973000 comes out as 1.0 m and 1973000 as 2.0 m, so 1000000 counts span one
    // metre with an offset of 0.027 m. The negative third value counts as empty and ends the run,
    // so 2973000 is dropped although it is a good reading.
    Unit().SetStoredRun({973000, 1973000, -30000, 2973000}, 3);
    std::vector<SOneRunOfRemoteData> vRuns;
    cppstring sError;
    m_pSource->DoRetrieveRemoteData(&vRuns, &sError);
    *it = saved;

    EXPECT_TRUE(sError.empty());
    ASSERT_EQ(vRuns.size(), 1u);
    const SOneRunOfRemoteData& run = vRuns[0];
    EXPECT_EQ(run.m_sName, m_pSource->GetDescription(false));
    // Data is held by column, time first and then distance, with two rows in each. Calculated
    // columns bring no values of their own: there are four column descriptions but only two data
    // columns, and the last two are described by a formula.
    ASSERT_EQ(run.m_vData.size(), 2u);
    ASSERT_EQ(run.m_vData[0].size(), 2u);
    EXPECT_NEAR(run.m_vData[0][1], 0.05, 1e-9);
    EXPECT_NEAR(run.m_vData[1][0], 1.0, 1e-9);
    EXPECT_NEAR(run.m_vData[1][1], 2.0, 1e-9);
    ASSERT_EQ(run.m_vColumns.size(), 4u);
    EXPECT_TRUE(run.m_vColumns[0].m_bTime);
    EXPECT_EQ(run.m_vColumns[0].m_sName, L"Time");
    EXPECT_EQ(run.m_vColumns[1].m_sName, L"Position");
    EXPECT_EQ(run.m_vColumns[1].m_sUnits, L"m");
    EXPECT_FALSE(run.m_vColumns[1].m_bCalculated);
    EXPECT_TRUE(run.m_vColumns[2].m_bCalculated);
    EXPECT_EQ(run.m_vColumns[2].m_sUnits, L"m/s");
    EXPECT_EQ(run.m_vColumns[2].m_sFormula, L"derivative(\"Position\",\"Time\")");
    EXPECT_EQ(run.m_vColumns[3].m_sFormula, L"derivative(\"Velocity\",\"Time\")");
}

// Uses the catalogue record as it stands, so it also relies on other tests leaving that record
// unchanged.
TEST_F(MonocleRemoteTest, TheCataloguesDetectorGivesARunItsVelocityAndAcceleration)
{
    Unit().SetPeriod(0.05);
    Unit().SetStoredRun({973000, 1973000}, 3);
    std::vector<SOneRunOfRemoteData> vRuns;
    cppstring sError;
    m_pSource->DoRetrieveRemoteData(&vRuns, &sError);
    ASSERT_EQ(vRuns.size(), 1u);
    const std::vector<SRemoteColumnInfo>& vColumns = vRuns[0].m_vColumns;
    ASSERT_EQ(vColumns.size(), 4u);
    struct SExpected
    {
        const wchar_t* pName;
        const wchar_t* pUnits;
        const wchar_t* pFormula;
    };
    const SExpected expected[] = {{L"Velocity", L"m/s", L"derivative(\"Position\",\"Time\")"},
                                  {L"Acceleration", L"m/s²", L"derivative(\"Velocity\",\"Time\")"}};
    for (std::size_t i = 0; i < 2; ++i)
    {
        // Time and distance take indexes 0 and 1, so calculated columns start at 2.
        const SRemoteColumnInfo& column = vColumns[2 + i];
        EXPECT_TRUE(column.m_bCalculated) << i;
        EXPECT_EQ(column.m_sName, expected[i].pName);
        EXPECT_EQ(column.m_sUnits, expected[i].pUnits);
        EXPECT_EQ(column.m_sFormula, expected[i].pFormula);
    }
}

TEST_F(MonocleRemoteTest, ARunOneByteShortAddsNothingAndSaysSo)
{
    Unit().SetStoredRun({973000, 1973000}, 3);
    Unit().SetFault(ZipIOSimulatedUnit::kFaultTruncated);
    std::vector<SOneRunOfRemoteData> vRuns;
    cppstring sError;
    StTraceCapture trace;
    m_pSource->DoRetrieveRemoteData(&vRuns, &sError);
    EXPECT_TRUE(vRuns.empty());
    EXPECT_EQ(sError, QBXResourceStrings::StringValueForKey(L"IDSX_NO_ACTIVE_DATA"));
    // Two values of four bytes and one further byte make 9; the fault holds back one byte, leaving
    // 8. The short reply is rejected as a whole, even though both values might have fitted in it.
    EXPECT_EQ(trace.Count(L"expected 9 got 8 bytes."), 1u);
}

// No stored run is set. An empty unit is not treated like a failed transfer: a run is still added,
// with its columns described and no data.
TEST_F(MonocleRemoteTest, AnEmptyDetectorGivesARunWithColumnsButNoData)
{
    std::vector<SOneRunOfRemoteData> vRuns;
    cppstring sError;
    m_pSource->DoRetrieveRemoteData(&vRuns, &sError);
    ASSERT_EQ(vRuns.size(), 1u);
    EXPECT_TRUE(vRuns[0].m_vData.empty());
    // Time, distance and the catalogue's velocity and acceleration.
    EXPECT_EQ(vRuns[0].m_vColumns.size(), 4u);
}

struct SDialogCase
{
    const char* pName;
    bool bArms;
};

class MonocleDialogTest : public MonocleRemoteTest, public ::testing::WithParamInterface<SDialogCase>
{
};

// The labels must be filled in whether or not arming works. Only the OK button, the return value,
// the armed points and the failure message depend on the outcome.
TEST_P(MonocleDialogTest, TheDialogShowsTheSettingsArmsAndOffersOKOnlyWhenArmed)
{
    Record().m_fDeltaT = 0.05;
    Record().m_nNumSamples = 200;
    Record().m_fMaxDuration = 10.0;
    if (!GetParam().bArms)
        Unit().SetFault(ZipIOSimulatedUnit::kFaultSilent);
    GHeadlessControlStore store;
    store.Add("mMonocleRemoteSetupInstructions1", EControlKind::kLabel);
    store.Add("mMonocleRemoteSetupSettings", EControlKind::kLabel);
    // Enabled at the start, so in the failing case the dialog itself has to disable it.
    store.Add("mOKButton", EControlKind::kPushButton).SetEnabled(true);
    // Stands in for the modal loop: it builds the real dialog on the headless controls, with the
    // source passed through the request's record pointer. The button's state after Initialize
    // becomes the result, 1 for an OK that could be pressed and 0 otherwise, which
    // DoRemoteSetupDlg turns into its return value.
    GDialogResponder::SetModalDialogHandler(
        [&store](const SModalDialogRequest& request)
        {
            EXPECT_EQ(request.m_sNibName, "MonocleRemoteSetupDlg");
            GMonocleRemoteSetupDlg dialog;
            dialog.Initialize(&store, static_cast<ZIDIMonocleSource*>(request.m_pRecord));
            return store.Control("mOKButton")->IsEnabled() ? 1L : 0L;
        });
    EXPECT_EQ(m_pSource->DoRemoteSetupDlg(), GetParam().bArms);
    EXPECT_EQ(store.Control("mMonocleRemoteSetupInstructions1")->String(),
              m_pSource->GetRemoteInstructions());
    // A period of 0.05 s gives 20 samples per second, and 200 points at that rate last 10 seconds.
    // Lines end in a carriage return, including the last.
    EXPECT_EQ(store.Control("mMonocleRemoteSetupSettings")->String(),
              L"Rate: 20 samples/second\rDuration: 10 seconds\rPoints: 200\r");
    EXPECT_EQ(Unit().ArmedPoints(), GetParam().bArms ? 200u : 0u);
    EXPECT_EQ(Said(L"could not be set up"), !GetParam().bArms);
}

INSTANTIATE_TEST_SUITE_P(Arming, MonocleDialogTest,
                         ::testing::Values(SDialogCase{"Armed", true}, SDialogCase{"ArmingFails", false}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(MonocleRemoteTest, EventModesHaveNoSettingsDescriptionAndTheirOwnPeriod)
{
    Record().m_eUserCollectMode = kUserCollectModeEventsWithEntry;
    EXPECT_EQ(m_pSource->GetDescriptionForRemoteSettings(),
              QBXResourceStrings::StringValueForKey(L"IDSX_NO_REMOTE_DESCRIPTION"));
    EXPECT_DOUBLE_EQ(m_pSource->GetActualDeltaTUsed(Record()), 0.1);
    // A period of 0.001 s comes back as 0.02 s, the same limit that the settings check names when
    // it refuses a faster rate.
    EXPECT_DOUBLE_EQ(m_pSource->GetFastestPossibleDeltaT(0.001, false, false), 0.02);
    EXPECT_EQ(m_pSource->GetStartCollectionSynchDelayMs(), 180u);
}
} // namespace
