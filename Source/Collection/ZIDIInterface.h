#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GUtilityWindow.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class GControlHost;
class GHeadlessControlStore;
class MCInterfaceWindowController;
class ZIDISensor;
class ZIDISource;

// The logic base of a source's sensor-setup window; each device family derives its own window from it and
// binds it to a platform half in OSInitialize. The channel menus are static: every family's window builds
// and performs them for a source ID and a channel.
class ZIDIInterface : public GUtilityWindow
{
public:
    // Calibration and unit names stand under their header indented by this.
    static constexpr wchar_t ksIndentSpace[] = L"    ";

    ZIDIInterface(GStdObject* pParent, unsigned long nSourceID);
    // Platform half: closes and gives up the window.
    ~ZIDIInterface() override;

    // 289 live readouts, 321 and 322 the collection's start and end, 350 show or hide, 351 sensor displays.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    virtual void OSBuildSensorCatalogs() {}
    virtual void OSUpdateSensorDisplays() {}
    virtual void OSUpdateLiveReadouts() {}
    // Lets the interface show itself, live readouts paused meanwhile; the button keeps its state.
    virtual void OnIdentify();
    virtual void OnHelp() {}

    // "Sensor Setup" with the source's description.
    void UpdateTitle();
    // Shown for an interface that takes new firmware, enabled when the file is newer and nothing is busy.
    void EnableFirmwareUpdate();
    // Platform half: the window's controls by outlet name; a window the shell did not build keeps them in
    // memory.
    GControlHost* OSControlHost();

    unsigned long GetSourceID() const { return m_nSourceID; }
    // A source renumbered while a document is read keeps its window.
    void SetSourceID(unsigned long nSourceID) { m_nSourceID = nSourceID; }

    // -- The channel menus (ZIDIInterfaceMenus.cpp). The entries and their order come from the strings
    // between "IDSX_SENSOR_MENU_START" and "IDSX_LAST_SENSOR_MENU"; entries are told apart by their text.
    static void GetCalibrationMenuForChannel(uint64_t nSourceID, uint64_t nChannelIndex,
                                             std::vector<cppstring>* pItems, std::vector<bool>* pEnabled,
                                             std::vector<bool>* pMarked, int32_t* pDefaultItem);
    static void GetChangeUnitsMenuForChannel(uint64_t nSourceID, uint64_t nChannelIndex,
                                             std::vector<cppstring>* pItems, std::vector<bool>* pEnabled,
                                             std::vector<bool>* pMarked);
    // The chosen entry of a menu as built: a fixed entry's action, or a calibration or unit under its header.
    static void DoActionFromCalibrationMenu(uint64_t nSourceID, uint64_t nChannelIndex,
                                            const std::vector<cppstring>& vItems, const cppstring& sChosen);
    // --

    // -- Photogate distance (ZIDIInterfacePhotogate.cpp), a chosen sensor and the version text
    // (ZIDIInterfaceSetup.cpp).
    // The distance constant that the photogate's calculated columns use, made from the number in their
    // formula the first time; the units of the columns that depend on it follow the dialog's.
    static void SetPhotogateDistance(ZIDISensor* pSensor, ZIDISource* pSource);
    // The sensor connected to the channel, replacing another kind; true when it was connected.
    static bool DragSensorToChannel(unsigned long nSourceID, unsigned long nChannelIndex, cppstring sIDName);
    // The interface's kind, versions, serial number and battery for the window; without full only its
    // firmware version.
    cppstring GetVersionInfo(bool bFull);
    // --

    // -- Platform half of the families' windows: the family's controller, made from its class and layout
    // names and kept with its window as this window's; true when one was made.
    bool OSCreateInterfaceController(const std::string& sControllerClass, const std::string& sNibName);
    MCInterfaceWindowController* InterfaceController() const { return m_pInterfaceController.get(); }
    // The controller when it exists and its window shows; null otherwise.
    MCInterfaceWindowController* VisibleInterfaceController();
    // --

    // A window-less platform half keeps the calls it was asked to make, in order, for whoever drives it.
    void RecordPlatformCall(std::string sCall) { m_vPlatformCalls.push_back(std::move(sCall)); }
    std::vector<std::string> TakePlatformCalls() { return std::exchange(m_vPlatformCalls, {}); }

protected:
    std::shared_ptr<MCInterfaceWindowController> m_pInterfaceController;

private:
    unsigned long m_nSourceID;
    std::vector<std::string> m_vPlatformCalls;
    // Shared only so that its type may stay unknown here.
    std::shared_ptr<GHeadlessControlStore> m_pWindowlessControls;
};
