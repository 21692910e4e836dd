/*
 * Turns equation text into a tree of nodes and supplies the scanner for the grammar in
 * GParserparse. ParseString translates the equation to English, stores it as UTF-8 and starts the
 * parse; GParserlex then reads it in chunks through InputString and passes tokens on through
 * GParserlval and GParsertext. A failed parse gives a null tree, and yyerror leaves its message in
 * m_sError. All of this state is static or global, so parses must not overlap, neither nested nor
 * on two threads.
 */
#include "Formula/GParser.h"

#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Formula/GCalcColumnSource.h"
#include "Formula/GMathEngine.h"
#include "Formula/GTreeNode.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"

#include <algorithm>
#include <cstring>
#include <limits>

std::string GParser::m_sStringToParse;
// Byte offset of the next part of m_sStringToParse that InputString hands out.
int GParser::m_nPosition = 0;
// Empty as long as no error has been reported. The first message stays, since yyerror does not
// overwrite it.
cppstring GParser::m_sError;
// Set when GParserparse returns 2, the result by which Bison parsers report exhausted memory.
bool GParser::m_bBeyondLimits = false;
GTreeNode* GParser::m_pRoot = nullptr;
// The position of a name in this list is its offset from kNodeCoefficient.
std::vector<cppstring> GParser::m_vCoefficientNames;
// The nodes registered since the latest parse began, which is what ClearTree frees.
std::vector<GTreeNode*> GParser::m_vpNode;
// Used as a stack: LexFunction adds at the back and PopFunctionName takes from there.
std::list<std::string> GParser::m_slFunctionNames;
// The name read as the variable; when empty, the default from the strings files applies.
cppstring GParser::m_sVariableSub;

// Value of the latest token. Which member is filled depends on the token, so the others may still
// hold older values.
SParserValue GParserlval;
// Text of the latest token, from which yyerror works out what to report.
std::string GParsertext;

