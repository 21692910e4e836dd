// Menu labels that follow the application's state, and the change-units submenu.
#include "App/GDynamicMenus.h"

#include "Acquisition/SSensorUnitsChange.h"
#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/GAccessibility.h"
#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GUtilityWindow.h"
#include "GPS/GeoData/GGeoDataUtils.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Sensors/GUnitConversions.h"
#include "Sensors/ZIDISensor.h"
#include "TablesMeters/GUITable.h"

#include <limits>

namespace
{
// The sensor classes of the submenu: units chosen by unit conversion, and units chosen by calibration.
constexpr auto kSensorClassUnitConversions = static_cast<ESensorType>(13);
// These two values are not enumerators by name, so the submenu's builder, the unit lookup and the
// handler all share these constants and agree on which sensors they mean.
constexpr auto kSensorClassCalibrationUnits = static_cast<ESensorType>(14);
// Stands for "no current choice". Index 0 is a valid choice, so zero could not serve; the largest
// size_t is beyond any list built here.
constexpr std::size_t kNoChoice = std::numeric_limits<std::size_t>::max();

void AssertTexts(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, "Source/GDynamicMenus", pFunction, nLine, cppstring());
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The document's name as the user sees it: the file's, or the default name while it has none.
cppstring UserFileName(const GDocument& document)
{
    const cppstring sName = document.m_FileRef.GetFileName();
    return sName.empty() ? Text(L"IDSX_FILE_DEFAULT_NAME") : sName;
}

// One geographic column is enough, so the search stops at the first. An ID whose object is not a
// GColumn casts to null and is passed over.
bool HasGeographicColumn(const GDataWorld* pWorld)
{
    for (const uint64_t nID : pWorld->GetColumnIDs())
    {
        const auto* pColumn = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID));
        if (pColumn != nullptr && pColumn->m_eGeoRole != kGeoRoleNone)
            return true;
    }
    return false;
}

// The text by which a sensor is recognised again: a menu entry comes back as a plain string and is
// compared with this. It must therefore equal the name that GetSensorNames put into the submenu,
// or the entry finds no sensor.
cppstring EntryText(const ZIDISensor* pSensor)
{
    return pSensor->GetSensorDescription(true, false);
}

ZIDIBrain* Acquisition()
{
    // The result can be null, so the callers test it before use.
    return DevUZABrain(false);
}
} // namespace

// Searches the menu tree depth first and copies label and hot key of the first item with the given
// command. On a miss *pbFound is false and both strings keep what the caller had in them.
void GDynamicMenus::GetMenuTextByID(const std::list<SMenuItem*>* pItems, const cppstring& sCode,
                                    cppstring* pLabel, cppstring* pHotKey, bool* pbFound)
{
    AssertTexts(pItems != nullptr && pLabel != nullptr && pHotKey != nullptr && pbFound != nullptr,
                "GetMenuTextByID", __LINE__);
    if (pItems == nullptr || pLabel == nullptr || pHotKey == nullptr || pbFound == nullptr)
        return;
    *pbFound = false;
    for (const SMenuItem* pItem : *pItems)
    {
        // The item itself is tested before its children, so a popup that carries the command wins
        // over anything inside it.
        if (pItem->m_sCommandKey == sCode)
        {
            *pLabel = pItem->m_sLabel;
            *pHotKey = pItem->m_sHotKey;
            *pbFound = true;
            return;
        }
        if (pItem->m_bPopup)
        {
            // The nested call first resets *pbFound to false, so the flag tested next tells about
            // this subtree alone.
            GetMenuTextByID(&pItem->m_Children, sCode, pLabel, pHotKey, pbFound);
            if (*pbFound)
                return;
        }
    }
}

