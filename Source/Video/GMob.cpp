/*
 * Saves a movable marker as six small elements and reads them back in whatever order they come.
 * Writing puts the elements out one after another; reading loops over the tags in ReadContent and
 * hands each to a callback, which stores the value and says whether it took the tag. A derived
 * kind can run the same loop with a callback of its own. The loop expects the element's start tag
 * to have been consumed already.
 */
#include "Video/GMob.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileIO.h"

#include <sstream>

namespace
{
// Flags are stored as numbers: 1 is true, while 0, 2 or another number is false.
bool IsOne(const cppstring& sWord)
{
    return GTextUtils::CPPStringToLong(sWord) == 1;
}
} // namespace

// The hidden flag takes no part, so two markers that differ in nothing else compare equal.
bool GMob::operator==(const GMob& other) const
{
    return m_bXFixed == other.m_bXFixed && m_bYFixed == other.m_bYFixed && m_fXValue == other.m_fXValue &&
           m_fYValue == other.m_fYValue && m_nXColumnID == other.m_nXColumnID &&
           m_nYColumnID == other.m_nYColumnID && m_Color == other.m_Color && m_sName == other.m_sName;
}

template <typename T>
void GMob::WritePair(std::wostream* pOut, ETagType eTag, const T& first, const T& second)
{
    GFileIO::WriteStartTag(pOut, eTag, false);
    *pOut << first << QBXResourceStrings::StringValueForKey(L"IDSX_SPACE") << second;
    GFileIO::WriteEndTag(pOut, eTag, false);
}

// The template's body is in this file, so other source files can link against WritePair just for
// the three types instantiated here; a further value type needs a line of its own.
template void GMob::WritePair<uint64_t>(std::wostream*, ETagType, const uint64_t&, const uint64_t&);
template void GMob::WritePair<int>(std::wostream*, ETagType, const int&, const int&);
template void GMob::WritePair<double>(std::wostream*, ETagType, const double&, const double&);

void GMob::WriteToVODEStream(std::wostream* pOut) const
{
    if (pOut == nullptr)
        return;
    WritePair(pOut, kTagAnimatedMeterComponents, m_nXColumnID, m_nYColumnID);
    GFileIO::WriteValueElement(pOut, kTagAnimatedMeterColor, GFileIO::ConvertSColorToString(m_Color));
    GFileIO::WriteValueElement(pOut, kTagAnimatedMeterName, m_sName);
    WritePair(pOut, kTagAnimatedMeterFixedXandY, m_bXFixed ? 1 : 0, m_bYFixed ? 1 : 0);
    WritePair(pOut, kTagAnimatedMeterXY, m_fXValue, m_fYValue);
    GFileIO::WriteValueElement(pOut, kTagAnimatedMeterHidden, m_bHidden ? 1 : 0);
}

bool GMob::ProcessTag(GFileIO& reader, ETagType eTag)
{
    switch (eTag)
    {
    case kTagAnimatedMeterComponents:
    {
        // The words are read as text first: if the second is missing, its string stays empty and
        // the first ID is still converted.
        std::wistringstream in(reader.GetTagContent(eTag));
        cppstring sX;
        cppstring sY;
        in >> sX >> sY;
        m_nXColumnID = GTextUtils::CPPStringToUnsignedLong(sX);
        m_nYColumnID = GTextUtils::CPPStringToUnsignedLong(sY);
        return true;
    }
    case kTagAnimatedMeterColor:
        m_Color = GFileIO::ConvertStringToSColor(reader.GetTagContent(eTag));
        return true;
    case kTagAnimatedMeterName:
        m_sName = reader.GetTagContent(eTag);
        return true;
    case kTagAnimatedMeterFixedXandY:
    {
        std::wistringstream in(reader.GetTagContent(eTag));
        cppstring sX;
        cppstring sY;
        in >> sX >> sY;
        m_bXFixed = IsOne(sX);
        m_bYFixed = IsOne(sY);
        return true;
    }
    case kTagAnimatedMeterXY:
    {
        std::wistringstream in(reader.GetTagContent(eTag));
        // Content without numbers gives 0 and 0: a failed extraction stores 0, and the second
        // number is then not read.
        double fX = 0.0;
        double fY = 0.0;
        in >> fX >> fY;
        m_fXValue = fX;
        m_fYValue = fY;
        return true;
    }
    case kTagAnimatedMeterHidden:
        m_bHidden = IsOne(reader.GetTagContent(eTag));
        return true;
    // Taken here so that ReadContent does not flush it; the loop ends on it right afterwards.
    case kTagReadEndTag:
        return true;
    default:
        return false;
    }
}

void GMob::ReadFromFile(GFileIO* pReader)
{
    // The call is qualified and not virtual, so a derived object read through this method has the
    // base elements processed and nothing more.
    ReadContent(pReader, 66,
                [this](GFileIO& reader, ETagType eTag) { return GMob::ProcessTag(reader, eTag); });
}

void GMob::ReadContent(GFileIO* pReader, int32_t nLine,
                       const std::function<bool(GFileIO&, ETagType)>& process)
{
    GUtils::AssertPreamble(pReader != nullptr, "Source/GVectorUtils", "ReadFromFile", nLine, L"");
    if (pReader == nullptr)
        return;
    for (;;)
    {
        const ETagType eTag = pReader->GetNextTag();
        if (eTag == kTagReadEndOfStream)
            return;
        if (!process(*pReader, eTag))
            pReader->FlushTag(eTag);
        if (eTag == kTagReadEndTag)
            return;
    }
}
