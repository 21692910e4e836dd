// GUtils: object-ID lists and value lists in their counted text form, and small set operations on them.
#include "Base/GUtils.h"

#include "Base/GTextUtils.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Objects/GStdObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>

namespace
{
std::wostringstream ClassicOut()
{
    std::wostringstream out;
    out.imbue(std::locale::classic());
    return out;
}

template <typename T> bool Contains(const std::vector<T>& v, const T& value)
{
    return std::find(v.begin(), v.end(), value) != v.end();
}

// Reads the count and then exactly that many entries, each after white space. Entries the text lacks
// are padded with the failed read's value, but never more entries than the text has characters: no
// honest text could hold them, and a damaged count must not make a huge list.
template <typename T, typename ReadOne> std::vector<T> ParseCounted(const cppstring& sText, ReadOne readOne)
{
    std::vector<T> vResult;
    if (sText.empty())
        return vResult;
    std::wistringstream in(sText);
    in.imbue(std::locale::classic());
    int32_t nCount = 0;
    if (!(in >> nCount) || nCount <= 0)
        return vResult;
    const std::size_t nEntries = std::min<std::size_t>(static_cast<std::size_t>(nCount), sText.size());
    vResult.reserve(nEntries);
    for (std::size_t i = 0; i < nEntries; ++i)
        vResult.push_back(readOne(in));
    return vResult;
}

template <typename T> T ReadNumber(std::wistream& in)
{
    T value{};
    if (!(in >> value))
        return T{};
    return value;
}

uint64_t ReadUnsigned(std::wistream& in)
{
    // The stream would wrap a minus sign silently; a negative entry is damaged.
    in >> std::ws;
    if (in.peek() == L'-')
    {
        in.setstate(std::ios::failbit);
        return 0;
    }
    return ReadNumber<uint64_t>(in);
}

bool IsBlankOrSemicolon(wchar_t c)
{
    return c == L' ' || c == L';';
}
} // namespace

cppstring GUtils::ConvertIDVectorToString(std::vector<uint64_t> vIDs, bool bWriteCount, bool bSort)
{
    if (bSort)
        std::sort(vIDs.begin(), vIDs.end());
    std::wostringstream out = ClassicOut();
    if (bWriteCount)
        out << static_cast<uint32_t>(vIDs.size()) << L' ';
    for (uint64_t nID : vIDs)
        out << nID << L' ';
    return out.str();
}

cppstring GUtils::ConvertIDListToString(const std::list<uint64_t>& lIDs)
{
    return ConvertIDVectorToString(std::vector<uint64_t>(lIDs.begin(), lIDs.end()), true, false);
}

std::vector<uint64_t> GUtils::ConvertStringToIDVector(const cppstring& sText)
{
    return ParseCounted<uint64_t>(sText, ReadUnsigned);
}

std::list<uint64_t> GUtils::ConvertStringToIDList(const cppstring& sText)
{
    const std::vector<uint64_t> vIDs = ConvertStringToIDVector(sText);
    return std::list<uint64_t>(vIDs.begin(), vIDs.end());
}

cppstring GUtils::ConvertSize_tVectorToString(const std::vector<uint64_t>& vSizes)
{
    return ConvertIDVectorToString(vSizes, true, false);
}

std::vector<uint64_t> GUtils::ConvertStringToSize_tVector(const cppstring& sText)
{
    return ParseCounted<uint64_t>(sText, ReadUnsigned);
}

cppstring GUtils::ConvertIntVectorToString(const std::vector<int32_t>& vValues)
{
    std::wostringstream out = ClassicOut();
    out << static_cast<uint32_t>(vValues.size()) << L' ';
    for (int32_t nValue : vValues)
        out << nValue << L' ';
    return out.str();
}

std::vector<int32_t> GUtils::ConvertStringToIntVector(const cppstring& sText)
{
    return ParseCounted<int32_t>(sText, ReadNumber<int32_t>);
}

cppstring GUtils::ConvertBoolVectorToString(const std::vector<bool>& vValues)
{
    std::wostringstream out = ClassicOut();
    out << static_cast<uint32_t>(vValues.size()) << L' ';
    for (bool bValue : vValues)
        out << (bValue ? 1 : 0) << L' ';
    return out.str();
}

