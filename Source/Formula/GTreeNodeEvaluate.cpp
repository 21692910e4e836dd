// Evaluation of expression trees over columns and as a function of x.
#include "Formula/GTreeNode.h"

#include "Base/GUtils.h"
#include "Formula/GMathEngine.h"
#include "Formula/GParser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <exception>
#include <iterator>
#include <limits>
#include <utility>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

uint64_t ColumnIDOfArgument(const GTreeNode* pNode)
{
    return pNode != nullptr ? GParser::LexColumnID(pNode->m_sName) : 0;
}

// In the storage of the value, which is not needed afterwards.
GTreeValue Negated(GTreeValue value)
{
    if (value.m_bIsNumber)
        return GTreeValue(-value.m_fNumber);
    if (value.m_bIsText)
        return GTreeValue(std::vector<double>{});
    for (double& v : value.m_vNumbers)
        v = -v;
    return GTreeValue(std::move(value.m_vNumbers));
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
    case kNodeIntegral:
        return GMathEngine::tv_integral(std::move(a[0]), a[1]);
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

// ---- A tree of x as a postfix program: the same rules step by step, over one x or over a block of
// elements at once, without walking the tree.

enum class EStep : uint8_t
{
    kX,
    kNumber,
    kCoefficient,
    // The value on top and the step's number, which was the right operand.
    kAddNumber,
    kSubtractNumber,
    kMultiplyNumber,
    kDivideNumber,
    kNegate,
    // The value below the top and the top.
    kAdd,
    kSubtract,
    kMultiply,
    kDivide,
    // The steps that call the library.
    kPowerNumber,
    kPower,
    kFunction,
};

struct SStep
{
    EStep eStep;
    ENodeType eType; // kCoefficient: which one; kFunction: the function
    double fValue;   // kNumber and the number forms: the number
};

EStep BinaryStep(ENodeType eType, bool bNumber)
{
    switch (eType)
    {
    case kNodeAdd:
        return bNumber ? EStep::kAddNumber : EStep::kAdd;
    case kNodeSubtract:
        return bNumber ? EStep::kSubtractNumber : EStep::kSubtract;
    case kNodeMultiply:
        return bNumber ? EStep::kMultiplyNumber : EStep::kMultiply;
    case kNodeDivide:
        return bNumber ? EStep::kDivideNumber : EStep::kDivide;
    default:
        return bNumber ? EStep::kPowerNumber : EStep::kPower;
    }
}

// False for a tree that must be walked: a kind without a value at x or a missing operand, whose
// evaluation fails or traces on the way. The height counts the stack levels the steps fill. Postfix order,
// from a stack of the nodes still open: an operator's left operand, then its right one, then its step.
bool Compile(const GTreeNode* pRoot, std::vector<SStep>& vSteps, std::size_t& nMaxHeight)
{
    struct SOpen
    {
        const GTreeNode* pNode;
        std::size_t nHeight;
        int nOperandsDone;
    };
    std::vector<SOpen> vOpen{{pRoot, 0, 0}};
    while (!vOpen.empty())
    {
        SOpen& open = vOpen.back();
        const GTreeNode* pNode = open.pNode;
        if (pNode == nullptr)
            return false;
        const ENodeType eType = pNode->m_eNodeType;
        if (GTreeNode::IsCoefficientKind(eType) || eType == kNodeVariable || eType == kNodeConstant)
        {
            const EStep eStep = eType == kNodeVariable   ? EStep::kX
                                : eType == kNodeConstant ? EStep::kNumber
                                                         : EStep::kCoefficient;
            vSteps.push_back({eStep, eType, pNode->m_fValue});
            nMaxHeight = std::max(nMaxHeight, open.nHeight + 1);
            vOpen.pop_back();
            continue;
        }
        const std::size_t nHeight = open.nHeight;
        if (GTreeNode::IsOperator(pNode))
        {
            const GTreeNode* pRight = pNode->GetChild(1);
            // A number on the right needs no place on the stack.
            const bool bNumber = pRight != nullptr && pRight->m_eNodeType == kNodeConstant;
            const int nOperands = bNumber ? 1 : 2;
            if (open.nOperandsDone < nOperands)
            {
                const int nNext = open.nOperandsDone++;
                vOpen.push_back({pNode->GetChild(static_cast<uint64_t>(nNext)),
                                 nHeight + static_cast<std::size_t>(nNext), 0});
                continue;
            }
            vSteps.push_back({BinaryStep(eType, bNumber), eType, bNumber ? pRight->m_fValue : 0.0});
            vOpen.pop_back();
            continue;
        }
        if (!IsAtXFunction(eType))
            return false;
        if (open.nOperandsDone == 0)
        {
            open.nOperandsDone = 1;
            vOpen.push_back({pNode->GetChild(0), nHeight, 0});
            continue;
        }
        // Parentheses give their child's value and need no step.
        if (eType != kNodeParentheses)
            vSteps.push_back({eType == kNodeUnaryMinus ? EStep::kNegate : EStep::kFunction, eType, 0.0});
        vOpen.pop_back();
    }
    return true;
}

// The number steps' arithmetic, for the runs below and the chains.
template <EStep kStep> double NumberStep(double a, double c)
{
    if constexpr (kStep == EStep::kAddNumber)
        return a + c;
    else if constexpr (kStep == EStep::kSubtractNumber)
        return a - c;
    else if constexpr (kStep == EStep::kMultiplyNumber)
        return a * c;
    else
        return a / c;
}

// Runs steps over n values of x (one when kLanes is 1), marking in pFailed the values whose evaluation
// failed. The top of the stack is kept apart, for one x in a register; every push moves it down to the
// next level at pStack + k * kLanes (level 0 takes the empty start), so the stack holds the program's
// height in levels. kOneLevel: the program never pushes onto a value, and needs no stack.
template <std::size_t kLanes, bool kOneLevel> struct SRun
{
    const double* x;
    std::size_t nCount;
    const std::vector<double>& vCoefficients;
    double* pBelow; // the next free level
    unsigned char* pFailed;
    double top[kLanes] = {};

    // A constant for one x, which leaves no loop and keeps the top in a register.
    std::size_t Count() const { return kLanes == 1 ? 1 : nCount; }
    void Push()
    {
        if constexpr (!kOneLevel)
        {
            std::copy(top, top + Count(), pBelow);
            pBelow += kLanes;
        }
    }
    const double* Pop() { return pBelow -= kLanes; }
    template <EStep kStep> void OnNumber(double c)
    {
        for (std::size_t i = 0; i < Count(); ++i)
            top[i] = NumberStep<kStep>(top[i], c);
    }
    // A rule's value, or a mark in pFailed; the value of a failed evaluation is never read.
    template <typename Rule> static double Apply(Rule rule, double a, double b, unsigned char& bFailed)
    {
        double r = kNaN;
        if (!rule(a, b, r))
            bFailed = 1;
        return r;
    }

    void Do(const SStep& step)
    {
        const std::size_t n = Count();
        const double c = step.fValue;
        switch (step.eStep)
        {
        case EStep::kX:
            Push();
            std::copy(x, x + n, top);
            break;
        case EStep::kNumber:
            Push();
            std::fill(top, top + n, c);
            break;
        case EStep::kCoefficient:
        {
            Push();
            // A coefficient beyond the list has no value.
            const std::size_t nIndex = static_cast<std::size_t>(step.eType - kNodeCoefficient);
            if (nIndex < vCoefficients.size())
                std::fill(top, top + n, vCoefficients[nIndex]);
            else
                std::fill(pFailed, pFailed + n, 1);
            break;
        }
        case EStep::kAddNumber:
            OnNumber<EStep::kAddNumber>(c);
            break;
        case EStep::kSubtractNumber:
            OnNumber<EStep::kSubtractNumber>(c);
            break;
        case EStep::kMultiplyNumber:
            OnNumber<EStep::kMultiplyNumber>(c);
            break;
        case EStep::kDivideNumber:
            if (c == 0.0)
                std::fill(pFailed, pFailed + n, 1);
            else
                OnNumber<EStep::kDivideNumber>(c);
            break;
        case EStep::kNegate:
            for (std::size_t i = 0; i < n; ++i)
                top[i] = -top[i];
            break;
        case EStep::kPowerNumber:
            for (std::size_t i = 0; i < n; ++i)
                top[i] = Apply(AtXPower, top[i], c, pFailed[i]);
            break;
        case EStep::kFunction:
        {
            const auto function = [eType = step.eType](double a, double, double& r)
            { return AtXFunction(eType, a, r); };
            for (std::size_t i = 0; i < n; ++i)
                top[i] = Apply(function, top[i], 0.0, pFailed[i]);
            break;
        }
        default:
            // A program of one level has none of the steps on two levels.
            if constexpr (!kOneLevel)
                OnTwoLevels(step.eStep, Pop());
            break;
        }
    }

    // The steps on the level below the top, a, and the top.
    void OnTwoLevels(EStep eStep, const double* a)
    {
        const std::size_t n = Count();
        switch (eStep)
        {
        case EStep::kAdd:
            for (std::size_t i = 0; i < n; ++i)
                top[i] = a[i] + top[i];
            break;
        case EStep::kSubtract:
            for (std::size_t i = 0; i < n; ++i)
                top[i] = a[i] - top[i];
            break;
        case EStep::kMultiply:
            for (std::size_t i = 0; i < n; ++i)
                top[i] = a[i] * top[i];
            break;
        case EStep::kDivide:
            for (std::size_t i = 0; i < n; ++i)
                top[i] = Apply(AtXDivide, a[i], top[i], pFailed[i]);
            break;
        default:
            for (std::size_t i = 0; i < n; ++i)
                top[i] = Apply(AtXPower, a[i], top[i], pFailed[i]);
            break;
        }
    }
};

template <std::size_t kLanes>
void RunSteps(const std::vector<SStep>& vSteps, bool bOneLevel, const double* x, std::size_t nCount,
              const std::vector<double>& vCoefficients, double* pStack, double* pResult,
              unsigned char* pFailed)
{
    const auto Run = [&](auto run)
    {
        for (const SStep& step : vSteps)
            run.Do(step);
        std::copy(run.top, run.top + run.Count(), pResult);
    };
    if (bOneLevel)
        Run(SRun<kLanes, true>{x, nCount, vCoefficients, pStack, pFailed});
    else
        Run(SRun<kLanes, false>{x, nCount, vCoefficients, pStack, pFailed});
}

// ---- Chains: x followed by up to three additions, subtractions, multiplications or divisions by numbers
// other than 0, the form of most unit conversions. Each order of steps has a function of its own that
// computes them in a row, so that one x calls nothing and chooses nothing; the numbers are the steps'.

using ChainFunction = void (*)(const double* pNumbers, double x, double* pResult);

constexpr std::size_t kMaxChainSteps = 3;
constexpr EStep kChainSteps[] = {EStep::kAddNumber, EStep::kSubtractNumber, EStep::kMultiplyNumber,
                                 EStep::kDivideNumber};
constexpr std::size_t kChainStepKinds = std::size(kChainSteps);

constexpr std::size_t PowerOfKinds(std::size_t n)
{
    std::size_t nPower = 1;
    for (std::size_t i = 0; i < n; ++i)
        nPower *= kChainStepKinds;
    return nPower;
}

// The chain of n steps whose kinds are the digits of the code, the first step's the most significant.
template <std::size_t n, std::size_t kCode> void RunChain(const double* pNumbers, double x, double* pResult)
{
    [&]<std::size_t... k>(std::index_sequence<k...>)
    {
        ((x = NumberStep<kChainSteps[kCode / PowerOfKinds(n - 1 - k) % kChainStepKinds]>(x, pNumbers[k])),
         ...);
    }
    (std::make_index_sequence<n>());
    *pResult = x;
}

template <std::size_t n, std::size_t... kCodes>
constexpr std::array<ChainFunction, sizeof...(kCodes)> ChainsOfSteps(std::index_sequence<kCodes...>)
{
    return {&RunChain<n, kCodes>...};
}

template <std::size_t n>
constexpr auto kChains = ChainsOfSteps<n>(std::make_index_sequence<PowerOfKinds(n)>());

// The chain function of the steps, or null when they are no chain.
ChainFunction ChainOf(const std::vector<SStep>& vSteps)
{
    if (vSteps.empty() || vSteps.size() > kMaxChainSteps + 1 || vSteps[0].eStep != EStep::kX)
        return nullptr;
    std::size_t nCode = 0;
    for (std::size_t i = 1; i < vSteps.size(); ++i)
    {
        const EStep* pKind = std::find(std::begin(kChainSteps), std::end(kChainSteps), vSteps[i].eStep);
        // A division by 0 fails at every x: the steps run it.
        if (pKind == std::end(kChainSteps) ||
            (vSteps[i].eStep == EStep::kDivideNumber && vSteps[i].fValue == 0.0))
            return nullptr;
        nCode = nCode * kChainStepKinds + static_cast<std::size_t>(pKind - std::begin(kChainSteps));
    }
    switch (vSteps.size() - 1)
    {
    case 0:
        return kChains<0>[nCode];
    case 1:
        return kChains<1>[nCode];
    case 2:
        return kChains<2>[nCode];
    default:
        return kChains<3>[nCode];
    }
}

// One x runs on a stack of this many levels; a taller program on one of its height on the heap.
constexpr std::size_t kStackLevelsForOneX = 32;
// A list runs in blocks of this many elements.
constexpr std::size_t kBlock = 256;
} // namespace

