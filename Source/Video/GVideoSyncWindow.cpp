/*
 * Pairs a time on a graph with a time in a movie and shows how far apart the two are. Initialize
 * copies the movie's record into m_Sync, fills the controls and points the matching graphs at this
 * window. From then on graph clicks, movie time changes and typed times update m_Sync and the
 * offset text. OnOK rereads the fields and hands the record to the movie if that is still on the
 * current page. Graphs refer to this window until UnRegisterGraphs clears them, so both ways of
 * closing call it.
 */
#include "Video/GVideoSyncWindow.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GControlHost.h"
#include "Dialogs/Framework/GControlPeer.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Pages/GPage.h"
#include "Pages/SXMouseState.h"
#include "Video/GUIQuickTimeMovie.h"

#include <cmath>

namespace
{
constexpr char kSource[] = "Source/GVideoSyncWindow";

// The field's text as a number; not a number when it is none.
double TypedTime(GControlHost* pHost, GControlID nID)
{
    GControlPeer* pField = pHost != nullptr ? pHost->ValueForKey(OutletNameForControlID(nID)) : nullptr;
    // A missing host or field counts as no number, so OnOK refuses instead of taking a time of 0.
    if (pField == nullptr)
        return std::nan("");
    double fValue = 0.0;
    return GTextUtils::IsStringRealNumber(pField->StringValue(), &fValue) ? fValue : std::nan("");
}

// Every graph on the current page, each asserted to be one.
std::vector<GUIGraph2D*> GraphsOfCurrentPage(int32_t nLine)
{
    std::vector<GUIGraph2D*> vGraphs;
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    if (pPage == nullptr)
        return vGraphs;
    for (GStdObject* pChild : pPage->GetListOfChildPtrsByType(kStdObjectTypePageGraphCartesian))
    {
        auto* pGraph = dynamic_cast<GUIGraph2D*>(pChild);
        GUtils::AssertPreamble(pGraph != nullptr, kSource, "RegisterGraphs", nLine, L"");
        vGraphs.push_back(pGraph);
    }
    return vGraphs;
}
} // namespace

GVideoSyncWindow::GVideoSyncWindow(GStdObject* pParent)
    : GUtilityWindow(kStdObjectTypeVideoSyncWindow, pParent)
{
    OSInitialize();
    SetResize(false);
}

cppstring GVideoSyncWindow::NoneEntry(const std::vector<cppstring>& vDataSetNames)
{
    cppstring sNone = QBXResourceStrings::StringValueForKey(L"IDSX_NONE");
    // Each pass makes the text longer, so the loop ends once no data set has it. With a none text
    // of X and data sets named X and X. the result has two full stops.
    while (std::find(vDataSetNames.begin(), vDataSetNames.end(), sNone) != vDataSetNames.end())
        sNone += L".";
    return sNone;
}

cppstring GVideoSyncWindow::TimeText(double fTime)
{
    // Five significant digits: 12.34567 is shown as 12.346, so a time read back from a field can
    // differ from the one written to it.
    return GTextUtils::RealToCPPString(fTime, 5, kFloatStyleSigDigits);
}

