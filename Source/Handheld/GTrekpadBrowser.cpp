#include "Handheld/GTrekpadBrowser.h"

#include "Base/GUtils.h"

namespace
{
void NotBuiltYet(const char* pFunction, int nLine)
{
    GUtils::Trace(L"*** Method/Function Not Implemented", __FILE__, pFunction, nLine);
}
} // namespace

void GTrekpadBrowser::OnFileTrekpadBrowserOpen()
{
    NotBuiltYet(__func__, __LINE__);
}

void GTrekpadBrowser::OnFileTrekpadBrowserSaveAs()
{
    NotBuiltYet(__func__, __LINE__);
}

void GTrekpadBrowser::OnFileTrekpadBrowserDelete()
{
    NotBuiltYet(__func__, __LINE__);
}

void GTrekpadBrowser::OnFileTrekpadBrowserImport()
{
    NotBuiltYet(__func__, __LINE__);
}
