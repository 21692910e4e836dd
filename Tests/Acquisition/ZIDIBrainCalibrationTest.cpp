/*
 * Drives the manager's sensor calibration from start to end, with the modal dialogs replaced by
 * functions that edit the dialog's record and return its answer. A request goes in as a message or
 * a direct call, the handler runs inside that call, and the checks then compare sensor, document
 * and posted messages with their state before it. The ordinary calibration dialog, the drop
 * counter's dialog and the spectrometers' own handling are covered in turn. Handlers capture the
 * fixture or a test's locals, so they are valid only while that test runs and are removed in the
 * teardown.
 */
#include "Acquisition/SensorConnectTestSupport.h"

#include "Collection/GCollectionRecord.h"
#include "Dialogs/Devices/SCalibrateOptions.h"
#include "Dialogs/Framework/SDropCalib.h"
#include "Objects/GMessenger.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensorMap.h"
#include "Spectrometers/ZIDISpectrometerSource.h"
#include "Support/Simulated/ZIDISimulatedCollectHandler.h"
#include "Support/WaitUntil.h"

#include <chrono>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace
{
// A spectrometer that counts what the manager asks of it.
class CountingSpectrometer : public ZIDISpectrometerSource
{
public:
    using ZIDISpectrometerSource::ZIDISpectrometerSource;
    // Replaces the base behaviour instead of extending it, so a call leaves nothing behind but the
    // count.
    void DoCalibration() override { ++m_nCalibrations; }
    void SelectWavelengths() override { ++m_nWavelengthChoices; }
    int m_nCalibrations = 0;
    int m_nWavelengthChoices = 0;
};

// Adds a scripted calibration dialog to the sensor fixture, with a log of what each dialog was
// handed.
class ZIDIBrainCalibrationTest : public SensorConnectTest
{
protected:
    // The handler holds the fixture's pointer, so it goes before the base class takes the fixture
    // apart. Handler and message queue are both reached through static calls; what stayed in them
    // would meet the next test.
    void TearDown() override
    {
        GDialogResponder::SetModalDialogHandler(nullptr);
        GMessenger::ClearPendingMessages();
        SensorConnectTest::TearDown();
    }

    // The calibration dialog answered by the function, which edits the record: true is OK. What the
    // dialog was given, and whether the sources' live readouts went to their columns meanwhile, are kept.
    void AnswerCalibration(std::function<bool(SCalibrateOptions&)> answer)
    {
        // The answer is captured by value, so the handler stays usable after this function has
        // returned.
        GDialogResponder::SetModalDialogHandler(
            [this, answer](const SModalDialogRequest& request) -> long
            {
                // Logged before the name is tested, so the list also shows dialogs a test did not
                // expect.
                m_vDialogs.push_back(request.m_sNibName);
                if (request.m_sNibName != "CalibrateDlg")
                    return 0;
                // A reference, not a copy: the answer's edits must reach the record the manager
                // reads once the dialog closes.
                auto& options = *static_cast<SCalibrateOptions*>(request.m_pRecord);
                // Copied before the answer runs, so it shows what the manager filled in and none
                // of the edits.
                m_vGiven.push_back(options);
                // The flag only ever goes from false to true, whichever source sets it. A test
                // that opens several dialogs and wants a verdict on each must reset it.
                for (ZIDISimulatedSource* pSource : m_vSources)
                    m_bDisplayOnDuringDialog = m_bDisplayOnDuringDialog || pSource->m_bLiveReadoutsToColumns;
                return answer(options) ? 1 : 0;
            });
    }

    // Sends the request as a message does: source ID first, channel second, in one array of two
    // 64-bit integers. The expected result is 0 even when no dialog opens, as for a channel
    // without a sensor.
    static void Calibrate(GMsg::EMessage eMessage, uint64_t nSourceID, int64_t nChannel)
    {
        int64_t pair[2] = {static_cast<int64_t>(nSourceID), nChannel};
        EXPECT_EQ(Manager()->Message(eMessage, pair), 0);
    }

    // Needs a dialog to have run since the flag was last reset, and a queue emptied before that
    // dialog; otherwise an older update message would satisfy the last check.
    void ExpectDisplayRestored() const
    {
        EXPECT_FALSE(m_bDisplayOnDuringDialog);
        for (ZIDISimulatedSource* pSource : m_vSources)
            EXPECT_TRUE(pSource->m_bLiveReadoutsToColumns);
        EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kUpdateSensorDisplays));
    }

    static int64_t IndexOfCalibration(const std::vector<ZUZECalibrationRecord>& vCalibrations,
                                      const cppstring& sIDName)
    {
        for (std::size_t i = 0; i < vCalibrations.size(); ++i)
            if (vCalibrations[i].IDName == sIDName)
                return static_cast<int64_t>(i);
        return -1;
    }

    // Every nib name asked for through AnswerCalibration's handler, in order.
    std::vector<std::string> m_vDialogs;
    // One entry for each calibration dialog, as it was before the answer edited it.
    std::vector<SCalibrateOptions> m_vGiven;
    bool m_bDisplayOnDuringDialog = false;
};
} // namespace

