/*
 * Writes the world's columns as tabbed text, CSV, CSV inside a script string, or GIS text, and
 * delivers the result to a stream, a file or the clipboard. ExportToFile opens a replacing stream,
 * lets WriteExport pick the writer, and commits only if that writer reports success. The stream
 * writers refuse a null stream and test the stream once at the end, which is enough because a
 * failed stream stays failed. Both CSV writers take their columns from CSVTable, so they agree on
 * which sets are left out. DataObjectsToTextExport gathers loose columns into a temporary set so
 * that the ordinary text writer can handle them.
 */
#include "Data/GDataWorld.h"

#include "App/Services/GPreferences.h"
#include "Base/GException.h"
#include "Base/GQBXStream.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "FileFormat/GFileRef.h"
#include "FileFormat/GQBXStreambuf.h"
#include "GPS/GeoData/GGeoDataUtils.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Objects/GTemporaryObjects.h"

#include <algorithm>
#include <new>
#include <ostream>
#include <sstream>

namespace
{
constexpr const wchar_t* kLineEnd = L"\r\n";
// Written in place of an empty cell in the GIS form, so that no field there is blank.
constexpr const wchar_t* kGISMissing = L"-999";

void Assert(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, cppstring());
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

wchar_t DecimalPoint()
{
    // Without preferences the point is assumed, which in turn makes the comma the CSV separator.
    const GPreferences* pPrefs = GetAppPrefs();
    return pPrefs != nullptr ? pPrefs->GetDecimalPointChar() : L'.';
}

// A stream that took everything it was given, with nothing left in its buffers.
bool Flushed(std::wostream& out)
{
    // Flushing comes before the test, because a buffered stream may report a failed write only
    // when its buffer is emptied.
    out.flush();
    return !out.fail();
}

// A CSV field from a text (RFC 4180): between double quotes, inner ones doubled.
cppstring Quoted(const cppstring& sText)
{
    // The text say "hi" becomes "say ""hi""". The reserve covers the two outer quotes; each inner
    // quote adds one more character.
    cppstring sQuoted;
    sQuoted.reserve(sText.size() + 2);
    sQuoted += L'"';
    for (const wchar_t c : sText)
    {
        sQuoted += c;
        if (c == L'"')
            sQuoted += L'"';
    }
    sQuoted += L'"';
    return sQuoted;
}

// A cell's text field; an empty text stays an empty field.
cppstring QuotedCSV(const cppstring& sText)
{
    return sText.empty() ? sText : Quoted(sText);
}

// Any other field as it is, unless its text would end the field or the record: a date such as
// "Sep 06, 58", a position in degrees, minutes and seconds, a number with the user's separators.
cppstring BareOrQuotedCSV(const cppstring& sText, const cppstring& sSeparator)
{
    // With a comma as separator, 1,5 is quoted; with a semicolon it stays bare. Quotes and line
    // breaks force quoting under either separator.
    const bool bQuote = sText.find_first_of(L"\"\r\n") != cppstring::npos ||
                        (!sSeparator.empty() && sText.find(sSeparator) != cppstring::npos);
    return bQuote ? Quoted(sText) : sText;
}

// A field for the inside of a single-quoted script string of a web page: nothing in it can end the
// string, the line or the script element.
cppstring EscapedForScript(const cppstring& sText)
{
    // The text it's <b> comes out as it\'s \x3Cb>. Each input character is handled once, so the
    // backslashes added here are not escaped again. The \x form takes exactly two hex digits, so a
    // following letter such as the b is not drawn into the escape.
    cppstring sEscaped;
    sEscaped.reserve(sText.size());
    for (const wchar_t c : sText)
    {
        switch (c)
        {
        case L'\\':
            sEscaped += L"\\\\";
            break;
        case L'\'':
            sEscaped += L"\\'";
            break;
        case L'\r':
            sEscaped += L"\\r";
            break;
        case L'\n':
            sEscaped += L"\\n";
            break;
        case L'\u2028':
            sEscaped += L"\\u2028";
            break;
        case L'\u2029':
            sEscaped += L"\\u2029";
            break;
        case L'<':
            sEscaped += L"\\x3C";
            break;
        default:
            sEscaped += c;
        }
    }
    return sEscaped;
}

// Whether a cell's export text comes from a text rather than from a number: such fields are quoted in
// the CSV forms whatever the cell's state.
bool IsTextField(const GColumn& column, bool bTextColumn, uint64_t nRow)
{
    // The range test must stay first, since it guards the index into the cell vector. A row beyond
    // the column's end counts as not being text.
    return nRow < column.GetNumCells() &&
           (bTextColumn || column.GetCellVector()[nRow].GetKind() == kCellKindText);
}

// The columns of the CSV forms: those of the shown, visible, non-empty data sets, one data set after
// another, with whether each shows its cells as texts (asked once, since the answer scans the column).
struct SCSVTable
{
    // Parallel to m_vTextColumns: entry i of both describes the same column, so they must grow
    // together. The pointers are borrowed from the world, and the table must not outlive the
    // columns.
    std::vector<GColumn*> m_vColumns;
    std::vector<bool> m_vTextColumns;
    uint64_t m_nRows = 0;
};

SCSVTable CSVTable(const GDataWorld& world, const std::vector<uint64_t>& vSetIDs)
{
    SCSVTable table;
    for (const uint64_t nSetID : vSetIDs)
    {
        const GDataSet* pSet = world.GetDataSet(nSetID);
        if (pSet == nullptr || !pSet->m_bShownInDataBrowser || pSet->IsEmpty() || !pSet->IsVisible())
            continue;
        for (const uint64_t nID : pSet->GetChildIDVectorByType(kStdObjectTypeDataColumn))
        {
            GColumn* pColumn = world.GetColumn(nID);
            Assert(pColumn != nullptr, __func__, __LINE__);
            // Skipped before either vector is touched, which keeps the two in step.
            if (pColumn == nullptr)
                continue;
            table.m_vColumns.push_back(pColumn);
            table.m_vTextColumns.push_back(pColumn->IsTextColumn());
            // The table is as long as its longest column: columns of 5 and 3 cells give 5 rows,
            // and the writers must cope with the shorter one running out.
            table.m_nRows = std::max<uint64_t>(table.m_nRows, pColumn->GetNumCells());
        }
    }
    return table;
}

cppstring CSVSeparator()
{
    // A decimal comma would clash with a comma between fields, so the semicolon takes over
    // whenever the decimal character is not a point.
    return DecimalPoint() == L'.' ? L"," : L";";
}

// The header's name of a column: its full name with units, the separator shown as ": ".
cppstring CSVHeaderName(GColumn& column)
{
    // The replacement works on a local copy; the column's own name is untouched.
    cppstring sName = column.GetFullNameWithUnits();
    GTextUtils::StringReplace(&sName, Text(L"IDSX_SEPARATOR"), L": ");
    return sName;
}
} // namespace

