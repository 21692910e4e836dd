/*
 * Fits a function to a trace and shows its equation and figures in a helper box. The function, its
 * coefficients and the display precision belong to a GFunctionModel in the curve-fit data set,
 * reached through GetModel; while there is none, setters drop their values and getters use a
 * fallback. Starting a fit creates the model, adds it to the graph as a trace and then calculates.
 * Changed cells lead to a refit posted to the helper itself, whereas a unit change only renews the
 * display. Options travel as one record, filled by one method and applied by its counterpart.
 */
#include "GraphHelpers/GUIHelperDataCurveFit.h"

#include "App/Services/GPreferences.h"
#include "Base/EAppType.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "FileFormat/GFileIO.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GHelperMessages.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Pages/GXBitmap.h"
#include "Pages/GXEdit.h"
#include "Pages/TakeIfKnown.h"
#include "Pages/Types/GXColor.h"

#include <cstdlib>
#include <sstream>

namespace
{
void Assert(bool bCondition, const char* pFunction)
{
    // The line number is taken here, so calls through this function all report the same one;
    // pFunction is what tells them apart.
    GUtils::AssertPreamble(bCondition, "Source/GUIHelperDataCurveFit", pFunction, __LINE__, L"");
}

const GPreferences* Prefs()
{
    return GetAppPrefs();
}

int32_t PrefPrecision()
{
    const GPreferences* p = Prefs();
    // Without preferences the fallback is a precision of 4, and PrefDecimal answers false.
    return p != nullptr ? p->m_nDefaultFitPrecision : 4;
}

bool PrefDecimal()
{
    const GPreferences* p = Prefs();
    return p != nullptr && p->m_bDefaultFitPrecisionDecimal;
}

// The creator value of the sibling analysis application's documents.
constexpr int32_t kCreatorSiblingAnalysis = 4;
} // namespace

GUIHelperDataCurveFit::GUIHelperDataCurveFit(GStdObject* pParent)
    : GUIHelperData(kStdObjectTypePageHelperDataCurveFit, pParent)
{
    // The default options ask for the entire range to be off, as m_bUseEntireRange starts, so
    // applying them does not run UpdateCalculation on a helper that is still being built.
    SetSGUIHelperDataCurveFitDlgOptions(GetDefaultSGUIHelperDataCurveFitDlgOptions());
    SetPrecision(PrefPrecision());
    SetPrecisionDecimal(PrefDecimal());
    const cppstring sKind = L".bmp";
    m_pSelectionArrow.reset(GXBitmap::GetNamedGXBitmap(L"seltxtarrow", &sKind));
    GXElementArea model;
    model.m_nPriority = 2;
    model.m_eCursorType = ECursorType(53);
    model.m_eAction = EActionToTake(9);
    model.m_bMultipleClicks = true;
    m_ElementAreas[kGXE_HelperDataCurveFitModel] = model;
    // No weight column is a value of its own, not 0; HasWeightColumn treats both as none.
    m_nWeightColumnID = kNoWeightColumn;
    m_bRecalculateAfterLoad = false;
}

GUIHelperDataCurveFit::~GUIHelperDataCurveFit()
{
    // Done here because the base destructor, which runs afterwards, can no longer reach overrides
    // of this class.
    RemoveControlHandles();
    DeactivateLocalEdit(true);
}

GFunctionModel* GUIHelperDataCurveFit::GetFunctionModelPtrFromID(uint64_t nModelID)
{
    // A plain lookup passes false, and a missing data set gives null. InitializeFit is the place
    // that uses the creating call instead.
    const GDataSet* pCurveFits = GDataSet::GetCurveFitDataSet(false);
    return pCurveFits != nullptr ? pCurveFits->GetFunctionModel(nModelID) : nullptr;
}

bool GUIHelperDataCurveFit::IsLinearFit() const
{
    const GFunctionModel* pModel = GetModel();
    return pModel != nullptr && pModel->m_eFunctionType == kFunctionTypeLinear;
}

void GUIHelperDataCurveFit::SetCurveFitMethod(int32_t nMethod)
{
    m_nFitMethod = nMethod;
    // An automatic or moveable linear fit shows the RMSE, a manual one does not. ProcessTag
    // applies the same rule when it reads the method, so the two must change together.
    m_bShowRMSE = nMethod == kCurveFitMethodAutomatic || nMethod == kCurveFitMethodMoveableLinear;
}

