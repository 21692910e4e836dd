/*
 * Runs the dialog that sets up a map of latitude and longitude columns, with markers, their
 * annotations and a line coloured singly or by a data column. Choosing either coordinate column
 * rebuilds the list of points and their annotation texts, and Refresh shows the part of that list
 * at the scroll position. The record is the working state: handlers write to it while the dialog
 * is open, and OnOK reads the controls once more and checks the result. Pop-ups deal in full
 * column names and the record in column IDs, so each choice is translated through the data world.
 * The host at the end turns outlet names into calls on the dialog.
 */
#include "Dialogs/GLaunchGoogleMapsDlg.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GPS/GGoogleMaps.h"

#include <algorithm>
#include <cmath>

namespace
{
const GControlID kLatitude = ControlIDForOutlet("mGoogleMapsLatitude");
const GControlID kLongitude = ControlIDForOutlet("mGoogleMapsLongitude");
const GControlID kMarkers = ControlIDForOutlet("mMarkersCheck");
const GControlID kDisplayText = ControlIDForOutlet("mDisplayText");
const GControlID kMarkerOptions = ControlIDForOutlet("mGoogleMapsMarkerDisplayOptions");
const GControlID kMarkerColumnText = ControlIDForOutlet("mMarkerColumnText");
const GControlID kMarkerValueColumn = ControlIDForOutlet("mGoogleMapsMarkerValueColumn");
const GControlID kOpenAnnotations = ControlIDForOutlet("mGoogleMapsOpenAnnotations");
const GControlID kAnnotationGroup = ControlIDForOutlet("mAnnotationGroup");
const GControlID kAnnotationDecoration = ControlIDForOutlet("mAnnotationRadioDecoration");
const GControlID kInfoText = ControlIDForOutlet("mGoogleMapsInfoText");
const GControlID kScroll = ControlIDForOutlet("mGoogleMapsScroll");
const GControlID kAnnotation = ControlIDForOutlet("mGoogleMapsAnnotation");
const GControlID kDrawLine = ControlIDForOutlet("mLineDrawLineCheck");
const GControlID kSingleColor = ControlIDForOutlet("mLineSingleColorRB");
const GControlID kDataColumn = ControlIDForOutlet("mLineDataColumnRB");
const GControlID kColorPopup = ControlIDForOutlet("mLineColorPopup");
const GControlID kColorPicker = ControlIDForOutlet("mLineColorPicker");
const GControlID kDrawColumnText = ControlIDForOutlet("mDrawColumnText");
const GControlID kLineColumn = ControlIDForOutlet("mLineColumnPopup");
const GControlID kSmooth = ControlIDForOutlet("mLineSmooth");
const GControlID kAutoscale = ControlIDForOutlet("mLineAutoscaleRB");
const GControlID kManualScale = ControlIDForOutlet("mLineManualScaleRB");
const GControlID kMinText = ControlIDForOutlet("mDrawLineMinText");
const GControlID kMin = ControlIDForOutlet("mDrawLineMin");
const GControlID kMaxText = ControlIDForOutlet("mDrawLineMaxText");
const GControlID kMax = ControlIDForOutlet("mDrawLineMax");
// The index is the visible row. The constructor and the host both walk this table, so its order
// fixes which button is which row, and kRows may not exceed its length.
const char* const kPointOutlets[] = {"mGoogleMapsPoint0", "mGoogleMapsPoint1", "mGoogleMapsPoint2",
                                     "mGoogleMapsPoint3", "mGoogleMapsPoint4", "mGoogleMapsPoint5",
                                     "mGoogleMapsPoint6"};

cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Null when there is no application brain, or when the brain has no data world; callers test for
// it.
GDataWorld* World()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->m_pDataWorld : nullptr;
}

// The cast gives null for an object that is not a column, so every result is tested before use.
GColumn* ColumnOf(uint64_t nID)
{
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
}

// The column a pop-up names by its full name; 0 for none.
uint64_t ColumnIDNamed(const cppstring& sFullName)
{
    GDataWorld* pWorld = World();
    if (pWorld == nullptr)
        return 0;
    // Compares full names one by one and returns the first match. If two columns had the same full
    // name, the later one could not be reached from a pop-up.
    for (uint64_t nID : pWorld->GetColumnIDs())
        if (const GColumn* pColumn = ColumnOf(nID); pColumn != nullptr && pColumn->GetFullName() == sFullName)
            return nID;
    return 0;
}