namespace
{
// The function names the parser knows, in the order they are tried.
constexpr ENodeType kFunctionTable[] = {
    kNodeSin,
    kNodeCos,
    kNodeTan,
    kNodeExp,
    kNodeLn,
    kNodeLog,
    kNodeAsin,
    kNodeAcos,
    kNodeAtan,
    kNodeSinh,
    kNodeCosh,
    kNodeTanh,
    kNodeAbs,
    kNodeSqrt,
    kNodeCeil,
    kNodeFloor,
    kNodeRound,
    kNodeCollapse,
    kNodeSum,
    kNodeMean,
    kNodeMedian,
    kNodeStddev,
    kNodeInteger,
    kNodeDataSets,
    kNodeNOT,
    kNodeMin,
    kNodeMax,
    kNodeSmoothAve,
    kNodeDelta,
    kNodeNumRows,
    kNodeModulo,
    kNodeAND,
    kNodeOR,
    kNodeXOR,
    kNodeValue,
    kNodeGreatCircleDistance,
    kNodeCollapseIndirect,
    kNodeSystolic,
    kNodeDiastolic,
    kNodePulse,
    kNodeMeanArterialPressure,
    kNodeOscillations,
    kNodeOscillatoryPeaks,
    kNodeAtan2,
    kNodeMin2,
    kNodeMax2,
    kNodeSmoothSG,
    kNodeDerivative,
    kNodeDerivativeSG,
    kNodeDerivativeTimeShift,
    kNodeSecondDerivative,
    kNodeSecondDerivativeSG,
    kNodeSecondDerivativeTimeShift,
    kNodeInterpolate,
    kNodeStraightLineDistance,
    kNodeTTest,
    kNodeIntegral,
    kNodeRate,
    kNodeBeatsPerMinute,
    kNodeLowPassFilter,
    kNodeHighPassFilter,
    kNodeBandPassFilter,
    kNodeBandStopFilter,
    kNodeTimeDecayFilter,
    kNodeRandInt,
    kNodeAnalysis,
    kNodeElectrophoresisInterpolate,
    kNodeStep,
    kNodeStepColumnBased,
    kNodeRandReal,
    kNodeSubset,
    kNodeConstantFunction,
    kNodeBlockedToBlocked,
    kNodeBlockedToUnblocked,
    kNodeUnblockedToBlocked,
    kNodeUnblockedToUnblocked,
    kNodeBlockedMidTimes,
    kNodeBlockedToUnblockedMidTimes,
    kNodeUnblockedToBlockedMidTimes,
    kNodeUnblockedMidTimes,
    kNodePendulumPeriod,
    kNodeCountEventsOverTimeX,
    kNodeCountEventsOverTimeY,
    kNodePeriod,
    kNodeAmplitude,
};

struct SFunctionName
{
    std::string sEnglish;
    ENodeType eKind;
};

// The English names of the function table, read from the strings files once per load of them.
const std::vector<SFunctionName>& FunctionNames()
{
    static std::vector<SFunctionName> vNames;
    static uint64_t nGeneration = ~uint64_t(0);
    // An empty list is rebuilt too, since the generation alone does not show that the names were
    // read.
    if (nGeneration != QBXResourceStrings::stringsGeneration || vNames.empty())
    {
        vNames.clear();
        for (const ENodeType eKind : kFunctionTable)
        {
            // The stem of the kind goes into the middle of the key: a stem abc is looked up as
            // IDSX_abc_ENGLISH.
            const cppstring sKey =
                L"IDSX_" + GTextUtils::ConvertUTF8StringToUTF16WideString(GTreeNode::GetFunctionStem(eKind)) +
                L"_ENGLISH";
            vNames.push_back({QBXResourceStrings::GetNarrowStringByKey(sKey.c_str()), eKind});
        }
        nGeneration = QBXResourceStrings::stringsGeneration;
    }
    return vNames;
}

bool IsCommaDecimal()
{
    // Without preferences the answer is no, which agrees with the decimal point assumed in
    // translation.
    const GPreferences* pPrefs = GApplicationServices::Get().GetPreferences();
    return pPrefs != nullptr && pPrefs->GetDecimalPointChar() == L',';
}

// ---- The scanner's state for one parse.
struct SScanner
{
    std::string sBuffer; // the text read so far through InputString
    // Index in sBuffer of the next byte to scan. Bytes before it are kept, so the buffer grows
    // with the text read.
    std::size_t nPos = 0;
    bool bInputEnded = false;
    // Whether a comma may be a decimal separator inside a number; switched on by the #COMMA mark.
    bool bCommaState = false;
    // Lets GParserlex set itself up when initbuf was not called.
    bool bStarted = false;
};

SScanner gScanner;

// The byte nOffset places ahead, reading more text when needed; -1 past the end of the text.
int Peek(std::size_t nOffset)
{
    SScanner& s = gScanner;
    // Loops because one chunk may not reach the offset asked for.
    while (s.nPos + nOffset >= s.sBuffer.size() && !s.bInputEnded)
    {
        char chunk[GParser::kInputChunkSize];
        const int nRead = GParser::InputString(chunk, GParser::kInputChunkSize);
        if (nRead <= 0)
            s.bInputEnded = yywrap() != 0;
        else
            s.sBuffer.append(chunk, static_cast<std::size_t>(nRead));
    }
    if (s.nPos + nOffset >= s.sBuffer.size())
        return -1;
    // The cast keeps UTF-8 bytes in the range 128 to 255. As signed characters they could be
    // negative and be mistaken for the end.
    return static_cast<unsigned char>(s.sBuffer[s.nPos + nOffset]);
}

bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

bool IsIdentifierStart(int c)
{
    if (c < 0)
        return false;
    // Bytes from 128 up count as letters, so a name with accented or other non-ASCII characters
    // stays one token.
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '[' || c == ']' || c >= 128)
        return true;
    // Control bytes other than tab, newline and carriage return.
    return (c >= 1 && c < 32 && c != '\t' && c != '\n' && c != '\r') || c == 127;
}

