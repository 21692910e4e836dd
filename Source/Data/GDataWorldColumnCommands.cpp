/*
 * Runs the commands that create and edit columns and data sets, each built as a dialog around an
 * options record. New-column commands fill defaults, show the dialog, add a column to each target
 * data set and announce the new IDs. Edit commands sort columns by kind and merge several columns'
 * options into one record with per-field set flags. That record goes through one dialog and is
 * then applied to the columns. An undo step is recorded after a dialog is accepted and before
 * anything changes, so cancelling leaves the data untouched. Objects are passed around as IDs and
 * looked up again after the dialog.
 */
#include "Data/GDataWorld.h"

#include "App/Services/SDataBrowserState.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GSensorServices.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Formula/GCalcColumnSource.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"

#include <cmath>
#include <new>

namespace
{
// Being a function and not a macro, this needs the caller's __func__ and __LINE__ handed in; only
// the file name is filled in here. Callers still test the pointer themselves afterwards, so a
// failed condition also has a way out if the call returns.
void Assert(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, cppstring());
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The three kinds of merged records, for the fields the kinds treat alike.
enum class EColumnKind
{
    kManual,
    kCalculated,
    kFFTHistogram,
};

// The merge's "compare": a field on which a further column differs is mixed (its set flag cleared).
template <class T> void Compare(bool* pSet, const T& merged, const T& further)
{
    // Only the flag changes: the merged value stays that of the first column, and a cleared flag
    // is never set again here. With precisions 3, 5 and 3, the 5 clears the flag and the last 3,
    // though equal to the merged value, leaves it cleared.
    if (!(merged == further))
        *pSet = false;
}

// Overload resolution prefers this non-template version when both values are doubles. Two columns
// that both hold NaN therefore count as mixed.
void Compare(bool* pSet, double fMerged, double fFurther)
{
    // A value that is not a number never agrees.
    if (std::isnan(fMerged) || std::isnan(fFurther) || fMerged != fFurther)
        *pSet = false;
}

// Folds one further column into the merged record, which must already hold a complete copy of the
// first column's options. Call it once for each column after the first; the flags then add up over
// the whole selection.
void MergeDisplayOptions(SColumnOptions* pMerged, const SColumnOptions& further, EColumnKind eKind)
{
    SColumnOptions& m = *pMerged;
    Compare(&m.m_bPPStyleSet, m.m_nPPStyle, further.m_nPPStyle);
    Compare(&m.m_bIntervalSet, m.m_nInterval, further.m_nInterval);
    Compare(&m.m_bIntervalAutoSet, m.m_bIntervalAuto, further.m_bIntervalAuto);
    Compare(&m.m_bColorSet, m.m_Color, further.m_Color);
    Compare(&m.m_bDecimalPlacesSet, m.m_bDecimalPlaces, further.m_bDecimalPlaces);
    Compare(&m.m_bPrecisionSet, m.m_nPrecision, further.m_nPrecision);
    Compare(&m.m_bErrorCalculationsSet, m.m_bErrorCalculations, further.m_bErrorCalculations);
    Compare(&m.m_bErrorFixedSet, m.m_bErrorFixed, further.m_bErrorFixed);
    Compare(&m.m_bErrorConstantSet, m.m_bErrorConstant, further.m_bErrorConstant);
    Compare(&m.m_bErrorValueSet, m.m_fErrorValue, further.m_fErrorValue);
    // The list of names and the index share one flag, so a difference in either clears it. Index 2
    // in two different lists may mean two different columns, so equal indices alone are not
    // agreement.
    Compare(&m.m_bErrorColumnSet, m.m_vErrorColumnNames, further.m_vErrorColumnNames);
    Compare(&m.m_bErrorColumnSet, m.m_nErrorColumnIndex, further.m_nErrorColumnIndex);
    // For FFT and histogram columns the fields below are not compared, so the merged record keeps
    // the first column's values and flags for them. Manual and calculated columns both continue.
    if (eKind == EColumnKind::kFFTHistogram)
        return;
    Compare(&m.m_bIntervalFromColumnSet, m.m_bIntervalFromColumn, further.m_bIntervalFromColumn);
    Compare(&m.m_bIntervalColumnSet, m.m_vIntervalColumnNames, further.m_vIntervalColumnNames);
    Compare(&m.m_bIntervalColumnSet, m.m_nIntervalColumnIndex, further.m_nIntervalColumnIndex);
    // This is a permission and has no set flag: a single column that is not editable makes the
    // merged record not editable.
    m.m_bUserEditable = m.m_bUserEditable && further.m_bUserEditable;
    Compare(&m.m_bAutomaticDecimalsSet, m.m_bAutomaticDecimals, further.m_bAutomaticDecimals);
    Compare(&m.m_bForceScientificSet, m.m_bForceScientific, further.m_bForceScientific);
}

void MergeManual(SManualColumnMultiDlgOptions* pMerged, const SManualColumnMultiDlgOptions& further)
{
    SManualDefinition& m = pMerged->m_Definition;
    const SManualDefinition& f = further.m_Definition;
    Compare(&m.m_bNameSet, m.m_sName, f.m_sName);
    Compare(&m.m_bShortNameSet, m.m_sShortName, f.m_sShortName);
    Compare(&m.m_bUnitsSet, m.m_sUnits, f.m_sUnits);
    // Units are offered only where the columns convert alike.
    const bool bBothWithoutConversions = m.m_vUnitConversions.empty() && f.m_vUnitConversions.empty();
    // A merged record without conversions adopts those of the further column. The lists then match
    // by construction, and the unit names alone decide m_bShowUnits below. If both lists are
    // empty, units are shown even when the names differ.
    if (m.m_vUnitConversions.empty())
        m.m_vUnitConversions = f.m_vUnitConversions;
    m.m_bShowUnits =
        bBothWithoutConversions || (m.m_vUnitConversions == f.m_vUnitConversions && m.m_sUnits == f.m_sUnits);
    Compare(&m.m_bProtectedSet, m.m_bProtected, f.m_bProtected);
    m.m_bUserEditable = m.m_bUserEditable && f.m_bUserEditable;
    Compare(&m.m_bDataTypeSet, m.m_nDataType, f.m_nDataType);
    // Reached only when a second column is merged in, so a column edited alone keeps its own
    // sensor flag.
    m.m_bHasSensor = false;
    // The generate settings stand or fall together under one flag: a start of 0 against 1 marks
    // the whole group as mixed, even if end, increment and count agree.
    if (m.m_bGenerateOn != f.m_bGenerateOn || m.m_nGenerateType != f.m_nGenerateType ||
        m.m_fStart != f.m_fStart || m.m_fEnd != f.m_fEnd || m.m_fIncrement != f.m_fIncrement ||
        m.m_nNameStart != f.m_nNameStart || m.m_nNumber != f.m_nNumber)
        m.m_bGenerateSet = false;
    MergeDisplayOptions(&pMerged->m_DisplayOptions, further.m_DisplayOptions, EColumnKind::kManual);
}

// Works like the manual merge, with the equation as a further compared field. Here too the first
// column's record is the base, and its values remain where the columns differ.
void MergeCalculated(SCalcColumnMultiDlgOptions* pMerged, const SCalcColumnMultiDlgOptions& further)
{
    SCalcDefinition& m = pMerged->m_Definition;
    const SCalcDefinition& f = further.m_Definition;
    Compare(&m.m_bNameSet, m.m_sName, f.m_sName);
    Compare(&m.m_bShortNameSet, m.m_sShortName, f.m_sShortName);
    Compare(&m.m_bUnitsSet, m.m_sUnits, f.m_sUnits);
    Compare(&m.m_bEquationSet, m.m_sEquation, f.m_sEquation);
    // The control stays hidden only if every merged column hides it; one column that shows it is
    // enough to bring it back.
    m.m_bHideLiveReadoutControl = m.m_bHideLiveReadoutControl && f.m_bHideLiveReadoutControl;
    Compare(&m.m_bShowLiveReadoutSet, m.m_bShowLiveReadout, f.m_bShowLiveReadout);
    MergeDisplayOptions(&pMerged->m_DisplayOptions, further.m_DisplayOptions, EColumnKind::kCalculated);
}

// Names can be edited unless two of the columns share a data set, where one name would meet itself.
bool NamesNotEditable(const std::vector<uint64_t>& vIDs)
{
    // A single column, or none, gives false without asking for the data sets, since there is no
    // second column to clash with.
    return vIDs.size() >= 2 && !GUtils::IsOneColumnPerDataSet(&vIDs);
}

// The base name made free in each data set in turn, each result feeding the next.
cppstring NameFreeInAll(const GDataWorld& world, const cppstring& sBase, const std::vector<uint64_t>& vSetIDs)
{
    // An ID that finds no data set is skipped, and an empty list gives the base name back
    // unchanged.
    cppstring sName = sBase;
    for (const uint64_t nID : vSetIDs)
    {
        if (const GDataSet* pSet = world.GetDataSet(nID))
            sName = pSet->GetUniqueDataObjectName(sName, cppstring());
    }
    return sName;
}

// A new column takes the colour and style the first data set offers; with several data sets each column
// keeps the one its own data set chooses.
void OfferColorAndStyle(const GDataWorld& world, SColumnOptions* pDisplay,
                        const std::vector<uint64_t>& vSetIDs)
{
    if (vSetIDs.empty())
        return;
    // The options hold the style in a field of another type than the call's enum pointer, so it
    // passes through a local variable and is written back afterwards.
    EPointProtectorStyle eStyle = static_cast<EPointProtectorStyle>(pDisplay->m_nPPStyle);
    world.SetColumnColorAndPPStyle(&pDisplay->m_Color, &eStyle, vSetIDs.front());
    pDisplay->m_nPPStyle = eStyle;
    // The cleared flags are what NewManualColumn later reads as the sign to ask each data set for
    // its own choice. With one data set the flags stay as the defaults had them.
    if (vSetIDs.size() >= 2)
        pDisplay->m_bColorSet = pDisplay->m_bPPStyleSet = false;
}

void AnnounceNewColumns(GDataWorld& world, std::vector<uint64_t>* pNewIDs)
{
    // The receivers get a pointer to the calling command's local vector, so it is valid only until
    // that command returns and must not be kept.
    GMessenger::AppMessage(GMsg::kNewDataObjectsAdded, pNewIDs);
    world.Broadcast(GMsg::kObjectChanged, &world);
}

void RestoreBrowser(SDataBrowserState* pState)
{
    // The update goes first so that the saved selection and expansion are applied to a browser
    // that has already been refreshed; in the other order the refresh could undo them.
    GMessenger::AppMessage(GMsg::kUpdateDataBrowser, nullptr);
    GMessenger::AppMessage(GMsg::kRestoreDataBrowserState, pState);
}

// A new column shows as its data set does, and the browser shows it selected in its expanded data set.
void NoteNewColumn(GColumn& column, const GDataSet& set, std::vector<uint64_t>* pNewIDs,
                   SDataBrowserState* pState)
{
    column.SetVisible(set.IsVisible());
    pNewIDs->push_back(column.GetID());
    // The IDs are added to the state read at the start of the command, so what was selected and
    // expanded before stays in it too.
    pState->m_vSelectedIDs.push_back(column.GetID());
    pState->m_vExpandedIDs.push_back(set.GetID());
}

// The frame of the new-column commands: the browser's state is read first and given back at the end,
// whatever happened, and running out of memory is reported and ends the command there.
template <class TBody> void RunNewColumnCommand(TBody body)
{
    // The state lives outside the try block and reaches the body by reference. IDs the body
    // appended before memory ran out are therefore still in what RestoreBrowser sends. A cancelled
    // dialog also comes through here, with the state as it was read.
    SDataBrowserState state;
    GMessenger::AppMessage(GMsg::kGetDataBrowserState, &state);
    try
    {
        body(state);
    }
    catch (const std::bad_alloc&)
    {
        GUtils::MessageBox(L"Memory exception.");
    }
    RestoreBrowser(&state);
}
} // namespace

