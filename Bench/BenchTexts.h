#pragma once

// What the drawing benchmarks share: the test fonts, so that every machine measures the same faces, and
// styled texts of three runs.
#include "Pages/GStyledText.h"
#include "Pages/Types/GXColor.h"

#include <cstdlib>
#include <string>

namespace BenchTexts
{
inline const bool gbFonts = []
{
    const std::string sPath = std::string(TALLYSCOPE_RESOURCES_DIR) + "../Tests/Support/TestFonts.conf";
    return setenv("FONTCONFIG_FILE", sPath.c_str(), 1) == 0;
}();

inline const std::string ksText = ": distance 1.25 m at 0.5 s";

// "Run <i>" plain, then bold at 14 points, then red italic.
inline GStyledText ThreeRuns(int i)
{
    GFontSpec plain;
    GFontSpec bold = plain;
    bold.m_Styles.m_bBold = true;
    bold.m_nFontSize = 14;
    GFontSpec red = plain;
    red.m_Color = GXColor::GetStandardColor(kColorRed);
    red.m_Styles.m_bItalic = true;
    GStyledText text;
    text.m_sText = L"Run " + std::to_wstring(i) + std::wstring(ksText.begin(), ksText.end());
    const unsigned long nLength = static_cast<unsigned long>(text.m_sText.length());
    text.m_StyleRuns.emplace_back(0, 4, plain);
    text.m_StyleRuns.emplace_back(4, 16, bold);
    text.m_StyleRuns.emplace_back(16, nLength, red);
    return text;
}
} // namespace BenchTexts
