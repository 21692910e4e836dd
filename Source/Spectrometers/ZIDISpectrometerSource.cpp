/*
 * Keeps a class-wide table of open USB spectrometers and lets a source instance drive one of them
 * through the Spec_ library. An inventory opens the attached units, stores their handles in the
 * table and lists their serial numbers. InitDevice then finds its handle by matching a serial
 * number to the port reference, so the table must be filled before a source can get a handle.
 * TerminateDevice releases the handle and frees its slot, after which a later inventory can open
 * the unit again. Opening, closing and counting take a shared class mutex, and library statuses
 * mostly pass through WarnIfMutexLockFailed, which reports a slow response once.
 */
#include "Spectrometers/ZIDISpectrometerSource.h"

#include "Acquisition/GAcquisitionPages.h"
#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GUSBVendors.h"
#include "Objects/GMessenger.h"
#include "Spectrometers/GUSBSpectrometerDevice.h"
#include "Spectrometers/ZIDICollectHandlerSpectrometer.h"
#include "Spectrometers/ZIDISpectrometerInterface.h"

#include <algorithm>
#include <cmath>
#include <string>

// A null m_pSpecDevice marks a free slot. Removal leaves a hole rather than moving entries, so
// loops must walk the whole table and not stop at g_nDeviceCount.
std::array<ZIDISpectrometerSource::SDeviceEntry, ZIDISpectrometerSource::kTableSize>
    ZIDISpectrometerSource::g_ooDevices;
// Counts the occupied slots. It must change together with the table: up in GQSpecAddSpecDevice,
// down in RemoveDeviceFromGlobalArray, to zero when all are closed.
int32_t ZIDISpectrometerSource::g_nDeviceCount = 0;
// The result of the latest inventory. It is kept between inventories because GetAvailableDevices
// returns it unchanged during a firmware update.
std::vector<cppstring> ZIDISpectrometerSource::g_vsSerialNumbers;
// Null until CreateClassMutex first runs; closing and counting take null to mean that there is
// nothing to do.
QBXMutexHandle ZIDISpectrometerSource::g_pSpectrometerClassMutex = nullptr;
std::atomic<bool> ZIDISpectrometerSource::m_bUserWarnedAboutResponseTime{false};
std::vector<cppstring> ZIDISpectrometerSource::g_snapshotOfAvailableDevices;

namespace
{
const wchar_t kClassMutexName[] = L"TallyscopeSpectrometerWrapper";

// Called by both the constructor and GQSpecOpenAllSpectrometers, so whichever runs first makes the
// mutex and later calls keep the same handle.
void CreateClassMutex()
{
    if (ZIDISpectrometerSource::g_pSpectrometerClassMutex == nullptr)
        ZIDISpectrometerSource::g_pSpectrometerClassMutex = GQBXThread::OSCreateMutex(kClassMutexName);
}

// The cast drops the fraction toward zero: a stored 10.9 gives 10, not 11.
int32_t Key(const wchar_t* pKey, double fDefault)
{
    return static_cast<int32_t>(QBXResourceStrings::GetRealFromStringsFile(pKey, fDefault));
}

// The handle's address as a decimal number, used only to tell devices apart in the log.
cppstring HandleText(const QBX_USBBulkDevice* pDevice)
{
    return std::to_wstring(reinterpret_cast<uintptr_t>(pDevice));
}

// The caller passes its own __func__, since the file and line written here are those of this
// helper and would not show which call was logged.
void LogLine(const QBX_USBBulkDevice* pDevice, const cppstring& sLabel, const cppstring& sValue,
             const char* pFunction)
{
    if (GUtils::IsLogOpen())
        GUtils::WriteToLog(L" pDevice: " + HandleText(pDevice) + sLabel + sValue, __FILE__, pFunction,
                           __LINE__);
}

// The 101st value, when a buffer holds more than a hundred.
cppstring Element100(const double* pValues, int32_t nCount)
{
    return nCount > 100 && pValues != nullptr ? GTextUtils::RealToCPPString(pValues[100], 3) : cppstring();
}

// A failed read becomes an empty text, which InventoryAllSpectrometers uses to leave the unit out
// of its list.
cppstring TextFrom(int32_t nStatus, const char* pBuffer)
{
    return nStatus == kSpec_StatusOK ? GTextUtils::ConvertUTF8StringToUTF16WideString(pBuffer) : cppstring();
}

constexpr uint32_t kMakerSpectrometerIDs[] = {6, 9, 10, 13, 15, 17};
constexpr uint32_t kOceanOpticsIDs[] = {0x1002, 0x1012, 0x1014, 0x1022, 0x1024};
} // namespace