// Offers data sets, names and defaults, then adds one calculated column to the target data set
// and, if asked, to the similar ones. The result is 0 whether a column was made or the dialog was
// cancelled, so callers cannot tell the two apart by it.
int64_t GDataWorld::NewCalculatedColumn()
{
    RunNewColumnCommand(
        [this](SDataBrowserState& state)
        {
            SCalcColumnMultiDlgOptions options = GColumn::GetDefaultCalcColumnMultiDlgOptions();
            GApplicationServices& application = GApplicationServices::Get();
            // A reference into the options, so the list filled here is also the one the dialog
            // receives.
            std::vector<uint64_t>& vOffered = options.m_DataSets.m_vDataSetIDs;
            vOffered = application.GetApplicationObject() != nullptr
                           ? application.GetDataSetsForAddingColumn()
                           : GetNormalDataSetIDs();

            const cppstring sBase = Text(L"IDSX_CALC_COLUMN");
            SCalcDefinition& definition = options.m_Definition;
            definition.m_sName = NameFreeInAll(*this, sBase, vOffered);
            // The short name gets the same ending that made the long name unique. If the base were
            // "Calc" and the free name "Calc 2", substr(4) gives " 2", and a short name "C"
            // becomes "C 2". A name that no longer starts with the base adds no ending.
            definition.m_sShortName = Text(L"IDSX_CALC_COLUMN_SHORT_NAME") +
                                      (definition.m_sName.compare(0, sBase.size(), sBase) == 0
                                           ? definition.m_sName.substr(sBase.size())
                                           : cppstring());

            SColumnOptions& display = options.m_DisplayOptions;
            display.m_vIntervalColumnNames.clear();
            for (const GColumn* pColumn : GetAllColumnPtrs())
                display.m_vIntervalColumnNames.push_back(pColumn->GetFullName());
            // Both choices use the same list in the same order, so an index means the same column
            // in either. kNoIndex starts them with nothing chosen.
            display.m_vErrorColumnNames = display.m_vIntervalColumnNames;
            display.m_nIntervalColumnIndex = display.m_nErrorColumnIndex = SColumnOptions::kNoIndex;
            OfferColorAndStyle(*this, &display, vOffered);
            // Without a latest run the column goes to the first data set offered.
            if (GetDataSet(definition.m_nTargetDataSetID) == nullptr && !vOffered.empty())
                definition.m_nTargetDataSetID = vOffered.front();

            options.m_bEditingExisting = false;
            if (GDialogs::OSCalcColumnDialog(&options))
            {
                RecordUndoStep(L"IDSX_NEWCALCULATEDCOLUMN");
                std::vector<uint64_t> vTargets;
                if (definition.m_bAddToSimilarDataSets)
                    vTargets = GetSimilarDataSets(definition.m_nTargetDataSetID);
                // The chosen data set is added after its similar ones, so it is the only target
                // when the option is off.
                vTargets.push_back(definition.m_nTargetDataSetID);
                std::vector<uint64_t> vNewIDs;
                for (const uint64_t nSetID : vTargets)
                {
                    GDataSet* pSet = GetDataSet(nSetID);
                    // A target that no longer exists and a data set that returns no column are
                    // both skipped; the remaining targets still get theirs.
                    GColumn* pColumn = pSet != nullptr ? pSet->AddNewCalcColumn(options) : nullptr;
                    if (pColumn == nullptr)
                        continue;
                    NoteNewColumn(*pColumn, *pSet, &vNewIDs, &state);
                }
                AnnounceNewColumns(*this, &vNewIDs);
            }
        });
    return 0;
}