bool GUIHelperDataCurveFit::HasWeightColumn() const
{
    // Both markers for none are ruled out before the lookup. An ID whose object is gone or is no
    // column also counts as no weight.
    return m_nWeightColumnID != kNoWeightColumn && m_nWeightColumnID != 0 &&
           dynamic_cast<const GColumn*>(GetStdObjectPtr(m_nWeightColumnID)) != nullptr;
}

void GUIHelperDataCurveFit::SetWeightColumnID(uint64_t nID)
{
    m_nWeightColumnID = nID;
    // Listening to the column lets its messages reach this helper, so that a change of its cells
    // leads to a refit. An ID that names no column is still stored, without registration.
    if (HasWeightColumn())
        GetStdObjectPtr(nID)->RegisterListener(GetID());
}

cppstring GUIHelperDataCurveFit::GetShortVariableName()
{
    // The default name stands unless the base column offers a usable one. The short name is
    // preferred and the full name is used when it is empty; a name that fails OSIsOKInDialog
    // leaves the default.
    cppstring sName = QBXResourceStrings::StringValueForKey(L"IDSX_DEFAULT_EQ_VAR_SUB");
    // A damaged document can leave a fit without its graph: the default variable then, as without a base.
    if (GetGraph2D() == nullptr)
    {
        GUtils::Trace(L"*** A curve fit without a graph.", __FILE__, __func__, __LINE__);
        return sName;
    }
    const auto* pBase = dynamic_cast<const GColumn*>(GetStdObjectPtr(GetBaseColumnID()));
    if (pBase == nullptr)
        return sName;
    const cppstring& sColumnName = pBase->GetShortName().empty() ? pBase->GetName() : pBase->GetShortName();
    if (OSIsOKInDialog(sColumnName))
        sName = sColumnName;
    return sName;
}

namespace
{
void InitializeFit(GUIHelperDataCurveFit* pHelper, const wchar_t* pNameKey, EFunctionType eType)
{
    // The data set is created on demand, since the first fit of a document may find none. If no
    // model can be made, the helper is left as it was.
    GDataSet* pCurveFits = GDataSet::GetOrCreateCurveFitDataSet();
    GFunctionModel* pModel =
        pCurveFits != nullptr
            ? pCurveFits->AddNewFunctionModel(QBXResourceStrings::StringValueForKey(pNameKey))
            : nullptr;
    if (pModel == nullptr)
        return;
    pModel->ModifyFunctionModel(eType, 1.0, pHelper->GetShortVariableName());
    // The ID is stored before the precision is set, because the setters write into the model that
    // GetModel finds; in the reverse order the preferences would be lost.
    pHelper->m_nFitModelID = pModel->GetID();
    pHelper->m_bShowUncertainty = false;
    pHelper->SetPrecision(PrefPrecision());
    pHelper->SetPrecisionDecimal(PrefDecimal());
    GUIGraph2D* pGraph = pHelper->GetGraph2D();
    Assert(pGraph != nullptr, "InitializeLinearFit");
    // Without a graph the model and its ID remain, but no trace is added and nothing is
    // calculated.
    if (pGraph == nullptr)
        return;
    pGraph->AppendTraceID(static_cast<unsigned long>(pHelper->m_nFitModelID),
                          static_cast<unsigned long>(pHelper->GetBaseColumnID()));
    // Keeps AddCurveFitToGraph from appending the same model as a second trace.
    pHelper->m_bTraceAdded = true;
    pHelper->UpdateCalculation();
    pHelper->Refresh();
}
} // namespace

void GUIHelperDataCurveFit::InitializeLinearFit()
{
    InitializeFit(this, L"IDSX_EQ2", kFunctionTypeLinear);
}

void GUIHelperDataCurveFit::InitializeExponentialFit()
{
    InitializeFit(this, L"IDSX_EQ14", kFunctionTypeBase10Exponent);
}

void GUIHelperDataCurveFit::ModifyFunctionModel(EFunctionType eType, double fParameter, bool bRecalculate)
{
    GFunctionModel* pModel = GetModel();
    if (pModel == nullptr)
        return;
    pModel->ModifyFunctionModel(eType, fParameter, GetShortVariableName());
    // A caller that makes further changes can pass false and calculate once at the end.
    if (bRecalculate)
        UpdateCalculation();
}

bool GUIHelperDataCurveFit::ModifyFunctionModel(const cppstring& sEquation, const cppstring& sNames,
                                                const cppstring& sUnits)
{
    // The result is true with or without a model, so it tells the caller nothing about whether the
    // equation was taken. This overload does not recalculate either.
    if (GFunctionModel* pModel = GetModel())
        pModel->ModifyFunctionModel(sEquation, sNames, sUnits);
    return true;
}