TEST_F(ZIDIBrainCalibrationTest, TheMessagesOpenTheDialogOnTheirPage)
{
    ASSERT_TRUE(Connect(1, L"PH"));
    ZIDISimulatedSource* pOffline = AddSource();
    ASSERT_TRUE(Connect(1, L"PH", 0, false, pOffline));
    // Taken offline only after its sensor is connected, so the offline cases still have a sensor
    // to show.
    pOffline->SetOffline();
    // Being offline changes the page only for the plain calibrate message; the information page is
    // the same for both sources.
    const struct
    {
        GMsg::EMessage m_eMessage;
        ZIDISource* m_pSource;
        ECalibrationSubPage m_ePage;
    } cases[] = {
        {GMsg::kCalibrateSensor, m_pSource, kCalibrationSubPageCalibrate},
        {GMsg::kCalibrateSensorWithPage, m_pSource, kCalibrationSubPageInformation},
        {GMsg::kCalibrateSensorWithPage3, m_pSource, kCalibrationSubPageCalibrateChosen},
        {GMsg::kCalibrateSensor, pOffline, kCalibrationSubPageCalibrateOffline},
        {GMsg::kCalibrateSensorWithPage, pOffline, kCalibrationSubPageInformation},
    };
    // Cancelling leaves the sensor as it was, so the cases don't depend on their order.
    AnswerCalibration([](SCalibrateOptions&) { return false; });
    for (const auto& c : cases)
    {
        // Leaves this case's dialog as the only entry, so the count of 1 and front() both speak of
        // it.
        m_vGiven.clear();
        Calibrate(c.m_eMessage, c.m_pSource->GetID(), 1);
        // Fatal on failure, since front() on an empty vector is undefined.
        ASSERT_EQ(m_vGiven.size(), 1u) << c.m_eMessage;
        const SCalibrateOptions& given = m_vGiven.front();
        EXPECT_EQ(given.m_eSubPage, c.m_ePage) << c.m_eMessage;
        ZIDISensor* pSensor = SensorOn(1, c.m_pSource);
        EXPECT_EQ(given.m_pSensor, pSensor);
        EXPECT_EQ(given.m_vCalibrations.size(), pSensor->GetCalibrationsVector().size());
        // Must hold before the cast below: -1 would become a huge index.
        ASSERT_GE(given.m_nSelected, 0);
        EXPECT_EQ(given.m_vCalibrations[static_cast<std::size_t>(given.m_nSelected)].IDName,
                  pSensor->GetCalibrationIDName());
        EXPECT_EQ(given.m_eStorage, pSensor->m_eCalibrationStorage);
    }
    // A channel without a sensor: no dialog.
    m_vGiven.clear();
    Calibrate(GMsg::kCalibrateSensor, m_pSource->GetID(), 3);
    EXPECT_TRUE(m_vGiven.empty());
}

TEST_F(ZIDIBrainCalibrationTest, CancelChangesNothingButRestoresTheLiveReadoutDisplay)
{
    ASSERT_TRUE(Connect(1, L"PH"));
    ZIDISensor* pSensor = SensorOn(1);
    const cppstring sBefore = pSensor->GetCalibrationIDName();
    // Connecting may have marked the document, so the flag is cleared to make a later true value
    // the dialog's doing.
    Document()->SetDirty(false);
    AnswerCalibration(
        [](SCalibrateOptions& options)
        {
            // The edits amount to a full choice of a new calibration and storage. Only the false
            // answer keeps them from the sensor.
            options.m_vCalibrations.push_back(options.m_vCalibrations.front());
            options.m_vCalibrations.back().IDName = L"___Session___";
            options.m_nSelected = 1;
            options.m_bChanged = true;
            options.m_bStorageChanged = true;
            options.m_eStorage = kCalibrationStorageDocument;
            return false;
        });
    Manager()->UserCalibrateSensor(m_pSource->GetID(), 1, false, kCalibrationSubPageCalibrate);
    EXPECT_EQ(pSensor->GetCalibrationIDName(), sBefore);
    EXPECT_NE(pSensor->m_eCalibrationStorage, kCalibrationStorageDocument);
    EXPECT_FALSE(Document()->m_bDirty);
    ExpectDisplayRestored();
}

