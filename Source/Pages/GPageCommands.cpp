/*
 * Carries out page commands that insert objects with an undo step, and looks after the page's info
 * text and the place of the replay window. An insertion records its undo step first and then hands
 * over to CreateNewUIObject; text annotations go their own way, because they attach to the
 * selected objects. The replay methods keep the shown state and the window rectangle in the page's
 * members.
 */
#include "Base/QBXResourceStrings.h"
#include "Collection/GReplayWindow.h"
#include "Data/GDataSet.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMsg.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"

namespace
{
struct SInsertUndo
{
    GMsg::EMessage m_eMessage;
    const wchar_t* m_pLabelKey;
};

// Maps each insert message to the string key of its undo label. A message not listed here is
// recorded with an empty label.
constexpr SInsertUndo kInsertUndoLabels[] = {
    {GMsg::kNewGraphCartesian, L"IDSX_INSERT_GRAPHCARTESIAN"},
    {GMsg::kNewGraphHistogram, L"IDSX_INSERT_GRAPHHISTOGRAM"},
    {GMsg::kNewGraphFFT, L"IDSX_INSERT_GRAPHFFT"},
    {GMsg::kNewStripChart, L"IDSX_INSERT_GRAPHSTRIPCHART"},
    {GMsg::kNewConstant, L"IDSX_INSERT_CONSTANT"},
    {GMsg::kNewTextAnnotation, L"IDSX_INSERT_TEXTANNOTATION"},
    {GMsg::kNewTable, L"IDSX_INSERT_TABLE"},
    {GMsg::kNewText, L"IDSX_INSERT_TEXT"},
    {GMsg::kNewOval, L"IDSX_INSERT_OVAL"},
    {GMsg::kNewRectangle, L"IDSX_INSERT_RECTANGLE"},
    {GMsg::kNewPicture, L"IDSX_INSERT_QTPICTURE"},
    {GMsg::kNewMovie, L"IDSX_INSERT_QTMOVIE"},
    {GMsg::kNewMovieFromFile, L"IDSX_INSERT_QTMOVIEFROMVIDEOCAPTURE"},
    {GMsg::kNewDigitalMeter, L"IDSX_INSERT_DIGITALMETER"},
    {GMsg::kNewThermometer, L"IDSX_INSERT_THERMOMETER"},
    {GMsg::kNewGauge, L"IDSX_INSERT_GAUGE"},
    {GMsg::kNewAnimatedMeter, L"IDSX_INSERT_ANIMATEDMETER"},
};

// The replay window keeps this far from the screen's bottom and right edges.
constexpr int32_t kReplayBottomLimit = 12;
// Larger than the limit, so a window that has been moved up once passes the next check and stays
// put.
constexpr int32_t kReplayBottomPlace = 22;
constexpr int32_t kReplayRightMargin = 2;

GReplayWindow* ReplayWindow()
{
    return GApplicationServices::Get().GetReplayWindow();
}
} // namespace

// The result is 0 whatever happens, so a caller cannot learn from it whether an object was made.
int64_t GPage::UserCreateNewUIObjectWithUndo(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage == GMsg::kNewTextAnnotation)
        return HandleNewTextAnnotation();
    // An ID of 0 means nothing was created, and then there is no object to notify.
    const uint64_t nID = CreateNewUIObjectWithUndo(eMessage, pData);
    if (auto* pObject = dynamic_cast<GUIObject*>(nID != 0 ? GetDeepChildPtrByID(nID) : nullptr))
        pObject->UserCreated();
    return 0;
}

uint64_t GPage::CreateNewUIObjectWithUndo(GMsg::EMessage eMessage, void* pData)
{
    const wchar_t* pLabel = nullptr;
    for (const SInsertUndo& entry : kInsertUndoLabels)
    {
        if (entry.m_eMessage == eMessage)
            pLabel = entry.m_pLabelKey;
    }
    // The undo step must precede the creation so that it holds the page without the new object.
    // With no document, no step is recorded but the object is still made.
    if (GApplicationServices& services = GApplicationServices::Get(); services.GetDocument() != nullptr)
        services.RecordComboUndo(
            pLabel != nullptr ? QBXResourceStrings::StringValueForKey(pLabel) : cppstring(), true, false);
    return CreateNewUIObject(eMessage, pData);
}

