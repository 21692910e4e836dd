/*
 * Fills in equation templates for calculated columns, numbers sensor columns that share a base
 * name, and puts the latest data set's columns into table order. The equation builder works on its
 * own copy of the text and returns it, while the other two routines change the latest data set in
 * place. Both of those reach it through GetLatestDataSetPtr and leave the columns alone when there
 * is none. The routines do not call one another; what they have in common is the brain's sensors
 * and sources and the current document.
 */
#include "Acquisition/ZIDIBrain.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>

// The equation comes in by value, so the replacements below work on a copy and the caller's
// template stays as it was. If the source is not found, the text returned already has its column
// names filled in but still holds a distance placeholder, if it had one.
cppstring ZIDIBrain::MakeEquationForCalcColumn(cppstring sEquation, const cppstring& sSensorColumnName,
                                               const cppstring& sDistanceUnits,
                                               const cppstring& sTimeColumnName,
                                               const std::vector<cppstring>& vCalcColumnNames,
                                               uint64_t nSourceID, unsigned long nChannelIndex)
{
    const cppstring sQuote = QBXResourceStrings::StringValueForKey(L"IDSX_QUOTE");
    auto Quoted = [&sQuote](const cppstring& sName) { return sQuote + sName + sQuote; };
    GTextUtils::StringReplace(&sEquation, QBXResourceStrings::StringValueForKey(L"IDSX_COLUMNID_SUB"),
                              Quoted(sSensorColumnName));
    GTextUtils::StringReplace(&sEquation, QBXResourceStrings::StringValueForKey(L"IDSX_T_SUB"),
                              Quoted(sTimeColumnName));
    const cppstring sCalcSub = QBXResourceStrings::StringValueForKey(L"IDSX_CC_SUB");
    // Each placeholder is the common stem followed by a zero-based index, so the first name in the
    // vector replaces the stem with 0 after it.
    for (size_t i = 0; i < vCalcColumnNames.size(); ++i)
        GTextUtils::StringReplace(&sEquation, sCalcSub + std::to_wstring(i), Quoted(vCalcColumnNames[i]));

    ZIDISource* pSource = GetSourceByID(nSourceID, true);
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"No source"))
        return sEquation;
    const cppstring sDistanceSub = QBXResourceStrings::StringValueForKey(L"IDSX_D_SUB");
    GDocument* pDocument = GDocument::GetCurrentDocument();
    // The photogate constant is of use to digital channels only, and is added to the document just
    // when the equation asks for it. An empty placeholder text counts as asking: the constant is
    // added, but the replacement is skipped.
    if (pDocument != nullptr && pSource->IsChannelIndexDigital(nChannelIndex) &&
        (sDistanceSub.empty() || sEquation.find(sDistanceSub) != cppstring::npos))
    {
        const cppstring sConstant = pDocument->GetPhotogateConstantName();
        if (!sDistanceSub.empty())
            GTextUtils::StringReplace(&sEquation, sDistanceSub, sConstant);
        pDocument->AddMathConstant(
            sConstant, QBXResourceStrings::GetRealFromStringsFile(L"IDSX_QPG_DEFAULT_DISTANCE", 0.05),
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_QPG_DEFAULT_INCREMENT", 0.001), sDistanceUnits);
    }
    return sEquation;
}

namespace
{
// The base name alone, or the base name and a blank before a positive number ("Temperature 3").
bool CarriesBaseName(const cppstring& sName, const cppstring& sBase)
{
    if (sName == sBase)
        return true;
    // Without this test a column named just "3" would pass: nothing would be cut from it below,
    // and the number alone would be accepted.
    if (!sBase.empty() && sName.find(sBase) == cppstring::npos)
        return false;
    // With the base "Temperature", "Temperature 3" leaves "3", which reads as 3; taking that out
    // leaves nothing, so the name matches. "Temperature 3 b" leaves at least the b and does not
    // match.
    cppstring sRest = GTextUtils::StringReplace(sName, sBase + L" ", cppstring());
    const long nNumber = GTextUtils::CPPStringToLong(sRest);
    if (nNumber <= 0)
        return false;
    sRest = GTextUtils::StringReplace(sRest, std::to_wstring(nNumber), cppstring());
    sRest = GTextUtils::StringReplace(sRest, L" ", cppstring());
    return sRest.empty();
}
} // namespace

