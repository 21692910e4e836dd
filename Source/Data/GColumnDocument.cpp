/*
 * Saves a column as tagged text and restores it. Writing emits the base class's part, the settings
 * one element each and, when the save calls for them, the cells; reading takes the elements back
 * tag by tag. A cell is one line, either a bare number or a marked line with state, kind and
 * content. Marked lines are read according to the column's data type, so the type must come before
 * the cells. Once the document is open, a message triggers a last step that settles older files
 * and geographic roles. The live-readout switch goes through an application preference for columns
 * fed by a motion detector.
 */
#include "Data/GColumn.h"

#include "App/Services/GPreferences.h"
#include "App/Services/GProgressMonitor.h"
#include "Base/EAppType.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GDataSource.h"
#include "Data/GSensorServices.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/StBroadcastHold.h"

#include <charconv>
#include <cmath>
#include <cwctype>
#include <limits>
#include <locale>
#include <sstream>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Cell lines are gathered and handed to the stream in runs of about this many characters.
constexpr std::size_t kCellRunChars = 16384;

cppstring Bit(bool bOn)
{
    return bOn ? L"1" : L"0";
}

int64_t ReadLong(GFileIO& reader, ETagType eTag)
{
    return GTextUtils::CPPStringToLong(reader.GetTagContent(eTag));
}

// The counterpart of Bit: only the number 1 is true, so 2 reads as off just as 0 does.
bool ReadBool(GFileIO& reader, ETagType eTag)
{
    return ReadLong(reader, eTag) == 1;
}

double ReadReal(GFileIO& reader, ETagType eTag)
{
    return GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
}

// The document of the write or read in progress, or null.
GDocument* Document()
{
    return GDocument::GetCurrentDocument();
}

// False without a current document, so code that got true can use Document() without testing it
// for null.
bool IsSiblingAnalysis4Document()
{
    const GDocument* pDocument = Document();
    return pDocument != nullptr && pDocument->m_nCreatorApp == kAppTypeSiblingAnalysis4;
}

// Formats reals as the stream would (general notation at its precision) without a trip through its
// number facet for each cell; a stream set up otherwise is asked itself.
class RealWriter
{
public:
    // Precision and flags are sampled once, here, so the stream must not be reformatted while the
    // writer is in use. It must also outlive the writer, which keeps a reference to it.
    explicit RealWriter(std::wostream& out) : m_Out(out), m_nPrecision(static_cast<int>(out.precision()))
    {
        // No floatfield bit set means general notation, the one form Append asks of to_chars. A
        // forced sign, a forced point, capitals or a decimal comma would come out differently
        // there, so each of them turns the fast path off.
        constexpr std::ios_base::fmtflags kFormFlags = std::ios_base::floatfield | std::ios_base::showpos |
                                                       std::ios_base::showpoint | std::ios_base::uppercase;
        const auto& punct = std::use_facet<std::numpunct<wchar_t>>(out.getloc());
        m_bFast = (out.flags() & kFormFlags) == 0 && punct.decimal_point() == L'.' && m_nPrecision >= 0;
    }

    void Append(double fValue, cppstring& sTo)
    {
        if (m_bFast)
        {
            // At precision 6, 0.5 gives "0.5" and 1234567 gives "1.23457e+06". Should a high
            // precision need more than 64 characters, to_chars reports an error; nothing has been
            // appended to sTo by then, so the stream below can still write the whole number.
            char buffer[64];
            const auto result = std::to_chars(buffer, buffer + sizeof(buffer), fValue,
                                              std::chars_format::general, m_nPrecision);
            if (result.ec == std::errc())
            {
                // to_chars writes no terminating null, so result.ptr marks the end. Its characters
                // are plain ASCII, which is why a cast is enough to widen them.
                for (const char* p = buffer; p != result.ptr; ++p)
                    sTo.push_back(static_cast<wchar_t>(*p));
                return;
            }
        }
        std::wostringstream text;
        // Takes over precision, flags and locale, so that the text matches what m_Out itself would
        // print.
        text.copyfmt(m_Out);
        text << fValue;
        sTo += text.str();
    }

private:
    std::wostream& m_Out;
    int m_nPrecision;
    bool m_bFast = false;
};

