/*
 * Checks how the application controller turns four-character menu codes into core calls. Each test
 * installs a ScriptedCoreLink, calls performMenuCommand() and compares the log. One parameterized
 * suite runs the whole dispatch table against the default answers, a second changes the core's
 * state first, and single tests cover the data that goes with a command. The usual log has the
 * pending messages delivered first, then message 598 to end an edit unless the code keeps it, then
 * the action itself.
 */
#include "Shell/TallyscopeAppController.h"

#include "App/GDynamicMenus.h"
#include "Shell/MCWindowController.h"
#include "Shell/ScriptedCoreLink.h"
#include "Video/SPictureInsertion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// The controller is one shared object, so state that a command leaves in it would reach the next
// test. The scripted core is replaced each time, the controller is not.
TallyscopeAppController& Controller()
{
    return TallyscopeAppController::appController();
}

// One row of the table: a code and the single log line it must cause beyond the common beginning.
struct SRowCase
{
    // Points to a literal, so the row can be copied into the test parameter without owning any
    // text.
    const wchar_t* m_pCode;
    // The action's line; empty for a row that does nothing.
    const char* m_pAction;
};

// Every row of the dispatch table with the core's default answers: an application object, a document
// and a current page, no print dialog first, the data browser hidden.
const SRowCase kRows[] = {
    {L"FNew", "app 126 undelivered"},
    {L"FOpN", "app 127"},
    {L"FSav", "app 130"},
    {L"FSas", "app 131"},
    {L"TPBO", "trekpad 0"},
    {L"TPBA", "trekpad 1"},
    {L"TPBD", "trekpad 2"},
    {L"TPBI", "trekpad 3"},
    {L"ImTI", "app 153"},
    {L"ImKX", "app 154"},
    {L"ImTx", "app 513"},
    {L"ImCV", "app 514"},
    {L"ImTS", "ImportTallyscope"},
    {L"ExTx", "app 155"},
    {L"EGIS", "app 156"},
    {L"EGoo", "app 157"},
    {L"ExCS", "app 158"},
    {L"EPly", "app 161"},
    {L"RsLA", "app 163"},
    {L"RsGD", "app 165"},
    {L"PgSe", ""},
    {L"PrOp", "app 166"},
    {L"Prin", "app 137"},
    {L"PrDt", "app 168"},
    {L"PrGr", "app 169"},
    {L"fset", "app 140"},
    {L"Pref", "app 139"},
    {L"FDSe", "app 643"},
    {L"FASe", "accessibility 0"},
    {L"FAuG", "accessibility 1"},
    {L"FATi", "accessibility 2"},
    {L"ECut", "app 13"},
    {L"ECpy", "app 14"},
    {L"EPst", "app 15"},
    {L"EClr", "app 20"},
    {L"Dele", "app 21"},
    {L"SAll", "app 24"},
    {L"SelN", "app 430"},
    {L"SelP", "app 431"},
    {L"Strk", "app 26"},
    {L"Rstr", "app 27"},
    {L"Coll", "app 278"},
    {L"SvRn", "obj 4: 290"},
    {L"ClRn", "obj 4: 93"},
    {L"Keep", "obj 4: 291"},
    {L"ADMa", "obj 4: 292"},
    {L"ExCo", "obj 4: 334"},
    {L"EDiA", "RemoveAllInterfaces"},
    {L"ESIA", "app 566"},
    {L"EHIA", "app 567"},
    {L"EADS", "obj 4: 315"},
    {L"AdHo", "offline 35"},
    {L"AdMo", "offline 38"},
    {L"AdTm", "offline 37"},
    {L"AdKx", "offline 34"},
    {L"AdTP", "offline 47"},
    {L"AdMi", "offline 48"},
    {L"AdGP", "offline 42"},
    {L"AdOh", "offline 39"},
    {L"AdWU", "offline 53"},
    {L"AdOo", "offline 41"},
    {L"AdCW", "offline 44"},
    {L"AdPR", "offline 46"},
    {L"xCfg", "app 339"},
    {L"ZERO", "obj 4: 380"},
    {L"Read", "obj 4: 286"},
    {L"ESwi", "obj 4: 426"},
    {L"ADTa", "obj 2: 293"},
    {L"ZW01", "ConnectWireless"},
    {L"OOTb", "obj 4: 379"},
    {L"Heat", "obj 4: 378"},
    {L"DBrw", "obj 8: 170"},
    {L"DSet", "app 62"},
    {L"MCol", "app 63"},
    {L"CCol", "app 64"},
    {L"EMaC", "app 626"},
    {L"DelD", "app 72"},
    {L"RpDs", "app 179"},
    {L"RpLt", "app 182"},
    {L"ExTg", "page 220"},
    {L"InTg", "page 244"},
    {L"TgTg", "page 223"},
    {L"Intg", "page 224"},
    {L"IntA", "page 225"},
    {L"Intc", "page 226"},
    {L"Stat", "page 227"},
    {L"LnFt", "page 231"},
    {L"CvFt", "page 232"},
    {L"Modl", "page 234"},
    {L"Lgnd", "page 230"},
    {L"GMat", "app 382"},
    {L"Zoom", "app 245"},
    {L"ZOut", "app 246"},
    {L"AScl", "app 249"},
    {L"ASc0", "app 250"},
    {L"ASca", "app 247"},
    {L"AScg", "app 247"},
    {L"Pred", "app 491"},
    {L"GraM", "app 382"},
    {L"Graf", "insert 203"},
    {L"HstG", "insert 204"},
    {L"FFTG", "insert 205"},
    {L"StrG", "insert 206"},
    {L"Tabl", "insert 415"},
    {L"Moov", "insert 420"},
    {L"Pict", "insert 419"},
    {L"PiSA", "insert 419"},
    {L"PiGA", "insert 419"},
    {L"GelF", "insert 419"},
    {L"GelP", "capture gel 1"},
    {L"vcap", "capture gel 0"},
    {L"Metr", "insert 422"},
    {L"Thrm", "insert 423"},
    {L"Gage", "insert 427"},
    {L"AMet", "insert 428"},
    {L"Text", "insert 416"},
    {L"Anno", "insert 240"},
    {L"Cons", "insert 235"},
    {L"Rect", "insert 418"},
    {L"Oval", "insert 417"},
    {L"GrOp", "app 207"},
    {L"HsOp", "app 210"},
    {L"FFOp", "app 211"},
    {L"TbOp", "app 397"},
    {L"MvOp", "app 396"},
    {L"PcOp", "app 395"},
    {L"DgOp", "app 411"},
    {L"TmOp", "app 412"},
    {L"GaOp", "app 413"},
    {L"AAOp", "app 414"},
    {L"CoOp", "app 399"},
    {L"TxOp", "app 398"},
    {L"AnOp", "post 2: 400"},
    {L"RcOp", "app 394"},
    {L"OvOp", "app 393"},
    {L"HEOp", "app 401"},
    {L"HIOp", "app 408"},
    {L"HGOp", "app 409"},
    {L"HTOp", "app 410"},
    {L"HSOp", "app 407"},
    {L"HFOp", "app 404"},
    {L"HCOp", "app 405"},
    {L"HLOp", "app 402"},
    {L"HPOp", "app 403"},
    {L"HHOp", "app 9"},
    {L"HMOp", "app 406"},
    {L"PrPg", "app 432"},
    {L"NxPg", "app 433"},
    {L"NwPg", "app 435"},
    {L"DlPg", "app 436"},
    {L"PgOp", "app 437"},
    {L"Link", "app 438"},
    {L"Ylnk", "app 439"},
    {L"Unli", "app 440"},
    {L"Top_", "app 441"},
    {L"Left", "app 442"},
    {L"Rght", "app 443"},
    {L"Botm", "app 444"},
    {L"CntH", "app 445"},
    {L"CntV", "app 446"},
    {L"Acrs", "app 447"},
    {L"Down", "app 448"},
    {L"WdSm", "app 449"},
    {L"HtSm", "app 450"},
    {L"MvFr", "app 451"},
    {L"MvFw", "app 452"},
    {L"MvBw", "app 453"},
    {L"MvBk", "app 454"},
    {L"Lock", "app 455"},
    {L"Unlk", "app 456"},
    {L"Auto", "AutoArrange"},
    {L"UEnW", "UseEntireWindow"},
    {L"MLFS", "toggleFullScreen"},
    {L"FulS", "toggleFullScreen"},
    {L"HLHe", "help 55"},
    {L"HIHe", "help 55"},
    {L"HPHe", "help 55"},
    {L"ArHe", "help 55"},
    {L"HTHe", "help 55"},
    {L"HlHe", "help 55"},
    {L"HCHe", "help 55"},
    {L"HEHe", "help 55"},
    {L"HSHe", "help 55"},
    {L"TaHe", "help 52"},
    {L"PaHe", "help 50"},
    {L"OvHe", "help 49"},
    {L"ReHe", "help 51"},
    {L"TeHe", "help 53"},
    {L"CoHe", "help 54"},
    {L"PiHe", "help 58"},
    {L"DMHe", "help 61"},
    {L"TAHe", "help 62"},
    {L"MoHe", "help 59"},
    {L"GaHe", "help 112"},
    {L"ThHe", "help 110"},
    {L"GCHe", "help 46"},
    {L"GHHe", "help 48"},
    {L"GFHe", "help 47"},
    {L"DBHe", "help 45"},
    {L"AMHe", "help 116"},
};