void GUIHelperDataCurveFit::AddCurveFitToGraph(GUIGraph2D* pGraph)
{
    if (pGraph == nullptr || m_bTraceAdded)
        return;
    // The trace is the model itself, paired with the base column of the fitted data, so that both
    // are drawn against the same x values.
    pGraph->AppendTraceID(static_cast<unsigned long>(m_nFitModelID),
                          static_cast<unsigned long>(GetBaseColumnID()));
    m_bTraceAdded = true;
}

// ---- Queries

std::vector<cppstring> GUIHelperDataCurveFit::GetCoefficientStringsWithPrecision() const
{
    const GFunctionModel* pModel = GetModel();
    return pModel != nullptr
               ? pModel->GetCoefficientStringsWithPrecision(GetPrecision(), IsPrecisionDecimal(), false)
               : std::vector<cppstring>();
}

bool GUIHelperDataCurveFit::IsXInRange(double x) const
{
    // Only an automatic fit is bound to a range. Manual and moveable fits accept every x, whatever
    // range is stored.
    if (m_nFitMethod != kCurveFitMethodAutomatic || m_bUseEntireRange)
        return true;
    return GUtils::IsBetween(m_fRangeStart, x, m_fRangeEnd);
}

bool GUIHelperDataCurveFit::IsDisplayingFullContent()
{
    // A fit that is not automatic counts as full even while its columns are being collected,
    // because the base class is not asked.
    return m_nFitMethod == kCurveFitMethodAutomatic ? GUIHelperData::IsDisplayingFullContent() : true;
}

int32_t GUIHelperDataCurveFit::GetPrecision() const
{
    const GFunctionModel* pModel = GetModel();
    // The model's value is the one in force, and m_nPrecision of the base class is not used for a
    // fit. The preference answers only while there is no model.
    return pModel != nullptr ? pModel->m_nPrecision : PrefPrecision();
}

bool GUIHelperDataCurveFit::IsPrecisionDecimal() const
{
    const GFunctionModel* pModel = GetModel();
    return pModel != nullptr ? pModel->m_bPrecisionIsDecimal : PrefDecimal();
}

void GUIHelperDataCurveFit::SetPrecision(int32_t nPrecision)
{
    if (GFunctionModel* pModel = GetModel())
        pModel->m_nPrecision = nPrecision;
}

void GUIHelperDataCurveFit::SetPrecisionDecimal(bool bDecimal)
{
    GFunctionModel* pModel = GetModel();
    if (pModel == nullptr)
        return;
    pModel->m_bPrecisionIsDecimal = bDecimal;
    // Choosing significant figures also ends the automatic choice of decimals; choosing decimal
    // places leaves that flag as it is.
    if (!bDecimal)
        pModel->m_bAutomaticDecimal = false;
}

void GUIHelperDataCurveFit::SetColor(const SColor& color)
{
    GUIHelper::SetColor(color);
    // The model carries the colour too, since it is drawn as a trace; the graph is refreshed so
    // that box and curve change together.
    if (GFunctionModel* pModel = GetModel())
        pModel->m_Color = color;
    if (GUIGraph2D* pGraph = GetGraph2D())
        pGraph->Refresh();
}

// ---- Options

SGUIHelperDataCurveFitDlgOptions GUIHelperDataCurveFit::GetDefaultSGUIHelperDataCurveFitDlgOptions()
{
    SGUIHelperDataCurveFitDlgOptions options;
    GFontSpec spec;
    GDrawing::SetFontFromDefaultFontSpec(&spec, false);
    options.m_Appearance.m_sFontName = spec.m_sFontName;
    // The size is adapted by GetHelperFontSize instead of being taken straight from the default
    // font.
    options.m_Appearance.m_nFontSize = GetHelperFontSize(spec.m_nFontSize);
    options.m_Appearance.m_TextColor = GXColor::GetStandardColor(EColor(46));
    // These are fixed values, not the user's preferences. The constructor and InitializeFit apply
    // the preferred precision afterwards.
    options.m_nPrecision = 4;
    options.m_bDecimalPlaces = false;
    options.m_bNoneUsesMethod1 = true;
    options.m_bShowUncertainty = true;
    options.m_bShow = true;
    options.m_bShowRMSE = true;
    options.m_bEntireRange = false;
    return options;
}