// Formatted extraction of an int, as the special line's head is read: blanks skipped, then digits.
// False when nothing follows (the value stays) or what follows does not begin a number (the value is 0).
bool ExtractInt(const wchar_t*& p, const wchar_t* pEnd, int32_t* pValue)
{
    while (p != pEnd && std::iswspace(static_cast<wint_t>(*p)))
        ++p;
    if (p == pEnd)
        return false;
    const wchar_t* pStart = p;
    bool bNegative = false;
    if (p != pEnd && (*p == L'+' || *p == L'-'))
        bNegative = *p++ == L'-';
    int64_t nValue = 0;
    const wchar_t* pDigits = p;
    while (p != pEnd && *p >= L'0' && *p <= L'9')
    {
        // Stops adding digits once the value is past the 32-bit range, which keeps the 64-bit sum
        // from overflowing, but still consumes them. For "99999999999" the value stays at
        // 9999999999 after ten digits, the last 9 is skipped, and the clamp below returns
        // 2147483647.
        if (nValue <= std::numeric_limits<int32_t>::max())
            nValue = nValue * 10 + (*p - L'0');
        ++p;
    }
    if (p == pDigits)
    {
        // A sign without digits is no number, so p goes back to before the sign.
        p = pStart;
        *pValue = 0;
        return false;
    }
    nValue = bNegative ? -nValue : nValue;
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    *pValue = static_cast<int32_t>(nValue < kMin ? kMin : nValue > kMax ? kMax : nValue);
    return true;
}
} // namespace

// ---- Messages of the document writer

bool GColumn::HandleDocumentMessage(GMsg::EMessage eMessage, void* /*pData*/)
{
    switch (eMessage)
    {
    case GMsg::kWriteCellsInDocuments:
        // The choice stays with the column until the opposite message comes; WriteToVODEStream
        // consults it at every save.
        m_bCellsWrittenToDocument = true;
        return true;
    case GMsg::kLeaveCellsOutOfDocuments:
        m_bCellsWrittenToDocument = false;
        return true;
    case GMsg::kDocumentOpened:
    case GMsg::kNewDefaultExperimentMade:
        PostFileRead();
        return true;
    default:
        return false;
    }
}

// ---- Writing

