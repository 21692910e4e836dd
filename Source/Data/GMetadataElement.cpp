/*
 * Saves and restores one note on a data row: its key, row, text and the columns it applies to. The
 * kind is not written as a value but shows in the element's tag, so ProcessTag leaves m_bIsMark to
 * the caller that saw the tag. Each column is a nested object that writes and reads itself.
 */
#include "Data/GMetadataElement.h"

#include "Base/GTextUtils.h"
#include "FileFormat/GFileIO.h"

#include <algorithm>

// The key stays kNoKey until GMetadataObject stores the element and gives it one.
GMetadataElement::GMetadataElement(uint64_t nRowIndex, const cppstring& sText,
                                   const std::vector<GMetadataColumnInfo>& vColumns, bool bIsMark)
    : m_nRowIndex(nRowIndex), m_sText(sText), m_bIsMark(bIsMark), m_vColumnInfos(vColumns)
{
}

GMetadataElement::~GMetadataElement() = default;

bool GMetadataElement::ContainsColumnID(uint64_t nColumnID) const
{
    return std::any_of(m_vColumnInfos.begin(), m_vColumnInfos.end(),
                       [nColumnID](const GMetadataColumnInfo& info)
                       { return info.m_nColumnID == nColumnID; });
}

void GMetadataElement::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    const ETagType eTag = m_bIsMark ? kTagDataMarkElement : kTagDataTagElement;
    GFileIO::WriteStartTag(pOut, eTag, true);
    // The key first, although the row index has the lower tag number: readers of old files expect it.
    GFileIO::WriteValueElement(pOut, kTagElementKey, GTextUtils::Size_tToCPPString(m_nKey));
    GFileIO::WriteValueElement(pOut, kTagElementRowIndex, GTextUtils::Size_tToCPPString(m_nRowIndex));
    // An empty text gets no element; a freshly made element starts with an empty text, so reading
    // gives the same result.
    if (!m_sText.empty())
        GFileIO::WriteValueElement(pOut, kTagElementText, m_sText);
    for (GMetadataColumnInfo& info : m_vColumnInfos)
        info.WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, eTag, true);
}

bool GMetadataElement::ProcessTag(GFileIO& reader, ETagType eTag)
{
    switch (eTag)
    {
    case kTagElementKey:
        m_nKey = static_cast<uint64_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        return true;
    case kTagElementRowIndex:
        m_nRowIndex = static_cast<uint64_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        return true;
    case kTagElementText:
        // Decoded once by the reader.
        m_sText = reader.GetTagContent(eTag);
        return true;
    case kTagElementColumnInfo:
    {
        GMetadataColumnInfo info;
        info.ReadFromFile(reader);
        // Columns are added in the order read, and a repeated ID is kept twice.
        m_vColumnInfos.push_back(info);
        return true;
    }
    default:
        return GFileIOObject::ProcessTag(reader, eTag);
    }
}
