/*
 * Drives a CBL lab unit by sending it numeric command lists and reading numeric lists back, both
 * through GTILabUnitLink. UpdateCatalog finds the unit, asks for its status and turns the channel
 * numbers in the reply into named list items in m_vCatalog. A kTIGetList message then looks its
 * name up in that catalog, and GetCalcList turns the name back into a channel number to request
 * the values. The catalog must therefore be updated before a list can be read.
 */
#include "OlderInterfaces/Calculators/GTICalculatorSourceCBL.h"

#include "Base/GUtils.h"
#include "Collection/GDeviceIO.h"
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "OlderInterfaces/Calculators/GTILabUnitLink.h"

#include <cmath>

namespace
{
void Trace(const cppstring& sText)
{
    GUtils::Trace(sText + L"\r", "GTICalculatorSourceCBL", nullptr, -1);
}

constexpr size_t kMinimumStatusValues = 7;
constexpr size_t kFirstChannelStatus = 6;
} // namespace

GTICalculatorSourceCBL::GTICalculatorSourceCBL(GStdObject* pParent)
    : GTICalculatorSource(kStdObjectTypeSourceTICalculatorCBL, pParent)
{
}

int64_t GTICalculatorSourceCBL::Message(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage != GMsg::kTIGetList)
        return GTICalculatorSource::Message(eMessage, pData);
    auto* pVar = static_cast<STIVar_LIST*>(pData);
    if (pVar == nullptr)
        return -1;
    // Type and name must both match. A name that isn't in the catalog still returns 0 and leaves
    // the caller's values untouched.
    for (const STICatalogItem& item : m_vCatalog)
        if (item.m_nType == kTICatalogList && item.m_sName == pVar->m_sName)
            return GetCalcList(item, &pVar->m_vValues);
    return 0;
}

int64_t GTICalculatorSourceCBL::SendCBLCmd(const std::vector<double>& vCommand)
{
    return GTILabUnitLink::SendCommand(m_pDevice, vCommand);
}

int64_t GTICalculatorSourceCBL::GetCBLResponse(std::vector<double>* pValues)
{
    return GTILabUnitLink::GetResponse(m_pDevice, pValues);
}

int64_t GTICalculatorSourceCBL::GetStatus(std::vector<double>* pValues)
{
    if (SendCBLCmd({Benchlink::k_nStatusCmdValue}) == -1)
        return -1;
    return GetCBLResponse(pValues);
}

bool GTICalculatorSourceCBL::UpdateCatalog(bool)
{
    if (m_pDevice == nullptr)
        return false;
    uint8_t nModel = m_nModelCode;
    if (ScanPortForCalculator(&m_pDevice->m_PortRef, &nModel, m_pDevice) == -1)
        return false;
    GUtils::AssertPreamble(nModel == m_nModelCode, "GTICalculatorSourceCBL", "UpdateCatalog", __LINE__, L"");
    ClearLink(m_pDevice);
    m_vCatalog.clear();
    std::vector<double> vStatus;
    if (GetStatus(&vStatus) == -1)
        return false;
    // The first channel entry sits at index 6, so a reply of fewer than seven values can't name a
    // channel.
    if (vStatus.size() < kMinimumStatusValues)
    {
        Trace(L"Error:No active channels available.");
        return false;
    }
    if (SendCBLCmd({Benchlink::k_nDataRetrievalCmdValue, -1, 0, 1, 1}) == -1)
        return false;
    // The reply is read only to take it off the link; the catalog is built from the status
    // requested after it.
    std::vector<double> vIgnored;
    GetCBLResponse(&vIgnored);
    vStatus.clear();
    if (GetStatus(&vStatus) == -1)
        return false;
    const auto Add = [this](int64_t nChannel)
    {
        STICatalogItem item;
        item.m_nType = kTICatalogList;
        item.m_sName = GTILabUnitLink::ConvertLongToCatalogName(nChannel, false, false);
        m_vCatalog.push_back(item);
    };
    if (vStatus.size() > 1 && vStatus[1] == 0)
        Add(GTILabUnitLink::kChannelTime);
    // The entries from index 6 on are channel numbers themselves, not flags. Entries of 1, 0, 3
    // add channels 1 and 3, and the 0 is passed over.
    for (size_t i = kFirstChannelStatus; i < vStatus.size(); ++i)
    {
        const auto nChannel = static_cast<int64_t>(std::trunc(vStatus[i]));
        if (nChannel == 1 || nChannel == 2 || nChannel == 3 || nChannel == GTILabUnitLink::kChannelMotion1)
            Add(nChannel);
    }
    return true;
}

int64_t GTICalculatorSourceCBL::GetCalcList(const STICatalogItem& item, std::vector<double>* pValues)
{
    // The accepted numbers are the ones UpdateCatalog can add, so a channel added there must be
    // allowed here too. The number is checked before a command goes out.
    const int64_t nChannel = GTILabUnitLink::ConvertCatalogNameToLong(item.m_sName, false);
    if (nChannel != GTILabUnitLink::kChannelTime && nChannel != 1 && nChannel != 2 && nChannel != 3 &&
        nChannel != GTILabUnitLink::kChannelMotion1)
    {
        Trace(L"Error:Invalid Channel.");
        return -1;
    }
    if (SendCBLCmd({Benchlink::k_nDataRetrievalCmdValue, static_cast<double>(nChannel), 0, 1, 0}) == -1)
        return -1;
    return GetCBLResponse(pValues);
}
