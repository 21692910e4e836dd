/*
 * Puts a handler in place of the real alert, so that a test picks the button and sees the request
 * that would have been shown. On the main thread a box returns the value that belongs to the
 * button. On a worker it returns the default without waiting, and the alert appears once the main
 * thread runs its loop; those tests join the worker, check that nothing was shown and only then
 * run the loop. The handlers are shared by the program, so the worker tests set them back to null.
 * Language tags, fixed platform answers and the wait cursor are checked as well.
 */
#include "Base/GStWaitCursor.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/SAppError.h"
#include "Base/TestRecorders.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
using GtkTest::Narrow;

// Joins the imported Narrow as an overload for lists; the call inside takes a single text and so
// goes to the imported one.
std::vector<std::string> Narrow(const std::vector<cppstring>& vTexts)
{
    std::vector<std::string> vNarrow;
    for (const cppstring& sText : vTexts)
        vNarrow.push_back(Narrow(sText));
    return vNarrow;
}

// The custom boxes take its address inside lambdas that run long after the table is built, so it
// has to outlive them.
const std::vector<cppstring> kThreeButtons = {L"Keep", L"Throw away", L"Later"};

struct SBoxCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* m_pName;
    // Gives the answer as an int, so that boxes with and without a result fit one table.
    std::function<int()> m_Show;
    // In the order of the handler's index: returning 0 presses the first.
    std::vector<std::string> m_vButtons;
    // The result for the first, second, ... button.
    std::vector<int> m_vResults;
    EAlertStyle m_eStyle;
    const char* m_pTitle;
};

// The two-button questions answer 1 for the first button and 0 for the second, while YesNoCancel
// and the custom boxes answer with the button's index. So 0 means No from YesNo but Yes from
// YesNoCancel.
const SBoxCase kBoxCases[] = {
    {"MessageBox",
     []
     {
         GUtils::MessageBox(L"Saved. Later.");
         return 0;
     },
     {"OK"},
     {0},
     EAlertStyle::kWarning,
     ""},
    {"YesNo",
     [] { return int(GUtils::YesNo(L"Saved. Later.")); },
     {"Yes", "No"},
     {1, 0},
     EAlertStyle::kWarning,
     ""},
    {"OKCancel",
     [] { return int(GUtils::OKCancel(L"Saved. Later.")); },
     {"OK", "Cancel"},
     {1, 0},
     EAlertStyle::kWarning,
     ""},
    {"YesNoCancel",
     [] { return GUtils::YesNoCancel(L"Saved. Later."); },
     {"Yes", "No", "Cancel"},
     {0, 1, 2},
     EAlertStyle::kWarning,
     ""},
    {"Custom",
     [] { return GUtils::CustomMessageBox(L"Runs", L"Saved. Later.", &kThreeButtons, 0); },
     {"Keep", "Throw away", "Later"},
     {0, 1, 2},
     EAlertStyle::kInformational,
     "Runs"},
    // The last argument changes nothing.
    {"CustomWithItsFlag",
     [] { return GUtils::CustomMessageBox(L"Runs", L"Saved. Later.", &kThreeButtons, 1); },
     {"Keep", "Throw away", "Later"},
     {0, 1, 2},
     EAlertStyle::kInformational,
     "Runs"},
    // An alert without buttons would have no way out.
    {"CustomWithoutButtons",
     [] { return GUtils::CustomMessageBox(L"Runs", L"Saved. Later.", nullptr, 0); },
     {"OK"},
     {0},
     EAlertStyle::kInformational,
     "Runs"},
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// beside the one the fixture already has.
class GUtilsMessageBoxesTest : public TallyscopeTest, public testing::WithParamInterface<SBoxCase>
{
};
} // namespace