SGUIHelperDataCurveFitDlgOptions GUIHelperDataCurveFit::GetSGUIHelperDataCurveFitDlgOptions() const
{
    SGUIHelperDataCurveFitDlgOptions options;
    options.m_Appearance = CurrentAppearance();
    options.m_nPrecision = GetPrecision();
    options.m_bDecimalPlaces = IsPrecisionDecimal();
    options.m_bNoneUsesMethod1 = true;
    options.m_bShowUncertainty = m_bShowUncertainty;
    options.m_bShow = IsVisible();
    options.m_bShowRMSE = m_bShowRMSE;
    options.m_bEntireRange = m_bUseEntireRange;
    const GFunctionModel* pModel = GetModel();
    // Without its model (a damaged document) the fit shows the coefficients its record last took.
    if (m_nFitMethod != kCurveFitMethodAutomatic && pModel == nullptr)
        options.m_vCoefficients = m_CurveFitOptions.m_vCoefficients;
    if (m_nFitMethod != kCurveFitMethodAutomatic && pModel != nullptr)
    {
        const std::vector<cppstring> vNames = pModel->GetCoefficientNamesWithTag();
        // The model decides how many coefficients there are; steps and names may be fewer. With
        // two coefficients and one increment of 0.5, the second gets a step of 0, and a missing
        // name becomes empty.
        for (std::size_t i = 0; i < pModel->m_vCoefficients.size(); ++i)
        {
            SFitCoefficient c;
            c.m_fValue = pModel->m_vCoefficients[i];
            c.m_fStep = i < m_vCoefficientIncrements.size() ? m_vCoefficientIncrements[i] : 0.0;
            c.m_sName = i < vNames.size() ? vNames[i] : cppstring();
            options.m_vCoefficients.push_back(c);
        }
    }
    const bool bLinear = IsLinearFit();
    // Dragging is offered only for a linear function whose fit is not automatic, and it counts as
    // switched on only for the moveable method. With an automatic fit both flags are false.
    options.m_bMoveableOffered = bLinear && m_nFitMethod != kCurveFitMethodAutomatic;
    options.m_bManualAdjustment = bLinear && m_nFitMethod == kCurveFitMethodMoveableLinear;
    return options;
}

void GUIHelperDataCurveFit::SetSGUIHelperDataCurveFitDlgOptions(const SGUIHelperDataCurveFitDlgOptions& o)
{
    // Paired with EndSettingOptions at the end. No path between them returns early, and a new one
    // would have to keep the pair intact.
    BeginSettingOptions();
    TakeAppearance(o.m_Appearance, &m_CurveFitOptions.m_Appearance);
    // Flagged fields are applied and the others keep their present value, so one record can be
    // applied to several fits without making them equal in everything.
    GFontSpec spec = m_fontSpec;
    if (o.m_Appearance.m_bFontNameKnown)
        spec.SetFontName(o.m_Appearance.m_sFontName);
    if (o.m_Appearance.m_bFontSizeKnown)
        spec.m_nFontSize = o.m_Appearance.m_nFontSize;
    m_fontSpec = spec;
    if (o.m_Appearance.m_bTextColorKnown)
        SetColor(o.m_Appearance.m_TextColor);
    if (o.m_bPrecisionKnown)
        SetPrecision(o.m_nPrecision);
    if (o.m_bDecimalPlacesKnown)
        SetPrecisionDecimal(o.m_bDecimalPlaces);
    TakeIfKnown(o.m_bShowUncertaintyKnown, &m_bShowUncertainty, o.m_bShowUncertainty);
    if (o.m_bShowKnown)
        SetVisible(o.m_bShow);
    TakeIfKnown(o.m_bShowRMSEKnown, &m_bShowRMSE, o.m_bShowRMSE);
    // Calculates only on a real change of the flag, so applying unchanged options costs no new
    // fit.
    if (o.m_bEntireRangeKnown && o.m_bEntireRange != m_bUseEntireRange)
    {
        m_bUseEntireRange = o.m_bEntireRange;
        UpdateCalculation();
    }
    GFunctionModel* pModel = GetModel();
    if (pModel != nullptr && pModel->m_eFunctionType == kFunctionTypeLinear)
    {
        // The method is settled before the coefficients are looked at: an automatic linear fit
        // switched to moveable here can take coefficients in the same call. The adjustment flag is
        // read without a known flag, so a record that leaves it false turns a moveable fit into a
        // manual one.
        if (o.m_bManualAdjustment && m_nFitMethod != kCurveFitMethodMoveableLinear)
        {
            m_nFitMethod = kCurveFitMethodMoveableLinear;
            m_bShowRMSE = true;
            AddControlHandles();
        }
        else if (!o.m_bManualAdjustment && m_nFitMethod == kCurveFitMethodMoveableLinear)
        {
            m_nFitMethod = kCurveFitMethodManual;
            m_bShowRMSE = false;
            // The handles exist only for the moveable method, so leaving it takes them away, just
            // as entering it adds them.
            RemoveControlHandles();
        }
    }
    if (m_nFitMethod != kCurveFitMethodAutomatic && !o.m_vCoefficients.empty())
    {
        // A damaged document can leave a manual fit without its model: the record keeps the flagged
        // values, and no model is made up for it.
        if (pModel == nullptr)
        {
            GUtils::Trace(L"*** A manual curve fit without its model.", __FILE__, __func__, __LINE__);
            std::vector<SFitCoefficient>& vKept = m_CurveFitOptions.m_vCoefficients;
            // The shorter of the two lists sets the limit: entries beyond those already in the
            // record are ignored, not added.
            for (std::size_t i = 0; i < o.m_vCoefficients.size() && i < vKept.size(); ++i)
            {
                const SFitCoefficient& c = o.m_vCoefficients[i];
                TakeIfKnown(c.m_bValueKnown, &vKept[i].m_fValue, c.m_fValue);
                TakeIfKnown(c.m_bStepKnown, &vKept[i].m_fStep, c.m_fStep);
                TakeIfKnown(c.m_bNameKnown, &vKept[i].m_sName, c.m_sName);
            }
        }
        else
        {
            // The changes are collected in a copy and handed over once. Of coefficients 2 and 3,
            // with only the second flagged as 5, the copy becomes 2 and 5, and one refresh
            // follows. If nothing differs there is no refresh.
            std::vector<double> vCoefficients = pModel->m_vCoefficients;
            for (std::size_t i = 0; i < o.m_vCoefficients.size() && i < vCoefficients.size(); ++i)
            {
                if (o.m_vCoefficients[i].m_bValueKnown)
                    vCoefficients[i] = o.m_vCoefficients[i].m_fValue;
            }
            if (vCoefficients != pModel->m_vCoefficients)
                SetCoefficientsAndRefresh(vCoefficients);
            // Steps are kept in the helper, not in the model, and need no recalculation. Only
            // existing increments are changed.
            for (std::size_t i = 0; i < o.m_vCoefficients.size() && i < m_vCoefficientIncrements.size(); ++i)
            {
                if (o.m_vCoefficients[i].m_bStepKnown)
                    m_vCoefficientIncrements[i] = o.m_vCoefficients[i].m_fStep;
            }
        }
    }
    EndSettingOptions();
}