void GColumn::WriteToVODEStream(std::wostream* pOut)
{
    // With the write flag off the document gets nothing of this column, not even an empty element.
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagDataColumn, true);
    GQBXData::WriteToVODEStream(pOut);

    // The units GetUnits would give, without taking them into the column: writing changes nothing.
    cppstring sUnits = m_sUnits;
    GSensorServices::Get().GetUnitsSensorUnits(*this, &sUnits);
    GFileIO::WriteValueElement(pOut, kTagColumnUnits, sUnits);
    // -1 stands for no unit. The element is then left out, and a reader keeps whatever unit its
    // column already has.
    if (static_cast<int32_t>(m_eCollectionTimeUnit) != -1)
        GFileIO::WriteValueElement(pOut, kTagColumnCollectionTimeUnit,
                                   GTextUtils::LongToCPPString(m_eCollectionTimeUnit));
    GFileIO::WriteValueElement(pOut, kTagColumnProtected, Bit(m_bProtected));
    GFileIO::WriteValueElement(pOut, kTagColumnUserEditable, Bit(m_bUserEditable));
    // Older readers know text columns only by this flag.
    GFileIO::WriteValueElement(pOut, kTagColumnTreatAsText, Bit(m_eDataType == kColumnDataTypeText));
    // Follows the text flag and has the last word on reading: the flag can only turn a column into
    // text, while this element can set each of the known types.
    GFileIO::WriteValueElement(pOut, kTagColumnDataType, GTextUtils::LongToCPPString(m_eDataType));
    GFileIO::WriteValueElement(pOut, kTagStartTime, GTextUtils::LongToCPPString(m_nStartTime));
    GFileIO::WriteValueElement(pOut, kTagTimeOfDayFormat, m_sTimeOfDayFormat);
    GFileIO::WriteValueElement(pOut, kTagColumnGeoRole, GGeoDataUtils::GetTagContentForGeoRole(m_eGeoRole));
    GFileIO::WriteValueElement(pOut, kTagColumnGeoDisplay,
                               GGeoDataUtils::GetTagContentForGeoDisplayType(m_eGeoDisplayType));
    GFileIO::WriteValueElement(pOut, kTagColumnUserCreated, Bit(m_bUserCreated));
    GFileIO::WriteValueElement(pOut, kTagColumnPPStyle, GTextUtils::LongToCPPString(m_ePPStyle));
    GFileIO::WriteValueElement(pOut, kTagColumnPPSize, GTextUtils::LongToCPPString(m_ePPSize));
    GFileIO::WriteValueElement(pOut, kTagColumnDisplayPPInterval,
                               GTextUtils::LongToCPPString(m_nDisplayPPInterval));
    // After the interval, whose reading clears it.
    GFileIO::WriteValueElement(pOut, kTagColumnDisplayPPIntervalAuto, Bit(m_bDisplayPPIntervalAuto));
    GFileIO::WriteValueElement(pOut, kTagColumnDisplayPPFromColumn, Bit(m_bDisplayPPFromColumn));
    GFileIO::WriteValueElement(pOut, kTagColumnDisplayPPColumnID,
                               GTextUtils::Size_tToCPPString(m_nDisplayPPColumnID));
    GFileIO::WriteValueElement(pOut, kTagColumnUseErrorCalculations, Bit(m_bUseErrorCalculations));
    GFileIO::WriteValueElement(pOut, kTagColumnErrorFixed, Bit(m_bErrorFixed));
    GFileIO::WriteValueElement(pOut, kTagColumnErrorConstant, Bit(m_bErrorConstant));
    GFileIO::WriteValueElement(pOut, kTagColumnErrorValue, m_fErrorValue);
    GFileIO::WriteValueElement(pOut, kTagColumnErrorColumnID,
                               GTextUtils::Size_tToCPPString(m_nErrorColumnID));
    GFileIO::WriteValueElement(pOut, kTagColumnForceScientific, Bit(m_bForceScientific));
    GFileIO::WriteValueElement(pOut, kTagColumnSensorColumn, Bit(m_bSensorColumn));
    GFileIO::WriteValueElement(pOut, kTagColumnSensorInputColumn, Bit(m_bSensorInputColumn));
    GFileIO::WriteValueElement(pOut, kTagColumnAllowUserDelete, Bit(m_bAllowUserDelete));
    GFileIO::WriteValueElement(pOut, kTagColumnMatchTag, m_sMatchTag);
    GFileIO::WriteValueElement(pOut, kTagColumnStartCollectTime,
                               GTextUtils::LongToCPPString(m_nStartCollectTime));
    GFileIO::WriteValueElement(pOut, kTagColumnGenerateValues, Bit(m_bGenerateValues));
    GFileIO::WriteValueElement(pOut, kTagColumnGenerateType, GTextUtils::LongToCPPString(m_eGenerateType));
    GFileIO::WriteValueElement(pOut, kTagColumnStart, m_fGenerateStart);
    GFileIO::WriteValueElement(pOut, kTagColumnEnd, m_fGenerateEnd);
    GFileIO::WriteValueElement(pOut, kTagColumnIncrement, m_fGenerateIncrement);
    GFileIO::WriteValueElement(pOut, kTagColumnNameStart,
                               GTextUtils::Size_tToCPPString(m_nGenerateNameStart));
    GFileIO::WriteValueElement(pOut, kTagColumnNumber, GTextUtils::Size_tToCPPString(m_nGenerateNumber));
    // The value shown, without taking the preference into the column: writing changes nothing.
    GFileIO::WriteValueElement(pOut, kTagColumnShowLiveReadout, Bit(ShownLiveReadoutSetting()));
    GFileIO::WriteValueElement(pOut, kTagColumnLastDataCollectedMode,
                               GTextUtils::Size_tToCPPString(m_nLastDataCollectedMode));
    GFileIO::WriteValueElement(pOut, kTagColumnGroupID, GTextUtils::Size_tToCPPString(m_nGroupID));

    // Autosaves never carry cells. Calculated columns carry theirs only in a handheld transfer, so
    // an ordinary save of such a column holds its settings and no values. The cells come after all
    // settings because reading them needs the data type.
    const GDocument::EFileSaveContext eContext = GDocument::GetCurrentSaveContext();
    const bool bWriteCells = eContext != GDocument::kSaveContextAutoSave && m_bCellsWrittenToDocument &&
                             (!IsCalculatedColumn() || eContext == GDocument::kSaveContextHandheldTransfer);
    if (bWriteCells)
    {
        if (GDocument* pDocument = Document();
            pDocument != nullptr && pDocument->m_pProgressMonitor != nullptr)
        {
            GProgressMonitor* pMonitor = pDocument->m_pProgressMonitor;
            // Progress is counted in cells: a column of 500 moves the monitor on by 500, in one
            // step and before its cells are written.
            pMonitor->SetMonitorProgress(static_cast<uint32_t>(pMonitor->GetMonitorProgress() +
                                                               static_cast<uint64_t>(m_vCells.size())));
            pMonitor->OSUpdateMonitor();
        }
        WriteCellList(pOut);
    }
    GFileIO::WriteEndTag(pOut, kTagDataColumn, true);
}

