/*
 * Runs the options dialogs for objects on a page: settings are read into a record, shown, and
 * written back once accepted. The editors for lists of objects hand EditKind a reader, a merge, a
 * dialog and a writer; it takes the first object's values, clears a flag for each compared setting
 * on which another object disagrees, and records undo before the first write.
 * EditPageObjectOptions picks the editor by type, and EditSelectedObjectsOfType gathers the
 * selected objects for it. Page options and the single-axis graph dialogs keep the same order
 * without a merge. A cancelled dialog writes no record, though some readers have ended editing by
 * then.
 */
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GraphHelpers/GUIHelper.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Graphs/GUIGraphFFT.h"
#include "Graphs/GUIGraphHistogram.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Pages/GUIOval.h"
#include "Pages/GUIRect.h"
#include "Pages/GUIText.h"
#include "Pages/GUITextAnnotation.h"
#include "TablesMeters/GUIAnimatedMeter.h"
#include "TablesMeters/GUIConstant.h"
#include "TablesMeters/GUIDigitalMeter.h"
#include "TablesMeters/GUIGauge.h"
#include "TablesMeters/GUITable.h"
#include "TablesMeters/GUIThermometer.h"
#include "Video/GUIQuickTime.h"

#include <cmath>
#include <initializer_list>

namespace
{
// Passes the outcome on whether it is true or false; the decision what to do with it lies in
// GUtils::AssertPreamble. It does not stop the caller, so OfKind still tests the pointer itself
// afterwards.
void Assert(bool bCondition, const char* pEditor, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, "GPageEditOptions", pEditor, nLine, L"An object of another kind");
}

// -- Comparisons: each clears the flag where the values differ; a cleared flag is never set again.
template <class T> void Same(bool* pFlag, const T& a, const T& b)
{
    // Asks only for operator== on T, so strings, colours, enums, integers and flags share one
    // template. With font sizes 12, 14, 12 the second object clears the flag, and the third,
    // though equal to the first, leaves it cleared.
    if (!(a == b))
        *pFlag = false;
}

// Reals differ when either is NaN, so two NaN never agree.
void SameReal(bool* pFlag, double a, double b)
{
    // Both < and > are false when a NaN takes part, so without the isnan tests a limit of 1.0 and
    // a NaN would pass as equal. Equal infinities agree, and so do 0.0 and -0.0. There is no
    // tolerance: the smallest difference counts.
    if (a < b || a > b || std::isnan(a) || std::isnan(b))
        *pFlag = false;
}

void Send(std::initializer_list<GMsg::EMessage> messages)
{
    // The calls are made in the order of the braces at the call site, and none of them carries
    // data. Reordering an editor's list therefore changes the order in which the rest of the
    // program hears of the edit.
    for (GMsg::EMessage eMessage : messages)
        GMessenger::AppMessage(eMessage, nullptr);
}

// Records one undo step under the label found for pLabelKey. Callers run it after the dialog is
// accepted and before the first write. The editors for pictures, movies, curve fits, histograms
// and FFT graphs pass true for bWithData, the others false.
void RecordUndo(const wchar_t* pLabelKey, bool bWithData)
{
    // With no document open the step is skipped silently and the edit still goes ahead, so undo is
    // not a condition for changing the objects.
    if (GApplicationServices& services = GApplicationServices::Get(); services.GetDocument() != nullptr)
        services.RecordComboUndo(QBXResourceStrings::StringValueForKey(pLabelKey), bWithData, false);
}

// The objects of the list as their kind; a stranger is an assertion and left out.
template <class Kind> std::vector<Kind*> OfKind(const std::vector<GUIObject*>& vObjects, const char* pEditor)
{
    // The result keeps the order of the list, which matters because the first entry supplies the
    // values the dialog starts from. An object listed twice stays in twice.
    std::vector<Kind*> vKind;
    for (GUIObject* pObject : vObjects)
    {
        // A null entry casts to null as well, so it is asserted and dropped in the same way as an
        // object of the wrong class.
        auto* p = dynamic_cast<Kind*>(pObject);
        // The line passed is the same for every caller, since the check sits in this one template;
        // pEditor is what tells the editors apart.
        Assert(p != nullptr, pEditor, __LINE__);
        if (p != nullptr)
            vKind.push_back(p);
    }
    return vKind;
}

// The common flow: the first object's record, flags cleared by the others, the dialog, one undo step
// before any object changes, the writer for each object, then the messages.
template <class Kind, class Record, class Read, class Merge, class Dialog, class Write>
bool EditKind(const std::vector<GUIObject*>& vObjects, const char* pEditor, const wchar_t* pLabelKey,
              bool bWithData, Read read, Merge merge, Dialog dialog, Write write,
              std::initializer_list<GMsg::EMessage> messages)
{
    // Kind and Record are named by the caller, the other template arguments follow from the
    // functions passed in. From here on the code works on typed pointers, and a list with some
    // strangers goes on with the objects that fit.
    const std::vector<Kind*> vKind = OfKind<Kind>(vObjects, pEditor);
    // An empty list, or one holding nothing but strangers, ends here: no dialog, no undo step, no
    // messages. The editors can therefore be called with an empty selection.
    if (vKind.empty())
        return false;
    // The true tells the reader that this is the first object, which some readers treat
    // differently when ending an edit in progress. Flags are only cleared from here on, so the
    // record has to come from the reader with its flags already set for agreement to show.
    Record record = read(vKind.front(), true);
    // Each object is read and merged before the next is read. The record keeps the first object's
    // values, except for ID lists that some merges empty: sizes 12 and 14 leave 12 in the record
    // with its flag cleared. With a single object the loop does not run.
    for (std::size_t i = 1; i < vKind.size(); ++i)
        merge(&record, read(vKind[i], false));
    // Cancelling returns before undo, writes and messages. What the readers did on the way, such
    // as deactivating an object, is not taken back.
    if (!dialog(&record))
        return false;
    // A null key means no undo step; EditHelperDataInterpCalcOptions uses this. The step has to
    // stay ahead of the loop below, or it would be recorded when objects have already changed.
    if (pLabelKey != nullptr)
        RecordUndo(pLabelKey, bWithData);
    // Every object receives the same record, flags included, and so does the one the values came
    // from. A writer takes it as const or by value semantics only, so one object cannot alter what
    // the next one gets.
    for (Kind* pObject : vKind)
        write(pObject, record);
    // Sent once after the last write, not once per object, so receivers find all objects in their
    // new state.
    Send(messages);
    return true;
}

// Shared by text and text annotations. Each caller adds the settings that its own record has
// beyond these.
void MergeText(SGUITextDlgOptions* r, const SGUITextDlgOptions& o)
{
    Same(&r->m_bFontNameKnown, r->m_sFontName, o.m_sFontName);
    Same(&r->m_bJustificationKnown, r->m_nJustification, o.m_nJustification);
    // Colour and transparency share one flag, so the background counts as common only if both
    // agree. Two white backgrounds, one of them transparent, clear it through the next line.
    Same(&r->m_bBackgroundKnown, r->m_BackgroundColor, o.m_BackgroundColor);
    Same(&r->m_bBackgroundKnown, r->m_bBackgroundTransparent, o.m_bBackgroundTransparent);
}

// Compares font name and size only. The text colour is also part of the appearance, but it is
// compared just by the curve fit editor, which does so itself.
void MergeAppearance(SHelperAppearance* r, const SHelperAppearance& o)
{
    Same(&r->m_bFontNameKnown, r->m_sFontName, o.m_sFontName);
    Same(&r->m_bFontSizeKnown, r->m_nFontSize, o.m_nFontSize);
}

// Font, size, precision and decimal places, which most helpers compare.
template <class Record> void MergeShown(Record* r, const Record& o)
{
    // Precision and decimal places have separate flags: helpers with the same number of digits can
    // still differ in how the digits are counted, and then only the second flag is cleared.
    MergeAppearance(&r->m_Appearance, o.m_Appearance);
    Same(&r->m_bPrecisionKnown, r->m_nPrecision, o.m_nPrecision);
    Same(&r->m_bDecimalPlacesKnown, r->m_bDecimalPlaces, o.m_bDecimalPlaces);
}

// Adds the show and entire-range settings to those of MergeShown. It serves the statistics and
// integral helpers, whose records differ in type but carry the same members.
template <class Record> void MergeMeasured(Record* r, const Record& o)
{
    MergeShown(r, o);
    Same(&r->m_bShowKnown, r->m_bShow, o.m_bShow);
    Same(&r->m_bEntireRangeKnown, r->m_bEntireRange, o.m_bEntireRange);
}
} // namespace

// ---- Dispatch