void GUIHelperDataCurveFit::CopyFromMostRecentlyCreated(GUIObject* pObject)
{
    const auto* pOther = dynamic_cast<const GUIHelperDataCurveFit*>(pObject);
    Assert(pOther != nullptr, "CopyFromMostRecentlyCreated");
    if (pOther != nullptr)
        SetSGUIHelperDataCurveFitDlgOptions(pOther->GetSGUIHelperDataCurveFitDlgOptions());
}

void GUIHelperDataCurveFit::HandleDoubleClick(const SXMouseState& /*state*/)
{
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    Assert(pPage != nullptr, "HandleDoubleClick");
    if (pPage == nullptr)
        return;
    // The dialog gets the whole selection of curve fits, but whether it is linear and automatic is
    // judged by the fit that was clicked.
    pPage->EditHelperDataCurveFitOptions(pPage->GetListOfSelected(kStdObjectTypePageHelperDataCurveFit),
                                         IsLinearFit(), m_nFitMethod == kCurveFitMethodAutomatic);
}

// ---- Placement

void GUIHelperDataCurveFit::SetInitialRange(double fStart, double fEnd, uint64_t nDataID)
{
    const GFunctionModel* pModel = GetModel();
    // A model with a time offset starts at that offset, whatever start was asked for: with a start
    // of 0, an end of 10 and an offset of 1.5, the range becomes 1.5 to 10.
    if (pModel != nullptr && pModel->m_bUseTimeOffset)
        fStart = pModel->m_fTimeOffset;
    GUIHelperData::SetInitialRange(fStart, fEnd, nDataID);
    // The handles are placed after the base class has stored the range and calculated, because
    // they depend on the new state.
    UpdateControlHandlePlacement();
}

void GUIHelperDataCurveFit::CenterAndConstrainBounds()
{
    GUIGraph2D* pGraph = GetGraph2D();
    Assert(pGraph != nullptr, "CenterAndConstrainBounds");
    if (pGraph == nullptr)
        return;
    // The box goes to the middle of the selection, or of the whole view without one. A selection
    // from 2 to 6 in x and 10 to 30 in y gives the data point (4, 20), which is converted to
    // logical units before the box is placed.
    const GRealRect target = pGraph->m_bHasSelection ? pGraph->m_SelectionRect : pGraph->GetViewRect();
    const SRealPoint centre{(target.left + target.right) / 2, (target.top + target.bottom) / 2};
    ConstrainBounds(GetXBounds(), pGraph->XConvertDataToLogicalPoint(centre, false));
}

