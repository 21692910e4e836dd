// The text import's second half: new data sets and columns, and the cells of the data lines.
#include "FileFormat/TextImport/GTextImportSource.h"

#include "App/Services/GPreferences.h"
#include "App/Services/SDataBrowserState.h"
#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "FileFormat/TextImport/GImportText.h"
#include "FileFormat/TextImport/SImportText.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

void Assert(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, L"");
}

char DelimiterOf(int32_t nDelimiter)
{
    switch (nDelimiter)
    {
    case kTextImportDelimiterComma:
        return ',';
    case kTextImportDelimiterSemicolon:
        return ';';
    default:
        return '\t';
    }
}

// Names a data set's columns after the first kColumnsMadeOneByOne in one pass, by the data set's own
// rule (the base, else the base, a space and a number from 2), remembering for each base the number to
// try next.
class GBulkColumnNames
{
public:
    explicit GBulkColumnNames(const GDataSet& set)
    {
        for (const GStdObject* pChild : set.GetChildPtrList())
        {
            if (const auto* pData = dynamic_cast<const GQBXData*>(pChild))
                m_Taken.insert(pData->GetName());
        }
    }

    // The unique name and what it adds to the base.
    std::pair<cppstring, cppstring> Take(const cppstring& sBase)
    {
        cppstring sStem = sBase.empty() ? Text(L"IDSX_DATA_OBJECT") : sBase;
        GTextUtils::StringReplace(&sStem, Text(L"IDSX_SEPARATOR"), Text(L"IDSX_BLANK"));
        cppstring sSuffix;
        if (m_Taken.count(sStem) != 0)
        {
            int64_t& n = m_NextNumber.try_emplace(sStem, 2).first->second;
            do
                sSuffix = m_sSpace + GTextUtils::LongToCPPString(n++);
            while (m_Taken.count(sStem + sSuffix) != 0);
        }
        m_Taken.insert(sStem + sSuffix);
        return {sStem + sSuffix, sSuffix};
    }

private:
    const cppstring m_sSpace = Text(L"IDSX_SPACE");
    std::unordered_set<cppstring> m_Taken;
    std::unordered_map<cppstring, int64_t> m_NextNumber;
};

bool HasQuote(const cppstring& sText)
{
    return std::any_of(sText.begin(), sText.end(),
                       [](wchar_t c) { return c == L'"' || c == L'\u201C' || c == L'\u201D'; });
}

bool IsFieldSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f';
}

// An unquoted field that is no number is kept as the text it shows: without the line's CR and the white
// space around it. Two double quotes alone are the empty text.
cppstring TextOfField(const cppstring& sField)
{
    std::size_t nFirst = 0;
    std::size_t nEnd = sField.size();
    while (nFirst < nEnd && IsFieldSpace(sField[nFirst]))
        ++nFirst;
    while (nEnd > nFirst && IsFieldSpace(sField[nEnd - 1]))
        --nEnd;
    if (nEnd - nFirst == 2 && sField[nFirst] == L'"' && sField[nFirst + 1] == L'"')
        return cppstring();
    return sField.substr(nFirst, nEnd - nFirst);
}

// What one field of a data line gives its column.
struct SFieldCell
{
    enum EKind
    {
        kEmpty,
        kText,
        kValue,
    };
    EKind m_eKind = kEmpty;
    double m_fValue = 0.0;
    cppstring m_sText;
};

// The cell of a field (after FixQuotes), read as characters. The decimal point is the preferences' one.
SFieldCell CellOfField(const cppstring& sField, const STextImportInfo& info, wchar_t cDecimalPoint)
{
    SFieldCell cell;
    if (sField.empty())
        return cell;
    if (sField.front() == L'"' && sField.size() >= 3)
    {
        for (std::size_t j = sField.size() - 1; j >= 2; --j)
        {
            if (sField[j] == L'"')
            {
                cell.m_eKind = SFieldCell::kText;
                cell.m_sText = GTextUtils::StringReplace(sField.substr(1, j - 1), L"\"\"", L"\"");
                return cell;
            }
        }
    }
    bool bNumber = false;
    if (info.m_bConvertDecimal)
        bNumber = GTextUtils::IsStringRealNumber(
            GTextUtils::StringReplace(sField, info.m_sFileDecimal, info.m_sUserDecimal), &cell.m_fValue);
    else if (cDecimalPoint == L'.')
        bNumber = GTextUtils::IsEnglishStringRealNumber(sField, &cell.m_fValue);
    else
        bNumber = GTextUtils::IsStringRealNumber(sField, &cell.m_fValue);
    if (bNumber)
        cell.m_eKind = SFieldCell::kValue;
    else
    {
        cell.m_eKind = SFieldCell::kText;
        cell.m_sText = TextOfField(sField);
    }
    return cell;
}

