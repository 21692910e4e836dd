/*
 * Puts a classic-number copy of the thread's locale in force and later restores the old one, so
 * objects must end on their own thread, in reverse order.
 */
#include "Base/StClassicNumbers.h"

StClassicNumbers::StClassicNumbers()
{
    // The thread's locale as it stands, with the classic numbers in it.
    const locale_t current = uselocale(static_cast<locale_t>(nullptr));
    const locale_t copy = duplocale(current);
    if (copy == static_cast<locale_t>(nullptr))
        return;
    m_Classic = newlocale(LC_NUMERIC_MASK, "C", copy);
    if (m_Classic == static_cast<locale_t>(nullptr))
    {
        // A failed newlocale leaves the copy to be freed here; a successful one takes it over.
        freelocale(copy);
        return;
    }
    m_Previous = uselocale(m_Classic);
}

StClassicNumbers::~StClassicNumbers()
{
    if (m_Classic == static_cast<locale_t>(nullptr))
        return;
    uselocale(m_Previous);
    freelocale(m_Classic);
}
