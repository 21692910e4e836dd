/*
 * Turns the acquisition objects' data into plain structs that a channel view can draw, and takes
 * dropped sensors the other way. Each query finds the manager, source and sensor again through
 * Manager and SensorFor, so a vanished source shows up as an empty result. The flat lists of texts
 * and flags from ZIDIInterface become typed rows in MenuRows, and ValidateMenuItem later checks a
 * shown item against fresh flags. The state kept between calls is the observer list and the cache
 * of image names.
 */
#include "ShellDialogs/MCInterfaceSensorMenus.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDIInterface.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>

namespace MCInterfaceSensorMenus
{
namespace
{
ZIDIBrain* Manager()
{
    return GetAppBrain() != nullptr ? DevUZABrain(false) : nullptr;
}

// The source is looked up before the manager is asked for its channel, so an unknown source ID
// gives null without reaching GetSensorForChannelIndex.
ZIDISensor* SensorFor(uint64_t nSourceID, uint64_t nChannel)
{
    ZIDIBrain* pManager = Manager();
    if (pManager == nullptr || ZIDIBrain::GetSourceByID(nSourceID, false) == nullptr)
        return nullptr;
    return pManager->GetSensorForChannelIndex(nSourceID, nChannel);
}

// Null for a sensor without columns, and also when the first ID does not lead to a GColumn, since
// the dynamic_cast then fails.
GColumn* FirstColumn(const ZIDISensor& sensor)
{
    const std::vector<uint64_t> vColumns = sensor.GetSensorColumnIDs();
    return vColumns.empty() ? nullptr : dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vColumns.front()));
}

struct SObserver
{
    void* m_pObserver;
    PopupObserver m_Callback;
};
std::vector<SObserver>& Observers()
{
    static std::vector<SObserver> vObservers;
    return vObservers;
}
} // namespace

// With the rows {A}, {F, B, C} and the ID names a, b, c, the result is A with a, then F with no ID
// name and a submenu of B with b and C with c.
std::vector<SNestedItem> BuildNestedPopupFromMatrix(const std::vector<std::vector<cppstring>>& vRows,
                                                    const std::vector<cppstring>& vIDNames)
{
    std::size_t nCursor = 0;
    // One cursor runs through all the rows. Family titles and empty rows must not call this, or
    // each later sensor would get its neighbour's ID name.
    const auto next = [&]() { return nCursor < vIDNames.size() ? vIDNames[nCursor++] : cppstring(); };
    std::vector<SNestedItem> vMenu;
    for (const std::vector<cppstring>& vRow : vRows)
    {
        if (vRow.empty())
            continue;
        if (vRow.size() == 1)
        {
            vMenu.push_back({vRow.front(), next(), {}});
            continue;
        }
        SNestedItem family{vRow.front(), {}, {}};
        for (std::size_t i = 1; i < vRow.size(); ++i)
            family.m_vSubmenu.push_back({vRow[i], next(), {}});
        vMenu.push_back(std::move(family));
    }
    return vMenu;
}

std::vector<SNestedItem> ChooseSensorMenu(bool bAnalog, int32_t nSourceType)
{
    std::vector<std::vector<cppstring>> vRows;
    std::vector<cppstring> vIDNames;
    ZIDISensorMap::GetChooseSensorPopupNames(bAnalog, nSourceType, &vRows, &vIDNames);
    return BuildNestedPopupFromMatrix(vRows, vIDNames);
}

// The change-units call has no default item to fill, so m_nDefaultItem stays -1 there, as it does
// for the kinds that get an empty menu.
SChannelMenu AppropriateMenuItems(int32_t nInterfaceType, uint64_t nSourceID, uint64_t nChannel)
{
    SChannelMenu menu;
    if (nInterfaceType == 0 || nInterfaceType == 4)
        ZIDIInterface::GetCalibrationMenuForChannel(nSourceID, nChannel, &menu.m_vItems, &menu.m_vEnabled,
                                                    &menu.m_vMarked, &menu.m_nDefaultItem);
    else if (nInterfaceType == 1)
        ZIDIInterface::GetChangeUnitsMenuForChannel(nSourceID, nChannel, &menu.m_vItems, &menu.m_vEnabled,
                                                    &menu.m_vMarked);
    return menu;
}

