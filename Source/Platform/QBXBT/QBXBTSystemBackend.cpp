/*
 * Answers the layer's questions from BlueZ. VisitBlueZObjects fetches the object tree over a new
 * bus connection and shows each interface to a visitor; Available and Devices filter it, and a bus
 * or daemon that cannot be reached looks the same as no adapter and no devices. Connect asks the
 * device by SDP for its serial channel and then opens an RFCOMM socket, which the caller owns.
 * QBX_BT_GetBackend returns this backend unless another has been set.
 */
#include "Platform/Base/GSystemLog.h"
#include "Platform/QBXBT/GBlueZBus.h"
#include "Platform/QBXBT/QBXBTBackend.h"

#include <bluetooth/bluetooth.h>
#include <bluetooth/rfcomm.h>
#include <bluetooth/sdp.h>
#include <bluetooth/sdp_lib.h>
#include <gio/gio.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

// BlueZ: devices and the adapter from its D-Bus objects, links as RFCOMM sockets on the channel the
// device's serial port service names (channel 1 when it names none).

namespace
{
constexpr uint8_t kDefaultChannel = 1;
constexpr uint16_t kSerialPortServiceClass = 0x1101;

// Calls the visitor with each object's interface name and its properties.
template <typename Visitor> void VisitBlueZObjects(Visitor visit)
{
    GError* pError = nullptr;
    GDBusConnection* pBus = GBlueZBus::ConnectSync();
    if (pBus == nullptr)
        return;
    // Waits at most 2000 ms; a reply of another type than the one given here counts as a failure,
    // so the g_variant_get below can rely on the format.
    GVariant* pReply = g_dbus_connection_call_sync(
        pBus, "org.bluez", "/", "org.freedesktop.DBus.ObjectManager", "GetManagedObjects", nullptr,
        G_VARIANT_TYPE("(a{oa{sa{sv}}})"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &pError);
    if (pReply == nullptr)
    {
        g_clear_error(&pError);
        g_object_unref(pBus);
        return;
    }
    GVariantIter* pObjects = nullptr;
    g_variant_get(pReply, "(a{oa{sa{sv}}})", &pObjects);
    const char* pPath = nullptr;
    GVariantIter* pInterfaces = nullptr;
    // g_variant_iter_next, unlike g_variant_iter_loop, frees nothing between rounds, so the inner
    // iterator and each property dictionary are released by hand. The strings fetched with & point
    // into the reply and must not be freed.
    while (g_variant_iter_next(pObjects, "{&oa{sa{sv}}}", &pPath, &pInterfaces))
    {
        const char* pInterface = nullptr;
        GVariant* pProperties = nullptr;
        while (g_variant_iter_next(pInterfaces, "{&s@a{sv}}", &pInterface, &pProperties))
        {
            visit(std::string(pInterface), pProperties);
            g_variant_unref(pProperties);
        }
        g_variant_iter_free(pInterfaces);
    }
    g_variant_iter_free(pObjects);
    g_variant_unref(pReply);
    g_object_unref(pBus);
}

std::string StringProperty(GVariant* pProperties, const char* pName)
{
    const char* pValue = nullptr;
    // The text belongs to the dictionary and is copied into the result; a missing property or one
    // of another type gives an empty string.
    return g_variant_lookup(pProperties, pName, "&s", &pValue) && pValue != nullptr ? pValue : "";
}

bool BoolProperty(GVariant* pProperties, const char* pName)
{
    // g_variant_lookup writes a gboolean, which is an int, so a C++ bool would be too small here.
    gboolean bValue = FALSE;
    return g_variant_lookup(pProperties, pName, "b", &bValue) && bValue;
}

// The RFCOMM channel of the device's serial port service.
uint8_t SerialPortChannel(const bdaddr_t& address)
{
    bdaddr_t any{};
    sdp_session_t* pSession = sdp_connect(&any, &address, SDP_RETRY_IF_BUSY);
    if (pSession == nullptr)
        return kDefaultChannel;
    uuid_t serialPort;
    sdp_uuid16_create(&serialPort, kSerialPortServiceClass);
    sdp_list_t* pSearch = sdp_list_append(nullptr, &serialPort);
    // The upper 16 bits hold the first attribute and the lower 16 the last: 0x0000 to 0xffff asks
    // for them all.
    uint32_t nRange = 0x0000ffff;
    sdp_list_t* pAttributes = sdp_list_append(nullptr, &nRange);
    sdp_list_t* pRecords = nullptr;
    uint8_t nChannel = kDefaultChannel;
    if (sdp_service_search_attr_req(pSession, pSearch, SDP_ATTR_REQ_RANGE, pAttributes, &pRecords) == 0)
    {
        for (sdp_list_t* pItem = pRecords; pItem != nullptr; pItem = pItem->next)
        {
            auto* pRecord = static_cast<sdp_record_t*>(pItem->data);
            sdp_list_t* pProtocols = nullptr;
            // Once a channel other than 1 is found, later records are no longer examined but are
            // still freed below.
            if (nChannel == kDefaultChannel && sdp_get_access_protos(pRecord, &pProtocols) == 0)
            {
                const int nFound = sdp_get_proto_port(pProtocols, RFCOMM_UUID);
                // RFCOMM channels run from 1 to 30; a result of 0 leaves the default in place.
                if (nFound > 0 && nFound <= 30)
                    nChannel = static_cast<uint8_t>(nFound);
                // Each entry is itself a list, so the inner lists are freed before the outer one.
                sdp_list_foreach(pProtocols, reinterpret_cast<sdp_list_func_t>(sdp_list_free), nullptr);
                sdp_list_free(pProtocols, nullptr);
            }
            sdp_record_free(pRecord);
        }
        sdp_list_free(pRecords, nullptr);
    }
    sdp_list_free(pSearch, nullptr);
    sdp_list_free(pAttributes, nullptr);
    sdp_close(pSession);
    return nChannel;
}

class QBXBTSystemBackend : public QBXBTBackend
{
public:
    bool Available() override
    {
        bool bPowered = false;
        VisitBlueZObjects(
            [&bPowered](const std::string& sInterface, GVariant* pProperties)
            {
                if (sInterface == "org.bluez.Adapter1" && BoolProperty(pProperties, "Powered"))
                    bPowered = true;
            });
        return bPowered;
    }
    bool InquiryEnabled() override { return Available(); }
    std::vector<QBX_BT_Device> Devices() override
    {
        std::vector<QBX_BT_Device> vDevices;
        VisitBlueZObjects(
            [&vDevices](const std::string& sInterface, GVariant* pProperties)
            {
                if (sInterface != "org.bluez.Device1" || !BoolProperty(pProperties, "Paired"))
                    return;
                QBX_BT_Device device;
                device.sAddress = StringProperty(pProperties, "Address");
                // BlueZ's alias is the user's name, or the device's own when the user gave none.
                device.sName = StringProperty(pProperties, "Name");
                // Name "Probe" with alias "Bench 2" gives the user name "Bench 2"; an alias equal
                // to the name leaves it empty, and without a name the alias serves as the name.
                const std::string sAlias = StringProperty(pProperties, "Alias");
                if (device.sName.empty())
                    device.sName = sAlias;
                else if (sAlias != device.sName)
                    device.sUserName = sAlias;
                vDevices.push_back(device);
            });
        return vDevices;
    }
    int Connect(const std::string& sAddress) override
    {
        sockaddr_rc address{};
        address.rc_family = AF_BLUETOOTH;
        if (str2ba(sAddress.c_str(), &address.rc_bdaddr) != 0)
            return -1;
        address.rc_channel = SerialPortChannel(address.rc_bdaddr);
        const int nSocket = socket(AF_BLUETOOTH, SOCK_STREAM | SOCK_CLOEXEC, BTPROTO_RFCOMM);
        if (nSocket < 0)
            return -1;
        // On failure the descriptor is closed here, so the caller gets either a connected socket
        // to close itself or -1.
        if (connect(nSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        {
            GSystemLog::Writef("*** RFCOMM connect to %s channel %u failed.", sAddress.c_str(),
                               address.rc_channel);
            close(nSocket);
            return -1;
        }
        return nSocket;
    }
};

std::atomic<QBXBTBackend*> gTestBackend{nullptr};
} // namespace

QBXBTBackend* QBX_BT_GetBackend()
{
    static QBXBTSystemBackend s_System;
    // The set backend is not owned here and must outlive its use.
    QBXBTBackend* pBackend = gTestBackend.load();
    return pBackend != nullptr ? pBackend : &s_System;
}

void QBX_BT_SetBackend(QBXBTBackend* pBackend)
{
    gTestBackend = pBackend;
}