// The decimal places RecommendedPrecisionForValue gives the value of a number field, from its text
// where the text tells them: a plain decimal of at most nine places below 2^21 in size is the nearest
// double to a number that fixed notation with nine places writes back exactly, so its written places
// without trailing zeros are the value's.
int32_t PlacesOf(std::string_view sNumber, double fValue)
{
    const std::size_t nPoint = sNumber.find('.');
    const bool bExponent =
        std::any_of(sNumber.begin(), sNumber.end(), [](char c) { return c == 'e' || c == 'E'; });
    if (std::fabs(fValue) < 2097152.0 && !bExponent)
    {
        if (nPoint == std::string_view::npos)
            return 0;
        std::size_t nEnd = nPoint + 1;
        while (nEnd < sNumber.size() && sNumber[nEnd] >= '0' && sNumber[nEnd] <= '9')
            ++nEnd;
        if (nEnd - nPoint - 1 <= 9)
        {
            while (nEnd > nPoint + 1 && sNumber[nEnd - 1] == '0')
                --nEnd;
            return static_cast<int32_t>(nEnd - nPoint - 1);
        }
    }
    return GTextUtils::RecommendedPrecisionForValue(fValue);
}

// Fields read as numbers from their bytes: the file's decimal separator made the user's and the user's
// made a point, as one map of bytes. Separators that are no single ASCII character leave the fields
// to be read as characters.
class GNumberBytes
{
public:
    GNumberBytes(const STextImportInfo& info, wchar_t cDecimalPoint)
    {
        for (int i = 0; i < 256; ++i)
            m_aMap[i] = static_cast<char>(i);
        const auto isByte = [](wchar_t c) { return c > 0 && c < 0x80; };
        if (info.m_bConvertDecimal)
        {
            m_bFromBytes = info.m_sFileDecimal.size() == 1 && info.m_sUserDecimal.size() == 1 &&
                           isByte(info.m_sFileDecimal[0]) && isByte(info.m_sUserDecimal[0]);
            if (m_bFromBytes)
                Map(static_cast<char>(info.m_sFileDecimal[0]), static_cast<char>(info.m_sUserDecimal[0]));
        }
        if (cDecimalPoint != L'.')
        {
            m_bFromBytes = m_bFromBytes && isByte(cDecimalPoint);
            if (m_bFromBytes)
                for (int i = 0; i < 256; ++i)
                    m_aMap[i] = m_aMap[i] == static_cast<char>(cDecimalPoint) ? '.' : m_aMap[i];
        }
    }

    bool IsFromBytes() const { return m_bFromBytes; }

    // A number field gives its value and its places.
    bool Read(std::string_view sField, double* pValue, int32_t* pPlaces)
    {
        if (m_bMapped)
        {
            m_sMapped.resize(sField.size());
            for (std::size_t i = 0; i < sField.size(); ++i)
                m_sMapped[i] = m_aMap[static_cast<unsigned char>(sField[i])];
            sField = m_sMapped;
        }
        if (!GTextUtils::IsNarrowStringRealNumber(sField, pValue))
            return false;
        *pPlaces = PlacesOf(sField, *pValue);
        return true;
    }

private:
    void Map(char cFrom, char cTo)
    {
        m_aMap[static_cast<unsigned char>(cFrom)] = cTo;
        m_bMapped = m_bMapped || cFrom != cTo;
    }

    char m_aMap[256];
    bool m_bFromBytes = true;
    bool m_bMapped = false;
    std::string m_sMapped;
};

