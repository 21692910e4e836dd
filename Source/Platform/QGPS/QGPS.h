#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Our own layer in place of the maker's GPS sensor library: the calls the GPS sensor's source makes, with
// the behaviour it relies on, over a backend that a test or a demonstration installs. Without a backend no
// device is listed or found. Talking to the real sensor is not done. Statuses are 0 for success; names
// are NUL-terminated UTF-8 texts in the caller's buffers.

// One position record as the library fills it: 136 bytes, little-endian, natural alignment.
struct QGPS_POS_RECORD
{
    uint8_t m_Reserved0[8];
    double m_fLatitudeDegrees;
    double m_fLatitudeMinutes;
    // 0 north, anything else south.
    int32_t m_nLatitudeHemisphere;
    uint8_t m_Reserved1[12];
    double m_fLongitudeDegrees;
    double m_fLongitudeMinutes;
    // 0 east, anything else west.
    int32_t m_nLongitudeHemisphere;
    uint8_t m_Reserved2[12];
    double m_fAltitude;
    // 0: the record holds no valid fix.
    int32_t m_nFix;
    uint8_t m_Reserved3[4];
    double m_fHorizontalError;
    double m_fSecondError;
    // Kilometres per hour.
    double m_fSpeed;
    double m_fDirection;
    uint8_t m_Reserved4[8];
    int32_t m_nSatellites;
    uint8_t m_Reserved5[4];
};
static_assert(sizeof(QGPS_POS_RECORD) == 136, "the library's record is 136 bytes");
static_assert(offsetof(QGPS_POS_RECORD, m_nFix) == 80 && offsetof(QGPS_POS_RECORD, m_nSatellites) == 128,
              "the library's record layout");

struct QGPS_DeviceList;
using QGPS_DeviceRef = void*;

// What stands behind the calls. Device references stay valid while the backend lives.
class QGPSBackend
{
public:
    virtual ~QGPSBackend() = default;
    // False: no list could be made.
    virtual bool ListDevices(std::vector<QGPS_DeviceRef>* pDevices) = 0;
    virtual int32_t DeviceName(QGPS_DeviceRef pDevice, std::string* pName) = 0;
    virtual bool IsOpen(QGPS_DeviceRef pDevice) = 0;
    virtual bool IsUnplugged(QGPS_DeviceRef pDevice) = 0;
    virtual int32_t SystemPort(QGPS_DeviceRef pDevice, std::string* pPort) = 0;
    virtual QGPS_DeviceRef FindByName(const std::string& sName) = 0;
    virtual int32_t Open(QGPS_DeviceRef pDevice) = 0;
    virtual int32_t Close(QGPS_DeviceRef pDevice) = 0;
    virtual int32_t ClearIO(QGPS_DeviceRef pDevice) = 0;
    virtual int32_t Position(QGPS_DeviceRef pDevice, QGPS_POS_RECORD* pRecord, int32_t nTimeoutMs) = 0;
    virtual int32_t Meta(QGPS_DeviceRef pDevice, std::string* pText) = 0;
};

// Installs the backend (null: none); on the main thread while no device is in use.
void QGPS_SetBackend(QGPSBackend* pBackend);

bool QGPS_Get_All_Devices(QGPS_DeviceList** ppList);
int32_t QGPS_Count_Device_Array(QGPS_DeviceList* pList);
QGPS_DeviceRef QGPS_Get_Device_At_Index(QGPS_DeviceList* pList, int32_t nIndex);
int32_t QGPS_Get_Device_Name(QGPS_DeviceRef pDevice, char* pBuffer, int32_t nSize);
bool QGPS_Device_Is_Open(QGPS_DeviceRef pDevice);
bool QGPS_Device_Is_Unplugged(QGPS_DeviceRef pDevice);
int32_t QGPS_Get_Device_System_Port(QGPS_DeviceRef pDevice, char* pBuffer, int32_t nSize);
void QGPS_Destroy_Device_List(QGPS_DeviceList* pList);
QGPS_DeviceRef QGPS_Find_Device_By_Name(const char* pName);
int32_t QGPS_Open_Device(QGPS_DeviceRef pDevice);
int32_t QGPS_Close_Device(QGPS_DeviceRef pDevice);
int32_t QGPS_Device_Clear_IO(QGPS_DeviceRef pDevice);
int32_t QGPS_Get_Position(QGPS_DeviceRef pDevice, QGPS_POS_RECORD* pRecord, int32_t nTimeoutMs);
int32_t QGPS_Get_Device_Meta(QGPS_DeviceRef pDevice, char* pBuffer, int32_t nSize);
void QGPS_Get_Library_Version(int32_t* pMajor, int32_t* pMinor, int32_t* pThird, int32_t* pFourth);

// The layer's own version.
inline constexpr int32_t kQGPSLayerVersion[4] = {1, 0, 0, 0};
// A status for a call without a backend or device.
inline constexpr int32_t kQGPSStatusNoDevice = 14;
