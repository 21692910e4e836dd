/*
 * Finds out which instrument sits behind each FTDI adapter and remembers the answer in the shared
 * table s_DB, guarded by s_DBLock. A request for port names first polls: adapters not yet in the
 * table are opened and queried, unplugged ones are dropped, and the matching rows are then listed.
 * Open and Close keep a row's in-use flag current, and an adapter pulled out while open keeps its
 * row until Close frees it. Line settings must follow Open, because Open sets the line up itself.
 */
#include "Transports/FTDI/GFTDISerialDevice.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Instruments/Balance/OhausScoutPro.h"
#include "Instruments/Balance/ZIDIOhausScoutProSource.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

std::vector<GFTDISerialDevice::FTDIDevRec> GFTDISerialDevice::s_DB;
QBXMutexHandle GFTDISerialDevice::s_DBLock = nullptr;
std::vector<cppstring> GFTDISerialDevice::s_svOhausSnapshot;
std::vector<cppstring> GFTDISerialDevice::s_svWUSnapshot;

namespace
{
// Together with the two waits below, a silent device costs 100 + 12 * 200 = 2500 ms per question.
constexpr int kReplyPolls = 12;
constexpr uint64_t kAfterWriteMs = 100;
constexpr uint64_t kBetweenPollsMs = 200;
constexpr uint64_t kConfigureDelayMs = 100;
constexpr uint64_t kBeforeWriteMs = 30;

// Holds the table lock for one scope. Methods that take the lock avoid calling one another inside
// that scope; _MarkInUse, for one, ends its block before it prunes.
class StDBLock
{
public:
    StDBLock()
    {
        GFTDISerialDevice::_Init();
        m_bLocked = GQBXThread::OSLockMutex(GFTDISerialDevice::s_DBLock);
    }
    ~StDBLock()
    {
        if (m_bLocked)
            GQBXThread::OSUnlockMutex(GFTDISerialDevice::s_DBLock);
    }
    StDBLock(const StDBLock&) = delete;
    StDBLock& operator=(const StDBLock&) = delete;

private:
    bool m_bLocked = false;
};

std::string Narrow(const wchar_t* pKey)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(QBXResourceStrings::StringValueForKey(pKey));
}

bool Contains(const std::vector<cppstring>& vNames, const cppstring& sName)
{
    return std::find(vNames.begin(), vNames.end(), sName) != vNames.end();
}
} // namespace

GFTDISerialDevice::GFTDISerialDevice(GStdObject* pParent, GPortRef* pPortRef)
    : GSerialDevice(kStdObjectTypeDeviceIOFTDISerial, pParent, pPortRef)
{
}

GFTDISerialDevice::~GFTDISerialDevice()
{
    // Has to happen here: from the base destructor a call to Close no longer reaches this class,
    // and the row would stay marked in use.
    if (IsOpen())
        Close();
    GSerialDevice::OSDestroy();
}

int64_t GFTDISerialDevice::Open(GPortRef* pPortRef)
{
    const int64_t nResult = GSerialDevice::Open(pPortRef);
    if (nResult == 0)
        _MarkInUse(m_PortRef.m_sDisplayName, true);
    return nResult;
}

int64_t GFTDISerialDevice::Close()
{
    // Frees the row whatever the base close returns. Marking it free also prunes, so an adapter
    // pulled out while open loses its row here.
    _MarkInUse(m_PortRef.m_sDisplayName, false);
    return GSerialDevice::Close();
}

int64_t GFTDISerialDevice::OSWrite(void* pBuffer, uint64_t* pCount)
{
    GUtils::OSSleep(kBeforeWriteMs);
    return GSerialDevice::OSWrite(pBuffer, pCount);
}

void GFTDISerialDevice::DelayAfterConfigure()
{
    GUtils::OSSleep(kConfigureDelayMs);
}

// Call after Open, which resets the line to eight data bits. An FTX adapter keeps eight and has
// its own baud rate; the other product gets seven data bits and the common rate.
void GFTDISerialDevice::ConfigureForOhaus(uint32_t nProductID)
{
    const bool bFTX = nProductID == kProductID_FTX;
    m_nReadTimeoutMs = static_cast<uint64_t>(ZIDIOhausScoutProSource::GetReadTimeout());
    OSSetUpPort(kSerialParityNone, bFTX ? kSerialDataBits8 : kSerialDataBits7, kSerialStopBits1);
    OSSetBaudRate(bFTX ? OhausScoutPro::kSerialBaud_FTDI_FTX : OhausScoutPro::kSerialBaud);
    OSSetBufferSize(OhausScoutPro::kInputBufferSize);
    DelayAfterConfigure();
}

void GFTDISerialDevice::ConfigureForWattsUp()
{
    m_nReadTimeoutMs = kWattsUpReadTimeoutMs;
    OSSetUpPort(kSerialParityNone, kSerialDataBits8, kSerialStopBits1);
    OSSetBufferSize(kWattsUpInputBufferSize);
    OSSetBaudRate(kWattsUpBaud);
    DelayAfterConfigure();
}

