// The text import's readers: one per kind of text, each describing the data sets it finds.
#include "FileFormat/GTextImportSource.h"

#include "App/GApplicationBrain.h"
#include "App/GPreferences.h"
#include "Base/GStreamTokenizer.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"

#include <algorithm>
#include <limits>
#include <sstream>

namespace
{
// Either character ends a line. With runs of separators collapsed, CR LF counts as one break and
// blank lines are passed over, so the readers take an empty token to mean that the text is used
// up.
const cppstring kLineBreaks = L"\r\n";
// Header fields of the sibling application's exports.
const cppstring kHeaderSeparators = L"\t\r\n";

// Gives -1 when the stream has failed, since tellg does.
int64_t Position(std::wistream& text)
{
    return static_cast<int64_t>(static_cast<std::streamoff>(text.tellg()));
}

void SeekToStart(std::wistream& text)
{
    // The flags are cleared first because seekg does nothing on a stream whose failbit is set.
    text.clear();
    text.seekg(0);
}

cppstring UserDecimal()
{
    // A string of one character, so that it can be compared with m_sFileDecimal and put in its
    // place when cells are converted.
    return cppstring(1, GetAppPrefs()->GetDecimalPointChar());
}

int32_t WordsOfLine(const cppstring& sLine)
{
    std::wistringstream line(sLine);
    return GTextUtils::GetWordsPerLine(&line);
}

// The fields of a header line up to the first empty one, runs of separators collapsed.
std::vector<cppstring> FieldsUpToEmpty(const cppstring& sLine, const cppstring& sSeparators)
{
    std::vector<cppstring> vFields;
    // The added CR puts a separator after the last field too.
    std::wistringstream line(sLine + L"\r");
    GStreamTokenizer fields(line, sSeparators);
    for (cppstring sField = fields.NextToken(true); !sField.empty(); sField = fields.NextToken(true))
        vFields.push_back(std::move(sField));
    return vFields;
}

// A count read from the file: a negative one is none.
int32_t CountOf(const cppstring& sField)
{
    // Clamped as a 64-bit value before it is narrowed, so that a huge count cannot wrap to a
    // negative one: -3 gives 0 and 5000000000 gives at most 2147483647.
    const int64_t n = GTextUtils::CPPStringToLong(sField);
    return static_cast<int32_t>(std::clamp<int64_t>(n, 0, std::numeric_limits<int32_t>::max()));
}

// Names, short names and units split at tabs, field by field for each column.
void TakeColumnLists(STextImportInfo& info, const cppstring& sNames, const cppstring& sShortNames,
                     const cppstring& sUnits)
{
    std::wistringstream names(sNames), shortNames(sShortNames), units(sUnits);
    GStreamTokenizer nameFields(names, L"\t"), shortFields(shortNames, L"\t"), unitFields(units, L"\t");
    // m_nNumColumns must be set before the call. It alone decides how many entries are added, so
    // the three lists stay equally long even when the lines hold different numbers of fields.
    for (int32_t i = 0; i < info.m_nNumColumns; ++i)
    {
        info.m_vColumnNames.push_back(nameFields.NextToken(true));
        info.m_vColumnShortNames.push_back(shortFields.NextToken(true));
        info.m_vColumnUnits.push_back(unitFields.NextToken(true));
    }
}
} // namespace

STextImportInfo GTextImportSource::NewFileDescription(const cppstring& sFirstLine) const
{
    STextImportInfo info;
    info.m_sDataSetName = GTextUtils::GetFileNameWithoutExtension(m_sFilePath);
    // A single tab anywhere in the line decides for tab, even beside commas; an empty line gives
    // comma.
    info.m_nDelimiter =
        sFirstLine.find(L'\t') != cppstring::npos ? kTextImportDelimiterTab : kTextImportDelimiterComma;
    return info;
}