// With a null pointer the data sets come from the application object or, without one, from this
// world. A list that is given is used as it is, even when empty; accepting the dialog with no
// targets then creates a data set for the column.
void GDataWorld::NewManualColumn(const std::vector<uint64_t>* pSetIDs)
{
    RunNewColumnCommand(
        [this, pSetIDs](SDataBrowserState& state)
        {
            SManualColumnMultiDlgOptions options = GColumn::GetNewDefaultManualColumnOptions();
            GApplicationServices& application = GApplicationServices::Get();
            std::vector<uint64_t>& vTargets = options.m_DataSets.m_vDataSetIDs;
            // The IDs are copied, so adding a new data set's ID further down does not touch the
            // caller's list.
            if (pSetIDs != nullptr)
                vTargets = *pSetIDs;
            else
                vTargets = application.GetApplicationObject() != nullptr
                               ? application.GetDataSetsForAddingColumn()
                               : GetNormalDataSetIDs();

            SManualDefinition& definition = options.m_Definition;
            definition.m_sName = NameFreeInAll(*this, Text(L"IDSX_COLUMN"), vTargets);
            definition.m_sShortName = Text(L"IDSX_COLUMN_SHORT_NAME");
            definition.m_bGenerateOn = false;
            OfferColorAndStyle(*this, &options.m_DisplayOptions, vTargets);

            options.m_bEditingExisting = false;
            if (GDialogs::OSManualColumnDialog(&options))
            {
                RecordUndoStep(L"IDSX_NEWMANUALCOLUMNS");
                // The new data set's ID joins the targets and does not replace them, so data sets
                // still listed after the dialog get a column as well. The loop below then treats
                // old and new data sets alike.
                if (options.m_DataSets.m_bNewDataSet || vTargets.empty())
                {
                    const cppstring sName =
                        options.m_DataSets.m_bNewDataSet ? options.m_DataSets.m_sNewDataSetName : cppstring();
                    vTargets.push_back(AddNewDataSet(sName)->GetID());
                }
                std::vector<uint64_t> vNewIDs;
                for (const uint64_t nSetID : vTargets)
                {
                    GDataSet* pSet = GetDataSet(nSetID);
                    // Tested before the column is allocated, so a missing data set leaves no
                    // column without a home.
                    if (pSet == nullptr)
                        continue;
                    auto* pColumn = new GColumn(this);
                    // A colour or style left mixed is this data set's own choice for this column alone.
                    SManualColumnMultiDlgOptions applied = options;
                    // Each data set needs a fresh copy because the flags are filled in below.
                    // Writing to the shared options would set them on the first pass, and every
                    // later data set would inherit the first one's colour and style. A flag that
                    // is already set keeps the one value for all targets.
                    SColumnOptions& display = applied.m_DisplayOptions;
                    SColor color;
                    EPointProtectorStyle eStyle = kPointProtectorNone;
                    SetColumnColorAndPPStyle(&color, &eStyle, nSetID);
                    if (!display.m_bColorSet)
                        display.m_Color = color, display.m_bColorSet = true;
                    if (!display.m_bPPStyleSet)
                        display.m_nPPStyle = eStyle, display.m_bPPStyleSet = true;
                    // The options are applied before the column joins the data set, so the data
                    // set receives a column that already has its name and display settings.
                    pColumn->SetManualColumnMultiDlgOptions(applied);
                    pSet->AddNewColumn(pColumn, false);
                    NoteNewColumn(*pColumn, *pSet, &vNewIDs, &state);
                }
                AnnounceNewColumns(*this, &vNewIDs);
            }
        });
}