// Writes one line per cell in row order. A finite number in the value state is written bare;
// everything else starts with the special character, then state, blank, kind and the separator,
// which is the head ReadSpecialCellLine takes apart.
void GColumn::WriteCellList(std::wostream* pOut)
{
    GFileIO::WriteStartTag(pOut, kTagColumnCells, false);
    *pOut << L'\n';
    cppstring sRun;
    // The size is tested only after a whole line has been added, so a run can pass the limit by
    // the length of its last line. The extra 256 characters take that up for ordinary lines; a
    // longer text just makes the string grow.
    sRun.reserve(kCellRunChars + 256);
    const auto writeRun = [&]
    {
        // The run is written unformatted and cleared afterwards, so the same string serves for the
        // next one.
        pOut->write(sRun.data(), static_cast<std::streamsize>(sRun.size()));
        pOut->flush();
        sRun.clear();
    };
    if (m_vCells.empty())
    {
        // A column without cells still writes one line, an empty number cell.
        sRun += kSpecialCellChar;
        // State 2, then kind 1, in the same order as the heads written below.
        sRun += L"2 1";
        sRun += kStartTextCellChar;
        sRun += L'\n';
    }
    RealWriter reals(*pOut);
    for (const GCell& cell : m_vCells)
    {
        if (cell.GetState() == kCellStateValue && cell.GetKind() == kCellKindNumber)
        {
            // NaN and both infinities share one marked line with the NaN character as content, so
            // an infinity comes back as NaN.
            if (std::isfinite(cell.m_fValue))
            {
                reals.Append(cell.m_fValue, sRun);
            }
            else
            {
                sRun += kSpecialCellChar;
                sRun += L"1 1";
                sRun += kStartTextCellChar;
                sRun += kNANChar;
            }
        }
        else
        {
            sRun += kSpecialCellChar;
            // The enumerators go into the file as bare numbers, so changing their values would
            // change the meaning of documents already saved.
            sRun += GTextUtils::LongToCPPString(cell.GetState());
            sRun += L' ';
            sRun += GTextUtils::LongToCPPString(cell.GetKind());
            sRun += kStartTextCellChar;
            if (cell.GetKind() == kCellKindText)
            {
                // Escaped like every text value, and line breaks too: a line is a cell.
                cppstring sText = GFileIO::EscapeTextValue(cell.GetText());
                // Must follow the general escaping. Put in earlier, the ampersand of "&#13;" would
                // itself be escaped, and the reader would get the reference as text instead of a
                // line break.
                GTextUtils::StringReplace(&sText, L"\r", L"&#13;");
                GTextUtils::StringReplace(&sText, L"\n", L"&#10;");
                sRun += sText;
            }
            else
            {
                sRun += GTextUtils::RealToCPPString(cell.m_fValue, 9, kFloatStyleGeneral, false);
            }
        }
        sRun += L'\n';
        // Tested between cells, so a line is never split over two runs.
        if (sRun.size() >= kCellRunChars)
            writeRun();
    }
    // Hands over what is left below the limit. For a short or empty column this is the only write.
    writeRun();
    GFileIO::WriteEndTag(pOut, kTagColumnCells, false);
}

// ---- Reading