// Gives the source a usable wavelength scale, range and settings before any device is attached;
// InitDevice replaces them once it has a real unit.
ZIDISpectrometerSource::ZIDISpectrometerSource(GStdObject* pParent)
    : ZIDISource(kStdObjectTypeSourceRUDSpectrometer, pParent)
{
    CreateClassMutex();
    const double fMin =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_OCEANOPTICS_DEFAULTWAVELENGTHRANGEMIN", 380);
    const double fMax =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_OCEANOPTICS_DEFAULTWAVELENGTHRANGEMAX", 950);
    m_vdWavelengths.resize(kProvisionalPixels);
    // Evenly spaced values with the upper end left out. With 380 and 950 the first is 380, the
    // middle one 380 + 570 / 2 = 665, and the last lies one step below 950.
    for (uint64_t i = 0; i < kProvisionalPixels; ++i)
        m_vdWavelengths[i] =
            fMin + (fMax - fMin) * static_cast<double>(i) / static_cast<double>(kProvisionalPixels);
    m_nBoxcar = Key(L"IDSX_SPECTROMETER_DEFAULTBOXCAR", 0);
    SetSampleTime(Key(L"IDSX_OCEANOPTICS_DEFAULTSAMPLE_TIME", 32));
    SetAverage(Key(L"IDSX_OCEANOPTICS_DEFAULTNUMSCANS", 10));
    m_dWavelengthMin = fMin;
    m_dWavelengthMax = fMax;
}

// Switches the lamp off so that it does not stay lit after the source is gone. EnableStrobe does
// nothing without a handle, so no check is needed here.
ZIDISpectrometerSource::~ZIDISpectrometerSource()
{
    if (!IsOfflinePlaceholder())
        EnableStrobe(kSpecLampOff);
}

// No manager counts as not collecting, so the two setters below then update both of their values.
bool ZIDISpectrometerSource::IsManagerCollecting()
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    return pManager != nullptr && pManager->m_bCollecting;
}

// Holds the setting twice. During a collection only m_nSampleTime changes, so the collection's
// value stays put: going from 32 to 50 in mid-run leaves m_nCollectSampleTime at 32 until a call
// made when no collection is running.
void ZIDISpectrometerSource::SetSampleTime(int32_t nMs)
{
    m_nSampleTime = nMs;
    if (!IsManagerCollecting())
        m_nCollectSampleTime = nMs;
}

// Follows the same rule as SetSampleTime: m_nCollectAverage stands still while the manager is
// collecting.
void ZIDISpectrometerSource::SetAverage(int32_t nScans)
{
    m_nAverage = nScans;
    if (!IsManagerCollecting())
        m_nCollectAverage = nScans;
}

// -- The class-wide table.

std::vector<cppstring> ZIDISpectrometerSource::GetAvailableDevices()
{
    // While firmware is being updated no inventory runs, so the devices are not touched and the
    // caller gets the previous list.
    const ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr || !pManager->IsUpdatingFirmware())
    {
        // Lives to the end of this block, so it spans the whole inventory and is gone before the
        // list is returned.
        StStopRUDActivity stop;
        InventoryAllSpectrometers();
    }
    return g_vsSerialNumbers;
}

// Takes a new inventory through GetAvailableDevices and drops the serial numbers already
// connected. Without a brain nothing is filtered out. pConnectTypes may be null; otherwise it gets
// one entry for each name added.
void ZIDISpectrometerSource::GetUnusedPorts(bool, std::vector<cppstring>* pNames,
                                            std::vector<int32_t>* pConnectTypes)
{
    if (!GUtils::AssertPreamble(pNames != nullptr, __FILE__, __func__, __LINE__, L"No name list"))
        return;
    pNames->clear();
    const ZIDIBrain* pBrain = ::DevUZABrain(false);
    for (const cppstring& sSerial : GetAvailableDevices())
    {
        if (pBrain != nullptr && pBrain->IsDeviceConnected(sSerial))
            continue;
        pNames->push_back(sSerial);
        if (pConnectTypes != nullptr)
            pConnectTypes->push_back(kConnectSpectrometer);
    }
}

void ZIDISpectrometerSource::InventoryAllSpectrometers()
{
    // Exact texts: "No" is not "no".
    WarnIfMutexLockFailed(Spec_SetPrismatelHighResolutionMode(
        QBXResourceStrings::StringValueForKey(L"IDSX_SPECTROMETER_SP2_2NM_MODE") == L"no"));
    // Here only "yes" passes true, while above only "no" does; any other text passes false to both
    // calls.
    WarnIfMutexLockFailed(Spec_SetUseDarkPixelCorrection(
        QBXResourceStrings::StringValueForKey(L"IDSX_SPECTROMETER_USE_DARK_PIXEL_CORRECTION") == L"yes"));
    g_vsSerialNumbers.clear();
    // Adds newly attached units to those already in the table. If the class mutex cannot be had,
    // nothing is added and the list below is built from the existing entries.
    GQSpecOpenAllSpectrometers();
    for (const SDeviceEntry& entry : g_ooDevices)
    {
        if (entry.m_pSpecDevice == nullptr)
            continue;
        // The serial number is read from the device again at each inventory. A unit that gives
        // none is not listed but keeps its slot.
        const cppstring sSerial = GQSpecGetSerialNumber(entry.m_pSpecDevice);
        if (!sSerial.empty())
            g_vsSerialNumbers.push_back(sSerial);
    }
}

