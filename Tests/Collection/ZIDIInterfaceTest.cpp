/*
 * Tests the menu of a sensor channel, the actions behind its entries and the window's title,
 * identify and firmware buttons. A menu is a set of parallel lists of texts, enabled flags and
 * marks, and an action is started by handing back the list with the chosen text, so most tests
 * fetch a menu, pick a text and look at the sensor, preferences or collection settings afterwards.
 * Dialogs opened on the way are answered by a handler that edits the request's record in place.
 * The source logs stops and starts of its live readouts, which shows their order around a change
 * of units.
 */
#include "Collection/ZIDIInterface.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GSourceServer.h"
#include "Dialogs/Framework/SOffset.h"
#include "Dialogs/Framework/SRadiationInterval.h"
#include "Dialogs/Framework/SSelectNamesOptions.h"
#include "Dialogs/Framework/STemperature.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Support/Simulated/ZIDISimulatedSource.h"
#include "Support/TallyscopeTest.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
// A source whose live readouts are seen to stop and start, with the units its first sensor shows then; it
// identifies itself.
class LiveReadingSource : public ZIDISimulatedSource
{
public:
    using ZIDISimulatedSource::ZIDISimulatedSource;
    void Identify() override
    {
        m_bIdentifying = true;
        // Counts the requests that get through, so a refused one can be told from a repeated one.
        ++m_nIdentified;
    }
    int m_nIdentified = 0;
    void RUDStopLiveReadouts() override
    {
        // The units are noted before the readouts stop. If the sensor had already changed, the
        // entry would carry the new units and the test would notice the wrong order.
        m_vLiveLog.push_back(L"stop " + UnitsNow());
        m_bLiveReadouts = false;
        ZIDISimulatedSource::RUDStopLiveReadouts();
    }
    void RUDStartLiveReadouts() override
    {
        // Logs and sets the flag without calling the base, so no readout really starts.
        m_vLiveLog.push_back(L"start " + UnitsNow());
        m_bLiveReadouts = true;
    }
    cppstring UnitsNow() const
    {
        // Also while the application goes.
        const ZIDIBrain* pManager = DevUZABrain(false);
        // The manager is asked for without being created, and during shutdown there may be none;
        // the log entry then has no units.
        if (pManager == nullptr)
            return {};
        const std::vector<ZIDISensor*> vSensors = pManager->GetSensorPtrVector(cppstring(), GetID());
        return vSensors.empty() ? cppstring() : vSensors.front()->GetDisplayedUnits();
    }
    std::vector<cppstring> m_vLiveLog;
};

// A window of the base alone, as a family without a window of its own makes it.
class PlainInterface : public ZIDIInterface
{
public:
    using ZIDIInterface::ZIDIInterface;
    bool OSInitialize() override { return true; }
};

struct SMenu
{
    std::vector<cppstring> m_vItems;
    std::vector<bool> m_vEnabled;
    std::vector<bool> m_vMarked;
    // Starts at a value that differs from the indexes expected below, so a call that leaves the
    // default unset does not pass for one that answers 0.
    int32_t m_nDefault = -7;
};

class ZIDIInterfaceTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_pSource = new LiveReadingSource(kStdObjectTypeSourceRUDBenchlink);
        Server()->AddNewSource(m_pSource);
    }
    void TearDown() override
    {
        // The handler holds a pointer to the fixture and has to be gone before the fixture is
        // taken down.
        GDialogResponder::SetModalDialogHandler(nullptr);
        TallyscopeTest::TearDown();
    }

    static ZIDIBrain* Manager() { return DevUZABrain(true); }
    static GSourceServer* Server()
    {
        return dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    }
    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }
    static std::vector<cppstring> Texts(std::initializer_list<const wchar_t*> vKeys)
    {
        std::vector<cppstring> vTexts;
        for (const wchar_t* pKey : vKeys)
            vTexts.push_back(Text(pKey));
        return vTexts;
    }
    // Entries below a header carry this indent in the menu, so expected names need it as well.
    static cppstring Indented(const cppstring& sText) { return ZIDIInterface::ksIndentSpace + sText; }

    // Places a sensor straight into the manager, with the catalogue's record and the default
    // calibration for its ID. An automatic ID of zero or more replaces the record's base ID; "CON"
    // with 0, for instance, starts at calibration value 23.
    ZIDISensor* AddSensor(const wchar_t* pIDName, uint64_t nChannel, int32_t nAutoID = -1)
    {
        ZUZESensorRecord record;
        EXPECT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(pIDName, &record)) << pIDName;
        const int32_t nID = nAutoID >= 0 ? nAutoID : record.BaseID;
        auto* pSensor = new ZIDISensor(record, m_pSource->GetID(), nChannel,
                                       ZIDICommon::GetDefaultCalibrationRecord(record, nID));
        pSensor->m_nAutoIDValue = nAutoID >= 0 ? nAutoID : record.BaseID;
        pSensor->m_pParent = Manager();
        Manager()->InsertObject(pSensor, 0, true);
        return pSensor;
    }

    // A source ID of 0 stands for the fixture's own source; any other number is passed on, even
    // one that belongs to no source.
    SMenu Menu(uint64_t nChannel, uint64_t nSourceID = 0) const
    {
        SMenu menu;
        ZIDIInterface::GetCalibrationMenuForChannel(nSourceID != 0 ? nSourceID : m_pSource->GetID(), nChannel,
                                                    &menu.m_vItems, &menu.m_vEnabled, &menu.m_vMarked,
                                                    &menu.m_nDefault);
        return menu;
    }

    // Uses a menu fetched at this moment, so the text is matched against what the channel offers
    // now.
    void Choose(uint64_t nChannel, const cppstring& sText) const
    {
        ZIDIInterface::DoActionFromCalibrationMenu(m_pSource->GetID(), nChannel, Menu(nChannel).m_vItems,
                                                   sText);
    }

    // Every dialog is answered by the function, which may edit the record: true is OK.
    void AnswerDialogs(std::function<bool(const SModalDialogRequest&)> answer)
    {
        GDialogResponder::SetModalDialogHandler(
            [this, answer](const SModalDialogRequest& request) -> long
            {
                // The name is kept even when the answer is Cancel, so the list counts dialogs
                // opened and not dialogs accepted.
                m_vDialogs.push_back(request.m_sNibName);
                return answer(request) ? 1 : 0;
            });
    }

    LiveReadingSource* m_pSource = nullptr;
    std::vector<std::string> m_vDialogs;
};
} // namespace

TEST_F(ZIDIInterfaceTest, AChannelWithoutASensorShowsWhatNeedsNoneWithSeparatorsTrimmed)
{
    SMenu menu = Menu(1);
    // With the other groups empty, the separators between them vanish too and a single entry is
    // left, which is then the default.
    EXPECT_EQ(menu.m_vItems, Texts({L"IDSX_SENSOR_MENU_CHOOSE_SENSOR"}));
    EXPECT_EQ(menu.m_nDefault, 0);
    // Without a source: remove and analog output too, one separator between the groups.
    menu = Menu(1, 999999);
    EXPECT_EQ(menu.m_vItems, Texts({L"IDSX_SENSOR_MENU_CHOOSE_SENSOR", L"IDSX_SENSOR_MENU_REMOVE_SENSOR",
                                    L"IDSX_MENU_SEPARATOR", L"IDSX_SENSOR_MENU_ANALOG_OUT"}));
    EXPECT_EQ(menu.m_vEnabled, std::vector<bool>(4, true));
    EXPECT_EQ(menu.m_vMarked, std::vector<bool>(4, false));
}

