#include "App/Services/GAccessibleMixin.h"

#include "Pages/GXPageElement.h"
#include "Platform/Views/MCView.h"

void GAccessibleMixin::OSAccNewTree(GAccNode* pRoot)
{
    // A page element hands its new tree to its view, which presents it as its child.
    const auto* pElement = dynamic_cast<GXPageElement*>(this);
    if (auto* pView = pElement != nullptr ? dynamic_cast<MCView*>(pElement->GetView()) : nullptr)
        pView->setAccTreeRoot(pRoot);
}