bool GDataWorld::TextExportDataSets(std::wostream* pOut, const std::vector<uint64_t>* pSetIDs)
{
    Assert(pOut != nullptr, __func__, __LINE__);
    if (pOut == nullptr)
        return false;
    // The text import recognises a file by its first line; a file says it is UTF-8 with the mark.
    if (auto* pDocumentStream = dynamic_cast<GQBXStream*>(pOut))
        pDocumentStream->rdbuf()->SetMarkState(0);
    // A null list stands for the world's data sets, while an empty list writes none.
    const std::vector<uint64_t> vSetIDs = pSetIDs != nullptr ? *pSetIDs : GetDataSetIDs();
    for (const uint64_t nSetID : vSetIDs)
    {
        const GDataSet* pSet = GetDataSet(nSetID);
        if (pSet == nullptr)
            continue;
        const std::vector<uint64_t> vColumnIDs = pSet->GetChildIDVectorByType(kStdObjectTypeDataColumn);
        // A set without columns is skipped before its heading, so it leaves no trace in the
        // output.
        if (vColumnIDs.empty())
            continue;
        cppstring sFileName;
        GMessenger::AppMessage(GMsg::kGetUserFileName, &sFileName);
        *pOut << Text(L"IDSX_QUORBEL_FORMAT2") << kLineEnd << sFileName << L' '
              << GTimeUtils::OSGetCurrentStdDateTimeText() << L' ' << DecimalPoint() << kLineEnd
              << pSet->GetName() << kLineEnd;
        // The result can be ignored here: a failure stays in the stream and shows in the final
        // Flushed call.
        WriteTextExport(pOut, &vColumnIDs);
    }
    return Flushed(*pOut);
}

