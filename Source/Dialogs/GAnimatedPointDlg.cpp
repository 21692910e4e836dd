/*
 * Lets the user choose, for x and y separately, a column or a fixed value as the source of a
 * meter's point, and whether the point is drawn in a movie. Initialize copies the record into
 * members and SetControls shows them. The component and fixed value handlers then update the copy
 * at once, while the movie checkbox is read by GetControls when OnOK runs. OnOK checks the fixed
 * values and only then writes the copy and its changed flags back to the record.
 */
#include "Dialogs/GAnimatedPointDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Dialogs/Framework/GDialogs.h"
#include "TablesMeters/GUIAnimatedMeter.h"
#include "TablesMeters/SGUIAnimatedMeterDlgOptions.h"

#include <cmath>

namespace
{
// The same lookup supplies the entry that SetControls selects and the text that OnComponent
// compares with, so both must go on using this one key.
cppstring FixedText()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_FIXED_COMPONENT");
}

// A column of a video-analysis data set.
bool IsVideoColumn(uint64_t nID)
{
    // The cast gives null for an object that is no column as well as for a null pointer, so such
    // an id simply counts as no video column.
    const auto* pColumn = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID));
    // The null test must stay first, because the name is read through the pointer. The data set
    // name may stand anywhere in the full name.
    return pColumn != nullptr &&
           pColumn->GetFullName().find(QBXResourceStrings::StringValueForKey(L"IDSX_VA_DATASET_NAME")) !=
               cppstring::npos;
}
} // namespace

void GAnimatedPointDlg::Initialize(GControlHost* pDialog, SGUIAnimatedMeterDlgOptions* pRecord)
{
    GUtils::AssertPreamble(pDialog != nullptr && pRecord != nullptr, __FILE__, __func__, __LINE__,
                           L"No dialog or record");
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    // From here on the handlers change this copy. The record keeps its values until OnOK has
    // accepted the input.
    m_Point = pRecord->m_Point;
    m_bXChanged = pRecord->m_bPointXChanged;
    m_bYChanged = pRecord->m_bPointYChanged;
    // The record's changed flag serves as the known half of the three-state checkbox: false means
    // that the state is undetermined, and the value beside it then says nothing.
    m_bDrawInMovieKnown = pRecord->m_bLinkedMovieChanged;
    m_bDrawInMovie = pRecord->m_bLinkedMovie;
    SetControls();
}

void GAnimatedPointDlg::SetControls()
{
    GControlHost* pDialog = m_pDialogController;
    // One row for each direction lets a single loop treat x and y alike. The rows hold copies of
    // the values, so they must be built after m_Point and the flags are set.
    const struct
    {
        bool bChanged;
        bool bFixed;
        double fValue;
        uint64_t nColumnID;
        GControlID nPopup;
        GControlID nField;
        GControlID nLabel;
    } directions[] = {
        {m_bXChanged, m_Point.m_bXFixed, m_Point.m_fXValue, m_Point.m_nXColumnID,
         IDC_ANIMATEDMETER_POINTXCOMP, IDC_ANIMATEDMETER_FIXEDPOINTX, IDC_ANIMATEDMETER_FIXEDPOINTX_ST},
        {m_bYChanged, m_Point.m_bYFixed, m_Point.m_fYValue, m_Point.m_nYColumnID,
         IDC_ANIMATEDMETER_POINTYCOMP, IDC_ANIMATEDMETER_FIXEDPOINTY, IDC_ANIMATEDMETER_FIXEDPOINTY_ST},
    };
    for (const auto& d : directions)
    {
        cppstring sEntry;
        bool bFixedShown = false;
        // Three cases follow. Changed and fixed fills and enables the number field and selects the
        // fixed entry; changed but not fixed selects the column's name; unchanged leaves the entry
        // empty and the field disabled. With m_bXChanged and m_bXFixed true and m_fXValue 2, the x
        // field receives 2 and is enabled.
        if (d.bChanged && d.bFixed)
        {
            GDialogs::OSSetControlText(pDialog, d.nField,
                                       GTextUtils::RealToCPPString(d.fValue, 3, kFloatStyleGeneral));
            sEntry = FixedText();
            bFixedShown = true;
        }
        else if (d.bChanged)
        {
            sEntry = GUIAnimatedMeter::ConvertIDToName(d.nColumnID);
        }
        GDialogs::OSEnableControl(pDialog, d.nField, bFixedShown);
        GDialogs::OSEnableControl(pDialog, d.nLabel, bFixedShown);
        GDialogs::OSSetDropDownUnicodeStrings(pDialog, d.nPopup, m_pRecord->m_vColumnNames, sEntry, -1,
                                              false);
        // An unchanged direction ends with no selection at all. This comes after the list is
        // filled, so that it acts on the finished list.
        if (!d.bChanged)
            GDialogs::OSSetSelection(pDialog, d.nPopup, -1, false);
    }
    GDialogs::OSTriStateSetState(pDialog, IDC_ANIMATEDMETER_DRAWINMOVIE, m_bDrawInMovieKnown, m_bDrawInMovie);
    EnableDrawInMovie();
}

void GAnimatedPointDlg::GetControls()
{
    // Only the checkbox is read here, since the components and fixed values were already stored by
    // their own handlers.
    GDialogs::OSTriStateGetState(m_pDialogController, IDC_ANIMATEDMETER_DRAWINMOVIE, &m_bDrawInMovieKnown,
                                 &m_bDrawInMovie);
}

void GAnimatedPointDlg::EnableDrawInMovie()
{
    // Both directions must come from video columns. One video column and one other column leave
    // the checkbox disabled.
    GDialogs::OSEnableControl(m_pDialogController, IDC_ANIMATEDMETER_DRAWINMOVIE,
                              IsVideoColumn(m_Point.m_nXColumnID) && IsVideoColumn(m_Point.m_nYColumnID));
}