// Starts from the label stored in the menu tree and replaces it for the commands whose wording
// depends on state. Any other command keeps its stored label.
cppstring GDynamicMenus::GetTextForMenuItem(const cppstring& sCode) const
{
    cppstring sLabel;
    cppstring sHotKey;
    bool bFound = false;
    GetMenuTextByID(&m_TopLevelMenus, sCode, &sLabel, &sHotKey, &bFound);
    AssertTexts(bFound, "GetTextForMenuItem", __LINE__);

    // The branches below dereference the document, so this test has to stay ahead of them. Without
    // a document even the state-dependent commands show their stored label.
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain == nullptr || pBrain->m_pDocument == nullptr)
        return sLabel;
    if (sCode == ksFileSettings)
        return Text(L"IDSX_FILE_SETTINGS_MENU_TEXT") +
               GTextUtils::GetFileNameWithoutExtension(UserFileName(*pBrain->m_pDocument)) +
               Text(L"IDSX_ELLIPSIS");
    if (sCode == ksEditUndo)
    {
        if (!pBrain->m_UndoStack.empty())
            return pBrain->GetTopUndoString();
        // With nothing to undo, the text tells two cases apart: undo switched off by a preference
        // of 0 levels, and an empty stack.
        return GetAppPrefs()->m_nUndoLevels != 0 ? Text(L"IDSX_CANT_UNDO") : Text(L"IDSX_CANT_UNDO_LEVELS_0");
    }
    if (sCode == ksEditRedo)
        return !pBrain->m_RedoStack.empty() ? pBrain->GetTopRedoString() : Text(L"IDSX_CANT_REDO");
    // A table names what Clear and Delete would do to its selection.
    if (sCode == ksEditClear || sCode == ksEditDelete)
    {
        if (const auto* pTable =
                dynamic_cast<const GUITable*>(GStdObject::GetStdObjectPtr(pBrain->GetCurrentTargetID()));
            pTable != nullptr)
        {
            cppstring sTableLabel;
            // Called for the label it writes; its verdict on the operation is not used here. The
            // stored label serves when the current target is not a table.
            pTable->IsSelectionOperationValid(
                sCode == ksEditClear ? kTableOperationClear : kTableOperationDelete, &sTableLabel);
            return sTableLabel;
        }
        return sLabel;
    }
    if (sCode == ksExperimentSwitch)
    {
        // The number is the setting that the switch would lead to: 3 offers Fahrenheit and 2
        // Celsius. Anything else, including the 0 used without an acquisition object, gives the
        // neutral text.
        const int32_t nNext = Acquisition() != nullptr ? Acquisition()->GetExpectedTemperatureSetting() : 0;
        if (nNext == 3)
            return Text(L"IDSX_MENU_EXPERIMENT_SWITCH_TO_FAHRENHEIT");
        if (nNext == 2)
            return Text(L"IDSX_MENU_EXPERIMENT_SWITCH_TO_CELSIUS");
        return Text(L"IDSX_MENU_EXPERIMENT_SWITCH");
    }
    if (sCode == ksFileAccessibilityAudioGraphs)
    {
        // Without an accessibility object nothing can be playing, so the label offers to start.
        const bool bPlaying =
            pBrain->m_pAccessibility != nullptr && pBrain->m_pAccessibility->IsPlayingAudioTrace();
        return bPlaying ? Text(L"IDSX_MENU_FILE_ACCESSIBILITY_STOP_AUDIO_GRAPHS")
                        : Text(L"IDSX_MENU_FILE_ACCESSIBILITY_START_AUDIO_GRAPHS");
    }
    return sLabel;
}

