#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"
#include "FileFormat/GFileIOObject.h"

#include <cstdint>
#include <utility>
#include <vector>

// The style flags of a font. The last three are kept, copied and stored with the others; nothing here
// interprets them.
struct SFontStyles
{
    bool m_bBold = false;
    bool m_bItalic = false;
    bool m_bUnderline = false;
    bool m_bStyle4 = false;
    bool m_bStyle5 = false;
    bool m_bStyle6 = false;
};

// One font with its paragraph settings, stored as one "Font" element.
class GFontSpec : public GFileIOObject
{
public:
    static constexpr int32_t nNumFontSizes = 16;
    // The sizes offered in size pop-ups.
    static const int32_t nFontSizes[nNumFontSizes];

    // The system's default font settings.
    GFontSpec();
    GFontSpec(const GFontSpec&) = default;
    GFontSpec& operator=(const GFontSpec&) = default;
    ~GFontSpec() override;

    // One (begin, end) pair per style set, in the order bold, italic, underline.
    std::vector<std::pair<cppstring, cppstring>> GetHTMLTagPairs() const;

    void WriteToVODEStream(std::wostream* pOut) override;
    // Reads the sub-elements up to the "Font" end tag; missing ones keep their values.
    void ReadFromFile(GFileIO& reader) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;

    // An unknown name becomes the default font's name; an empty name is kept.
    void SetFontName(const cppstring& sName);

    // -1 when the size is not in the table.
    static int32_t GetFontSizeIndex(int32_t nSize);
    // The index must be 0 to 15.
    static int32_t GetFontSizeByIndex(int32_t nIndex);

    // Platform half: a font family of exactly that name exists.
    static bool OSIsValidFontName(const cppstring& sName);

    // The largest size read or drawn, in points: larger ones are no text anyone reads, and a size some
    // thousand times as large overflows the drawing layer's units.
    static constexpr int32_t kMaxFontSize = 1000;

    int32_t m_nFontSize = 0;
    // 0 left, 1 centre, 2 right.
    int32_t m_nJustification = 0;
    int32_t m_nVerticalJustification = 0;
    SFontStyles m_Styles;
    int32_t m_nFontFamily = 0;
    SColor m_Color;
    cppstring m_sFontName;
    int32_t m_nReservedSize = 0; // copied and compared, never stored
    // Degrees; 90 reads upwards.
    double m_fRotation = 0.0;
    bool m_bReserved = false; // copied and compared, never stored
};

// Ignores the sixth style flag and the colour's fourth component and index; a NaN rotation never compares
// equal.
bool operator==(const GFontSpec& a, const GFontSpec& b);
bool operator!=(const GFontSpec& a, const GFontSpec& b);