std::vector<bool> GUtils::ConvertStringToBoolVector(const cppstring& sText)
{
    return ParseCounted<bool>(sText, [](std::wistream& in) { return ReadNumber<int64_t>(in) != 0; });
}

cppstring GUtils::ConvertRealVectorToString(const std::vector<double>& vValues, bool bWriteCount)
{
    std::wostringstream out = ClassicOut();
    if (bWriteCount)
        out << static_cast<uint32_t>(vValues.size()) << L' ';
    for (double fValue : vValues)
    {
        if (std::isfinite(fValue))
            out << fValue << L' ';
        else
            out << L"NAN ";
    }
    return out.str();
}

std::vector<double> GUtils::ConvertStringToRealVector(const cppstring& sText)
{
    std::vector<double> vValues;
    std::size_t nPos = 0;
    while (nPos < sText.size() && IsBlankOrSemicolon(sText[nPos]))
        ++nPos;
    bool bCount = true;
    while (nPos < sText.size())
    {
        const std::size_t nBlank = sText.find(L' ', nPos);
        const std::size_t nEnd = nBlank == cppstring::npos ? sText.size() : nBlank;
        const cppstring sToken = sText.substr(nPos, nEnd - nPos);
        nPos = nBlank == cppstring::npos ? sText.size() : nBlank + 1;
        while (nPos < sText.size() && IsBlankOrSemicolon(sText[nPos]))
            ++nPos;
        // The count is not trusted: every value up to the end of the text is read.
        if (bCount)
        {
            bCount = false;
            continue;
        }
        if (sToken == L"NAN")
            vValues.push_back(std::numeric_limits<double>::quiet_NaN());
        else
            vValues.push_back(GTextUtils::CPPStringToReal(sToken));
    }
    return vValues;
}

cppstring GUtils::ConvertIDPairsToString(const std::vector<SStdIDPair>& vPairs)
{
    std::wostringstream out = ClassicOut();
    out << static_cast<uint32_t>(vPairs.size()) << L' ';
    for (const SStdIDPair& pair : vPairs)
        out << pair.m_nOldID << L' ' << pair.m_nNewID << L' ';
    return out.str();
}

std::vector<SStdIDPair> GUtils::ConvertStringToIDPairs(const cppstring& sText)
{
    return ParseCounted<SStdIDPair>(sText,
                                    [](std::wistream& in)
                                    {
                                        SStdIDPair pair;
                                        pair.m_nOldID = ReadUnsigned(in);
                                        pair.m_nNewID = ReadUnsigned(in);
                                        if (in.fail())
                                            return SStdIDPair{};
                                        return pair;
                                    });
}

cppstring GUtils::ConvertBytesToString(const uint8_t* pBytes, int32_t nCount)
{
    static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
    cppstring sText;
    if (pBytes == nullptr || nCount <= 0)
        return sText;
    sText.reserve(static_cast<std::size_t>(nCount) * 2);
    for (int32_t i = 0; i < nCount; ++i)
    {
        sText.push_back(kDigits[pBytes[i] >> 4]);
        sText.push_back(kDigits[pBytes[i] & 0x0F]);
    }
    return sText;
}

std::vector<uint64_t> GUtils::ConvertIDListToVector(const std::list<uint64_t>* pIDs)
{
    if (pIDs == nullptr)
        return {};
    return std::vector<uint64_t>(pIDs->begin(), pIDs->end());
}

std::list<uint64_t> GUtils::ConvertIDVectorToList(const std::vector<uint64_t>* pIDs)
{
    if (pIDs == nullptr)
        return {};
    return std::list<uint64_t>(pIDs->begin(), pIDs->end());
}

std::vector<uint64_t> GUtils::ResolveIDVector(const std::vector<uint64_t>* pIDs)
{
    std::vector<uint64_t> vResult;
    if (pIDs == nullptr)
        return vResult;
    auto addDataObject = [&vResult](uint64_t nID)
    {
        const EStdObjectType eType = GStdObject::GetStdObjectType(nID);
        if ((eType == kStdObjectTypeDataColumn || eType == kStdObjectTypeFunctionModel) &&
            !Contains(vResult, nID))
            vResult.push_back(nID);
    };
    GDataWorld* pDataWorld = dynamic_cast<GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
    for (uint64_t nID : *pIDs)
    {
        if (GStdObject::GetStdObjectType(nID) == kStdObjectTypeDataSet)
        {
            if (pDataWorld == nullptr)
                continue;
            for (uint64_t nMemberID : pDataWorld->GetObjectsInDataSetByType(nID, kStdObjectTypeNone))
                addDataObject(nMemberID);
        }
        else
        {
            addDataObject(nID);
        }
    }
    return vResult;
}

