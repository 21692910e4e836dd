/*
 * Keeps the document's list of pages and decides which one is shown. Pages sit in m_lChildren and
 * m_nCurrentPageIndex picks the current one; SetCurrentPageIndex hides the page at the old index
 * and shows the one at the new, so AddNewPage corrects the index once its insertion has shifted
 * the list. Adding and deleting both record an undo step before they touch the list.
 * UseEntireWindow then rescales the pages and their objects to the size GetWindowPageBounds
 * derives from the main window's view.
 */
#include "Objects/GDocument.h"

#include "App/GApplicationBrain.h"
#include "App/GMainWindow.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXKeptStrings.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Objects/GMessenger.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Pages/GXDrawing.h"

#include <cmath>
#include <iterator>

// Gives 0 when there is no current page, so 0 has to be read as "none" by callers.
uint64_t GDocument::GetCurrentPageID() const
{
    const GPage* pPage = GetCurrentPage();
    return pPage != nullptr ? pPage->GetID() : 0;
}

// Takes a zero-based index and shows it one-based: index 0 gives page number 1. An index without a
// page gives an empty string.
cppstring GDocument::GetPageDisplayString(uint64_t nIndex) const
{
    const GPage* pPage = GetPageByIndex(nIndex);
    if (pPage == nullptr)
        return cppstring();
    // The toolbar's page selector asks for every page's string at each display update: the texts, and
    // the string last made for each of the first places with the title and texts it was made of, are kept.
    enum
    {
        kNumberSub,
        kTitleSub,
        kNonEmpty,
        kEmpty,
    };
    // The keys stand in the same order as the enum above, which indexes them; change both
    // together.
    thread_local QBXKeptStrings<4> texts(
        {L"IDSX_PAGE_NUMBER_SUB", L"IDSX_PAGE_TITLE_SUB", L"IDSX_NONEMPTY_PAGE", L"IDSX_EMPTY_PAGE"});
    struct SMade
    {
        // The start value marks a place that has not been filled yet, so that it does not match
        // the current strings generation.
        uint64_t m_nGeneration = ~uint64_t(0);
        cppstring m_sTitle;
        cppstring m_sText;
    };
    // Places from 64 on are built anew at each call, which bounds the memory kept per thread.
    constexpr uint64_t kKeptPlaces = 64;
    thread_local std::vector<SMade> vMade;
    // Asked first, so that the texts are read anew when the strings files were.
    const cppstring& sNumberSub = texts[kNumberSub];
    SMade* pMade = nullptr;
    if (nIndex < kKeptPlaces)
    {
        if (vMade.size() <= nIndex)
            vMade.resize(nIndex + 1);
        pMade = &vMade[nIndex];
        // The text depends only on the place, the title and the loaded strings, so an entry stays
        // right even if another page with the same title moves to this place.
        if (pMade->m_nGeneration == QBXResourceStrings::stringsGeneration &&
            pMade->m_sTitle == pPage->m_sTitle)
            return pMade->m_sText;
    }
    const cppstring sNumber = GTextUtils::Size_tToCPPString(nIndex + 1);
    // The number goes in before the title, so a title that happens to contain the number marker is
    // left as it was typed.
    cppstring sText =
        pPage->m_sTitle.empty()
            ? GTextUtils::StringReplace(texts[kEmpty], sNumberSub, sNumber)
            : GTextUtils::StringReplace(GTextUtils::StringReplace(texts[kNonEmpty], sNumberSub, sNumber),
                                        texts[kTitleSub], pPage->m_sTitle);
    if (pMade != nullptr)
        *pMade = SMade{QBXResourceStrings::stringsGeneration, pPage->m_sTitle, sText};
    return sText;
}

// The new page keeps its own top left corner and takes the available logical size. It is not yet
// in m_lChildren; the caller has to insert it.
GPage* GDocument::CreatePage()
{
    GPage* pPage = new GPage(this);
    GRealRect bounds = pPage->GetXBounds();
    const SRealPoint available = GXDrawing::OSGetAvailableLogicalPageSize();
    bounds.bottom = bounds.top + available.y;
    bounds.right = bounds.left + available.x;
    pPage->SetXBounds(bounds);
    return pPage;
}

void GDocument::CreateDummyFirstPage()
{
    GPage* pPage = CreatePage();
    InsertObject(pPage, 0, false);
    // Set directly rather than through SetCurrentPageIndex: there is no earlier page to hide, and
    // no page-change messages are sent.
    m_nCurrentPageIndex = 0;
    pPage->Show();
}

