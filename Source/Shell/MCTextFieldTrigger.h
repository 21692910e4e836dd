#pragma once

#include <functional>

typedef struct _GtkEntry GtkEntry;

// Makes a text field send its action while the user types, and optionally once more when editing ends
// (Return, or the field losing the focus). The action asks textFinishedEditing to tell the two apart.
// Changes the program makes while the field has no focus are not typing and send nothing.
class MCTextFieldTrigger
{
public:
    MCTextFieldTrigger(GtkEntry* pField, std::function<void()> action);
    ~MCTextFieldTrigger();
    MCTextFieldTrigger(const MCTextFieldTrigger&) = delete;
    MCTextFieldTrigger& operator=(const MCTextFieldTrigger&) = delete;

    // The first change of an edit, then every change, then its end.
    void controlTextDidBeginEditing();
    void controlTextDidChange();
    void controlTextDidEndEditing();

    void setReportOnTextDidFinishEditing(bool bReport) { m_bReportOnTextDidFinishEditing = bReport; }
    bool reportOnTextDidFinishEditing() const { return m_bReportOnTextDidFinishEditing; }
    // True from the sending at the end of editing until editing begins again.
    bool textFinishedEditing() const { return m_bTextFinishedEditing; }
    // Between the first change and the end of editing.
    bool isEditing() const { return m_bEditing; }

private:
    void SendAction() const;

    GtkEntry* m_pField;
    std::function<void()> m_Action;
    bool m_bReportOnTextDidFinishEditing = false;
    bool m_bTextFinishedEditing = false;
    bool m_bEditing = false;
};
