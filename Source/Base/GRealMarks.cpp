#include "Base/GRealMarks.h"

// Twice as wide where the processor has AVX2; the integer operations give the same marks either way.
TALLYSCOPE_AVX2_VERSION uint64_t GRealMarks::NotPlainReals(const double* pValues, std::size_t nCount)
{
    uint64_t nMarks = 0;
    for (std::size_t i = 0; i < nCount; ++i)
        nMarks |= NotPlainReal(pValues[i]);
    return nMarks;
}
