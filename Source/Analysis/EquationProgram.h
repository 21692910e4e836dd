// A user-defined equation and its derivative trees compiled into one flat program. The fits run it
// over a block of points per instruction: subexpressions shared by the trees are computed once, the
// parts that do not depend on x once per call, and no node is walked. Every operation is the one
// the tree's evaluation performs (domain errors give 0, as in a fit), so the values are the same to
// the last bit; the trees stay the source of truth for printing and single values.
#pragma once

#include "Analysis/Node.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// One instruction's operation; the operations from Add on take operands.
enum class ProgramOp : uint8_t
{
    Constant,
    Coefficient,
    Variable,
    AngleFactor,
    InverseAngleFactor,
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    Negate,
    Asin,
    Acos,
    Atan,
    Sinh,
    Cosh,
    Tanh,
    Sin,
    Cos,
    Tan,
    Exp,
    Log10,
    Ln,
    Sqrt,
};

class EquationProgram
{
public:
    // Scratch memory of one evaluating thread; grows once, then is reused.
    struct Workspace
    {
        std::vector<double> scalars;
        std::vector<double> blocks;
    };

    // Compiles the equation and one derivative per coefficient (coefficients placed).
    void compile(const Node* tree, const std::vector<Node*>& derivatives, size_t coefficientCount);

    size_t coefficientCount() const { return m_nCoefficients; }

    // The values that depend on x alone (such as x^2 or sin(2*pi*x/12)) at a fit's points, worked
    // out once for all the evaluations of the fit.
    struct Points
    {
        const double* x = nullptr;
        size_t count = 0;
        bool radians = true;
        std::vector<double> columns; // one column of `count` values per such instruction
    };

    void preparePoints(const double* x, size_t n, bool radians, Points& points) const;

    // What an evaluation of the model alone leaves for the next evaluation at the same points and
    // coefficients: the model's values and the parts of it that the derivatives share. A fit's
    // optimiser asks for the derivatives at each step it takes right after the model there, and
    // for the model again where a step is too small to move.
    struct Kept
    {
        const double* x = nullptr;
        size_t count = 0;
        bool radians = true;
        bool valid = false;
        std::vector<double> coefficients; // the full vector they were computed for
        std::vector<double> values;       // the model at each point
        std::vector<double> columns;      // one column of `count` values per shared instruction
    };

    // The model at the n points of x for the full coefficient vector c, into values[0..n). With
    // `gradient`, also gradient[i * stride + j] = the derivative by coefficient wanted[j] at point i.
    // `points` (may be null) holds the values of x alone when it was prepared for these x. `kept`
    // (may be null) takes what an evaluation of the model alone computed and gives it to the next
    // evaluation at the same points and coefficients; the values are the same to the last bit.
    void evaluate(const double* x, size_t n, const double* c, bool radians, double* values, double* gradient,
                  size_t stride, const size_t* wanted, size_t wantedCount, Workspace& workspace,
                  const Points* points = nullptr, Kept* kept = nullptr) const;

private:
    struct Instruction
    {
        ProgramOp op;
        bool varies;         // depends on x: one value per point
        bool fitted = false; // depends on a coefficient
        uint32_t a = 0;      // operand values
        uint32_t b = 0;
        uint32_t slot = 0;    // where the value lives: a scalar, or a block of points
        double constant = 0;  // Constant's value, Coefficient's index
        uint64_t outputs = 0; // bit 0 the model, bit 1 + j the derivative by coefficient j
        uint32_t column = 0;  // of a value of x alone, in Points
        uint32_t kept = 0;    // of a value the model and a derivative share, in Kept; kNotKept else
    };

    static constexpr uint32_t kNotKept = std::numeric_limits<uint32_t>::max();

    // A value of x alone: the same at every evaluation over the same points.
    static bool ofXAlone(const Instruction& instruction)
    {
        return instruction.varies && !instruction.fitted && instruction.op != ProgramOp::Variable;
    }

    struct Compiler;
    uint32_t add(const Node* node, Compiler& compiler);
    uint32_t addLeaf(const Node* node, Compiler& compiler);
    uint32_t emit(ProgramOp op, uint32_t a, uint32_t b, double constant, Compiler& compiler);
    void markOutputs(uint32_t value, uint64_t bit);
    void allocateSlots();

    std::vector<Instruction> m_Instructions; // in evaluation order
    std::vector<uint32_t> m_Roots;           // the model's value, then each derivative's
    size_t m_nCoefficients = 0;
    uint32_t m_nScalarSlots = 0;
    uint32_t m_nBlockSlots = 0;
    uint32_t m_nColumns = 0;
    uint32_t m_nKeptColumns = 0;
};
