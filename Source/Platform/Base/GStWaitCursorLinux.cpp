/*
 * Counts the wait-cursor objects now alive; no cursor is changed here.
 */
#include "Base/GStWaitCursor.h"

int32_t GStWaitCursor::sNestLevel = 0;

GStWaitCursor::GStWaitCursor()
{
    ++sNestLevel;
}

GStWaitCursor::~GStWaitCursor()
{
    --sNestLevel;
}
