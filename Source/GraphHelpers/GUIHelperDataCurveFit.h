#pragma once

#include "Analysis/QBXAnalysis.h"
#include "GraphHelpers/GUIHelperData.h"
#include "GraphHelpers/SGUIHelperDlgOptions.h"
#include "Pages/EKeyboardEvent.h"

#include <cstdint>
#include <memory>
#include <vector>

class GFunctionModel;
enum EFunctionType : int32_t;
class GXBitmap;
class GXEdit;
struct SXContextMenu;

// How a fit's coefficients come about; stored as its number.
enum ECurveFitMethod : int32_t
{
    kCurveFitMethodManual = 0,
    kCurveFitMethodAutomatic = 1,
    // A manual straight line with slope and intercept handles on the graph.
    kCurveFitMethodMoveableLinear = 2,
};

// One point while the fit's points are sorted by x.
struct SCurveFitDataPoint
{
    double x = 0.0;
    double y = 0.0;
    double weight = 0.0;
    static bool CompareXLessThan(const SCurveFitDataPoint& a, const SCurveFitDataPoint& b) { return a.x < b.x; }
};

// The helper that fits a model function to its trace (type 97) and draws the model as a trace of the graph.
// The model lives in the document's hidden curve-fit data set; the helper keeps only its ID, which is also
// the ID the graph draws the fitted curve under. Automatic fits go through the analysis library; manual
// and moveable fits only measure how well the user's coefficients fit (GUIHelperDataCurveFitCompute.cpp).
// The box lines are in GUIHelperDataCurveFitText.cpp, manual adjustment and drawing in
// GUIHelperDataCurveFitManual.cpp.
class GUIHelperDataCurveFit : public GUIHelperData
{
public:
    explicit GUIHelperDataCurveFit(GStdObject* pParent);
    ~GUIHelperDataCurveFit() override;

    // The model of that ID in the curve-fit data set; null when the data set or the model is missing.
    static GFunctionModel* GetFunctionModelPtrFromID(uint64_t nModelID);
    GFunctionModel* GetModel() const { return GetFunctionModelPtrFromID(m_nFitModelID); }

    // -- Set-up.
    // A new model of the linear (or base-10 exponential) kind in the curve-fit data set, drawn on the graph
    // against the trace's base column; nothing when the data set refuses it.
    void InitializeLinearFit();
    void InitializeExponentialFit();
    // Whether the fit's model is linear.
    bool IsLinearFit() const;
    void SetCurveFitMethod(int32_t nMethod);
    void SetWeightColumnID(uint64_t nID);
    void ModifyFunctionModel(EFunctionType eType, double fParameter, bool bRecalculate);
    bool ModifyFunctionModel(const cppstring& sEquation, const cppstring& sNames, const cppstring& sUnits);
    void AddCurveFitToGraph(GUIGraph2D* pGraph);
    // The variable of the fit's equations: the base column's short name (its name when that is empty)
    // when the dialog can show it, else the default variable text.
    cppstring GetShortVariableName();
    // Whether a column's name can stand as the variable of the equation the fit dialog shows.
    static bool OSIsOKInDialog(const cppstring& sName);

    // -- Queries.
    std::vector<cppstring> GetCoefficientStringsWithPrecision() const;
    bool IsXInRange(double x) const;
    bool IsDisplayingFullContent() override;
    void SetPrecision(int32_t nPrecision) override;
    int32_t GetPrecision() const override;
    void SetPrecisionDecimal(bool bDecimal) override;
    bool IsPrecisionDecimal() const override;
    void SetColor(const SColor& color) override;
    bool HasWeightColumn() const;

    // -- Options.
    static SGUIHelperDataCurveFitDlgOptions GetDefaultSGUIHelperDataCurveFitDlgOptions();
    // The record with every flag set, coefficients only for a method other than 1; the writer applies the
    // flagged values.
    SGUIHelperDataCurveFitDlgOptions GetSGUIHelperDataCurveFitDlgOptions() const;
    void SetSGUIHelperDataCurveFitDlgOptions(const SGUIHelperDataCurveFitDlgOptions& options);
    void CopyFromMostRecentlyCreated(GUIObject* pObject) override;
    void HandleDoubleClick(const SXMouseState& state) override;

    // -- Object tree and document.
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;
    void SetInitialRange(double fStart, double fEnd, uint64_t nDataID) override;
    void CenterAndConstrainBounds() override;
    void ResizeElementAreas(GXDrawingContext* pContext) override;

    // -- Computation (GUIHelperDataCurveFitCompute.cpp).
    void UpdateCalculation() override;
    void GetCurveFitData(GUIGraph2D* pGraph, std::vector<double>* pX, std::vector<double>* pY,
                         std::vector<double>* pWeights);
    static void Sort(std::vector<double>* pX, std::vector<double>* pY, std::vector<double>* pWeights);
    bool CreateCurveFit(std::vector<double>& vX, std::vector<double>& vY, std::vector<double>& vWeights);
    double RecalculateCurveFitError(const std::vector<double>& vX, const std::vector<double>& vY);
    static QBXAnalysis_FitType GetQBXAnalysisFitType(const GFunctionModel& model, double* pParameter);
    void InitializeParameterIncrements();
    void ReCalculateColumn();
    // The request one automatic fit hands the library; exposed so that a caller can run the same request.
    QBXAnalysis_FitInput MakeFitInput(std::vector<double>& vX, std::vector<double>& vY,
                                      std::vector<double>& vWeights, std::vector<double>& vStart) const;

