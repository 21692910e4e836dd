#include "Analysis/custom_fit_fit.h"

#include "Analysis/FitThreadPool.h"
#include "Analysis/QBXAnalysis.h"
#include "Analysis/custom_fit_derivative.h"
#include "Analysis/custom_fit_parser.h"
#include "Analysis/least_squares_check.h"
#include "Analysis/utils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <string>

#include <libalglib/interpolation.h>
#include <libalglib/optimization.h>

namespace
{

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr size_t kMaxSamplePoints = 100;
constexpr alglib::ae_int_t kFirstSearchIterations = 25;
constexpr alglib::ae_int_t kSearchIterations = 10;
constexpr alglib::ae_int_t kRefineIterations = 10;
constexpr double kRefineThreshold = 0.001;
// Two final fits whose errors differ by no more than this (relative) end equally well.
constexpr double kEqualErrors = 1e-9;
constexpr alglib::ae_int_t kIterationLimitReached = 5; // the fitting library's completion code
// Runs from a stalled point before the fit is refused.
constexpr int kRestarts = 2;
// The point-by-point callbacks answer from a table of every point unless it would hold more values
// than this (32 MB); then each point is evaluated on its own.
constexpr size_t kMaxTableValues = size_t{1} << 22;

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

void setFree(CustomFitContext& context, std::vector<double> fixedValues)
{
    context.fixedValues = std::move(fixedValues);
    context.table.valid = false;
    context.freeIndices.clear();
    const size_t k = context.equationInfo->coefficientNames.size();
    context.coefficients.assign(k, kNaN);
    for (size_t i = 0; i < k; ++i)
    {
        if (i >= context.fixedValues.size() || std::isnan(context.fixedValues[i]))
            context.freeIndices.push_back(i);
        else
            context.coefficients[i] = context.fixedValues[i];
    }
}

// One run of the fitting library: where it ended and the points' error there.
struct FitOutcome
{
    bool ran = false;    // false for a start that is not finite, which the fitting library refuses
    bool raised = false; // the fitting library threw
    alglib::ae_int_t termination = 0;
    std::vector<double> coefficients;
    double error = kNaN; // weighted RMS error of a weighted fit, else the RMS error
};

// Whether a run ended on a usable point: no non-finite value met, finite error and coefficients.
bool isUsable(const FitOutcome& outcome)
{
    return outcome.ran && !outcome.raised && outcome.termination > 0 && std::isfinite(outcome.error) &&
           allFinite(outcome.coefficients);
}

CustomFitContext makeContext(const EquationInfo* info, bool radians, const double* x, const double* y,
                             const double* weights, size_t count)
{
    CustomFitContext context;
    context.equationInfo = info;
    context.radians = radians;
    context.x = x;
    context.y = y;
    context.weights = weights;
    context.count = count;
    context.values.resize(count);
    info->program.preparePoints(x, count, radians, context.points);
    setFree(context, {});
    return context;
}

// The points' RMS error (weighted RMS error of a weighted fit) at the coefficients, as the fitting
// library's report gives it.
double fitError(CustomFitContext& context, const alglib::real_1d_array& c)
{
    parser_evaluateResiduals(c, context.values.data(), context);
    double sum = 0;
    for (size_t i = 0; i < context.count; ++i)
        sum += context.values[i] * context.values[i];
    return std::sqrt(sum / static_cast<double>(context.count));
}

// A Levenberg-Marquardt optimiser for runs over one number of points and of free coefficients:
// restarted for each run (a restart gives the same run as a new optimiser), and made again in place
// for another number, which costs a fraction of a new one (even an empty state allocates much).
struct Optimizer
{
    std::unique_ptr<alglib::minlmstate> state;
    size_t points = 0;
    size_t freeCount = 0;