void GPage::EditPageObjectOptions(EStdObjectType eType, const std::vector<GUIObject*>& vObjects)
{
    // The results of the editors are dropped here, so a caller cannot learn whether a dialog was
    // accepted. The objects are expected to match eType already; one of another class is asserted
    // and left out by the editor.
    switch (eType)
    {
    case kStdObjectTypePageTable:
        EditTableOptions(vObjects);
        break;
    case kStdObjectTypePageGraphCartesian:
        EditGraphCartesianOptions(vObjects);
        break;
    case kStdObjectTypePageGraphHistogram:
        EditGraphHistogramOptions(vObjects);
        break;
    case kStdObjectTypePageGraphFFT:
        EditGraphFFTOptions(vObjects);
        break;
    case kStdObjectTypePageQTMovie:
        EditQTMovieOptions(vObjects);
        break;
    case kStdObjectTypePageQTPicture:
        EditQTPictureOptions(vObjects);
        break;
    case kStdObjectTypePageDigitalMeter:
        EditDigitalMeterOptions(vObjects);
        break;
    case kStdObjectTypePageThermometer:
        EditThermometerOptions(vObjects);
        break;
    case kStdObjectTypePageGauge:
        EditGaugeOptions(vObjects);
        break;
    case kStdObjectTypePageAnimatedMeter:
        EditAnimatedMeterOptions(vObjects);
        break;
    case kStdObjectTypePageConstant:
        EditConstantOptions(vObjects);
        break;
    case kStdObjectTypePageText:
        EditTextOptions(vObjects);
        break;
    case kStdObjectTypePageTextAnnotation:
        EditTextAnnotationOptions(vObjects);
        break;
    case kStdObjectTypePageRectangle:
    case kStdObjectTypePageOval:
        // Both shapes share one editor. The type is passed along because the editor needs it to
        // choose the undo label.
        EditOvalAndRectOptions(vObjects, eType);
        break;
    case kStdObjectTypePageHelperPointsTangent:
        EditHelperExamineOptions(vObjects);
        break;
    case kStdObjectTypePageHelperDataStatistics:
        EditHelperDataStatisticsOptions(vObjects);
        break;
    case kStdObjectTypePageHelperDataIntegral:
        EditHelperDataIntegralOptions(vObjects);
        break;
    case kStdObjectTypePageHelperDataInterpCalc:
        // The true asks for an undo step, which this editor leaves to its caller to decide.
        EditHelperDataInterpCalcOptions(vObjects, true);
        break;
    case kStdObjectTypePageHelperPhotoDistance:
        EditHelperPhotoDistanceOptions(vObjects);
        break;
    case kStdObjectTypePageHelperGCPeakIntegralSummary:
        EditHelperGCPeakIntegralSummaryOptions(vObjects);
        break;
    case kStdObjectTypePageHelperDataCurveFit:
        // With both arguments false this route reaches only fits that are not linear and whose
        // method is not 1. Other fits are filtered out by the editor, so they have to come through
        // EditSelectedObjectsOfType with matching arguments.
        EditHelperDataCurveFitOptions(vObjects, false, false);
        break;
    case kStdObjectTypePageHelperDataEventMarker:
        EditHelperDataEventMarkerOptions(vObjects);
        break;
    case kStdObjectTypePageHelperLegend:
        EditHelperLegendOptions(vObjects);
        break;
    default:
        // Peak integrals, arrowheads and the kinds without options of their own edit nothing.
        break;
    }
}

// Collects the selected objects of exactly one type and opens their editor. The two fit arguments
// matter for curve fits alone and are ignored for every other type.
void GPage::EditSelectedObjectsOfType(EStdObjectType eType, bool bLinearFit, bool bFitMethod1)
{
    std::vector<GUIObject*> vObjects;
    for (uint64_t nID : GetSelectedObjectIDs())
    {
        // An ID that yields no object, or one that is not a GUIObject, gives null here and is
        // skipped without an assertion.
        auto* pObject = dynamic_cast<GUIObject*>(GStdObject::GetStdObjectPtr(nID));
        // The stored type is compared, not the class, so a selection of rectangles and ovals edits
        // only the kind asked for although both use the same editor.
        if (pObject != nullptr && pObject->m_eStdType == eType)
            vObjects.push_back(pObject);
    }
    // Curve fits bypass the dispatcher because it has no way to carry the two fit arguments and
    // would pass false for both.
    if (eType == kStdObjectTypePageHelperDataCurveFit)
        EditHelperDataCurveFitOptions(vObjects, bLinearFit, bFitMethod1);
    else
        EditPageObjectOptions(eType, vObjects);
}

// Edits the page itself, so there is one record and nothing to merge. The order is that of
// EditKind: read, dialog, undo step, write, then the notices.
void GPage::EditPageOptions()
{
    SPageDlgOptions options = GetSPageDlgOptions();
    // Editing the options never pops the information text up afterwards.
    m_bInfoTextPending = false;
    GDocument* pDocument = GApplicationServices::Get().GetDocument();
    // The index counts from zero and the dialog gets a number counted from one: index 0 becomes 1,
    // index 4 becomes 5. Without a document the number is 1.
    options.m_nPageNumber =
        pDocument != nullptr ? static_cast<std::size_t>(pDocument->m_nCurrentPageIndex + 1) : 1;
    // The pending flag was cleared above, before the answer is known, so it stays cleared after a
    // cancel too.
    if (!GDialogs::OSPageOptionsDialog(&options))
        return;
    // Recorded while the page still has its old options; moved below the next line, it would come
    // after the change.
    RecordUndo(L"IDSX_PAGEOPTIONS", false);
    SetSPageDlgOptions(options);
    Refresh();
    // Unlike the object editors, which send application messages, this one addresses the main
    // window alone.
    GMessenger::DispatchMessage(static_cast<uint64_t>(kStdObjectTypeMainWindow), GMsg::kUpdateDisplays,
                                nullptr);
}

// ---- Text, annotations and shapes

bool GPage::EditTextOptions(const std::vector<GUIObject*>& vObjects)
{
    // Ends any typing in progress on each text, merges the common text settings and one of its
    // own, and writes the accepted record. Typing ends while the records are read, so it has ended
    // even if the dialog is then cancelled.
    return EditKind<GUIText, SGUITextDlgOptions>(
        vObjects, "EditTextOptions", L"IDSX_ONTEXTOPTIONS", false,
        [](GUIText* p, bool bFirst)
        {
            // The first ends its typing before it is read, the others after.
            if (bFirst && p->IsEditActive())
                p->Deactivate(true);
            // The record is copied at this point. For the first text it reflects whatever
            // Deactivate changed; for the others it holds the state from before their typing
            // ended.
            SGUITextDlgOptions o = p->GetSGUITextDlgOptions();
            if (!bFirst && p->IsEditActive())
                p->Deactivate(true);
            return o;
        },
        [](SGUITextDlgOptions* r, const SGUITextDlgOptions& o)
        {
            MergeText(r, o);
            Same(&r->m_bMakeAllTextVisibleKnown, r->m_bMakeAllTextVisible, o.m_bMakeAllTextVisible);
        },
        [](SGUITextDlgOptions* r) { return GDialogs::OSTextOptionsDialog(r); },
        [](GUIText* p, const SGUITextDlgOptions& r)
        {
            // The setter comes first and HandleOptionsDlgChanges second, so the latter works with
            // the new settings. Most writers below keep this pair in the same order.
            p->SetSGUITextDlgOptions(r);
            p->HandleOptionsDlgChanges();
        },
        {GMsg::kCheckHeldObjectIDs, GMsg::kRefresh});
}

bool GPage::EditTextAnnotationOptions(const std::vector<GUIObject*>& vObjects)
{
    // Follows the text editor in how it ends typing, and adds the edge and arrowhead settings to
    // the comparison.
    return EditKind<GUITextAnnotation, SGUITextAnnotationDlgOptions>(
        vObjects, "EditTextAnnotationOptions", L"IDSX_ONTEXTANNOTATIONOPTIONS", false,
        [](GUITextAnnotation* p, bool bFirst)
        {
            // Checked before the record is read for the first annotation and after it for the
            // others, as with texts; an annotation that is not being edited is left alone in both
            // places.
            if (bFirst && p->IsEditActive())
                p->Deactivate(true);
            SGUITextAnnotationDlgOptions o = p->GetSGUITextAnnotationDlgOptions();
            if (!bFirst && p->IsEditActive())
                p->Deactivate(true);
            return o;
        },
        [](SGUITextAnnotationDlgOptions* r, const SGUITextAnnotationDlgOptions& o)
        {
            MergeText(r, o);
            Same(&r->m_bEdgeThicknessKnown, r->m_nEdgeThickness, o.m_nEdgeThickness);
            Same(&r->m_bEdgeColorKnown, r->m_EdgeColor, o.m_EdgeColor);
            Same(&r->m_bShowEdgeKnown, r->m_bShowEdge, o.m_bShowEdge);
            Same(&r->m_bNumArrowheadsKnown, r->m_nNumArrowheads, o.m_nNumArrowheads);
            // The arrowhead options are a nested record with flags of their own, so a difference
            // in them leaves the flags of the annotation's text and edge untouched.
            Same(&r->m_ArrowheadOptions.m_bRightYAxisKnown, r->m_ArrowheadOptions.m_bRightYAxis,
                 o.m_ArrowheadOptions.m_bRightYAxis);
            Same(&r->m_ArrowheadOptions.m_bPointerTypeKnown, r->m_ArrowheadOptions.m_nPointerType,
                 o.m_ArrowheadOptions.m_nPointerType);
        },
        [](SGUITextAnnotationDlgOptions* r) { return GDialogs::OSTextAnnotationOptionsDialog(r); },
        [](GUITextAnnotation* p, const SGUITextAnnotationDlgOptions& r)
        {
            p->SetSGUITextAnnotationDlgOptions(r);
            p->HandleOptionsDlgChanges();
        },
        {GMsg::kCheckHeldObjectIDs, GMsg::kRefresh});
}