// Returns how many devices the library reported, including those already open, not how many were
// added. It also returns 0 when the mutex could not be taken in time.
int32_t ZIDISpectrometerSource::GQSpecOpenAllSpectrometers()
{
    CreateClassMutex();
    if (!GQBXThread::OSTryLockMutex(g_pSpectrometerClassMutex, kClassMutexTimeoutMs))
        return 0;
    std::array<QBX_USBBulkDevice*, kTableSize> handles{};
    // Goes in as the room in the handles array and comes back as the number of devices found.
    int32_t nCount = static_cast<int32_t>(kTableSize);
    if (WarnIfMutexLockFailed(Spec_GetDevices(kSpec_GetDevicesCode, handles.data(), &nCount)) !=
        kSpec_StatusOK)
        nCount = 0;
    // Keeps the loop's index inside the handles array whatever count was reported.
    nCount = std::clamp(nCount, 0, static_cast<int32_t>(kTableSize));
    for (int32_t i = 0; i < nCount; ++i)
    {
        QBX_USBBulkDevice* pDevice = handles[static_cast<std::size_t>(i)];
        const int32_t nStatus = WarnIfMutexLockFailed(Spec_InitializeDevice(pDevice));
        // A unit opened by an earlier pass is only logged; adding it again would give it a second
        // slot and count it twice.
        if (nStatus == kSpec_StatusAlreadyOpen)
        {
            if (GUtils::IsLogOpen())
                GUtils::WriteToLog(L": Device " + std::to_wstring(i) + L" Already Present", __FILE__,
                                   __func__, __LINE__);
        }
        else if (nStatus == kSpec_StatusOK)
        {
            uint16_t nProductID = 0;
            WarnIfMutexLockFailed(Spec_GetProductID(pDevice, &nProductID));
            GQSpecAddSpecDevice(pDevice, nProductID);
        }
    }
    GQBXThread::OSUnlockMutex(g_pSpectrometerClassMutex);
    return nCount;
}

// Terminates each device in the table and empties its slot. If the mutex cannot be taken in time,
// nothing is closed and the table stays as it was.
void ZIDISpectrometerSource::GQSpecCloseAllSpectrometers()
{
    if (g_pSpectrometerClassMutex == nullptr ||
        !GQBXThread::OSTryLockMutex(g_pSpectrometerClassMutex, kClassMutexTimeoutMs))
        return;
    for (std::size_t i = 0; i < g_ooDevices.size(); ++i)
    {
        if (g_ooDevices[i].m_pSpecDevice == nullptr)
            continue;
        WarnIfMutexLockFailed(Spec_TerminateDevice(g_ooDevices[i].m_pSpecDevice));
        g_ooDevices[i] = SDeviceEntry();
        if (GUtils::IsLogOpen())
            GUtils::WriteToLog(std::to_wstring(i), __FILE__, __func__, __LINE__);
    }
    g_nDeviceCount = 0;
    GQBXThread::OSUnlockMutex(g_pSpectrometerClassMutex);
}

void ZIDISpectrometerSource::DeleteAllSpectrometers()
{
    GQSpecCloseAllSpectrometers();
}

// Puts the device in the lowest free slot. With a full table it returns without storing the handle
// or raising the count. GQSpecOpenAllSpectrometers calls it with the class mutex held.
void ZIDISpectrometerSource::GQSpecAddSpecDevice(QBX_USBBulkDevice* pDevice, int32_t nProductID)
{
    const int32_t nIndex = GQSpecFindEmpty_SpecDevice();
    if (nIndex < 0)
        return;
    g_ooDevices[static_cast<std::size_t>(nIndex)] = SDeviceEntry{pDevice, nProductID};
    ++g_nDeviceCount;
}

int32_t ZIDISpectrometerSource::GQSpecFindEmpty_SpecDevice()
{
    for (std::size_t i = 0; i < g_ooDevices.size(); ++i)
        if (g_ooDevices[i].m_pSpecDevice == nullptr)
            return static_cast<int32_t>(i);
    return -1;
}

