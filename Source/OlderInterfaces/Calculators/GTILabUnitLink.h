#pragma once

#include "OlderInterfaces/Calculators/GTICalculatorRecords.h"
#include "Base/QBXTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class GDeviceIO;

// What the CBL and the CBL 2 share: commands sent as lists of 13-character numbers over the classic link,
// replies read back as lists, and the names of their channels.
class GTILabUnitLink
{
public:
    GTILabUnitLink() = delete;

    // The program plays the calculator: it sends as 0x89, the unit answers as 0x19.
    static constexpr uint8_t kProgramID = 0x89;
    static constexpr uint8_t kUnitID = 0x19;
    static constexpr size_t kValueLength = 13;
    static constexpr size_t kReplyCapacity = 65535;

    // Channel numbers.
    static constexpr int32_t kChannelTime = -1;
    static constexpr int32_t kChannelEvents = -2;
    static constexpr int32_t kChannelMotion1 = 11;
    static constexpr int32_t kChannelMotion2 = 12;
    static constexpr int32_t kVelocityOffset = 100;
    static constexpr int32_t kAccelerationOffset = 200;
    // What a channel query answers for a channel without data.
    static constexpr double kNoData = -999.9;

    // -- Archive operations: the second value of an archive command.
    static constexpr int32_t kArchiveInfo = 1;
    static constexpr int32_t kArchiveLabel = 3;
    static constexpr int32_t kArchiveLabelField = 901;
    static constexpr int32_t kArchiveRestoreDataSet = 23;
    static constexpr int32_t kArchiveStoredList = 35;
    static constexpr int32_t kArchiveSetup = 935;
    // --

    // The whole-number part, right-aligned in six characters, the decimal point and six zeros.
    static std::string ConvertLongToASCII(int64_t nValue, wchar_t cDecimalPoint);
    // A reply value: a blank, then the number in characters 1-2, 4-8 and 10-12.
    static bool ConvertTIRealToDouble(const uint8_t* pValue, double* pResult);
    // Appends the reply's values; false when a value does not start with a blank or the count runs past
    // the bytes received (the values before stay).
    static bool ParseListData(const STIPacket& packet, std::vector<double>* pValues);
    static std::vector<uint8_t> NewNameRecord(const std::vector<uint8_t>& vBytes, bool bChecksum);
    // The command list packet's data: count, values, a zero byte.
    static std::vector<uint8_t> MakeCommandData(const std::vector<double>& vCommand, wchar_t cDecimalPoint);

    static int64_t SendCommand(GDeviceIO* pDevice, const std::vector<double>& vCommand);
    static int64_t MakeAndSendCommand(GDeviceIO* pDevice, const std::vector<double>& vCommand);
    static int64_t GetResponse(GDeviceIO* pDevice, std::vector<double>* pValues);

    // The channel's name; numbered motion names call the first motion channel by its number. Velocity,
    // acceleration and events only with the CBL 2's names.
    static std::string ConvertLongToCatalogName(int64_t nChannel, bool bNumberedMotionNames, bool bCBL2);
    // 0 for a name that is none of them.
    static int64_t ConvertCatalogNameToLong(const std::string& sName, bool bCBL2);
};