bool GPage::EditOvalAndRectOptions(const std::vector<GUIObject*>& vObjects, EStdObjectType eType)
{
    // Used for the undo label only. Anything other than the oval type gets the rectangle label,
    // and reading, merging and writing are the same for both shapes through GUIOvalAndRect.
    const bool bOval = eType == kStdObjectTypePageOval;
    return EditKind<GUIOvalAndRect, SGUIOvalAndRectDlgOptions>(
        vObjects, "EditOvalAndRectOptions", bOval ? L"IDSX_ONOVALOPTIONS" : L"IDSX_ONRECTANGLEOPTIONS", false,
        [](GUIOvalAndRect* p, bool) { return p->GetSGUIOvalAndRectDlgOptions(); },
        [](SGUIOvalAndRectDlgOptions* r, const SGUIOvalAndRectDlgOptions& o)
        {
            // The flags ending in Changed work like the Known flags elsewhere: Same clears them
            // when two shapes differ. A cleared flag here means mixed values, so do not read the
            // suffix as a sign that an edit took place.
            Same(&r->m_bThicknessChanged, r->m_nThickness, o.m_nThickness);
            Same(&r->m_bEdgeColorChanged, r->m_EdgeColor, o.m_EdgeColor);
            // Fill colour and fill transparency share one flag; a difference in either one clears
            // it.
            Same(&r->m_bContentChanged, r->m_ContentColor, o.m_ContentColor);
            Same(&r->m_bContentChanged, r->m_bContentTransparent, o.m_bContentTransparent);
        },
        [](SGUIOvalAndRectDlgOptions* r) { return GDialogs::OSOvalAndRectOptionsDialog(r); },
        [](GUIOvalAndRect* p, const SGUIOvalAndRectDlgOptions& r)
        {
            p->SetSGUIOvalAndRectDlgOptions(r);
            p->HandleOptionsDlgChanges();
        },
        {GMsg::kCheckHeldObjectIDs, GMsg::kRefresh});
}

bool GPage::EditRectangleOptions(const std::vector<GUIObject*>& vObjects)
{
    return EditOvalAndRectOptions(vObjects, kStdObjectTypePageRectangle);
}

bool GPage::EditOvalOptions(const std::vector<GUIObject*>& vObjects)
{
    return EditOvalAndRectOptions(vObjects, kStdObjectTypePageOval);
}

// ---- Tables and meters

bool GPage::EditTableOptions(const std::vector<GUIObject*>& vObjects)
{
    return EditKind<GUITable, SGUITableDlgOptions>(
        vObjects, "EditTableOptions", L"IDSX_ONTABLEOPTIONS", false,
        [](GUITable* p, bool)
        {
            // Every table is deactivated before it is read, not just the first, and with false
            // where the text editors pass true. This has happened by the time the dialog opens, so
            // a cancel does not undo it.
            p->Deactivate(false);
            return p->GetSGUITableDlgOptions();
        },
        [](SGUITableDlgOptions* r, const SGUITableDlgOptions& o)
        {
            // Lists {3, 5} and {3} clear the flag and empty the record's list. A third table with
            // no IDs then equals the emptied list, but the flag stays cleared, so the selection is
            // still reported as mixed.
            if (r->m_vDataIDs != o.m_vDataIDs)
            {
                r->m_bDataIDsKnown = false;
                r->m_vDataIDs.clear();
            }
            Same(&r->m_bFontNameKnown, r->m_sFontName, o.m_sFontName);
            Same(&r->m_bFontSizeKnown, r->m_nFontSize, o.m_nFontSize);
            Same(&r->m_bBoldKnown, r->m_bBold, o.m_bBold);
            Same(&r->m_bItalicKnown, r->m_bItalic, o.m_bItalic);
            Same(&r->m_bBlackAndWhiteKnown, r->m_bColumnsBlackAndWhite, o.m_bColumnsBlackAndWhite);
            Same(&r->m_bAddNewDataKnown, r->m_bAddNewData, o.m_bAddNewData);
        },
        [](SGUITableDlgOptions* r) { return GDialogs::OSTableOptionsDialog(r); },
        [](GUITable* p, const SGUITableDlgOptions& r)
        {
            p->SetSGUITableDlgOptions(r);
            p->HandleOptionsDlgChanges();
        },
        {GMsg::kCheckHeldObjectIDs, GMsg::kRefresh});
}

bool GPage::EditDigitalMeterOptions(const std::vector<GUIObject*>& vObjects)
{
    // The columns are compared by name, not by ID, so two meters whose columns carry the same name
    // count as showing the same one.
    return EditKind<GUIDigitalMeter, SGUIDigitalMeterDlgOptions>(
        vObjects, "EditDigitalMeterOptions", L"IDSX_ONMETEROPTIONS", false,
        [](GUIDigitalMeter* p, bool) { return p->GetSGUIDigitalMeterDlgOptions(); },
        [](SGUIDigitalMeterDlgOptions* r, const SGUIDigitalMeterDlgOptions& o)
        {
            Same(&r->m_bColumnKnown, r->m_sColumnName, o.m_sColumnName);
            Same(&r->m_bFontNameKnown, r->m_sFontName, o.m_sFontName);
            Same(&r->m_bBoldKnown, r->m_bBold, o.m_bBold);
            Same(&r->m_bItalicKnown, r->m_bItalic, o.m_bItalic);
            Same(&r->m_bBlackTextKnown, r->m_bBlackText, o.m_bBlackText);
            // One flag covers background colour and transparency together, as for texts.
            Same(&r->m_bBackgroundKnown, r->m_BackgroundColor, o.m_BackgroundColor);
            Same(&r->m_bBackgroundKnown, r->m_bBackgroundTransparent, o.m_bBackgroundTransparent);
            Same(&r->m_bAlarmEnabledKnown, r->m_bAlarmEnabled, o.m_bAlarmEnabled);
            Same(&r->m_bAlarmAboveKnown, r->m_bAlarmAbove, o.m_bAlarmAbove);
            // The alarm value goes through SameReal, so a NaN in either meter leaves the value
            // mixed. It is compared even when the alarm is switched off in both.
            SameReal(&r->m_bAlarmValueKnown, r->m_fAlarmValue, o.m_fAlarmValue);
            Same(&r->m_bAlarmSoundKnown, r->m_bAlarmSound, o.m_bAlarmSound);
            Same(&r->m_bShortNameKnown, r->m_bUseShortName, o.m_bUseShortName);
        },
        [](SGUIDigitalMeterDlgOptions* r) { return GDialogs::OSDigitalMeterOptionsDialog(r); },
        [](GUIDigitalMeter* p, const SGUIDigitalMeterDlgOptions& r)
        {
            p->SetSGUIDigitalMeterDlgOptions(r);
            p->HandleOptionsDlgChanges();
        },
        {GMsg::kCheckHeldObjectIDs, GMsg::kRefresh});
}

bool GPage::EditThermometerOptions(const std::vector<GUIObject*>& vObjects)
{
    return EditKind<GUIThermometer, SGUIThermometerDlgOptions>(
        vObjects, "EditThermometerOptions", L"IDSX_ONTHERMOMETEROPTIONS", false,
        [](GUIThermometer* p, bool) { return p->GetSGUIThermometerDlgOptions(); },
        [](SGUIThermometerDlgOptions* r, const SGUIThermometerDlgOptions& o)
        {
            Same(&r->m_bColumnKnown, r->m_sColumnName, o.m_sColumnName);
            Same(&r->m_bHideNameKnown, r->m_bHideColumnName, o.m_bHideColumnName);
            Same(&r->m_bLogKnown, r->m_bLog, o.m_bLog);
            // The limits are compared as exact reals and each has its own flag: ranges 0 to 50 and
            // 0 to 100 keep the minimum common and leave only the maximum mixed.
            SameReal(&r->m_bMinKnown, r->m_fMin, o.m_fMin);
            SameReal(&r->m_bMaxKnown, r->m_fMax, o.m_fMax);
            Same(&r->m_bSecondUnitsKnown, r->m_eSecondAxisUnits, o.m_eSecondAxisUnits);
            Same(&r->m_bUnitsTextKnown, r->m_sUnits, o.m_sUnits);
        },
        [](SGUIThermometerDlgOptions* r) { return GDialogs::OSThermometerOptionsDialog(r); },
        // Only the writer: the refresh message redraws the thermometer.
        [](GUIThermometer* p, const SGUIThermometerDlgOptions& r) { p->SetSGUIThermometerDlgOptions(r); },
        {GMsg::kCheckHeldObjectIDs, GMsg::kRefresh});
}

