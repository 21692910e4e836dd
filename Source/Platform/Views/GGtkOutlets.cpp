/*
 * Finds a builder's widgets by object id and wraps each in a control peer at its first request,
 * keeping the peer in a map for later lookups.
 */
#include "Platform/Views/GGtkOutlets.h"

#include "Platform/Views/GGtkControl.h"

#include <gtk/gtk.h>

GGtkOutlets::GGtkOutlets(GtkBuilder* pBuilder) : m_pBuilder(pBuilder)
{
}

// Defined here, where GGtkControl is a complete type, because the map's unique_ptrs delete their
// peers.
GGtkOutlets::~GGtkOutlets() = default;

GControlPeer* GGtkOutlets::ValueForKey(const std::string& sOutletName)
{
    const auto it = m_Controls.find(sOutletName);
    if (it != m_Controls.end())
        return it->second.get();
    GObject* pObject =
        m_pBuilder != nullptr ? gtk_builder_get_object(m_pBuilder, sOutletName.c_str()) : nullptr;
    if (pObject == nullptr || !GTK_IS_WIDGET(pObject))
        return nullptr;
    auto& pControl = m_Controls[sOutletName];
    pControl = std::make_unique<GGtkControl>(GTK_WIDGET(pObject));
    return pControl.get();
}

void GGtkOutlets::Clear()
{
    m_Controls.clear();
}