TEST_F(ZIDIBrainCalibrationTest, AChosenCalibrationTakesOverWithItsOwnUnits)
{
    ASSERT_TRUE(Connect(1, L"PH"));
    ASSERT_TRUE(Connect(2, L"TMP"));
    ZIDISensor* pPH = SensorOn(1);
    ZIDISensor* pTemperature = SensorOn(2);
    // A known start value, so that the different index checked at the end must come from the new
    // calibration.
    pTemperature->SetCurrentConversionIndex(0);
    ZUZECalibrationRecord otherCalibration;
    // Starts from the sensor's own record, so only the name and the coefficients differ from what
    // it already has.
    ASSERT_TRUE(pTemperature->GetCurrentCalibrationRecord(&otherCalibration));
    otherCalibration.IDName = L"___Session___";
    otherCalibration.Coefficients = {1.0, 2.0};
    const uint64_t nCalibrationsBefore = pPH->GetCalibrationsVector().size();
    Document()->SetDirty(false);
    AnswerCalibration(
        [&](SCalibrateOptions& options)
        {
            // A session calibration made on the dialog's calibrate tab.
            ZUZECalibrationRecord session =
                options.m_vCalibrations.at(static_cast<std::size_t>(options.m_nSelected));
            session.IDName = L"___Session___";
            session.Coefficients = {3.0, 4.0};
            options.m_vCalibrations.push_back(session);
            // The index of the record just added: with three calibrations before, the size is now
            // 4 and the index 3.
            options.m_nSelected = static_cast<int64_t>(options.m_vCalibrations.size()) - 1;
            options.m_bChanged = true;
            // The two lists run in parallel: the calibration at a position belongs to the sensor
            // at the same position.
            options.m_vOtherSensors = {pTemperature};
            options.m_vOtherCalibrations = {otherCalibration};
            options.m_bStorageChanged = true;
            options.m_eStorage = kCalibrationStorageDocument;
            return true;
        });
    Manager()->UserCalibrateSensor(m_pSource->GetID(), 1, false, kCalibrationSubPageCalibrate);
    EXPECT_EQ(pPH->GetCalibrationIDName(), L"___Session___");
    EXPECT_EQ(pPH->GetCalibrationCoefficients(), (std::vector<double>{3.0, 4.0}));
    // The session calibration joins the list; the ones already there are not replaced.
    EXPECT_EQ(pPH->GetCalibrationsVector().size(), nCalibrationsBefore + 1);
    EXPECT_EQ(pPH->m_eCalibrationStorage, kCalibrationStorageDocument);
    EXPECT_EQ(pTemperature->GetCalibrationIDName(), L"___Session___");
    // All bits set, the largest 64-bit value, in place of the 0 set above; no list of conversions
    // could have it as an index.
    EXPECT_EQ(pTemperature->GetCurrentConversionIndex(), ~uint64_t(0));
    EXPECT_TRUE(Document()->m_bDirty);
    ExpectDisplayRestored();
}

TEST_F(ZIDIBrainCalibrationTest, AnOutputSensorIsShownButNothingIsApplied)
{
    // Built by hand and inserted directly, with its record looked up by ID name and its parent set
    // here.
    ZIDISensor* pUnit = ZIDISimulatedSource::MakeIdentitySensor(m_pSource, 1);
    ASSERT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(ZIDICommon::k_sDigitalControlUnitIDName,
                                                        &pUnit->m_SensorRecord));
    pUnit->m_pParent = Manager();
    Manager()->InsertObject(pUnit, 0, true);
    // The test rests on this: an input sensor would take the new storage.
    ASSERT_FALSE(pUnit->IsInputSensor());
    const cppstring sBefore = pUnit->GetCalibrationIDName();
    AnswerCalibration(
        [](SCalibrateOptions& options)
        {
            // The answer is OK and the storage is marked as changed, so nothing but the sensor's
            // kind stops the change.
            options.m_bStorageChanged = true;
            options.m_eStorage = kCalibrationStorageDocument;
            return true;
        });
    Manager()->UserCalibrateSensor(m_pSource->GetID(), 1, false, kCalibrationSubPageCalibrate);
    EXPECT_EQ(m_vGiven.size(), 1u);
    EXPECT_NE(pUnit->m_eCalibrationStorage, kCalibrationStorageDocument);
    EXPECT_EQ(pUnit->GetCalibrationIDName(), sBefore);
}