bool GPage::EditGaugeOptions(const std::vector<GUIObject*>& vObjects)
{
    // Compares much the same settings as the thermometer, plus autoscale, which here also decides
    // whether the range can count as common.
    return EditKind<GUIGauge, SGUIGaugeDlgOptions>(
        vObjects, "EditGaugeOptions", L"IDSX_ONGAUGEOPTIONS", false,
        [](GUIGauge* p, bool) { return p->GetSGUIGaugeDlgOptions(); },
        [](SGUIGaugeDlgOptions* r, const SGUIGaugeDlgOptions& o)
        {
            Same(&r->m_bColumnKnown, r->m_sColumnName, o.m_sColumnName);
            Same(&r->m_bHideNameKnown, r->m_bHideColumnName, o.m_bHideColumnName);
            Same(&r->m_bAutoscaleKnown, r->m_bAutoscale, o.m_bAutoscale);
            Same(&r->m_bLogKnown, r->m_bLog, o.m_bLog);
            // A mixed autoscale leaves the range mixed too.
            SameReal(&r->m_bMinKnown, r->m_fMin, o.m_fMin);
            SameReal(&r->m_bMaxKnown, r->m_fMax, o.m_fMax);
            // Has to follow the autoscale comparison above. With one gauge on autoscale and one
            // off, both showing 0 to 100, the limits agree, yet both flags are cleared here. Later
            // gauges cannot bring them back, since the autoscale flag stays cleared.
            if (!r->m_bAutoscaleKnown)
                r->m_bMinKnown = r->m_bMaxKnown = false;
        },
        [](SGUIGaugeDlgOptions* r) { return GDialogs::OSGaugeOptionsDialog(r); },
        [](GUIGauge* p, const SGUIGaugeDlgOptions& r)
        {
            p->SetSGUIGaugeDlgOptions(r);
            p->HandleOptionsDlgChanges();
        },
        {GMsg::kCheckHeldObjectIDs, GMsg::kRefresh});
}

namespace
{
// One component of a point or arrow: a column or a fixed value.
void SameComponent(bool* pFlag, bool bFixed, double fValue, uint64_t nColumn, bool bOtherFixed,
                   double fOtherValue, uint64_t nOtherColumn)
{
    // All three parts are compared whichever is in use. Two components fixed at 2.0 but holding
    // column IDs 7 and 9 therefore count as different.
    Same(pFlag, bFixed, bOtherFixed);
    SameReal(pFlag, fValue, fOtherValue);
    Same(pFlag, nColumn, nOtherColumn);
}

// The first arrow's x compares only what its source uses.
void SameFirstArrowX(bool* pFlag, const GArrow& a, const GArrow& b)
{
    // Two arrows that differ in kind, one fixed and one from a column, are mixed at once.
    // Otherwise one part decides: both fixed at 2.0 agree here even if their column IDs are 7 and
    // 9, which SameComponent would report as different.
    if (a.m_bXFixed != b.m_bXFixed)
        *pFlag = false;
    else if (a.m_bXFixed)
        SameReal(pFlag, a.m_fXValue, b.m_fXValue);
    else
        Same(pFlag, a.m_nXColumnID, b.m_nXColumnID);
}

// Compares two animated meters: first the settings of the whole display, then the point, then the
// three arrows. As with the shapes, the flags ending in Changed are cleared where values differ.
void MergeAnimatedMeter(SGUIAnimatedMeterDlgOptions* r, const SGUIAnimatedMeterDlgOptions& o)
{
    Same(&r->m_bBackgroundChanged, r->m_BackgroundColor, o.m_BackgroundColor);
    Same(&r->m_bBackgroundChanged, r->m_bBackgroundTransparent, o.m_bBackgroundTransparent);
    Same(&r->m_bShowNamesChanged, r->m_bShowNames, o.m_bShowNames);
    Same(&r->m_bShowComponentsChanged, r->m_bShowComponents, o.m_bShowComponents);
    Same(&r->m_bShowXYValuesChanged, r->m_bShowXYValues, o.m_bShowXYValues);
    Same(&r->m_bShowAxesChanged, r->m_bShowAxes, o.m_bShowAxes);
    // The four limits are independent of each other, so meters that share a vertical range can
    // still be mixed horizontally.
    SameReal(&r->m_bVMinChanged, r->m_fVMin, o.m_fVMin);
    SameReal(&r->m_bVMaxChanged, r->m_fVMax, o.m_fVMax);
    SameReal(&r->m_bHMinChanged, r->m_fHMin, o.m_fHMin);
    SameReal(&r->m_bHMaxChanged, r->m_fHMax, o.m_fHMax);
    Same(&r->m_bTraceChanged, r->m_bTrace, o.m_bTrace);
    Same(&r->m_bSymmetricSpaceChanged, r->m_bSymmetricSpace, o.m_bSymmetricSpace);
    Same(&r->m_bFootprintsChanged, r->m_bShowFootprints, o.m_bShowFootprints);
    Same(&r->m_bFootprintIntervalChanged, r->m_nFootprintInterval, o.m_nFootprintInterval);
    Same(&r->m_bLinkedMovieChanged, r->m_bLinkedMovie, o.m_bLinkedMovie);

    // References into the two records, used for reading only; the flags are reached through r.
    const GPoint& p = r->m_Point;
    const GPoint& q = o.m_Point;
    // Each coordinate has one flag for all its parts, so a different source, value or column each
    // marks the whole coordinate as mixed.
    SameComponent(&r->m_bPointXChanged, p.m_bXFixed, p.m_fXValue, p.m_nXColumnID, q.m_bXFixed, q.m_fXValue,
                  q.m_nXColumnID);
    SameComponent(&r->m_bPointYChanged, p.m_bYFixed, p.m_fYValue, p.m_nYColumnID, q.m_bYFixed, q.m_fYValue,
                  q.m_nYColumnID);

    using F = SGUIAnimatedMeterDlgOptions;
    // The arrows are separate members while their flags sit in an array. These two tables put the
    // arrows in the same order, so index i means the same arrow in vMine, vOther and
    // m_VectorChanged; keep the three in step.
    const GArrow* vMine[] = {&r->m_Vector1, &r->m_Vector2, &r->m_Vector3};
    const GArrow* vOther[] = {&o.m_Vector1, &o.m_Vector2, &o.m_Vector3};
    for (std::size_t i = 0; i < 3; ++i)
    {
        // Taken by reference, so the comparisons below clear flags in the record itself; a copy
        // would lose them.
        auto& changed = r->m_VectorChanged[i];
        const GArrow& a = *vMine[i];
        const GArrow& b = *vOther[i];
        // Only the first arrow's x takes the narrower comparison. Its y, and both coordinates of
        // the other two arrows, go through SameComponent.
        if (i == 0)
            SameFirstArrowX(&changed[F::kVectorX], a, b);
        else
            SameComponent(&changed[F::kVectorX], a.m_bXFixed, a.m_fXValue, a.m_nXColumnID, b.m_bXFixed,
                          b.m_fXValue, b.m_nXColumnID);
        SameComponent(&changed[F::kVectorY], a.m_bYFixed, a.m_fYValue, a.m_nYColumnID, b.m_bYFixed,
                      b.m_fYValue, b.m_nYColumnID);
        Same(&changed[F::kVectorName], a.m_sName, b.m_sName);
        Same(&changed[F::kVectorHidden], a.m_bHidden, b.m_bHidden);
        SameReal(&changed[F::kVectorScale], a.m_fScale, b.m_fScale);
        Same(&changed[F::kVectorColor], a.m_Color, b.m_Color);
    }
}
} // namespace

bool GPage::EditAnimatedMeterOptions(const std::vector<GUIObject*>& vObjects)
{
    // Reader and writer add nothing special; the work of this editor lies in MergeAnimatedMeter,
    // which is passed by name because it is too long for a lambda.
    return EditKind<GUIAnimatedMeter, SGUIAnimatedMeterDlgOptions>(
        vObjects, "EditAnimatedMeterOptions", L"IDSX_ONANIMATEDMETEROPTIONS", false,
        [](GUIAnimatedMeter* p, bool) { return p->GetSGUIAnimatedMeterDlgOptions(); }, MergeAnimatedMeter,
        [](SGUIAnimatedMeterDlgOptions* r) { return GDialogs::OSAnimatedMeterOptsDialog(r); },
        [](GUIAnimatedMeter* p, const SGUIAnimatedMeterDlgOptions& r)
        {
            p->SetSGUIAnimatedMeterDlgOptions(r);
            p->HandleOptionsDlgChanges();
        },
        {GMsg::kCheckHeldObjectIDs, GMsg::kRefresh});
}

