#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the calculator sources and the import command exchange, and the classic link's packets. Names and
// texts are 8-bit, as the calculators send them.

// The catalogue types of a calculator variable.
enum ETICatalogType : int32_t
{
    kTICatalogList = 2,
    kTICatalogMatrix = 3,
    kTICatalogDataTable = 4,
    kTICatalogFunction = 5,
    kTICatalogSavedExperiment = 6,
    kTICatalogListToo = 7,
};

// One variable of the calculator: its raw entry is the calculator's own bytes for it.
struct STICatalogItem
{
    int32_t m_nType = 0;
    std::string m_sName;
    std::string m_sRawEntry;
};

struct STIVar_LIST
{
    std::string m_sName;
    std::string m_sSecondName;
    std::vector<double> m_vValues;
};

// A data table.
struct STIVar_CBLDATA
{
    std::string m_sName;
    std::vector<std::string> m_vColumnNames;
    std::vector<std::string> m_vColumnTitles;
    std::vector<std::vector<double>> m_vColumns;
};

// A stored experiment of a lab unit or the older interface.
struct STIVar_SAVEDEXP
{
    std::string m_sName;
    std::vector<double> m_vChannels;
    bool m_bUserInput = false;
    int64_t m_nStoredIndex = 0;
    std::vector<STIVar_LIST> m_vLists;
};

struct STIVar_MATRIX
{
};

struct STIVar_FUNCTION
{
};

// The catalogue's names by kind, and whose they are.
struct STIUserCatalog
{
    std::vector<std::string> m_vListNames;
    std::vector<std::string> m_vMatrixNames;
    std::vector<std::string> m_vDataTableNames;
    std::vector<std::string> m_vFunctionNames;
    std::vector<std::string> m_vSavedExperimentNames;
    int64_t m_nObjectID = 0;
};

// What a calculator sends while it waits to send lists on its own, and the names received so far.
struct STIXmitPoll
{
    int32_t m_nBytes = 0;
    std::vector<std::string> m_vNames;
};

// The commands of the classic link.
enum ETILinkCommand : uint8_t
{
    kTICommandRTS = 0x06,
    kTICommandRDY = 0x09,
    kTICommandXDP = 0x15,
    kTICommandACK = 0x56,
    kTICommandCHK = 0x5A,
    kTICommandReadyCheck = 0x68,
    kTICommandScreenRequest = 0x6D,
    kTICommandRTC = 0x78,
    kTICommandDONE = 0x92,
    kTICommandGET = 0xA2,
};

struct STIPacketHeader
{
    uint8_t m_nMachineID = 0;
    uint8_t m_nCommand = 0;
    uint16_t m_nLength = 0;
};

// A packet: to send, its buffer holds the data and the two checksum bytes; read, the data. The capacity is
// the buffer's size, which must hold any 16-bit length.
struct STIPacket
{
    STIPacketHeader m_Header;
    size_t m_nCapacity = 0;
    std::vector<uint8_t> m_vData;

    // The data bytes that are really there: the header's length, bounded by the buffer.
    size_t DataLength() const { return std::min<size_t>(m_Header.m_nLength, m_vData.size()); }
};