// The reverse of ColumnIDNamed. An ID without a column gives an empty text, which names no entry
// when a pop-up is filled.
cppstring FullNameOf(uint64_t nID)
{
    const GColumn* pColumn = ColumnOf(nID);
    return pColumn != nullptr ? pColumn->GetFullName() : cppstring();
}

bool Button(GControlHost* pDialog, GControlID nID)
{
    bool bOn = false;
    GDialogs::OSGetButtonValue(pDialog, nID, &bOn);
    return bOn;
}

// Translates the selected index into a title through the list the pop-up was filled from. The
// caller must pass that same list in the same order, or the index would name another column. No
// selection, or an index past the end, gives an empty title.
cppstring SelectedTitle(GControlHost* pDialog, GControlID nID, const std::vector<cppstring>& vEntries)
{
    int32_t nIndex = -1;
    GDialogs::OSGetSelection(pDialog, nID, &nIndex, false);
    return nIndex >= 0 && static_cast<std::size_t>(nIndex) < vEntries.size()
               ? vEntries[static_cast<std::size_t>(nIndex)]
               : cppstring();
}
} // namespace

// Keeps the table's order, so m_vPointIDs[r] is the button of visible row r.
GLaunchGoogleMapsDlg::GLaunchGoogleMapsDlg()
{
    for (const char* p : kPointOutlets)
        m_vPointIDs.push_back(ControlIDForOutlet(p));
}

// Fills the controls from the record. The order matters, because several of the calls in here read
// controls back into the record: a control that was not yet filled would overwrite the stored
// choice with an empty one. The name lists are appended to, so they are expected to be empty on
// entry.
void GLaunchGoogleMapsDlg::Initialize(GControlHost* pDialog, SLaunchGoogleMaps* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    if (GDataWorld* pWorld = World())
        for (uint64_t nID : pWorld->GetColumnIDs())
            if (const GColumn* pColumn = ColumnOf(nID))
            {
                // Every column may label a marker, but only columns with valid value cells are
                // offered as coordinates or line data. That is why there are two lists, and why a
                // title must be looked up in the list of its own pop-up.
                m_vAllColumnNames.push_back(pColumn->GetFullName());
                if (pColumn->HasValidValueCells())
                    m_vNumericColumnNames.push_back(pColumn->GetFullName());
            }
    GDialogs::OSSetStrings(pDialog, kLatitude, m_vNumericColumnNames,
                           FullNameOf(pRecord->m_nLatitudeColumnID), -1, false);
    GDialogs::OSSetStrings(pDialog, kLongitude, m_vNumericColumnNames,
                           FullNameOf(pRecord->m_nLongitudeColumnID), -1, false);
    GDialogs::OSSetStrings(pDialog, kLineColumn, m_vNumericColumnNames,
                           FullNameOf(pRecord->m_nDrawLineColumnID), -1, false);
    GDialogs::OSSetStrings(pDialog, kMarkerValueColumn, m_vAllColumnNames,
                           FullNameOf(pRecord->m_nValueColumnID), -1, false);
    GDialogs::OSSetButtonValue(pDialog, kSmooth, pRecord->m_bDrawLineSmooth);
    GDialogs::OSSetButtonValue(pDialog, kAutoscale, pRecord->m_bDrawLineAutoScale);
    GDialogs::OSSetButtonValue(pDialog, kManualScale, !pRecord->m_bDrawLineAutoScale);
    GDialogs::OSSetButtonValue(pDialog, kSingleColor, pRecord->m_bDrawLineSingleColor);
    GDialogs::OSSetButtonValue(pDialog, kDataColumn, !pRecord->m_bDrawLineSingleColor);
    GDialogs::SetColorCombo(pDialog, kColorPopup, false, false);
    GDialogs::OSSetColorButton(pDialog, kColorPicker, pRecord->m_SingleColor);
    GDialogs::SetMatchingComboColor(pDialog, kColorPopup, pRecord->m_SingleColor, false, false);
    // With autoscale on this reads the smooth box and all four column pop-ups, so it has to come
    // after they are filled.
    SetDrawLineMinMax();
    GDialogs::OSSetButtonValue(pDialog, kOpenAnnotations, pRecord->m_bOpenAnnotations);
    GDialogs::OSSetStrings(pDialog, kMarkerOptions,
                           {Key(L"IDSX_GOOGLE_MAPS_MARKER_STD"), Key(L"IDSX_GOOGLE_MAPS_MARKER_ROW"),
                            Key(L"IDSX_GOOGLE_MAPS_MARKER_VALUE")},
                           cppstring(), pRecord->m_nMarkerOptions, false);
    // Reads the selection just set and shows or hides the value column to match.
    OnMarkerOptions();
    GDialogs::OSSetButtonValue(pDialog, kMarkers, pRecord->m_bShowMarkers);
    GDialogs::OSSetButtonValue(pDialog, kDrawLine, pRecord->m_bDrawLine);
    // Takes the marker and line choices from their two boxes, which are therefore set just before.
    EnableControls();
    m_nScrollOffset = 0;
    // Set before ResetControls, whose Refresh uses the selected point to mark a row and to show
    // its annotation.
    m_nSelectedPoint = 0;
    ResetControls();
}