// Relies on a handle being in the table at most once, so it stops at the first match. The count
// drops only when a match is found, so a second call for the same handle changes nothing.
void ZIDISpectrometerSource::RemoveDeviceFromGlobalArray(QBX_USBBulkDevice* pDevice)
{
    if (pDevice == nullptr)
        return;
    for (SDeviceEntry& entry : g_ooDevices)
        if (entry.m_pSpecDevice == pDevice)
        {
            entry = SDeviceEntry();
            --g_nDeviceCount;
            return;
        }
}

// A result of 0 can also mean that the mutex was missing or busy, so it does not prove that no
// spectrometer is open.
int32_t ZIDISpectrometerSource::GQSpecGetSpectrometerCount()
{
    if (g_pSpectrometerClassMutex == nullptr ||
        !GQBXThread::OSTryLockMutex(g_pSpectrometerClassMutex, kClassMutexTimeoutMs))
        return 0;
    const int32_t nCount = g_nDeviceCount;
    GQBXThread::OSUnlockMutex(g_pSpectrometerClassMutex);
    return nCount;
}

// Returns the status unchanged, so it can be wrapped around a library call and the result still
// tested. The exchange hands the old flag to one thread only, so two threads timing out together
// give one warning.
int32_t ZIDISpectrometerSource::WarnIfMutexLockFailed(int32_t nStatus)
{
    // Only the first time-out of the process, whichever thread meets it, is traced and told.
    if (nStatus == kSpec_StatusMutexTimeout && !m_bUserWarnedAboutResponseTime.exchange(true))
    {
        GUtils::Trace(L"kSpec_StatusMutexTimeout error", __FILE__, __func__, __LINE__);
        SpecResponseTimeTooSlow();
    }
    return nStatus;
}

// The message is posted rather than sent, so the thread that met the time-out need not wait for it
// to be handled. Setting the flag here means that a direct call also silences later warnings.
void ZIDISpectrometerSource::SpecResponseTimeTooSlow()
{
    GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kWarnSpectrometerResponseTime, __FILE__,
                                 __func__, __LINE__);
    m_bUserWarnedAboutResponseTime = true;
}

// Only forgets the entries: no device is terminated through the library, and the class mutex is
// kept for reuse.
void ZIDISpectrometerSource::ResetClassStateForTesting()
{
    g_ooDevices.fill(SDeviceEntry());
    g_nDeviceCount = 0;
    g_vsSerialNumbers.clear();
    g_snapshotOfAvailableDevices.clear();
    m_bUserWarnedAboutResponseTime = false;
    g_sMostRecentDefaultSensor.clear();
}

// -- The library's calls.

int32_t ZIDISpectrometerSource::GQSpecGetNumberOfPixels(QBX_USBBulkDevice* pDevice, int32_t* pStatus)
{
    int32_t nCount = 0;
    const int32_t nStatus = WarnIfMutexLockFailed(Spec_GetNumberOfPixels(pDevice, &nCount));
    LogLine(pDevice, L" nNum: ", std::to_wstring(nCount), __func__);
    if (pStatus != nullptr)
        *pStatus = nStatus;
    return nStatus == kSpec_StatusOK ? nCount : 0;
}

// pValues must have room for nCount doubles; InitDevice sizes its vector to the pixel count before
// calling.
void ZIDISpectrometerSource::GQSpecGetWavelengths(QBX_USBBulkDevice* pDevice, double* pValues, int32_t nCount)
{
    if (pDevice == nullptr)
        return;
    WarnIfMutexLockFailed(Spec_GetWavelengths(pDevice, pValues, nCount));
    LogLine(pDevice, L" values[100]: ", Element100(pValues, nCount), __func__);
}

cppstring ZIDISpectrometerSource::GQSpecGetName(QBX_USBBulkDevice* pDevice)
{
    if (pDevice == nullptr)
        return cppstring();
    // The size passed to the library must match this array. The version and serial reads below use
    // 16 in the same way.
    char buffer[32] = {};
    const cppstring sName = TextFrom(WarnIfMutexLockFailed(Spec_GetDeviceName(pDevice, buffer, 32)), buffer);
    LogLine(pDevice, L" Name: ", sName, __func__);
    return sName;
}

cppstring ZIDISpectrometerSource::GQSpecGetVersion(QBX_USBBulkDevice* pDevice)
{
    if (pDevice == nullptr)
        return cppstring();
    char buffer[16] = {};
    const cppstring sVersion =
        TextFrom(WarnIfMutexLockFailed(Spec_GetFirmwareVersion(pDevice, buffer, 16)), buffer);
    if (GUtils::IsLogOpen())
        GUtils::WriteToLog(sVersion, __FILE__, __func__, __LINE__);
    return sVersion;
}