// Ignores an index outside the list. Without bNotify only the index changes: no page is hidden or
// shown and no message goes out, so the caller answers for visibility.
void GDocument::SetCurrentPageIndex(uint64_t nIndex, bool bNotify)
{
    if (nIndex == ~uint64_t(0) || nIndex >= m_lChildren.size())
        return;
    if (!bNotify)
    {
        m_nCurrentPageIndex = nIndex;
        return;
    }
    // Both messages go out while the old page is still current and shown, so their receivers still
    // find it through the current index.
    GMessenger::AppMessage(GMsg::kCurrentPageWillChange, nullptr);
    GMessenger::AppMessage(GMsg::kEndLocalEdits, nullptr);
    GPage* pOld = GetPageByIndex(m_nCurrentPageIndex);
    GPage* pNew = GetPageByIndex(nIndex);
    AssertDocument(pOld != nullptr && pNew != nullptr, __func__, __LINE__);
    // Old and new can be the same page, as after deleting the page at index 0; hiding first and
    // showing second leaves it visible.
    if (pOld != nullptr)
        pOld->Hide();
    if (pNew != nullptr)
        pNew->Show();
    m_nCurrentPageIndex = nIndex;
    GMessenger::AppMessage(GMsg::kCurrentPageChanged, pNew);
    GMessenger::AppMessage(GMsg::kUpdateDisplays, nullptr);
}

// A negative number is sign-extended and becomes a huge unsigned index, -1 becoming ~0, which
// SetCurrentPageIndex rejects.
void GDocument::DoGoToPage(const int32_t* pIndex)
{
    if (pIndex != nullptr)
        SetCurrentPageIndex(static_cast<uint64_t>(static_cast<int64_t>(*pIndex)), true);
}

void GDocument::AddNewPage()
{
    GPage* pOldPage = GetCurrentPage();
    AssertDocument(pOldPage != nullptr, __func__, __LINE__);
    if (pOldPage == nullptr)
        return;
    SAddNewPage record;
    record.m_NewPageOptions = GPage::GetDefaultSPageDlgOptions();
    // The dialog counts pages from one: with the current index at 2, the current page is number 3
    // and the new one is offered as 4.
    record.m_NewPageOptions.m_nPageNumber = m_nCurrentPageIndex + 2;
    record.m_CurrentPageOptions = pOldPage->GetSPageDlgOptions();
    record.m_CurrentPageOptions.m_nPageNumber = m_nCurrentPageIndex + 1;
    if (!GDialogs::OSAddNewPage(&record))
        return;
    GApplicationBrain* pBrain = GetAppBrain();
    GDataWorld* pWorld = pBrain != nullptr ? pBrain->GetRequiredAccessToDataWorld() : nullptr;
    AssertDocument(pWorld != nullptr, __func__, __LINE__);
    if (GUtils::IsLogOpen())
        GUtils::WriteToLog(L"Add New Page", __FILE__, __func__, __LINE__);
    // Recorded after the dialog is accepted, so cancelling leaves no undo step, and before the
    // list changes.
    if (pBrain != nullptr)
        pBrain->RecordComboUndo(QBXResourceStrings::StringValueForKey(L"IDSX_NEWPAGE"), true, false);

    pOldPage->Hide();
    GPage* pNewPage = CreatePage();
    pNewPage->SetSPageDlgOptions(record.m_NewPageOptions);
    auto it = std::find(m_lChildren.begin(), m_lChildren.end(), pOldPage);
    m_lChildren.insert(record.m_bAfter ? std::next(it) : it, pNewPage);
    // The old page no longer sits at the current index when the new one went before it.
    const uint64_t nOldIndex = m_nCurrentPageIndex;
    // Keeps the index on the old page so that SetCurrentPageIndex hides the right one. With the
    // current index at 1, inserting before puts the new page at 1 and the old at 2: the index
    // becomes 2, then switches to 1. Inserting after switches from 1 to 2.
    m_nCurrentPageIndex = record.m_bAfter ? nOldIndex : nOldIndex + 1;
    SetCurrentPageIndex(record.m_bAfter ? nOldIndex + 1 : nOldIndex, true);
    // Sizes the new page to the window before any objects are put on it below.
    UseEntireWindow();

    if (record.m_nKind == SAddNewPage::kCopyOfCurrent)
    {
        pOldPage->SelectAll(true);
        // The objects go over in their markup, as a paste into the new page; the old page keeps them
        // selected.
        const std::vector<GUIObject*> vSelected = pOldPage->GetListOfSelected(kStdObjectTypeNone);
        if (!vSelected.empty())
        {
            cppstring sMarkup;
            pOldPage->PageObjectsToTextMarkup(vSelected, &sMarkup);
            pNewPage->AcceptClipData(kDataTypePageObjectMarkup, &sMarkup);
        }
    }
    else if (record.m_nKind == SAddNewPage::kStandardDefault && pWorld != nullptr)
    {
        uint64_t nDataSetID = pWorld->NewDefaultDataSet();
        pNewPage->Message(GMsg::kNewDefaultObjects, &nDataSetID);
        if (GDataSet* pSet = pWorld->GetDataSet(nDataSetID))
            pSet->m_bAutoCreated = false;
    }
    GMessenger::AppMessage(GMsg::kUpdateDisplays, nullptr);
}

