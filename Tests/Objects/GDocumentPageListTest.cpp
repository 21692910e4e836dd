/*
 * Exercises the document's list of pages: switching, deleting, adding and copying them, naming
 * them, and scaling them to the window. The tests build a few titled pages, act through a message
 * or a direct call, and then compare titles, current index and visibility. Dialogs are answered by
 * a function the test installs, which edits the request's record in place and returns whether it
 * was accepted. The parameterised tests take their start and expected end from small case tables.
 * Page indices count from 0, while the page numbers shown to the user count from 1.
 */
#include "DocumentTestSupport.h"

#include "Base/QBXResourceStrings.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Pages/GDrawing.h"
#include "Pages/GUIRect.h"
#include "Pages/GXDrawing.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/RecordingWindowController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class GDocumentPageListTest : public DocumentTest
{
protected:
    // The main window's page holder view with a client area of that size in points; none for an empty
    // size.
    void SetPageView(double fWidth, double fHeight)
    {
        auto pController = std::make_shared<RecordingWindowController>();
        // The holder's frame is made 16 larger each way than the client area asked for. With an
        // empty size the new controller gets no frame.
        if (fWidth > 0.0 && fHeight > 0.0)
            pController->SetPageHolderFrame(GRealRect(0, 0, fWidth + 16.0, fHeight + 16.0));
        // The shell's document window is the main window's, as in the program. The first one lives on with
        // the test: the data browser stays bound to it until the application object goes.
        if (!m_pFirstController)
            m_pFirstController = TallyscopeAppController::appController().mainWindowController();
        Brain()->m_pMainWindow->m_pWindowController = pController;
        TallyscopeAppController::appController().setMainWindowController(pController);
    }
    // Set by the first call of SetPageView only. A second call would otherwise store the recording
    // controller of the first and let go of the one that has to live on.
    std::shared_ptr<MCWindowController> m_pFirstController;

protected:
    // The messages of a page switch that reach the core objects, in the order they are sent (ending local
    // edits goes to the data browser, beside them).
    // The switch's update of the displays (192) ends at the main window, which updates its toolbars.
    static constexpr std::initializer_list<GMsg::EMessage> kSwitchMessages = {GMsg::kCurrentPageWillChange,
                                                                              GMsg::kCurrentPageChanged};

    std::vector<GMsg::EMessage> SwitchMessages() const { return Heard(kSwitchMessages); }
    // One flag for each page in page order, so a comparison catches a second page left visible as
    // well as the wrong one.
    std::vector<bool> Shown() const
    {
        std::vector<bool> vShown;
        for (uint64_t i = 0; i < Document()->GetNumChildren(); ++i)
            vShown.push_back(Document()->GetPageByIndex(i)->IsVisible());
        return vShown;
    }
};

// nGoTo is handed over with every message but matters only for kGoToPage. A case with nTo equal to
// nFrom expects the request to be refused.
struct SSwitchCase
{
    uint64_t nFrom;
    GMsg::EMessage eMessage;
    int32_t nGoTo;
    uint64_t nTo;
};
// The parameter type belongs to the fixture, so each table of cases needs its own class, even one
// with nothing in it.
class GDocumentPageSwitchTest : public GDocumentPageListTest,
                                public ::testing::WithParamInterface<SSwitchCase>
{
};
} // namespace

TEST_P(GDocumentPageSwitchTest, SwitchHidesTheOldPageShowsTheNewAndAnnouncesOnlyRealChanges)
{
    const SSwitchCase& c = GetParam();
    MakePages({L"a", L"b", L"c"});
    Document()->SetCurrentPageIndex(c.nFrom, false);
    // Visibility is set by hand so that the start is known: nFrom is shown and the other two are
    // hidden.
    for (uint64_t i = 0; i < 3; ++i)
        i == c.nFrom ? Document()->GetPageByIndex(i)->Show() : Document()->GetPageByIndex(i)->Hide();
    // Setting up the pages may send messages of its own, and these must not count.
    m_pRecorder->m_vReceived.clear();
    int32_t nGoTo = c.nGoTo;
    Document()->Message(c.eMessage, &nGoTo);
    EXPECT_EQ(Document()->m_nCurrentPageIndex, c.nTo);
    std::vector<bool> vShown(3, false);
    vShown[c.nTo] = true;
    EXPECT_EQ(Shown(), vShown);
    // A switch that goes nowhere must be silent. A real one sends the will-change message before
    // the changed one, and the order is compared too.
    const std::vector<GMsg::EMessage> vExpected =
        c.nTo == c.nFrom ? std::vector<GMsg::EMessage>{} : std::vector<GMsg::EMessage>(kSwitchMessages);
    EXPECT_EQ(SwitchMessages(), vExpected);
}