// Adds nothing to the fixture; it exists so that each table row becomes a test of its own and a
// failure names its row.
class DispatchRowTest : public testing::TestWithParam<SRowCase>
{
};

// Builds the full log for a code. "Tabl" gives deliver, app 598, insert 415; "SAll" keeps the edit
// and gives deliver, app 24; "PgSe" has no action and gives deliver, app 598.
Log Expected(const cppstring& sCode, const char* pAction)
{
    Log vExpected{"deliver"};
    // Asks the controller itself which codes keep the edit, so the table need not repeat it. That
    // list is therefore not proved here but in the test of the eleven codes below.
    if (Controller().shouldDeactivateEditForCommand(sCode))
        vExpected.push_back("app 598");
    // An empty action means that no further line may appear, not that any line is accepted.
    if (*pAction != '\0')
        vExpected.push_back(pAction);
    return vExpected;
}
} // namespace

TEST_P(DispatchRowTest, EachCodeReachesItsMessageOrHandlerAfterTheQueueAndTheEditsEnd)
{
    // Must be installed before the command runs. It is new for every row, so each log starts
    // empty.
    StScriptedCore core;
    // The null parameter is what a menu choice without extra data hands over.
    Controller().performMenuCommand(GetParam().m_pCode, nullptr);
    // Compares the whole log, so an extra call, a missing one or a changed order fails as well as
    // a wrong message number.
    EXPECT_EQ(core->m_vLog, Expected(GetParam().m_pCode, GetParam().m_pAction));
    // "FNew" runs its message with delivery switched off, as its "undelivered" line shows.
    // Whatever the command did, delivery has to be on again when it returns.
    EXPECT_TRUE(core->m_bDeliverMessages);
}