bool GPage::EditConstantOptions(const std::vector<GUIObject*>& vObjects)
{
    return EditKind<GUIConstant, SGUIConstantDlgOptions>(
        vObjects, "EditConstantOptions", L"IDSX_ONMATHCONSTANTSOPTIONS", false,
        [](GUIConstant* p, bool bFirst)
        {
            // The first control is read as it stands, while the others are deactivated before
            // their options are copied, so the copies reflect whatever Deactivate changed.
            if (!bFirst)
                p->Deactivate(true);
            return p->GetSGUIConstantDlgOptions();
        },
        [](SGUIConstantDlgOptions* r, const SGUIConstantDlgOptions& o)
        {
            // The flags ending in Valid follow the same rule as the Known ones: they are cleared
            // once two controls differ.
            Same(&r->m_bNameValid, r->m_sConstantName, o.m_sConstantName);
            Same(&r->m_bFontValid, r->m_sFontName, o.m_sFontName);
            Same(&r->m_bBoldValid, r->m_bBold, o.m_bBold);
            Same(&r->m_bItalicValid, r->m_bItalic, o.m_bItalic);
            Same(&r->m_bTextColorValid, r->m_TextColor, o.m_TextColor);
            // The transparency is the first control's.
            Same(&r->m_bBackgroundValid, r->m_BackgroundColor, o.m_BackgroundColor);
        },
        [](SGUIConstantDlgOptions* r) { return GDialogs::OSConstantOptsDialog(r); },
        [](GUIConstant* p, const SGUIConstantDlgOptions& r)
        {
            p->SetSGUIConstantDlgOptions(r);
            p->HandleOptionsDlgChanges();
            // Each control is refreshed right after its own change, in addition to the refresh
            // message sent after the last one.
            p->Refresh();
        },
        {GMsg::kCheckHeldObjectIDs, GMsg::kRefresh});
}

// ---- Pictures and movies

bool GPage::EditQTPictureOptions(const std::vector<GUIObject*>& vObjects)
{
    // Pictures and movies are both GUIQuickTime objects, so the cast in OfKind does not tell them
    // apart. The choice between this editor and the movie editor is made by the object type in the
    // dispatcher.
    EditKind<GUIQuickTime, SGUIQTPictureDlgOptions>(
        vObjects, "EditQTPictureOptions", L"IDSX_ONQTPICTUREOPTIONS", true,
        [](GUIQuickTime* p, bool bFirst)
        {
            // Only the first picture is deactivated; the others are read as they are.
            if (bFirst)
                p->Deactivate(false);
            return p->GetSGUIQTPictureDlgOptions();
        },
        [](SGUIQTPictureDlgOptions* r, const SGUIQTPictureDlgOptions& o)
        { Same(&r->m_bFileNameKnown, r->m_sFileName, o.m_sFileName); },
        [](SGUIQTPictureDlgOptions* r) { return GUIQuickTime::OSQTPictureOptionsDialog(r); },
        [](GUIQuickTime* p, const SGUIQTPictureDlgOptions& r)
        {
            p->SetSGUIQTPictureDlgOptions(r);
            p->HandleOptionsDlgChanges();
        },
        {GMsg::kCheckHeldObjectIDs, GMsg::kRefresh});
    // The result of EditKind is dropped, so the answer is false after an accepted dialog as well
    // as after a cancel. A caller cannot use it to tell whether pictures changed.
    return false;
}

bool GPage::EditQTMovieOptions(const std::vector<GUIObject*>& vObjects)
{
    // Works like the picture editor with the playback rate added, but passes on the result of
    // EditKind: true means that the dialog was accepted and the movies were written.
    return EditKind<GUIQuickTime, SGUIQTMovieDlgOptions>(
        vObjects, "EditQTMovieOptions", L"IDSX_ONQTMOVIEOPTIONS", true,
        [](GUIQuickTime* p, bool bFirst)
        {
            if (bFirst)
                p->Deactivate(false);
            return p->GetSGUIQTMovieDlgOptions();
        },
        [](SGUIQTMovieDlgOptions* r, const SGUIQTMovieDlgOptions& o)
        {
            Same(&r->m_bFileNameKnown, r->m_sFileName, o.m_sFileName);
            // Rates are compared exactly, so 1.0 and 0.5 are mixed, and a NaN agrees with no rate
            // at all.
            SameReal(&r->m_bPlaybackRateKnown, r->m_fPlaybackRate, o.m_fPlaybackRate);
        },
        [](SGUIQTMovieDlgOptions* r)
        {
            // Replay stops before the dialog, whatever its answer.
            GUIQuickTime::StopReplayAtSource();
            // EditKind calls this only when at least one movie was found, so an empty list neither
            // stops the replay nor opens the dialog.
            return GUIQuickTime::OSQTMovieOptionsDialog(r);
        },
        [](GUIQuickTime* p, const SGUIQTMovieDlgOptions& r)
        {
            p->SetSGUIQTMovieDlgOptions(r);
            p->HandleOptionsDlgChanges();
        },
        {GMsg::kCheckHeldObjectIDs, GMsg::kRefresh});
}

// ---- Graph helpers

bool GPage::EditHelperExamineOptions(const std::vector<GUIObject*>& vObjects)
{
    // The record holds font name and size directly rather than in an appearance, which is why
    // MergeAppearance is not used here.
    return EditKind<GUIHelper, SGUIHelperExamineDlgOptions>(
        vObjects, "EditHelperExamineOptions", L"IDSX_ONHELPEREXAMINEOPTIONS", false,
        [](GUIHelper* p, bool) { return p->GetSGUIHelperExamineDlgOptions(); },
        [](SGUIHelperExamineDlgOptions* r, const SGUIHelperExamineDlgOptions& o)
        {
            Same(&r->m_bFontNameKnown, r->m_sFontName, o.m_sFontName);
            Same(&r->m_bFontSizeKnown, r->m_nFontSize, o.m_nFontSize);
        },
        [](SGUIHelperExamineDlgOptions* r) { return GDialogs::OSHelperExamineOptionsDialog(r); },
        [](GUIHelper* p, const SGUIHelperExamineDlgOptions& r)
        {
            p->SetSGUIHelperExamineDlgOptions(r);
            p->HandleOptionsDlgChanges();
        },
        {GMsg::kCheckHeldObjectIDs, GMsg::kRefresh});
}

bool GPage::EditHelperLegendOptions(const std::vector<GUIObject*>& vObjects)
{
    // The same steps as for the examine helper, with a record, dialog and undo label of its own.
    return EditKind<GUIHelper, SGUIHelperLegendDlgOptions>(
        vObjects, "EditHelperLegendOptions", L"IDSX_ONHELPERLEGENDOPTIONS", false,
        [](GUIHelper* p, bool) { return p->GetSGUIHelperLegendDlgOptions(); },
        [](SGUIHelperLegendDlgOptions* r, const SGUIHelperLegendDlgOptions& o)
        {
            Same(&r->m_bFontNameKnown, r->m_sFontName, o.m_sFontName);
            Same(&r->m_bFontSizeKnown, r->m_nFontSize, o.m_nFontSize);
        },
        [](SGUIHelperLegendDlgOptions* r) { return GDialogs::OSHelperLegendOptionsDialog(r); },
        [](GUIHelper* p, const SGUIHelperLegendDlgOptions& r)
        {
            p->SetSGUIHelperLegendDlgOptions(r);
            p->HandleOptionsDlgChanges();
        },
        {GMsg::kCheckHeldObjectIDs, GMsg::kRefresh});
}

bool GPage::EditHelperDataStatisticsOptions(const std::vector<GUIObject*>& vObjects)
{
    // Compares with MergeMeasured, converts the font size once the dialog is accepted, and
    // recalculates each helper after its options are set.
    return EditKind<GUIHelper, SGUIHelperDataStatisticsDlgOptions>(
        vObjects, "EditHelperDataStatisticsOptions", L"IDSX_ONHELPERSTATISTICSOPTIONS", false,
        [](GUIHelper* p, bool) { return p->GetSGUIHelperDataStatisticsDlgOptions(); },
        [](SGUIHelperDataStatisticsDlgOptions* r, const SGUIHelperDataStatisticsDlgOptions& o)
        { MergeMeasured(r, o); },
        [](SGUIHelperDataStatisticsDlgOptions* r)
        {
            // A cancel leaves before the size is converted. The conversion also comes after the
            // merge, so the helpers are compared by the sizes they were read with.
            if (!GDialogs::OSHelperDataStatisticsOptionsDialog(r))
                return false;
            // Once, from the size the dialog shows to the size stored: every helper gets the same.
            r->m_Appearance.m_nFontSize = GDrawing::ScaleFontSizeForStandardText(r->m_Appearance.m_nFontSize);
            return true;
        },
        [](GUIHelper* p, const SGUIHelperDataStatisticsDlgOptions& r)
        {
            p->SetSGUIHelperDataStatisticsDlgOptions(r);
            p->HandleOptionsDlgChanges();
            // Runs last so that the calculation sees the new options, such as whether the entire
            // range is to be used.
            p->UpdateCalculation();
        },
        {GMsg::kCheckHeldObjectIDs, GMsg::kRefresh});
}

bool GPage::EditHelperDataEventMarkerOptions(const std::vector<GUIObject*>& vObjects)
{
    return EditKind<GUIHelper, SGUIHelperDataEventMarkerDlgOptions>(
        vObjects, "EditHelperDataEventMarkerOptions", L"IDSX_ONHELPEREVENTMARKEROPTIONS", false,
        [](GUIHelper* p, bool) { return p->GetSGUIHelperDataEventMarkerDlgOptions(); },
        [](SGUIHelperDataEventMarkerDlgOptions* r, const SGUIHelperDataEventMarkerDlgOptions& o)
        {
            // A marker's record is compared without precision or decimal places, so MergeShown is
            // not used; the label takes their place as a setting of its own.
            MergeAppearance(&r->m_Appearance, o.m_Appearance);
            Same(&r->m_bShowKnown, r->m_bShow, o.m_bShow);
            Same(&r->m_bLabelKnown, r->m_sLabel, o.m_sLabel);
        },
        [](SGUIHelperDataEventMarkerDlgOptions* r)
        { return GDialogs::OSHelperDataEventMarkerOptionsDialog(r); },
        [](GUIHelper* p, const SGUIHelperDataEventMarkerDlgOptions& r)
        {
            p->SetSGUIHelperDataEventMarkerDlgOptions(r);
            p->HandleOptionsDlgChanges();
            p->UpdateCalculation();
        },
        {GMsg::kCheckHeldObjectIDs, GMsg::kRefresh});
}

