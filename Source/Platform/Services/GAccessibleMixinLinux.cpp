/*
 * Hands the mixin and its new accessibility tree's root to the shell services.
 */
#include "App/Services/GAccessibleMixin.h"

#include "Platform/UI/GShellServices.h"

void GAccessibleMixin::OSAccNewTree(GAccNode* pRoot)
{
    GShellServices::Get().PresentAccessibilityTree(*this, pRoot);
}
