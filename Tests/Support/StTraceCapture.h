/*
 * Redirects trace output into a string stream by swapping one global pointer, and puts the former
 * pointer back at the end, so nested captures must end in reverse order.
 */
#pragma once

#include "Base/GUtils.h"
#include "Base/QBXTypes.h"

#include <cstddef>
#include <sstream>

// Collects every trace text while it lives.
class StTraceCapture
{
public:
    StTraceCapture() : m_pPrevious(GUtils::m_pAltTraceDest) { GUtils::m_pAltTraceDest = &m_Out; }
    ~StTraceCapture() { GUtils::m_pAltTraceDest = m_pPrevious; }
    StTraceCapture(const StTraceCapture&) = delete;
    StTraceCapture& operator=(const StTraceCapture&) = delete;

    cppstring Text() const { return m_Out.str(); }
    // Matches may overlap, as the search resumes one character on: "aa" counts twice in "aaa".
    std::size_t Count(const cppstring& sPart) const
    {
        const cppstring sText = Text();
        std::size_t n = 0;
        for (std::size_t pos = sText.find(sPart); pos != cppstring::npos; pos = sText.find(sPart, pos + 1))
            ++n;
        return n;
    }
    void Clear() { m_Out.str(std::wstring()); }

private:
    std::wostringstream m_Out;
    std::wostringstream* m_pPrevious;
};
