// The channel menus of the sensor-setup windows and their actions.
#include "Collection/ZIDIInterface.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GHelp.h"
#include "App/Services/GPreferences.h"
#include "Base/GStWaitCursor.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/ZIDISource.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SOffset.h"
#include "Dialogs/Framework/SRadiationInterval.h"
#include "Dialogs/Framework/SSelectNamesOptions.h"
#include "Dialogs/Framework/STemperature.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Sensors/GUnitConversions.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Spectrometers/ZIDISpectrometerSource.h"

#include <algorithm>

namespace
{
// Zero offsets are stored in metres, and feet exist only in the dialog: 2 ft is stored as 0.6096.
constexpr double kfMetresPerFoot = 0.3048;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// What the menu of one channel depends on.
struct SChannel
{
    // Both pointers are borrowed for the length of one call, and either may be null.
    ZIDISource* m_pSource = nullptr;
    ZIDISensor* m_pSensor = nullptr;
    // The order matters: a name's place in this list is the index by which its calibration is
    // adopted.
    std::vector<cppstring> m_vCalibrationNames;
    // Stays -1 when no calibration is current; that equals no list index, so no name gets marked.
    int64_t m_nCurrentCalibration = -1;
    // Real unit names, which AppendUnits turns into displayed ones. An empty list makes the menu
    // offer calibrations instead of units.
    std::vector<cppstring> m_vUnits;
    bool m_bCollecting = false;
    bool m_bOnline = false;
    bool m_bUpdatingFirmware = false;