struct GTreeNode::SProgramAtX
{
    std::vector<SStep> vSteps;
    std::size_t nHeight = 0;
    bool bCompiled = false; // false: the tree is walked
    bool bForOneX = false;  // compiled, and low enough for the stack of one x
    // A chain runs its function on the numbers of its steps.
    ChainFunction pChain = nullptr;
    double chainNumbers[kMaxChainSteps] = {};
};

const GTreeNode::SProgramAtX* GTreeNode::ProgramAtX(const GTreeNode* pRoot)
{
    if (const SProgramAtX* pCompiled = pRoot->m_pProgramAtX.load(std::memory_order_acquire))
        return pCompiled;
    auto* pProgram = new SProgramAtX;
    pProgram->bCompiled = Compile(pRoot, pProgram->vSteps, pProgram->nHeight);
    if (!pProgram->bCompiled)
        pProgram->vSteps = {};
    pProgram->bForOneX = pProgram->bCompiled && pProgram->nHeight <= kStackLevelsForOneX;
    if (pProgram->bCompiled && (pProgram->pChain = ChainOf(pProgram->vSteps)) != nullptr)
    {
        for (std::size_t i = 1; i < pProgram->vSteps.size(); ++i)
            pProgram->chainNumbers[i - 1] = pProgram->vSteps[i].fValue;
    }
    // Another thread may have compiled the same tree meanwhile: keep the first program.
    const SProgramAtX* pFirst = nullptr;
    if (pRoot->m_pProgramAtX.compare_exchange_strong(pFirst, pProgram, std::memory_order_acq_rel,
                                                     std::memory_order_acquire))
        return pProgram;
    delete pProgram;
    return pFirst;
}

