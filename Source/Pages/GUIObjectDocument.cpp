/*
 * Writes the settings page objects have in common as a row of tagged elements, and takes them back
 * one tag at a time. WriteBaseElement puts a container around what WriteToVODEStream writes;
 * ProcessTag stores the content of each tag it knows and hands others to the base class. The two
 * must agree on tags, number order and separators. IDs of other objects are stored as read, and
 * ValidateObjectIDs later drops those that name nothing.
 */
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileIO.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GUIObject.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace
{
// Places and sizes read lie within this many page units of the page's corner: far more than any page, and
// far less than what overflows the drawing layer's units once turned into device pixels.
constexpr double kfLargestPlace = 10000.0;

// Reads up to the count of numbers separated by white space; a number that cannot be read, or is not
// finite, counts as 0, and one past the largest place is that place, so a damaged element never gives
// bounds the drawing layer refuses.
std::vector<double> ReadNumbers(const cppstring& sContent, std::size_t nCount)
{
    std::vector<double> vValues(nCount, 0.0);
    std::wistringstream in(sContent);
    // Stops at the first missing word, and the rest stay 0: "1 2" read with a count of 4 gives 1,
    // 2, 0, 0.
    for (std::size_t i = 0; i < nCount; ++i)
    {
        cppstring sWord;
        if (!(in >> sWord))
            break;
        // Each word is taken as text first, so an unreadable one does not fail the stream and the
        // numbers after it keep their positions. The finite test comes before the clamp, which
        // would let a NaN through; 25000 becomes 10000, an infinity becomes 0.
        const double fValue = GTextUtils::CPPStringToReal(sWord);
        vValues[i] = std::isfinite(fValue) ? std::clamp(fValue, -kfLargestPlace, kfLargestPlace) : 0.0;
    }
    return vValues;
}

bool ReadFlag(GFileIO& reader, ETagType eTag)
{
    // Only 1 means true; other numbers read as false.
    return GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
}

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

void GUIObject::WriteBaseElement(std::wostream* pOut, ETagType eElement)
{
    // With the write flag off nothing is written, not even an empty container.
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, eElement, true);
    // The qualified name bypasses virtual dispatch. An override that itself calls WriteBaseElement
    // would otherwise be entered again without end.
    GUIObject::WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, eElement, true);
}

void GUIObject::WriteToVODEStream(std::wostream* pOut)
{
    GStdObject::WriteToVODEStream(pOut);
    const cppstring sSpace = QBXResourceStrings::StringValueForKey(L"IDSX_SPACE");
    // The stream's number form, whatever the user's number format: its precision is what a save, an undo
    // step or the clipboard keeps of a place and a size.
    auto numbers = [pOut]()
    {
        // A new string stream starts with the global locale and its own default precision, so both
        // are set here; a locale with grouping could write 1234 as 1,234.
        std::wostringstream text;
        text.imbue(std::locale::classic());
        text.precision(pOut->precision());
        return text;
    };

    const GRealRect bounds = GetAdjustedXBoundsForFileSave();
    std::wostringstream boundsText = numbers();
    // Left, top, right, bottom is the order in which ProcessTag fills the rectangle again.
    boundsText << bounds.left << sSpace << bounds.top << sSpace << bounds.right << sSpace << bounds.bottom
               << sSpace;
    WriteInline(pOut, kTagBounds, boundsText.str());

    std::wostringstream subordinateTo = numbers();
    subordinateTo << m_subordinateToID;
    WriteInline(pOut, kTagSubordinateToID, subordinateTo.str());

    std::wostringstream offset = numbers();
    offset << m_SubordinateOffset.x << L' ' << m_SubordinateOffset.y;
    WriteInline(pOut, kTagSubordinateOffset, offset.str());

    // Asks the virtual method rather than the field, so a derived class's answer is what gets
    // stored and later read into the field.
    WriteInline(pOut, kTagBackgroundTransparent, Flag(IsBackgroundTransparent()));
    WriteInline(pOut, kTagBackgroundColor, GFileIO::ConvertSColorToString(m_backgroundColor));
    WriteInline(pOut, kTagAddNewData, Flag(m_bAddNewData));
    WriteInline(pOut, kTagLocked, Flag(m_bLocked));
    WriteInline(pOut, kTagAutoCreated, Flag(m_bAutoCreated));
    WriteInline(pOut, kTagGraphLinkedIDs, GUtils::ConvertIDVectorToString(m_xLinkIDs, true, false));
    // Fetching the Y links prunes the member list too, so writing can shorten it; the X links go
    // out as they are stored.
    WriteInline(pOut, kTagYLinkedIDs, GUtils::ConvertIDVectorToString(GetYLinkIDs(), true, false));
    m_fontSpec.WriteToVODEStream(pOut);
}