// The length of an exponent ("e", an optional sign, digits) at the offset, or 0.
std::size_t ExponentLength(std::size_t nOffset)
{
    const int c = Peek(nOffset);
    if (c != 'e' && c != 'E')
        return 0;
    std::size_t n = 1;
    if (Peek(nOffset + n) == '+' || Peek(nOffset + n) == '-')
        ++n;
    const std::size_t nDigitsStart = n;
    while (IsDigit(Peek(nOffset + n)))
        ++n;
    // Without digits there is no exponent, so "2e" is read as the number 2 followed by the name e.
    return n > nDigitsStart ? n : 0;
}

// The longest number at the scanner's position, or 0.
std::size_t NumberLength()
{
    // "1.5e3" gives 5 and ".5" gives 2, while "2." gives 1 and leaves the point behind. "1,5"
    // gives 3 in the comma state and otherwise 1.
    std::size_t nDigits = 0;
    while (IsDigit(Peek(nDigits)))
        ++nDigits;
    std::size_t nBest = nDigits;
    if (nDigits > 0)
        nBest = nDigits + ExponentLength(nDigits);
    const int cPoint = Peek(nDigits);
    if (cPoint == '.' || (cPoint == ',' && gScanner.bCommaState))
    {
        std::size_t nFraction = 0;
        while (IsDigit(Peek(nDigits + 1 + nFraction)))
            ++nFraction;
        // A separator counts only with a digit behind it, so a comma between arguments can still
        // be a separator when a space follows.
        if (nFraction > 0)
        {
            const std::size_t nEnd = nDigits + 1 + nFraction;
            nBest = std::max(nBest, nEnd + ExponentLength(nEnd));
        }
    }
    return nBest;
}

bool StartsWith(const char* pText)
{
    // A text that ends too soon gives -1 from Peek, which matches no character.
    for (std::size_t i = 0; pText[i] != 0; ++i)
        if (Peek(i) != static_cast<unsigned char>(pText[i]))
            return false;
    return true;
}

// The bytes taken must already be in the buffer; callers have looked at them through Peek.
int TakeToken(std::size_t nLength, int nToken)
{
    SScanner& s = gScanner;
    GParsertext.assign(s.sBuffer, s.nPos, nLength);
    s.nPos += nLength;
    return nToken;
}
} // namespace

// ---- Entry points

GTreeNode* GParser::ParseString(const cppstring& sEquation)
{
    // Translation comes first because it needs the user's names and decimal separator; what the
    // scanner sees is English.
    std::string sText =
        GTextUtils::ConvertUTF16WideStringToUTF8String(GMathEngine::TranslateEquationToEnglish(sEquation));
    // The mark is added after translation so that it reaches the scanner unchanged. GParserlex
    // consumes it without making a token.
    if (IsCommaDecimal())
        sText = "#COMMA" + sText;
    m_sStringToParse = std::move(sText);
    m_nPosition = 0;
    m_pRoot = nullptr;
    m_vCoefficientNames.clear();
    m_sError.clear();
    m_slFunctionNames.clear();
    // The nodes listed by earlier parses belong to the trees those parses handed out.
    m_vpNode.clear();

    // Drops any text or comma state a previous parse left behind.
    initbuf();
    m_bBeyondLimits = GParserparse() == 2;
    freebuf();

    // An error discards the nodes built so far even if a root exists, so the caller gets a
    // complete tree or null.
    if (!m_sError.empty() || m_pRoot == nullptr)
        ClearTree();
    return m_pRoot;
}