// Edits the fits that match both arguments and leaves the rest of the list alone. The arguments
// also choose the dialog and the undo label, so fits of different sorts are not edited together.
bool GPage::EditHelperDataCurveFitOptions(const std::vector<GUIObject*>& vObjects, bool bLinearFit,
                                          bool bFitMethod1)
{
    std::vector<GUIObject*> vKept;
    // Strangers are asserted and dropped in this first pass. EditKind runs OfKind again on what is
    // kept, which by then holds curve fits only, so nothing is asserted twice.
    for (GUIHelperDataCurveFit* pFit :
         OfKind<GUIHelperDataCurveFit>(vObjects, "EditHelperDataCurveFitOptions"))
    {
        // Both conditions must hold. With bFitMethod1 true and bLinearFit true, a linear fit of
        // method 1 stays, a linear fit of method 2 goes, and so does a method 1 fit that is not
        // linear. If none is left, EditKind returns false without a dialog.
        if ((pFit->m_nFitMethod == 1) == bFitMethod1 && pFit->IsLinearFit() == bLinearFit)
            vKept.push_back(pFit);
    }
    return EditKind<GUIHelperDataCurveFit, SGUIHelperDataCurveFitDlgOptions>(
        vKept, "EditHelperDataCurveFitOptions",
        bLinearFit ? L"IDSX_ONHELPERLINEARFITOPTIONS" : L"IDSX_ONHELPERCURVEFITOPTIONS", true,
        [](GUIHelperDataCurveFit* p, bool bFirst)
        {
            // The reader also settles m_bNoneUsesMethod1, since the method belongs to the fit
            // object. For the first fit the flag is set either way; for a later one it is only
            // forced to false when that fit uses method 1.
            SGUIHelperDataCurveFitDlgOptions o = p->GetSGUIHelperDataCurveFitDlgOptions();
            if (bFirst)
                o.m_bNoneUsesMethod1 = p->m_nFitMethod != 1;
            else if (p->m_nFitMethod == 1)
                o.m_bNoneUsesMethod1 = false;
            return o;
        },
        [](SGUIHelperDataCurveFitDlgOptions* r, const SGUIHelperDataCurveFitDlgOptions& o)
        {
            // Carries a false from any later fit into the merged record. Like the comparison flags
            // it goes one way: no later fit sets it back to true.
            if (!o.m_bNoneUsesMethod1)
                r->m_bNoneUsesMethod1 = false;
            MergeAppearance(&r->m_Appearance, o.m_Appearance);
            // Compared here because MergeAppearance covers only font name and size.
            Same(&r->m_Appearance.m_bTextColorKnown, r->m_Appearance.m_TextColor, o.m_Appearance.m_TextColor);
            Same(&r->m_bPrecisionKnown, r->m_nPrecision, o.m_nPrecision);
            Same(&r->m_bDecimalPlacesKnown, r->m_bDecimalPlaces, o.m_bDecimalPlaces);
            Same(&r->m_bShowUncertaintyKnown, r->m_bShowUncertainty, o.m_bShowUncertainty);
            Same(&r->m_bShowKnown, r->m_bShow, o.m_bShow);
            Same(&r->m_bEntireRangeKnown, r->m_bEntireRange, o.m_bEntireRange);
            Same(&r->m_bShowRMSEKnown, r->m_bShowRMSE, o.m_bShowRMSE);
            // Coefficients the merged record lacks come from this fit, all known.
            for (std::size_t i = r->m_vCoefficients.size(); i < o.m_vCoefficients.size(); ++i)
            {
                // A merged record with 2 coefficients meeting a fit with 3 takes over the third,
                // with its flags set because no earlier fit had a value to disagree with. In the
                // opposite case the extra coefficients of the record stay as they are.
                SFitCoefficient c = o.m_vCoefficients[i];
                c.m_bValueKnown = c.m_bStepKnown = c.m_bNameKnown = true;
                r->m_vCoefficients.push_back(c);
            }
            // Relies on the loop above: the record now has at least as many coefficients as this
            // fit, so indexing it is within bounds. A coefficient just copied is compared with
            // itself and stays known, unless its value or step is NaN, which clears that flag
            // again.
            for (std::size_t i = 0; i < o.m_vCoefficients.size(); ++i)
            {
                SFitCoefficient& m = r->m_vCoefficients[i];
                const SFitCoefficient& c = o.m_vCoefficients[i];
                SameReal(&m.m_bValueKnown, m.m_fValue, c.m_fValue);
                SameReal(&m.m_bStepKnown, m.m_fStep, c.m_fStep);
                Same(&m.m_bNameKnown, m.m_sName, c.m_sName);
            }
        },
        [bLinearFit, bFitMethod1](SGUIHelperDataCurveFitDlgOptions* r)
        {
            // Method 1 gets the fit dialog, which is told whether the fit is linear; the other
            // methods get the manual dialog, which is not. The undo label depends on linearity
            // alone.
            return bFitMethod1 ? GDialogs::OSHelperDataCurveFitOptionsDialog(r, bLinearFit)
                               : GDialogs::OSHelperDataManualFitOptionsDialog(r);
        },
        [](GUIHelperDataCurveFit* p, const SGUIHelperDataCurveFitDlgOptions& r)
        {
            // The messages that follow include kCurveFitAfterRead, sent once after all fits are
            // written and ahead of the refresh.
            p->SetSGUIHelperDataCurveFitDlgOptions(r);
            p->HandleOptionsDlgChanges();
        },
        {GMsg::kCheckHeldObjectIDs, GMsg::kCurveFitAfterRead, GMsg::kRefresh});
}

bool GPage::EditHelperDataIntegralOptions(const std::vector<GUIObject*>& vObjects)
{
    // Shares its comparison with the statistics helper. The size in the record goes to the writer
    // as the dialog left it.
    return EditKind<GUIHelper, SGUIHelperDataIntegralDlgOptions>(
        vObjects, "EditHelperDataIntegralOptions", L"IDSX_ONHELPERINTEGRALOPTIONS", false,
        [](GUIHelper* p, bool) { return p->GetSGUIHelperDataIntegralDlgOptions(); },
        [](SGUIHelperDataIntegralDlgOptions* r, const SGUIHelperDataIntegralDlgOptions& o)
        { MergeMeasured(r, o); },
        [](SGUIHelperDataIntegralDlgOptions* r) { return GDialogs::OSHelperDataIntegralOptionsDialog(r); },
        [](GUIHelper* p, const SGUIHelperDataIntegralDlgOptions& r)
        {
            p->SetSGUIHelperDataIntegralDlgOptions(r);
            p->HandleOptionsDlgChanges();
            // Comes after the options are stored, so that the integral is worked out again under
            // the new settings.
            p->UpdateCalculation();
        },
        {GMsg::kCheckHeldObjectIDs, GMsg::kRefresh});
}

bool GPage::EditHelperPhotoDistanceOptions(const std::vector<GUIObject*>& vObjects)
{
    // Uses MergeShown, since this record is compared without show or entire-range settings. The
    // writer does not call UpdateCalculation, unlike those of the statistics and integral helpers.
    return EditKind<GUIHelper, SGUIHelperPhotoDistanceDlgOptions>(
        vObjects, "EditHelperPhotoDistanceOptions", L"IDSX_ONHELPERPHOTODISTANCEOPTIONS", false,
        [](GUIHelper* p, bool) { return p->GetSGUIHelperPhotoDistanceDlgOptions(); },
        [](SGUIHelperPhotoDistanceDlgOptions* r, const SGUIHelperPhotoDistanceDlgOptions& o)
        { MergeShown(r, o); },
        [](SGUIHelperPhotoDistanceDlgOptions* r) { return GDialogs::OSHelperPhotoDistanceOptionsDialog(r); },
        [](GUIHelper* p, const SGUIHelperPhotoDistanceDlgOptions& r)
        {
            p->SetSGUIHelperPhotoDistanceDlgOptions(r);
            p->HandleOptionsDlgChanges();
        },
        {GMsg::kCheckHeldObjectIDs, GMsg::kRefresh});
}

bool GPage::EditHelperDataInterpCalcOptions(const std::vector<GUIObject*>& vObjects, bool bRecordUndo)
{
    // Nothing is compared: the first helper's options go to all.
    return EditKind<GUIHelper, SGUIHelperDataInterpCalcDlgOptions>(
        vObjects, "EditHelperDataInterpCalcOptions",
        bRecordUndo ? L"IDSX_ONHELPERINTERPCALCOPTIONS" : nullptr, false,
        [](GUIHelper* p, bool) { return p->GetSGUIHelperDataInterpCalcDlgOptions(); },
        [](SGUIHelperDataInterpCalcDlgOptions*, const SGUIHelperDataInterpCalcDlgOptions&) {},
        [](SGUIHelperDataInterpCalcDlgOptions* r)
        { return GDialogs::OSHelperDataInterpCalcOptionsDialog(r); },
        [](GUIHelper* p, const SGUIHelperDataInterpCalcDlgOptions& r)
        {
            p->SetSGUIHelperDataInterpCalcDlgOptions(r);
            p->HandleOptionsDlgChanges();
            p->UpdateCalculation();
        },
        {GMsg::kCheckHeldObjectIDs, GMsg::kRefresh});
}

