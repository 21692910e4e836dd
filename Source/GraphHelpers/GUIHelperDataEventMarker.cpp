/*
 * Keeps, draws and saves the label of one point of a trace. The text and the row are looked up by
 * key in the trace's data set whenever they are needed, while the finished lines stay in
 * m_vDisplayStrings until UpdateCalculation rebuilds them. Changed options end in that same
 * method, which then tells listeners. Drawing looks the point up afresh through
 * GetEndPointForHelperLine. While a replay runs, a point at exactly (0, 0) is taken as having no
 * data yet, and a missing row does not lead to deletion.
 */
#include "GraphHelpers/GUIHelperDataEventMarker.h"

#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GReplayWindow.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GMetadataElement.h"
#include "Data/GMetadataObject.h"
#include "FileFormat/GFileIO.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GDrawing.h"
#include "Pages/GXDrawing.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/GXStPen.h"
#include "Pages/Types/GXColor.h"

namespace
{
GColumn* ColumnOfID(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The enlarged marker's style for a point style.
EPointProtectorStyle EnlargedStyle(EPointProtectorStyle eStyle)
{
    // Styles 1 to 7 become 8 to 14, so 3 gives 10, and 16 becomes 15. Other styles are kept and
    // differ from the normal marker only by the size they are drawn at.
    const int s = static_cast<int>(eStyle);
    if (s >= 1 && s <= 7)
        return EPointProtectorStyle(s + 7);
    if (s == 16)
        return EPointProtectorStyle(15);
    return eStyle;
}
} // namespace

GUIHelperDataEventMarker::GUIHelperDataEventMarker(GStdObject* pParent)
    : GUIHelperDataEventMarker(kStdObjectTypePageHelperDataEventMarker, pParent)
{
}

GUIHelperDataEventMarker::GUIHelperDataEventMarker(EStdObjectType eType, GStdObject* pParent)
    : GUIHelperData(eType, pParent)
{
    // The key is set before the options, because the options' setter ends in UpdateCalculation,
    // which can look the element up by this key.
    m_nMetadataElementKey = ~uint64_t(0);
    m_bUndoWithDataWorld = true;
    // Within a constructor this virtual call runs this class's version, so a derived class's
    // override takes no part in setting the defaults.
    SetSGUIHelperDataEventMarkerDlgOptions(GetDefaultSGUIHelperDataEventMarkerDlgOptions());
}

GUIHelperDataEventMarker::~GUIHelperDataEventMarker()
{
    Deactivate(true);
}

// ---- The element

GDataSet* GUIHelperDataEventMarker::DataSet()
{
    GApplicationServices& services = GApplicationServices::Get();
    // Null when there is no data world. The callers test the result, so a marker without its data
    // behaves as one without an element.
    if (services.GetDataWorld() == nullptr)
        return nullptr;
    return services.GetDataWorld()->GetDataSetByDataObjectID(m_nTraceColumnID);
}

bool GUIHelperDataEventMarker::FindElement(GMetadataElement* pElement)
{
    const GDataSet* pSet = DataSet();
    // The element is filled into the caller's own object; changing that object does not change the
    // data set.
    return pSet != nullptr &&
           pSet->GetMetadata().FindMetadataElementByKey(m_nMetadataElementKey, pElement, kMetadataTypeAny);
}

bool GUIHelperDataEventMarker::MetaDataValid()
{
    GMetadataElement element;
    return FindElement(&element);
}

uint64_t GUIHelperDataEventMarker::GetMetadataDataSet()
{
    const GDataSet* pSet = DataSet();
    return pSet != nullptr ? pSet->GetID() : 0;
}

cppstring GUIHelperDataEventMarker::GetEventMarkerText()
{
    GMetadataElement element;
    return FindElement(&element) ? element.m_sText : cppstring();
}

void GUIHelperDataEventMarker::SetEventMarkerText(const cppstring& sText)
{
    GMetadataElement element;
    GDataSet* pSet = DataSet();
    // The element is read first so that the replacement below keeps its row and other fields and
    // differs only in the text.
    if (pSet == nullptr || !FindElement(&element))
        return;
    element.m_sText = sText;
    pSet->ReplaceMetadataElementbyKey(m_nMetadataElementKey, element);
}

SRealPoint GUIHelperDataEventMarker::GetEventMarkerPoint()
{
    GMetadataElement element;
    const GColumn* pTrace = ColumnOfID(m_nTraceColumnID);
    const GColumn* pBase = ColumnOfID(GetBaseColumnID());
    if (!FindElement(&element) || pTrace == nullptr || pBase == nullptr)
        return SRealPoint{0, 0};
    auto valueAt = [&](const GColumn& column)
    {
        double f = 0.0;
        // Each coordinate falls back to 0 by itself: with 2.5 in the base and no valid value in
        // the trace, the point is (2.5, 0). The row is checked against the column's length before
        // the cell is read.
        if (element.m_nRowIndex >= column.GetNumCells() ||
            !column.GetValidCellValue(element.m_nRowIndex, &f, false))
            return 0.0;
        return f;
    };
    return SRealPoint{valueAt(*pBase), valueAt(*pTrace)};
}

bool GUIHelperDataEventMarker::DoesDependentColumnDataStillExist()
{
    GMetadataElement element;
    const GColumn* pTrace = ColumnOfID(m_nTraceColumnID);
    const GColumn* pBase = ColumnOfID(GetBaseColumnID());
    // The row index counts from 0, so columns of 10 cells still hold row 9 but not row 10. Only
    // the lengths are tested, so a cell that is emptied in place does not count as gone.
    return GetGraph2D() != nullptr && pTrace != nullptr && pBase != nullptr && FindElement(&element) &&
           element.m_nRowIndex < pTrace->GetNumCells() && element.m_nRowIndex < pBase->GetNumCells();
}

bool GUIHelperDataEventMarker::IsReplayRunning()
{
    const GReplayWindow* pReplay = GApplicationServices::Get().GetReplayWindow();
    return pReplay != nullptr && pReplay->IsReplaying();
}

// ---- Options

SGUIHelperDataEventMarkerDlgOptions GUIHelperDataEventMarker::GetDefaultSGUIHelperDataEventMarkerDlgOptions()
{
    SGUIHelperDataEventMarkerDlgOptions options;
    GFontSpec spec;
    GDrawing::SetFontFromDefaultFontSpec(&spec, false);
    options.m_Appearance.m_sFontName = spec.m_sFontName;
    options.m_Appearance.m_nFontSize = GetHelperFontSize(spec.m_nFontSize);
    options.m_Appearance.m_TextColor = GXColor::GetStandardColor(kColorBlack);
    return options;
}

SGUIHelperDataEventMarkerDlgOptions GUIHelperDataEventMarker::GetSGUIHelperDataEventMarkerDlgOptions()
{
    SGUIHelperDataEventMarkerDlgOptions options;
    options.m_Appearance = CurrentAppearance();
    // Reported as shown without asking for the marker's actual visibility.
    options.m_bShow = true;
    options.m_bDisplayX = m_bShowXValue;
    options.m_bDisplayY = m_bShowYValue;
    options.m_sLabel = GetEventMarkerText();
    return options;
}

void GUIHelperDataEventMarker::SetSGUIHelperDataEventMarkerDlgOptions(const SGUIHelperDataEventMarkerDlgOptions& o)
{
    // Only options flagged as known are taken over; the appearance is applied regardless. The text
    // and the two value switches must be set before UpdateCalculation, which builds the lines from
    // them.
    BeginSettingOptions();
    GUIHelper::SetSGUIHelperDataEventMarkerDlgOptions(o);
    ApplyAppearance(o.m_Appearance);
    if (o.m_bShowKnown)
        SetVisible(o.m_bShow);
    if (o.m_bLabelKnown)
        SetEventMarkerText(o.m_sLabel);
    if (o.m_bDisplayXKnown)
        m_bShowXValue = o.m_bDisplayX;
    if (o.m_bDisplayYKnown)
        m_bShowYValue = o.m_bDisplayY;
    UpdateCalculation();
    EndSettingOptions();
}

void GUIHelperDataEventMarker::CopyFromMostRecentlyCreated(GUIObject* pObject)
{
    auto* pOther = dynamic_cast<GUIHelperDataEventMarker*>(pObject);
    GUtils::AssertPreamble(pOther != nullptr, "Source/GUIHelperDataEventMarker", "CopyFromMostRecentlyCreated",
                           __LINE__, L"");
    // The element's key is not among the options, so this marker stays at its own point.
    if (pOther != nullptr)
        SetSGUIHelperDataEventMarkerDlgOptions(pOther->GetSGUIHelperDataEventMarkerDlgOptions());
}

cppstring GUIHelperDataEventMarker::GetContextualMenuString()
{
    return Text(L"IDSX_RMB_HELPER_EVENT_MARKER");
}

// ---- Calculation and drawing

void GUIHelperDataEventMarker::UpdateCalculation()
{
    GUIHelper::UpdateCalculation();
    GUIGraph2D* pGraph = GetGraph2D();
    GColumn* pTrace = ColumnOfID(m_nTraceColumnID);
    GColumn* pBase =
        pGraph != nullptr ? ColumnOfID(pGraph->GetBaseIDFromTraceID(static_cast<unsigned long>(m_nTraceColumnID)))
                          : nullptr;
    // Without both columns the earlier lines stay, and no change is broadcast.
    if (pTrace == nullptr || pBase == nullptr)
        return;
    const GStWaitCursor wait;
    SRealPoint p{0, 0};
    // The result is ignored on purpose: a point outside the graph's view is still filled in, and
    // its values belong in the box.
    GetEndPointForHelperLine(&p);
    m_fRangeStart = p.x;
    m_fRangeEnd = p.x;
    cppstring sY;
    cppstring sX;
    // The value texts stay empty for a replayed point that has no data yet, while names and units
    // are still shown. Outside a replay a point at the origin is written normally.
    if (!(IsReplayRunning() && p.x == 0 && p.y == 0))
    {
        const SColumnUserDisplayFormat yFormat = pTrace->GetColumnUserDisplayFormat();
        const SColumnUserDisplayFormat xFormat = pBase->GetColumnUserDisplayFormat();
        pTrace->GenerateFormattedTextForValue(p.y, &sY, &yFormat);
        pBase->GenerateFormattedTextForValue(p.x, &sX, &xFormat);
    }
    const cppstring S = Text(L"IDSX_SPACE");
    const cppstring sYLine = pTrace->GetNameForHelperDisplay() + L": " + sY + S + pTrace->GetUnits() + S;
    const cppstring sXLine = pBase->GetNameForHelperDisplay() + L": " + sX + S + pBase->GetUnits() + S;
    std::vector<cppstring> vLines;
    const cppstring sText = GetEventMarkerText();
    // The lines run text, trace value, base value; an empty text leaves no blank line.
    if (!sText.empty())
        vLines.push_back(sText);
    if (m_bShowYValue)
        vLines.push_back(sYLine);
    if (m_bShowXValue)
        vLines.push_back(sXLine);
    m_vDisplayStrings = vLines;
    Refresh();
    // Sent last, so that listeners asking for the lines get the new ones.
    Broadcast(GMsg::kObjectChanged, this);
}

bool GUIHelperDataEventMarker::GetEndPointForHelperLine(SRealPoint* pPoint)
{
    GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr || pPoint == nullptr)
        return false;
    *pPoint = GetEventMarkerPoint();
    // The point is filled in before this test and holds even when the result is false;
    // UpdateCalculation relies on that.
    return pGraph->GetViewRect().IsInside(*pPoint);
}

