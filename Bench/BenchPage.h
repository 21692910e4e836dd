// The application with its document and one current page of the bounds, for a benchmark's objects.
#pragma once

#include "App/GApplicationBrain.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"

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