// This text is the unit's identity: the inventory lists it, and GetDevHandleByPortRef compares it
// with the port's location.
cppstring ZIDISpectrometerSource::GQSpecGetSerialNumber(QBX_USBBulkDevice* pDevice)
{
    if (pDevice == nullptr)
        return cppstring();
    char buffer[16] = {};
    const cppstring sSerial =
        TextFrom(WarnIfMutexLockFailed(Spec_GetSerialNumber(pDevice, buffer, 16)), buffer);
    LogLine(pDevice, L" Serial: ", sSerial, __func__);
    return sSerial;
}

// Takes microseconds, whereas SetSampleTime takes milliseconds, so a 32 ms sample time is 32000
// here. The -1 for a null handle comes from this method, not from the library.
int32_t ZIDISpectrometerSource::GQSpecSetIntegrationTime(QBX_USBBulkDevice* pDevice, int32_t nMicroseconds)
{
    if (pDevice == nullptr)
        return -1;
    const int32_t nStatus = WarnIfMutexLockFailed(Spec_SetIntegrationTime(pDevice, nMicroseconds));
    LogLine(pDevice, L" usec: ", std::to_wstring(nMicroseconds), __func__);
    return nStatus;
}

void ZIDISpectrometerSource::GQSpecSetBoxcarWidth(QBX_USBBulkDevice* pDevice, int32_t nWidth)
{
    if (pDevice == nullptr)
        return;
    WarnIfMutexLockFailed(Spec_SetBoxcarWidth(pDevice, nWidth));
    LogLine(pDevice, L" boxcar: ", std::to_wstring(nWidth), __func__);
}

void ZIDISpectrometerSource::GQSpecSetScansToAverage(QBX_USBBulkDevice* pDevice, int32_t nScans)
{
    if (pDevice == nullptr)
        return;
    WarnIfMutexLockFailed(Spec_SetScansToAverage(pDevice, nScans));
    LogLine(pDevice, L" scans: ", std::to_wstring(nScans), __func__);
}

// Has the same contract as GQSpecGetScan: pValues must hold nCount doubles, and -1 means that
// there was no device to ask.
int32_t ZIDISpectrometerSource::GQSpecGetDarkScan(QBX_USBBulkDevice* pDevice, double* pValues, int32_t nCount)
{
    if (pDevice == nullptr)
        return -1;
    const int32_t nStatus = WarnIfMutexLockFailed(Spec_GetDarkSpectra(pDevice, pValues, nCount));
    LogLine(pDevice, L" scans[100]: ", Element100(pValues, nCount), __func__);
    return nStatus;
}

int32_t ZIDISpectrometerSource::GQSpecGetScan(QBX_USBBulkDevice* pDevice, double* pValues, int32_t nCount)
{
    if (pDevice == nullptr)
        return -1;
    const int32_t nStatus = WarnIfMutexLockFailed(Spec_GetSpectra(pDevice, pValues, nCount));
    LogLine(pDevice, L" scans[100]: ", Element100(pValues, nCount), __func__);
    return nStatus;
}

// Without a device the answer is 4095, so callers get a nonzero full scale even then.
int32_t ZIDISpectrometerSource::GQSpecGetMaximumIntensity(QBX_USBBulkDevice* pDevice)
{
    int32_t nMax = 4095;
    if (pDevice == nullptr)
        return nMax;
    WarnIfMutexLockFailed(Spec_GetMaximumIntensity(pDevice, &nMax));
    LogLine(pDevice, L" nMaxIntensity: ", std::to_wstring(nMax), __func__);
    return nMax;
}

int32_t ZIDISpectrometerSource::GQSpecSetActiveChannel(QBX_USBBulkDevice* pDevice, SpecChannelType eType)
{
    return Spec_SetActiveChannel(pDevice, eType);
}

// -- Connection.

QBX_USBBulkDevice* ZIDISpectrometerSource::GetDevHandleByPortRef() const
{
    // Asks the open devices for their serial numbers until one equals the port's location, which
    // costs a library call for each device tried. Null means that no device in the table matches.
    for (const SDeviceEntry& entry : g_ooDevices)
        if (entry.m_pSpecDevice != nullptr &&
            GQSpecGetSerialNumber(entry.m_pSpecDevice) == m_PortRef.m_sLocation)
            return entry.m_pSpecDevice;
    return nullptr;
}

// Replaces the port's product ID with the one the device reports, then derives the vendor from it.
// For example, 6 gives the maker's vendor ID and 0x1002 gives Ocean Optics; an ID in neither list
// leaves the vendor as it was.
void ZIDISpectrometerSource::SetRealVendorProductID()
{
    if (m_pSpecDevice == nullptr)
        return;
    uint16_t nProductID = 0;
    if (WarnIfMutexLockFailed(Spec_GetProductID(m_pSpecDevice, &nProductID)) != kSpec_StatusOK)
        return;
    m_PortRef.m_nProductID = nProductID;
    if (std::find(std::begin(kMakerSpectrometerIDs), std::end(kMakerSpectrometerIDs), nProductID) !=
        std::end(kMakerSpectrometerIDs))
        m_PortRef.m_nVendorID = GDeviceIO::GetMakerUSBVendorID();
    else if (std::find(std::begin(kOceanOpticsIDs), std::end(kOceanOpticsIDs), nProductID) !=
             std::end(kOceanOpticsIDs))
        m_PortRef.m_nVendorID = GUSBVendors::kOceanOptics;
}