TEST_F(ZIDIBrainCalibrationTest, ASensorsMemoryMustBeWrittenAndReadBackBeforeAnythingIsApplied)
{
    // The same number, 26, is plugged in, connected and later written into the record, so the edit
    // describes the sensor that is there.
    m_pSource->PlugIn(1, 26);
    ASSERT_TRUE(Connect(1, L"DFS", 26));
    ZIDISensor* pSensor = SensorOn(1);
    const std::vector<ZUZECalibrationRecord> vBefore = pSensor->GetCalibrationsVector();
    const cppstring sBefore = pSensor->GetCalibrationIDName();
    const ECalibrationStorageType eStorageBefore = pSensor->m_eCalibrationStorage;
    // If the sensor already used document storage, the failed cases could not be told from the
    // applied one.
    ASSERT_NE(eStorageBefore, kCalibrationStorageDocument);
    // The order matters, as all three share one sensor: the two failures must leave it untouched
    // for the next case, and the one that changes it comes last.
    const struct
    {
        const char* m_pCase;
        int m_nBurnAnswer;
        bool m_bStaleWrites;
        bool m_bApplied;
    } cases[] = {
        {"write refused", 1, false, false},
        {"not read back", 0, true, false},
        {"written", 0, false, true},
    };
    for (const auto& c : cases)
    {
        // The alert's answer decides the write: 1 refuses it, 0 lets it go ahead.
        m_Answer = [&c](const SAlertRequest&) { return c.m_nBurnAnswer; };
        // With stale writes the write is accepted but doesn't read back as written, which must
        // count as a failure too.
        m_pSource->m_bStaleWrites = c.m_bStaleWrites;
        Document()->SetDirty(false);
        // Queue and flag are reset for each case, or the check at the end of the loop could pass
        // or fail on an earlier case's traces.
        GMessenger::ClearPendingMessages();
        m_bDisplayOnDuringDialog = false;
        AnswerCalibration(
            [&](SCalibrateOptions& options)
            {
                options.m_DDSRecord.SensorNumber = 26;
                options.m_DDSRecord.MemMapVersion = 1;
                // A recognisable value, looked for in the sensor's own record after the verified
                // write.
                options.m_DDSRecord.YmaxValue = 42.0f;
                // A new calibration chosen with it: only a verified write lets it take over.
                options.m_vCalibrations.resize(1);
                options.m_vCalibrations[0].IDName = L"___Session___";
                options.m_nSelected = 0;
                options.m_bChanged = true;
                options.m_bStorageChanged = true;
                options.m_eStorage = kCalibrationStorageDocument;
                return true;
            });
        Manager()->UserCalibrateSensor(m_pSource->GetID(), 1, false, kCalibrationSubPageCalibrate);
        if (c.m_bApplied)
        {
            EXPECT_EQ(pSensor->GetCalibrationIDName(), L"___Session___") << c.m_pCase;
            EXPECT_EQ(pSensor->m_eCalibrationStorage, kCalibrationStorageDocument) << c.m_pCase;
            // EXPECT_EQ binds its arguments by reference; the local copy gives it a plain float to
            // bind to.
            const float fYmax = pSensor->m_DDSRecord.YmaxValue;
            EXPECT_EQ(fYmax, 42.0f) << c.m_pCase;
            EXPECT_TRUE(Document()->m_bDirty) << c.m_pCase;
        }
        else
        {
            EXPECT_EQ(pSensor->GetCalibrationIDName(), sBefore) << c.m_pCase;
            EXPECT_EQ(pSensor->GetCalibrationsVector().size(), vBefore.size()) << c.m_pCase;
            EXPECT_EQ(pSensor->m_eCalibrationStorage, eStorageBefore) << c.m_pCase;
            EXPECT_FALSE(Document()->m_bDirty) << c.m_pCase;
        }
        ExpectDisplayRestored();
    }
}