bool GColumn::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // Declared ahead of the switch, so it is in place before any setter below runs and ends on
    // whichever return is taken.
    StBroadcastHold hold(this);
    switch (eTag)
    {
    case kTagID:
    {
        // The base class handles the tag before GetID is asked, so that the list receives the ID
        // as it stands after reading.
        const bool bTaken = GQBXData::ProcessTag(reader, eTag);
        if (IsSiblingAnalysis4Document())
            Document()->m_lPM4ColumnIDs.push_back(GetID());
        return bTaken;
    }
    case kTagColumnUnits:
        // The reader decoded the escapes; decoding again would turn a written "&#38;#60;" into "<".
        SetUnits(reader.GetTagContent(eTag));
        return true;
    case kTagColumnCollectionTimeUnit:
        m_eCollectionTimeUnit = static_cast<ETimeUnit>(ReadLong(reader, eTag));
        return true;
    case kTagStartTime:
        m_nStartTime = ReadLong(reader, eTag);
        return true;
    case kTagTimeOfDayFormat:
        m_sTimeOfDayFormat = reader.GetTagContent(eTag);
        return true;
    case kTagColumnProtected:
        m_bProtected = ReadBool(reader, eTag);
        return true;
    case kTagColumnUserEditable:
        m_bUserEditable = ReadBool(reader, eTag);
        return true;
    case kTagColumnTreatAsText:
        // A flag of 0 does nothing: it does not turn a column that is already text back into
        // numbers.
        if (ReadBool(reader, eTag))
            SetDataType(kColumnDataTypeText);
        return true;
    case kTagColumnDataType:
    {
        // A number outside the known range is only traced, and the column keeps the type it had.
        // ReadCellList consults the type, so a change after the cells would not reinterpret them.
        const int64_t nType = ReadLong(reader, eTag);
        if (nType >= kColumnDataTypeNumbers && nType <= kColumnDataTypeText)
            SetDataType(static_cast<EColumnDataType>(nType));
        else
            GUtils::Trace(L"Unknown column data type " + GTextUtils::LongToCPPString(nType), __FILE__,
                          __func__, __LINE__);
        return true;
    }
    case kTagColumnPPStyle:
    {
        int64_t nStyle = ReadLong(reader, eTag);
        // Only documents of this creator are corrected: there, 0 or 17 becomes style 1, while 16
        // stays. In others the number is taken as it is.
        if (IsSiblingAnalysis4Document() && (nStyle < 1 || nStyle > 16))
            nStyle = 1;
        m_ePPStyle = static_cast<EPointProtectorStyle>(nStyle);
        return true;
    }
    case kTagColumnPPSize:
    {
        const int64_t nSize = ReadLong(reader, eTag);
        // The size indexes the table of marker sizes.
        if (nSize >= kPPSizeSmallest && nSize <= kPPSizeLargest)
            m_ePPSize = static_cast<EPointProtectorSize>(nSize);
        else
            GUtils::Trace(L"Point-marker size out of range: " + GTextUtils::LongToCPPString(nSize), __FILE__,
                          __func__, __LINE__);
        return true;
    }
    case kTagColumnDisplayPPInterval:
        // An interval on its own counts as chosen by hand, so automatic mode goes off. The
        // automatic element that WriteToVODEStream puts after it can turn the mode on again; a
        // document without that element keeps the fixed interval.
        m_nDisplayPPInterval = GetValidDisplayInterval(static_cast<int32_t>(ReadLong(reader, eTag)));
        m_bDisplayPPIntervalAuto = false;
        return true;
    case kTagColumnDisplayPPIntervalAuto:
        m_bDisplayPPIntervalAuto = ReadBool(reader, eTag);
        return true;
    case kTagColumnDisplayPPFromColumn:
        m_bDisplayPPFromColumn = ReadBool(reader, eTag);
        return true;
    case kTagColumnDisplayPPColumnID:
        SetDisplayPPColumnID(static_cast<uint64_t>(ReadLong(reader, eTag)));
        return true;
    case kTagColumnUseErrorCalculations:
        m_bUseErrorCalculations = ReadBool(reader, eTag);
        return true;
    case kTagColumnErrorFixed:
        m_bErrorFixed = ReadBool(reader, eTag);
        return true;
    case kTagColumnErrorConstant:
        m_bErrorConstant = ReadBool(reader, eTag);
        return true;
    case kTagColumnErrorValue:
        m_fErrorValue = ReadReal(reader, eTag);
        return true;
    case kTagColumnErrorColumnID:
        SetErrorColumnID(static_cast<uint64_t>(ReadLong(reader, eTag)));
        return true;
    case kTagColumnCells:
        ReadCellList(reader);
        return true;
    case kTagColumnUserCreated:
        m_bUserCreated = ReadBool(reader, eTag);
        return true;
    // Two tags fill the same member, here and in the next two groups and for the match tag. The
    // writer uses the first of each pair, but both are accepted. If a document holds both, the
    // later one wins.
    case kTagColumnSensorColumn:
    case kTagColumnAutoIDSensorColumn:
        m_bSensorColumn = ReadBool(reader, eTag);
        return true;
    case kTagColumnSensorInputColumn:
    case kTagColumnAutoIDSensorInputColumn:
        m_bSensorInputColumn = ReadBool(reader, eTag);
        return true;
    case kTagColumnAllowUserDelete:
    case kTagColumnAutoIDAllowUserDelete:
        m_bAllowUserDelete = ReadBool(reader, eTag);
        return true;
    case kTagColumnMatchTag:
    case kTagColumnAutoIDInstanceID:
        m_sMatchTag = reader.GetTagContent(eTag);
        return true;
    case kTagColumnStartCollectTime:
        m_nStartCollectTime = ReadLong(reader, eTag);
        return true;
    case kTagColumnGenerateValues:
        m_bGenerateValues = ReadBool(reader, eTag);
        return true;
    case kTagColumnGenerateType:
        m_eGenerateType = static_cast<EGenerateType>(ReadLong(reader, eTag));
        return true;
    case kTagColumnStart:
    case kTagColumnEnd:
    case kTagColumnIncrement:
    {
        // The three tags share one check: a start, end or increment that is NaN or infinite
        // becomes 0, so that no such value reaches the members.
        double fValue = ReadReal(reader, eTag);
        if (!std::isfinite(fValue))
            fValue = 0.0;
        (eTag == kTagColumnStart ? m_fGenerateStart
         : eTag == kTagColumnEnd ? m_fGenerateEnd
                                 : m_fGenerateIncrement) = fValue;
        return true;
    }
    case kTagColumnNameStart:
        m_nGenerateNameStart = static_cast<uint64_t>(ReadLong(reader, eTag));
        return true;
    case kTagColumnNumber:
        m_nGenerateNumber = static_cast<uint64_t>(ReadLong(reader, eTag));
        return true;
    case kTagColumnShowLiveReadout:
        // Goes through the setter, so for a column fed by a motion detector this also changes the
        // shared preference when the stored value differs from it. The document's own flag is
        // cleared whether the value read is on or off.
        SetShowLiveReadout(ReadBool(reader, eTag));
        if (GDocument* pDocument = Document())
            pDocument->m_bTurnOnLiveReadouts = false;
        return true;
    case kTagColumnForceScientific:
        m_bForceScientific = ReadBool(reader, eTag);
        return true;
    case kTagColumnLastDataCollectedMode:
        m_nLastDataCollectedMode = static_cast<uint32_t>(ReadLong(reader, eTag));
        return true;
    case kTagColumnGeoRole:
        m_eGeoRole = GGeoDataUtils::GetGeoRoleForTagContent(reader.GetTagContent(eTag));
        return true;
    case kTagColumnGeoDisplay:
        SetGeoPositionalDisplayType(
            GGeoDataUtils::GetGeoDisplayTypeForTagContent(reader.GetTagContent(eTag)));
        return true;
    case kTagColumnGroupID:
        m_nGroupID = static_cast<uint64_t>(ReadLong(reader, eTag));
        return true;
    case kTagGaugeburgCalcEquation:
        m_sSiblingCalcEquation = reader.GetTagContent(eTag);
        return true;
    default:
        // Tags not known here belong to the base class, whose answer tells the caller whether the
        // tag was taken.
        return GQBXData::ProcessTag(reader, eTag);
    }
}