bool GDataWorld::WriteTextExport(std::wostream* pOut, const std::vector<uint64_t>* pColumnIDs)
{
    Assert(pOut != nullptr, __func__, __LINE__);
    if (pOut == nullptr)
        return false;
    // A null list takes the data columns found at any depth below the world. IDs that turn out not
    // to be columns are dropped in the loop that follows.
    const std::vector<uint64_t> vIDs =
        pColumnIDs != nullptr ? *pColumnIDs : GetDeepChildIDVectorByType(kStdObjectTypeDataColumn);
    std::vector<GColumn*> vColumns;
    uint64_t nRows = 0;
    for (const uint64_t nID : vIDs)
    {
        if (auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID)))
        {
            vColumns.push_back(pColumn);
            nRows = std::max<uint64_t>(nRows, pColumn->GetNumCells());
        }
    }
    if (!vColumns.empty())
    {
        // Writes one tab-separated line, asking the given function for each column's field. It
        // runs three times, for names, short names and units, so these lines line up with the
        // cells below.
        const auto writeLine = [&](auto field)
        {
            for (std::size_t i = 0; i < vColumns.size(); ++i)
                *pOut << (i == 0 ? L"" : L"\t") << field(*vColumns[i]);
            *pOut << kLineEnd;
        };
        writeLine([](GColumn& column) { return column.GetName(); });
        writeLine([](GColumn& column) { return column.GetShortName(); });
        writeLine([](GColumn& column) { return column.GetUnits(); });
    }
    *pOut << kLineEnd;
    // Rows run to the end of the longest column, so shorter columns are asked for cells past their
    // end. An empty text is written as a space, which leaves something between the tabs.
    for (uint64_t nRow = 0; nRow < nRows; ++nRow)
    {
        for (std::size_t i = 0; i < vColumns.size(); ++i)
        {
            if (i != 0)
                *pOut << L'\t';
            const cppstring sText = vColumns[i]->GetCellDisplayText(nRow, true);
            if (sText.empty())
                *pOut << L' ';
            else
                *pOut << sText;
        }
        *pOut << kLineEnd;
    }
    return Flushed(*pOut);
}

bool GDataWorld::CSVExportDataSets(std::wostream* pOut, const std::vector<uint64_t>* pSetIDs)
{
    Assert(pOut != nullptr, __func__, __LINE__);
    if (pOut == nullptr)
        return false;
    const SCSVTable table = CSVTable(*this, pSetIDs != nullptr ? *pSetIDs : GetDataSetIDs());
    const cppstring sSeparator = CSVSeparator();
    const std::size_t nColumns = table.m_vColumns.size();
    // The last field is followed by the line end instead of a separator. Without columns nothing
    // is written, as the row count is then 0 as well.
    for (std::size_t i = 0; i < nColumns; ++i)
    {
        *pOut << Quoted(CSVHeaderName(*table.m_vColumns[i]))
              << (i + 1 < nColumns ? sSeparator.c_str() : kLineEnd);
    }
    for (uint64_t nRow = 0; nRow < table.m_nRows; ++nRow)
    {
        for (std::size_t i = 0; i < nColumns; ++i)
        {
            GColumn& column = *table.m_vColumns[i];
            const bool bTextColumn = table.m_vTextColumns[i];
            // Three outcomes: text cells use their stored text, other cells the numeric export
            // text, and a row past the column's end writes no field. The separator follows
            // regardless, which keeps later columns in place: with columns of 1 and 3 cells, the
            // third row starts with the separator.
            if (IsTextField(column, bTextColumn, nRow))
                *pOut << QuotedCSV(column.GetCellVector()[nRow].GetText());
            else if (nRow < column.GetNumCells())
                *pOut << BareOrQuotedCSV(column.GetNumericTextForCSVExport(nRow), sSeparator);
            *pOut << (i + 1 < nColumns ? sSeparator.c_str() : kLineEnd);
        }
    }
    return Flushed(*pOut);
}