    // The state, ready for a run from `start` over `pointCount` points.
    alglib::minlmstate& from(size_t pointCount, const alglib::real_1d_array& start)
    {
        const auto k = static_cast<size_t>(start.length());
        if (state != nullptr && points == pointCount && freeCount == k)
        {
            alglib::minlmrestartfrom(*state, start);
            return *state;
        }
        if (state == nullptr)
            state = std::make_unique<alglib::minlmstate>();
        points = freeCount = 0;
        alglib::minlmcreatevj(static_cast<alglib::ae_int_t>(pointCount), start, *state);
        points = pointCount;
        freeCount = k;
        return *state;
    }
};

// A fit's runs of one kind on this thread, kept for the next fit. The fitting library's states are
// made and used on one thread: memory freed by another thread than the one that allocated it makes
// the threads queue.
enum class Runs
{
    Search,
    Refinement,
    Final,
};

Optimizer& keptOptimizer(Runs runs)
{
    thread_local Optimizer kept[3];
    return kept[static_cast<size_t>(runs)];
}

// States over more points than this are not kept: their memory grows with the points, and making
// them anew costs little beside such a fit.
constexpr size_t kMaxKeptPoints = 10000;

// The optimiser damps its steps by the coefficients' scales. Each coefficient's own size at the start
// makes the steps relative to it, which suits coefficients of very different sizes (an amplitude in
// thousands beside a rate in thousandths) far better than one damping for all; a coefficient that
// starts at 0, or too small or large for its square to be a normal number, is scaled by 1.
void scaleByStart(alglib::minlmstate& state, const std::vector<double>& start)
{
    alglib::real_1d_array scale;
    scale.setlength(static_cast<alglib::ae_int_t>(start.size()));
    for (size_t i = 0; i < start.size(); ++i)
    {
        const double size = std::fabs(start[i]);
        scale[static_cast<alglib::ae_int_t>(i)] = std::isnormal(size * size) ? size : 1.0;
    }
    alglib::minlmsetscale(state, scale);
}

// The Jacobian of the weighted model at every point (m×k) and the residuals w·(f − y).
void linearise(CustomFitContext& context, const std::vector<double>& c, alglib::real_2d_array& jacobian,
               std::vector<double>& residuals)
{
    const auto m = static_cast<alglib::ae_int_t>(context.count);
    const auto k = static_cast<alglib::ae_int_t>(c.size());
    alglib::real_1d_array coefficients;
    coefficients.setcontent(k, c.data());
    alglib::real_1d_array values;
    values.setlength(m);
    jacobian.setlength(m, k);
    parser_evaluateJacobian(coefficients, values, jacobian, &context);
    residuals.assign(values.getcontent(), values.getcontent() + m);
}

// The scales of a run from `start` by the coefficients' effects there, for a run that goes on from
// where one stalled: the start's own sizes need not tell how far each coefficient moves the model.
std::vector<double> scalesByEffectAt(CustomFitContext& context, const std::vector<double>& start)
{
    alglib::real_2d_array jacobian;
    std::vector<double> residuals;
    linearise(context, start, jacobian, residuals);
    std::vector<double> sums(start.size(), 0.0);
    double ySize = 0;
    for (size_t i = 0; i < context.count; ++i)
    {
        const double w = context.weights != nullptr ? context.weights[i] : 1.0;
        ySize = std::max(ySize, std::fabs(w * context.y[i]));
        for (size_t j = 0; j < start.size(); ++j)
            sums[j] += jacobian[static_cast<alglib::ae_int_t>(i)][static_cast<alglib::ae_int_t>(j)] *
                       jacobian[static_cast<alglib::ae_int_t>(i)][static_cast<alglib::ae_int_t>(j)];
    }
    return scalesByEffect(sums, static_cast<double>(context.count), ySize, start.data());
}

// Whether the fit ended at a least-squares minimum of all the points.
bool endsAtMinimum(CustomFitContext& context, const std::vector<double>& c)
{
    alglib::real_2d_array jacobian;
    std::vector<double> residuals;
    linearise(context, c, jacobian, residuals);
    double yNorm2 = 0;
    for (size_t i = 0; i < context.count; ++i)
    {
        const double w = context.weights != nullptr ? context.weights[i] : 1.0;
        yNorm2 += w * w * context.y[i] * context.y[i];
    }
    const LeastSquaresCheck check = checkLeastSquaresShare(jacobian, residuals, yNorm2);
    return isLeastSquaresMinimum(check);
}

// One Levenberg-Marquardt run of the fitting library from `start` over the free coefficients, with
// the residuals and their Jacobian of all points computed in one pass each; steps scaled by the
// start's sizes unless `scales` are given.
FitOutcome runFit(CustomFitContext& context, const std::vector<double>& start, alglib::ae_int_t iterations,
                  Optimizer& optimizer, const std::vector<double>* scales = nullptr)
{
    FitOutcome outcome;
    outcome.ran = allFinite(start);
    if (!outcome.ran)
        return outcome;
    try
    {
        alglib::real_1d_array c;
        c.setcontent(static_cast<alglib::ae_int_t>(start.size()), start.data());
        alglib::minlmstate& state = optimizer.from(context.count, c);
        alglib::minlmsetcond(state, 0.0, iterations);
        if (scales != nullptr)
        {
            alglib::real_1d_array s;
            s.setcontent(static_cast<alglib::ae_int_t>(scales->size()), scales->data());
            alglib::minlmsetscale(state, s);
        }
        else
            scaleByStart(state, start);
        alglib::minlmoptimize(state, parser_evaluateResiduals, parser_evaluateJacobian, nullptr, &context);
        alglib::minlmreport report;
        alglib::minlmresults(state, c, report);
        outcome.termination = report.terminationtype;
        outcome.coefficients.assign(c.getcontent(), c.getcontent() + c.length());
        if (outcome.termination > 0 && allFinite(outcome.coefficients))
            outcome.error = fitError(context, c);
    }
    catch (const alglib::ap_error&)
    {
        outcome.raised = true;
        optimizer.state.reset();
    }
    catch (const std::exception&)
    {
        outcome.raised = true;
        optimizer.state.reset();
    }
    return outcome;
}

std::vector<CustomFitContext> makeContexts(size_t count, const EquationInfo* info, bool radians,
                                           const double* x, const double* y, const double* weights,
                                           size_t points)
{
    std::vector<CustomFitContext> contexts;
    for (size_t i = 0; i < count; ++i)
        contexts.push_back(makeContext(info, radians, x, y, weights, points));
    return contexts;
}

// The fitting library's report for a fit that ended at some coefficients (coefficient errors,
// coefficient of determination, RMS errors), as its least-squares fit computes it: a fit with every
// coefficient held there by its bounds, which takes no step and reports on the point it was given.
// The fitter is made again in place on this thread's kept one, at a fraction of a new one's cost.
bool fitReport(CustomFitContext& context, const std::vector<double>& c, alglib::lsfitreport& result)
{
    thread_local std::unique_ptr<alglib::lsfitstate> kept;
    try
    {
        if (kept == nullptr)
            kept = std::make_unique<alglib::lsfitstate>();
        const auto n = static_cast<alglib::ae_int_t>(context.count);
        alglib::real_2d_array x;
        x.setlength(n, 1);
        for (alglib::ae_int_t i = 0; i < n; ++i)
            x[i][0] = context.x[i];
        alglib::real_1d_array y;
        y.setcontent(n, context.y);
        const std::vector<double> ones(c.size(), 1.0);
        alglib::real_1d_array start;
        start.setcontent(static_cast<alglib::ae_int_t>(ones.size()), ones.data());
        if (context.weights != nullptr)
        {
            alglib::real_1d_array w;
            w.setcontent(n, context.weights);
            alglib::lsfitcreatewfg(x, y, w, start, true, *kept);
        }
        else
            alglib::lsfitcreatefg(x, y, start, true, *kept);
        alglib::real_1d_array at;
        at.setcontent(static_cast<alglib::ae_int_t>(c.size()), c.data());
        alglib::lsfitsetbc(*kept, at, at);
        alglib::lsfitsetcond(*kept, 0.0, 1);
        alglib::lsfitfit(*kept, parser_evaluateRoot, parser_evaluateDerivative, nullptr, &context);
        alglib::ae_int_t info = 0;
        alglib::real_1d_array ended;
        alglib::lsfitresults(*kept, info, ended, result);
        if (context.count > kMaxKeptPoints)
            kept.reset();
        return info > 0;
    }
    catch (...)
    {
        kept.reset();
        throw;
    }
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
    const int built = buildTree(&info->tree, text, variableName, &errorPosition, verbose);
    if (built != 0)
    {
        const size_t shown = std::min(text.size(), static_cast<size_t>(std::max(errorPosition, 0)));
        qbx_log("Error parsing tree: '%s'", text.substr(0, shown).c_str());
        result.status = built == kEquationTooLong ? QBXAnalysis_StatusTooLong : QBXAnalysis_StatusParseError;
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
        bool tooLarge = false;
        Node* derivative = getDerivativeAndSimplify(info->tree, variableName, info->coefficientNames,
                                                    static_cast<int32_t>(i), verbose, &tooLarge);
        if (derivative == nullptr)
        {
            result.status = tooLarge ? QBXAnalysis_StatusTooLong : QBXAnalysis_StatusParseError;
            // A derivative too large for the equation as a whole.
            result.errorPosition =
                tooLarge ? static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX)) : 0;
            return result;
        }
        info->derivatives.push_back(derivative);
    }
    info->program.compile(info->tree, info->derivatives, info->coefficientNames.size());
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

