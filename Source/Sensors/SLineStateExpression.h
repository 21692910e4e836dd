#pragma once

#include "FileFormat/GFileIOObject.h"
#include "Sensors/STriggerExpression.h"

#include <cstdint>

// The rule of one output line of the digital control unit: up to two conditions combined by an operator.
// The element "MBLSWBLineStateExpression" holds it inside the unit's source element.
class SLineStateExpression : public GFileIOObject
{
public:
    // The operators: expression one alone, both, until (on at one, off again at two; two wins when both
    // hold), either.
    static constexpr int32_t kOperatorNone = 0;
    static constexpr int32_t kOperatorAnd = 1;
    static constexpr int32_t kOperatorUntil = 2;
    static constexpr int32_t kOperatorOr = 3;

    explicit SLineStateExpression(uint64_t nLineIndex = 0) : m_nLineIndex(nLineIndex) {}
    ~SLineStateExpression() override = default;

    // All six children, expression two included whatever the operator.
    void WriteToVODEStream(std::wostream* pOut) override;
    // Every tag is taken; one it does not use is passed over whole.
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;

    bool m_bEnabled = false;
    STriggerExpression m_ExpressionOne;
    int32_t m_nBooleanOperator = kOperatorNone;
    STriggerExpression m_ExpressionTwo;
    // 1 to 3 for the unit's lines.
    uint64_t m_nLineIndex = 0;
    // The state of an until rule between two values; never written.
    bool m_bLatch = false;
};
