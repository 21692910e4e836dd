#pragma once

#include <cstdint>

// Blobs: small checksummed packets, little-endian, at most 255 bytes. Byte 0 is the type, byte 1 the whole
// length, byte 2 the command's rolling counter, byte 3 the checksum, byte 4 the command code. A command
// carries its payload from byte 5; a response echoes the counter in byte 5 and carries its payload from
// byte 6; a measurement blob holds the channel mask in byte 6, the samples per channel in byte 7 and the
// interleaved 16-bit samples from byte 8.
namespace GBlobProtocol
{
constexpr int32_t kMaxBlobLength = 255;
constexpr int32_t kCommandHeaderLength = 5;
constexpr int32_t kResponseHeaderLength = 6;
constexpr int32_t kMeasurementHeaderLength = 8;
constexpr int32_t kMaxCommandPayload = 250;
constexpr int32_t kInitPatternLength = 20;
constexpr int32_t kInitResponseLength = kResponseHeaderLength + kInitPatternLength;

constexpr uint8_t kTypeCommand = 0x40;
constexpr uint8_t kTypeClassMask = 0xE0;
constexpr uint8_t kTypeResponse = 0x80;
constexpr uint8_t kTypeResponseAlt = 0xA0;
constexpr uint8_t kTypeMeasurement = 0x20;
constexpr uint8_t kFlagDeviceError = 0x04;
constexpr uint8_t kFlagFirstBlob = 0x08;
constexpr uint8_t kFlagLastBlob = 0x10;

// The commands the host sends.
enum EBlobCommand : uint8_t
{
    kCmdGetStatus = 0x10,
    kCmdStartMeasurements = 0x18,
    kCmdStopMeasurements = 0x19,
    kCmdInit = 0x1A,
    kCmdSetMeasurementPeriod = 0x1B,
    kCmdGetMeasurementPeriod = 0x1C,
    kCmdSetLED = 0x1D,
    kCmdGetLED = 0x1E,
    kCmdGetDeviceID = 0x20,
    kCmdWriteNonVolatileMemory = 0x21,
    kCmdReadNonVolatileMemory = 0x27,
    kCmdSetSensorChannelMask = 0x2C,
    kCmdSetCollectionSetup = 0x2E,
    kCmdGetCollectionSetup = 0x2F,
    kCmdStoredRunInformation = 0x30,
    kCmdDeleteStoredRuns = 0x31,
    kCmdOverflowAcknowledge = 0x34,
};

// Memory moves in chunks of at most these many bytes.
constexpr uint32_t kMaxReadChunk = 6144;
constexpr uint32_t kMaxWriteChunk = 244;

// Fixed by the unit's firmware: the init command's payload and the pattern its response carries.
extern const uint8_t kBlobInitCommandPayload[kInitPatternLength];
extern const uint8_t kBlobInitResponsePayload[kInitPatternLength];

// The 8-bit wrapping sum of bytes 0 to 2 and 4 to length - 1; byte 3 is left out.
uint8_t CalculateBlobChecksum(const uint8_t* pBlob);
// A command blob with the counter and checksum filled in, into a buffer of 255 bytes; its length, or 0
// for a payload that does not fit. The init command always carries its fixed payload.
int32_t BuildCommandBlob(uint8_t nCmd, const uint8_t* pPayload, int32_t nPayloadLength, uint8_t nCounter,
                         uint8_t* pBlob);
// Whether 26 bytes are the init response that echoes the counter.
bool IsInitResponse(const uint8_t* pBytes, uint8_t nExpectedCounter);
// Whether the samples that a measurement blob's mask and count announce lie inside its length.
bool MeasurementBlobFits(const uint8_t* pBlob);
int32_t CountChannelBits(uint8_t nMask);

inline void PutUInt32(uint8_t* p, uint32_t n)
{
    p[0] = static_cast<uint8_t>(n);
    p[1] = static_cast<uint8_t>(n >> 8);
    p[2] = static_cast<uint8_t>(n >> 16);
    p[3] = static_cast<uint8_t>(n >> 24);
}
inline uint32_t GetUInt32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
inline uint16_t GetUInt16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
} // namespace GBlobProtocol