// Builds the entries in a fixed order: GPS, spectrometers, sensors with unit conversions, sensors
// with calibration units. The strings are also the keys that GetUnitsForSubMenuItem and
// HandleChangeUnitsMenu take to find the target again.
std::vector<cppstring> GDynamicMenus::GetChangeUnitsSubmenuItems()
{
    std::vector<cppstring> vEntries;
    GApplicationBrain* pBrain = GetAppBrain();
    // Geographic data can be in the document with no acquisition running, so this entry is added
    // before the acquisition object is asked for.
    if (pBrain != nullptr && pBrain->m_pDataWorld != nullptr && HasGeographicColumn(pBrain->m_pDataWorld))
        vEntries.push_back(Text(L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_GPS_ENTRY"));
    ZIDIBrain* pAcquisition = Acquisition();
    if (pAcquisition == nullptr)
        return vEntries;
    for (const cppstring& sText : pAcquisition->GetSourceDescriptions(kStdObjectTypeSourceRUDSpectrometer))
        vEntries.push_back(sText);
    for (const ESensorType eClass : {kSensorClassUnitConversions, kSensorClassCalibrationUnits})
    {
        for (const cppstring& sText : pAcquisition->GetSensorNames(eClass, 0))
            vEntries.push_back(sText);
    }
    return vEntries;
}

// Lists the choices for one submenu entry and writes the index of the current one. The order
// matters, because HandleChangeUnitsMenu receives just the position in this list. An entry that
// matches nothing gives an empty list and kNoChoice.
std::vector<cppstring> GDynamicMenus::GetUnitsForSubMenuItem(const cppstring& sEntry, std::size_t* pnCurrent)
{
    AssertTexts(pnCurrent != nullptr, "GetUnitsForSubMenuItem", __LINE__);
    std::size_t nIgnored = kNoChoice;
    // A null pointer is replaced by a local, so the code below can write the index without testing
    // again.
    std::size_t& nCurrent = pnCurrent != nullptr ? *pnCurrent : nIgnored;
    nCurrent = kNoChoice;
    std::vector<cppstring> vChoices;
    if (sEntry == Text(L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_GPS_ENTRY"))
    {
        vChoices = {Text(L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_GPS_DD"),
                    Text(L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_GPS_DM"),
                    Text(L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_GPS_UTM")};
        const EGeoDataDisplayType eDisplay = GGeoDataUtils::s_eGeoDisplay;
        // The indexes follow the list above: 0 decimal degrees, 1 degrees and minutes, 2 UTM.
        // HandleChangeUnitsMenu maps them back, so list, indexes and handler must change together.
        nCurrent = eDisplay == kGeoDisplayDegreesMinutes ? 1 : (eDisplay == kGeoDisplayUTM ? 2 : 0);
        return vChoices;
    }
    ZIDIBrain* pAcquisition = Acquisition();
    if (pAcquisition == nullptr)
        return vChoices;
    // The single choice opens a window instead of setting a unit, so none is reported as current.
    if (pAcquisition->ChangeUnitsItemIsSpec(sEntry))
        return {Text(L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_SPEC_MODE")};
    for (const ZIDISensor* pSensor : pAcquisition->GetSensorPtrVector(kSensorClassUnitConversions, 0))
    {
        if (EntryText(pSensor) != sEntry)
            continue;
        // Drops what an earlier sensor with the same text left, so the choices of two sensors
        // never mix.
        vChoices.clear();
        nCurrent = kNoChoice;
        const cppstring sDisplayed = pSensor->GetDisplayedUnits();
        for (const cppstring& sConversion : pSensor->GetSupportedUnitConversions())
        {
            // Names go in one for one with the supported conversions, which the handler indexes.
            // With conversions shown as m and ft, and ft displayed, the current index is 1.
            vChoices.push_back(GUnitConversions::GetDisplayedNameFromRealName(
                pSensor->m_SensorRecord.UnitConversionFamily, sConversion));
            if (vChoices.back() == sDisplayed)
                nCurrent = vChoices.size() - 1;
        }
    }
    for (const ZIDISensor* pSensor : pAcquisition->GetSensorPtrVector(kSensorClassCalibrationUnits, 0))
    {
        if (EntryText(pSensor) != sEntry)
            continue;
        int64_t nCalibration = -1;
        vChoices = pSensor->GetCalibrationUserNames(&nCalibration, 0, false, nullptr, nullptr);
        // Any negative index means no current calibration. A bare cast would give kNoChoice for -1
        // alone.
        nCurrent = nCalibration < 0 ? kNoChoice : static_cast<std::size_t>(nCalibration);
    }
    return vChoices;
}

// Applies the choice at nIndex, a position in the list that GetUnitsForSubMenuItem returned for
// the same entry.
void GDynamicMenus::HandleChangeUnitsMenu(const cppstring& sEntry, std::size_t nIndex)
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (sEntry == Text(L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_GPS_ENTRY"))
    {
        // The undo record is made before the display type it covers is changed.
        if (pBrain != nullptr)
            pBrain->RecordComboUndo(Text(L"IDSX_MENU_EXPERIMENT_CHANGE_UNITS_GPS_UNDO"), true, false);
        const EGeoDataDisplayType eDisplay = nIndex == 1
                                                 ? kGeoDisplayDegreesMinutes
                                                 : (nIndex == 2 ? kGeoDisplayUTM : kGeoDisplayDecimalDegrees);
        GGeoDataUtils::SetGlobalGeoDisplayType(eDisplay, true, true);
        return;
    }
    ZIDIBrain* pAcquisition = Acquisition();
    if (pAcquisition == nullptr)
        return;
    if (pAcquisition->ChangeUnitsItemIsSpec(sEntry))
    {
        AssertTexts(nIndex == 0, "HandleChangeUnitsMenu", __LINE__);
        // The spectrometer's mode is chosen in its sensor-setup window.
        const ZIDISource* pSource = pAcquisition->GetSourceByDescription(sEntry);
        // A missing source or a window ID of 0 ends in a null window, and then the command does
        // nothing.
        const uint64_t nWindowID = pSource != nullptr ? pSource->m_nSensorSetupWindowID : 0;
        if (auto* pWindow = nWindowID != 0
                                ? dynamic_cast<GUtilityWindow*>(GStdObject::GetStdObjectPtr(nWindowID))
                                : nullptr)
            pWindow->ShowWindow();
        return;
    }
    for (ZIDISensor* pSensor : pAcquisition->GetSensorPtrVector(kSensorClassUnitConversions, 0))
    {
        if (EntryText(pSensor) != sEntry)
            continue;
        const std::vector<cppstring> vConversions = pSensor->GetSupportedUnitConversions();
        // Guards the subscript below; an index past the end, or an empty list, changes nothing.
        if (nIndex < vConversions.size())
        {
            SSensorUnitsChange change{pSensor, pSensor->GetDisplayedUnits(), vConversions[nIndex]};
            // The message carries the address of a local, so the receiver must finish with it
            // before the dispatch returns. The display update carries no such data and can be
            // posted.
            GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kChangeSensorUnits, &change);
            GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kUpdateSensorDisplays, __FILE__,
                                         __func__, __LINE__);
        }
        break;
    }
    for (ZIDISensor* pSensor : pAcquisition->GetSensorPtrVector(kSensorClassCalibrationUnits, 0))
    {
        if (EntryText(pSensor) != sEntry)
            continue;
        // Declared before the change so that it stays alive across ChangeCalibration; its
        // destructor runs when the break leaves this block.
        StStopRUDActivity stopActivity;
        pSensor->ChangeCalibration(nIndex);
        break;
    }
}