void GTreeNode::DropProgramAtX()
{
    // Trees being built have none yet: they pay a plain read.
    if (m_pProgramAtX.load(std::memory_order_relaxed) != nullptr)
        delete m_pProgramAtX.exchange(nullptr, std::memory_order_acq_rel);
}

void GTreeNode::ForgetProgramsAtX()
{
    for (GTreeNode* pNode = this; pNode != nullptr; pNode = pNode->m_pParent)
        pNode->DropProgramAtX();
}

void GTreeNode::EvaluateTree(const GTreeNode* pRoot, const std::vector<ColumnIDValue>& vColumns,
                             GTreeValue* pResult)
{
    SColumnInputs inputs{vColumns, nullptr, {}};
    EvaluateOver(pRoot, inputs, pResult, true);
}

void GTreeNode::EvaluateTree(const GTreeNode* pRoot, std::vector<ColumnIDValue>&& vColumns,
                             GTreeValue* pResult)
{
    SColumnInputs inputs{vColumns, &vColumns, std::vector<std::size_t>(vColumns.size(), 0)};
    // Each column node of the tree is one read of the first input of its ID.
    VisitNodes(pRoot,
               [&](const GTreeNode* pNode)
               {
                   if (pNode->m_eNodeType != kNodeColumn)
                       return true;
                   const uint64_t nID = static_cast<uint64_t>(pNode->m_fValue);
                   const auto it =
                       std::find_if(vColumns.begin(), vColumns.end(),
                                    [nID](const ColumnIDValue& c) { return c.m_nColumnID == nID; });
                   if (it != vColumns.end())
                       ++inputs.vReadsLeft[static_cast<std::size_t>(it - vColumns.begin())];
                   return true;
               });
    EvaluateOver(pRoot, inputs, pResult, true);
}