void GAnimatedPointDlg::OnComponent(bool bX)
{
    GControlHost* pDialog = m_pDialogController;
    const GControlID nPopup = bX ? IDC_ANIMATEDMETER_POINTXCOMP : IDC_ANIMATEDMETER_POINTYCOMP;
    const GControlID nField = bX ? IDC_ANIMATEDMETER_FIXEDPOINTX : IDC_ANIMATEDMETER_FIXEDPOINTY;
    const GControlID nLabel = bX ? IDC_ANIMATEDMETER_FIXEDPOINTX_ST : IDC_ANIMATEDMETER_FIXEDPOINTY_ST;
    // Starting at -1 means that no entry counts as selected unless the call reports one.
    int32_t nSelected = -1;
    GDialogs::OSGetSelection(pDialog, nPopup, &nSelected, false);
    bool bFixedChosen = false;
    // Without a selection the point keeps its source, but the code below still disables the number
    // field and marks the direction as changed.
    if (nSelected >= 0)
    {
        cppstring sEntry;
        GDialogs::OSGetControlText(pDialog, nPopup, &sEntry);
        if (sEntry == FixedText())
        {
            (bX ? m_Point.m_bXFixed : m_Point.m_bYFixed) = true;
            bFixedChosen = true;
        }
        else
        {
            (bX ? m_Point.m_nXColumnID : m_Point.m_nYColumnID) = GUIAnimatedMeter::ConvertNameToID(sEntry);
            (bX ? m_Point.m_bXFixed : m_Point.m_bYFixed) = false;
            // Must follow the storing of the new column id, because the check reads both ids from
            // m_Point.
            EnableDrawInMovie();
        }
    }
    GDialogs::OSEnableControl(pDialog, nField, bFixedChosen);
    GDialogs::OSEnableControl(pDialog, nLabel, bFixedChosen);
    (bX ? m_bXChanged : m_bYChanged) = true;
}

// Entering a number also makes the direction fixed and changed, whatever it was before. The result
// is stored even if it is not finite; OnOK is the place that refuses it.
void GAnimatedPointDlg::OnFixedValue(bool bX)
{
    cppstring sText;
    GDialogs::OSGetControlText(m_pDialogController,
                               bX ? IDC_ANIMATEDMETER_FIXEDPOINTX : IDC_ANIMATEDMETER_FIXEDPOINTY, &sText);
    (bX ? m_Point.m_bXFixed : m_Point.m_bYFixed) = true;
    (bX ? m_Point.m_fXValue : m_Point.m_fYValue) = GDialogs::GetInterpretedRealNumber(sText, true, true);
    (bX ? m_bXChanged : m_bYChanged) = true;
}

// The handler table takes member functions without arguments, so these small methods supply the
// direction: true for x, false for y.
void GAnimatedPointDlg::OnSelChangePointXComp()
{
    OnComponent(true);
}
void GAnimatedPointDlg::OnSelChangePointYComp()
{
    OnComponent(false);
}
void GAnimatedPointDlg::OnFixedXValue()
{
    OnFixedValue(true);
}
void GAnimatedPointDlg::OnFixedYValue()
{
    OnFixedValue(false);
}

void GAnimatedPointDlg::OnDrawInMovie()
{
    // The click handling gets the address of the known flag so that it can update it. Whether the
    // box is checked is read later, in GetControls.
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_ANIMATEDMETER_DRAWINMOVIE, &m_bDrawInMovieKnown);
}

bool GAnimatedPointDlg::OnOK()
{
    // Must come before the record is written, or the movie choice would be the one from the last
    // read and not what the checkbox shows now.
    GetControls();
    // A fixed value that is no number is refused, never taken for another.
    if ((m_Point.m_bXFixed && !std::isfinite(m_Point.m_fXValue)) ||
        (m_Point.m_bYFixed && !std::isfinite(m_Point.m_fYValue)))
    {
        GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_NUMBER_FIELD_BAD"));
        // Returns before the first write to the record, so refused input leaves the record as it
        // was.
        return false;
    }
    // All five members are written together, so each value arrives with the flag that tells
    // whether it counts.
    SGUIAnimatedMeterDlgOptions& r = *m_pRecord;
    r.m_Point = m_Point;
    r.m_bPointXChanged = m_bXChanged;
    r.m_bPointYChanged = m_bYChanged;
    r.m_bLinkedMovieChanged = m_bDrawInMovieKnown;
    r.m_bLinkedMovie = m_bDrawInMovie;
    return true;
}

void GAnimatedPointDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}

void GAnimatedPointDlg::OnControlAction(const std::string& sOutlet)
{
    // The table is built once, on the first call, and holds the addresses of the ids and not their
    // values. A new control with a handler needs a row here.
    static const SOutletHandler<GAnimatedPointDlg> kHandlers[] = {
        {&IDC_ANIMATEDMETER_POINTXCOMP, &GAnimatedPointDlg::OnSelChangePointXComp},
        {&IDC_ANIMATEDMETER_POINTYCOMP, &GAnimatedPointDlg::OnSelChangePointYComp},
        {&IDC_ANIMATEDMETER_FIXEDPOINTX, &GAnimatedPointDlg::OnFixedXValue},
        {&IDC_ANIMATEDMETER_FIXEDPOINTY, &GAnimatedPointDlg::OnFixedYValue},
        {&IDC_ANIMATEDMETER_DRAWINMOVIE, &GAnimatedPointDlg::OnDrawInMovie},
    };
    CallOutletHandler(this, sOutlet, kHandlers);
}