void GUIHelperDataEventMarker::XDrawSubordinateData(GXDrawingContext* pContext)
{
    GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr)
        return;
    SRealPoint p{0, 0};
    if (!GetEndPointForHelperLine(&p) || (IsReplayRunning() && p.x == 0 && p.y == 0))
        return;
    const SColor black{0, 0, 0, 0xFFFF, EColor(0)};
    const SRealPoint q = pGraph->XConvertDataToLogicalPoint(p, IsRightYAxis());
    // Visibility governs only the joining line. The markers below depend on the trace being
    // visible, so a hidden box still leaves its point enlarged.
    if (IsVisible())
    {
        GXStPen pen(pContext, m_fontSpec.m_Color, 0.0, kTickStyleSolid, black, kFillStyleOutline);
        const GRealRect graph = pGraph->GetXBounds();
        const SRealPoint centre = GetXBounds().Center();
        pen.OSMoveTo(q);
        // The box's bounds are taken relative to the graph's corner, as the point is: a box centre
        // at 300 with the graph's left edge at 100 gives 200.
        pen.OSLineTo(SRealPoint{centre.x - graph.left, centre.y - graph.top});
    }
    GColumn* pTrace = ColumnOfID(m_nTraceColumnID);
    if (pTrace != nullptr && pTrace->IsVisible())
    {
        const double d = pGraph->XCalculatePointProtectorSize(pContext, pTrace);
        GXDrawing::XDrawPointProtector(pContext, q, pTrace->m_ePPStyle, pTrace->m_Color, d, 0);
        // The point is drawn twice at one place, first in its own style and size, then in the
        // enlarged style at twice the size, so 6 is followed by 12.
        GXDrawing::XDrawPointProtector(pContext, q, EnlargedStyle(pTrace->m_ePPStyle), pTrace->m_Color, 2 * d, 0);
    }
}