TEST_P(GUtilsMessageBoxesTest, EachButtonGivesItsResultAndTheBoxCountsAsADialog)
{
    const SBoxCase& c = GetParam();
    for (std::size_t nButton = 0; nButton < c.m_vResults.size(); ++nButton)
    {
        // Made anew for each button, so the list holds the alert of one box only.
        StAlertRecorder alerts(static_cast<int>(nButton));
        uint64_t nDialogs = 0;
        // Reads the dialog count while the box is up, when it has to be 1; after the box has
        // returned it is 0 again and would prove nothing.
        GAlertResponder::SetAlertHandler(
            [&](const SAlertRequest& request)
            {
                alerts.m_vAlerts.push_back(request);
                nDialogs = TallyscopeAppController::appController().dialogCount();
                return static_cast<int>(nButton);
            });
        EXPECT_EQ(c.m_Show(), c.m_vResults[nButton]) << nButton;
        // Has to stop the test on failure, since the next line takes the first element.
        ASSERT_EQ(alerts.m_vAlerts.size(), 1u);
        const SAlertRequest& alert = alerts.m_vAlerts[0];
        EXPECT_EQ(Narrow(alert.m_vButtons), c.m_vButtons);
        // The text is divided after its first sentence, and the space between the two parts
        // belongs to neither.
        EXPECT_EQ(Narrow(alert.m_sMessage), "Saved.");
        EXPECT_EQ(Narrow(alert.m_sInformation), "Later.");
        EXPECT_EQ(Narrow(alert.m_sTitle), c.m_pTitle);
        EXPECT_EQ(alert.m_eStyle, c.m_eStyle);
        EXPECT_EQ(nDialogs, 1u);
        EXPECT_EQ(TallyscopeAppController::appController().dialogCount(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, GUtilsMessageBoxesTest, testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return std::string(info.param.m_pName); });

struct SLanguageCase
{
    const char* m_pLcAll;
    const char* m_pLang;
    const wchar_t* m_pTag;
};

class GUtilsLanguageTest : public testing::TestWithParam<SLanguageCase>
{
};

TEST_P(GUtilsLanguageTest, LanguageTagFollowsTheMessagesLocale)
{
    StEnvironmentVariable lcAll("LC_ALL", GetParam().m_pLcAll);
    // Blanked so that the setting of the machine running the test cannot decide the result.
    StEnvironmentVariable lcMessages("LC_MESSAGES", "");
    StEnvironmentVariable lang("LANG", GetParam().m_pLang);
    EXPECT_EQ(GUtils::OSGetLangIsoCode(), GetParam().m_pTag);
}

// LC_ALL goes before LANG even when it names no language: "C" with a British LANG gives the empty
// tag. The part from the dot or the at sign on is dropped and the underscore becomes a hyphen, so
// "de_DE@euro" gives "de-DE".
INSTANTIATE_TEST_SUITE_P(Locales, GUtilsLanguageTest,
                         testing::Values(SLanguageCase{"en_US.UTF-8", "", L"en-US"},
                                         SLanguageCase{"", "de_DE@euro", L"de-DE"},
                                         SLanguageCase{"C", "en_GB.UTF-8", L""},
                                         SLanguageCase{"POSIX", "", L""}, SLanguageCase{"", "", L""},
                                         SLanguageCase{"en", "", L"en"}));

TEST(GUtilsPlatform, FixedAnswersOfThisPlatform)
{
    EXPECT_TRUE(GUtils::OSIsQuickTimeAvailable());
    EXPECT_FALSE(GUtils::OSIsVersion98OrME());
    EXPECT_EQ(GUtils::OSGetWinUSBDriverString(), L"");
    EXPECT_EQ(GUtils::OSGetExceptionErrorString(std::bad_alloc()), L"Memory exception.");
    EXPECT_EQ(GUtils::OSGetExceptionErrorString(std::bad_exception()), L"Truly exceptional.");
    // This call and the next give nothing to compare; the test asks only that they return.
    GUtils::OSFloatingPointExceptionReset();
    GUtils::OSDeleteExceptionPtr(std::bad_alloc());
    // The version is the kernel's name and numbers.
    EXPECT_EQ(GUtils::OSGetVersionString().rfind(L"Linux ", 0), 0u);
}

TEST(GUtilsPlatform, WaitCursorScopesOnlyCount)
{
    // The level is shared by the program and need not be 0 here, so the checks are relative to it.
    const int32_t nBefore = GStWaitCursor::sNestLevel;
    {
        GStWaitCursor outer;
        {
            GStWaitCursor inner;
            EXPECT_EQ(GStWaitCursor::sNestLevel, nBefore + 2);
        }
        EXPECT_EQ(GStWaitCursor::sNestLevel, nBefore + 1);
    }
    EXPECT_EQ(GStWaitCursor::sNestLevel, nBefore);
}

class GUtilsMessageBoxesFromWorkersTest : public TallyscopeTest
{
};

TEST_F(GUtilsMessageBoxesFromWorkersTest, ABoxAskedOnAWorkerIsShownByTheMainThreadAndAnswersTheDefault)
{
    // These lists need no lock: the worker has been joined before the main thread reads them.
    std::vector<std::thread::id> vShownOn;
    std::vector<std::string> vTexts;
    GAlertResponder::SetAlertHandler(
        [&](const SAlertRequest& request)
        {
            vShownOn.push_back(std::this_thread::get_id());
            vTexts.push_back(Narrow(request.m_sMessage));
            // Presses No, for which YesNo gives false. An answer of 1 on the worker therefore
            // cannot have come from this handler.
            return 1;
        });
    // Neither of the two answers, so it shows whether the worker got one at all.
    int nWorkerAnswer = -1;
    std::thread worker([&] { nWorkerAnswer = GUtils::YesNo(L"Saved. Later.") ? 1 : 0; });
    worker.join();
    // Yes, the default, with nothing shown yet.
    EXPECT_EQ(nWorkerAnswer, 1);
    EXPECT_TRUE(vShownOn.empty());
    // The handler is called from inside this loop, and the condition ends the loop as soon as it
    // has run.
    EXPECT_TRUE(GRunLoop::Main().RunUntil([&] { return !vShownOn.empty(); }, 30000));
    ASSERT_EQ(vShownOn.size(), 1u);
    EXPECT_EQ(vShownOn[0], std::this_thread::get_id());
    EXPECT_EQ(vTexts[0], "Saved.");
    EXPECT_EQ(TallyscopeAppController::appController().dialogCount(), 0u);
    // The handler refers to this test's local lists, so it is taken out before they are gone.
    GAlertResponder::SetAlertHandler(nullptr);
}

// The other ways the core asks for an alert, each asked on a worker: its answer there at once is the
// default, and the alert comes from the main loop.
struct SWorkerAlertCase
{
    const char* m_pName;
    // Asked on the worker; the answer it got.
    std::function<std::string()> m_Ask;
    // The default answer, written as text so that numbers and strings can be compared alike.
    std::string m_sAnswer;
    // A part of the text shown.
    std::string m_sShown;
};

class GAlertsFromWorkersTest : public TallyscopeTest, public ::testing::WithParamInterface<SWorkerAlertCase>
{
};

TEST_P(GAlertsFromWorkersTest, TheAlertComesFromTheMainLoopAndTheWorkerGetsTheDefaultAtOnce)
{
    const SWorkerAlertCase& c = GetParam();
    std::vector<std::thread::id> vShownOn;
    std::vector<std::string> vTexts;
    GAlertResponder::SetAlertHandler(
        [&](const SAlertRequest& request)
        {
            vShownOn.push_back(std::this_thread::get_id());
            // The two parts are joined because the text looked for may stand in either of them.
            vTexts.push_back(Narrow(request.m_sMessage + request.m_sInformation));
            // Presses the last button, index 2 of three. The worker has long had its answer by
            // then, so this choice cannot change it.
            return static_cast<int>(request.m_vButtons.size()) - 1;
        });
    std::string sAnswer;
    std::thread worker([&] { sAnswer = c.m_Ask(); });
    worker.join();
    EXPECT_EQ(sAnswer, c.m_sAnswer);
    EXPECT_TRUE(vShownOn.empty());
    EXPECT_TRUE(GRunLoop::Main().RunUntil([&] { return !vShownOn.empty(); }, 30000));
    ASSERT_EQ(vShownOn.size(), 1u);
    EXPECT_EQ(vShownOn[0], std::this_thread::get_id());
    EXPECT_NE(vTexts[0].find(c.m_sShown), std::string::npos) << vTexts[0];
    EXPECT_EQ(TallyscopeAppController::appController().dialogCount(), 0u);
    GAlertResponder::SetAlertHandler(nullptr);
}

// The parameters are built while the tests are being registered, outside the fixture, so looking
// up the IDSX_SAVE_FILE text must work before SetUp. The m_Ask lambdas run later, on the worker. A
// key that is not found comes back as its own text, and the alert names it too.
INSTANTIATE_TEST_SUITE_P(
    Ways, GAlertsFromWorkersTest,
    ::testing::Values(
        SWorkerAlertCase{"MissingResourceKey",
                         []
                         { return Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_KEY_NOBODY_WROTE")); },
                         "IDSX_KEY_NOBODY_WROTE", "IDSX_KEY_NOBODY_WROTE"},
        SWorkerAlertCase{"SaveDontCancel",
                         [] { return std::to_string(GDialogs::OSSaveDontCancelDialog(L"", false)); }, "0",
                         Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_SAVE_FILE"))},
        SWorkerAlertCase{"ApplicationError",
                         []
                         {
                             SAppError error;
                             error.m_sMessage = L"Lost the thread.";
                             return std::to_string(GDialogs::OSAppErrorDialog(error));
                         },
                         "1", "Lost the thread."}),
    [](const ::testing::TestParamInfo<SWorkerAlertCase>& info) { return info.param.m_pName; });

// Without a handler the alert is printed, and a beep asked on a worker sounds, from the main loop too:
// the count of modal dialogs and the display are never touched from the worker.
TEST_F(GUtilsMessageBoxesFromWorkersTest, WithoutAHandlerTheAlertIsPrintedAndTheBeepSoundsFromTheMainLoop)
{
    GAlertResponder::SetAlertHandler(nullptr);
    std::vector<std::thread::id> vBeepedOn;
    GAlertResponder::SetBeepHandler([&] { vBeepedOn.push_back(std::this_thread::get_id()); });
    ::testing::internal::CaptureStderr();
    // Starts as the answer for Cancel, so true has to come from the default.
    bool bAnswer = false;
    std::thread worker(
        [&]
        {
            bAnswer = GUtils::OKCancel(L"Printed later.");
            // Asked after the box: the loop below ends with the beep, and the box's text is
            // expected to be printed by then.
            GAlertResponder::Beep();
        });
    worker.join();
    // Noted before the loop runs, because the list is filled by the time the checks are made.
    const bool bNothingYet = vBeepedOn.empty();
    EXPECT_TRUE(GRunLoop::Main().RunUntil([&] { return !vBeepedOn.empty(); }, 30000));
    // Ends the capture ahead of the ASSERT below, which could otherwise leave the test with
    // standard error still redirected.
    const std::string sPrinted = ::testing::internal::GetCapturedStderr();
    GAlertResponder::SetBeepHandler(nullptr);
    EXPECT_TRUE(bAnswer);
    EXPECT_TRUE(bNothingYet);
    ASSERT_EQ(vBeepedOn.size(), 1u);
    EXPECT_EQ(vBeepedOn[0], std::this_thread::get_id());
    EXPECT_NE(sPrinted.find("Printed later."), std::string::npos) << sPrinted;
    EXPECT_EQ(TallyscopeAppController::appController().dialogCount(), 0u);
}
