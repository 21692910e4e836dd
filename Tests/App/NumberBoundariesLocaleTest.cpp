// Each kind of place where a number leaves the program or comes into it as text (the clipboard, the
// exports, the data server's replies, the equation parser, the handheld's calculated columns and the
// devices' own texts) gives the same bytes and values whether the process's locale has a decimal period or
// a decimal comma, as GTK sets the desktop's at start.
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "DataServer/Property/QBXProperty.h"
#include "Formula/GCalcColumnTPFunctionDefinitions.h"
#include "Formula/GParser.h"
#include "Formula/GTreeNode.h"
#include "Formula/STPCalcColumnDefinition.h"
#include "GPS/GMBLGPSCoreNMEA.h"
#include "Instruments/Balance/OhausScoutPro.h"
#include "Instruments/Elutor/ElutorRecord.h"
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "Platform/ZipIO/ZipIOSimulation.h"
#include "Support/Base/StProcessLocale.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <charconv>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The values as the shortest texts that read back as them, whatever the locale.
std::string Exactly(const std::vector<double>& vValues)
{
    std::string sText;
    for (const double f : vValues)
    {
        // The shortest text of a double needs at most 24 characters, so 32 are enough. to_chars
        // writes no terminator, which is why the string is built from the start of the buffer and
        // the returned end.
        char buffer[32];
        sText += (sText.empty() ? "" : " ") + std::string(buffer, std::to_chars(buffer, buffer + 32, f).ptr);
    }
    return sText;
}

// "Run 1" with a column of values that need a decimal point and an exponent, made once.
GDataWorld* WorldWithData()
{
    GDataWorld* pWorld = GetAppBrain()->m_pDataWorld;
    // A case runs its function three times, once per locale. Reusing the data set keeps the input
    // the same; adding a second "Run 1" would make the later texts differ for a reason that has
    // nothing to do with the locale.
    if (!pWorld->GetDataSetIDs().empty())
        return pWorld;
    pWorld->DestroyDataWorld();
    GColumn* pColumn = pWorld->AddNewDataSet(cppstring(L"Run 1"))->AddNewColumn(L"Position");
    // -2.25 is the piece that the clipboard and export cases look for; 1.25e-7 brings in a
    // negative exponent.
    for (const double f : {1.5, -2.25, 1.25e-7})
        pColumn->AddValueCell(f);
    return pWorld;
}

