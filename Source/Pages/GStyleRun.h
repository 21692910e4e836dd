#pragma once

#include "FileFormat/GFileIOObject.h"
#include "Pages/GFontSpec.h"

#include <cstdint>

// One range of characters [start, end) of a styled text with its font, stored as one "StyleRun" element.
class GStyleRun : public GFileIOObject
{
public:
    GStyleRun() = default;
    GStyleRun(unsigned long nStart, unsigned long nEnd, const GFontSpec& font);
    GStyleRun(const GStyleRun&) = default;
    GStyleRun& operator=(const GStyleRun&) = default;
    ~GStyleRun() override;

    // Through GFontSpec::SetFontName: an unknown name becomes the default font's.
    void SetFontName(const cppstring& sName);

    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;

    uint64_t m_nStart = 0;
    uint64_t m_nEnd = 0;
    GFontSpec m_FontSpec;
};

bool operator==(const GStyleRun& a, const GStyleRun& b);
