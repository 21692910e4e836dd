// The NIST StRD nonlinear regression problems through the user-defined equation fit.
#include "Analysis/QBXAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{

#ifdef TALLYSCOPE_SHARED_DATA_DIR
const std::string kDataDir = std::string(TALLYSCOPE_SHARED_DATA_DIR) + "nist-strd/";
#else
const std::string kDataDir =
    std::string(__FILE__).substr(0, std::string(__FILE__).rfind("/Tests/")) + "/../shared/data/nist-strd/";
#endif

// Runs solved (every parameter to 4 or more significant digits); the figure may only rise.
constexpr int kSolvedFloor = 50;
constexpr double kSolvedDigits = 4.0;
constexpr double kMaxDigits = 11.0; // the certified values' precision

struct Problem
{
    const char* name;
    const char* model; // in the equation language, coefficients b1, b2, ...
    bool radians = true;
};

// Nelson's model has two predictors and is left out.
const Problem kProblems[] = {
    {"Misra1a", "b1*(1-exp(-b2*x))"},
    {"Chwirut2", "exp(-b1*x)/(b2+b3*x)"},
    {"Chwirut1", "exp(-b1*x)/(b2+b3*x)"},
    {"Lanczos3", "b1*exp(-b2*x) + b3*exp(-b4*x) + b5*exp(-b6*x)"},
    {"Gauss1", "b1*exp(-b2*x) + b3*exp(-(x-b4)^2/b5^2) + b6*exp(-(x-b7)^2/b8^2)"},
    {"Gauss2", "b1*exp(-b2*x) + b3*exp(-(x-b4)^2/b5^2) + b6*exp(-(x-b7)^2/b8^2)"},
    {"DanWood", "b1*x^b2"},
    {"Misra1b", "b1*(1-(1+b2*x/2)^(-2))"},
    {"Kirby2", "(b1+b2*x+b3*x^2)/(1+b4*x+b5*x^2)"},
    {"Hahn1", "(b1+b2*x+b3*x^2+b4*x^3)/(1+b5*x+b6*x^2+b7*x^3)"},
    {"MGH17", "b1 + b2*exp(-x*b4) + b3*exp(-x*b5)"},
    {"Lanczos1", "b1*exp(-b2*x) + b3*exp(-b4*x) + b5*exp(-b6*x)"},
    {"Lanczos2", "b1*exp(-b2*x) + b3*exp(-b4*x) + b5*exp(-b6*x)"},
    {"Gauss3", "b1*exp(-b2*x) + b3*exp(-(x-b4)^2/b5^2) + b6*exp(-(x-b7)^2/b8^2)"},
    {"Misra1c", "b1*(1-(1+2*b2*x)^(-.5))"},
    {"Misra1d", "b1*b2*x*((1+b2*x)^(-1))"},
    {"Roszman1", "b1 - b2*x - atan(b3/(x-b4))/pi"},
    {"ENSO", "b1 + b2*cos(2*pi*x/12) + b3*sin(2*pi*x/12) + b5*cos(2*pi*x/b4) + b6*sin(2*pi*x/b4) + "
             "b8*cos(2*pi*x/b7) + b9*sin(2*pi*x/b7)"},
    {"MGH09", "b1*(x^2+x*b2) / (x^2+x*b3+b4)"},
    {"Thurber", "(b1 + b2*x + b3*x^2 + b4*x^3) / (1 + b5*x + b6*x^2 + b7*x^3)"},
    {"BoxBOD", "b1*(1-exp(-b2*x))"},
    {"Rat42", "b1 / (1+exp(b2-b3*x))"},
    {"MGH10", "b1 * exp(b2/(x+b3))"},
    {"Eckerle4", "(b1/b2) * exp(-0.5*((x-b3)/b2)^2)"},
    {"Rat43", "b1 / ((1+exp(b2-b3*x))^(1/b4))"},
    {"Bennett5", "b1 * (b2+x)^(-1/b3)"},
};

struct ReferenceData
{
    std::vector<double> start1, start2, certified; // by parameter number
    std::vector<double> x, y;
};