struct SBoundaryCase
{
    // Also the last part of the test's name, through the lambda that ends the table, so it must be
    // unique and hold no blanks or punctuation.
    const char* m_pName;
    // What crosses the boundary: the bytes written, or the values read.
    std::function<std::string()> m_Cross;
    // A piece of it under the classic locale.
    const char* m_pHolds;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SBoundaryCase; without it a failure would print the bytes of the object.
void PrintTo(const SBoundaryCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class NumberBoundariesLocaleTest : public TallyscopeTest, public ::testing::WithParamInterface<SBoundaryCase>
{
};
} // namespace

// The first run gives the reference text, and the runs under the two comma locales must equal it
// byte for byte. The search for m_pHolds comes first because equality alone would also accept
// three texts that are all empty or all wrong in the same way.
TEST_P(NumberBoundariesLocaleTest, TheSameBytesAndValuesUnderADecimalComma)
{
    const SBoundaryCase& c = GetParam();
    const std::string sClassic = c.m_Cross();
    EXPECT_NE(sClassic.find(c.m_pHolds), std::string::npos) << sClassic;
    for (const char* pLocale : {"de_DE.UTF-8", "fr_FR.UTF-8"})
    {
        StProcessLocale comma(pLocale);
        // Proves that the locale took effect. On a machine without it the number would still print
        // as "1.5", and the comparison below would pass without testing anything.
        ASSERT_EQ(StProcessLocale::OneAndAHalf(), "1,5") << pLocale;
        EXPECT_EQ(c.m_Cross(), sClassic) << "under " << pLocale;
    }
}

// Every function builds its objects anew and returns plain text, so nothing made under one locale
// is carried into the run under the next.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, NumberBoundariesLocaleTest,
    ::testing::Values(
        SBoundaryCase{"ClipboardMarkupOfData",
                      []
                      {
                          GDataWorld* pWorld = WorldWithData();
                          cppstring sMarkup;
                          pWorld->DataObjectsToTextMarkup(pWorld->GetDataSetIDs(), &sMarkup);
                          return GTextUtils::ConvertUTF16WideStringToUTF8String(sMarkup);
                      },
                      "-2.25"},
        SBoundaryCase{"TextExport",
                      []
                      {
                          // A stream takes the global C++ locale at the moment it is made, so it
                          // has to be made inside the function and not shared between runs.
                          std::wostringstream out;
                          WorldWithData()->TextExportDataSets(&out, nullptr);
                          return GTextUtils::ConvertUTF16WideStringToUTF8String(out.str());
                      },
                      "-2.25"},
        SBoundaryCase{"CSVExport",
                      []
                      {
                          std::wostringstream out;
                          WorldWithData()->CSVExportDataSets(&out, nullptr);
                          return GTextUtils::ConvertUTF16WideStringToUTF8String(out.str());
                      },
                      "-2.25"},
        SBoundaryCase{"DataServerReply",
                      []
                      {
                          cppstring sReply;
                          QBXProperty::StreamReal(sReply, 12.75, 15);
                          // The parsed property is owned here. A null result turns into 0.0, which
                          // prints as "0" and fails the search for "-0.00225", so a failed parse
                          // is reported and not dereferenced.
                          std::unique_ptr<QBXProperty> pRead(QBXProperty::ParseJSONText(L"-2.25e-3"));
                          return GTextUtils::ConvertUTF16WideStringToUTF8String(sReply) + " " +
                                 Exactly({pRead != nullptr ? pRead->GetDouble() : 0.0});
                      },
                      "12.75 -0.00225"},
        SBoundaryCase{"EquationParser",
                      []
                      {
                          GTreeNode* pTree = GParser::ParseString(L"1.5*x+2.5e-1");
                          // At x = 2 the result is 1.5 * 2 + 0.25 = 3.25. The start value of 0
                          // makes an evaluation that writes nothing show up as "0".
                          double fValue = 0;
                          GTreeNode::EvaluateTreeAtX(pTree, 2, {}, &fValue);
                          // ParseString hands back a raw pointer, so the tree has to be released
                          // here, after its last use.
                          GTreeNode::DeleteTree(pTree);
                          return Exactly({fValue});
                      },
                      "3.25"},
        SBoundaryCase{"HandheldCalculatedColumn",
                      []
                      {
                          STPCalcColumnDefinition definition;
                          // The raw string keeps the quotes around X as part of the definition.
                          // The expected piece "2.5" may stand anywhere in the list of
                          // coefficients; the comparison between locales covers the whole list.
                          GCalcColumnTPFunctionDefinitions::MatchTPDefinition(LR"("X"-2.5)", &definition);
                          return Exactly(definition.coefficients);
                      },
                      "2.5"},
        SBoundaryCase{"GPSSentencePosition",
                      []
                      {
                          // Degrees and minutes come as separate texts: 48 + 7.5 / 60 = 48.125,
                          // and S makes it negative.
                          return Exactly({GMBLGPSCoreNMEA::NMEAPositionToReal(L"48", L"07.5", L"S"),
                                          GMBLGPSCoreNMEA::ReadDeviceReal(L"545.4")});
                      },
                      "-48.125 545.4"},
        SBoundaryCase{"BalanceReading",
                      []
                      {
                          double fWeight = 0;
                          // The number stands between blanks and is followed by its unit, so the
                          // reader has to find where it ends. If nothing is read, the weight stays
                          // 0 and the search for "12.345" fails.
                          OhausScoutPro::ParseInputBlock(OhausScoutPro::kKindScoutPro, "    12.345 g    ",
                                                         &fWeight);
                          return Exactly({fWeight});
                      },
                      "12.345"},
        SBoundaryCase{"OlderInterfaceReply",
                      []
                      {
                          std::vector<double> vValues;
                          // One reply holds a plain number and one with an exponent: -2.5E-01 is
                          // read as -0.25.
                          Benchlink::ParseTextData("{1.5, -2.5E-01}", &vValues);
                          return Exactly(vValues);
                      },
                      "1.5 -0.25"},
        SBoundaryCase{"ChromatographPressureField",
                      []
                      {
                          ZipIOSimulatedUnit unit(7);
                          SElutorRecord record = unit.Record();
                          SElutorProgram program;
                          program.m_fStartTemp = 40;
                          program.m_fPressure = 12.3;
                          // The pressure goes both ways: it is put into a copy of the unit's
                          // record, the copy is written back to the unit, and the value is read
                          // from a record fetched again. A comma in either direction would change
                          // the 12.3.
                          ElutorPutProgram(record, program);
                          unit.HostWritesRecord(record);
                          return Exactly({ElutorGetPressure(unit.Record())});
                      },
                      "12.3"}),
    [](const ::testing::TestParamInfo<SBoundaryCase>& info) { return std::string(info.param.m_pName); });
