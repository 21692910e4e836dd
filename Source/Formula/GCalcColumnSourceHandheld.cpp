// The handheld interface's form of a calculated column: its template definition, and the re-linking of
// the equation of a column read from a handheld document.
#include "Formula/GCalcColumnSource.h"

#include "Base/GUtils.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Formula/GCalcColumnTPFunctionDefinitions.h"
#include "Formula/GMathEngine.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/SMathConstant.h"

#include <algorithm>

namespace
{
// The current value of the document's user parameter; false, traced, when the document has none of
// that name, so that the definition is refused rather than written wrong.
bool UserParameterValue(const cppstring& sName, double* pValue)
{
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    SMathConstant constant;
    if (pDocument == nullptr || !pDocument->GetMathConstant(sName, &constant))
    {
        GUtils::Trace(L"Handheld definition refused: no user parameter " + sName, __FILE__, __func__,
                      __LINE__);
        return false;
    }
    *pValue = constant.m_fValue;
    return true;
}

const GColumn* ColumnOf(uint64_t nID)
{
    return dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID));
}
} // namespace

bool GCalcColumnSource::GetTPDefinition(STPCalcColumnDefinition* pDefinition) const
{
    if (pDefinition == nullptr)
        return false;
    // The templates spell English function names and the point.
    return GCalcColumnTPFunctionDefinitions::MatchTPDefinition(
               GMathEngine::TranslateEquationToEnglish(m_sEquation), pDefinition) &&
           ProcessTPDefinition(pDefinition);
}

bool GCalcColumnSource::ProcessTPDefinition(STPCalcColumnDefinition* pDefinition) const
{
    if (pDefinition == nullptr)
        return false;
    pDefinition->columnIDs.clear();
    GetDependentIDs(&pDefinition->columnIDs, false);
    const cppstring& sTemplate = pDefinition->functionName;
    // A shape whose group named no template has nothing the handheld could compute.
    if (sTemplate.empty())
        return false;
    if (sTemplate == kTPCalcColumnFunction_stepColumnBased)
    {
        // A number in the parameter's place was matched as a coefficient: the numbers stand.
        if (pDefinition->userParameters.size() != 1)
            return true;
        double fValue = 0.0;
        if (!UserParameterValue(pDefinition->userParameters[0], &fValue))
            return false;
        auto& v = pDefinition->coefficients;
        v.insert(v.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(1, v.size())), fValue);
        return true;
    }
    if (sTemplate == kTPCalcColumnFunction_AdivX)
    {
        if (pDefinition->userParameters.size() != 1 || !pDefinition->coefficients.empty())
            return true;
        double fValue = 0.0;
        if (!UserParameterValue(pDefinition->userParameters[0], &fValue))
            return false;
        pDefinition->coefficients.push_back(fValue);
        return true;
    }
    if (sTemplate == kTPCalcColumnFunction_ScalarAccel)
    {
        const std::vector<cppstring>& n = pDefinition->columnNames;
        if (n.size() != 6 || n[0] != n[1] || n[2] != n[3] || n[4] != n[5] || pDefinition->columnIDs.empty())
            return false;
        const GColumn* pFirst = ColumnOf(pDefinition->columnIDs[0]);
        const GDataSet* pSet =
            pFirst != nullptr ? dynamic_cast<const GDataSet*>(pFirst->GetParent()) : nullptr;
        if (pSet == nullptr)
            return false;
        std::vector<uint64_t> vIDs;
        for (std::size_t i : {0u, 2u, 4u})
        {
            cppstring sName = n[i];
            sName.erase(std::remove(sName.begin(), sName.end(), L'"'), sName.end());
            // The handheld needs three existing columns.
            const GQBXData* pData = pSet->GetDataObject(sName);
            if (pData == nullptr)
                return false;
            vIDs.push_back(pData->GetID());
        }
        pDefinition->columnIDs = vIDs;
        return true;
    }
    return true;
}

void GCalcColumnSource::RectifyInputColumns()
{
    InitSource();
    const std::vector<uint64_t> vInputs = GetInputIDs();
    const std::vector<uint64_t> vStored = m_vTPFunctionColumnIDs;
    if (vInputs.size() != 2 || vStored.size() != 2 || vInputs == vStored)
        return;
    GDataWorld* pWorld = GApplicationServices::Get().GetDataWorld();
    cppstring sWorking = m_sEquation;
    for (std::size_t nPosition = 0; nPosition < 2; ++nPosition)
    {
        if (vStored[nPosition] == vInputs[nPosition])
            continue;
        const GColumn* pNew = pWorld != nullptr ? pWorld->GetColumn(vStored[nPosition]) : nullptr;
        cppstring sNew;
        if (pNew != nullptr)
            sNew = pNew->GetName();
        else
            GUtils::Trace(L"*** Warning: could not find tmbl input column. Column name will not be changed.",
                          __FILE__, __func__, __LINE__);
        const GColumn* pOld = ColumnOf(vInputs[nPosition]);
        const cppstring sOld = pOld != nullptr ? pOld->GetName() : cppstring();
        // The reference is the quoted name: a plain search could find the name inside another one.
        const cppstring sOldReference = L"\"" + sOld + L"\"";
        std::size_t nAt = sOld.empty() ? cppstring::npos : sWorking.find(sOldReference);
        if (nPosition == 1 && nAt != cppstring::npos)
        {
            const std::size_t nNext = sWorking.find(sOldReference, nAt + sOldReference.size());
            if (nNext != cppstring::npos)
                nAt = nNext;
        }
        if (nAt == cppstring::npos)
        {
            GUtils::Trace(
                L"*** Warning: could not find parsed name in the equation string. Column name will not be "
                L"changed.",
                __FILE__, __func__, __LINE__);
            continue;
        }
        if (!sNew.empty())
        {
            sWorking.replace(nAt, sOldReference.size(), L"\"" + sNew + L"\"");
            SetEquation(sWorking);
        }
        m_vTPFunctionColumnIDs.clear();
    }
}
