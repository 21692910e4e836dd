#pragma once

class GControlPeer;
class GXControlBinding;

// Routes the bound controls' events to their binding: the stepper's and the slider's value changes, the
// text field's changes and the end of its editing (activation or leaving the field). It is the controls'
// one follower until it goes.
class MCControlBinding
{
public:
    MCControlBinding(GControlPeer* pTextField, GControlPeer* pFirstControl, GControlPeer* pSecondControl,
                     GXControlBinding* pHostBinding);
    ~MCControlBinding();
    MCControlBinding(const MCControlBinding&) = delete;
    MCControlBinding& operator=(const MCControlBinding&) = delete;

    void c1Action();
    void c2Action();
    void controlTextDidChange();
    void controlTextDidEndEditing();

    GControlPeer* c1; // the stepper
    GControlPeer* c2; // the slider
    GControlPeer* c3; // the text field
    GXControlBinding* hostBinding;
};
