// The text import's readers: one per kind of text, each describing the data sets it finds. They read
// the text's bytes line by line where they stand; only the lines that name something are decoded.
#include "FileFormat/TextImport/GTextImportSource.h"

#include "App/Services/GPreferences.h"
#include "Base/GStreamTokenizer.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/TextImport/GImportText.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <sstream>

namespace
{
// Header fields of the sibling application's exports.
const cppstring kHeaderSeparators = L"\t\r\n";

cppstring UserDecimal()
{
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
    std::wistringstream line(sLine + L"\r");
    GStreamTokenizer fields(line, sSeparators);
    // The carriage return added above is one of kHeaderSeparators, so the last field ends like the
    // others. The loop relies on an empty token once the line is used up.
    for (cppstring sField = fields.NextToken(true); !sField.empty(); sField = fields.NextToken(true))
        vFields.push_back(std::move(sField));
    return vFields;
}

// A count read from the file: a negative one is none.
int32_t CountOf(const cppstring& sField)
{
    // A parsed -3 becomes 0 and 5000000000 becomes 2147483647, so callers can use the result as a
    // loop limit or a size without a sign check.
    const int64_t n = GTextUtils::CPPStringToLong(sField);
    return static_cast<int32_t>(std::clamp<int64_t>(n, 0, std::numeric_limits<int32_t>::max()));
}

// Names, short names and units split at tabs, field by field for each column.
void TakeColumnLists(STextImportInfo& info, const cppstring& sNames, const cppstring& sShortNames,
                     const cppstring& sUnits)
{
    // m_nNumColumns must be set before the call, as it decides how many entries each list gets.
    // The three tokenizers advance in step, so entry i of every list belongs to the same column.
    std::wistringstream names(sNames), shortNames(sShortNames), units(sUnits);
    GStreamTokenizer nameFields(names, L"\t"), shortFields(shortNames, L"\t"), unitFields(units, L"\t");
    for (int32_t i = 0; i < info.m_nNumColumns; ++i)
    {
        info.m_vColumnNames.push_back(nameFields.NextToken(true));
        info.m_vColumnShortNames.push_back(shortFields.NextToken(true));
        info.m_vColumnUnits.push_back(unitFields.NextToken(true));
    }
}

// The lines of a text with the position after each.
class GLines
{
public:
    // Only a view is kept, so the text must outlive this object and every line taken from Next.
    explicit GLines(std::string_view text) : m_Text(text) {}
    std::string_view Next() { return GImportText::NextLine(m_Text, &m_nPos); }
    cppstring NextText() { return GImportText::Decode(Next()); }
    // The run of breaks has already been passed, so this is the start of the next non-blank line,
    // or the size of the text. The readers use it both as a data start and as the end of the rows
    // read so far.
    int64_t Position() const { return static_cast<int64_t>(m_nPos); }
    bool IsFinished() const { return m_nPos >= m_Text.size(); }

private:
    std::string_view m_Text;
    std::size_t m_nPos = 0;
};

bool Contains(std::string_view sLine, const std::string& sPart)
{
    return sLine.find(sPart) != std::string_view::npos;
}

int64_t EndOf(std::string_view text)
{
    return static_cast<int64_t>(text.size());
}

// A reader of bytes over a text given as characters, its positions counted in characters again.
template <class TRead>
bool OverCharacters(std::wistream& text, std::vector<STextImportInfo>* pvInfo, TRead read)
{
    // The bytes may die with this call, because the descriptions carry positions and decoded
    // strings, not views.
    const std::string sBytes = GTextImportSource::BytesOf(text);
    const std::size_t nBefore = pvInfo->size();
    const bool bResult = read(std::string_view(sBytes), pvInfo);
    // Descriptions that were in the vector before the call are left out, or their positions would
    // be converted a second time.
    GTextImportSource::CountInCharacters(sBytes, pvInfo->begin() + static_cast<std::ptrdiff_t>(nBefore),
                                         pvInfo->end());
    return bResult;
}
} // namespace

// ---- Positions of a text given as characters

std::string GTextImportSource::BytesOf(std::wistream& text)
{
    // seekg does nothing on a stream whose fail bit is set, so the state is cleared first.
    // Rewinding gives the whole text however far it had been read, and reading through the buffer
    // keeps white space.
    text.clear();
    text.seekg(0);
    const cppstring sText{std::istreambuf_iterator<wchar_t>(text.rdbuf()),
                          std::istreambuf_iterator<wchar_t>()};
    text.clear();
    return GImportText::Encode(sText);
}