void GTreeNode::RecursiveEvaluateTree(const GTreeNode* pRoot, const std::vector<ColumnIDValue>& vColumns,
                                      GTreeValue* pResult)
{
    SColumnInputs inputs{vColumns, nullptr, {}};
    EvaluateOver(pRoot, inputs, pResult, false);
}

void GTreeNode::EvaluateOver(const GTreeNode* pRoot, SColumnInputs& inputs, GTreeValue* pResult,
                             bool bCatchAtRoot)
{
    GUtils::AssertPreamble(pResult != nullptr, __FILE__, "EvaluateTree", __LINE__, L"");
    if (pResult == nullptr)
        return;
    // One evaluation per node still open: it takes the value of its node into its slot once the arguments
    // in its own slots have theirs. A deque keeps every open evaluation, and so every slot, in its place.
    struct SOpen
    {
        const GTreeNode* pNode;
        GTreeValue* pSlot;
        // An argument's evaluation: a failure in it leaves its slot as it was.
        bool bCatches;
        bool bStarted;
        std::size_t nNext;
        std::vector<GTreeValue> vArguments;
    };
    // The root's value is computed in a copy, so that a caught failure leaves the result whole.
    GTreeValue rootValue;
    GTreeValue* pRootSlot = pResult;
    try
    {
        if (bCatchAtRoot)
        {
            rootValue = *pResult;
            pRootSlot = &rootValue;
        }
        std::deque<SOpen> open;
        open.push_back({pRoot, pRootSlot, bCatchAtRoot, false, 0, {}});
        while (!open.empty())
        {
            SOpen& e = open.back();
            try
            {
                const GTreeNode* pNode = e.pNode;
                if (pNode == nullptr)
                {
                    open.pop_back();
                    continue;
                }
                const ENodeType eType = pNode->m_eNodeType;
                const bool bComputed = IsOperator(pNode) || IsFunctionKind(eType) || eType == kNodeUnaryMinus;
                if (bComputed)
                {
                    if (!e.bStarted)
                    {
                        e.bStarted = true;
                        e.vArguments.resize(eType == kNodeUnaryMinus ? 1
                                            : IsOperator(pNode)
                                                ? 2
                                                : static_cast<std::size_t>(GetNumFunctionArguments(eType)));
                    }
                    if (e.nNext < e.vArguments.size())
                    {
                        const std::size_t i = e.nNext++;
                        open.push_back({pNode->GetChild(i), &e.vArguments[i], true, false, 0, {}});
                        continue;
                    }
                    *e.pSlot = eType == kNodeUnaryMinus ? Negated(std::move(e.vArguments[0]))
                                                        : ComputeNode(pNode, e.vArguments);
                    open.pop_back();
                    continue;
                }
                switch (eType)
                {
                case kNodeConstant:
                    *e.pSlot = GTreeValue(pNode->m_fValue);
                    break;
                case kNodeColumn:
                {
                    const uint64_t nID = static_cast<uint64_t>(pNode->m_fValue);
                    GTreeValue value(std::vector<double>{});
                    const std::vector<ColumnIDValue>& vColumns = inputs.vColumns;
                    for (std::size_t k = 0; k < vColumns.size(); ++k)
                    {
                        if (vColumns[k].m_nColumnID == nID)
                        {
                            if (inputs.pTakeable != nullptr && --inputs.vReadsLeft[k] == 0)
                                value.m_vNumbers = std::move((*inputs.pTakeable)[k].m_vValues);
                            else
                                value.m_vNumbers = vColumns[k].m_vValues;
                            value.m_nSourceColumnID = nID;
                            break;
                        }
                    }
                    *e.pSlot = std::move(value);
                    break;
                }
                case kNodeParentheses:
                    // The inner expression's value is the parentheses' own, in the same slot.
                    if (!e.bStarted)
                    {
                        e.bStarted = true;
                        open.push_back({pNode->GetChild(0), e.pSlot, false, false, 0, {}});
                        continue;
                    }
                    break;
                default:
                    GUtils::Trace(L"Bad Node in EvaluateTree");
                    break;
                }
                open.pop_back();
            }
            catch (const std::exception&)
            {
                // Up to the nearest evaluation that catches it, whose slot stays as it was.
                while (!open.empty() && !open.back().bCatches)
                    open.pop_back();
                if (open.empty())
                    throw;
                open.pop_back();
            }
        }
        if (bCatchAtRoot)
            *pResult = std::move(rootValue);
    }
    catch (const std::exception&)
    {
        // An exhausted resource leaves the caller's value as it was.
        if (!bCatchAtRoot)
            throw;
    }
}