void GVideoSyncWindow::Initialize(const SVideoSync* pSync)
{
    if (pSync != nullptr)
        m_Sync = *pSync;
    // The ID is noted now so that LiveMovie can later find the movie on the page without following
    // the stored pointer.
    m_nMovieID = m_Sync.m_pMovie != nullptr ? m_Sync.m_pMovie->GetID() : 0;
    GControlHost* pHost = OSControlHost();

    // The none entry is made against the data sets as they are now, not as the movie last saw them.
    std::vector<cppstring> vNames;
    if (GApplicationServices& services = GApplicationServices::Get();
        services.GetApplicationObject() != nullptr)
        vNames = services.GetRequiredDataWorld()->GetDataSetNamesWithTime();
    // The none entry has to stay first, because SelectedIndex() > 0 is the test for a chosen data
    // set throughout this class.
    std::vector<cppstring> vList{NoneEntry(vNames)};
    vList.insert(vList.end(), vNames.begin(), vNames.end());
    // An empty name in the record means no data set. The pop-up needs an entry to select, so the
    // none text stands in for it here; ChosenDataSetName turns that choice back into an empty
    // name.
    if (m_Sync.m_sDataSetName.empty())
        m_Sync.m_sDataSetName = vList.front();

    if (pHost != nullptr)
    {
        GDialogs::OSSetStrings(pHost, IDC_VIDEO_SYNC_REPLAYDATASET, vList, m_Sync.m_sDataSetName, -1, false);
        GDialogs::OSEnableControl(pHost, IDC_VIDEO_SYNC_CHECK, m_Sync.m_bVAControlsShown);
        GDialogs::OSSetButtonValue(pHost, IDC_VIDEO_SYNC_CHECK, m_Sync.m_bApplyToAnalysisDataSet);
        GDialogs::OSSetButtonValue(pHost, IDC_VIDEO_SYNC_USE_IN_CAPTURE, m_Sync.m_bUseInCapture);
        // Setting a field reports it edited, which would read the other, still stale, field back.
        const double fGraphTime = m_Sync.m_fGraphTime;
        const double fMovieTime = m_Sync.m_fMovieTime;
        SetTimeField(IDC_VIDEO_SYNC_GRAPH_TIME, fGraphTime);
        SetTimeField(IDC_VIDEO_SYNC_MOVIE_TIME, fMovieTime);
        // The record keeps the unrounded times at this point; OnOK later takes the rounded ones
        // that the fields show.
        m_Sync.m_fGraphTime = fGraphTime;
        m_Sync.m_fMovieTime = fMovieTime;
        GDialogs::OSSetControlText(pHost, IDC_VIDEO_SYNC_GRAPH_UNITS,
                                   GTimeUtils::GetStringFromTimeUnit(m_Sync.m_eGraphTimeUnit, true, true));
        GDialogs::OSSetControlText(pHost, IDC_VIDEO_SYNC_MOVIE_UNITS,
                                   GTimeUtils::GetStringFromTimeUnit(m_Sync.m_eMovieTimeUnit, true, true));
        GDialogs::OSEnableControl(pHost, IDOK, true);
    }
    SetSyncInfo();
    // This and RegisterGraphs read the choice back from the pop-up, so they must come after
    // OSSetStrings has filled it.
    EnableControls();
    RegisterGraphs();
}

void GVideoSyncWindow::SetTimeField(GControlID nID, double fTime)
{
    if (GControlHost* pHost = OSControlHost())
        GDialogs::OSSetControlText(pHost, nID, TimeText(fTime));
}

double GVideoSyncWindow::FieldTime(GControlID nID) const
{
    return TypedTime(OSControlHost(), nID);
}

int32_t GVideoSyncWindow::SelectedIndex() const
{
    // Stays -1 when there is no host, which callers treat like the none entry at 0: no data set is
    // chosen.
    int32_t nIndex = -1;
    if (GControlHost* pHost = OSControlHost())
        GDialogs::OSGetSelection(pHost, IDC_VIDEO_SYNC_REPLAYDATASET, &nIndex, false);
    return nIndex;
}

cppstring GVideoSyncWindow::ChosenDataSetName() const
{
    cppstring sName;
    if (GControlHost* pHost = OSControlHost(); pHost != nullptr && SelectedIndex() > 0)
        GDialogs::OSGetControlText(pHost, IDC_VIDEO_SYNC_REPLAYDATASET, &sName);
    return sName;
}

cppstring GVideoSyncWindow::SyncInfoText(double fGraphTime, ETimeUnit eGraphUnit, double fMovieTime,
                                         ETimeUnit eMovieUnit)
{
    // Both times are brought to seconds before they are compared, as their units may differ. A
    // graph time of 1500 ms and a movie time of 4 s give 2.5, so the movie is ahead; the other way
    // round gives -2.5 and the behind text. Equal times give 0 and count as ahead.
    const double d = GTimeUtils::ConvertTimeToSeconds(fMovieTime, eMovieUnit) -
                     GTimeUtils::ConvertTimeToSeconds(fGraphTime, eGraphUnit);
    const cppstring sText = QBXResourceStrings::StringValueForKey(
        d >= 0 ? L"IDSX_VIDEOSYNC_INFO_MOVIE_AHEAD" : L"IDSX_VIDEOSYNC_INFO_MOVIE_BEHIND");
    // The placeholder is a resource string too, so the number appears only if the info text
    // contains exactly that placeholder. The sign is dropped because the choice of text already
    // tells the direction.
    return GTextUtils::StringReplace(sText,
                                     QBXResourceStrings::StringValueForKey(L"IDSX_VIDEOSYNC_INFO_MOVIE_SUB"),
                                     TimeText(std::fabs(d)));
}