namespace
{
// Automatic range of other devices: the first and last pixel against the two bands of each end.
double AutoRangeLow(double fFirst)
{
    // With the default bands, a first pixel at 339.7 is cut to 339, lies within 300 to 380 and
    // gives 380; one at 200 lies within 170 to 220 and gives 220. Outside both bands the value is
    // rounded down to a ten, so 257 gives 250. The band limits are inclusive.
    const int32_t f = static_cast<int32_t>(fFirst);
    const int32_t nHigh1 = Key(L"IDSX_OCEANOPTICS_AUTORANGE1MIN_HIGH", 380);
    if (f >= Key(L"IDSX_OCEANOPTICS_AUTORANGE1MIN_LOW", 300) && f <= nHigh1)
        return nHigh1;
    const int32_t nHigh2 = Key(L"IDSX_OCEANOPTICS_AUTORANGE2MIN_HIGH", 220);
    if (f >= Key(L"IDSX_OCEANOPTICS_AUTORANGE2MIN_LOW", 170) && f <= nHigh2)
        return nHigh2;
    return std::floor(f / 10.0) * 10.0;
}

double AutoRangeHigh(double fLast)
{
    // Mirrors AutoRangeLow at the long end, returning a band's lower limit. By default 1020.4
    // gives 950 and 880 gives 860; outside the bands the value is rounded up to a ten, so 733.6
    // becomes 733 and then 740.
    const int32_t l = static_cast<int32_t>(fLast);
    const int32_t nLow1 = Key(L"IDSX_OCEANOPTICS_AUTORANGE1MAX_LOW", 950);
    if (l >= nLow1 && l <= Key(L"IDSX_OCEANOPTICS_AUTORANGE1MAX_HIGH", 1050))
        return nLow1;
    const int32_t nLow2 = Key(L"IDSX_OCEANOPTICS_AUTORANGE2MAX_LOW", 860);
    if (l >= nLow2 && l <= Key(L"IDSX_OCEANOPTICS_AUTORANGE2MAX_HIGH", 900))
        return nLow2;
    return std::ceil(l / 10.0) * 10.0;
}
} // namespace