// Going back from the first page and on from the last stay where they are. With three pages,
// indices 3 and -1 lie just outside the list and are ignored rather than moved to the nearest
// page.
INSTANTIATE_TEST_SUITE_P(
    Cases, GDocumentPageSwitchTest,
    ::testing::Values(SSwitchCase{0, GMsg::kPreviousPage, 0, 0}, SSwitchCase{2, GMsg::kNextPage, 0, 2},
                      SSwitchCase{1, GMsg::kPreviousPage, 0, 0}, SSwitchCase{1, GMsg::kNextPage, 0, 2},
                      SSwitchCase{0, GMsg::kGoToPage, 2, 2}, SSwitchCase{1, GMsg::kGoToPage, 3, 1},
                      SSwitchCase{1, GMsg::kGoToPage, -1, 1}));

namespace
{
struct SDeleteCase
{
    std::vector<const wchar_t*> vPages;
    uint64_t nCurrent;
    std::vector<cppstring> vLeft;
    uint64_t nCurrentAfter;
};
class GDocumentPageDeleteTest : public GDocumentPageListTest,
                                public ::testing::WithParamInterface<SDeleteCase>
{
};
} // namespace

TEST_P(GDocumentPageDeleteTest, DeletingKeepsTheLastPageAndShowsTheOneBefore)
{
    const SDeleteCase& c = GetParam();
    Document()->DestroyAllChildren();
    for (const wchar_t* pTitle : c.vPages)
    {
        GPage* pPage = Document()->CreatePage();
        pPage->m_sTitle = pTitle;
        Document()->InsertObject(pPage, 0, false);
    }
    Document()->SetCurrentPageIndex(c.nCurrent, false);
    Document()->GetCurrentPage()->Show();
    // Only the growth of the stack is compared, so steps left by the set-up do not matter.
    const std::size_t nUndoBefore = Brain()->m_UndoStack.size();
    Document()->Message(GMsg::kDeleteCurrentPage, nullptr);
    EXPECT_EQ(PageTitles(), c.vLeft);
    EXPECT_EQ(Document()->m_nCurrentPageIndex, c.nCurrentAfter);
    EXPECT_TRUE(Document()->GetCurrentPage()->IsVisible());
    // The only page is not deleted, and the refused request leaves neither an undo step nor a
    // modified document.
    EXPECT_EQ(Brain()->m_UndoStack.size() - nUndoBefore, c.vPages.size() > 1 ? 1u : 0u);
    EXPECT_EQ(Document()->m_bDirty, c.vPages.size() > 1);
}

// Deleting at 2 goes to 1 and at 1 goes to 0, the page before. At 0 there is none before, so the
// index stays 0 and now means b.
INSTANTIATE_TEST_SUITE_P(Cases, GDocumentPageDeleteTest,
                         ::testing::Values(SDeleteCase{{L"only"}, 0, {L"only"}, 0},
                                           SDeleteCase{{L"a", L"b", L"c"}, 0, {L"b", L"c"}, 0},
                                           SDeleteCase{{L"a", L"b", L"c"}, 2, {L"a", L"b"}, 1},
                                           SDeleteCase{{L"a", L"b", L"c"}, 1, {L"a", L"c"}, 0}));

namespace
{
struct SAddCase
{
    bool bAfter;
    std::vector<cppstring> vAfterAdding;
    uint64_t nCurrent;
};
class GDocumentPageAddTest : public GDocumentPageListTest, public ::testing::WithParamInterface<SAddCase>
{
};
} // namespace