TEST_F(ZIDIBrainCalibrationTest, TheDropCounterCountsDropsUntilTheDialogCloses)
{
    ASSERT_TRUE(Connect(2, L"QDC"));
    ZIDISensor* pCounter = SensorOn(2);
    // The simulated interface hands out five samples and no more, which makes the expected count
    // exact.
    m_pSource->m_nUnpacedBudget = 5;
    // The run outlasts its five drops on a loaded machine.
    m_pSource->m_nHandlerDeadAfterMs = ~uint64_t(0) / 2;
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    const EUserCollectMode eModeBefore = pRecord->m_eUserCollectMode;
    // Otherwise neither the switch to digital events nor the return from it would show.
    ASSERT_NE(eModeBefore, kUserCollectModeDigitalEvents);

    SDropCalib given;
    int64_t nCounted = 0;
    // Starts at -1 so that the 0 expected later proves the question was asked.
    int64_t nAfterwards = -1;
    EUserCollectMode eModeDuring = eModeBefore;
    bool bCollectingDuring = false;
    GDialogResponder::SetModalDialogHandler(
        [&](const SModalDialogRequest& request) -> long
        {
            if (request.m_sNibName != "CalibrateDropCounterDlg")
                return 0;
            auto& record = *static_cast<SDropCalib*>(request.m_pRecord);
            // Copied before the handler changes the drops per mL, so the 1.0 checked below is the
            // value the dialog was opened with.
            given = record;
            // The dialog's Start, its timer, and OK with the volume that ran out.
            Manager()->StartDropCounterCalibration(record.m_pSource->GetID(), record.m_nChannelIndex);
            eModeDuring = Manager()->GetCollectionRecord(true)->m_eUserCollectMode;
            bCollectingDuring = Manager()->m_bCollecting;
            EXPECT_TRUE(WaitUntil(
                [&]
                {
                    // Each call returns only the drops since the one before, so the results have
                    // to be added up.
                    nCounted += Manager()->GetDropCounterNumDrops();
                    return nCounted >= 5;
                },
                30s));
            // Asked again with all five drops handed over: nothing may be counted twice.
            nAfterwards = Manager()->GetDropCounterNumDrops();
            // Five drops in 0.25 mL give 5 / 0.25 = 20 drops per mL, the second coefficient
            // expected below.
            record.m_fDropsPerML = static_cast<double>(nCounted) / 0.25;
            return 1;
        });
    Calibrate(GMsg::kCalibrateSensor, m_pSource->GetID(), 2);

    EXPECT_EQ(given.m_pSource, m_pSource);
    EXPECT_EQ(given.m_nChannelIndex, 2u);
    EXPECT_EQ(given.m_fDropsPerML, 1.0);
    EXPECT_EQ(eModeDuring, kUserCollectModeDigitalEvents);
    EXPECT_TRUE(bCollectingDuring);
    EXPECT_EQ(nCounted, 5);
    EXPECT_EQ(nAfterwards, 0);
    const std::vector<double> vCoefficients = pCounter->GetCalibrationCoefficients();
    ASSERT_EQ(vCoefficients.size(), 2u);
    EXPECT_EQ(vCoefficients[1], 20.0);
    // The stop brought the settings back.
    EXPECT_FALSE(Manager()->m_bDropCalibrationRunning);
    // The handler never stops the run itself, so the manager must have done it once the dialog
    // closed.
    EXPECT_FALSE(Manager()->m_bCollecting);
    EXPECT_EQ(Manager()->GetCollectionRecord(true)->m_eUserCollectMode, eModeBefore);
    EXPECT_NE(m_pSource->RUDGetFirstNonBuiltinCollectHandlerPtr(), nullptr);

    // Cancel, and drops per mL that no reading could divide by, calibrate nothing.
    const struct
    {
        long m_nAnswer;
        // 30 is a usable figure, so there only the cancel keeps the old value; the other rows are
        // answered OK and fail on the figure. NaN needs its own row because every ordered
        // comparison with it is false.
        double m_fDropsPerML;
    } kept[] = {{0, 30.0}, {1, 0.0}, {1, -4.0}, {1, std::numeric_limits<double>::quiet_NaN()}};
    for (const auto& c : kept)
    {
        GDialogResponder::SetModalDialogHandler(
            [&c](const SModalDialogRequest& request) -> long
            {
                static_cast<SDropCalib*>(request.m_pRecord)->m_fDropsPerML = c.m_fDropsPerML;
                return c.m_nAnswer;
            });
        Manager()->DoDropCounterCalibration(m_pSource->GetID(), 2);
        // Still the 20 of the first run: none of the rows may reach the sensor.
        EXPECT_EQ(pCounter->GetCalibrationCoefficients()[1], 20.0) << c.m_fDropsPerML;
    }
    // A stop with no run does nothing.
    Manager()->StopDropCounterCalibration();
    EXPECT_EQ(Manager()->GetCollectionRecord(true)->m_eUserCollectMode, eModeBefore);
}

