// The text import's second half: new data sets and columns, and the cells of the data lines.
#include "FileFormat/GTextImportSource.h"

#include "App/GApplicationBrain.h"
#include "App/GPreferences.h"
#include "App/SDataBrowserState.h"
#include "Base/GStWaitCursor.h"
#include "Base/GStreamTokenizer.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "FileFormat/SImportText.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/GXColor.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// __FILE__ is filled in here, but the function and line must come from the caller.
// UserGenerateData tests its condition again afterwards instead of relying on this to stop it.
void Assert(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, L"");
}

const cppstring kLineBreaks = L"\r\n";

int64_t Position(std::wistream& text)
{
    return static_cast<int64_t>(static_cast<std::streamoff>(text.tellg()));
}

cppstring DelimiterOf(int32_t nDelimiter)
{
    // Any value other than comma and semicolon means tab.
    switch (nDelimiter)
    {
    case kTextImportDelimiterComma:
        return L",";
    case kTextImportDelimiterSemicolon:
        return L";";
    default:
        return L"\t";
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
        // Starts from the names the data set already holds, so it must be built after the columns
        // made one by one have been added.
        for (const GStdObject* pChild : set.GetChildPtrList())
        {
            if (const auto* pData = dynamic_cast<const GQBXData*>(pChild))
                m_Taken.insert(pData->GetName());
        }
    }

    // The unique name and what it adds to the base.
    std::pair<cppstring, cppstring> Take(const cppstring& sBase)
    {
        // An empty base gets the general object name, and separators are replaced before the
        // look-up, so that uniqueness is tested on the name really used.
        cppstring sStem = sBase.empty() ? Text(L"IDSX_DATA_OBJECT") : sBase;
        GTextUtils::StringReplace(&sStem, Text(L"IDSX_SEPARATOR"), Text(L"IDSX_BLANK"));
        cppstring sSuffix;
        if (m_Taken.count(sStem) != 0)
        {
            // try_emplace leaves a number already stored untouched. With X and X 2 taken, n runs
            // through 2 and 3, the result is X 3, and 4 is kept for the next X. A thousand equal
            // names thus do not each search from 2 again.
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
    // Curved quotes count as well, since FixQuotes turns them into straight ones.
    return std::any_of(sText.begin(), sText.end(),
                       [](wchar_t c) { return c == L'"' || c == L'\u201C' || c == L'\u201D'; });
}

bool IsFieldSpace(wchar_t c)
{
    // Tab is included because it can stand inside a field when the delimiter is a comma or
    // semicolon.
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
    // AddCell's branch for quoted text needs something between the quotes, so an empty quoted
    // field ends up here, also with the line's CR behind it.
    if (nEnd - nFirst == 2 && sField[nFirst] == L'"' && sField[nFirst + 1] == L'"')
        return cppstring();
    return sField.substr(nFirst, nEnd - nFirst);
}

// The cell of one field of a data line (after FixQuotes). The decimal point is the preferences' one.
void AddCell(GColumn& column, const cppstring& sField, const STextImportInfo& info, wchar_t cDecimalPoint)
{
    if (sField.empty())
    {
        column.AddEmptyCell();
        return;
    }
    // A quoted field is text even if it holds digits. The closing quote is searched from the back,
    // as a CR or blanks may follow it: "a""b" and a CR give a"b. If none is found, the field is
    // treated as unquoted.
    if (sField.front() == L'"' && sField.size() >= 3)
    {
        for (std::size_t j = sField.size() - 1; j >= 2; --j)
        {
            if (sField[j] == L'"')
            {
                column.AddTextCell(GTextUtils::StringReplace(sField.substr(1, j - 1), L"\"\"", L"\""));
                return;
            }
        }
    }
    double fValue = 0.0;
    bool bNumber = false;
    // The file's decimal sign is replaced by the preferences' one, which IsStringRealNumber reads:
    // with comma in the file and point in the preferences, 3,5 is read as 3.5.
    if (info.m_bConvertDecimal)
        bNumber = GTextUtils::IsStringRealNumber(
            GTextUtils::StringReplace(sField, info.m_sFileDecimal, info.m_sUserDecimal), &fValue);
    else if (cDecimalPoint == L'.')
        // What IsStringRealNumber reads once it has nothing to replace, without its copy of the field.
        bNumber = GTextUtils::IsEnglishStringRealNumber(sField, &fValue);
    else
        bNumber = GTextUtils::IsStringRealNumber(sField, &fValue);
    if (bNumber)
        column.AddValueCell(fValue);
    else
        column.AddTextCell(TextOfField(sField));
}
} // namespace

// ---- Quotes and lines

cppstring GTextImportSource::ReplaceCurvyQuotes(const cppstring& sText)
{
    return GTextUtils::StringReplace(GTextUtils::StringReplace(sText, L"\u201C", L"\""), L"\u201D", L"\"");
}

cppstring GTextImportSource::ReplaceTripleQuotes(const cppstring& sText)
{
    // A field written as """a""" becomes "a", which AddCell then reads as quoted text.
    return GTextUtils::StringReplace(sText, L"\"\"\"", L"\"");
}

cppstring GTextImportSource::FixQuotes(cppstring sText)
{
    // Most fields hold no quote at all.
    if (!HasQuote(sText))
        return sText;
    // Curved quotes go first, so that three of them in a row also shrink to one.
    return ReplaceTripleQuotes(ReplaceCurvyQuotes(sText));
}

cppstring GTextImportSource::NextCSVRecord(std::wistream& text)
{
    cppstring sRecord;
    // For a single record such as the header; the transfer uses the other form to keep its
    // string's room from line to line.
    NextCSVRecord(text, &sRecord);
    return sRecord;
}

void GTextImportSource::NextCSVRecord(std::wistream& text, cppstring* pRecord)
{
    using Traits = std::wstreambuf::traits_type;
    // Characters are taken straight from the buffer, which leaves the stream's own flags alone
    // when the text ends.
    std::wstreambuf* pBuffer = text.rdbuf();
    // Kept for going back if a quote never closes. It is -1 if the stream has failed, and the way
    // back is then not taken.
    const std::streamoff nStart = static_cast<std::streamoff>(text.tellg());
    cppstring& sRecord = *pRecord;
    sRecord.clear();
    bool bQuoted = false;
    std::size_t nFirstQuotedBreak = cppstring::npos;
    for (Traits::int_type c = pBuffer->sgetc(); !Traits::eq_int_type(c, Traits::eof()); c = pBuffer->snextc())
    {
        const wchar_t ch = Traits::to_char_type(c);
        if (ch == L'\r' || ch == L'\n')
        {
            if (!bQuoted)
                break;
            // Remembers how long the record was at the first line break within quotes, which is
            // where it is cut if the quote stays open.
            if (nFirstQuotedBreak == cppstring::npos)
                nFirstQuotedBreak = sRecord.size();
        }
        // A doubled quote toggles twice and so leaves the state as it was. Curved quotes do not
        // count here, because FixQuotes runs only on what this returns.
        if (ch == L'"')
            bQuoted = !bQuoted;
        sRecord.push_back(ch);
    }
    // A quote that never closes would take the rest of the text into one field: the record then ends at
    // its first line break after all.
    if (bQuoted && nFirstQuotedBreak != cppstring::npos && nStart >= 0)
    {
        // For a text a,"b followed by a line feed and c, the record is cut to its first 4
        // characters and reading resumes at start + 4, the line feed itself. This relies on stream
        // offsets counting wide characters one by one.
        sRecord.resize(nFirstQuotedBreak);
        text.clear();
        text.seekg(nStart + static_cast<std::streamoff>(nFirstQuotedBreak));
    }
    // Skips the whole run of breaks, so blank lines give no records and the next call starts on
    // the first character of a line.
    for (Traits::int_type c = pBuffer->sgetc();
         Traits::eq_int_type(c, L'\r') || Traits::eq_int_type(c, L'\n'); c = pBuffer->snextc())
    {
    }
}

namespace
{
// Reads the characters of a line in place, so that each line's fields need no copy of it.
class GLineBuffer : public std::wstreambuf
{
public:
    // Only pointers into sLine are kept. The string must outlive its use here, and Set must be
    // called again whenever it has changed, as its storage may have moved.
    void Set(cppstring& sLine) { setg(sLine.data(), sLine.data(), sLine.data() + sLine.size()); }
};
} // namespace

bool GTextImportSource::TransferDataToColumns(std::wistream& text, const STextImportInfo& info,
                                              const std::vector<GColumn*>& vColumns, bool bQuotedLineBreaks)
{
    // An empty range is a success without rows.
    if (info.m_nDataStart >= info.m_nDataEnd)
        return true;
    text.clear();
    text.seekg(info.m_nDataStart);
    const cppstring sDelimiter = DelimiterOf(info.m_nDelimiter);
    // The decimal point numbers are read with cannot change during the import.
    const wchar_t cDecimalPoint = GetAppBrain() != nullptr ? GetAppPrefs()->GetDecimalPointChar() : L'.';
    GStreamTokenizer lines(text, kLineBreaks);
    // One line, one field and one stream over the line for every line: their room is kept.
    cppstring sLine;
    cppstring sField;
    GLineBuffer lineBuffer;
    std::wistream fieldsIn(&lineBuffer);
    // Bound to the stream over the line, not to the text; each Set below gives it the next line to
    // split.
    GStreamTokenizer fields(fieldsIn, sDelimiter);
    // A line is read whole if it starts before m_nDataEnd. The test on the buffer also ends the
    // loop when the text is shorter than the range says.
    while (text.rdbuf()->sgetc() != std::wstreambuf::traits_type::eof() && Position(text) < info.m_nDataEnd)
    {
        // Line breaks within quotes belong to the record only where the caller says so; otherwise
        // each break ends the line.
        if (bQuotedLineBreaks)
            NextCSVRecord(text, &sLine);
        else
            lines.NextToken(true, &sLine);
        // Ends the line's last field. CR is not a delimiter here, which is why AddCell and
        // TextOfField allow for one behind a field's text.
        sLine.push_back(L'\r');
        // Has to follow the push_back, which may move the string's storage.
        lineBuffer.Set(sLine);
        // Passes over the fields of the data sets to the left when several share the same rows.
        for (int32_t i = 0; i < info.m_nFirstColumn; ++i)
            fields.NextToken(true, &sField);
        for (GColumn* pColumn : vColumns)
        {
            // A field is taken even for a null column, so that the columns after it stay aligned
            // with their fields.
            fields.NextCSVToken(false, &sField);
            if (HasQuote(sField))
                sField = FixQuotes(std::move(sField));
            if (pColumn != nullptr)
                AddCell(*pColumn, sField, info, cDecimalPoint);
        }
    }
    return true;
}

// ---- Data sets and columns

bool GTextImportSource::UserGenerateData(void* pData)
{
    // The caller must pass an SImportText; the cast cannot check it.
    auto* pRequest = static_cast<SImportText*>(pData);
    if (pRequest == nullptr)
        return false;
    GStWaitCursor wait;
    SDataBrowserState state;
    GMessenger::AppMessage(GMsg::kGetDataBrowserState, &state);
    // Two states are kept: state gains the new data sets and is restored on success, while this
    // one is restored after a failure.
    const SDataBrowserState stateBefore = state;

    GApplicationBrain* pBrain = GetAppBrain();
    Assert(pBrain != nullptr && pBrain->m_pDataWorld != nullptr, __func__, __LINE__);
    if (pBrain == nullptr || pBrain->m_pDataWorld == nullptr)
        return false;
    GDataWorld* pWorld = pBrain->m_pDataWorld;
    GDocument* pDocument = pBrain->m_pDocument;

    // What a failure part-way gives back: the document's changed state, the undo steps the new one
    // pushes out and the redo steps it clears, and the empty data set made automatically.
    const bool bWasDirty = pDocument != nullptr && pDocument->m_bDirty;
    // Undo history is saved and put back only if a step is asked for, there is a document, and it
    // is not itself restoring an undo.
    const bool bRecords = pRequest->m_bRecordUndo && pDocument != nullptr && !pDocument->m_bRestoringUndo;
    // With zero undo levels no step is pushed, so a failure must not pop one.
    const bool bPushes = bRecords && pBrain->GetPreferences()->m_nUndoLevels != 0;
    std::deque<SUndo> vRedoBefore;
    std::deque<SUndo> vTrimmed;
    GDataSet* pAutoCreated = nullptr;
    int64_t nAutoCreatedIndex = -1;
    // IDs of the data sets made so far, which a failure removes again.
    std::vector<uint64_t> vMade;
    bool bFailed = false;
    try
    {
        if (bRecords)
        {
            // Taken out before the new undo step is recorded, as that step clears the redo steps.
            vRedoBefore.swap(pBrain->m_RedoStack);
            const std::size_t nLevels = pBrain->GetPreferences()->m_nUndoLevels;
            const std::size_t nSize = pBrain->m_UndoStack.size();
            // Copies the oldest steps that the new one will push out. With 20 levels and 20 steps
            // that is 1. bPushes ensures at least one level, so the count never exceeds the stack.
            if (bPushes && nSize + 1 > nLevels)
                vTrimmed.assign(pBrain->m_UndoStack.begin(),
                                pBrain->m_UndoStack.begin() +
                                    static_cast<std::ptrdiff_t>(nSize + 1 - nLevels));
        }
        // Recorded before the data world is changed, so that undoing leads back to the state
        // before the import.
        if (pRequest->m_bRecordUndo)
            pBrain->RecordComboUndo(Text(L"IDSX_FILEIMPORTTEXT"), true, false);

        // The data set the data world would delete as empty and made automatically is held aside until
        // the import has succeeded.
        for (const uint64_t nID : pWorld->GetDataSetIDs())
        {
            GDataSet* pSet = pWorld->GetDataSet(nID);
            if (pSet != nullptr && pSet->m_bAutoCreated && pSet->IsDataSetDeletableByUser() &&
                pSet->IsEmpty())
            {
                // The index must be read while the set is still a child.
                nAutoCreatedIndex = pWorld->GetChildIndex(nID);
                // RemoveChild only detaches: the set is owned here until it is put back after a
                // failure or deleted after success. The loop stops at once, since the list of
                // children has changed.
                pWorld->RemoveChild(nID);
                pAutoCreated = pSet;
                break;
            }
        }

        for (const STextImportInfo& info : m_vImportInfo)
        {
            GDataSet* pSet = pWorld->AddNewDataSet(info.m_sDataSetName);
            if (pSet == nullptr)
                continue;
            // Noted before any columns are made, so that a failure while filling this set removes
            // it too.
            vMade.push_back(pSet->GetID());
            state.m_vExpandedIDs.push_back(pSet->GetID());
            pSet->m_sSourceName = m_sFilePath;

            std::vector<SColor> vColorsInUse;
            // Collected before this set has columns, so that only colours of columns already in
            // the data world count as in use.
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
                    // Built only when the first column past kColumnsMadeOneByOne is reached;
                    // smaller sets never pay for it.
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
                        // The suffix is shared with the full name: a second Weight becomes Weight
                        // 2 with the short name W 2. A short name from the file replaces this
                        // below.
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
                    // The first columns get their units through the setter. Later ones are written
                    // directly, which avoids telling every other column each time.
                    if (nIndex < info.m_vColumnUnits.size() && i < kColumnsMadeOneByOne)
                        pColumn->SetUnits(info.m_vColumnUnits[nIndex]);
                    else if (nIndex < info.m_vColumnUnits.size())
                        pColumn->m_sUnits = info.m_vColumnUnits[nIndex];
                    if (nIndex < info.m_vColumnShortNames.size())
                        pColumn->SetShortName(
                            GTextUtils::GetValidDataWorldName(info.m_vColumnShortNames[nIndex]));
                }
                // Cells are appended during the transfer, so the column has to start empty.
                pColumn->DeleteAllCells(true);
                pColumn->SetPrecision(0);
                vColumns.push_back(pColumn);
            }

            if (vColumns.size() == 2)
            {
                // The second column of a pair gets the first default colour not yet in use. If all
                // of them are taken, it keeps the colour it has.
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

            // Only files with a single header line may have line breaks inside quoted fields.
            TransferDataToColumns(pRequest->m_Text, info, vColumns,
                                  m_nImportKind == kTextImportKindSingleHeader);
            // Sent after the cells are in, so that receivers find the data set filled.
            std::vector<uint64_t> vAdded{pSet->GetID()};
            GMessenger::AppMessage(GMsg::kNewDataObjectsAdded, &vAdded);
        }
    }
    catch (const std::bad_alloc&)
    {
        // Running out of memory, or a string or list growing past its limit, leads to the
        // roll-back below. Other exceptions pass through to the caller.
        bFailed = true;
    }
    catch (const std::length_error&)
    {
        bFailed = true;
    }

    if (bFailed)
    {
        // Newest first. The pointer is looked up before RemoveChild, as the ID no longer leads to
        // the set afterwards, and the detached set is then deleted.
        for (auto it = vMade.rbegin(); it != vMade.rend(); ++it)
        {
            GStdObject* pSet = pWorld->GetChildPtrByID(*it);
            pWorld->RemoveChild(*it);
            delete pSet;
        }
        if (pAutoCreated != nullptr)
        {
            auto itPlace = pWorld->m_lChildren.begin();
            // With the new sets gone, the old index fits again; it is still limited to the list's
            // length, so the iterator cannot run past the end.
            std::advance(itPlace, std::min<int64_t>(nAutoCreatedIndex,
                                                    static_cast<int64_t>(pWorld->m_lChildren.size())));
            pWorld->m_lChildren.insert(itPlace, pAutoCreated);
        }
        if (bRecords)
        {
            // The order matters: the import's step leaves the back first, then the steps it pushed
            // out return to the front. With 20 levels, a full stack goes from 20 to 19 and back to
            // 20.
            if (bPushes && !pBrain->m_UndoStack.empty())
                pBrain->m_UndoStack.pop_back();
            pBrain->m_UndoStack.insert(pBrain->m_UndoStack.begin(), std::make_move_iterator(vTrimmed.begin()),
                                       std::make_move_iterator(vTrimmed.end()));
            pBrain->m_RedoStack = std::move(vRedoBefore);
            GMessenger::AppMessage(GMsg::kUndoHistoryChanged, nullptr);
        }
        // Making data sets may have marked the document as changed; the flag goes back to its
        // value before the import.
        if (pDocument != nullptr)
            pDocument->m_bDirty = bWasDirty;
        GMessenger::AppMessage(GMsg::kUpdateDataBrowser, nullptr);
        // The message takes a pointer to a state that is not const, so it gets a copy.
        SDataBrowserState restored = stateBefore;
        GMessenger::AppMessage(GMsg::kRestoreDataBrowserState, &restored);
        GUtils::MessageBox(Text(L"IDSX_TEXT_IMPORT_NO_MEMORY"));
        return false;
    }

    // Nothing can be rolled back any more, so the set held aside is given up. Deleting null does
    // nothing if there was none.
    delete pAutoCreated;
    GMessenger::AppMessage(GMsg::kUpdateDataBrowser, nullptr);
    // Sent after the browser has been updated, with the new data sets' IDs among the expanded
    // ones.
    GMessenger::AppMessage(GMsg::kRestoreDataBrowserState, &state);
    GMessenger::AppMessage(GMsg::kDocumentChanged, nullptr);
    return true;
}