    // True only with a sensor, so a condition that tests this first may go on to read the sensor's
    // record.
    bool HasCalibrations() const { return m_pSensor != nullptr && !m_vCalibrationNames.empty(); }
    bool HasUnits() const { return m_pSensor != nullptr && !m_vUnits.empty(); }
    bool IsSensor(const wchar_t* pIDName) const
    {
        return m_pSensor != nullptr && m_pSensor->m_SensorRecord.IDName == pIDName;
    }
};

// Takes a snapshot of the channel. Building a menu and performing its entry each take their own,
// so an action works on the sensor that is connected when it runs, not on the one present when the
// menu was built.
SChannel LookAt(uint64_t nSourceID, uint64_t nChannelIndex)
{
    SChannel channel;
    channel.m_pSource = ZIDIBrain::GetSourceByID(nSourceID, false);
    const ZIDIBrain* pManager = DevUZABrain(false);
    // Without a manager the sensor stays null and the flags stay false, which hides the entries
    // that need a sensor.
    if (pManager != nullptr)
    {
        channel.m_pSensor = pManager->GetSensorForChannelIndex(nSourceID, nChannelIndex);
        channel.m_bCollecting = pManager->m_bCollecting;
        channel.m_bUpdatingFirmware = pManager->IsUpdatingFirmware();
    }
    // A placeholder for an absent device counts as offline although its source object exists.
    channel.m_bOnline = channel.m_pSource != nullptr && !channel.m_pSource->IsOfflinePlaceholder();
    if (channel.m_pSensor != nullptr)
    {
        // Fills the index of the current calibration along with the names, so the two belong to
        // the same list.
        channel.m_vCalibrationNames = channel.m_pSensor->GetCalibrationUserNames(
            &channel.m_nCurrentCalibration, channel.m_pSensor->m_nAutoIDValue, true, nullptr, nullptr);
        channel.m_vUnits = channel.m_pSensor->GetSupportedUnitConversions();
    }
    return channel;
}

// Whether a fixed entry is shown, enabled and marked.
struct SEntryState
{
    // These defaults are what an entry without a rule of its own gets, a separator for example:
    // shown, enabled and unmarked.
    bool m_bShown = true;
    bool m_bEnabled = true;
    bool m_bMarked = false;
};

// Finds the rule for an entry by comparing its text with each known string, first match wins. The
// menu builder calls this twice for an entry that stays, once to decide whether it is shown and
// once for its enabled and marked state, so it must not change anything.
SEntryState StateOf(const cppstring& sText, const SChannel& c, uint64_t nChannelIndex)
{
    const ZIDISensor* pSensor = c.m_pSensor;
    // Null exactly when the sensor is null; each rule below checks for a sensor, directly or
    // through HasCalibrations or IsSensor, before it reads the record.
    const ZUZESensorRecord* pRecord = pSensor != nullptr ? &pSensor->m_SensorRecord : nullptr;
    // A built-in channel has a fixed sensor, which rules out choosing or removing one.
    const bool bBuiltIn = c.m_pSource != nullptr && c.m_pSource->IsChannelBuiltIn(nChannelIndex);
    // Entries that would change a sensor's setup are greyed out during a collection but stay in
    // the menu.
    const bool bIdle = !c.m_bCollecting;
    auto is = [&sText](const wchar_t* pKey) { return sText == Text(pKey); };
    SEntryState state;
    // The braces fill shown, enabled and marked in that order, so reordering the fields of
    // SEntryState would silently swap their meaning here.
    if (is(L"IDSX_SENSOR_MENU_CALIBRATE"))
        state = {c.HasCalibrations() && pRecord->UserCalibrationSupported, bIdle, false};
    else if (is(L"IDSX_SENSOR_MENU_SENSOR_INFO"))
        state = {c.HasCalibrations() && pRecord->ShowSensorInfo, true, false};
    else if (is(L"IDSX_SENSOR_MENU_ZERO"))
        state = {c.HasCalibrations() && pRecord->ZeroSupported && c.m_bOnline,
                 bIdle && c.m_bOnline && !c.m_bUpdatingFirmware, false};
    else if (is(L"IDSX_SENSOR_MENU_REVERSE"))
        state = {c.HasCalibrations() && pRecord->ReverseSupported && c.m_bOnline, bIdle,
                 pSensor != nullptr && pSensor->IsReverse()};
    else if (is(L"IDSX_SENSOR_MENU_CHOOSE_SENSOR"))
        state.m_bShown = c.m_pSource == nullptr || !bBuiltIn;
    else if (is(L"IDSX_SENSOR_MENU_REMOVE_SENSOR"))
        state.m_bShown = c.m_pSource == nullptr || (pSensor != nullptr && !bBuiltIn);
    else if (is(L"IDSX_SENSOR_MENU_RADIATION_INTERVAL"))
        state.m_bShown = pRecord != nullptr && pRecord->ProbeType == kProbeTypeDigitalCount;
    else if (is(L"IDSX_SENSOR_MENU_SET_DISTANCE"))
    {
        // Filled by the lookup in the condition below; SetDistance is read only after that lookup
        // has succeeded.
        ZUZECalibrationRecord calibration;
        state.m_bShown = pSensor != nullptr && pSensor->GetCurrentCalibrationRecord(&calibration) &&
                         calibration.SetDistance;
    }
    else if (is(L"IDSX_SENSOR_MENU_PHOTOGATE_HELP"))
        state.m_bShown = c.IsSensor(ZIDICommon::k_sPhotogateSensorIDName);
    else if (is(L"IDSX_SENSOR_MENU_MD_SET_OFFSET"))
        state.m_bShown = pRecord != nullptr && pRecord->UserOffsetSupported;
    else if (is(L"IDSX_SENSOR_MENU_MD_SET_TEMP"))
        state.m_bShown = c.IsSensor(ZIDICommon::k_sMotionDetectorIDName);
    else if (is(L"IDSX_SENSOR_MENU_RMS_SET_X4"))
        state = {c.IsSensor(ZIDICommon::k_sRotaryMotionSensorIDName), bIdle,
                 pSensor != nullptr && pSensor->m_bX4Mode};
    else if (is(L"IDSX_SENSOR_MENU_RESET_ON_COLLECT"))
        state = {c.IsSensor(ZIDICommon::k_sRotaryMotionSensorIDName), true,
                 pSensor != nullptr && pSensor->m_bResetOnCollect};
    else if (is(L"IDSX_SENSOR_MENU_ANALOG_OUT"))
        state.m_bShown = c.m_pSource == nullptr || c.m_pSource->IsChannelIndexAnalogOut(nChannelIndex);
    else if (is(L"IDSX_SENSOR_MENU_CHANGE_SENSOR_RANGE"))
        state = {pSensor != nullptr && pSensor->m_nAutoIDValue == 0 && pRecord->NumAutoIDs > 1, bIdle, false};
    else if (is(L"IDSX_SENSOR_MENU_DIGITAL_OUT"))
        state = {c.IsSensor(ZIDICommon::k_sDigitalControlUnitIDName), bIdle, false};
    else if (is(L"IDSX_SENSOR_MENU_CURRENT_CALIBRATIONS"))
        state.m_bShown = c.HasCalibrations() && c.m_vUnits.empty();
    else if (is(L"IDSX_SENSOR_MENU_CURRENT_UNITS"))
        state.m_bShown = c.HasUnits();
    else if (is(L"IDSX_SENSOR_MENU_SPECTROMETER_SELECT_WAVELENGTHS") ||
             is(L"IDSX_SENSOR_MENU_SPECTROMETER_SUPPORT_WEBSITE"))
        state.m_bShown = pSensor != nullptr && c.m_pSource != nullptr &&
                         c.m_pSource->m_eStdType == kStdObjectTypeSourceRUDSpectrometer;
    return state;
}

// No separator at either end, and none next to another.
std::vector<cppstring> TrimSeparators(const std::vector<cppstring>& vEntries)
{
    // Separators are ordinary strings in the resource list and are recognised by their text, like
    // the other entries.
    const cppstring sSeparator = Text(L"IDSX_MENU_SEPARATOR");
    std::vector<cppstring> vKept;
    for (std::size_t i = 0; i < vEntries.size(); ++i)
    {
        if (vEntries[i] != sSeparator)
        {
            vKept.push_back(vEntries[i]);
            continue;
        }
        // An end is judged by the position in the incoming list; i + 1 is used so that nothing is
        // subtracted from an unsigned size.
        const bool bAtEnd = i == 0 || i + 1 == vEntries.size();
        // Neighbours are looked up in the incoming list, not in the kept one, so of two adjacent
        // separators neither stays: A, separator, separator, B becomes A, B.
        const bool bBesideSeparator = (i > 0 && vEntries[i - 1] == sSeparator) ||
                                      (i + 1 < vEntries.size() && vEntries[i + 1] == sSeparator);
        if (!bAtEnd && !bBesideSeparator)
            vKept.push_back(vEntries[i]);
    }
    return vKept;
}

// Empties the three lists, which must be given.
bool StartMenu(std::vector<cppstring>* pItems, std::vector<bool>* pEnabled, std::vector<bool>* pMarked,
               const char* pFunction, int32_t nLine)
{
    const bool bLists = pItems != nullptr && pEnabled != nullptr && pMarked != nullptr;
    GUtils::AssertPreamble(bLists, __FILE__, pFunction, nLine, L"No menu lists");
    if (!bLists)
        return false;
    // Cleared here because the builders only append; entries left from an earlier menu would
    // otherwise come first.
    pItems->clear();
    pEnabled->clear();
    pMarked->clear();
    return true;
}

// The only place that adds entries, so the three lists keep equal lengths and index i describes
// the same entry in each.
void Append(std::vector<cppstring>* pItems, std::vector<bool>* pEnabled, std::vector<bool>* pMarked,
            const cppstring& sText, bool bEnabled, bool bMarked)
{
    pItems->push_back(sText);
    pEnabled->push_back(bEnabled);
    pMarked->push_back(bMarked);
}

// The sensor's units, indented, each marked when it is the one displayed.
void AppendUnits(const SChannel& c, std::vector<cppstring>* pItems, std::vector<bool>* pEnabled,
                 std::vector<bool>* pMarked)
{
    // The mark is decided on the real unit name, while the text in the menu is the displayed name
    // from the sensor's unit family.
    const cppstring sDisplayed = c.m_pSensor->GetDisplayedUnits();
    for (const cppstring& sUnit : c.m_vUnits)
        Append(pItems, pEnabled, pMarked,
               ZIDIInterface::ksIndentSpace + GUnitConversions::GetDisplayedNameFromRealName(
                                                  c.m_pSensor->m_SensorRecord.UnitConversionFamily, sUnit),
               !c.m_bCollecting, sUnit == sDisplayed);
}

void AppendNames(const std::vector<cppstring>& vNames, const SChannel& c, std::vector<cppstring>* pItems,
                 std::vector<bool>* pEnabled, std::vector<bool>* pMarked)
{
    // Each name goes in, in order and without gaps: DoSubEntry turns a chosen entry's distance
    // from the header into a calibration index, so skipping or sorting names here would adopt the
    // wrong one.
    for (std::size_t i = 0; i < vNames.size(); ++i)
        Append(pItems, pEnabled, pMarked, ZIDIInterface::ksIndentSpace + vNames[i], !c.m_bCollecting,
               static_cast<int64_t>(i) == c.m_nCurrentCalibration);
}

// The sensor's display range before a change of calibration, for its thresholds to follow.
struct SOldRange
{
    double m_fMin = 0.0;
    double m_fMax = 0.0;
};

// The function and line of the caller are passed in so that the assertion names the place that
// needed the calibration.
SOldRange CurrentRange(const ZIDISensor& sensor, const char* pFunction, int32_t nLine)
{
    ZUZECalibrationRecord calibration;
    const bool bFound = sensor.GetCurrentCalibrationRecord(&calibration);
    GUtils::AssertPreamble(bFound, __FILE__, pFunction, nLine, L"No current calibration");
    return {calibration.YMin, calibration.YMax};
}

// Switches the sensor to the calibration at the index and carries its thresholds over to the new
// range. Both ways of changing a calibration from the menu, by name and by switch position, end
// here.
void AdoptCalibration(ZIDISensor* pSensor, uint64_t nIndex, const char* pFunction, int32_t nLine)
{
    StStopRUDActivity stopActivity;
    // Must be read before the adoption; afterwards the current calibration is already the new one
    // and the old limits are lost.
    const SOldRange old = CurrentRange(*pSensor, pFunction, nLine);
    pSensor->AdoptCalibrationByIndex(nIndex, true);
    // The displayed units are asked for after the adoption, while the limits passed along are
    // those from before it.
    pSensor->UpdateSensorThresholds(pSensor->GetDisplayedUnits(), old.m_fMin, old.m_fMax);
    // As a change of calibration does: the sensor's memory no longer describes it.
    pSensor->m_bUseDDSUnits = false;
    pSensor->m_bAdoptDDSCalibration = false;
}

// Posted and not sent directly, so the caller finishes its change first. A sensor-setup window
// answers this message in ZIDIInterface::Message by refreshing its sensor displays.
void PostSensorDisplayUpdate()
{
    GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kUpdateSensorDisplays, __FILE__, __func__,
                                 __LINE__);
}

