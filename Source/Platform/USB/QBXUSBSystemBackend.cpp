/*
 * Lists, opens and watches USB devices through libusb, and lists and opens HID devices through
 * hidapi, turning both libraries' results into the kIOReturn codes. Enumerate fills descriptions
 * from which Open later finds the device again, by location for plain devices and by path for HID;
 * the handle it gives back owns the library's handle. Both libraries are initialised on first use.
 * Hot-plug events for either kind come from libusb and reach the registered callbacks through a
 * table guarded by one mutex, served by a thread that starts with the first successful
 * registration.
 */
#include "Platform/USB/QBXUSBBackend.h"
#include "Platform/USB/QBXUSBLocation.h"

#include <hidapi/hidapi.h>
#include <libusb-1.0/libusb.h>

#include <atomic>
#include <cwchar>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include <sys/time.h>

// The running system's USB stack: libusb for plain devices and hot-plug, hidapi on hidraw for HID.

namespace
{
int32_t FromLibusb(int nResult)
{
    switch (nResult)
    {
    case LIBUSB_SUCCESS:
        return kIOReturnSuccess;
    case LIBUSB_ERROR_TIMEOUT:
        return kIOUSBTransactionTimeout;
    case LIBUSB_ERROR_PIPE:
        return kIOUSBPipeStalled;
    case LIBUSB_ERROR_NO_DEVICE:
        return kIOReturnNoDevice;
    case LIBUSB_ERROR_BUSY:
        return kIOReturnBusy;
    case LIBUSB_ERROR_OVERFLOW:
        return kIOReturnOverrun;
    case LIBUSB_ERROR_IO:
        // An I/O error counts as a device that does not answer, and the reader threads end on that
        // code.
        return kIOReturnNotResponding;
    default:
        return kIOReturnError;
    }
}

// Bus 3 with ports 1 and 4 gives 0x03140000. A root hub has no ports and an error gives a negative
// count; both leave just the bus byte.
uint32_t LocationOf(libusb_device* pDevice)
{
    uint8_t ports[8] = {};
    const int nPorts = libusb_get_port_numbers(pDevice, ports, sizeof ports);
    std::vector<uint32_t> vPorts;
    for (int i = 0; i < nPorts; ++i)
        vPorts.push_back(ports[i]);
    return QBX_LocationFromBusAndPorts(libusb_get_bus_number(pDevice), vPorts);
}

// Turns hidapi's wide strings into UTF-8, with null giving an empty string. U+00E9 takes the
// two-byte branch: 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
std::string Narrow(const wchar_t* pText)
{
    std::string sText;
    for (; pText != nullptr && *pText != 0; ++pText)
    {
        const auto c = static_cast<uint32_t>(*pText);
        if (c < 0x80)
            sText += static_cast<char>(c);
        else if (c < 0x800)
            sText += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
        else
            sText += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                      static_cast<char>(0x80 | (c & 0x3F))};
    }
    return sText;
}

// The USB device above a hidraw node, by the kernel's device names on the way up.
uint32_t HIDRawLocation(const std::string& sPath)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // The "device" link is resolved to its real folder, whose path runs through the USB device's
    // own. For a device "1-2.3" the walk up passes the HID folder and "1-2.3:1.0", which both have
    // a colon and give 0, and stops at "1-2.3" before it reaches the hub "1-2".
    fs::path folder =
        fs::canonical(fs::path("/sys/class/hidraw") / fs::path(sPath).filename() / "device", error);
    for (; !error && !folder.empty() && folder != folder.root_path(); folder = folder.parent_path())
        if (const uint32_t nLocation = QBX_LocationFromUSBDeviceName(folder.filename().string());
            nLocation != 0)
            return nLocation;
    return 0;
}

// An opened plain device with interface 0 claimed. It owns the libusb handle from construction on.
// m_vPipes and m_vAddresses run in parallel: a pipe number indexes both, and entry 0 stands for
// the control pipe, which ReadPipe and WritePipe refuse.
class LibusbHandle : public QBXUSBHandle
{
public:
    LibusbHandle(libusb_device_handle* pHandle, std::vector<SUSBPipe> vPipes, std::vector<uint8_t> vAddresses)
        : m_pHandle(pHandle), m_vPipes(std::move(vPipes)), m_vAddresses(std::move(vAddresses))
    {
    }
    ~LibusbHandle() override
    {
        // The interface must be released while the handle is still open.
        libusb_release_interface(m_pHandle, 0);
        libusb_close(m_pHandle);
    }

