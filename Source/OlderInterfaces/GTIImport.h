#pragma once

#include "Base/QBXTypes.h"
#include "Collection/Types/GPortRef.h"
#include "OlderInterfaces/Calculators/GTICalculatorRecords.h"

#include <cstdint>
#include <string>
#include <vector>

// What the import dialog edits: the port and cable, whether stored experiments are asked for, the items
// chosen (full catalogue names) and the calculator source found.
struct STIImport
{
    uint8_t m_nModelCode = 0;
    EPortType m_ePortType = kPortTypeSerial;
    cppstring m_sPortName;
    int32_t m_nDeviceKind = 0;
    bool m_bIncludeSavedExperiments = false;
    std::vector<std::string> m_vListNames;
    std::vector<std::string> m_vMatrixNames;
    std::vector<std::string> m_vDataTableNames;
    std::vector<std::string> m_vFunctionNames;
    std::vector<std::string> m_vSavedExperimentNames;
    int64_t m_nCalculatorSource = 0;
};

// The rows of the catalogue list: each kind's separator and its names without their shared folder.
struct STIDisplayList
{
    std::vector<std::string> m_vRows;
    size_t m_nLists = 0;
    size_t m_nDataTables = 0;
    size_t m_nSavedExperiments = 0;
    std::string m_sListRoot;
    std::string m_sDataTableRoot;
    std::string m_sSavedExperimentRoot;
};

// Port classes of the import's port list.
enum ETIPortClass : int32_t
{
    kTIPortClassSerial = 0,
    kTIPortClassUSBCable = 1,
    kTIPortClassUSB = 2,
};

// The import of a graphing calculator's, a lab unit's or the older interface's stored data into one new
// data set: it asks for the port and items, reads each item from the calculator source, and deletes the
// source at the end.
class GTIImport
{
public:
    GTIImport() = delete;

    // 0 after an import (also one in which an item failed); -1 when there are no ports, the dialog was
    // cancelled or no data set could be made.
    static int64_t OnFileImportTIImport(bool bThroughOlderInterface);

    static std::vector<cppstring> GetPortNames(bool bOlderInterface, std::vector<int32_t>* pClasses);
    static bool ScanForCalculator(STIImport* pRecord);
    static bool GetCatalog(STIUserCatalog* pNames, bool bIncludeSavedExperiments);
    static STIDisplayList MassageStrings(std::vector<std::string> vLists, std::vector<std::string> vDataTables,
                                         std::vector<std::string> vSavedExperiments);
    // Deletes the calculator source through the source factory; the ID becomes 0.
    static void DeleteCalculatorSource();

    // The one calculator source the command and its dialog work with; 0 when none.
    static int64_t gTICalculatorID;
};

// True when list name a sorts before b: "L" names by their number (a subscript digit counts), then the
// others by bytes.
bool ListNameComparator(const std::string& a, const std::string& b);
