#pragma once

#include <atk/atk.h>
#include <gtk/gtk.h>

class GXPageHolder;
class GXView;

// The page on the accessibility bridge. The page holder's drawing area presents the page view it shows;
// the page view is a group named by the page's title, described as "Page number n", whose press opens the
// page's options, and whose children are its element views; an element view is a group whose child is
// the tree of accessible nodes its element presents (GAtkAccessible), once it has one.
namespace GAtkPageAccessible
{
// A drawing area whose accessible's child is the page view the holder shows.
GtkWidget* NewPageArea(GXPageHolder* pHolder);

// The element of a page view or an element view, made on first demand and kept while the view lives.
AtkObject* ElementForView(GXView* pView);
// The view goes: its element, if it has one, answers for nothing any more.
void ViewGoes(GXView* pView);
} // namespace GAtkPageAccessible
