/*
 * Saves a graph's title, title colour and display flags as value elements and reads them back, one
 * tag at a time. WriteToVODEStream puts the GUIObject elements first and its own after them, while
 * ProcessTag takes the tags it knows and hands the rest to GUIObject. The two must stay in step:
 * an element added to the writer needs a case in the reader.
 */
#include "Base/GTextUtils.h"
#include "FileFormat/GFileIO.h"
#include "Graphs/GUIGraph.h"
#include "Objects/StBroadcastHold.h"

void GUIGraph::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GUIObject::WriteToVODEStream(pOut);
    // Value elements escape their text.
    auto flag = [&](ETagType eTag, bool bValue)
    { GFileIO::WriteValueElement(pOut, eTag, bValue ? L"1" : L"0"); };
    GFileIO::WriteValueElement(pOut, kTagGraphTitle, m_sTitle);
    GFileIO::WriteValueElement(pOut, kTagGraphTitleColor, GFileIO::ConvertSColorToString(m_TitleColor));
    flag(kTagGraphShowPoints, m_bShowExamine);
    flag(kTagGraphInterpolate, m_bShowInterpolate);
    flag(kTagGraphShowTangent, m_bShowTangent);
    flag(kTagGraphShowLegend, m_bShowLegend);
    flag(kTagGraphShowCursorStatus, m_bShowMousePosition);
    flag(kTagGraphShowCursorDelta, m_bShowMouseDelta);
}

bool GUIGraph::ProcessTag(GFileIO& reader, ETagType eTag)
{
    StBroadcastHold hold(this);
    // The writer stores flags as "1" or "0", and just the number 1 reads back as true, so "0" and
    // "2" both give false.
    auto flag = [&]() { return GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1; };
    switch (eTag)
    {
    case kTagGraphTitle:
        // The reader already turns the escapes back; doing it twice would change a title that holds one.
        m_sTitle = reader.GetTagContent(eTag);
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
        // The return value tells the caller whether the tag was taken, so the base class decides
        // for tags not listed above.
        return GUIObject::ProcessTag(reader, eTag);
    }
}