// Returns 0 when the device is ready and also when the port reference names no device; -1 means a
// null reference, a failed open or an unusable pixel count.
int64_t ZIDISpectrometerSource::InitDevice(GPortRef* pPortRef)
{
    if (pPortRef == nullptr)
        return -1;
    // A copy, so the IDs that SetRealVendorProductID writes later do not reach the caller's
    // object.
    m_PortRef = *pPortRef;
    // Closes and drops the device object of an earlier connection before a new one is made below.
    DeleteDevice();
    if (m_PortRef.m_ePortType == kPortTypeNone || m_PortRef.m_sDisplayName.empty())
    {
        m_pSpecDevice = nullptr;
        return 0;
    }
    m_pSpecDevice = GetDevHandleByPortRef();
    SetRealVendorProductID();
    // Only these families have their own smoothing default; other models keep the value that
    // m_nBoxcar already has.
    if (IsSP2() || IsSP3())
        m_nBoxcar = Key(L"IDSX_SPECTROMETER_SP2_DEFAULTBOXCAR", 0);
    else if (IsSPUV())
        m_nBoxcar = Key(L"IDSX_SPECTROMETER_SPUV_DEFAULTBOXCAR", 0);
    else if (IsSPEM())
        m_nBoxcar = Key(L"IDSX_SPECTROMETER_SPEM_DEFAULTBOXCAR", 0);
    else if (IsSPFL())
        m_nBoxcar = Key(L"IDSX_SPECTROMETER_SPFL_DEFAULTBOXCAR", 0);
    m_sSerialNumber = m_PortRef.m_sLocation;
    m_pDevice = new GUSBSpectrometerDevice(this, &m_PortRef);
    m_pDevice->Open(&m_PortRef);
    // The device never opened, so the base class's DeleteDevice is enough and no Close is needed.
    // TerminateDevice then frees the table slot, so that a later inventory can open the unit
    // again.
    if (!m_pDevice->IsOpen())
    {
        GDeviceIOSource::DeleteDevice();
        TerminateDevice();
        return -1;
    }
    // Replaces the constructor's general defaults with those for this device, now that it is open.
    SetSampleTime(GetDeviceSampleTimeDefault());
    SetAverage(GetDefaultNumScans());
    // The device object can be open without a library handle. The source then keeps the
    // wavelengths and range it already had.
    if (m_pSpecDevice == nullptr)
        return 0;

    int32_t nStatus = kSpec_StatusOK;
    const int32_t nPixels = GQSpecGetNumberOfPixels(m_pSpecDevice, &nStatus);
    if (nStatus != kSpec_StatusOK || nPixels <= 0 || nPixels > kMaxPixels)
    {
        // Without pixels there is no spectrum and no wavelength to calibrate at: the unit is not connected.
        GUtils::Trace(L"*** Spectrometer " + m_PortRef.m_sLocation + L" not connected: its pixel count " +
                          (nStatus != kSpec_StatusOK
                               ? L"could not be read, status " + std::to_wstring(nStatus)
                               : L"is " + std::to_wstring(nPixels)) +
                          L".",
                      __FILE__, __func__, __LINE__);
        // The device is open at this point, so this class's DeleteDevice is used, which closes it
        // first; only then is the library handle given up.
        DeleteDevice();
        TerminateDevice();
        return -1;
    }
    // The cast to unsigned comes after the range check; a negative count would otherwise turn into
    // a huge vector size.
    m_nNumPixels = static_cast<uint64_t>(nPixels);
    m_vdWavelengths.assign(m_nNumPixels, 0.0);
    GQSpecGetWavelengths(m_pSpecDevice, m_vdWavelengths.data(), nPixels);
    m_sDeviceName = GQSpecGetName(m_pSpecDevice);

    // Types 3 to 8 take their range from the strings file, whatever wavelengths the unit reports.
    // Other types derive it from their first and last pixel.
    const int32_t nType = GetDevType();
    if (nType == 3)
    {
        m_dWavelengthMin = Key(L"IDSX_SPECTROMETER_SP1_DEFAULTWAVELENGTHRANGEMIN", 400);
        m_dWavelengthMax = Key(L"IDSX_SPECTROMETER_SP1_DEFAULTWAVELENGTHRANGEMAX", 725);
    }
    else if (nType == 4)
    {
        m_dWavelengthMin = Key(L"IDSX_SPECTROMETER_SP2_DEFAULTWAVELENGTHRANGEMIN", 380);
        m_dWavelengthMax = Key(L"IDSX_SPECTROMETER_SP2_DEFAULTWAVELENGTHRANGEMAX", 950);
    }
    else if (nType == 8)
    {
        m_dWavelengthMin = Key(L"IDSX_SPECTROMETER_SP2_DEFAULTWAVELENGTHRANGEMIN", 380);
        m_dWavelengthMax = Key(L"IDSX_SPECTROMETER_SP3_DEFAULTWAVELENGTHRANGEMAX", 950);
    }
    else if (nType >= 5 && nType <= 7)
    {
        // Completes the key name: type 6 gives SPEM and so reads
        // IDSX_SPECTROMETER_SPEM_DEFAULTWAVELENGTHRANGEMIN, with 240 as the default. The result is
        // cut to a whole number, as Key does.
        const cppstring sCode = nType == 5 ? L"SPUV" : nType == 6 ? L"SPEM" : L"SPFL";
        m_dWavelengthMin = static_cast<int32_t>(QBXResourceStrings::GetRealFromStringsFile(
            L"IDSX_SPECTROMETER_" + sCode + L"_DEFAULTWAVELENGTHRANGEMIN", 240));
        m_dWavelengthMax = static_cast<int32_t>(QBXResourceStrings::GetRealFromStringsFile(
            L"IDSX_SPECTROMETER_" + sCode + L"_DEFAULTWAVELENGTHRANGEMAX", 850));
    }
    else if (!m_vdWavelengths.empty())
    {
        // Relies on the wavelengths rising with the pixel index, so that the first is the shortest
        // and the last the longest.
        m_dWavelengthMin = AutoRangeLow(m_vdWavelengths.front());
        m_dWavelengthMax = AutoRangeHigh(m_vdWavelengths.back());
    }
    m_pdPixelBuffer.assign(m_nNumPixels, 0.0);
    InitializeIntensityAdjustment();
    PostReadSensorConfiguration();
    SetActiveSensor(GetDefaultActiveSensor());
    return 0;
}

// Reads the firmware version, then proves the link with a trial reading at the current sample
// time. If the reading fails, the handle is terminated and leaves the table. The trial spectrum is
// discarded either way.
int64_t ZIDISpectrometerSource::RUDTestConnection()
{
    int64_t nResult = -1;
    if (m_pSpecDevice != nullptr)
    {
        const cppstring sVersion = GQSpecGetVersion(m_pSpecDevice);
        m_fFirmwareVersion = GTextUtils::CPPStringToReal(sVersion);
        m_sFirmwareVersion = sVersion;
        if (GetValuesFromDevice(&m_vdLatestSpectrum, m_nSampleTime, 0, 1))
        {
            CalculateScanningOverheadTime();
            nResult = 0;
        }
        else
            TerminateDevice();
    }
    m_vdLatestSpectrum.clear();
    return nResult;
}

