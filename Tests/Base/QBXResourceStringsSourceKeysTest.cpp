// Every key the code names to look up a text is in the strings files. The key literals of Source/ are read
// as the code uses them:
// - a tunable: handed on to GetRealFromStringsFile, which reads it as a number with a default, directly or
//   through a function that passes its key on to it (found from the definitions: a file's own helpers, and
//   members of classes everywhere);
// - a prefix: joined with "+" into a key made at run time;
// - a pattern: searched for in a text (find, rfind, starts_with, g_str_has_prefix);
// - a marker: standing in a value of the strings, where the code replaces it;
// - a label: handed on as an undo step's label (RecordComboUndo's first argument, directly or through a
//   function that passes its label on to it), which the Edit menu shows as it is: a key there is a fault;
// - any other is a text, which the strings must hold.
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Support/Base/BaseTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
bool IsIdentifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsKey(const std::string& s)
{
    return (s.rfind("IDSX_", 0) == 0 || s.rfind("LINUXSX_", 0) == 0) &&
           std::all_of(s.begin(), s.end(), IsIdentifierChar);
}

struct SLiteral
{
    std::size_t nQuote; // the opening quote
    std::string sText;  // as written, escapes and all
};

struct SFunction
{
    std::string sName;
    bool bMember; // defined as Class::Name, so callable from other files
    std::vector<std::string> vParams;
    std::size_t nBody;    // its opening brace
    std::size_t nBodyEnd; // its closing brace
};

// A source file as code: comments and the contents of string and character literals blanked (lines kept),
// the ordinary string literals apart, and its function definitions.
struct SSource
{
    std::string sName;
    std::string sText;
    std::string sCode;
    std::vector<SLiteral> vLiterals;
    std::vector<SFunction> vFunctions;
    std::set<std::size_t> namePositions; // where a definition's name stands, not a call
    std::set<std::string> definedNames;

    int LineOf(std::size_t nOffset) const
    {
        return 1 + static_cast<int>(
                       std::count(sText.begin(), sText.begin() + static_cast<std::ptrdiff_t>(nOffset), '\n'));
    }
};

// The identifier that ends just before nEnd.
std::string IdentifierBefore(const std::string& s, std::size_t nEnd)
{
    std::size_t n = nEnd;
    while (n > 0 && IsIdentifierChar(s[n - 1]))
        --n;
    return s.substr(n, nEnd - n);
}

std::size_t SkipSpaceBack(const std::string& s, std::size_t n)
{
    while (n > 0 && (std::isspace(static_cast<unsigned char>(s[n - 1])) != 0 || s[n - 1] == '\\'))
        --n;
    return n;
}

std::size_t SkipSpace(const std::string& s, std::size_t n)
{
    while (n < s.size() && std::isspace(static_cast<unsigned char>(s[n])) != 0)
        ++n;
    return n;
}

void Blank(std::string& s, std::size_t nFrom, std::size_t nTo)
{
    for (std::size_t n = nFrom; n < nTo && n < s.size(); ++n)
        if (s[n] != '\n')
            s[n] = ' ';
}

// The end of the literal whose opening quote (or apostrophe) is at n: the offset of its closing one.
std::size_t LiteralEnd(const std::string& s, std::size_t n)
{
    const char cQuote = s[n];
    for (++n; n < s.size() && s[n] != cQuote; ++n)
        if (s[n] == '\\')
            ++n;
    return std::min(n, s.size() - 1);
}

