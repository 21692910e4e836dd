#include "Analysis/custom_fit_fit.h"

#include "Analysis/NodeCoefficient.h"
#include "Analysis/QBXAnalysis.h"
#include "Analysis/custom_fit_derivative.h"
#include "Analysis/custom_fit_parser.h"
#include "Analysis/utils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <string>

#include <libalglib/interpolation.h>

namespace
{

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr size_t kMaxSamplePoints = 100;
constexpr alglib::ae_int_t kFirstSearchIterations = 25;
constexpr alglib::ae_int_t kSearchIterations = 10;
constexpr alglib::ae_int_t kRefineIterations = 10;
constexpr double kRefineThreshold = 0.001;
constexpr alglib::ae_int_t kNonFiniteCompletion = -8;

std::vector<std::unique_ptr<EquationInfo>>& equations()
{
    static std::vector<std::unique_ptr<EquationInfo>> table;
    return table;
}

// Copies the text, cut to bufferSize - 1 bytes at a character boundary, NUL-ended.
void copyCut(const std::string& text, char* buffer, size_t bufferSize)
{
    if (buffer == nullptr || bufferSize == 0)
        return;
    size_t length = std::min(text.size(), bufferSize - 1);
    while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

bool allFinite(const std::vector<double>& values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

std::string coefficientDisplayName(const EquationInfo& info, const std::string& variable, size_t index)
{
    const std::vector<std::string>& names = info.coefficientNames;
    std::string name = names[index];
    if (name != variable)
        return name;
    const std::string digits = std::to_string(index);
    name += digits;
    auto clashes = [&](const std::string& candidate)
    {
        for (size_t i = 0; i < names.size(); ++i)
            if (i != index && names[i] == candidate)
                return true;
        return false;
    };
    while (clashes(name))
        name += digits;
    return name;
}

// The points of one fit in the fitting library's form.
struct FitPoints
{
    alglib::real_2d_array x;
    alglib::real_1d_array y;
    alglib::real_1d_array w;
    bool weighted = false;
    double count = 0;
};

FitPoints makeFitPoints(const double* x, const double* y, const double* weights, size_t n)
{
    FitPoints points;
    points.x.setlength(static_cast<alglib::ae_int_t>(n), 1);
    points.y.setlength(static_cast<alglib::ae_int_t>(n));
    points.weighted = weights != nullptr;
    if (points.weighted)
        points.w.setlength(static_cast<alglib::ae_int_t>(n));
    for (size_t i = 0; i < n; ++i)
    {
        const auto index = static_cast<alglib::ae_int_t>(i);
        points.x[index][0] = x[i];
        points.y[index] = y[i];
        if (points.weighted)
            points.w[index] = weights[i];
    }
    points.count = static_cast<double>(n);
    return points;
}

struct FitOutcome
{
    alglib::ae_int_t info = 0;
    std::vector<double> coefficients;
    alglib::lsfitreport report;
    double error = kNaN; // weighted RMS error of a weighted fit, else the RMS error
};

// One run of the fitting library from `start`; may throw alglib::ap_error.
FitOutcome runFit(const FitPoints& points, const std::vector<double>& start, alglib::ae_int_t iterations,
                  CustomFitContext& context)
{
    alglib::real_1d_array c;
    c.setcontent(static_cast<alglib::ae_int_t>(start.size()), start.data());
    alglib::lsfitstate state;
    if (points.weighted)
        alglib::lsfitcreatewfg(points.x, points.y, points.w, c, true, state);
    else
        alglib::lsfitcreatefg(points.x, points.y, c, true, state);
    alglib::lsfitsetcond(state, 0.0, iterations);
    alglib::lsfitfit(state, parser_evaluateRoot, parser_evaluateDerivative, nullptr, &context);

    FitOutcome outcome;
    outcome.report.rmserror = kNaN;
    outcome.report.wrmserror = kNaN;
    alglib::lsfitresults(state, outcome.info, c, outcome.report);
    outcome.coefficients.assign(c.getcontent(), c.getcontent() + c.length());
    outcome.error = points.weighted ? outcome.report.wrmserror : outcome.report.rmserror;
    return outcome;
}

// Whether a trial ended on a usable point: no non-finite value met, finite error and coefficients.
bool isUsable(const FitOutcome& outcome)
{
    return outcome.info != kNonFiniteCompletion && std::isfinite(outcome.error) &&
           allFinite(outcome.coefficients);
}

void setFree(CustomFitContext& context, std::vector<double> fixedValues)
{
    context.fixedValues = std::move(fixedValues);
    context.freeIndices.clear();
    const size_t k = context.equationInfo->coefficientNames.size();
    for (size_t i = 0; i < k; ++i)
        if (i >= context.fixedValues.size() || std::isnan(context.fixedValues[i]))
            context.freeIndices.push_back(i);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Handles

bool isValidHandle(uint64_t handle)
{
    return handle < equations().size() && equations()[handle] != nullptr;
}

const EquationInfo* equationForHandle(uint64_t handle)
{
    return isValidHandle(handle) ? equations()[handle].get() : nullptr;
}

uint64_t addEquationToVector(EquationInfo* info)
{
    equations().emplace_back(info);
    return equations().size() - 1;
}

int64_t getCustomNumCoefficients(uint64_t handle, bool)
{
    const EquationInfo* info = equationForHandle(handle);
    return info != nullptr ? static_cast<int64_t>(info->coefficientNames.size()) : 0;
}

QBXAnalysis_ParseResult QBXAnalysis_parseEquation(const char* equation, const char* variable, bool verbose)
{
    QBXAnalysis_ParseResult result{QBXAnalysis_StatusSuccess, -1, kQBXAnalysis_NoHandle};
    const std::string text = equation != nullptr ? equation : "";
    const std::string variableName = variable != nullptr ? variable : "";
    auto info = std::make_unique<EquationInfo>();

    const int badPosition = getFirstBadCharPosition(text);
    if (badPosition >= 0)
    {
        result.status = QBXAnalysis_StatusBadCharacter;
        result.errorPosition = badPosition;
        return result;
    }
    int32_t errorPosition = -1;
    if (buildTree(&info->tree, text, variableName, &errorPosition, verbose) != 0)
    {
        const size_t shown = std::min(text.size(), static_cast<size_t>(std::max(errorPosition, 0)));
        qbx_log("Error parsing tree: '%s'", text.substr(0, shown).c_str());
        result.status = QBXAnalysis_StatusParseError;
        result.errorPosition = errorPosition;
        return result;
    }
    info->tree->getCoefficientNames(&info->coefficientNames);
    if (info->coefficientNames.size() > static_cast<size_t>(kQBXAnalysis_MaxCoefficients))
    {
        result.status = QBXAnalysis_StatusTooManyCoefficients;
        return result;
    }
    if (info->coefficientNames.empty())
    {
        result.status = QBXAnalysis_StatusNoCoefficient;
        return result;
    }
    setArrayPos(info->tree, variableName, info->coefficientNames);
    bool hasVariable = false;
    checkForVariable(info->tree, &hasVariable);
    if (!hasVariable)
    {
        result.status = QBXAnalysis_StatusNoVariable;
        return result;
    }
    for (size_t i = 0; i < info->coefficientNames.size(); ++i)
    {
        Node* derivative = getDerivativeAndSimplify(info->tree, variableName, info->coefficientNames,
                                                    static_cast<int32_t>(i), verbose);
        if (derivative == nullptr)
        {
            result.status = QBXAnalysis_StatusParseError;
            result.errorPosition = 0;
            return result;
        }
        info->derivatives.push_back(derivative);
    }
    info->equation = text;
    result.handle = addEquationToVector(info.release());
    return result;
}

int32_t QBXAnalysis_releaseHandle(uint64_t handle)
{
    if (!isValidHandle(handle))
        return QBXAnalysis_StatusInvalidHandle;
    equations()[handle].reset();
    return QBXAnalysis_StatusSuccess;
}

int32_t QBXAnalysis_getCoefficientName(uint64_t handle, const char* variable, int32_t index, bool,
                                       char* buffer)
{
    const EquationInfo* info = equationForHandle(handle);
    if (info == nullptr)
        return QBXAnalysis_StatusInvalidHandle;
    if (index < 0 || static_cast<size_t>(index) >= info->coefficientNames.size())
        return QBXAnalysis_StatusCoefficientIndexOutOfRange;
    copyCut(coefficientDisplayName(*info, variable != nullptr ? variable : "", static_cast<size_t>(index)),
            buffer, kQBXAnalysis_CoefficientNameBufferSize);
    return QBXAnalysis_StatusSuccess;
}

int32_t QBXAnalysis_getPrettyEquation(uint64_t handle, const char* variable, bool compact, bool, char* buffer)
{
    const EquationInfo* info = equationForHandle(handle);
    if (info == nullptr)
        return QBXAnalysis_StatusInvalidHandle;
    const std::string variableName = variable != nullptr ? variable : "";
    std::vector<std::string> names;
    for (size_t i = 0; i < info->coefficientNames.size(); ++i)
        names.push_back(coefficientDisplayName(*info, variableName, i));
    copyCut(info->tree->toString(nullptr, 0, compact, &names, &variableName), buffer,
            kQBXAnalysis_PrettyEquationBufferSize);
    return QBXAnalysis_StatusSuccess;
}

double QBXAnalysis_custom_eval(double x, const double* coefficients, int32_t count, uint64_t handle,
                               bool radians, bool)
{
    const EquationInfo* info = equationForHandle(handle);
    if (info == nullptr || count < 0 || static_cast<size_t>(count) < info->coefficientNames.size() ||
        (coefficients == nullptr && count > 0))
        return kNaN;
    alglib::real_1d_array c;
    if (count > 0)
        c.setcontent(count, coefficients);
    static const std::vector<double> noFixedValues;
    return info->tree->evaluate(x, c, radians, noFixedValues, true);
}

bool QBXAnalysis_isTrig(uint64_t handle)
{
    const EquationInfo* info = equationForHandle(handle);
    if (info == nullptr)
        return false;
    bool trig = false;
    info->tree->isTrig(&trig);
    return trig;
}

// ---------------------------------------------------------------------------------------------
// Fit

void parser_evaluateRoot(const alglib::real_1d_array& c, const alglib::real_1d_array& x, double& func,
                         void* ptr)
{
    const CustomFitContext* context = static_cast<const CustomFitContext*>(ptr);
    func = context->equationInfo->tree->evaluate(x[0], c, context->radians, context->fixedValues, false);
}

void parser_evaluateDerivative(const alglib::real_1d_array& c, const alglib::real_1d_array& x, double& func,
                               alglib::real_1d_array& grad, void* ptr)
{
    const CustomFitContext* context = static_cast<const CustomFitContext*>(ptr);
    const EquationInfo* info = context->equationInfo;
    func = info->tree->evaluate(x[0], c, context->radians, context->fixedValues, false);
    const alglib::ae_int_t length = c.length();
    for (alglib::ae_int_t i = 0; i < length; ++i)
    {
        const size_t coefficient = static_cast<size_t>(i) < context->freeIndices.size()
                                       ? context->freeIndices[static_cast<size_t>(i)]
                                       : static_cast<size_t>(i);
        grad[i] = coefficient < info->derivatives.size()
                      ? info->derivatives[coefficient]->evaluate(x[0], c, context->radians,
                                                                 context->fixedValues, false)
                      : 0.0;
    }
}

void toggleSignOfStart(const std::vector<double>& start, std::vector<std::vector<double>>& candidates)
{
    const size_t k = start.size();
    if (static_cast<int64_t>(k) > kMaxSignVariantCoefficients)
    {
        candidates.push_back(start);
        return;
    }
    const uint32_t variants = 1u << k;
    for (uint32_t i = 0; i < variants; ++i)
    {
        std::vector<double> candidate(k);
        for (size_t j = 0; j < k; ++j)
            candidate[j] = ((i >> j) & 1u) != 0 ? start[j] : -start[j];
        candidates.push_back(std::move(candidate));
    }
}

void makeSubVectors(double scale, int count, size_t k, std::vector<std::vector<double>>& candidates)
{
    for (int i = 0; i < count; ++i)
    {
        std::vector<double> candidate(k);
        for (size_t j = 0; j < k; ++j)
        {
            const size_t q = (7 * static_cast<size_t>(i) + 19 * j) % 17;
            candidate[j] = scale * (static_cast<double>(q) / 8.0 - 1.0);
        }
        candidates.push_back(std::move(candidate));
    }
}

void makeCoefficientVectors(const std::vector<double>& x, const std::vector<double>& y, size_t k,
                            std::vector<std::vector<double>>& candidates)
{
    const int32_t nx = static_cast<int32_t>(x.size());
    const int32_t ny = static_cast<int32_t>(y.size());
    const double minX = find_min(x.data(), nx, nullptr, false);
    const double maxX = find_max(x.data(), nx, nullptr, false);
    const double minY = find_min(y.data(), ny, nullptr, false);
    const double maxY = find_max(y.data(), ny, nullptr, false);
    if (std::isnan(minX) || std::isnan(maxX) || std::isnan(minY) || std::isnan(maxY))
    {
        qbx_log("ERROR no valid points");
        return;
    }
    const double gx = std::fabs(maxX - minX);
    const double gy = std::fabs(maxY - minY);
    const struct
    {
        double scale;
        int count;
    } groups[] = {{1000 * gx, 2}, {100 * gx, 5}, {10 * gx, 11}, {gx, 11}, {1000 * gy, 2}, {100 * gy, 5},
                  {10 * gy, 11},  {gy, 11},      {1, 11},       {5, 5},   {10, 5}};
    for (const auto& group : groups)
        makeSubVectors(group.scale, group.count, k, candidates);
}

void sample(const double* x, const double* y, const double* weights, int32_t n, std::vector<double>& sampleX,
            std::vector<double>& sampleY, std::vector<double>& sampleWeights)
{
    sampleX.clear();
    sampleY.clear();
    sampleWeights.clear();
    if (n <= 0)
        return;
    const size_t m = std::min(static_cast<size_t>(n), kMaxSamplePoints);
    const double step = static_cast<double>(n) / static_cast<double>(m);
    for (size_t i = 0; i < m; ++i)
    {
        const size_t index =
            std::min(static_cast<size_t>(step * static_cast<double>(i)), static_cast<size_t>(n) - 1);
        sampleX.push_back(x[index]);
        sampleY.push_back(y[index]);
        if (weights != nullptr)
            sampleWeights.push_back(weights[index]);
    }
}

void custom_fit_fit(const double* x, const double* y, const double* weights, int32_t n,
                    const double* startValues, int64_t k, uint64_t handle, bool radians, bool, double* result,
                    uint64_t finalIterations)
{
    if (result == nullptr)
        return;
    const EquationInfo* info = equationForHandle(handle);
    if (info == nullptr)
    {
        result[0] = QBXAnalysis_StatusInvalidHandle;
        return;
    }
    const size_t coefficientCount = info->coefficientNames.size();
    if (k != static_cast<int64_t>(coefficientCount) || k < 1)
    {
        result[0] = QBXAnalysis_StatusBadParameter;
        return;
    }
    // The error statistic divides by n - k, so the points must outnumber the coefficients.
    if (n <= k || x == nullptr || y == nullptr)
    {
        qbx_log("Not enough valid points (%d)", n);
        result[0] = QBXAnalysis_StatusNotEnoughPoints;
        return;
    }

    std::vector<double> sampleX, sampleY, sampleWeights;
    sample(x, y, weights, n, sampleX, sampleY, sampleWeights);

    std::vector<double> start(coefficientCount, 1.0);
    if (startValues != nullptr)
        start.assign(startValues, startValues + coefficientCount);

    std::vector<std::vector<double>> candidates;
    toggleSignOfStart(start, candidates);
    // The caller's own start goes first, so that it wins a tie with a mirror image of its
    // solution (such as -A, -B for A/B) and gets the longer first trial.
    if (startValues != nullptr && candidates.size() > 1)
        std::rotate(candidates.begin(), candidates.end() - 1, candidates.end());
    makeCoefficientVectors(sampleX, sampleY, coefficientCount, candidates);

    CustomFitContext context;
    context.equationInfo = info;
    context.radians = radians;
    setFree(context, {});

    std::vector<double> best = start;
    double bestError = kNaN;
    try
    {
        const FitPoints samplePoints =
            makeFitPoints(sampleX.data(), sampleY.data(), weights != nullptr ? sampleWeights.data() : nullptr,
                          sampleX.size());

        // Search: a few iterations from every candidate; the best error on the sample wins.
        for (size_t i = 0; i < candidates.size(); ++i)
        {
            if (!allFinite(candidates[i]))
                continue; // the fitting library refuses such a start
            try
            {
                const FitOutcome outcome =
                    runFit(samplePoints, candidates[i], i == 0 ? kFirstSearchIterations : kSearchIterations,
                           context);
                if (!isUsable(outcome))
                    continue;
                if (!std::isfinite(bestError) || outcome.error < bestError)
                {
                    bestError = outcome.error;
                    best = outcome.coefficients;
                }
            }
            catch (const alglib::ap_error&)
            {
                qbx_log("caught exception 1 (can be ok, say if exp of large number)");
            }
        }

        // Refinement: one coefficient at a time with the others fixed at their best values.
        if (coefficientCount >= 2 && bestError > kRefineThreshold)
        {
            for (size_t c = 0; c < coefficientCount; ++c)
            {
                std::vector<double> fixedValues = best;
                fixedValues[c] = kNaN;
                setFree(context, fixedValues);
                try
                {
                    const FitOutcome outcome = runFit(samplePoints, {best[c]}, kRefineIterations, context);
                    if (isUsable(outcome) && outcome.error < bestError)
                    {
                        bestError = outcome.error;
                        best[c] = outcome.coefficients[0];
                    }
                }
                catch (const alglib::ap_error&)
                {
                    qbx_log("caught exception 2 (can be ok, say if exp of large number)");
                }
            }
            setFree(context, {});
        }
    }
    catch (const alglib::ap_error&)
    {
        qbx_log("caught exception 1 (can be ok, say if exp of large number)");
    }
    catch (const std::exception&)
    {
        qbx_log("caught exception 1 (can be ok, say if exp of large number)");
    }
    setFree(context, {});

    // Final fit on all points from the best start found. A caller's own start values get a final
    // fit of their own as well, and the better of the two is kept, so that the search never leaves
    // the caller worse off than a plain fit from the values given.
    std::vector<std::vector<double>> finalStarts = {best};
    if (startValues != nullptr && start != best && allFinite(start))
        finalStarts.push_back(start);
    const uint64_t iterations =
        std::min<uint64_t>(finalIterations, static_cast<uint64_t>(std::numeric_limits<int32_t>::max()));
    FitOutcome outcome;
    bool haveOutcome = false;
    bool raised = false;
    try
    {
        const FitPoints points = makeFitPoints(x, y, weights, static_cast<size_t>(n));
        for (const std::vector<double>& finalStart : finalStarts)
        {
            if (!allFinite(finalStart))
            {
                raised = true;
                continue;
            }
            try
            {
                FitOutcome candidate =
                    runFit(points, finalStart, static_cast<alglib::ae_int_t>(iterations), context);
                if (!isUsable(candidate))
                {
                    qbx_log("Non-finite value in the final fit (info %d)", static_cast<int>(candidate.info));
                    continue;
                }
                if (!haveOutcome || candidate.error < outcome.error)
                {
                    outcome = std::move(candidate);
                    haveOutcome = true;
                }
            }
            catch (const alglib::ap_error&)
            {
                raised = true;
            }
        }
    }
    catch (const alglib::ap_error&)
    {
        raised = true;
    }
    catch (const std::exception&)
    {
        raised = true;
    }
    if (!haveOutcome)
    {
        if (raised)
            qbx_log("caught exception 3");
        result[0] = QBXAnalysis_StatusException;
        return;
    }

    const double count = static_cast<double>(n);
    const double e = outcome.error;
    result[0] = QBXAnalysis_StatusSuccess;
    result[1] = std::sqrt(count * e * e / (count - static_cast<double>(k)));
    for (size_t i = 0; i < coefficientCount; ++i)
    {
        result[2 + i] = outcome.coefficients[i];
        const auto index = static_cast<alglib::ae_int_t>(i);
        result[2 + coefficientCount + i] =
            index < outcome.report.errpar.length() ? outcome.report.errpar[index] : kNaN;
    }
    const double r2 = outcome.report.r2;
    result[2 + 2 * coefficientCount] = r2 >= 0.0 ? std::sqrt(r2) : 0.0;
}