// The cells of one column: numbers are gathered and appended a block at a time, whose decimal places
// are settled once.
class GColumnCells
{
public:
    GColumnCells(GColumn* pColumn, std::size_t nBlock) : m_pColumn(pColumn), m_nBlock(nBlock)
    {
        m_vValues.reserve(nBlock);
    }
    bool IsNull() const { return m_pColumn == nullptr; }
    void Value(double fValue, int32_t nPlaces)
    {
        m_vValues.push_back(fValue);
        m_nPlaces = std::max(m_nPlaces, nPlaces);
        if (m_vValues.size() == m_nBlock)
            Flush();
    }
    void Empty()
    {
        Flush();
        m_pColumn->AddEmptyCell();
    }
    void Text(const cppstring& sText)
    {
        Flush();
        m_pColumn->AddTextCell(sText);
    }
    void Take(const SFieldCell& cell)
    {
        switch (cell.m_eKind)
        {
        case SFieldCell::kEmpty:
            Empty();
            break;
        case SFieldCell::kText:
            Text(cell.m_sText);
            break;
        case SFieldCell::kValue:
            Value(cell.m_fValue,
                  GTextUtils::RecommendedPrecisionForValue(GUtils::RestrictReal(cell.m_fValue)));
            break;
        }
    }
    void Flush()
    {
        if (!m_vValues.empty())
            m_pColumn->AddValueCells(m_vValues.data(), m_vValues.size(), m_nPlaces);
        m_vValues.clear();
        m_nPlaces = -1;
    }

private:
    GColumn* m_pColumn;
    std::size_t m_nBlock;
    std::vector<double> m_vValues;
    int32_t m_nPlaces = -1;
};

// The bytes of one line and its appended CR, cut into fields as the stream tokenizer cuts them.
class GLineFields
{
public:
    explicit GLineFields(char cDelimiter) : m_cDelimiter(cDelimiter) {}
    void Set(std::string_view sLine)
    {
        m_sLine.assign(sLine.data(), sLine.size());
        m_sLine.push_back('\r');
        m_nPos = 0;
    }
    // The bytes up to the next separator, which is passed (with bSkipRepeated, the whole run).
    std::string_view NextToken(bool bSkipRepeated)
    {
        const std::size_t nEnd = m_sLine.size();
        const std::size_t nStart = m_nPos;
        const void* pFound = std::memchr(m_sLine.data() + nStart, m_cDelimiter, nEnd - nStart);
        const std::size_t nStop =
            pFound != nullptr ? static_cast<const char*>(pFound) - m_sLine.data() : nEnd;
        m_nPos = nStop;
        Pass(bSkipRepeated);
        return std::string_view(m_sLine).substr(nStart, nStop - nStart);
    }
    // A field that begins with a double quote runs on until a separator directly follows a quote.
    std::string_view NextCSVToken()
    {
        const std::size_t nEnd = m_sLine.size();
        if (m_nPos == nEnd || m_sLine[m_nPos] != '"')
            return NextToken(false);
        const std::size_t nStart = m_nPos;
        std::size_t i = m_nPos;
        while (i < nEnd && m_sLine[i] != m_cDelimiter)
        {
            while (i < nEnd && m_sLine[i] != '"')
                ++i;
            if (i == nEnd)
                break;
            ++i;
        }
        m_nPos = i;
        Pass(false);
        return std::string_view(m_sLine).substr(nStart, i - nStart);
    }

private:
    void Pass(bool bSkipRepeated)
    {
        if (m_nPos == m_sLine.size())
            return;
        ++m_nPos;
        if (bSkipRepeated)
            while (m_nPos < m_sLine.size() && m_sLine[m_nPos] == m_cDelimiter)
                ++m_nPos;
    }

    char m_cDelimiter;
    std::string m_sLine;
    std::size_t m_nPos = 0;
};

// Quotes, straight or curly (the bytes E2 80 9C and E2 80 9D), ask for the field to be read as
// characters.
bool MayHoldQuote(std::string_view sField)
{
    for (const char c : sField)
    {
        if (c == '"' || c == '\xE2')
            return true;
    }
    return false;
}

// The most lines that can start at or after nStart and before nEnd.
std::size_t CountLines(std::string_view text, std::size_t nStart, std::size_t nEnd)
{
    nEnd = std::min(nEnd, text.size());
    if (nStart >= nEnd)
        return 0;
    std::size_t nLines = 1;
    const char* p = text.data();
    // Without branches, so that the loop over a whole file vectorizes.
    for (std::size_t i = nStart + 1; i < nEnd; ++i)
        nLines += static_cast<std::size_t>(GImportText::IsLineBreak(p[i - 1])) &
                  static_cast<std::size_t>(!GImportText::IsLineBreak(p[i]));
    return nLines;
}