INSTANTIATE_TEST_SUITE_P(Rows, DispatchRowTest, testing::ValuesIn(kRows),
                         [](const auto& info) {
                             // Test names must be unique and may hold just letters, digits and
                             // underscores, which the codes in the table satisfy. The index keeps
                             // the names unique: the first row becomes "FNew0".
                             return ScriptedCoreLink::Narrow(info.param.m_pCode).substr(0, 4) +
                                    std::to_string(info.index);
                         });

// Tests the decision directly, without a core, for codes on both sides of it.
TEST(TallyscopeAppControllerCommands, ElevenCodesKeepTheEditAndEveryOtherCodeEndsIt)
{
    // Includes "TxIn" and "TxSz", which have no row in the dispatch table above, so the dispatch
    // test would not cover them.
    const std::vector<cppstring> vKeeping = {L"SAll", L"TxIn", L"TxSz", L"Dele", L"EClr", L"ECpy",
                                             L"ECut", L"EPst", L"FSav", L"FSas", L"AnOp"};
    for (const cppstring& sCode : vKeeping)
        EXPECT_FALSE(Controller().shouldDeactivateEditForCommand(sCode)) << ScriptedCoreLink::Narrow(sCode);
    // The near misses show that the match is exact: other case, one character short, a trailing
    // blank and the empty code all end the edit.
    for (const cppstring sCode : {L"Tabl", L"Undo", L"sall", L"SAl", L"SAll ", L""})
        EXPECT_TRUE(Controller().shouldDeactivateEditForCommand(sCode)) << ScriptedCoreLink::Narrow(sCode);
}