// Rebuilds the points from the two coordinate pop-ups. All annotations are made anew, so text the
// user had typed for the earlier points is dropped. If either column is missing, both lists stay
// empty and Refresh shows that there is nothing there.
void GLaunchGoogleMapsDlg::ResetControls()
{
    GDataWorld* pWorld = World();
    m_pRecord->m_nLatitudeColumnID =
        ColumnIDNamed(SelectedTitle(m_pDialogController, kLatitude, m_vNumericColumnNames));
    m_pRecord->m_nLongitudeColumnID =
        ColumnIDNamed(SelectedTitle(m_pDialogController, kLongitude, m_vNumericColumnNames));
    GColumn* pLatitude = ColumnOf(m_pRecord->m_nLatitudeColumnID);
    GColumn* pLongitude = ColumnOf(m_pRecord->m_nLongitudeColumnID);
    m_vPointTexts.clear();
    m_pRecord->m_vAnnotations.clear();
    if (pWorld != nullptr && pLatitude != nullptr && pLongitude != nullptr)
    {
        const auto* pSet = dynamic_cast<const GDataSet*>(pLatitude->GetParent());
        // When both coordinates come from the same data set, only that set's columns are added to
        // the annotations. Otherwise there is no common set, and all columns of the data world are
        // used.
        std::vector<uint64_t> vInfo = pSet != nullptr && pSet == pLongitude->GetParent()
                                          ? pSet->GetColumnIDs(true)
                                          : pWorld->GetColumnIDs();
        // The coordinates already stand in the point's text, so they are taken out here to keep
        // them from appearing twice.
        std::erase_if(vInfo,
                      [&](uint64_t nID) { return nID == pLatitude->GetID() || nID == pLongitude->GetID(); });
        std::vector<uint64_t> vRows;
        // Only rows the data world reports as valid for this pair of columns become points. A
        // point's position in the list can therefore differ from its row number.
        pWorld->GetValidPoints(pLatitude->GetID(), pLongitude->GetID(), &vRows);
        for (uint64_t nRow : vRows)
        {
            // The text is a resource pattern whose placeholders are replaced one after another,
            // which lets a translation put them in any order.
            cppstring sText = Key(L"IDSX_GOOGLE_MAPS_LAT_LONG");
            sText = GTextUtils::StringReplace(sText, Key(L"IDSX_GOOGLE_MAPS_LAT_SUB"),
                                              pLatitude->GetCellDisplayText(nRow, false));
            // Rows count from 0 in the data and from 1 for the user, so row 0 is shown as 1.
            sText = GTextUtils::StringReplace(sText, Key(L"IDSX_GOOGLE_MAPS_NUM_SUB"),
                                              GTextUtils::Size_tToCPPString(nRow + 1));
            sText = GTextUtils::StringReplace(sText, Key(L"IDSX_GOOGLE_MAPS_LONG_SUB"),
                                              pLongitude->GetCellDisplayText(nRow, false));
            // The annotation begins as a copy of the short text and grows by one piece for each
            // filled cell. The short text itself stays unchanged for the row button.
            cppstring sAnnotation = sText;
            for (uint64_t nID : vInfo)
            {
                GColumn* pColumn = ColumnOf(nID);
                const cppstring sCell = pColumn != nullptr ? pColumn->GetCellAsText(nRow) : cppstring();
                // Also covers a missing column, whose cell text is empty, so pColumn is not null
                // below this test.
                if (sCell.empty())
                    continue;
                cppstring sData = Key(L"IDSX_GOOGLE_MAPS_COLUMN_DATA");
                sData = GTextUtils::StringReplace(sData, Key(L"IDSX_GOOGLE_MAPS_COLUMN_DATA_NAME_SUB"),
                                                  pColumn->GetName());
                sData =
                    GTextUtils::StringReplace(sData, Key(L"IDSX_GOOGLE_MAPS_COLUMN_DATA_VALUE_SUB"), sCell);
                sAnnotation += sData;
            }
            // Both lists grow together, so one index serves for both. Refresh relies on this when
            // it checks the index against the texts and then reads the annotations.
            m_vPointTexts.push_back(sText);
            m_pRecord->m_vAnnotations.push_back(sAnnotation);
        }
    }
    // Skipped for an empty list, for which the upper end would be -1. With 20 points the range
    // runs from 0 to 19.
    if (!m_vPointTexts.empty())
        GDialogs::OSSetScrollRange(m_pDialogController, kScroll, 0,
                                   static_cast<int32_t>(m_vPointTexts.size()) - 1,
                                   static_cast<int32_t>(kRows));
    GDialogs::OSSetScrollPosition(m_pDialogController, kScroll, 0);
    m_nScrollOffset = 0;
    Refresh();
}

