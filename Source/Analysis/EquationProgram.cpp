#include "Analysis/EquationProgram.h"

#include "Analysis/EquationPower.h"
#include "Analysis/NodeAngleFactor.h"
#include "Analysis/NodeCoefficient.h"
#include "Analysis/NodeNumber.h"
#include "Analysis/NodeOperator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <tuple>

namespace
{

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kRadiansToDegrees = 57.29577951308232;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr size_t kBlock = 128; // points per pass over the instructions
constexpr uint32_t kNoSlot = std::numeric_limits<uint32_t>::max();
// What an evaluation keeps for the next grows with the points; beyond this many values (32 MB) it
// keeps nothing, and the next evaluation computes everything again.
constexpr size_t kMaxKeptValues = size_t{1} << 22;

bool takesOperands(ProgramOp op)
{
    return op >= ProgramOp::Add;
}

// One operation on one point, written as the tree's evaluation writes it in a fit.
template <ProgramOp kOp> inline double apply(double a, double b, bool radians)
{
    if constexpr (kOp == ProgramOp::Add)
        return a + b;
    else if constexpr (kOp == ProgramOp::Subtract)
        return a - b;
    else if constexpr (kOp == ProgramOp::Multiply)
        return a * b;
    else if constexpr (kOp == ProgramOp::Divide)
        return b == 0.0 ? 0.0 : a / b;
    else if constexpr (kOp == ProgramOp::Power)
        return a == 0.0 || (a < 0.0 && b != std::floor(b)) ? 0.0 : equationPower(a, b);
    else if constexpr (kOp == ProgramOp::Negate)
        return -a;
    else if constexpr (kOp == ProgramOp::Asin)
        return std::asin(a) * (radians ? 1.0 : kRadiansToDegrees);
    else if constexpr (kOp == ProgramOp::Acos)
        return std::acos(a) * (radians ? 1.0 : kRadiansToDegrees);
    else if constexpr (kOp == ProgramOp::Atan)
        return std::atan(a) * (radians ? 1.0 : kRadiansToDegrees);
    else if constexpr (kOp == ProgramOp::Sinh)
        return std::sinh(radians ? a : a * kDegreesToRadians);
    else if constexpr (kOp == ProgramOp::Cosh)
        return std::cosh(radians ? a : a * kDegreesToRadians);
    else if constexpr (kOp == ProgramOp::Tanh)
        return std::tanh(radians ? a : a * kDegreesToRadians);
    else if constexpr (kOp == ProgramOp::Sin)
        return std::sin(radians ? a : a * kDegreesToRadians);
    else if constexpr (kOp == ProgramOp::Cos)
        return std::cos(radians ? a : a * kDegreesToRadians);
    else if constexpr (kOp == ProgramOp::Tan)
        return std::tan(radians ? a : a * kDegreesToRadians);
    else if constexpr (kOp == ProgramOp::Exp)
        return std::exp(a);
    else if constexpr (kOp == ProgramOp::Log10)
        return a <= 0.0 ? 0.0 : std::log10(a);
    else if constexpr (kOp == ProgramOp::Ln)
        return a <= 0.0 ? 0.0 : std::log(a);
    else
        return std::sqrt(a);
}

// An operand of a block operation: a block of values, or one value for every point.
struct Operand
{
    const double* values;
    size_t step; // 1 for a block, 0 for a single value
};

template <class Power> void powerBlock(double* out, Operand a, size_t count, bool wholeExponent, Power power)
{
    for (size_t i = 0; i < count; ++i)
    {
        const double value = a.values[i];
        out[i] = value == 0.0 || (value < 0.0 && !wholeExponent) ? 0.0 : power(value);
    }
}

// A power with one exponent for the whole block (a constant, or of coefficients alone) takes the
// form of its exponent once; each form works as equationPower does, so the values are the same.
void powerBlock(double* out, Operand a, double exponent, size_t count)
{
    const EquationPower power(exponent);
    const bool whole = exponent == std::floor(exponent);
    switch (power.form)
    {
    case EquationPower::Form::One:
        powerBlock(out, a, count, whole, [](double) { return 1.0; });
        break;
    case EquationPower::Form::Whole:
        if (power.whole == 1)
            powerBlock(out, a, count, whole, [](double v) { return EquationPower::wholePower(v, 1); });
        else if (power.whole == 2)
            powerBlock(out, a, count, whole, [](double v) { return EquationPower::wholePower(v, 2); });
        else
            powerBlock(out, a, count, whole,
                       [&](double v) { return EquationPower::wholePower(v, power.whole); });
        break;
    case EquationPower::Form::Reciprocal:
        if (power.whole == 1)
            powerBlock(out, a, count, whole, [](double v) { return 1.0 / EquationPower::wholePower(v, 1); });
        else if (power.whole == 2)
            powerBlock(out, a, count, whole, [](double v) { return 1.0 / EquationPower::wholePower(v, 2); });
        else
            powerBlock(out, a, count, whole,
                       [&](double v) { return 1.0 / EquationPower::wholePower(v, power.whole); });
        break;
    case EquationPower::Form::Half:
        powerBlock(out, a, count, whole, [&](double v) { return EquationPower::halfPower(v, power.whole); });
        break;
    case EquationPower::Form::ReciprocalHalf:
        powerBlock(out, a, count, whole,
                   [&](double v) { return 1.0 / EquationPower::halfPower(v, power.whole); });
        break;
    default:
        powerBlock(out, a, count, whole, [&](double v) { return std::pow(v, exponent); });
        break;
    }
}

template <ProgramOp kOp> void applyBlock(double* out, Operand a, Operand b, size_t count, bool radians)
{
    if constexpr (kOp == ProgramOp::Power)
        if (b.step == 0)
        {
            powerBlock(out, a, *b.values, count);
            return;
        }
    // The single value is read once: the result may be written over an operand block, so the
    // compiler would read it again at every point.
    if (a.step == 1 && b.step == 1)
        for (size_t i = 0; i < count; ++i)
            out[i] = apply<kOp>(a.values[i], b.values[i], radians);
    else if (a.step == 1)
    {
        const double single = *b.values;
        for (size_t i = 0; i < count; ++i)
            out[i] = apply<kOp>(a.values[i], single, radians);
    }
    else
    {
        const double single = *a.values;
        for (size_t i = 0; i < count; ++i)
            out[i] = apply<kOp>(single, b.values[i], radians);
    }
}

#define EQUATION_PROGRAM_OPERATIONS(X)                                                                       \
    X(Add)                                                                                                   \
    X(Subtract)                                                                                              \
    X(Multiply) X(Divide) X(Power) X(Negate) X(Asin) X(Acos) X(Atan) X(Sinh) X(Cosh) X(Tanh) X(Sin) X(Cos)   \
        X(Tan) X(Exp) X(Log10) X(Ln) X(Sqrt)

double applyScalar(ProgramOp op, double a, double b, bool radians)
{
    switch (op)
    {
#define EQUATION_PROGRAM_CASE(name)                                                                          \
    case ProgramOp::name:                                                                                    \
        return apply<ProgramOp::name>(a, b, radians);
        EQUATION_PROGRAM_OPERATIONS(EQUATION_PROGRAM_CASE)
#undef EQUATION_PROGRAM_CASE
    default:
        return kNaN;
    }
}

void applyBlock(ProgramOp op, double* out, Operand a, Operand b, size_t count, bool radians)
{
    switch (op)
    {
#define EQUATION_PROGRAM_CASE(name)                                                                          \
    case ProgramOp::name:                                                                                    \
        applyBlock<ProgramOp::name>(out, a, b, count, radians);                                              \
        break;
        EQUATION_PROGRAM_OPERATIONS(EQUATION_PROGRAM_CASE)
#undef EQUATION_PROGRAM_CASE
    default:
        std::fill(out, out + count, kNaN);
        break;
    }
}

#undef EQUATION_PROGRAM_OPERATIONS

} // namespace