    // -- Box text (GUIHelperDataCurveFitText.cpp).
    void CreateCurveFitDisplayStrings(std::vector<cppstring>* pLines);
    std::vector<cppstring> GetFunctionAndParamString();
    cppstring GetCurveFitErrorString() const;
    std::vector<cppstring> GetCurveFitErrorInformationString() const;
    cppstring GetCurveFitAndColumnDisplayName();
    std::size_t GetFirstCoefficientIndex() const;
    std::size_t GetLastCoefficientIndex();
    bool IsLineCoefficient(std::size_t nLine);
    void ReCalculateDisplayStrings();
    void ColumnAttrChanged();

    // -- Manual adjustment and drawing (GUIHelperDataCurveFitManual.cpp).
    void AddControlHandles();
    void RemoveControlHandles();
    void UpdateControlHandlePlacement();
    void SetMoveableLinearCoefficients(double m, double b, bool bKeepX, bool bKeepY);
    // False (nothing written) without graph or model, or when the line crosses no part of the plot.
    bool GetInterceptPoints(SRealPoint* pFirst, SRealPoint* pSecond);
    void SetCoefficientsAndRefresh(const std::vector<double>& vCoefficients);
    // Message 612: 1 when the key acted.
    int64_t HandleKeyCommand(EKeyboardEvent eEvent);
    // A typed character: opens the edit on the selected coefficient with it; 1 when it opened.
    int64_t HandleTypedText(const cppstring& sText);
    void XDrawControlHandle(GXDrawingContext* pContext, int32_t nHandle, const SRealPoint& pagePoint,
                            const SRealPoint& dataPoint, bool bActive) override;
    void XControlHandleMouseDown(int32_t nHandle, const SRealPoint& point, bool bShift) override;
    void XControlHandleDidMove(int32_t nHandle, const SRealPoint& oldPosition, const SRealPoint& point,
                               const GRealRect& dataArea, bool bPivot) override;
    void XControlHandleMouseUp(int32_t nHandle, const SRealPoint& point, bool bShift) override;
    ECursorType XGetControlHandleCursor(int32_t nHandle) override;
    bool XIsMouseContainedByControlHandle(int32_t nHandle, const SRealPoint& point) override;
    void XMouseDown(const SXMouseState& state) override;
    EActionToTake XMouseMoveWhileDown(const SXMouseState& state, const SRealPoint& point,
                                      const SRealPoint& lastPoint, bool bFirstMove) override;
    void XMouseUp(const SXMouseState& state, const SRealPoint& point, const SRealPoint& lastPoint) override;
    ECursorType XGetCursorTypeFromMouse(const SXMouseState& state) override;
    bool ActivateLocalEdit(cppstring sInitialText) override;
    void DeactivateLocalEdit(bool bCommit) override;
    void OnXSpecialEdit(EKeyboardEvent eEvent) override;
    bool XIsAcceptingKeyboardEvents() const override { return true; }
    bool OnXKeyboardEvent(EKeyboardEvent eEvent) override;
    void XDrawContent(GXDrawingContext* pContext) override;
    void XDrawSubordinateData(GXDrawingContext* pContext) override;
    bool IsLocalEditOpen() const;
    bool HasSelectionArrow() const;
    bool IsEnabledForMessage(GMsg::EMessage eMessage) override;
    cppstring GetLocalEditText() const;

    // The menu file's context menu of a linear or another fit; none without a model.
    SXContextMenu* OS_XGetContextualMenuPtr() override;
    // Has the view take up the menu of the model's kind.
    void OS_SetupContextualMenu();

    static constexpr int kHelperDataCurveFitEditControlID = 103;
    static constexpr uint64_t kNoWeightColumn = ~uint64_t(0);
    static constexpr wchar_t kGXE_HelperDataCurveFitModel[] = L"GXE_HelperDataCurveFitModel";

    // -- Fields, in order.
    std::unique_ptr<GXEdit> m_pLocalEdit;
    // 0: none.
    uint64_t m_nFitModelID = 0;
    double m_fFitError = 0.0;
    double m_fCorrelation = 0.0;
    bool m_bFitValid = false;
    bool m_bTraceAdded = false;
    int32_t m_nFitMethod = kCurveFitMethodAutomatic;
    uint64_t m_nFitColumnID = 0;
    // 0 no error at the last calculation, 1 an error; the dialog sets 2 while it tries a fit.
    int32_t m_nFitStatus = 0;
    uint64_t m_nWeightColumnID = kNoWeightColumn;
    bool m_bShowUncertainty = true;
    int64_t m_nSelectedCoefficient = -1;
    int64_t m_nCoefficientSelectedAtLastDrawing = -1;
    std::vector<double> m_vCoefficientIncrements;
    bool m_bShowRMSE = true;
    int32_t m_nLastStepCommand = 0;
    // 0 nothing, 1 a coefficient line, 2 a coefficient value.
    int32_t m_nPressedArea = 0;
    double m_fSelectionMarkerWidth = 0.0;
    std::vector<GRealRect> m_vCoefficientLineAreas;
    std::vector<GRealRect> m_vCoefficientValueAreas;
    int64_t m_nPressedLine = -1;
    std::unique_ptr<GXBitmap> m_pSelectionArrow;
    bool m_bSlopeHandlesSwapped = false;
    bool m_bRecalculateAfterLoad = false;
    // Appearance options the page editor reads back.
    SGUIHelperDataCurveFitDlgOptions m_CurveFitOptions;

private:
    void RecalculateCurveFitLater();
    // Working storage of the calculation, kept between calculations.
    std::vector<SRealPoint> m_vPointBuffer;
    std::vector<double> m_vFitX;
    std::vector<double> m_vFitY;
    std::vector<double> m_vFitWeights;
    // The model's slope and intercept and the graph's ranges on the helper's axis.
    bool LineAndRanges(double* pM, double* pB, GRealRect* pRanges);
};
