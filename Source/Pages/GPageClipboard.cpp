/*
 * Moves page objects to and from the clipboard as text markup, and turns data dropped on a page
 * into a new table. Copying writes its sections in a fixed order: page bounds and file ID, page
 * objects, curve fit models, then data and sources twice, first those the objects own and then
 * those they show. Pasting reads one stream in that same order, so writer and reader must be
 * changed together. Cut is a copy followed by a delete, and both paste and drop record an undo
 * step before they touch the page.
 */
#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GQBXData.h"
#include "FileFormat/GFileIO.h"
#include "Formula/GCalcColumnSource.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Pages/SNonPageRefIDs.h"
#include "TablesMeters/GUITable.h"

#include <algorithm>
#include <sstream>

namespace
{
constexpr wchar_t kEndOfGUIObjects[] = L"End of GUIObjects";
constexpr wchar_t kEndOfFunctionModels[] = L"End of CurveFit FunctionModels";
constexpr wchar_t kEndOfDataWorld[] = L"End of DataWorld Objects";
constexpr wchar_t kEndOfSourceServer[] = L"End of SourceServer Objects";

// Each section gets this mark even when it holds nothing, because the reader finds its place in
// the markup by counting sections.
void WriteStop(std::wostream* pOut, const wchar_t* pText)
{
    GFileIO::WriteValueElement(pOut, kTagStop, cppstring(pText));
}

bool Contains(const std::vector<uint64_t>& vIDs, uint64_t nID)
{
    return std::find(vIDs.begin(), vIDs.end(), nID) != vIDs.end();
}

// The flag travels as a pointer to the parameter, so a handler has to use it before Message
// returns.
void SetWriteFlag(GStdObject* pObject, bool bWrite)
{
    pObject->Message(GMsg::kSetWriteFlag, &bWrite);
}

// The data set and every object in it.
void SetWriteFlags(GStdObject* pDataSet, bool bWrite)
{
    SetWriteFlag(pDataSet, bWrite);
    for (GStdObject* pChild : pDataSet->GetChildPtrList())
        SetWriteFlag(pChild, bWrite);
}

// Callers test the result for null, as they do for the two accessors below.
GDataWorld* DataWorld()
{
    return GApplicationServices::Get().GetDataWorld();
}

GStdObject* SourceServer()
{
    return GApplicationServices::Get().GetSourceServer();
}

GDocument* Document()
{
    return GApplicationServices::Get().GetDocument();
}

// The page's rectangle as the markup carries it, with the digits a saved document keeps; the current page
// is compared through the same text, so that a page of the same size is the same page.
cppstring PageBoundsText(const GRealRect& page)
{
    std::wostringstream bounds;
    // The classic locale gives a decimal point and no digit grouping, so the text reads back the
    // same whatever locale the user has set.
    bounds.imbue(std::locale::classic());
    bounds.precision(GDocument::GetFileNumberPrecision());
    bounds << page.left << L' ' << page.top << L' ' << page.right << L' ' << page.bottom;
    return bounds.str();
}

// Four numbers and nothing else; anything less gives no page (an empty rectangle), never a side of 0.
GRealRect PageBoundsFromText(const cppstring& sBounds)
{
    std::wistringstream numbers(sBounds);
    numbers.imbue(std::locale::classic());
    double f[4] = {0, 0, 0, 0};
    for (double& fValue : f)
    {
        // A missing or unreadable number gives up at once: "0 0 8" fails on the fourth read.
        if (!(numbers >> fValue))
            return GRealRect();
    }
    // Trailing blanks are allowed, but "0 0 8 6 x" is refused because the x keeps the stream from
    // its end. The test asks for eof only, since skipping blanks on a stream already at its end
    // can set the fail bit.
    if (!(numbers >> std::ws).eof())
        return GRealRect();
    return GRealRect(f[0], f[1], f[2], f[3]);
}

// The document's constants that the copied calculations use, read back by the document like its own; a
// document that has a constant of that name keeps its own.
void WriteMathConstantsUsed(std::wostream* pOut, const std::vector<uint64_t>& vIDs)
{
    GDocument* pDocument = Document();
    if (pDocument == nullptr)
        return;
    std::vector<GCalcColumnSource*> vSources;
    // IDs that name no calculated source, or no object at all, drop out at the cast.
    for (uint64_t nID : vIDs)
    {
        if (auto* pSource = dynamic_cast<GCalcColumnSource*>(GStdObject::GetStdObjectPtr(nID)))
            vSources.push_back(pSource);
    }
    // The constants form the outer loop, so one that several sources use is still written once.
    for (const SMathConstant& constant : pDocument->m_vMathConstants)
    {
        if (std::any_of(vSources.begin(), vSources.end(),
                        [&constant](GCalcColumnSource* p) { return p->IsUsingConstant(constant.m_sName); }))
            GDocument::WriteMathConstant(pOut, constant);
    }
}

// Reads up to the next "Stop" unless the reader has already reached the end.
void ReadSection(GFileIOObject* pObject, GFileIO& reader)
{
    // This lets the paste call for its sections one after another without testing in between; once
    // truncated markup has run out, the remaining calls do nothing.
    if (!reader.GetInStream()->eof() && reader.GetInStream()->good())
        pObject->ReadFromFile(reader);
}
} // namespace