// ---------------------------------------------------------------------------------------------
// Compiling

struct EquationProgram::Compiler
{
    // Equal subexpressions of the trees become one instruction.
    std::map<std::tuple<ProgramOp, uint32_t, uint32_t, uint64_t>, uint32_t> seen;
};

void EquationProgram::compile(const Node* tree, const std::vector<Node*>& derivatives,
                              size_t coefficientCount)
{
    m_Instructions.clear();
    m_Roots.clear();
    m_nCoefficients = coefficientCount;
    Compiler compiler;
    m_Roots.push_back(add(tree, compiler));
    for (const Node* derivative : derivatives)
        m_Roots.push_back(add(derivative, compiler));
    for (size_t i = 0; i < m_Roots.size() && i < 64; ++i)
        markOutputs(m_Roots[i], uint64_t{1} << i);
    allocateSlots();
}

uint32_t EquationProgram::emit(ProgramOp op, uint32_t a, uint32_t b, double constant, Compiler& compiler)
{
    const auto key = std::make_tuple(op, a, b, std::bit_cast<uint64_t>(constant));
    const auto found = compiler.seen.find(key);
    if (found != compiler.seen.end())
        return found->second;
    Instruction instruction;
    instruction.op = op;
    instruction.a = a;
    instruction.b = b;
    instruction.constant = constant;
    if (op == ProgramOp::Variable)
        instruction.varies = true;
    else if (takesOperands(op))
    {
        instruction.varies = m_Instructions[a].varies || m_Instructions[b].varies;
        instruction.fitted = m_Instructions[a].fitted || m_Instructions[b].fitted;
    }
    else
        instruction.varies = false;
    instruction.fitted = instruction.fitted || op == ProgramOp::Coefficient;
    const auto id = static_cast<uint32_t>(m_Instructions.size());
    m_Instructions.push_back(instruction);
    compiler.seen.emplace(key, id);
    return id;
}

