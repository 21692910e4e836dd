// The function model's "FunctionModel" element. The function text comes before the kind, which parses it,
// and the kind before the arrays, which are padded to the kind's count; older documents' kinds are
// renumbered on reading.
#include "Formula/GFunctionModel.h"

#include "Analysis/GQBXAnalysisWrapper.h"
#include "Base/EAppType.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/GVersion.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileIO.h"
#include "FileFormat/TextImport/KPWUtility.h"
#include "Formula/GMathEngine.h"
#include "Objects/GDocument.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// A number of a value element; NaN for text that is none (the caller replaces what is not finite).
double ReadNumber(const cppstring& sText)
{
    // The result starts as NaN and fRead takes the parse on its own, so a failed parse returns NaN
    // whatever it left in fRead.
    double fValue = std::numeric_limits<double>::quiet_NaN();
    cppstring sTrimmed = sText;
    // A decimal comma is accepted: "2,5" is read as 2.5.
    GTextUtils::StringReplace(&sTrimmed, L",", L".");
    const auto nFirst = sTrimmed.find_first_not_of(L" \t\r\n");
    const auto nLast = sTrimmed.find_last_not_of(L" \t\r\n");
    // Blank text must leave here, because substr throws when its start is npos.
    if (nFirst == cppstring::npos)
        return fValue;
    double fRead = 0.0;
    if (GTextUtils::IsEnglishStringRealNumber(sTrimmed.substr(nFirst, nLast - nFirst + 1), &fRead))
        fValue = fRead;
    return fValue;
}

// Splits at spaces, tabs and line ends. A run of them counts as one separator, so " 3  1.5 2 "
// gives three words and blank text gives an empty list.
std::vector<cppstring> Words(const cppstring& sText)
{
    std::vector<cppstring> vWords;
    std::size_t nAt = 0;
    while (true)
    {
        nAt = sText.find_first_not_of(L" \t\r\n", nAt);
        if (nAt == cppstring::npos)
            break;
        const std::size_t nEnd = sText.find_first_of(L" \t\r\n", nAt);
        vWords.push_back(sText.substr(nAt, nEnd == cppstring::npos ? cppstring::npos : nEnd - nAt));
        if (nEnd == cppstring::npos)
            break;
        nAt = nEnd;
    }
    return vWords;
}

// Writes the count first and then the values, each followed by the separator; ReadCoefficientArray
// reads this layout back. The digits kept are those of the precision set on the stream.
void WriteArray(std::wostream* pOut, ETagType eTag, const std::vector<double>& vValues)
{
    const cppstring sSpace = Text(L"IDSX_SPACE");
    GFileIO::WriteStartTag(pOut, eTag, false);
    *pOut << vValues.size() << sSpace;
    for (double fValue : vValues)
        *pOut << fValue << sSpace;
    GFileIO::WriteEndTag(pOut, eTag, false);
}
} // namespace

void GFunctionModel::WriteToVODEStream(std::wostream* pOut)
{
    // The assertion reports a null stream; the test after it still returns if execution goes on. A
    // cleared m_bWriteFlag leaves the whole element out of the document.
    GUtils::AssertPreamble(pOut != nullptr, "Source/GFunctionModel", __func__, __LINE__, L"no stream");
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagFunctionModel, true);
    GQBXData::WriteToVODEStream(pOut);
    GFileIO::WriteValueElement(pOut, kTagFunctionModelPower, m_fPower);
    // The file text is the English form, so it does not depend on the language of the program that
    // saves it. ReadFunctionString translates it back.
    cppstring sFunction = GetFileOutputFunctionString(false, false);
    sFunction.erase(std::remove(sFunction.begin(), sFunction.end(), L' '), sFunction.end());
    // Has to come before the type element: ReadFunctionType parses m_sFunctionString as it stands
    // at that moment, so a text arriving later would be stored without being parsed.
    GFileIO::WriteValueElement(pOut, kTagFunctionModelString, sFunction);
    // The linear flag repeats what the type element says. ProcessTag drops it on reading, so
    // changing it here does not change the model read back.
    GFileIO::WriteValueElement(pOut, kTagFunctionModelLinear, m_eFunctionType == kFunctionTypeLinear ? 1 : 0);
    GFileIO::WriteValueElement(pOut, kTagFunctionModelType, static_cast<int32_t>(m_eFunctionType));
    WriteArray(pOut, kTagFunctionCoefficientArray, m_vCoefficients);
    WriteArray(pOut, kTagFunctionCoefficientUncertaintyArray, m_vUncertainties);
    GFileIO::WriteStartTag(pOut, kTagFunctionModelParameterNames, false);
    // Names go out one per line, escaped so that characters with a meaning in the markup survive.
    // ProcessTag has no case of its own for this element and passes it to GQBXData.
    for (const cppstring& sName : m_vCoefficientNames)
        *pOut << GFileIO::EscapeTextValue(sName) << L"\n";
    GFileIO::WriteEndTag(pOut, kTagFunctionModelParameterNames, false);
    GFileIO::WriteValueElement(pOut, kTagFunctionModelTimeOffset, m_bUseTimeOffset ? 1 : 0);
    GFileIO::WriteValueElement(pOut, kTagFunctionModelTimeOffsetValue, m_fTimeOffset);
    GFileIO::WriteEndTag(pOut, kTagFunctionModel, true);
}

