// The map export itself: it asks the dialogs, the application's documents and the graphs' colour scale,
// so it stands apart from the settings' element.
#include "GPS/GGoogleMaps.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GHostServices.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GPageServices.h"
#include "Dialogs/Framework/GDialogs.h"
#include "FileFormat/GFileRef.h"
#include "Formula/GMathEngine.h"
#include "Formula/GTreeValue.h"
#include "GPS/GeoData/GGeoDataUtils.h"
#include "Objects/GDocument.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace
{
constexpr wchar_t kPageFileName[] = L"GoogleMaps.html";
constexpr wchar_t kRecordsToken[] = L"ReplaceMe";
constexpr wchar_t kServiceKeyToken[] = L"MapServiceKey";
constexpr std::size_t kLineDefaultPoints = 10; // more valid points than this draw a line by default
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

cppstring Resource(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

GDataWorld* World()
{
    return dynamic_cast<GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
}

// Null for ID 0 and, through the dynamic_cast, also for an ID whose object is not a column. The
// functions below use this to tell a setting that still names a column from one that needs a
// default.
GColumn* ColumnOf(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

bool HasCells(uint64_t nID)
{
    const GColumn* pColumn = ColumnOf(nID);
    return pColumn != nullptr && pColumn->GetNumCells() > 0;
}

std::size_t ValidPointCount(uint64_t nLatitudeID, uint64_t nLongitudeID)
{
    const GDataWorld* pWorld = World();
    return pWorld != nullptr ? pWorld->GetValidPoints(nLongitudeID, nLatitudeID).size() : 0;
}

// The valid columns of the role, then the first column of a GPS sensor, then the columns of that name.
std::vector<uint64_t> Candidates(const std::vector<uint64_t>& vValid, EGeoDataCoordinateRole eRole,
                                 const wchar_t* pNameKey)
{
    // The order is a ranking: ChooseDefaultColumns takes the first entry unless it finds a pair
    // with cells. Nothing removes duplicates, so a column that has the role and also bears the
    // name appears twice, and entry i of the latitude list is simply matched with entry i of the
    // longitude list.
    std::vector<uint64_t> vCandidates;
    for (uint64_t nID : vValid)
    {
        if (const GColumn* pColumn = ColumnOf(nID); pColumn != nullptr && pColumn->m_eGeoRole == eRole)
            vCandidates.push_back(nID);
    }
    if (const auto* pManager =
            dynamic_cast<const ZIDIBrain*>(GStdObject::GetStdObjectPtr(kStdObjectTypeMBLBrain)))
    {
        const std::vector<ZIDISensor*> vLatitudes = pManager->GetSensorPtrVector(L"GPS_LAT", 0);
        const std::vector<ZIDISensor*> vLongitudes = pManager->GetSensorPtrVector(L"GPS_LONG", 0);
        if (!vLatitudes.empty() && !vLongitudes.empty())
        {
            const ZIDISensor* pSensor = eRole == kGeoRoleLatitude ? vLatitudes.front() : vLongitudes.front();
            const std::vector<uint64_t> vColumns = pSensor->GetSensorColumnIDs();
            if (!vColumns.empty())
                vCandidates.push_back(vColumns.front());
        }
    }
    if (const GDataWorld* pWorld = World())
    {
        for (uint64_t nID : pWorld->GetColumnIDs(Resource(pNameKey)))
            vCandidates.push_back(nID);
    }
    return vCandidates;
}

// Fills in what the saved settings lack and keeps what still names a column, in three steps: the
// coordinate pair, the line column, the value column. The line column comes after the coordinates
// because it is chosen relative to them. vValid must hold at least two IDs, which LaunchGoogleMaps
// checks first.
void ChooseDefaultColumns(SLaunchGoogleMaps* pSettings, const std::vector<uint64_t>& vValid)
{
    // One missing coordinate replaces both, so that a surviving latitude is not paired with an
    // unrelated longitude. The line and marker settings are then chosen anew too, since the number
    // of points may differ.
    if (ColumnOf(pSettings->m_nLatitudeColumnID) == nullptr ||
        ColumnOf(pSettings->m_nLongitudeColumnID) == nullptr)
    {
        pSettings->m_nLatitudeColumnID = vValid[0];
        pSettings->m_nLongitudeColumnID = vValid[1];
        const std::vector<uint64_t> vLatitudes = Candidates(vValid, kGeoRoleLatitude, L"IDSX_LATITUDE");
        const std::vector<uint64_t> vLongitudes = Candidates(vValid, kGeoRoleLongitude, L"IDSX_LONGITUDE");
        if (!vLatitudes.empty() && !vLongitudes.empty())
        {
            pSettings->m_nLatitudeColumnID = vLatitudes.front();
            pSettings->m_nLongitudeColumnID = vLongitudes.front();
            // Looks for the first position where both lists name a column with cells. With
            // latitudes A, B and longitudes C, D, and A empty, the pair becomes B and D; if no
            // position qualifies, the front entries set above remain.
            for (std::size_t i = 0; i < std::min(vLatitudes.size(), vLongitudes.size()); ++i)
            {
                if (HasCells(vLatitudes[i]) && HasCells(vLongitudes[i]))
                {
                    pSettings->m_nLatitudeColumnID = vLatitudes[i];
                    pSettings->m_nLongitudeColumnID = vLongitudes[i];
                    break;
                }
            }
        }
        // A longer track starts as a line without markers, a short one as markers without a line:
        // 11 valid points give the line, 10 still give the markers.
        pSettings->m_bDrawLine = ValidPointCount(pSettings->m_nLatitudeColumnID,
                                                 pSettings->m_nLongitudeColumnID) > kLineDefaultPoints;
        pSettings->m_bShowMarkers = !pSettings->m_bDrawLine;
        pSettings->m_bDrawLineAutoScale = true;
        pSettings->m_bDrawLineSingleColor = false;
    }

    // The line column falls back in order to the scalar acceleration column of the latitude's data
    // set, the first valid column that is neither coordinate, and at last the latitude itself, so
    // the setting names a column even when the document has just the two coordinates.
    if (ColumnOf(pSettings->m_nDrawLineColumnID) == nullptr)
    {
        const GColumn* pLatitude = ColumnOf(pSettings->m_nLatitudeColumnID);
        const auto* pSet =
            pLatitude != nullptr ? dynamic_cast<const GDataSet*>(pLatitude->m_pParent) : nullptr;
        GUtils::AssertPreamble(pSet != nullptr, __FILE__, __func__, __LINE__, cppstring());
        const GColumn* pAcceleration =
            pSet != nullptr ? pSet->GetColumn(Resource(L"IDSX_SCALAR_ACCELERATION")) : nullptr;
        uint64_t nLine = pAcceleration != nullptr ? pAcceleration->GetID() : 0;
        for (std::size_t i = 0; nLine == 0 && i < vValid.size(); ++i)
        {
            if (vValid[i] != pSettings->m_nLatitudeColumnID && vValid[i] != pSettings->m_nLongitudeColumnID)
                nLine = vValid[i];
        }
        pSettings->m_nDrawLineColumnID = nLine != 0 ? nLine : pSettings->m_nLatitudeColumnID;
    }

    if (ColumnOf(pSettings->m_nValueColumnID) == nullptr)
        pSettings->m_nValueColumnID = vValid.size() >= 3 ? vValid[2] : vValid[0];
}

// Versions compare by their numbers, part by part: 10.0 comes after 9.2.
bool IsVersionBefore(const cppstring& sVersion, const cppstring& sOther)
{
    const auto parts = [](const cppstring& sText)
    {
        std::vector<int64_t> vParts;
        std::size_t nStart = 0;
        // The bound includes the text's length, so an empty text still gives one part. Without
        // another dot, find yields npos, which min turns into the end of the text; nStart then
        // passes the length and the loop stops.
        while (nStart <= sText.size())
        {
            const std::size_t nDot = std::min(sText.find(L'.', nStart), sText.size());
            vParts.push_back(GTextUtils::CPPStringToLong(sText.substr(nStart, nDot - nStart)));
            nStart = nDot + 1;
        }
        return vParts;
    };
    std::vector<int64_t> vA = parts(sVersion);
    std::vector<int64_t> vB = parts(sOther);
    // Both lists are brought to one length with zeros, as a shorter vector would otherwise compare
    // as smaller: 10 and 10.0 both become {10, 0} and neither is before the other. 9.2 is before
    // 10.0 because the first parts, 9 and 10, decide.
    vA.resize(std::max(vA.size(), vB.size()), 0);
    vB.resize(vA.size(), 0);
    return vA < vB;
}

// HTML-escaped, so that a note shows as the text it is.
cppstring HTMLEscaped(const cppstring& sText)
{
    cppstring sOut;
    for (wchar_t c : sText)
    {
        switch (c)
        {
        case L'&':
            sOut += L"&amp;";
            break;
        case L'<':
            sOut += L"&lt;";
            break;
        case L'>':
            sOut += L"&gt;";
            break;
        case L'"':
            sOut += L"&quot;";
            break;
        default:
            sOut += c;
        }
    }
    return sOut;
}

// Safe inside a quoted string of the page's script: nothing in it ends the string or the script.
cppstring ScriptEscaped(const cppstring& sText)
{
    cppstring sOut;
    for (wchar_t c : sText)
    {
        switch (c)
        {
        case L'\\':
            sOut += L"\\\\";
            break;
        case L'"':
            sOut += L"\\\"";
            break;
        case L'\'':
            sOut += L"\\'";
            break;
        // Written as an escape, the less-than sign cannot form a closing script tag inside the
        // string, which the HTML parser would act on before the script runs. The script still gets
        // the plain character from it.
        case L'<':
            sOut += L"\\x3C";
            break;
        case L'\n':
            sOut += L"\\n";
            break;
        case L'\r':
            sOut += L"\\r";
            break;
        case L'\u2028':
            sOut += L"\\u2028";
            break;
        case L'\u2029':
            sOut += L"\\u2029";
            break;
        default:
            sOut += c;
        }
    }
    return sOut;
}

// The note of a point: the degree sign becomes a blank, apostrophes and carriage returns go, and the
// lines are joined by <br>.
cppstring AnnotationText(const cppstring& sAnnotation)
{
    // The escaping has to come before the newlines are replaced: done last, it would turn the
    // inserted break tags into visible text. ScriptEscaped later rewrites the tags' less-than
    // signs for the string literal, and the script turns them back.
    cppstring sText = sAnnotation;
    GTextUtils::StringReplace(&sText, L"\u00B0", L" ");
    GTextUtils::StringReplace(&sText, L"'", L"");
    GTextUtils::StringReplace(&sText, L"\r", L"");
    sText = HTMLEscaped(sText);
    GTextUtils::StringReplace(&sText, L"\n", L"<br>");
    return sText;
}

double WavelengthLimit(const wchar_t* pKey, double fDefault)
{
    double fValue = 0.0;
    const cppstring sText = Resource(pKey);
    return GTextUtils::IsEnglishStringRealNumber(sText, &fValue) ? fValue : fDefault;
}

// Gives one colour per value of GetDrawLineVector, so entry k belongs to the k-th valid point. The
// two wavelength limits are static and read at the first call, so a later change of those resource
// texts has no effect while the program runs.
std::vector<cppstring> LineColours(const SLaunchGoogleMaps& settings)
{
    static const double fMinWavelength = WavelengthLimit(L"IDSX_GOOGLE_MAPS_DRAW_LINE_WAVELENGTH_MIN", 400.0);
    static const double fMaxWavelength = WavelengthLimit(L"IDSX_GOOGLE_MAPS_DRAW_LINE_WAVELENGTH_MAX", 700.0);
    std::vector<double> vValues;
    GGoogleMaps::GetDrawLineVector(settings.m_nLatitudeColumnID, settings.m_nLongitudeColumnID,
                                   settings.m_nDrawLineColumnID, settings.m_bDrawLineSmooth, &vValues);
    std::vector<cppstring> vColours;
    vColours.reserve(vValues.size());
    // The single colour is also the starting colour when the values choose the colours: it serves
    // the points before the first finite value. After that, a non-finite value repeats the colour
    // before it.
    cppstring sColour = settings.m_SingleColor.GetHTMLColor();
    const double fMin = settings.m_fDrawLineMin;
    const double fMax = settings.m_fDrawLineMax;
    for (double fValue : vValues)
    {
        if (!settings.m_bDrawLineSingleColor && std::isfinite(fValue))
        {
            if (fValue < fMin)
                fValue = fMin;
            if (fValue > fMax)
                fValue = fMax;
            // Maps the clamped value linearly onto the wavelengths. With a range of 0 to 10 and
            // limits of 400 and 700, a value of 5 gives 550, and 12 is first cut to 10 and gives
            // 700.
            const double fWavelength =
                (fValue - fMin) * (fMaxWavelength - fMinWavelength) / (fMax - fMin) + fMinWavelength;
            sColour = GPageServices::Get().ColorFromWavelength(fWavelength).GetHTMLColor();
        }
        vColours.push_back(sColour);
    }
    return vColours;
}

double CellNumber(const GColumn* pColumn, uint64_t nRow)
{
    return pColumn != nullptr && nRow < pColumn->GetNumCells() ? pColumn->GetCell(nRow).m_fValue : kNaN;
}

cppstring PointNumberText(double fValue)
{
    return GTextUtils::RealToCPPString(fValue, 9, kFloatStyleFixed, true);
}

// The page's records, one per annotation entry, after the page format.
cppstring PageRecords(const SLaunchGoogleMaps& settings, bool bArrayFormat)
{
    const cppstring sNumberToken = Resource(L"IDSX_GOOGLE_MAPS_HTML_NUM_SUB");
    const cppstring sValueToken = Resource(L"IDSX_GOOGLE_MAPS_HTML_VALUE_SUB");
    // The text opens with a version tag, which takes 3 when the records use the array templates
    // and 2 otherwise. If the world or a coordinate column is missing, this tag is all that is
    // returned.
    cppstring sText = Resource(L"IDSX_GOOGLE_MAPS_VERSION_TAG");
    GTextUtils::StringReplace(&sText, sValueToken, bArrayFormat ? L"3" : L"2");

    GDataWorld* pWorld = World();
    GColumn* pLatitude = ColumnOf(settings.m_nLatitudeColumnID);
    GColumn* pLongitude = ColumnOf(settings.m_nLongitudeColumnID);
    GUtils::AssertPreamble(pWorld != nullptr && pLatitude != nullptr && pLongitude != nullptr, __FILE__,
                           __func__, __LINE__, cppstring());
    if (pWorld == nullptr || pLatitude == nullptr || pLongitude == nullptr)
        return sText;
    std::vector<uint64_t> vRows;
    // These rows, the colours from LineColours and the annotations are parallel lists, where entry
    // k means the k-th valid point. GetDrawLineVector asks GetValidPoints for the same two
    // columns, which keeps the colours in step with the rows.
    pWorld->GetValidPoints(settings.m_nLongitudeColumnID, settings.m_nLatitudeColumnID, &vRows);
    const std::vector<cppstring> vColours =
        settings.m_bDrawLine ? LineColours(settings) : std::vector<cppstring>();
    GColumn* pValues = ColumnOf(settings.m_nValueColumnID);

    // The eight line templates, looked up once for all the records.
    cppstring sLineTemplates[9];
    for (int nLine = 1; nLine <= 8; ++nLine)
    {
        cppstring sKey = L"IDSX_GOOGLE_MAPS_HTML_RECORD_LINE" + GTextUtils::LongToCPPString(nLine);
        if (bArrayFormat)
            sKey += L"_ARRAY";
        sLineTemplates[nLine] = Resource(sKey.c_str());
    }

    // One record per valid point at most: a longer list names points there are not.
    const std::size_t nRecords = std::min(settings.m_vAnnotations.size(), vRows.size());
    cppstring sRecord;
    cppstring sLine;
    for (std::size_t k = 0; k < nRecords; ++k)
    {
        const uint64_t nRow = vRows[k];
        const cppstring sNumber = GTextUtils::Size_tToCPPString(k + 1);
        sRecord.clear();
        const auto line = [&](int nLine, const cppstring& sValue, bool bHasValue)
        {
            sLine = sLineTemplates[nLine];
            // The number is filled in before the value, so a note or cell text that happens to
            // contain the number token is left alone.
            GTextUtils::StringReplace(&sLine, sNumberToken, sNumber);
            // Only the new line takes the value, so a value holding the token stays as it is.
            if (bHasValue)
                GTextUtils::StringReplace(&sLine, sValueToken, ScriptEscaped(sValue));
            sRecord += sLine;
        };
        line(1, PointNumberText(CellNumber(pLongitude, nRow)), true);
        line(2, PointNumberText(CellNumber(pLatitude, nRow)), true);
        line(3, settings.m_bDrawLine ? L"1" : L"0", true);
        line(4, settings.m_bShowMarkers ? L"1" : L"0", true);
        line(5, k < vColours.size() ? vColours[k] : cppstring(L"#ffffff"), true);
        line(6, AnnotationText(settings.m_vAnnotations[k]), true);
        if (settings.m_nMarkerOptions == SLaunchGoogleMaps::kMarkerRowNumber)
            line(7, GTextUtils::RealToCPPString(static_cast<double>(nRow + 1), 0, kFloatStyleFixed, true),
                 true);
        else if (settings.m_nMarkerOptions == SLaunchGoogleMaps::kMarkerDataValue && pValues != nullptr)
            line(7, pValues->GetCellDisplayText(nRow, false), true);
        if (settings.m_bOpenAnnotations)
            line(8, cppstring(), false);
        sText += sRecord;
    }
    return sText;
}

// The map service's key from the settings, for a query string.
cppstring ServiceKey()
{
    // The key becomes UTF-8 first, since percent-encoding works on bytes. Letters, digits and - _
    // . ~ pass as they are, and other bytes become a percent sign and two hex digits: a plus sign,
    // 0x2B, gives %2B.
    const std::string sKey =
        GTextUtils::ConvertUTF16WideStringToUTF8String(Resource(L"IDSX_GOOGLE_MAPS_SERVICE_KEY"));
    static constexpr char kHex[] = "0123456789ABCDEF";
    cppstring sOut;
    for (unsigned char c : sKey)
    {
        if (std::isalnum(c) != 0 || c == '-' || c == '_' || c == '.' || c == '~')
        {
            sOut += static_cast<wchar_t>(c);
        }
        else
        {
            sOut += L'%';
            sOut += static_cast<wchar_t>(kHex[c >> 4]);
            sOut += static_cast<wchar_t>(kHex[c & 0xF]);
        }
    }
    return sOut;
}
} // namespace

void GGoogleMaps::GetDrawLineVector(uint64_t nLatitudeID, uint64_t nLongitudeID, uint64_t nLineID,
                                    bool bSmooth, std::vector<double>* pValues)
{
    const GColumn* pLine = ColumnOf(nLineID);
    GUtils::AssertPreamble(pLine != nullptr && pValues != nullptr, __FILE__, __func__, __LINE__, cppstring());
    if (pValues == nullptr)
        return;
    pValues->clear();
    const GDataWorld* pWorld = World();
    if (pLine == nullptr || pWorld == nullptr)
        return;
    std::vector<uint64_t> vRows;
    pWorld->GetValidPoints(nLongitudeID, nLatitudeID, &vRows);
    // The last valid value is carried forward and pushed for each row, also for one without a
    // value, so the result keeps one entry per valid point. Values 3, none, 5 give 3, 3, 5; a gap
    // at the start gives NaN until the first value.
    double fLast = kNaN;
    for (uint64_t nRow : vRows)
    {
        double fValue = kNaN;
        if (pLine->GetValidCellValue(nRow, &fValue, true))
            fLast = fValue;
        pValues->push_back(fLast);
    }
    if (bSmooth && !pValues->empty())
        *pValues = GMathEngine::tv_smoothAve(GTreeValue(*pValues)).m_vNumbers;
}

cppstring GGoogleMaps::GetPagePath()
{
    return GUtils::OSGetApplicationTemporaryFolder() + kPageFileName;
}

// The dialog works on a copy of the settings, so cancelling it leaves the stored ones as they
// were, without the defaults chosen here. After confirmation the copy is stored before the page is
// built, so the user's choices are kept even when the page cannot be written.
void GGoogleMaps::LaunchGoogleMaps()
{
    GDataWorld* pWorld = World();
    const std::vector<uint64_t> vValid =
        pWorld != nullptr ? pWorld->GetValidValueColumnIDs() : std::vector<uint64_t>();
    GUtils::AssertPreamble(vValid.size() >= 2, __FILE__, __func__, __LINE__, cppstring());
    if (vValid.size() < 2)
        return;
    SLaunchGoogleMaps settings = *this;
    ChooseDefaultColumns(&settings, vValid);
    if (!GDialogs::OSLaunchGoogleMapsDialog(&settings))
        return;
    static_cast<SLaunchGoogleMaps&>(*this) = settings;
    // Only the document carries the document type; the tag spares this floor the document's type information.
    GStdObject* pObject = GStdObject::GetStdObjectPtr(kStdObjectTypeDocument);
    if (pObject != nullptr && pObject->m_eStdType == kStdObjectTypeDocument)
        static_cast<GDocument*>(pObject)->SetDirty(true);

    cppstring sVersion = GHostServices::Get().GetApplicationVersion();
    // The part before the first blank is compared, so 4.1 beta counts as 4.1; without a blank,
    // find yields npos and the whole text stays.
    sVersion = sVersion.substr(0, sVersion.find(L' '));
    const bool bArrayFormat = !IsVersionBefore(sVersion, Resource(L"IDSX_VERSION_WEBSERVER_TRUNCATION_FIX"));

    cppstring sPage;
    if (!GUtils::ReadFileIntoString(GUtils::OSGetSupportFolder() + kPageFileName, &sPage))
    {
        GUtils::MessageBox(GTextUtils::StringReplace(Resource(L"IDSX_CANT_FIND_HTML_EXPORT_FILE"),
                                                     L"HTML_FILE_NAME_DO_NOT_TRANSLATE", kPageFileName));
        return;
    }
    // The key goes in before the records, so an annotation that contains the key's token is not
    // filled with the key.
    GTextUtils::StringReplace(&sPage, kServiceKeyToken, ServiceKey());
    GTextUtils::StringReplace(&sPage, kRecordsToken, PageRecords(settings, bArrayFormat));

    const cppstring sPath = GetPagePath();
    GFileRef page(sPath);
    if (!page.OSOpenFStream(std::ios_base::out | std::ios_base::trunc | std::ios_base::binary, false,
                            kFileTypeText) ||
        page.GetOStream() == nullptr)
    {
        GUtils::MessageBox(GTextUtils::StringReplace(Resource(L"IDSX_OPEN_URL_ERROR"),
                                                     Resource(L"IDSX_OPEN_URL_ERROR_SUB"), sPath));
        return;
    }
    *page.GetOStream() << sPage;
    page.OSCloseFStream();
    GDialogs::OSOpenURL(sPath, true);
}