bool GPage::EditHelperGCPeakIntegralSummaryOptions(const std::vector<GUIObject*>& vObjects)
{
    // Goes through GetCurrentProperties and SetProperties instead of a getter and setter named
    // after the record; the flow is otherwise that of the other helpers.
    return EditKind<GUIHelper, SGUIHelperGCPeakIntegralSummaryDlgOptions>(
        vObjects, "EditHelperGCPeakIntegralSummaryOptions", L"IDSX_ONHELPERGCPEAKINTEGRALSUMMARYOPTIONS",
        false, [](GUIHelper* p, bool) { return p->GetCurrentProperties(); },
        [](SGUIHelperGCPeakIntegralSummaryDlgOptions* r, const SGUIHelperGCPeakIntegralSummaryDlgOptions& o)
        { MergeShown(r, o); },
        [](SGUIHelperGCPeakIntegralSummaryDlgOptions* r)
        { return GDialogs::OSHelperGCPeakIntegralSummaryOptionsDialog(r); },
        [](GUIHelper* p, const SGUIHelperGCPeakIntegralSummaryDlgOptions& r)
        {
            p->SetProperties(r);
            p->HandleOptionsDlgChanges();
            // Last of the three calls, so the content is rebuilt from properties that are already
            // in place.
            p->RebuildContent(false);
        },
        {GMsg::kCheckHeldObjectIDs, GMsg::kRefresh});
}

// ---- Cartesian graphs

namespace
{
// Serves the left and the right axis. bAutoscale tells whether the autoscale choice takes part;
// when it is false, the record keeps the first graph's choice and its flag is not touched.
void MergeYAxis(SYAxis* r, const SYAxis& o, bool bAutoscale)
{
    // Differing trace lists leave the record with an empty list and a cleared flag. The vectors
    // are compared element by element, so the same traces in another order also count as
    // different.
    if (r->m_traceIDs != o.m_traceIDs)
    {
        r->m_bTraceIDsSet = false;
        r->m_traceIDs.clear();
    }
    if (bAutoscale)
        Same(&r->m_bAutoscaleSet, r->m_nAutoscale, o.m_nAutoscale);
    SameReal(&r->m_bMinSet, r->m_fMin, o.m_fMin);
    SameReal(&r->m_bMaxSet, r->m_fMax, o.m_fMax);
    Same(&r->m_bLabelSet, r->m_sLabel, o.m_sLabel);
    Same(&r->m_bLogSet, r->m_bLog, o.m_bLog);
}

// Compares whole graph records: display settings first, then title and ticks, then the x axis, the
// left y axis and the right one.
void MergeCartesian(SGUIGraphCartesianMultiDlgOptions* r, const SGUIGraphCartesianMultiDlgOptions& o)
{
    Same(&r->m_bShowTraceErrorBarsSet, r->m_bShowTraceErrorBars, o.m_bShowTraceErrorBars);
    Same(&r->m_bShowBaseErrorBarsSet, r->m_bShowBaseErrorBars, o.m_bShowBaseErrorBars);
    Same(&r->m_bShowUncertaintyBoxesSet, r->m_bShowUncertaintyBoxes, o.m_bShowUncertaintyBoxes);
    Same(&r->m_bShowPointProtectorsSet, r->m_bShowPointProtectors, o.m_bShowPointProtectors);
    Same(&r->m_bConnectLinesSet, r->m_bConnectLines, o.m_bConnectLines);
    Same(&r->m_bBarGraphSet, r->m_bBarGraph, o.m_bBarGraph);
    Same(&r->m_bShowPointsSet, r->m_bShowPoints, o.m_bShowPoints);
    Same(&r->m_bShowTangentSet, r->m_bShowTangent, o.m_bShowTangent);
    Same(&r->m_bInterpolateSet, r->m_bInterpolate, o.m_bInterpolate);
    Same(&r->m_bShowCursorStatusSet, r->m_bShowCursorStatus, o.m_bShowCursorStatus);
    Same(&r->m_bShowLegendSet, r->m_bShowLegend, o.m_bShowLegend);
    Same(&r->m_bTitleSet, r->m_sTitle, o.m_sTitle);
    Same(&r->m_bTitleColorSet, r->m_titleColor, o.m_titleColor);
    Same(&r->m_bMajorTickStyleSet, r->m_nMajorTickStyle, o.m_nMajorTickStyle);
    Same(&r->m_bMajorTickColorSet, r->m_majorTickColor, o.m_majorTickColor);
    Same(&r->m_bMinorTickStyleSet, r->m_nMinorTickStyle, o.m_nMinorTickStyle);
    Same(&r->m_bMinorTickColorSet, r->m_minorTickColor, o.m_minorTickColor);
    Same(&r->m_bAddNewDataSet, r->m_bAddNewData, o.m_bAddNewData);
    Same(&r->m_bDrawRainbowSet, r->m_bDrawRainbow, o.m_bDrawRainbow);
    // A reference, not a copy: the comparisons below clear the flags of the merged record through
    // it.
    SXAxis& x = r->m_xAxis;
    // Compares the text of name and units, so graphs on different columns agree as long as that
    // text is the same.
    Same(&x.m_bColumnSet, x.m_sColumnNameWithUnits, o.m_xAxis.m_sColumnNameWithUnits);
    Same(&x.m_bAutoscaleSet, x.m_nAutoscale, o.m_xAxis.m_nAutoscale);
    SameReal(&x.m_bMinSet, x.m_fMin, o.m_xAxis.m_fMin);
    SameReal(&x.m_bMaxSet, x.m_fMax, o.m_xAxis.m_fMax);
    SameReal(&x.m_bTicksRotatedAngleSet, x.m_fTicksRotatedAngle, o.m_xAxis.m_fTicksRotatedAngle);
    Same(&x.m_bShowAllValuesAsMajorTicksSet, x.m_bShowAllValuesAsMajorTicks,
         o.m_xAxis.m_bShowAllValuesAsMajorTicks);
    Same(&x.m_bLogSet, x.m_bLog, o.m_xAxis.m_bLog);
    MergeYAxis(&r->m_yAxis, o.m_yAxis, true);
    // The right axis's autoscale choice is the first graph's.
    MergeYAxis(&r->m_doubleYAxis, o.m_doubleYAxis, false);
    // Whether the right axis is shown has a flag apart from the axis settings, which are compared
    // even if neither graph shows that axis.
    Same(&r->m_doubleYAxis.m_bDoubleYAxisSet, r->m_doubleYAxis.m_bDoubleYAxis,
         o.m_doubleYAxis.m_bDoubleYAxis);
}

// Writes one graph. It is shared by the multi-graph editor and the axis dialogs, so both apply a
// record with the same three calls in the same order.
void ApplyCartesian(GUIGraphCartesian* pGraph, const SGUIGraphCartesianMultiDlgOptions& record)
{
    pGraph->SetSGUIGraphCartesianMultiDlgOptions(record);
    pGraph->HandleOptionsDlgChanges();
    pGraph->Refresh();
}

// One graph's whole record through an axis dialog.
bool EditGraphAxis(GUIGraphCartesian* pGraph, bool (*pDialog)(SGUIGraphCartesianMultiDlgOptions*))
{
    // A null graph is accepted and answered with false, before any dialog opens.
    if (pGraph == nullptr)
        return false;
    // The record covers the whole graph although the dialog deals with an axis. The settings that
    // the dialog leaves alone go back with the values read here.
    SGUIGraphCartesianMultiDlgOptions record = pGraph->GetSGUIGraphCartesianMultiDlgOptions();
    if (!pDialog(&record))
        return false;
    // Uses the same label as the full graph dialog, so the undo step has the same name whichever
    // dialog made the change.
    RecordUndo(L"IDSX_ONGRAPHCARTESIANOPTIONS", false);
    ApplyCartesian(pGraph, record);
    Send({GMsg::kCheckHeldObjectIDs, GMsg::kRefresh});
    return true;
}
} // namespace

bool GPage::EditGraphCartesianOptions(const std::vector<GUIObject*>& vObjects)
{
    // The result is dropped and the function answers true, even for a cancelled dialog or an empty
    // list. True here does not mean that a graph changed.
    EditKind<GUIGraphCartesian, SGUIGraphCartesianMultiDlgOptions>(
        vObjects, "EditGraphCartesianOptions", L"IDSX_ONGRAPHCARTESIANOPTIONS", false,
        [](GUIGraphCartesian* p, bool) { return p->GetSGUIGraphCartesianMultiDlgOptions(); }, MergeCartesian,
        [](SGUIGraphCartesianMultiDlgOptions* r) { return GDialogs::OSGraphCartesianOptionsDialog(r); },
        ApplyCartesian, {GMsg::kCheckHeldObjectIDs, GMsg::kRefresh});
    return true;
}