namespace
{
// The operation of an operator with operands; Constant for one that never reaches a built tree.
ProgramOp operationOf(const NodeOperator* op)
{
    switch (canonicalOperatorType(op->type))
    {
    case kOpPlus:
        return ProgramOp::Add;
    case kOpMinus:
        return ProgramOp::Subtract;
    case kOpMultiply:
        return ProgramOp::Multiply;
    case kOpDivide:
        return ProgramOp::Divide;
    case kOpPower:
        return ProgramOp::Power;
    case kOpNegate:
        return ProgramOp::Negate;
    case kOpAsin:
        return ProgramOp::Asin;
    case kOpAcos:
        return ProgramOp::Acos;
    case kOpAtan:
        return ProgramOp::Atan;
    case kOpSinh:
        return ProgramOp::Sinh;
    case kOpCosh:
        return ProgramOp::Cosh;
    case kOpTanh:
        return ProgramOp::Tanh;
    case kOpSin:
        return ProgramOp::Sin;
    case kOpCos:
        return ProgramOp::Cos;
    case kOpTan:
        return ProgramOp::Tan;
    case kOpExp:
        return ProgramOp::Exp;
    case kOpLog:
        return ProgramOp::Log10;
    case kOpLn:
        return ProgramOp::Ln;
    case kOpSqrt:
        return ProgramOp::Sqrt;
    default:
        return ProgramOp::Constant; // parentheses never reach a built tree
    }
}
} // namespace

uint32_t EquationProgram::addLeaf(const Node* node, Compiler& compiler)
{
    if (node == nullptr)
        return emit(ProgramOp::Constant, 0, 0, kNaN, compiler);
    if (const NodeNumber* number = dynamic_cast<const NodeNumber*>(node))
        return emit(ProgramOp::Constant, 0, 0, number->value, compiler);
    if (const NodeAngleFactor* factor = dynamic_cast<const NodeAngleFactor*>(node))
        return emit(factor->inverse ? ProgramOp::InverseAngleFactor : ProgramOp::AngleFactor, 0, 0, 0,
                    compiler);
    if (const NodeCoefficient* coefficient = dynamic_cast<const NodeCoefficient*>(node))
    {
        if (coefficient->isVariable())
            return emit(ProgramOp::Variable, 0, 0, 0, compiler);
        if (coefficient->isPlaced() && static_cast<size_t>(coefficient->arrayPos) < m_nCoefficients)
            return emit(ProgramOp::Coefficient, 0, 0, coefficient->arrayPos, compiler);
    }
    return emit(ProgramOp::Constant, 0, 0, kNaN, compiler);
}