TEST_P(GDocumentPageAddTest, NewPageGoesBesideTheCurrentPageAndBecomesCurrent)
{
    const SAddCase& c = GetParam();
    MakePages({L"a", L"b", L"c"});
    // The current page is c, at index 2. The dialog should therefore offer 3 as the current page's
    // number and 4 for the new one.
    Document()->SetCurrentPageIndex(2, true);
    SAddNewPage offered;
    AnswerDialogs(
        [&](const SModalDialogRequest& request)
        {
            auto* pRecord = static_cast<SAddNewPage*>(request.m_pRecord);
            // Copied before the record is edited, so the checks below see what the document
            // offered, including m_bAfter being true, and not the test's own answers.
            offered = *pRecord;
            pRecord->m_bAfter = c.bAfter;
            pRecord->m_NewPageOptions.m_sTitle = L"new";
            return true;
        });
    Document()->Message(GMsg::kAddPage, nullptr);
    EXPECT_EQ(offered.m_NewPageOptions.m_nPageNumber, 4u);
    EXPECT_EQ(offered.m_CurrentPageOptions.m_nPageNumber, 3u);
    EXPECT_EQ(offered.m_CurrentPageOptions.m_sTitle, L"c");
    EXPECT_TRUE(offered.m_bAfter);
    EXPECT_EQ(PageTitles(), c.vAfterAdding);
    EXPECT_EQ(Document()->m_nCurrentPageIndex, c.nCurrent);
    EXPECT_EQ(Document()->GetCurrentPage()->m_sTitle, L"new");
    // Four pages now, and the new one alone is visible, so c must have been hidden.
    std::vector<bool> vShown(4, false);
    vShown[c.nCurrent] = true;
    EXPECT_EQ(Shown(), vShown);
    EXPECT_EQ(Brain()->m_UndoStack.size(), 1u);
}

// Placed before c, the new page takes index 2 and c moves on to 3. Placed after it, the new page
// takes index 3.
INSTANTIATE_TEST_SUITE_P(Cases, GDocumentPageAddTest,
                         ::testing::Values(SAddCase{false, {L"a", L"b", L"new", L"c"}, 2},
                                           SAddCase{true, {L"a", L"b", L"c", L"new"}, 3}));

TEST_F(GDocumentPageListTest, CancelledAddChangesNothingAndADefaultPageHasItsOwnDataSet)
{
    MakePages({L"a"});
    // Answering false stands for cancelling: no page is added and there is no undo step.
    AnswerDialogs([](const SModalDialogRequest&) { return false; });
    Document()->AddNewPage();
    EXPECT_EQ(PageTitles(), std::vector<cppstring>{L"a"});
    EXPECT_TRUE(Brain()->m_UndoStack.empty());

    GDataWorld* pWorld = Brain()->m_pDataWorld;
    const std::size_t nSets = pWorld->GetDataSetIDs().size();
    AnswerDialogs(
        [](const SModalDialogRequest& request)
        {
            // Only the kind is changed. The other answers stay as offered, so the page goes after
            // the current one and becomes index 1.
            static_cast<SAddNewPage*>(request.m_pRecord)->m_nKind = SAddNewPage::kStandardDefault;
            return true;
        });
    Document()->AddNewPage();
    ASSERT_EQ(Document()->GetNumChildren(), 2u);
    const std::vector<uint64_t> vSets = pWorld->GetDataSetIDs();
    ASSERT_EQ(vSets.size(), nSets + 1);
    // The added data set is looked for at the end of the list. It must not be marked as
    // automatically created.
    EXPECT_FALSE(pWorld->GetDataSet(vSets.back())->m_bAutoCreated);
    EXPECT_EQ(Document()->m_nCurrentPageIndex, 1u);
}

