#include "Objects/GDocument.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXLocalizableSensorStrings.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GMessenger.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace
{
constexpr double kPi = 3.141592653589793;

bool IsUserParameterName(const std::vector<cppstring>& vNames, const cppstring& sName)
{
    return std::find(vNames.begin(), vNames.end(), sName) != vNames.end();
}
} // namespace

void GDocument::SetMathConstantPI()
{
    const cppstring sPI = QBXResourceStrings::StringValueForKey(L"IDSX_PI");
    if (GetMathConstantIndex(sPI) >= 0)
        return;
    SMathConstant pi;
    pi.m_sName = sPI;
    pi.m_fValue = kPi;
    pi.m_bEditable = false;
    m_vMathConstants.push_back(pi);
}

bool GDocument::GetMathConstant(const cppstring& sName, SMathConstant* pConstant) const
{
    const int64_t nIndex = GetMathConstantIndex(sName);
    if (nIndex < 0)
        return false;
    if (pConstant != nullptr)
        *pConstant = m_vMathConstants[static_cast<std::size_t>(nIndex)];
    return true;
}

int64_t GDocument::GetMathConstantIndex(const cppstring& sName) const
{
    for (std::size_t i = m_vMathConstants.size(); i-- > 0;)
    {
        if (m_vMathConstants[i].m_sName == sName)
            return static_cast<int64_t>(i);
    }
    return -1;
}

bool GDocument::IsConstantUserDeletable(const std::vector<SMathConstant>* pConstants, std::size_t nIndex)
{
    const SMathConstant& constant = pConstants->at(nIndex);
    return !(nIndex == 0 && constant.m_sName == QBXResourceStrings::StringValueForKey(L"IDSX_PI"));
}

void GDocument::SetMathConstant(const cppstring& sName, double fValue, double fIncrement,
                                const cppstring& sUnits)
{
    auto it = std::find_if(m_vMathConstants.begin(), m_vMathConstants.end(),
                           [&](const SMathConstant& c) { return c.m_sName == sName; });
    if (it == m_vMathConstants.end())
        return;
    std::vector<SMathConstant> vOld = m_vMathConstants;
    it->m_fValue = fValue;
    it->m_fIncrement = fIncrement != 0.0 ? fIncrement : std::fabs(fValue) / 10.0;
    if (it->m_fIncrement < GUtils::kRealMin)
        it->m_fIncrement = 1.0;
    it->m_sUnits = sUnits;
    GMessenger::AppMessage(GMsg::kMathConstantsChanged, &vOld);
}

cppstring GDocument::AddMathConstant(cppstring sName, double fValue, double fIncrement,
                                     const cppstring& sUnits)
{
    for (uint64_t nAttempt = 1; GetMathConstantIndex(sName) >= 0; ++nAttempt)
        sName += GTextUtils::Size_tToCPPString(nAttempt);
    SMathConstant constant;
    constant.m_sName = sName;
    constant.m_fValue = fValue;
    constant.m_nPlaces = 3;
    constant.m_fIncrement = fIncrement;
    constant.m_bEditable = true;
    constant.m_sUnits = sUnits;
    for (const cppstring& sParameter : GetUserParameterNames())
    {
        if (!sParameter.empty() && sName.find(sParameter) != cppstring::npos)
            constant.m_bValueEditable = false;
    }
    m_vMathConstants.push_back(constant);
    return sName;
}

std::vector<cppstring> GDocument::GetUserParameterNames()
{
    std::vector<cppstring> vNames;
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_D_USER_PARAMETER_NAME1");
    const uint64_t nLast = QBXResourceStrings::GetStringIndexByKey(L"IDSX_USER_PARAMETER_LAST");
    for (uint64_t i = nFirst; i < nLast; ++i)
        vNames.push_back(QBXResourceStrings::GetStringByIndex(i));
    return vNames;
}

cppstring GDocument::GetPhotogateConstantName() const
{
    cppstring sName;
    for (const cppstring& sParameter : GetUserParameterNames())
    {
        sName = sParameter;
        if (GetMathConstantIndex(sName) < 0)
            break;
    }
    GUtils::AssertPreamble(!sName.empty(), __FILE__, __func__, __LINE__, L"No user-parameter names");
    return sName;
}

void GDocument::DeleteUnusedPhotogateConstants()
{
    const std::vector<cppstring> vNames = GetUserParameterNames();
    const std::vector<SMathConstant> vConstants = m_vMathConstants;
    std::vector<SMathConstant> vKept;
    std::vector<int32_t> vOldPositions;
    for (std::size_t i = 0; i < vConstants.size(); ++i)
    {
        bool bKeep = true;
        if (IsUserParameterName(vNames, vConstants[i].m_sName))
        {
            SMathConstantUse use{vConstants[i].m_sName, false};
            GMessenger::AppMessage(GMsg::kIsMathConstantUsed, &use);
            bKeep = use.m_bUsed;
        }
        if (bKeep)
        {
            vKept.push_back(vConstants[i]);
            vOldPositions.push_back(static_cast<int32_t>(i));
        }
    }
    if (vKept.size() == vConstants.size())
        return;
    std::size_t nNext = 0;
    for (SMathConstant& constant : vKept)
    {
        if (IsUserParameterName(vNames, constant.m_sName) && nNext < vNames.size())
            constant.m_sName = vNames[nNext++];
    }
    m_vMathConstants = vKept;
    GMessenger::AppMessage(GMsg::kMathConstantsRenumbered, &vOldPositions);
}

void GDocument::WriteMathConstant(std::wostream* pOut, const SMathConstant& constant)
{
    if (pOut == nullptr)
        return;
    GFileIO::WriteValueElement(pOut, kTagMathConstantValue,
                               GTextUtils::RealToCPPString(constant.m_fValue, 12, true));
    GFileIO::WriteValueElement(pOut, kTagMathConstantNumPlaces, constant.m_nPlaces);
    GFileIO::WriteValueElement(pOut, kTagMathConstantIncrement,
                               GTextUtils::RealToCPPString(constant.m_fIncrement, 12, true));
    GFileIO::WriteValueElement(pOut, kTagMathConstantEditable, constant.m_bEditable ? 1 : 0);
    GFileIO::WriteValueElement(pOut, kTagMathConstantUnits, constant.m_sUnits);
    GFileIO::WriteValueElement(
        pOut, kTagMathConstantName,
        QBXLocalizableSensorStrings::GetEnglishSensorStringFromLocalized(constant.m_sName));
}