uint32_t EquationProgram::add(const Node* node, Compiler& compiler)
{
    // Operands before their operator, the left one first, on a stack of its own.
    struct SFrame
    {
        const NodeOperator* op;
        ProgramOp code;
        int next; // operands added so far
        uint32_t operands[2];
    };
    std::vector<SFrame> frames;
    auto enter = [&](const Node* child, uint32_t* value)
    {
        const NodeOperator* op = child != nullptr ? child->asOperator() : nullptr;
        const ProgramOp code = op != nullptr ? operationOf(op) : ProgramOp::Constant;
        if (op == nullptr || code == ProgramOp::Constant)
        {
            *value =
                op == nullptr ? addLeaf(child, compiler) : emit(ProgramOp::Constant, 0, 0, kNaN, compiler);
            return;
        }
        frames.push_back({op, code, 0, {0, 0}});
    };
    uint32_t result = 0;
    enter(node, &result);
    while (!frames.empty())
    {
        SFrame& frame = frames.back();
        const int operands = frame.op->numArgs() == 2 ? 2 : 1;
        if (frame.next < operands)
        {
            // An operator operand gets its value when its own frame ends; a leaf's is written at once.
            const int slot = frame.next++;
            enter(frame.op->children[slot], &frame.operands[slot]);
            continue;
        }
        const uint32_t a = frame.operands[0];
        const uint32_t b = operands == 2 ? frame.operands[1] : a;
        const ProgramOp code = frame.code;
        frames.pop_back();
        // Steps that give their operand back to the last bit, which the derivative trees hold many of
        // ('u^2*-2*1/u'), are left out.
        auto isOne = [&](uint32_t id)
        { return m_Instructions[id].op == ProgramOp::Constant && m_Instructions[id].constant == 1.0; };
        uint32_t value = 0;
        if (code == ProgramOp::Multiply && isOne(b))
            value = a;
        else if (code == ProgramOp::Multiply && isOne(a))
            value = b;
        else if (code == ProgramOp::Divide && isOne(b))
            value = a;
        else if (code == ProgramOp::Negate && m_Instructions[a].op == ProgramOp::Negate)
            value = m_Instructions[a].a;
        else
            value = emit(code, a, b, 0, compiler);
        if (frames.empty())
            result = value;
        else
            frames.back().operands[frames.back().next - 1] = value;
    }
    return result;
}

void EquationProgram::markOutputs(uint32_t value, uint64_t bit)
{
    // Operands come before their users, so one backward sweep spreads the bit.
    m_Instructions[value].outputs |= bit;
    for (uint32_t i = value + 1; i-- > 0;)
    {
        const Instruction& instruction = m_Instructions[i];
        if ((instruction.outputs & bit) == 0 || !takesOperands(instruction.op))
            continue;
        m_Instructions[instruction.a].outputs |= bit;
        m_Instructions[instruction.b].outputs |= bit;
    }
}