// A dispatch that depends on the core's state: what to change in the default answers, which code
// to send and the complete log expected.
struct SStateCase
{
    // Used unchanged as the test's name, so it must be unique in the list and free of blanks and
    // punctuation.
    const char* m_pName;
    const wchar_t* m_pCode;
    // Runs before the command and receives just the answers, so a case cannot alter the log or the
    // hooks.
    std::function<void(ScriptedCoreLink::SAnswers&)> m_Script;
    // The whole log, including "deliver" and, where the edit ends, "app 598". Nothing is added to
    // it as Expected() does for the table rows.
    Log m_vExpected;
};

class DispatchStateTest : public testing::TestWithParam<SStateCase>
{
};

TEST_P(DispatchStateTest, RowsThatDependOnTheCoresStateActOnIt)
{
    StScriptedCore core;
    // The script changes the answers of this test's own core, so the cases do not affect each
    // other.
    GetParam().m_Script(core->m_Answers);
    Controller().performMenuCommand(GetParam().m_pCode, nullptr);
    EXPECT_EQ(core->m_vLog, GetParam().m_vExpected);
}

// The cases vary one condition at a time against the table above. Without an application object
// the edit's end is left out, so "DSet" logs just "deliver", while "Tabl" still reaches the page
// with "insert 415". Without a page the edit still ends, but the insertion is dropped. Unknown,
// empty, too long or wrongly cased codes do the common beginning and nothing more.
INSTANTIATE_TEST_SUITE_P(
    States, DispatchStateTest,
    testing::Values(
        SStateCase{"PrintAsksForOptions",
                   L"Prin",
                   [](auto& a) { a.m_bAlwaysShowDialog = true; },
                   {"deliver", "app 598", "app 136"}},
        SStateCase{"PrintTableAfterOptions",
                   L"PrDt",
                   [](auto& a) { a.m_bAlwaysShowDialog = true; },
                   {"deliver", "app 598", "PrintOptions", "app 168"}},
        SStateCase{"PrintTableOptionsCancelled",
                   L"PrDt",
                   [](auto& a)
                   {
                       // Both answers are needed: the first makes the command ask for options, the
                       // second cancels them. With the first alone, as in the case before, "app
                       // 168" follows "PrintOptions".
                       a.m_bAlwaysShowDialog = true;
                       a.m_bPrintOptionsOK = false;
                   },
                   {"deliver", "app 598", "PrintOptions"}},
        SStateCase{"PrintGraphOptionsCancelled",
                   L"PrGr",
                   [](auto& a)
                   {
                       // The graph command must stop in the same way as the table command, so its
                       // "app 169" is missing from the log.
                       a.m_bAlwaysShowDialog = true;
                       a.m_bPrintOptionsOK = false;
                   },
                   {"deliver", "app 598", "PrintOptions"}},
        SStateCase{"DataBrowserShownIsHidden",
                   L"DBrw",
                   [](auto& a) { a.m_bDataBrowserVisible = true; },
                   {"deliver", "app 598", "obj 8: 171"}},
        SStateCase{"NewDataSetGoesToTheShownBrowser",
                   L"DSet",
                   [](auto& a) { a.m_bDataBrowserVisible = true; },
                   {"deliver", "app 598", "onNewDataSet"}},
        SStateCase{
            "NewDataSetWithoutApplication", L"DSet", [](auto& a) { a.m_bAppBrain = false; }, {"deliver"}},
        SStateCase{"PredictionModeIsLeft",
                   L"Pred",
                   [](auto& a) { a.m_bPrediction = true; },
                   {"deliver", "app 598", "app 492"}},
        SStateCase{"PredictionWithoutPage",
                   L"Pred",
                   [](auto& a) { a.m_bCurrentPage = false; },
                   {"deliver", "app 598"}},
        SStateCase{"InsertWithoutPageIsIgnored",
                   L"Tabl",
                   [](auto& a) { a.m_bCurrentPage = false; },
                   {"deliver", "app 598"}},
        SStateCase{"PictureWithoutPageIsIgnored",
                   L"PiGA",
                   [](auto& a) { a.m_bCurrentPage = false; },
                   {"deliver", "app 598"}},
        SStateCase{
            "AnalyzeWithoutPage", L"Stat", [](auto& a) { a.m_bCurrentPage = false; }, {"deliver", "app 598"}},
        SStateCase{"AutoArrangeWithoutPage",
                   L"Auto",
                   [](auto& a) { a.m_bCurrentPage = false; },
                   {"deliver", "app 598"}},
        SStateCase{"UseEntireWindowWithoutDocument",
                   L"UEnW",
                   [](auto& a) { a.m_bDocument = false; },
                   {"deliver", "app 598"}},
        SStateCase{"NoApplicationNoEndOfEdits",
                   L"Tabl",
                   [](auto& a) { a.m_bAppBrain = false; },
                   {"deliver", "insert 415"}},
        SStateCase{"UnknownCodeOfFourCharacters", L"Zzzz", [](auto&) {}, {"deliver", "app 598"}},
        SStateCase{"EmptyCode", L"", [](auto&) {}, {"deliver", "app 598"}},
        SStateCase{"CodeOfFiveCharacters", L"Tabl_", [](auto&) {}, {"deliver", "app 598"}},
        SStateCase{"QuitIsNotARow", L"Quit", [](auto&) {}, {"deliver", "app 598"}},
        SStateCase{"CaseCounts", L"tabl", [](auto&) {}, {"deliver", "app 598"}}),
    [](const auto& info) { return std::string(info.param.m_pName); });

