/*
 * Converts one run of characters and its font to a nested element and back. Writing puts the
 * start, the end and the font between the run's own tags. Reading goes one tag at a time through
 * ProcessTag, which fills the matching field and leaves the others as they were.
 */
#include "Pages/GStyleRun.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileIO.h"

GStyleRun::GStyleRun(unsigned long nStart, unsigned long nEnd, const GFontSpec& font)
    : m_nStart(nStart), m_nEnd(nEnd), m_FontSpec(font)
{
}

GStyleRun::~GStyleRun() = default;

void GStyleRun::SetFontName(const cppstring& sName)
{
    m_FontSpec.SetFontName(sName);
}

void GStyleRun::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr)
        return;
    const cppstring sSpace = QBXResourceStrings::StringValueForKey(L"IDSX_SPACE");
    GFileIO::WriteStartTag(pOut, kTagStyleRun, true);
    GFileIO::WriteStartTag(pOut, kTagStart, false);
    *pOut << sSpace << GTextUtils::LongToCPPString(static_cast<int64_t>(m_nStart)) << sSpace;
    GFileIO::WriteEndTag(pOut, kTagStart, false);
    GFileIO::WriteStartTag(pOut, kTagEnd, false);
    *pOut << sSpace << GTextUtils::LongToCPPString(static_cast<int64_t>(m_nEnd)) << sSpace;
    GFileIO::WriteEndTag(pOut, kTagEnd, false);
    m_FontSpec.WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, kTagStyleRun, true);
}

bool GStyleRun::ProcessTag(GFileIO& reader, ETagType eTag)
{
    switch (eTag)
    {
    // The end tag changes nothing but still counts as handled; false would report it as unknown.
    case kTagReadEndTag:
        return true;
    case kTagStart:
        // A negative number wraps to a huge unsigned one here; GStyledText::ProcessTag then drops
        // the run, as its start is no longer below its clamped end.
        m_nStart = static_cast<uint64_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        return true;
    case kTagEnd:
        m_nEnd = static_cast<uint64_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        return true;
    case kTagFont:
        m_FontSpec.ReadFromFile(reader);
        return true;
    default:
        return false;
    }
}

bool operator==(const GStyleRun& a, const GStyleRun& b)
{
    return a.m_nStart == b.m_nStart && a.m_nEnd == b.m_nEnd && a.m_FontSpec == b.m_FontSpec;
}