void GUIHelperDataCurveFit::ResizeElementAreas(GXDrawingContext* pContext)
{
    const StHelperFontSize size(this);
    // The base class lays out the areas first, because the background's rectangle is read just
    // below.
    GUIHelper::ResizeElementAreas(pContext);
    auto background = m_ElementAreas.find(L"GXE_Background");
    // The clickable model area covers the whole background. Without a background entry it keeps
    // its former rectangle.
    if (background != m_ElementAreas.end())
        m_ElementAreas[kGXE_HelperDataCurveFitModel].m_Rect = background->second.m_Rect;
}

// ---- Messages

void GUIHelperDataCurveFit::RecalculateCurveFitLater()
{
    // Uses a message of its own instead of kRefreshData, because its answer also refreshes the
    // application after the fit has changed.
    GMessenger::PostAsyncMessage(GetID(), GHelperMsg::kRecalculateCurveFit, __FILE__, __func__, __LINE__);
}

int64_t GUIHelperDataCurveFit::Message(GMsg::EMessage eMessage, void* pData)
{
    // The helper's own number, outside the shared table.
    if (eMessage == GHelperMsg::kRecalculateCurveFit)
    {
        UpdateCalculation();
        Refresh();
        GMessenger::AppMessage(GMsg::kRefresh, nullptr);
        return 0;
    }
    switch (eMessage)
    {
    case GMsg::kAllDataChanged:
    case GMsg::kRefreshData:
    case GMsg::kLatestRunStored:
    case GMsg::kColumnRangeChanged:
    case GHelperMsg::kPreferencesChanged:
    case GMsg::kCollectionEnded:
        UpdateControlHandlePlacement();
        UpdateCalculation();
        Refresh();
        return 0;
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kColumnOptionsChanged:
        ColumnAttrChanged();
        Refresh();
        return 0;
    case GMsg::kColumnCellsChanged:
    {
        const auto* pColumn = static_cast<const GStdObject*>(pData);
        const uint64_t nID = pColumn != nullptr ? pColumn->GetID() : 0;
        // An undo or redo gives the columns back the cells that the stored coefficients were fitted to.
        const GDocument* pDocument = GApplicationServices::Get().GetDocument();
        if (pDocument != nullptr && pDocument->m_bRestoringUndo)
            return 0;
        // A change in the weights alters the fit just as a change in the data does, so the weight
        // column counts here as well. The refit is posted, not run inside the message.
        if (nID != 0 && (nID == m_nTraceColumnID || nID == GetBaseColumnID() || nID == m_nWeightColumnID))
            RecalculateCurveFitLater();
        return 0;
    }
    case GMsg::kFileSettingsChanged:
    case GMsg::kLiveReadoutPrefChanged:
        UpdateCalculation();
        Refresh();
        return 0;
    case GMsg::kDocumentOpened:
    case GMsg::kNewDefaultExperimentMade:
    case GMsg::kPasted:
    case GMsg::kDocumentRestoredFromUndo:
        // The variable name comes from the base column, which is found through the graph, so it is
        // set again once the document has been opened, pasted or restored.
        if (GFunctionModel* pModel = GetModel(); pModel != nullptr && GetGraph2D() != nullptr)
            pModel->SetFunctionVariableName(GetShortVariableName());
        if (m_nFitMethod == kCurveFitMethodMoveableLinear)
            UpdateControlHandlePlacement();
        if (m_bRecalculateAfterLoad)
        {
            // Cleared before posting, so the refit asked for at reading happens once, whichever of
            // the three cases that test the flag comes first.
            m_bRecalculateAfterLoad = false;
            RecalculateCurveFitLater();
        }
        return 0;
    case GMsg::kRecalculate:
        RecalculateCurveFitLater();
        return 0;
    case GMsg::kCurveFitAfterRead:
        if (m_bRecalculateAfterLoad)
        {
            m_bRecalculateAfterLoad = false;
            RecalculateCurveFitLater();
        }
        else
            ReCalculateDisplayStrings();
        // Tells listeners that the fit can now be used, among them a helper that registered
        // through SetCurveFitHelperID and recalculates on this message.
        Broadcast(GMsg::kObjectChanged, this);
        return 0;
    case GMsg::kAxisRangeChanged:
        UpdateControlHandlePlacement();
        return 0;
    case GMsg::kWriteYourself:
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    case GMsg::kObjectChanged:
        UpdateControlHandlePlacement();
        if (m_bRecalculateAfterLoad)
        {
            m_bRecalculateAfterLoad = false;
            RecalculateCurveFitLater();
        }
        else
            ReCalculateDisplayStrings();
        Refresh();
        return 0;
    case GMsg::kObjectDestroyed:
        // Only the loss of the weight column matters here. The stored ID is left alone, and
        // HasWeightColumn answers false once the column can no longer be found.
        if (const auto* pID = static_cast<const uint64_t*>(pData);
            pID != nullptr && *pID == m_nWeightColumnID)
            RecalculateCurveFitLater();
        return 0;
    case GMsg::kAboutToBeDeleted:
        Deactivate(true);
        if (GUIGraph2D* pGraph = GetGraph2D())
            pGraph->RemoveTraceID(static_cast<unsigned long>(m_nFitModelID));
        return 0;
    case GMsg::kReplaceOldID:
    {
        // The base class replaces the trace and the raw column; the two IDs known only to a fit
        // follow here.
        const int64_t nResult = GUIHelperData::Message(eMessage, pData);
        if (const auto* pPair = static_cast<const SStdIDPair*>(pData))
        {
            if (pPair->m_nOldID != 0 && pPair->m_nOldID == m_nFitModelID)
                m_nFitModelID = pPair->m_nNewID;
            if (pPair->m_nOldID != 0 && pPair->m_nOldID == m_nWeightColumnID)
                SetWeightColumnID(pPair->m_nNewID);
        }
        return nResult;
    }
    case GMsg::kOptionsChanged:
        // Only a linear fit is calculated again when options change; other functions keep their
        // coefficients.
        if (IsLinearFit())
            UpdateCalculation();
        return 0;
    case GMsg::kUnitsChanged:
    {
        // The units name only the lines: the coefficients stand until the cells change.
        const auto* pColumn = static_cast<const GStdObject*>(pData);
        const uint64_t nID = pColumn != nullptr ? pColumn->GetID() : 0;
        if (nID != 0 && (nID == m_nTraceColumnID || nID == GetBaseColumnID() || nID == m_nWeightColumnID))
        {
            ColumnAttrChanged();
            Refresh();
        }
        return 0;
    }
    case GMsg::kUndoHistoryChanged:
        m_nLastStepCommand = 0;
        return 0;
    case GMsg::kDeselect:
        // Deselecting both drops the selection and ends any edit in progress, while kEndLocalEdits
        // below ends the edit and leaves the selection.
        SetSelected(false);
        Deactivate(true);
        return 0;
    case GMsg::kEndLocalEdits:
        Deactivate(true);
        return 0;
    case GMsg::kKeyboardEvent:
        return pData != nullptr ? HandleKeyCommand(*static_cast<const EKeyboardEvent*>(pData)) : 0;
    case GMsg::kStartLocalEditingOfArea:
        return pData != nullptr ? HandleTypedText(*static_cast<const cppstring*>(pData)) : 0;
    default:
        return GUIHelperData::Message(eMessage, pData);
    }
}