GTreeNode* GParser::ParseStringWithVariableSub(cppstring sEquation, cppstring sVariable)
{
    // Works on the by-value copy, so the caller's equation is not changed.
    GMathEngine::FixupEquationString(&sEquation);
    // Must be set before parsing, because GetCoefficientType compares names with it.
    m_sVariableSub = sVariable;
    GTreeNode* pRoot = ParseString(sEquation);
    SMathConstant pi;
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    // The name for pi has no case of its own in GetCoefficientType and is counted as a
    // coefficient, so the finished tree is changed if the document defines the constant.
    if (pRoot != nullptr && pDocument != nullptr &&
        pDocument->GetMathConstant(QBXResourceStrings::StringValueForKey(L"IDSX_PI"), &pi))
        GTreeNode::ChangeCoeficientToConstant(pRoot, pi);
    // The default returns even after a failed parse; otherwise the next plain ParseString would
    // still use this variable.
    m_sVariableSub = QBXResourceStrings::StringValueForKey(L"IDSX_DEFAULT_EQ_VAR_SUB");
    return pRoot;
}

// After a successful parse the list still holds the nodes that were handed out, so a call at that
// point would free the caller's tree.
void GParser::ClearTree()
{
    // The destructor does not recurse, so each listed node is freed once.
    for (GTreeNode* pNode : m_vpNode)
        delete pNode;
    m_vpNode.clear();
    m_pRoot = nullptr;
}

// A node that is not registered here is not freed when the parse fails.
void GParser::AddToAllocatedNodes(GTreeNode* pNode)
{
    m_vpNode.push_back(pNode);
}

ENodeType GParser::GetCoefficientType(const char* pName)
{
    const cppstring sName = GTextUtils::ConvertUTF8StringToUTF16WideString(pName != nullptr ? pName : "");
    const cppstring sVariable = m_sVariableSub.empty()
                                    ? QBXResourceStrings::StringValueForKey(L"IDSX_DEFAULT_EQ_VAR_SUB")
                                    : m_sVariableSub;
    // The variable is compared without regard to case, coefficients exactly: with the variable X,
    // x is the same, but a and A are two coefficients.
    if (GUtils::ToLower(sName) == GUtils::ToLower(sVariable))
        return kNodeVariable;
    const auto it = std::find(m_vCoefficientNames.begin(), m_vCoefficientNames.end(), sName);
    // A known name keeps its kind, so the third distinct name gives kNodeCoefficient + 2 each time
    // it occurs.
    if (it != m_vCoefficientNames.end())
        return static_cast<ENodeType>(kNodeCoefficient + (it - m_vCoefficientNames.begin()));
    // Once the kinds are used up a new name is invalid, while names already listed still resolve.
    if (m_vCoefficientNames.size() < static_cast<std::size_t>(kNumCoefficientKinds))
    {
        m_vCoefficientNames.push_back(sName);
        return static_cast<ENodeType>(kNodeCoefficient + m_vCoefficientNames.size() - 1);
    }
    return kNodeInvalid;
}

// Gives the name added last, or an empty string when there is none.
std::string GParser::PopFunctionName()
{
    if (m_slFunctionNames.empty())
        return std::string();
    std::string sName = std::move(m_slFunctionNames.back());
    m_slFunctionNames.pop_back();
    return sName;
}

// Returns the number of arguments, or 0 for a name that is no function. A function fills pKind and
// an unknown name fills pText, so the caller tells them apart by the result.
int GParser::LexFunction(ENodeType* pKind, std::string* pText, const char* pName)
{
    const std::string sName = pName != nullptr ? pName : "";
    for (const SFunctionName& function : FunctionNames())
    {
        // The comparison is exact, including case.
        if (function.sEnglish == sName)
        {
            if (pKind != nullptr)
                *pKind = function.eKind;
            // Remembered so that a syntax error can name the function it happened in.
            m_slFunctionNames.push_back(sName);
            return GTreeNode::GetNumFunctionArguments(function.eKind);
        }
    }
    if (pText != nullptr)
        *pText = sName;
    return 0;
}

double GParser::LexNumber(const char* pText)
{
    return GTextUtils::StringToReal(pText != nullptr ? pText : "");
}

