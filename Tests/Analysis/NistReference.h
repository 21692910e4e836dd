// The NIST StRD nonlinear regression problems that a user equation expresses: their models in the
// equation language, their data files and the score of a fit against the certified values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace NistReference
{

// A run counts as solved when every parameter has this many correct significant digits.
constexpr double kSolvedDigits = 4.0;
constexpr double kMaxDigits = 11.0; // the certified values' precision

struct Problem
{
    const char* name;
    const char* model; // coefficients b1, b2, ... and the variable x
};

// Every problem but Nelson's, whose model has two predictors.
const std::vector<Problem>& problems();

struct Data
{
    std::vector<double> start1, start2, certified; // by parameter number (b1 first)
    std::vector<double> x, y;
};

// Reads the problem's file from the shared data folder; false when it cannot.
bool read(const Problem& problem, Data& data);

// A problem's model parsed for the user-defined fit, which lists its coefficients in the order
// they appear (b1, b2, b4, b3, ...) rather than by number. Releases the handle at the end.
class Equation
{
public:
    explicit Equation(const Problem& problem);
    ~Equation();
    Equation(const Equation&) = delete;
    Equation& operator=(const Equation&) = delete;

    bool parsed() const { return m_nStatus == 0; }
    uint64_t handle() const { return m_nHandle; }
    // The parameter (0 for b1) behind each coefficient of the equation.
    const std::vector<int>& parameterOfCoefficient() const { return m_Parameters; }

    // Fits the data from `start` (by parameter number) through the fit call, or on `threads`
    // threads of the user-defined fit itself when that is not 0. Returns the status and, on
    // success, the parameters by number in `fitted`.
    int32_t fit(const Data& data, const std::vector<double>& start, uint64_t finalIterations,
                uint32_t threads, std::vector<double>& fitted) const;

private:
    int32_t m_nStatus;
    uint64_t m_nHandle;
    std::vector<int> m_Parameters;
};

// Smallest number of correct significant digits over the parameters (the log relative error),
// 0 to kMaxDigits; `fitted` holds the parameters in the order of their numbers.
double correctDigits(const double* fitted, const std::vector<double>& certified);

} // namespace NistReference