    std::vector<SUSBPipe> Pipes() override { return m_vPipes; }

    int32_t ReadPipe(uint8_t nPipe, void* pBuffer, uint32_t* pLength, uint32_t nTimeoutMs) override
    {
        if (nPipe == 0 || nPipe >= m_vPipes.size())
            return kIOReturnError;
        int nDone = 0;
        const int nResult = Transfer(nPipe, static_cast<unsigned char*>(pBuffer), static_cast<int>(*pLength),
                                     &nDone, nTimeoutMs);
        *pLength = static_cast<uint32_t>(nDone);
        // libusb can time out after part of the data has come. That part is reported as success,
        // because local_ReadBytes sets the length to 0 on a time-out and the bytes would be lost.
        return nResult == LIBUSB_ERROR_TIMEOUT && nDone > 0 ? kIOReturnSuccess : FromLibusb(nResult);
    }
    // The number of bytes written is not passed on, so a time-out does not tell whether part of
    // the data went out. The const_cast is there because libusb takes one non-const pointer for
    // both directions.
    int32_t WritePipe(uint8_t nPipe, const void* pBuffer, uint32_t nLength, uint32_t nTimeoutMs) override
    {
        if (nPipe == 0 || nPipe >= m_vPipes.size())
            return kIOReturnError;
        int nDone = 0;
        return FromLibusb(Transfer(nPipe, static_cast<unsigned char*>(const_cast<void*>(pBuffer)),
                                   static_cast<int>(nLength), &nDone, nTimeoutMs));
    }
    int32_t ClearPipeStall(uint8_t nPipe) override
    {
        return nPipe < m_vAddresses.size() ? FromLibusb(libusb_clear_halt(m_pHandle, m_vAddresses[nPipe]))
                                           : kIOReturnError;
    }
    // Clearing the halt also resets the endpoint's data toggle, so it serves as the reset.
    int32_t ResetPipe(uint8_t nPipe) override { return ClearPipeStall(nPipe); }
    // *pLength is the size of pData on entry and the bytes transferred on success; on failure it
    // is left as it was. The wait is limited to 1000 ms.
    int32_t ControlRequest(uint8_t nRequestType, uint8_t nRequest, uint16_t nValue, uint16_t nIndex,
                           void* pData, uint16_t* pLength) override
    {
        const int n = libusb_control_transfer(m_pHandle, nRequestType, nRequest, nValue, nIndex,
                                              static_cast<unsigned char*>(pData), *pLength, 1000);
        if (n < 0)
            return FromLibusb(n);
        *pLength = static_cast<uint16_t>(n);
        return kIOReturnSuccess;
    }
    int32_t ReadReport(void*, uint32_t* pLength, uint32_t) override
    {
        *pLength = 0;
        return kIOReturnError;
    }
    int32_t WriteReport(const void*, uint32_t) override { return kIOReturnError; }
    bool StillThere() override
    {
        int nConfiguration = 0;
        return libusb_get_configuration(m_pHandle, &nConfiguration) == LIBUSB_SUCCESS;
    }

private:
    // Callers have checked nPipe against m_vPipes. The direction is not passed separately: libusb
    // takes it from the top bit of the endpoint address. A time-out of 0 makes libusb wait without
    // limit.
    int Transfer(uint8_t nPipe, unsigned char* pBytes, int nLength, int* pDone, uint32_t nTimeoutMs)
    {
        if (m_vPipes[nPipe].eTransferType == kUSBTransferInterrupt)
            return libusb_interrupt_transfer(m_pHandle, m_vAddresses[nPipe], pBytes, nLength, pDone,
                                             nTimeoutMs);
        return libusb_bulk_transfer(m_pHandle, m_vAddresses[nPipe], pBytes, nLength, pDone, nTimeoutMs);
    }

    libusb_device_handle* m_pHandle;
    std::vector<SUSBPipe> m_vPipes;
    std::vector<uint8_t> m_vAddresses;
};

// An opened HID device, which it owns and closes. It carries reports and nothing else: it lists no
// pipes, and the pipe and control calls fail with kIOReturnError.
class HIDHandle : public QBXUSBHandle
{
public:
    explicit HIDHandle(hid_device* pDevice) : m_pDevice(pDevice) {}
    ~HIDHandle() override { hid_close(m_pDevice); }