void GUIHelperDataEventMarker::XDrawBackground(GXDrawingContext* pContext)
{
    GUIHelperData::XDrawBackground(pContext);
    GMetadataElement element;
    if (!FindElement(&element) || !element.m_bIsMark)
        return;
    // One system unit in logical units, so the inset and the triangle follow the context's scale.
    const double u = pContext->OSConvertSystemDistanceToLogicalDistance(1);
    GRealRect r = GetXInteriorBounds();
    r = GRealRect(r.left + u, r.top + u, r.right - u, r.bottom - u);
    GXStPen pen(pContext, GXColor::GetStandardColor(kColorDarkGray), 0.0, kTickStyleSolid,
                GXColor::GetStandardColor(kColorBlack), kFillStyleFilled);
    // The triangle's legs are 8 units long. With a unit of 1 and the inset corner at (199, 51),
    // the corners are (199, 51), (199, 59) and (191, 51).
    pen.OSPolygon({SRealPoint{r.right, r.top}, SRealPoint{r.right, r.top + 8 * u}, SRealPoint{r.right - 8 * u, r.top}});
}

// ---- Document and messages

void GUIHelperDataEventMarker::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagPageHelperDataEventMarker, true);
    WriteHelperDataElements(pOut);
    // The key is what ties the marker to its element when read back, so it has to match the key in
    // the saved data set.
    GFileIO::WriteValueElement(pOut, kTagElementKey, m_nMetadataElementKey);
    GFileIO::WriteValueElement(pOut, kTagEventMarkerShowXValue, int(m_bShowXValue));
    GFileIO::WriteValueElement(pOut, kTagEventMarkerShowYValue, int(m_bShowYValue));
    GFileIO::WriteEndTag(pOut, kTagPageHelperDataEventMarker, true);
}

