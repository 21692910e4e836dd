#pragma once

#include "Base/QBXTypes.h"
#include "Handheld/SFileFolderInfo.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The file-transfer commands of a full-size handheld: codes, parameter layouts and the listing bytes.
// Integers are 32-bit little-endian; texts are UTF-8 in fixed-width fields padded with zero bytes, and a
// text that fills its field has no terminator. A text longer than its field would name another unit path
// once cut, so it is refused instead: nothing is sent.
namespace GTrekpadFileProtocol
{
constexpr uint8_t kCmdListFolderBlock = 164;
constexpr uint8_t kCmdOpenFile = 165;
constexpr uint8_t kCmdReadChunk = 166;
constexpr uint8_t kCmdWriteChunk = 167;
constexpr uint8_t kCmdCloseFile = 168;
constexpr uint8_t kCmdDelete = 169;
constexpr uint8_t kCmdCreateFolder = 170;
constexpr uint8_t kCmdSetClock = 176;
constexpr uint8_t kCmdStartCommand = 177;
constexpr uint8_t kCmdPollCommand = 178;

constexpr size_t kPathBytes = 256;
constexpr size_t kChunkBytes = 4096;
constexpr size_t kListingBlockBytes = 4096;
constexpr size_t kCountBytes = 4;
constexpr size_t kPollHeaderBytes = 6;
constexpr size_t kClockBytes = 41;
constexpr size_t kClockZoneIDBytes = 32;
constexpr size_t kClockZoneNameBytes = 16;
// The unit's own constant in the open and create-folder commands, sent unchanged.
constexpr uint8_t kUnitConstant = 0x70;
constexpr uint8_t kOpenForReading = 1;
constexpr uint8_t kOpenForWriting = 2;
// A listing stops after this many blocks, whatever the unit says of more.
constexpr uint32_t kMaxListingBlocks = 4096;

constexpr long kListTimeoutMs = 60000;
constexpr long kFileTimeoutMs = 10000;
constexpr long kClockTimeoutMs = 1000;

// The text's UTF-8 in the field of nWidth bytes at pField, zero-padded; false, with the field untouched,
// when it does not fit.
bool PutText(const cppstring& sText, uint8_t* pField, size_t nWidth);
// Whether the text fits a field of nWidth bytes.
bool Fits(const cppstring& sText, size_t nWidth);
// The text of a field: up to the first zero byte or the field's end, decoded from UTF-8.
cppstring GetText(const uint8_t* pField, size_t nWidth);

// A command's arguments as a list, never one command line: each argument's UTF-8 followed by a zero byte,
// the list ended by the padding. False when the list does not fit the field or holds an empty argument
// (which the list could not tell from its end).
bool PutArguments(const std::vector<cppstring>& vArguments, uint8_t* pField, size_t nWidth);
std::vector<cppstring> GetArguments(const uint8_t* pField, size_t nWidth);

void PutInt(int32_t nValue, uint8_t* pBytes);
int32_t GetInt(const uint8_t* pBytes);

// The entries of joined listing bytes: an attribute byte, the name, a zero byte. Entries that are neither
// a file (0x02) nor a folder (0x04), "." and "..", and a last entry without its zero byte are left out.
void ParseListing(const std::vector<uint8_t>& vBytes, std::vector<SFileFolderInfo>* pList);
// The listing bytes of entries, as the unit sends them.
std::vector<uint8_t> MakeListing(const std::vector<SFileFolderInfo>& vEntries);
} // namespace GTrekpadFileProtocol