void DoRadiationInterval()
{
    GCollectionRecord* pRecord = DevUZABrain(true)->GetCollectionRecord(true);
    if (pRecord == nullptr)
        return;
    SRadiationInterval interval;
    interval.m_eTimeUnit = pRecord->m_eRadiationIntervalTimeUnit;
    // The record keeps seconds and, beside them, the unit the user prefers. The dialog works in
    // that unit: with minutes, 120 s would appear as 2 and be stored as 120 again.
    interval.m_fValue = GTimeUtils::ConvertSecondsToTime(pRecord->m_fRadiationInterval, interval.m_eTimeUnit);
    // A dialog that is not confirmed leaves the record untouched.
    if (!GDialogs::OSSetRadiationIntervalDialog(&interval))
        return;
    const double fSeconds = GTimeUtils::ConvertTimeToSeconds(interval.m_fValue, interval.m_eTimeUnit);
    // A change of unit alone also counts: 60 s re-entered as 1 minute keeps the seconds but still
    // stores the new unit.
    if (fSeconds == pRecord->m_fRadiationInterval &&
        interval.m_eTimeUnit == pRecord->m_eRadiationIntervalTimeUnit)
        return;
    pRecord->m_fRadiationInterval = fSeconds;
    pRecord->m_eRadiationIntervalTimeUnit = interval.m_eTimeUnit;
}