    std::vector<SUSBPipe> Pipes() override { return {}; }
    int32_t ReadPipe(uint8_t, void*, uint32_t* pLength, uint32_t) override
    {
        *pLength = 0;
        return kIOReturnError;
    }
    int32_t WritePipe(uint8_t, const void*, uint32_t, uint32_t) override { return kIOReturnError; }
    int32_t ClearPipeStall(uint8_t) override { return kIOReturnError; }
    int32_t ResetPipe(uint8_t) override { return kIOReturnError; }
    int32_t ControlRequest(uint8_t, uint8_t, uint16_t, uint16_t, void*, uint16_t*) override
    {
        return kIOReturnError;
    }
    int32_t ReadReport(void* pBuffer, uint32_t* pLength, uint32_t nTimeoutMs) override
    {
        const int n = hid_read_timeout(m_pDevice, static_cast<unsigned char*>(pBuffer), *pLength,
                                       static_cast<int>(nTimeoutMs));
        // hidapi gives -1 for a failure and 0 for a time-out. The code for the failure is one that
        // ends the HID reader thread, while a time-out lets it read again.
        if (n < 0)
        {
            *pLength = 0;
            return kIOReturnNotResponding;
        }
        *pLength = static_cast<uint32_t>(n);
        return n == 0 ? kIOUSBTransactionTimeout : kIOReturnSuccess;
    }
    int32_t WriteReport(const void* pBuffer, uint32_t nLength) override
    {
        return hid_write(m_pDevice, static_cast<const unsigned char*>(pBuffer), nLength) < 0
                   ? kIOReturnNotResponding
                   : kIOReturnSuccess;
    }
    bool StillThere() override
    {
        unsigned char byte = 0;
        // Asks for 0 bytes without waiting; 0 means that the device is still there, and a negative
        // result that it is not.
        return hid_read_timeout(m_pDevice, &byte, 0, 0) >= 0;
    }

private:
    hid_device* m_pDevice;
};

class SystemBackend : public QBXUSBBackend
{
public:
    // The order matters: the flag is set before the event thread is woken, so that its loop ends
    // instead of sleeping again, and the thread is joined before libusb_exit frees the context it
    // uses. Without the interruption the join could wait as long as the thread's own time-out.
    ~SystemBackend() override
    {
        m_bStopEvents = true;
        if (m_EventThread.joinable())
        {
            libusb_interrupt_event_handler(m_pContext);
            m_EventThread.join();
        }
        if (m_pContext != nullptr)
            libusb_exit(m_pContext);
        if (m_bHIDReady)
            hid_exit();
    }

    int32_t Enumerate(uint32_t nVendorID, uint32_t nProductID, bool bHID,
                      std::vector<SUSBDeviceInfo>* pDevices) override
    {
        pDevices->clear();
        return bHID ? EnumerateHID(nVendorID, nProductID, pDevices)
                    : EnumerateUSB(nVendorID, nProductID, pDevices);
    }

    int32_t Open(const SUSBDeviceInfo& info, std::unique_ptr<QBXUSBHandle>* pHandle) override
    {
        return info.bHID ? OpenHID(info, pHandle) : OpenUSB(info, pHandle);
    }