TEST_F(GDocumentPageListTest, ACopyOfThePageTakesItsObjectsThroughTheirMarkupAndTheOldOnesStaySelected)
{
    MakePages({L"a"});
    GPage* pOld = Document()->GetCurrentPage();
    const GRealRect bounds[] = {GRealRect(1, 1, 3, 2), GRealRect(4, 1, 6, 3)};
    for (const EStdObjectType eType : {kStdObjectTypePageRectangle, kStdObjectTypePageOval})
    {
        auto* pObject = dynamic_cast<GUIObject*>(GDocument::FactoryCreate(eType, pOld));
        pOld->InsertObject(pObject, 0, false);
        // The comparison serves as the index: false picks the rectangle's bounds at 0, true the
        // oval's at 1.
        pObject->SetXBounds(bounds[eType == kStdObjectTypePageOval]);
    }
    AnswerDialogs(
        [](const SModalDialogRequest& request)
        {
            static_cast<SAddNewPage*>(request.m_pRecord)->m_nKind = SAddNewPage::kCopyOfCurrent;
            return true;
        });
    Document()->AddNewPage();
    ASSERT_EQ(Document()->GetNumChildren(), 2u);
    GPage* pNew = Document()->GetCurrentPage();
    ASSERT_NE(pNew, pOld);
    // Both objects on the old page are left selected by the copying.
    EXPECT_EQ(pOld->GetListOfSelected(kStdObjectTypeNone).size(), 2u);
    const std::vector<GUIObject*> vOld = pOld->GetGUIObjectPtrVector();
    const std::vector<GUIObject*> vNew = pNew->GetGUIObjectPtrVector();
    // The loop pairs the objects by index, so the counts must agree first, and the copy must also
    // keep their order.
    ASSERT_EQ(vNew.size(), vOld.size());
    for (std::size_t i = 0; i < vNew.size(); ++i)
    {
        EXPECT_EQ(vNew[i]->m_eStdType, vOld[i]->m_eStdType);
        // The type and the bounds are the same but the ID is new, so the copies are objects of
        // their own.
        EXPECT_NE(vNew[i]->GetID(), vOld[i]->GetID());
        EXPECT_EQ(vNew[i]->GetXBounds(), vOld[i]->GetXBounds());
    }
}

TEST_F(GDocumentPageListTest, PageNamesAndNumbersComeFromTheIndexAndTheTitle)
{
    MakePages({L"", L"Motion"});
    // The name comes from the index plus one, with the title after it if there is one. Index 5 has
    // no page here and still gives "Page 6".
    struct
    {
        uint64_t nIndex;
        cppstring sExpected;
    } const cases[] = {{0, L"Page 1"}, {1, L"Page 2: Motion"}, {5, L"Page 6"}};
    // The names expected below depend on this text, so another wording stops the test here instead
    // of failing each case.
    ASSERT_EQ(QBXResourceStrings::StringValueForKey(L"IDSX_EMPTY_PAGE"), L"Page %PAGE_NUMBER%");
    for (const auto& c : cases)
        EXPECT_EQ(Document()->GetPageDisplayString(c.nIndex), c.sExpected) << c.nIndex;
    const GPage* pSecond = Document()->GetPageByIndex(1);
    EXPECT_EQ(Document()->GetPageNumber(pSecond->GetID()), 2);
    // The document's own ID belongs to no page. The answer is then one more than the number of
    // pages, here 3, and not zero or an error.
    EXPECT_EQ(Document()->GetPageNumber(Document()->GetID()), 3);
    EXPECT_EQ(Document()->GetCurrentPageID(), Document()->GetPageByIndex(0)->GetID());
    // Without pages the name is empty even for index 0, unlike index 5 above while pages existed,
    // and the current page's ID is 0.
    Document()->DestroyAllChildren();
    EXPECT_EQ(Document()->GetPageDisplayString(0), L"");
    EXPECT_EQ(Document()->GetCurrentPageID(), 0u);
}

TEST_F(GDocumentPageListTest, PageNamesAskedAgainFollowEachRetitlingAndMove)
{
    MakePages({L"", L"Motion", L"Heat"});
    auto names = [&]
    {
        std::vector<cppstring> vNames;
        for (uint64_t i = 0; i < Document()->GetNumChildren(); ++i)
            vNames.push_back(Document()->GetPageDisplayString(i));
        return vNames;
    };
    EXPECT_EQ(names(), (std::vector<cppstring>{L"Page 1", L"Page 2: Motion", L"Page 3: Heat"}));
    // Asked a second time with nothing changed, the names must come out the same.
    EXPECT_EQ(names(), (std::vector<cppstring>{L"Page 1", L"Page 2: Motion", L"Page 3: Heat"}));
    // The titles are written straight to the fields and nobody is told, so the names must follow
    // the titles as they stand when asked for.
    Document()->GetPageByIndex(0)->m_sTitle = L"Light";
    Document()->GetPageByIndex(1)->m_sTitle.clear();
    EXPECT_EQ(names(), (std::vector<cppstring>{L"Page 1: Light", L"Page 2", L"Page 3: Heat"}));
    // The untitled page moves up to "Page 1" and Heat from 3 to 2, so a name must follow its
    // page's place as well as its title.
    GStdObject::DeleteObject(Document(), Document()->GetPageByIndex(0)->GetID());
    EXPECT_EQ(names(), (std::vector<cppstring>{L"Page 1", L"Page 2: Heat"}));
    // Raising the count stands for the resource strings having been loaded anew. Their text is the
    // same, so the names must be too.
    ++QBXResourceStrings::stringsGeneration;
    EXPECT_EQ(names(), (std::vector<cppstring>{L"Page 1", L"Page 2: Heat"}));
}