// Handles one element at a time and changes the model at once, so later elements build on what
// earlier ones set. True means the element was taken here; for other tags the answer is that of
// GQBXData.
bool GFunctionModel::ProcessTag(GFileIO& reader, ETagType eTag)
{
    switch (eTag)
    {
    case kTagFunctionModelLinear:
        // The content is fetched and dropped; the kind is taken from kTagFunctionModelType alone.
        reader.GetTagContent(eTag);
        return true;
    case kTagFunctionModelType:
        ReadFunctionType(reader, eTag);
        return true;
    case kTagFunctionCoefficientArray:
        ReadCoefficientArray(reader, eTag, &m_vCoefficients, 1.0);
        return true;
    case kTagFunctionCoefficientUncertaintyArray:
        // An uncertainty that is no finite number becomes 1e30, so it reads as an enormous error
        // and not as an exact coefficient.
        ReadCoefficientArray(reader, eTag, &m_vUncertainties, 1e30);
        return true;
    case kTagFunctionModelPower:
    {
        const double fPower = ReadNumber(reader.GetTagContent(eTag));
        m_fPower = std::isfinite(fPower) ? fPower : 1.0;
        return true;
    }
    case kTagFunctionModelString:
        ReadFunctionString(reader, eTag);
        return true;
    case kTagFunctionModelTimeOffset:
        // Just the number 1 switches the offset on. Unreadable text gives NaN, which equals
        // nothing, and so switches it off.
        m_bUseTimeOffset = ReadNumber(reader.GetTagContent(eTag)) == 1.0;
        return true;
    case kTagFunctionModelTimeOffsetValue:
    {
        const double fOffset = ReadNumber(reader.GetTagContent(eTag));
        m_fTimeOffset = std::isnan(fOffset) ? 0.0 : fOffset;
        return true;
    }
    default:
        return GQBXData::ProcessTag(reader, eTag);
    }
}

// For kWriteYourself, pData must point to a std::wostream: the cast from void* cannot check it. A
// null pointer is caught in WriteToVODEStream. Other messages go to the base class.
int64_t GFunctionModel::Message(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage == GMsg::kWriteYourself)
    {
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    }
    return GQBXData::Message(eMessage, pData);
}

void GFunctionModel::ReadCoefficientArray(GFileIO& reader, ETagType eTag, std::vector<double>* pValues,
                                          double fNonFinite)
{
    // The count is only a bound: what sizes the array is the numbers the element holds, so a damaged
    // count allocates nothing.
    pValues->clear();
    // With fNonFinite 1.0 and four coefficients expected, "3 1.5 nan 2" gives 1.5, 1.0 and 2, and
    // the padding below adds 0.0. Unreadable values take fNonFinite, while absent ones become
    // zero.
    const std::vector<cppstring> vWords = Words(reader.GetTagContent(eTag));
    const double fCount = vWords.empty() ? 0.0 : ReadNumber(vWords[0]);
    const std::size_t nHeld = vWords.empty() ? 0 : vWords.size() - 1;
    // The smaller number is chosen as a double, before the cast, so a count such as 1e300 cannot
    // overflow std::size_t. "5 1 2" yields two values. A NaN count fails the comparison and yields
    // none.
    const std::size_t nCount =
        fCount >= 1.0 ? static_cast<std::size_t>(std::min(std::floor(fCount), static_cast<double>(nHeld)))
                      : 0;
    for (std::size_t i = 1; i <= nCount; ++i)
    {
        const double fValue = ReadNumber(vWords[i]);
        pValues->push_back(std::isfinite(fValue) ? fValue : fNonFinite);
    }
    // The list is padded but not cut: values beyond m_nNumCoefficients stay in it. Code that walks
    // the coefficients therefore has to check the count as well as the size.
    if (pValues->size() < m_nNumCoefficients)
        pValues->resize(m_nNumCoefficients, 0.0);
}