bool GUIObject::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // Held until the method returns, so it spans the setters called by the cases and the base
    // class's handling.
    StBroadcastHold hold(this);
    switch (eTag)
    {
    case kTagBounds:
    {
        const std::vector<double> v = ReadNumbers(reader.GetTagContent(eTag), 4);
        SetXBounds(GRealRect(v[0], v[1], v[2], v[3]));
        return true;
    }
    case kTagSubordinateToID:
        m_subordinateToID = static_cast<uint64_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        return true;
    case kTagSubordinateOffset:
    {
        const std::vector<double> v = ReadNumbers(reader.GetTagContent(eTag), 2);
        m_SubordinateOffset = SRealPoint{v[0], v[1]};
        return true;
    }
    case kTagBackgroundTransparent:
    {
        const bool bTransparent = ReadFlag(reader, eTag);
        // The change mark is raised only by a real difference and is not lowered here when the
        // value stays the same.
        if (bTransparent != m_bBackgroundTransparent)
        {
            m_bBackgroundTransparent = bTransparent;
            m_bTransparencyChanged = true;
        }
        return true;
    }
    case kTagBackgroundColor:
        m_backgroundColor = GFileIO::ConvertStringToSColor(reader.GetTagContent(eTag));
        return true;
    case kTagAddNewData:
        m_bAddNewData = ReadFlag(reader, eTag);
        return true;
    case kTagLocked:
        m_bLocked = ReadFlag(reader, eTag);
        return true;
    case kTagAutoCreated:
        m_bAutoCreated = ReadFlag(reader, eTag);
        return true;
    case kTagFont:
        m_fontSpec.ReadFromFile(reader);
        return true;
    case kTagGraphLinkedIDs:
        // Goes through the setter, which leaves out the own ID and registers the listeners. The
        // object must therefore already have its final ID when this tag arrives.
        SetXLinkIDs(GUtils::ConvertStringToIDVector(reader.GetTagContent(eTag)));
        return true;
    case kTagYLinkedIDs:
        SetYLinkIDs(GUtils::ConvertStringToIDVector(reader.GetTagContent(eTag)));
        return true;
    // Two tags fill the same coordinate; if both occur, the one read last wins.
    case kTagKPWGraphAnnotationPlotX:
    case kTagKPWGraphPointX:
        m_pagePositionInfo.m_Point.x = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
        return true;
    case kTagKPWGraphAnnotationPlotY:
    case kTagKPWGraphPointY:
        m_pagePositionInfo.m_Point.y = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
        return true;
    case kTagKPWGraphPoint:
    {
        std::wistringstream in(reader.GetTagContent(eTag));
        cppstring sX;
        cppstring sY;
        in >> sX >> sY;
        m_pagePositionInfo.m_Point =
            SRealPoint{GTextUtils::CPPStringToReal(sX), GTextUtils::CPPStringToReal(sY)};
        return true;
    }
    default:
        return GStdObject::ProcessTag(reader, eTag);
    }
}

void GUIObject::DropSubordinateLink(const wchar_t* pWhatItNames)
{
    GUtils::Trace(cppstring(L"*** A page object's subordinate link names ") + pWhatItNames +
                      L"; it stands on its own: " + GetStdTypeName(m_eStdType) + L" " +
                      GTextUtils::LongToCPPString(static_cast<int64_t>(GetID())),
                  __FILE__, __func__, __LINE__);
    // Only the ID is cleared, after the trace; the stored offset keeps its value.
    m_subordinateToID = 0;
}

void GUIObject::ValidateObjectIDs()
{
    // 0 means subordinate to nothing and is not looked up. Only existence is tested here, not the
    // kind of object.
    if (m_subordinateToID != 0 && GetStdObjectPtr(m_subordinateToID) == nullptr)
        DropSubordinateLink(L"no object");
    m_xLinkIDs = GUtils::GetPrunedIDVector(&m_xLinkIDs);
    m_yLinkIDs = GUtils::GetPrunedIDVector(&m_yLinkIDs);
}
