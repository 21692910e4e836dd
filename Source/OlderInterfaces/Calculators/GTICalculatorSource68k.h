#pragma once

#include "OlderInterfaces/Calculators/GTICalculatorSource.h"

#include <vector>

// A 68k graphing calculator (TI-89, TI-92, TI-92 Plus) on a classic link: its folders and directory, its
// lists and its data tables. Its lists are read from their end backward.
class GTICalculatorSource68k : public GTICalculatorSource
{
public:
    explicit GTICalculatorSource68k(GStdObject* pParent);

    const char* GetClassnameString() const override { return "GTICalculatorSource68k"; }
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    bool UpdateCatalog(bool bIncludeSavedExperiments) override;
    int64_t GetVariable(STIVar_LIST* pVar) override;
    int64_t GetVariable(STIVar_MATRIX* pVar) override;
    int64_t GetVariable(STIVar_CBLDATA* pVar) override;
    int64_t GetVariable(STIVar_FUNCTION* pVar) override;
    int64_t SendVariable(STIVar_LIST* pVar) override;
    int64_t SendVariable(STIVar_MATRIX* pVar) override;
    int64_t SendVariable(STIVar_CBLDATA* pVar) override;
    int64_t SendVariable(STIVar_FUNCTION* pVar) override;

    int64_t GetCalcList(const STICatalogItem& item, std::vector<double>* pValues);
    int64_t GetCalcDataTable(const STICatalogItem& item, STIVar_CBLDATA* pTable);

    // -- Variable formats. Every offset and count the calculator gives is bounded by the bytes received;
    // values read before a failure stay.
    // The real in the 10-byte window whose first byte is not part of it.
    static int64_t ConvertTIRealToDouble(const uint8_t (&window)[10], double* pValue);
    static bool ParseListData(const STIPacket& packet, std::vector<double>* pValues, bool bFirstPacket);
    static bool ParseDataTableData(const STIPacket& packet, STIVar_CBLDATA* pTable, bool bFirstPacket);
    // The list content whose size word is at the offset, read backward; the same layout inside a table.
    static bool ParseListContent(const uint8_t* pData, size_t nLength, size_t nSizeAt, std::vector<double>* pValues);
    static bool ParseMatrixData(const STIPacket& packet, std::vector<double>* pValues);
    static bool ParseFunctionData(const STIPacket& packet, std::vector<double>* pValues);
    // Names the directory entry within its folder; a folder entry becomes the folder (when one is given).
    static bool ConvertCatalogItemForDisplay(STICatalogItem* pItem, std::string* pFolder);
    static std::vector<uint8_t> New68kNameRecord(uint16_t nLength, uint8_t nType, const std::string* pName,
                                                 bool bChecksum);
    static std::string MakeColumnName(int64_t nColumn);
    // --

    static constexpr size_t kMaxNameLength = 17;
    static constexpr size_t kPacketCapacity = 65535;

private:
    // The exchange of a list or data table; the parser reads each data packet.
    template <typename Parse> int64_t GetVariableData(const STICatalogItem& item, Parse parse);
};
