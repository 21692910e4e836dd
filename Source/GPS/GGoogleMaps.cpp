/*
 * Saves the map settings as tagged elements, restores them one tag at a time, and renumbers the
 * column IDs they hold. Writing and reading must stay in step: each element written needs a
 * matching case in ProcessTag that undoes its text form. Columns are held by ID only, so after IDs
 * change the settings follow through ChangeOldIDToNewID.
 */
#include "GPS/GGoogleMaps.h"

#include "Base/GTextUtils.h"
#include "FileFormat/GFileIO.h"

#include <charconv>
#include <limits>

namespace
{
// Every digit that tells the double apart, with "." as decimal point whatever the desktop's language.
cppstring ExactNumberText(double fValue)
{
    // The longest result, with sign, 17 digits, point and exponent, takes 24 characters, so 40
    // always suffice and the error code needs no check.
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, fValue, std::chars_format::general,
                                      std::numeric_limits<double>::max_digits10);
    // to_chars writes no terminating zero, so the end pointer sets the length. The characters are
    // plain ASCII and widen one by one; 0.1 becomes "0.10000000000000001".
    return cppstring(buffer, result.ptr);
}

uint64_t IDOf(GFileIO& reader, ETagType eTag)
{
    return static_cast<uint64_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
}

bool FlagOf(GFileIO& reader, ETagType eTag)
{
    // Only the value 1 counts as set, which matches the 1 or 0 that the writer puts out; a 2 would
    // read as false.
    return GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
}
} // namespace

// The elements stand between the start and end tag of the settings. Flags go out as 1 or 0, and
// the scale limits as exact text so that they read back as the same doubles.
void GGoogleMaps::WriteToVODEStream(std::wostream* pOut)
{
    GFileIO::WriteStartTag(pOut, kTagGoogleMapsSettings, true);
    GFileIO::WriteValueElement(pOut, kTagGoogleMapsLatitudeColumnID, m_nLatitudeColumnID);
    GFileIO::WriteValueElement(pOut, kTagGoogleMapsLongitudeColumnID, m_nLongitudeColumnID);
    GFileIO::WriteValueElement(pOut, kTagGoogleMapsShowMarkers, m_bShowMarkers ? 1 : 0);
    GFileIO::WriteValueElement(pOut, kTagGoogleMapsMarkerOptions, m_nMarkerOptions);
    GFileIO::WriteValueElement(pOut, kTagGoogleMapsValueColumnID, m_nValueColumnID);
    GFileIO::WriteValueElement(pOut, kTagGoogleMapsOpenAnnotations, m_bOpenAnnotations ? 1 : 0);
    GFileIO::WriteValueElement(pOut, kTagGoogleMapsDrawLine, m_bDrawLine ? 1 : 0);
    GFileIO::WriteValueElement(pOut, kTagGoogleMapsDrawLineSingleColor, m_bDrawLineSingleColor ? 1 : 0);
    GFileIO::WriteValueElement(pOut, kTagGoogleMapsingleColor, GFileIO::ConvertSColorToString(m_SingleColor));
    GFileIO::WriteValueElement(pOut, kTagGoogleMapsDrawLineColumnID, m_nDrawLineColumnID);
    GFileIO::WriteValueElement(pOut, kTagGoogleMapsDrawLineAutoScale, m_bDrawLineAutoScale ? 1 : 0);
    GFileIO::WriteValueElement(pOut, kTagGoogleMapsDrawLineSmooth, m_bDrawLineSmooth ? 1 : 0);
    GFileIO::WriteValueElement(pOut, kTagGoogleMapsDrawLineMin, ExactNumberText(m_fDrawLineMin));
    GFileIO::WriteValueElement(pOut, kTagGoogleMapsDrawLineMax, ExactNumberText(m_fDrawLineMax));
    GFileIO::WriteEndTag(pOut, kTagGoogleMapsSettings, true);
}

// Returns true when the tag was dealt with. Each call changes one member at most, so a setting
// whose tag does not occur keeps the value it had.
bool GGoogleMaps::ProcessTag(GFileIO& reader, ETagType eTag)
{
    switch (eTag)
    {
    case kTagGoogleMapsLatitudeColumnID:
        m_nLatitudeColumnID = IDOf(reader, eTag);
        return true;
    case kTagGoogleMapsLongitudeColumnID:
        m_nLongitudeColumnID = IDOf(reader, eTag);
        return true;
    case kTagGoogleMapsShowMarkers:
        m_bShowMarkers = FlagOf(reader, eTag);
        return true;
    case kTagGoogleMapsMarkerOptions:
        m_nMarkerOptions = static_cast<int32_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        return true;
    case kTagGoogleMapsValueColumnID:
        m_nValueColumnID = IDOf(reader, eTag);
        return true;
    case kTagGoogleMapsOpenAnnotations:
        m_bOpenAnnotations = FlagOf(reader, eTag);
        return true;
    case kTagGoogleMapsDrawLine:
        m_bDrawLine = FlagOf(reader, eTag);
        return true;
    case kTagGoogleMapsDrawLineSingleColor:
        m_bDrawLineSingleColor = FlagOf(reader, eTag);
        return true;
    case kTagGoogleMapsingleColor:
        m_SingleColor = GFileIO::ConvertStringToSColor(reader.GetTagContent(eTag));
        return true;
    case kTagGoogleMapsDrawLineColumnID:
        m_nDrawLineColumnID = IDOf(reader, eTag);
        return true;
    case kTagGoogleMapsDrawLineAutoScale:
        m_bDrawLineAutoScale = FlagOf(reader, eTag);
        return true;
    case kTagGoogleMapsDrawLineSmooth:
        m_bDrawLineSmooth = FlagOf(reader, eTag);
        return true;
    case kTagGoogleMapsDrawLineMin:
        m_fDrawLineMin = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
        return true;
    case kTagGoogleMapsDrawLineMax:
        m_fDrawLineMax = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
        return true;
    default:
        // The end tag is accepted without changing anything; any other tag gives false, which
        // tells the caller that it does not belong to these settings.
        return eTag == kTagReadEndTag;
    }
}

void GGoogleMaps::ChangeOldIDToNewID(const SStdIDPair& pair)
{
    // Without this test a pair with old ID 0 would give its new ID to every column field that
    // holds 0.
    if (pair.m_nOldID == 0)
        return;
    // The fields are checked independently, so a column used both for latitude and for the line is
    // replaced in both places. A column ID added to the class must join this list.
    for (uint64_t* pID :
         {&m_nLatitudeColumnID, &m_nLongitudeColumnID, &m_nValueColumnID, &m_nDrawLineColumnID})
    {
        if (*pID == pair.m_nOldID)
            *pID = pair.m_nNewID;
    }
}