// Runs only for a document with its automatic setting on; otherwise pLatest stays null and the
// names are left alone. Matching columns are numbered from 1 in the order of their sensor indexes.
void ZIDIBrain::AdjustColumnNames(const cppstring& sBaseName, const cppstring& sBaseShortName)
{
    if (GUtils::IsLogOpen())
        GUtils::WriteToLog(L"Brain-AdjustColumnNames", __FILE__, __func__, __LINE__);
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    GDataSet* pLatest =
        pDocument != nullptr && pDocument->IsAutomaticEnabled() ? GetLatestDataSetPtr() : nullptr;
    if (pDocument != nullptr && pDocument->IsAutomaticEnabled())
        GUtils::AssertPreamble(pLatest != nullptr, __FILE__, __func__, __LINE__, L"No latest data set");
    if (pLatest != nullptr)
    {
        std::vector<GColumn*> vMatches;
        for (uint64_t nID : pLatest->GetColumnIDs(true))
        {
            GColumn* pColumn = pLatest->GetColumn(nID);
            GUtils::AssertPreamble(pColumn != nullptr, __FILE__, __func__, __LINE__, L"No column");
            if (pColumn != nullptr && CarriesBaseName(pColumn->GetName(), sBaseName))
                vMatches.push_back(pColumn);
        }
        // A lone match needs no number to tell it apart and keeps the name it has.
        if (vMatches.size() >= 2)
        {
            // Runs parallel to vMatches, so the sort has to swap both vectors together.
            std::vector<uint64_t> vIndexes;
            for (const GColumn* pColumn : vMatches)
                vIndexes.push_back(GetSensorIndex(pColumn->GetID()));
            // The exchange sort keeps the order of columns with equal indexes as the catalogue expects.
            for (std::size_t i = 0; i < vMatches.size(); ++i)
                for (std::size_t j = i + 1; j < vMatches.size(); ++j)
                    if (vIndexes[j] < vIndexes[i])
                    {
                        std::swap(vIndexes[i], vIndexes[j]);
                        std::swap(vMatches[i], vMatches[j]);
                    }
            // Temporary names come first so that no final name meets a column still carrying it.
            // If the sorted columns are called "Temperature 2" and "Temperature 1", renaming the
            // first directly would clash with the second.
            for (std::size_t k = 0; k < vMatches.size(); ++k)
                vMatches[k]->SetName(
                    pLatest->GetUniqueDataObjectName(L"UniqueName", cppstring()) + std::to_wstring(k), true);
            for (std::size_t k = 0; k < vMatches.size(); ++k)
            {
                vMatches[k]->SetName(sBaseName + L" " + std::to_wstring(k + 1), true);
                vMatches[k]->SetShortName(sBaseShortName + L" " + std::to_wstring(k + 1));
            }
        }
    }
    if (GUtils::IsLogOpen())
        GUtils::WriteToLog(L"AdjustColumnNames-end", __FILE__, __func__, __LINE__);
}

// Builds the order in three groups: columns that are neither a sensor's nor user-created, then the
// sensor columns in sensor order, then the user-created ones.
void ZIDIBrain::ReorderColumnsInTables()
{
    GDataSet* pLatest = GetLatestDataSetPtr();
    GUtils::AssertPreamble(pLatest != nullptr, __FILE__, __func__, __LINE__, L"No latest data set");
    if (pLatest == nullptr)
        return;
    const std::vector<uint64_t> vCurrent = pLatest->GetColumnIDs(true);
    std::vector<uint64_t> vSensorColumns;
    for (const ZIDISensor* pSensor : GetSensorPtrVector(cppstring(), 0))
    {
        const std::vector<uint64_t> vOwn = pSensor->GetSensorColumnIDs();
        vSensorColumns.insert(vSensorColumns.end(), vOwn.begin(), vOwn.end());
    }
    auto IsSensorColumn = [&vSensorColumns](uint64_t nID)
    { return std::find(vSensorColumns.begin(), vSensorColumns.end(), nID) != vSensorColumns.end(); };
    std::vector<uint64_t> vOrder;
    std::vector<uint64_t> vOthers;
    for (uint64_t nID : vCurrent)
    {
        if (IsSensorColumn(nID))
            continue;
        const GColumn* pColumn = pLatest->GetColumn(nID);
        GUtils::AssertPreamble(pColumn != nullptr, __FILE__, __func__, __LINE__, L"No column");
        // An ID without a column lands in the last group, so it is still part of the list given to
        // ReorderChildList.
        if (pColumn != nullptr && !pColumn->m_bUserCreated)
            vOrder.push_back(nID);
        else
            vOthers.push_back(nID);
    }
    // A sensor's list may name a column of another data set; only the latest data set's own count.
    for (uint64_t nID : vSensorColumns)
        if (pLatest->GetChildPtrByID(nID) != nullptr)
            vOrder.push_back(nID);
    vOrder.insert(vOrder.end(), vOthers.begin(), vOthers.end());
    // Two sensors may name the same column, and the reordered child list should hold it once.
    vOrder = GUtils::GetUniqueIDs(vOrder);
    pLatest->ReorderChildList(vOrder);
    GMessenger::AppMessage(GMsg::kReorderTableColumns, &vOrder);
}
