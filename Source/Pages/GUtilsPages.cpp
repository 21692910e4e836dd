// The members of GUtils that need the drawing layer's rectangles and the pasteboard's data kinds.
#include "Base/GUtils.h"

#include "Pages/Types/EDataType.h"
#include "Pages/Types/GDeviceRect.h"

#include <sstream>

void GUtils::TraceDeviceRect(const GDeviceRect& rect)
{
    std::wostringstream text;
    text << L"{T: " << rect.top << L" L: " << rect.left << L" B: " << rect.bottom << L" R: " << rect.right
         << L"}{H: " << (rect.bottom - rect.top) << L" W: " << (rect.right - rect.left) << L"}\r";
    Trace(text.str());
}

cppstring GUtils::StringRepresentationOfEDataType(EDataType eDataType)
{
    switch (eDataType)
    {
    case kDataTypeText:
        return L"QBX_DragType_Text";
    case kDataTypeDataObjects:
        return L"QBX_DragType_DataObjects";
    default:
        return cppstring();
    }
}
