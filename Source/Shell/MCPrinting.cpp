#include "Shell/MCPrinting.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Pages/GXPageElement.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/UI/QBXStringConversion.h"

#include <cairo.h>

#include <algorithm>

cppstring MCPrinting::s_sDestination;
MCPrinting::JobObserver MCPrinting::s_JobObserver;

namespace
{
// The margins where the tunables give none, in inches.
constexpr double kfDefaultMargin = 0.5;
} // namespace

void MCPrinting::setDestination(const cppstring& sPath)
{
    s_sDestination = sPath;
}

cppstring MCPrinting::destination()
{
    return s_sDestination.empty() ? GUtils::OSGetApplicationTemporaryFolder() + L"Print.pdf" : s_sDestination;
}

SXSystemRect MCPrinting::printableRect()
{
    const double fLeft =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_PRINT_MARGIN_LEFT", kfDefaultMargin) * 72;
    const double fTop =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_PRINT_MARGIN_TOP", kfDefaultMargin) * 72;
    const double fRight =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_PRINT_MARGIN_RIGHT", kfDefaultMargin) * 72;
    const double fBottom =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_PRINT_MARGIN_BOTTOM", kfDefaultMargin) * 72;
    return SXSystemRect{fLeft, fTop, GXDrawingTarget::kfPDFPageWidth - fRight - fLeft,
                        GXDrawingTarget::kfPDFPageHeight - fBottom - fTop};
}

void MCPrinting::setJobObserver(JobObserver observer)
{
    s_JobObserver = std::move(observer);
}

bool MCPrinting::printViewsOnePerPage(const std::vector<GXView*>& vViews)
{
    if (s_JobObserver)
        s_JobObserver(vViews);
    auto pTarget = GXDrawingTarget::MakePDF(QBXStringConversion::utf8StringWithCppString(destination()));
    if (pTarget == nullptr || !pTarget->IsValid())
        return false;
    GXDrawingContext* pContext = pTarget->GetContext();
    cairo_t* pCairo = pContext->GetGraphicsContext();
    const SXSystemRect r = printableRect();
    for (GXView* pView : vViews)
    {
        const std::vector<GXView*> vSheet = pView->SubordinateViewsAndSelf();
        const SXSystemRect u = GXView::UnionOfFrames(vSheet);
        if (u.width > 0.0 && u.height > 0.0)
        {
            const double s = static_cast<float>(std::min(r.width / u.width, r.height / u.height));
            for (GXView* pPrinted : vSheet)
            {
                if (pPrinted->GetElement() == nullptr)
                    continue;
                const SXSystemRect& f = pPrinted->GetFrame();
                cairo_save(pCairo);
                cairo_translate(pCairo, r.x + (r.width - s * u.width) / 2,
                                r.y + (r.height - s * u.height) / 2);
                cairo_scale(pCairo, s, s);
                cairo_translate(pCairo, f.x - u.x, f.y - u.y);
                pPrinted->GetElement()->XDraw(pContext);
                cairo_restore(pCairo);
            }
        }
        pTarget->ShowPage();
    }
    pTarget->Finish();
    return pTarget->IsValid();
}