bool GUIHelperDataCurveFit::IsEnabledForMessage(GMsg::EMessage eMessage)
{
    // Typed characters open the edit of the selected coefficient of a manual fit.
    if (eMessage == GMsg::kStartLocalEditingOfArea)
        return m_nFitMethod != kCurveFitMethodAutomatic && m_nSelectedCoefficient >= 0;
    return GUIHelperData::IsEnabledForMessage(eMessage);
}

void GUIHelperDataCurveFit::DebugTrace()
{
    GUIHelperData::DebugTrace();
    const GFunctionModel* pModel = GetModel();
    if (pModel == nullptr)
        return;
    std::wostringstream text;
    text.imbue(std::locale::classic());
    text << L"    CurveFit: (" << m_nFitModelID << L") Function Type: " << int32_t(pModel->m_eFunctionType)
         << kOSNewlineChar << L"    FunctionDisplay " << pModel->GetFunctionString(true, true)
         << kOSNewlineChar;
    GUtils::Trace(text.str());
}

// ---- Document

void GUIHelperDataCurveFit::WriteToVODEStream(std::wostream* pOut)
{
    // The base version is not called, because it would close the element before the fit's own
    // values are written. Its test for the stream and the write flag is therefore repeated here.
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagPageHelperDataCurveFit, true);
    WriteHelperDataElements(pOut);
    GFileIO::WriteValueElement(pOut, kTagCurveFitFunctionID, m_nFitModelID);
    GFileIO::WriteValueElement(pOut, kTagCurveFitColumnID, m_nFitColumnID);
    GFileIO::WriteValueElement(pOut, kTagCurveFitError, m_fFitError);
    // The method must be written before the RMSE flag: reading the method resets that flag to the
    // method's default, and the later element then restores the user's choice.
    GFileIO::WriteValueElement(pOut, kTagCurveFitMethod, m_nFitMethod);
    GFileIO::WriteValueElement(pOut, kTagCurveFitUncertainty, int(m_bShowUncertainty));
    GFileIO::WriteValueElement(pOut, kTagManualCurveFitIncrements,
                               GUtils::ConvertRealVectorToString(m_vCoefficientIncrements, true));
    GFileIO::WriteValueElement(pOut, kTagManualCurveFitShowRMSE, int(m_bShowRMSE));
    GFileIO::WriteValueElement(pOut, kTagManualCurveFitWeightColumnId, m_nWeightColumnID);
    GFileIO::WriteValueElement(pOut, kTagCurveFitCorrelation, m_fCorrelation);
    GFileIO::WriteEndTag(pOut, kTagPageHelperDataCurveFit, true);
}

