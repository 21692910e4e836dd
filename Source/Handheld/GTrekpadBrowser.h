#pragma once

#include "Base/QBXTypes.h"

class ZIDITrekpadBaseSource;
class ZIDITrekpadSource;

// The File menu's commands on documents kept on a full-size handheld: open, save as, delete, import, and
// the terminal. Each picks one connected unit (connecting an attached first-model unit for the command
// when none is), lets the user choose in the file-transfer dialog and moves the files through the
// application's temporary folder. The source is known by ID and looked up again before each unit call.
class GTrekpadBrowser
{
public:
    GTrekpadBrowser() = delete;

    static ZIDITrekpadBaseSource* ChooseSingleTrekpad(const cppstring& sTitle, const cppstring& sInstructions,
                                                      bool bFirstModel, bool bSecondGeneration,
                                                      bool bSmallModel);
    static ZIDITrekpadBaseSource* ConnectTransitoryDevice();

    static void OnFileTrekpadBrowserOpen();
    static void OnFileTrekpadBrowserSaveAs();
    static void OnFileTrekpadBrowserDelete();
    static void OnFileTrekpadBrowserImport();
    static void DoTPTerminal();

    // Whether a name the unit gave for an embedded file stays inside the temporary folder.
    static bool IsPlainEmbeddedName(const cppstring& sName);
};
