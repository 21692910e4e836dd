/*
 * Fills the set-up window from the source and the brain and carries the user's clicks back to
 * them. Each entry point looks the source up anew by its ID and does nothing when it is gone. A
 * table ties each sensor channel to its check box and configure button; both the refill and the
 * click handlers go through it. While a collection runs the controls are disabled, and the
 * handlers that change sensors or read the memory test for it again themselves.
 */
#include "Instruments/Stuntman/ZIDIStuntmanInterface.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Instruments/Stuntman/ZIDIStuntmanSource.h"
#include "Objects/GApplicationServices.h"
#include "Sensors/ZIDISensor.h"

namespace
{
const GControlID IDC_SENSOR_SETUP_STUNTMAN_NAME = ControlIDForOutlet("mIDC_SENSOR_SETUP_STUNTMAN_NAME");
const GControlID IDC_SENSOR_SETUP_STUNTMAN_OS_VERSION = ControlIDForOutlet("mIDC_SENSOR_SETUP_STUNTMAN_OS_VERSION");
const GControlID IDC_SENSOR_SETUP_STUNTMAN_BATTERY = ControlIDForOutlet("mIDC_SENSOR_SETUP_STUNTMAN_BATTERY");
const GControlID IDC_SENSOR_SETUP_STUNTMAN_MEMORY = ControlIDForOutlet("mIDC_SENSOR_SETUP_STUNTMAN_MEMORY");
const GControlID IDC_IDENTIFY = ControlIDForOutlet("mIDC_IDENTIFY");

// One built-in sensor: its channel and the outlet names of its two controls. The names are turned
// into control IDs at each use.
struct SSensorControls
{
    uint64_t m_nChannel;
    const char* m_pCheckBox;
    const char* m_pConfigure;
};

constexpr SSensorControls kSensors[] = {
    {7, "mIDC_SENSOR_SETUP_STUNTMAN_FORCE", "mIDC_SENSOR_SETUP_STUNTMAN_CONFIGURE_FORCE"},
    {5, "mIDC_SENSOR_SETUP_STUNTMAN_ACCX", "mIDC_SENSOR_SETUP_STUNTMAN_CONFIGURE_ACCX"},
    {4, "mIDC_SENSOR_SETUP_STUNTMAN_ACCY", "mIDC_SENSOR_SETUP_STUNTMAN_CONFIGURE_ACCY"},
    {6, "mIDC_SENSOR_SETUP_STUNTMAN_ACCZ", "mIDC_SENSOR_SETUP_STUNTMAN_CONFIGURE_ACCZ"},
    {3, "mIDC_SENSOR_SETUP_STUNTMAN_ALTIMETER", "mIDC_SENSOR_SETUP_STUNTMAN_CONFIGURE_ALTIMETER"},
};

constexpr int32_t kHelpPage = 145;

// A channel missing from the table gets the first entry, force, so the reference is valid for any
// argument.
const SSensorControls& SensorOf(uint64_t nChannel)
{
    for (const SSensorControls& sensor : kSensors)
        if (sensor.m_nChannel == nChannel)
            return sensor;
    return kSensors[0];
}

// Without a brain nothing can be collecting, so the answer is false.
bool IsCollecting()
{
    ZIDIBrain* pBrain = DevUZABrain(false);
    return pBrain != nullptr && pBrain->m_bCollecting;
}
} // namespace

ZIDIStuntmanInterface::ZIDIStuntmanInterface(GStdObject* pParent, uint64_t nSourceID)
    : ZIDIInterface(pParent, nSourceID)
{
    // A virtual call in a constructor reaches this class's version, not an override in a subclass.
    OSInitialize();
}

// The base's destruction closes the window.
ZIDIStuntmanInterface::~ZIDIStuntmanInterface() = default;

// Looked up at each call rather than kept, so the window holds no pointer to a source that may
// have been removed. Null also when the ID belongs to a source of another type.
ZIDIStuntmanSource* ZIDIStuntmanInterface::Source() const
{
    return dynamic_cast<ZIDIStuntmanSource*>(ZIDIBrain::GetSourceByID(GetSourceID(), false));
}

// Both ends of a collection change which controls are enabled, and the refill reads the collecting
// state itself, so one call serves both. These two messages do not reach the base.
int64_t ZIDIStuntmanInterface::Message(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage == GMsg::kCollectionStarting || eMessage == GMsg::kCollectionEnded)
    {
        UpdateSensorControls();
        return 0;
    }
    return ZIDIInterface::Message(eMessage, pData);
}

void ZIDIStuntmanInterface::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}

