#pragma once

#include "Objects/GStdObject.h"

// Lowers the object's broadcast gate by one for the scope, so that nothing is broadcast while, for
// example, one tag of the object's element is read; the gate is raised again on every way out.
class StBroadcastHold
{
public:
    explicit StBroadcastHold(GStdObject* pObject) : m_pObject(pObject) { --m_pObject->m_nBroadcastEnabled; }
    ~StBroadcastHold() { ++m_pObject->m_nBroadcastEnabled; }
    StBroadcastHold(const StBroadcastHold&) = delete;
    StBroadcastHold& operator=(const StBroadcastHold&) = delete;

private:
    GStdObject* m_pObject;
};