// Draws the visible rows and everything that depends on the selection from the current state,
// without changing the record. Call it after any change of the points, the scroll offset or the
// selected point.
void GLaunchGoogleMapsDlg::Refresh()
{
    GControlHost* pDialog = m_pDialogController;
    for (std::size_t r = 0; r < kRows; ++r)
    {
        // Position of this row in the whole list: with an offset of 5, row 2 shows point 7. Rows
        // past the end are hidden, and their text is left alone.
        const std::size_t n = m_nScrollOffset + r;
        const bool bExists = n < m_vPointTexts.size();
        if (bExists)
        {
            GDialogs::OSSetControlText(pDialog, m_vPointIDs[r], m_vPointTexts[n]);
            // Compared with the position in the list and not with the row, so the mark moves with
            // its point when the list scrolls and disappears when the point is out of view.
            GDialogs::OSSetButtonValue(pDialog, m_vPointIDs[r], n == m_nSelectedPoint);
        }
        GDialogs::OSShowControl(pDialog, m_vPointIDs[r], bExists);
    }
    // Needed only when there are more points than rows.
    GDialogs::OSShowControl(pDialog, kScroll, m_vPointTexts.size() > kRows);
    // The selected point is kept when the columns change, so it can lie past the end of a shorter
    // list. It then counts as no selection, and the annotation is shown empty.
    const bool bSelected = m_nSelectedPoint < m_vPointTexts.size();
    GDialogs::OSSetControlText(
        pDialog, kInfoText,
        Key(bSelected ? L"IDSX_GOOGLE_MAPS_INFO_TEXT_SELECT" : L"IDSX_GOOGLE_MAPS_INFO_TEXT_NOTHING_THERE"));
    GDialogs::OSSetControlText(pDialog, kAnnotation,
                               bSelected ? m_pRecord->m_vAnnotations[m_nSelectedPoint] : cppstring());
    GDialogs::OSEnableControl(pDialog, kAnnotation, !m_vPointTexts.empty() && m_pRecord->m_bShowMarkers);
    // OK needs a selected point as well as something to draw, either markers or a line.
    GDialogs::OSEnableControl(pDialog, IDOK,
                              bSelected && (m_pRecord->m_bShowMarkers || m_pRecord->m_bDrawLine));
}