// Leaves the window as it is when the source or the brain is missing. It can be called at any
// time, because it works out every state afresh and keeps nothing between calls.
void ZIDIStuntmanInterface::UpdateSensorControls()
{
    ZIDIStuntmanSource* pSource = Source();
    ZIDIBrain* pBrain = DevUZABrain(false);
    if (pSource == nullptr || pBrain == nullptr)
        return;
    GControlHost* pHost = ControlHost();
    GDialogs::OSSetControlText(pHost, IDC_SENSOR_SETUP_STUNTMAN_NAME, pSource->GetPortDescription());
    // The version takes the place of a marker in the text, and the marker is itself a resource
    // string; the two strings have to match.
    GDialogs::OSSetControlText(
        pHost, IDC_SENSOR_SETUP_STUNTMAN_OS_VERSION,
        GTextUtils::StringReplace(QBXResourceStrings::StringValueForKey(L"IDSX_STUNTMAN_OS_VERSION"),
                                  QBXResourceStrings::StringValueForKey(L"IDSX_STUNTMAN_OS_VERSION_SUB"),
                                  pSource->m_sFirmwareVersion));
    GDialogs::OSSetControlText(pHost, IDC_SENSOR_SETUP_STUNTMAN_BATTERY, pSource->GetDescriptionForBatteryStatus());
    const bool bCollecting = IsCollecting();
    for (const SSensorControls& sensor : kSensors)
    {
        // The box shows whether the brain has such a sensor on this source, not the source's own
        // channel flag.
        const bool bPresent =
            pBrain->GetNumSensors(ZIDIStuntmanSource::GetSensorIDNameFromChannelIndex(sensor.m_nChannel), GetSourceID()) > 0;
        GDialogs::OSSetButtonValue(pHost, ControlIDForOutlet(sensor.m_pCheckBox), bPresent);
        GDialogs::OSEnableControl(pHost, ControlIDForOutlet(sensor.m_pCheckBox), !bCollecting);
        // There must be a sensor to configure. When idle, a ticked box has both controls enabled
        // and a cleared one only the box; during a collection neither is.
        GDialogs::OSEnableControl(pHost, ControlIDForOutlet(sensor.m_pConfigure), bPresent && !bCollecting);
    }
    // Both buttons need a real unit that is free to answer commands, so an offline placeholder or
    // a running collection disables them.
    const bool bOnline = !pSource->IsOfflinePlaceholder() && !bCollecting;
    GDialogs::OSEnableControl(pHost, IDC_SENSOR_SETUP_STUNTMAN_MEMORY, bOnline);
    GDialogs::OSEnableControl(pHost, IDC_IDENTIFY, bOnline);
}

// Common path of the sensor check boxes. The box has already changed when this runs, so its new
// state is what the user wants, and flag, sensor and display are brought into line with it.
void ZIDIStuntmanInterface::OnSensor(uint64_t nChannel, GControlID nCheckBox, GControlID nConfigure)
{
    ZIDIStuntmanSource* pSource = Source();
    ZIDIBrain* pBrain = DevUZABrain(false);
    if (pSource == nullptr || pBrain == nullptr || IsCollecting())
        return;
    GControlHost* pHost = ControlHost();
    bool bOn = false;
    GDialogs::OSGetButtonValue(pHost, nCheckBox, &bOn);
    GDialogs::OSEnableControl(pHost, nConfigure, bOn);
    // Sets the source's flag and stores the user mask before the brain's sensor is added or
    // removed.
    pSource->SetChannelCollecting(nChannel, bOn);
    if (bOn)
    {
        DragSensorToChannel(GetSourceID(), static_cast<unsigned long>(nChannel),
                            pSource->GetBuiltInSensorIDNameFromChannelIndex(static_cast<unsigned long>(nChannel)));
        // Lasts until the end of this block and so covers the reading of the sensor's data from
        // the unit.
        StStopRUDActivity pause;
        // Looked up again because the drag may have left no sensor on the channel. A placeholder
        // has no unit to read from.
        if (ZIDISensor* pSensor = pBrain->GetSensorForChannelIndex(GetSourceID(), nChannel);
            pSensor != nullptr && !pSource->IsOfflinePlaceholder())
            pSensor->ReadSmartSensorData(true);
    }
    else
        pBrain->UserRemoveSensor(GetSourceID(), nChannel);
    // Done for adding and removing alike.
    GApplicationServices::Get().ClearUndoAndRedo();
    OSUpdateSensorDisplays();
}

void ZIDIStuntmanInterface::OnForce()
{
    const SSensorControls& s = SensorOf(7);
    OnSensor(7, ControlIDForOutlet(s.m_pCheckBox), ControlIDForOutlet(s.m_pConfigure));
}

void ZIDIStuntmanInterface::OnAccX()
{
    const SSensorControls& s = SensorOf(5);
    OnSensor(5, ControlIDForOutlet(s.m_pCheckBox), ControlIDForOutlet(s.m_pConfigure));
}

void ZIDIStuntmanInterface::OnAccY()
{
    const SSensorControls& s = SensorOf(4);
    OnSensor(4, ControlIDForOutlet(s.m_pCheckBox), ControlIDForOutlet(s.m_pConfigure));
}

void ZIDIStuntmanInterface::OnAccZ()
{
    const SSensorControls& s = SensorOf(6);
    OnSensor(6, ControlIDForOutlet(s.m_pCheckBox), ControlIDForOutlet(s.m_pConfigure));
}

void ZIDIStuntmanInterface::OnAltimeter()
{
    const SSensorControls& s = SensorOf(3);
    OnSensor(3, ControlIDForOutlet(s.m_pCheckBox), ControlIDForOutlet(s.m_pConfigure));
}

// Tests the same conditions that enable the button, since the state may have changed since the
// last refill.
void ZIDIStuntmanInterface::OnExamineMemory()
{
    ZIDIStuntmanSource* pSource = Source();
    if (pSource == nullptr || pSource->IsOfflinePlaceholder() || IsCollecting())
        return;
    StStopRUDActivity pause;
    pSource->DoRetrieve(false, nullptr, nullptr);
}