bool GUIHelperDataEventMarker::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // Holds broadcasts for the length of this call, including the base class's handling of other
    // tags.
    StBroadcastHold hold(this);
    switch (eTag)
    {
    case kTagElementKey:
        m_nMetadataElementKey = static_cast<uint64_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        return true;
    case kTagEventMarkerShowXValue:
        // Only the number 1 switches the value on; other content switches it off.
        m_bShowXValue = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
        return true;
    case kTagEventMarkerShowYValue:
        m_bShowYValue = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
        return true;
    default:
        return GUIHelperData::ProcessTag(reader, eTag);
    }
}

void GUIHelperDataEventMarker::DebugTrace()
{
    GUIHelperData::DebugTrace();
    GUtils::Trace(L"");
}

int64_t GUIHelperDataEventMarker::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kWriteYourself:
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    case GMsg::kColumnCellsChanged:
        GUIHelperData::Message(eMessage, pData);
        // A marker is tagged before its deletion is requested, so further cell changes do not
        // request it again. The base class has already handled the message by then.
        if (!IsReplayRunning() && !DoesDependentColumnDataStillExist() && !IsTagged())
        {
            SetTagged(true);
            uint64_t nID = GetID();
            GMessenger::AppMessage(GMsg::kEditDeleteObject, &nID);
        }
        return 0;
    default:
        return GUIHelperData::Message(eMessage, pData);
    }
}
