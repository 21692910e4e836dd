#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <vector>

// Which page of a smart sensor's memory receives a calibration, and which page is its default after.
struct SBurnSmartSensor
{
    cppstring m_sUnits;
    // In: the proposed default page; out: the chosen one.
    uint64_t m_nDefaultPage = 0;
    // The default before writing; -1 or a value past the pages means none.
    int64_t m_nPreviousDefault = -1;
    // In: the pages in the memory (0 to 3); out: one more when a page is added.
    uint64_t m_nPageCount = 0;
    // In: the proposed page, a value past the pages proposing a new one; out: the page to write.
    uint64_t m_nTargetPage = 0;
    // The units of pages 0 to count - 1.
    std::vector<cppstring> m_vPageUnits;
};