void ReadCode(SSource& source)
{
    const std::string& s = source.sText;
    std::string& code = source.sCode;
    code = s;
    static const std::set<std::string> kPrefixes = {"", "L", "u8", "u", "U"};
    for (std::size_t n = 0; n < s.size(); ++n)
    {
        if (s.compare(n, 2, "//") == 0)
        {
            const std::size_t nEnd = std::min(s.find('\n', n), s.size());
            Blank(code, n, nEnd);
            n = nEnd;
        }
        else if (s.compare(n, 2, "/*") == 0)
        {
            const std::size_t nEnd = std::min(s.find("*/", n + 2), s.size() - 2) + 2;
            Blank(code, n, nEnd);
            n = nEnd - 1;
        }
        else if (s[n] == '"')
        {
            const std::string sPrefix = IdentifierBefore(s, n);
            if (!sPrefix.empty() && sPrefix.back() == 'R' &&
                kPrefixes.count(sPrefix.substr(0, sPrefix.size() - 1)))
            {
                const std::size_t nOpen = s.find('(', n);
                const std::string sClose = ")" + s.substr(n + 1, nOpen - n - 1) + "\"";
                const std::size_t nEnd = s.find(sClose, nOpen) + sClose.size() - 1;
                Blank(code, n + 1, nEnd);
                n = nEnd;
                continue;
            }
            const std::size_t nEnd = LiteralEnd(s, n);
            source.vLiterals.push_back({n, s.substr(n + 1, nEnd - n - 1)});
            Blank(code, n + 1, nEnd);
            n = nEnd;
        }
        else if (s[n] == '\'' &&
                 (n == 0 || !IsIdentifierChar(s[n - 1]) || kPrefixes.count(IdentifierBefore(s, n))))
        {
            const std::size_t nEnd = LiteralEnd(s, n);
            Blank(code, n + 1, nEnd);
            n = nEnd;
        }
    }
}

// The bracket that matches the one at n, searching forwards from an opening one or backwards from a
// closing one; npos when there is none.
std::size_t Matching(const std::string& code, std::size_t n)
{
    const char c = code[n];
    const bool bForwards = c == '(' || c == '{';
    const char cOpen = bForwards ? c : (c == ')' ? '(' : '{');
    const char cClose = bForwards ? (c == '(' ? ')' : '}') : c;
    int nDepth = 0;
    for (std::size_t i = n; i < code.size(); bForwards ? ++i : --i)
    {
        nDepth += code[i] == cOpen ? 1 : code[i] == cClose ? -1 : 0;
        if ((bForwards ? nDepth : -nDepth) == 0)
            return i;
        if (!bForwards && i == 0)
            break;
    }
    return std::string::npos;
}

// The pieces between the top-level commas of code[nFrom, nTo), trimmed; a parameter list's template
// arguments are nested too (a call's arguments may hold "->").
std::vector<std::string> Arguments(const std::string& code, std::size_t nFrom, std::size_t nTo,
                                   bool bParameters = false)
{
    const std::string_view sOpen = bParameters ? "([{<" : "([{";
    const std::string_view sClose = bParameters ? ")]}>" : ")]}";
    std::vector<std::string> vArguments;
    int nDepth = 0;
    std::size_t nStart = nFrom;
    for (std::size_t n = nFrom; n <= nTo; ++n)
    {
        if (n == nTo || (code[n] == ',' && nDepth == 0))
        {
            std::size_t nFirst = SkipSpace(code, nStart);
            std::size_t nLast = SkipSpaceBack(code, n);
            vArguments.push_back(nFirst < nLast ? code.substr(nFirst, nLast - nFirst) : std::string());
            nStart = n + 1;
        }
        else if (sOpen.find(code[n]) != std::string_view::npos)
            ++nDepth;
        else if (sClose.find(code[n]) != std::string_view::npos)
            --nDepth;
    }
    return vArguments;
}

// Each "name(params) qualifiers {": a function's definition with its body.
void ReadFunctions(SSource& source)
{
    static const std::set<std::string> kNotFunctions = {
        "if", "for", "while", "switch", "catch", "return", "decltype", "sizeof", "alignof", "noexcept"};
    static const std::set<std::string> kQualifiers = {"const", "noexcept", "override", "final", "mutable"};
    const std::string& code = source.sCode;
    for (std::size_t nBrace = code.find('{'); nBrace != std::string::npos;
         nBrace = code.find('{', nBrace + 1))
    {
        std::size_t n = SkipSpaceBack(code, nBrace);
        while (kQualifiers.count(IdentifierBefore(code, n)))
            n = SkipSpaceBack(code, n - IdentifierBefore(code, n).size());
        if (n == 0 || code[n - 1] != ')')
            continue;
        const std::size_t nOpen = Matching(code, n - 1);
        if (nOpen == std::string::npos)
            continue;
        const std::size_t nNameEnd = SkipSpaceBack(code, nOpen);
        const std::string sName = IdentifierBefore(code, nNameEnd);
        const std::size_t nBodyEnd = Matching(code, nBrace);
        if (sName.empty() || kNotFunctions.count(sName) || nBodyEnd == std::string::npos)
            continue;
        const std::size_t nName = nNameEnd - sName.size();
        SFunction function{sName, nName >= 2 && code.compare(nName - 2, 2, "::") == 0, {}, nBrace, nBodyEnd};
        for (const std::string& sParam : Arguments(code, nOpen + 1, n - 1, true))
        {
            const std::string sDeclaration = sParam.substr(0, sParam.find('='));
            function.vParams.push_back(
                IdentifierBefore(sDeclaration, SkipSpaceBack(sDeclaration, sDeclaration.size())));
        }
        source.namePositions.insert(nName);
        source.definedNames.insert(sName);
        source.vFunctions.push_back(function);
    }
}

