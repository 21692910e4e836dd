/*
 * Takes a unit source through the document's text and back, and feeds hand-written document text
 * to the reader, to check which settings are kept and which rule elements are ignored. All helpers
 * work on the one source server held as a standard object, so a test and its helpers share the
 * server's list of sources. The round trip writes the server to a UTF-8 file, deletes the sources,
 * and reads the file again through the same reader as the hand-written text. Pointers obtained
 * before that trip are stale after it, so tests fetch the unit anew.
 */
#include "Instruments/ControlUnit/GMBLSWBSource.h"

#include "Base/GTextUtils.h"
#include "Collection/GSourceServer.h"
#include "FileFormat/GFileIO.h"
#include "Support/TallyscopeTest.h"

#include <sstream>
#include <string>

namespace
{
class GMBLSWBSourceTest : public TallyscopeTest
{
protected:
    static GSourceServer* Server()
    {
        return dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    }

    static GMBLSWBSource* AddUnit()
    {
        // The server takes the new unit into its list, and SaveAndReread later clears that list,
        // so the returned pointer must not be used after a reread.
        auto* pUnit = new GMBLSWBSource(Server());
        Server()->AddNewSource(pUnit);
        return pUnit;
    }

    // Returns null unless the server holds exactly one unit of this type, so callers assert on the
    // result before reading it.
    static GMBLSWBSource* OnlyUnit()
    {
        const auto vUnits = Server()->GetVectorOfChildPtrsByType(kStdObjectTypeSourceRUDSWB);
        EXPECT_EQ(vUnits.size(), 1u);
        return vUnits.size() == 1 ? dynamic_cast<GMBLSWBSource*>(vUnits.front()) : nullptr;
    }

    // The root tag has to be taken off the stream before the server reads its own content. A
    // failed assertion here leaves this helper alone; the calling test goes on.
    static void Read(std::wistream& in)
    {
        GFileIO reader(&in, 0, L"units");
        ASSERT_EQ(reader.GetNextTag(), kTagDataSourceServer);
        Server()->ReadFromFile(reader);
    }

