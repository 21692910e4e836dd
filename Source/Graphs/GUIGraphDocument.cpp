#include "Base/GTextUtils.h"
#include "FileFormat/GFileIO.h"
#include "Graphs/GUIGraph.h"
#include "Objects/StBroadcastHold.h"

namespace
{
void WriteInline(std::wostream* pOut, ETagType eTag, const cppstring& sContent)
{
    GFileIO::WriteStartTag(pOut, eTag, false);
    *pOut << sContent;
    GFileIO::WriteEndTag(pOut, eTag, false);
}

const wchar_t* Flag(bool bValue)
{
    return bValue ? L"1" : L"0";
}
} // namespace

void GUIGraph::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GUIObject::WriteToVODEStream(pOut);
    WriteInline(pOut, kTagGraphTitle,
                GTextUtils::ReplaceCharactersWithCharacterEscapes(cppstring(m_sTitle), true));
    WriteInline(pOut, kTagGraphTitleColor, GFileIO::ConvertSColorToString(m_TitleColor));
    WriteInline(pOut, kTagGraphShowPoints, Flag(m_bShowExamine));
    WriteInline(pOut, kTagGraphInterpolate, Flag(m_bShowInterpolate));
    WriteInline(pOut, kTagGraphShowTangent, Flag(m_bShowTangent));
    WriteInline(pOut, kTagGraphShowLegend, Flag(m_bShowLegend));
    WriteInline(pOut, kTagGraphShowCursorStatus, Flag(m_bShowMousePosition));
    WriteInline(pOut, kTagGraphShowCursorDelta, Flag(m_bShowMouseDelta));
}

bool GUIGraph::ProcessTag(GFileIO& reader, ETagType eTag)
{
    StBroadcastHold hold(this);
    auto flag = [&]() { return GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1; };
    switch (eTag)
    {
    case kTagGraphTitle:
        m_sTitle = GTextUtils::ReplaceCharacterEscapesWithCharacters(reader.GetTagContent(eTag));
        return true;
    case kTagGraphTitleColor:
        m_TitleColor = GFileIO::ConvertStringToSColor(reader.GetTagContent(eTag));
        return true;
    case kTagGraphShowPoints:
        m_bShowExamine = flag();
        return true;
    case kTagGraphInterpolate:
        m_bShowInterpolate = flag();
        return true;
    case kTagGraphShowTangent:
        m_bShowTangent = flag();
        return true;
    case kTagGraphShowLegend:
        m_bShowLegend = flag();
        return true;
    case kTagGraphShowCursorStatus:
        m_bShowMousePosition = flag();
        return true;
    case kTagGraphShowCursorDelta:
        m_bShowMouseDelta = flag();
        return true;
    default:
        return GUIObject::ProcessTag(reader, eTag);
    }
}
