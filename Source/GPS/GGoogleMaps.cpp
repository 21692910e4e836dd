#include "GPS/GGoogleMaps.h"

#include "Base/GTextUtils.h"
#include "FileFormat/GFileIO.h"

void GGoogleMaps::WriteToVODEStream(std::wostream* pOut)
{
    GFileIO::WriteStartTag(pOut, kTagGoogleMapsSettings, true);
    GFileIO::WriteValueElement(pOut, kTagGoogleMapsMarkerOptions, m_nMarkerOptions);
    GFileIO::WriteValueElement(pOut, kTagGoogleMapsValueColumnID, m_nValueColumnID);
    GFileIO::WriteValueElement(pOut, kTagGoogleMapsOpenAnnotations, m_bOpenAnnotations ? 1 : 0);
    GFileIO::WriteEndTag(pOut, kTagGoogleMapsSettings, true);
}

bool GGoogleMaps::ProcessTag(GFileIO& reader, ETagType eTag)
{
    switch (eTag)
    {
    case kTagGoogleMapsMarkerOptions:
        m_nMarkerOptions = static_cast<int32_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        return true;
    case kTagGoogleMapsValueColumnID:
        m_nValueColumnID = static_cast<uint64_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        return true;
    case kTagGoogleMapsOpenAnnotations:
        m_bOpenAnnotations = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
        return true;
    default:
        return eTag == kTagReadEndTag;
    }
}

void GGoogleMaps::ChangeOldIDToNewID(const SStdIDPair& pair)
{
    if (pair.m_nOldID != 0 && m_nValueColumnID == pair.m_nOldID)
        m_nValueColumnID = pair.m_nNewID;
}