void GVideoSyncWindow::SetSyncInfo()
{
    if (GControlHost* pHost = OSControlHost())
        GDialogs::OSSetControlText(pHost, IDC_VIDEO_SYNC_INFO,
                                   SyncInfoText(m_Sync.m_fGraphTime, m_Sync.m_eGraphTimeUnit,
                                                m_Sync.m_fMovieTime, m_Sync.m_eMovieTimeUnit));
}

void GVideoSyncWindow::EnableControls()
{
    GControlHost* pHost = OSControlHost();
    if (pHost == nullptr)
        return;
    const bool bChosen = SelectedIndex() > 0;
    for (const GControlID nID : {IDC_VIDEO_SYNC_CHECK, IDC_VIDEO_SYNC_GRAPH_TIME, IDC_VIDEO_SYNC_GRAPH_UNITS,
                                 IDC_VIDEO_SYNC_MOVIE_TIME, IDC_VIDEO_SYNC_MOVIE_UNITS,
                                 IDC_VIDEO_SYNC_USE_IN_CAPTURE})
        GDialogs::OSEnableControl(pHost, nID, bChosen);
}

void GVideoSyncWindow::RegisterGraphs()
{
    // Done before anything can return early, so that choosing the none entry leaves no graph of
    // the page registered.
    UnRegisterGraphs();
    const cppstring sName = ChosenDataSetName();
    GApplicationServices& services = GApplicationServices::Get();
    GDataSet* pSet = !sName.empty() && services.GetApplicationObject() != nullptr
                         ? services.GetRequiredDataWorld()->GetDataSet(sName)
                         : nullptr;
    GColumn* pTime = pSet != nullptr ? pSet->GetColumn(pSet->GetTimeColumnID()) : nullptr;
    if (pTime == nullptr)
        return;
    // Graphs are matched by the text of name and units, not by the identity of the column.
    const cppstring sTimeName = pTime->GetNameWithUnits();
    for (GUIGraph2D* pGraph : GraphsOfCurrentPage(250))
        if (pGraph->GetBaseColumnNameWithUnits() == sTimeName)
            pGraph->m_pVideoSyncWindow = this;
}

void GVideoSyncWindow::UnRegisterGraphs()
{
    for (GUIGraph2D* pGraph : GraphsOfCurrentPage(272))
    {
        // Graphs that were not registered are passed over, which spares them a needless refresh.
        if (pGraph->m_pVideoSyncWindow == nullptr)
            continue;
        pGraph->m_pVideoSyncWindow = nullptr;
        pGraph->Refresh();
    }
}

void GVideoSyncWindow::OnDataSet()
{
    UnRegisterGraphs();
    RegisterGraphs();
    EnableControls();
}

void GVideoSyncWindow::OnGraphTime()
{
    OnTimeEdited(IDC_VIDEO_SYNC_GRAPH_TIME, &m_Sync.m_fGraphTime);
}

void GVideoSyncWindow::OnMovieTime()
{
    OnTimeEdited(IDC_VIDEO_SYNC_MOVIE_TIME, &m_Sync.m_fMovieTime);
}

void GVideoSyncWindow::OnTimeEdited(GControlID nID, double* pTime)
{
    GControlHost* pHost = OSControlHost();
    if (pHost == nullptr)
        return;
    cppstring sText;
    GDialogs::OSGetControlText(pHost, nID, &sText);
    *pTime = GTextUtils::CPPStringToReal(sText);
    // Both fields are checked, not just the edited one. With 1.5 as graph time and abc as movie
    // time OK is disabled, although the movie time in the record has become 0.
    GDialogs::OSEnableControl(pHost, IDOK,
                              std::isfinite(FieldTime(IDC_VIDEO_SYNC_GRAPH_TIME)) &&
                                  std::isfinite(FieldTime(IDC_VIDEO_SYNC_MOVIE_TIME)));
    SetSyncInfo();
}