TEST_F(ZIDIInterfaceTest, ASensorsMenuTakesItsEntriesAndNamesFromTheCatalogue)
{
    ZIDISensor* pSensor = AddSensor(L"PH", 1);
    int64_t nCurrent = -1;
    // Asks the sensor for its calibration names and the index of the current one; the menu must
    // show the same names in the same order.
    const std::vector<cppstring> vNames =
        pSensor->GetCalibrationUserNames(&nCurrent, pSensor->m_nAutoIDValue, true, nullptr, nullptr);
    ASSERT_FALSE(vNames.empty());
    std::vector<cppstring> vExpected =
        Texts({L"IDSX_SENSOR_MENU_CALIBRATE", L"IDSX_SENSOR_MENU_SENSOR_INFO", L"IDSX_MENU_SEPARATOR",
               L"IDSX_SENSOR_MENU_CHOOSE_SENSOR", L"IDSX_SENSOR_MENU_REMOVE_SENSOR",
               L"IDSX_SENSOR_MENU_CURRENT_CALIBRATIONS"});
    for (const cppstring& sName : vNames)
        vExpected.push_back(Indented(sName));
    SMenu menu = Menu(1);
    EXPECT_EQ(menu.m_vItems, vExpected);
    EXPECT_EQ(menu.m_nDefault, 1);
    // Six fixed entries come before the names, so calibration n sits at 6 + n; the first name, for
    // example, is entry 6.
    EXPECT_TRUE(menu.m_vMarked[6 + static_cast<std::size_t>(nCurrent)]);

    // While collecting, calibrating and the names are not to be chosen.
    Manager()->m_bCollecting = true;
    menu = Menu(1);
    // Reset before the checks, so that the teardown does not run as if data were being collected.
    Manager()->m_bCollecting = false;
    EXPECT_FALSE(menu.m_vEnabled[0]);
    // Sensor information changes nothing and stays available during a collection.
    EXPECT_TRUE(menu.m_vEnabled[1]);
    EXPECT_FALSE(menu.m_vEnabled.back());
}

TEST_F(ZIDIInterfaceTest, KindSpecificEntriesAndTheDefaultItem)
{
    struct SCase
    {
        const wchar_t* m_pIDName;
        std::vector<const wchar_t*> m_vPresent;
        // Null where the default entry is not checked for that kind.
        const wchar_t* m_pDefault;
    };
    const std::vector<SCase> vCases = {
        {L"MD", {L"IDSX_SENSOR_MENU_MD_SET_TEMP"}, L"IDSX_SENSOR_MENU_SENSOR_INFO"},
        {L"RMS", {L"IDSX_SENSOR_MENU_RMS_SET_X4", L"IDSX_SENSOR_MENU_RESET_ON_COLLECT"}, nullptr},
        {L"RM", {L"IDSX_SENSOR_MENU_RADIATION_INTERVAL"}, L"IDSX_SENSOR_MENU_RADIATION_INTERVAL"},
        {L"SWB", {L"IDSX_SENSOR_MENU_DIGITAL_OUT"}, L"IDSX_SENSOR_MENU_DIGITAL_OUT"},
        {L"QPG", {L"IDSX_SENSOR_MENU_PHOTOGATE_HELP"}, nullptr},
    };
    uint64_t nChannel = 1;
    for (const SCase& c : vCases)
    {
        AddSensor(c.m_pIDName, nChannel);
        const SMenu menu = Menu(nChannel);
        for (const wchar_t* pKey : c.m_vPresent)
        {
            EXPECT_NE(std::find(menu.m_vItems.begin(), menu.m_vItems.end(), Text(pKey)), menu.m_vItems.end())
                << c.m_pIDName << " " << pKey;
        }
        if (c.m_pDefault != nullptr)
        {
            EXPECT_EQ(menu.m_vItems[static_cast<std::size_t>(menu.m_nDefault)], Text(c.m_pDefault))
                << c.m_pIDName;
        }
        // Groups that are empty for a kind must not leave two separators side by side.
        for (std::size_t i = 1; i < menu.m_vItems.size(); ++i)
            EXPECT_FALSE(menu.m_vItems[i] == Text(L"IDSX_MENU_SEPARATOR") &&
                         menu.m_vItems[i - 1] == Text(L"IDSX_MENU_SEPARATOR"))
                << c.m_pIDName;
        // Removes the sensor of this round, so the next menu is built for one kind alone.
        Manager()->DestroyAllChildren();
        ++nChannel;
    }
}