bool GDataWorld::CSVExportDataSetsWithExtraFormatting(std::wostream* pOut, const cppstring& sRowStart,
                                                      const cppstring& sRowEnd, const cppstring& sLastRowEnd,
                                                      const std::vector<uint64_t>* pSetIDs)
{
    Assert(pOut != nullptr, __func__, __LINE__);
    if (pOut == nullptr)
        return false;
    const SCSVTable table = CSVTable(*this, pSetIDs != nullptr ? *pSetIDs : GetDataSetIDs());
    const cppstring sSeparator = CSVSeparator();
    const std::size_t nColumns = table.m_vColumns.size();
    *pOut << sRowStart;
    // CSV quoting is applied first and script escaping second. The order matters, since the script
    // undoes its escapes on reading the string and is then left with valid CSV.
    for (std::size_t i = 0; i < nColumns; ++i)
    {
        *pOut << EscapedForScript(Quoted(CSVHeaderName(*table.m_vColumns[i])))
              << (i + 1 < nColumns ? sSeparator : cppstring());
    }
    *pOut << sRowEnd << kLineEnd;
    for (uint64_t nRow = 0; nRow < table.m_nRows; ++nRow)
    {
        *pOut << sRowStart;
        for (std::size_t i = 0; i < nColumns; ++i)
        {
            GColumn& column = *table.m_vColumns[i];
            // Takes the displayed text for both kinds of field, unlike the plain CSV writer, which
            // reads stored text and numeric export text.
            cppstring sField = column.GetCellDisplayText(nRow, true);
            if (IsTextField(column, table.m_vTextColumns[i], nRow))
                sField = QuotedCSV(sField);
            else
                sField = BareOrQuotedCSV(sField, sSeparator);
            *pOut << EscapedForScript(sField);
            // The row's ending is chosen after its last field: of three rows, the first two end
            // with sRowEnd and the third with sLastRowEnd. The header ends with sRowEnd even when
            // no rows follow.
            if (i + 1 < nColumns)
                *pOut << sSeparator;
        }
        *pOut << (nRow + 1 == table.m_nRows ? sLastRowEnd : sRowEnd) << kLineEnd;
    }
    return Flushed(*pOut);
}

bool GDataWorld::GISExportDataSets(std::wostream* pOut, const std::vector<uint64_t>* pSetIDs)
{
    Assert(pOut != nullptr, __func__, __LINE__);
    if (pOut == nullptr)
        return false;
    for (const uint64_t nSetID : pSetIDs != nullptr ? *pSetIDs : GetDataSetIDs())
    {
        const GDataSet* pSet = GetDataSet(nSetID);
        // Besides the sets the CSV forms leave out, histograms, FFTs and predictions are skipped.
        if (pSet == nullptr || !pSet->m_bShownInDataBrowser || pSet->m_bHistogram || pSet->m_bFFT ||
            pSet->m_bPrediction || pSet->IsEmpty() || !pSet->IsVisible())
            continue;
        std::vector<GColumn*> vColumns;
        uint64_t nRows = 0;
        for (const uint64_t nID : pSet->GetChildIDVectorByType(kStdObjectTypeDataColumn))
        {
            GColumn* pColumn = GetColumn(nID);
            Assert(pColumn != nullptr, __func__, __LINE__);
            if (pColumn == nullptr)
                continue;
            // This changes the column itself, not just this output, so the loop at the end of the
            // set must undo it. An early exit added in between would leave the columns showing
            // decimal degrees.
            pColumn->SetGeoPositionalDisplayType(kGeoDisplayDecimalDegrees);
            vColumns.push_back(pColumn);
            nRows = std::max<uint64_t>(nRows, pColumn->GetNumCells());
        }
        // Each set forms a block of its own, with one line of names and then as many rows as its
        // longest column has.
        for (std::size_t i = 0; i < vColumns.size(); ++i)
            *pOut << (i == 0 ? L"" : L"\t") << vColumns[i]->GetName();
        *pOut << kLineEnd;
        for (uint64_t nRow = 0; nRow < nRows; ++nRow)
        {
            for (std::size_t i = 0; i < vColumns.size(); ++i)
            {
                const cppstring sText = vColumns[i]->GetCellDisplayText(nRow, false);
                *pOut << (i == 0 ? L"" : L"\t") << (sText.empty() ? cppstring(kGISMissing) : sText);
            }
            *pOut << kLineEnd;
        }
        // The columns go back to the shared display setting, not to a value remembered from before
        // the export.
        for (GColumn* pColumn : vColumns)
            pColumn->SetGeoPositionalDisplayType(GGeoDataUtils::s_eGeoDisplay);
    }
    return Flushed(*pOut);
}