void GTreeNode::EvaluateTreeAtX(const GTreeNode* pRoot, double x, const std::vector<double>& vCoefficients,
                                double* pResult)
{
    // A chain runs here, without a further choice; the rest is out of the way.
    const SProgramAtX* pProgram = pRoot != nullptr && pResult != nullptr
                                      ? pRoot->m_pProgramAtX.load(std::memory_order_acquire)
                                      : nullptr;
    if (pProgram != nullptr && pProgram->pChain != nullptr) [[likely]]
    {
        pProgram->pChain(pProgram->chainNumbers, x, pResult);
        return;
    }
    EvaluateTreeAtXOtherwise(pRoot, x, vCoefficients, pResult);
}

void GTreeNode::EvaluateTreeAtXOtherwise(const GTreeNode* pRoot, double x,
                                         const std::vector<double>& vCoefficients, double* pResult)
{
    GUtils::AssertPreamble(pResult != nullptr, __FILE__, "EvaluateTreeAtX", __LINE__, L"");
    if (pResult == nullptr || pRoot == nullptr)
        return;
    const SProgramAtX* pProgram = ProgramAtX(pRoot);
    if (pProgram->bCompiled)
    {
        // A program taller than the stack here runs on one of its height.
        double stack[kStackLevelsForOneX];
        std::vector<double> vTallStack;
        if (!pProgram->bForOneX)
            vTallStack.resize(pProgram->nHeight);
        double fValue = 0.0;
        unsigned char bFailed = 0;
        RunSteps<1>(pProgram->vSteps, pProgram->nHeight == 1, &x, 1, vCoefficients,
                    pProgram->bForOneX ? stack : vTallStack.data(), &fValue, &bFailed);
        if (!bFailed)
            *pResult = fValue;
        return;
    }
    double fValue = *pResult;
    if (RecursiveEvaluateTreeAtX(pRoot, x, vCoefficients, &fValue))
        *pResult = fValue;
}

