/*
 * Wraps the base marker's elements in a point element, gives a new point its name and black
 * colour, and finds how many cells lie behind its position.
 */
#include "Video/GPoint.h"

#include "Data/GColumn.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GStdObject.h"
#include "Pages/Types/GXColor.h"

GPoint::GPoint()
{
    m_sName = L"P0";
    m_Color = GXColor::GetStandardColor(kColorBlack);
}

void GPoint::WriteToVODEStream(std::wostream* pOut) const
{
    if (pOut == nullptr)
        return;
    GFileIO::WriteStartTag(pOut, kTagAnimatedMeterPoint, false);
    GMob::WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, kTagAnimatedMeterPoint, false);
}

bool GPoint::ProcessTag(GFileIO& reader, ETagType eTag)
{
    return GMob::ProcessTag(reader, eTag);
}

uint64_t GPoint::GetIndex() const
{
    constexpr uint64_t kNone = ~uint64_t(0);
    if (m_bXFixed && m_bYFixed)
        return kNone;
    // A fixed x leaves the y column in charge; with neither fixed the x column decides, whatever
    // the y column holds.
    const auto* pColumn =
        dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(m_bXFixed ? m_nYColumnID : m_nXColumnID));
    return pColumn != nullptr ? pColumn->GetNumCells() : kNone;
}
