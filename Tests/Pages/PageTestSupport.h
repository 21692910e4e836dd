#pragma once

#include "App/GApplicationBrain.h"
#include "FileFormat/GFileIO.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Pages/GXStPen.h"
#include "Pages/SXMouseState.h"
#include "Pages/Types/GXColor.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Views/GXView.h"
#include "Support/DrawingTest.h"
#include "Support/StTraceCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

// A page that records what its page objects ask of it and answers as the test says.
class RecordingPage : public GPage
{
public:
    explicit RecordingPage(GStdObject* pParent) : GPage(pParent) {}

    void XMouseEvent(const SXMouseState& state) override { m_vMouseEvents.push_back(state); }
    bool IsEnabledForMessage(GMsg::EMessage eMessage) override
    {
        m_vAskedEnabled.push_back(eMessage);
        return m_bEnabled;
    }
    void EditSelectedObjectsOfType(EStdObjectType eType, bool bLinearFit, bool bFitMethod1) override
    {
        m_vEdits.emplace_back(eType, bLinearFit, bFitMethod1);
    }

    std::vector<SXMouseState> m_vMouseEvents;
    std::vector<GMsg::EMessage> m_vAskedEnabled;
    bool m_bEnabled = true;
    std::vector<std::tuple<EStdObjectType, bool, bool>> m_vEdits;
};

// A finished page object whose answers a test chooses; it counts its drawing and, when given a colour,
// fills its interior with it.
class TestPageObject : public GUIObject
{
public:
    explicit TestPageObject(GStdObject* pParent, EStdObjectType eType = kStdObjectTypePageDummy)
        : GUIObject(eType, pParent)
    {
        InitializeElementAreas();
        ++m_nBroadcastEnabled;
    }

    void XDrawSelf(GXDrawingContext* pContext) override
    {
        ++m_nDrawSelf;
        if (!m_bFill)
            return;
        GXStPen pen(pContext, m_FillColor, 0.0, kTickStyleSolid, m_FillColor, kFillStyleFilled);
        pen.OSRectangle(GRealRect(0, 0, GetXBounds().Width(), GetXBounds().Height()));
    }
    bool IsResizable() override { return m_bResizable; }
    Size GetMinimumSize() override { return m_MinimumSize; }
    GRealRect IgnoreInConstraint() override { return m_Insets; }
    Size XComputeNewExtents(GXDrawingContext* pContext) override
    {
        return m_bOwnExtents ? m_Extents : GUIObject::XComputeNewExtents(pContext);
    }
    void XUserChangedBounds(const GRealRect& oldBounds, const GRealRect& newBounds) override
    {
        m_vUserChanges.emplace_back(oldBounds, newBounds);
    }
    bool IsColumnUsedInYLinkedAxis(unsigned long nColumnID) override
    {
        ++m_nColumnQueries;
        return nColumnID == m_nColumnID;
    }
    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        m_vReceived.push_back(eMessage);
        return GUIObject::Message(eMessage, pData);
    }
    bool ActivateLocalEdit(cppstring sKey) override
    {
        m_vActivated.push_back(sKey);
        return m_bAcceptsEdit;
    }
    void DeactivateLocalEdit(bool bKeep) override { m_vDeactivated.push_back(bKeep); }
    void XDrawSubordinateData(GXDrawingContext* /*pContext*/) override { ++m_nSubordinateDraws; }

    int m_nDrawSelf = 0;
    bool m_bFill = false;
    SColor m_FillColor = GXColor::GetStandardColor(kColorRed);
    bool m_bResizable = true;
    Size m_MinimumSize{0.1, 0.1};
    GRealRect m_Insets;
    bool m_bOwnExtents = false;
    Size m_Extents{0, 0};
    std::vector<std::pair<GRealRect, GRealRect>> m_vUserChanges;
    unsigned long m_nColumnID = 0;
    int m_nColumnQueries = 0;
    std::vector<GMsg::EMessage> m_vReceived;
    bool m_bAcceptsEdit = true;
    std::vector<cppstring> m_vActivated;
    std::vector<bool> m_vDeactivated;
    int m_nSubordinateDraws = 0;
};