// The takers of one argument of a root function (its first): the root, and every function that hands one of
// its parameters on as a taker's argument unchanged, to any depth. A file's own definition of a name is the
// one it calls. The readers of tunables take GetRealFromStringsFile's key, the recorders of undo steps
// RecordComboUndo's label.
class GTakers
{
public:
    GTakers(const std::vector<SSource>& vSources, std::string sRoot) : m_sRoot(std::move(sRoot))
    {
        for (bool bFound = true; bFound;)
        {
            bFound = false;
            for (const SSource& source : vSources)
                for (const SFunction& function : source.vFunctions)
                    bFound |= FindIn(source, function);
        }
    }

    // The places of the taken arguments of a call to the callee in the file; none for a call of no taker.
    const std::set<std::size_t>* KeyPlaces(const SSource& source, const std::string& sCallee) const
    {
        static const std::set<std::size_t> kFirst = {0};
        if (sCallee == m_sRoot)
            return &kFirst;
        if (const auto itFile = m_Local.find(&source); itFile != m_Local.end())
            if (const auto it = itFile->second.find(sCallee); it != itFile->second.end())
                return &it->second;
        const auto it = m_Members.find(sCallee);
        return !source.definedNames.count(sCallee) && it != m_Members.end() ? &it->second : nullptr;
    }

private:
    bool FindIn(const SSource& source, const SFunction& function)
    {
        bool bFound = false;
        const std::string& code = source.sCode;
        for (std::size_t n = code.find('(', function.nBody); n < function.nBodyEnd; n = code.find('(', n + 1))
        {
            const std::size_t nNameEnd = SkipSpaceBack(code, n);
            const std::string sCallee = IdentifierBefore(code, nNameEnd);
            const std::set<std::size_t>* pPlaces = sCallee.empty() ? nullptr : KeyPlaces(source, sCallee);
            if (pPlaces == nullptr || source.namePositions.count(nNameEnd - sCallee.size()))
                continue;
            const std::size_t nClose = Matching(code, n);
            if (nClose == std::string::npos)
                continue;
            const std::vector<std::string> vArguments = Arguments(code, n + 1, nClose);
            for (const std::size_t nPlace : *pPlaces)
                for (std::size_t nParam = 0; nParam < function.vParams.size(); ++nParam)
                    if (nPlace < vArguments.size() && !function.vParams[nParam].empty() &&
                        vArguments[nPlace] == function.vParams[nParam] &&
                        m_Local[&source][function.sName].insert(nParam).second)
                    {
                        if (function.bMember)
                            m_Members[function.sName].insert(nParam);
                        bFound = true;
                    }
        }
        return bFound;
    }

    std::string m_sRoot;
    // Of each file, its functions that hand a parameter on as a taker's argument: the parameters' places.
    std::map<const SSource*, std::map<std::string, std::set<std::size_t>>> m_Local;
    std::map<std::string, std::set<std::size_t>> m_Members;
};

enum class EUse
{
    kText,
    kTunable,
    kPrefix,
    kPattern,
    kLabel,
};