bool GTreeNode::RecursiveEvaluateTreeAtX(const GTreeNode* pRoot, double x,
                                         const std::vector<double>& vCoefficients, double* pResult)
{
    if (pRoot == nullptr)
        return true;
    // The values of the operands done so far, and the nodes still open with how many of theirs are done;
    // the first failure is the whole evaluation's.
    std::vector<double> vValues;
    std::vector<std::pair<const GTreeNode*, int>> vOpen{{pRoot, 0}};
    while (!vOpen.empty())
    {
        auto& [pNode, nDone] = vOpen.back();
        const ENodeType eType = pNode->m_eNodeType;
        if (IsCoefficientKind(eType))
        {
            // A coefficient beyond the list has no value.
            const std::size_t nIndex = static_cast<std::size_t>(eType - kNodeCoefficient);
            if (nIndex >= vCoefficients.size())
                return false;
            vValues.push_back(vCoefficients[nIndex]);
            vOpen.pop_back();
            continue;
        }
        if (eType == kNodeVariable || eType == kNodeConstant)
        {
            vValues.push_back(eType == kNodeVariable ? x : pNode->m_fValue);
            vOpen.pop_back();
            continue;
        }
        const bool bOperator = IsOperator(pNode);
        if (!bOperator && !IsAtXFunction(eType))
        {
            GUtils::Trace(L"Bad Node in EvaluateTreeAtX");
            return false;
        }
        const int nOperands = bOperator ? 2 : 1;
        if (nDone < nOperands)
        {
            // A missing operand has no value either.
            const GTreeNode* pOperand = pNode->GetChild(static_cast<uint64_t>(nDone++));
            if (pOperand == nullptr)
                return false;
            vOpen.emplace_back(pOperand, 0);
            continue;
        }
        double r = 0.0;
        if (bOperator)
        {
            const double b = vValues.back();
            vValues.pop_back();
            if (!AtXBinary(eType, vValues.back(), b, r))
                return false;
        }
        else if (!AtXFunction(eType, vValues.back(), r))
            return false;
        vValues.back() = r;
        vOpen.pop_back();
    }
    *pResult = vValues.back();
    return true;
}

void GTreeNode::EvaluateTreeAtVector(const GTreeNode* pRoot, std::vector<double>* pValues)
{
    if (pValues == nullptr || pRoot == nullptr)
        return;
    const std::vector<double> vNoCoefficients;
    const SProgramAtX* pProgram = ProgramAtX(pRoot);
    if (!pProgram->bCompiled)
    {
        for (double& fValue : *pValues)
            EvaluateTreeAtX(pRoot, fValue, vNoCoefficients, &fValue);
        return;
    }
    std::vector<double> vStack(pProgram->nHeight * kBlock);
    double results[kBlock];
    unsigned char failed[kBlock];
    for (std::size_t nStart = 0; nStart < pValues->size(); nStart += kBlock)
    {
        const std::size_t n = std::min(kBlock, pValues->size() - nStart);
        double* pBlock = pValues->data() + nStart;
        std::fill(failed, failed + n, 0);
        RunSteps<kBlock>(pProgram->vSteps, pProgram->nHeight == 1, pBlock, n, vNoCoefficients, vStack.data(),
                         results, failed);
        for (std::size_t i = 0; i < n; ++i)
            if (!failed[i])
                pBlock[i] = results[i];
    }
}
