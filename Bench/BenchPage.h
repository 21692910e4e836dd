// The application with its document and one current page of the bounds, for a benchmark's objects.
#pragma once

#include "App/GApplicationBrain.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "Platform/Graphics/GXDrawingTarget.h"

#include <cairo.h>

// Paints the whole target white, before each drawing of a drawing benchmark.
inline void ClearToWhite(GXDrawingTarget& target)
{
    cairo_t* cr = target.GetContext()->GetGraphicsContext();
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_restore(cr);
}

inline GPage* MakeBenchPage(const GRealRect& bounds)
{
    auto* pBrain = new GApplicationBrain();
    if (pBrain->m_pDocument == nullptr)
        pBrain->m_pDocument = new GDocument(pBrain);
    GDocument* pDocument = pBrain->m_pDocument;
    auto* pPage = new GPage(pDocument);
    pDocument->InsertObject(pPage, 0, false);
    pDocument->m_nCurrentPageIndex = pDocument->GetChildIndex(pPage->GetID());
    pPage->SetXBounds(bounds);
    return pPage;
}

// One 10 x 7.5 page for a whole benchmark program, made on first use, and the data world beside it.
inline GPage* SharedBenchPage()
{
    static GPage* pPage = MakeBenchPage(GRealRect(0, 0, 10, 7.5));
    return pPage;
}

inline GDataWorld* SharedBenchWorld()
{
    SharedBenchPage();
    return GetAppBrain()->GetRequiredAccessToDataWorld();
}

#include "BenchTexts.h"
#include "Pages/GUIOvalAndRect.h"
#include "Pages/GUIText.h"

// The 50-object page of the page benchmarks: a 10 x 7.5 page with graph paper and a grid of 5 by 10
// rectangles, ovals and text boxes of three style runs; a text box is wide enough for its text on one
// line, so it is laid out as it is.
namespace BenchFiftyObjects
{
constexpr int kObjects = 50;
constexpr double kfSpacing = 0.25;

inline bool IsText(int i)
{
    return i % 3 == 2;
}

inline GRealRect ObjectRect(int i)
{
    const double fLeft = 0.2 + (i % 5) * 1.95;
    const double fTop = 0.2 + (i / 5) * 0.72;
    return GRealRect(fLeft, fTop, fLeft + (IsText(i) ? 3.75 : 1.8), fTop + 0.68);
}

// Made once for the run.
inline GPage* FiftyObjectPage()
{
    static GPage* pPage = []
    {
        GPage* pNew = MakeBenchPage(GRealRect(0, 0, 10, 7.5));
        pNew->m_bGraphPaper = true;
        pNew->m_fGraphPaperLineSpacing = kfSpacing;
        for (int i = 0; i < kObjects; ++i)
        {
            const EStdObjectType eType = IsText(i)    ? kStdObjectTypePageText
                                         : i % 3 == 0 ? kStdObjectTypePageRectangle
                                                      : kStdObjectTypePageOval;
            auto* pObject = dynamic_cast<GUIObject*>(GDocument::FactoryCreate(eType, pNew));
            pNew->InsertObject(pObject, 0, false);
            pObject->SetXBounds(ObjectRect(i));
            if (auto* pText = dynamic_cast<GUIText*>(pObject))
                pText->SetStyledText(BenchTexts::ThreeRuns(i));
        }
        return pNew;
    }();
    return pPage;
}
} // namespace BenchFiftyObjects