void ZIDISpectrometerSource::SetupSpecialSensor(ZIDISensor* pSensor, GUIGraph2D* pGraph)
{
    GAcquisitionPages::Get().SetupSpecialSensor(*this, pSensor, pGraph);
}

// The handle is needed to find its table slot, so the pointer is cleared last. Once it is null,
// EnableStrobe does nothing and the integration-time calls return -1. A second call has no effect.
void ZIDISpectrometerSource::TerminateDevice()
{
    if (m_pSpecDevice == nullptr)
        return;
    WarnIfMutexLockFailed(Spec_TerminateDevice(m_pSpecDevice));
    RemoveDeviceFromGlobalArray(m_pSpecDevice);
    m_pSpecDevice = nullptr;
    m_sSerialNumber.clear();
}

void ZIDISpectrometerSource::Disconnect()
{
    if (!IsOfflinePlaceholder())
    {
        if (m_pSpecDevice != nullptr)
        {
            // Must come before TerminateDevice, because EnableStrobe needs the handle that the
            // latter clears.
            EnableStrobe(kSpecLampOff);
            TerminateDevice();
            if (GUtils::IsLogOpen())
                GUtils::WriteToLog(L": Spectrometer device exiting = \"" + m_PortRef.m_sLocation + L"\"",
                                   __FILE__, __func__, __LINE__);
        }
        // Runs even when no device is attached; only an offline placeholder skips it.
        SetPrefs();
    }
    ZIDISource::Disconnect();
}

// Closes an open device before the base class drops it. InitDevice can call it with no device at
// all, since null is checked first.
void ZIDISpectrometerSource::DeleteDevice()
{
    if (m_pDevice != nullptr && m_pDevice->IsOpen())
        m_pDevice->Close();
    GDeviceIOSource::DeleteDevice();
}

void ZIDISpectrometerSource::EnableStrobe(eSpec_Lamp eLamp)
{
    if (m_pSpecDevice == nullptr)
        return;
    WarnIfMutexLockFailed(Spec_SetStrobeEnable(m_pSpecDevice, eLamp));
    if (GUtils::IsLogOpen())
        GUtils::WriteToLog(L" Device: " + HandleText(m_pSpecDevice) + L" lamp Type: " +
                               std::to_wstring(eLamp),
                           __FILE__, __func__, __LINE__);
}

// Without a handle it returns -1 and leaves *pMicroseconds untouched, so check the status before
// using the value.
int32_t ZIDISpectrometerSource::SpecGetIntegrationTime(int32_t* pMicroseconds) const
{
    if (m_pSpecDevice == nullptr)
        return -1;
    return WarnIfMutexLockFailed(Spec_GetIntegrationTime(m_pSpecDevice, pMicroseconds));
}

// Changes only the device: m_nSampleTime and m_nCollectSampleTime keep their values.
int32_t ZIDISpectrometerSource::SpecSetIntegrationTime(int32_t nMicroseconds)
{
    if (m_pSpecDevice == nullptr)
        return -1;
    return WarnIfMutexLockFailed(Spec_SetIntegrationTime(m_pSpecDevice, nMicroseconds));
}

// Looks the window up by its ID at each call instead of keeping a pointer. A missing window, or an
// object of another type, trips the assertion and gives null, so callers must test the result.
ZIDISpectrometerInterface* ZIDISpectrometerSource::GetInterfaceWindow() const
{
    auto* pWindow =
        dynamic_cast<ZIDISpectrometerInterface*>(GStdObject::GetStdObjectPtr(m_nSensorSetupWindowID));
    GUtils::AssertPreamble(pWindow != nullptr, __FILE__, __func__, __LINE__, L"No sensor-setup window");
    return pWindow;
}

// Data generation stops before the old handler is removed, and the old one goes before the new one
// is added, so the two are not in place together.
void ZIDISpectrometerSource::RUDCreateCollectHandler()
{
    StopGeneratingData();
    RUDDestroyCollectHandler();
    RUDAddCollectHandler(new ZIDICollectHandlerSpectrometer(this));
}

// Refreshes the LED field separately from the other fields, and does nothing when there is no
// setup window.
void ZIDISpectrometerSource::SetEditControls()
{
    if (ZIDISpectrometerInterface* pWindow = GetInterfaceWindow())
    {
        pWindow->SetEditControlsExceptLED();
        pWindow->SetLEDEditControl();
    }
}
