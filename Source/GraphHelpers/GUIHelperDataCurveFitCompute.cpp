// The curve-fit helper's calculation: its trace's points, one library fit from the model's coefficients for
// an automatic fit, the RMSE of the user's coefficients for a manual one.
#include "GraphHelpers/GUIHelperDataCurveFit.h"

#include "Analysis/GQBXAnalysisWrapper.h"
#include "Base/GStWaitCursor.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Data/GTraceRowRuns.h"
#include "Formula/GFunctionModel.h"
#include "Formula/GMathEngine.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMsg.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Handed on as both range limits when the helper uses the entire range.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Gives null for ID 0, for an ID that finds no object and for an object that is not a column, so
// callers only have to test the pointer.
GColumn* ColumnOfID(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}
} // namespace

// Gathers the points, brings them into the form a fit needs, then fits or measures according to
// m_nFitMethod and announces the result. Without a model it stops with the fit marked invalid and
// sends no message; without a graph or a function type it skips the fit but can still set up the
// increments.
void GUIHelperDataCurveFit::UpdateCalculation()
{
    const GStWaitCursor wait;
    ++m_nCalculations;
    // Cleared before the first exit, so a calculation that stops early never leaves an older
    // result marked valid.
    m_bFitValid = false;
    GFunctionModel* pModel = GetModel();
    if (pModel == nullptr || m_nFitModelID == 0)
        return;
    GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph != nullptr && pModel->m_eFunctionType != kFunctionTypeNone)
    {
        // Starts clean for each run: too few points set it to 1, a failed library fit to 2.
        pModel->m_nFitStatus = 0;
        // Kept from one calculation to the next, as the points' buffer is.
        std::vector<double>& vX = m_vFitX;
        std::vector<double>& vY = m_vFitY;
        std::vector<double>& vWeights = m_vFitWeights;
        GetCurveFitData(pGraph, &vX, &vY, &vWeights);
        if (!GUtils::IsMonotonic(vX))
            Sort(&vX, &vY, &vWeights);
        // The fit receives square roots, so a weight of 4 in the column arrives as 2. Without a
        // weight column the vector is empty and the loop does nothing.
        for (double& w : vWeights)
            w = std::sqrt(w);
        // The library fits against shifted x: with an offset of 100, an x of 103 becomes 3. The
        // same shift on every point keeps the sorted order.
        if (pModel->m_bUseTimeOffset)
        {
            for (double& x : vX)
                x -= pModel->m_fTimeOffset;
        }
        // Has to come before the switch, because both branches start from the model's
        // coefficients: as start values of the library fit, or as the values whose error is
        // measured.
        pModel->ValidateAndCorrectCoefficients();
        bool bValid = false;
        switch (m_nFitMethod)
        {
        case kCurveFitMethodManual:
        case kCurveFitMethodMoveableLinear:
            // The return value can be dropped, since the function also stores it in m_fFitError. A
            // manual fit counts as valid whatever its error is.
            RecalculateCurveFitError(vX, vY);
            bValid = true;
            break;
        case kCurveFitMethodAutomatic:
            // A model without coefficients has nothing to fit and is valid at once; the library is
            // not called.
            if (vX.size() >= 2 && vY.size() >= 2)
                bValid = pModel->m_vCoefficients.empty() || CreateCurveFit(vX, vY, vWeights);
            else
                pModel->m_nFitStatus = 1;
            break;
        default:
            break;
        }
        m_bFitValid = bValid;
        // Error, coefficients and validity are stored by now, and the message goes out last, so a
        // receiver that reads the helper finds the finished state.
        ReCalculateDisplayStrings();
        // The helper keeps only whether there was an error: the model's 1 and 2 both become 1
        // here.
        m_nFitStatus = pModel->m_nFitStatus != 0 ? 1 : 0;
        Broadcast(GMsg::kObjectChanged, this);
    }
    // Done only while there are no increments, so existing ones survive a recalculation.
    if (m_nFitMethod != kCurveFitMethodAutomatic && m_vCoefficientIncrements.empty())
        InitializeParameterIncrements();
}