EUse UseOf(const SSource& source, const GTakers& readers, const GTakers& recorders, const SLiteral& literal)
{
    const std::string& code = source.sCode;
    static const std::set<std::string> kPrefixes = {"L", "u8", "u", "U"};
    std::size_t nStart = literal.nQuote;
    if (kPrefixes.count(IdentifierBefore(code, nStart)))
        nStart -= IdentifierBefore(code, nStart).size();
    const std::size_t nBefore = SkipSpaceBack(code, nStart);
    const std::size_t nAfter = SkipSpace(code, literal.nQuote + literal.sText.size() + 2);
    if ((nBefore > 0 && code[nBefore - 1] == '+') || (nAfter < code.size() && code[nAfter] == '+'))
        return EUse::kPrefix;
    // The innermost call around the literal, and the literal's place among its arguments.
    std::size_t nPlace = 0;
    for (std::size_t n = nStart; n > 0; --n)
    {
        const char c = code[n - 1];
        if (c == ')' || c == ']')
        {
            const std::size_t nOpen = c == ')' ? Matching(code, n - 1) : code.rfind('[', n - 1);
            if (nOpen == std::string::npos)
                break;
            n = nOpen + 1;
        }
        else if (c == ',')
            ++nPlace;
        else if (c == '{' || c == '}' || c == ';')
            break;
        else if (c == '(')
        {
            static const std::set<std::string> kSearches = {"find", "rfind", "starts_with",
                                                            "g_str_has_prefix"};
            const std::string sCallee = IdentifierBefore(code, SkipSpaceBack(code, n - 1));
            if (kSearches.count(sCallee))
                return EUse::kPattern;
            if (sCallee.empty())
                return EUse::kText;
            if (const std::set<std::size_t>* pPlaces = readers.KeyPlaces(source, sCallee);
                pPlaces != nullptr && pPlaces->count(nPlace))
                return EUse::kTunable;
            const std::set<std::size_t>* pPlaces = recorders.KeyPlaces(source, sCallee);
            return pPlaces != nullptr && pPlaces->count(nPlace) ? EUse::kLabel : EUse::kText;
        }
    }
    return EUse::kText;
}

// Whether the key stands whole in a value, other than as an embedded reference "<KEY>".
bool IsMarker(const std::string& sKey, const std::vector<std::string>& vValues)
{
    for (const std::string& sValue : vValues)
        for (std::size_t n = sValue.find(sKey); n != std::string::npos; n = sValue.find(sKey, n + 1))
        {
            const std::size_t nEnd = n + sKey.size();
            const bool bWholeBefore = n == 0 || (!IsIdentifierChar(sValue[n - 1]) && sValue[n - 1] != '<');
            const bool bWholeAfter =
                nEnd == sValue.size() || (!IsIdentifierChar(sValue[nEnd]) && sValue[nEnd] != '>');
            if (bWholeBefore && bWholeAfter)
                return true;
        }
    return false;
}

struct SScan
{
    std::vector<std::string> vMissing;  // "file:line: KEY"
    std::vector<std::string> vLabels;   // "file:line: KEY", keys handed on as undo labels
    std::map<EUse, std::size_t> counts; // of every key literal by its use
};

// The sources as name and text; the keys and values the strings hold.
SScan Scan(const std::vector<std::pair<std::string, std::string>>& vFiles, const std::set<std::string>& keys,
           const std::vector<std::string>& vValues)
{
    std::vector<SSource> vSources;
    for (const auto& [sName, sText] : vFiles)
    {
        SSource& source = vSources.emplace_back();
        source.sName = sName;
        source.sText = sText;
        ReadCode(source);
        ReadFunctions(source);
    }
    const GTakers readers(vSources, "GetRealFromStringsFile");
    const GTakers recorders(vSources, "RecordComboUndo");
    SScan scan;
    for (const SSource& source : vSources)
        for (const SLiteral& literal : source.vLiterals)
        {
            if (!IsKey(literal.sText))
                continue;
            const EUse eUse = UseOf(source, readers, recorders, literal);
            ++scan.counts[eUse];
            const std::string sPlace =
                source.sName + ":" + std::to_string(source.LineOf(literal.nQuote)) + ": " + literal.sText;
            if (eUse == EUse::kText && !keys.count(literal.sText) && !IsMarker(literal.sText, vValues))
                scan.vMissing.push_back(sPlace);
            else if (eUse == EUse::kLabel)
                scan.vLabels.push_back(sPlace);
        }
    return scan;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& sLine : v)
        s += sLine + "\n";
    return s;
}
} // namespace