// Sends one column to the editor for its kind. An ID of 0 means nothing to edit and returns
// quietly, while any other ID that is not a column is reported through Assert first.
void GDataWorld::EditColumn(uint64_t nColumnID)
{
    if (nColumnID == 0)
        return;
    const auto* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nColumnID));
    Assert(pColumn != nullptr, __func__, __LINE__);
    if (pColumn == nullptr)
        return;
    const std::vector<uint64_t> vIDs{nColumnID};
    // The order of the tests decides the kind: user-calculated comes first, then FFT or histogram,
    // and whatever is left is treated as manual.
    if (pColumn->IsUserCalculatedColumn())
        EditCalculatedColumns(vIDs);
    else if (pColumn->IsFFT() || pColumn->IsHistogram())
        EditFFTHistColumns(vIDs);
    else
        EditManualColumns(vIDs);
}

// Splits a mixed selection by kind, since each kind has its own options record and dialog. Up to
// three dialogs follow one another, each with its own undo step, and cancelling one does not stop
// the next. A kind with no columns returns at once without a dialog.
void GDataWorld::EditColumns(const std::vector<uint64_t>* pIDs)
{
    if (pIDs == nullptr)
        return;
    std::vector<uint64_t> vManual;
    std::vector<uint64_t> vCalculated;
    std::vector<uint64_t> vBins;
    for (const uint64_t nID : *pIDs)
    {
        const auto* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID));
        Assert(pColumn != nullptr, __func__, __LINE__);
        if (pColumn == nullptr)
            continue;
        if (pColumn->IsUserCalculatedColumn())
            vCalculated.push_back(nID);
        else if (pColumn->IsFFT() || pColumn->IsHistogram())
            vBins.push_back(nID);
        else
            vManual.push_back(nID);
    }
    EditManualColumns(vManual);
    EditCalculatedColumns(vCalculated);
    EditFFTHistColumns(vBins);
}