// Splits the list into lines and adds a cell for each, holding empty ones back until it is known
// whether a filled cell follows. Nothing already in the column is cleared first.
void GColumn::ReadCellList(GFileIO& reader)
{
    // Undecoded: each line's text is decoded on its own, after the split, so that an escaped line break
    // stays inside its cell.
    const cppstring sList = reader.GetRawTagContent(kTagColumnCells);
    const bool bTextColumn = m_eDataType == kColumnDataTypeText;
    const ECellKind eDefaultKind = bTextColumn ? kCellKindText : kCellKindNumber;
    uint64_t nPendingEmpty = 0;
    // Plain lines that are not one number: damage, which the writer never makes.
    uint64_t nDamagedLines = 0;
    cppstring sLine;
    const wchar_t* p = sList.data();
    const wchar_t* const pEnd = p + sList.size();
    while (p != pEnd)
    {
        // Carriage returns and line feeds are skipped one by one, so a CR LF pair ends a line once
        // and blank lines make no cell. An empty cell therefore needs a marked line of its own.
        if (*p == L'\n' || *p == L'\r')
        {
            ++p;
            continue;
        }
        const wchar_t* pLineEnd = p;
        // One pass finds both the end of the line and the special character, which counts wherever
        // it stands in the line, not just at its start.
        bool bSpecial = false;
        while (pLineEnd != pEnd && *pLineEnd != L'\n' && *pLineEnd != L'\r')
            bSpecial |= *pLineEnd++ == kSpecialCellChar;
        sLine.assign(p, pLineEnd);
        p = pLineEnd;

        GCell cell;
        cell.SetKind(eDefaultKind);
        if (bSpecial)
        {
            ReadSpecialCellLine(sLine, bTextColumn, cell);
        }
        else
        {
            double fValue = kNaN;
            // A line that fails is counted, but its cell is still added below, so the rows after
            // it keep their positions.
            if (!GTextUtils::IsEnglishStringRealNumber(sLine, &fValue))
                ++nDamagedLines;
            cell.m_fValue = fValue;
            cell.SetState(kCellStateValue);
            cell.SetKind(kCellKindNumber);
            CheckAutomaticDecimal(fValue);
        }

        // Empty cells inside the list come back as blank rows, those at its end not at all.
        if (cell.GetState() == kCellStateEmpty)
        {
            ++nPendingEmpty;
            continue;
        }
        for (; nPendingEmpty > 0; --nPendingEmpty)
            AddValueCell(kNaN);
        AddCell(std::move(cell));
    }
    // Done once after the last cell, so that nothing cached from before the list survives it.
    InvalidateCachedValues();
    if (nDamagedLines > 0)
        GUtils::Trace(L"Column " + m_sName + L": " + GTextUtils::Size_tToCPPString(nDamagedLines) +
                          L" cell lines that are not numbers read as their number part",
                      __FILE__, __func__, __LINE__);
    // A feeding filter source computes its outputs again.
    if (m_nDataSourceID != 0)
        GMessenger::PostAsyncMessage(m_nDataSourceID, GMsg::kRecomputeAfterReading, __FILE__, __func__,
                                     __LINE__);
}