constexpr std::size_t kBlockValues = 1 << 16;
constexpr std::size_t kMostRowsPerBlock = 1024;
} // namespace

// ---- Quotes

cppstring GTextImportSource::ReplaceCurvyQuotes(const cppstring& sText)
{
    return GTextUtils::StringReplace(GTextUtils::StringReplace(sText, L"\u201C", L"\""), L"\u201D", L"\"");
}

cppstring GTextImportSource::ReplaceTripleQuotes(const cppstring& sText)
{
    return GTextUtils::StringReplace(sText, L"\"\"\"", L"\"");
}

cppstring GTextImportSource::FixQuotes(cppstring sText)
{
    // Most fields hold no quote at all.
    if (!HasQuote(sText))
        return sText;
    return ReplaceTripleQuotes(ReplaceCurvyQuotes(sText));
}

// ---- Cells

bool GTextImportSource::TransferDataToColumns(std::wistream& text, const STextImportInfo& info,
                                              const std::vector<GColumn*>& vColumns, bool bQuotedLineBreaks)
{
    const std::string sBytes = BytesOf(text);
    return TransferDataToColumns(sBytes, InBytes(sBytes, info), vColumns, bQuotedLineBreaks, nullptr);
}

bool GTextImportSource::TransferDataToColumns(std::string_view text, const STextImportInfo& info,
                                              const std::vector<GColumn*>& vColumns, bool bQuotedLineBreaks,
                                              GImportText* pReleased)
{
    if (info.m_nDataStart >= info.m_nDataEnd || info.m_nDataStart < 0)
        return true;
    const auto nStart = static_cast<std::size_t>(info.m_nDataStart);
    const auto nEnd = static_cast<std::size_t>(info.m_nDataEnd);
    // The decimal point numbers are read with cannot change during the import.
    const GPreferences* pPrefs = GApplicationServices::Get().GetPreferences();
    const wchar_t cDecimalPoint = pPrefs != nullptr ? pPrefs->GetDecimalPointChar() : L'.';
    GNumberBytes numbers(info, cDecimalPoint);

    // Every line adds one cell to every column: room for them all at once.
    const std::size_t nLines = CountLines(text, nStart, nEnd);
    std::vector<GColumnCells> vCells;
    vCells.reserve(vColumns.size());
    const std::size_t nBlock = std::clamp<std::size_t>(
        kBlockValues / std::max<std::size_t>(vColumns.size(), 1), 1, kMostRowsPerBlock);
    for (GColumn* pColumn : vColumns)
    {
        if (pColumn != nullptr)
            pColumn->ReserveCells(pColumn->GetNumCells() + nLines);
        vCells.emplace_back(pColumn, nBlock);
    }

    GLineFields fields(DelimiterOf(info.m_nDelimiter));
    std::size_t nPos = nStart;
    std::size_t nReleasedUpTo = nStart;
    while (nPos < text.size() && nPos < nEnd)
    {
        const std::string_view sLine =
            bQuotedLineBreaks ? GImportText::NextCSVRecord(text, &nPos) : GImportText::NextLine(text, &nPos);
        fields.Set(sLine);
        for (int32_t i = 0; i < info.m_nFirstColumn; ++i)
            fields.NextToken(true);
        for (GColumnCells& cells : vCells)
        {
            const std::string_view sField = fields.NextCSVToken();
            if (cells.IsNull())
                continue;
            double fValue = 0.0;
            int32_t nPlaces = -1;
            if (sField.empty())
                cells.Empty();
            else if (MayHoldQuote(sField) || !numbers.IsFromBytes())
                cells.Take(CellOfField(FixQuotes(GImportText::Decode(sField)), info, cDecimalPoint));
            else if (numbers.Read(sField, &fValue, &nPlaces))
                cells.Value(fValue, nPlaces);
            else
                cells.Text(TextOfField(GImportText::Decode(sField)));
        }
        if (pReleased != nullptr && nPos - nReleasedUpTo >= GTextImportSource::kReleaseBytes)
        {
            pReleased->OSRelease(nPos);
            nReleasedUpTo = nPos;
        }
    }
    for (GColumnCells& cells : vCells)
    {
        if (!cells.IsNull())
            cells.Flush();
    }
    return true;
}