// Reads one block after another: a key line, a decimal line, the data set's name, names, short
// names, units, then rows up to the next line holding the key. An empty text adds no data set and
// still returns true.
bool GTextImportSource::GetTallyscope2ImportInfo(std::wistream& text, std::vector<STextImportInfo>* pvInfo)
{
    SeekToStart(text);
    const cppstring sKey = QBXResourceStrings::StringValueForKey(L"IDSX_QUORBEL_FORMAT2");
    GStreamTokenizer lines(text, kLineBreaks);
    cppstring sLine = lines.NextToken(true);
    while (!sLine.empty())
    {
        STextImportInfo info;
        const cppstring sDecimalLine = lines.NextToken(true);
        // Only the last character of the line counts. A comma there means decimal commas; anything
        // else, or an empty line, means points.
        info.m_sFileDecimal = !sDecimalLine.empty() && sDecimalLine.back() == L',' ? L"," : L".";
        info.m_sUserDecimal = UserDecimal();
        // With L"," in the file and L"." in the preferences this is true, and the transfer turns
        // 3,5 into 3.5 before reading the number.
        info.m_bConvertDecimal = info.m_sFileDecimal != info.m_sUserDecimal;
        info.m_sDataSetName = lines.NextToken(true);
        const cppstring sNames = lines.NextToken(true);
        const cppstring sShortNames = lines.NextToken(true);
        const cppstring sUnits = lines.NextToken(true);
        info.m_nNumColumns = WordsOfLine(sNames);
        TakeColumnLists(info, sNames, sShortNames, sUnits);

        // Start and end begin equal, so a block without rows has an empty range, for which the
        // transfer adds no cells.
        info.m_nDataStart = info.m_nDataEnd = Position(text);
        sLine = lines.NextToken(true);
        while (!sLine.empty() && sLine.find(sKey) == cppstring::npos)
        {
            // The end is noted before the next line is read. When that line turns out to be the
            // next key line, the range has stopped short of it, and the outer loop goes on with
            // sLine as the start of the next block.
            info.m_nDataEnd = Position(text);
            sLine = lines.NextToken(true);
        }
        info.m_nFirstColumn = 0;
        info.m_nDelimiter = kTextImportDelimiterTab;
        pvInfo->push_back(std::move(info));
    }
    return true;
}

bool GTextImportSource::GetSingleHeaderImportInfo(std::wistream& text,
                                                  std::vector<STextImportInfo>* pvInfo) const
{
    // The header is scanned by hand, one character at a time, because the delimiter is not known
    // beforehand: it is found along with the names. An empty header gives a data set without
    // columns, and the result is still true.
    SeekToStart(text);
    STextImportInfo info = NewFileDescription(cppstring());
    info.m_nDelimiter = kTextImportDelimiterTab;
    info.m_sFileDecimal = L".";
    std::vector<cppstring> vNames;
    // A quoted name may hold a line break, as in every CSV data line.
    const cppstring sHeader = FixQuotes(NextCSVRecord(text));
    if (!sHeader.empty())
    {
        bool bQuoted = false;
        cppstring sField;
        // Ends the current name. The string has been moved from, so it is cleared to give the next
        // name a known empty start.
        auto endField = [&]()
        {
            GTextUtils::TrimString(sField, L' ');
            vNames.push_back(std::move(sField));
            sField.clear();
        };
        for (std::size_t i = 0; i < sHeader.size(); ++i)
        {
            const wchar_t c = sHeader[i];
            // Inside quotes, delimiters are plain text, a doubled quote stands for one quote, and
            // a single quote ends the quoted part. The header "a,b";c thus gives the names a,b and
            // c, with the semicolon as delimiter.
            if (bQuoted)
            {
                if (c != L'"')
                    sField.push_back(c);
                else if (i + 1 < sHeader.size() && sHeader[i + 1] == L'"')
                    sField.push_back(sHeader[++i]);
                else
                    bQuoted = false;
                continue;
            }
            switch (c)
            {
            case L'"':
                // What stands before an opening quote is dropped, such as the blanks after a
                // delimiter.
                sField.clear();
                bQuoted = true;
                break;
            case L'\t':
                // Each delimiter outside quotes overwrites the one before, so the last one in the
                // header wins.
                info.m_nDelimiter = kTextImportDelimiterTab;
                endField();
                break;
            case L',':
                info.m_nDelimiter = kTextImportDelimiterComma;
                endField();
                break;
            case L';':
                info.m_nDelimiter = kTextImportDelimiterSemicolon;
                endField();
                break;
            default:
                sField.push_back(c);
                break;
            }
        }
        // The last name has no delimiter after it. One that is empty is left out, so a,b, gives
        // two names, whereas a,,b gives three with an empty one in the middle.
        if (!sField.empty())
            endField();
    }
    // Files delimited by semicolons are taken to use decimal commas; the others keep the point set
    // above.
    if (info.m_nDelimiter == kTextImportDelimiterSemicolon)
        info.m_sFileDecimal = L",";
    info.m_sUserDecimal = UserDecimal();
    info.m_bConvertDecimal = info.m_sFileDecimal != info.m_sUserDecimal;
    // Must be noted before the jump to the end below. The record reader has already passed the
    // header's line breaks, so this is where the first data line starts.
    info.m_nDataStart = Position(text);
    info.m_nNumColumns = static_cast<int32_t>(vNames.size());
    info.m_nFirstColumn = 0;
    const cppstring sUnits = QBXResourceStrings::StringValueForKey(L"IDSX_DEFAULT_UNITS");
    // Copied here and sized on the next line, before vNames is moved away.
    info.m_vColumnShortNames = vNames;
    info.m_vColumnUnits.assign(vNames.size(), sUnits);
    info.m_vColumnNames = std::move(vNames);
    text.clear();
    text.seekg(0, std::ios_base::end);
    info.m_nDataEnd = Position(text);
    pvInfo->push_back(std::move(info));
    return true;
}