void EquationProgram::allocateSlots()
{
    const size_t count = m_Instructions.size();
    std::vector<size_t> lastUse(count, 0);
    for (size_t i = 0; i < count; ++i)
    {
        const Instruction& instruction = m_Instructions[i];
        if (takesOperands(instruction.op))
            lastUse[instruction.a] = lastUse[instruction.b] = i;
    }
    for (uint32_t root : m_Roots)
        lastUse[root] = count; // read when the block is written out

    m_nScalarSlots = 0;
    m_nBlockSlots = 0;
    m_nColumns = 0;
    m_nKeptColumns = 0;
    for (Instruction& instruction : m_Instructions)
    {
        if (ofXAlone(instruction))
            instruction.column = m_nColumns++;
        const bool shared = (instruction.outputs & 1) != 0 && (instruction.outputs & ~uint64_t{1}) != 0;
        instruction.kept = instruction.varies && instruction.fitted && shared ? m_nKeptColumns++ : kNotKept;
    }
    std::vector<uint32_t> freeBlocks;
    for (size_t i = 0; i < count; ++i)
    {
        Instruction& instruction = m_Instructions[i];
        if (!instruction.varies)
        {
            instruction.slot = m_nScalarSlots++;
            continue;
        }
        if (instruction.op == ProgramOp::Variable)
        {
            instruction.slot = kNoSlot; // read straight from the caller's x
            continue;
        }
        // An operand read for the last time here gives its block to the result: every operation
        // works point by point, so it may write over its own operand.
        const uint32_t operands[] = {instruction.a, instruction.b};
        for (size_t j = 0; j < (instruction.a == instruction.b ? 1u : 2u); ++j)
        {
            const Instruction& source = m_Instructions[operands[j]];
            if (source.varies && source.slot != kNoSlot && lastUse[operands[j]] == i)
                freeBlocks.push_back(source.slot);
        }
        if (freeBlocks.empty())
            instruction.slot = m_nBlockSlots++;
        else
        {
            instruction.slot = freeBlocks.back();
            freeBlocks.pop_back();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Evaluating

void EquationProgram::preparePoints(const double* x, size_t n, bool radians, Points& points) const
{
    points.x = x;
    points.count = n;
    points.radians = radians;
    points.columns.assign(static_cast<size_t>(m_nColumns) * n, 0.0);
    if (m_nColumns == 0)
        return;
    // Point by point through what depends on no coefficient; the operations are those of the
    // blocks, so the values are the same.
    std::vector<double> value(m_Instructions.size(), 0.0);
    for (size_t i = 0; i < n; ++i)
    {
        for (size_t id = 0; id < m_Instructions.size(); ++id)
        {
            const Instruction& instruction = m_Instructions[id];
            if (instruction.fitted)
                continue;
            switch (instruction.op)
            {
            case ProgramOp::Constant:
                value[id] = instruction.constant;
                break;
            case ProgramOp::Variable:
                value[id] = x[i];
                break;
            case ProgramOp::AngleFactor:
                value[id] = radians ? 1.0 : kDegreesToRadians;
                break;
            case ProgramOp::InverseAngleFactor:
                value[id] = radians ? 1.0 : kRadiansToDegrees;
                break;
            default:
                value[id] = applyScalar(instruction.op, value[instruction.a], value[instruction.b], radians);
                break;
            }
            if (ofXAlone(instruction))
                points.columns[static_cast<size_t>(instruction.column) * n + i] = value[id];
        }
    }
}

void EquationProgram::evaluate(const double* x, size_t n, const double* c, bool radians, double* values,
                               double* gradient, size_t stride, const size_t* wanted, size_t wantedCount,
                               Workspace& workspace, const Points* points, Kept* kept) const
{
    if (points != nullptr && (points->x != x || points->count != n || points->radians != radians))
        points = nullptr;
    if (m_Roots.empty())
    {
        std::fill(values, values + n, kNaN);
        return;
    }

    // Coefficients compare by their bits: only the very same vector gives the very same values.
    const bool reuse = kept != nullptr && kept->valid && kept->x == x && kept->count == n &&
                       kept->radians == radians && kept->coefficients.size() == m_nCoefficients &&
                       (m_nCoefficients == 0 ||
                        std::memcmp(kept->coefficients.data(), c, m_nCoefficients * sizeof(double)) == 0);
    if (reuse && gradient == nullptr)
    {
        std::copy(kept->values.begin(), kept->values.end(), values);
        return;
    }
    const bool store = kept != nullptr && gradient == nullptr &&
                       (static_cast<size_t>(m_nKeptColumns) + 1) * n <= kMaxKeptValues;
    if (kept != nullptr && !reuse)
    {
        kept->valid = false;
        if (store)
        {
            kept->x = x;
            kept->count = n;
            kept->radians = radians;
            kept->coefficients.assign(c, c + m_nCoefficients);
            kept->values.resize(n);
            kept->columns.resize(static_cast<size_t>(m_nKeptColumns) * n);
        }
    }

    uint64_t mask = 1;
    if (gradient != nullptr)
        for (size_t j = 0; j < wantedCount; ++j)
            mask |= uint64_t{1} << std::min<size_t>(1 + wanted[j], 63);
    // The model's own values are kept; only what the derivatives need beside them is computed.
    if (reuse)
        mask &= ~uint64_t{1};

    workspace.scalars.resize(m_nScalarSlots);
    workspace.blocks.resize(static_cast<size_t>(m_nBlockSlots) * kBlock);
    double* scalars = workspace.scalars.data();
    double* blocks = workspace.blocks.data();

    for (const Instruction& instruction : m_Instructions)
    {
        if (instruction.varies || (instruction.outputs & mask) == 0)
            continue;
        double& out = scalars[instruction.slot];
        switch (instruction.op)
        {
        case ProgramOp::Constant:
            out = instruction.constant;
            break;
        case ProgramOp::Coefficient:
            out = c[static_cast<size_t>(instruction.constant)];
            break;
        case ProgramOp::AngleFactor:
            out = radians ? 1.0 : kDegreesToRadians;
            break;
        case ProgramOp::InverseAngleFactor:
            out = radians ? 1.0 : kRadiansToDegrees;
            break;
        default:
            out = applyScalar(instruction.op, scalars[m_Instructions[instruction.a].slot],
                              scalars[m_Instructions[instruction.b].slot], radians);
            break;
        }
    }

    for (size_t start = 0; start < n; start += kBlock)
    {
        const size_t count = std::min(kBlock, n - start);
        auto operand = [&](uint32_t id) -> Operand
        {
            const Instruction& source = m_Instructions[id];
            if (!source.varies)
                return {scalars + source.slot, 0};
            if (source.op == ProgramOp::Variable)
                return {x + start, 1};
            if (points != nullptr && ofXAlone(source))
                return {points->columns.data() + static_cast<size_t>(source.column) * n + start, 1};
            if (reuse && source.kept != kNotKept)
                return {kept->columns.data() + static_cast<size_t>(source.kept) * n + start, 1};
            return {blocks + static_cast<size_t>(source.slot) * kBlock, 1};
        };
        for (const Instruction& instruction : m_Instructions)
        {
            if (!instruction.varies || instruction.op == ProgramOp::Variable ||
                (instruction.outputs & mask) == 0 || (points != nullptr && ofXAlone(instruction)) ||
                (reuse && instruction.kept != kNotKept))
                continue;
            double* out = blocks + static_cast<size_t>(instruction.slot) * kBlock;
            applyBlock(instruction.op, out, operand(instruction.a), operand(instruction.b), count, radians);
            if (store && instruction.kept != kNotKept)
                std::copy(out, out + count,
                          kept->columns.data() + static_cast<size_t>(instruction.kept) * n + start);
        }

        if (reuse)
            std::copy(kept->values.begin() + static_cast<std::ptrdiff_t>(start),
                      kept->values.begin() + static_cast<std::ptrdiff_t>(start + count), values + start);
        else
        {
            const Operand value = operand(m_Roots[0]);
            for (size_t i = 0; i < count; ++i)
                values[start + i] = value.values[i * value.step];
            if (store)
                std::copy(values + start, values + start + count,
                          kept->values.begin() + static_cast<std::ptrdiff_t>(start));
        }
        if (gradient == nullptr)
            continue;
        for (size_t j = 0; j < wantedCount; ++j)
        {
            const size_t root = 1 + wanted[j];
            double* column = gradient + start * stride + j;
            if (root >= m_Roots.size())
            {
                for (size_t i = 0; i < count; ++i)
                    column[i * stride] = 0.0;
                continue;
            }
            const Operand derivative = operand(m_Roots[root]);
            for (size_t i = 0; i < count; ++i)
                column[i * stride] = derivative.values[i * derivative.step];
        }
    }
    if (store)
        kept->valid = true;
}
