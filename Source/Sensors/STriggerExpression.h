#pragma once

#include "Base/QBXTypes.h"
#include "FileFormat/GFileIOObject.h"

#include <cstdint>

// One condition on live data: the newest value of a column compared with a threshold, which may come
// from a named math constant of the document. Its document form is the five children of the element
// that holds it.
class STriggerExpression : public GFileIOObject
{
public:
    // The comparisons; any other value is never true.
    static constexpr int32_t kAtOrAbove = 0;
    static constexpr int32_t kAtOrBelow = 1;

    ~STriggerExpression() override = default;

    void WriteToVODEStream(std::wostream* pOut) override;
    // Every tag is taken; one it does not use is passed over whole.
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;

    uint64_t m_nColumnID = 0;
    int32_t m_nEquality = kAtOrAbove;
    bool m_bUseConstant = false;
    cppstring m_sConstantName;
    double m_fValue = 0.0;
};