// Rows are told apart by comparing their text with the resource strings, so the texts must come
// from the same string table. One row comes out for each item, in the same order;
// ValidateMenuItem's index arithmetic rests on that.
std::vector<SMenuRow> MenuRows(const SChannelMenu& menu)
{
    // The entries that switch a setting of the sensor on and off.
    static const wchar_t* const kToggles[] = {L"IDSX_SENSOR_MENU_REVERSE", L"IDSX_SENSOR_MENU_RMS_SET_X4",
                                              L"IDSX_SENSOR_MENU_RESET_ON_COLLECT"};
    const cppstring sSeparator = QBXResourceStrings::StringValueForKey(L"IDSX_MENU_SEPARATOR");
    const cppstring sCalibrations =
        QBXResourceStrings::StringValueForKey(L"IDSX_SENSOR_MENU_CURRENT_CALIBRATIONS");
    const cppstring sUnits = QBXResourceStrings::StringValueForKey(L"IDSX_SENSOR_MENU_CURRENT_UNITS");
    std::vector<SMenuRow> vRows;
    // The entries below a header of choices, up to the next separator, are its choices.
    bool bUnderHeader = false;
    for (std::size_t i = 0; i < menu.m_vItems.size(); ++i)
    {
        const cppstring& sText = menu.m_vItems[i];
        SMenuRow row;
        row.m_sTitle = sText;
        if (sText == sSeparator)
            row.m_eKind = SMenuRow::kSeparator;
        else if (sText == QBXResourceStrings::StringValueForKey(L"IDSX_SENSOR_MENU_CHOOSE_SENSOR"))
            row.m_eKind = SMenuRow::kChooseSensor;
        // Flag lists shorter than the item list are allowed: an item without a flag comes out
        // disabled and unchecked.
        row.m_bEnabled = i < menu.m_vEnabled.size() && menu.m_vEnabled[i];
        row.m_bChecked = i < menu.m_vMarked.size() && menu.m_vMarked[i];
        const bool bHeader = sText == sCalibrations || sText == sUnits;
        const bool bToggle = std::any_of(std::begin(kToggles), std::end(kToggles),
                                         [&](const wchar_t* pKey)
                                         { return sText == QBXResourceStrings::StringValueForKey(pKey); });
        // For the items units header, "N", separator, reverse toggle, the results are false, true,
        // false, true: "N" counts through its header, the toggle through its text.
        row.m_bCheckable =
            row.m_eKind == SMenuRow::kAction && !bHeader && (bUnderHeader || bToggle || row.m_bChecked);
        // Updated after the row has been judged, so that a header affects the rows below it and
        // not itself. A second header keeps the state on, and a separator ends it.
        bUnderHeader = bHeader || (bUnderHeader && row.m_eKind != SMenuRow::kSeparator);
        vRows.push_back(std::move(row));
    }
    return vRows;
}

bool ValidateMenuItem(int64_t nIndex, const std::vector<bool>& vEnabled, const std::vector<bool>& vMarked,
                      bool* pChecked)
{
    // The title item has no flag of its own.
    if (nIndex <= 0)
        return true;
    // Index 3 reads flag 2. With three flags, index 4 would need flag 3, so it is disabled and
    // *pChecked is left alone.
    const auto nFlag = static_cast<std::size_t>(nIndex - 1);
    if (nFlag >= vEnabled.size())
        return false;
    if (nFlag < vMarked.size() && pChecked != nullptr)
        *pChecked = vMarked[nFlag];
    return vEnabled[nFlag];
}

bool HasImage(const std::string& sName)
{
    // Found and missing names are both remembered for the life of the process, which spares a disk
    // check at each refresh; an image added to the folder later is not noticed.
    static std::map<std::string, bool> known;
    const auto found = known.find(sName);
    if (found != known.end())
        return found->second;
    const std::string sPath = GTextUtils::ConvertUTF16WideStringToUTF8String(GUtils::OSGetSupportFolder()) +
                              "Images/" + sName + ".png";
    std::error_code error;
    // The overload with an error code reports an unreadable path as false instead of throwing.
    const bool bExists = std::filesystem::is_regular_file(sPath, error);
    known.emplace(sName, bExists);
    return bExists;
}

std::string SensorPicture(const cppstring& sIDName, const char* pFallback)
{
    const std::string sOwn = "sensor_" + GTextUtils::ConvertUTF16WideStringToUTF8String(sIDName);
    // The empty name is tested first, so that a bare "sensor_" is neither looked up nor cached.
    return !sIDName.empty() && HasImage(sOwn) ? sOwn : std::string(pFallback);
}

SChannelContent ChannelContent(uint64_t nSourceID, uint64_t nChannel, int32_t nInterfaceType)
{
    SChannelContent content;
    const bool bSource = Manager() != nullptr && ZIDIBrain::GetSourceByID(nSourceID, false) != nullptr;
    ZIDISensor* pSensor = SensorFor(nSourceID, nChannel);
    // The menu is filled before the return for a missing sensor, because an empty channel still
    // needs its menu to choose a sensor from.
    if (bSource)
        content.m_Menu = AppropriateMenuItems(nInterfaceType, nSourceID, nChannel);
    if (pSensor == nullptr)
        return content;
    content.m_bHasSensor = true;
    content.m_sIDName = pSensor->m_SensorRecord.IDName;
    content.m_sPicture = SensorPicture(content.m_sIDName, "sensor_Voltage");
    content.m_sName = pSensor->m_SensorRecord.LocalName;
    ZUZECalibrationRecord calibration;
    // The range text is added to the name for kind 4 alone, and only when the sensor reports a
    // current calibration.
    if (nInterfaceType == 4 && pSensor->GetCurrentCalibrationRecord(&calibration))
        content.m_sName += L" " + GTextUtils::ParenthesizeString(calibration.RangeDesc);
    // Only the units go in here; LiveReadout supplies the measured value. A sensor without a
    // column leaves the text empty.
    if (FirstColumn(*pSensor) != nullptr)
        content.m_sReadout = pSensor->GetDisplayedUnits();
    return content;
}

