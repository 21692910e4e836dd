#pragma once

#include "OlderInterfaces/Calculators/GTICARS.h"
#include "OlderInterfaces/Calculators/GTICalculatorSource.h"

#include <vector>

// A graphing calculator plugged straight into USB: its filtered directory is the catalogue, its lists and
// data tables are read as files, each read a whole exchange of its own.
class GTICARSSource : public GTICalculatorSource
{
public:
    explicit GTICARSSource(GStdObject* pParent);
    ~GTICARSSource() override;

    const char* GetClassnameString() const override { return "GTICARSSource"; }
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    int64_t InitDevice(GPortRef* pPortRef) override;
    bool UpdateCatalog(bool bIncludeSavedExperiments) override;
    int64_t GetVariable(STIVar_LIST* /*pVar*/) override { return 0; }
    int64_t GetVariable(STIVar_MATRIX* /*pVar*/) override { return 0; }
    int64_t GetVariable(STIVar_CBLDATA* /*pVar*/) override { return 0; }
    int64_t GetVariable(STIVar_FUNCTION* /*pVar*/) override { return 0; }
    int64_t SendVariable(STIVar_LIST* /*pVar*/) override { return 0; }
    int64_t SendVariable(STIVar_MATRIX* /*pVar*/) override { return 0; }
    int64_t SendVariable(STIVar_CBLDATA* /*pVar*/) override { return 0; }
    int64_t SendVariable(STIVar_FUNCTION* /*pVar*/) override { return 0; }

    int64_t GetCalcList(const GTIFileObject& file, std::vector<double>* pValues);
    int64_t GetCalcDataTable(const GTIFileObject& file, STIVar_CBLDATA* pTable);
    // The last catalogue update's result, which the catalogue message reports.
    int64_t GetLastCatalogResult() const { return m_nLastCatalogResult; }

    static int64_t ScanPortForCalculator(GPortRef* pPortRef, uint8_t* pModel, GDeviceIO* pDevice);
    static bool DirectUSBDevicesAvailable();
    // -- Platform half: a port device for the first attached USB device of the IDs, or none.
    static GDeviceIO* CreateDeviceFromUSBInfo(uint32_t nVendorID, uint32_t nProductID);
    // --

    const GTIQueryObject& GetQuery() const { return m_Query; }
    const std::vector<GTIFileObject>& GetFiles() const { return m_vFiles; }

    static constexpr uint16_t kListTypeWord1 = 0xF007;
    static constexpr uint16_t kListTypeWord2 = 1;
    static constexpr uint16_t k68kTypeWord1 = 0xF004;
    static constexpr uint16_t k68kListTypeWord2 = 4;
    static constexpr uint16_t k68kDataTableTypeWord2 = 10;

private:
    std::vector<GTIFileObject> m_vFiles;
    GTIQueryObject m_Query;
    int64_t m_nLastCatalogResult = 0;
};
