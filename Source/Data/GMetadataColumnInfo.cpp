/*
 * Writes and reads one column ID as an element of its own, with a resource text in front of the
 * number that reading takes off again.
 */
#include "Data/GMetadataColumnInfo.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileIO.h"

GMetadataColumnInfo::~GMetadataColumnInfo() = default;

void GMetadataColumnInfo::WriteToVODEStream(std::wostream* pOut)
{
    // A cleared write flag leaves the whole element out, tags included.
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagElementColumnInfo, true);
    GFileIO::WriteValueElement(pOut, kTagElementColumnID,
                               QBXResourceStrings::StringValueForKey(L"IDSX_SPACE") +
                                   GTextUtils::Size_tToCPPString(m_nColumnID));
    GFileIO::WriteEndTag(pOut, kTagElementColumnInfo, true);
}

bool GMetadataColumnInfo::ProcessTag(GFileIO& reader, ETagType eTag)
{
    if (eTag != kTagElementColumnID)
        return GFileIOObject::ProcessTag(reader, eTag);
    cppstring sContent = reader.GetTagContent(eTag);
    // The space text written before the ID need not be a blank, which the number reading would skip.
    const cppstring sSpace = QBXResourceStrings::StringValueForKey(L"IDSX_SPACE");
    // Only a match at the very start is removed: if the text were "_", then "_42" would become
    // "42". Content without it is read as it stands.
    if (!sSpace.empty() && sContent.compare(0, sSpace.size(), sSpace) == 0)
        sContent.erase(0, sSpace.size());
    m_nColumnID = static_cast<uint64_t>(GTextUtils::CPPStringToLong(sContent));
    return true;
}