    // Both kinds of device are watched by vendor and product at USB level, so bHID plays no part.
    // The callback runs with m_CallbackMutex held and must not register or deregister from inside,
    // which would lock that mutex twice.
    int32_t RegisterHotplug(uint32_t nVendorID, uint32_t nProductID, bool /*bHID*/, HotplugCallback callback,
                            int64_t* pRegistration) override
    {
        if (!Context() || !libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG))
            return kQBXNoMasterPort;
        const int64_t nID = ++m_nNextRegistration;
        {
            // LIBUSB_HOTPLUG_ENUMERATE makes libusb call OnHotplug for attached devices before the
            // registration returns. The entry must therefore be in the table already, and the
            // mutex, which OnHotplug takes, must be free again.
            std::lock_guard<std::mutex> lock(m_CallbackMutex);
            m_mCallbacks[nID] = std::move(callback);
        }
        libusb_hotplug_callback_handle hCallback = 0;
        const int nResult = libusb_hotplug_register_callback(
            m_pContext,
            static_cast<libusb_hotplug_event>(LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED |
                                              LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT),
            LIBUSB_HOTPLUG_ENUMERATE, static_cast<int>(nVendorID), static_cast<int>(nProductID),
            LIBUSB_HOTPLUG_MATCH_ANY, &SystemBackend::OnHotplug, reinterpret_cast<void*>(nID), &hCallback);
        std::lock_guard<std::mutex> lock(m_CallbackMutex);
        if (nResult != LIBUSB_SUCCESS)
        {
            // Nothing will be called for this number, so the entry made above goes again.
            m_mCallbacks.erase(nID);
            return FromLibusb(nResult);
        }
        m_mHandles[nID] = hCallback;
        *pRegistration = nID;
        // Tested under the mutex, so that two registrations at once cannot both start the thread.
        // It then runs until the backend is destroyed, even when no registration is left.
        if (!m_EventThread.joinable())
            m_EventThread = std::thread(
                [this]
                {
                    // Sleeps until an event or the interruption at the end: an idle program has no
                    // reason to wake this thread. libusb's own wait ends each minute; a day is as long as
                    // its count of milliseconds holds.
                    timeval wait{};
                    wait.tv_sec = 24 * 60 * 60;
                    while (!m_bStopEvents)
                        libusb_handle_events_timeout_completed(m_pContext, &wait, nullptr);
                });
        return 0;
    }

    void DeregisterHotplug(int64_t nRegistration) override
    {
        // Once out of the table no call reaches the registration; libusb is told outside the lock, which
        // its event thread may be waiting for while it holds its own.
        libusb_hotplug_callback_handle hCallback = 0;
        {
            // Taking the mutex also waits for a callback that is running, which is why none runs
            // after this returns. An unknown or already deregistered number ends quietly below.
            std::lock_guard<std::mutex> lock(m_CallbackMutex);
            m_mCallbacks.erase(nRegistration);
            const auto handle = m_mHandles.find(nRegistration);
            if (handle == m_mHandles.end())
                return;
            hCallback = handle->second;
            m_mHandles.erase(handle);
        }
        libusb_hotplug_deregister_callback(m_pContext, hCallback);
    }

    static SystemBackend& Shared()
    {
        static SystemBackend s_Backend;
        return s_Backend;
    }