TEST_F(ZIDIBrainCalibrationTest, AnInterfaceThatGoesDuringTheDropCountLeavesTheDialogNothingToDo)
{
    ASSERT_TRUE(Connect(2, L"QDC"));
    m_pSource->m_nHandlerDeadAfterMs = ~uint64_t(0) / 2;
    const EUserCollectMode eModeBefore = Manager()->GetCollectionRecord(true)->m_eUserCollectMode;
    int64_t nDropsAfterwards = -1;
    GDialogResponder::SetModalDialogHandler(
        [&](const SModalDialogRequest& request) -> long
        {
            auto& record = *static_cast<SDropCalib*>(request.m_pRecord);
            Manager()->StartDropCounterCalibration(record.m_pSource->GetID(), record.m_nChannelIndex);
            // The interface stops answering and goes, with its sensors; the dialog's timer still asks.
            m_vSources.clear();
            // The source list was emptied first because this call removes the source, and later
            // loops over the list would follow a dangling pointer.
            Manager()->HandleSourceTrouble(record.m_pSource->GetID());
            nDropsAfterwards = Manager()->GetDropCounterNumDrops();
            // A usable figure answered with OK, so the manager has to cope with a result whose
            // sensor is gone.
            record.m_fDropsPerML = 20.0;
            return 1;
        });
    // Read before the call, since the source can't be asked for its ID once it has gone.
    const uint64_t nSourceID = m_pSource->GetID();
    Calibrate(GMsg::kCalibrateSensor, nSourceID, 2);
    EXPECT_EQ(ZIDIBrain::GetSourceByID(nSourceID, false), nullptr);
    EXPECT_EQ(nDropsAfterwards, 0);
    EXPECT_FALSE(Manager()->m_bDropCalibrationRunning);
    EXPECT_EQ(Manager()->GetCollectionRecord(true)->m_eUserCollectMode, eModeBefore);
}

TEST_F(ZIDIBrainCalibrationTest, SpectrometersCalibrateAndChooseWavelengthsThemselves)
{
    auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    auto* pFirst = new CountingSpectrometer(nullptr);
    auto* pSecond = new CountingSpectrometer(nullptr);
    pServer->AddNewSource(pFirst);
    pServer->AddNewSource(pSecond);
    auto* pSensor = new ZIDISensor();
    pSensor->m_SensorRecord.IDName = ZIDICommon::k_sSpectrometerAbsWavelengthIDName;
    // Tied to the second spectrometer, so a manager that simply took the first one would be caught
    // by the counts.
    pSensor->m_nSourceID = pSecond->GetID();
    pSensor->m_nChannelIndex = 1;
    Manager()->InsertObject(pSensor, 0, true);

    // Would accept any calibration dialog; it is here to log one, and the log must stay empty.
    AnswerCalibration([](SCalibrateOptions&) { return true; });
    Calibrate(GMsg::kCalibrateSensor, pSecond->GetID(), 1);
    EXPECT_EQ(pSecond->m_nCalibrations, 1);
    EXPECT_EQ(pFirst->m_nCalibrations, 0);
    EXPECT_TRUE(m_vDialogs.empty());

    // The message names no source, and both spectrometers are expected to react, unlike the
    // calibration above.
    EXPECT_EQ(Manager()->Message(GMsg::kSpectrometerToolbarAction, nullptr), 0);
    EXPECT_EQ(pFirst->m_nWavelengthChoices, 1);
    EXPECT_EQ(pSecond->m_nWavelengthChoices, 1);
}