// Fills the cell from a marked line. The kind in the head is only a hint: content that does not
// read as a number makes a text cell even under a number kind, and a text column takes all content
// as text.
void GColumn::ReadSpecialCellLine(const cppstring& sLine, bool bTextColumn, GCell& cell)
{
    // The head: any one character, then the state and the kind, as formatted extraction reads them.
    const wchar_t* p = sLine.data();
    const wchar_t* const pEnd = p + sLine.size();
    // These stand when the head breaks off early. After a state without a kind, the kind stays 1;
    // a state that is no number becomes 0, and the kind is then not looked for.
    int32_t nState = 1;
    int32_t nKind = 1;
    while (p != pEnd && std::iswspace(static_cast<wint_t>(*p)))
        ++p;
    if (p != pEnd)
    {
        // Steps over the marker without checking which character it is.
        ++p;
        if (ExtractInt(p, pEnd, &nState))
            ExtractInt(p, pEnd, &nKind);
    }
    // Only the first separator ends the head, so further ones belong to the content. Without any,
    // the whole line becomes the content.
    const std::size_t nColon = sLine.find(kStartTextCellChar);
    cppstring sPayload = sLine;
    if (nColon != cppstring::npos)
        sPayload.erase(0, nColon + 1);
    // Decoding waits until the head is cut off, so that a separator or line break that was written
    // escaped cannot be taken for part of the line's structure.
    GTextUtils::ReplaceCharacterEscapesWithCharacters(sPayload);

    double fValue = kNaN;
    // Only the first character is compared. This test comes before the number test because the NaN
    // character is the writer's own sign for a value that is not finite.
    if (nKind != kCellKindText && !bTextColumn && !sPayload.empty() && sPayload[0] == kNANChar)
    {
        cell.SetKind(kCellKindNumber);
        cell.m_fValue = kNaN;
    }
    else if (nKind != kCellKindText && !bTextColumn && GTextUtils::IsStringRealNumber(sPayload, &fValue))
    {
        cell.SetKind(kCellKindNumber);
        cell.m_fValue = fValue;
        CheckAutomaticDecimal(fValue);
    }
    else
    {
        cell.SetKind(kCellKindText);
        // The failed number test above was given fValue to fill, so NaN is set outright instead of
        // trusting what it left there.
        cell.m_fValue = kNaN;
        cell.SetText(sPayload);
    }
    // Set last, after the kind and any text, so that the state from the head is the one that
    // stays.
    cell.SetState(static_cast<ECellState>(nState));
}

// ---- After a whole document is read

void GColumn::PostFileRead()
{
    // Runs when HandleDocumentMessage hears that a document was opened or a new default experiment
    // made, and relies on name, match tag and role being in place by then.
    const GDocument* pDocument = Document();
    // For these older versions the right to delete is derived from the match tag, replacing
    // whatever was read: a column without a tag may be deleted, one with a tag may not.
    if (pDocument != nullptr && pDocument->FileVersionOlderThan(L"1.0", L"3.1", L"3.1"))
        m_bAllowUserDelete = m_sMatchTag.empty();

    // A role that was read is kept. One is guessed only for a column without a source or with one
    // of the two GPS sources, so a calculated column is not given a role for its name.
    const EStdObjectType eSourceType = GetDataSourceType();
    if (m_eGeoRole == kGeoRoleNone &&
        (eSourceType == kStdObjectTypeNone || eSourceType == kStdObjectTypeSourceRUDGPSGarmin ||
         eSourceType == kStdObjectTypeSourceRUDQGPS))
    {
        struct SRoleNames
        {
            const wchar_t* m_pKey;
            const wchar_t* m_pEnglishKey;
            EGeoDataCoordinateRole m_eRole;
        };
        static constexpr SRoleNames kRoles[] = {
            {L"IDSX_SENSORMAP_GPS_LAT_COLUMN_NAME", L"IDSX_SENSORMAP_GPS_LAT_COLUMN_NAME_ENGLISH",
             kGeoRoleLatitude},
            {L"IDSX_SENSORMAP_GPS_LONG_COLUMN_NAME", L"IDSX_SENSORMAP_GPS_LONG_COLUMN_NAME_ENGLISH",
             kGeoRoleLongitude},
            {L"IDSX_SENSORMAP_GPS_SPEED_COLUMN_NAME", L"IDSX_SENSORMAP_GPS_SPEED_COLUMN_NAME_ENGLISH",
             kGeoRoleSpeed},
            {L"IDSX_SENSORMAP_GPS_DIRECTION_COLUMN_NAME", L"IDSX_SENSORMAP_GPS_DIRECTION_COLUMN_NAME_ENGLISH",
             kGeoRoleDirection},
            {L"IDSX_SENSORMAP_GPS_ALT_COLUMN_NAME", L"IDSX_SENSORMAP_GPS_ALT_COLUMN_NAME_ENGLISH",
             kGeoRoleAltitude},
        };
        EGeoDataCoordinateRole eRole = kGeoRoleNone;
        // The name only has to contain one of the texts, in the current language or in English, so
        // a document made under another language can still match. The table order decides when a
        // name contains several: the first hit ends the search.
        for (const SRoleNames& names : kRoles)
        {
            // The tests for empty below matter: every string contains the empty one, so a missing
            // text would match every column and hand out the role of its row.
            const cppstring sName = QBXResourceStrings::StringValueForKey(names.m_pKey);
            const cppstring sEnglish = QBXResourceStrings::StringValueForKey(names.m_pEnglishKey);
            if ((!sName.empty() && m_sName.find(sName) != cppstring::npos) ||
                (!sEnglish.empty() && m_sName.find(sEnglish) != cppstring::npos))
            {
                eRole = names.m_eRole;
                break;
            }
        }
        // A manual column called altitude is not taken for one.
        if (eRole == kGeoRoleAltitude && eSourceType == kStdObjectTypeNone)
            eRole = kGeoRoleNone;
        // Also called when no name matched, then with no role, and with the display type currently
        // set for the whole application.
        SetupColumnForGeoPositionalData(eRole, GGeoDataUtils::s_eGeoDisplay);
    }

    // The display type of the last geographic column read wins.
    if (m_eGeoRole != kGeoRoleNone && m_eGeoDisplayType != GGeoDataUtils::s_eGeoDisplay)
        GGeoDataUtils::SetGlobalGeoDisplayType(m_eGeoDisplayType, true, true);
}

