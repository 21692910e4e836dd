#pragma once

#include <gtk/gtk.h>

#include <cstdint>

// The item's index in the menu shell that holds it; -1 when it belongs to no menu.
int32_t IndexInParentMenu(GtkWidget* pItem);
