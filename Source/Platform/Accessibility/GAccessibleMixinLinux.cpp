#include "App/GAccessibleMixin.h"

void GAccessibleMixin::OSAccNewTree(GAccNode*)
{
    // No page view takes a tree yet; the bridge (GAtkAccessible) presents one once a view does.
}
