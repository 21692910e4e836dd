// Small routines shared by the analysis library's fits, FFT, filters and user-defined equations.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One point of a pair of x and y arrays, with its input position.
struct QBXPoint
{
    double x;
    double y;
    uint64_t index;
};

// Writes one diagnostic line (printf form) to the library's log sink.
void qbx_log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// True when a line would reach anyone (spares the formatting of verbose dumps otherwise).
bool qbx_log_enabled();

// True when x and y at the index are finite and, with weights, the weight is finite and not 0.
inline bool isIndexOk(const double* x, const double* y, const double* weights, uint64_t index)
{
    if (!std::isfinite(x[index]) || !std::isfinite(y[index]))
        return false;
    return weights == nullptr || (std::isfinite(weights[index]) && weights[index] != 0.0);
}

// True when a has the smaller x.
bool sort_func(const QBXPoint& a, const QBXPoint& b);

// Sorts x and y together by ascending x in place; the order of equal x is not defined. When
// `indices` is given it receives each sorted point's input position.
void sort_QBXPoints(double* x, double* y, uint64_t count, uint64_t* indices);

// Smallest (largest) value, skipping NaN; NaN when there is none. `index` (may be null) receives
// its first position; it is left alone when count is 0 or less.
double find_min(const double* values, int32_t count, int32_t* index, bool verbose);
double find_max(const double* values, int32_t count, int32_t* index, bool verbose);

// Replaces every occurrence of `find`, continuing after each inserted replacement.
void replaceAll(std::string& text, const std::string& find, const std::string& replacement);

// Dumps the points to the log.
void logxy(const double* x, const double* y, uint64_t count);

// Position of coefficient n among the free coefficients (NaN entries of `fixedValues`).
size_t getNthNonFixedIndex(size_t n, const std::vector<double>& fixedValues);