TEST_F(ZIDIInterfaceTest, SwitchesOfASensorToggle)
{
    ZIDISensor* pRotary = AddSensor(L"RMS", 1);
    // The starting state is read and not assumed, as it depends on the sensor's record.
    const bool bReset = pRotary->m_bResetOnCollect;
    Choose(1, Text(L"IDSX_SENSOR_MENU_RMS_SET_X4"));
    EXPECT_TRUE(pRotary->m_bX4Mode);
    const SMenu menu = Menu(1);
    const auto it =
        std::find(menu.m_vItems.begin(), menu.m_vItems.end(), Text(L"IDSX_SENSOR_MENU_RMS_SET_X4"));
    ASSERT_NE(it, menu.m_vItems.end());
    // The mark is compared at the entry's own index, since the lists run in parallel.
    EXPECT_TRUE(menu.m_vMarked[static_cast<std::size_t>(it - menu.m_vItems.begin())]);
    // The same entry switches the mode off again: a choice toggles and does not just set.
    Choose(1, Text(L"IDSX_SENSOR_MENU_RMS_SET_X4"));
    EXPECT_FALSE(pRotary->m_bX4Mode);
    Choose(1, Text(L"IDSX_SENSOR_MENU_RESET_ON_COLLECT"));
    EXPECT_EQ(pRotary->m_bResetOnCollect, !bReset);
}

TEST_F(ZIDIInterfaceTest, TheOffsetIsKeptInMetresAndShownInTheSensorsUnits)
{
    ZIDISensor* pDetector = AddSensor(L"MD", 1);
    // Switched on by hand, as the entry for the offset depends on this flag of the record.
    pDetector->m_SensorRecord.UserOffsetSupported = true;
    const std::vector<cppstring> vItems = Menu(1).m_vItems;
    EXPECT_NE(std::find(vItems.begin(), vItems.end(), Text(L"IDSX_SENSOR_MENU_MD_SET_OFFSET")), vItems.end());
    for (const bool bFeet : {false, true})
    {
        if (bFeet)
        {
            const std::vector<ZUZECalibrationRecord>& vCalibrations = pDetector->m_SensorRecord.Calibrations;
            const auto it = std::find_if(vCalibrations.begin(), vCalibrations.end(),
                                         [this](const ZUZECalibrationRecord& c)
                                         { return c.PrettyUnits == Text(L"IDSX_SENSORMAP_UNITS_FEET"); });
            ASSERT_NE(it, vCalibrations.end());
            // The calibration in feet is found by its unit text and adopted by its place in the
            // list, so the test does not depend on the catalogue's order.
            pDetector->AdoptCalibrationByIndex(static_cast<uint64_t>(it - vCalibrations.begin()), false);
            ASSERT_EQ(pDetector->GetDisplayedUnits(), Text(L"IDSX_SENSORMAP_UNITS_FEET"));
        }
        // Set again in each round, because the round before has left 0.6096. One foot is 0.3048 m,
        // so the dialog shows either 0.3048 in metres or 1.0 in feet.
        pDetector->SetZeroOffset(0.3048);
        SOffset shown;
        // The handler refers to variables of this round; the next one is installed before the menu
        // is used again.
        AnswerDialogs(
            [&](const SModalDialogRequest& request)
            {
                auto* pOffset = static_cast<SOffset*>(request.m_pRecord);
                shown = *pOffset;
                // Two feet are answered in both rounds, even when the dialog opened in metres. The
                // stored offset is 2 * 0.3048 = 0.6096 m each time, so the unit in the record
                // counts and not the one first shown.
                pOffset->m_fValue = 2.0;
                pOffset->m_nUnit = SOffset::kFeet;
                return true;
            });
        Choose(1, Text(L"IDSX_SENSOR_MENU_MD_SET_OFFSET"));
        EXPECT_EQ(shown.m_nUnit, bFeet ? SOffset::kFeet : SOffset::kMetres);
        EXPECT_DOUBLE_EQ(shown.m_fValue, bFeet ? 1.0 : 0.3048);
        EXPECT_DOUBLE_EQ(pDetector->GetZeroOffset(), 0.6096);
    }
    // Cancel keeps it.
    AnswerDialogs([](const SModalDialogRequest&) { return false; });
    Choose(1, Text(L"IDSX_SENSOR_MENU_MD_SET_OFFSET"));
    EXPECT_DOUBLE_EQ(pDetector->GetZeroOffset(), 0.6096);
}