int64_t GDataWorld::DataObjectsToTextExport(const std::vector<uint64_t>* pIDs)
{
    if (pIDs == nullptr)
        return -1;
    // The sets are collected in a pass of their own, so the order of pIDs doesn't matter. Given
    // set 5, column 6 inside it and column 9 from set 8, column 6 is dropped because set 5 already
    // writes it, and 9 is loose.
    std::vector<uint64_t> vSetIDs;
    for (const uint64_t nID : *pIDs)
    {
        const GStdObject* pObject = GetStdObjectPtr(nID);
        if (pObject != nullptr && pObject->m_eStdType == kStdObjectTypeDataSet)
            vSetIDs.push_back(nID);
    }
    std::vector<GColumn*> vLoose;
    for (const uint64_t nID : *pIDs)
    {
        auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
        if (pColumn != nullptr &&
            std::find(vSetIDs.begin(), vSetIDs.end(), pColumn->GetParentID()) == vSetIDs.end())
            vLoose.push_back(pColumn);
    }

    // Loose columns are written as one data set of copies, kept where no one sees it.
    GDataSet* pTemporary = nullptr;
    GStdObject* pHolder = GApplicationServices::Get().GetTemporaryObjects();
    // Without a holder the loose columns are left out and only the chosen sets are exported.
    if (!vLoose.empty() && pHolder != nullptr)
    {
        try
        {
            pTemporary = new GDataSet(this);
            pTemporary->Message(GMsg::kLowerBroadcastGate, nullptr);
            for (GColumn* pColumn : vLoose)
            {
                auto* pCopy = static_cast<GColumn*>(FactoryCreate(kStdObjectTypeDataColumn, pTemporary));
                pCopy->Copy(pColumn);
                pTemporary->AddGData(pCopy);
            }
            // The writer finds sets by ID alone, so the temporary set is placed in the holder
            // before its ID joins the list.
            pHolder->InsertObject(pTemporary, 0, false);
            vSetIDs.push_back(pTemporary->GetID());
        }
        catch (const std::bad_alloc& e)
        {
            // If the set itself could not be allocated the pointer is still null, and deleting
            // null does nothing. After the message the export carries on with the chosen sets.
            delete pTemporary;
            pTemporary = nullptr;
            GException::OSHandleBadAllocObject(e);
            GUtils::MessageBox(Text(L"IDSX_NOT_ENOUGH_MEMORY"));
        }
    }

    // A string stream is not a GQBXStream, so the mark handling in TextExportDataSets doesn't
    // apply here. The text must be complete before the temporary set is deleted below.
    std::wostringstream text;
    TextExportDataSets(&text, &vSetIDs);
    const bool bOnClipboard = GTextUtils::OSTextDataToClipboard(text.str(), false);
    if (pTemporary != nullptr)
        GStdObject::DeleteObject(pHolder, pTemporary->GetID());
    return bOnClipboard ? 0 : -1;
}

bool GDataWorld::WriteExport(GMsg::EMessage eExport, std::wostream* pOut)
{
    switch (eExport)
    {
    case GMsg::kExportText:
        return TextExportDataSets(pOut, nullptr);
    case GMsg::kExportGIS:
        return GISExportDataSets(pOut, nullptr);
    case GMsg::kExportCSV:
        return CSVExportDataSets(pOut, nullptr);
    default:
        // A message that is not an export form yields false, which makes ExportToFile abandon its
        // file.
        Assert(false, __func__, __LINE__);
        return false;
    }
}

bool GDataWorld::ExportToFile(GMsg::EMessage eExport, const GFileRef& file)
{
    // Encoding and stream belong to this copy, so the caller's reference stays unchanged.
    GFileRef target(file);
    target.SetEncoding(kEncodingUTF8);
    if (!target.OSOpenReplacingFStream(false))
    {
        GUtils::MessageBox(GTextUtils::StringReplace(Text(L"IDSX_ERROR_FILE_COULD_NOT_BE_WRITTEN"),
                                                     Text(L"IDSX_ERROR_FILE_COULD_NOT_BE_WRITTEN_SUB"),
                                                     target.GetFileName()));
        return false;
    }
    // The short circuit matters: the commit is attempted only after the writer has succeeded. If
    // either step fails, the replacement is abandoned and the user is told.
    const bool bWritten = WriteExport(eExport, target.GetOStream()) && target.OSCommitReplacingFStream();
    if (!bWritten)
    {
        target.OSAbandonReplacingFStream();
        GUtils::MessageBox(Text(L"IDSX_FILE_WRITE_FAILURE"));
    }
    return bWritten;
}