// The time stamp is handed on by address, so the test compares pointers and not the number.
TEST(TallyscopeAppControllerCommands, DataMarkerHandsOnTheToolbarsTimeStampAndTheMenuNone)
{
    StScriptedCore core;
    int32_t nMilliseconds = 123456;
    Controller().performMenuCommand(GDynamicMenus::ksExperimentAddDataMarker, &nMilliseconds);
    Controller().performMenuCommand(GDynamicMenus::ksExperimentAddDataMarker, nullptr);
    // Each command records two data entries: null for the message that ends the edit, then the
    // marker's own data. "deliver" records none. The first command thus gives null and the
    // address, the second null twice.
    EXPECT_EQ(core->m_vData, (std::vector<void*>{nullptr, &nMilliseconds, nullptr, nullptr}));
}

// The log shows the same "insert" line for several picture commands, so what tells them apart is
// the record that travels as the message's data.
TEST(TallyscopeAppControllerCommands, PictureRowsHandTheirRecordAndAskForTheFile)
{
    StScriptedCore core;
    std::vector<std::pair<EVideoAnalysisType, bool>> vSeen;
    // The record is read while the creation runs and its values are copied out, so the test does
    // not depend on how long the record lives.
    core->m_OnCreate = [&](void* pData)
    {
        const auto* pRecord = static_cast<const SPictureInsertion*>(pData);
        // Ends just this hook when the record is missing. The entry is then absent from vSeen, and
        // the comparison at the end fails as well.
        ASSERT_NE(pRecord, nullptr);
        // A null file reference means that no file was chosen beforehand, which holds for all
        // three commands.
        EXPECT_EQ(pRecord->m_pFileRef, nullptr);
        vSeen.emplace_back(pRecord->m_eAnalysisType, pRecord->m_bGel);
    };
    for (const cppstring* pCode :
         {&GDynamicMenus::ksInsertPictureStdAnalysis, &GDynamicMenus::ksInsertPictureGelAnalysis,
          &GDynamicMenus::ksInsertGelFromFile})
        Controller().performMenuCommand(*pCode, nullptr);
    // The order is that of the loop. Standard analysis comes without the gel flag; gel analysis
    // and gel from file carry the same type and flag.
    EXPECT_EQ(vSeen, (std::vector<std::pair<EVideoAnalysisType, bool>>{
                         {kVideoAnalysisTypeStandard, false},
                         {kVideoAnalysisTypeGelElectrophoresis, true},
                         {kVideoAnalysisTypeGelElectrophoresis, true}}));
}

// The row test sees just the "post" line. The two names that go with a post are kept apart from
// the log, so they are checked here.
TEST(TallyscopeAppControllerCommands, AnnotationOptionsArePostedWithTheControllersNames)
{
    StScriptedCore core;
    Controller().performMenuCommand(GDynamicMenus::ksOptionsAnnotation, nullptr);
    EXPECT_EQ(core->m_sPostedFile, "Source/Mac/MSource/TallyscopeAppController");
    // Both names are compared as exact text: the file comes without an extension and the function
    // in bracket notation with its full selector, so neither follows from the C++ method's own
    // name.
    EXPECT_EQ(core->m_sPostedFunction, "-[TallyscopeAppController performMenuCommand:withOptionalParam:]");
}