// Does nothing unless an unlocked object is selected. The copy has to come before the delete,
// because the markup is written from the live objects.
void GPage::DoEditCut()
{
    if (GetSelectedUnlockedObjectIDs().empty())
        return;
    // Comes first because the copy takes its list from the selection.
    SelectMissingSubordinates();
    DoEditCopy(GetListOfSelected(kStdObjectTypeNone));
    DoEditDelete(true);
}

void GPage::DoEditCopy(const std::vector<GUIObject*>& vObjects)
{
    if (vObjects.empty())
        return;
    PageObjectsToClipboard(vObjects);
}

// The string lives here for the whole call, as AcceptClipData reads it through the pointer.
void GPage::DoEditPaste()
{
    cppstring sMarkup;
    if (OSPageObjectsAvailableInClipboard() && OSPageObjectsMarkupFromClipboard(&sMarkup))
        AcceptClipData(kDataTypePageObjectMarkup, &sMarkup);
}

// Takes the list by value because it trims it twice: null entries go first, then the subordinates
// that cannot be copied alone. The plain text is made between the two steps, so it covers objects
// that the markup leaves out.
void GPage::PageObjectsToClipboard(std::vector<GUIObject*> vObjects)
{
    GStWaitCursor wait;
    bool bText = false;
    bool bBitmap = false;
    const auto nCount = static_cast<unsigned long>(vObjects.size());
    for (GUIObject* pObject : vObjects)
    {
        GPage::AssertPage(pObject != nullptr, __func__, __LINE__, L"Not a page object");
        if (pObject == nullptr)
            continue;
        // The object is asked before the old value is looked at, so short-circuiting skips no
        // object.
        bText = pObject->IsCopyText(nCount) || bText;
        bBitmap = pObject->IsCopyBitmap(nCount) || bBitmap;
    }
    std::erase(vObjects, nullptr);
    // Cleared once, before either format goes out, so that the markup joins the text instead of
    // replacing it.
    OSClearClipboard();
    // Text goes out when some object wants it, and also when no object wants a bitmap.
    if (bText || !bBitmap)
        PageObjectsTextToClipboard(vObjects);

    std::vector<uint64_t> vIDs;
    for (GUIObject* pObject : vObjects)
        vIDs.push_back(pObject->GetID());
    // This works on IDs, so the pointer list is cut down to match afterwards. If nothing is left,
    // the clipboard keeps just the text.
    RemoveDanglingSubordinates(&vIDs);
    std::erase_if(vObjects, [&vIDs](GUIObject* p) { return !Contains(vIDs, p->GetID()); });
    if (vObjects.empty())
        return;
    cppstring sMarkup;
    PageObjectsToTextMarkup(vObjects, &sMarkup);
    // The last argument is false only when text is wanted and a bitmap is not; with both wanted,
    // or neither, it is true.
    OSPageObjectsToClipboard(vObjects, sMarkup, !(bText && !bBitmap));
}

