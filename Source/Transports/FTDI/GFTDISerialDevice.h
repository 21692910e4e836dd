#pragma once

#include "Base/GQBXThread.h"
#include "Transports/GSerialDevice.h"

#include <vector>

// The instrument behind an FTDI adapter.
enum EFTDIDeviceType : int32_t
{
    kFTDIDeviceNotIdentified = 0,
    kFTDIDeviceOhausScoutPro = 1, // Scout Pro or Adventurer Pro
    kFTDIDeviceWattsUp = 2,
    kFTDIDeviceOhausScoutSKX = 3,
    kFTDIDeviceVanishedInUse = 4,
};

// The serial port of an Ohaus balance or a Watts Up meter behind an FTDI USB-serial adapter. The adapters
// look alike on USB, so a process-wide table remembers each one seen, asks each new one once which
// instrument sits behind it, and hands out port names by instrument. A port is known by its adapter's USB
// location text and opens only the serial node the system lists behind an FTDI adapter there.
class GFTDISerialDevice : public GSerialDevice
{
public:
    enum EDeviceSelector : int32_t
    {
        kSelectInUse = 0,
        kSelectNotInUse = 1,
        kSelectAll = 2,
    };

    struct FTDIDevRec
    {
        cppstring name;
        bool bInUse = false;
        EFTDIDeviceType eType = kFTDIDeviceNotIdentified;
        bool operator==(const FTDIDevRec& other) const = default;
    };

    GFTDISerialDevice(GStdObject* pParent, GPortRef* pPortRef);
    ~GFTDISerialDevice() override;

    int64_t Open(GPortRef* pPortRef) override;
    int64_t Close() override;
    void OSDestroy() override {}
    int64_t OSOpen(GPortRef* pPortRef) override;
    int64_t OSWrite(void* pBuffer, uint64_t* pCount) override;

    void ConfigureForOhaus(uint32_t nProductID);
    void ConfigureForWattsUp();
    void DelayAfterConfigure();

    // -- The table of adapters; each operation takes the table lock itself.
    static void _Init();
    static std::vector<cppstring> GetPortNamesForDeviceType(EFTDIDeviceType eType, EDeviceSelector eSelector);
    static void _PollForNewDevices(EFTDIDeviceType eType);
    static void _AddMissingDeviceRecordsFromFoundNames(const std::vector<cppstring>& vNames,
                                                       uint32_t nProductID);
    // Asks a new adapter which instrument it carries and records it; 0, or the failing open's status.
    static int64_t GetDeviceTypeAndUpdateDisplayName(const cppstring& sName, EFTDIDeviceType* pType,
                                                     uint32_t nProductID);
    static void _PruneDisappearedDevices();
    static bool _IsRecorded(const cppstring& sName);
    static EFTDIDeviceType _GetType(const cppstring& sName);
    static void _MarkInUse(const cppstring& sName, bool bInUse);
    static std::vector<cppstring> _GetAllDevicesOfType(EFTDIDeviceType eType, EDeviceSelector eSelector);
    static void _AddDevice(const cppstring& sName, EFTDIDeviceType eType, bool bInUse);
    static std::vector<cppstring> GetListExcludingFTDIDevices(const std::vector<cppstring>& vPortNames);
    // The present adapters of the product (platform half).
    static std::vector<cppstring> OSGetFTDIDeviceNames(uint32_t nProductID);
    // --

    static constexpr uint32_t kVendorID = 0x0403;
    static constexpr uint32_t kProductID = 0x6001;
    static constexpr uint32_t kProductID_FTX = 0x6015;
    static constexpr int64_t kWattsUpReadTimeoutMs = 2000;
    static constexpr long kWattsUpBaud = 115200;
    static constexpr long kWattsUpInputBufferSize = 16384;

    static std::vector<FTDIDevRec> s_DB;
    static QBXMutexHandle s_DBLock;
    // The balances and the meters the acquisition manager's last device scan found.
    static std::vector<cppstring> s_svOhausSnapshot;
    static std::vector<cppstring> s_svWUSnapshot;
};

// Writes the command, then waits about 2.5 s for the reply text anywhere in all that came back.
bool WaitForDeviceRepsonse(GDeviceIO* pPort, const char* pCommand, const char* pReply);
// The node of the serial port behind the FTDI adapter at the location; the path is left alone when there is
// none. Platform half.
void LocationNameToPathName(const cppstring& sLocation, std::string* pPath);