bool readReference(const std::string& path, ReferenceData& data)
{
    std::ifstream file(path);
    if (!file)
        return false;
    const std::regex parameter(R"(^\s*b(\d+)\s*=\s*(\S+)\s+(\S+)\s+(\S+)\s+(\S+)\s*$)");
    std::string line;
    bool inData = false;
    int dataHeaders = 0;
    while (std::getline(file, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::smatch match;
        if (!inData && std::regex_match(line, match, parameter))
        {
            const size_t index = std::stoul(match[1]) - 1;
            for (std::vector<double>* v : {&data.start1, &data.start2, &data.certified})
                if (v->size() <= index)
                    v->resize(index + 1);
            data.start1[index] = std::stod(match[2]);
            data.start2[index] = std::stod(match[3]);
            data.certified[index] = std::stod(match[4]);
            continue;
        }
        if (line.rfind("Data:", 0) == 0)
        {
            inData = ++dataHeaders == 2;
            continue;
        }
        if (inData)
        {
            std::istringstream values(line);
            double y = 0, x = 0;
            if (values >> y >> x)
            {
                data.y.push_back(y);
                data.x.push_back(x);
            }
        }
    }
    return !data.certified.empty() && !data.x.empty();
}

// Smallest number of correct significant digits over the parameters; 0 for a failed fit.
double correctDigits(const QBXAnalysis_FitOutput& output, const std::vector<int>& parameterOfCoefficient,
                     const std::vector<double>& certified)
{
    if (output.status != 0)
        return 0;
    double digits = kMaxDigits;
    for (size_t i = 0; i < parameterOfCoefficient.size(); ++i)
    {
        const double truth = certified[parameterOfCoefficient[i]];
        const double error = std::fabs(output.coefficients[i] - truth) / std::fabs(truth);
        const double lre = error == 0 ? kMaxDigits : std::clamp(-std::log10(error), 0.0, kMaxDigits);
        digits = std::min(digits, std::isnan(lre) ? 0.0 : lre);
    }
    return digits;
}

TEST(CustomFitReference, SolvesTheNistProblemsFromBothStartingPoints)
{
    int runs = 0, solved = 0;
    double digitSum = 0, seconds = 0;
    std::string report;
    for (const Problem& problem : kProblems)
    {
        ReferenceData data;
        ASSERT_TRUE(readReference(kDataDir + problem.name + ".dat", data)) << problem.name;
        const QBXAnalysis_ParseResult parsed = QBXAnalysis_parseEquation(problem.model, "x", false);
        ASSERT_EQ(parsed.status, 0) << problem.name;
        const int32_t k = static_cast<int32_t>(
            QBXAnalysis_getNumCoefficients(QBXAnalysis_FitCustom, 0, parsed.handle, false));
        ASSERT_EQ(static_cast<size_t>(k), data.certified.size()) << problem.name;

        // The equation lists its coefficients in order of appearance, not by number.
        std::vector<int> parameterOfCoefficient;
        for (int32_t i = 0; i < k; ++i)
        {
            char name[kQBXAnalysis_CoefficientNameBufferSize];
            ASSERT_EQ(QBXAnalysis_getCoefficientName(parsed.handle, "x", i, false, name), 0);
            parameterOfCoefficient.push_back(std::atoi(name + 1) - 1);
        }

        report += problem.name;
        for (const std::vector<double>* start : {&data.start1, &data.start2})
        {
            std::vector<double> x = data.x, y = data.y, startValues;
            for (int p : parameterOfCoefficient)
                startValues.push_back((*start)[p]);
            QBXAnalysis_FitInput input{};
            QBXAnalysis_initFitInput(&input, QBXAnalysis_FitCustom, x.data(), y.data(), x.size(), 1000);
            input.equationHandle = parsed.handle;
            input.radians = problem.radians;
            input.startValues = startValues.data();
            const auto begin = std::chrono::steady_clock::now();
            const QBXAnalysis_FitOutput output = QBXAnalysis_fit(&input, false);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            const double digits = correctDigits(output, parameterOfCoefficient, data.certified);
            ++runs;
            digitSum += digits;
            solved += digits >= kSolvedDigits ? 1 : 0;
            char figure[32];
            std::snprintf(figure, sizeof figure, " %.1f", digits);
            report += figure;
        }
        report += "\n";
        QBXAnalysis_releaseHandle(parsed.handle);
    }
    std::printf("%s", report.c_str());
    std::printf("NIST StRD: %d of %d runs solved, mean %.2f correct digits, mean %.1f ms per fit\n", solved,
                runs, digitSum / runs, 1000 * seconds / runs);
    RecordProperty("solved", solved);
    EXPECT_EQ(runs, 52);
    EXPECT_GE(solved, kSolvedFloor);
}

} // namespace