TEST_F(ZIDIInterfaceTest, TemperatureAndCountingIntervalGoToTheirSettings)
{
    AddSensor(L"MD", 1);
    AddSensor(L"RM", 2);
    AnswerDialogs(
        [](const SModalDialogRequest& request)
        {
            // The two dialogs use different record types, and the name decides which cast is
            // right; a wrong one would write over memory of another layout.
            if (request.m_sNibName.find("Temperature") != std::string::npos)
                *static_cast<STemperature*>(request.m_pRecord) = STemperature{25.0, 1};
            else
                *static_cast<SRadiationInterval*>(request.m_pRecord) =
                    SRadiationInterval{2.0, kTimeUnitMinutes};
            return true;
        });
    Choose(1, Text(L"IDSX_SENSOR_MENU_MD_SET_TEMP"));
    EXPECT_DOUBLE_EQ(Brain()->GetPreferences()->m_fTemperature, 25.0);
    // The unit chosen in the dialog is saved beside the number, and 25 is not converted.
    EXPECT_EQ(Brain()->GetPreferences()->m_nTemperatureUnits, 1u);
    Choose(2, Text(L"IDSX_SENSOR_MENU_RADIATION_INTERVAL"));
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    // Two minutes are stored as 120 seconds, while the unit is kept as minutes so that the dialog
    // can show the interval as it was entered.
    EXPECT_DOUBLE_EQ(pRecord->m_fRadiationInterval, 120.0);
    EXPECT_EQ(pRecord->m_eRadiationIntervalTimeUnit, kTimeUnitMinutes);
    EXPECT_EQ(m_vDialogs.size(), 2u);
}

TEST_F(ZIDIInterfaceTest, TheSensorRangeDialogMovesToTheChosenSwitchPosition)
{
    ZIDISensor* pSensor = AddSensor(L"CON", 1, 0);
    // The switch has three positions, with calibration values 23, 24 and 25. This start means
    // position 0.
    ASSERT_EQ(pSensor->GetCalibrationIDValue(), 23);
    const SMenu menu = Menu(1);
    EXPECT_EQ(menu.m_vItems[static_cast<std::size_t>(menu.m_nDefault)],
              Text(L"IDSX_SENSOR_MENU_CHANGE_SENSOR_RANGE"));
    SSelectNamesOptions offered;
    uint64_t nChoice = 2;
    AnswerDialogs(
        [&](const SModalDialogRequest& request)
        {
            auto* pOptions = static_cast<SSelectNamesOptions*>(request.m_pRecord);
            offered = *pOptions;
            // Position 2 corresponds to 23 + 2 = 25, the value expected after the dialog closes.
            pOptions->m_vSelectedIndices = {nChoice};
            return true;
        });
    Choose(1, Text(L"IDSX_SENSOR_MENU_CHANGE_SENSOR_RANGE"));
    EXPECT_EQ(offered.m_vNames.size(), 3u);
    // The dialog opens with the current position selected: value 23 is index 0.
    EXPECT_EQ(offered.m_vSelectedIndices, std::vector<uint64_t>{0});
    EXPECT_TRUE(offered.m_bSingleSelection);
    EXPECT_EQ(offered.m_sTitle, Text(L"IDSX_PROMPT_FOR_SWITCH"));
    EXPECT_EQ(pSensor->GetCalibrationIDValue(), 25);
    // The position already set: nothing changes.
    Choose(1, Text(L"IDSX_SENSOR_MENU_CHANGE_SENSOR_RANGE"));
    EXPECT_EQ(pSensor->GetCalibrationIDValue(), 25);
}

TEST_F(ZIDIInterfaceTest, ASensorRangeOfNoSwitchPositionOffersNothingSelectedAndChangesNothing)
{
    ZIDISensor* pSensor = AddSensor(L"CON", 1, 0);
    ZUZECalibrationRecord damaged;
    ASSERT_TRUE(pSensor->GetCurrentCalibrationRecord(&damaged));
    // As a damaged document can leave it: an ID value past the switch's positions.
    for (ZUZECalibrationRecord& calibration : pSensor->m_SensorRecord.Calibrations)
        if (calibration.IDName == damaged.IDName)
            calibration.IDValue = 40;
    damaged.IDValue = 40;
    pSensor->ChangeCalibration(damaged, true, true);
    ASSERT_EQ(pSensor->GetCalibrationIDValue(), 40);
    SSelectNamesOptions offered;
    // Filled with a selection beforehand, so that the empty list checked later shows that the
    // dialog did open and offered none.
    offered.m_vSelectedIndices = {7};
    AnswerDialogs(
        [&](const SModalDialogRequest& request)
        {
            auto* pOptions = static_cast<SSelectNamesOptions*>(request.m_pRecord);
            offered = *pOptions;
            pOptions->m_vSelectedIndices = {1};
            return true;
        });
    Choose(1, Text(L"IDSX_SENSOR_MENU_CHANGE_SENSOR_RANGE"));
    EXPECT_TRUE(offered.m_vSelectedIndices.empty());
    // A position was chosen and confirmed, but from 40 there is no known place on the switch to
    // move from, so the value stays.
    EXPECT_EQ(pSensor->GetCalibrationIDValue(), 40);
}