void GLaunchGoogleMapsDlg::OnScroll()
{
    int32_t nPosition = 0;
    GDialogs::OSGetScrollPosition(m_pDialogController, kScroll, &nPosition);
    // A negative position is raised to 0 before the cast, as it would otherwise become a huge
    // unsigned offset.
    m_nScrollOffset = static_cast<std::size_t>(std::max(nPosition, 0));
    Refresh();
}

// Selects the point shown in the given visible row.
void GLaunchGoogleMapsDlg::OnPoints(std::size_t nRow)
{
    // Saves the text of the point being left. It must come before the selection changes, or the
    // text would go to the new point, and before Refresh, which overwrites the control.
    OnAnnotation();
    m_nSelectedPoint = m_nScrollOffset + nRow;
    Refresh();
}

// Copies the annotation control into the entry of the selected point. Without a valid selection it
// does nothing, so it may be called when there are no points.
void GLaunchGoogleMapsDlg::OnAnnotation()
{
    if (m_nSelectedPoint < m_pRecord->m_vAnnotations.size())
        GDialogs::OSGetControlText(m_pDialogController, kAnnotation,
                                   &m_pRecord->m_vAnnotations[m_nSelectedPoint]);
}

// Stores the chosen kind of marker. The column pop-up and its label are visible only for markers
// that show a data value.
void GLaunchGoogleMapsDlg::OnMarkerOptions()
{
    int32_t nIndex = 0;
    GDialogs::OSGetSelection(m_pDialogController, kMarkerOptions, &nIndex, false);
    m_pRecord->m_nMarkerOptions = nIndex;
    const bool bValue = nIndex == SLaunchGoogleMaps::kMarkerDataValue;
    GDialogs::OSShowControl(m_pDialogController, kMarkerValueColumn, bValue);
    GDialogs::OSShowControl(m_pDialogController, kMarkerColumnText, bValue);
}

// Reads the marker and line boxes into the record and enables what depends on them. Single colour
// and autoscale come from the record instead, so their handlers store the new value before calling
// this.
void GLaunchGoogleMapsDlg::EnableControls()
{
    GControlHost* pDialog = m_pDialogController;
    m_pRecord->m_bShowMarkers = Button(pDialog, kMarkers);
    std::vector<GControlID> vMarkerControls = {kDisplayText,       kMarkerOptions,        kMarkerColumnText,
                                               kMarkerValueColumn, kOpenAnnotations,      kAnnotationGroup,
                                               kInfoText,          kAnnotationDecoration, kScroll,
                                               kAnnotation};
    // The row buttons are held in their own list and follow the marker box like the other marker
    // controls.
    vMarkerControls.insert(vMarkerControls.end(), m_vPointIDs.begin(), m_vPointIDs.end());
    for (GControlID nID : vMarkerControls)
        GDialogs::OSEnableControl(pDialog, nID, m_pRecord->m_bShowMarkers);
    const bool bLine = Button(pDialog, kDrawLine);
    m_pRecord->m_bDrawLine = bLine;
    const bool bSingle = m_pRecord->m_bDrawLineSingleColor;
    for (GControlID nID : {kSingleColor, kDataColumn})
        GDialogs::OSEnableControl(pDialog, nID, bLine);
    for (GControlID nID : {kColorPopup, kColorPicker})
        GDialogs::OSEnableControl(pDialog, nID, bLine && bSingle);
    for (GControlID nID : {kDrawColumnText, kLineColumn, kSmooth, kAutoscale, kManualScale})
        GDialogs::OSEnableControl(pDialog, nID, bLine && !bSingle);
    // The limits need three things at once: a line, coloured by a data column, on a manual scale.
    // With autoscale on they are still filled in, but cannot be edited.
    for (GControlID nID : {kMinText, kMin, kMaxText, kMax})
        GDialogs::OSEnableControl(pDialog, nID, bLine && !bSingle && !m_pRecord->m_bDrawLineAutoScale);
    GDialogs::OSEnableControl(pDialog, IDOK, m_pRecord->m_bShowMarkers || bLine);
}