// Having no text counts as success and leaves the clipboard alone.
bool GPage::PageObjectsTextToClipboard(const std::vector<GUIObject*>& vObjects)
{
    cppstring sText;
    for (std::size_t i = 0; i < vObjects.size(); ++i)
    {
        // The separator goes in even beside an empty text, so "a", "" and "b" give "a\r\rb" and
        // each object keeps its place.
        if (i > 0)
            sText += L'\r';
        sText += vObjects[i]->GetSelectedTabText();
    }
    if (sText.empty())
        return true;
    return GTextUtils::OSTextDataToClipboard(sText, true);
}

// Writes the whole markup in the order AcceptClipData reads it. A section added or moved here
// needs the same change there.
void GPage::PageObjectsToTextMarkup(const std::vector<GUIObject*>& vObjects, cppstring* pMarkup)
{
    if (pMarkup == nullptr)
        return;
    std::wostringstream out;
    out.imbue(std::locale::classic());
    // The values and models keep every digit a saved document keeps.
    out.precision(GDocument::GetFileNumberPrecision());
    // The paste compares these bounds with its own page to decide whether the objects must be
    // scaled.
    GFileIO::WriteValueElement(&out, kTagCurrentPageBounds, PageBoundsText(GetXBounds()));
    GDocument* pDocument = Document();
    // The paste tells by this ID whether the markup comes from its own document. Without a
    // document the element is still written, with an empty value.
    GFileIO::WriteValueElement(&out, kTagFileIDString,
                               pDocument != nullptr ? pDocument->m_sFileIDString : cppstring());
    for (GUIObject* pObject : vObjects)
        pObject->WriteToVODEStream(&out);
    WriteStop(&out, kEndOfGUIObjects);
    // A second pass over the same objects, because the models form a section of their own that the
    // curve fit data set reads.
    for (GUIObject* pObject : vObjects)
    {
        const auto* pFit = dynamic_cast<const GUIHelperDataCurveFit*>(pObject);
        if (pFit == nullptr)
            continue;
        if (GFunctionModel* pModel = GUIHelperDataCurveFit::GetFunctionModelPtrFromID(pFit->m_nFitModelID))
            pModel->WriteToVODEStream(&out);
    }
    WriteStop(&out, kEndOfFunctionModels);
    // The two lists are kept apart because a paste into the same document reads only the first;
    // what the objects merely show is still there to link to.
    const std::vector<uint64_t> vOwn = GetAllNonPageRefIDs(vObjects, true);
    std::vector<uint64_t> vShown = GetAllNonPageRefIDs(vObjects, false);
    // What the own section carries is not written again: another document reads both sections, and a data
    // set read twice arrives renamed beside its first copy, which then goes.
    std::erase_if(vShown,
                  [&vOwn](uint64_t nID)
                  {
                      // An object is also carried when its parent is. With 10 owned, and 10, 11
                      // and 20 shown, where 11 is a child of 10, only 20 stays.
                      const GStdObject* pObject = GStdObject::GetStdObjectPtr(nID);
                      const GStdObject* pParent = pObject != nullptr ? pObject->GetParent() : nullptr;
                      return Contains(vOwn, nID) || (pParent != nullptr && Contains(vOwn, pParent->GetID()));
                  });
    CopyNonPageObjects(&out, vOwn);
    CopyNonPageObjects(&out, vShown);
    *pMarkup = out.str();
}