// Reads the digits behind the leading mark and stops at the first other character, so "!12:" gives
// 12. The result is 0 when there are no digits.
uint64_t GParser::LexColumnID(const std::string& sText)
{
    if (sText.size() < 2)
        return 0;
    std::size_t i = 1;
    while (i < sText.size() && std::isspace(static_cast<unsigned char>(sText[i])))
        ++i;
    if (i < sText.size() && sText[i] == '+')
        ++i;
    uint64_t nID = 0;
    bool bDigits = false;
    for (; i < sText.size() && sText[i] >= '0' && sText[i] <= '9'; ++i)
    {
        // The limit is tested before multiplying, since afterwards the value would already have
        // wrapped.
        const uint64_t nDigit = static_cast<uint64_t>(sText[i] - '0');
        // Too large a number reads as the largest, as a stream extraction gives it.
        if (nID > (std::numeric_limits<uint64_t>::max() - nDigit) / 10)
            return std::numeric_limits<uint64_t>::max();
        nID = nID * 10 + nDigit;
        bDigits = true;
    }
    return bDigits ? nID : 0;
}

// Unlike LexColumnID this demands digits up to the end of the name, and pPosition is written only
// when that holds.
bool GParser::IsConstantReferenceName(const std::string& sName, uint64_t* pPosition)
{
    if (sName.size() < 2 || static_cast<wchar_t>(sName[0]) != GCalcColumnSource::ksPrependToConstant[0])
        return false;
    uint64_t nPosition = 0;
    for (std::size_t i = 1; i < sName.size(); ++i)
    {
        if (sName[i] < '0' || sName[i] > '9')
            return false;
        const uint64_t nDigit = static_cast<uint64_t>(sName[i] - '0');
        // A value too large stays at the maximum while the remaining characters are still checked.
        nPosition = nPosition > (std::numeric_limits<uint64_t>::max() - nDigit) / 10
                        ? std::numeric_limits<uint64_t>::max()
                        : nPosition * 10 + nDigit;
    }
    if (pPosition != nullptr)
        *pPosition = nPosition;
    return true;
}

int GParser::InputString(char* pBuffer, int nSize)
{
    if (pBuffer == nullptr || nSize <= 0)
        return 0;
    const std::size_t nRemaining = m_sStringToParse.size() - static_cast<std::size_t>(m_nPosition);
    // One byte is kept for the closing zero, so a buffer of 8 takes at most 7 bytes. A result of 0
    // tells Peek that the text is used up.
    const std::size_t nCount = std::min(nRemaining, static_cast<std::size_t>(nSize - 1));
    std::memcpy(pBuffer, m_sStringToParse.data() + m_nPosition, nCount);
    pBuffer[nCount] = 0;
    m_nPosition += static_cast<int>(nCount);
    return static_cast<int>(nCount);
}

// ---- The scanner

int yywrap()
{
    // 1 means that no further input follows, which makes Peek mark the end.
    return 1;
}

void initbuf()
{
    gScanner = SScanner();
    // Only saves reallocations; the buffer can still grow beyond this.
    gScanner.sBuffer.reserve(GParser::kInitialBufferSize);
    gScanner.bStarted = true;
}

void freebuf()
{
    // Also clears bStarted, so a later GParserlex call begins afresh.
    gScanner = SScanner();
}

