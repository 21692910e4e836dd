#pragma once

typedef struct _GtkEntry GtkEntry;

// The notice a text field posts on the default notification centre when it takes the keyboard focus; its
// user information holds the field's editor under "NSFieldEditor".
inline constexpr const char* kQBXTextFieldDidBecomeFirstResponderNotification =
    "QBX_TextFieldDidBecomeFirstResponder";
inline constexpr const char* kFieldEditorKey = "NSFieldEditor";

// A text field that announces when it takes the keyboard focus, however it gets it (a click, the Tab
// key, the program). A GTK entry is its own field editor: the editor handed out is the entry's
// GtkEditable.
class MCNotifyFirstResponderTextField
{
public:
    explicit MCNotifyFirstResponderTextField(GtkEntry* pField);
    ~MCNotifyFirstResponderTextField();
    MCNotifyFirstResponderTextField(const MCNotifyFirstResponderTextField&) = delete;
    MCNotifyFirstResponderTextField& operator=(const MCNotifyFirstResponderTextField&) = delete;

    GtkEntry* field() const { return m_pField; }
    // Asks the toolkit for the focus; false when the field cannot take it.
    bool becomeFirstResponder();
    // The field has just become the focus of its window: the notice goes out when the window's focus is a
    // text view.
    void didBecomeFirstResponder();

private:
    GtkEntry* m_pField;
};
