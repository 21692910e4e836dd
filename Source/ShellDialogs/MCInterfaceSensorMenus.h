#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a sensor-setup window shows and does, apart from its widgets: the nested choose-sensor menus, a
// channel's sensor menu and content, the validation of its items, the drop rule and the rounded rectangle
// of the drop highlight. The channel views and controllers of the window draw from these.
namespace MCInterfaceSensorMenus
{
// A menu item of a nested sensor menu: a sensor carrying its ID name, or a family title with its
// sensors beneath.
struct SNestedItem
{
    cppstring m_sTitle;
    cppstring m_sIDName;
    std::vector<SNestedItem> m_vSubmenu;
    bool HasAction() const { return m_vSubmenu.empty(); }
};

// Rows of one text are sensors, longer rows a family's title and its sensors; the ID names follow the
// sensor texts in order. A short ID list leaves the missing ID names empty.
std::vector<SNestedItem> BuildNestedPopupFromMatrix(const std::vector<std::vector<cppstring>>& vRows,
                                                    const std::vector<cppstring>& vIDNames);
// The choose-sensor menu of a source type, analog or digital.
std::vector<SNestedItem> ChooseSensorMenu(bool bAnalog, int32_t nSourceType);

// A channel's sensor menu as its items are built: texts with their enable and check flags.
struct SChannelMenu
{
    std::vector<cppstring> m_vItems;
    std::vector<bool> m_vEnabled;
    std::vector<bool> m_vMarked;
    int32_t m_nDefaultItem = -1;
};
// By the kind of interface: 0 wired and 4 wireless link the calibration menu, 1 wireless temperature the
// change-units menu, any other none.
SChannelMenu AppropriateMenuItems(int32_t nInterfaceType, uint64_t nSourceID, uint64_t nChannel);

// One row of a channel's pop-up menu as it is built from the menu's texts.
struct SMenuRow
{
    enum EKind
    {
        kSeparator,
        kChooseSensor,
        kAction,
    };
    EKind m_eKind = kAction;
    cppstring m_sTitle;
    bool m_bEnabled = true;
    bool m_bChecked = false;
    // A choice that shows a check mark: a calibration or unit under its header, or an entry that is
    // marked; the headers and the other actions show none.
    bool m_bCheckable = false;
};
std::vector<SMenuRow> MenuRows(const SChannelMenu& menu);

// The state of a pop-up item at its index in the menu, the title item being index 0, against the flags
// of a menu built again: the title item is enabled and keeps its state; item i follows flag i - 1; an
// index past the flags is disabled. *pChecked is changed only where a flag decides it.
bool ValidateMenuItem(int64_t nIndex, const std::vector<bool>& vEnabled, const std::vector<bool>& vMarked,
                      bool* pChecked);

// What one channel view shows.
struct SChannelContent
{
    bool m_bHasSensor = false;
    cppstring m_sIDName;
    // The image's name: "sensor_" + ID name when the program has it, else the fallback.
    std::string m_sPicture;
    cppstring m_sName;
    cppstring m_sReadout;
    SChannelMenu m_Menu;
};
// The application image exists ("Images/<name>.png" in the support folder).
bool HasImage(const std::string& sName);
// "sensor_" + ID name, else the fallback image.
std::string SensorPicture(const cppstring& sIDName, const char* pFallback);
// Empty channels show no picture, no texts and the empty channel's menu (when the source exists).
SChannelContent ChannelContent(uint64_t nSourceID, uint64_t nChannel, int32_t nInterfaceType);
// The live readout text; none when the channel has no sensor, it is a digital output or it shows no
// live readouts.
std::optional<cppstring> LiveReadout(uint64_t nSourceID, uint64_t nChannel);

// A dropped ID name for the channel: refused while collecting, without a text, or for the sensor already
// there; otherwise the sensor goes to the channel. True when the drop was taken.
bool PerformDrop(uint64_t nSourceID, uint64_t nChannel, const std::optional<cppstring>& sDragged);
// Whether a collection runs (also during a drop-counter calibration); false without acquisition manager.
bool IsCollecting();
// The application object and its acquisition manager exist.
bool HasManager();

// The rounded rectangle as a path: a move, four arcs each from a corner towards the next, and the close;
// a plain rectangle for a radius not above 0, nothing for an empty rectangle.
struct SPathOp
{
    enum EKind
    {
        kMove,
        kArcTo,
        kRect,
        kClose,
    };
    EKind m_eKind;
    double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    double m_fRadius = 0;
};
std::vector<SPathOp> RoundedRect(double x, double y, double w, double h, float fRadius);

// The handheld model by the source's object type: its picture (empty keeps the layout's), whether the
// built-in sensors show and the help page.
struct SHandheldModel
{
    std::string m_sPicture;
    bool m_bInternalSensorsShown = true;
    int32_t m_nHelpPage = 99;
};
SHandheldModel HandheldModel(int32_t nObjectType);

// The older interface's analog-output waveform picture: 1 to 6, else empty (no output).
std::string WaveformPicture(int32_t nWaveform);

// The "will pop up" notice every sensor pop-up sends with its tag before opening; the controllers that
// track the last opened pop-up observe it. Main thread only.
using PopupObserver = void (*)(void* pObserver, int32_t nTag);
void AddPopupObserver(void* pObserver, PopupObserver observer);
void RemovePopupObserver(void* pObserver);
void PostWillPopUp(int32_t nTag);
} // namespace MCInterfaceSensorMenus