// The environment of page tests: the application's document with one current page of the kind, 8 x 6 page
// units large; page objects are made on it and laid into it.
template <class PageKind> class PageFixture : public DrawingTest
{
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        GFileIO::InitTagTypes();
        if (Brain()->m_pDocument == nullptr)
        {
            Brain()->m_pDocument = new GDocument(Brain());
            m_bOwnsDocument = true;
        }
        // The fixture's page is the document's only page.
        Document()->DestroyAllChildren();
        m_pPage = new PageKind(Document());
        Document()->InsertObject(m_pPage, 0, false);
        Document()->m_nCurrentPageIndex = 0;
        m_pPage->SetXBounds(GRealRect(0, 0, 8, 6));
        m_nPageID = m_pPage->GetID();
        Document()->m_bDirty = false;
    }

    void TearDown() override
    {
        // An undo replaces the page by one read back with the same ID.
        GStdObject::DeleteObject(Document(), m_nPageID);
        Document()->m_nCurrentPageIndex = ~uint64_t(0);
        Brain()->m_UndoStack.clear();
        Brain()->m_RedoStack.clear();
        if (m_bOwnsDocument)
        {
            delete Brain()->m_pDocument;
            Brain()->m_pDocument = nullptr;
        }
        GMessenger::ClearPendingMessages();
        DrawingTest::TearDown();
    }

    GDocument* Document() const { return Brain()->m_pDocument; }
    PageKind* Page() const { return m_pPage; }

    // A test object on the page at the bounds, with its view in the page's view.
    TestPageObject* AddObject(const GRealRect& bounds)
    {
        auto* pObject = new TestPageObject(m_pPage);
        m_pPage->InsertObject(pObject, 0, false);
        pObject->OS_XInitializeOSUIObject(m_pPage);
        pObject->SetXBounds(bounds);
        return pObject;
    }

    // An object of the type made by the document's factory and laid on the page.
    template <class T> T* Create(EStdObjectType eType)
    {
        GStdObject* pObject = GDocument::FactoryCreate(eType, m_pPage);
        m_pPage->InsertObject(pObject, 0, false);
        return dynamic_cast<T*>(pObject);
    }

    // Writes the object's element into a file and reads it back into the other object, as a document
    // reader does after the element's start tag.
    void RoundTripThroughFile(GFileIOObject& written, GFileIOObject& read, ETagType eElement)
    {
        const cppstring sPath = TempPath(L"objects.vavu");
        {
            GFileRef ref(sPath);
            ASSERT_TRUE(
                ref.OSOpenFStream(std::ios_base::out | std::ios_base::binary, false, kFileTypeDocument));
            written.WriteToVODEStream(ref.GetOStream());
            ASSERT_TRUE(ref.GetOStream()->good());
        }
        GFileRef ref(sPath);
        ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument));
        GFileIO reader(ref.GetIStream(), 0, ref.GetFileName());
        ASSERT_EQ(reader.GetNextTag(), eElement);
        read.ReadFromFile(reader);
    }

    // An opaque pixel of the colour as an image stores it.
    static uint32_t OpaquePixel(const SColor& color)
    {
        return 0xFF000000u | (uint32_t(color.red >> 8) << 16) | (uint32_t(color.green >> 8) << 8) |
               uint32_t(color.blue >> 8);
    }

    static void ExpectRect(const GRealRect& actual, const GRealRect& expected, double fTolerance = 1e-9)
    {
        EXPECT_NEAR(actual.left, expected.left, fTolerance);
        EXPECT_NEAR(actual.top, expected.top, fTolerance);
        EXPECT_NEAR(actual.right, expected.right, fTolerance);
        EXPECT_NEAR(actual.bottom, expected.bottom, fTolerance);
    }

private:
    PageKind* m_pPage = nullptr;
    uint64_t m_nPageID = 0;
    bool m_bOwnsDocument = false;
};

// Page-object tests: the page records what its objects ask of it.
using PageObjectTest = PageFixture<RecordingPage>;

// A page of its own behaviour whose option editors (whose dialogs come with their own logic) record what
// they were asked to edit.
class EditingPage : public GPage
{
public:
    explicit EditingPage(GStdObject* pParent) : GPage(pParent) {}

    void EditPageObjectOptions(EStdObjectType eType, const std::vector<GUIObject*>& vObjects) override
    {
        m_vEdits.emplace_back(eType, vObjects);
    }
    void EditPageOptions() override { ++m_nPageOptionEdits; }

    std::vector<std::pair<EStdObjectType, std::vector<GUIObject*>>> m_vEdits;
    int m_nPageOptionEdits = 0;
};

// Page tests: the page behaves as itself.
using PageTest = PageFixture<EditingPage>;

// A press on a page element moved and released as the page hands the events over: the pointer in the
// element's own coordinates in the state, and beside it in the page's, as if the element stood at the offset
// on the page; an element that takes its own coordinates is not led astray by the page's.
class ElementDrag
{
public:
    ElementDrag(GXPageElement* pElement, const SRealPoint& offset) : m_pElement(pElement), m_Offset(offset) {}

    EActionToTake MoveTo(SXMouseState& state, const SRealPoint& point, bool bFirst) const
    {
        const SRealPoint last = OnPage(state.m_Point);
        state.m_Point = point;
        return m_pElement->XMouseMoveWhileDown(state, OnPage(point), last, bFirst);
    }
    void ReleaseAt(SXMouseState& state, const SRealPoint& point) const
    {
        const SRealPoint last = OnPage(state.m_Point);
        state.m_Point = point;
        m_pElement->XMouseUp(state, OnPage(point), last);
    }

private:
    SRealPoint OnPage(const SRealPoint& point) const { return {point.x + m_Offset.x, point.y + m_Offset.y}; }

    GXPageElement* m_pElement;
    SRealPoint m_Offset;
};

inline std::ostream& operator<<(std::ostream& out, const GRealRect& r)
{
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