std::optional<cppstring> LiveReadout(uint64_t nSourceID, uint64_t nChannel)
{
    ZIDISensor* pSensor = SensorFor(nSourceID, nChannel);
    if (pSensor == nullptr || pSensor->m_SensorRecord.DigitalDirection == 2 || !pSensor->IsDisplayLiveReadouts())
        return std::nullopt;
    // With a column the text is value, space and units; without one the units stand alone.
    if (GColumn* pColumn = FirstColumn(*pSensor))
        return pColumn->ConvertLiveReadoutToString() + QBXResourceStrings::StringValueForKey(L"IDSX_SPACE") +
               pSensor->GetDisplayedUnits();
    return pSensor->GetPrettyUnits();
}

bool HasManager()
{
    return Manager() != nullptr;
}

bool IsCollecting()
{
    ZIDIBrain* pManager = Manager();
    return pManager != nullptr && pManager->m_bCollecting;
}

// On an empty channel the current name is empty, so an empty dropped text counts as no change and
// is refused.
bool PerformDrop(uint64_t nSourceID, uint64_t nChannel, const std::optional<cppstring>& sDragged)
{
    if (IsCollecting() || !sDragged)
        return false;
    const ZIDISensor* pSensor = SensorFor(nSourceID, nChannel);
    const cppstring sCurrent = pSensor != nullptr ? pSensor->m_SensorRecord.IDName : cppstring();
    if (*sDragged == sCurrent)
        return false;
    ZIDIInterface::DragSensorToChannel(static_cast<unsigned long>(nSourceID),
                                       static_cast<unsigned long>(nChannel), *sDragged);
    return true;
}

// The path starts at the middle of the side at y + h, so the first arc has a straight stretch to
// come from. The radius is cut to half the shorter side: 10 by 4 with radius 5 is drawn with
// radius 2. The negated comparisons turn away NaN sizes as well.
std::vector<SPathOp> RoundedRect(double x, double y, double w, double h, float fRadius)
{
    if (!(w > 0) || !(h > 0))
        return {};
    if (!(fRadius > 0))
        return {{SPathOp::kRect, x, y, w, h, 0}};
    const double r = std::min(fRadius, static_cast<float>(std::min(w, h) * 0.5));
    return {
        {SPathOp::kMove, x + w * 0.5, y + h, 0, 0, 0},
        {SPathOp::kArcTo, x, y + h, x, y, r},
        {SPathOp::kArcTo, x, y, x + w, y, r},
        {SPathOp::kArcTo, x + w, y, x + w, y + h, r},
        {SPathOp::kArcTo, x + w, y + h, x, y + h, r},
        {SPathOp::kClose, 0, 0, 0, 0, 0},
    };
}

// The default case also serves type 0, which Handheld reports when there is no source.
SHandheldModel HandheldModel(int32_t nObjectType)
{
    switch (nObjectType)
    {
    case 48:
        return {"TrekpadMini", false, 100};
    case 49:
        return {"trekpad2", true, 99};
    case 50:
        return {"TrekpadStream", false, 101};
    default:
        return {"", true, 99};
    }
}

std::string WaveformPicture(int32_t nWaveform)
{
    static const char* const kPictures[] = {"analogOutDC",     "analogOutRampUp", "analogOutRampDown",
                                            "analogOutTriangle", "analogOutSquare", "analogOutSine"};
    // The range test guards the index: 1 reads entry 0 and 6 reads entry 5.
    return nWaveform >= 1 && nWaveform <= 6 ? kPictures[nWaveform - 1] : "";
}

// Removing first keeps one entry for each pObserver; adding it again replaces the callback and
// moves it to the end of the order.
void AddPopupObserver(void* pObserver, PopupObserver observer)
{
    RemovePopupObserver(pObserver);
    Observers().push_back({pObserver, observer});
}

void RemovePopupObserver(void* pObserver)
{
    std::vector<SObserver>& vObservers = Observers();
    vObservers.erase(std::remove_if(vObservers.begin(), vObservers.end(),
                                    [pObserver](const SObserver& o) { return o.m_pObserver == pObserver; }),
                     vObservers.end());
}

// An observer added during the round is not in the copy and is first told at the next notice.
void PostWillPopUp(int32_t nTag)
{
    // A copy: an observer may leave while it is told.
    const std::vector<SObserver> vObservers = Observers();
    for (const SObserver& observer : vObservers)
        observer.m_Callback(observer.m_pObserver, nTag);
}
} // namespace MCInterfaceSensorMenus