bool GUIHelperDataCurveFit::ProcessTag(GFileIO& reader, ETagType eTag)
{
    StBroadcastHold hold(this);
    auto text = [&]() { return reader.GetTagContent(eTag); };
    auto number = [&]() { return GTextUtils::CPPStringToLong(text()); };
    switch (eTag)
    {
    case kTagCurveFitFunctionID:
    {
        m_nFitModelID = static_cast<uint64_t>(number());
        // A fit read from a document counts as valid with its stored values, without being
        // calculated first.
        m_bFitValid = true;
        const GDocument* pDocument = GApplicationServices::Get().GetDocument();
        // Only documents with this creator value are fitted again after loading. The flag is taken
        // up later, by the messages that follow the reading, when the columns can be looked up.
        m_bRecalculateAfterLoad = pDocument != nullptr && pDocument->m_nCreatorApp == kCreatorSiblingAnalysis;
        return true;
    }
    case kTagCurveFitColumnID:
        m_nFitColumnID = static_cast<uint64_t>(number());
        return true;
    case kTagCurveFitError:
        m_fFitError = GTextUtils::CPPStringToReal(text());
        return true;
    case kTagCurveFitMethod:
        m_nFitMethod = static_cast<int32_t>(number());
        m_bShowRMSE =
            m_nFitMethod == kCurveFitMethodAutomatic || m_nFitMethod == kCurveFitMethodMoveableLinear;
        if (m_nFitMethod == kCurveFitMethodMoveableLinear)
            AddControlHandles();
        return true;
    case kTagCurveFitStdDevSlope:
    case kTagCurveFitStdDevYIntercept:
        // Either of these two elements can switch the uncertainty on, and neither can switch it
        // off: values of 1 and then 0 leave it on. kTagCurveFitUncertainty sets it both ways.
        if (number() == 1)
            m_bShowUncertainty = true;
        return true;
    case kTagCurveFitUncertainty:
        m_bShowUncertainty = number() == 1;
        return true;
    case kTagManualCurveFitIncrements:
        m_vCoefficientIncrements = GUtils::ConvertStringToRealVector(text());
        return true;
    case kTagManualCurveFitShowRMSE:
        m_bShowRMSE = number() == 1;
        return true;
    case kTagManualCurveFitWeightColumnId:
    {
        // Written unsigned: the no-weight value is all ones.
        const std::string sDigits = GTextUtils::ConvertUTF16WideStringToUTF8String(text());
        char* pEnd = nullptr;
        // The reader for signed numbers does not fit here: all ones in 64 bits is
        // 18446744073709551615, above the largest signed value, 9223372036854775807.
        const unsigned long long n = std::strtoull(sDigits.c_str(), &pEnd, 10);
        // If no digit was read, the end pointer still equals the start and the fit has no weight,
        // instead of taking the 0 that strtoull returns. The setter registers as a listener only
        // if the column already exists at this point.
        SetWeightColumnID(pEnd != sDigits.c_str() ? static_cast<uint64_t>(n) : kNoWeightColumn);
        return true;
    }
    case kTagCurveFitCorrelation:
        m_fCorrelation = GTextUtils::CPPStringToReal(text());
        return true;
    default:
        return GUIHelperData::ProcessTag(reader, eTag);
    }
}
