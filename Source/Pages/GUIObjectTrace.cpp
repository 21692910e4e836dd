/*
 * Describes an object in text, once as a compact string with its type and client rectangle and
 * once as trace lines for debugging. Both take their coordinates from GetXBounds, and a derived
 * class such as GUIText calls the base version first and then appends its own details.
 */
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Pages/GDrawing.h"
#include "Pages/GUIObject.h"

#include <sstream>

cppstring GUIObject::GetJAWSText()
{
    const GDeviceRect client = GDrawing::ConvertRealPageRectToClient(GetXBounds());
    std::wostringstream text;
    // The classic locale keeps digits ungrouped, so 1200 is not written as 1,200 and confused with
    // the commas between the four coordinates.
    text.imbue(std::locale::classic());
    text << GetStdTypeNameForJAWS() << L":" << client.left << L"," << client.top << L"," << client.right
         << L"," << client.bottom << L"|";
    return text.str();
}

void GUIObject::DebugTrace()
{
    GStdObject::DebugTrace();
    const GRealRect bounds = GetXBounds();
    std::wostringstream text;
    text.imbue(std::locale::classic());
    text << L"    Position(m_bounds-RealRect): (" << bounds.left << L", " << bounds.top << L") ("
         << bounds.right << L", " << bounds.bottom << L")" << kOSNewlineChar;
    text << L"\t   Size: {W:" << (bounds.right - bounds.left) << L" H:" << (bounds.bottom - bounds.top)
         << kOSNewlineChar;
    text << L"    Focused: " << (m_bFocused ? 1 : 0) << L" EditActive " << (IsEditActive() ? 1 : 0)
         << kOSNewlineChar;
    text << L"    Link IDs " << GUtils::ConvertIDVectorToString(m_xLinkIDs, true, false) << kOSNewlineChar;
    text << L"    YLink IDs " << GUtils::ConvertIDVectorToString(m_yLinkIDs, true, false) << kOSNewlineChar;
    if (IsSubordinate())
        text << L"    Subordinate to: " << m_subordinateToID << L" Offset: " << m_SubordinateOffset.x << L" "
             << m_SubordinateOffset.y << kOSNewlineChar;
    GUtils::Trace(text.str(), nullptr, nullptr, -1);
    // Each area gets its own stream and trace call, after the object's own lines have gone out; an
    // object without areas adds nothing.
    for (const auto& [sKey, area] : m_ElementAreas)
    {
        std::wostringstream line;
        line.imbue(std::locale::classic());
        line << L"    Element Area: " << sKey << L" " << area.m_Rect.left << L" " << area.m_Rect.top << L" "
             << area.m_Rect.right << L" " << area.m_Rect.bottom;
        GUtils::Trace(line.str(), nullptr, nullptr, -1);
    }
}