int32_t QBXAnalysis_getCoefficientName(uint64_t handle, const char* variable, int32_t index, bool flag,
                                       char* buffer)
{
    return QBXAnalysis_getCoefficientNameSized(handle, variable, index, flag, buffer,
                                               kQBXAnalysis_CoefficientNameBufferSize, nullptr);
}

int32_t QBXAnalysis_getCoefficientNameSized(uint64_t handle, const char* variable, int32_t index, bool,
                                            char* buffer, size_t bufferSize, size_t* length)
{
    const EquationInfo* info = equationForHandle(handle);
    if (info == nullptr)
        return QBXAnalysis_StatusInvalidHandle;
    if (index < 0 || static_cast<size_t>(index) >= info->coefficientNames.size())
        return QBXAnalysis_StatusCoefficientIndexOutOfRange;
    const std::string name =
        coefficientDisplayName(*info, variable != nullptr ? variable : "", static_cast<size_t>(index));
    if (length != nullptr)
        *length = name.size();
    copyCut(name, buffer, bufferSize);
    return QBXAnalysis_StatusSuccess;
}

int32_t QBXAnalysis_getPrettyEquation(uint64_t handle, const char* variable, bool compact, bool flag,
                                      char* buffer)
{
    return QBXAnalysis_getPrettyEquationSized(handle, variable, compact, flag, buffer,
                                              kQBXAnalysis_PrettyEquationBufferSize, nullptr);
}

