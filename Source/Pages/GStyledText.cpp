/*
 * Keeps a text covered by style runs, whether the runs are made in one go, looked up by character
 * or read from a document. When reading, m_sText must be set before the first run arrives, because
 * each run is cut to the length the text has at that moment.
 */
#include "Pages/GStyledText.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "FileFormat/GFileIO.h"
#include "Pages/GDrawing.h"

#include <algorithm>

GStyledText::~GStyledText() = default;

bool GStyledText::operator==(const GStyledText& other) const
{
    return m_sText == other.m_sText && m_StyleRuns == other.m_StyleRuns;
}

void GStyledText::SetSingleRun(const cppstring& sText, const GFontSpec& font)
{
    m_sText = sText;
    m_StyleRuns.clear();
    // An empty text still gets one run, [0, 0), so m_StyleRuns is not left empty.
    GStyleRun run(0, static_cast<unsigned long>(sText.length()), font);
    if (run.m_FontSpec.m_sFontName.empty())
        run.m_FontSpec.m_sFontName = GDrawing::GetDefaultFontSpec(false).m_sFontName;
    m_StyleRuns.push_back(run);
}

uint64_t GStyledText::GetStyleRunIndexForCharacterIndex(unsigned long nIndex)
{
    GUtils::AssertPreamble(!m_StyleRuns.empty(), __FILE__, __func__, __LINE__, L"A styled text without runs");
    if (m_StyleRuns.empty())
        return 0;
    for (uint64_t i = 0; i < m_StyleRuns.size(); ++i)
    {
        if (m_StyleRuns[i].m_nStart <= nIndex && nIndex < m_StyleRuns[i].m_nEnd)
            return i;
    }
    m_StyleRuns.back().m_nEnd = nIndex;
    return m_StyleRuns.size() - 1;
}

void GStyledText::FixupRTFLongWordError()
{
    if (!m_StyleRuns.empty() && m_StyleRuns.back().m_nEnd < m_sText.length())
        m_StyleRuns.back().m_nEnd = m_sText.length();
}

void GStyledText::WriteToVODEStream(std::wostream* pOut)
{
    for (GStyleRun& run : m_StyleRuns)
        run.WriteToVODEStream(pOut);
}

bool GStyledText::ProcessTag(GFileIO& reader, ETagType eTag)
{
    if (eTag != kTagStyleRun)
        return false;
    GStyleRun run(0, 0, GFontSpec());
    run.ReadFromFile(reader);

    // With runs [0, 5) and [5, 9), a new run starting at 5 removes just the second, while one
    // starting at 4 removes both.
    std::erase_if(m_StyleRuns, [&run](const GStyleRun& earlier) { return earlier.m_nEnd > run.m_nStart; });

    const uint64_t nLength = m_sText.length();
    if (run.m_nEnd > nLength)
    {
        GUtils::Trace(L"Fixing a style run overrun -- style run end (" +
                          GTextUtils::Size_tToCPPString(run.m_nEnd) + L") beyond length of text (" +
                          GTextUtils::Size_tToCPPString(nLength) + L").",
                      __FILE__, __func__, __LINE__);
        run.m_nEnd = nLength;
    }
    // Runs that are empty, reversed, or emptied by the clamp are dropped, though the tag still
    // counts as handled.
    if (run.m_nStart < run.m_nEnd)
        m_StyleRuns.push_back(run);
    return true;
}