void GTextImportSource::CountInCharacters(std::string_view sBytes,
                                          std::vector<STextImportInfo>::iterator itFirst,
                                          std::vector<STextImportInfo>::iterator itEnd)
{
    for (auto it = itFirst; it != itEnd; ++it)
    {
        // A negative position is raised to 0, since the cast to an unsigned type would make it
        // huge. Each call counts from the start of the text, so the cost grows with the number of
        // descriptions times the text's length.
        it->m_nDataStart = static_cast<int64_t>(GImportText::CharactersBefore(
            sBytes, static_cast<std::size_t>(std::max<int64_t>(it->m_nDataStart, 0))));
        it->m_nDataEnd = static_cast<int64_t>(GImportText::CharactersBefore(
            sBytes, static_cast<std::size_t>(std::max<int64_t>(it->m_nDataEnd, 0))));
    }
}

STextImportInfo GTextImportSource::InBytes(std::string_view sBytes, STextImportInfo info)
{
    // The reverse of CountInCharacters for positions at the start of a character. The description
    // is taken by value, so the caller's own keeps its character positions.
    const auto bytes = [&](int64_t n) {
        return static_cast<int64_t>(n <= 0 ? 0
                                           : GImportText::BytesBefore(sBytes, static_cast<std::size_t>(n)));
    };
    info.m_nDataStart = bytes(info.m_nDataStart);
    info.m_nDataEnd = bytes(info.m_nDataEnd);
    return info;
}

// ---- The readers

uint32_t GTextImportSource::FindImportKind(std::string_view text, EFileType eFileType) const
{
    if (eFileType == kFileTypeCSV)
        return kTextImportKindSingleHeader;
    // The order decides: the CSV type wins over the extension, and the extension over the content.
    // The match is by part and by case, so any extension containing "TEXT" is taken here.
    if (GTextUtils::GetFileExtension(m_sFilePath).find(L"TEXT") != cppstring::npos)
        return kTextImportKindSiblingMac;
    // The format is told by the first two lines alone.
    GLines lines(text);
    // Blank lines are passed over by GLines, so the second line is the next one with content. Each
    // is given its line feed again for the stream.
    const cppstring sFirst = lines.NextText();
    const cppstring sSecond = lines.NextText();
    std::wistringstream start(sFirst + L"\n" + sSecond + L"\n");
    return GTextUtils::ParseImportFormat(&start);
}

STextImportInfo GTextImportSource::NewFileDescription(const cppstring& sFirstLine) const
{
    STextImportInfo info;
    info.m_sDataSetName = GTextUtils::GetFileNameWithoutExtension(m_sFilePath);
    // A single tab anywhere in the line is enough, even beside commas. An empty line gives a
    // comma.
    info.m_nDelimiter =
        sFirstLine.find(L'\t') != cppstring::npos ? kTextImportDelimiterTab : kTextImportDelimiterComma;
    return info;
}

bool GTextImportSource::GetTallyscope2ImportInfo(std::wistream& text, std::vector<STextImportInfo>* pvInfo)
{
    return OverCharacters(text, pvInfo,
                          [](std::string_view bytes, std::vector<STextImportInfo>* pv)
                          { return GetTallyscope2ImportInfo(bytes, pv); });
}

