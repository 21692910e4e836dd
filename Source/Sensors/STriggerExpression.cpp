/*
 * Saves and restores one comparison of a column with a threshold. The children are written without
 * an enclosing element, so the caller has to open and close one around them, and ProcessTag fills
 * the fields from those same tags in whatever order they come.
 */
#include "Sensors/STriggerExpression.h"

#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "FileFormat/GFileIO.h"

void STriggerExpression::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteValueElement(pOut, kTagMBLSWBColumnID, m_nColumnID);
    GFileIO::WriteValueElement(pOut, kTagMBLSWBEqualityExpression, m_nEquality);
    // The flag, the constant's name and the plain value are all written whichever threshold is in
    // use, so the unused one survives a save.
    GFileIO::WriteValueElement(pOut, kTagMBLSWBUseConstant, m_bUseConstant ? 1 : 0);
    // Written as the document writes texts: a constant named with "<", ">" or "&" must not break it.
    GFileIO::WriteValueElement(pOut, kTagMBLSWBConstantName, m_sConstantName);
    GFileIO::WriteValueElement(pOut, kTagMBLSWBValue, m_fValue);
}

bool STriggerExpression::ProcessTag(GFileIO& reader, ETagType eTag)
{
    GStWaitCursor waitCursor;
    switch (eTag)
    {
    case kTagMBLSWBColumnID:
        m_nColumnID = static_cast<uint64_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        break;
    case kTagMBLSWBEqualityExpression:
        // The number is kept unchecked, so a value outside the two comparisons is stored as it
        // stands.
        m_nEquality = static_cast<int32_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        break;
    case kTagMBLSWBUseConstant:
        m_bUseConstant = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
        break;
    case kTagMBLSWBConstantName:
        m_sConstantName = reader.GetTagContent(eTag);
        break;
    case kTagMBLSWBValue:
        m_fValue = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
        break;
    case kTagReadEndTag:
    case kTagReadEndOfStream:
    case kTagStop:
        break;
    // Flushing an unknown element keeps its children from being taken for this condition's own.
    default:
        reader.FlushTag(eTag);
        break;
    }
    return true;
}