void DoOffset(ZIDISensor* pSensor)
{
    SOffset offset;
    // The dialog opens in the unit the sensor displays. Anything other than feet passes the stored
    // metres through and leaves the unit as SOffset sets it up.
    if (pSensor->GetDisplayedUnits() == Text(L"IDSX_SENSORMAP_UNITS_FEET"))
    {
        offset.m_nUnit = SOffset::kFeet;
        offset.m_fValue = pSensor->GetZeroOffset() / kfMetresPerFoot;
    }
    else
        offset.m_fValue = pSensor->GetZeroOffset();
    if (!GDialogs::OSSetOffsetDialog(&offset))
        return;
    // The unit is read back from the dialog, as the user may have switched it there; whatever was
    // shown at the start, the sensor receives metres.
    pSensor->SetZeroOffset(offset.m_nUnit == SOffset::kMetres ? offset.m_fValue
                                                              : offset.m_fValue * kfMetresPerFoot);
}

void DoTemperature()
{
    GPreferences* pPrefs = GApplicationServices::Get().GetPreferences();
    if (pPrefs == nullptr)
        return;
    STemperature temperature;
    // The temperature belongs to the application's preferences and not to a sensor, so the
    // function takes none and the new value holds for the whole program.
    temperature.m_fValue = pPrefs->m_fTemperature;
    temperature.m_nUnit = pPrefs->m_nTemperatureUnits;
    if (!GDialogs::OSSetTemperatureDialog(&temperature))
        return;
    // Value and unit are stored as a pair without conversion; changing one without the other would
    // alter the temperature meant.
    pPrefs->m_fTemperature = temperature.m_fValue;
    pPrefs->m_nTemperatureUnits = temperature.m_nUnit;
    // Written out at once, so the setting does not depend on a later save.
    pPrefs->WriteApplicationPrefs();
}