TEST_F(ZIDIInterfaceTest, AUnitSubEntrySwitchesUnitsWithLiveReadoutsPaused)
{
    ZIDISensor* pSensor = AddSensor(L"TMP", 1);
    const std::vector<cppstring> vUnits = pSensor->GetSupportedUnitConversions();
    ASSERT_GE(vUnits.size(), 2u);
    SMenu units;
    ZIDIInterface::GetChangeUnitsMenuForChannel(m_pSource->GetID(), 1, &units.m_vItems, &units.m_vEnabled,
                                                &units.m_vMarked);
    // The menu is a header followed by the units, so unit i of the list is entry i + 1.
    ASSERT_EQ(units.m_vItems.size(), vUnits.size() + 1);
    EXPECT_EQ(units.m_vItems.front(), Text(L"IDSX_SENSOR_MENU_CURRENT_UNITS"));
    const cppstring sBefore = pSensor->GetDisplayedUnits();
    std::size_t nOther = 1;
    // Looks for the first unit that is not shown now; nOther is its entry in the menu. If the
    // first unit is the current one, the loop steps once and gives 2. At least two units are
    // required above, so there is another one to find.
    while (vUnits[nOther - 1] == sBefore)
        ++nOther;
    // The mark belongs to the current unit: entry 1 when the other unit was found behind it, entry
    // 2 when the other unit is the first.
    EXPECT_TRUE(units.m_vMarked[nOther == 1 ? 2 : 1]);

    // The source has to be reading live, or there would be nothing to pause.
    m_pSource->m_bLiveReadouts = true;
    const std::size_t nUndoSteps = Brain()->m_UndoStack.size();
    ZIDIInterface::DoActionFromCalibrationMenu(m_pSource->GetID(), 1, units.m_vItems, units.m_vItems[nOther]);
    EXPECT_EQ(pSensor->GetDisplayedUnits(), vUnits[nOther - 1]);
    // The change counts as one step for the user, however much it touches.
    EXPECT_EQ(Brain()->m_UndoStack.size(), nUndoSteps + 1);
    ASSERT_FALSE(m_pSource->m_vLiveLog.empty());
    // The stop has to carry the old units, which shows that the readouts paused before the sensor
    // changed.
    EXPECT_EQ(m_pSource->m_vLiveLog.front(), L"stop " + sBefore);
    // A restart is not required here; if there is one, it must come after the change and so carry
    // the new units.
    if (m_pSource->m_vLiveLog.size() > 1)
    {
        EXPECT_EQ(m_pSource->m_vLiveLog[1], L"start " + vUnits[nOther - 1]);
    }

    // The header itself, and a text of no entry, do nothing.
    for (const cppstring& sChosen : {units.m_vItems.front(), cppstring(L"nothing of the menu")})
    {
        ZIDIInterface::DoActionFromCalibrationMenu(m_pSource->GetID(), 1, units.m_vItems, sChosen);
        EXPECT_EQ(pSensor->GetDisplayedUnits(), vUnits[nOther - 1]);
    }
}

TEST_F(ZIDIInterfaceTest, ACalibrationSubEntryAdoptsThatCalibration)
{
    ZIDISensor* pSensor = AddSensor(L"CON", 1, 0);
    const SMenu menu = Menu(1);
    const auto itHeader =
        std::find(menu.m_vItems.begin(), menu.m_vItems.end(), Text(L"IDSX_SENSOR_MENU_CURRENT_CALIBRATIONS"));
    ASSERT_NE(itHeader, menu.m_vItems.end());
    // The header and three calibrations end the menu, so header + 3 is the last entry.
    ASSERT_EQ(menu.m_vItems.end() - itHeader, 4);
    EXPECT_TRUE(menu.m_vMarked[static_cast<std::size_t>(itHeader - menu.m_vItems.begin()) + 1]);
    // The third calibration has the value 25, the same one the range dialog reaches with position
    // 2.
    ZIDIInterface::DoActionFromCalibrationMenu(m_pSource->GetID(), 1, menu.m_vItems, *(itHeader + 3));
    EXPECT_EQ(pSensor->GetCalibrationIDName(), L"CON20000");
    EXPECT_EQ(pSensor->GetCalibrationIDValue(), 25);
}