// Asks each object by message for the IDs it refers to and merges the answers, keeping the first
// of any duplicates and the order in which they came.
std::vector<uint64_t> GPage::GetAllNonPageRefIDs(const std::vector<GUIObject*>& vObjects, bool bOwn,
                                                 bool bDeleting) const
{
    std::vector<uint64_t> vAll;
    for (GUIObject* pObject : vObjects)
    {
        if (pObject == nullptr)
            continue;
        // A fresh request for each object, so one object's answer does not reach the next.
        SNonPageRefIDs request;
        request.m_bOwn = bOwn;
        request.m_bDeleting = bDeleting;
        pObject->Message(GMsg::kGetNonPageRefIDs, &request);
        for (uint64_t nID : request.m_vIDs)
        {
            if (!Contains(vAll, nID))
                vAll.push_back(nID);
        }
    }
    return vAll;
}

// Writes one data section and one source section for the given IDs. Both end marks are written
// even if the data world or the source server is absent, which keeps the count of sections right
// for the reader.
void GPage::CopyNonPageObjects(std::wostream* pOut, const std::vector<uint64_t>& vIDs)
{
    if (GDataWorld* pWorld = DataWorld())
    {
        for (GStdObject* pDataSet : pWorld->GetChildPtrList())
        {
            auto* pSet = dynamic_cast<GDataSet*>(pDataSet);
            if (pSet == nullptr)
                continue;
            // Write flags choose what a data set writes of itself, so they are lowered first and
            // then raised for what was asked.
            SetWriteFlags(pSet, false);
            for (uint64_t nID : vIDs)
            {
                // The ID of the data set itself takes everything in it, so the remaining IDs can
                // add nothing.
                if (nID == pSet->GetID())
                {
                    SetWriteFlags(pSet, true);
                    break;
                }
                if (GQBXData* pData = pSet->GetDataObject(nID))
                {
                    SetWriteFlag(pData, true);
                    // The data set's own flag only: message 37 to it would take its other objects along.
                    pSet->m_bWriteFlag = true;
                }
            }
            // Still lowered if no ID named this data set or an object in it, and then the set is
            // passed over.
            if (pSet->m_bWriteFlag)
                pSet->WriteToVODEStream(pOut);
            // Raised again so that this selection does not carry over to the next writing of the
            // data set.
            SetWriteFlags(pSet, true);
        }
    }
    // The constants go before the end mark because they belong to the section that the document
    // reads.
    WriteMathConstantsUsed(pOut, vIDs);
    WriteStop(pOut, kEndOfDataWorld);
    if (GStdObject* pServer = SourceServer())
    {
        for (GStdObject* pSource : pServer->GetChildPtrList())
        {
            // Sources come out in the server's order, not in the order of the IDs.
            if (Contains(vIDs, pSource->GetID()))
                pSource->WriteToVODEStream(pOut);
        }
    }
    WriteStop(pOut, kEndOfSourceServer);
}

// Gives the bounds as they come back from markup. At six digits, for instance, a side of
// 10.1234567 returns as 10.1235, so comparing it with the unrounded value would report a different
// page.
GRealRect GPage::BoundsAsWritten(const GRealRect& bounds)
{
    return PageBoundsFromText(PageBoundsText(bounds));
}

std::vector<uint64_t> GPage::GetTaggedOrUntaggedObjects(bool bTagged) const
{
    std::vector<uint64_t> vIDs;
    for (GUIObject* pObject : GetGUIObjectPtrVector())
    {
        if (pObject->IsTagged() == bTagged)
            vIDs.push_back(pObject->GetID());
    }
    return vIDs;
}

// The point plays no part in the answer. Of the values 0 to 7, only 1 and 3 are refused.
bool GPage::CanAcceptDataType(EDataType eType, const SRealPoint& /*point*/)
{
    switch (static_cast<int32_t>(eType))
    {
    case 0:
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
        return true;
    default:
        return false;
    }
}

// An ID of 0 is refused, the page's own ID is answered here, and any other is passed to the object
// that has it, however deep it lies.
bool GPage::ObjectCanAcceptDataType(uint64_t nID, EDataType eType, const SRealPoint& point)
{
    if (nID == 0)
        return false;
    if (nID == GetID())
        return CanAcceptDataType(eType, point);
    GStdObject* pObject = GetDeepChildPtrByID(nID);
    return pObject != nullptr && pObject->CanAcceptDataType(eType, point);
}