private:
    // pUserData carries the registration number, not a pointer, so an event that arrives after its
    // registration has gone finds no entry and is dropped. Returning 0 keeps the callback
    // registered; libusb removes it on 1.
    static int OnHotplug(libusb_context*, libusb_device* pDevice, libusb_hotplug_event eEvent,
                         void* pUserData)
    {
        SystemBackend& backend = Shared();
        std::lock_guard<std::mutex> lock(backend.m_CallbackMutex);
        const auto callback = backend.m_mCallbacks.find(reinterpret_cast<int64_t>(pUserData));
        if (callback != backend.m_mCallbacks.end())
            callback->second(eEvent == LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED, LocationOf(pDevice));
        return 0;
    }

    // Initialises libusb once, whichever thread comes first. A failure is final: m_pContext stays
    // null and later calls return false without another try.
    bool Context()
    {
        std::call_once(m_ContextOnce,
                       [this]
                       {
                           if (libusb_init(&m_pContext) != LIBUSB_SUCCESS)
                               m_pContext = nullptr;
                       });
        return m_pContext != nullptr;
    }

    // The descriptor can be read without opening the device, so one that cannot be opened is still
    // listed, with empty strings. sKey stays empty, since OpenUSB finds the device by vendor,
    // product and location.
    int32_t EnumerateUSB(uint32_t nVendorID, uint32_t nProductID, std::vector<SUSBDeviceInfo>* pDevices)
    {
        if (!Context())
            return kQBXNoMasterPort;
        libusb_device** ppList = nullptr;
        const ssize_t nCount = libusb_get_device_list(m_pContext, &ppList);
        if (nCount < 0)
            return kQBXLookupFailed;
        for (ssize_t i = 0; i < nCount; ++i)
        {
            libusb_device_descriptor descriptor = {};
            if (libusb_get_device_descriptor(ppList[i], &descriptor) != LIBUSB_SUCCESS ||
                descriptor.idVendor != nVendorID || descriptor.idProduct != nProductID)
                continue;
            SUSBDeviceInfo info;
            info.nVendorID = nVendorID;
            info.nProductID = nProductID;
            info.nLocationID = LocationOf(ppList[i]);
            info.nVersionBCD = descriptor.bcdDevice;
            libusb_device_handle* pHandle = nullptr;
            if (libusb_open(ppList[i], &pHandle) == LIBUSB_SUCCESS)
            {
                info.sManufacturer = StringDescriptor(pHandle, descriptor.iManufacturer);
                info.sProduct = StringDescriptor(pHandle, descriptor.iProduct);
                info.sSerialNumber = StringDescriptor(pHandle, descriptor.iSerialNumber);
                libusb_close(pHandle);
            }
            pDevices->push_back(info);
        }
        // The 1 also drops the list's reference to each device.
        libusb_free_device_list(ppList, 1);
        return 0;
    }

    // Index 0 means in USB that the device has no such string. Offering one byte less than the
    // zeroed array holds keeps the text terminated; a failed read gives an empty string.
    static std::string StringDescriptor(libusb_device_handle* pHandle, uint8_t nIndex)
    {
        unsigned char text[256] = {};
        if (nIndex == 0 || libusb_get_string_descriptor_ascii(pHandle, nIndex, text, sizeof text - 1) < 0)
            return std::string();
        return reinterpret_cast<const char*>(text);
    }

    // hidapi takes a vendor or product of 0 as any, so the numbers are copied from the entry found
    // and not from the arguments. A device with several HID interfaces can appear more than once,
    // with one location but different keys. No match gives an empty list and 0.
    int32_t EnumerateHID(uint32_t nVendorID, uint32_t nProductID, std::vector<SUSBDeviceInfo>* pDevices)
    {
        if (!HIDReady())
            return kQBXNoMasterPort;
        hid_device_info* pList =
            hid_enumerate(static_cast<unsigned short>(nVendorID), static_cast<unsigned short>(nProductID));
        for (hid_device_info* p = pList; p != nullptr; p = p->next)
        {
            SUSBDeviceInfo info;
            info.bHID = true;
            info.nVendorID = p->vendor_id;
            info.nProductID = p->product_id;
            info.sKey = p->path;
            info.nLocationID = HIDRawLocation(p->path);
            info.nVersionBCD = p->release_number;
            info.sManufacturer = Narrow(p->manufacturer_string);
            info.sProduct = Narrow(p->product_string);
            info.sSerialNumber = Narrow(p->serial_number);
            pDevices->push_back(info);
        }
        hid_free_enumeration(pList);
        return 0;
    }

    // Like Context, tried once with the outcome kept; the destructor calls hid_exit just when this
    // succeeded.
    bool HIDReady()
    {
        std::call_once(m_HIDOnce, [this] { m_bHIDReady = hid_init() == 0; });
        return m_bHIDReady;
    }

    // Looks through a fresh list, as the device may have gone since it was enumerated. The search
    // goes on while the result is kIOReturnNoDevice, so a device unplugged during opening does not
    // end it, but any other failure does.
    int32_t OpenUSB(const SUSBDeviceInfo& info, std::unique_ptr<QBXUSBHandle>* pHandle)
    {
        if (!Context())
            return kQBXNoMasterPort;
        libusb_device** ppList = nullptr;
        const ssize_t nCount = libusb_get_device_list(m_pContext, &ppList);
        int32_t nResult = kIOReturnNoDevice;
        for (ssize_t i = 0; i < nCount && nResult == kIOReturnNoDevice; ++i)
        {
            libusb_device_descriptor descriptor = {};
            if (libusb_get_device_descriptor(ppList[i], &descriptor) != LIBUSB_SUCCESS ||
                descriptor.idVendor != info.nVendorID || descriptor.idProduct != info.nProductID ||
                LocationOf(ppList[i]) != info.nLocationID)
                continue;
            nResult = OpenFound(ppList[i], pHandle);
        }
        // An open handle keeps its own reference to its device, so the list can go.
        if (nCount >= 0)
            libusb_free_device_list(ppList, 1);
        return nResult;
    }

    // Opens the device, claims interface 0 and lists the endpoints of its first setting as pipes.
    // From the open on, the handle must be closed on each failure; on success LibusbHandle takes
    // it over.
    static int32_t OpenFound(libusb_device* pDevice, std::unique_ptr<QBXUSBHandle>* pHandle)
    {
        libusb_device_handle* pOpen = nullptr;
        int nResult = libusb_open(pDevice, &pOpen);
        if (nResult != LIBUSB_SUCCESS)
            return FromLibusb(nResult);
        // A kernel driver bound to the interface gives way while we hold it.
        libusb_set_auto_detach_kernel_driver(pOpen, 1);
        // Fails with LIBUSB_ERROR_BUSY when another program holds the interface, which the caller
        // sees as kIOReturnBusy.
        nResult = libusb_claim_interface(pOpen, 0);
        if (nResult != LIBUSB_SUCCESS)
        {
            libusb_close(pOpen);
            return FromLibusb(nResult);
        }
        std::vector<SUSBPipe> vPipes(1);
        std::vector<uint8_t> vAddresses(1, 0);
        libusb_config_descriptor* pConfig = nullptr;
        // Without a readable configuration the device still opens, but with pipe 0 alone, so
        // ReadPipe and WritePipe refuse any number.
        if (libusb_get_active_config_descriptor(pDevice, &pConfig) == LIBUSB_SUCCESS &&
            pConfig->bNumInterfaces > 0 && pConfig->interface[0].num_altsetting > 0)
        {
            const libusb_interface_descriptor& interface = pConfig->interface[0].altsetting[0];
            // A pipe's number is its place in this list, not its endpoint number. Endpoints 0x81
            // and 0x03 become pipe 1, inward with nNumber 1, and pipe 2, outward with nNumber 3.
            for (int e = 0; e < interface.bNumEndpoints; ++e)
            {
                const libusb_endpoint_descriptor& endpoint = interface.endpoint[e];
                SUSBPipe pipe;
                pipe.bIn = (endpoint.bEndpointAddress & LIBUSB_ENDPOINT_IN) != 0;
                pipe.nNumber = endpoint.bEndpointAddress & 0x0F;
                // The low two bits of bmAttributes are the transfer type, in the same order as
                // EUSBTransferType.
                pipe.eTransferType = static_cast<EUSBTransferType>(endpoint.bmAttributes & 0x03);
                pipe.nMaxPacketSize = endpoint.wMaxPacketSize;
                pipe.nInterval = endpoint.bInterval;
                vPipes.push_back(pipe);
                vAddresses.push_back(endpoint.bEndpointAddress);
            }
        }
        if (pConfig != nullptr)
            libusb_free_config_descriptor(pConfig);
        *pHandle = std::make_unique<LibusbHandle>(pOpen, std::move(vPipes), std::move(vAddresses));
        return kIOReturnSuccess;
    }

    // Opens by the path that EnumerateHID stored in sKey; vendor, product and location are not
    // looked at.
    int32_t OpenHID(const SUSBDeviceInfo& info, std::unique_ptr<QBXUSBHandle>* pHandle)
    {
        if (!HIDReady())
            return kQBXNoMasterPort;
        hid_device* pDevice = hid_open_path(info.sKey.c_str());
        if (pDevice == nullptr)
            return kIOReturnNotResponding;
        *pHandle = std::make_unique<HIDHandle>(pDevice);
        return kIOReturnSuccess;
    }

    libusb_context* m_pContext = nullptr;
    std::once_flag m_ContextOnce;
    std::once_flag m_HIDOnce;
    bool m_bHIDReady = false;
    std::thread m_EventThread;
    std::atomic<bool> m_bStopEvents{false};
    // Raised before use, so the first registration is 1 and 0 is not given out.
    std::atomic<int64_t> m_nNextRegistration{0};
    // Guards both tables and the start of m_EventThread. It must not be held while calling into
    // libusb's hot-plug functions.
    std::mutex m_CallbackMutex;
    std::map<int64_t, HotplugCallback> m_mCallbacks;
    std::map<int64_t, libusb_hotplug_callback_handle> m_mHandles;
};

// Not owned: whoever sets it keeps it alive while it is in use. Change it with no registration
// open, since QBX_DestroyUSBNotificationThread asks for the current backend again and would give
// the number to the wrong one.
std::atomic<QBXUSBBackend*> g_pTestBackend{nullptr};
} // namespace

QBXUSBBackend* QBX_GetUSBBackend()
{
    QBXUSBBackend* pBackend = g_pTestBackend.load();
    // The system backend is created on the first call that finds no test backend, so tests that
    // set theirs first do not touch libusb or hidapi.
    return pBackend != nullptr ? pBackend : &SystemBackend::Shared();
}

void QBX_SetUSBBackend(QBXUSBBackend* pBackend)
{
    g_pTestBackend = pBackend;
}
