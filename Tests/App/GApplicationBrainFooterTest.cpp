/*
 * Checks the footer text that GApplicationBrain builds from the print options in the shared
 * preferences. The fixture saves those options, starts each test with the footer on and its
 * optional parts off, and puts the saved options back afterwards. The tests then switch parts on
 * row by row and compare whole strings, blanks included, both for a page and for a given page
 * number.
 */
#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/GTimeUtils.h"
#include "Objects/GDocument.h"
#include "Pages/PageTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class GApplicationBrainFooterTest : public PageFixture<RecordingPage>
{
protected:
    void SetUp() override
    {
        PageFixture<RecordingPage>::SetUp();
        // The copy has to be taken before the reset below, since TearDown puts back exactly what
        // is stored here.
        m_Saved = Prefs()->m_PrintOptions;
        SPrintOptions& options = Prefs()->m_PrintOptions;
        options = SPrintOptions();
        options.m_bShowFooter = true;
        options.m_bShowFooterDate = false;
        options.m_bShowFooterPageTitle = false;
        options.m_bShowFooterPageNumber = false;
        options.m_bShowFooterFileName = false;
    }
    void TearDown() override
    {
        Prefs()->m_PrintOptions = m_Saved;
        PageFixture<RecordingPage>::TearDown();
    }
    SPrintOptions m_Saved;
};
} // namespace

TEST_F(GApplicationBrainFooterTest, TheFooterJoinsItsChosenPartsWithTheirSeparators)
{
    struct SCase
    {
        const char* m_pName;
        const wchar_t* m_pFooterName;
        const wchar_t* m_pComment;
        bool m_bTitle;
        bool m_bNumber;
        const wchar_t* m_pPageTitle;
        const wchar_t* m_pExpected;
    };
    // Name and comment are each followed by two blanks even when empty, so two empty texts give 2
    // + 2 = 4 blanks. The title adds its two blanks only when it has text.
    const SCase cases[] = {
        {"only the separators", L"", L"", false, false, L"Motion", L"    "},
        {"name and comment", L"Group 4", L"Lab 3", false, false, L"Motion", L"Group 4  Lab 3  "},
        {"title", L"A", L"B", true, false, L"Motion", L"A  B  Motion  "},
        {"no title, not even its separator", L"A", L"B", true, false, L"", L"A  B  "},
        {"the number ends with a blank", L"A", L"B", false, true, L"Motion", L"A  B  (1) "},
    };
    for (const SCase& c : cases)
    {
        SPrintOptions& options = Prefs()->m_PrintOptions;
        options.m_sFooterName = c.m_pFooterName;
        options.m_sFooterComment = c.m_pComment;
        options.m_bShowFooterPageTitle = c.m_bTitle;
        options.m_bShowFooterPageNumber = c.m_bNumber;
        Page()->m_sTitle = c.m_pPageTitle;
        EXPECT_EQ(Brain()->GetFooterString(Page()), c.m_pExpected) << c.m_pName;
        EXPECT_EQ(Brain()->GetNumberedFooterString(1, false), c.m_pExpected) << c.m_pName << ", numbered";
    }
    // The number 7 differs from the 1 this page gets in the rows above, so finding it proves that
    // the argument is printed and not the page's own number.
    Prefs()->m_PrintOptions.m_bShowFooterPageNumber = true;
    EXPECT_NE(Brain()->GetNumberedFooterString(7, false).find(L"(7) "), cppstring::npos);
}

TEST_F(GApplicationBrainFooterTest, WithTheFooterOffOnlyTheBarePageNumberIsAskedFor)
{
    Prefs()->m_PrintOptions.m_bShowFooter = false;
    EXPECT_EQ(Brain()->GetFooterString(Page()), L"");
    // The second argument matters here: with the footer off, false gives an empty text and true
    // gives the page number on its own.
    EXPECT_EQ(Brain()->GetNumberedFooterString(3, false), L"");
    EXPECT_EQ(Brain()->GetNumberedFooterString(3, true), L"Page 3");
}

TEST_F(GApplicationBrainFooterTest, TheDateIsTheTimeOfTheCallAndTheFileNameLosesFolderAndExtension)
{
    SPrintOptions& options = Prefs()->m_PrintOptions;
    options.m_sFooterName = L"A";
    options.m_sFooterComment = L"B";
    GDocument* pDocument = Brain()->m_pDocument;
    const GFileRef saved = pDocument->m_FileRef;
    // The checks below are all EXPECTs, which do not leave the function, so the restore at the end
    // is reached even after a failed row.
    pDocument->m_FileRef = GFileRef(L"/home/lab/Runs/Cart on ramp.vavu");
    struct SCase
    {
        const char* m_pName;
        bool m_bNumber;
        bool m_bDate;
        bool m_bFileName;
        const wchar_t* m_pBeforeDate;
        const wchar_t* m_pAfterDate;
    };
    // Date and file name each bring two leading blanks: "A  B  " plus two gives the four before
    // the file name, and "(1) " plus two gives three. A null last column marks a row without a
    // date, while an empty one means that the date ends the footer.
    const SCase cases[] = {
        {"file name", false, false, true, L"A  B    Cart on ramp", nullptr},
        {"number and file name", true, false, true, L"A  B  (1)   Cart on ramp", nullptr},
        {"date", false, true, false, L"A  B    ", L""},
        {"number, date and file name", true, true, true, L"A  B  (1)   ", L"  Cart on ramp"},
    };
    for (const SCase& c : cases)
    {
        options.m_bShowFooterPageNumber = c.m_bNumber;
        options.m_bShowFooterDate = c.m_bDate;
        options.m_bShowFooterFileName = c.m_bFileName;
        const cppstring sBefore = GTimeUtils::OSGetCurrentStdDateTimeText();
        const cppstring sFooter = Brain()->GetFooterString(Page());
        const cppstring sAfter = GTimeUtils::OSGetCurrentStdDateTimeText();
        if (c.m_pAfterDate == nullptr)
        {
            EXPECT_EQ(sFooter, c.m_pBeforeDate) << c.m_pName;
            continue;
        }
        // The call may fall on either side of a change of second.
        const cppstring sHead = c.m_pBeforeDate;
        const cppstring sTail = c.m_pAfterDate;
        EXPECT_TRUE(sFooter == sHead + sBefore + sTail || sFooter == sHead + sAfter + sTail)
            << c.m_pName << ": " << testing::PrintToString(sFooter);
    }
    pDocument->m_FileRef = saved;
}
