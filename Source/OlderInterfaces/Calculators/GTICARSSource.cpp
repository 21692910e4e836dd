/*
 * Presents a calculator on direct USB as a source: InitDevice queries it for its model,
 * UpdateCatalog reads its directory, and Message finds a list or data table by name and fetches
 * its file. m_vFiles and m_vCatalog are parallel, entry i of one describing entry i of the other,
 * so they must be rebuilt together. Lists and tables can be found only after a successful
 * UpdateCatalog. File contents are decoded by the helpers of the Z80 and 68k sources, chosen by
 * the file's two type words.
 */
#include "OlderInterfaces/Calculators/GTICARSSource.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Collection/GDeviceIO.h"
#include "OlderInterfaces/Calculators/GTICalculatorSource68k.h"
#include "OlderInterfaces/Calculators/GTICalculatorSourceZ80.h"
#include "OlderInterfaces/Calculators/GTIUSBGraphLinkDevice.h"

#include <algorithm>
#include <memory>

GTICARSSource::GTICARSSource(GStdObject* pParent) : GTICalculatorSource(kStdObjectTypeSourceTICalculatorCARS, pParent)
{
}

GTICARSSource::~GTICARSSource() = default;

int64_t GTICARSSource::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kTIGetCalculatorName:
        // The name comes from the query made in InitDevice; no new exchange takes place here.
        if (m_pDevice != nullptr && pData != nullptr)
            *static_cast<cppstring*>(pData) = GTextUtils::ConvertUTF8StringToUTF16WideString(m_Query.m_sAttribute2);
        GTICalculatorSource::Message(eMessage, pData);
        return 0;
    case GMsg::kTIGetList:
    case GMsg::kTIGetDataTable:
    {
        const bool bList = eMessage == GMsg::kTIGetList;
        const std::string sName = bList ? static_cast<STIVar_LIST*>(pData)->m_sName
                                        : static_cast<STIVar_CBLDATA*>(pData)->m_sName;
        for (size_t i = 0; i < m_vCatalog.size() && i < m_vFiles.size(); ++i)
        {
            const STICatalogItem& item = m_vCatalog[i];
            // Type and name must both match, which keeps a list and a data table of one name
            // apart. The name is the whole path from GetPathName, such as main\L1, and the first
            // match is used.
            if (item.m_nType != (bList ? kTICatalogList : kTICatalogDataTable) || item.m_sName != sName)
                continue;
            if (bList)
                return GetCalcList(m_vFiles[i], &static_cast<STIVar_LIST*>(pData)->m_vValues);
            GetCalcDataTable(m_vFiles[i], static_cast<STIVar_CBLDATA*>(pData));
            return 0;
        }
        return 0;
    }
    default:
        return GTICalculatorSource::Message(eMessage, pData);
    }
}

int64_t GTICARSSource::InitDevice(GPortRef* pPortRef)
{
    GDeviceIO* pDevice = CreateCalculatorDevice(pPortRef, this);
    GUtils::AssertPreamble(pDevice != nullptr, "GTICARSSource", "InitDevice", __LINE__, L"");
    if (pDevice == nullptr)
        return -1;
    // The old device goes only once its successor exists, so a failed creation leaves the source
    // as it was.
    DeleteDevice();
    m_pDevice = pDevice;
    if (GTICARS::DeviceQuery(m_pDevice, &m_Query) != 0)
        return -1;
    // Sets the link code along with the model code. The model is the low byte of the attribute:
    // 0x00000123 would give 0x23.
    SetModelCode(static_cast<uint8_t>(m_Query.m_nAttribute1 & 0xFF));
    pPortRef->m_nCalculatorMachineID = m_nModelCode;
    if (!m_pDevice->IsOpen())
    {
        const int64_t nResult = m_pDevice->Open(pPortRef);
        if (nResult != 0)
            return nResult;
    }
    // Copied after the machine ID was stored, so the device's own port record carries the model
    // too.
    m_pDevice->m_PortRef = *pPortRef;
    return 0;
}

bool GTICARSSource::UpdateCatalog(bool)
{
    // Read into a local vector: when the exchange fails, the previous files and catalogue both
    // stay usable.
    std::vector<GTIFileObject> vFiles;
    m_nLastCatalogResult = GTICARS::DeviceGetDirectory(m_pDevice, &vFiles);
    if (m_nLastCatalogResult != 0)
        return false;
    GTICARS::FilterDirectory(&vFiles, GTICARS::GetSupportedTypes());
    m_vFiles = vFiles;
    m_vCatalog.clear();
    // The catalogue is built from the filtered files in their order; skipping an entry here would
    // break the shared index that Message relies on.
    for (const GTIFileObject& file : m_vFiles)
    {
        STICatalogItem item;
        item.m_nType = GTICARS::GetVarTypeForFile(file);
        file.GetPathName(&item.m_sName);
        item.m_sRawEntry = item.m_sName;
        m_vCatalog.push_back(item);
    }
    return true;
}