// Adds one annotation to each selected graph or picture. With none selected, the page is only
// refreshed.
int64_t GPage::HandleNewTextAnnotation()
{
    const std::vector<uint64_t> vTargets =
        GetSelectedIDsByTypeVector({kStdObjectTypePageGraphCartesian, kStdObjectTypePageGraphHistogram,
                                    kStdObjectTypePageGraphFFT, kStdObjectTypePageQTPicture},
                                   true);
    if (!vTargets.empty())
    {
        // One step covers all the targets, so a single undo removes every annotation added here.
        GPage::RecordPageUndo(L"IDSX_INSERT_TEXTANNOTATION", false);
        for (uint64_t nID : vTargets)
        {
            auto* pTarget = dynamic_cast<GUIObject*>(GetChildPtrByID(nID));
            GPage::AssertPage(pTarget != nullptr, __func__, __LINE__, L"Not a page object");
            if (pTarget == nullptr)
                continue;
            // Clearing the selection does not disturb the loop, because the target IDs were
            // collected beforehand.
            SelectAll(false);
            pTarget->AddTextAnnotationWithOffset();
        }
    }
    Refresh();
    return 0;
}

// Gives the first graph that is being examined and draws a trace from a column of this data set,
// or 0 if there is none or the ID names no data set.
uint64_t GPage::GetExaminedGraphIDForDataSet(uint64_t nDataSetID) const
{
    const auto* pDataSet = dynamic_cast<const GDataSet*>(GStdObject::GetStdObjectPtr(nDataSetID));
    if (pDataSet == nullptr)
        return 0;
    for (uint64_t nID : GetAllGraphs())
    {
        const auto* pGraph = dynamic_cast<const GUIGraph2D*>(GetChildPtrByID(nID));
        if (pGraph == nullptr || !pGraph->m_bShowExamine)
            continue;
        for (uint64_t nColumn : pGraph->GetTraceColumnIDs(false))
        {
            if (pDataSet->GetColumn(nColumn) != nullptr)
                return nID;
        }
    }
    return 0;
}

void GPage::ShowInfoText()
{
    if (!m_bInfoTextPending || !m_bDisplayPageInfo)
        return;
    // Lowered before the dialog opens, so a call that arrives while it is up does not open a
    // second one.
    m_bInfoTextPending = false;
    // The dialog gets a copy, so the page keeps its own text whatever the dialog does to it.
    cppstring sText = m_sPageInfo;
    GDialogs::OSShowPageInfoDialog(&sText);
}

bool GPage::MakeReplayDialogPositionFitPage()
{
    const GDeviceRect screen = GDrawing::OSGetPixelScreenRect();
    GDeviceRect& r = m_ReplayWindowRect;
    // The size is noted first, because the right and bottom edges may move and the left and top
    // are then set from them. The window is shifted, not resized.
    const int32_t nWidth = r.right - r.left;
    const int32_t nHeight = r.bottom - r.top;
    // On a screen with its bottom at 1080, a window ending at 1068 stays, and one ending at 1070
    // moves up to 1058.
    if (r.bottom > screen.bottom - kReplayBottomLimit)
        r.bottom = screen.bottom - kReplayBottomPlace;
    if (r.right > screen.right - kReplayRightMargin)
        r.right = screen.right - kReplayRightMargin;
    r.left = r.right - nWidth;
    r.top = r.bottom - nHeight;
    return true;
}

// Unlike SetReplayShowing, this marks the document as changed.
bool GPage::ToggleReplayVisible()
{
    m_bReplayWindowShown = !m_bReplayWindowShown;
    // The position is noted on hiding as well as on showing. Without a window the last known
    // rectangle stays.
    if (GReplayWindow* pReplay = ReplayWindow())
        m_ReplayWindowRect = pReplay->GetWindowPosition();
    if (GApplicationServices& services = GApplicationServices::Get(); services.GetDocument() != nullptr)
        services.GetDocument()->SetDirty(true);
    return m_bReplayWindowShown;
}

void GPage::SetReplayShowing(bool bShow)
{
    m_bReplayWindowShown = bShow;
    if (GReplayWindow* pReplay = ReplayWindow())
        m_ReplayWindowRect = pReplay->GetWindowPosition();
}