int32_t QBXAnalysis_getPrettyEquationSized(uint64_t handle, const char* variable, bool compact, bool,
                                           char* buffer, size_t bufferSize, size_t* length)
{
    const EquationInfo* info = equationForHandle(handle);
    if (info == nullptr)
        return QBXAnalysis_StatusInvalidHandle;
    const std::string variableName = variable != nullptr ? variable : "";
    std::vector<std::string> names;
    for (size_t i = 0; i < info->coefficientNames.size(); ++i)
        names.push_back(coefficientDisplayName(*info, variableName, i));
    const std::string text = info->tree->toString(nullptr, 0, compact, &names, &variableName);
    if (length != nullptr)
        *length = text.size();
    copyCut(text, buffer, bufferSize);
    return QBXAnalysis_StatusSuccess;
}

double QBXAnalysis_custom_eval(double x, const double* coefficients, int32_t count, uint64_t handle,
                               bool radians, bool)
{
    const EquationInfo* info = equationForHandle(handle);
    if (info == nullptr || count < 0 || static_cast<size_t>(count) < info->coefficientNames.size() ||
        (coefficients == nullptr && count > 0))
        return kNaN;
    // The thread's own array, made once: making one for each value took half the value's time.
    thread_local alglib::real_1d_array c;
    if (count > 0)
        c.setcontent(count, coefficients);
    else
        c.setlength(0);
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

namespace
{

// Puts the fitted values into the full coefficient vector.
void useCoefficients(CustomFitContext& context, const alglib::real_1d_array& c)
{
    const size_t length = std::min(static_cast<size_t>(c.length()), context.freeIndices.size());
    for (size_t i = 0; i < length; ++i)
        context.coefficients[context.freeIndices[i]] = c[static_cast<alglib::ae_int_t>(i)];
}

// A point's residual is multiplied by its weight, and so is its row of the Jacobian.
void toResiduals(const CustomFitContext& context, double* values, double* jacobian, size_t stride)
{
    for (size_t i = 0; i < context.count; ++i)
    {
        if (context.weights == nullptr)
        {
            values[i] = values[i] - context.y[i];
            continue;
        }
        const double w = context.weights[i];
        values[i] = w * (values[i] - context.y[i]);
        if (jacobian != nullptr)
            for (size_t j = 0; j < context.freeIndices.size(); ++j)
                jacobian[i * stride + j] *= w;
    }
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The row of the context's point at x in its table, which is made for the context's coefficients
// first unless it holds them: one pass over all the points instead of one per point. False when x
// is none of the points.
bool tableRow(CustomFitContext& context, double x, size_t& row)
{
    CustomFitContext::PointTable& table = context.table;
    const size_t n = context.count;
    if (context.x == nullptr || n == 0 || n * (context.freeIndices.size() + 1) > kMaxTableValues)
        return false;
    const std::vector<double>& c = context.coefficients;
    if (!table.valid || table.coefficients.size() != c.size() ||
        (!c.empty() && std::memcmp(table.coefficients.data(), c.data(), c.size() * sizeof(double)) != 0))
    {
        const size_t free = context.freeIndices.size();
        table.valid = false;
        table.values.resize(n);
        table.gradient.resize(n * free);
        context.equationInfo->program.evaluate(context.x, n, c.data(), context.radians, table.values.data(),
                                               table.gradient.data(), free, context.freeIndices.data(), free,
                                               context.workspace, &context.points);
        table.coefficients = c;
        table.next = 0;
        table.valid = true;
    }
    // Equal x give equal values, so any point at x answers.
    for (size_t tried = 0; tried < n; ++tried)
    {
        const size_t i = (table.next + tried) % n;
        if (sameBits(context.x[i], x))
        {
            row = i;
            table.next = (i + 1) % n;
            return true;
        }
    }
    return false;
}

} // namespace

void parser_evaluateRoot(const alglib::real_1d_array& c, const alglib::real_1d_array& x, double& func,
                         void* ptr)
{
    CustomFitContext& context = *static_cast<CustomFitContext*>(ptr);
    useCoefficients(context, c);
    size_t row = 0;
    if (tableRow(context, x[0], row))
    {
        func = context.table.values[row];
        return;
    }
    context.equationInfo->program.evaluate(x.getcontent(), 1, context.coefficients.data(), context.radians,
                                           &func, nullptr, 0, nullptr, 0, context.workspace);
}

void parser_evaluateDerivative(const alglib::real_1d_array& c, const alglib::real_1d_array& x, double& func,
                               alglib::real_1d_array& grad, void* ptr)
{
    CustomFitContext& context = *static_cast<CustomFitContext*>(ptr);
    useCoefficients(context, c);
    const size_t length = static_cast<size_t>(grad.length());
    const size_t wanted = std::min(length, context.freeIndices.size());
    size_t row = 0;
    if (tableRow(context, x[0], row))
    {
        func = context.table.values[row];
        const double* derivatives = context.table.gradient.data() + row * context.freeIndices.size();
        std::copy(derivatives, derivatives + wanted, grad.getcontent());
    }
    else
        context.equationInfo->program.evaluate(x.getcontent(), 1, context.coefficients.data(),
                                               context.radians, &func, grad.getcontent(), wanted,
                                               context.freeIndices.data(), wanted, context.workspace);
    for (size_t i = wanted; i < length; ++i)
        grad[static_cast<alglib::ae_int_t>(i)] = 0.0;
}

void parser_evaluateResiduals(const alglib::real_1d_array& c, double* fi, CustomFitContext& context)
{
    useCoefficients(context, c);
    context.equationInfo->program.evaluate(context.x, context.count, context.coefficients.data(),
                                           context.radians, fi, nullptr, 0, nullptr, 0, context.workspace,
                                           &context.points, &context.kept);
    toResiduals(context, fi, nullptr, 0);
}

void parser_evaluateResiduals(const alglib::real_1d_array& c, alglib::real_1d_array& fi, void* ptr)
{
    parser_evaluateResiduals(c, fi.getcontent(), *static_cast<CustomFitContext*>(ptr));
}

void parser_evaluateJacobian(const alglib::real_1d_array& c, alglib::real_1d_array& fi,
                             alglib::real_2d_array& jac, void* ptr)
{
    CustomFitContext& context = *static_cast<CustomFitContext*>(ptr);
    useCoefficients(context, c);
    const auto stride = static_cast<size_t>(jac.getstride());
    double* jacobian = context.count > 0 ? jac[0] : nullptr;
    context.equationInfo->program.evaluate(context.x, context.count, context.coefficients.data(),
                                           context.radians, fi.getcontent(), jacobian, stride,
                                           context.freeIndices.data(), context.freeIndices.size(),
                                           context.workspace, &context.points, &context.kept);
    toResiduals(context, fi.getcontent(), jacobian, stride);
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

namespace
{

// The search, refinement and final fit of a request that passed the checks; may throw when memory
// runs out.
void fitEquation(const EquationInfo* info, const double* x, const double* y, const double* weights, int32_t n,
                 const double* startValues, int64_t k, bool radians, double* result, uint64_t finalIterations,
                 uint32_t threads);

} // namespace

void custom_fit_fit(const double* x, const double* y, const double* weights, int32_t n,
                    const double* startValues, int64_t k, uint64_t handle, bool radians, bool, double* result,
                    uint64_t finalIterations, uint32_t threads)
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
    // As many points as coefficients are solved exactly; fewer leave the equation undetermined.
    if (n < k || x == nullptr || y == nullptr)
    {
        qbx_log("Not enough valid points (%d)", n);
        result[0] = QBXAnalysis_StatusNotEnoughPoints;
        return;
    }
    try
    {
        fitEquation(info, x, y, weights, n, startValues, k, radians, result, finalIterations, threads);
    }
    catch (...)
    {
        qbx_log("caught exception 3");
        result[0] = QBXAnalysis_StatusException;
    }
}

namespace
{

void fitEquation(const EquationInfo* info, const double* x, const double* y, const double* weights, int32_t n,
                 const double* startValues, int64_t k, bool radians, double* result, uint64_t finalIterations,
                 uint32_t threads)
{
    const size_t coefficientCount = info->coefficientNames.size();
    FitThreadPool& pool = FitThreadPool::shared();

    std::vector<double> start(coefficientCount, 1.0);
    if (startValues != nullptr)
        start.assign(startValues, startValues + coefficientCount);

    const bool fitFromStart = startValues != nullptr && allFinite(start);
    const auto iterations = static_cast<alglib::ae_int_t>(
        std::min<uint64_t>(finalIterations, static_cast<uint64_t>(std::numeric_limits<int32_t>::max())));

    CustomFitContext finalContext = makeContext(info, radians, x, y, weights, static_cast<size_t>(n));
    Optimizer& finalOptimizer = keptOptimizer(Runs::Final);

    // A caller's own start values get a final fit of their own on all points first, so that the
    // search never leaves the caller worse off than a plain fit from the values given. When that fit
    // ends on its own (before the iteration limit) at a usable point, the search stops at its first
    // candidate, the caller's start, now fitted to the end: that fit stands as the answer, the one
    // a final fit from any other start would have to beat, and the other trials, the refinement and
    // that final fit are left out.
    FitOutcome finalFromStart;
    if (fitFromStart)
        finalFromStart = runFit(finalContext, start, iterations, finalOptimizer);
    const bool callersFitStands =
        fitFromStart && isUsable(finalFromStart) && finalFromStart.termination != kIterationLimitReached;

    std::vector<FitOutcome> finals;
    bool raised = false;
    if (callersFitStands)
        finals.push_back(std::move(finalFromStart));
    else
    {
        std::vector<double> sampleX, sampleY, sampleWeights;
        sample(x, y, weights, n, sampleX, sampleY, sampleWeights);
        const double* sampleW = weights != nullptr ? sampleWeights.data() : nullptr;

        std::vector<std::vector<double>> candidates;
        toggleSignOfStart(start, candidates);
        // The caller's own start goes first, so that it wins a tie with a mirror image of its
        // solution (such as -A, -B for A/B) and gets the longer first trial.
        if (startValues != nullptr && candidates.size() > 1)
            std::rotate(candidates.begin(), candidates.end() - 1, candidates.end());
        makeCoefficientVectors(sampleX, sampleY, coefficientCount, candidates);

        // Search: a few iterations on the sample from every candidate, each thread with its own
        // context.
        std::vector<FitOutcome> trials(candidates.size());
        std::vector<CustomFitContext> contexts =
            makeContexts(pool.threadsFor(candidates.size(), threads), info, radians, sampleX.data(),
                         sampleY.data(), sampleW, sampleX.size());
        pool.run(candidates.size(), threads,
                 [&](size_t i, size_t thread)
                 {
                     trials[i] = runFit(contexts[thread], candidates[i],
                                        i == 0 ? kFirstSearchIterations : kSearchIterations,
                                        keptOptimizer(Runs::Search));
                 });

        // The best error on the sample wins, a tie keeping the earlier candidate.
        std::vector<double> best = start;
        double bestError = kNaN;
        for (const FitOutcome& trial : trials)
        {
            if (trial.raised)
                qbx_log("caught exception 1 (can be ok, say if exp of large number)");
            if (!isUsable(trial))
                continue;
            if (!std::isfinite(bestError) || trial.error < bestError)
            {
                bestError = trial.error;
                best = trial.coefficients;
            }
        }

        // Refinement: one coefficient at a time with the others fixed at their best values.
        if (coefficientCount >= 2 && bestError > kRefineThreshold)
        {
            CustomFitContext refineContext =
                makeContext(info, radians, sampleX.data(), sampleY.data(), sampleW, sampleX.size());
            for (size_t c = 0; c < coefficientCount; ++c)
            {
                std::vector<double> fixedValues = best;
                fixedValues[c] = kNaN;
                setFree(refineContext, fixedValues);
                const FitOutcome outcome =
                    runFit(refineContext, {best[c]}, kRefineIterations, keptOptimizer(Runs::Refinement));
                if (outcome.raised)
                    qbx_log("caught exception 2 (can be ok, say if exp of large number)");
                if (isUsable(outcome) && outcome.error < bestError)
                {
                    bestError = outcome.error;
                    best[c] = outcome.coefficients[0];
                }
            }
        }

        // Final fit on all points from the best start found, unless that is the caller's start,
        // whose fit has run. Of two fits that end equally well the caller's is kept: the other is
        // then mostly a mirror image of it, another sign or phase of the same curve.
        const bool fromStartAlone = fitFromStart && start == best;
        finals.push_back(fromStartAlone ? std::move(finalFromStart)
                                        : runFit(finalContext, best, iterations, finalOptimizer));
        if (fitFromStart && !fromStartAlone)
            finals.push_back(std::move(finalFromStart));
    }
    const FitOutcome* chosen = nullptr;
    for (size_t i = 0; i < finals.size(); ++i)
    {
        const FitOutcome& outcome = finals[i];
        raised = raised || outcome.raised || !outcome.ran;
        if (!isUsable(outcome))
        {
            if (outcome.ran && !outcome.raised)
                qbx_log("Non-finite value in the final fit (info %d)", static_cast<int>(outcome.termination));
            continue;
        }
        const bool fromCallersStart = i == 1;
        if (chosen == nullptr || outcome.error < chosen->error ||
            (fromCallersStart && outcome.error <= chosen->error * (1 + kEqualErrors)))
            chosen = &outcome;
    }

    // A fit that stalled short of the minimum, stopping before its iteration limit, goes on from where
    // it stopped, scaled there by the coefficients' effects; one that never gets there, or that used
    // up the iterations it was given, is refused.
    FitOutcome restarted;
    for (int run = 0; chosen != nullptr; ++run)
    {
        bool atMinimum = false;
        try
        {
            atMinimum = endsAtMinimum(finalContext, chosen->coefficients);
        }
        catch (const alglib::ap_error&)
        {
            raised = true;
        }
        if (atMinimum)
            break;
        if (run == kRestarts || chosen->termination == kIterationLimitReached)
        {
            qbx_log("Fit did not converge (info %d)", static_cast<int>(chosen->termination));
            chosen = nullptr;
            break;
        }
        const std::vector<double> stalled = chosen->coefficients;
        const std::vector<double> scales = scalesByEffectAt(finalContext, stalled);
        restarted = runFit(finalContext, stalled, iterations, finalOptimizer, &scales);
        if (!isUsable(restarted))
        {
            chosen = nullptr;
            break;
        }
        chosen = &restarted;
    }
    if (n > static_cast<int32_t>(kMaxKeptPoints))
        finalOptimizer.state.reset();

    alglib::lsfitreport report;
    bool reported = false;
    if (chosen != nullptr)
    {
        try
        {
            reported = fitReport(finalContext, chosen->coefficients, report);
        }
        catch (const alglib::ap_error&)
        {
            raised = true;
        }
        catch (const std::exception&)
        {
            raised = true;
        }
    }
    if (!reported)
    {
        if (raised)
            qbx_log("caught exception 3");
        result[0] = QBXAnalysis_StatusException;
        return;
    }

    const double count = static_cast<double>(n);
    const double e = chosen->error;
    result[0] = QBXAnalysis_StatusSuccess;
    // Without a point to spare the error statistic has no value.
    result[1] = n > k ? std::sqrt(count * e * e / (count - static_cast<double>(k))) : kNaN;
    for (size_t i = 0; i < coefficientCount; ++i)
    {
        result[2 + i] = chosen->coefficients[i];
        const auto index = static_cast<alglib::ae_int_t>(i);
        result[2 + coefficientCount + i] = index < report.errpar.length() ? report.errpar[index] : kNaN;
    }
    const double r2 = report.r2;
    result[2 + 2 * coefficientCount] = r2 >= 0.0 ? std::sqrt(r2) : 0.0;
}

} // namespace