bool GPage::EditGraphXOptions(GUIGraphCartesian* pGraph)
{
    // The dialog function is passed as a pointer, so the two axis editors share everything but the
    // choice of dialog.
    return EditGraphAxis(pGraph, GDialogs::OSXOptionsDialog);
}

bool GPage::EditGraphYOptions(GUIGraphCartesian* pGraph, bool bTwoYAxes)
{
    // The flag only selects the dialog. Both receive the same full record, with the settings of
    // the left and the right axis.
    return EditGraphAxis(pGraph, bTwoYAxes ? GDialogs::OSDoubleYOptionsDialog : GDialogs::OSYOptionsDialog);
}

// ---- Histogram and FFT graphs

namespace
{
// A differing ID list is mixed; the histogram also shows it empty.
void SameIDs(bool* pFlag, std::vector<uint64_t>* pIDs, const std::vector<uint64_t>& vOther, bool bEmpty)
{
    // Order counts: {4, 7} and {7, 4} are different lists. Equal lists leave flag and list as they
    // are, even when the flag has been cleared before.
    if (*pIDs == vOther)
        return;
    *pFlag = false;
    // With lists {4, 7} and {4}, true leaves the record empty, while false keeps {4, 7} from the
    // first graph beside the cleared flag.
    if (bEmpty)
        pIDs->clear();
}

void MergeHistogram(SGUIGraphHistogramMultiDlgOptions* r, const SGUIGraphHistogramMultiDlgOptions& o)
{
    Same(&r->m_bTitleSet, r->m_sTitle, o.m_sTitle);
    Same(&r->m_bTitleColorSet, r->m_titleColor, o.m_titleColor);
    Same(&r->m_bShowLegendSet, r->m_bShowLegend, o.m_bShowLegend);
    Same(&r->m_bMajorTickStyleSet, r->m_nMajorTickStyle, o.m_nMajorTickStyle);
    Same(&r->m_bMajorTickColorSet, r->m_majorTickColor, o.m_majorTickColor);
    Same(&r->m_bMinorTickStyleSet, r->m_nMinorTickStyle, o.m_nMinorTickStyle);
    Same(&r->m_bMinorTickColorSet, r->m_minorTickColor, o.m_minorTickColor);
    Same(&r->m_bAddNewDataSet, r->m_bAddNewData, o.m_bAddNewData);
    // Bin size and dividing point have separate flags, so histograms with equally wide but shifted
    // bins keep the size as a common value.
    SameReal(&r->m_bBinSizeSet, r->m_fBinSize, o.m_fBinSize);
    SameReal(&r->m_bBinDivideSet, r->m_fBinDivide, o.m_fBinDivide);
    Same(&r->m_bBinAxisAutoscaleSet, r->m_nBinAxisAutoscale, o.m_nBinAxisAutoscale);
    Same(&r->m_bBinLabelSet, r->m_sBinLabel, o.m_sBinLabel);
    SameReal(&r->m_bBinAxisMinSet, r->m_fBinAxisMin, o.m_fBinAxisMin);
    SameReal(&r->m_bBinAxisMaxSet, r->m_fBinAxisMax, o.m_fBinAxisMax);
    Same(&r->m_bStackColumnsSet, r->m_bStackColumns, o.m_bStackColumns);
    SameIDs(&r->m_bInputIDsSet, &r->m_inputIDs, o.m_inputIDs, true);
    Same(&r->m_bCountsAxisAutoscaleSet, r->m_nCountsAxisAutoscale, o.m_nCountsAxisAutoscale);
    Same(&r->m_bCountsLabelSet, r->m_sCountsLabel, o.m_sCountsLabel);
    // The limits of the counts axis go through Same, whereas those of the bin axis above are reals
    // and go through SameReal.
    Same(&r->m_bCountsAxisMinSet, r->m_nCountsAxisMin, o.m_nCountsAxisMin);
    Same(&r->m_bCountsAxisMaxSet, r->m_nCountsAxisMax, o.m_nCountsAxisMax);
}

// The selected region is the first graph's.
void MergeFFT(SGUIGraphFFTOptions* r, const SGUIGraphFFTOptions& o)
{
    Same(&r->m_bTitleSet, r->m_sTitle, o.m_sTitle);
    Same(&r->m_bTitleColorSet, r->m_titleColor, o.m_titleColor);
    Same(&r->m_bShowLegendSet, r->m_bShowLegend, o.m_bShowLegend);
    Same(&r->m_bShowPeakFrequencySet, r->m_bShowPeakFrequency, o.m_bShowPeakFrequency);
    Same(&r->m_bHighPassFilterSet, r->m_bHighPassFilter, o.m_bHighPassFilter);
    Same(&r->m_bWindowSet, r->m_bWindow, o.m_bWindow);
    Same(&r->m_bMajorTickStyleSet, r->m_nMajorTickStyle, o.m_nMajorTickStyle);
    Same(&r->m_bMajorTickColorSet, r->m_majorTickColor, o.m_majorTickColor);
    Same(&r->m_bMinorTickStyleSet, r->m_nMinorTickStyle, o.m_nMinorTickStyle);
    Same(&r->m_bMinorTickColorSet, r->m_minorTickColor, o.m_minorTickColor);
    Same(&r->m_bBaseColumnSet, r->m_sBaseColumnName, o.m_sBaseColumnName);
    // The false keeps the first graph's input list in the record when the graphs differ, so the
    // cleared flag is the only sign that the lists are mixed.
    SameIDs(&r->m_bInputIDsSet, &r->m_inputIDs, o.m_inputIDs, false);
    Same(&r->m_bFrequencyLabelSet, r->m_sFrequencyLabel, o.m_sFrequencyLabel);
    Same(&r->m_bFrequencyAutoscaleSet, r->m_nFrequencyAutoscale, o.m_nFrequencyAutoscale);
    // The limits are compared whether or not the axis scales itself; a mixed autoscale does not
    // clear them as it does for gauges.
    SameReal(&r->m_bFrequencyMinSet, r->m_fFrequencyMin, o.m_fFrequencyMin);
    SameReal(&r->m_bFrequencyMaxSet, r->m_fFrequencyMax, o.m_fFrequencyMax);
    Same(&r->m_bFrequencyLogSet, r->m_bFrequencyLog, o.m_bFrequencyLog);
    Same(&r->m_bFFTLabelSet, r->m_sFFTLabel, o.m_sFFTLabel);
    Same(&r->m_bFFTAutoscaleSet, r->m_nFFTAutoscale, o.m_nFFTAutoscale);
    SameReal(&r->m_bFFTMinSet, r->m_fFFTMin, o.m_fFFTMin);
    SameReal(&r->m_bFFTMaxSet, r->m_fFFTMax, o.m_fFFTMax);
    Same(&r->m_bAmplitudeLogSet, r->m_bAmplitudeLog, o.m_bAmplitudeLog);
}
} // namespace

bool GPage::EditGraphHistogramOptions(const std::vector<GUIObject*>& vObjects)
{
    // With data: new bins change the derived columns.
    return EditKind<GUIGraphHistogram, SGUIGraphHistogramMultiDlgOptions>(
        vObjects, "EditGraphHistogramOptions", L"IDSX_ONGRAPHHISTOGRAMOPTIONS", true,
        [](GUIGraphHistogram* p, bool) { return p->GetSGUIGraphHistogramMultiDlgOptions(); }, MergeHistogram,
        [](SGUIGraphHistogramMultiDlgOptions* r) { return GDialogs::OSGraphHistogramOptionsDialog(r); },
        [](GUIGraphHistogram* p, const SGUIGraphHistogramMultiDlgOptions& r)
        {
            // Set first, then HandleOptionsDlgChanges, for each graph in turn. The data browser
            // message goes out only after the last graph is done, ahead of the held-object check
            // and the refresh.
            p->SetSGUIGraphHistogramMultiDlgOptions(r, false);
            p->HandleOptionsDlgChanges();
        },
        {GMsg::kUpdateDataBrowser, GMsg::kCheckHeldObjectIDs, GMsg::kRefresh});
}

bool GPage::EditGraphFFTOptions(const std::vector<GUIObject*>& vObjects)
{
    // Mirrors the histogram editor: an undo step with data, a setter that takes a second argument,
    // and the data browser message ahead of the other two.
    return EditKind<GUIGraphFFT, SGUIGraphFFTOptions>(
        vObjects, "EditGraphFFTOptions", L"IDSX_ONGRAPHFFTOPTIONS", true,
        [](GUIGraphFFT* p, bool) { return p->GetSGUIGraphFFTOptions(); }, MergeFFT,
        [](SGUIGraphFFTOptions* r) { return GDialogs::OSGraphFFTOptionsDialog(r); },
        [](GUIGraphFFT* p, const SGUIGraphFFTOptions& r)
        {
            p->SetSGUIGraphFFTOptions(r, false);
            p->HandleOptionsDlgChanges();
        },
        {GMsg::kUpdateDataBrowser, GMsg::kCheckHeldObjectIDs, GMsg::kRefresh});
}