// Merges the columns into one record, shows it and writes the accepted record to each column. The
// browser state is read before the dialog and restored only if the dialog is accepted, as a cancel
// changes nothing.
void GDataWorld::EditManualColumns(const std::vector<uint64_t>& vIDs)
{
    if (vIDs.empty())
        return;
    SManualColumnMultiDlgOptions merged;
    SDataBrowserState state;
    GMessenger::AppMessage(GMsg::kGetDataBrowserState, &state);
    bool bFirst = true;
    for (const uint64_t nID : vIDs)
    {
        auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
        if (pColumn == nullptr)
            continue;
        const SManualColumnMultiDlgOptions options = pColumn->GetManualColumnMultiDlgOptions();
        if (bFirst)
            merged = options;
        else
            MergeManual(&merged, options);
        // Cleared only after a column was really read, so the first ID that resolves supplies the
        // base record even if earlier ones were skipped.
        bFirst = false;
    }
    merged.m_bEditingExisting = true;
    merged.m_Definition.m_bNamesNotEditable = NamesNotEditable(vIDs);
    merged.m_Definition.m_vEditedColumnIDs = vIDs;
    // Generating starts switched off in the dialog, whatever the columns hold. This must follow
    // the merge, which compares the columns' own switches.
    merged.m_Definition.m_bGenerateOn = false;
    if (!GDialogs::OSManualColumnDialog(&merged))
        return;

    RecordUndoStep(L"IDSX_CURRENTCOLUMNOPTIONS");
    // Collects the columns so that the headers are set in a second pass, once all of them carry
    // their new options.
    std::vector<GColumn*> vEdited;
    for (const uint64_t nID : vIDs)
    {
        if (auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID)))
        {
            pColumn->SetManualColumnMultiDlgOptions(merged);
            vEdited.push_back(pColumn);
        }
    }
    // The collection settings name their columns after the edited ones.
    for (GColumn* pColumn : vEdited)
        GSensorServices::Get().SetCollectionColumnHeaders(*pColumn);
    RestoreBrowser(&state);
}