int GParserlex()
{
    if (!gScanner.bStarted)
        initbuf();
    SScanner& s = gScanner;
    // Blanks and the #COMMA mark produce no token and go round again. A newline is not skipped; it
    // is returned as a token of its own.
    for (;;)
    {
        const int c = Peek(0);
        if (c == ' ' || c == '\t')
        {
            ++s.nPos;
            continue;
        }
        // A zero byte ends the text as well. Since the token text is cleared, yyerror adds no
        // token message for an error found here.
        if (c < 0 || c == 0)
        {
            GParsertext.clear();
            return kTokenEnd;
        }
        if (c == '#')
        {
            if (StartsWith("#COMMA"))
            {
                s.nPos += 6;
                s.bCommaState = true;
                continue;
            }
            if (StartsWith("#NAN"))
            {
                TakeToken(4, kTokenNumber);
                GParserlval.fNumber = GParser::LexNumber(GParsertext.c_str());
                return kTokenNumber;
            }
            return TakeToken(1, '#');
        }
        // Numbers are tried before names and separators, so in the comma state ",5" is a number,
        // and "2x" is split into 2 and x.
        if (const std::size_t nNumber = NumberLength(); nNumber > 0)
        {
            TakeToken(nNumber, kTokenNumber);
            GParserlval.fNumber = GParser::LexNumber(GParsertext.c_str());
            return kTokenNumber;
        }
        if (IsIdentifierStart(c))
        {
            std::size_t n = 1;
            // Digits may follow the first character, so x2 is one name.
            for (int d = Peek(n); IsIdentifierStart(d) || IsDigit(d); d = Peek(++n))
            {
            }
            TakeToken(n, kTokenName);
            const int nArguments =
                GParser::LexFunction(&GParserlval.eKind, &GParserlval.sText, GParsertext.c_str());
            // The token tells the number of arguments: a function of two gives kTokenName + 2,
            // which lets the grammar treat each count differently.
            return nArguments > 0 ? kTokenName + nArguments : kTokenName;
        }
        // A column reference is a mark, digits and one closing character. "!12:" is taken whole,
        // "!12" at the end of the text uses the 2 as its closing character, and "!1" there is too
        // short, so only the mark is returned.
        if (c == '!' || c == '@')
        {
            std::size_t nDigits = 0;
            while (IsDigit(Peek(1 + nDigits)))
                ++nDigits;
            const int cLast = Peek(1 + nDigits);
            std::size_t nLength = 0;
            // Whatever byte follows the digits is swallowed as the closing character, except a
            // newline or a zero byte.
            if (nDigits >= 1 && cLast > 0 && cLast != '\n')
                nLength = 2 + nDigits;
            else if (nDigits >= 2)
                nLength = 1 + nDigits; // the last digit is the closing character
            if (nLength > 0)
            {
                TakeToken(nLength, kTokenColumn);
                GParserlval.sText = GParsertext;
                return kTokenColumn;
            }
            return TakeToken(1, c);
        }
        // Both characters give the same token and value, so the grammar need not know which one
        // the user typed.
        if (c == ',' || c == ';')
        {
            TakeToken(1, kTokenSeparator);
            GParserlval.sText = ";";
            return kTokenSeparator;
        }
        if (c == '$')
        {
            // The rest of the text is not read.
            TakeToken(1, kTokenEnd);
            // With the buffer cut here and the input marked as ended, further calls return the end
            // as well.
            s.bInputEnded = true;
            s.sBuffer.resize(s.nPos);
            return kTokenEnd;
        }
        // Operators, parentheses and other single bytes stand for themselves, their code being the
        // token.
        return TakeToken(1, c);
    }
}

// ---- The syntax-error message