void GFunctionModel::ReadFunctionType(GFileIO& reader, ETagType eTag)
{
    const double fType = ReadNumber(reader.GetTagContent(eTag));
    // Casting a double outside the range of int32_t is undefined, so NaN, infinities and numbers
    // from 1e9 up become kFunctionTypeNone before the cast.
    int32_t t =
        std::isfinite(fType) && std::abs(fType) < 1e9 ? static_cast<int32_t>(fType) : kFunctionTypeNone;
    GDocument* pDocument = GDocument::GetCurrentDocument();
    const cppstring sVariable = Text(L"IDSX_DEFAULT_EQ_VAR_SUB");
    // The name the file gave the model stays; the kind would name it after its equation.
    const cppstring sName = m_sName;
    auto KeepName = [&]()
    {
        // With no name from the file, the model keeps whatever name it has after SetFunctionType.
        if (!sName.empty())
            SetName(sName, false);
    };
    // For documents of this application the type number is ignored and the model is user defined.
    // ReadFunctionString has already converted the text from that application's notation, which is
    // why the string element must have been read by now.
    if (pDocument != nullptr && pDocument->m_nCreatorApp == kAppTypeSiblingAnalysis4)
    {
        SetFunctionType(kFunctionTypeUserDefined);
        KeepName();
        m_bEquationReady = ParseEquationFromString(m_sFunctionString, sVariable);
        return;
    }
    if (pDocument != nullptr)
    {
        // A creator of -1 is replaced in the document itself, so readers of later elements see the
        // new value too.
        if (pDocument->m_nCreatorApp == -1)
            pDocument->m_nCreatorApp = kAppTypeSiblingAnalysis;
        // Older documents numbered the kinds from 4 on two lower.
        if (pDocument->FileVersionOlderThan(L"1.4", L"3.4", L"3.4") && t >= 4 &&
            t != kFunctionTypeUserDefined)
            t += 2;
        // Here 17 to 19 become 18 to 20. The test sees t after the shift above, so where both
        // conditions hold an old 15 becomes 17 and then 18; swapping the two steps would change
        // that result. A version equal to a default GVersion leaves the number alone.
        const GVersion fileVersion(pDocument->GetReadersFileVersion());
        if (pDocument->m_nCreatorApp == kAppTypeTallyscope && !(fileVersion == GVersion()) &&
            GVersion(L"3.8.4.2") > fileVersion && t >= 17 && t <= 19)
            t += 1;
    }
    SetFunctionType(static_cast<EFunctionType>(t));
    KeepName();
    // A function text that does not parse (a damaged document) leaves the model unready.
    m_bEquationReady = ParseEquationFromString(m_sFunctionString, sVariable);
    // Set after the parse, so three coefficients named A, B and C stand whatever the parse left
    // behind, and before the arrays are read, which are then padded to three.
    if (t == kFunctionTypeBase10Exponent)
    {
        m_nNumCoefficients = 3;
        m_vCoefficientNames = {L"A", L"B", L"C"};
    }
}

// Stores the translated text even when the test below fails; the failure is noted in the document
// and reading goes on.
void GFunctionModel::ReadFunctionString(GFileIO& reader, ETagType eTag)
{
    // The untouched content is kept for the message, which then quotes what the file holds and not
    // its translation.
    const cppstring sContent = reader.GetTagContent(eTag);
    cppstring sText = sContent;
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    // This conversion must come first, since the translation that follows expects the program's
    // own English notation.
    if (pDocument != nullptr && pDocument->m_nCreatorApp == kAppTypeSiblingAnalysis4)
        sText = KPWUtility::CurveFitStringToKXCustomCurveFitString(sText);
    m_sFunctionString = GMathEngine::TranslateEquationFromEnglish(sText);
    int32_t nErrorPosition = -1;
    // Zero means the text is a valid equation in x. The error position is asked for because the
    // call takes one, but it plays no part in the message.
    if (GQBXAnalysisWrapper::TestEquation(m_sFunctionString, L"x", &nErrorPosition, false) == 0)
        return;
    cppstring sProblem = Text(L"IDSX_BAD_FUNCTION_FORMAT_STRING");
    GTextUtils::StringReplace(&sProblem, Text(L"IDSX_BAD_FUNCTION_FORMAT_STRING_TAG_SUB"),
                              L"FunctionModelString");
    GTextUtils::StringReplace(&sProblem, Text(L"IDSX_BAD_FUNCTION_FORMAT_STRING_CONTENT_SUB"), sContent);
    // A later bad function replaces the message of an earlier one. With no current document the
    // message is dropped.
    if (GDocument* pOpen = GDocument::GetCurrentDocument())
        pOpen->m_sFileParsingProblem = sProblem;
}
