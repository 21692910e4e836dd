// Evaluation of expression trees over columns and as a function of x.
#include "Formula/GTreeNode.h"

#include "Base/GUtils.h"
#include "Formula/GMathEngine.h"
#include "Formula/GParser.h"

#include <cmath>
#include <exception>
#include <limits>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

uint64_t ColumnIDOfArgument(const GTreeNode* pNode)
{
    return pNode != nullptr ? GParser::LexColumnID(pNode->m_sName) : 0;
}

GTreeValue Negated(const GTreeValue& value)
{
    if (value.m_bIsNumber)
        return GTreeValue(-value.m_fNumber);
    std::vector<double> vOut(value.m_bIsText ? 0 : value.m_vNumbers.size());
    for (std::size_t i = 0; i < vOut.size(); ++i)
        vOut[i] = -value.m_vNumbers[i];
    return GTreeValue(std::move(vOut));
}

using Unary = GTreeValue (*)(const GTreeValue&);
using Binary = GTreeValue (*)(const GTreeValue&, const GTreeValue&);
using Ternary = GTreeValue (*)(const GTreeValue&, const GTreeValue&, const GTreeValue&);

// The function kinds whose computation is one library call with the evaluated arguments in order.
Unary UnaryFunction(ENodeType eType)
{
    switch (eType)
    {
    case kNodeExp:
        return GMathEngine::tv_exp;
    case kNodeLn:
        return GMathEngine::tv_ln;
    case kNodeLog:
        return GMathEngine::tv_log;
    case kNodeSqrt:
        return GMathEngine::tv_sqrt;
    case kNodeAbs:
        return GMathEngine::tv_abs;
    case kNodeCeil:
        return GMathEngine::tv_ceiling;
    case kNodeCollapse:
        return GMathEngine::tv_collapse;
    case kNodeFloor:
        return GMathEngine::tv_floor;
    case kNodeRound:
        return GMathEngine::tv_round;
    case kNodeSum:
        return GMathEngine::tv_sum;
    case kNodeMean:
        return GMathEngine::tv_mean;
    case kNodeMedian:
        return GMathEngine::tv_median;
    case kNodeStddev:
        return GMathEngine::tv_stddev;
    case kNodeMin:
        return GMathEngine::tv_min;
    case kNodeMax:
        return GMathEngine::tv_max;
    case kNodeSmoothAve:
        return GMathEngine::tv_smoothAve;
    case kNodeDelta:
        return GMathEngine::tv_delta;
    case kNodeNumRows:
        return GMathEngine::tv_numRows;
    case kNodeInteger:
        return GMathEngine::tv_integer;
    case kNodeNOT:
        return GMathEngine::tv_NOT;
    default:
        return nullptr;
    }
}

Binary BinaryFunction(ENodeType eType)
{
    switch (eType)
    {
    case kNodePower:
        return GMathEngine::tv_pow;
    case kNodeAtan2:
        return GMathEngine::tv_atan2;
    case kNodeCollapseIndirect:
        return GMathEngine::tv_collapseIndirect;
    case kNodeSystolic:
        return GMathEngine::tv_systolic;
    case kNodeDiastolic:
        return GMathEngine::tv_diastolic;
    case kNodePulse:
        return GMathEngine::tv_pulse;
    case kNodeMeanArterialPressure:
        return GMathEngine::tv_meanArterialPressure;
    case kNodeOscillations:
        return GMathEngine::tv_Oscillations;
    case kNodeOscillatoryPeaks:
        return GMathEngine::tv_OscillatoryPeaks;
    case kNodeModulo:
        return GMathEngine::tv_modulo;
    case kNodeMin2:
        return GMathEngine::tv_min2;
    case kNodeMax2:
        return GMathEngine::tv_max2;
    case kNodeDerivative:
    case kNodeDerivativeSG:
        return GMathEngine::tv_derivative;
    case kNodeSecondDerivative:
    case kNodeSecondDerivativeSG:
        return GMathEngine::tv_secondDerivative;
    case kNodeDerivativeTimeShift:
        return GMathEngine::tv_derivativeTimeShift;
    case kNodeSecondDerivativeTimeShift:
        return GMathEngine::tv_secondDerivativeTimeShift;
    case kNodeIntegral:
        return GMathEngine::tv_integral;
    case kNodeConstantFunction:
        return GMathEngine::tv_constant;
    case kNodePendulumPeriod:
        return GMathEngine::tv_PendulumPeriod;
    case kNodeInterpolate:
        return GMathEngine::tv_interpolate;
    case kNodeAND:
        return GMathEngine::tv_AND;
    case kNodeOR:
        return GMathEngine::tv_OR;
    case kNodeXOR:
        return GMathEngine::tv_XOR;
    case kNodeValue:
        return GMathEngine::tv_Value;
    case kNodeGreatCircleDistance:
        return GMathEngine::tv_GreatCircleDistance;
    default:
        return nullptr;
    }
}