// ---- The stored live-readout switch

bool GColumn::ShownLiveReadoutSetting() const
{
    // For a column fed by a motion detector the preference outranks the column's own flag, which
    // counts only if there are no preferences. The method changes nothing, so the writer can use
    // it during a save.
    if (GSensorServices::Get().IsFedByMotionDetector(GetID()))
    {
        if (const GPreferences* pPrefs = GetAppPrefs())
            return pPrefs->m_bEnableMDLiveReadouts;
    }
    return m_bShowLiveReadout;
}

// Unlike ShownLiveReadoutSetting, this stores the answer in the column. A column merely computed
// from a motion detector can have its flag on and still get false here, because the last test does
// not touch the flag.
bool GColumn::IsShowLiveReadout()
{
    m_bShowLiveReadout = ShownLiveReadoutSetting();
    if (!m_bShowLiveReadout)
        return false;
    // While the motion detectors' readouts are off, so are those computed from them, whatever their own
    // switch, which is kept for when the preference is on again.
    const GPreferences* pPrefs = GetAppPrefs();
    return pPrefs == nullptr || pPrefs->m_bEnableMDLiveReadouts ||
           !GSensorServices::Get().DependsOnMotionDetector(GetID());
}

// The column's own flag is set in every case. The shared preference follows only for a column fed
// by a motion detector, and so reaches the others fed that way too.
void GColumn::SetShowLiveReadout(bool bOn)
{
    m_bShowLiveReadout = bOn;
    if (!GSensorServices::Get().IsFedByMotionDetector(GetID()))
        return;
    GPreferences* pPrefs = GetAppPrefs();
    // With the preference already at this value there is no write and no message, so reading many
    // such columns with equal settings saves the preferences at most once.
    if (pPrefs == nullptr || pPrefs->m_bEnableMDLiveReadouts == bOn)
        return;
    // Motion detectors share one setting.
    pPrefs->m_bEnableMDLiveReadouts = bOn;
    // The new value is set and written before the message goes out, so whoever handles it finds
    // the preference already changed.
    pPrefs->WriteApplicationPrefs();
    GMessenger::AppMessage(GMsg::kLiveReadoutPrefChanged, nullptr);
}

// ---- Trace

void GColumn::DebugTrace()
{
    GQBXData::DebugTrace();
    // Starting from NaN, an extreme that is not filled in shows up as NaN in the trace and not as
    // a stray number.
    double fMin = kNaN;
    double fMax = kNaN;
    GetValidMin(&fMin, nullptr, false);
    GetValidMax(&fMax, nullptr, false);
    uint64_t nInState1 = 0;
    // Counts by state alone, so a NaN or a text in the value state is included in the number of
    // valid cells.
    for (const GCell& cell : m_vCells)
        nInState1 += cell.GetState() == kCellStateValue ? 1 : 0;
    std::wostringstream text;
    // The classic locale keeps digit grouping and decimal commas out of the trace, whatever the
    // global locale is.
    text.imbue(std::locale::classic());
    text << L"    Num Cells: " << m_vCells.size() << L" Num Valid Cells: " << nInState1 << kOSNewlineChar;
    text << L"    Min: " << fMin << L" Max: " << fMax << L" CheckSorted: " << m_bCheckSorted << L" Sorted: "
         << m_bSorted << kOSNewlineChar;
    text << L"    Locked: " << m_bProtected << L" TreatAsText: " << (m_eDataType == kColumnDataTypeText)
         << kOSNewlineChar;
    text << L"    NumDependentPoints: " << GetNumDependentPoints() << L"MatchTag " << m_sMatchTag
         << kOSNewlineChar;
    text << L"    SensorColumn " << m_bSensorColumn << L" SensorInputColumn " << m_bSensorInputColumn
         << kOSNewlineChar;
    if (m_nDataSourceID != 0)
        text << L"    DataSourceID " << m_nDataSourceID << kOSNewlineChar;
    GUtils::Trace(text.str(), nullptr, nullptr, -1);
}
