/*
 * Reads and writes one row of the chooser's list store, finding the row by its number on each
 * access. Both text setters go through one helper that also rebuilds the markup column, so the
 * shown text follows the stored ones. Because the number is kept and not an iterator, inserting or
 * removing earlier rows makes the cell stand for another row.
 */
#include "Platform/UI/MCSimpleUITableCellView.h"

#include "Platform/UI/QBXStringConversion.h"

#include <gtk/gtk.h>

namespace
{
// The null parent selects the top-level rows. A row past the end gives false and leaves the
// callers with nothing to read or write.
bool RowIter(GtkListStore* pStore, int nRow, GtkTreeIter* pIter)
{
    return pStore != nullptr && gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(pStore), pIter, nullptr, nRow);
}

cppstring TextAt(GtkListStore* pStore, int nRow, int nColumn)
{
    GtkTreeIter iter;
    if (!RowIter(pStore, nRow, &iter))
        return {};
    gchar* pText = nullptr;
    // The model hands out a copy of the string, which is freed below; a column not yet set gives
    // null and reads as empty text.
    gtk_tree_model_get(GTK_TREE_MODEL(pStore), &iter, nColumn, &pText, -1);
    cppstring sText = QBXStringConversion::cppString(pText != nullptr ? pText : "");
    g_free(pText);
    return sText;
}
} // namespace

MCSimpleUITableCellView::MCSimpleUITableCellView(GtkListStore* pStore, int nRow)
    : m_pStore(pStore), m_nRow(nRow)
{
}

cppstring MCSimpleUITableCellView::mainText() const
{
    return TextAt(m_pStore, m_nRow, kMainTextColumn);
}

cppstring MCSimpleUITableCellView::detailText() const
{
    return TextAt(m_pStore, m_nRow, kDetailTextColumn);
}

void MCSimpleUITableCellView::setMainText(const cppstring& sText)
{
    SetText(kMainTextColumn, sText);
}

void MCSimpleUITableCellView::setDetailText(const cppstring& sText)
{
    SetText(kDetailTextColumn, sText);
}

void MCSimpleUITableCellView::SetText(int nColumn, const cppstring& sText)
{
    GtkTreeIter iter;
    if (!RowIter(m_pStore, m_nRow, &iter))
        return;
    gtk_list_store_set(m_pStore, &iter, nColumn, QBXStringConversion::utf8StringWithCppString(sText).c_str(),
                       -1);
    UpdateMarkup();
}

GdkPixbuf* MCSimpleUITableCellView::iconView() const
{
    GtkTreeIter iter;
    if (!RowIter(m_pStore, m_nRow, &iter))
        return nullptr;
    GdkPixbuf* pImage = nullptr;
    gtk_tree_model_get(GTK_TREE_MODEL(m_pStore), &iter, kIconColumn, &pImage, -1);
    return pImage;
}

void MCSimpleUITableCellView::setIconView(GdkPixbuf* pImage)
{
    GtkTreeIter iter;
    // The store takes its own reference to the image, so the caller still has to release the one
    // it holds.
    if (RowIter(m_pStore, m_nRow, &iter))
        gtk_list_store_set(m_pStore, &iter, kIconColumn, pImage, -1);
}

void MCSimpleUITableCellView::UpdateMarkup()
{
    GtkTreeIter iter;
    if (!RowIter(m_pStore, m_nRow, &iter))
        return;
    const std::string sMain = QBXStringConversion::utf8StringWithCppString(mainText());
    const std::string sDetail = QBXStringConversion::utf8StringWithCppString(detailText());
    // Escaping both texts lets an ampersand or angle bracket show as itself; unescaped, it could
    // make the markup invalid.
    gchar* pMarkup = g_markup_printf_escaped("<b>%s</b>\n<small>%s</small>", sMain.c_str(), sDetail.c_str());
    gtk_list_store_set(m_pStore, &iter, kMarkupColumn, pMarkup, -1);
    g_free(pMarkup);
}