void GVideoSyncWindow::HandleGraphMouseEvent(const SXMouseState& state, GUIGraph2D* pGraph)
{
    GUtils::AssertPreamble(pGraph != nullptr, kSource, "HandleGraphMouseEvent", 81, L"");
    // The marker is kept at the clicked point in logical coordinates and set before the refresh;
    // only the point's data x goes on to become the graph time.
    pGraph->m_bSyncMarkerSet = true;
    pGraph->m_SyncMarkerPosition = state.m_Point;
    pGraph->m_eSyncMarkerStyle = EPointProtectorStyle(1);
    pGraph->Refresh();
    const double x = pGraph->XConvertLogicalToDataPoint(state.m_Point, false).x;
    const cppstring sText = TimeText(x);
    if (GControlHost* pHost = OSControlHost())
        GDialogs::OSSetControlText(pHost, IDC_VIDEO_SYNC_GRAPH_TIME, sText);
    // Read back from the rounded text, so that the record agrees with what OnOK will read from the
    // field: a click at 3.1415926 gives 3.1416 in both.
    m_Sync.m_fGraphTime = GTextUtils::CPPStringToReal(sText);
    SetSyncInfo();
}

void GVideoSyncWindow::HandleMovieTimeChange(GUIQuickTimeMovie* pMovie)
{
    GUtils::AssertPreamble(pMovie != nullptr, kSource, "HandleMovieTimeChange", 110, L"");
    const cppstring sText = TimeText(pMovie->GetCurrentTimeInSeconds());
    if (GControlHost* pHost = OSControlHost())
        GDialogs::OSSetControlText(pHost, IDC_VIDEO_SYNC_MOVIE_TIME, sText);
    // The same round trip through the text as for a graph click. It does not depend on a host, so
    // the record follows the movie even when there is no field to show it.
    m_Sync.m_fMovieTime = GTextUtils::CPPStringToReal(sText);
    SetSyncInfo();
}

bool GVideoSyncWindow::OnOK()
{
    m_Sync.m_sDataSetName = ChosenDataSetName();
    const double fGraph = FieldTime(IDC_VIDEO_SYNC_GRAPH_TIME);
    const double fMovie = FieldTime(IDC_VIDEO_SYNC_MOVIE_TIME);
    if (GControlHost* pHost = OSControlHost())
    {
        GDialogs::OSGetButtonValue(pHost, IDC_VIDEO_SYNC_CHECK, &m_Sync.m_bApplyToAnalysisDataSet);
        GDialogs::OSGetButtonValue(pHost, IDC_VIDEO_SYNC_USE_IN_CAPTURE, &m_Sync.m_bUseInCapture);
    }
    // By now m_Sync already holds the chosen name and the check boxes, but the movie receives
    // nothing until both times are finite.
    if (!std::isfinite(fGraph) || !std::isfinite(fMovie))
        return false;
    m_Sync.m_fGraphTime = fGraph;
    m_Sync.m_fMovieTime = fMovie;
    // If the movie has gone, the record is handed to nobody and the window still closes with true.
    if (GUIQuickTimeMovie* pMovie = LiveMovie())
        pMovie->OnHandleSyncOK(&m_Sync);
    // The graphs are let go before the window hides, so that they do not go on reporting clicks to
    // a hidden window.
    UnRegisterGraphs();
    OSHide();
    return true;
}

GUIQuickTimeMovie* GVideoSyncWindow::LiveMovie() const
{
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    if (pPage == nullptr || m_Sync.m_pMovie == nullptr || m_nMovieID == 0)
        return nullptr;
    GStdObject* pObject = pPage->GetChildPtrByID(m_nMovieID);
    // The stored pointer is compared but not followed, since the movie may have been deleted.
    // Requiring ID and address to agree turns away another object that has taken over just one of
    // them; an ID not found gives null.
    return pObject == m_Sync.m_pMovie ? m_Sync.m_pMovie : nullptr;
}

void GVideoSyncWindow::OnClose()
{
    UnRegisterGraphs();
    OSHide();
}
