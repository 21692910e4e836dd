#pragma once

// The writers of options records apply a value only where its flag says the dialog gave it.
template <class T> void TakeIfKnown(bool bKnown, T* pStored, const T& value)
{
    if (bKnown)
        *pStored = value;
}
