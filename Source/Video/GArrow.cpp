/*
 * Saves a movable arrow as one document element and reads it back tag by tag, keeping its own
 * scale and defined flag and leaving the rest to the base class.
 */
#include "Video/GArrow.h"

#include "Base/GTextUtils.h"
#include "FileFormat/GFileIO.h"
#include "Pages/Types/GXColor.h"

GArrow::GArrow()
{
    m_sName = L"A";
    m_Color = GXColor::GetStandardColor(kColorRed);
}

void GArrow::WriteToVODEStream(std::wostream* pOut) const
{
    if (pOut == nullptr)
        return;
    GFileIO::WriteStartTag(pOut, kTagAnimatedMeterArrow, false);
    // The base content is written inside the arrow's element, so on reading its tags reach
    // ProcessTag too and fall through to GMob.
    GMob::WriteToVODEStream(pOut);
    GFileIO::WriteValueElement(pOut, kTagAnimateMeterScaleFactor, m_fScale);
    GFileIO::WriteValueElement(pOut, kTagAnimatedMeterVectorDefined, m_bVectorDefined ? 1 : 0);
    GFileIO::WriteEndTag(pOut, kTagAnimatedMeterArrow, false);
}

bool GArrow::ProcessTag(GFileIO& reader, ETagType eTag)
{
    switch (eTag)
    {
    case kTagAnimateMeterScaleFactor:
        m_fScale = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
        return true;
    case kTagAnimatedMeterVectorDefined:
        // Just the number 1 means defined; 0 or another number reads as false.
        m_bVectorDefined = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
        return true;
    default:
        return GMob::ProcessTag(reader, eTag);
    }
}

void GArrow::ReadFromFile(GFileIO* pReader)
{
    ReadContent(pReader, 285, [this](GFileIO& reader, ETagType eTag) { return ProcessTag(reader, eTag); });
}
