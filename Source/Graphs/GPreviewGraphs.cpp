#include "Graphs/GPreviewGraphs.h"

#include "App/GApplicationBrain.h"
#include "Base/GUtils.h"
#include "Objects/GMsg.h"
#include "Objects/GTemporaryObjects.h"

void GPreviewGraphs::DestroyPreviewGraph()
{
    GApplicationBrain* pApp = GetAppBrain();
    GTemporaryObjects* pHolder = pApp != nullptr ? pApp->GetTemporaryObjects() : nullptr;
    GUtils::AssertPreamble(pHolder != nullptr, __FILE__, __func__, __LINE__, L"");
    if (pHolder == nullptr)
        return;
    pHolder->DestroyAllChildren();
    pApp->Message(GMsg::kRemoveNullListeners, nullptr);
}