std::list<uint64_t> GUtils::GetPrunedIDList(std::list<uint64_t> lIDs)
{
    lIDs.remove_if([](uint64_t nID) { return GStdObject::GetStdObjectPtr(nID) == nullptr; });
    lIDs.sort();
    lIDs.unique();
    return lIDs;
}

std::vector<uint64_t> GUtils::GetPrunedIDVector(const std::vector<uint64_t>* pIDs)
{
    const std::list<uint64_t> lPruned = GetPrunedIDList(ConvertIDVectorToList(pIDs));
    return std::vector<uint64_t>(lPruned.begin(), lPruned.end());
}

std::vector<uint64_t> GUtils::GetUniqueIDs(const std::vector<uint64_t>& vIDs)
{
    std::vector<uint64_t> vUnique;
    for (uint64_t nID : vIDs)
    {
        if (!Contains(vUnique, nID))
            vUnique.push_back(nID);
    }
    return vUnique;
}

std::vector<uint64_t> GUtils::GetIDVectorIntersection(const std::vector<uint64_t>& vFirst,
                                                      const std::vector<uint64_t>& vSecond)
{
    std::vector<uint64_t> vCommon;
    for (uint64_t nID : vFirst)
    {
        if (Contains(vSecond, nID) && !Contains(vCommon, nID))
            vCommon.push_back(nID);
    }
    return vCommon;
}

bool GUtils::IsOneColumnPerDataSet(const std::vector<uint64_t>* pIDs)
{
    AssertPreamble(pIDs != nullptr, __FILE__, __func__, __LINE__, cppstring());
    if (pIDs == nullptr)
        return true;
    std::vector<std::pair<uint64_t, uint64_t>> vSeen; // (column, data set)
    for (uint64_t nID : *pIDs)
    {
        const GColumn* pColumn = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID));
        if (pColumn == nullptr)
            continue;
        const uint64_t nSetID = pColumn->GetParentID();
        for (const auto& [nOtherColumn, nOtherSet] : vSeen)
        {
            if (nOtherSet == nSetID && nOtherColumn != nID)
                return false;
        }
        vSeen.emplace_back(nID, nSetID);
    }
    return true;
}

std::vector<cppstring> GUtils::GetUniqueStrings(const std::vector<cppstring>& vTexts)
{
    std::vector<cppstring> vUnique;
    for (const cppstring& sText : vTexts)
    {
        if (!Contains(vUnique, sText))
            vUnique.push_back(sText);
    }
    return vUnique;
}

std::vector<cppstring> GUtils::GetNewStrings(const std::vector<cppstring>& vFirst,
                                             const std::vector<cppstring>& vSecond)
{
    std::vector<cppstring> vNew;
    for (const cppstring& sText : vSecond)
    {
        if (!Contains(vFirst, sText))
            vNew.push_back(sText);
    }
    return vNew;
}

std::vector<cppstring> GUtils::GetOldStrings(const std::vector<cppstring>& vFirst,
                                             const std::vector<cppstring>& vSecond)
{
    return GetNewStrings(vSecond, vFirst);
}

std::vector<cppstring> GUtils::GetCommonStrings(const std::vector<cppstring>& vFirst,
                                                const std::vector<cppstring>& vSecond)
{
    std::vector<cppstring> vCommon;
    for (const cppstring& sText : vFirst)
    {
        if (Contains(vSecond, sText))
            vCommon.push_back(sText);
    }
    return vCommon;
}

void TempConvertVectorWStringToStringVector(const std::vector<std::wstring>& vSource,
                                            std::vector<cppstring>& vDestination)
{
    vDestination.clear();
    for (const std::wstring& sText : vSource)
        vDestination.push_back(cppstring(sText));
}
