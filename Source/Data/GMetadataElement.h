#pragma once

#include "Base/QBXTypes.h"
#include "Data/GMetadataColumnInfo.h"
#include "FileFormat/GFileIOObject.h"

#include <cstdint>
#include <vector>

// One event mark (made during a collection) or data tag (made on a graph): a note on one row of its data
// set that applies to some of the set's columns.
class GMetadataElement : public GFileIOObject
{
public:
    // The key of an element not yet stored, and the row of one that marks none.
    static constexpr uint64_t kNoKey = ~uint64_t(0);
    static constexpr uint64_t kNoRow = ~uint64_t(0);

    GMetadataElement() = default;
    GMetadataElement(uint64_t nRowIndex, const cppstring& sText,
                     const std::vector<GMetadataColumnInfo>& vColumns, bool bIsMark);
    ~GMetadataElement() override;

    // A mark writes "DataMarkElement", a tag "DataTagElement"; the reader sets the kind from that tag.
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;

    bool ContainsColumnID(uint64_t nColumnID) const;

    uint64_t m_nRowIndex = kNoRow;
    cppstring m_sText;
    uint64_t m_nKey = kNoKey;
    bool m_bIsMark = true;
    std::vector<GMetadataColumnInfo> m_vColumnInfos;
};
