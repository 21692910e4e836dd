#pragma once

// The File menu's commands on the documents stored on a handheld unit. The unit's file browser is not
// built yet: each command is traced.
class GTrekpadBrowser
{
public:
    GTrekpadBrowser() = delete;

    static void OnFileTrekpadBrowserOpen();
    static void OnFileTrekpadBrowserSaveAs();
    static void OnFileTrekpadBrowserDelete();
    static void OnFileTrekpadBrowserImport();
};