void GDocument::DoDeleteCurrentPage()
{
    // The last remaining page cannot be deleted, so a document that has pages keeps at least one.
    if (m_lChildren.size() < 2)
        return;
    GApplicationBrain* pBrain = GetAppBrain();
    AssertDocument(pBrain != nullptr, __func__, __LINE__);
    if (pBrain != nullptr)
        pBrain->RecordComboUndo(QBXResourceStrings::StringValueForKey(L"IDSX_DELETEPAGE"), true, false);
    // Shows the page before the deleted one: deleting index 2 shows index 1. Deleting index 0
    // shows index 0 again, which by then is the former second page.
    const uint64_t nShowIndex = m_nCurrentPageIndex == 0 ? 0 : m_nCurrentPageIndex - 1;
    AssertDocument(m_nCurrentPageIndex < m_lChildren.size(), __func__, __LINE__);
    GPage* pPage = dynamic_cast<GPage*>(GetChildPtrByIndex(m_nCurrentPageIndex));
    AssertDocument(pPage != nullptr, __func__, __LINE__);
    if (pPage == nullptr)
        return;
    // The page is told while it is still a child of the document; it is then taken out of the list
    // and freed here, since RemoveChild is followed by an explicit delete.
    pPage->Message(GMsg::kAboutToBeDeleted, nullptr);
    RemoveChild(pPage->GetID());
    delete pPage;
    // The page now at the old index (or the first page past the end) is hidden, the one to show shown.
    SetCurrentPageIndex(nShowIndex, true);
    GMessenger::DispatchMessage(kStdObjectTypeMainWindow, GMsg::kUpdateDisplays, nullptr);
}

// Divides the view's size by the monitor DPI and drops its position: at 96 DPI a view 960 wide
// gives a page 10 wide, starting at 0. An empty result means there is no window or no usable view.
GRealRect GDocument::GetWindowPageBounds() const
{
    GMainWindow* pWindow = GMainWindow::GetMainWindowObject();
    const GRealRect view = pWindow != nullptr ? pWindow->OSGetPageViewRect() : GRealRect();
    if (view.IsEmpty())
        return GRealRect();
    const double f = 1.0 / GDrawing::gMonitorDPI;
    return GRealRect(0, 0, view.Width() * f, view.Height() * f);
}

void GDocument::UseEntireWindow()
{
    // The window can take its size while a file opens (a sensor found shows it); the open fits its pages
    // afterwards, from the page they were saved on.
    if (m_bPagesAwaitFit)
        return;
    GPage* pCurrent = GetCurrentPage();
    GMainWindow* pWindow = GMainWindow::GetMainWindowObject();
    if (pCurrent == nullptr || pCurrent->GetXBounds().IsEmpty() || pWindow == nullptr)
        return;
    const GRealRect newBounds = GetWindowPageBounds();
    if (newBounds.IsEmpty())
        return;
    GXDrawing::m_goldenLogicalPageRect = newBounds;
    for (uint64_t i = 0; i < m_lChildren.size(); ++i)
    {
        GPage* pPage = GetPageByIndex(i);
        const GRealRect oldBounds = pPage->GetXBounds();
        // A page read with empty bounds has no scale to keep: it takes the new bounds as they are.
        const bool bScalable = std::isfinite(oldBounds.Width()) && std::isfinite(oldBounds.Height()) &&
                               oldBounds.Width() != 0.0 && oldBounds.Height() != 0.0;
        if (!bScalable)
        {
            pPage->SetXBounds(newBounds);
            continue;
        }
        const std::vector<GUIObject*> vObjects = pPage->GetGUIObjectPtrVector();
        // Measured before the page takes its new bounds, then scaled by new over old: a page going
        // from 10 to 12 wide scales the objects' bounds by 1.2 horizontally. Height has its own
        // factor, so proportions can change.
        GRealRect objectBounds = pPage->GetBoundsOfGUIObjects(vObjects);
        objectBounds.ScaleFromOrigin(newBounds.Width() / oldBounds.Width(),
                                     newBounds.Height() / oldBounds.Height());
        pPage->SetXBounds(newBounds);
        pPage->FitObjectsToResizedPage(objectBounds, vObjects);
    }
    pCurrent->Refresh();
    pWindow->OSHandleNewSize();
}

void GDocument::FitObjectsIntoPossibleResizedWindow(const GRealRect& oldPageBounds)
{
    for (uint64_t i = 0; i < m_lChildren.size(); ++i)
    {
        GPage* pPage = GetPageByIndex(i);
        pPage->FitObjectsIntoPossibleResizedWindow(oldPageBounds,
                                                   pPage->GetObjectIDsOfType(kStdObjectTypeNone));
    }
}

// Reaches the tables of the current page only, as does AllPageTablesRevertToMax.
void GDocument::AllPageTablesToRestoredSize()
{
    if (GPage* pPage = GetCurrentPage())
        pPage->AllTablesToRestoredSize(true);
}

void GDocument::AllPageTablesRevertToMax()
{
    if (GPage* pPage = GetCurrentPage())
        pPage->AllTablesRevertToMax();
}