// Puts a new table at the drop point with the dragged columns in it. The data must point to a
// vector of 64-bit IDs, since it is cast without a check.
bool GPage::AcceptDragData(EDataType eType, void* pData, const SRealPoint& point)
{
    if (eType != kDataTypeDataObjects || pData == nullptr)
        return false;
    GPage::RecordPageUndo(L"IDSX_DRAGANDDROP", false);
    SelectAll(false);
    GStdObject* pCreated = GDocument::FactoryCreate(kStdObjectTypePageTable, this);
    auto* pTable = dynamic_cast<GUITable*>(pCreated);
    GPage::AssertPage(pTable != nullptr, __func__, __LINE__, L"The factory made no table");
    if (pTable == nullptr)
    {
        // The object was not yet inserted in the page, so it is still this method's to delete.
        delete pCreated;
        return false;
    }
    pTable->Message(GMsg::kSelectObject, nullptr);
    InsertObject(pTable, 0, false);
    // Any columns the new table already has are removed, leaving room for the dropped ones alone.
    pTable->m_vColumnIDs.clear();
    const std::vector<uint64_t> vIDs =
        GUtils::ResolveIDVector(static_cast<const std::vector<uint64_t>*>(pData));
    const bool bAdded = pTable->AddDataObjects(vIDs, 0);
    // The offset moves the top left corner to the drop point: bounds of 1, 1, 4, 3 dropped at 5, 2
    // become 5, 2, 8, 4. The result is then fitted inside the page.
    GRealRect bounds = pTable->GetXBounds();
    bounds.Offset(point.x - bounds.left, point.y - bounds.top);
    bounds = bounds.FitRectInsideRect(GetXBounds());
    pTable->SetXBounds(bounds);
    pTable->Refresh();
    // Tells whether the columns were added; the table stays on the page either way.
    return bAdded;
}