// Returns false at once on a null argument or a failed write, otherwise only after the last poll.
// Text is gathered across reads, so a reply arriving as "#v," and then "-,8," is still found.
bool WaitForDeviceRepsonse(GDeviceIO* pPort, const char* pCommand, const char* pReply)
{
    if (pPort == nullptr || pCommand == nullptr || pReply == nullptr || pPort->Write(pCommand) != 0)
        return false;
    GUtils::OSSleep(kAfterWriteMs);
    std::string sReceived;
    sReceived.reserve(256);
    for (int nPoll = 0; nPoll < kReplyPolls; ++nPoll)
    {
        const int64_t nAvailable = pPort->BytesAvailable();
        if (nAvailable > 0)
        {
            std::string sChunk(static_cast<size_t>(nAvailable), '\0');
            uint64_t nCount = sChunk.size();
            pPort->Read(sChunk.data(), &nCount, sChunk.size());
            sReceived.append(sChunk.data(), static_cast<size_t>(nCount));
            if (sReceived.find(pReply) != std::string::npos)
                return true;
        }
        GUtils::OSSleep(kBetweenPollsMs);
    }
    return false;
}

void GFTDISerialDevice::_Init()
{
    static std::once_flag s_Once;
    std::call_once(s_Once, [] { s_DBLock = GQBXThread::OSCreateMutex(L"S_GFTDI"); });
}

std::vector<cppstring> GFTDISerialDevice::GetPortNamesForDeviceType(EFTDIDeviceType eType,
                                                                    EDeviceSelector eSelector)
{
    _PollForNewDevices(eType);
    return _GetAllDevicesOfType(eType, eSelector);
}

// Looks for new adapters of one product only: FTX for the Scout SKX, the plain one for every other
// type. Asking for Watts Up meters therefore also identifies new Scout Pro balances, but not an
// SKX.
void GFTDISerialDevice::_PollForNewDevices(EFTDIDeviceType eType)
{
    const uint32_t nProduct = eType == kFTDIDeviceOhausScoutSKX ? kProductID_FTX : kProductID;
    _AddMissingDeviceRecordsFromFoundNames(OSGetFTDIDeviceNames(nProduct), nProduct);
    _PruneDisappearedDevices();
}

void GFTDISerialDevice::_AddMissingDeviceRecordsFromFoundNames(const std::vector<cppstring>& vNames,
                                                               uint32_t nProductID)
{
    for (const cppstring& sName : vNames)
    {
        // A row marked as vanished is not queried again when its adapter returns; it stays so
        // until a prune finds the adapter absent and the row free.
        if (!_IsRecorded(sName))
        {
            EFTDIDeviceType eType = kFTDIDeviceNotIdentified;
            GetDeviceTypeAndUpdateDisplayName(sName, &eType, nProductID);
        }
        else if (_GetType(sName) == kFTDIDeviceVanishedInUse)
        {
            GUtils::Trace(
                L"*** FTDI Device was replugged BEFORE RUD client reliquished the port. Unplug device and "
                L"try again.\n",
                __FILE__, __func__, __LINE__);
        }
    }
}

// A known name returns 0 without touching the port. For a new one the status is that of the last
// open, so 0 with kFTDIDeviceNotIdentified means the port opened but no expected reply came. A
// silent instrument on the plain product is asked three questions, about 7.5 s in all.
int64_t GFTDISerialDevice::GetDeviceTypeAndUpdateDisplayName(const cppstring& sName, EFTDIDeviceType* pType,
                                                             uint32_t nProductID)
{
    if (pType == nullptr)
        return -1;
    *pType = kFTDIDeviceNotIdentified;
    if (_IsRecorded(sName))
    {
        *pType = _GetType(sName);
        return 0;
    }
    GPortRef port(kPortTypeUSB, sName, sName, kVendorID, nProductID, nullptr, 0);
    auto pPort = std::make_unique<GFTDISerialDevice>(DevUZABrain(false), &port);
    EFTDIDeviceType eFound = kFTDIDeviceNotIdentified;
    int64_t nStatus = pPort->Open(&port);
    if (nProductID == kProductID_FTX)
    {
        if (nStatus == 0)
        {
            pPort->ConfigureForOhaus(kProductID_FTX);
            if (WaitForDeviceRepsonse(pPort.get(), OhausScoutPro::k_VersionInfo[2],
                                      Narrow(L"IDSX_OHAUS_SCOUT_SKX_VERSION").c_str()))
            {
                eFound = kFTDIDeviceOhausScoutSKX;
                GUtils::Trace(L"### FTDI disambiguation: Got Ohaus SKX! ###", __FILE__, __func__, __LINE__);
            }
        }
    }
    else if (nStatus == 0)
    {
        pPort->ConfigureForOhaus(kProductID);
        if (WaitForDeviceRepsonse(pPort.get(), OhausScoutPro::k_VersionInfo[0],
                                  Narrow(L"IDSX_OHAUS_SCOUT_PRO_VERSION").c_str()) ||
            WaitForDeviceRepsonse(pPort.get(), OhausScoutPro::k_VersionInfo[1],
                                  Narrow(L"IDSX_OHAUS_ADVENTURER_PRO_VERSION").c_str()))
        {
            eFound = kFTDIDeviceOhausScoutPro;
            GUtils::Trace(L"### FTDI disambiguation: Got Ohaus! ###", __FILE__, __func__, __LINE__);
        }
        else
        {
            // Reopening undoes the seven-bit Ohaus setting and clears the line before the meter's
            // settings go on.
            pPort->Close();
            nStatus = pPort->Open(&port);
            if (nStatus == 0)
            {
                pPort->ConfigureForWattsUp();
                if (WaitForDeviceRepsonse(pPort.get(), "#V,R,0;\n\r", "#v,-,8,"))
                {
                    eFound = kFTDIDeviceWattsUp;
                    GUtils::Trace(L"### FTDI disambiguation: Got WattsUp! ###", __FILE__, __func__, __LINE__);
                }
            }
        }
    }
    // Closed before the row is added, so the in-use marking done by Open and Close finds no row
    // and the new one starts out free.
    pPort->Close();
    pPort.reset();
    if (eFound == kFTDIDeviceNotIdentified)
        GUtils::Trace(L"*** FTDI disambiguation for device failed! ***", __FILE__, __func__, __LINE__);
    // Asked once while it stays plugged in, also when it did not answer.
    _AddDevice(sName, eFound, false);
    *pType = eFound;
    return nStatus;
}

