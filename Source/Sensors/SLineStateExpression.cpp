/*
 * Saves one output line's rule as a tagged element and takes it back one tag at a time. Writing
 * wraps the two conditions in elements of their own and hands their content to STriggerExpression;
 * reading goes the same way, with ProcessTag passing each wrapper on to the matching condition.
 * The until latch takes no part in either direction.
 */
#include "Sensors/SLineStateExpression.h"

#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "FileFormat/GFileIO.h"

void SLineStateExpression::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagMBLSWBLineStateExpression, true);
    GFileIO::WriteValueElement(pOut, kTagMBLSWBLineEnabled, m_bEnabled ? 1 : 0);
    GFileIO::WriteStartTag(pOut, kTagMBLSWBTriggerExpressionOne, true);
    // The condition writes bare children, and both conditions use the same child tags, so only the
    // wrapper element tells one from two on reading.
    m_ExpressionOne.WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, kTagMBLSWBTriggerExpressionOne, true);
    GFileIO::WriteValueElement(pOut, kTagMBLSWBBooleanOperator, m_nBooleanOperator);
    GFileIO::WriteStartTag(pOut, kTagMBLSWBTriggerExpressionTwo, true);
    m_ExpressionTwo.WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, kTagMBLSWBTriggerExpressionTwo, true);
    GFileIO::WriteValueElement(pOut, kTagMBLSWBLineIndex, m_nLineIndex);
    GFileIO::WriteEndTag(pOut, kTagMBLSWBLineStateExpression, true);
}

bool SLineStateExpression::ProcessTag(GFileIO& reader, ETagType eTag)
{
    GStWaitCursor waitCursor;
    switch (eTag)
    {
    case kTagMBLSWBLineEnabled:
        // Only the number 1 switches the line on; 0, 2 or -1 all leave it off.
        m_bEnabled = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
        break;
    case kTagMBLSWBTriggerExpressionOne:
        m_ExpressionOne.ReadFromFile(reader);
        break;
    case kTagMBLSWBTriggerExpressionTwo:
        m_ExpressionTwo.ReadFromFile(reader);
        break;
    case kTagMBLSWBBooleanOperator:
        m_nBooleanOperator = static_cast<int32_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        break;
    case kTagMBLSWBLineIndex:
        m_nLineIndex = static_cast<uint64_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        break;
    // An end tag, a stop or the end of the stream has no content to pass over, so these must not
    // reach FlushTag.
    case kTagReadEndTag:
    case kTagReadEndOfStream:
    case kTagStop:
        break;
    default:
        reader.FlushTag(eTag);
        break;
    }
    return true;
}