// Edits calculated columns through one merged record and then connects the listeners again. Only
// IDs that pass IsCalculatedColumn are kept; if none do, no dialog appears.
void GDataWorld::EditCalculatedColumns(const std::vector<uint64_t>& vIDs)
{
    if (vIDs.empty())
        return;
    SCalcColumnMultiDlgOptions merged;
    SDataBrowserState state;
    GMessenger::AppMessage(GMsg::kGetDataBrowserState, &state);
    std::vector<uint64_t> vKept;
    for (const uint64_t nID : vIDs)
    {
        auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
        if (pColumn == nullptr || !pColumn->IsCalculatedColumn())
            continue;
        const SCalcColumnMultiDlgOptions options = pColumn->GetCalcColumnMultiDlgOptions();
        // An empty vKept marks the first usable column, so the ID must be added only after this
        // test.
        if (vKept.empty())
            merged = options;
        else
            MergeCalculated(&merged, options);
        vKept.push_back(nID);
    }
    if (vKept.empty())
        return;
    merged.m_bEditingExisting = true;
    merged.m_Definition.m_bNamesNotEditable = NamesNotEditable(vKept);
    merged.m_Definition.m_vEditedColumnIDs = vKept;
    if (!GDialogs::OSCalcColumnDialog(&merged))
        return;

    RecordUndoStep(L"IDSX_CURRENTCOLUMNOPTIONS");
    for (const uint64_t nID : vKept)
    {
        // Looked up and tested again because the dialog ran in between; no pointer from the merge
        // is reused.
        auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
        if (pColumn == nullptr || !pColumn->IsCalculatedColumn())
            continue;
        // Must come before the source is looked up, so that the source ID and the input IDs read
        // below reflect the accepted equation.
        pColumn->SetCalcColumnMultiDlgOptions(merged);
        auto* pSource = dynamic_cast<GCalcColumnSource*>(GetStdObjectPtr(pColumn->m_nDataSourceID));
        Assert(pSource != nullptr, __func__, __LINE__);
        if (pSource == nullptr)
            continue;
        // A changed equation listens to its new inputs.
        pSource->RegisterListener(nID);
        for (const uint64_t nInputID : pSource->GetInputIDs())
        {
            auto* pInput = dynamic_cast<GColumn*>(GetStdObjectPtr(nInputID));
            if (pInput == nullptr)
                continue;
            // Completes the chain of notifications: the source listens to each input column and to
            // that column's parent, and the edited column listens to the source. Without these
            // links a change in a new input would not reach the column.
            pInput->RegisterListener(pSource->GetID());
            if (pInput->m_pParent != nullptr)
                pInput->m_pParent->RegisterListener(pSource->GetID());
        }
    }
    RestoreBrowser(&state);
}