// The text is a row of blocks: a key line, a decimal line, the data set's name, three lists for
// the columns, then data rows up to the next key line. The very first line is taken as a key line
// without being compared.
bool GTextImportSource::GetTallyscope2ImportInfo(std::string_view text, std::vector<STextImportInfo>* pvInfo)
{
    // The key is encoded once so that data rows can be searched as bytes, without decoding them.
    const std::string sKey =
        GImportText::Encode(QBXResourceStrings::StringValueForKey(L"IDSX_QUORBEL_FORMAT2"));
    GLines lines(text);
    std::string_view sLine = lines.Next();
    while (!sLine.empty())
    {
        STextImportInfo info;
        const std::string_view sDecimalLine = lines.Next();
        // Only the last byte of the line counts; an empty line gives a point.
        info.m_sFileDecimal = !sDecimalLine.empty() && sDecimalLine.back() == ',' ? L"," : L".";
        info.m_sUserDecimal = UserDecimal();
        info.m_bConvertDecimal = info.m_sFileDecimal != info.m_sUserDecimal;
        info.m_sDataSetName = lines.NextText();
        const cppstring sNames = lines.NextText();
        const cppstring sShortNames = lines.NextText();
        const cppstring sUnits = lines.NextText();
        // The names line alone sets the number of columns, and it must do so before
        // TakeColumnLists uses it.
        info.m_nNumColumns = WordsOfLine(sNames);
        TakeColumnLists(info, sNames, sShortNames, sUnits);

        // Both ends start equal, so a data set without rows has an empty range.
        info.m_nDataStart = info.m_nDataEnd = lines.Position();
        sLine = lines.Next();
        while (!sLine.empty() && !Contains(sLine, sKey))
        {
            // The end moves only after a row is accepted, which leaves the next key line out. With
            // rows "1\n2\n" at offset 0 it goes to 2, then to 4, where the key line starts. That
            // line is then in sLine for the next turn of the outer loop.
            info.m_nDataEnd = lines.Position();
            sLine = lines.Next();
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
    return OverCharacters(text, pvInfo,
                          [this](std::string_view bytes, std::vector<STextImportInfo>* pv)
                          { return GetSingleHeaderImportInfo(bytes, pv); });
}

bool GTextImportSource::GetSingleHeaderImportInfo(std::string_view text,
                                                  std::vector<STextImportInfo>* pvInfo) const
{
    STextImportInfo info = NewFileDescription(cppstring());
    // This replaces the comma that an empty line gives, so a header without any delimiter
    // describes one column in a tab-separated text.
    info.m_nDelimiter = kTextImportDelimiterTab;
    info.m_sFileDecimal = L".";
    std::vector<cppstring> vNames;
    // A quoted name may hold a line break, as in every CSV data line.
    std::size_t nPos = 0;
    // The record is cut on the raw bytes, so only straight quotes can hold a line break; curly
    // ones are made straight afterwards and then quote a name. nPos is left at the first data
    // record.
    const cppstring sHeader = FixQuotes(GImportText::Decode(GImportText::NextCSVRecord(text, &nPos)));
    if (!sHeader.empty())
    {
        bool bQuoted = false;
        cppstring sField;
        auto endField = [&]()
        {
            GTextUtils::TrimString(sField, L' ');
            vNames.push_back(std::move(sField));
            // A moved-from string has an unspecified value, so it is emptied before the next
            // field.
            sField.clear();
        };
        for (std::size_t i = 0; i < sHeader.size(); ++i)
        {
            const wchar_t c = sHeader[i];
            if (bQuoted)
            {
                // Inside quotes a delimiter is plain text and a doubled quote stands for one:
                // "x,y" gives the name x,y and "a""b" gives a"b.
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
                // Whatever stood before the opening quote in this field, such as a space after the
                // delimiter, is dropped.
                sField.clear();
                bQuoted = true;
                break;
            case L'\t':
                // Each delimiter met outside quotes overwrites the choice, so the last one in the
                // header wins: a;b,c gives three names and a comma.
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
        // A header ending in a delimiter gets no extra name: "a,b," gives two, while "a,,b" gives
        // three with an empty one in the middle.
        if (!sField.empty())
            endField();
    }
    // With fields split at semicolons a comma is free to be the decimal sign, so numbers are taken
    // as written that way.
    if (info.m_nDelimiter == kTextImportDelimiterSemicolon)
        info.m_sFileDecimal = L",";
    info.m_sUserDecimal = UserDecimal();
    info.m_bConvertDecimal = info.m_sFileDecimal != info.m_sUserDecimal;
    info.m_nDataStart = static_cast<int64_t>(nPos);
    info.m_nNumColumns = static_cast<int32_t>(vNames.size());
    info.m_nFirstColumn = 0;
    const cppstring sUnits = QBXResourceStrings::StringValueForKey(L"IDSX_DEFAULT_UNITS");
    // The short names are a copy of the names. The copy and both uses of size() must come before
    // vNames is moved away below.
    info.m_vColumnShortNames = vNames;
    info.m_vColumnUnits.assign(vNames.size(), sUnits);
    info.m_vColumnNames = std::move(vNames);
    info.m_nDataEnd = EndOf(text);
    pvInfo->push_back(std::move(info));
    return true;
}

bool GTextImportSource::GetRawImportInfo(std::wistream& text, std::vector<STextImportInfo>* pvInfo) const
{
    return OverCharacters(text, pvInfo,
                          [this](std::string_view bytes, std::vector<STextImportInfo>* pv)
                          { return GetRawImportInfo(bytes, pv); });
}

// There is no header here: the first line only gives the number of columns and the delimiter, and
// is itself data, so the range starts at 0 and no names are filled in.
bool GTextImportSource::GetRawImportInfo(std::string_view text, std::vector<STextImportInfo>* pvInfo) const
{
    GLines lines(text);
    const cppstring sFirst = lines.NextText();
    // A non-empty first line also proves that the text has at least one byte, which the
    // subtraction below needs.
    if (sFirst.empty())
        return false;
    const int32_t nWords = WordsOfLine(sFirst);
    if (nWords < 1)
        return false;
    STextImportInfo info = NewFileDescription(sFirst);
    info.m_nNumColumns = nWords;
    info.m_nFirstColumn = 0;
    info.m_nDataStart = 0;
    // The line feed the reading appends ends every text, so every line starts before its last
    // character.
    std::size_t nLast = text.size() - 1;
    // When the last byte belongs to a longer character, the end steps back to its lead byte. For
    // 31 C3 A9 it goes from 2 to 1; left at 2, CharactersBefore would count the last character as
    // lying before the end. A closing line feed stops the loop at once.
    while (nLast > 0 && (static_cast<unsigned char>(text[nLast]) & 0xC0) == 0x80)
        --nLast;
    info.m_nDataEnd = static_cast<int64_t>(nLast);
    pvInfo->push_back(std::move(info));
    return true;
}

bool GTextImportSource::GetStandardImportInfo(std::wistream& text, std::vector<STextImportInfo>* pvInfo) const
{
    return OverCharacters(text, pvInfo,
                          [this](std::string_view bytes, std::vector<STextImportInfo>* pv)
                          { return GetStandardImportInfo(bytes, pv); });
}

// Three header lines give names, short names and units, and everything after them is data. The
// names line also picks the delimiter of the data rows, while the three lists themselves are split
// at tabs.
bool GTextImportSource::GetStandardImportInfo(std::string_view text,
                                              std::vector<STextImportInfo>* pvInfo) const
{
    GLines lines(text);
    const cppstring sNames = lines.NextText();
    const cppstring sShortNames = lines.NextText();
    const cppstring sUnits = lines.NextText();
    STextImportInfo info = NewFileDescription(sNames);
    info.m_nNumColumns = WordsOfLine(sNames);
    TakeColumnLists(info, sNames, sShortNames, sUnits);
    info.m_nFirstColumn = 0;
    info.m_nDataStart = lines.Position();
    info.m_nDataEnd = EndOf(text);
    pvInfo->push_back(std::move(info));
    return true;
}

bool GTextImportSource::GetPM2WindowsImportInfo(std::wistream& text, std::vector<STextImportInfo>* pvInfo)
{
    return OverCharacters(text, pvInfo,
                          [](std::string_view bytes, std::vector<STextImportInfo>* pv)
                          { return GetPM2WindowsImportInfo(bytes, pv); });
}

// One table holds the columns of all data sets side by side, so each description gets the same
// rows and its own first column. Nothing is appended to pvInfo until the whole table has been
// scanned.
bool GTextImportSource::GetPM2WindowsImportInfo(std::string_view text, std::vector<STextImportInfo>* pvInfo)
{
    GLines lines(text);
    std::string_view sLine = lines.Next();
    // The two searches run on from each other, so a "Data" line before the display line is
    // ignored. When either is missing, the lines are used up, no set names are found and the
    // result is false.
    while (!sLine.empty() && !Contains(sLine, "Display: TABLE"))
        sLine = lines.Next();
    while (!sLine.empty() && sLine != "Data")
        sLine = lines.Next();

    const std::vector<cppstring> vSetNames = FieldsUpToEmpty(lines.NextText(), kHeaderSeparators);
    // Without a data set there is nothing to share the columns among.
    if (vSetNames.empty())
        return false;
    const cppstring sColumnNames = lines.NextText();
    const int32_t nWords = WordsOfLine(sColumnNames);
    const int32_t nSets = static_cast<int32_t>(vSetNames.size());
    // The division drops a remainder: six names for two sets give three each, starting at columns
    // 0 and 3, but seven names for three sets give two each and the seventh belongs to none.
    const int32_t nPerSet = nSets == 1 ? nWords : nWords / nSets;
    const cppstring sUnits = lines.NextText();

    std::wistringstream names(sColumnNames + L"\r"), units(sUnits + L"\r");
    // Both tokenizers are made once, outside the loop, so each set carries on with the names and
    // units where the one before stopped.
    GStreamTokenizer nameFields(names, kHeaderSeparators), unitFields(units, kHeaderSeparators);
    const int64_t nStart = lines.Position();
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
            // The short name is the first character, taken before sName is moved away; an empty
            // name gives an empty one.
            info.m_vColumnShortNames.push_back(sName.substr(0, 1));
            info.m_vColumnNames.push_back(std::move(sName));
            info.m_vColumnUnits.push_back(unitFields.NextToken(true));
        }
        info.m_nDataStart = nStart;
        vFound.push_back(std::move(info));
    }

    // sLine is still the "Data" line: the rows run to the start of the "EndTable" line.
    int64_t nEnd = nStart;
    // The first turn passes the "Data" line and sets nEnd to nStart again. Each later turn notes
    // the end of an accepted row before reading the next line, so "EndTable" stays outside the
    // range. Without that line the rows run to the end of the text.
    while (!sLine.empty() && !Contains(sLine, "EndTable"))
    {
        nEnd = lines.Position();
        sLine = lines.Next();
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
    return OverCharacters(text, pvInfo,
                          [](std::string_view bytes, std::vector<STextImportInfo>* pv)
                          { return GetPM2MacImportInfo(bytes, pv); });
}

// The first line announces the number of data sets, and the next two give names and units that all
// of them share. Each set then has a name line, a line of counts and its rows.
bool GTextImportSource::GetPM2MacImportInfo(std::string_view text, std::vector<STextImportInfo>* pvInfo)
{
    GLines lines(text);
    // One stream of all count lines: a field a line has too many is read as the next count.
    std::wstringstream counts;
    auto readCounts = [&counts](int32_t nFields)
    {
        std::vector<cppstring> vFields;
        GStreamTokenizer fields(counts, kHeaderSeparators);
        // The result has exactly nFields entries, so the fixed indexes used on it exist however
        // short the line was.
        for (int32_t i = 0; i < nFields; ++i)
            vFields.push_back(fields.NextToken(true));
        return vFields;
    };
    counts << lines.NextText() << L'\r';
    // The first field is read only to get past it; the second is the number of data sets.
    const int32_t nSets = CountOf(readCounts(2)[1]);
    const std::vector<cppstring> vNames = FieldsUpToEmpty(lines.NextText(), kHeaderSeparators);
    const std::vector<cppstring> vUnits = FieldsUpToEmpty(lines.NextText(), kHeaderSeparators);

    // Announced counts are believed only as far as the text goes.
    for (int32_t i = 0; i < nSets && !lines.IsFinished(); ++i)
    {
        STextImportInfo info;
        const cppstring sNameLine = lines.NextText();
        // The last character of the name line is cut off, whichever it is: "Set A:" becomes "Set
        // A". The test for an empty line keeps size() - 1 from wrapping.
        info.m_sDataSetName = sNameLine.substr(0, sNameLine.empty() ? 0 : sNameLine.size() - 1);
        // Reading may have run the stream to its end, and in that state neither seekp nor << would
        // take effect. The state is cleared first, then the new line goes behind whatever is still
        // unread.
        counts.clear();
        counts.seekp(0, std::ios_base::end);
        counts << lines.NextText() << L'\r';
        // The third field is not used, but it has to be read, or it would be taken as the column
        // count of the next set.
        const std::vector<cppstring> vCounts = readCounts(3);
        const int32_t nColumns = CountOf(vCounts[0]);
        const int32_t nRows = CountOf(vCounts[1]);
        info.m_vColumnNames = vNames;
        info.m_vColumnShortNames = vNames;
        info.m_vColumnUnits = vUnits;
        info.m_nFirstColumn = 0;
        info.m_nDataStart = lines.Position();
        // Columns beyond the names and beyond every row's fields would hold nothing: a damaged count
        // makes no more of them.
        std::size_t nWidest = vNames.size();
        // The walk over the rows does two jobs: it moves the position to the end of this set and
        // finds the widest row. A row count larger than the text stops at the text's end.
        for (int32_t r = 0; r < nRows && !lines.IsFinished(); ++r)
        {
            const std::string_view sRow = lines.Next();
            // Fields are one more than the tabs: "1\t2\t3" counts as 3.
            nWidest = std::max<std::size_t>(nWidest, std::count(sRow.begin(), sRow.end(), '\t') + 1);
        }
        // With 500 columns announced, four names and rows of three fields, four columns are made.
        // A count below the widest is kept as it is.
        info.m_nNumColumns =
            static_cast<int32_t>(std::min<std::size_t>(static_cast<std::size_t>(nColumns), nWidest));
        // This is also the start of the next set's name line, so the sets follow each other
        // without a gap.
        info.m_nDataEnd = lines.Position();
        info.m_nDelimiter = kTextImportDelimiterTab;
        pvInfo->push_back(std::move(info));
    }
    return true;
}
