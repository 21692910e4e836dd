#include "Pages/GPageObjectTypes.h"

#include "Objects/GStdObjectFactory.h"
#include "Pages/GPage.h"
#include "Pages/GUIArrowhead.h"
#include "Pages/GUIOval.h"
#include "Pages/GUIRect.h"
#include "Pages/GUITextAnnotation.h"
#include "Pages/GUITextEdit.h"

namespace
{
GStdObject* MakePage(GStdObject* pParent)
{
    return new GPage(pParent);
}
} // namespace

void RegisterPageObjectTypes()
{
    GStdObjectFactory::Register(kStdObjectTypePage, &MakePage);
    GStdObjectFactory::Register(kStdObjectTypePageText, &MakePageObject<GUITextEdit>);
    GStdObjectFactory::Register(kStdObjectTypePageRectangle, &MakePageObject<GUIRect>);
    GStdObjectFactory::Register(kStdObjectTypePageOval, &MakePageObject<GUIOval>);
    GStdObjectFactory::Register(kStdObjectTypePageTextAnnotation, &MakePageObject<GUITextAnnotation>);
    GStdObjectFactory::Register(kStdObjectTypePageArrowhead, &MakePageObject<GUIArrowhead>);
}