// Fills x and y with one entry per point. The weights stay empty unless a weight column is found,
// and an empty vector later means an unweighted fit. All three are emptied first, so a return for
// want of a data world leaves no old points behind.
void GUIHelperDataCurveFit::GetCurveFitData(GUIGraph2D* pGraph, std::vector<double>* pX, std::vector<double>* pY,
                                            std::vector<double>* pWeights)
{
    GUtils::AssertPreamble(pX != nullptr && pY != nullptr && pWeights != nullptr, "Source/GUIHelperDataCurveFit",
                           "GetCurveFitData", __LINE__, L"");
    if (pGraph == nullptr || pX == nullptr || pY == nullptr || pWeights == nullptr)
        return;
    pX->clear();
    pY->clear();
    pWeights->clear();
    const uint64_t nTrace = m_nTraceColumnID;
    const uint64_t nBase = pGraph->GetBaseIDFromTraceID(static_cast<unsigned long>(nTrace));
    const double fStart = m_bUseEntireRange ? kNaN : m_fRangeStart;
    const double fEnd = m_bUseEntireRange ? kNaN : m_fRangeEnd;
    const GDataWorld* pWorld = GApplicationServices::Get().GetDataWorld();
    if (pWorld == nullptr)
        return;
    GColumn* pWeightColumn = HasWeightColumn() ? ColumnOfID(m_nWeightColumnID) : nullptr;
    const GColumn* pB = ColumnOfID(nBase);
    const GColumn* pT = ColumnOfID(nTrace);
    // Weights need the row number of each point, which only the listing further down supplies, so
    // a weighted fit does not take this path; nor does one with a text column.
    if (pWeightColumn == nullptr && pB != nullptr && pT != nullptr && !pB->IsTextColumn() && !pT->IsTextColumn())
    {
        // Numbers only: the rows the range takes come as runs, and their values are copied straight from
        // the cells, the same points as the one-by-one listing gives.
        const long nReference = pGraph->GetStoredTime();
        // Moves time-of-day values from the column's own start to the graph's reference: a start
        // of 1000 and a reference of 400 give a shift of 600, so a cell of 5 becomes 605.
        const double fShift = nReference > 0 && pB->IsTimeOfDayDataType()
                                  ? static_cast<double>(pB->m_nStartTime - static_cast<int64_t>(nReference))
                                  : 0.0;
        std::vector<int64_t> vStarts;
        std::vector<int64_t> vEnds;
        GTraceRowRuns::GetValidRunsInRange(nBase, nTrace, fStart, fEnd, nReference, &vStarts, &vEnds);
        std::size_t nCount = 0;
        // Both ends of a run belong to it: rows 4 to 6 are three points, hence the 1 added.
        for (std::size_t i = 0; i < vStarts.size() && i < vEnds.size(); ++i)
            nCount += static_cast<std::size_t>(vEnds[i] - vStarts[i] + 1);
        // The vectors get their full size before their data pointers are taken; a later resize
        // could move the storage and leave x and y dangling.
        pX->resize(nCount);
        pY->resize(nCount);
        const GCell* pXCells = pB->GetCellVector().data();
        const GCell* pYCells = pT->GetCellVector().data();
        double* x = pX->data();
        double* y = pY->data();
        std::size_t k = 0;
        for (std::size_t i = 0; i < vStarts.size() && i < vEnds.size(); ++i)
        {
            for (int64_t r = vStarts[i]; r <= vEnds[i]; ++r, ++k)
            {
                x[k] = pXCells[r].m_fValue + fShift;
                y[k] = pYCells[r].m_fValue;
            }
        }
        return;
    }
    // The points' buffer is kept from one calculation to the next: a fresh one of a long trace would be
    // paged in anew each time, which costs more than the pass over the cells.
    std::vector<SRealPoint>& vPoints = m_vPointBuffer;
    vPoints.clear();
    const GColumn* pBaseColumn = ColumnOfID(nBase);
    const GColumn* pTraceColumn = ColumnOfID(nTrace);
    // A point needs a cell in both columns, so the shorter column is the upper bound: 100 and 80
    // cells give at most 80 points.
    if (pBaseColumn != nullptr && pTraceColumn != nullptr)
        vPoints.reserve(std::min(pBaseColumn->GetNumCells(), pTraceColumn->GetNumCells()));
    std::vector<uint64_t> vRows;
    pWorld->GetValidPointsInRange(&vPoints, nBase, nTrace, fStart, fEnd, pGraph->GetStoredTime(),
                                  pWeightColumn != nullptr ? &vRows : nullptr);
    if (pWeightColumn != nullptr)
    {
        pWeights->reserve(vRows.size());
        for (uint64_t nRow : vRows)
        {
            double w = 0.0;
            // A row without a usable weight gets 0 instead of being left out. Dropping it would
            // shift the later weights to other points and make the count differ from x, and
            // MakeFitInput then passes no weights at all.
            if (!pWeightColumn->GetValidCellValue(nRow, &w, true) || std::isnan(w))
                w = 0.0;
            pWeights->push_back(w);
        }
    }
    pX->reserve(vPoints.size());
    pY->reserve(vPoints.size());
    for (const SRealPoint& p : vPoints)
    {
        pX->push_back(p.x);
        pY->push_back(p.y);
    }
}

