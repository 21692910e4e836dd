// The NIST StRD nonlinear regression problems through the user-defined equation fit.
#include "Analysis/NistReference.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

// Runs solved (every parameter to 4 or more significant digits); the figure may only rise.
constexpr int kSolvedFloor = 50;

TEST(CustomFitReference, SolvesTheNistProblemsFromBothStartingPoints)
{
    int runs = 0, solved = 0;
    double digitSum = 0, seconds = 0;
    std::string report;
    for (const NistReference::Problem& problem : NistReference::problems())
    {
        NistReference::Data data;
        ASSERT_TRUE(NistReference::read(problem, data)) << problem.name;
        const NistReference::Equation equation(problem);
        ASSERT_TRUE(equation.parsed()) << problem.name;
        // The digits are counted from a bare pointer to the fitted values, so the equation must
        // have as many coefficients as there are certified values.
        ASSERT_EQ(equation.parameterOfCoefficient().size(), data.certified.size()) << problem.name;

        report += problem.name;
        for (const std::vector<double>* start : {&data.start1, &data.start2})
        {
            std::vector<double> fitted;
            // The clock covers the fit alone; reading and parsing stay outside the mean time.
            const auto begin = std::chrono::steady_clock::now();
            equation.fit(data, *start, 1000, 0, fitted);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            const double digits = NistReference::correctDigits(fitted.data(), data.certified);
            ++runs;
            digitSum += digits;
            // A run that falls short is counted and not failed at once: the floor of 50 leaves
            // room for two of the 52 runs.
            solved += digits >= NistReference::kSolvedDigits ? 1 : 0;
            char figure[32];
            std::snprintf(figure, sizeof figure, " %.1f", digits);
            report += figure;
        }
        report += "\n";
    }
    // Printed before the checks, so the figures for each problem are there when the floor is
    // missed.
    std::printf("%s", report.c_str());
    std::printf("NIST StRD: %d of %d runs solved, mean %.2f correct digits, mean %.1f ms per fit\n", solved,
                runs, digitSum / runs, 1000 * seconds / runs);
    RecordProperty("solved", solved);
    // Two starts per problem make 26 problems; a shortened list would otherwise make the floor
    // meaningless.
    EXPECT_EQ(runs, 52);
    EXPECT_GE(solved, kSolvedFloor);
}

} // namespace