// Shows the limits of the line's colour scale. With autoscale on they are first computed from the
// data; with it off the record's limits are written out as they are.
void GLaunchGoogleMapsDlg::SetDrawLineMinMax()
{
    if (m_pRecord->m_bDrawLineAutoScale)
    {
        m_pRecord->m_bDrawLineSmooth = Button(m_pDialogController, kSmooth);
        // The computation below works from the record's column IDs, so these are brought up to
        // date with the pop-ups first.
        GetColumnIDsFromControls();
        std::vector<double> vValues;
        GGoogleMaps::GetDrawLineVector(m_pRecord->m_nLatitudeColumnID, m_pRecord->m_nLongitudeColumnID,
                                       m_pRecord->m_nDrawLineColumnID, m_pRecord->m_bDrawLineSmooth,
                                       &vValues);
        // Without values there is no minimum or maximum to take, and the record keeps its former
        // limits.
        if (!vValues.empty())
        {
            m_pRecord->m_fDrawLineMin = GUtils::Min(vValues, nullptr);
            m_pRecord->m_fDrawLineMax = GUtils::Max(vValues, nullptr);
        }
    }
    GDialogs::OSSetControlText(m_pDialogController, kMin,
                               GTextUtils::RealToCPPString(m_pRecord->m_fDrawLineMin, 9));
    GDialogs::OSSetControlText(m_pDialogController, kMax,
                               GTextUtils::RealToCPPString(m_pRecord->m_fDrawLineMax, 9));
}

void GLaunchGoogleMapsDlg::OnDrawLineAutoscale()
{
    GDialogs::HandleRadioGroup(m_pDialogController, {kAutoscale, kManualScale}, kAutoscale);
    // Set before the next two calls: the first computes limits only in this mode, and the second
    // disables the limit fields because of it.
    m_pRecord->m_bDrawLineAutoScale = true;
    SetDrawLineMinMax();
    EnableControls();
}

// Leaves the limits as they are, so the user starts from the last ones shown.
void GLaunchGoogleMapsDlg::OnDrawLineManualScale()
{
    GDialogs::HandleRadioGroup(m_pDialogController, {kAutoscale, kManualScale}, kManualScale);
    m_pRecord->m_bDrawLineAutoScale = false;
    EnableControls();
}

// Serves both radios of the pair; false means that the line is coloured by a data column.
void GLaunchGoogleMapsDlg::OnSingleColor(bool bSingle)
{
    GDialogs::HandleRadioGroup(m_pDialogController, {kSingleColor, kDataColumn},
                               bSingle ? kSingleColor : kDataColumn);
    m_pRecord->m_bDrawLineSingleColor = bSingle;
    EnableControls();
}

// Looks up all four pop-ups by title, each in the list it was filled from. The record's IDs are
// replaced even when nothing is selected, so the pop-ups must be filled before this is called.
void GLaunchGoogleMapsDlg::GetColumnIDsFromControls()
{
    GControlHost* pDialog = m_pDialogController;
    m_pRecord->m_nLatitudeColumnID = ColumnIDNamed(SelectedTitle(pDialog, kLatitude, m_vNumericColumnNames));
    m_pRecord->m_nLongitudeColumnID =
        ColumnIDNamed(SelectedTitle(pDialog, kLongitude, m_vNumericColumnNames));
    m_pRecord->m_nDrawLineColumnID =
        ColumnIDNamed(SelectedTitle(pDialog, kLineColumn, m_vNumericColumnNames));
    m_pRecord->m_nValueColumnID =
        ColumnIDNamed(SelectedTitle(pDialog, kMarkerValueColumn, m_vAllColumnNames));
}

void GLaunchGoogleMapsDlg::OnDrawLineColorPicker()
{
    GDialogs::OnColorButton(m_pDialogController, kColorPopup, kColorPicker, false, false);
}

void GLaunchGoogleMapsDlg::OnDrawLineColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, kColorPopup, kColorPicker, false, false);
}