Ternary TernaryFunction(ENodeType eType)
{
    switch (eType)
    {
    case kNodeTimeDecayFilter:
        return GMathEngine::tv_timeDecayFilter;
    case kNodeRandInt:
        return GMathEngine::tv_randInt;
    case kNodeRandReal:
        return GMathEngine::tv_randReal;
    case kNodeSubset:
        return GMathEngine::tv_subset;
    case kNodeBlockedToBlocked:
        return GMathEngine::tv_BlockedToBlocked;
    case kNodeBlockedToUnblocked:
        return GMathEngine::tv_BlockedToUnblocked;
    case kNodeUnblockedToBlocked:
        return GMathEngine::tv_UnblockedToBlocked;
    case kNodeUnblockedToUnblocked:
        return GMathEngine::tv_UnblockedToUnblocked;
    case kNodeBlockedMidTimes:
        return GMathEngine::tv_BlockedMidTimes;
    case kNodeBlockedToUnblockedMidTimes:
        return GMathEngine::tv_BlockedToUnblockedMidTimes;
    case kNodeUnblockedToBlockedMidTimes:
        return GMathEngine::tv_UnblockedToBlockedMidTimes;
    case kNodeUnblockedMidTimes:
        return GMathEngine::tv_UnblockedMidTimes;
    case kNodeCountEventsOverTimeX:
        return GMathEngine::tv_CountEventsOverTimeX;
    case kNodeCountEventsOverTimeY:
        return GMathEngine::tv_CountEventsOverTimeY;
    case kNodeStraightLineDistance:
        return GMathEngine::tv_StraightLineDistance;
    default:
        return nullptr;
    }
}

using AngleFunction = double (*)(double);

AngleFunction AngleFunctionOf(ENodeType eType)
{
    switch (eType)
    {
    case kNodeSin:
        return GMathEngine::r_sin;
    case kNodeCos:
        return GMathEngine::r_cos;
    case kNodeTan:
        return GMathEngine::r_tan;
    case kNodeAsin:
        return GMathEngine::r_asin;
    case kNodeAcos:
        return GMathEngine::r_acos;
    case kNodeAtan:
        return GMathEngine::r_atan;
    case kNodeSinh:
        return GMathEngine::r_sinh;
    case kNodeCosh:
        return GMathEngine::r_cosh;
    case kNodeTanh:
        return GMathEngine::r_tanh;
    default:
        return nullptr;
    }
}

