#pragma once

#include "Objects/GStdObject.h"
#include "Pages/GUIObject.h"

// The makers of the page-object kinds for the object factory. A page object gets its platform side as soon
// as it is made; the page is made bare.
template <class TObject> GStdObject* MakePageObject(GStdObject* pParent)
{
    GUIObject* pObject = new TObject(pParent);
    pObject->OS_XInitializeOSUIObject(pParent);
    return pObject;
}

// The page, text, rectangle, oval, text annotation and arrowhead.
void RegisterPageObjectTypes();