// A sensor identified by hand whose switch has several positions.
void DoSensorRange(ZIDISensor* pSensor)
{
    const ZUZESensorRecord& record = pSensor->m_SensorRecord;
    // Switch positions have consecutive ID values from BaseID on: with a BaseID of 10, an ID value
    // of 12 is position 2. The ID value is made signed first, so one below BaseID gives a negative
    // position and not a huge one.
    const int64_t nPosition = static_cast<int64_t>(pSensor->GetCalibrationIDValue()) - record.BaseID;
    // A damaged document may hold an ID value of no switch position: nothing is preselected then, and
    // nothing changes.
    const bool bKnownPosition = nPosition >= 0 && nPosition < record.NumAutoIDs;
    SSelectNamesOptions options;
    // The labels stand in position order, so the index the dialog returns is itself a switch
    // position.
    options.m_vNames = record.SwitchLabels;
    if (bKnownPosition)
        options.m_vSelectedIndices = {static_cast<uint64_t>(nPosition)};
    options.m_bSingleSelection = true;
    options.m_nHelpID = kHelpPageNone;
    options.m_sTitle = Text(L"IDSX_PROMPT_FOR_SWITCH");
    options.m_sInstructions = Text(L"IDSX_PROMPT_FOR_SWITCH_INSTRUCT");
    // Choosing the position already set ends here too, which spares a needless adoption and
    // display update.
    if (!GDialogs::OSSelectNamesDialog(&options) || !bKnownPosition || options.m_vSelectedIndices.empty() ||
        static_cast<int64_t>(options.m_vSelectedIndices.front()) == nPosition)
        return;
    // The way back from a position to an ID value: with a BaseID of 10, the label at index 1 gives
    // 11.
    const int64_t nTarget = record.BaseID + static_cast<int64_t>(options.m_vSelectedIndices.front());
    const cppstring sDisplayed = pSensor->GetDisplayedUnits();
    for (std::size_t i = 0; i < record.Calibrations.size(); ++i)
    {
        // Several calibrations can share an ID value and differ in units. Matching the displayed
        // units as well keeps the user's unit across the change of range; when no calibration
        // matches both, none is adopted.
        if (record.Calibrations[i].IDValue == nTarget && record.Calibrations[i].PrettyUnits == sDisplayed)
        {
            AdoptCalibration(pSensor, i, __func__, __LINE__);
            break;
        }
    }
    PostSensorDisplayUpdate();
}