bool GTextImportSource::GetRawImportInfo(std::wistream& text, std::vector<STextImportInfo>* pvInfo) const
{
    SeekToStart(text);
    cppstring sFirst;
    {
        // Only the first line is wanted, to refuse an empty text and to choose the delimiter. The
        // text is then rewound, as the word count reads from the stream itself.
        GStreamTokenizer lines(text, kLineBreaks);
        sFirst = lines.NextToken(true);
    }
    if (sFirst.empty())
        return false;
    SeekToStart(text);
    const int32_t nWords = GTextUtils::GetWordsPerLine(&text);
    if (nWords < 1)
        return false;
    STextImportInfo info = NewFileDescription(sFirst);
    // The name lists stay empty: the transfer gives raw columns default names.
    info.m_nNumColumns = nWords;
    info.m_nFirstColumn = 0;
    info.m_nDataStart = 0;
    text.clear();
    text.seekg(0, std::ios_base::end);
    // The line feed the reading appends ends every text, so every line starts before it.
    info.m_nDataEnd = Position(text) - 1;
    pvInfo->push_back(std::move(info));
    SeekToStart(text);
    return true;
}

bool GTextImportSource::GetStandardImportInfo(std::wistream& text, std::vector<STextImportInfo>* pvInfo) const
{
    SeekToStart(text);
    GStreamTokenizer lines(text, kLineBreaks);
    const cppstring sNames = lines.NextToken(true);
    const cppstring sShortNames = lines.NextToken(true);
    const cppstring sUnits = lines.NextToken(true);
    // Three header lines come first, and everything after them up to the end of the text is data.
    STextImportInfo info = NewFileDescription(sNames);
    info.m_nNumColumns = WordsOfLine(sNames);
    TakeColumnLists(info, sNames, sShortNames, sUnits);
    info.m_nFirstColumn = 0;
    info.m_nDataStart = Position(text);
    text.clear();
    text.seekg(0, std::ios_base::end);
    info.m_nDataEnd = Position(text);
    pvInfo->push_back(std::move(info));
    return true;
}

bool GTextImportSource::GetPM2WindowsImportInfo(std::wistream& text, std::vector<STextImportInfo>* pvInfo)
{
    SeekToStart(text);
    GStreamTokenizer lines(text, kLineBreaks);
    cppstring sLine = lines.NextToken(true);
    // Two searches in a row: first for the table display, then for a line that is exactly "Data".
    // If either fails, sLine is empty, the text is used up and no data set names are found below.
    while (!sLine.empty() && sLine.find(L"Display: TABLE") == cppstring::npos)
        sLine = lines.NextToken(true);
    while (!sLine.empty() && sLine != L"Data")
        sLine = lines.NextToken(true);

    const std::vector<cppstring> vSetNames = FieldsUpToEmpty(lines.NextToken(true), kHeaderSeparators);
    // Without a data set there is nothing to share the columns among.
    if (vSetNames.empty())
        return false;
    const cppstring sColumnNames = lines.NextToken(true);
    const int32_t nWords = WordsOfLine(sColumnNames);
    const int32_t nSets = static_cast<int32_t>(vSetNames.size());
    // The columns are shared out evenly and a remainder is ignored: 7 words for 2 sets give 3
    // columns each, starting at columns 0 and 3.
    const int32_t nPerSet = nSets == 1 ? nWords : nWords / nSets;
    const cppstring sUnits = lines.NextToken(true);

    std::wistringstream names(sColumnNames + L"\r"), units(sUnits + L"\r");
    // Both tokenizers live across the loop over the sets, so each set takes up the names and units
    // where the one before stopped.
    GStreamTokenizer nameFields(names, kHeaderSeparators), unitFields(units, kHeaderSeparators);
    // All sets lie side by side in the same rows, so they share one start and one end and differ
    // in m_nFirstColumn.
    const int64_t nStart = Position(text);
    std::vector<STextImportInfo> vFound;
    for (int32_t i = 0; i < nSets; ++i)
    {
        STextImportInfo info;
        info.m_sDataSetName = vSetNames[static_cast<std::size_t>(i)];
        info.m_nNumColumns = nPerSet;
        info.m_nFirstColumn = i * nPerSet;
        for (int32_t k = 0; k < nPerSet; ++k)
        {
            cppstring sName = nameFields.NextToken(true);
            // Taken before sName is moved into the list of names.
            info.m_vColumnShortNames.push_back(sName.substr(0, 1));
            info.m_vColumnNames.push_back(std::move(sName));
            info.m_vColumnUnits.push_back(unitFields.NextToken(true));
        }
        info.m_nDataStart = nStart;
        vFound.push_back(std::move(info));
    }

    // sLine is still the "Data" line: the rows run to the start of the "EndTable" line.
    int64_t nEnd = nStart;
    while (!sLine.empty() && sLine.find(L"EndTable") == cppstring::npos)
    {
        nEnd = Position(text);
        sLine = lines.NextToken(true);
    }
    for (STextImportInfo& info : vFound)
    {
        info.m_nDataEnd = nEnd;
        pvInfo->push_back(std::move(info));
    }
    return true;
}

