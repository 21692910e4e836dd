/*
 * Gives the analysis code one diagnostic log and a few helpers for sorting, extremes, text
 * replacement and coefficient numbering. A log line goes to the installed sink, else to standard
 * error if the environment asks for it; with neither, it is dropped before it is formatted. The
 * extremes and the point dump report through this log, and the sort and the extremes both keep NaN
 * from upsetting their comparisons.
 */
#include "Analysis/utils.h"

#include "Analysis/QBXAnalysis.h"
#include "Base/StClassicNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace
{

QBXAnalysis_LogSink& logSink()
{
    static QBXAnalysis_LogSink sink;
    return sink;
}

// The environment is read once, at the first call, so a later change has no effect. A variable set
// to nothing counts as not set.
bool logToStandardError()
{
    static const bool wanted = []
    {
        const char* value = std::getenv("TALLYSCOPE_ANALYSIS_LOG");
        return value != nullptr && *value != '\0';
    }();
    return wanted;
}

} // namespace

void QBXAnalysis_setLogSink(QBXAnalysis_LogSink sink)
{
    logSink() = std::move(sink);
}

bool qbx_log_enabled()
{
    return static_cast<bool>(logSink()) || logToStandardError();
}

void qbx_log(const char* format, ...)
{
    if (!qbx_log_enabled())
        return;
    // The log's numbers have a decimal point whatever the desktop's language.
    const StClassicNumbers classic;
    va_list args;
    va_start(args, format);
    // Measuring the length uses up a va_list, so it runs on a copy and `args` stays fresh for the
    // writing pass.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0)
    {
        // vsnprintf also writes a terminator: "min 2.500000" needs 13 bytes, and the second resize
        // brings the line back to 12.
        line.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(line.data(), line.size(), format, args);
        line.resize(static_cast<size_t>(length));
    }
    va_end(args);
    if (logSink())
        logSink()(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

bool sort_func(const QBXPoint& a, const QBXPoint& b)
{
    return a.x < b.x;
}

void sort_QBXPoints(double* x, double* y, uint64_t count, uint64_t* indices)
{
    std::vector<QBXPoint> points(count);
    for (uint64_t i = 0; i < count; ++i)
        points[i] = QBXPoint{x[i], y[i], i};
    // NaN x would break the ordering the sort relies on; they go last, in no defined order.
    std::sort(points.begin(), points.end(),
              [](const QBXPoint& a, const QBXPoint& b)
              {
                  if (std::isnan(a.x) || std::isnan(b.x))
                      return !std::isnan(a.x) && std::isnan(b.x);
                  return sort_func(a, b);
              });
    for (uint64_t i = 0; i < count; ++i)
    {
        x[i] = points[i].x;
        y[i] = points[i].y;
        if (indices != nullptr)
            indices[i] = points[i].index;
    }
}

namespace
{

template <typename Better>
double findExtreme(const double* values, int32_t count, int32_t* index, Better better)
{
    double result = std::nan("");
    if (count <= 0)
        return result;
    int32_t at = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        // A NaN result gives way to the next value, and the strict comparison keeps the first of
        // equals: the minimum of NaN, 3, 1, 1 is 1 at index 2.
        if (std::isnan(result) || better(values[i], result))
        {
            result = values[i];
            at = i;
        }
    }
    if (index != nullptr)
        *index = at;
    return result;
}

} // namespace

double find_min(const double* values, int32_t count, int32_t* index, bool verbose)
{
    const double result = findExtreme(values, count, index, [](double a, double b) { return a < b; });
    if (verbose)
    {
        qbx_log("min %f", result);
        if (index != nullptr && count > 0)
            qbx_log("index %d", *index);
    }
    return result;
}

double find_max(const double* values, int32_t count, int32_t* index, bool verbose)
{
    const double result = findExtreme(values, count, index, [](double a, double b) { return a > b; });
    if (verbose)
    {
        qbx_log("max %f", result);
        if (index != nullptr && count > 0)
            qbx_log("index %d", *index);
    }
    return result;
}

void replaceAll(std::string& text, const std::string& find, const std::string& replacement)
{
    // An empty search text matches at every position, so the loop would never end.
    if (find.empty())
        return;
    size_t at = 0;
    while ((at = text.find(find, at)) != std::string::npos)
    {
        text.replace(at, find.size(), replacement);
        at += replacement.size();
    }
}

void logxy(const double* x, const double* y, uint64_t count)
{
    qbx_log("---------");
    for (uint64_t i = 0; i < count; ++i)
        qbx_log("%f\t%f", x[i], y[i]);
}

size_t getNthNonFixedIndex(size_t n, const std::vector<double>& fixedValues)
{
    // Past the end of the list nothing is fixed, so an empty list leaves n as it is. Otherwise the
    // free entries before n are counted: with NaN, 2, NaN, coefficient 2 is free coefficient 1.
    if (n >= fixedValues.size())
        return n;
    size_t free = 0;
    for (size_t i = 0; i < n; ++i)
        if (std::isnan(fixedValues[i]))
            ++free;
    return free;
}