// A calibration or unit under its header; nothing for a text that is no such entry.
void DoSubEntry(const SChannel& c, const std::vector<cppstring>& vItems, const cppstring& sChosen)
{
    const cppstring sCalibrations = Text(L"IDSX_SENSOR_MENU_CURRENT_CALIBRATIONS");
    const cppstring sUnits = Text(L"IDSX_SENSOR_MENU_CURRENT_UNITS");
    // Positions count from 1, so that 0 can stand for not found in both variables.
    int64_t nHeader = 0;
    int64_t nChosen = 0;
    for (std::size_t i = 0; i < vItems.size(); ++i)
    {
        const int64_t nPosition = static_cast<int64_t>(i) + 1;
        if (vItems[i] == sChosen)
        {
            nChosen = nPosition;
            // Stopping at the chosen entry leaves nHeader at the last header before it. Choosing
            // the header itself ends the search before nHeader is set, so a header does nothing.
            break;
        }
        if (vItems[i] == sCalibrations || vItems[i] == sUnits)
            nHeader = nPosition;
    }
    if (nChosen == 0 || c.m_pSensor == nullptr || nHeader == 0)
        return;
    // Counts entries from the header, starting at 0. With the header at index 4 and the choice at
    // index 6, the positions are 5 and 7, and 7 - 5 - 1 gives 1, the second entry.
    const uint64_t nSubIndex = static_cast<uint64_t>(nChosen - nHeader - 1);
    ZIDISensor* pSensor = c.m_pSensor;
    // An empty unit list means that the entries under the header are calibrations, and the index
    // selects one.
    if (c.m_vUnits.empty())
    {
        GUtils::Trace(L"ZIDIInterface - Calibration Switch");
        AdoptCalibration(pSensor, nSubIndex, __func__, __LINE__);
    }
    else
    {
        // A worker may be calibrating readings meanwhile: live readouts pause first.
        StStopRUDActivity stopActivity;
        // Recorded before anything changes, so that undo can return to the old units.
        GApplicationServices::Get().RecordComboUndo(Text(L"IDSX_CHANGE_UNITS"), true, false);
        const cppstring sUnits = GUnitConversions::GetRealNameFromDisplayedName(
            pSensor->m_SensorRecord.UnitConversionFamily, sChosen);
        const std::vector<uint64_t> vColumns = pSensor->GetSensorColumnIDs();
        // Announced before the switch, while the columns still hold the old units. The message
        // carries the first of the sensor's columns, or null when it has none.
        GMessenger::AppMessage(GMsg::kSensorUnitsChanging,
                               vColumns.empty() ? nullptr : GStdObject::GetStdObjectPtr(vColumns.front()));
        // The sensors of a spectrometer source change units together, so that its wavelengths do
        // not end up in different units; the wait cursor covers the loop.
        if (pSensor->IsSpectrometerWave())
        {
            GStWaitCursor waitCursor;
            for (ZIDISensor* pOther :
                 DevUZABrain(true)->GetSensorPtrVector(cppstring(), pSensor->m_nSourceID))
                pOther->SwitchDisplayedUnits(sUnits);
        }
        else
            pSensor->SwitchDisplayedUnits(sUnits);
    }
    PostSensorDisplayUpdate();
}

// A null source and a source of another class both give null after the assertion, so callers must
// test the result.
ZIDISpectrometerSource* SpectrometerOf(ZIDISource* pSource, const char* pFunction, int32_t nLine)
{
    auto* pSpectrometer = dynamic_cast<ZIDISpectrometerSource*>(pSource);
    GUtils::AssertPreamble(pSpectrometer != nullptr, __FILE__, pFunction, nLine, L"No spectrometer source");
    return pSpectrometer;
}
} // namespace

