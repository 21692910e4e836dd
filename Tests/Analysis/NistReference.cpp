/*
 * Loads nonlinear regression problems with certified answers, fits them and scores the results. A
 * problem's name leads to its data file, and its model text is parsed into an Equation that keeps
 * the parsed handle. Because the parsed equation orders its coefficients by appearance, Equation
 * also keeps a map to parameter numbers, which the fit uses to reorder start values on the way in
 * and results on the way out. The score then compares the results with the certified values by
 * number, and a failed fit reaches it as NaN.
 */
#include "Analysis/NistReference.h"

#include "Analysis/QBXAnalysis.h"
#include "Analysis/custom_fit_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace NistReference
{

namespace
{

#ifdef TALLYSCOPE_SHARED_DATA_DIR
// Nothing is inserted between the two parts, so the configured directory must end with a slash.
const std::string kDataDir = std::string(TALLYSCOPE_SHARED_DATA_DIR) + "nist-strd/";
#else
// Cuts this source file's path at its last "/Tests/", so /a/Tests/Analysis/NistReference.cpp gives
// /a/../shared/data/nist-strd/. This relies on the compiler recording a path that contains that
// folder.
const std::string kDataDir =
    std::string(__FILE__).substr(0, std::string(__FILE__).rfind("/Tests/")) + "/../shared/data/nist-strd/";
#endif

} // namespace

const std::vector<Problem>& problems()
{
    // Each name is also the stem of the .dat file. Coefficients must be one letter followed by
    // their number, counted from 1, because the parameter number is read from the digits.
    static const std::vector<Problem> list = {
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
    return list;
}

// Values are appended to x and y without clearing them, so pass an empty Data. On false it may
// already be partly filled.
bool read(const Problem& problem, Data& data)
{
    std::ifstream file(kDataDir + problem.name + ".dat");
    if (!file)
        return false;
    // The whole line has to match, which passes over the prose in the file's header. A line "b2 =
    // 1 2 3 4" puts 1 in start1, 2 in start2 and 3 in certified, all at index 1; the fourth number
    // is matched but not used.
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
            // The three vectors grow together, so they keep equal lengths whatever order the
            // parameters come in.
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
            // The first line that starts with "Data:" still belongs to the header; the table of
            // numbers begins after the second.
            inData = ++dataHeaders == 2;
            continue;
        }
        if (inData)
        {
            std::istringstream values(line);
            double y = 0, x = 0;
            // The response y stands before the predictor x in each row. Blank or non-numeric lines
            // fail the extraction and are skipped.
            if (values >> y >> x)
            {
                data.y.push_back(y);
                data.x.push_back(x);
            }
        }
    }
    return !data.certified.empty() && !data.x.empty();
}

// A failed parse is kept as a status, so check parsed() before fitting.
Equation::Equation(const Problem& problem)
{
    const QBXAnalysis_ParseResult parsed = QBXAnalysis_parseEquation(problem.model, "x", false);
    m_nStatus = parsed.status;
    m_nHandle = parsed.handle;
    const int64_t k = QBXAnalysis_getNumCoefficients(QBXAnalysis_FitCustom, 0, m_nHandle, false);
    for (int32_t i = 0; i < k; ++i)
    {
        char name[kQBXAnalysis_CoefficientNameBufferSize] = {};
        QBXAnalysis_getCoefficientName(m_nHandle, "x", i, false, name);
        // Skips the letter and counts from 0: "b4" gives 3.
        m_Parameters.push_back(std::atoi(name + 1) - 1);
    }
}

Equation::~Equation()
{
    QBXAnalysis_releaseHandle(m_nHandle);
}

int32_t Equation::fit(const Data& data, const std::vector<double>& start, uint64_t finalIterations,
                      uint32_t threads, std::vector<double>& fitted) const
{
    // Works on copies because the fitters take writable arrays and may reorder them, while the
    // same Data serves several runs.
    std::vector<double> x = data.x, y = data.y, startValues;
    // If the equation lists b1, b2, b4, b3, the third start value passed is start[3].
    for (int p : m_Parameters)
        startValues.push_back(start[p]);
    const size_t k = m_Parameters.size();
    std::vector<double> coefficients(k);
    int32_t status = 0;
    if (threads == 0)
    {
        QBXAnalysis_FitInput input{};
        QBXAnalysis_initFitInput(&input, QBXAnalysis_FitCustom, x.data(), y.data(), x.size(),
                                 finalIterations);
        input.equationHandle = m_nHandle;
        input.startValues = startValues.data();
        const QBXAnalysis_FitOutput output = QBXAnalysis_fit(&input, false);
        status = output.status;
        std::copy(output.coefficients, output.coefficients + k, coefficients.begin());
    }
    else
    {
        // The status is read from slot 0 and the coefficients from slot 2 onward: with k = 3 the
        // buffer has 9 slots and the coefficients are in 2 to 4.
        std::vector<double> result(2 * k + 3);
        custom_fit_fit(x.data(), y.data(), nullptr, static_cast<int32_t>(x.size()), startValues.data(),
                       static_cast<int64_t>(k), m_nHandle, true, false, result.data(), finalIterations,
                       threads);
        status = static_cast<int32_t>(result[0]);
        std::copy(result.begin() + 2, result.begin() + 2 + static_cast<std::ptrdiff_t>(k),
                  coefficients.begin());
    }
    // NaN marks parameters without a result, so after a failed fit no entry can be mistaken for an
    // answer.
    fitted.assign(data.certified.size(), std::nan(""));
    if (status == 0)
        for (size_t i = 0; i < k; ++i)
            fitted[m_Parameters[i]] = coefficients[i];
    return status;
}

double correctDigits(const double* fitted, const std::vector<double>& certified)
{
    double digits = kMaxDigits;
    for (size_t i = 0; i < certified.size(); ++i)
    {
        // The error is relative, so certified values must not be zero. An error of 1e-5 scores 5
        // digits, and one of 1 or more scores 0.
        const double error = std::fabs(fitted[i] - certified[i]) / std::fabs(certified[i]);
        const double lre = error == 0 ? kMaxDigits : std::clamp(-std::log10(error), 0.0, kMaxDigits);
        // std::clamp lets NaN through, and std::min(digits, NaN) would return digits and hide the
        // failure, so NaN is turned into 0 first.
        digits = std::min(digits, std::isnan(lre) ? 0.0 : lre);
    }
    return digits;
}

} // namespace NistReference