TEST_F(GDocumentPageListTest, FittingToTheWindowScalesEveryPageAndSkipsAnEmptyView)
{
    MakePages({L"a", L"b"});
    GPage* pFirst = Document()->GetPageByIndex(0);
    GPage* pSecond = Document()->GetPageByIndex(1);
    pFirst->SetXBounds(GRealRect(0, 0, 10, 5));
    pSecond->SetXBounds(GRealRect(0, 0, 10, 5));
    // The rectangle is put on the second page, which is not the current one, to show that the
    // objects of the other pages are scaled as well.
    auto* pRect = dynamic_cast<GUIObject*>(GDocument::FactoryCreate(kStdObjectTypePageRectangle, pSecond));
    pSecond->InsertObject(pRect, 0, false);
    pRect->SetXBounds(GRealRect(1, 1, 3, 2));

    // A view without a size gives nothing to scale to, so the pages keep their 10 by 5.
    SetPageView(0, 0);
    Document()->UseEntireWindow();
    EXPECT_EQ(pFirst->GetXBounds(), GRealRect(0, 0, 10, 5));

    // The view is given in points and the page's bounds come out as points divided by gMonitorDPI,
    // here 20 by 10. That is twice the old size, so the rectangle's width goes from 2 to 4.
    SetPageView(20 * GDrawing::gMonitorDPI, 10 * GDrawing::gMonitorDPI);
    Document()->UseEntireWindow();
    EXPECT_EQ(pFirst->GetXBounds(), GRealRect(0, 0, 20, 10));
    EXPECT_EQ(pSecond->GetXBounds(), GRealRect(0, 0, 20, 10));
    // The shared page rectangle of the drawing classes takes the new size along with the pages.
    EXPECT_EQ(GXDrawing::m_goldenLogicalPageRect, GRealRect(0, 0, 20, 10));
    EXPECT_NEAR(pRect->GetXBounds().Width(), 4.0, 1e-9);
}

// A page read with empty bounds would be scaled by a division by zero; it takes the new bounds unscaled.
TEST_F(GDocumentPageListTest, APageWithoutBoundsTakesTheWindowsBoundsAndKeepsItsObjectsFinite)
{
    MakePages({L"a", L"read"});
    Document()->GetPageByIndex(0)->SetXBounds(GRealRect(0, 0, 10, 5));
    GPage* pRead = Document()->GetPageByIndex(1);
    // With a width of 0 the scale would be 20 / 0, which is why this page must not go through the
    // usual scaling.
    pRead->SetXBounds(GRealRect(0, 0, 0, 0));
    auto* pRect = dynamic_cast<GUIObject*>(GDocument::FactoryCreate(kStdObjectTypePageRectangle, pRead));
    pRead->InsertObject(pRect, 0, false);
    pRect->SetXBounds(GRealRect(1, 1, 3, 2));
    SetPageView(20 * GDrawing::gMonitorDPI, 10 * GDrawing::gMonitorDPI);
    Document()->UseEntireWindow();
    EXPECT_EQ(pRead->GetXBounds(), GRealRect(0, 0, 20, 10));
    const GRealRect objectBounds = pRect->GetXBounds();
    EXPECT_TRUE(std::isfinite(objectBounds.left) && std::isfinite(objectBounds.right));
    // The rectangle keeps its coordinates exactly, while the page around it grows to 20 by 10.
    EXPECT_EQ(objectBounds, GRealRect(1, 1, 3, 2));
}