// Builds the menu in two parts: first the fixed entries from the resource strings, filtered by
// StateOf, then the sensor's calibrations or units as indented entries. DoSubEntry counts from the
// header, so the header has to be the last fixed entry.
void ZIDIInterface::GetCalibrationMenuForChannel(uint64_t nSourceID, uint64_t nChannelIndex,
                                                 std::vector<cppstring>* pItems, std::vector<bool>* pEnabled,
                                                 std::vector<bool>* pMarked, int32_t* pDefaultItem)
{
    // On this return the default item is not written either, so the caller's variable keeps its
    // old value.
    if (!StartMenu(pItems, pEnabled, pMarked, __func__, __LINE__))
        return;
    const SChannel c = LookAt(nSourceID, nChannelIndex);

    std::vector<cppstring> vShown;
    // The two keys only mark the ends and are not entries: with indices 200 and 230 the entries
    // are 201 to 229. If either key is missing the loop adds nothing, and the menu holds just the
    // sensor's own entries.
    const uint64_t nStart = QBXResourceStrings::GetStringIndexByKey(L"IDSX_SENSOR_MENU_START");
    const uint64_t nEnd = QBXResourceStrings::GetStringIndexByKey(L"IDSX_LAST_SENSOR_MENU");
    for (uint64_t i = nStart + 1;
         nStart != QBXResourceStrings::kNotFound && nEnd != QBXResourceStrings::kNotFound && i < nEnd; ++i)
    {
        const cppstring sText = QBXResourceStrings::GetStringByIndex(i);
        if (StateOf(sText, c, nChannelIndex).m_bShown)
            vShown.push_back(sText);
    }
    // Trimming has to follow the filtering, because hidden entries are what leaves separators at
    // the ends or side by side.
    for (const cppstring& sText : TrimSeparators(vShown))
    {
        const SEntryState state = StateOf(sText, c, nChannelIndex);
        Append(pItems, pEnabled, pMarked, sText, state.m_bEnabled, state.m_bMarked);
    }

    // With no sensor on the channel the menu ends with the fixed entries.
    if (c.m_pSensor != nullptr)
    {
        // Both photogate kinds take their names from the sensor map by ID name, and this test
        // comes first, so they list calibrations even when they have units.
        if (c.IsSensor(ZIDICommon::k_sPhotogateSensorIDName) ||
            c.IsSensor(ZIDICommon::k_sQPLPhotogateSensorIDName))
            AppendNames(ZIDISensorMap::GetCalibrationNamesByIDName(c.m_pSensor->m_SensorRecord.IDName), c,
                        pItems, pEnabled, pMarked);
        else if (c.m_vUnits.empty())
            AppendNames(c.m_vCalibrationNames, c, pItems, pEnabled, pMarked);
        else
            AppendUnits(c, pItems, pEnabled, pMarked);
    }

    // The entry a click without a choice takes: the highest ranked of these present.
    int32_t nDefault = 1;
    // Listed from lowest to highest rank: each key found overwrites the one before. A menu with
    // both the choose and the set-distance entry defaults to set distance.
    for (const wchar_t* pKey : {L"IDSX_SENSOR_MENU_CHOOSE_SENSOR", L"IDSX_SENSOR_MENU_SENSOR_INFO",
                                L"IDSX_SENSOR_MENU_SET_DISTANCE", L"IDSX_SENSOR_MENU_RADIATION_INTERVAL",
                                L"IDSX_SENSOR_MENU_DIGITAL_OUT", L"IDSX_SENSOR_MENU_CHANGE_SENSOR_RANGE"})
    {
        // Searched in the finished list, so the index already accounts for hidden entries and
        // dropped separators.
        const auto it = std::find(pItems->begin(), pItems->end(), Text(pKey));
        if (it != pItems->end())
            nDefault = static_cast<int32_t>(it - pItems->begin());
    }
    // The default is optional, unlike the three lists.
    if (pDefaultItem != nullptr)
        *pDefaultItem = nDefault;
}

void ZIDIInterface::GetChangeUnitsMenuForChannel(uint64_t nSourceID, uint64_t nChannelIndex,
                                                 std::vector<cppstring>* pItems, std::vector<bool>* pEnabled,
                                                 std::vector<bool>* pMarked)
{
    if (!StartMenu(pItems, pEnabled, pMarked, __func__, __LINE__))
        return;
    const SChannel c = LookAt(nSourceID, nChannelIndex);
    // The lists were emptied above, so a channel without units yields an empty menu.
    if (!c.HasUnits())
        return;
    // The header is needed even in this short menu: DoActionFromCalibrationMenu accepts its items
    // too, and DoSubEntry ignores a choice with no header above it.
    Append(pItems, pEnabled, pMarked, Text(L"IDSX_SENSOR_MENU_CURRENT_UNITS"), true, false);
    AppendUnits(c, pItems, pEnabled, pMarked);
}