// A file of the first type pair is a little-endian 16-bit count followed by 9-byte reals: a count
// of 3 needs 2 + 27 = 29 bytes. On a failure midway the values read before it remain in the
// result. A file of neither type pair gives an empty list and 0.
int64_t GTICARSSource::GetCalcList(const GTIFileObject& file, std::vector<double>* pValues)
{
    pValues->clear();
    std::vector<uint8_t> vBuffer;
    const int64_t nResult = GTICARS::DeviceGetFile(m_pDevice, file, &vBuffer);
    if (nResult != 0)
        return nResult;
    if (file.m_nTypeWord1 == kListTypeWord1 && file.m_nTypeWord2 == kListTypeWord2)
    {
        if (vBuffer.size() < 2)
            return -1;
        const size_t nCount = static_cast<size_t>(vBuffer[0] | (vBuffer[1] << 8));
        for (size_t i = 0; i < nCount; ++i)
        {
            // The count is the calculator's: only reals that arrived are read.
            const size_t nAt = 2 + 9 * i;
            if (nAt + 9 > vBuffer.size())
                return -1;
            uint8_t real[9];
            std::copy_n(vBuffer.begin() + static_cast<std::ptrdiff_t>(nAt), 9, real);
            double fValue = 0.0;
            if (GTICalculatorSourceZ80::ConvertTIRealToDouble(real, &fValue) == -1)
                return -1;
            pValues->push_back(fValue);
        }
        return 0;
    }
    if (file.m_nTypeWord1 == k68kTypeWord1 && file.m_nTypeWord2 == k68kListTypeWord2)
    {
        // The file's bytes are dressed as a classic link packet so that the 68k parser can take
        // them.
        STIPacket packet;
        packet.m_vData = vBuffer;
        // The header's length has 16 bits; without the bound a buffer of 65536 bytes would be
        // announced as 0.
        packet.m_Header.m_nLength = static_cast<uint16_t>(std::min<size_t>(vBuffer.size(), 0xFFFF));
        packet.m_nCapacity = vBuffer.size();
        GTICalculatorSource68k::ParseListData(packet, pValues, false);
    }
    return 0;
}

// Fills the table only for the 68k data table type; a file of another type leaves it untouched and
// still returns 0.
int64_t GTICARSSource::GetCalcDataTable(const GTIFileObject& file, STIVar_CBLDATA* pTable)
{
    std::vector<uint8_t> vBuffer;
    const int64_t nResult = GTICARS::DeviceGetFile(m_pDevice, file, &vBuffer);
    if (nResult != 0)
        return nResult;
    if (file.m_nTypeWord1 == k68kTypeWord1 && file.m_nTypeWord2 == k68kDataTableTypeWord2)
    {
        STIPacket packet;
        packet.m_vData = vBuffer;
        packet.m_Header.m_nLength = static_cast<uint16_t>(std::min<size_t>(vBuffer.size(), 0xFFFF));
        packet.m_nCapacity = vBuffer.size();
        GTICalculatorSource68k::ParseDataTableData(packet, pTable, false);
    }
    return 0;
}

int64_t GTICARSSource::ScanPortForCalculator(GPortRef* pPortRef, uint8_t* pModel, GDeviceIO* pDevice)
{
    // Owns just a device created here and frees it on every return; a device passed in stays the
    // caller's.
    std::unique_ptr<GDeviceIO> pOwned;
    if (pDevice == nullptr)
    {
        // The product IDs are tried in this order and the first that yields a device is used.
        for (const uint32_t nProduct : {0xE003u, 0xE004u, 0xE008u})
        {
            pOwned.reset(CreateDeviceFromUSBInfo(GTIUSBGraphLinkDevice::kVendorID, nProduct));
            if (pOwned != nullptr)
                break;
        }
        if (pOwned == nullptr)
            return -1;
        pDevice = pOwned.get();
    }
    GTIQueryObject query;
    if (GTICARS::DeviceQuery(pDevice, &query) != 0)
        return -1;
    *pModel = static_cast<uint8_t>(query.m_nAttribute1 & 0xFF);
    if (pPortRef != nullptr)
    {
        *pPortRef = pDevice->m_PortRef;
        // Must follow the copy of the device's port record, which would overwrite it.
        pPortRef->m_nCalculatorMachineID = *pModel;
    }
    return 0;
}

bool GTICARSSource::DirectUSBDevicesAvailable()
{
    return !GTIUSBGraphLinkDevice::OSGetAvailableDevices(true).empty();
}