bool GTextImportSource::GetPM2MacImportInfo(std::wistream& text, std::vector<STextImportInfo>* pvInfo)
{
    SeekToStart(text);
    GStreamTokenizer lines(text, kLineBreaks);
    // One stream of all count lines: a field a line has too many is read as the next count.
    std::wstringstream counts;
    // Always returns nFields entries, so callers may index them without a check. Fields not asked
    // for stay in the stream for the next call.
    auto readCounts = [&counts](int32_t nFields)
    {
        std::vector<cppstring> vFields;
        GStreamTokenizer fields(counts, kHeaderSeparators);
        for (int32_t i = 0; i < nFields; ++i)
            vFields.push_back(fields.NextToken(true));
        return vFields;
    };
    counts << lines.NextToken(true) << L'\r';
    // The second field of the first line is the number of data sets.
    const int32_t nSets = CountOf(readCounts(2)[1]);
    const std::vector<cppstring> vNames = FieldsUpToEmpty(lines.NextToken(true), kHeaderSeparators);
    const std::vector<cppstring> vUnits = FieldsUpToEmpty(lines.NextToken(true), kHeaderSeparators);

    // Announced counts are believed only as far as the text goes.
    for (int32_t i = 0; i < nSets && !lines.IsFinished(); ++i)
    {
        STextImportInfo info;
        const cppstring sNameLine = lines.NextToken(true);
        // The last character of the name line is not part of the name.
        info.m_sDataSetName = sNameLine.substr(0, sNameLine.empty() ? 0 : sNameLine.size() - 1);
        // Reading may have left the stream at its end with flags set, which would make the write
        // below fail. The new line goes behind whatever is still unread.
        counts.clear();
        counts.seekp(0, std::ios_base::end);
        counts << lines.NextToken(true) << L'\r';
        // Columns come first, then rows. The third field is not used, but is read so that it does
        // not become the next set's column count.
        const std::vector<cppstring> vCounts = readCounts(3);
        const int32_t nColumns = CountOf(vCounts[0]);
        const int32_t nRows = CountOf(vCounts[1]);
        info.m_vColumnNames = vNames;
        info.m_vColumnShortNames = vNames;
        info.m_vColumnUnits = vUnits;
        info.m_nFirstColumn = 0;
        info.m_nDataStart = Position(text);
        // Columns beyond the names and beyond every row's fields would hold nothing: a damaged count
        // makes no more of them.
        std::size_t nWidest = vNames.size();
        // Besides measuring the rows, this moves the reader past them to the next set's name line.
        for (int32_t r = 0; r < nRows && !lines.IsFinished(); ++r)
        {
            const cppstring sRow = lines.NextToken(true);
            nWidest = std::max<std::size_t>(nWidest, std::count(sRow.begin(), sRow.end(), L'\t') + 1);
        }
        // With 1000 columns announced, 3 names and rows of at most 5 fields, the set gets 5
        // columns.
        info.m_nNumColumns =
            static_cast<int32_t>(std::min<std::size_t>(static_cast<std::size_t>(nColumns), nWidest));
        info.m_nDataEnd = Position(text);
        info.m_nDelimiter = kTextImportDelimiterTab;
        pvInfo->push_back(std::move(info));
    }
    return true;
}