void GUIHelperDataCurveFit::Sort(std::vector<double>* pX, std::vector<double>* pY, std::vector<double>* pWeights)
{
    const bool bOK = pX != nullptr && pY != nullptr && pX->size() == pY->size();
    GUtils::AssertPreamble(bOK, "Source/GUIHelperDataCurveFit", "Sort", __LINE__, L"");
    // One or two values are monotonic in any order, so there is nothing to do below three points.
    if (!bOK || pX->size() < 3)
        return;
    const std::size_t n = pX->size();
    // Weights move with their points only when there is one for each point; otherwise they are
    // left untouched.
    const bool bWeights = pWeights != nullptr && pWeights->size() >= n;
    std::vector<SCurveFitDataPoint> vPoints(n);
    for (std::size_t i = 0; i < n; ++i)
        vPoints[i] = SCurveFitDataPoint{(*pX)[i], (*pY)[i], bWeights ? (*pWeights)[i] : 0.0};
    // Points with equal x may change places, but each keeps its own y and weight because the three
    // travel as one record.
    std::sort(vPoints.begin(), vPoints.end(), SCurveFitDataPoint::CompareXLessThan);
    for (std::size_t i = 0; i < n; ++i)
    {
        (*pX)[i] = vPoints[i].x;
        (*pY)[i] = vPoints[i].y;
        if (bWeights)
            (*pWeights)[i] = vPoints[i].weight;
    }
}

// Maps the model's function type to the library's kind. The parameter is a degree, an exponent or
// a radians flag depending on the kind, and is written only for kinds that have one, so the caller
// must set it beforehand. A type with no match gives the none kind.
QBXAnalysis_FitType GUIHelperDataCurveFit::GetQBXAnalysisFitType(const GFunctionModel& model, double* pParameter)
{
    const double fRadians = GMathEngine::kbRadians ? 1.0 : 0.0;
    switch (model.m_eFunctionType)
    {
    case kFunctionTypeProportional:
        return QBXAnalysis_FitProportional;
    case kFunctionTypeLinear:
        return QBXAnalysis_FitLinear;
    case kFunctionTypeQuadratic:
        return QBXAnalysis_FitQuadratic;
    // The library has one polynomial kind for cubic, quartic and quintic; only the degree in the
    // parameter tells them apart.
    case kFunctionTypeCubic:
        *pParameter = 3;
        return QBXAnalysis_FitPolynomial;
    case kFunctionTypeQuartic:
        *pParameter = 4;
        return QBXAnalysis_FitPolynomial;
    case kFunctionTypeQuintic:
        *pParameter = 5;
        return QBXAnalysis_FitPolynomial;
    case kFunctionTypePower:
        return QBXAnalysis_FitPower;
    case kFunctionTypeFixedPower:
        *pParameter = model.m_fPower;
        return QBXAnalysis_FitVarPower;
    case kFunctionTypeInverse:
        return QBXAnalysis_FitInverse;
    case kFunctionTypeInverseSquare:
        return QBXAnalysis_FitInverseSquared;
    case kFunctionTypeFixedInversePower:
        *pParameter = model.m_fPower;
        return QBXAnalysis_FitNthInverse;
    case kFunctionTypeNaturalExponent:
        return QBXAnalysis_FitNaturalExponent;
    case kFunctionTypeNaturalLog:
        return QBXAnalysis_FitNaturalLog;
    case kFunctionTypeBase10Exponent:
        return QBXAnalysis_FitBase10Exponent;
    case kFunctionTypeBase10Log:
        return QBXAnalysis_FitBase10Log;
    case kFunctionTypeInverseExponent:
        return QBXAnalysis_FitInverseExponent;
    case kFunctionTypeSine:
        *pParameter = fRadians;
        return QBXAnalysis_FitSine;
    case kFunctionTypeCosineSquared:
        *pParameter = fRadians;
        return QBXAnalysis_FitCosineSquared;
    case kFunctionTypeNormalDistribution:
        return QBXAnalysis_FitNormalizedGaussian;
    case kFunctionTypeGaussian:
        return QBXAnalysis_FitGaussian;
    case kFunctionTypeCosine:
        *pParameter = fRadians;
        return QBXAnalysis_FitCosine;
    case kFunctionTypeDampedHarmonic:
        *pParameter = fRadians;
        return QBXAnalysis_FitDampedHarmonic;
    case kFunctionTypeUserDefined:
        *pParameter = fRadians;
        return QBXAnalysis_FitCustom;
    default:
        return QBXAnalysis_FitNone;
    }
}