// Gathers the final state into the record, then checks it. The record is written before the
// checks, so it holds the entered values even when OK is refused and the dialog stays open.
bool GLaunchGoogleMapsDlg::OnOK()
{
    GControlHost* pDialog = m_pDialogController;
    // Saves the annotation now in the control, which may have been edited since the point was
    // selected.
    OnAnnotation();
    GetColumnIDsFromControls();
    m_pRecord->m_bOpenAnnotations = Button(pDialog, kOpenAnnotations);
    m_pRecord->m_bShowMarkers = Button(pDialog, kMarkers);
    m_pRecord->m_bDrawLine = Button(pDialog, kDrawLine);
    m_pRecord->m_bDrawLineSingleColor = Button(pDialog, kSingleColor);
    m_pRecord->m_bDrawLineSmooth = Button(pDialog, kSmooth);
    m_pRecord->m_bDrawLineAutoScale = Button(pDialog, kAutoscale);
    // Text that is no number is no limit, which the checks below refuse.
    m_pRecord->m_fDrawLineMin = GDialogs::GetInterpretedRealNumber(pDialog, kMin, true, true);
    m_pRecord->m_fDrawLineMax = GDialogs::GetInterpretedRealNumber(pDialog, kMax, true, true);
    GDialogs::GetColor(pDialog, kColorPopup, kColorPicker, &m_pRecord->m_SingleColor);
    // Shows the message, moves the focus to the field to correct, and returns false so that a
    // check can return its result directly. A focus of 0 leaves the focus where it is.
    auto refuse = [&](const wchar_t* pKey, GControlID nFocus)
    {
        GUtils::MessageBox(Key(pKey));
        if (nFocus != 0)
            GDialogs::OSSetFocus(pDialog, nFocus);
        return false;
    };
    // The limits matter only to a line, so without one they are not checked.
    if (m_pRecord->m_bDrawLine)
    {
        if (!std::isfinite(m_pRecord->m_fDrawLineMin))
            return refuse(L"IDSX_GOOGLE_MAPS_DRAW_LINE_MIN_ERROR", kMin);
        if (!std::isfinite(m_pRecord->m_fDrawLineMax))
            return refuse(L"IDSX_GOOGLE_MAPS_DRAW_LINE_MAX_ERROR", kMax);
        // Equal limits are refused too: 5 and 5 leave no range to spread colours over. The order
        // of the checks matters, as both values are known to be finite here and the message can be
        // about their order alone.
        if (!(m_pRecord->m_fDrawLineMin < m_pRecord->m_fDrawLineMax))
            return refuse(L"IDSX_GOOGLE_MAPS_DRAW_LINE_MINMAX_ERROR", kMin);
    }
    const GDataWorld* pWorld = World();
    // Covers missing columns as well as columns that share no valid row. No single field is to
    // blame, so the focus is not moved.
    if (pWorld == nullptr ||
        pWorld->GetValidPoints(m_pRecord->m_nLatitudeColumnID, m_pRecord->m_nLongitudeColumnID).empty())
        return refuse(L"IDSX_GOOGLE_MAPS_NO_POINTS_ERROR", 0);
    return true;
}

void GLaunchGoogleMapsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}

// Finds the handler for an outlet name. The limit fields and the box for open annotations have no
// branch, because their values are read in OnOK.
void GLaunchGoogleMapsDlgHost::OnControlAction(const std::string& sOutlet)
{
    auto is = [&sOutlet](GControlID nID) { return sOutlet == OutletNameForControlID(nID); };
    GLaunchGoogleMapsDlg& d = m_Dialog;
    if (is(kLatitude) || is(kLongitude))
    {
        // The points are rebuilt for the new pair of columns first, then the limits, since the
        // line's values depend on the same pair.
        d.ResetControls();
        d.SetDrawLineMinMax();
    }
    else if (is(kMarkerOptions) || is(kMarkerValueColumn))
        d.OnMarkerOptions();
    else if (is(kLineColumn) || is(kSmooth))
        d.SetDrawLineMinMax();
    else if (is(kAutoscale))
        d.OnDrawLineAutoscale();
    else if (is(kManualScale))
        d.OnDrawLineManualScale();
    else if (is(kSingleColor) || is(kDataColumn))
        d.OnSingleColor(is(kSingleColor));
    else if (is(kMarkers) || is(kDrawLine))
        d.EnableControls();
    else if (is(kColorPopup))
        d.OnDrawLineColorCombo();
    else if (is(kColorPicker))
        d.OnDrawLineColorPicker();
    else if (is(kAnnotation))
        d.OnAnnotation();
    else if (is(kScroll))
        d.OnScroll();
    else
        for (std::size_t r = 0; r < GLaunchGoogleMapsDlg::kRows; ++r)
            if (sOutlet == kPointOutlets[r])
                d.OnPoints(r);
}
