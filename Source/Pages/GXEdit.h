#pragma once

#include "Base/GRealRect.h"
#include "Base/QBXTypes.h"
#include "Base/SColor.h"
#include "Objects/GMsg.h"
#include "Pages/EEditControlType.h"

#include <cstdint>

class GFontSpec;
class GStyledText;
class GXDrawingContext;
class GXFieldEditor;
class GXPageElement;

// The platform text editor a page object opens over one of its areas while the user edits in place. It
// exists from OSCreate to OSDestroy; the kind of editor is fixed when the page object makes its GXEdit.
// All of it is the platform half (Source/Platform/Views).
class GXEdit
{
public:
    explicit GXEdit(EEditControlType eControlType);
    ~GXEdit();

    GXEdit(const GXEdit&) = delete;
    GXEdit& operator=(const GXEdit&) = delete;

    void OSCreate(GXPageElement* pElement, int nControlID, const GFontSpec* pFontSpec, bool bMonitorArrowKeys,
                  const cppstring& sInitialText, const SColor& background, bool bTransparent);
    // Ends editing; nothing without an editor.
    void OSDestroy();
    // The rectangle in element coordinates, logical.
    void OSSetBounds(GXDrawingContext* pContext, const GRealRect& rect);
    cppstring OSGetText() const;
    // Clamped to the text; an end of -1 means the end.
    void OSSetSelection(long nStart, long nEnd);
    void OSGetSelection(long* pStart, long* pEnd) const;
    // Replaces the selection.
    void OSInsertText(const cppstring& sText);
    void OSSetStyledText(const GStyledText& text);
    // Replaces the text and runs of the record with the editor's: one run per range of equal attributes.
    void OSGetStyledText(GStyledText* pText) const;
    // Cut, copy, paste, delete and select all in the editor; 1 when handled.
    int64_t OSHandleEditMenuMessage(GMsg::EMessage eMessage);
    // Bold, italic, underline, colour (data: SColor) and size (data: int32_t) of the selection.
    void OSHandleStyleMessages(GMsg::EMessage eMessage, void* pData);
    SColor OSGetSelectionFontColor() const;
    bool OSIsSelectionBold() const;
    bool OSIsSelectionItalic() const;
    bool OSIsSelectionUnderline() const;
    int32_t OSGetSelectionFontSize() const;
    bool OSSupportsInlineUndo() const;

    bool IsEditing() const { return m_pDelegate != nullptr; }
    GXFieldEditor* GetEditor() const { return m_pDelegate; }

    GXFieldEditor* m_pDelegate = nullptr; // owned; null while nothing is edited
    EEditControlType m_eControlType;
};