class QBXResourceStringsSourceKeysTest : public BaseTest
{
protected:
    // Source/ read against the strings as the program loads them, once for the tests that read it.
    static const SScan& TheSources()
    {
        static const SScan scan = ScanTheSources();
        return scan;
    }

private:
    static SScan ScanTheSources()
    {
        const std::filesystem::path sourceFolder(TALLYSCOPE_SOURCE_DIR);
        EXPECT_TRUE(std::filesystem::is_directory(sourceFolder)) << sourceFolder;
        std::vector<std::pair<std::string, std::string>> vFiles;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceFolder))
            if (entry.is_regular_file() &&
                (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
                vFiles.emplace_back("Source/" +
                                        entry.path().lexically_relative(sourceFolder).generic_string(),
                                    ReadFile(entry.path()));
        std::sort(vFiles.begin(), vFiles.end());

        std::set<std::string> keys;
        for (const auto& [sKey, nIndex] : QBXResourceStrings::stringIndices)
            keys.insert(GTextUtils::ConvertUTF16WideStringToUTF8String(sKey));
        std::vector<std::string> vValues;
        for (const cppstring& sValue : QBXResourceStrings::stringData)
            vValues.push_back(GTextUtils::ConvertUTF16WideStringToUTF8String(sValue));
        EXPECT_FALSE(keys.empty());
        return Scan(vFiles, keys, vValues);
    }
};

TEST_F(QBXResourceStringsSourceKeysTest, EveryKeyTheCodeLooksUpForTextIsInTheStringsFiles)
{
    const SScan& scan = TheSources();
    // The scan read the code: it found texts and tunables.
    EXPECT_TRUE(scan.counts.count(EUse::kText) && scan.counts.count(EUse::kTunable));
    EXPECT_TRUE(scan.vMissing.empty()) << "texts the code looks up that no strings file holds:\n"
                                       << Joined(scan.vMissing);
}

// The Edit menu shows an undo step's label as it is: the code hands over the key's text, never the key.
TEST_F(QBXResourceStringsSourceKeysTest, NoKeyIsHandedOverAsTheLabelOfAnUndoStep)
{
    const SScan& scan = TheSources();
    EXPECT_TRUE(scan.counts.count(EUse::kText));
    EXPECT_TRUE(scan.vLabels.empty()) << "keys handed over as undo labels, where their texts belong:\n"
                                      << Joined(scan.vLabels);
}

struct SUseCase
{
    const char* pName;
    const char* pSource;
    bool bReported; // the key "IDSX_KEY", which the strings lack, is reported
};

class QBXResourceStringsSourceKeyUseTest : public testing::TestWithParam<SUseCase>
{
};

TEST_P(QBXResourceStringsSourceKeyUseTest, AMissingKeyIsReportedOnlyWhereTheCodeLooksItUpAsText)
{
    const SUseCase& c = GetParam();
    const SScan scan = Scan({{"Source/A.cpp", c.pSource}}, {"IDSX_HELD"}, {"Replaced: IDSX_MARK."});
    EXPECT_EQ(scan.vMissing,
              c.bReported ? std::vector<std::string>{"Source/A.cpp:2: IDSX_KEY"} : std::vector<std::string>{})
        << c.pSource;
}