// ---- Data sets and columns

bool GTextImportSource::UserGenerateData(void* pData)
{
    auto* pRequest = static_cast<SImportText*>(pData);
    if (pRequest == nullptr)
        return false;
    GStWaitCursor wait;
    SDataBrowserState state;
    GMessenger::AppMessage(GMsg::kGetDataBrowserState, &state);
    const SDataBrowserState stateBefore = state;

    GApplicationServices& application = GApplicationServices::Get();
    GDataWorld* pWorld = application.GetDataWorld();
    Assert(pWorld != nullptr, __func__, __LINE__);
    if (pWorld == nullptr)
        return false;
    GDocument* pDocument = application.GetDocument();
    // A text given as characters is read as its bytes, its positions moved along.
    const bool bCharacters = pRequest->m_Bytes.IsEmpty();
    const std::string sFromCharacters = bCharacters ? BytesOf(pRequest->m_Text) : std::string();
    const std::string_view text = bCharacters ? std::string_view(sFromCharacters) : pRequest->m_Bytes.View();

    // What a failure part-way gives back: the document's changed state, the undo steps the new one
    // pushes out and the redo steps it clears, and the empty data set made automatically.
    const bool bWasDirty = pDocument != nullptr && pDocument->m_bDirty;
    const bool bRecords = pRequest->m_bRecordUndo && pDocument != nullptr && !pDocument->m_bRestoringUndo;
    const bool bPushes = bRecords && application.GetPreferences()->m_nUndoLevels != 0;
    std::shared_ptr<GApplicationServices::SUndoRollback> pRollback;
    GDataSet* pAutoCreated = nullptr;
    int64_t nAutoCreatedIndex = -1;
    std::vector<uint64_t> vMade;
    bool bFailed = false;
    try
    {
        if (bRecords)
            pRollback = application.PrepareUndoRollback(bPushes);
        if (pRequest->m_bRecordUndo)
            application.RecordComboUndo(Text(L"IDSX_FILEIMPORTTEXT"), true, false);

        // The data set the data world would delete as empty and made automatically is held aside until
        // the import has succeeded.
        for (const uint64_t nID : pWorld->GetDataSetIDs())
        {
            GDataSet* pSet = pWorld->GetDataSet(nID);
            if (pSet != nullptr && pSet->m_bAutoCreated && pSet->IsDataSetDeletableByUser() &&
                pSet->IsEmpty())
            {
                nAutoCreatedIndex = pWorld->GetChildIndex(nID);
                pWorld->RemoveChild(nID);
                pAutoCreated = pSet;
                break;
            }
        }

        for (std::size_t nInfo = 0; nInfo < m_vImportInfo.size(); ++nInfo)
        {
            const STextImportInfo& info = m_vImportInfo[nInfo];
            GDataSet* pSet = pWorld->AddNewDataSet(info.m_sDataSetName);
            if (pSet == nullptr)
                continue;
            vMade.push_back(pSet->GetID());
            state.m_vExpandedIDs.push_back(pSet->GetID());
            pSet->m_sSourceName = m_sFilePath;

            std::vector<SColor> vColorsInUse;
            if (info.m_nNumColumns == 2)
            {
                for (const GColumn* pColumn : pWorld->GetAllColumnPtrs())
                {
                    Assert(pColumn != nullptr, __func__, __LINE__);
                    vColorsInUse.push_back(pColumn->m_Color);
                }
            }

            std::vector<GColumn*> vColumns;
            std::optional<GBulkColumnNames> bulkNames;
            for (int32_t i = 0; i < info.m_nNumColumns; ++i)
            {
                const auto nIndex = static_cast<std::size_t>(i);
                const bool bNamed =
                    m_nImportKind != kTextImportKindRaw && nIndex < info.m_vColumnNames.size();
                GColumn* pColumn = nullptr;
                if (i < kColumnsMadeOneByOne)
                {
                    pColumn = bNamed ? pSet->AddNewColumn(info.m_vColumnNames[nIndex]) : pSet->AddNewColumn();
                }
                else
                {
                    if (!bulkNames)
                        bulkNames.emplace(*pSet);
                    const cppstring sBase = bNamed ? info.m_vColumnNames[nIndex] : Text(L"IDSX_COLUMN");
                    pColumn =
                        dynamic_cast<GColumn*>(GDataWorld::FactoryCreate(kStdObjectTypeDataColumn, pSet));
                    if (pColumn != nullptr)
                    {
                        const auto [sName, sSuffix] = bulkNames->Take(sBase);
                        // Nothing knows the new column yet: there is no one to tell of its name or
                        // units, which would walk every column for each of them.
                        pColumn->SetName(sName, false);
                        pColumn->SetShortName(sBase.substr(0, 1) + sSuffix);
                        pColumn->m_pParent = pSet;
                        pSet->m_lChildren.push_back(pColumn);
                        pColumn->m_bThickLines = pSet->m_bLatest;
                    }
                }
                if (pColumn == nullptr)
                    continue;
                if (m_nImportKind != kTextImportKindRaw)
                {
                    if (nIndex < info.m_vColumnUnits.size() && i < kColumnsMadeOneByOne)
                        pColumn->SetUnits(info.m_vColumnUnits[nIndex]);
                    else if (nIndex < info.m_vColumnUnits.size())
                        pColumn->m_sUnits = info.m_vColumnUnits[nIndex];
                    if (nIndex < info.m_vColumnShortNames.size())
                        pColumn->SetShortName(
                            GTextUtils::GetValidDataWorldName(info.m_vColumnShortNames[nIndex]));
                }
                pColumn->DeleteAllCells(true);
                pColumn->SetPrecision(0);
                vColumns.push_back(pColumn);
            }

            if (vColumns.size() == 2)
            {
                for (unsigned long n = 0; n < static_cast<unsigned long>(GXColor::kNumSingleColumnColors);
                     ++n)
                {
                    const SColor color = GXColor::GetDefaultNewSingleColumnColor(n);
                    if (std::find(vColorsInUse.begin(), vColorsInUse.end(), color) == vColorsInUse.end())
                    {
                        vColumns[1]->m_Color = color;
                        break;
                    }
                }
            }

            // Nothing reads the text after the last description's lines, whose pages can go as they are
            // read.
            const bool bLast = nInfo + 1 == m_vImportInfo.size();
            TransferDataToColumns(text, bCharacters ? InBytes(text, info) : info, vColumns,
                                  m_nImportKind == kTextImportKindSingleHeader,
                                  bLast && !bCharacters ? &pRequest->m_Bytes : nullptr);
            std::vector<uint64_t> vAdded{pSet->GetID()};
            GMessenger::AppMessage(GMsg::kNewDataObjectsAdded, &vAdded);
        }
    }
    catch (const std::bad_alloc&)
    {
        bFailed = true;
    }
    catch (const std::length_error&)
    {
        bFailed = true;
    }

    if (bFailed)
    {
        for (auto it = vMade.rbegin(); it != vMade.rend(); ++it)
        {
            GStdObject* pSet = pWorld->GetChildPtrByID(*it);
            pWorld->RemoveChild(*it);
            delete pSet;
        }
        if (pAutoCreated != nullptr)
        {
            auto itPlace = pWorld->m_lChildren.begin();
            std::advance(itPlace, std::min<int64_t>(nAutoCreatedIndex,
                                                    static_cast<int64_t>(pWorld->m_lChildren.size())));
            pWorld->m_lChildren.insert(itPlace, pAutoCreated);
        }
        if (bRecords && pRollback != nullptr)
            application.RollBackUndo(*pRollback, bPushes);
        if (pDocument != nullptr)
            pDocument->m_bDirty = bWasDirty;
        GMessenger::AppMessage(GMsg::kUpdateDataBrowser, nullptr);
        SDataBrowserState restored = stateBefore;
        GMessenger::AppMessage(GMsg::kRestoreDataBrowserState, &restored);
        GUtils::MessageBox(Text(L"IDSX_TEXT_IMPORT_NO_MEMORY"));
        return false;
    }

    delete pAutoCreated;
    GMessenger::AppMessage(GMsg::kUpdateDataBrowser, nullptr);
    GMessenger::AppMessage(GMsg::kRestoreDataBrowserState, &state);
    GMessenger::AppMessage(GMsg::kDocumentChanged, nullptr);
    return true;
}