// The value of a function or operator node from its evaluated arguments.
GTreeValue ComputeNode(const GTreeNode* pNode, std::vector<GTreeValue>& a)
{
    const ENodeType eType = pNode->m_eNodeType;
    switch (eType)
    {
    // The arguments are not needed afterwards: their storage takes the result.
    case kNodeAdd:
        return std::move(a[0]) + std::move(a[1]);
    case kNodeSubtract:
        return std::move(a[0]) - std::move(a[1]);
    case kNodeMultiply:
        return std::move(a[0]) * std::move(a[1]);
    case kNodeDivide:
        return std::move(a[0]) / std::move(a[1]);
    case kNodeDataSets:
        return GMathEngine::tv_dataSets(ColumnIDOfArgument(pNode->GetChild(0)));
    case kNodeAnalysis:
        return GMathEngine::tv_analysis(ColumnIDOfArgument(pNode->GetChild(0)), a[1], a[2]);
    case kNodeElectrophoresisInterpolate:
        return GMathEngine::tv_ElectrophoresisInterpolate(ColumnIDOfArgument(pNode->GetChild(0)),
                                                          ColumnIDOfArgument(pNode->GetChild(1)), a[2]);
    case kNodeSmoothSG:
        return GMathEngine::tv_smoothAve(a[0]);
    case kNodeLowPassFilter:
    case kNodeHighPassFilter:
        return GMathEngine::tv_lowhighPassFilter(a[0], a[1], a[2], a[3], eType == kNodeHighPassFilter);
    case kNodeBandPassFilter:
    case kNodeBandStopFilter:
        return GMathEngine::tv_bandPassFilter(a[0], a[1], a[2], a[3], eType == kNodeBandStopFilter);
    case kNodeTTest:
        return GMathEngine::tv_TTest(a[0], a[1], a[2], a[3]);
    case kNodeRate:
        return GMathEngine::tv_rate(a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
    case kNodeBeatsPerMinute:
        return GMathEngine::tv_beatsPerMinute(a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
    case kNodeStep:
        return GMathEngine::tv_step(a[0], a[1], a[2], a[3], a[4]);
    case kNodeStepColumnBased:
        return GMathEngine::tv_stepColumnBased(a[0], a[1], a[2], a[3], a[4]);
    case kNodePeriod:
        return GMathEngine::tv_period(a[0], a[1], a[2], a[3], a[4]);
    case kNodeAmplitude:
        return GMathEngine::tv_amplitude(a[0], a[1], a[2], a[3], a[4]);
    default:
        break;
    }
    if (const AngleFunction pAngle = AngleFunctionOf(eType))
        return GMathEngine::tv_trig(a[0], pAngle);
    if (const Unary pUnary = UnaryFunction(eType))
        return pUnary(a[0]);
    if (const Binary pBinary = BinaryFunction(eType))
        return pBinary(a[0], a[1]);
    const Ternary pTernary = TernaryFunction(eType);
    return pTernary(a[0], a[1], a[2]);
}

// ---- As a function of x: one rule per kind, shared by the single and the list evaluation.

inline bool AtXDivide(double a, double b, double& r)
{
    if (b == 0.0)
        return false;
    r = a / b;
    return true;
}

inline bool AtXPower(double a, double b, double& r)
{
    if (b < 0.0 && a == 0.0)
        return false;
    if (a < 0.0 && std::floor(b) < b)
        return false;
    r = GUtils::RestrictReal(std::pow(a, b));
    return true;
}

// Functions of one argument; false outside their domain.
inline bool AtXFunction(ENodeType eType, double a, double& r)
{
    switch (eType)
    {
    case kNodeSin:
        r = GMathEngine::r_sin(a);
        return true;
    case kNodeCos:
        r = GMathEngine::r_cos(a);
        return true;
    case kNodeTan:
        r = GMathEngine::r_tan(a);
        return true;
    case kNodeSinh:
        r = GMathEngine::r_sinh(a);
        return true;
    case kNodeCosh:
        r = GMathEngine::r_cosh(a);
        return true;
    case kNodeTanh:
        r = GMathEngine::r_tanh(a);
        return true;
    case kNodeExp:
        r = std::exp(a);
        return true;
    case kNodeLn:
        if (a <= 0.0)
            return false;
        r = std::log(a);
        return true;
    case kNodeLog:
        if (a <= 0.0)
            return false;
        r = std::log10(a);
        return true;
    case kNodeAsin:
    case kNodeAcos:
        if (a < -1.0 || a > 1.0)
            return false;
        r = eType == kNodeAsin ? GMathEngine::r_asin(a) : GMathEngine::r_acos(a);
        return true;
    case kNodeAtan:
        r = GMathEngine::r_atan(a);
        return true;
    case kNodeSqrt:
        if (a < 0.0)
            return false;
        r = std::sqrt(a);
        return true;
    case kNodeUnaryMinus:
        r = -a;
        return true;
    case kNodeParentheses:
        r = a;
        return true;
    default:
        return false;
    }
}

bool IsAtXFunction(ENodeType eType)
{
    return (eType >= kNodeSin && eType <= kNodeTanh && eType != kNodeAtan2) || eType == kNodeUnaryMinus ||
           eType == kNodeParentheses;
}

bool AtXBinary(ENodeType eType, double a, double b, double& r)
{
    switch (eType)
    {
    case kNodeAdd:
        r = a + b;
        return true;
    case kNodeSubtract:
        r = a - b;
        return true;
    case kNodeMultiply:
        r = a * b;
        return true;
    case kNodeDivide:
        return AtXDivide(a, b, r);
    case kNodePower:
        return AtXPower(a, b, r);
    default:
        return false;
    }
}

// A tree of x as a postfix program run over blocks of elements at once.
struct SStep
{
    ENodeType eType;
    double fValue;
};

bool Compile(const GTreeNode* pNode, std::vector<SStep>& vProgram, std::size_t nHeight,
             std::size_t& nMaxHeight)
{
    if (pNode == nullptr)
        return false;
    const ENodeType eType = pNode->m_eNodeType;
    if (eType == kNodeVariable || eType == kNodeConstant)
    {
        vProgram.push_back({eType, pNode->m_fValue});
        nMaxHeight = std::max(nMaxHeight, nHeight + 1);
        return true;
    }
    if (GTreeNode::IsOperator(pNode))
    {
        if (!Compile(pNode->GetChild(0), vProgram, nHeight, nMaxHeight) ||
            !Compile(pNode->GetChild(1), vProgram, nHeight + 1, nMaxHeight))
            return false;
        vProgram.push_back({eType, 0.0});
        return true;
    }
    if (IsAtXFunction(eType))
    {
        if (!Compile(pNode->GetChild(0), vProgram, nHeight, nMaxHeight))
            return false;
        vProgram.push_back({eType, 0.0});
        return true;
    }
    // Coefficients and kinds without a value at x take the element-by-element road.
    return false;
}

template <typename Rule>
void ForBlock(double* a, const double* b, unsigned char* pFailed, std::size_t n, Rule rule)
{
    for (std::size_t i = 0; i < n; ++i)
    {
        double r = 0.0;
        if (rule(a[i], b[i], r))
            a[i] = r;
        else
            pFailed[i] = 1;
    }
}

void RunProgram(const std::vector<SStep>& vProgram, std::size_t nMaxHeight, std::vector<double>& vValues)
{
    constexpr std::size_t kBlock = 256;
    std::vector<double> vStack(nMaxHeight * kBlock);
    unsigned char failed[kBlock];
    for (std::size_t nStart = 0; nStart < vValues.size(); nStart += kBlock)
    {
        const std::size_t n = std::min(kBlock, vValues.size() - nStart);
        const double* x = vValues.data() + nStart;
        std::fill(failed, failed + n, 0);
        std::size_t nTop = 0;
        for (const SStep& step : vProgram)
        {
            switch (step.eType)
            {
            case kNodeVariable:
                std::copy(x, x + n, vStack.data() + nTop * kBlock);
                ++nTop;
                break;
            case kNodeConstant:
                std::fill(vStack.data() + nTop * kBlock, vStack.data() + nTop * kBlock + n, step.fValue);
                ++nTop;
                break;
            case kNodeAdd:
            case kNodeSubtract:
            case kNodeMultiply:
            {
                double* a = vStack.data() + (nTop - 2) * kBlock;
                const double* b = a + kBlock;
                if (step.eType == kNodeAdd)
                    for (std::size_t i = 0; i < n; ++i)
                        a[i] += b[i];
                else if (step.eType == kNodeSubtract)
                    for (std::size_t i = 0; i < n; ++i)
                        a[i] -= b[i];
                else
                    for (std::size_t i = 0; i < n; ++i)
                        a[i] *= b[i];
                --nTop;
                break;
            }
            case kNodeDivide:
            case kNodePower:
            {
                double* a = vStack.data() + (nTop - 2) * kBlock;
                if (step.eType == kNodeDivide)
                    ForBlock(a, a + kBlock, failed, n, AtXDivide);
                else
                    ForBlock(a, a + kBlock, failed, n, AtXPower);
                --nTop;
                break;
            }
            default:
            {
                double* a = vStack.data() + (nTop - 1) * kBlock;
                const ENodeType eType = step.eType;
                for (std::size_t i = 0; i < n; ++i)
                {
                    double r = 0.0;
                    if (AtXFunction(eType, a[i], r))
                        a[i] = r;
                    else
                        failed[i] = 1;
                }
                break;
            }
            }
        }
        double* pOut = vValues.data() + nStart;
        for (std::size_t i = 0; i < n; ++i)
            if (!failed[i])
                pOut[i] = vStack[i];
    }
}
} // namespace

void GTreeNode::EvaluateTree(const GTreeNode* pRoot, const std::vector<ColumnIDValue>& vColumns,
                             GTreeValue* pResult)
{
    GUtils::AssertPreamble(pResult != nullptr, __FILE__, "EvaluateTree", __LINE__, L"");
    if (pResult == nullptr)
        return;
    try
    {
        GTreeValue value(*pResult);
        RecursiveEvaluateTree(pRoot, vColumns, &value);
        *pResult = std::move(value);
    }
    catch (const std::exception&)
    {
        // An exhausted resource leaves the caller's value as it was.
    }
}

void GTreeNode::RecursiveEvaluateTree(const GTreeNode* pRoot, const std::vector<ColumnIDValue>& vColumns,
                                      GTreeValue* pResult)
{
    if (pRoot == nullptr)
        return;
    const ENodeType eType = pRoot->m_eNodeType;
    if (IsOperator(pRoot) || IsFunctionKind(eType))
    {
        const std::size_t nArguments =
            IsOperator(pRoot) ? 2 : static_cast<std::size_t>(GetNumFunctionArguments(eType));
        std::vector<GTreeValue> vArguments(nArguments);
        for (std::size_t i = 0; i < nArguments; ++i)
            EvaluateTree(pRoot->GetChild(i), vColumns, &vArguments[i]);
        *pResult = ComputeNode(pRoot, vArguments);
        return;
    }
    switch (eType)
    {
    case kNodeConstant:
        *pResult = GTreeValue(pRoot->m_fValue);
        return;
    case kNodeColumn:
    {
        const uint64_t nID = static_cast<uint64_t>(pRoot->m_fValue);
        GTreeValue value(std::vector<double>{});
        for (const ColumnIDValue& column : vColumns)
        {
            if (column.m_nColumnID == nID)
            {
                value.m_vNumbers = column.m_vValues;
                value.m_nSourceColumnID = nID;
                break;
            }
        }
        *pResult = std::move(value);
        return;
    }
    case kNodeParentheses:
        RecursiveEvaluateTree(pRoot->GetChild(0), vColumns, pResult);
        return;
    case kNodeUnaryMinus:
    {
        GTreeValue value;
        EvaluateTree(pRoot->GetChild(0), vColumns, &value);
        *pResult = Negated(value);
        return;
    }
    default:
        GUtils::Trace(L"Bad Node in EvaluateTree");
        return;
    }
}

void GTreeNode::EvaluateTreeAtX(const GTreeNode* pRoot, double x, const std::vector<double>& vCoefficients,
                                double* pResult)
{
    GUtils::AssertPreamble(pResult != nullptr, __FILE__, "EvaluateTreeAtX", __LINE__, L"");
    if (pResult == nullptr || pRoot == nullptr)
        return;
    double fValue = *pResult;
    if (RecursiveEvaluateTreeAtX(pRoot, x, vCoefficients, &fValue))
        *pResult = fValue;
}

bool GTreeNode::RecursiveEvaluateTreeAtX(const GTreeNode* pRoot, double x,
                                         const std::vector<double>& vCoefficients, double* pResult)
{
    if (pRoot == nullptr)
        return true;
    const ENodeType eType = pRoot->m_eNodeType;
    if (IsCoefficientKind(eType))
    {
        // A coefficient beyond the list has no value.
        const std::size_t nIndex = static_cast<std::size_t>(eType - kNodeCoefficient);
        if (nIndex >= vCoefficients.size())
            return false;
        *pResult = vCoefficients[nIndex];
        return true;
    }
    switch (eType)
    {
    case kNodeVariable:
        *pResult = x;
        return true;
    case kNodeConstant:
        *pResult = pRoot->m_fValue;
        return true;
    default:
        break;
    }
    const bool bOperator = IsOperator(pRoot);
    if (!bOperator && !IsAtXFunction(eType))
    {
        GUtils::Trace(L"Bad Node in EvaluateTreeAtX");
        return false;
    }
    // A missing operand has no value either.
    const GTreeNode* pFirst = pRoot->GetChild(0);
    double a = 0.0;
    if (pFirst == nullptr || !RecursiveEvaluateTreeAtX(pFirst, x, vCoefficients, &a))
        return false;
    if (!bOperator)
        return AtXFunction(eType, a, *pResult);
    const GTreeNode* pSecond = pRoot->GetChild(1);
    double b = 0.0;
    if (pSecond == nullptr || !RecursiveEvaluateTreeAtX(pSecond, x, vCoefficients, &b))
        return false;
    return AtXBinary(eType, a, b, *pResult);
}

void GTreeNode::EvaluateTreeAtVector(const GTreeNode* pRoot, std::vector<double>* pValues)
{
    if (pValues == nullptr || pRoot == nullptr)
        return;
    std::vector<SStep> vProgram;
    std::size_t nMaxHeight = 0;
    if (Compile(pRoot, vProgram, 0, nMaxHeight))
    {
        RunProgram(vProgram, nMaxHeight, *pValues);
        return;
    }
    const std::vector<double> vNoCoefficients;
    for (double& fValue : *pValues)
        EvaluateTreeAtX(pRoot, fValue, vNoCoefficients, &fValue);
}