    // The sources to a file on disk and back in place of what there was; the file's text.
    std::wstring SaveAndReread()
    {
        std::wostringstream out;
        Server()->WriteToVODEStream(&out);
        WriteFileBytes(TempFile("unit.txt"), GTextUtils::ConvertUTF16WideStringToUTF8String(out.str()));
        // Clearing the server first keeps the old unit from standing beside the reread one, which
        // would make OnlyUnit count two.
        Server()->DeleteAllSources();
        const std::wstring sText =
            GTextUtils::ConvertUTF8StringToUTF16WideString(ReadFileBytes(TempFile("unit.txt")));
        std::wistringstream in(sText);
        Read(in);
        return sText;
    }
};

TEST_F(GMBLSWBSourceTest, SettingsAndTheWrittenRulesComeBackFromTheDocument)
{
    GMBLSWBSource* pUnit = AddUnit();
    pUnit->m_Trigger.m_nChannelIndex = 2;
    pUnit->m_Trigger.m_nSourceID = 41;
    pUnit->m_Trigger.m_bImmediateActivation = false;
    pUnit->m_nLinkedSourceID = 55;
    SLineStateExpression& first = pUnit->m_Trigger.m_vLines[0];
    first.m_bEnabled = true;
    first.m_nBooleanOperator = SLineStateExpression::kOperatorUntil;
    first.m_ExpressionOne.m_nColumnID = 17;
    first.m_ExpressionOne.m_fValue = 10;
    first.m_ExpressionTwo.m_nColumnID = 17;
    first.m_ExpressionTwo.m_nEquality = STriggerExpression::kAtOrBelow;
    first.m_ExpressionTwo.m_fValue = 2;
    SLineStateExpression& third = pUnit->m_Trigger.m_vLines[2];
    third.m_bEnabled = true;
    third.m_ExpressionOne.m_bUseConstant = true;
    third.m_ExpressionOne.m_sConstantName = L"<&>";
    // A rule that is not written keeps the defaults of its line when read.
    pUnit->m_Trigger.m_vLines[1].m_bEnabled = true;
    pUnit->m_Trigger.m_vLines[1].m_bWriteFlag = false;

    const std::wstring sText = SaveAndReread();
    const std::size_t nSettings = sText.find(L"<MBLSWBSourceChannelIndex>2<");
    // The chained comparisons fix the order of the tags. A tag that is absent gives npos, the
    // largest position, and so fails where it stands on the left.
    EXPECT_LT(nSettings, sText.find(L"<MBLSWBSourceID>41<"));
    EXPECT_LT(sText.find(L"<MBLSWBSourceID>41<"), sText.find(L"<MBLSWBMBLSourceID>55<"));
    EXPECT_LT(sText.find(L"<MBLSWBMBLSourceID>55<"), sText.find(L"<MBLSWBImmediateActivation>0<"));
    EXPECT_LT(sText.find(L"<MBLSWBImmediateActivation>0<"), sText.find(L"<MBLSWBLineStateExpression>"));
    // The closing bracket in the search text keeps the channel index tag from matching.
    EXPECT_EQ(sText.find(L"MBLSWBSourceChannel>"), std::wstring::npos);

    const GMBLSWBSource* pRead = OnlyUnit();
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->m_Trigger.m_nChannelIndex, 2u);
    EXPECT_EQ(pRead->m_Trigger.m_nSourceID, 41u);
    EXPECT_FALSE(pRead->m_Trigger.m_bImmediateActivation);
    EXPECT_EQ(pRead->m_nLinkedSourceID, 55u);
    ASSERT_EQ(pRead->m_Trigger.m_vLines.size(), 3u);
    const SLineStateExpression& readFirst = pRead->m_Trigger.m_vLines[0];
    EXPECT_TRUE(readFirst.m_bEnabled);
    EXPECT_EQ(readFirst.m_nBooleanOperator, SLineStateExpression::kOperatorUntil);
    EXPECT_EQ(readFirst.m_ExpressionTwo.m_nEquality, STriggerExpression::kAtOrBelow);
    EXPECT_EQ(readFirst.m_ExpressionTwo.m_fValue, 2.0);
    // This line was enabled before saving, but its rule was not written, so it comes back
    // disabled. Its index is still 2, because lines count from 1.
    EXPECT_FALSE(pRead->m_Trigger.m_vLines[1].m_bEnabled);
    EXPECT_EQ(pRead->m_Trigger.m_vLines[1].m_nLineIndex, 2u);
    // These characters are markup in the document, so they come back intact only if writing
    // escapes them and reading undoes it.
    EXPECT_EQ(pRead->m_Trigger.m_vLines[2].m_ExpressionOne.m_sConstantName, L"<&>");
    EXPECT_EQ(pRead->m_Trigger.m_vLines[2].m_nLineIndex, 3u);
    // Both expressions of the first rule name column 17, yet it is listed once. The third rule
    // compares with a constant and adds no column.
    EXPECT_EQ(pRead->GetTriggerColumns(), (std::vector<uint64_t>{17}));
}

TEST_F(GMBLSWBSourceTest, RulesForNoLineOfTheUnitAndOtherActivationValuesChangeNothing)
{
    // Builds one rule element that enables the line of the given index.
    auto Rule = [](const wchar_t* pIndex)
    {
        return std::wstring(L"<MBLSWBLineStateExpression>\n<MBLSWBLineEnabled>1</MBLSWBLineEnabled>\n") +
               L"<MBLSWBLineIndex>" + pIndex + L"</MBLSWBLineIndex>\n</MBLSWBLineStateExpression>\n";
    };
    std::wistringstream in(L"<DataSourceServer>\n<MBLSWBSource>\n"
                           L"<MBLSWBImmediateActivation>2</MBLSWBImmediateActivation>\n" +
                           Rule(L"0") + Rule(L"4") + Rule(L"-1") + Rule(L"3") +
                           L"</MBLSWBSource>\n</DataSourceServer>\n");
    Read(in);
    const GMBLSWBSource* pUnit = OnlyUnit();
    ASSERT_NE(pUnit, nullptr);
    // The document holds 2, which is not taken as true.
    EXPECT_FALSE(pUnit->m_Trigger.m_bImmediateActivation);
    for (uint64_t nLine = 1; nLine <= 3; ++nLine)
    {
        const SLineStateExpression& line = pUnit->m_Trigger.m_vLines[nLine - 1];
        EXPECT_EQ(line.m_nLineIndex, nLine);
        EXPECT_EQ(line.m_bEnabled, nLine == 3) << nLine;
    }
}
} // namespace