// Works on display options alone, merged without the fields that MergeDisplayOptions skips for
// this kind. It neither saves nor restores the browser state; each column announces its own change
// instead.
void GDataWorld::EditFFTHistColumns(const std::vector<uint64_t>& vIDs)
{
    if (vIDs.empty())
        return;
    SColumnOptions merged;
    bool bFirst = true;
    for (const uint64_t nID : vIDs)
    {
        const GColumn* pColumn = GetColumn(nID);
        Assert(pColumn != nullptr, __func__, __LINE__);
        if (pColumn == nullptr)
            continue;
        const SColumnOptions options = pColumn->GetDisplayOptions();
        if (bFirst)
            merged = options;
        else
            MergeDisplayOptions(&merged, options, EColumnKind::kFFTHistogram);
        bFirst = false;
    }
    if (!GDialogs::OSFFTHistColumnDialog(&merged))
        return;
    RecordUndoStep(L"IDSX_CURRENTCOLUMNOPTIONS");
    for (const uint64_t nID : vIDs)
    {
        GColumn* pColumn = GetColumn(nID);
        Assert(pColumn != nullptr, __func__, __LINE__);
        if (pColumn == nullptr)
            continue;
        pColumn->SetDisplayOptions(merged);
        // Sent after the options are stored, so listeners that read the column back find the new
        // values.
        pColumn->Broadcast(GMsg::kColumnOptionsChanged, pColumn);
    }
}

// Edits one data set, and only if this world is its direct parent; an unknown ID or a data set
// held elsewhere is ignored without a message.
void GDataWorld::EditDataSet(uint64_t nSetID)
{
    GDataSet* pSet = GetDataSet(nSetID);
    if (pSet == nullptr || pSet->m_pParent != this)
        return;
    SDataSetOptions options = pSet->GetDataSetOptions();
    if (!GDialogs::OSDataSetOptionsDialog(&options))
        return;
    RecordUndoStep(L"IDSX_EDITCURRENTDATASET");
    pSet->SetDataSetOptions(options);
    // The children's own options did not change, but each broadcasts on behalf of the data set so
    // that its listeners take up the new settings.
    for (GStdObject* pChild : pSet->GetChildPtrList())
        pChild->Broadcast(GMsg::kObjectChanged, pSet);
    // Visibility is brought up to date before the browser and the data set lists are told to
    // refresh, so they do not read the old state.
    UpdateDataSetVisibility(nSetID);
    GMessenger::AppMessage(GMsg::kResyncDataBrowser, nullptr);
    GMessenger::AppMessage(GMsg::kDataSetListChanged, nullptr);
}