// Performs the chosen entry by its text. Fixed entries are tried first, and a text that is none of
// them goes to DoSubEntry, which needs vItems exactly as the menu was built to find its place.
// Nothing here repeats the shown and enabled tests of StateOf, so callers should pass only entries
// the user could pick.
void ZIDIInterface::DoActionFromCalibrationMenu(uint64_t nSourceID, uint64_t nChannelIndex,
                                                const std::vector<cppstring>& vItems,
                                                const cppstring& sChosen)
{
    const SChannel c = LookAt(nSourceID, nChannelIndex);
    ZIDISensor* pSensor = c.m_pSensor;
    // A local that the calls below receive by address, so it is valid only until this function
    // returns.
    SSourceAndChannel pair{nSourceID, static_cast<int64_t>(nChannelIndex)};
    auto is = [&sChosen](const wchar_t* pKey) { return sChosen == Text(pKey); };
    // The entries that act on the sensor do nothing without one.
    auto withSensor = [pSensor](auto action)
    {
        // The sensor may have been removed between the building of the menu and the choice.
        if (pSensor != nullptr)
            action(pSensor);
    };

    if (is(L"IDSX_SENSOR_MENU_CALIBRATE"))
        GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kCalibrateSensor, &pair);
    else if (is(L"IDSX_SENSOR_MENU_SENSOR_INFO"))
        GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kCalibrateSensorWithPage, &pair);
    else if (is(L"IDSX_SENSOR_MENU_ZERO"))
        DevUZABrain(true)->ZeroSingleSensor(&pair);
    else if (is(L"IDSX_SENSOR_MENU_REMOVE_SENSOR"))
        DevUZABrain(true)->UserRemoveSensor(nSourceID, nChannelIndex);
    else if (is(L"IDSX_SENSOR_MENU_SET_DISTANCE"))
        withSensor([&c](ZIDISensor* p) { SetPhotogateDistance(p, c.m_pSource); });
    else if (is(L"IDSX_SENSOR_MENU_REVERSE"))
        withSensor([](ZIDISensor* p) { p->SetReverse(!p->IsReverse()); });
    else if (is(L"IDSX_SENSOR_MENU_RADIATION_INTERVAL"))
        DoRadiationInterval();
    else if (is(L"IDSX_SENSOR_MENU_PHOTOGATE_HELP"))
        GHelp::OSDisplayHTMLHelpPage(kHelpPagePhotogates);
    else if (is(L"IDSX_SENSOR_MENU_MD_SET_OFFSET"))
        withSensor(DoOffset);
    else if (is(L"IDSX_SENSOR_MENU_MD_SET_TEMP"))
        DoTemperature();
    else if (is(L"IDSX_SENSOR_MENU_RMS_SET_X4"))
        withSensor([](ZIDISensor* p) { p->SetX4Mode(!p->m_bX4Mode); });
    else if (is(L"IDSX_SENSOR_MENU_RESET_ON_COLLECT"))
        withSensor([](ZIDISensor* p) { p->m_bResetOnCollect = !p->m_bResetOnCollect; });
    else if (is(L"IDSX_SENSOR_MENU_ANALOG_OUT"))
        DevUZABrain(true)->UserAnalogOut(nSourceID);
    else if (is(L"IDSX_SENSOR_MENU_DIGITAL_OUT"))
        DevUZABrain(true)->UserDigitalOut(nSourceID, nChannelIndex);
    else if (is(L"IDSX_SENSOR_MENU_CHANGE_SENSOR_RANGE"))
        withSensor(DoSensorRange);
    else if (is(L"IDSX_SENSOR_MENU_SPECTROMETER_SELECT_WAVELENGTHS"))
    {
        // The entry is offered for spectrometer sources only, but the source is looked up afresh
        // and may have changed, so the cast is checked again.
        if (ZIDISpectrometerSource* pSpectrometer = SpectrometerOf(c.m_pSource, __func__, __LINE__))
            pSpectrometer->SelectWavelengths();
    }
    else if (is(L"IDSX_SENSOR_MENU_SPECTROMETER_SUPPORT_WEBSITE"))
    {
        ZIDISpectrometerSource* pSpectrometer = SpectrometerOf(c.m_pSource, __func__, __LINE__);
        // A spectrometer without a support address opens nothing.
        if (pSpectrometer != nullptr && !pSpectrometer->GetSupportURL().empty())
            GDialogs::OSOpenURL(pSpectrometer->GetSupportURL(), false);
    }
    else
        DoSubEntry(c, vItems, sChosen);
}