TEST_F(ZIDIInterfaceTest, TheTitleNamesTheInterfaceAndIdentifyKeepsTheButtonAsItWas)
{
    PlainInterface window(nullptr, m_pSource->GetID());
    window.UpdateTitle();
    auto* pStore = dynamic_cast<GHeadlessControlStore*>(window.OSControlHost());
    ASSERT_NE(pStore, nullptr);
    EXPECT_NE(pStore->m_sTitle.find(m_pSource->GetDescription(false)), cppstring::npos);

    // Disabled first, because a button that was enabled all along could not show whether
    // OnIdentify restores the old state or simply enables it.
    pStore->Control("mIDC_IDENTIFY")->m_bEnabled = false;
    window.OnIdentify();
    EXPECT_EQ(m_pSource->m_nIdentified, 1);
    EXPECT_FALSE(pStore->Control("mIDC_IDENTIFY")->m_bEnabled);
    // Already identifying, or offline: nothing.
    window.OnIdentify();
    // The flag is cleared before the source goes offline, so that being offline is the one
    // remaining reason to refuse.
    m_pSource->m_bIdentifying = false;
    m_pSource->SetOffline();
    window.OnIdentify();
    EXPECT_EQ(m_pSource->m_nIdentified, 1);
}

TEST_F(ZIDIInterfaceTest, TheFirmwareButtonIsEnabledOnlyForANewerFileWhileNothingIsBusy)
{
    PlainInterface window(nullptr, m_pSource->GetID());
    GHeadlessControl* pButton =
        dynamic_cast<GHeadlessControlStore*>(window.OSControlHost())->Control("mIDC_UPDATE_FIRMWARE");
    struct SCase
    {
        const char* m_pName;
        bool m_bUpdatable;
        double m_fDevice;
        bool m_bCollecting;
        bool m_bUpdating;
        bool m_bOffline;
        bool m_bShown;
        bool m_bEnabled;
    };
    // The file is version 2.0 in each case. A device at 1.0 is older and gets the button, one at
    // 2.0 does not; the last three cases keep the older device and add a single obstacle each. An
    // obstacle disables the button but does not hide it.
    for (const SCase& c : {SCase{"NotUpdatable", false, 1.0, false, false, false, false, false},
                           SCase{"Older", true, 1.0, false, false, false, true, true},
                           SCase{"Equal", true, 2.0, false, false, false, true, false},
                           SCase{"Collecting", true, 1.0, true, false, false, true, false},
                           SCase{"Updating", true, 1.0, false, true, false, true, false},
                           SCase{"Offline", true, 1.0, false, false, true, true, false}})
    {
        m_pSource->m_bFirmwareUpdatable = c.m_bUpdatable;
        m_pSource->m_fFirmwareFileVersion = 2.0;
        m_pSource->m_fFirmwareVersion = c.m_fDevice;
        m_pSource->m_bFirmwareUpdating = c.m_bUpdating;
        m_pSource->m_PortRef.m_ePortType = c.m_bOffline ? kPortTypeNone : kPortTypeUSB;
        Manager()->m_bCollecting = c.m_bCollecting;
        // Set to the opposite of what is expected, so that the check passes only if
        // EnableFirmwareUpdate really writes the state.
        pButton->m_bEnabled = !c.m_bEnabled;
        window.EnableFirmwareUpdate();
        EXPECT_EQ(!pButton->m_bHidden, c.m_bShown) << c.m_pName;
        // A hidden button cannot be pressed, so its enabled state is left open.
        if (c.m_bShown)
        {
            EXPECT_EQ(pButton->m_bEnabled, c.m_bEnabled) << c.m_pName;
        }
    }
    // The last case has already cleared this, but the reset does not depend on the order of the
    // cases.
    Manager()->m_bCollecting = false;
}