// The request borrows the vectors' storage and copies nothing from them, so they must outlive it
// and must not be resized while it is in use.
QBXAnalysis_FitInput GUIHelperDataCurveFit::MakeFitInput(std::vector<double>& vX, std::vector<double>& vY,
                                                         std::vector<double>& vWeights,
                                                         std::vector<double>& vStart) const
{
    const GFunctionModel* pModel = GetModel();
    const auto nFinal = static_cast<uint64_t>(
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_CURVEFIT_MAX_FINAL_ITERATIONS", 50.0));
    double fParameter = 0.0;
    const QBXAnalysis_FitType eKind = pModel != nullptr ? GetQBXAnalysisFitType(*pModel, &fParameter)
                                                        : QBXAnalysis_FitNone;
    QBXAnalysis_FitInput input =
        GQBXAnalysisWrapper::InitFitInput(eKind, vX.data(), vY.data(), vX.size(), nFinal);
    // Passed only when there is exactly one weight per point; null requests an unweighted fit.
    input.weights = vWeights.size() == vX.size() && !vWeights.empty() ? vWeights.data() : nullptr;
    input.startValues = vStart.empty() ? nullptr : vStart.data();
    // The single parameter is spread over three fields. A cubic's 3 gives exponent 3, degree 3 and
    // no radians; a sine in radian mode gives 1 and sets radians.
    input.exponent = fParameter;
    input.degree = static_cast<int32_t>(fParameter);
    input.radians = fParameter == 1.0;
    if (pModel != nullptr)
        input.equationHandle = pModel->m_nEquationHandle;
    return input;
}

// Runs one library fit from the model's present coefficients. On failure only the model's status
// changes; coefficients, uncertainties, RMSE and correlation keep their earlier values.
bool GUIHelperDataCurveFit::CreateCurveFit(std::vector<double>& vX, std::vector<double>& vY,
                                           std::vector<double>& vWeights)
{
    GFunctionModel* pModel = GetModel();
    if (pModel == nullptr)
        return false;
    const std::size_t nPoints = vX.size();
    const std::size_t nCoefficients = pModel->m_vCoefficients.size();
    // As many points as coefficients is enough: a line with two coefficients can be fitted to two
    // points.
    if (nPoints < nCoefficients)
    {
        pModel->m_nFitStatus = 1;
        return false;
    }
    // A copy, so reordering it for the library leaves the model's own coefficients alone if the
    // fit fails.
    std::vector<double> vStart = pModel->m_vCoefficients;
    pModel->SwapCoefficientforQBXAnalysis(&vStart);
    QBXAnalysis_FitInput input = MakeFitInput(vX, vY, vWeights, vStart);
    // The fit reads as many start values as its kind has coefficients: a model short of them (a document
    // whose kind and equation disagree) starts the others at 1, as a fit without start values does.
    const int64_t nNeeded =
        GQBXAnalysisWrapper::GetNumCoefficients(input.fitType, input.degree, input.equationHandle, false);
    if (input.startValues != nullptr && nNeeded > 0 && vStart.size() < static_cast<std::size_t>(nNeeded))
    {
        // Two start values for a kind that needs four become those two followed by 1 and 1.
        // Resizing may move the storage, so the pointer in the request has to be set again.
        vStart.resize(static_cast<std::size_t>(nNeeded), 1.0);
        input.startValues = vStart.data();
    }
    const QBXAnalysis_FitOutput output = GQBXAnalysisWrapper::Fit(input, false);
    if (output.status != 0)
    {
        pModel->m_nFitStatus = 2;
        return false;
    }
    // Bounds the copy by the model's own count and by the library's limit, so the output arrays
    // are not read past their end.
    const std::size_t n = std::min<std::size_t>(nCoefficients, kQBXAnalysis_MaxCoefficients);
    std::vector<double> vCoefficients(output.coefficients, output.coefficients + n);
    std::vector<double> vUncertainties(output.uncertainties, output.uncertainties + n);
    // Back to the model's order. The uncertainties need the same swap, or they would end up beside
    // the wrong coefficients.
    pModel->SwapCoefficientforQBXAnalysis(&vCoefficients);
    pModel->SwapCoefficientforQBXAnalysis(&vUncertainties);
    pModel->m_vCoefficients = vCoefficients;
    pModel->m_vUncertainties = vUncertainties;
    m_fFitError = output.rmse;
    m_fCorrelation = output.correlation;
    return true;
}

// Stores and returns the root of the squared residuals over the degrees of freedom: a sum of 16
// from six points and two coefficients gives sqrt(16 / 4) = 2. With fewer than two points or no
// model the error is 0.
double GUIHelperDataCurveFit::RecalculateCurveFitError(const std::vector<double>& vX, const std::vector<double>& vY)
{
    const GFunctionModel* pModel = GetModel();
    const std::size_t n = vX.size();
    double fError = 0.0;
    if (pModel != nullptr && n >= 2 && vY.size() >= n)
    {
        const std::size_t nCoefficients = pModel->m_vCoefficients.size();
        // The model takes its own offset off x again.
        const double fOffset = pModel->m_bUseTimeOffset ? pModel->m_fTimeOffset : 0.0;
        double fSum = 0.0;
        for (std::size_t i = 0; i < n; ++i)
        {
            // An x stored as 3 under an offset of 100 goes in as 103. A result that is not finite
            // is skipped, since a single one would spoil the whole sum.
            const double f = pModel->CalculateValue(vX[i] + fOffset);
            if (!std::isfinite(f))
                continue;
            const double d = f - vY[i];
            fSum += d * d;
        }
        // With no more points than coefficients the divisor would be zero or negative, so the sum
        // stays undivided.
        if (n > nCoefficients)
            fSum /= static_cast<double>(n - nCoefficients);
        fError = std::sqrt(fSum);
    }
    m_fFitError = fError;
    return fError;
}

void GUIHelperDataCurveFit::InitializeParameterIncrements()
{
    const GFunctionModel* pModel = GetModel();
    GUtils::AssertPreamble(pModel != nullptr, "Source/GUIHelperDataCurveFit", "InitializeParameterIncrements",
                           __LINE__, L"");
    m_vCoefficientIncrements.clear();
    if (pModel == nullptr)
        return;
    // A step is a tenth of the coefficient's size and always positive: -25 gives 2.5. A
    // coefficient of practically zero gets 0.1, as a tenth of it would not move it.
    for (double c : pModel->m_vCoefficients)
        m_vCoefficientIncrements.push_back(std::fabs(c) < GUtils::kRealMin ? 0.1 : std::fabs(c) / 10);
}

// Refills the fit column with the model's value at each valid cell of the base column; if the
// column, the base or the model cannot be found, the old cells stay.
void GUIHelperDataCurveFit::ReCalculateColumn()
{
    GUIGraph2D* pGraph = GetGraph2D();
    GColumn* pFitColumn = ColumnOfID(m_nFitColumnID);
    GColumn* pBase = pGraph != nullptr ? ColumnOfID(GetBaseColumnID()) : nullptr;
    const GFunctionModel* pModel = GetModel();
    if (pFitColumn == nullptr || pBase == nullptr || pModel == nullptr)
        return;
    pFitColumn->DeleteAllCells(false);
    for (uint64_t i = 0; i < pBase->GetNumCells(); ++i)
    {
        double x = 0.0;
        // x goes in unshifted, because the model takes off its time offset itself.
        if (pBase->GetValidCellValue(i, &x, true))
            pFitColumn->AddValueCell(pModel->CalculateValue(x));
    }
    // Sent after the loop, so receivers read the complete column.
    pFitColumn->Broadcast(GMsg::kObjectChanged, pFitColumn);
}