INSTANTIATE_TEST_SUITE_P(
    Uses, QBXResourceStringsSourceKeyUseTest,
    testing::Values(
        SUseCase{
            "Text",
            "cppstring Text(const wchar_t* pKey) { return StringValueForKey(pKey); }\nText(L\"IDSX_KEY\");",
            true},
        // A number beside a text makes no tunable of it.
        SUseCase{"TextBesideANumber", "void F()\n{ Refuse(L\"IDSX_KEY\", 0); }", true},
        SUseCase{"TextInARecord", "void F()\n{ *pRun = {L\"IDSX_KEY\", 12}; }", true},
        SUseCase{"TextAfterARawString", "auto s = R\"(\"a\" // \")\";\nText(L\"IDSX_KEY\");", true},
        SUseCase{"NameBesideATunable",
                 "double Limit(const wchar_t* pName, const wchar_t* pKey) { return "
                 "GetRealFromStringsFile(pKey, 1.0); }\n"
                 "Limit(L\"IDSX_KEY\", L\"IDSX_DEFAULT\");",
                 true},
        SUseCase{"Held", "void F()\n{ Text(L\"IDSX_HELD\"); }", false},
        SUseCase{"InAComment", "void F()\n{ Text(L\"IDSX_HELD\"); } // Text(L\"IDSX_KEY\")", false},
        SUseCase{
            "Tunable",
            "const double f =\n    QBXResourceStrings::GetRealFromStringsFile(L\"IDSX_KEY\", kfDefault);",
            false},
        // Through a file's helper that hands its key on to a helper that reads it.
        SUseCase{"TunableThroughHelpers",
                 "double Tunable(const wchar_t* pKey, double f) { return GetRealFromStringsFile(pKey, f); }\n"
                 "void Set(GColumn* p, const wchar_t* pKey, double f) { p->Set(Tunable(pKey, f)); } Set(p, "
                 "L\"IDSX_KEY\", 3.0);",
                 false},
        SUseCase{"Prefix", "cppstring Key(const cppstring& sName)\n{ return L\"IDSX_KEY\" + sName; }", false},
        SUseCase{"Pattern", "bool IsKey(const cppstring& s)\n{ return s.rfind(L\"IDSX_KEY\", 0) == 0; }",
                 false},
        SUseCase{"Marker",
                 "cppstring s = Text(L\"IDSX_HELD\");\nStringReplace(&s, L\"IDSX_MARK\", sModel); "
                 "Text(L\"IDSX_MARK\");",
                 false}),
    [](const testing::TestParamInfo<SUseCase>& info) { return std::string(info.param.pName); });

struct SLabelCase
{
    const char* pName;
    const char* pSource;
    bool bReported; // the key "IDSX_HELD" on line 2 is reported as handed over for an undo label
};

class QBXResourceStringsSourceLabelTest : public testing::TestWithParam<SLabelCase>
{
};

TEST_P(QBXResourceStringsSourceLabelTest, AKeyIsReportedWhereItReachesAnUndoLabelUnlookedUp)
{
    const SLabelCase& c = GetParam();
    const SScan scan = Scan({{"Source/A.cpp", c.pSource}}, {"IDSX_HELD"}, {});
    EXPECT_EQ(scan.vLabels, c.bReported ? std::vector<std::string>{"Source/A.cpp:2: IDSX_HELD"}
                                        : std::vector<std::string>{})
        << c.pSource;
    EXPECT_TRUE(scan.vMissing.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Labels, QBXResourceStringsSourceLabelTest,
    testing::Values(
        SLabelCase{"Recorded", "void F()\n{ services.RecordComboUndo(L\"IDSX_HELD\", true, false); }", true},
        SLabelCase{"ThroughAHelper",
                   "void Record(const cppstring& sLabel) { RecordComboUndo(sLabel, true, false); }\n"
                   "void F() { Record(L\"IDSX_HELD\"); }",
                   true},
        // A member's label parameter, called from anywhere, at its own place.
        SLabelCase{"ThroughAMembersSecondParameter",
                   "int64_t GWorld::Paste(const cppstring& sMarkup, const cppstring& sLabel) { "
                   "app.RecordComboUndo(sLabel, true, false); return 0; }\n"
                   "void F() { world.Paste(L\"IDSX_HELD\", L\"IDSX_HELD\"); }",
                   true},
        SLabelCase{"LookedUp", "void F()\n{ RecordComboUndo(Text(L\"IDSX_HELD\"), true, false); }", false},
        SLabelCase{"ThroughAHelperThatLooksItUp",
                   "void Record(const wchar_t* pKey) { RecordComboUndo(Text(pKey), true, false); }\n"
                   "void F() { Record(L\"IDSX_HELD\"); }",
                   false}),
    [](const testing::TestParamInfo<SLabelCase>& info) { return std::string(info.param.pName); });