void GFTDISerialDevice::_PruneDisappearedDevices()
{
    // Both products are listed because the table holds adapters of either; with one list the other
    // kind would look unplugged.
    const std::vector<cppstring> vPlain = OSGetFTDIDeviceNames(kProductID);
    const std::vector<cppstring> vFTX = OSGetFTDIDeviceNames(kProductID_FTX);
    StDBLock lock;
    std::vector<FTDIDevRec> vGone;
    for (FTDIDevRec& record : s_DB)
    {
        if (Contains(vPlain, record.name) || Contains(vFTX, record.name))
            continue;
        // The new type takes the row out of its instrument's name list at once. A row in use is
        // kept so that Close can still find it.
        record.eType = kFTDIDeviceVanishedInUse;
        if (!record.bInUse)
            vGone.push_back(record);
    }
    for (const FTDIDevRec& gone : vGone)
    {
        // Equality covers name, flag and type, so the copies must be taken after the type was
        // changed or no row would match. Erasing in a second pass keeps the loop above valid.
        const auto it = std::find(s_DB.begin(), s_DB.end(), gone);
        if (it != s_DB.end())
            s_DB.erase(it);
    }
}

bool GFTDISerialDevice::_IsRecorded(const cppstring& sName)
{
    StDBLock lock;
    return std::any_of(s_DB.begin(), s_DB.end(), [&sName](const FTDIDevRec& r) { return r.name == sName; });
}

EFTDIDeviceType GFTDISerialDevice::_GetType(const cppstring& sName)
{
    StDBLock lock;
    const auto it =
        std::find_if(s_DB.begin(), s_DB.end(), [&sName](const FTDIDevRec& r) { return r.name == sName; });
    // An unknown name and a recorded adapter that gave no answer look the same here; _IsRecorded
    // tells them apart.
    return it == s_DB.end() ? kFTDIDeviceNotIdentified : it->eType;
}

void GFTDISerialDevice::_MarkInUse(const cppstring& sName, bool bInUse)
{
    {
        StDBLock lock;
        const auto it =
            std::find_if(s_DB.begin(), s_DB.end(), [&sName](const FTDIDevRec& r) { return r.name == sName; });
        if (it != s_DB.end())
            it->bInUse = bInUse;
    }
    if (!bInUse)
        _PruneDisappearedDevices();
}

std::vector<cppstring> GFTDISerialDevice::_GetAllDevicesOfType(EFTDIDeviceType eType,
                                                               EDeviceSelector eSelector)
{
    StDBLock lock;
    std::vector<cppstring> vNames;
    // A free row passes kSelectNotInUse (false == false) and fails kSelectInUse (false == true);
    // kSelectAll skips the comparison.
    for (const FTDIDevRec& record : s_DB)
        if (record.eType == eType &&
            (eSelector == kSelectAll || record.bInUse == (eSelector == kSelectInUse)))
            vNames.push_back(record.name);
    return vNames;
}

void GFTDISerialDevice::_AddDevice(const cppstring& sName, EFTDIDeviceType eType, bool bInUse)
{
    StDBLock lock;
    // Search and insert share one lock scope, so a name gets a single row and the first answer
    // stays.
    if (std::none_of(s_DB.begin(), s_DB.end(), [&sName](const FTDIDevRec& r) { return r.name == sName; }))
        s_DB.push_back(FTDIDevRec{sName, bInUse, eType});
}

// Does not poll: an adapter not yet in the table stays in the result, while a recorded one is left
// out even when unidentified.
std::vector<cppstring>
GFTDISerialDevice::GetListExcludingFTDIDevices(const std::vector<cppstring>& vPortNames)
{
    std::vector<cppstring> vNames;
    for (const cppstring& sName : vPortNames)
        if (!_IsRecorded(sName))
            vNames.push_back(sName);
    return vNames;
}
