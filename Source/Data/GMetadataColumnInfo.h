#pragma once

#include "FileFormat/GFileIOObject.h"

#include <cstdint>

// One column an event mark or tag applies to, by the column's object ID.
class GMetadataColumnInfo : public GFileIOObject
{
public:
    GMetadataColumnInfo() = default;
    explicit GMetadataColumnInfo(uint64_t nColumnID) : m_nColumnID(nColumnID) {}
    ~GMetadataColumnInfo() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;

    uint64_t m_nColumnID = 0;
};