bool yyerror(const char* pReason)
{
    // Later errors are usually consequences of the first, whose message is kept. The result tells
    // whether this call set one.
    if (!GParser::m_sError.empty())
        return false;
    // A formula beyond the limits is not wrong: it has a message of its own, whatever token it stopped at.
    if (pReason != nullptr && std::strcmp(pReason, "parser stack overflow") == 0)
    {
        GParser::m_sError = QBXResourceStrings::StringValueForKey(L"IDSX_PARSE_TOO_DEEP");
        return true;
    }
    if (GParsertext.empty())
        return false;

    cppstring sMessage;
    // Joined only to serve as a set of characters for the test of the token's first byte.
    const cppstring sPrefixes =
        GCalcColumnSource::ksPrependToColumnID + GCalcColumnSource::ksPrependToFullColumnID;
    const GColumn* pColumn = nullptr;
    if (sPrefixes.find(static_cast<wchar_t>(static_cast<unsigned char>(GParsertext[0]))) != cppstring::npos)
        pColumn =
            dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(GParser::LexColumnID(GParsertext)));
    // If the token refers to an existing column the message shows its name, since the user does
    // not see the ID.
    if (pColumn != nullptr)
    {
        sMessage = QBXResourceStrings::StringValueForKey(L"IDSX_PARSE_TOKEN_ERROR");
        GTextUtils::StringReplace(&sMessage,
                                  QBXResourceStrings::StringValueForKey(L"IDSX_PARSE_TOKEN_ERROR_SUB"),
                                  L"\"" + pColumn->GetName() + L"\"");
    }
    else
        sMessage = QBXResourceStrings::StringValueForKey(L"IDSX_PARSE_TOKEN_ERROR_MISSING_ARG");

    const std::string sFunction = GParser::PopFunctionName();
    if (!sFunction.empty())
    {
        // The parenthesis goes along because function names are shielded together with it, and the
        // same text finds the description below.
        const cppstring sOpening = GMathEngine::TranslateEquationFromEnglish(
            GTextUtils::ConvertUTF8StringToUTF16WideString(sFunction) + L"(");
        const cppstring sLocalName = sOpening.substr(0, sOpening.empty() ? 0 : sOpening.size() - 1);
        const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_sin");
        const uint64_t nEnd = QBXResourceStrings::GetStringIndexByKey(L"IDSX_last_function");
        bool bKnown = false;
        // The local name must be in the list of functions, or no syntax help is added. If the
        // first key is missing, the loop does not run.
        for (uint64_t i = nFirst; nFirst != QBXResourceStrings::kNotFound && i < nEnd && !bKnown; ++i)
            bKnown = QBXResourceStrings::GetStringByIndex(i) == sLocalName;
        if (bKnown)
        {
            const cppstring sMark =
                QBXResourceStrings::StringValueForKey(L"IDSX_FUNCTION_DESCRIPTIONS_SPECIAL_CHAR");
            const uint64_t nFirstLine = QBXResourceStrings::GetStringIndexByKey(L"IDSX_sin_description");
            const uint64_t nEndLine =
                QBXResourceStrings::GetStringIndexByKey(L"IDSX_last_function_description");
            std::vector<cppstring> vLines;
            bool bInEntry = false;
            // An entry starts at the marked line that has the function's opening text after its
            // first character, and runs to the next marked line. If the mark were *, the lines
            // "*sin(x)", "text" and "*cos(x)" would give "sin(x)" and "text" for sin.
            for (uint64_t i = nFirstLine; nFirstLine != QBXResourceStrings::kNotFound && i < nEndLine; ++i)
            {
                const cppstring sLine = QBXResourceStrings::GetStringByIndex(i);
                const bool bMarked = !sMark.empty() && sLine.find(sMark) != cppstring::npos;
                if (bInEntry)
                {
                    if (bMarked)
                        break;
                    vLines.push_back(sLine);
                }
                else if (bMarked && sLine.size() > 1 && sLine.compare(1, sOpening.size(), sOpening) == 0)
                {
                    vLines.push_back(sLine.substr(1));
                    bInEntry = true;
                }
            }
            cppstring sFunctionError = QBXResourceStrings::StringValueForKey(L"IDSX_PARSE_FUNCTION_ERROR");
            GTextUtils::StringReplace(&sFunctionError,
                                      QBXResourceStrings::StringValueForKey(L"IDSX_PARSE_FUNCTION_ERROR_SUB"),
                                      sLocalName);
            sMessage += L"\r\r" + sFunctionError + L"\r" +
                        QBXResourceStrings::StringValueForKey(L"IDSX_PARSE_FUNCTION_SYNTAX");
            for (const cppstring& sLine : vLines)
                sMessage += sLine + L"\r";
            // Where the comma is the decimal separator, a comma between arguments can be read as
            // part of a number, so these users get an extra hint.
            if (IsCommaDecimal())
                sMessage += L"\r" + QBXResourceStrings::StringValueForKey(L"IDSX_COMMA_PARAMETER_WARNING");
        }
    }
    // A message set here also makes ParseString discard the tree.
    GParser::m_sError = sMessage;
    return true;
}
