#pragma once

#include "Base/QBXTypes.h"
#include "FileFormat/ETagType.h"
#include "Pages/GStyleRun.h"

#include <cstdint>
#include <ostream>
#include <vector>

class GFileIO;

// A text with its style runs, kept in the order they were made or read. After reading, no run ends beyond
// the text. The text itself is stored by the object that owns it; only the runs are written here.
class GStyledText
{
public:
    GStyledText() = default;
    GStyledText(const GStyledText&) = default;
    GStyledText& operator=(const GStyledText&) = default;
    virtual ~GStyledText();

    bool operator==(const GStyledText& other) const;
    bool operator!=(const GStyledText& other) const { return !(*this == other); }

    // One run over the whole text; a font without a name takes the default font's.
    void SetSingleRun(const cppstring& sText, const GFontSpec& font);
    // The first run holding the character; when none does, the last run is stretched to end at it. The text
    // must have a run.
    uint64_t GetStyleRunIndexForCharacterIndex(unsigned long nIndex);
    // The last run is stretched over the rest of the text.
    void FixupRTFLongWordError();

    void WriteToVODEStream(std::wostream* pOut);
    // A "StyleRun" element replaces every earlier run reaching past its start; an overrun is clamped.
    bool ProcessTag(GFileIO& reader, ETagType eTag);

    cppstring m_sText;
    std::vector<GStyleRun> m_StyleRuns;
};
