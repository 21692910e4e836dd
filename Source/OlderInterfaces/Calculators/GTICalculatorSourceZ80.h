#pragma once

#include "OlderInterfaces/Calculators/GTICalculatorSource.h"

#include <vector>

// A Z80 graphing calculator (TI-73, TI-82, TI-83, TI-83 Plus/84 Plus, TI-85, TI-86) on a classic link: its
// directory, its lists, and the lists a TI-82 or TI-85 sends on its own, which cannot be asked for.
class GTICalculatorSourceZ80 : public GTICalculatorSource
{
public:
    explicit GTICalculatorSourceZ80(GStdObject* pParent);

    const char* GetClassnameString() const override { return "GTICalculatorSourceZ80"; }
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
    // Receives what the calculator is sending until its DONE.
    int64_t GetXMITCalcList(std::vector<STIVar_LIST>* pLists);
    const std::vector<STIVar_LIST>& GetReceivedLists() const { return m_vReceivedLists; }

    // -- Variable formats.
    // The 9-byte real of the TI-73 to TI-83 Plus; NaN above the exponent limit, 0 below.
    static int64_t ConvertTIRealToDouble(const uint8_t (&real)[9], double* pValue);
    // The 10-byte real of the TI-85 and TI-86.
    static int64_t ConvertTIRealToDouble(const uint8_t (&real)[10], double* pValue);
    // Appends the list's elements; false when the count it gives runs past the bytes received.
    bool ParseListData(const STIPacket& packet, std::vector<double>* pValues) const;
    static bool ParseMatrixData(const STIPacket& packet, std::vector<double>* pValues);
    static bool ParseFunctionData(const STIPacket& packet, std::vector<double>* pValues);
    // Names the directory entry by the model's rules; true when it belongs in the catalogue.
    bool ConvertZ80CatalogItemForDisplay(STICatalogItem* pItem) const;
    // The name of a list a TI-82 or TI-85 sends on its own; false when it is not such a list.
    bool AcceptSentVariableHeader(const STIPacket& packet, std::string* pName) const;
    static std::vector<uint8_t> New83NameRecord(uint16_t nSize, uint8_t nType, const std::string* pEntry,
                                                bool bChecksum);
    static std::vector<uint8_t> New86DirectoryRequestRecord(uint16_t nSize, uint8_t nType, bool bChecksum);
    // --

    static constexpr size_t kRawEntryLength = 11;
    static constexpr size_t kListPacketCapacity = 65535;

private:
    std::vector<STIVar_LIST> m_vReceivedLists;
};