// Reads the markup back section by section, then repairs links and announces the new objects. The
// data must point to a cppstring. Each refusal comes before the undo step, so a paste that is
// turned down records none.
bool GPage::AcceptClipData(EDataType eType, void* pData)
{
    if (eType != kDataTypePageObjectMarkup || pData == nullptr)
        return false;
    const cppstring& sMarkup = *static_cast<const cppstring*>(pData);
    if (sMarkup.empty())
        return false;
    GStWaitCursor wait;
    GDataWorld* pWorld = DataWorld();
    GDocument* pDocument = Document();
    GStdObject* pServer = SourceServer();
    GPage::AssertPage(pWorld != nullptr && pDocument != nullptr && pServer != nullptr, __func__, __LINE__,
                      L"No data world, document or source factory");
    if (pWorld == nullptr || pDocument == nullptr || pServer == nullptr)
        return false;
    GPage::RecordPageUndo(L"IDSX_ACCEPTCLIPDATA", true);

    // Markup on the clipboard is this program's own writing, whatever file the document came from.
    StReadingWrittenBy own(pDocument);
    std::wistringstream in(sMarkup);
    in.imbue(std::locale::classic());
    GFileIO reader(&in, 0, cppstring());
    GRealRect sourcePage(0, 0, 0, 0);
    bool bFromOtherDocument = false;
    // The bounds and the file ID are both optional. Each is consumed only if it is the tag at
    // hand, so eTag stays the first tag not yet dealt with.
    ETagType eTag = reader.GetNextTag();
    if (eTag == kTagCurrentPageBounds)
    {
        sourcePage = PageBoundsFromText(reader.GetTagContent(eTag));
        eTag = reader.GetNextTag();
    }
    if (eTag == kTagFileIDString)
    {
        if (reader.GetTagContent(eTag) != pDocument->m_sFileIDString)
        {
            pWorld->DeleteEmptyAutoCreatedDataSets();
            bFromOtherDocument = true;
        }
        eTag = reader.GetNextTag();
    }

    // From here to the end of tracking, untagged objects are taken to be the pasted ones. The
    // page's earlier objects must therefore be tagged, or they would be scaled and selected as
    // well.
    GStdObject::StartDuplicateIDTracking();
    // The page objects: the element already read first, then the rest up to their "Stop".
    const bool bEnded = eTag == kTagStop || eTag == kTagReadEndTag || eTag == kTagReadEndOfStream;
    // If the tag at hand is already the end mark, the section is used up, and reading on would run
    // into the models.
    if (!bEnded)
    {
        // An element the page does not know is skipped whole, so the reader stands at the next
        // one.
        if (!ProcessTag(reader, eTag))
            reader.FlushTag(eTag);
        ReadSection(this, reader);
    }
    if (GDataSet* pFits = GDataSet::GetOrCreateCurveFitDataSet())
    {
        // The data set may have been created just for this section, so it goes again if it has no
        // children afterwards.
        ReadSection(pFits, reader);
        if (pFits->GetNumChildren() == 0)
            GStdObject::DeleteObject(pWorld, pFits->GetID());
    }

    // Markup without the source page's bounds gives nothing to scale by.
    const std::vector<uint64_t> vNew = GetTaggedOrUntaggedObjects(false);
    // Scaling is done only between pages of different size, and only for the pasted objects.
    if (!sourcePage.IsEmpty() && sourcePage != BoundsAsWritten(GetXBounds()))
        FitObjectsIntoPossibleResizedWindow(sourcePage, vNew);
    ResetIdenticalBounds();
    SelectAll(false);
    for (uint64_t nID : vNew)
        GMessenger::DispatchMessage(nID, GMsg::kSelectObject, nullptr);

    ReadSection(pDocument, reader);
    ReadSection(pServer, reader);
    // The second pair holds what the objects show but do not own. It is read only for another
    // document, as this one already has those objects.
    if (bFromOtherDocument)
    {
        ReadSection(pDocument, reader);
        ReadSection(pServer, reader);
    }
    std::vector<GStdObject*> vNewData;
    // The receiver may have put itself in the list along with its children, so it is taken out;
    // the same goes for the server and the document.
    pWorld->MessageToUnTaggedChildren(GMsg::kCollectUntagged, &vNewData);
    std::erase(vNewData, static_cast<GStdObject*>(pWorld));
    pServer->MessageToUnTaggedChildren(GMsg::kCollectUntagged, &vNewData);
    std::erase(vNewData, pServer);

    std::vector<GStdObject*> vGathered;
    pDocument->MessageToUnTaggedChildren(GMsg::kCollectUntagged, &vGathered);
    std::erase(vGathered, static_cast<GStdObject*>(pDocument));
    GStdObject::EndDuplicateIDTracking();
    // The pasted objects' links name their new IDs now, and must be sound before any message walks them.
    DetachBadSubordinateLinks();

    std::vector<uint64_t> vGatheredIDs;
    for (GStdObject* pObject : vGathered)
    {
        vGatheredIDs.push_back(pObject->GetID());
        pObject->Message(GMsg::kPasted, nullptr);
    }
    // The IDs are noted before the cleanup, because the pointers in vNewData may dangle after it.
    // IDs that no longer resolve are then dropped, so only surviving data is announced.
    std::vector<uint64_t> vDataIDs;
    for (GStdObject* pObject : vNewData)
        vDataIDs.push_back(pObject->GetID());
    // The cleanup deletes the pasted histogram and FFT data sets that no graph shows, with their columns.
    pWorld->CleanupAfterPaste();
    std::erase_if(vDataIDs, [](uint64_t nID) { return GStdObject::GetStdObjectPtr(nID) == nullptr; });
    if (!vDataIDs.empty())
        GMessenger::AppMessage(GMsg::kNewDataObjectsAdded, &vDataIDs);
    DropOrphanArrowheads();
    GMessenger::PostAsyncMessage(vGatheredIDs, GMsg::kKeepInsidePage, "GPage", "AcceptClipData", __LINE__);
    GMessenger::PostAsyncMessage(vGatheredIDs, GMsg::kRefreshGraphHelpers, "GPage", "AcceptClipData",
                                 __LINE__);
    return true;
}
